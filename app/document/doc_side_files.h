#pragma once
// The side files a native save can leave beside the document: a thumbnail of the page as an RGB
// PNG (ThumbSave), in the folder ThumbFolderName (ThumbFolder on) or as name_t.png, and the
// text of the page's text objects as name_t.txt (TextSave), UTF-16 little-endian after a byte
// order mark, each non-empty line followed by a line feed and each object by one more. Text
// layers do not count. Failures are silent: a side file is simply missing or stale.
#include <filesystem>
#include <string>

namespace kiln {

class CMainConfig;
class CMangaEngine;

// The page fitted into ThumbWidth (never enlarged) for the document at path; false when
// thumbnails are off.
bool SaveThumbAuto(const CMainConfig& config, CMangaEngine& page, const std::filesystem::path& path);
// True when a text file was written; a page without any text line writes none and leaves an
// older file as it was.
bool SaveTextAuto(const CMainConfig& config, const CMangaEngine& page, const std::filesystem::path& path);
// The text of the page's text objects as the text file holds it, without the byte order mark.
std::wstring PageObjectText(const CMangaEngine& page);

} // namespace kiln
