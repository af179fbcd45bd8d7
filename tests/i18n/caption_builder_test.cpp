/*
 * Applies a caption table to a live Qt form and checks that the right language's text lands on
 * each control it names. A fake form is laid out in Japanese, the rows are applied to it, and the
 * texts read back from the controls are compared with the texts of the rows themselves. The
 * comparison goes by position, so the order of the table rows, the list read back in Shown and the
 * index patched in Expected have to stay in step. The interface language is shared by the whole
 * process, so the fixture puts it back after each test.
 */
#include "app/i18n/caption_builder.h"
#include "core/text/language_index.h"
#include "platform/qt_test_app.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace kiln {
namespace {

// A form laid out in Japanese, as a window's code builds one: named controls of every kind a
// translator sets.
struct CFakeForm {
    CFakeForm() {
        form.setObjectName(QStringLiteral("FormFake"));
        form.setWindowTitle(QStringLiteral("偽物"));
        auto* bar = new QMenuBar(&form);
        QMenu* menu = bar->addMenu(QStringLiteral("ファイル(&F)"));
        menu->menuAction()->setObjectName(QStringLiteral("FileItem"));
        // The part after the tab is the key column of the menu entry. The table row holds no such
        // part, so this entry shows whether a new caption keeps the keys.
        QAction* open = menu->addAction(QStringLiteral("開く(&O)...\tCtrl+O"));
        open->setObjectName(QStringLiteral("FileOpenItem"));
        Named<QLabel>("LabelName")->setText(QStringLiteral("名前"));
        Named<QCheckBox>("CheckBoxAspect")->setText(QStringLiteral("縦横比"));
        Named<QRadioButton>("RadioButtonPen")->setText(QStringLiteral("ペン"));
        Named<QPushButton>("BitBtnCancel")->setText(QStringLiteral("キャンセル"));
        Named<QGroupBox>("GroupBoxSize")->setTitle(QStringLiteral("サイズ"));
        // Left without a tool tip, so the text Shown reads here is empty until the Hint row is
        // applied.
        Named<QToolButton>("ToolButtonZoomIn");
        auto* tabs = Named<QTabWidget>("PageControl");
        // Both pages are made without a parent; addTab hands them to the tab widget, which then
        // owns them.
        auto* shown = new QWidget;
        shown->setObjectName(QStringLiteral("TabSheetShown"));
        auto* hidden = new QWidget;
        hidden->setObjectName(QStringLiteral("TabSheetHidden"));
        tabs->addTab(shown, QStringLiteral("表示"));
        tabs->addTab(hidden, QStringLiteral("隠す"));
        tabs->setTabVisible(1, false);
        Named<QStatusBar>("StatusBar");
        auto* combo = Named<QComboBox>("ComboBoxAA");
        combo->addItems({QStringLiteral("なし"), QStringLiteral("弱"), QStringLiteral("強")});
        // The choice moves off the first item before the signal is connected, so building the form
        // counts no signal, and a selection put back to 0 can be told from a list left alone.
        combo->setCurrentIndex(2);
        QObject::connect(combo, &QComboBox::currentIndexChanged, [this] { ++comboSignals; });
        auto* list = Named<QTreeWidget>("ListView");
        // Three headings against two in the table row, so the column count has to shrink.
        list->setHeaderLabels({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    }
    // The new control is a direct child of form, which owns it, and gets the object name that the
    // rows look up.
    template <typename Widget> Widget* Named(const char* name) {
        auto* widget = new Widget(&form);
        widget->setObjectName(QLatin1String(name));
        return widget;
    }
    // Searches the whole tree under form, so the actions inside the menu are found too. The result
    // is null when no object of that type has the name, and the helpers below use it unchecked:
    // after deleting a control, a test must replace it before it calls Shown.
    template <typename Object> Object* Find(const char* name) {
        return form.findChild<Object*>(QLatin1String(name));
    }
    QString TabText(int index) { return Find<QTabWidget>("PageControl")->tabText(index); }
    QStringList ComboItems() {
        QStringList items;
        auto* combo = Find<QComboBox>("ComboBoxAA");
        for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
        return items;
    }
    // Reads as many texts as there are columns, so a column left over from the layout would show
    // up as an extra heading.
    QStringList Headings() {
        QTreeWidget* list = Find<QTreeWidget>("ListView");
        QStringList headings;
        for (int i = 0; i < list->columnCount(); ++i) headings << list->headerItem()->text(i);
        return headings;
    }

    // Has no parent and therefore counts as a top-level widget, which the lookup of forms by name
    // depends on.
    QWidget form;
    // Counts the index changes the combo box reports, so that a silent refill can be told from one
    // that reaches the window's code.
    int comboSignals = 0;
};

// The three texts of a row stand in the order Japanese, English, Chinese. A null name means the
// form itself. Lists are one text with a line break between entries, so three combo items need two
// breaks.
constexpr TCaptionRow kFakeRows[] = {
    {nullptr, TCaptionProperty::Title, L"偽物", L"Fake", L"假"},
    {"FileItem", TCaptionProperty::Caption, L"ファイル(&F)", L"&File", L"文件(&F)"},
    {"FileOpenItem", TCaptionProperty::Caption, L"開く(&O)...", L"&Open...", L"打开(&O)..."},
    {"LabelName", TCaptionProperty::Caption, L"名前", L"Name", L"名称"},
    {"CheckBoxAspect", TCaptionProperty::Caption, L"縦横比", L"Aspect", L"纵横比"},
    {"RadioButtonPen", TCaptionProperty::Caption, L"ペン", L"Pen", L"笔"},
    {"BitBtnCancel", TCaptionProperty::Caption, L"キャンセル", L"Cancel", L"取消"},
    {"GroupBoxSize", TCaptionProperty::Caption, L"サイズ", L"Size", L"大小"},
    {"TabSheetShown", TCaptionProperty::Caption, L"表示", L"Shown", L"显示"},
    {"TabSheetHidden", TCaptionProperty::Caption, L"隠す", L"Hidden", L"隐藏"},
    {"ToolButtonZoomIn", TCaptionProperty::Hint, L"表示の拡大", L"Zoom In", L"放大视图"},
    {"StatusBar", TCaptionProperty::Status, L"状態", L"Apply to Gradient,Pattern", L"状态"},
    {"ComboBoxAA", TCaptionProperty::Items, L"なし\n弱\n強", L"None\nWeak\nStrong", L"无\n弱\n强"},
    {"ListView", TCaptionProperty::Columns, L"操作\nキー", L"Action\nShortcut", L"操作\n快捷键"},
};
// The name has two uses: it finds the form among the top-level widgets, and it is the prefix of
// each target reported as missing, as in FormFake.LabelName.
constexpr TCaptionTable kFakeTable{"FormFake", kFakeRows};

// What the fake form shows, one text per row of the table.
std::vector<QString> Shown(CFakeForm& f) {
    // Keep this in the order of kFakeRows; a swapped pair fails the comparison though the captions
    // are right. The tab texts are read by index, since the tab widget holds them and not the
    // pages.
    return {f.form.windowTitle(),
            f.Find<QAction>("FileItem")->text(),
            f.Find<QAction>("FileOpenItem")->text(),
            f.Find<QLabel>("LabelName")->text(),
            f.Find<QCheckBox>("CheckBoxAspect")->text(),
            f.Find<QRadioButton>("RadioButtonPen")->text(),
            f.Find<QPushButton>("BitBtnCancel")->text(),
            f.Find<QGroupBox>("GroupBoxSize")->title(),
            f.TabText(0),
            f.TabText(1),
            f.Find<QToolButton>("ToolButtonZoomIn")->toolTip(),
            f.Find<QStatusBar>("StatusBar")->currentMessage(),
            f.ComboItems().join(QLatin1Char('\n')),
            f.Headings().join(QLatin1Char('\n'))};
}

// Takes the texts from the table through CaptionText, so a changed caption needs no change here.
// Index 2 below is the FileOpenItem row, and a row inserted ahead of it moves that index.
std::vector<QString> Expected(int language) {
    std::vector<QString> texts;
    for (const TCaptionRow& row : kFakeRows)
        texts.push_back(QString::fromWCharArray(CaptionText(row, language)));
    // The open entry keeps its key column.
    texts[2] += QStringLiteral("\tCtrl+O");
    return texts;
}

class CaptionBuilder : public ::testing::Test {
protected:
    // Qt allows no widget before its application object exists, so TestApp is called here, ahead
    // of the test bodies that build forms.
    CaptionBuilder() : m_language(SLocale()) { TestApp(); }
    ~CaptionBuilder() override { SetSLocale(m_language); }

private:
    int m_language;
};

TEST_F(CaptionBuilder, EachLanguageLandsOnEveryKindOfControl) {
    for (int language : {kLanguageEnglish, kLanguageChinese, kLanguageJapanese}) {
        // A fresh form for each language, so each run starts from the Japanese layout and not from
        // the texts of the run before.
        CFakeForm f;
        // An empty result means that no row lacked its target.
        EXPECT_TRUE(ApplyCaptions(f.form, kFakeTable, language).empty());
        EXPECT_EQ(Shown(f), Expected(language)) << "language " << language;
        // The tab stays hidden; a replaced combo list selects its first item without telling
        // anybody, while the Japanese list, which the layout holds already, keeps its choice.
        EXPECT_FALSE(f.Find<QTabWidget>("PageControl")->isTabVisible(1));
        EXPECT_EQ(f.Find<QComboBox>("ComboBoxAA")->currentIndex(), language == kLanguageJapanese ? 2 : 0);
        EXPECT_EQ(f.comboSignals, 0);
        EXPECT_EQ(f.Find<QTreeWidget>("ListView")->columnCount(), 2);
    }
}

// The indexes lie on both sides of the valid 0 to 2. The result is an empty list here as well, so
// it does not tell a caller that nothing was set.
TEST_F(CaptionBuilder, OtherLanguageIndexesSetNothing) {
    for (int language : {-1, 3, 4}) {
        CFakeForm f;
        const std::vector<QString> before = Shown(f);
        EXPECT_TRUE(ApplyCaptions(f.form, kFakeTable, language).empty());
        EXPECT_EQ(Shown(f), before) << "language " << language;
        EXPECT_EQ(f.Find<QComboBox>("ComboBoxAA")->currentIndex(), 2);
    }
}

TEST_F(CaptionBuilder, TranslateFollowsTheInterfaceLanguage) {
    for (int language : {kLanguageEnglish, kLanguageChinese}) {
        // Translate takes no index and reads the interface language when it is called, so the
        // language has to be set first.
        SetSLocale(language);
        CFakeForm f;
        Translate(f.form, kFakeTable);
        EXPECT_EQ(Shown(f), Expected(language));
    }
}

TEST_F(CaptionBuilder, ASecondRunChangesNothing) {
    CFakeForm f;
    ApplyCaptions(f.form, kFakeTable, kLanguageChinese);
    // Code retitles the form and the user picks another item after the first run.
    f.form.setWindowTitle(QStringLiteral("画笔 - 铅笔"));
    // Item 1 survives only if the second run leaves the list alone, because a replaced list goes
    // back to item 0.
    f.Find<QComboBox>("ComboBoxAA")->setCurrentIndex(1);
    int retitled = 0;
    // Connected after the new title is set, so only a change made by the second run would be
    // counted.
    QObject::connect(&f.form, &QWidget::windowTitleChanged, [&] { ++retitled; });
    const std::vector<QString> before = Shown(f);
    // The second run leaves out the first row, the title, whose text no longer matches what the
    // form shows. The other rows find their texts already in place.
    ApplyCaptions(f.form, {"FormFake", std::span(kFakeRows).subspan(1)}, kLanguageChinese);
    EXPECT_EQ(Shown(f), before);
    EXPECT_EQ(f.Find<QComboBox>("ComboBoxAA")->currentIndex(), 1);
    EXPECT_EQ(retitled, 0);
}

TEST_F(CaptionBuilder, AMissingTargetIsNamedAndTheRestStillApplies) {
    CFakeForm f;
    // Deleting a child takes it out of its parent, so the row for LabelName has no object left to
    // find.
    delete f.Find<QLabel>("LabelName");
    constexpr TCaptionRow kRows[] = {
        {"LabelName", TCaptionProperty::Caption, L"名前", L"Name", L"名称"},
        // A label takes no item list.
        {"BitBtnCancel", TCaptionProperty::Items, L"a", L"b", L"c"},
        {"CheckBoxAspect", TCaptionProperty::Caption, L"縦横比", L"Aspect", L"纵横比"},
    };
    // Two kinds of miss are reported alike and in row order: a name the form does not hold, and an
    // object that cannot take the property.
    EXPECT_EQ(ApplyCaptions(f.form, {"FormFake", kRows}, kLanguageEnglish),
              (std::vector<std::string>{"FormFake.LabelName", "FormFake.BitBtnCancel"}));
    // This row stands behind both misses, so its text shows that neither of them ended the run.
    EXPECT_EQ(f.Find<QCheckBox>("CheckBoxAspect")->text(), QStringLiteral("Aspect"));
}

// A name the form holds twice goes to the nearer object, also when the deeper one sits inside a
// control made before it; two rows on one object both land.
TEST_F(CaptionBuilder, TheNearestObjectOfANameTakesEveryRowOnIt) {
    CFakeForm f;
    // The group box holds deep and deep holds deeper. The group box is older than the new label
    // below, so a search that went down into each child in turn would meet deeper first.
    auto* deep = new QLabel(f.Find<QGroupBox>("GroupBoxSize"));
    deep->setObjectName(QStringLiteral("LabelAlone"));
    auto* deeper = new QLabel(deep);
    deeper->setObjectName(QStringLiteral("LabelName"));
    // Two labels bear the name at this point. findChild looks at the direct children before it
    // goes down, so the form's own label is deleted and deeper stays.
    delete f.Find<QLabel>("LabelName");
    auto* near = f.Named<QLabel>("LabelName");
    constexpr TCaptionRow kRows[] = {
        {"LabelName", TCaptionProperty::Caption, L"名前", L"Name", L"名称"},
        {"LabelAlone", TCaptionProperty::Caption, L"一人", L"Alone", L"独自"},
        {"LabelName", TCaptionProperty::Hint, L"名前の説明", L"The name", L"名称说明"},
    };
    EXPECT_TRUE(ApplyCaptions(f.form, {"FormFake", kRows}, kLanguageEnglish).empty());
    EXPECT_EQ(near->text(), QStringLiteral("Name"));
    EXPECT_EQ(near->toolTip(), QStringLiteral("The name"));
    EXPECT_EQ(deep->text(), QStringLiteral("Alone"));
    // Neither the caption row nor the hint row may reach the object further down.
    EXPECT_EQ(deeper->text(), QString());
    EXPECT_EQ(deeper->toolTip(), QString());
}

// Many tables at once: each reaches its own form, and a form that is not there stops none of the
// others.
TEST_F(CaptionBuilder, ManyTablesFindTheirFormsAndSkipAMissingOne) {
    SetSLocale(kLanguageChinese);
    CFakeForm first;
    CFakeForm second;
    // Both forms are built as FormFake; the new name leaves each of the two tables exactly one
    // form to find.
    second.form.setObjectName(QStringLiteral("FormOther"));
    // Static because the constexpr tables below refer to these rows, and a constant expression can
    // hold the address of static storage only.
    static constexpr TCaptionRow kOtherRows[] = {
        {"LabelName", TCaptionProperty::Caption, L"名前", L"Name", L"另一个"}};
    constexpr TCaptionTable kOther{"FormOther", kOtherRows};
    constexpr TCaptionTable kMissing{"FormNone", kOtherRows};
    // The table without a form goes first, so the other two are reached only if the miss is passed
    // over.
    const TCaptionTable* tables[] = {&kMissing, &kFakeTable, &kOther};
    Translate(tables);
    EXPECT_EQ(Shown(first), Expected(kLanguageChinese));
    EXPECT_EQ(second.Find<QLabel>("LabelName")->text(), QStringLiteral("另一个"));
    // kOther has no title row, so the second form keeps the Japanese title of its layout.
    EXPECT_EQ(second.form.windowTitle(), QStringLiteral("偽物"));
}

TEST_F(CaptionBuilder, TheFormIsFoundByNameAmongTopLevelWidgets) {
    CFakeForm f;
    EXPECT_EQ(FindForm(kFakeTable), &f.form);
    EXPECT_EQ(FindForm({"FormNone", kFakeRows}), nullptr);
    // A child widget of that name is not a form.
    QWidget outer;
    // With a parent the widget is no longer top-level, and the lookup passes it by although its
    // name fits.
    auto* inner = new QWidget(&outer);
    inner->setObjectName(QStringLiteral("FormInner"));
    EXPECT_EQ(FindForm({"FormInner", kFakeRows}), nullptr);
}

} // namespace
} // namespace kiln
