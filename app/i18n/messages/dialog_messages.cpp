// The message tables of the modal dialogs. Most texts are the items of a dialog's combo or list
// box, added in id order when the dialog is created; the rest are status texts, captions and
// questions.
#include "app/i18n/message_table.h"
#include "app/i18n/message_tables.h"

#include "core/text/message_parameters.h"

namespace kiln {

namespace {

// Preferences: thumbnail folder status (0-2), eraser-end modes (3-4), drag zoom kind (5-6) and
// direction (7-8).
constexpr MessageRow kEnvRows[] = {
    {0, {L"フォルダ名が不適切です", L"The folder name is inappropriate.", L"不当的文件夹名称"}},
    {1,
     {L"フォルダを作成し、そこに保存します", L"Create a folder to save a file.", L"将保存于新建的文件夹内"}},
    {2, {L"ファイル名_t.png として保存します", L"Save a file as filename_t.png.", L"以文件名_t.png 保存"}},
    {3,
     {L"現在のブラシ設定のまま消しゴムモード", L"Eraser (Use current brush setting)",
      L"用当前的画笔设置切换到橡皮擦模式"}},
    {4, {L"一時的に消しゴムツールに切り替える", L"Switch to the Eraser Tool", L"暂时切换到橡皮擦工具"}},
    {5, {L"固定ズーム", L"Constant Zoom", L"固定缩放"}},
    {6, {L"スムーズズーム", L"Smooth Zoom", L"平滑缩放"}},
    {7, {L"上下にドラッグ", L"Up/Down Drag", L"上下拖动"}},
    {8, {L"左右にドラッグ", L"Left/Right Drag", L"左右拖动"}},
};

// Colour balance: held by the dialog though none of its controls lists them.
constexpr MessageRow kFilterBalanceRows[] = {
    {0, {L"合成", L"Mix", L"混合"}},
    {1, {L"加算", L"Add", L"添加"}},
    {2, {L"減算", L"Sub", L"减去"}},
};

// Levels: histogram channels, and the gamma label that ": " and the value follow.
constexpr MessageRow kFilterLevelRows[] = {
    {0, {L"標準", L"Default", L"标准"}},
    {1, {L"RGB", L"RGB", L"RGB"}},
    {2, {L"ガンマ", L"Gamma", L"伽玛"}},
};

constexpr MessageRow kFilterMosaicRows[] = {
    {0, {L"選択範囲を優先", L"Prioritize Selected Area", L"选区优先"}},
    {1, {L"正方形をキープ", L"Keep the Square", L"保持正方形"}},
};

// Printing: the no-printer message and the placements (upper left, centre).
constexpr MessageRow kPrintOutRows[] = {
    {0, {L"プリンタが取得できませんでした", L"Cannot get printer", L"无法获取打印机"}},
    {1, {L"左上", L"Upper Left", L"左上"}},
    {2, {L"中央", L"Center", L"中心"}},
};

// The project window: overwrite questions of the PSD and web exports, the no-printer message,
// the settings dialog caption and the remove-page question.
constexpr MessageRow kProjectRows[] = {
    {0,
     {L"ファイルを上書きしてしまいますが、よろしいですか？", L"Proceed to overwrite the file?",
      L"确定要覆盖文件吗?"}},
    {1,
     {L"ファイルを上書きしますが、よろしいですか？", L"Proceed to overwrite the file?",
      L"确定要覆盖文件吗?"}},
    {2, {L"プリンタが取得できませんでした", L"The printer could not be obtained.", L"无法获取打印机"}},
    {3, {L"プロジェクト設定", L"Project Settings", L"项目设置"}},
    {4,
     {L"プロジェクトから外しますが、宜しいですか？", L"Proceed to remove from the project?",
      L"确定要从项目中移除吗?"}},
};

// The new image dialog: first layer kinds (0-3), backgrounds (4-5), the template page status
// (6), the first paper presets (10-14) and the no-colour-management profile item (20).
constexpr MessageRow kNewRows[] = {
    {0, {L"1bpp (モノクロ)", L"1bpp (Monochrome)", L"1bpp (黑白)"}},
    {1, {L"8bpp (グレースケール)", L"8bpp (Grayscale)", L"8bpp (灰度)"}},
    {2, {L"32bpp (カラー)", L"32bpp (Color)", L"32bpp (彩色)"}},
    {3, {L"Vector", L"Vector", L"矢量"}},
    {4, {L"透明", L"Transparent", L"透明"}},
    {5, {L"カラー指定", L"Color", L"指定色"}},
    {6,
     {L"テンプレートフォルダに置いたwqm形式のファイルを元に、新規作成します",
      L"Create new from the .wqm file in the template folder",
      L"以放置于模板文件夹的 wqm 格式文件为原本，新建图像"}},
    {10, {L"投稿漫画 ( 25.8 x 36.4 cm )", L"Pro Manga", L"投稿漫画 ( 25.8 x 36.4 cm )"}},
    {11, {L"同人漫画 ( 21.0 x 29.8 cm )", L"Doujin Manga", L"同人漫画 ( 21.0 x 29.8 cm )"}},
    {12, {L"投稿漫画 (見開き)", L"Pro Manga (2-Page Spread)", L"投稿漫画 (跨页)"}},
    {13, {L"同人漫画 (見開き)", L"Doujin Manga (2-Page Spread)", L"同人漫画 (跨页)"}},
    {14, {L"はがき ( 10.0 x 14.8 cm )", L"Japanese Letter", L"明信片 ( 10.0 x 14.8 cm )"}},
    {20, {L"* カラーマネジメントしない", L"* Do not Color Management", L"* Do not Color Management"}},
};

// The new project and add-page dialogs: binding side (0-1), page template (2-3), first layer kind
// (4-7), the spread templates of the add-page dialog (8-9).
constexpr MessageRow kNewProjectRows[] = {
    {0, {L"右とじ (日本の漫画)", L"Right Side (Bind)", L"右侧装订(日本漫画)"}},
    {1, {L"左とじ (海外漫画)", L"Left Side (Bind)", L"左侧装订(中美漫画)"}},
    {2, {L"投稿漫画 ( 25.8 x 36.4 cm )", L"Pro ( 25.8 x 36.4 cm )", L"投稿漫画 ( 25.8 x 36.4 cm )"}},
    {3, {L"同人漫画 ( 21.0 x 29.8 cm )", L"Doujin ( 21.0 x 29.8 cm )", L"同人漫画 ( 21.0 x 29.8 cm )"}},
    {4, {L"1bpp (モノクロ)", L"1bpp (Monochrome)", L"1bpp (黑白)"}},
    {5, {L"8bpp (グレースケール)", L"8bpp (Grayscale)", L"8bpp (灰度)"}},
    {6, {L"32bpp (カラー)", L"32bpp (Color)", L"32bpp (彩色)"}},
    {7, {L"Vector", L"Vector", L"矢量"}},
};

// Text alignment; the item position is the text object's alignment value.
constexpr MessageRow kObjectTextRows[] = {
    {0, {L"左揃え", L"Left", L"左对齐"}},
    {1, {L"中央揃え", L"Center", L"居中对齐"}},
    {2, {L"右揃え", L"Right", L"右对齐"}},
};

constexpr MessageRow kDitherRows[] = {
    {0, {L"ハーフトーン", L"Halftone", L"网点"}},
    {1, {L"50% を基準に", L"50% Criteria", L"以 50% 为基准"}},
    {2, {L"順列 (4x4 ディザ)", L"Order (4x4 Dither)", L"顺序 (4x4 仿色)"}},
    {3, {L"横ライン (4x4 ディザ)", L"Horizontal Line (4x4 Dither)", L"横线 (4x4 仿色)"}},
    {4, {L"縦ライン (4x4 ディザ)", L"Vertical Line (4x4 Dither)", L"竖线 (4x4 仿色)"}},
};

// Screen-tone kinds in the order of the halftone types dot, row line, column line; the layer
// property dialog lists the same three before its edge effects.
constexpr MessageRow kLayerHalftoneRows[] = {
    {0, {L"網点", L"Dot", L"网点"}},
    {1, {L"横ライン", L"Row Line", L"横线"}},
    {2, {L"縦ライン", L"Column Line", L"竖线"}},
};

constexpr MessageRow kLayerEffectRows[] = {
    {3, {L"なし", L"Disabled", L"禁用"}},
    {4, {L"水彩境界", L"WaterColor Edge", L"水彩边界"}},
    {5, {L"水彩境界 (濁り)", L"WaterColor Edge (Dull)", L"水彩边界 (浑浊)"}},
};

// Output bit depth, shared by the rasterize, web-size export and PSD save options.
constexpr MessageRow kOutputDepthRows[] = {
    {0, {L"32bpp (カラー)", L"32bpp (Color)", L"32bpp (彩色)"}},
    {1, {L"8bpp (グレースケール)", L"8bpp (Grayscale)", L"8bpp (灰度)"}},
};

// The delete-pages dialog: one page (%0) or a range (%0 to %1), and the name of a page that has
// no file yet.
constexpr MessageRow kProjectDeleteRows[] = {
    {0, {L"削除対象 (%0p のみ)", L"Delete Page (Only p.%0)", L"删除页 (仅 %0p)"}},
    {1, {L"削除対象 (%0p から %1p まで)", L"Delete Pages (From p.%0 to p.%1)", L"删除页 (从 %0p 到 %1p)"}},
    {2, {L"未作成", L"Uncreated", L"未创建"}},
};

// Page-number placements: centre, outside, inside, hidden.
constexpr MessageRow kProjectExportRows[] = {
    {0, {L"中央", L"Center", L"中心"}},
    {1, {L"外側", L"Outside", L"外侧"}},
    {2, {L"内側", L"Inside", L"内侧"}},
    {3, {L"隠しノンブル", L"Hidden", L"隐蔽页码"}},
};

constexpr MessageRow kSelectBorderRows[] = {
    {0, {L"内側", L"Inside", L"内侧"}},
    {1, {L"外側", L"Outside", L"外侧"}},
    {2, {L"境界線上", L"Boundary Line", L"边界线上"}},
};

constexpr MessageRow kShortcutRows[] = {
    {0, {L"本当に初期化しますか", L"Are you sure you want to initialize?", L"您确定要初始化吗?"}},
};

constexpr MessageRow kShortcutInputRows[] = {
    {0, {L"キーが重複しています", L"Key is duplicated.", L"按键有重复"}},
};

// The pattern name dialog's status texts: invalid name, name taken.
constexpr MessageRow kTextureNameRows[] = {
    {0, {L"不正なファイル名です", L"Invalid file name", L"无效的文件名"}},
    {1, {L"ファイル名が重複しています", L"The file name exists", L"存在重名文件"}},
};

// Colour management: rendering intents in value order (0-3), the first items of the profile
// lists (10-12, 10 and 11 also in the new image dialog) and its messages (13-15).
constexpr MessageRow kColorManagementRows[] = {
    {0, {L"知覚的", L"Perceptual", L"Perceptual"}},
    {1, {L"彩度", L"Saturation", L"Saturation"}},
    {2, {L"相対的な色域を維持", L"Relative Colorimetric", L"Relative Colorimetric"}},
    {3, {L"絶対的な色域を維持", L"Absolute Colorimetric", L"Absolute Colorimetric"}},
    {10, {L"[ RGBプロファイルを選択 ]", L"[ Select RGB Profile ]", L"[ Select RGB Profile ]"}},
    {11, {L"[ CMYKプロファイルを選択 ]", L"[ Select CMYK Profile ]", L"[ Select CMYK Profile ]"}},
    {12, {L"* プロファイルを破棄", L"* Remove Profile", L"* Remove Profile"}},
    {13,
     {L"ICCプロファイルが RGBカラースペース ではありません", L"ICC Profile is not RGB Color Space",
      L"ICC Profile is not RGB Color Space"}},
    {14,
     {L"ICCプロファイルが CMYKカラースペース ではありません", L"ICC Profile is not CMYK Color Space",
      L"ICC Profile is not CMYK Color Space"}},
    {15,
     {L"ディスプレイの色調整を行い、ディスプレイにICCプロファイルを結びつける必要があります",
      L"It is necessary to adjust the color of the display and link the ICC profile to the display",
      L"It is necessary to adjust the color of the display and link the ICC profile to the display"}},
};

// Japanese patterns: the item position is the pattern the filter draws; 16 is not listed.
constexpr MessageRow kWagaraRows[] = {
    {0, {L"青海波", L"Sea (Seigaiha)", L"Sea (Seigaiha)"}},
    {1, {L"菱青海波", L"Sea (Hishi Seigaiha)", L"Sea (Hishi Seigaiha)"}},
    {2, {L"七宝", L"Sippou", L"Sippou"}},
    {3, {L"算木崩し", L"Sanki Kuzushi", L"Sanki Kuzushi"}},
    {4, {L"矢絣", L"Arrow (Yagasuri)", L"Arrow (Yagasuri)"}},
    {5, {L"矢絣 2", L"Arrow 2 (Yagasuri)", L"Arrow 2 (Yagasuri)"}},
    {6, {L"鱗", L"Scale (Uroko)", L"Scale (Uroko)"}},
    {7, {L"千鳥格子", L"Hound's Tooth", L"Hound's Tooth"}},
    {8, {L"水玉", L"Polka Dot", L"Polka Dot"}},
    {9, {L"摺疋田", L"Suri Bitta", L"Suri Bitta"}},
    {10, {L"亀甲", L"Turtle (Kikkou)", L"Turtle (Kikkou)"}},
    {11, {L"市松", L"Checker Board", L"Checker Board"}},
    {12, {L"麻の葉", L"Asanoha", L"Asanoha"}},
    {13, {L"立湧", L"Tatewaku", L"Tatewaku"}},
    {14, {L"分銅繋ぎ", L"Hundou Tsunagi", L"Hundou Tsunagi"}},
    {15, {L"紗綾形", L"Sayagata", L"Sayagata"}},
    {16, {L"檜垣", L"Higaki", L"Higaki"}},
};

// Command categories of the shortcut editor.
constexpr MessageRow kShortcutMenuRows[] = {
    {0, {L"ファイル", L"File", L"文件"}},   {1, {L"編集", L"Edit", L"编辑"}},
    {2, {L"選択範囲", L"Select", L"选择"}}, {3, {L"フィルタ", L"Filter", L"滤镜"}},
    {4, {L"表示", L"View", L"视图"}},       {5, {L"スナップ", L"Snap", L"对齐"}},
    {6, {L"カラー", L"Color", L"颜色"}},    {7, {L"ツール", L"Tool", L"工具"}},
    {8, {L"レイヤー", L"Layer", L"图层"}},  {9, {L"ブラシ", L"Brush", L"画笔"}},
};

} // namespace

std::wstring EnvStr(int id) {
    return LookupMessage(kEnvRows, id);
}

std::wstring FilterBalanceStr(int id) {
    return LookupMessage(kFilterBalanceRows, id);
}

std::wstring FilterLevelStr(int id) {
    return LookupMessage(kFilterLevelRows, id);
}

std::wstring FilterMosaicStr(int id) {
    return LookupMessage(kFilterMosaicRows, id);
}

std::wstring PrintOutStr(int id) {
    return LookupMessage(kPrintOutRows, id);
}

std::wstring ProjectStr(int id) {
    return LookupMessage(kProjectRows, id);
}

std::wstring NewStr(int id) {
    return LookupMessage(kNewRows, id);
}

std::wstring NewProjectStr(int id) {
    return LookupMessage(kNewProjectRows, id);
}

std::wstring ObjectTextStr(int id) {
    return LookupMessage(kObjectTextRows, id);
}

std::wstring DitherStr(int id) {
    return LookupMessage(kDitherRows, id);
}

std::wstring LayerHalftoneStr(int id) {
    return LookupMessage(kLayerHalftoneRows, id);
}

std::wstring LayerPropertyStr(int id) {
    std::wstring text = LookupMessage(kLayerHalftoneRows, id);
    return text.empty() ? LookupMessage(kLayerEffectRows, id) : text;
}

std::wstring RasterizeOptionStr(int id) {
    return LookupMessage(kOutputDepthRows, id);
}

std::wstring ProjectDeleteStr(int id) {
    std::wstring text = LookupMessage(kProjectDeleteRows, id);
    SReplace(text);
    return text;
}

std::wstring ProjectExportStr(int id) {
    return LookupMessage(kProjectExportRows, id);
}

std::wstring ProjectWebStr(int id) {
    return LookupMessage(kOutputDepthRows, id);
}

std::wstring PSDOptionStr(int id) {
    return LookupMessage(kOutputDepthRows, id);
}

std::wstring SelectBorderStr(int id) {
    return LookupMessage(kSelectBorderRows, id);
}

std::wstring ShortcutStr(int id) {
    return LookupMessage(kShortcutRows, id);
}

std::wstring ShortcutInputStr(int id) {
    return LookupMessage(kShortcutInputRows, id);
}

std::wstring TextureNameStr(int id) {
    return LookupMessage(kTextureNameRows, id);
}

std::wstring ColorManagementStr(int id) {
    return LookupMessage(kColorManagementRows, id);
}

std::wstring WagaraStr(int id) {
    return LookupMessage(kWagaraRows, id);
}

std::wstring ShortcutMenuStr(int id) {
    return LookupMessage(kShortcutMenuRows, id);
}

} // namespace kiln
