#pragma once
// Names of the four comic page templates, shared by the main window (the guide of a new
// document) and the comic guide dialog (its template list).
#include "app/i18n/message_table.h"

namespace kiln {

inline constexpr MessageText kProMangaName{L"投稿用", L"Pro Manga", L"投稿漫画"};
inline constexpr MessageText kDoujinMangaName{L"同人誌用", L"Doujin Manga", L"同人志漫画"};
inline constexpr MessageText kProMangaSpreadName{L"投稿用 (見開き)", L"Pro Manga (2-Page Spread)",
                                                 L"投稿漫画(跨页)"};
inline constexpr MessageText kDoujinMangaSpreadName{L"同人誌用 (見開き)", L"Doujin Manga (2-Page Spread)",
                                                    L"同人志漫画(跨页)"};

} // namespace kiln
