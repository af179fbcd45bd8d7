#include "app/filterdialogs/balance_sliders.h"

#include "core/image/pixel_math.h"

namespace kiln {

namespace {

// The colours at the slider ends, left then right.
constexpr TBpp32 kEnds[CBalanceSliders::kCount][2] = {
    {Bpp32(0xFF00FFFF), Bpp32(0xFFFF0000)},
    {Bpp32(0xFFFF00FF), Bpp32(0xFF00FF00)},
    {Bpp32(0xFFFFFF00), Bpp32(0xFF0000FF)},
};

// A pale ramp from one end's colour through white to the other's, so the slider says which way
// tints what.
void PaintRamp(CImage32& background, TBpp32 left, TBpp32 right) {
    const int w = background.width;
    for (int x = 0; x < w; ++x) {
        const int t = (2 * x - (w - 1)) * 255 / (w - 1); // -255 .. 255
        const TBpp32 end = t < 0 ? left : right;
        const int k = (t < 0 ? -t : t) / 2; // at most half the colour
        const auto mix = [k](int c) { return uint8_t(Div255(c * k + 255 * (255 - k))); };
        const TBpp32 c{mix(end.b), mix(end.g), mix(end.r), 255};
        for (int y = 0; y < background.height; ++y) *background.PixelAddressNC(x, y) = c;
    }
}

// The handle: a dark stem ending in a triangle that points down at the value, on the key blue
// that the bar leaves transparent.
CImage32 ArrowPicture() {
    CImage32 arrow(9, 19);
    arrow.Fill(Bpp32(0xFF0000FF));
    for (int y = 0; y < 19; ++y) {
        const int half = y < 5 ? 4 - y : 0;
        for (int x = 4 - half; x <= 4 + half; ++x) *arrow.PixelAddressNC(x, 18 - y) = Bpp32(0xFF202020);
    }
    return arrow;
}

} // namespace

CBalanceSliders::CBalanceSliders() {
    const CImage32 arrow = ArrowPicture();
    for (int i = 0; i < kCount; ++i) {
        CMultiTrackBar& bar = m_bars[size_t(i)];
        bar.InitPos(0, 0, kWidth, kHeight);
        bar.InitRange(-255, 255, 255);
        bar.AddPos(0);
        bar.AddArrow(arrow, 1);
        PaintRamp(bar.Background(), kEnds[i][0], kEnds[i][1]);
        bar.UpdateView();
    }
}

void CBalanceSliders::Press(int i, int x, int y) {
    Bar(i).OnMouseDown(x, y);
    Move(i, x, y);
}

void CBalanceSliders::Move(int i, int x, int y) {
    if (!several && Bar(i).Dragging())
        for (int other = 0; other < kCount; ++other)
            if (other != i) Bar(other).SetPos(0, 0);
    Bar(i).OnMouseMove(x, y);
}

bool CBalanceSliders::Release(int i, int x, int y) {
    const bool dragged = Bar(i).Dragging();
    Bar(i).OnMouseUp(x, y);
    return dragged;
}

void CBalanceSliders::Reset() {
    for (CMultiTrackBar& bar : m_bars) bar.SetPos(0, 0);
}

TColorBalance CBalanceSliders::GetBalance() const {
    TColorBalance b;
    const int s[kCount] = {Value(0), Value(1), Value(2)};
    (s[0] < 0 ? b.cyan : b.red) = s[0] < 0 ? -s[0] : s[0];
    (s[1] < 0 ? b.magenta : b.green) = s[1] < 0 ? -s[1] : s[1];
    (s[2] < 0 ? b.yellow : b.blue) = s[2] < 0 ? -s[2] : s[2];
    return b;
}

} // namespace kiln
