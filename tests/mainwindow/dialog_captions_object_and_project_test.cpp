// The object, 3D, project, palette, progress and save-option dialogs take their captions in the
// language chosen at start, keep the texts their users set before the first showing, and their
// caption tables fit the real dialogs.
#include "app/dialogs/form_progress.h"
#include "app/dialogs/form_psd_option.h"
#include "app/dialogs/form_rasterize_option.h"
#include "app/i18n/caption_builder.h"
#include "app/i18n/dialog_captions.h"
#include "app/layerpanels/form_object3d.h"
#include "app/layerpanels/form_object3d_property.h"
#include "app/layerpanels/form_object_add.h"
#include "app/layerpanels/form_object_add_polygon.h"
#include "app/layerpanels/form_object_comic.h"
#include "app/layerpanels/form_object_img.h"
#include "app/layerpanels/form_object_property.h"
#include "app/layerpanels/form_object_text.h"
#include "app/projects/form_page_add.h"
#include "app/projects/form_print_out.h"
#include "app/projects/form_project_export.h"
#include "app/projects/form_project_web.h"
#include "app/projects/project_page_count_dialogs.h"
#include "app/toolpanels/form_palette_prop.h"
#include "core/base/config_file.h"
#include "core/engine/font_list.h"
#include "core/text/language_index.h"
#include "east_asian_texts.h"
#include "main_form_fixture.h"
#include "shown_caption.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <vector>

namespace kiln {
namespace {

class ObjectProjectCaptionsTest : public MainFormFixture {
protected:
    ~ObjectProjectCaptionsTest() override { SetSLocale(kLanguageJapanese); }
    // Every dialog of these tables, made in language as the program makes them.
    void MakeAll(int language) {
        SetSLocale(language);
        const auto keep = [this](QWidget* dialog) { dialogs.emplace_back(dialog); };
        keep(new TFormObject3D(
            nullptr, [] { return nullptr; }, form.Drawing().system));
        keep(new TFormObject3DProperty(form.Drawing().system, nullptr));
        keep(new TFormObjectAdd(nullptr));
        keep(new TFormObjectAddPolygon(form.Drawing().control, nullptr));
        keep(new TFormObjectComic(nullptr));
        keep(new TFormObjectImg(nullptr));
        keep(new TFormObjectProperty(nullptr));
        keep(new TFormObjectText(form.PanelHost(), fonts));
        keep(new TFormPageAdd(data.path()));
        keep(new TFormPaletteProp(nullptr));
        keep(new TFormPrintOut);
        keep(new TFormProgress(nullptr));
        keep(new TFormProjectDelete);
        keep(new TFormProjectExport(fonts));
        keep(new TFormProjectInsert);
        keep(new TFormProjectWeb(config));
        keep(new TFormPSDOption(config));
        keep(new TFormRasterizeOption(config));
    }
    template <class Dialog> Dialog& Get() {
        for (const std::unique_ptr<QWidget>& dialog : dialogs)
            if (auto* found = qobject_cast<Dialog*>(dialog.get())) return *found;
        throw std::logic_error("dialog not made");
    }

    CFontList fonts;
    CConfigFile config;
    std::vector<std::unique_ptr<QWidget>> dialogs;
};

// Each table names only controls its dialog has, in both languages.
TEST_F(ObjectProjectCaptionsTest, EveryRowFindsItsControl) {
    MakeAll(kLanguageJapanese);
    for (const std::unique_ptr<QWidget>& dialog : dialogs) {
        const TCaptionTable* table = DialogCaptions(dialog->objectName().toStdString());
        ASSERT_NE(table, nullptr) << dialog->objectName().toStdString();
        for (int language : {kLanguageEnglish, kLanguageChinese})
            for (const std::string& missing : ApplyCaptions(*dialog, *table, language))
                ADD_FAILURE() << missing << " in language " << language;
    }
}

// A sample of every kind of row: titles, labels, check boxes, group boxes, buttons, the Chinese
// "interrupt" of the progress window and the Japanese layouts left alone.
constexpr TShownCaption kShown[] = {
    {"FormObject3DProperty", nullptr, L"オブジェクトのプロパティ", L"Object Property", L"对象属性"},
    {"FormObjectComic", "LabelInner", L"基本枠", L"Safe Line", L"安全框"},
    {"FormObjectComic", "CheckBoxOpen", L"見開き", L"2-Page Spread", L"跨页"},
    {"FormObjectProperty", "GroupBox", L"形状", L"Shape", L"形状"},
    {"FormObjectProperty", "LabelFillRoundRate", L"曲率", L"Ratio", L"曲率"},
    {"FormObjectText", "LabelDeg", L"度", L"deg", L"度"},
    {"FormPageAdd", "LabelTemplate", L"テンプレート", L"Template", L"模板列表"},
    {"FormPaletteProp", "BitBtnCancel", L"キャンセル", L"Cancel", L"取消"},
    {"FormPrintOut", "LabelMargin", L"余白", L"Margin", L"页边距"},
    {"FormProgress", nullptr, L"処理中...", L"Processing...", L"正在处理..."},
    {"FormProgress", "BitBtnCancel", L"中断", L"Cancel", L"中断"},
    {"FormProjectExport", "LabelLocation", L"位置", L"Location", L"位置"},
    {"FormProjectWeb", "LabelWidth2", L"px 以内", L"px (Within)", L"pixel 以内"},
    {"FormPSDOption", "CheckBoxCompress", L"圧縮 (PackBits)", L"Compression (PackBits)", L"压缩(PackBits)"},
    {"FormRasterizeOption", "GroupBox", L"このサイズに収める", L"Fit in This Size", L"调整到此大小"},
};

TEST_F(ObjectProjectCaptionsTest, EachLanguageFromTheFirstShowing) {
    for (int language : {kLanguageJapanese, kLanguageEnglish, kLanguageChinese}) {
        dialogs.clear();
        MakeAll(language);
        for (const std::unique_ptr<QWidget>& dialog : dialogs) {
            dialog->show();
            dialog->hide();
        }
        for (const TShownCaption& row : kShown) {
            QWidget* dialog = nullptr;
            for (const std::unique_ptr<QWidget>& made : dialogs)
                if (made->objectName() == QLatin1String(row.form)) dialog = made.get();
            ASSERT_NE(dialog, nullptr) << row.form;
            EXPECT_EQ(ShownCaption(*dialog, row.object), row.In(language))
                << row.form << "." << (row.object ? row.object : "(title)") << " in language " << language;
        }
        EXPECT_EQ(Get<TFormObjectComic>().BitBtnOk->text(), QStringLiteral("OK"));
    }
}

// In English no list of these dialogs shows a Japanese or Chinese word.
TEST_F(ObjectProjectCaptionsTest, EnglishDialogsShowNoEastAsianText) {
    MakeAll(kLanguageEnglish);
    std::vector<std::string> found;
    for (const std::unique_ptr<QWidget>& dialog : dialogs) {
        dialog->show();
        const std::vector<std::string> texts = test::EastAsianTexts(*dialog);
        found.insert(found.end(), texts.begin(), texts.end());
        dialog->hide();
    }
    EXPECT_TRUE(found.empty()) << ::testing::PrintToString(found);
}

// The editor's menus carry no access key in English and one in brackets in Chinese; the keys
// the menu entries answer to stay.
TEST_F(ObjectProjectCaptionsTest, TheSceneEditorsMenusInEachLanguage) {
    const struct {
        int language;
        const char* object;
        const char* addBox;
    } kCases[] = {{kLanguageEnglish, "Object", "Add Box"},
                  {kLanguageChinese, "对象(&O)", "添加立方体(&B)"},
                  {kLanguageJapanese, "オブジェクト(&O)", "ボックスの追加(&B)"}};
    for (const auto& c : kCases) {
        dialogs.clear();
        MakeAll(c.language);
        auto& editor = Get<TFormObject3D>();
        EXPECT_EQ(editor.findChild<QAction*>(QStringLiteral("ObjectItem"))->text(),
                  QString::fromUtf8(c.object));
        QAction* addBox = editor.findChild<QAction*>(QStringLiteral("ObjectAddBoxItem"));
        EXPECT_EQ(addBox->text(), QString::fromUtf8(c.addBox));
        EXPECT_EQ(addBox->shortcut(), QKeySequence(QStringLiteral("Ctrl+B")));
    }
}

// The add-object dialog's users name the shape on its tab before showing it; the first showing
// keeps that name. Its position list is the table's, and it opens on the view's centre as in
// Japanese, the position edits following that choice.
TEST_F(ObjectProjectCaptionsTest, AddObjectKeepsTheShapeNameAndItsChoiceInChinese) {
    MakeAll(kLanguageChinese);
    auto& dialog = Get<TFormObjectAdd>();
    dialog.SetShapeCaption(L"椭圆");
    dialog.show();
    EXPECT_EQ(dialog.PageControl->tabText(0), QStringLiteral("椭圆"));
    QStringList items;
    for (int i = 0; i < dialog.ComboBoxPos->count(); ++i) items << dialog.ComboBoxPos->itemText(i);
    EXPECT_EQ(items, QStringList({QStringLiteral("指定位置"), QStringLiteral("视图中心"),
                                  QStringLiteral("画布中心")}));
    // It opens on the view's centre, as in Japanese, with the position edits off.
    EXPECT_EQ(dialog.Mode(), 1);
    EXPECT_FALSE(dialog.EditX->isEnabled());
    dialog.hide();
}

// The text editor and the polygon dialog are titled by their users at each use.
TEST_F(ObjectProjectCaptionsTest, TitlesSetBeforeTheFirstShowingStay) {
    MakeAll(kLanguageEnglish);
    auto& text = Get<TFormObjectText>();
    text.SetCaption(L"Text Layer");
    text.show();
    EXPECT_EQ(text.windowTitle(), QStringLiteral("Text Layer"));
    text.hide();
    auto& polygon = Get<TFormObjectAddPolygon>();
    polygon.setWindowTitle(QStringLiteral("Star"));
    polygon.show();
    EXPECT_EQ(polygon.windowTitle(), QStringLiteral("Star"));
    polygon.hide();
}

} // namespace
} // namespace kiln
