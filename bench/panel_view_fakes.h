#pragma once
// Stand-ins for the window a panel view presents to and the scroll bar it drives, so that a
// benchmark times the view's own drawing and nothing of a toolkit.
#include "core/base/scroll_bar_field.h"
#include "core/base/view_window.h"

#include <benchmark/benchmark.h>

namespace kiln {

class NullWindow : public CViewWindow {
public:
    void Present(const TWindowPixels& bitmap, const NRECT& area) override {
        benchmark::DoNotOptimize(bitmap.pixels);
        benchmark::DoNotOptimize(area);
    }
};

class CScrollPosition : public CScrollBarField {
public:
    void SetRange(int, int max) override { maximum = max; }
    void SetPageSize(int p) override { page = p; }
    void SetSteps(int, int) override {}
    int Position() const override { return position; }
    void SetPosition(int p) override { position = p; }
    void SetVisible(bool) override {}
    void SetEnabled(bool e) override { enabled = e; }
    bool Enabled() const override { return enabled; }
    int Maximum() const override { return maximum; }
    int PageSize() const override { return page; }

    int position = 0, maximum = 0, page = 0;
    bool enabled = false;
};

} // namespace kiln
