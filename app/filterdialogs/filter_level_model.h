#pragma once
// What the levels dialog decides, without Qt: the histogram of the active layer drawn above an
// input slider (black, middle and white handles) and an output slider (black and white handles,
// which may cross to invert), the gamma the middle handle stands for, the level record the
// preview and the run use, and the texts of the value boxes. The Qt form forwards the mouse of
// each slider's box here, shows the sliders' and the chart's surfaces and runs the preview.
#include "core/engine/histogram_counter.h"
#include "core/filters/filter_table_makers.h"
#include "core/image/image32.h"
#include "core/panelviews/multi_track_bar.h"

#include <array>
#include <string>

namespace kiln {

class CMangaLayer;

enum TLevelChartMode : int { LevelChartCombined = 0, LevelChartChannels = 1 };

class CFilterLevelModel {
public:
    static constexpr int kChartWidth = 256, kChartHeight = 100;
    static constexpr int kSliderWidth = 256, kSliderHeight = 21;

    CFilterLevelModel();

    // The handles back at 0 / 128 / 255 and 0 / 255.
    void Reset();
    // Recounts from the layer (null or a kind without pixels: empty histograms), from the first
    // mipmap level at most 1536 pixels on a side.
    void CountHistograms(CMangaLayer* layer);
    const std::array<THistogram, 4>& Histograms() const { return m_hist; }

    TLevelChartMode ChartMode() const { return m_mode; }
    // -1 keeps the mode last chosen.
    void SetChartMode(int mode);

    // The gamma of the input handles: 0 to 1 over the left half between black and white, 1 to 5
    // over the right half, exactly 1 within a pixel of the centre.
    double Gamma() const;
    // The record of the handles, the same for red, green and blue.
    TLevelTableInfo Record() const;

    // The value boxes: input 0..2 (black, middle, white), output 0..1; truncated values.
    std::wstring InputText(int handle) const;
    std::wstring OutputText(int handle) const;
    // word, ": " and the gamma with two decimals ("Gamma: 1.00").
    std::wstring GammaText(const std::wstring& word) const;

    // The mouse on either slider, in the slider's own pixels. Dragging an end handle of the
    // input keeps the middle handle half-way between them (gamma 1). Move answers whether a
    // handle is being dragged, that is whether the dialog follows it.
    void InputDown(int x, int y);
    bool InputMove(int x, int y);
    void OutputDown(int x, int y);
    bool OutputMove(int x, int y);
    void Up(int x, int y);

    // Redraws both sliders and the chart (clipped input ranges shaded).
    void Draw();
    CMultiTrackBar& Input() { return m_input; }
    CMultiTrackBar& Output() { return m_output; }
    const CImage32& Chart() const { return m_chart; }

private:
    void KeepMiddle();

    CMultiTrackBar m_input;
    CMultiTrackBar m_output;
    CImage32 m_chart;
    std::array<THistogram, 4> m_hist = {};
    TLevelChartMode m_mode = LevelChartCombined;
};

} // namespace kiln
