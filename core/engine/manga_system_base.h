#pragma once
// What a page asks of the program-wide view and system settings. The settings object lives in
// the control library, which the engine cannot see; it derives from this class, and the
// manager hands it to every page it creates. A page made without one (tests, tools) uses the
// defaults below.
namespace kiln {

class CMangaSystemBase {
public:
    // Side in pixels of the square that layer thumbnails fit in, when no settings are given.
    static constexpr int kDefaultLayerThumb = 36;

    virtual ~CMangaSystemBase() = default;
    // Side in pixels of the square that layer thumbnails fit in.
    virtual int LayerThumb() const = 0;
};

} // namespace kiln
