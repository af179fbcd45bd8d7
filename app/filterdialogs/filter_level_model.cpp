/*
 * Turns the positions of two sliders into a level record, a gamma and the texts of the value
 * boxes, and paints the sliders with the histogram chart. Mouse calls are passed to the slider
 * they belong to; Record, Gamma and the texts then read the positions afresh, so no derived value
 * has to be kept in step. Only the constructor calls Draw here, so a caller that resets, recounts,
 * switches the chart or moves a handle calls it afterwards to bring the chart up to date.
 */
#include "app/filterdialogs/filter_level_model.h"

#include "core/engine/manga_layer.h"
#include "core/filters/histogram_chart.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace kiln {

namespace {

// The input handles of the black point, the middle grey and the white point.
constexpr int kBlackHandle = 0, kMiddleHandle = 1, kWhiteHandle = 2;
constexpr int kArrowWidth = 9, kArrowHeight = 19;

std::wstring Truncated(double v) {
    return std::to_wstring(int(v));
}

// The handle picture of both sliders, standing on their bottom edge: a grey arrow pointing up
// with a black edge (a tip, a stem marking the value, a foot to grab), on the pure blue the
// slider leaves transparent.
CImage32 HandleArrow() {
    // Rows 0 to 9 are three pixels wide, rows 10 to 14 widen from one pixel to nine, and rows 15
    // to 18 take the full width. Points outside the picture answer false, so pixels on its border
    // count as edge below.
    auto inside = [](int x, int y) {
        const int dx = std::abs(x - kArrowWidth / 2);
        if (y < 0 || y >= kArrowHeight || x < 0 || x >= kArrowWidth) return false;
        if (y < 10) return dx <= 1;
        if (y < 15) return dx <= y - 10;
        return true;
    };
    CImage32 arrow(kArrowWidth, kArrowHeight);
    for (int y = 0; y < kArrowHeight; ++y)
        for (int x = 0; x < kArrowWidth; ++x) {
            uint32_t colour = 0xFF0000FF; // left transparent by the slider
            if (inside(x, y)) {
                const bool edge =
                    !inside(x - 1, y) || !inside(x + 1, y) || !inside(x, y - 1) || !inside(x, y + 1);
                colour = edge ? 0xFF000000 : 0xFF909090;
            }
            arrow.PixelSet(x, y, Bpp32(colour));
        }
    return arrow;
}

} // namespace

CFilterLevelModel::CFilterLevelModel() : m_chart(kChartWidth, kChartHeight) {
    const CImage32 arrow = HandleArrow();
    // 21 - 19 - 1 = 1: one free row above the arrow and one below it.
    const int arrowTop = kSliderHeight - kArrowHeight - 1;
    m_input.InitPos(0, 0, kSliderWidth, kSliderHeight);
    m_input.InitRange(0, 255, 255);
    // The order of adding gives the indices that kBlackHandle, kMiddleHandle and kWhiteHandle
    // name.
    for (double v : {0.0, 128.0, 255.0}) {
        m_input.AddPos(v);
        m_input.AddArrow(arrow, arrowTop);
    }
    m_output.InitPos(0, 0, kSliderWidth, kSliderHeight);
    m_output.SetOrdered(false);
    m_output.InitRange(0, 255, 255);
    for (double v : {0.0, 255.0}) {
        m_output.AddPos(v);
        m_output.AddArrow(arrow, arrowTop);
    }
    // The output track shows the grey each position gives: black at 0, white at 256.
    CImage32& track = m_output.Background();
    for (int x = 0; x < track.width; ++x) {
        // Column 128 gets 128 * 255 / 256 = 127, and column 255 gets 254.
        const uint8_t v = uint8_t(x * 255 / 256);
        track.Fill(x, 0, 1, track.height, TBpp32{v, v, v, 255});
    }
    Draw();
}

void CFilterLevelModel::Reset() {
    m_input.SetPosForce(kBlackHandle, 0);
    m_input.SetPosForce(kMiddleHandle, 128);
    m_input.SetPosForce(kWhiteHandle, 255);
    m_output.SetPosForce(0, 0);
    m_output.SetPosForce(1, 255);
}

void CFilterLevelModel::CountHistograms(CMangaLayer* layer) {
    // Cleared before the null check, so that without a layer the counts of an earlier one do not
    // stay on the chart.
    for (THistogram& bins : m_hist) bins.fill(0);
    if (!layer) return;
    layer->UpdateHistogram();
    m_hist = layer->histogram;
}

void CFilterLevelModel::SetChartMode(int mode) {
    // Any other number, -1 included, leaves the mode as it is.
    if (mode == LevelChartCombined || mode == LevelChartChannels) m_mode = TLevelChartMode(mode);
}

double CFilterLevelModel::Gamma() const {
    const double lo = m_input.Pos(kBlackHandle), middle = m_input.Pos(kMiddleHandle),
                 hi = m_input.Pos(kWhiteHandle) + 1;
    if (std::abs(int((hi + lo) * 0.5) - int(middle)) < 2) return 1.0;
    const double t = (middle - lo) / (hi - lo);
    // Both halves meet at 1. With black 0 and white 255, middle 64 gives t = 0.25 and gamma 0.5;
    // middle 192 gives t = 0.75 and gamma 3.
    return t < 0.5 ? 2 * t : (t - 0.5) * 8 + 1;
}

TLevelTableInfo CFilterLevelModel::Record() const {
    TLevelTableInfo info;
    info.inputBlack = int(m_input.Pos(kBlackHandle));
    info.inputMiddle = int(m_input.Pos(kMiddleHandle));
    info.inputWhite = int(m_input.Pos(kWhiteHandle));
    info.outputBlack = int(m_output.Pos(0));
    info.outputWhite = int(m_output.Pos(1));
    // Worked out from the slider positions themselves, not from the truncated numbers above.
    info.gamma = Gamma();
    return info;
}

std::wstring CFilterLevelModel::InputText(int handle) const {
    return Truncated(m_input.Pos(handle));
}

std::wstring CFilterLevelModel::OutputText(int handle) const {
    return Truncated(m_output.Pos(handle));
}

std::wstring CFilterLevelModel::GammaText(const std::wstring& word) const {
    char digits[32];
    // to_chars writes a dot whatever the locale, and a gamma of at most 5 needs four characters.
    const auto end = std::to_chars(digits, digits + sizeof digits, Gamma(), std::chars_format::fixed, 2).ptr;
    return word + L": " + std::wstring(digits, end);
}

void CFilterLevelModel::KeepMiddle() {
    // Dragging the middle handle itself must not recentre it, or the gamma could not be changed.
    if (m_input.Dragging() && m_input.DragIndex() != kMiddleHandle) m_input.SetMiddle(kMiddleHandle);
}

void CFilterLevelModel::InputDown(int x, int y) {
    m_input.OnMouseDown(x, y);
    KeepMiddle();
}

bool CFilterLevelModel::InputMove(int x, int y) {
    m_input.OnMouseMove(x, y);
    // After the move, so that the middle is taken from the new end position.
    KeepMiddle();
    return m_input.Dragging();
}

void CFilterLevelModel::OutputDown(int x, int y) {
    m_output.OnMouseDown(x, y);
}

bool CFilterLevelModel::OutputMove(int x, int y) {
    m_output.OnMouseMove(x, y);
    return m_output.Dragging();
}

void CFilterLevelModel::Up(int x, int y) {
    // The release goes to both sliders, so the caller need not know which one was pressed.
    m_input.OnMouseUp(x, y);
    m_output.OnMouseUp(x, y);
}

void CFilterLevelModel::Draw() {
    m_input.UpdateView();
    m_output.UpdateView();
    const int lo = int(m_input.Pos(kBlackHandle)), hi = int(m_input.Pos(kWhiteHandle) + 1);
    if (m_mode == LevelChartCombined)
        DrawHistogram(m_hist[0], m_chart, 1.0, Bpp32(0xFF000000), lo, hi);
    else
        DrawHistogram(m_hist[1], m_hist[2], m_hist[3], m_chart, 1.0, lo, hi);
}

} // namespace kiln
