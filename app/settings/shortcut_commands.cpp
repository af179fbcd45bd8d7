/*
 * Holds the fixed list of bindable commands, each with its id, the name of its action, its display
 * name and its default key, and answers questions about it. Two helpers build the rows: Command
 * for those with their own text in three languages, Tool for those that borrow a name from the
 * tool window. The first word of an id decides the category, so no row states it. Translate walks
 * the list to name the commands through ShortcutCommandName and ShortcutCategoryOf; Apply walks it
 * to find the actions. Nothing here changes at run time.
 */
#include "app/settings/shortcut_commands.h"

#include "app/i18n/message_tables.h"
#include "core/commands/command_ids.h"

#include <array>

namespace kiln {

namespace {

// The modifiers of a row travel as one unsigned mask, so a pair is two flags joined by or. The
// mask tells default bindings on the same key apart: S alone is ToolSelectPen, S with kCtrl is
// FileSave and S with kCtrlShift is FileSaveAs.
constexpr unsigned kCtrlShift = kCtrl | kShift;
constexpr unsigned kCtrlAlt = kCtrl | kAlt;

// Makes a row that carries its own name, in the order Japanese, English, Chinese. Leaving out key
// and modifiers gives a command without a default shortcut, such as FileNewProject; key is then
// null, not an empty string, so code reading it must test it first. The id has to start with one
// of the words in kCategoryWords. The action has to be the object name of a QAction directly under
// the owner given to TFormShortcut::Apply, or the command is passed over there.
constexpr TShortcutCommand Command(const wchar_t* id, const char* action, MessageText name,
                                   const wchar_t* key = nullptr, unsigned modifiers = kNoModifier) {
    // The -1 marks the row as having no tool name, which sends ShortcutCommandName to the text.
    // The values are matched by position, so a change in the order of TShortcutCommand's fields
    // has to be made here and in Tool together.
    return {id, action, name, -1, key, modifiers};
}

// Makes a row whose name comes from the tool window's names, so the wording is not repeated here.
// toolName is the position among them: ToolBrush has 0, ToolEraser 1, and so on to ToolHandRot
// with 25. A name inserted in the middle there would shift those behind it, so these numbers have
// to move with it. Key and modifiers work as in Command: ToolDivide gets O with kShift, ToolStamp
// gets none.
constexpr TShortcutCommand Tool(const wchar_t* id, const char* action, int toolName,
                                const wchar_t* key = nullptr, unsigned modifiers = kNoModifier) {
    // The text stays empty because ShortcutCommandName does not read it when toolName is 0 or
    // more. A negative toolName would lead to that empty text, so a Tool row must not have one.
    return {id, action, {}, toolName, key, modifiers};
}

// The English names are the program's own. The Japanese and Chinese names of the rows marked
// "ours" are our translations, following the main menu's captions; the others are the
// program's own too.
constexpr TShortcutCommand kCommands[] = {
    // File
    Command(L"FileNew", kActionFileNew, {L"新規作成", L"New", L"新建"}, L"N", kCtrl),
    Command(L"FileNewProject", kActionFileProject,
            {L"新規プロジェクト", L"New Project", L"新建项目"}), // ours
    Command(L"FileNewClip", kActionFileClipboard,
            {L"クリップボードから新規作成", L"New via Clipboard", L"从剪贴板新建"}, L"N", kCtrlShift), // ours
    Command(L"FileOpen", kActionFileOpen, {L"開く", L"Open", L"打开"}, L"O", kCtrl),                   // ours
    Command(L"FileSave", kActionFileSave, {L"上書き保存", L"Save", L"保存"}, L"S", kCtrl),             // ours
    Command(L"FileSaveAs", kActionFileSaveAs, {L"名前を付けて保存", L"Save As", L"另存为"}, L"S",
            kCtrlShift),                                                                  // ours
    Command(L"FileClose", kActionFileClose, {L"閉じる", L"Close", L"关闭"}, L"W", kCtrl), // ours
    Command(L"FileRasterNew", kActionFileRasterizeNew,
            {L"新規画像として書き出す (ラスタライズ)", L"New Image (Rasterize)", L"导出为新建图像 (栅格化)"}),
    Command(L"FileRasterClip", kActionFileRasterizeClip,
            {L"クリップボードへ書き出す (ラスタライズ)", L"To Clipboard (Rasterize)",
             L"导出到剪贴板 (栅格化)"}),                                                   // ours
    Command(L"FilePrint", kActionFilePrint, {L"印刷", L"Print", L"打印"}, L"P", kCtrl),    // ours
    Command(L"FileEnv", kActionFileEnv, {L"環境設定", L"Settings", L"设置"}, L"K", kCtrl), // ours
    // Edit
    Command(L"EditUndo", kActionEditUndo, {L"元に戻す", L"Undo", L"撤销"}, L"Z", kCtrl),    // ours
    Command(L"EditRedo", kActionEditRedo, {L"やり直し", L"Redo", L"重做"}, L"Y", kCtrl),    // ours
    Command(L"EditCut", kActionEditCut, {L"切り取り", L"Cut", L"剪切"}, L"X", kCtrl),       // ours
    Command(L"EditCopy", kActionEditCopy, {L"コピー", L"Copy", L"复制"}, L"C", kCtrl),      // ours
    Command(L"EditPaste", kActionEditPaste, {L"貼り付け", L"Paste", L"粘贴"}, L"V", kCtrl), // ours
    Command(L"EditFill", kActionEditFill, {L"塗りつぶし", L"Fill", L"填充"}, L"Ins"),       // ours
    Command(L"EditFillPat", kActionEditFillPat, {L"パターンで塗りつぶし", L"Fill Pattern", L"用图案填充"},
            L"Ins",
            kShift),                                                               // ours
    Command(L"EditClear", kActionEditClear, {L"消去", L"Clear", L"清除"}, L"Del"), // ours
    Command(L"EditCrop", kActionEditCrop, {L"切り抜き", L"Crop", L"裁剪"}),        // ours
    Command(L"EditResolution", kActionEditResample, {L"画像サイズ", L"Image Size", L"图像大小"}, L"I",
            kCtrlAlt), // ours
    Command(L"EditResize", kActionEditResize, {L"キャンバスサイズ", L"Canvas Size", L"画布大小"}, L"C",
            kCtrlAlt), // ours
    Command(L"EditRotLeft", kActionEditRotateLeft,
            {L"左に90度回転", L"Rotate Left (90 deg)", L"90 度(逆时针)"}),
    Command(L"EditRotRight", kActionEditRotateRight,
            {L"右に90度回転", L"Rotate Right (90 deg)", L"90 度(顺时针)"}),                     // ours
    Command(L"EditRot180", kActionEditRotate180, {L"180度回転", L"Rotate 180 deg", L"180 度"}), // ours
    Command(L"EditRotMirror", kActionEditRotateMirror,
            {L"左右反転", L"Flip Horizontally", L"水平翻转"}), // ours
    Command(L"EditRotUpside", kActionEditRotateUpside,
            {L"上下反転", L"Flip Vertically", L"垂直翻转"}), // ours
    Command(L"EditLayerMerge", kActionEditLayerMerge,
            {L"レイヤーを結合", L"Merge Layer", L"合并图层"}), // ours
    Command(L"EditDeleteDraft", kActionEditDeleteDraft,
            {L"下書きレイヤーを削除", L"Delete Draft Layer", L"删除草稿图层"}), // ours
    // Select
    Command(L"SelectAll", kActionSelectAll, {L"すべてを選択", L"All", L"全选"}, L"A", kCtrl), // ours
    Command(L"SelectDeselect", kActionSelectClear, {L"選択を解除", L"Deselect", L"取消选择"}, L"D",
            kCtrl), // ours
    Command(L"SelectInverse", kActionSelectInverse, {L"選択範囲を反転", L"Invert", L"反选"}, L"I",
            kCtrlShift),                                                                               // ours
    Command(L"SelectExpand", kActionSelectExpand, {L"選択範囲を拡張", L"Expand", L"扩展选区"}),        // ours
    Command(L"SelectContract", kActionSelectContract, {L"選択範囲を縮小", L"Contract", L"收缩选区"}),  // ours
    Command(L"SelectGauss", kActionSelectGauss, {L"ぼかし", L"Gaussian", L"高斯模糊"}),                // ours
    Command(L"SelectRectize", kActionSelectRect, {L"最小の矩形にする", L"Minimum Rect", L"最小矩形"}), // ours
    Command(L"SelectTransform", kActionSelectTransform, {L"変形", L"Transform", L"变换"}, L"T",
            kCtrl), // ours
    Command(L"SelectMesh", kActionSelectMesh, {L"メッシュ変形", L"Mesh Transform", L"网格变换"}, L"T",
            kCtrlShift), // ours
    Command(L"SelectDrawBorder", kActionSelectBorder, {L"境界線を描画", L"Draw Border", L"描边"}, L"B",
            kCtrl), // ours
    // Filter
    Command(L"FilterLast", kActionFilterRetry, {L"直前のフィルター", L"Last Filter", L"上次的滤镜"}, L"F",
            kCtrl), // ours
    Command(L"FilterColorLevel", kActionFilterColorLevel, {L"レベル補正", L"Levels", L"色阶"}, L"L",
            kCtrl), // ours
    Command(L"FilterColorTone", kActionFilterColorTonecurve,
            {L"トーンカーブ", L"Tonecurve", L"色调曲线"}), // ours
    Command(L"FilterColorChannel", kActionFilterColorChannelAmp,
            {L"チャンネル増幅", L"Channel Amplifier", L"通道放大"}), // ours
    Command(L"FilterColorARGB", kActionFilterColorChannelOp,
            {L"チャンネル演算", L"ARGB Transform", L"ARGB 变换"}), // ours
    Command(L"FilterColorHue", kActionFilterColorHSV, {L"色相・彩度・明度", L"Hue", L"色相/饱和度/明度"},
            L"U",
            kCtrl), // ours
    Command(L"FilterColorBalance", kActionFilterColorBalance,
            {L"カラーバランス", L"Color Balance", L"色彩平衡"}), // ours
    Command(L"FilterColorMonoY", kActionFilterColorMonoY,
            {L"モノクロ (輝度)", L"Monochrome (Y)", L"黑白 (亮度)"}), // ours
    Command(L"FilterColorMonoRGB", kActionFilterColorMonoRGB,
            {L"モノクロ (RGB平均)", L"Monochrome (RGB)", L"黑白 (RGB平均)"}), // ours
    Command(L"FilterColorPoster", kActionFilterColorPoster,
            {L"ポスタリゼーション", L"Posterization", L"色调分离"}), // ours
    Command(L"FilterBlurGauss", kActionFilterBlurGauss,
            {L"ガウスぼかし", L"Gaussian Blur", L"高斯模糊"}), // ours
    Command(L"FilterBlurMotion", kActionFilterBlurMotion,
            {L"移動ぼかし", L"Motion Blur", L"动感模糊"}), // ours
    Command(L"FilterBlurRadial", kActionFilterBlurRadial,
            {L"放射状ぼかし", L"Radial Blur", L"径向模糊"}),                                          // ours
    Command(L"FilterPixelMosaic", kActionFilterPixelMosaic, {L"モザイク", L"Mosaic", L"马赛克"}),     // ours
    Command(L"FilterPixelNoise", kActionFilterPixelNoise, {L"ノイズ", L"Noise", L"杂色"}),            // ours
    Command(L"FilterDrawConcent", kActionFilterDrawConcent, {L"集中線", L"Radial Lines", L"集中线"}), // ours
    Command(L"FilterDrawRyusen", kActionFilterDrawRyusen, {L"流線", L"Parallel Lines", L"流线"}),     // ours
    Command(L"FilterDrawUni", kActionFilterDrawUni,
            {L"ウニフラッシュ", L"Sea Urchin Lines", L"海胆闪光"}),                      // ours
    Command(L"FilterDrawCloud", kActionFilterDrawCloud, {L"雲模様", L"Cloud", L"云彩"}), // ours
    Command(L"FilterDrawSand", kActionFilterDrawSand, {L"砂目", L"Sand", L"沙粒"}),      // ours
    // View
    Command(L"ViewZoomIn", kActionViewZoomIn, {L"拡大", L"Zoom In", L"放大"}, L";", kCtrl),    // ours
    Command(L"ViewZoomOut", kActionViewZoomOut, {L"縮小", L"Zoom Out", L"缩小"}, L"-", kCtrl), // ours
    Command(L"ViewZoomAdjust", kActionViewFit, {L"ウィンドウに合わせる", L"Adjust", L"适合窗口"}, L"0",
            kCtrl), // ours
    Command(L"ViewZoom100", kActionViewConst100, {L"表示倍率設定 100%", L"Set Zoom 100%", L"缩放倍率 100%"}),
    Command(L"ViewLeft", kActionViewLeft, {L"左回転", L"Rotate Left", L"向左旋转"}, L"Left"), // ours
    Command(L"ViewFlipInit", kActionViewFlipInit,
            {L"回転・反転を元に戻す", L"Reset Rotation/Flip", L"重置旋转/翻转"},
            L"Up"),                                                                               // ours
    Command(L"ViewRight", kActionViewRight, {L"右回転", L"Rotate Right", L"向右旋转"}, L"Right"), // ours
    Command(L"ViewFlip", kActionViewFlip, {L"左右反転", L"Flip (Mirror)", L"水平翻转 (镜像)"},
            L"Down"),                                                                     // ours
    Command(L"ViewRuler", kActionViewRuler, {L"定規を表示", L"Show Ruler", L"显示标尺"}), // ours
    Command(L"ViewGrid", kActionViewGrid, {L"グリッドを表示", L"Show Grid", L"显示网格"}, L"G",
            kCtrl), // ours
    Command(L"ViewPixelGrid", kActionViewPixelGrid,
            {L"ピクセルグリッドを表示", L"Show Pixel Grid", L"显示像素网格"}), // ours
    Command(L"ViewTransparentBG", kActionViewTransBG,
            {L"背景を透明にする", L"Transparent Background", L"透明背景"}),                   // ours
    Command(L"ViewBGColor", kActionViewBGColor, {L"背景色", L"Background Color", L"背景色"}), // ours
    Command(L"ViewOnion", kActionViewOnion,
            {L"オニオンスキンモード", L"Onion Skin Mode", L"洋葱皮模式"}), // ours
    // Snap
    Command(L"SnapOff", kActionSnapOff, {L"Off", L"Off", L"Off"}, L"1"),
    Command(L"SnapParallel", kActionSnapBrushPara, {L"平行線", L"Parallel", L"平行尺"}, L"2"),      // ours
    Command(L"SnapCrisscross", kActionSnapBrushXY, {L"十字線", L"Crisscross", L"十字线"}, L"3"),    // ours
    Command(L"SnapFour", kActionSnapBrushVanish, {L"消失点", L"Vanishing Point", L"消失点"}, L"4"), // ours
    Command(L"SnapRadial", kActionSnapBrushRadial, {L"放射線", L"Radial", L"放射线"}, L"5"),        // ours
    Command(L"SnapCircle", kActionSnapBrushCircle, {L"同心円", L"Circle", L"同心圆"}, L"6"),        // ours
    Command(L"SnapCurve", kActionSnapBrushCurve, {L"曲線", L"Curve", L"曲线"}, L"7"),               // ours
    Command(L"Snap3D", kActionSnapBrush3D, {L"3Dパース", L"3D Perspective", L"3D 透视"}, L"8"),     // ours
    Command(L"SnapGrid", kActionSnapShapeGrid, {L"グリッド", L"Grid", L"网格"}, L"F1"),             // ours
    Command(L"SnapCm", kActionSnapShapeCm, {L"cm", L"cm", L"cm"}, L"F2"),
    Command(L"SnapMm", kActionSnapShapeMm, {L"mm", L"mm", L"mm"}, L"F3"),
    Command(L"SnapDraw", kActionSnapDraw,
            {L"曲線スナップに沿って描画", L"Draw Curve", L"沿曲线尺绘制"}), // ours
    Command(L"SnapDrawIri", kActionSnapDrawIri,
            {L"曲線スナップに沿って描画 (入り抜き)", L"Draw Curve (FadeIn/Out)",
             L"沿曲线尺绘制 (渐入渐出)"}),                                                // ours
    Command(L"SnapSave", kActionSnapSave, {L"ブラシ定規を保存", L"Save", L"保存笔刷尺"}), // ours
    // Color
    Command(L"ColorInit", kActionColorInit, {L"初期化", L"Initialize", L"初始化"}, L"D"), // ours
    Command(L"ColorSwap", kActionColorSwap,
            {L"描画色と背景色を入れ替え", L"Exchange Fore/BG", L"交换前景色/背景色"},
            L"X"),                                                                                  // ours
    Command(L"ColorForeBG", kActionColorForeBg, {L"描画色・背景色", L"Fore/BG", L"前景色/背景色"}), // ours
    Command(L"ColorTrans", kActionColorTrans,
            {L"透明色 (ブラシ)", L"Transparent (Brush)", L"透明色 (笔刷)"}), // ours
    Command(L"ColorToggle", kActionColorToggle,
            {L"前景色・背景色と透明色をトグル", L"Toggle Fore/Transparent", L"切换前景色/背景色和透明色"}),
    // Tool: the tool window's names
    Tool(L"ToolBrush", kActionToolBrush, 0, L"B"),
    Tool(L"ToolEraser", kActionToolEraser, 1, L"E"),
    Tool(L"ToolDotBrush", kActionToolDot, 2, L"B", kShift),
    Tool(L"ToolStamp", kActionToolStamp, 3),
    Tool(L"ToolFillRect", kActionToolFillRect, 4, L"N"),
    Tool(L"ToolFillEllipse", kActionToolFillEllipse, 5),
    Tool(L"ToolFillPolygon", kActionToolFillPolygon, 6),
    Tool(L"ToolFillLine", kActionToolLine, 7),
    Tool(L"ToolFillFrame", kActionToolFrame, 8),
    Tool(L"ToolFillFrameRect", kActionToolFrameRect, 9),
    Tool(L"ToolObject", kActionToolObject, 10, L"O"),
    Tool(L"ToolDivide", kActionToolDivide, 11, L"O", kShift),
    Tool(L"ToolBucket", kActionToolBucket, 12, L"G"),
    Tool(L"ToolGradient", kActionToolGrad, 13, L"G", kShift),
    Tool(L"ToolText", kActionToolText, 14, L"T"),
    Tool(L"ToolMove", kActionToolMove, 15, L"V"),
    Tool(L"ToolSelectRect", kActionToolSelectRect, 16, L"M"),
    Tool(L"ToolSelectEllipse", kActionToolSelectEllipse, 17),
    Tool(L"ToolSelectPolygon", kActionToolSelectPolygon, 18),
    Tool(L"ToolLasso", kActionToolSelectLasso, 19, L"L"),
    Tool(L"ToolWand", kActionToolSelectMagic, 20, L"W"),
    Tool(L"ToolSelectPen", kActionToolSelectPen, 21, L"S"),
    Tool(L"ToolSpoit", kActionToolSpoit, 22, L"I"),
    Tool(L"ToolRuler", kActionToolRuler, 23),
    Tool(L"ToolHand", kActionToolHandMove, 24, L"H"),
    Tool(L"ToolHandRot", kActionToolHandRot, 25, L"R"),
    // Layer
    Command(L"LayerAdd1", kActionLayerAdd1, {L"追加 (1bpp)", L"Add (1bpp)", L"添加 (1bpp)"}, L"1",
            kCtrlShift), // ours
    Command(L"LayerAdd8", kActionLayerAdd8, {L"追加 (8bpp)", L"Add (8bpp)", L"添加 (8bpp)"}, L"2",
            kCtrlShift), // ours
    Command(L"LayerAdd32", kActionLayerAdd32, {L"追加 (32bpp)", L"Add (32bpp)", L"添加 (32bpp)"}, L"3",
            kCtrlShift), // ours
    Command(L"LayerAddVector", kActionLayerAddVector, {L"追加 (ベクター)", L"Add (Vector)", L"添加 (矢量)"},
            L"4",
            kCtrlShift), // ours
    Command(L"LayerAddFolder", kActionLayerAddFolder,
            {L"追加 (フォルダー)", L"Add (Folder)", L"添加 (文件夹)"}, L"5",
            kCtrlShift), // ours
    Command(L"LayerAddMask", kActionLayerAddMask,
            {L"追加・マスク (8bpp)", L"Add (Mask/8bpp)", L"Add (Mask/8bpp)"}),
    Command(L"LayerAddStencil", kActionLayerAddStencil,
            {L"追加・ステンシル (8bpp)", L"Add (Stencil/8bpp)", L"Add (Stencil/8bpp)"}),
    Command(L"LayerDup", kActionLayerDup, {L"複製", L"Duplicate", L"复制"}),                       // ours
    Command(L"LayerRaster", kActionLayerRaster, {L"ラスタライズ", L"Rasterize", L"栅格化"}),       // ours
    Command(L"LayerMask", kActionLayerMask, {L"マスク", L"Mask", L"蒙版"}),                        // ours
    Command(L"LayerMaskInv", kActionLayerMaskInv, {L"マスクを反転", L"Invert Mask", L"反转蒙版"}), // ours
    Command(L"LayerMergeDown", kActionLayerMergeDown,
            {L"下のレイヤーと結合", L"Merge Down", L"向下合并"}), // ours
    Command(L"LayerMergeFolder", kActionLayerMergeFolder,
            {L"フォルダーを結合", L"Merge Folder", L"合并文件夹"}), // ours
    Command(L"LayerFore2Layer", kActionLayerFore2Layer,
            {L"描画色をレイヤーカラーに", L"Fore Color to Layer Color", L"前景色设为图层颜色"}), // ours
    Command(L"LayerLayer2Fore", kActionLayerLayer2Fore,
            {L"レイヤーカラーを描画色に", L"Layer Color to Fore Color", L"图层颜色设为前景色"}), // ours
    Command(L"LayerProtectAlpha", kActionLayerProtectAlpha,
            {L"透明部分を保護 (プロパティ)", L"Lock Alpha (Property)", L"锁定透明度 (属性)"}), // ours
    Command(L"LayerClipping", kActionLayerClipping,
            {L"クリッピング (プロパティ)", L"Clipping (Property)", L"剪贴 (属性)"}), // ours
    Command(L"LayerLock", kActionLayerLock,
            {L"ロック (プロパティ)", L"Lock (Property)", L"锁定 (属性)"}),              // ours
    Command(L"LayerProperty", kActionLayerProp, {L"プロパティ", L"Property", L"属性"}), // ours
    // Brush
    Command(L"BrushPrev", kActionBrushPrev, {L"前のブラシ", L"Prev Brush", L"上一个画笔"}, L"["), // ours
    Command(L"BrushNext", kActionBrushNext, {L"次のブラシ", L"Next Brush", L"下一个画笔"}, L"]"), // ours
    Command(L"BrushSizeLarge", kActionBrushLarge, {L"直径を大きくする", L"Large Size", L"增大直径"},
            L"@"), // ours
    Command(L"BrushSizeSmall", kActionBrushSmall, {L"直径を小さくする", L"Small Size", L"减小直径"}, L":"),
};

// The index of a word is the category number: FormCreate counts through these numbers for its
// captions, and Translate passes them to ShortcutMenuStr, so the order has to agree with those
// message tables. Too many words would not compile, but too few would leave null pointers at the
// end, which ShortcutCategoryOf would hand to starts_with. No earlier word may be the beginning of
// a later one, or it would take the later one's ids; File and Filter part at the fourth letter.
constexpr std::array<const wchar_t*, kShortcutCategoryCount> kCategoryWords = {
    L"File", L"Edit", L"Select", L"Filter", L"View", L"Snap", L"Color", L"Tool", L"Layer", L"Brush"};

} // namespace

// Hands out a view of the table, not a copy; the array is static, so the span stays valid for the
// whole run. Callers get the rows in the order written. Translate and Apply handle one row after
// another, so an id entered twice would be named and bound twice.
std::span<const TShortcutCommand> ShortcutCommands() {
    // The span takes its length from the array, so adding a row needs no count changed.
    return kCommands;
}

// Gives the word that starts the ids of a category, which is the same in every interface language,
// unlike the captions. The result points to a string literal, so the caller must not free it.
const wchar_t* ShortcutCategoryWord(int category) {
    // The range test comes before the lookup because operator[] of std::array need not check its
    // index. Category 4 gives View; -1, the answer of ShortcutCategoryOf for an unknown id, gives
    // the empty string, so the two functions can be chained without a test between them.
    return category >= 0 && category < kShortcutCategoryCount ? kCategoryWords[category] : L"";
}

// Derives the category from the id alone, so the table needs no column that could disagree with
// it. The comparison is case-sensitive and looks only at the start: EditLayerMerge belongs to
// Edit, category 1, although Layer occurs in it, and fileNew would match nothing.
int ShortcutCategoryOf(const std::wstring& id) {
    // The first match wins. FilterLast fails against File at the fourth letter, then against Edit
    // and Select, and matches Filter at 3. ToolHand goes past seven words and matches Tool at 7.
    for (int i = 0; i < kShortcutCategoryCount; ++i)
        if (id.starts_with(kCategoryWords[i])) return i;
    // Reached when the id starts with none of the words, as the empty id does. Translate passes
    // the result straight to ShortcutMenuStr without a test, so a row added to the table needs an
    // id with a known first word; the present rows all have one.
    return -1;
}

// Looks the name up at each call and returns a string of the caller's own, so a kept name does not
// follow a later change of language until it is asked for again. For ToolEraser the answer is
// ToolbarStr(1); for EditUndo it comes from the text in its row.
std::wstring ShortcutCommandName(const TShortcutCommand& command) {
    // The test includes 0 because that is a real position, the one of ToolBrush. Each kind of row
    // fills only one of the two sources: a Tool row has an empty text, and a Command row has -1,
    // which is no position among the tool names.
    return command.toolName >= 0 ? ToolbarStr(command.toolName) : InterfaceText(command.name);
}

} // namespace kiln
