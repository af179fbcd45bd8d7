#pragma once
// A stand-in main window for the project window's tests: document windows that save for real,
// the installed fonts, the export dialogs answered as a test sets them, and the pages printed
// noted by their size.
#include "app/dialogs/rasterize_options.h"
#include "app/document/save_option_dialogs.h"
#include "app/projects/form_project_web.h"
#include "app/projects/project_host.h"
#include "core/base/config_file.h"
#include "core/base/path_text.h"
#include "core/engine/font_list.h"
#include "core/fileio/wqd_save_info.h"
#include "core/fileio/wqm_save.h"
#include "mainwindow/fake_doc_window.h"

#include <memory>
#include <string>
#include <vector>

namespace kiln {

// A document window whose save writes the page for real.
class CSavingDocWindow : public CFakeDocWindow {
public:
    CSavingDocWindow(CallLog* log, std::string name) : CFakeDocWindow(log, std::move(name)) {}
    bool SaveProject(const std::wstring& path, bool addRecent) override {
        CFakeDocWindow::SaveProject(path, addRecent);
        CWQDSaveInfo info;
        return saves && SaveWQMProject(&Page(), WidePath(path), &info);
    }
};

class CFakeProjectHost : public CProjectHost {
public:
    CFakeProjectHost() { fonts.ListUpFonts(false); }
    std::vector<CDocWindow*> DocumentWindows() const override {
        std::vector<CDocWindow*> list;
        for (const auto& window : windows) list.push_back(window.get());
        return list;
    }
    void FocusDocument(CDocWindow* window) override { focused = window; }
    CDocWindow* OpenDocument(const std::wstring& path) override {
        CDocWindow* window = Add();
        static_cast<CFakeDocWindow*>(window)->title = path;
        return window;
    }
    CDocWindow* OpenTemplate(const std::filesystem::path&) override { return Add(); }
    CDocWindow* CreateDocument(const TNewDocument& page) override {
        created = page;
        CDocWindow* window = Add();
        window->Page().Initialize(page.width, page.height, Layer32bpp);
        return window;
    }
    const CFontList& Fonts() const override { return fonts; }
    bool ProgressShown() const override { return false; }
    bool AskProjectPSDOption(int first, int last, TPSDOptionChoice* choice) override {
        psdRange = {first, last};
        *choice = psdChoice;
        return psdAnswer;
    }
    TFormProjectWeb& FormProjectWeb() override { return web; }
    bool AskPrintOption(TRasterizeChoice* choice) override {
        choice->depth = 8;
        return printAnswer;
    }
    bool PrintPage(QPrinter*, CMangaEngine& page, const CPrintOutInfo&, int placement, QPainter*) override {
        printed.push_back({page.width, page.height, placement});
        return true;
    }

    CDocWindow* Add() {
        windows.push_back(
            std::make_unique<CSavingDocWindow>(&log, "window" + std::to_string(windows.size())));
        windows.back()->saves = saves;
        return windows.back().get();
    }

    CallLog log;
    CFontList fonts;
    std::vector<std::unique_ptr<CSavingDocWindow>> windows;
    CDocWindow* focused = nullptr;
    TNewDocument created;
    // Whether the windows made from now on save.
    bool saves = true;
    CConfigFile webConfig;
    TFormProjectWeb web{webConfig};
    // What the PSD options answer, and the page range they were offered.
    TPSDOptionChoice psdChoice;
    bool psdAnswer = true;
    std::vector<int> psdRange;
    bool printAnswer = true;
    // Width, height and placement of each page printed.
    std::vector<std::vector<int>> printed;
};

} // namespace kiln
