// The message tables of the tool windows around the canvas and their property dialogs: tool
// names, panel captions, status texts, list items, questions and default names.
#include "app/i18n/comic_template_names.h"
#include "app/i18n/message_table.h"
#include "app/i18n/message_tables.h"

namespace kiln {

namespace {

// The names of the 26 tools; the shortcut editor names its tool commands from them too.
constexpr MessageRow kToolbarRows[] = {
    {0, {L"ブラシ", L"Brush", L"画笔"}},
    {1, {L"消しゴム", L"Eraser", L"橡皮擦"}},
    {2, {L"ドットブラシ", L"Dot", L"点线"}},
    {3, {L"スタンプ", L"Stamp", L"图章"}},
    {4, {L"矩形描画", L"Fill Rect", L"矩形填充"}},
    {5, {L"楕円描画", L"Fill Ellipse", L"椭圆填充"}},
    {6, {L"多角形描画", L"Fill Polygon", L"多边形填充"}},
    {7, {L"ライン描画", L"Fill Line", L"折线"}},
    {8, {L"フレーム描画", L"Fill Frame", L"格子"}},
    {9, {L"矩形フレーム描画", L"Fill Frame Rect", L"矩形格子"}},
    {10, {L"オブジェクト操作", L"Object", L"对象操作"}},
    {11, {L"フレーム分割", L"Divide Frame", L"分割格子"}},
    {12, {L"塗りつぶし", L"Bucket", L"填充"}},
    {13, {L"グラデーション", L"Gradient", L"渐变"}},
    {14, {L"テキスト", L"Text", L"文本"}},
    {15, {L"移動", L"Move", L"移动"}},
    {16, {L"矩形選択", L"Select Rect", L"矩形选框"}},
    {17, {L"楕円選択", L"Select Ellipse", L"椭圆选框"}},
    {18, {L"多角形選択", L"Select Polygon", L"多边形选框"}},
    {19, {L"投げなわ選択", L"Lasso", L"套索"}},
    {20, {L"自動選択", L"Select Auto", L"魔棒"}},
    {21, {L"選択ペン", L"Select Pen", L"选择笔"}},
    {22, {L"スポイト", L"Eyedropper", L"吸管"}},
    {23, {L"定規", L"Ruler", L"标尺"}},
    {24, {L"手のひら", L"Hand", L"抓手"}},
    {25, {L"手のひら (回転)", L"Hand (Rotation)", L"抓手(旋转)"}},
};

// The palette's caption while no swatch is selected.
constexpr MessageRow kPaletteRows[] = {
    {0, {L"パレット", L"Palette", L"调色板"}},
};

// Object panel captions (no layer, bitmap layer, vector layer), scale dialog titles and a
// message.
constexpr MessageRow kObjectRows[] = {
    {0, {L"レイヤー情報", L"Layer Information", L"图层信息"}},
    {1, {L"レイヤー情報 (Bitmap)", L"Layer Information (Bitmap)", L"图层信息(位图)"}},
    {2, {L"レイヤー情報 (Vector)", L"Layer Information (Vector)", L"图层信息(矢量)"}},
    {3, {L"拡大縮小", L"Stretch", L"缩放"}},
    {4, {L"拡大縮小 (位置固定)", L"Stretch (Fixed Pos)", L"缩放(固定位置)"}},
    {5, {L"ファイルの読み込みに失敗しました", L"Failed to open file", L"未能读取文件"}},
};

// The 3D scene editor: mode status texts (0-2), readout labels that a number follows (4-6,
// 10-11), default object names (12-17, the same in every language) and the caption by mode.
constexpr MessageRow kObject3DRows[] = {
    {0,
     {L"[オブジェクト選択] クリックで操作対象を選択", L"[Select Object] Select to click an object",
      L"[选择对象] 单击以选择操作的对象"}},
    {1,
     {L"[オブジェクトの移動] アクティブなオブジェクトを操作", L"[Move Object] Move an active object",
      L"[移动对象] 移动当前的对象"}},
    {2,
     {L"[オブジェクトの回転] 画面内バーをドラッグで回転角を指定 (右クリックで0度に)",
      L"[Rotate Object] Specify a rotation degree by drag a bar in the screen (Right-click to make 0 degree)",
      L"[旋转对象] 拖动屏幕内的栏以指定旋转角度(右键单击为 0 度)"}},
    {3, {L"非対応のフォーマットです", L"Unsupported file format.", L"不支持的格式"}},
    {4, {L"回転: ", L"Rotate: ", L"旋转: "}},
    {5, {L"前後傾き: ", L"Back/Forth Tilt: ", L"前后倾斜: "}},
    {6, {L"左右傾き: ", L"Left/Right Tilt: ", L"左右倾斜: "}},
    {7, {L"(右クリックでリセット)", L"(Right-click to reset)", L"(右键单击重置)"}},
    {8, {L"移動・回転させられません", L"Cannot to move/rotate.", L"无法移动/旋转"}},
    {9, {L"ステージは移動・回転させられません", L"Cannot move/rotate the stage", L"无法移动/旋转舞台"}},
    {10, {L"距離: ", L"Distance: ", L"距离: "}},
    {11, {L"回転角: ", L"Rotate Angle: ", L"旋转角度: "}},
    {12, {L"Stage", L"Stage", L"Stage"}},
    {13, {L"Box", L"Box", L"Box"}},
    {14, {L"Plane", L"Plane", L"Plane"}},
    {15, {L"Camera", L"Camera", L"Camera"}},
    {16, {L"Roof", L"Roof", L"Roof"}},
    {17, {L"Stairway", L"Stairway", L"Stairway"}},
    {20,
     {L"カメラ操作: Space+ドラッグで回転, Space+右ドラッグで移動, Space+Ctrl+上下ドラッグで前後",
      L"Camera Op: Space+Drag to Rotate, Space+RightDrag to Move, Space+Ctrl+Up/Down Drag to Zoom",
      L"摄影机操作: 空格+拖动以旋转，空格+右键拖动以移动，空格+Ctrl+上下拖动以缩放"}},
    {21,
     {L"オブジェクト操作: ドラッグで水平に移動, 右ドラッグで上下に移動",
      L"Object Op: Drag to move horizontal, RightDrag to move vertical",
      L"对象操作: 拖动以水平移动，右键拖动以上下移动"}},
    {22,
     {L"編集を適用せずに終了しますか？", L"Do you want to exit without applying the editing?",
      L"确定要放弃编辑内容并退出吗?"}},
};

// The comic guide dialog's template list.
constexpr MessageRow kObjectComicRows[] = {
    {0, kProMangaName},
    {1, kDoujinMangaName},
    {2, kProMangaSpreadName},
    {3, kDoujinMangaSpreadName},
};

// The snap window's caption starts with it, then a blank and the snap mode.
constexpr MessageRow kAlignRows[] = {
    {0, {L"スナップ:", L"Snap:", L"对齐:"}},
};

// The brush and pattern panel: default brush names (0-8), built-in script brushes (30-40),
// captions by mode (17-18), questions and messages, file-dialog filters (15-16) and type names.
constexpr MessageRow kBrushRows[] = {
    {0, {L"ペン", L"Pen", L"钢笔"}},
    {1, {L"入り抜きペン", L"Pen (FadeIn/Out)", L"钢笔(出入锋)"}},
    {2, {L"鉛筆", L"Pencil", L"铅笔"}},
    {3, {L"エアブラシ", L"Airbrush", L"喷枪"}},
    {4, {L"水彩", L"Watercolor", L"水彩"}},
    {5, {L"ふちペン", L"EdgePen", L"描边笔"}},
    {6, {L"ぼかし", L"Blur", L"模糊"}},
    {7, {L"指先", L"Smudge", L"涂抹"}},
    {8, {L"消しゴム", L"Eraser", L"橡皮擦"}},
    {9,
     {L"広範囲に貼り付けますが、よろしいですか？", L"Proceed to paste in a large range?",
      L"确定要粘贴到这么大的范围吗?"}},
    {10, {L"ブラシを削除しますか？", L"Proceed to delete the brush?", L"确定要删除下列画笔吗?"}},
    {11,
     {L"移動先に同名のファイルが存在しています", L"The same file name exists.",
      L"移动目标位置已经存在同名文件"}},
    {12,
     {L"正しく動作しないスクリプトです", L"The script does not perform properly.", L"不能正常执行的脚本"}},
    {13, {L"上書きしますか？\n\n", L"Overwrite the file?\n\n", L"要替换它吗?\n\n"}},
    {14, {L"ファイル名が重複しています", L"The file name exists.", L"存在重名文件"}},
    {15, {L"ブラシスクリプト (*.bs)|*.bs", L"Brush Scrpt (*.bs)|*.bs", L"画笔脚本(*.bs)|*.bs"}},
    {16,
     {L"ブラシ画像 (*.bmp;*.png;*.jpg;*.wqm)|*.bmp;*.png;*.jpg;*.jpeg;*.wqm",
      L"Brush Image (*.bmp;*.png;*.jpg;*.wqm)|*.bmp;*.png;*.jpg;*.jpeg;*.wqm",
      L"画笔图像(*.bmp;*.png;*.jpg;*.wqm)|*.bmp;*.png;*.jpg;*.jpeg;*.wqm"}},
    {17, {L"ブラシ", L"Brush", L"画笔"}},
    {18, {L"パターン", L"Pattern", L"图案"}},
    {19,
     {L"ファイル名が重複しているため、追加できません",
      L"Because the file name is duplicated, it can not be added", L"无法添加，因为有重名文件"}},
    {20, {L"非対応のファイル形式です", L"Unsupported file format.", L"不支持的文件格式"}},
    {21, {L"パターンを削除しますか？", L"Delete the pattern?", L"确定要删除下列图案吗?"}},
    {22, {L"パターン形式", L"Pattern Format", L"图案格式"}},
    {23, {L"グループ", L"Group", L"组"}},
    {24, {L"画像サイズが大きすぎます", L"Image size is too large", L"Image size is too large"}},
    {25, {L"ブラシ形式", L"Brush Format", L"Brush Format"}},
    {30, {L"備中鍬", L"Bichu", L"钉耙"}},
    {31, {L"もこもこ", L"Fluffy", L"蓬松"}},
    {32, {L"カケアミ", L"Kakeami", L"手排线"}},
    {33, {L"マーカー", L"Marker", L"记号笔"}},
    {34, {L"Osage", L"Osage", L"双马尾"}},
    {35, {L"水玉", L"Polka dot", L"水珠"}},
    {36, {L"海藻", L"Seaweed", L"海藻"}},
    {37, {L"回転対称", L"Symmetry Rot", L"旋转对称"}},
    {38, {L"回転対称2", L"Symmetry Rot 2", L"旋转对称 2"}},
    {39, {L"左右対称", L"Symmetry", L"左右对称"}},
    {40, {L"とげ", L"Thorn", L"刺"}},
};

// The brush-size window's status texts: the row labels 2-4 are followed by their value.
constexpr MessageRow kBrushControlRows[] = {
    {0, {L"サイズをリセットしました", L"Size has been reset", L"已经重设大小"}},
    {1, {L"クリックでサイズのリセット", L"Click to reset size", L"单击以重置大小"}},
    {2, {L"直径", L"Diameter", L"直径"}},
    {3, {L"最小径", L"Min Width", L"最小直径"}},
    {4, {L"不透明度", L"Opacity", L"不透明度"}},
    {5,
     {L"クリック＆ホールドでサイズ一覧の表示", L"Click and Hold to show size list", L"单击以显示大小列表"}},
};

// The brush property editor's kind list and its missing-file status text (11).
constexpr MessageRow kBrushDesignRows[] = {
    {0, {L"ペン", L"Pen", L"钢笔"}},
    {1, {L"消しゴム", L"Eraser", L"橡皮擦"}},
    {2, {L"水彩", L"Watercolor", L"水彩"}},
    {3, {L"エアブラシ", L"Airbrush", L"喷枪"}},
    {4, {L"ふちペン", L"Edge Pen", L"描边笔"}},
    {5, {L"ぼかし", L"Blur", L"模糊"}},
    {6, {L"指先", L"Smudge", L"涂抹"}},
    {7, {L"ブラシスクリプト", L"Brush Script", L"画笔脚本"}},
    {8, {L"ビットマップ", L"Bitmap", L"位图"}},
    {9, {L"散布", L"Scatter", L"散布"}},
    {10, {L"散布水彩", L"Scatter Watercolor", L"散布水彩"}},
    {11, {L"ファイルが存在しません", L"File not found", L"文件不存在"}},
    {12, {L"ビットマップ水彩", L"Bitmap Watercolor", L"位图水彩"}},
    {13, {L"パターン", L"Pattern", L"图案"}},
    {14, {L"ローラー (リボン)", L"Roller (Ribbon)", L"Roller (Ribbon)"}},
};

} // namespace

// The ids run from 0 to 25 without a gap, so a loop over them meets each tool once, and -1 or 26
// gives an empty string. ToolbarStr(12) is 塗りつぶし, Bucket or 填充. A renumbered row would put another
// tool's name wherever the old number is still used.
std::wstring ToolbarStr(int id) {
    return LookupMessage(kToolbarRows, id);
}

// The table has a single row, so 0 is the only id that gives a text. The id parameter keeps the
// call in the same form as the other lookups here.
std::wstring PaletteStr(int id) {
    return LookupMessage(kPaletteRows, id);
}

// Ids 0 to 5 have rows. Row 5 has the same Japanese and Chinese as MainStr(34), but its English is
// "Failed to open file" where the other says "Failed to read the file", so swapping one call for
// the other changes what English users see.
std::wstring ObjectStr(int id) {
    return LookupMessage(kObjectRows, id);
}

// Ids 18 and 19 have no row and give an empty string. The labels 4 to 6, 10 and 11 end in a colon
// and a blank, so a number can be appended directly: row 4 and 45 make "Rotate: 45" in English.
// Trimming that blank in the table would run label and number together. Row 7 has no blank before
// its bracket, so a caller that puts it after a value has to add one.
std::wstring Object3DStr(int id) {
    // For the object names 12 to 17 the language makes no difference among the three known ones,
    // as the columns are equal; a language outside them still gives an empty string.
    return LookupMessage(kObject3DRows, id);
}

// The rows are the same constants as rows 14 to 17 of MainStr, so ObjectComicStr(2) and
// MainStr(16) return equal texts, and an edit to a constant changes both. The two single-page
// names come first and their spreads follow in the same order, so adding 2 to id 0 or 1 gives the
// matching spread. A template inserted between them would break that pairing and shift the list.
std::wstring ObjectComicStr(int id) {
    return LookupMessage(kObjectComicRows, id);
}

// Only id 0 has a row. Unlike the readout labels of Object3DStr, this text ends right after the
// colon, so the blank before the snap mode has to come from the caller.
std::wstring AlignStr(int id) {
    return LookupMessage(kAlignRows, id);
}

// Ids 26 to 29 have no row and return an empty string, which leaves the script brushes starting at
// 30. BrushStr(8) is the eraser, while BrushDesignStr has it at 1, so ids must not be passed from
// one to the other. Row 13 ends in two line breaks, so a text appended to it starts after an empty
// line.
std::wstring BrushStr(int id) {
    // In the file-dialog filters 15 and 16 the bar separates the description from the pattern and
    // semicolons separate the patterns, so only the part before the bar may be translated. The
    // pattern of row 16 also accepts *.jpeg, which its description does not list.
    return LookupMessage(kBrushRows, id);
}

// Ids 0 to 5 have rows. The labels 2 to 4 carry neither a colon nor a blank at the end, so a
// caller that joins a value to "Diameter" has to supply the separator itself.
std::wstring BrushControlStr(int id) {
    return LookupMessage(kBrushControlRows, id);
}

// Ids 0 to 14 are all present, but 11 is a status text in the middle of the kinds, which go on
// with 12 to 14. A loop that fills a list from 0 to 14 must step over 11, or "File not found"
// would appear as a kind. The ids of the later kinds are therefore one higher than their place in
// a list without it.
std::wstring BrushDesignStr(int id) {
    // Row 14 has the English text in the Chinese column, so Chinese users read "Roller (Ribbon)"
    // there.
    return LookupMessage(kBrushDesignRows, id);
}

} // namespace kiln
