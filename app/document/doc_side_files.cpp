/*
 * Leaves companions next to a saved document: a small PNG of the page and the text of its vector
 * text objects. Each save function checks its own configuration switch first and derives the file
 * name from the document's path. The text is collected from the layers, encoded to bytes and
 * written in one replacement of the older file.
 */
#include "app/document/doc_side_files.h"

#include "app/document/doc_paths.h"
#include "core/base/file_replace.h"
#include "core/base/file_system.h"
#include "core/base/rect_fit.h"
#include "core/control/main_config.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/image/png_save.h"
#include "core/view/draw_mipmap.h"

#include <algorithm>

namespace kiln {

namespace {

// Low byte first; a code point above 0xFFFF becomes a surrogate pair. U+1F600 leaves 0xF600 after
// the subtraction, giving the units D83D and DE00, so the bytes 3D D8 00 DE.
void AppendUtf16LE(std::string& out, char32_t c) {
    const auto unit = [&out](uint32_t u) {
        out.push_back(char(u & 0xFF));
        out.push_back(char(u >> 8));
    };
    if (c >= 0x10000) {
        c -= 0x10000;
        unit(0xD800 + (c >> 10));
        unit(0xDC00 + (c & 0x3FF));
    } else {
        unit(c);
    }
}

// The document's name without extension, in its folder, followed by suffix.
std::filesystem::path Beside(const std::filesystem::path& path, const std::wstring& suffix) {
    return path.parent_path() / WidePath(FileNameWithoutExt(PathText(path)) + suffix);
}

} // namespace

bool SaveThumbAuto(const CMainConfig& config, CMangaEngine& page, const std::filesystem::path& path) {
    if (!config.ThumbSave) return false;
    // Capping the square box at the page's longer side prevents enlargement: a 300 by 200 page
    // with a thumbnail width of 600 gets a box of 300.
    const int size = std::min(MendedThumbWidth(config.ThumbWidth), std::max(page.width, page.height));
    const NRECT fit = FitRect(size, size, page.width, page.height);
    CImage32 thumb;
    if (thumb.Resize(fit.width, fit.height)) {
        DrawThumbnail(&page, &thumb);
        std::filesystem::path target = Beside(path, L"_t.png");
        if (config.ThumbFolder) {
            const std::filesystem::path folder = path.parent_path() / WidePath(config.ThumbFolderName);
            NCreateDir(folder);
            target = folder / WidePath(FileNameWithoutExt(PathText(path)) + L".png");
        }
        SavePng24(target, &thumb, nullptr, nullptr);
    }
    // Reached whatever became of the image: true says only that thumbnails are on.
    return true;
}

std::wstring PageObjectText(const CMangaEngine& page) {
    std::wstring text;
    bool found = false;
    for (int i = 0; i < page.LayerCount(); ++i) {
        const CMangaLayer* layer = page.LayerAt(i);
        if (layer->type != LayerVector) continue;
        for (int j = 0; j < layer->vectors.count(); ++j) {
            const CMangaVector* object = layer->vectors.get(j);
            if (object->m_prop.m_type != VectorText) continue;
            for (int k = 0; k < object->m_text.LineNum(); ++k) {
                const std::wstring line = object->m_text.Line(k);
                if (line.empty()) continue;
                text += line + L"\n";
                found = true;
            }
            // An object with only empty lines still adds this feed, so found, not the length of
            // text, decides whether the page has any.
            text += L"\n";
        }
    }
    return found ? text : std::wstring();
}

bool SaveTextAuto(const CMainConfig& config, const CMangaEngine& page, const std::filesystem::path& path) {
    if (!config.TextSave) return false;
    const std::wstring text = PageObjectText(page);
    if (text.empty()) return false;
    std::string bytes = "\xFF\xFE";
    for (const wchar_t c : text) AppendUtf16LE(bytes, char32_t(c));
    return ReplaceFileContents(Beside(path, L"_t.txt"), bytes);
}

} // namespace kiln
