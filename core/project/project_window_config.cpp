/*
 * Loads and stores the project window's settings as entries of one configuration folder. Reading
 * yields an empty optional for a setting that could not be fetched, so the caller can tell it from
 * a stored zero or false. Writing stores the full set, including the left edge that a later read
 * checks first.
 */
#include "core/project/project_window_config.h"

#include "core/base/config_file.h"
#include "core/project/manga_project_view.h"

namespace kiln {

namespace {

constexpr char kFolder[] = "ProjectWindow";

std::optional<int> Num(CConfigFile& config, const char* key) {
    int value = 0;
    if (!ConfigGetNum(config, kFolder, key, value)) return std::nullopt;
    return value;
}

} // namespace

TProjectWindowConfig ReadProjectWindowConfig(CConfigFile& config) {
    TProjectWindowConfig read;
    read.left = Num(config, "Left");
    if (!read.left) return read;
    read.top = Num(config, "Top");
    read.width = Num(config, "Width");
    read.height = Num(config, "Height");
    // A number that is not one of the view's thumbnail sizes leaves thumbSize empty, just as a
    // missing entry does.
    if (const auto size = Num(config, "ProjectThumbSize"); size && CMangaProjectView::IsThumbSize(*size))
        read.thumbSize = size;
    if (bool empty = false; ConfigGetBool(config, kFolder, "ProjectEmpty", empty)) read.exportEmpty = empty;
    read.exportDigit = Num(config, "ExportDigit");
    return read;
}

void WriteProjectWindowConfig(CConfigFile& config, int left, int top, int width, int height, int thumbSize,
                              bool exportEmpty, int exportDigit) {
    ConfigSetNum(config, kFolder, "Left", left);
    ConfigSetNum(config, kFolder, "Top", top);
    ConfigSetNum(config, kFolder, "Width", width);
    ConfigSetNum(config, kFolder, "Height", height);
    ConfigSetNum(config, kFolder, "ProjectThumbSize", thumbSize);
    ConfigSetBool(config, kFolder, "ProjectEmpty", exportEmpty);
    ConfigSetNum(config, kFolder, "ExportDigit", exportDigit);
}

} // namespace kiln
