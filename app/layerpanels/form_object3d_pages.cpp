// TFormObject3D: the menus and the property pages, bound to the editor's plain half.
#include "app/i18n/message_table.h"
#include "app/layerpanels/form_object3d.h"
#include "app/widgets/arrow_stepper.h"
#include "app/widgets/dialog_kit.h"
#include "app/widgets/named.h"
#include "core/base/path_text.h"
#include "platform/qt_paths.h"
#include "platform/virtual_keys.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QTabWidget>

using kiln::InterfaceCaption;
using E = kiln::CObject3DEditor;

namespace {

// One line of a menu table. The run member is a plain function pointer, so the lambdas in the
// tables cannot capture anything and get the form as their argument instead.
struct TMenuRow {
    const char* name;
    // The Japanese layout's caption; the caption table gives the other languages.
    const wchar_t* caption;
    // Null leaves the action without a key.
    const char* shortcut;
    void (*run)(TFormObject3D&);
};

// A cancelled file dialog gives an empty path, and then the editor is left alone. It is a named
// function rather than a lambda in the table, but it is called through the same run pointer as the
// others.
void AddFile(TFormObject3D& form) {
    // Qt starts on the first filter of the list, so the one that shows both model types at once
    // stands in front.
    const QString path = QFileDialog::getOpenFileName(
        &form, QString(), QString(), QStringLiteral("3D-Model (*.obj *.mqo);;obj (*.obj);;mqo (*.mqo)"));
    if (!path.isEmpty()) form.Editor().AddFromFile(kiln::WidePath(kiln::QtPathText(path)));
}

// A null name is a separator.
const TMenuRow kObjectRows[] = {
    {"ObjectAddBoxItem", L"ボックスの追加(&B)", "Ctrl+B", [](TFormObject3D& f) { f.Editor().AddBox(); }},
    {"ObjectAddPlaneItem", L"平面の追加(&P)", "Ctrl+P", [](TFormObject3D& f) { f.Editor().AddPlane(); }},
    {"ObjectAddRoofItem", L"屋根の追加(&R)", "Ctrl+R", [](TFormObject3D& f) { f.Editor().AddRoof(); }},
    {"ObjectAddStairwayItem", L"階段の追加(&S)", "Ctrl+S",
     [](TFormObject3D& f) { f.Editor().AddStairway(); }},
    {nullptr, nullptr, nullptr, nullptr},
    {"ObjectAddFileItem", L"ファイルから追加(&F)...", "Ctrl+F", AddFile},
    {nullptr, nullptr, nullptr, nullptr},
    {"ObjectGroundItem", L"接地させる(&G)", "Ctrl+G", [](TFormObject3D& f) { f.Editor().Ground(); }},
    {"ObjectBillboardItem", L"常に手前に向ける(&M)", nullptr,
     [](TFormObject3D& f) { f.Editor().ToggleBillboard(); }},
    {nullptr, nullptr, nullptr, nullptr},
    {"ObjectDupItem", L"複製(&C)", nullptr, [](TFormObject3D& f) { f.Editor().Duplicate(); }},
};

// These rows fill the submenu. The arguments 0, 1 and 2 of InvertAxis and Rotate90 follow the X, Y
// and Z of the captions. The names are looked up again when the Object menu opens, so a row
// renamed here must be renamed in BuildMenus too.
const TMenuRow kConvertRows[] = {
    {"ObjectConvertBoxItem", L"ボックスに変換(&B)", nullptr,
     [](TFormObject3D& f) { f.Editor().ConvertBox(); }},
    {"ObjectConvertPlaneItem", L"平面に変換(&P)", nullptr,
     [](TFormObject3D& f) { f.Editor().ConvertPlane(); }},
    {"ObjectConvertRoofItem", L"屋根に変換(&R)", nullptr, [](TFormObject3D& f) { f.Editor().ConvertRoof(); }},
    {nullptr, nullptr, nullptr, nullptr},
    {"ObjectConvertNormalItem", L"法線を反転(&N)", nullptr,
     [](TFormObject3D& f) { f.Editor().InvertNormal(); }},
    {nullptr, nullptr, nullptr, nullptr},
    {"ObjectConvertXItem", L"X軸で反転(&X)", nullptr, [](TFormObject3D& f) { f.Editor().InvertAxis(0); }},
    {"ObjectConvertYItem", L"Y軸で反転(&Y)", nullptr, [](TFormObject3D& f) { f.Editor().InvertAxis(1); }},
    {"ObjectConvertZItem", L"Z軸で反転(&Z)", nullptr, [](TFormObject3D& f) { f.Editor().InvertAxis(2); }},
    {nullptr, nullptr, nullptr, nullptr},
    {"ObjectRotXItem", L"X軸を中心に90度回転(&1)", nullptr, [](TFormObject3D& f) { f.Editor().Rotate90(0); }},
    {"ObjectRotYItem", L"Y軸を中心に90度回転(&2)", nullptr, [](TFormObject3D& f) { f.Editor().Rotate90(1); }},
    {"ObjectRotZItem", L"Z軸を中心に90度回転(&3)", nullptr, [](TFormObject3D& f) { f.Editor().Rotate90(2); }},
};

// Kept apart from kObjectRows because a menu shows its entries in the order they are added, and
// the submenu has to go in between the two tables.
const TMenuRow kObjectTailRows[] = {
    {"ObjectDeleteItem", L"削除(&D)", nullptr, [](TFormObject3D& f) { f.Editor().Delete(); }},
    {nullptr, nullptr, nullptr, nullptr},
    {"ObjectPropItem", L"プロパティ(&O)...", nullptr,
     [](TFormObject3D& f) { f.Prop(f.Editor().list.active()); }},
};

// The handler for this menu in BuildMenus switches only the first two commands on and off; the
// other two keep the enabled state they are created with.
const TMenuRow kCameraRows[] = {
    {"CameraAddItem", L"現在の視点を保存(&A)", nullptr, [](TFormObject3D& f) { f.Editor().CameraAdd(); }},
    {nullptr, nullptr, nullptr, nullptr},
    {"CameraDefaultItem", L"標準カメラを設定(&C)", "Ctrl+C",
     [](TFormObject3D& f) { f.Editor().CameraDefault(); }},
    {"CameraActiveItem", L"オブジェクトに注目(&O)", nullptr,
     [](TFormObject3D& f) { f.Editor().CameraActive(); }},
    {"CameraInitItem", L"カメラの初期化(&I)", nullptr, [](TFormObject3D& f) { f.Editor().CameraInit(); }},
};

// These three are switches. BuildMenus makes them checkable and sets their marks from the editor
// each time the menu opens, so the mark follows the editor's state and not the number of clicks.
const TMenuRow kSceneRows[] = {
    {"SceneCullingItem", L"裏面を表示しない(&C)", nullptr,
     [](TFormObject3D& f) { f.Editor().ToggleCulling(); }},
    {"SceneShadowingItem", L"影を落とす(&S)", nullptr,
     [](TFormObject3D& f) { f.Editor().ToggleShadowing(); }},
    {nullptr, nullptr, nullptr, nullptr},
    {"SceneOverlayItem", L"キャンバスを重ねて表示(&O)", "Ctrl+O",
     [](TFormObject3D& f) { f.Editor().ToggleOverlay(); }},
};

// Appends a table to the menu. Taking the array by reference lets the compiler work out N, so
// tables of different lengths need no separate count.
template <size_t N> void AddRows(TFormObject3D& form, QMenu* menu, const TMenuRow (&rows)[N]) {
    for (const TMenuRow& row : rows) {
        if (!row.name) {
            menu->addSeparator();
            continue;
        }
        QAction* action = menu->addAction(QString::fromWCharArray(row.caption));
        // The object name is the key by which Item finds the action later, so it must be unique
        // within the form.
        action->setObjectName(QLatin1String(row.name));
        if (row.shortcut) action->setShortcut(QKeySequence(QLatin1String(row.shortcut)));
        auto* run = row.run;
        // The form is also the context object of the connection, so Qt drops the connection when
        // the form is destroyed and the captured reference cannot be used after that. The command
        // runs first because PagesChanged copies the state it leaves behind into the widgets; the
        // repaint comes last.
        QObject::connect(action, &QAction::triggered, &form, [&form, run] {
            run(form);
            form.PagesChanged();
            form.update();
        });
    }
}

// The 80 by 16 rectangle only fixes the top left corner. The call to adjustSize then replaces the
// size with what the text needs, so the width of a caption does not have to be known here.
QLabel* PlaceFittedLabel(QWidget* parent, const char* name, const QString& text, int x, int y) {
    auto* label = Placed(new QLabel(text, parent), name, QRect(x, y, 80, 16));
    label->adjustSize();
    return label;
}

} // namespace

// The search goes down through all descendants, which is needed because the actions belong to the
// menus and not directly to the form. An unknown name gives null, and the callers in BuildMenus
// use the result unchecked, so each name there must match a table row.
QAction* TFormObject3D::Item(const char* name) const {
    return findChild<QAction*>(QLatin1String(name));
}

// Builds the three menus from the tables, then connects a handler to each that refreshes its
// entries just before it is shown. The form keeps no copy of the menu state between openings.
void TFormObject3D::BuildMenus() {
    MainMenu = Named(new QMenuBar(this), "MainMenu");
    QMenu* object = MainMenu->addMenu(QStringLiteral("オブジェクト(&O)"));
    object->menuAction()->setObjectName(QStringLiteral("ObjectItem"));
    // The order of the next calls is the order on screen: the add and duplicate commands, the
    // submenu, then delete and properties.
    AddRows(*this, object, kObjectRows);
    QMenu* convert = object->addMenu(QStringLiteral("変換/変形(&T)"));
    convert->menuAction()->setObjectName(QStringLiteral("ObjectConvertItem"));
    AddRows(*this, convert, kConvertRows);
    AddRows(*this, object, kObjectTailRows);
    QMenu* camera = MainMenu->addMenu(QStringLiteral("カメラ(&C)"));
    camera->menuAction()->setObjectName(QStringLiteral("CameraItem"));
    AddRows(*this, camera, kCameraRows);
    QMenu* scene = MainMenu->addMenu(QStringLiteral("シーン(&S)"));
    scene->menuAction()->setObjectName(QStringLiteral("SceneItem"));
    AddRows(*this, scene, kSceneRows);
    // This has to follow the AddRows calls, since Item can find an action only once it exists.
    for (const char* name :
         {"ObjectBillboardItem", "SceneCullingItem", "SceneShadowingItem", "SceneOverlayItem"})
        Item(name)->setCheckable(true);

    // One MenuState snapshot serves the whole menu. The submenu's rows are set here as well,
    // because it opens from this menu and has no handler of its own.
    connect(object, &QMenu::aboutToShow, this, [this, convert] {
        const kiln::TObject3DMenus m = m_editor.MenuState();
        for (const char* name : {"ObjectAddBoxItem", "ObjectAddPlaneItem", "ObjectAddRoofItem",
                                 "ObjectAddStairwayItem", "ObjectAddFileItem"})
            Item(name)->setEnabled(m.add);
        Item("ObjectGroundItem")->setEnabled(m.ground);
        Item("ObjectBillboardItem")->setEnabled(m.billboard);
        Item("ObjectBillboardItem")->setChecked(m.billboardChecked);
        Item("ObjectDupItem")->setEnabled(m.duplicate);
        // Switching off the submenu's own action makes everything under it unreachable with the
        // mouse, whatever the flags of its rows say.
        convert->menuAction()->setEnabled(m.convert);
        Item("ObjectDeleteItem")->setEnabled(m.remove);
        Item("ObjectConvertBoxItem")->setEnabled(m.convertBox);
        Item("ObjectConvertPlaneItem")->setEnabled(m.convertPlane);
        Item("ObjectConvertRoofItem")->setEnabled(m.convertRoof);
        // The normal, mirror and rotation commands share a single flag, so these seven rows are
        // enabled or disabled together.
        for (const char* name : {"ObjectConvertNormalItem", "ObjectConvertXItem", "ObjectConvertYItem",
                                 "ObjectConvertZItem", "ObjectRotXItem", "ObjectRotYItem", "ObjectRotZItem"})
            Item(name)->setEnabled(m.mesh);
    });
    connect(camera, &QMenu::aboutToShow, this, [this] {
        const kiln::TObject3DMenus m = m_editor.MenuState();
        Item("CameraAddItem")->setEnabled(m.cameraAdd);
        Item("CameraDefaultItem")->setEnabled(m.cameraDefault);
    });
    // Here only the check marks are refreshed; the scene commands are not disabled. The overlay
    // flag is read straight from the editor, while the other two come through its scene getters.
    connect(scene, &QMenu::aboutToShow, this, [this] {
        Item("SceneCullingItem")->setChecked(m_editor.SceneCulling());
        Item("SceneShadowingItem")->setChecked(m_editor.SceneShadowing());
        Item("SceneOverlayItem")->setChecked(m_editor.overlay);
    });
}

// Creates the tab control with all six pages at once. Pages are never built later; PagesChanged
// only chooses which one is visible.
void TFormObject3D::BuildPages() {
    PageControl = Named(new QTabWidget(this), "PageControl");
    // The position in this table is the page number. BuildPage switches on it and PagesChanged
    // compares it with the editor's page, so the rows must stay in the order of the Page3D values.
    static constexpr struct {
        const char* name;
        kiln::MessageText caption;
    } kTabs[] = {{"TabSheetBox", {L"ボックス", L"Box", L"Box"}},
                 {"TabSheetPlane", {L"平面", L"Plane", L"Plane"}},
                 {"TabSheetCamera", {L"カメラ", L"Camera", L"Camera"}},
                 {"TabSheetRoof", {L"屋根", L"Roof", L"Roof"}},
                 {"TabSheetStairway", {L"階段", L"Stairway", L"Stairway"}},
                 {"TabSheetObj", {L"Obj", L"Obj", L"Obj"}}};
    for (int i = 0; i < 6; ++i) {
        QWidget* page = BuildPage(i);
        page->setObjectName(QLatin1String(kTabs[i].name));
        m_pages.push_back(page);
        // The page comes from BuildPage without a parent; addTab hands it over to the tab control,
        // which then owns it.
        PageControl->addTab(page, InterfaceCaption(kTabs[i].caption));
    }
    // No tab shows until PagesChanged has an object or camera page to present.
    for (int i = 0; i < 6; ++i) PageControl->setTabVisible(i, false);
}

// Lays out one page at fixed coordinates. The helper lambdas capture by reference and live only
// for this call, whereas the handlers passed to connect and OnStep run later and therefore capture
// just this and copied values.
QWidget* TFormObject3D::BuildPage(int page) {
    auto* w = new QWidget;
    // The id is also the index into edits. The event filter uses it to tell the editor which field
    // was typed in, and PagesChanged uses it to fill the field, so each id may be built only once.
    auto edit = [&](int id, int x, int y, int width) {
        QLineEdit* e = Placed(new QLineEdit(w), kiln::Object3DEditName(id), QRect(x, y, width, 20));
        e->installEventFilter(this);
        edits[size_t(id)] = e;
        return e;
    };
    // Makes an up and down button pair for the field with the same id. Those made with wheel set
    // are also collected in m_wheelSteppers; the Box and Plane pages ask for that, Roof and
    // Stairway do not.
    auto stepper = [&](int id, const char* name, int x, int y, bool wheel) {
        auto* s = new CArrowStepper(w, name);
        s->setGeometry(x, y, 16, 20);
        // The id is captured by value because the lambda outlives this call. Up sends 1 and down
        // sends -1 to the editor.
        s->OnStep = [this, id](bool up) {
            m_editor.UpDownClick(id, up ? 1 : -1);
            update();
        };
        if (wheel) m_wheelSteppers.push_back(s);
        return s;
    };
    // Three sizes, then the long and short division counts with their spinners.
    auto sizes = [&](const char* labelName, const QString& label, int x0, int y0, int z0) {
        PlaceFittedLabel(w, labelName, label, 4, 7);
        edit(x0, 30, 4, 44);
        // A negative id leaves the middle field out. Its gap stays, so on the Plane page Z still
        // stands at 122, in line with the other pages.
        if (y0 >= 0) edit(y0, 76, 4, 44);
        edit(z0, 122, 4, 44);
        PlaceFittedLabel(w, "LabelCm", QStringLiteral("cm"), 170, 7);
    };
    // Each call appends one entry to m_longLabels and one to m_longSteppers. PagesChanged reads
    // them by position as Box, Plane, Roof and Stairway, so this must run once for each of those
    // pages and in that order.
    auto counts = [&](const char* prefix, int longId, int shortId, bool wheel) {
        // The prefix goes into the object names: Box gives LabelBoxLong, UpDownBoxDivLong,
        // LabelBoxShort and UpDownBoxDivShort.
        const std::string p(prefix);
        m_longLabels.push_back(
            PlaceFittedLabel(w, ("Label" + p + "Long").c_str(), QStringLiteral("長辺の分割"), 4, 33));
        edit(longId, 80, 30, 44);
        m_longSteppers.push_back(stepper(longId, ("UpDown" + p + "DivLong").c_str(), 124, 30, wheel));
        PlaceFittedLabel(w, ("Label" + p + "Short").c_str(), QStringLiteral("短辺の分割"), 4, 57);
        edit(shortId, 80, 54, 44);
        stepper(shortId, ("UpDown" + p + "DivShort").c_str(), 124, 54, wheel);
    };
    // The range is set before the value because a slider clamps the value to its current range.
    // The callers connect valueChanged only afterwards, so the starting value does not reach the
    // editor as if the user had moved the slider.
    auto slider = [&](const char* name, int min, int max, int tick, int value, int y) {
        auto* s = Placed(new QSlider(Qt::Horizontal, w), name, QRect(40, y, 110, 22));
        s->setRange(min, max);
        s->setTickInterval(tick);
        s->setTickPosition(QSlider::TicksBelow);
        s->setValue(value);
        return s;
    };
    switch (page) {
    case kiln::Page3DBox:
        sizes("LabelBoxXYZ", QStringLiteral("XYZ"), kiln::EditBoxX, kiln::EditBoxY, kiln::EditBoxZ);
        counts("Box", kiln::EditBoxDivLong, kiln::EditBoxDivShort, true);
        break;
    case kiln::Page3DPlane:
        sizes("LabelPlaneXZ", QStringLiteral("XZ"), kiln::EditPlaneX, -1, kiln::EditPlaneZ);
        counts("Plane", kiln::EditPlaneDivLong, kiln::EditPlaneDivShort, true);
        m_planeLongValue =
            Placed(new QLabel(QStringLiteral("100 cm"), w), "LabelPlaneLongValue", QRect(144, 33, 50, 16));
        m_planeShortValue = Placed(new QLabel(w), "LabelPlaneShortValue", QRect(144, 57, 50, 16));
        PlaceFittedLabel(w, "LabelPlaneTemplate", QStringLiteral("定型"), 4, 81);
        ComboBoxPlaneTemplate = Placed(new QComboBox(w), "ComboBoxPlaneTemplate", QRect(80, 78, 90, 20));
        // Floor sizes: rooms of four and a half, six and eight tatami mats, then two squares.
        for (const kiln::MessageText& room : {kiln::MessageText{L"四畳半", L"4.5 Tatami", L"四叠半"},
                                              kiln::MessageText{L"六畳", L"6 Tatami", L"六叠"},
                                              kiln::MessageText{L"八畳", L"8 Tatami", L"八叠"}})
            ComboBoxPlaneTemplate->addItem(QString::fromStdWString(kiln::InterfaceText(room)));
        // These two captions read the same in every language and need no message text. They take
        // the item numbers 3 and 4 after the three rooms.
        ComboBoxPlaneTemplate->addItems({QStringLiteral("4x4m"), QStringLiteral("16x16m")});
        ComboBoxPlaneTemplate->setCurrentIndex(-1);
        // The activated signal comes only from a choice by the user, also when the same item is
        // chosen again. The editor receives the bare item number, for example 1 for six mats, so
        // the order of the items must not change.
        connect(ComboBoxPlaneTemplate, &QComboBox::activated, this, [this](int item) {
            m_editor.PlaneTemplateSelect(item);
            update();
        });
        break;
    case kiln::Page3DCamera: {
        PlaceFittedLabel(w, "LabelCameraAngle", QStringLiteral("画角"), 4, 7);
        TrackBarCameraAngle = slider("TrackBarCameraAngle", 30, 130, 10, 90, 2);
        m_cameraAngleValue =
            Placed(new QLabel(QStringLiteral("90deg"), w), "LabelCameraAngleValue", QRect(152, 7, 44, 16));
        PlaceFittedLabel(w, "LabelCameraRot", QStringLiteral("回転"), 4, 33);
        TrackBarCameraRot = slider("TrackBarCameraRot", -180, 180, 30, 0, 28);
        m_cameraRotValue =
            Placed(new QLabel(QStringLiteral("0deg"), w), "LabelCameraRotValue", QRect(152, 33, 44, 16));
        CheckBoxDefaultCamera = Placed(new QCheckBox(QStringLiteral("標準カメラ"), w),
                                       "CheckBoxDefaultCamera", QRect(4, 56, 110, 20));
        ButtonCameraUpdate =
            Placed(new QPushButton(QStringLiteral("更新"), w), "ButtonCameraUpdate", QRect(120, 54, 60, 24));
        // A push button in a QDialog is an automatic default button, and Enter in a line edit
        // could press it. Turning this off keeps the update to a deliberate click.
        ButtonCameraUpdate->setAutoDefault(false);
        // The valueChanged signal also fires when code moves the slider, which is why PagesChanged
        // blocks signals while it sets the value.
        connect(TrackBarCameraAngle, &QSlider::valueChanged, this, [this](int v) {
            m_editor.CameraAngleChange(v);
            update();
        });
        connect(TrackBarCameraRot, &QSlider::valueChanged, this, [this](int v) {
            m_editor.CameraRotChange(v);
            update();
        });
        connect(CheckBoxDefaultCamera, &QCheckBox::clicked, this, [this](bool on) {
            m_editor.DefaultCameraClick(on);
            update();
        });
        connect(ButtonCameraUpdate, &QPushButton::clicked, this, [this] {
            m_editor.CameraUpdateClick();
            update();
        });
        break;
    }
    case kiln::Page3DRoof:
        sizes("LabelRoofXYZ", QStringLiteral("XYZ"), kiln::EditRoofX, kiln::EditRoofY, kiln::EditRoofZ);
        counts("Roof", kiln::EditRoofDivLong, kiln::EditRoofDivShort, false);
        PlaceFittedLabel(w, "LabelRoofCenter", QStringLiteral("中央"), 4, 83);
        // The slider counts in hundredths, as its start of 50 beside the label 0.5 shows.
        TrackBarRoofCenter = slider("TrackBarRoofCenter", 0, 100, 50, 50, 78);
        m_roofCenterValue =
            Placed(new QLabel(QStringLiteral("0.5"), w), "LabelRoofCenterValue", QRect(152, 83, 40, 16));
        connect(TrackBarRoofCenter, &QSlider::valueChanged, this, [this](int v) {
            m_editor.RoofCenterChange(v);
            update();
        });
        break;
    case kiln::Page3DStairway:
        sizes("LabelStairwayXYZ", QStringLiteral("XYZ"), kiln::EditStairwayX, kiln::EditStairwayY,
              kiln::EditStairwayZ);
        counts("Stairway", kiln::EditStairwayDivLong, kiln::EditStairwayDivShort, false);
        PlaceFittedLabel(w, "LabelStairwayStep", QStringLiteral("段数"), 4, 81);
        edit(kiln::EditStairwayStep, 80, 78, 44);
        stepper(kiln::EditStairwayStep, "UpDownStairwayStep", 124, 78, false);
        break;
    // Takes the last page, number 5 in BuildPages, and any number without a case of its own.
    default:
        sizes("LabelObjXYZ", QStringLiteral("XYZ"), kiln::EditObjX, kiln::EditObjY, kiln::EditObjZ);
        CheckBoxObjAspect = Placed(new QCheckBox(QStringLiteral("比率を固定する"), w), "CheckBoxObjAspect",
                                   QRect(4, 32, 170, 20));
        // Set before the connection below, so the initial tick does not call ObjAspectClick. The
        // toggled signal reacts to code as well as to clicks, so later changes by code need a
        // signal blocker.
        CheckBoxObjAspect->setChecked(true);
        connect(CheckBoxObjAspect, &QCheckBox::toggled, this,
                [this](bool on) { m_editor.ObjAspectClick(on); });
        break;
    }
    return w;
}

// Passes typing in the number fields on to the editor. It acts on the key release because the
// field has taken in the character by then and its text is up to date. The event is not swallowed,
// so the field still handles it as usual.
bool TFormObject3D::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyRelease) {
        for (size_t i = 0; i < edits.size(); ++i) {
            // The slot in which the watched widget is found is the field's id for EditKeyUp.
            if (watched != edits[i]) continue;
            const auto* key = static_cast<QKeyEvent*>(event);
            m_editor.EditKeyUp(int(i), edits[i]->text().toStdWString(),
                               kiln::VirtualKeyFromQt(key->key(), key->modifiers()));
            update();
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Copies the editor's page state into the widgets, in that direction only. Signals are blocked
// around the controls whose change signals lead back to the editor; otherwise showing a value
// would count as the user entering it. All pages are filled, not just the visible one, so
// BuildPages must have run before.
void TFormObject3D::PagesChanged() {
    const kiln::TObject3DPages& p = m_editor.Pages();
    const QSignalBlocker pages(PageControl);
    // At most one tab is visible: page 2 shows the camera tab and hides the other five. A negative
    // page hides them all, and then the current index is left as it was.
    for (int i = 0; i < 6; ++i) PageControl->setTabVisible(i, i == p.page);
    if (p.page >= 0) PageControl->setCurrentIndex(p.page);
    for (size_t i = 0; i < edits.size(); ++i) {
        const QString text = QString::fromStdWString(p.edits[i]);
        // Setting the text moves the cursor to the end and clears the undo history, so a field
        // that already holds the right text is left alone. Without the test, typing in the middle
        // of a number would be disturbed.
        if (edits[i]->text() != text) edits[i]->setText(text);
    }
    // Both arrays follow the order in which BuildPage called counts. The long division's label,
    // field and spinner are switched together; the short division is not touched.
    const bool longOn[] = {p.boxLong, p.planeLong, p.roofLong, p.stairwayLong};
    const int longEdit[] = {kiln::EditBoxDivLong, kiln::EditPlaneDivLong, kiln::EditRoofDivLong,
                            kiln::EditStairwayDivLong};
    for (size_t i = 0; i < 4; ++i) {
        m_longLabels[i]->setEnabled(longOn[i]);
        m_longSteppers[i]->setEnabled(longOn[i]);
        edits[size_t(longEdit[i])]->setEnabled(longOn[i]);
    }
    m_planeLongValue->setText(QString::fromStdWString(p.planeLongValue));
    m_planeShortValue->setText(QString::fromStdWString(p.planeShortValue));
    {
        // The blocker lasts to the end of this block only, so the combo box reports the user's
        // choices again right after.
        const QSignalBlocker combo(ComboBoxPlaneTemplate);
        ComboBoxPlaneTemplate->setCurrentIndex(p.planeTemplate);
    }
    // The value texts beside the sliders are not computed from the positions here; they come ready
    // made from the editor below.
    for (auto [slider, value] :
         {std::pair{TrackBarCameraAngle, p.cameraAngle}, std::pair{TrackBarCameraRot, p.cameraRot},
          std::pair{TrackBarRoofCenter, p.roofCenter}}) {
        const QSignalBlocker block(slider);
        slider->setValue(value);
    }
    m_cameraAngleValue->setText(QString::fromStdWString(p.cameraAngleValue));
    m_cameraRotValue->setText(QString::fromStdWString(p.cameraRotValue));
    m_roofCenterValue->setText(QString::fromStdWString(p.roofCenterValue));
    {
        const QSignalBlocker check(CheckBoxDefaultCamera);
        CheckBoxDefaultCamera->setChecked(p.defaultCamera);
    }
    CheckBoxDefaultCamera->setEnabled(p.defaultCameraEnabled);
    ButtonCameraUpdate->setEnabled(p.cameraUpdateEnabled);
    {
        const QSignalBlocker check(CheckBoxObjAspect);
        CheckBoxObjAspect->setChecked(p.objAspect);
    }
    ShowStatus();
}
