/*
 * ViewFixture joins a settings object, a page and a view of chosen sizes, so a test can call the
 * view at once. The two fakes draw nothing. They override the virtual calls of the window and
 * scroll bar interfaces and keep the arguments in public fields, which a test reads afterwards.
 */
#pragma once
// A page with the program's settings bound to a view, and stand-ins for the document window
// and its scroll bars that record what the view asks of them.
#include "core/base/scroll_bar_field.h"
#include "core/base/view_window.h"
#include "core/control/manga_system.h"
#include "core/engine/manga_engine.h"
#include "core/view/manga_view.h"

#include <vector>

namespace kiln::test {

struct ViewFixture {
    ViewFixture(int pageW, int pageH, int clientW, int clientH) {
        page.Initialize(pageW, pageH);
        view.Initialize(&page);
        view.ResizeView(clientW, clientH);
    }
    CMangaSystem system;
    // Members are built in declaration order, so system exists before page takes its address, and
    // view is destroyed before both.
    CMangaEngine page{nullptr, &system};
    CMangaView view;
};

class FakeWindow : public CViewWindow {
public:
    void Present(const TWindowPixels& bitmap, const NRECT& area) override {
        areas.push_back(area);
        last = bitmap;
    }
    // One entry per Present call, in call order, while last holds just the newest bitmap.
    std::vector<NRECT> areas;
    TWindowPixels last;
};

class FakeScrollBar : public CScrollBarField {
public:
    void SetRange(int min, int max) override {
        minimum = min;
        maximum = max;
    }
    void SetPageSize(int p) override { page = p; }
    void SetSteps(int s, int l) override {
        smallChange = s;
        largeChange = l;
    }
    int Position() const override { return position; }
    void SetPosition(int p) override {
        position = p;
        // Counts repeated sets of an equal position too.
        ++positionSets;
    }
    void SetVisible(bool v) override { visible = v; }
    void SetEnabled(bool e) override { enabled = e; }
    bool Enabled() const override { return enabled; }
    int Maximum() const override { return maximum; }
    int PageSize() const override { return page; }

    // -1 shows that a setter has not been called yet.
    int minimum = -1, maximum = -1, page = -1, smallChange = -1, largeChange = -1, position = 0;
    int positionSets = 0;
    bool visible = false;
    bool enabled = true;
};

} // namespace kiln::test
