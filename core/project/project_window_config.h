#pragma once
// The project window's settings, folder "ProjectWindow": its place and size, the thumbnail size
// and the export choices of its menu. Without a stored left edge nothing else is taken: the
// window then starts at its default place with the default thumbnails.
#include <optional>

namespace kiln {

class CConfigFile;

struct TProjectWindowConfig {
    // Present only once the window was placed by the user (a stored "Left").
    std::optional<int> left;
    std::optional<int> top;
    std::optional<int> width;
    std::optional<int> height;
    // One of the view's thumbnail sizes, or none.
    std::optional<int> thumbSize;
    std::optional<bool> exportEmpty;
    // 3 for three-digit export names; any other stored value keeps four.
    std::optional<int> exportDigit;
};

TProjectWindowConfig ReadProjectWindowConfig(CConfigFile& config);
void WriteProjectWindowConfig(CConfigFile& config, int left, int top, int width, int height, int thumbSize,
                              bool exportEmpty, int exportDigit);

} // namespace kiln
