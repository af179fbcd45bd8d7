/*
 * Shows a project's pages as scrollable thumbnails in a tool window, with menus to manage the
 * project and its pages. The canvas forwards size, pointer and wheel events to the form, which
 * passes them to the project view and asks for a repaint; the view draws its surface only when
 * that paint comes. Menu states are worked out as a menu opens, not kept current in between.
 * Construction has a fixed order: the scroll bar adapter and the menus must exist before
 * FormCreate restores the stored settings into them.
 */
#include "app/projects/form_project.h"

#include "app/i18n/first_activation.h"
#include "app/projects/project_host.h"
#include "core/project/project_window_config.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace {

// The window's layout captions, by id; the caption table puts on the interface language's.
constexpr const wchar_t* kCaptions[] = {
    L"プロジェクト",
    L"管理(&M)",
    L"書き出し(&E)",
    L"3桁のファイル名 (000.xxx)(&3)",
    L"4桁のファイル名 (0000.xxx)(&4)",
    L"空のページも書き出す(&E)",
    L"表示(&V)",
    L"サムネイル/特大",
    L"サムネイル/とても大きい",
    L"サムネイル/大",
    L"サムネイル/中",
    L"サムネイル/小",
    L"プロパティ(&P)...",
    L"ノンブル設定(&N)...",
    L"プロジェクトフォルダを開く(&O)...",
    L"閉じる(&C)",
    L"ページ(&P)",
    L"作成(&C)...",
    L"見開き(&S)",
    L"ノンブル位置の調整(&N)",
    L"標準の配置(&D)",
    L"中央(&C)",
    L"外側(&O)",
    L"内側(&I)",
    L"隠しノンブル(&H)",
    L"ページ補正(&P)",
    L"無効(&D)",
    L"挿入(&I)...",
    L"削除(&R)...",
    L"クリア(&C)...",
    L"PSD ファイル(&P)...",
    L"Web 用画像(&W)...",
    L"印刷(&R)...",
};

// The id is the plain position in kCaptions, 0 to 32, and is not checked. An entry put in the
// middle shifts the ids after it, and with them the numbers written in the menu builders.
QString ProjectCaption(int id) {
    return QString::fromWCharArray(kCaptions[id]);
}

} // namespace

// The thumbnail view: shows the project's surface and hands the pointer to the window.
class CProjectThumbCanvas : public QWidget {
public:
    explicit CProjectThumbCanvas(TFormProject& form) : QWidget(&form), m_form(form) {
        setObjectName(QStringLiteral("ProjectView"));
        // Moves arrive without a button held too, so the project view can follow the hovering
        // pointer.
        setMouseTracking(true);
        // Qt no longer clears the canvas before a paint, so whatever paintEvent does not cover is
        // not erased for it.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        kiln::CMangaProjectView& project = m_form.Project();
        // Brings the surface up to date before it is read. The form's own UpdateView only requests
        // a paint, so this is where the drawing happens.
        project.UpdateView();
        const kiln::CImage32& surface = project.Surface();
        QPainter painter(this);
        // A surface without pixels has no address to wrap, so the canvas is filled with grey
        // instead.
        if (!surface.OwnsPixels()) {
            painter.fillRect(rect(), QColor(0x80, 0x80, 0x80));
            return;
        }
        // The image wraps the surface's pixels without copying them, so it must not outlive this
        // call or a resize of the surface. The row length is given explicitly as width times the
        // pixel size.
        const QImage image(reinterpret_cast<const uchar*>(surface.PixelAddress(0, 0)), surface.width,
                           surface.height, int(surface.width * sizeof(kiln::TBpp32)), QImage::Format_ARGB32);
        // The surface is shifted by viewTop here, and the form's mouse handlers subtract the same
        // value. Both must change together, or clicks land on the wrong thumbnail.
        painter.drawImage(QPoint(0, project.viewTop), image);
    }
    void resizeEvent(QResizeEvent*) override { m_form.FormResize(); }
    void mousePressEvent(QMouseEvent* event) override {
        m_form.FormMouseDown(int(event->position().x()), int(event->position().y()));
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        m_form.FormMouseMove(int(event->position().x()), int(event->position().y()));
    }
    void mouseReleaseEvent(QMouseEvent*) override { m_form.FormMouseUp(); }
    // Qt sends this in place of the second press, and it is not passed on as one, so FormMouseDown
    // runs once per double click.
    void mouseDoubleClickEvent(QMouseEvent* event) override { m_form.FormDblClick(event->modifiers()); }
    void leaveEvent(QEvent*) override {
        // No move event comes from outside the canvas, so the last pointer position would
        // otherwise stay in the project view.
        m_form.Project().ResetMousePos();
        update();
    }
    void wheelEvent(QWheelEvent* event) override {
        // Fine wheels and touchpads send less than the 120 units of a full notch, so the rest is
        // carried over. Three events of 50 add up to 150: the third gives one notch and leaves 30.
        // Division rounds towards zero, so downward turns are gathered the same way with a
        // negative rest.
        m_wheel += event->angleDelta().y();
        const int notches = m_wheel / 120;
        m_wheel -= notches * 120;
        // Wheel up shows earlier rows.
        if (notches != 0) m_form.FormMouseWheel(-notches);
    }

private:
    TFormProject& m_form;
    int m_wheel = 0;
};

TFormProject::TFormProject(kiln::CConfigFile& config, std::function<QPoint()> defaultPlace,
                           const kiln::MarletManager& pages, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_config(config),
      m_defaultPlace(std::move(defaultPlace)), m_pages(pages) {
    setObjectName(QStringLiteral("FormProject"));
    setWindowTitle(ProjectCaption(0));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    MainMenu = new QMenuBar(this);
    MainMenu->setObjectName(QStringLiteral("MainMenu"));
    layout->setMenuBar(MainMenu);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    m_canvas = new CProjectThumbCanvas(*this);
    ScrollBarY = new QScrollBar(Qt::Vertical, this);
    ScrollBarY->setObjectName(QStringLiteral("ScrollBarY"));
    ScrollBarY->setFixedWidth(17);
    ScrollBarY->setEnabled(false);
    // Dragging the bar does not take the keyboard focus away from where it was.
    ScrollBarY->setFocusPolicy(Qt::NoFocus);
    row->addWidget(m_canvas, 1);
    row->addWidget(ScrollBarY);
    layout->addLayout(row, 1);
    // The project view receives the bar through this adapter, so it has to be built before
    // FormCreate hands it over.
    m_bar = std::make_unique<kiln::CScrollBarAdapter>(ScrollBarY);
    connect(ScrollBarY, &QScrollBar::valueChanged, this, &TFormProject::ScrollBarYChange);
    // The menus come before FormCreate, which sets check marks on the export items.
    BuildMenu();
    FormCreate();
}

TFormProject::~TFormProject() = default;

bool TFormProject::event(QEvent* event) {
    // Every event passes the helper first, together with the flag m_firstActivate, and then goes
    // its normal way through QWidget.
    kiln::TranslateAtFirstActivation(*this, *event, m_firstActivate);
    return QWidget::event(event);
}

void TFormProject::BuildMenu() {
    ManageItem = MainMenu->addMenu(ProjectCaption(1));
    ManageItem->menuAction()->setObjectName(QStringLiteral("ManageItem"));
    // The item states are refreshed just before the menu opens, so other code can change the
    // project without touching the menu. The page menu is wired the same way.
    connect(ManageItem, &QMenu::aboutToShow, this, &TFormProject::ManageItemClick);
    ManagePropertyItem = ManageItem->addAction(ProjectCaption(12));
    ManagePropertyItem->setObjectName(QStringLiteral("ManagePropertyItem"));
    connect(ManagePropertyItem, &QAction::triggered, this, &TFormProject::ManagePropertyItemClick);
    ManageItem->addSeparator();
    ManageExportItem = ManageItem->addMenu(ProjectCaption(2));
    ManageExportItem->menuAction()->setObjectName(QStringLiteral("ManageExportItem"));
    const auto command = [this](const char* name, int caption, void (TFormProject::*slot)()) {
        QAction* action = ManageExportItem->addAction(ProjectCaption(caption));
        action->setObjectName(QLatin1String(name));
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    ManageExportPSDItem = command("ManageExportPSDItem", 30, &TFormProject::ManageExportPSDItemClick);
    ManageExportWebItem = command("ManageExportWebItem", 31, &TFormProject::ManageExportWebItemClick);
    ManageExportPrintItem = command("ManageExportPrintItem", 32, &TFormProject::ManageExportPrintItemClick);
    ManageExportItem->addSeparator();
    const auto check = [](QMenu* menu, const char* name, const QString& caption, bool checked) {
        QAction* action = menu->addAction(caption);
        action->setObjectName(QLatin1String(name));
        action->setCheckable(true);
        action->setChecked(checked);
        return action;
    };
    ManageExportDigit3Item = check(ManageExportItem, "ManageExportDigit3Item", ProjectCaption(3), false);
    ManageExportDigit4Item = check(ManageExportItem, "ManageExportDigit4Item", ProjectCaption(4), true);
    ManageExportItem->addSeparator();
    ManageExportEmptyItem = check(ManageExportItem, "ManageExportEmptyItem", ProjectCaption(5), false);
    // A click toggles a checkable action, so choosing the digit count already in force would clear
    // its mark. Setting both marks outright keeps exactly one of them on. setChecked does not emit
    // triggered, so the two handlers cannot call each other.
    connect(ManageExportDigit3Item, &QAction::triggered, this, [this] {
        ManageExportDigit3Item->setChecked(true);
        ManageExportDigit4Item->setChecked(false);
    });
    connect(ManageExportDigit4Item, &QAction::triggered, this, [this] {
        ManageExportDigit4Item->setChecked(true);
        ManageExportDigit3Item->setChecked(false);
    });

    ManageNombreItem = ManageItem->addAction(ProjectCaption(13));
    ManageNombreItem->setObjectName(QStringLiteral("ManageNombreItem"));
    connect(ManageNombreItem, &QAction::triggered, this, &TFormProject::ManageNombreItemClick);
    ManageItem->addSeparator();
    ManageViewItem = ManageItem->addMenu(ProjectCaption(6));
    ManageViewItem->menuAction()->setObjectName(QStringLiteral("ManageViewItem"));
    // The last column is the value given to SetH. ManageItemClick compares thumbSize with the same
    // five numbers, so a size changed here has to be changed there too.
    const struct {
        QAction** item;
        const char* name;
        int caption;
        int size;
    } sizes[] = {{&ManageViewLarge3Item, "ManageViewLarge3Item", 7, 256},
                 {&ManageViewLarge2Item, "ManageViewLarge2Item", 8, 200},
                 {&ManageViewLargeItem, "ManageViewLargeItem", 9, 150},
                 {&ManageViewMiddleItem, "ManageViewMiddleItem", 10, 110},
                 {&ManageViewSmallItem, "ManageViewSmallItem", 11, 70}};
    for (const auto& entry : sizes) {
        *entry.item = check(ManageViewItem, entry.name, ProjectCaption(entry.caption), false);
        // The size is captured by value because the table is local and gone by the time the item
        // is clicked.
        connect(*entry.item, &QAction::triggered, this,
                [this, size = entry.size] { ResizeProjectThumb(size); });
    }
    ManageFolderItem = ManageItem->addAction(ProjectCaption(14));
    ManageFolderItem->setObjectName(QStringLiteral("ManageFolderItem"));
    connect(ManageFolderItem, &QAction::triggered, this, &TFormProject::ManageFolderItemClick);
    ManageItem->addSeparator();
    ManageCloseItem = ManageItem->addAction(ProjectCaption(15));
    ManageCloseItem->setObjectName(QStringLiteral("ManageCloseItem"));
    connect(ManageCloseItem, &QAction::triggered, this, &TFormProject::ManageCloseItemClick);
    BuildPageMenu();
}

void TFormProject::BuildPageMenu() {
    PageItem = MainMenu->addMenu(ProjectCaption(16));
    PageItem->menuAction()->setObjectName(QStringLiteral("PageItem"));
    connect(PageItem, &QMenu::aboutToShow, this, &TFormProject::PageItemClick);
    const auto item = [this](QMenu* menu, const char* name, int caption, void (TFormProject::*slot)()) {
        QAction* action = menu->addAction(ProjectCaption(caption));
        action->setObjectName(QLatin1String(name));
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    PageCreateItem = item(PageItem, "PageCreateItem", 17, &TFormProject::PageCreateItemClick);
    PageItem->addSeparator();
    // Being checkable, this item flips its own mark on a click, before its slot runs.
    PageSpreadItem = item(PageItem, "PageSpreadItem", 18, &TFormProject::PageSpreadItemClick);
    PageSpreadItem->setCheckable(true);
    PageNombreAdjustItem = PageItem->addMenu(ProjectCaption(19));
    PageNombreAdjustItem->menuAction()->setObjectName(QStringLiteral("PageNombreAdjustItem"));
    // Ties each menu item to the position value handed to PageNombrePosClick: 0 to 3, or
    // kProjectNombrePos for the project's own setting.
    const struct {
        QAction** item;
        const char* name;
        int caption;
        int pos;
    } positions[] = {
        {&PageNombreDefaultItem, "PageNombreDefaultItem", 20, kiln::CMangaPage::kProjectNombrePos},
        {&PageNombreCenterItem, "PageNombreCenterItem", 21, 0},
        {&PageNombreOutsideItem, "PageNombreOutsideItem", 22, 1},
        {&PageNombreInsideItem, "PageNombreInsideItem", 23, 2},
        {&PageNombreHideItem, "PageNombreHideItem", 24, 3}};
    for (const auto& entry : positions) {
        QAction* action = PageNombreAdjustItem->addAction(ProjectCaption(entry.caption));
        action->setObjectName(QLatin1String(entry.name));
        action->setCheckable(true);
        connect(action, &QAction::triggered, this, [this, pos = entry.pos] { PageNombrePosClick(pos); });
        *entry.item = action;
        // Lines are drawn after the project default and after the hidden entry, which sets the
        // positions between them and the page adjustment below apart.
        if (entry.pos == kiln::CMangaPage::kProjectNombrePos || entry.pos == 3)
            PageNombreAdjustItem->addSeparator();
    }
    PageNombrePageAdjustItem = item(PageNombreAdjustItem, "PageNombrePageAdjustItem", 25,
                                    &TFormProject::PageNombrePageAdjustItemClick);
    PageNombreDisableItem =
        item(PageItem, "PageNombreDisableItem", 26, &TFormProject::PageNombreDisableItemClick);
    PageNombreDisableItem->setCheckable(true);
    PageItem->addSeparator();
    PageInsertItem = item(PageItem, "PageInsertItem", 27, &TFormProject::PageInsertItemClick);
    PageRemoveItem = item(PageItem, "PageRemoveItem", 28, &TFormProject::PageRemoveItemClick);
    PageItem->addSeparator();
    PageClearItem = item(PageItem, "PageClearItem", 29, &TFormProject::PageClearItemClick);
}

void TFormProject::FormCreate() {
    m_project.Initialize(m_bar.get(), 0);
    const kiln::TProjectWindowConfig stored = kiln::ReadProjectWindowConfig(m_config);
    // The stored left edge stands for the whole record. Without it the window takes its default
    // place, and a stored thumbnail size or export option is not applied either.
    if (!stored.left) {
        InitWindowPos();
        return;
    }
    Shown = true;
    // Each missing value falls back to the window's present one, so a partly written record still
    // gives a usable placement.
    move(*stored.left, stored.top.value_or(y()));
    resize(stored.width.value_or(width()), stored.height.value_or(height()));
    if (stored.thumbSize) m_project.SetH(*stored.thumbSize);
    if (stored.exportEmpty) ManageExportEmptyItem->setChecked(*stored.exportEmpty);
    // Only a stored 3 changes the marks. Any other value, or none, leaves the four-digit names
    // that BuildMenu checked.
    if (stored.exportDigit == 3) {
        ManageExportDigit3Item->setChecked(true);
        ManageExportDigit4Item->setChecked(false);
    }
}

void TFormProject::InitWindowPos() {
    resize(kDefaultWidth, kDefaultHeight);
    // The place comes from a callback that may be empty, in which case the window goes to the
    // screen's origin.
    move(m_defaultPlace ? m_defaultPlace() : QPoint());
}

void TFormProject::SaveConfig() {
    // x() and y() include the window frame while width() and height() do not, just as move() and
    // resize() expect in FormCreate, so the window does not creep from one session to the next.
    // Once a left edge is written, the next start restores this record instead of the default
    // place.
    kiln::WriteProjectWindowConfig(m_config, x(), y(), width(), height(), m_project.thumbSize,
                                   ManageExportEmptyItem->isChecked(),
                                   ManageExportDigit3Item->isChecked() ? 3 : 4);
}

void TFormProject::FormResize() {
    // The project view gets the canvas size and not the window's, which also holds the menu and
    // the scroll bar.
    m_project.OnResize(m_canvas->width(), m_canvas->height());
    UpdateView();
}

// Only schedules a paint. Several calls before the next paint are merged into one, so the handlers
// can call it freely after each change.
void TFormProject::UpdateView() {
    m_canvas->update();
}

void TFormProject::ResizeProjectThumb(int size) {
    // Override cursors form a stack, so each one set needs its restore. A return added between the
    // two would leave the wait cursor on.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_project.SetH(size);
    m_project.UpdateThumb();
    // The window keeps its size here, but the project view has to be given the canvas size again
    // after its thumbnails changed, and this also requests the repaint.
    FormResize();
    QApplication::restoreOverrideCursor();
}

void TFormProject::ScrollBarYChange() {
    UpdateView();
}

void TFormProject::ManageItemClick() {
    // Runs before any state below is read, if the hook is set.
    if (m_endFloatingLayerMove) m_endFloatingLayerMove();
    ManageNombreItem->setEnabled(m_project.nombre && m_host);
    // Without a host there is no progress to wait for, so closing stays possible. With one, it is
    // blocked while progress is shown.
    ManageCloseItem->setEnabled(!m_host || !m_host->ProgressShown());
    // The exports read the pages' documents and reach the main window's dialogs.
    for (QAction* item : {ManageExportPSDItem, ManageExportWebItem, ManageExportPrintItem})
        item->setEnabled(m_host && !m_project.IsClosed());
    // The marks follow thumbSize alone, which also undoes the toggle a click left on an item. A
    // size outside the five, such as 128, leaves them all unmarked.
    const int size = m_project.thumbSize;
    ManageViewLarge3Item->setChecked(size == 256);
    ManageViewLarge2Item->setChecked(size == 200);
    ManageViewLargeItem->setChecked(size == 150);
    ManageViewMiddleItem->setChecked(size == 110);
    ManageViewSmallItem->setChecked(size == 70);
}

void TFormProject::FormMouseDown(int x, int y) {
    // The hook can refuse by returning false, and the press is then dropped before it changes
    // anything in the project. An empty hook lets every press through.
    if (m_endFloating && !m_endFloating()) return;
    m_project.OnMouseDown(x, y - m_project.viewTop);
    UpdateView();
}

void TFormProject::FormMouseMove(int x, int y) {
    // Uses the same shift as the press, so both speak of the same surface point. The floating hook
    // is not asked here, as moves also come from mere hovering.
    m_project.OnMouseMove(x, y - m_project.viewTop);
    UpdateView();
}

void TFormProject::FormMouseUp() {
    bool moved = false;
    m_project.OnMouseUp(&moved);
    UpdateView();
}

void TFormProject::FormDblClick(Qt::KeyboardModifiers modifiers) {
    // A double click with Shift, Alt or Ctrl held opens nothing.
    if (modifiers & (Qt::ShiftModifier | Qt::AltModifier | Qt::ControlModifier)) return;
    // No position is passed, so the page comes from what the project view holds from earlier
    // pointer events. An index of -1 means there is no page to open.
    const int index = m_project.OnDoubleClick();
    if (index != -1) EditPage(index);
}

// Positive steps go towards later rows. The canvas has already turned the sign of Qt's wheel
// angle, so it must not be turned again here.
void TFormProject::FormMouseWheel(int steps) {
    m_project.Wheel(steps);
    UpdateView();
}
