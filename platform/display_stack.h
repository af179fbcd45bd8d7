#pragma once
// A short list of window bitmaps with the places they go, in push order.
#include "core/base/nrect.h"

#include <vector>

namespace kiln {

class CImageViewWin32;

struct TDisplayStack {
    CImageViewWin32* view; // not owned
    int x, y, width, height;
};

class CDisplayStack {
public:
    static constexpr int kCapacity = 32;
    // Ignored once kCapacity entries are held.
    void Push(CImageViewWin32* view, int x, int y, int width, int height);
    // The union of every entry's rectangle; the null rectangle for an empty list.
    NRECT Rect() const;
    // The first entry's bitmap, null for an empty list.
    CImageViewWin32* View() const { return m_entries.empty() ? nullptr : m_entries.front().view; }
    int Size() const { return static_cast<int>(m_entries.size()); }
    const TDisplayStack& operator[](int i) const { return m_entries[i]; }
    void Clear() { m_entries.clear(); }

private:
    std::vector<TDisplayStack> m_entries;
};

} // namespace kiln
