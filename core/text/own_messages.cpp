/*
 * Holds a constant table of messages in three languages and looks one up by id in the current
 * language. The rows stand in enumerator order, which is checked at compile time, so the id serves
 * directly as the row index. The text is returned as stored, with nothing filled in or appended.
 */
#include "core/text/own_messages.h"

#include "core/text/language_index.h"

#include <iterator>

namespace kiln {

namespace {

struct OwnRow {
    TOwnMessage id;
    // Subscripted by the language index, so the order is fixed: Japanese 0, English 1, Chinese 2.
    const wchar_t* text[3];
};

// A new row goes at the position of its enumerator: OwnDivideNeedsFrames has the value 2 and is
// therefore the third row. Texts that end in a colon and a space expect the caller to add the
// count.
constexpr OwnRow kOwnRows[] = {
    {OwnToolNeedsRasterLayer,
     {L"このツールはラスターレイヤーに描画します", L"This tool draws on a raster layer.",
      L"此工具在栅格图层上绘制。"}},
    {OwnToolNeedsVectorLayer,
     {L"このツールはベクターレイヤーのオブジェクトを編集します",
      L"This tool edits the objects of a vector layer.", L"此工具编辑矢量图层的对象。"}},
    {OwnDivideNeedsFrames,
     {L"コマ割りはベクターレイヤーかコマ枠のあるレイヤーで使えます",
      L"Divide Frame works on a vector layer or a layer with panel frames.",
      L"分割格子可用于矢量图层或带有格子框的图层。"}},
    {OwnSettleTransform,
     {L"先に変形を適用するかキャンセルしてください", L"Apply or cancel the transform first.",
      L"请先应用或取消变换。"}},
    {OwnChooseFolder, {L"フォルダを選択してください", L"Choose a folder", L"请选择文件夹"}},
    {OwnMaterialsLeftOut,
     {L"レイヤーに入りきらず読み込まなかった素材 (最大1024): ",
      L"Materials left out, for a layer holds at most 1024: ", L"图层最多容纳1024个素材,未读取的素材: "}},
    {OwnSnapsLeftOut,
     {L"ページに入りきらず読み込まなかったスナップ (最大10): ",
      L"Snaps left out, for a page holds at most 10: ", L"页面最多容纳10个吸附,未读取的吸附: "}},
    {OwnProMangaSpread, {L"投稿漫画・見開き", L"Pro Manga (2-Page Spread)", L"投稿漫画 (跨页)"}},
    {OwnDoujinMangaSpread, {L"同人漫画・見開き", L"Doujin Manga (2-Page Spread)", L"同人漫画 (跨页)"}},
    {OwnBrushTipsLeftOut,
     {L"ブラシ先端になるのは先頭の32枚です。使われないレイヤー: ",
      L"A brush takes its first 32 tips. Layers left out: ", L"画笔只取前32个笔尖。未使用的图层: "}},
    {OwnFileUnreadable, {L"ファイルを読み込めません", L"The file cannot be read.", L"无法读取文件"}},
    {OwnPictureDamaged,
     {L"ファイルが壊れているか、読み込めない形式の画像です",
      L"The file is damaged, or holds a kind of picture this program does not read.",
      L"文件已损坏，或是本程序无法读取的图像格式"}},
    {OwnVectorBadNumber,
     {L"数値を読み取れません", L"A number in the file does not read.", L"文件中的数值无法读取。"}},
    {OwnVectorBadNumberOnLine,
     {L"%0行目の数値を読み取れません", L"A number on line %0 of the file does not read.",
      L"文件第%0行中的数值无法读取。"}},
    {OwnVectorNoScenes,
     {L"3Dオブジェクトを読み込めません", L"3D objects cannot be read.", L"无法读取3D对象。"}},
    {OwnVectorNotXml,
     {L"ファイルを読めないか、XMLではありません", L"The file cannot be read or is not XML.",
      L"无法读取文件或文件不是XML。"}},
    {OwnVectorNoRoot,
     {L"ベクターレイヤーのファイルではありません (VL要素がありません)",
      L"The file is not a vector layer (it has no \"VL\" element).",
      L"该文件不是矢量图层(没有\"VL\"元素)。"}},
    {OwnVectorMemory, {L"メモリが不足しています", L"Not enough memory.", L"内存不足。"}},
    {OwnVectorObjectsLeftOut,
     {L"レイヤーに入りきらず読み込まなかったオブジェクト (最大1024): ",
      L"Objects left out, for a layer holds at most 1024: ", L"图层最多容纳1024个对象,未读取的对象: "}},
};

constexpr bool RowsInIdOrder() {
    // kOwnMessageCount is the last enumerator and so equals the number of ids. Comparing the sizes
    // first keeps the loop inside the table and catches an id that was added without a row.
    if (std::size(kOwnRows) != size_t(kOwnMessageCount)) return false;
    for (int i = 0; i < kOwnMessageCount; ++i)
        if (kOwnRows[i].id != i) return false;
    return true;
}
static_assert(RowsInIdOrder());

} // namespace

std::wstring OwnStr(TOwnMessage id) {
    // kOwnMessageCount is itself a TOwnMessage value but has no row, so it must be turned away
    // along with numbers cast to the type.
    if (id < 0 || id >= kOwnMessageCount) return {};
    const int language = SLocale();
    // SetSLocale stores an index unchecked, and one such as 7 would read past the three texts, so
    // anything but 1 and 2 becomes 0.
    return kOwnRows[id]
        .text[language == kLanguageEnglish || language == kLanguageChinese ? language : kLanguageJapanese];
}

} // namespace kiln
