/*
 * Runs a modal form for a grid pitch in pixels or in centimetres and a zoom threshold. Execute
 * copies the caller's form into the widgets, waits, and copies the widgets back on OK; after a
 * cancel the form is untouched. The pitches travel as plain text in both directions and are not
 * parsed here. The chosen page is tracked in m_page apart from the tab widget, because a form may
 * name no page while the tab widget has to show one.
 */
#include "app/projects/form_grid_set.h"

#include "app/widgets/clamping_spin_box.h"
#include "app/widgets/dialog_placement.h"
#include "app/widgets/named.h"
#include "app/widgets/wide_text.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QTabBar>

#include <string>

namespace {

// Input methods are switched off for the field, so keys arrive directly instead of through a
// composition window.
QLineEdit* PitchEdit(const char* name, const QString& text, QWidget* parent) {
    auto* edit = Named(new QLineEdit(text, parent), name);
    edit->setAttribute(Qt::WA_InputMethodEnabled, false);
    return edit;
}

} // namespace

TFormGridSet::TFormGridSet(QWidget* parent)
    : CFixedDialog(QStringLiteral("FormGridSet"), QStringLiteral("グリッドの設定"), parent),
      PageControl(Named(new QTabWidget(this), "PageControl")),
      EditWidthPixel(PitchEdit("EditWidthPixel", QStringLiteral("100"), this)),
      EditHeightPixel(PitchEdit("EditHeightPixel", QStringLiteral("100"), this)),
      ButtonResetPixel(Named(new QPushButton(QStringLiteral("リセット"), this), "ButtonResetPixel")),
      EditWidthCm(PitchEdit("EditWidthCm", QStringLiteral("1.0"), this)),
      EditHeightCm(PitchEdit("EditHeightCm", QStringLiteral("1.0"), this)),
      ButtonResetCm(Named(new QPushButton(QStringLiteral("リセット"), this), "ButtonResetCm")),
      EditZoom(Named(new TClampingSpinBox(this), "EditZoom")),
      StatusBar(Named(new QStatusBar(this), "StatusBar")) {
    setWindowFlag(Qt::WindowSystemMenuHint, false);
    TabSheetPixel = BuildPage("TabSheetPixel", "", EditWidthPixel, EditHeightPixel, QStringLiteral("pixel"),
                              ButtonResetPixel);
    TabSheetCm = BuildPage("TabSheetCm", "2", EditWidthCm, EditHeightCm, QStringLiteral("cm"), ButtonResetCm);
    PageControl->addTab(TabSheetPixel, kiln::InterfaceCaption({L"ピクセル", L"Pixel", L"像素"}));
    PageControl->addTab(TabSheetCm, QStringLiteral("cm"));
    EditZoom->setRange(2, 256);
    // Execute replaces this and the texts given to the edits above, so they serve as starting
    // values only.
    EditZoom->setValue(8);
    StatusBar->setSizeGripEnabled(false);
    auto* zoom = new QHBoxLayout;
    zoom->addWidget(Named(new QLabel(QStringLiteral("強調表示単位"), this), "LabelZoom"));
    zoom->addWidget(EditZoom);
    zoom->addWidget(new QLabel(QStringLiteral("px"), this));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageControl);
    layout->addLayout(zoom);
    AddButtonRow(layout);
    layout->addWidget(StatusBar);
    FixSize();

    connect(ButtonResetPixel, &QPushButton::clicked, this, [this] {
        EditWidthPixel->setText(QStringLiteral("100"));
        EditHeightPixel->setText(QStringLiteral("100"));
    });
    connect(ButtonResetCm, &QPushButton::clicked, this, [this] {
        EditWidthCm->setText(QStringLiteral("1.0"));
        EditHeightCm->setText(QStringLiteral("1.0"));
    });
    // A click on a tab chooses its page, also the one shown for a form on no page.
    connect(PageControl->tabBar(), &QTabBar::tabBarClicked, this, [this](int page) {
        // Clicking the tab that is already showing does not fire currentChanged, so this handler
        // is what turns a page of -1 into 0 in that case. Qt reports -1 for a click beside the
        // tabs, which is ignored.
        if (page >= 0) m_page = page;
    });
    // This also covers page changes made with the keyboard, and moves the focus to the new page's
    // width.
    connect(PageControl, &QTabWidget::currentChanged, this, [this](int page) {
        m_page = page;
        FocusWidth();
    });
}

// The edits and the button are created by the constructor with the dialog as parent; adding them
// to this grid makes them children of the page. The suffix keeps the object names apart:
// "LabelWidth" with "2" gives "LabelWidth2".
QWidget* TFormGridSet::BuildPage(const char* name, const char* labelSuffix, QLineEdit* width,
                                 QLineEdit* height, const QString& unit, QPushButton* reset) {
    auto* page = Named(new QWidget(this), name);
    auto* grid = new QGridLayout(page);
    const auto label = [page, labelSuffix](const char* caption, const char* prefix) {
        return Named(new QLabel(QString::fromUtf8(caption), page),
                     (std::string(prefix) + labelSuffix).c_str());
    };
    grid->addWidget(label("幅", "LabelWidth"), 0, 0);
    grid->addWidget(width, 0, 1);
    grid->addWidget(new QLabel(unit, page), 0, 2);
    grid->addWidget(label("高さ", "LabelHeight"), 1, 0);
    grid->addWidget(height, 1, 1);
    grid->addWidget(new QLabel(unit, page), 1, 2);
    grid->addWidget(reset, 2, 1);
    return page;
}

bool TFormGridSet::Execute(kiln::TGridForm& form) {
    EditWidthPixel->setText(Wide(form.widthPixel));
    EditHeightPixel->setText(Wide(form.heightPixel));
    EditWidthCm->setText(Wide(form.widthCm));
    EditHeightCm->setText(Wide(form.heightCm));
    // The spin box holds the value within 2 to 256, so a form with 300 shows 256 and gets 256 back
    // on OK.
    EditZoom->setValue(form.emphasis);
    {
        // Without the block, currentChanged would move the focus before the dialog is shown.
        const QSignalBlocker block(PageControl);
        // A page of -1 shows page 0, while m_page below keeps the -1 and returns it on OK if no
        // tab is chosen.
        PageControl->setCurrentIndex(std::max(form.page, 0));
    }
    m_page = form.page;
    if (exec() != QDialog::Accepted) return false;
    form.page = m_page;
    // Both pages' pitches are returned, whichever page is chosen.
    form.widthPixel = EditWidthPixel->text().toStdWString();
    form.heightPixel = EditHeightPixel->text().toStdWString();
    form.widthCm = EditWidthCm->text().toStdWString();
    form.heightCm = EditHeightCm->text().toStdWString();
    form.emphasis = EditZoom->value();
    return true;
}

void TFormGridSet::showEvent(QShowEvent* event) {
    CFixedDialog::showEvent(event);
    kiln::CentreOnScreen(this);
    FocusWidth();
}

// Page 1 is the centimetre page. Selecting the whole text lets typing replace the old pitch.
void TFormGridSet::FocusWidth() {
    QLineEdit* width = PageControl->currentIndex() == 1 ? EditWidthCm : EditWidthPixel;
    width->setFocus();
    width->selectAll();
}
