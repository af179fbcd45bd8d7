// TMainForm: a new document window from a template file, titled "Untitled".
#include "app/mainwindow/main_form.h"

#include "app/docwindow/doc_paths.h"
#include "app/i18n/message_tables.h"
#include "core/base/system_dialogs.h"
#include "core/control/marlet_manager.h"
#include "core/engine/manga_engine.h"
#include "core/fileio/wqm_open.h"

namespace {

constexpr int kReadFailed = 34;

} // namespace

bool TMainForm::OpenTemplate(const std::filesystem::path& path) {
    std::unique_ptr<kiln::CMangaEngine> page = kiln::AM() ? kiln::AM()->CreateCore() : nullptr;
    kiln::CWQDOpenInfo info;
    if (!page || !kiln::OpenWQMProject(page.get(), path, &m_fontList, &info, nullptr)) {
        kiln::ShowDialog(kiln::MainStr(kReadFailed) + L"\n\n" + path.wstring(), kiln::DT_Warning,
                         kiln::DB_OK);
        return false;
    }
    // A copy of the template, never saved: Save asks for a name, the first save stamps its
    // creation, and the template stays out of the recent lists.
    page->title = kiln::kUntitled;
    page->createTime = 0;
    kiln::CDocWindow* document = NewChildWithPage(std::move(page), std::wstring());
    if (!document) return false;
    SetChildViewSetting(document);
    document->FormResize();
    document->UpdateView();
    return true;
}
