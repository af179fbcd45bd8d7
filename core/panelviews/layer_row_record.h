#pragma once
// Everything one row of the layer list is drawn from, taken from the page and the view's pointer
// and drag state at paint time. The row's picture is a function of this record and of the view's
// icons and sizes alone, so an equal record means the kept picture is still right.
#include "core/engine/layer_types.h"
#include "core/image/image32.h"
#include "core/image/image8.h"

#include <cstdint>
#include <cstring>
#include <string>

namespace kiln {

// A copy of a thumbnail that compares by its pixels; none taken compares equal to none.
template <class Image> struct TPictureCopy {
    Image image;
    bool taken = false;

    void Take(const Image& source) { taken = image.Copy(source); }
    // A blank of the source's size, for a thumbnail that is not drawn yet.
    void TakeBlank(const Image& source) {
        taken = image.Resize(source.width, source.height);
        if (taken) image.Fill(typename Image::PixelType{});
    }
    bool operator==(const TPictureCopy& other) const {
        const Image& a = image;
        const Image& b = other.image;
        if (taken != other.taken) return false;
        if (!taken) return true;
        if (a.width != b.width || a.height != b.height) return false;
        for (int y = 0; y < a.height; ++y)
            if (std::memcmp(a.PixelAddressNC(0, y), b.PixelAddressNC(0, y),
                            size_t(a.width) * sizeof(typename Image::PixelType)))
                return false;
        return true;
    }
};

struct TLayerRowRecord {
    // Geometry: the magnification, the surface width, the row's indentation and that of the row
    // above, its folder depth, and whether it is the list's bottom row (the only one that draws
    // its lower line).
    double mag = 1.0;
    int width = 0;
    int ofs = 0;
    int aboveOfs = 0;
    int depth = 0;
    bool clipped = false;
    bool bottom = false;
    bool detailView = true;
    int thumbSetting = 0;

    // The layer.
    TLayerType type = Layer32bpp;
    bool visible = true;
    bool folderOpen = true;
    bool masking = false;
    bool stencil = false;
    TBpp32 color{};
    bool draft = false;
    bool locked = false;
    std::wstring name;
    std::wstring detail;
    TPictureCopy<CImage32> thumb;
    TPictureCopy<CImage8> thumb8;

    // Selection and link state.
    bool selected = false;
    bool linked = false;
    // Pin icon 0 (the active layer's link group) or 1.
    int pin = 1;

    // Pointer and drag state.
    bool rowHover = false;
    bool eyeHover = false;
    bool linkHover = false;
    uint8_t folderOpacity = 255;
    bool thumbHover = false;
    bool thumbHoverShift = false;
    bool veiled = false;
    // Gear opacities: on the hover row (0 or 96) and on the active row (0, 210 or 255).
    uint8_t gearHover = 0;
    uint8_t gearActive = 0;

    bool operator==(const TLayerRowRecord&) const = default;
};

} // namespace kiln
