// The small dialogs from the background colour to the new project take their captions in the
// interface language at their first showing, from tables that fit the real dialogs, and keep
// what they show for the artist's data.
#include "app/dialogs/form_color_management.h"
#include "app/dialogs/form_export.h"
#include "app/dialogs/form_new.h"
#include "app/i18n/caption_builder.h"
#include "app/i18n/dialog_captions.h"
#include "app/layerpanels/form_custom_layer.h"
#include "app/layerpanels/form_homo.h"
#include "app/layerpanels/form_layer_halftone.h"
#include "app/layerpanels/form_layer_property.h"
#include "app/layerpanels/layer_property_popup.h"
#include "app/projects/form_bg_color.h"
#include "app/projects/form_canvas_reso.h"
#include "app/projects/form_canvas_size.h"
#include "app/projects/form_dither.h"
#include "app/projects/form_env.h"
#include "app/projects/form_grid_set.h"
#include "app/projects/form_move_zoom.h"
#include "app/projects/form_name.h"
#include "app/projects/form_new_project.h"
#include "app/projects/form_panel_division.h"
#include "app/toolpanels/form_brush_design.h"
#include "app/toolpanels/form_brush_size_list.h"
#include "app/toolpanels/form_move_item.h"
#include "core/base/config_file.h"
#include "core/engine/color_profiles.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/text/language_index.h"
#include "shown_caption.h"
#include "toolpanels/panel_fixture.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace kiln {
namespace {

class FirstDialogCaptionsTest : public PanelFixture {
protected:
    ~FirstDialogCaptionsTest() override { SetSLocale(kLanguageEnglish); }

    // Every dialog these tables serve, made as the program makes them.
    std::vector<std::unique_ptr<QDialog>> MakeDialogs() {
        std::vector<std::unique_ptr<QDialog>> dialogs;
        dialogs.emplace_back(new TFormBgColor);
        dialogs.emplace_back(new TFormBrushDesign);
        dialogs.emplace_back(new TFormBrushSizeList);
        dialogs.emplace_back(new TFormCustomLayer);
        dialogs.emplace_back(new TFormCanvasReso);
        dialogs.emplace_back(new TFormCanvasSize);
        dialogs.emplace_back(new TFormColorManagement({}));
        dialogs.emplace_back(new TFormDither);
        dialogs.emplace_back(new TFormEnv);
        dialogs.emplace_back(new TFormExport);
        dialogs.emplace_back(new TFormGridSet);
        dialogs.emplace_back(new TFormHomo);
        dialogs.emplace_back(new TFormKomaDiv(drawing.system));
        dialogs.emplace_back(new TFormLayerHalftone(host));
        dialogs.emplace_back(new TFormLayerProperty(host, drawing.system));
        dialogs.emplace_back(new TFormMove);
        dialogs.emplace_back(new TFormMoveItem(nullptr));
        dialogs.emplace_back(new TFormName);
        dialogs.emplace_back(
            new TFormNew(profiles, host.folder / "template", config, host.folder / "style.xml"));
        dialogs.emplace_back(new TFormNewProject);
        return dialogs;
    }

    CColorProfiles profiles;
    CConfigFile config;
};

QDialog* Find(const std::vector<std::unique_ptr<QDialog>>& dialogs, const char* form) {
    for (const auto& dialog : dialogs)
        if (dialog->objectName() == QLatin1String(form)) return dialog.get();
    return nullptr;
}

// What a control shows: a title, caption, tab text, status or the item list, one line each.
// Each dialog is found by its table, and each row finds its control in both languages, except
// those listed, which their dialogs do not have yet.
TEST_F(FirstDialogCaptionsTest, EveryRowFindsItsControl) {
    const std::set<std::string> notBuiltYet;
    for (const auto& dialog : MakeDialogs()) {
        const TCaptionTable* table = DialogCaptions(dialog->objectName().toStdString());
        ASSERT_TRUE(table) << dialog->objectName().toStdString();
        for (int language : {kLanguageEnglish, kLanguageChinese})
            for (const std::string& missing : ApplyCaptions(*dialog, *table, language))
                EXPECT_TRUE(notBuiltYet.contains(missing)) << missing << " in language " << language;
    }
}

// The captions that set these dialogs apart: English left in the Chinese column, the
// colour-management dialog all English, double blanks, the status bar, the list kept in order,
// tabs and controls on hidden pages, and OK never translated.
constexpr TShownCaption kCases[] = {
    {"FormBgColor", nullptr, L"背景色の指定", L"BG Color", L"指定背景颜色"},
    {"FormBgColor", "BitBtnCancel", L"キャンセル", L"Cancel", L"取消"},
    {"FormBgColor", "BitBtnOk", L"OK", L"OK", L"OK"},
    {"FormBrushDesign", "LabelStabi", L"手ぶれ補正 (ブラシ別)", L"Correction (Each Brush)",
     L"Correction (Each Brush)"},
    {"FormCanvasSize", "CheckBoxCrop", L"切り取った部分を削除", L"Delete Cropped Area",
     L"Delete Cropped Area"},
    {"FormColorManagement", nullptr, L"カラーマネジメント設定", L"Color Management Settings",
     L"Color Management Settings"},
    {"FormColorManagement", "BitBtnCancel", L"キャンセル", L"Cancel", L"Cancel"},
    {"FormDither", "StatusBar", L"グラデーション、パターンに適用", L"Apply to Gradient,Pattern",
     L"应用到渐变和图案"},
    {"FormEnv", "TabSheetOther2", L"その他2", L"Other 2", L"其他 2"},
    {"FormEnv", "LabelLeftRight", L"左右", L"Left/Light", L"左右"},
    {"FormEnv", "CheckBoxSkipGrid", L"ブラシスナップ中はグリッドを隠す", L"Hide Grid while using  Brush Snap",
     L"画笔对齐时隐藏网格"},
    {"FormEnv", "LabelFolderBackup", L"フォルダ名", L"Folder Name", L"文件夹名称"},
    {"FormGridSet", "LabelHeight2", L"高さ", L"Height", L"高度"},
    {"FormKomaDiv", "LabelLeftRight", L"左右", L"Left/Right", L"左右"},
    {"FormLayerProperty", "ComboBoxAA", L"個別設定\n強制オン\n強制オフ", L"Each\nOn\nOff",
     L"分别设置\n强制打开\n强制关闭"},
    {"FormMoveItem", "LabelDest", L"移動先", L"Destination", L"移动到"},
    {"FormNew", "LabelType", L"規格", L"Template", L"规格"},
    {"FormNew", "TabSheetTemplate", L"テンプレート", L"Template", L"模板"},
    {"FormNew", "GroupBoxCMYK", L"CMYKプロファイル", L"CMYK Profile", L"CMYK Profile"},
    {"FormNewProject", "GroupBoxPage", L"ページ設定", L"Page Settings", L"纸张设置"},
};

// Japanese shows the layouts; English and Chinese show from the first showing.
TEST_F(FirstDialogCaptionsTest, EachLanguageFromTheFirstShowing) {
    for (int language : {kLanguageJapanese, kLanguageEnglish, kLanguageChinese}) {
        SetSLocale(language);
        const auto dialogs = MakeDialogs();
        for (const auto& dialog : dialogs) {
            dialog->show();
            dialog->hide();
        }
        for (const TShownCaption& c : kCases) {
            QDialog* dialog = Find(dialogs, c.form);
            ASSERT_TRUE(dialog) << c.form;
            EXPECT_EQ(ShownCaption(*dialog, c.object), c.In(language))
                << c.form << "." << (c.object ? c.object : "") << " in language " << language;
        }
    }
}

// Every caption shown has the width its text asks, also on controls placed by hand, not by a
// layout, so none is cut short in any language.
TEST_F(FirstDialogCaptionsTest, NoCaptionIsCutShort) {
    for (int language : {kLanguageEnglish, kLanguageChinese}) {
        SetSLocale(language);
        for (const auto& dialog : MakeDialogs()) {
            dialog->show();
            // Layouts take the new captions' sizes when their posted requests run.
            QApplication::processEvents();
            const TCaptionTable& table = *DialogCaptions(dialog->objectName().toStdString());
            for (const TCaptionRow& row : table.rows) {
                if (!row.object) continue;
                auto* control = dialog->findChild<QWidget*>(QLatin1String(row.object));
                if (!qobject_cast<QLabel*>(control) && !qobject_cast<QCheckBox*>(control)) continue;
                if (!control->isVisible()) continue; // on a tab page not shown
                EXPECT_GE(control->width(), control->sizeHint().width())
                    << table.form << "." << row.object << " in language " << language;
            }
            dialog->hide();
        }
    }
}

// The anti-aliasing list, loaded from the layer before the dialog first shows, keeps the layer's
// choice through its translation: a change elsewhere in the dialog must not write the first item
// into the layer.
TEST_F(FirstDialogCaptionsTest, TheLayersAntiAliasingChoiceSurvivesTheFirstShowing) {
    SetSLocale(kLanguageChinese);
    OpenDocument();
    CMangaEngine& page = document->PageRef();
    int index = 0;
    CMangaLayer* layer = page.AddLayerVector(&index, false);
    ASSERT_TRUE(layer);
    layer->prop.aa = AAOff;
    TFormLayerProperty dialog(host, drawing.system);
    QString shown;
    QTimer::singleShot(0, &dialog, [&] {
        shown = dialog.ComboBoxAA->currentText();
        dialog.CheckBoxDraft->click();
        dialog.accept();
    });
    PopupLayerProperty(page, document->Document().History(), page.ActiveIndex(), dialog);
    EXPECT_EQ(shown, QStringLiteral("强制关闭"));
    EXPECT_TRUE(layer->prop.draft);
    EXPECT_EQ(layer->prop.aa, AAOff);
}

} // namespace
} // namespace kiln
