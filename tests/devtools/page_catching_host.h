#pragma once
// A benchmark host without windows: it keeps the pages the runs open and answers each with a
// stand-in window pointer (never used as a window) or, when told, with none.
#include "app/devtools/dev_bench_host.h"
#include "core/control/marlet_manager.h"
#include "core/engine/manga_engine.h"

#include <memory>
#include <vector>

namespace kiln {

class CPageCatchingHost : public CDevBenchHost {
public:
    explicit CPageCatchingHost(bool windowOpens = true) : windowOpens(windowOpens) {}
    CDocument* ActiveDocument() const override { return nullptr; }
    CDocument* OpenPage(std::unique_ptr<CMangaEngine> page) override {
        pages.push_back(std::move(page));
        return windowOpens ? reinterpret_cast<CDocument*>(this) : nullptr;
    }
    void FormUpdate(int) override {}
    const MarletManager& Pages() const override { return *AM(); }
    std::filesystem::path SettingsFolder() const override { return {}; }

    std::vector<std::unique_ptr<CMangaEngine>> pages;
    bool windowOpens;
};

} // namespace kiln
