// The rotation, selection, shortcut, Tab, pattern and stretch dialogs and the filter and
// effect-line dialogs take their captions in the language chosen at start from their first
// showing, and their caption tables fit the real dialogs.
#include "app/docwindow/mdi_child.h"
#include "app/filterdialogs/effect_line_parallel_dialog.h"
#include "app/filterdialogs/effect_line_radial_dialog.h"
#include "app/filterdialogs/effect_line_urchin_dialog.h"
#include "app/filterdialogs/filter_argb_dialog.h"
#include "app/filterdialogs/filter_balance_dialog.h"
#include "app/filterdialogs/filter_channel_dialog.h"
#include "app/filterdialogs/filter_chromatic_dialog.h"
#include "app/filterdialogs/filter_gauss_dialog.h"
#include "app/filterdialogs/filter_hsv_dialog.h"
#include "app/filterdialogs/filter_japanese_pattern_dialog.h"
#include "app/filterdialogs/filter_lens_dialog.h"
#include "app/filterdialogs/filter_level_dialog.h"
#include "app/filterdialogs/filter_mosaic_dialog.h"
#include "app/filterdialogs/filter_motion_dialog.h"
#include "app/filterdialogs/filter_noise_dialog.h"
#include "app/filterdialogs/filter_poster_dialog.h"
#include "app/filterdialogs/filter_radial_dialog.h"
#include "app/filterdialogs/filter_tonecurve_dialog.h"
#include "app/filterdialogs/filter_unsharp_dialog.h"
#include "app/i18n/caption_builder.h"
#include "app/i18n/dialog_captions.h"
#include "app/projects/form_move_zoom.h"
#include "app/projects/form_rot.h"
#include "app/projects/form_select_amount.h"
#include "app/projects/form_select_mode.h"
#include "app/settings/form_shortcut.h"
#include "app/settings/form_shortcut_input.h"
#include "app/settings/tolvex_shortcut.h"
#include "app/toolpanels/form_tab.h"
#include "app/toolpanels/form_texture_name.h"
#include "app/toolpanels/form_texture_property.h"
#include "core/text/language_index.h"
#include "core/view/manga_view_install.h"
#include "east_asian_texts.h"
#include "main_form_fixture.h"
#include "shown_caption.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QTreeWidget>

#include <algorithm>
#include <string>
#include <vector>

namespace kiln {
namespace {

// Builds the real dialogs over a form with one small open document, shows them under a chosen
// language and compares what they display with expected texts. The language is a global setting,
// so a test sets it before making its dialogs, and the destructor puts Japanese back for the tests
// that follow. MakeAll hands out dialogs not yet shown; the tests then show them, since the
// captions must be right from the first showing. One test skips the showing and applies the
// caption tables directly, and the last two make single dialogs to check lists, columns and
// titles.
class ToolFilterDialogCaptionsTest : public MainFormFixture {
protected:
    // The filter dialogs are made on the active document, as their commands make them.
    ToolFilterDialogCaptionsTest() {
        InstallMangaView();
        // The maker is set before CreateDocument below, so the document gets a real window over
        // the form's drawing state. It may capture by reference because the form belongs to the
        // base class and outlives this constructor.
        form.Workspace().SetDocWindowMaker(
            [&](const TDocHost& host) { return NewDocWindow(host, form.Drawing()); });
        TNewDocument page;
        page.width = 64;
        page.height = 48;
        form.Workspace().CreateDocument(page);
    }
    ~ToolFilterDialogCaptionsTest() override { SetSLocale(kLanguageJapanese); }

    // Every dialog of these tables, made as the program makes them, none shown yet.
    std::vector<QWidget*> MakeAll() {
        // The first ten dialogs have the form as their parent; the others come as references from
        // FilterForm, and their addresses join the same list. Callers that set a language must do
        // so before this call. A caller may delete the dialogs itself, as two of the tests do,
        // because a deleted Qt widget also leaves its parent's list of children.
        return {new TFormRot(&form),
                new TFormSelectBorder(&form),
                new TFormSelectExtend(&form),
                new TFormSelectMode(&form),
                new TFormShortcut(shortcuts, &form),
                new TFormShortcutInput(shortcuts, &form),
                new TFormTab(&form),
                new TFormTextureName(&form),
                new TFormTextureProperty(&form),
                new TFormZoom(&form),
                &FilterForm<TFormFilterARGB>(form),
                &FilterForm<TFormFilterBalance>(form),
                &FilterForm<TFormFilterChannel>(form),
                &FilterForm<TFormFilterChromaticAbe>(form),
                &FilterForm<TFormFilterConcent>(form, form.Drawing().control),
                &FilterForm<TFormFilterGauss>(form),
                &FilterForm<TFormFilterHSV>(form),
                &FilterForm<TFormFilterLevel>(form),
                &FilterForm<TFormFilterMosaic>(form),
                &FilterForm<TFormFilterMotion>(form),
                &FilterForm<TFormFilterNoise>(form),
                &FilterForm<TFormFilterPoster>(form),
                &FilterForm<TFormFilterRadial>(form),
                &FilterForm<TFormFilterRyusen>(form, form.Drawing().control),
                &FilterForm<TFormFilterTonecurve>(form),
                &FilterForm<TFormFilterUni>(form, form.Drawing().control),
                &FilterForm<TFormFilterUnsharp>(form),
                &FilterForm<TFormFilterLens>(form),
                &FilterForm<TFormFilterWagara>(form, form.Drawing().control)};
    }
    static QStringList Items(QWidget& dialog, const char* object) {
        auto* combo = dialog.findChild<QComboBox*>(QLatin1String(object));
        QStringList items;
        // A name that finds no combo box gives an empty list, so the comparison in the test fails
        // with a readable difference instead of a null pointer being followed.
        for (int i = 0; combo && i < combo->count(); ++i) items << combo->itemText(i);
        return items;
    }

    // One shortcut object serves the shortcut editor and the shortcut input dialog, which both
    // receive it in their constructors.
    CTolvexShortcut shortcuts;
};

// Each table names only controls its dialog has, in both languages, and the registry finds it
// by the dialog's object name.
TEST_F(ToolFilterDialogCaptionsTest, EveryRowFindsItsControl) {
    for (QWidget* dialog : MakeAll()) {
        const std::string name = dialog->objectName().toStdString();
        const TCaptionTable* table = DialogCaptions(name);
        // Stops the test here, because the table is dereferenced in the loop below.
        ASSERT_NE(table, nullptr) << name;
        // The same dialog takes the English captions and then the Chinese ones over them. Each
        // pass returns the rows that found no control, so an empty vector means the whole table
        // fits, and a failure prints the missing names. Japanese has no pass, being the language
        // of the layouts.
        for (int language : {kLanguageEnglish, kLanguageChinese})
            EXPECT_EQ(ApplyCaptions(*dialog, *table, language), std::vector<std::string>{})
                << name << " in language " << language;
    }
}

// One English text is not always translated the same way, some Chinese texts stay English, and
// what no row names (OK, the layout's own Cancel) keeps the layout's text.
constexpr TShownCaption kShownTexts[] = {
    {"FormRot", nullptr, L"指定角回転", L"Specifying a rotation angle", L"指定旋转角度"},
    {"FormRot", "CheckBoxAA", L"フィルタリング", L"Filtering", L"高质量处理"},
    {"FormRot", "BitBtnCancel", L"キャンセル", L"Cancel", L"取消"},
    {"FormRot", "BitBtnOk", L"OK", L"OK", L"OK"},
    {"FormSelectBorder", "CheckBoxRound", L"角を丸め、線の太さを維持する", L"Round Corner", L"Round Corner"},
    {"FormSelectMode", "LabelEmphasis", L"強調表示色 (非選択部)", L"Emphasis Color (Unselected)",
     L"强调选区外部"},
    {"FormSelectMode", "LabelQuickColor", L"色", L"Color", L"颜色"},
    {"FormShortcutInput", "BitBtnCancel", L"Cancel", L"Cancel", L"取消"},
    {"FormTab", "GroupBox", L"隠すウィンドウ", L"Hide Window", L"隐藏面板"},
    {"FormTab", "CheckBoxObject", L"オブジェクト/レイヤー情報", L"Layer Info", L"对象/图层信息"},
    {"FormTextureName", nullptr, L"パターン名の変更", L"Edit Pattern Name", L"重命名图案"},
    {"FormTextureProperty", "BitBtnOk", L"貼り付け", L"Paste", L"粘贴"},
    {"FormTextureProperty", "ButtonReset", L"全てリセット", L"Reset", L"全部重置"},
    {"FormTextureProperty", "LabelDensity", L"濃度", L"Density", L"浓度"},
    {"FormFilterChromaticAbe", nullptr, L"色収差", L"Chromatic Aberration", L"色差"},
    {"FormFilterChromaticAbe", "BitBtnCancel", L"キャンセル", L"Cancel", L"取消"},
    {"FormFilterBalance", "LabelMazenda", L"マゼンタ", L"Magenta", L"洋红"},
    {"FormFilterConcent", "LabelDensity", L"密度", L"Density", L"密度"},
    {"FormFilterConcent", "LabelWidth", L"線の太さ", L"Width", L"线条粗细"},
    {"FormFilterMosaic", "LabelWidth", L"幅", L"Width", L"宽度"},
    {"FormFilterMosaic", "CheckBoxSync", L"幅と高さを一致", L"Constrain Proportions", L"宽高一致"},
    {"FormFilterChannel", "ButtonG", L"100 %", L"Reset", L"重置"},
    {"FormFilterGauss", nullptr, L"ガウスぼかし", L"Gaussian Blur", L"高斯模糊"},
    {"FormFilterGauss", "LabelRadius", L"半径", L"Radius", L"强度"},
    {"FormFilterUnsharp", nullptr, L"アンシャープマスク", L"Unsharp Mask", L"Unsharp Mask"},
    {"FormFilterLens", "LabelBright", L"明るさ", L"Brightness", L"Brightness"},
    {"FormFilterUni", "CheckBoxInside", L"内抜き", L"Fade Out (Inside)", L"内出锋"},
    {"FormFilterRyusen", "LabelLengthRandom", L"長さランダム", L"Length Random", L"长度抖动"},
    {"FormFilterWagara", "ButtonSwap", L"色の入れ替え", L"Color Exchange", L"Color Exchange"},
    {"FormFilterWagara", "BitBtnCancel", L"キャンセル", L"Cancel", L"取消"},
};

TEST_F(ToolFilterDialogCaptionsTest, EachDialogShowsItsLanguageFromItsFirstShowing) {
    for (int language : {kLanguageJapanese, kLanguageEnglish, kLanguageChinese}) {
        SCOPED_TRACE(language);
        // Comes before MakeAll so that both the constructors and the first showing run under this
        // language.
        SetSLocale(language);
        std::vector<QWidget*> dialogs = MakeAll();
        // One short showing is enough to bring the captions in. All dialogs go through it before
        // the first row is compared, since several rows may read the same dialog.
        for (QWidget* dialog : dialogs) {
            dialog->show();
            dialog->hide();
        }
        for (const TShownCaption& row : kShownTexts) {
            // Rows name their dialog by object name. For the row FormRot with CheckBoxAA, the
            // search stops at the rotation dialog, and the English pass then expects "Filtering"
            // on that check box.
            const auto dialog = std::find_if(dialogs.begin(), dialogs.end(), [&row](const QWidget* d) {
                return d->objectName() == QLatin1String(row.form);
            });
            // A missing dialog ends the test, as the end iterator must not be dereferenced on the
            // next line.
            ASSERT_NE(dialog, dialogs.end()) << row.form;
            EXPECT_EQ(ShownCaption(**dialog, row.object), row.In(language))
                << row.form << "." << (row.object ? row.object : "(title)");
        }
        // The hint no row names stays as laid out.
        const QWidget* urchin = &FilterForm<TFormFilterUni>(form, form.Drawing().control);
        // The same Japanese hint is expected in all three passes, English and Chinese included.
        EXPECT_EQ(urchin->findChild<QWidget*>("TrackBarCenter")->toolTip(),
                  QStringLiteral("入り抜きの中心位置"));
        // The next pass needs dialogs that have never been shown, so this pass's set is removed
        // before the language changes. It comes after the last use of the dialogs in the pass.
        for (QWidget* dialog : dialogs) delete dialog;
    }
}

// Under English no dialog of these tables shows Japanese or Chinese, made as late as the program
// makes them.
TEST_F(ToolFilterDialogCaptionsTest, EnglishDialogsShowNoEastAsianText) {
    SetSLocale(kLanguageEnglish);
    std::vector<std::string> found;
    for (QWidget* dialog : MakeAll()) {
        // The texts are gathered while the dialog is up, after the first showing has had its
        // chance to replace the layout's Japanese.
        dialog->show();
        const std::vector<std::string> texts = test::EastAsianTexts(*dialog);
        // Texts from all the dialogs are collected before the one check at the end, so a failure
        // lists every leftover together and not just those of the first dialog.
        found.insert(found.end(), texts.begin(), texts.end());
        dialog->hide();
        delete dialog;
    }
    EXPECT_TRUE(found.empty()) << ::testing::PrintToString(found);
}

// The two lists hold exactly the table's items afterwards, the first chosen, whatever was chosen
// before; the shortcut list keeps exactly its two columns.
TEST_F(ToolFilterDialogCaptionsTest, ListsAndColumnsAreReplacedWhole) {
    SetSLocale(kLanguageChinese);
    TFormFilterRyusen& ryusen = FilterForm<TFormFilterRyusen>(form, form.Drawing().control);
    // Chooses the second entry before the showing, so the index 0 expected afterwards proves that
    // filling the list also resets the choice. The exact two items show that the layout's own
    // entries were replaced and not added to.
    ryusen.ComboBoxType->setCurrentIndex(1);
    ryusen.show();
    EXPECT_EQ(Items(ryusen, "ComboBoxType"),
              (QStringList{QStringLiteral("默认设置"), QStringLiteral("网屏线设置")}));
    EXPECT_EQ(ryusen.ComboBoxType->currentIndex(), 0);
    ryusen.hide();

    TFormFilterNoise& noise = FilterForm<TFormFilterNoise>(form);
    noise.show();
    // RGB reads the same in Chinese, so the second item is the one that shows the translation.
    EXPECT_EQ(Items(noise, "ComboBox"), (QStringList{QStringLiteral("RGB"), QStringLiteral("灰度")}));
    EXPECT_EQ(noise.ComboBox->currentIndex(), 0);
    noise.hide();

    // Lives on the stack although the form is its parent: it is destroyed at the end of the test,
    // before the form, and so is not deleted twice.
    TFormShortcut editor(shortcuts, &form);
    editor.show();
    auto* list = editor.findChild<QTreeWidget*>("ListView");
    // The count is checked first, because a header with extra columns would still pass the two
    // text checks below.
    ASSERT_EQ(list->columnCount(), 2);
    EXPECT_EQ(list->headerItem()->text(0), QStringLiteral("动作"));
    EXPECT_EQ(list->headerItem()->text(1), QStringLiteral("快捷键"));
    EXPECT_EQ(editor.findChild<QAbstractButton*>("ButtonInit")->text(), QStringLiteral("初始化"));
    editor.hide();
}

// The selection amounts and the stretch dialog are titled by the command at each use; the first
// showing's translation must not put the layout's title over the caller's.
TEST_F(ToolFilterDialogCaptionsTest, DialogsTitledAtEachUseKeepTheCallersTitle) {
    SetSLocale(kLanguageEnglish);
    TFormZoom zoom(&form);
    // Registered before Ask, which does not return until the dialog is closed. The callback has to
    // end with the click on Cancel, or the test would wait there.
    WhenDialogOpens<TFormZoom>([](TFormZoom* d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Stretch/PositionFixed"));
        EXPECT_EQ(d->BitBtnCancel->text(), QStringLiteral("Cancel"));
        d->BitBtnCancel->click();
    });
    // False is the answer to the Cancel clicked in the callback.
    EXPECT_FALSE(zoom.Ask(L"Stretch/PositionFixed"));

    TFormSelectExtend extend(&form);
    WhenDialogOpens<TFormSelectExtend>([](TFormSelectExtend* d) {
        // Title and check box are read in the same showing: the title must be the one passed to
        // Ask, while the check box must carry its English caption. Either check alone would miss a
        // translation that did not run or one that went too far.
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Contract Selection"));
        EXPECT_EQ(d->CheckBoxRound->text(), QStringLiteral("Round Corner"));
        d->BitBtnCancel->click();
    });
    EXPECT_FALSE(extend.Ask(L"Contract Selection", true, 600));
}

} // namespace
} // namespace kiln
