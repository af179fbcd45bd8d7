// ChildStr: the document window's save and close messages, its caption suffix, its popup menu
// items (snap modes by base + mode: brush snaps from 10, shape snaps from 20) and the captions of
// its transform and mesh transform bars.
#include "app/i18n/message_table.h"
#include "app/i18n/message_tables.h"

namespace kiln {

namespace {

// Shared by ids 10 and 20, the "off" entry at offset 0 of both snap groups, so an edit here
// changes both menus.
constexpr MessageText kSnapOff{L"スナップしない", L"Snap Off", L"关闭对齐"};

// Brush mode 3 is id 10 + 3 = 13, the vanishing point snap; shape mode 2 is 20 + 2 = 22, the ruler
// in centimetres. The ids from 10 to 19 are all taken, so an eleventh brush entry would land on 20
// and read as the shape group's "off". Reordering a group means changing the mode values with it.
// Id 6 begins with a space because it is appended to the window caption.
constexpr MessageRow kChildRows[] = {
    {0,
     {L"ラスタライズするためのメモリが不足しています", L"Insufficient memory to rasterize.",
      L"内存不足，无法栅格化。"}},
    {1,
     {L"このファイル形式には上書き保存できません", L"This file format cannot be overwritten.",
      L"无法覆盖保存此文件格式。"}},
    {2,
     {L"レイヤーを統合した状態で保存しますが、よろしいですか？",
      L"Proceed to save a file with merged layers condition?", L"确定要以合并图层的状态保存文件吗?"}},
    {3,
     {L"バックアップに失敗しました\n\n- ディスク容量が不足している\n"
      L"- ディスクが書き込み禁止になっている\n\n可能性があります",
      L"Failed to backup.\n\nDisk capacity may be insufficient, or a disk may be write-protected.",
      L"未能备份，可能是\n\n- 磁盘空间不足\n- 磁盘禁止写入"}},
    {4,
     {L"保存に失敗しました\n\n- ディスク容量が不足している\n- ディスクが書き込み禁止になっている\n"
      L"- ファイル名が不正である\n\n可能性があります",
      L"Failed to save.\n\nDisk capacity may be insufficient, a disk may be write-protected, or a file name "
      L"may "
      L"be improper.",
      L"未能保存，可能是\n\n- 磁盘空间不足\n- 磁盘禁止写入\n- 文件名错误"}},
    {5, {L"閉じる前に保存しますか？", L"Save before closing?", L"关闭前要保存吗?"}},
    {6, {L" (反転)", L" (Invert)", L" (翻转)"}},
    {10, kSnapOff},
    {11, {L"平行にスナップ", L"Parallel Snap", L"平行对齐"}},
    {12, {L"縦横にスナップ", L"Crisscross Snap", L"十字对齐"}},
    {13, {L"消失点スナップ", L"Vanishing Point Snap", L"消失点对齐"}},
    {14, {L"放射状にスナップ", L"Radial Snap", L"放射对齐"}},
    {15, {L"同心円にスナップ", L"Circle Snap", L"同心圆对齐"}},
    {16, {L"曲線にスナップ", L"Curve Snap", L"曲线对齐"}},
    {17, {L"3Dパースにスナップ", L"3D Snap", L"3D 对齐"}},
    {18, {L"スナップの方向を指定", L"Snap Direction", L"对齐方向"}},
    {19, {L"スナップの中心をここに設定", L"Set Snap Center", L"设置对齐中心"}},
    {20, kSnapOff},
    {21, {L"グリッドでスナップ", L"Grid Snap", L"网格对齐"}},
    {22, {L"ルーラーでスナップ (cm)", L"Ruler Snap (cm)", L"标尺对齐(cm)"}},
    {23, {L"ルーラーでスナップ (mm)", L"Ruler Snap (mm)", L"标尺对齐(mm)"}},
    {24, {L"曲線スナップの回転中心をここに設定", L"Set Center of Curve Snap", L"设置曲线对齐中心"}},
    {25, {L"曲線スナップの回転中心を解除", L"Clear Center of Curve Snap", L"清除曲线对齐中心"}},
    {26, {L"曲線スナップの全長を固定", L"Fix Length of Curve Snap", L"固定曲线对齐长度"}},
    {27, {L"コマを横に分割", L"Divide Frame Row", L"横向分割格子"}},
    {28, {L"コマを縦に分割", L"Divide Frame Column", L"纵向分割格子"}},
    {29, {L"コマを分割...", L"Divide Frame...", L"分割格子..."}},
    {30,
     {L"画像の変形 (Ctrlキーを押しながら頂点を動かすと自由変形)",
      L"Transform Image (Apply Free Transform by moving a vertex while holding down the Ctrl key.)",
      L"变换图像(按住 Ctrl 键移动顶点可自由变换。)"}},
    {31, {L"パース", L"Perspective", L"透视"}},
    {32, {L"補間", L"Filtering", L"插值"}},
    {33, {L"適用", L"Apply", L"应用"}},
    {34, {L"キャンセル", L"Cancel", L"取消"}},
    {35, {L"ニアレストネイバー", L"Nearest neighbor", L"邻近"}},
    {36, {L"バイリニア (なめらか)", L"Bilinear (Smooth)", L"两次线性(平滑)"}},
    {37, {L"バイキュービック (シャープ)", L"Bicubic (Sharp)", L"两次立方(锐利)"}},
    {38, {L"縦分割", L"Column", L"纵分割"}},
    {39, {L"横分割", L"Row", L"横分割"}},
    {40, {L"移動と回転をロック", L"Locking Movement and Rotation", L"锁定移动和旋转"}},
    {41, {L"中央を固定", L"Fix Center", L"Fix Center"}},
    {42, {L"対角を固定", L"Fix Diagonal", L"Fix Diagonal"}},
};

} // namespace

// Ids are not array positions: 7 to 9 are unused, so id 10 sits at index 7, and the table has to
// be searched by id instead of being indexed. Asking for 8 gives the empty text. No row contains a
// "%0" marker, so unlike ProjectDeleteStr the result needs no filling in.
std::wstring ChildStr(int id) {
    return LookupMessage(kChildRows, id);
}

} // namespace kiln
