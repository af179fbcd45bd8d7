/*
 * Composites each animation frame of a page and saves it as a numbered PNG. The existence check
 * and the writer both build names with FramePngPath, so they agree on the files as long as the
 * count given is the number of frames. The writer does not look for existing files, so the check
 * has to come first.
 */
#include "app/mainwindow/commands/frame_png_export.h"

#include "core/engine/manga_engine.h"
#include "core/engine/manga_engine_animation.h"
#include "core/engine/manga_engine_raster.h"
#include "core/image/image_tile_filter.h"
#include "core/image/png_save.h"

#include <string>

namespace kiln {

std::filesystem::path FramePngPath(const std::filesystem::path& folder, int frame) {
    std::string name = std::to_string(frame);
    // The size test matters, as 3 minus a longer unsigned size would wrap round.
    if (name.size() < 3) name.insert(0, 3 - name.size(), '0');
    return folder / (name + ".png");
}

std::filesystem::path FirstExistingFramePng(const std::filesystem::path& folder, int count) {
    for (int frame = 0; frame < count; ++frame) {
        std::filesystem::path file = FramePngPath(folder, frame);
        std::error_code error;
        // With the error code a failed query counts as no file instead of throwing.
        if (std::filesystem::exists(file, error)) return file;
    }
    return {};
}

std::vector<std::filesystem::path> WriteFramePngs(CMangaEngine& page, const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> failed;
    const std::vector<int> frames = page.animationPart->GetFrameLayerIndex();
    for (size_t frame = 0; frame < frames.size(); ++frame) {
        const std::filesystem::path file = FramePngPath(folder, int(frame));
        CImageTile32 image;
        bool written = page.rasterPart->RasterizeFolder(&image, page.LayerAt(frames[frame]));
        if (written && !page.checkerBG) FilterEveryCell(image, FilterUnder, page.bgColor);
        written = written && SavePng32(file, &image, nullptr, nullptr, page.Dpi());
        if (!written) failed.push_back(file);
    }
    return failed;
}

} // namespace kiln
