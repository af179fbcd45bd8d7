#pragma once
// What the mosaic dialog decides, without Qt: the cell sizes (2 to 255), kept equal while they
// are linked, the selection rule, the cell sizes a preview at a smaller mipmap level uses, and
// when the canvas preview follows the sizes: once they have rested for half a second, and only
// for sizes other than the ones last previewed.
#include "app/filterdialogs/preview_debounce.h"

#include <cstdint>

namespace kiln {

class CMosaicSettings {
public:
    static constexpr int kMinSize = 2;
    static constexpr int kMaxSize = 255;
    static constexpr uint32_t kQuietMs = 500;

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    // Input at now: the size clamped, and the other one set to it while linked.
    void SetWidth(int width, uint32_t now);
    void SetHeight(int height, uint32_t now);
    bool linked = false;
    // 0 blends each pixel by its mask value, 1 (the default) takes or leaves whole cells.
    int mode = 1;

    // The dialog shows and previews at once: the sizes count as previewed.
    void Previewed() { m_debounce.Reset(Key()); }
    // At a timer tick: true when the preview is to run now.
    bool Tick(uint32_t now, bool previewChecked) { return m_debounce.Tick(now, Key(), previewChecked); }
    // A cell size at a preview scale (1, 1/2, 1/4 ...), truncated, at least 1.
    static int PreviewSize(int size, double scale);

private:
    int Key() const { return m_width * 256 + m_height; }

    int m_width = kMinSize;
    int m_height = kMinSize;
    CPreviewDebounce m_debounce{kQuietMs};
};

} // namespace kiln
