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

class CFakeProjectHost : public CProjectHost {
public:
    CFakeProjectHost() { fonts.ListUpFonts(false); }
    std::vector<CDocument*> DocumentWindows() const override {
        std::vector<CDocument*> list;
        for (const auto& window : windows) list.push_back(&window->Document());
        return list;
    }
    void FocusDocument(CDocument* window) override { focused = window; }
    CDocument* OpenDocument(const std::wstring& path) override {
        CDocument* document = Add();
        document->Page().title = path;
        return document;
    }
    CDocument* OpenTemplate(const std::filesystem::path&) override { return Add(); }
    CDocument* CreateDocument(const TNewDocument& page) override {
        created = page;
        CDocument* window = Add();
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

    CDocument* Add() {
        windows.push_back(std::make_unique<CFakeDocWindow>(&log, "window" + std::to_string(windows.size())));
        // A window that keeps its floating work stops every save of its document.
        windows.back()->settles = saves;
        return &windows.back()->Document();
    }

    CallLog log;
    CFontList fonts;
    std::vector<std::unique_ptr<CFakeDocWindow>> windows;
    CDocument* focused = nullptr;
    // Whether the documents of windows made from now on can be saved.
    bool saves = true;
    TNewDocument created;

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
