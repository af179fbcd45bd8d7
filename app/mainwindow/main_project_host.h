#pragma once
// The main window as the project window reaches it: its document windows, the open road for a
// page's document or a template, blank pages, the installed fonts, the export options and printing.
#include "app/projects/project_host.h"

class TMainForm;

namespace kiln {

class CMainProjectHost : public CProjectHost {
public:
    explicit CMainProjectHost(TMainForm& form) : m_form(form) {}

    std::vector<CDocument*> DocumentWindows() const override;
    void FocusDocument(CDocument* window) override;
    CDocument* OpenDocument(const std::wstring& path) override;
    CDocument* OpenTemplate(const std::filesystem::path& path) override;
    CDocument* CreateDocument(const TNewDocument& page) override;
    const CFontList& Fonts() const override;
    bool ProgressShown() const override;
    bool AskProjectPSDOption(int first, int last, TPSDOptionChoice* choice) override;
    TFormProjectWeb& FormProjectWeb() override;
    bool AskPrintOption(TRasterizeChoice* choice) override;
    bool PrintPage(QPrinter* printer, CMangaEngine& page, const CPrintOutInfo& info, int placement,
                   QPainter* job) override;

private:
    TMainForm& m_form;
};

} // namespace kiln
