#pragma once
// The main window of the open tests: fake document windows that take the page a reader made
// with its path as their title, fixtures written by ImageMagick and by our own writers in a
// private folder, and what the windows and lists look like afterwards.
#include "app/i18n/message_tables.h"
#include "core/base/path_text.h"
#include "core/control/marlet_manager.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/fileio/wqd_save.h"
#include "core/fileio/wqd_save_info.h"
#include "core/fileio/wqm_save.h"
#include "main_form_fixture.h"

#include <QMdiArea>

namespace kiln {

class COpenedDocWindow : public CFakeDocWindow {
public:
    using CFakeDocWindow::CFakeDocWindow;
    void AdoptPage(std::unique_ptr<CMangaEngine> page, const std::wstring& path) override {
        if (page && !path.empty()) page->title = path;
        title = page ? page->title : L"Untitled";
        CFakeDocWindow::AdoptPage(std::move(page), path);
    }
};

class OpenFixture : public MainFormFixture {
protected:
    OpenFixture() {
        form.SetDocWindowMaker([this](CDocHost&) {
            auto* window = new COpenedDocWindow(&log, "Doc" + std::to_string(++made));
            windows.push_back(window);
            return window;
        });
        services.answer = DA_OK;
        // The settings folder, the settings and the recent lists.
        EXPECT_TRUE(form.FormCreate());
    }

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

    int WindowCount() const { return static_cast<int>(form.MDIClient()->subWindowList().size()); }
    COpenedDocWindow* Last() const {
        return windows.empty() ? nullptr : static_cast<COpenedDocWindow*>(windows.back());
    }
    std::vector<std::wstring> Recent() const {
        auto& list = const_cast<TMainForm&>(form).RecentFiles();
        return {list.entries.begin(), list.entries.begin() + list.count};
    }
    std::wstring LastMessage() const { return services.messages.empty() ? L"" : services.messages.back(); }

    test::TempFolder files;
};

} // namespace kiln
