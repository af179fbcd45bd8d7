#pragma once
// A document window for the save tests: a real page and undo history behind a fake window, a
// fake main window that records what a save tells it, scripted message boxes and option
// dialogs, and a private folder to save into.
#include "app/document/doc_paths.h"
#include "app/document/doc_save.h"
#include "app/document/document.h"
#include "app/document/save_option_dialogs.h"
#include "base/test_files.h"
#include "core/base/system_services.h"
#include "core/control/marlet_manager.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_undo.h"
#include "fake_document_window.h"

#include <cwctype>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kiln {

// Message boxes answered from a queue (OK when it is empty), each shown text kept.
class CScriptedMessages : public CSystemServices {
public:
    CScriptedMessages() { NSetSystemServices(this); }
    ~CScriptedMessages() override { NSetSystemServices(nullptr); }

    TDialogAnswer MessageBox(const std::wstring&, const std::wstring& text, TDialogType,
                             TDialogButton) override {
        texts.push_back(text);
        if (onMessage) onMessage(text);
        if (answers.empty()) return DA_OK;
        const TDialogAnswer answer = answers.front();
        answers.pop_front();
        return answer;
    }
    bool ChooseColor(uint32_t*) override { return false; }
    std::filesystem::path ChooseFolder(const std::wstring&) override { return {}; }
    std::vector<NRECT> Monitors() override { return {}; }

    std::deque<TDialogAnswer> answers;
    std::vector<std::wstring> texts;
    std::function<void(const std::wstring&)> onMessage;
};

// The option dialogs: each call records what it was prepared with and answers with the script.
class CScriptedOptionDialogs : public CSaveOptionDialogs {
public:
    bool ExportDialog(TExportChoice& choice) override {
        exportAsked.push_back(choice);
        if (onExport) onExport();
        if (!exportOk) return false;
        if (exportAlpha >= 0) choice.alpha = exportAlpha != 0;
        if (exportQuality > 0) choice.quality = exportQuality;
        return true;
    }
    bool PSDOptionDialog(const TPSDOptionRequest& request, TPSDOptionChoice& choice) override {
        psdAsked.push_back(request);
        if (!psdOk) return false;
        choice = psdChoice;
        return true;
    }

    bool exportOk = true;
    // -1 keeps the box as prepared; 0 or 1 unticks or ticks it.
    int exportAlpha = -1;
    // 0 keeps the slider.
    int exportQuality = 0;
    std::vector<TExportChoice> exportAsked;
    std::function<void()> onExport;
    bool psdOk = true;
    TPSDOptionChoice psdChoice;
    std::vector<TPSDOptionRequest> psdAsked;
};

class CFakeSaveHost : public CFakeDocHost {
public:
    void RefreshAll() override { ++refreshes; }
    void LockRelease(const std::wstring& path) override { calls.push_back(L"release " + path); }
    void LockAdd(const std::wstring& path) override { calls.push_back(L"lock " + path); }
    void AddRecent(const std::wstring& path) override { calls.push_back(L"recent " + path); }
    void AutoSaveClean(const std::string& id, bool removeFolder) override {
        calls.push_back(L"clean " + std::wstring(id.begin(), id.end()) + (removeFolder ? L" folder" : L""));
    }
    bool ProjectPageIncluded(const std::wstring& path) const override { return path == projectPage; }
    void UpdateProjectThumb(const std::wstring& path) override { calls.push_back(L"thumb " + path); }
    bool SaveWQMFast() const override { return fast; }
    CSaveOptionDialogs& SaveOptionDialogs() override { return dialogs; }

    bool Called(const std::wstring& call) const {
        for (const std::wstring& c : calls)
            if (c == call) return true;
        return false;
    }

    std::wstring projectPage;
    bool fast = false;
    int refreshes = 0;
    std::vector<std::wstring> calls;
    CScriptedOptionDialogs dialogs;
};

// A save test: the window, the shell, the message boxes and a folder to write into.
class DocSaveTest : public ::testing::Test {
protected:
    DocSaveTest() {
        save.SetDriveCheck([](const std::filesystem::path&) { return true; });
        document.NewAutoSaveId(1700000000);
    }

    // A page of one layer of the type; its dpi set.
    void NewPage(int width, int height, TLayerType type, int dpi = 600) {
        document.Page().Initialize(width, height, type);
        document.Page().SetDpi(dpi);
    }
    std::wstring Path(const std::string& name) const { return PathText(folder / name); }
    bool Save(const std::string& name, bool* cancelled = nullptr) {
        bool ignored = false;
        const std::wstring path = Path(name);
        std::wstring ext = path.substr(path.rfind(L'.'));
        for (wchar_t& c : ext) c = wchar_t(std::towlower(c));
        return save.SaveProjectExt(path, ext, cancelled ? *cancelled : ignored, true);
    }

    test::TempFolder folder;
    CScriptedMessages messages;
    CFakeSaveHost host;
    CallLog calls;
    CFakeDocumentWindow window{&calls, "Document", host};
    CDocument& document = window.Document();
    CDocSave& save = document.Saver();
};

} // namespace kiln
