#pragma once
// The open road without a main window: fake document windows that take the page a reader made
// with its path as their title, made by a fake workspace; a fake host holding the settings and
// taking real lock files; fixtures written by ImageMagick and by our own writers in a private
// folder, and what the windows and lists look like afterwards.
#include "answering_services.h"
#include "app/i18n/message_tables.h"
#include "app/mainwindow/open/open_road.h"
#include "base/test_files.h"
#include "core/base/path_text.h"
#include "core/base/system_services.h"
#include "core/control/marlet_manager.h"
#include "core/control/progress_hooks.h"
#include "core/engine/font_list.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/fileio/lock_info.h"
#include "core/fileio/wqd_save.h"
#include "core/fileio/wqd_save_info.h"
#include "core/fileio/wqm_save.h"
#include "document/fake_doc_host.h"
#include "fake_doc_window.h"
#include "platform/qt_test_app.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace kiln {

// A workspace of top-level fake document windows, the last made the active one.
class CFakeWorkspace : public CDocWindowFactory {
public:
    explicit CFakeWorkspace(CallLog* log) : m_log(log) {}
    ~CFakeWorkspace() override {
        for (CFakeDocWindow* window : windows) delete window;
    }
    CDocument* AddDocWindow() override {
        auto* window = new CFakeDocWindow(m_log, "Doc" + std::to_string(windows.size() + 1));
        windows.push_back(window);
        window->FormCreate();
        return &window->Document();
    }
    void SetChildViewSetting(CDocument* window) override {
        window->FirstView(false);
        window->SetReady();
    }
    std::vector<CDocument*> DocWindows() const override {
        std::vector<CDocument*> documents;
        for (CFakeDocWindow* window : windows) documents.push_back(&window->Document());
        return documents;
    }
    CDocument* ActiveDocWindow() const override {
        return windows.empty() ? nullptr : &windows.back()->Document();
    }

    std::vector<CFakeDocWindow*> windows;

private:
    CallLog* m_log;
};

// The settings, the relayouts and the lock files the road asks the main window for.
class COpenHost : public CFakeDocHost {
public:
    void RefreshAll() override { ++refreshes; }
    void LockAdd(const std::wstring& path) override { lock.LockAdd(settingsFolder, path); }
    void LockRelease(const std::wstring& path) override { lock.LockRelease(settingsFolder, path); }

    CLockInfo lock;
    int refreshes = 0;
};

// The progress window with its Cancel pressed before the reader's first report.
class CCancelledProgress : public CProgressWindow {
public:
    void Initialize() override { ++reads; }
    void SetCancelEnabled(bool enabled) override { cancellable = enabled; }
    void Show() override {}
    void Hide() override {}
    bool Visible() const override { return false; }
    void ProcessMessages() override {}
    bool Report(const CProgressCallbackInfo&) override { return false; }

    int reads = 0;
    bool cancellable = false;
};

// A progress window that does something of its own at its first report, while the read runs.
class CProgressDuringRead : public CCancelledProgress {
public:
    bool Report(const CProgressCallbackInfo&) override {
        if (std::function<void()> once = std::move(duringRead)) once();
        duringRead = nullptr;
        return true;
    }
    std::function<void()> duringRead;
};

class OpenFixture : public ::testing::Test {
protected:
    OpenFixture() {
        TestApp();
        NSetSystemServices(&services);
        services.answer = DA_OK;
        host.settingsFolder = settings.path();
        fonts.ListUpFonts(true);
        road.RecentFiles().Initialize(&host.config.config, kRecentFileCapacity, "Config", "MRUFiles");
        road.RecentFolders().Initialize(&host.config.config, kRecentFolderCapacity, "Config", "MRUFolders");
    }
    ~OpenFixture() override { NSetSystemServices(nullptr); }

    std::wstring Path(const std::string& name) const { return PathText(files / name); }
    // An ImageMagick command line with OUT for the file.
    std::wstring Magick(const std::string& name, const std::string& command) const {
        const std::string out = (files / name).string();
        std::string line = command;
        line.replace(line.find("OUT"), 3, "'" + out + "'");
        EXPECT_EQ(std::system(line.c_str()), 0) << line;
        return Path(name);
    }
    std::wstring Write(const std::string& name, const std::string& bytes) const {
        test::WriteBytes(files / name, std::vector<unsigned char>(bytes.begin(), bytes.end()));
        return Path(name);
    }
    // A page of two 32-bit layers written by our native writers.
    std::unique_ptr<CMangaEngine> TwoLayerPage() const {
        std::unique_ptr<CMangaEngine> page = AM()->CreateCore(64, 48, Layer32bpp, 600);
        int index = 0;
        EXPECT_TRUE(page && page->AddLayer32(&index, false, false));
        return page;
    }
    std::wstring WriteWqm(const std::string& name) const {
        auto page = TwoLayerPage();
        CWQDSaveInfo info;
        EXPECT_TRUE(SaveWQMProject(page.get(), files / name, &info));
        return Path(name);
    }
    std::wstring WriteWqd(const std::string& name) const {
        auto page = TwoLayerPage();
        CWQDSaveInfo info;
        EXPECT_TRUE(SaveWQDProject(page.get(), files / name, &info));
        return Path(name);
    }

    int WindowCount() const { return static_cast<int>(workspace.windows.size()); }
    CFakeDocWindow* Last() const { return workspace.windows.empty() ? nullptr : workspace.windows.back(); }
    std::vector<std::wstring> Recent() {
        CMRU& list = road.RecentFiles();
        return {list.entries.begin(), list.entries.begin() + list.count};
    }
    std::wstring LastMessage() const { return services.messages.empty() ? L"" : services.messages.back(); }

    CAnsweringServices services;
    test::TempFolder settings;
    test::TempFolder files;
    CallLog log;
    CFakeWorkspace workspace{&log};
    std::vector<CFakeDocWindow*>& windows = workspace.windows;
    COpenHost host;
    CLockInfo& lock = host.lock;
    CFontList fonts;
    COpenRoad road{workspace, host, fonts, host.lock, *AM()};
};

} // namespace kiln
