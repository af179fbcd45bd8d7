#pragma once
// What the project window asks of the main window: the open document windows, opening a page's
// document or a template into a new one, making a blank page, the installed fonts its page
// numbers are set in, and the option dialogs and the printing its exports share with the main
// window's own commands. The main window implements it; the project window never includes it.
#include <filesystem>
#include <string>
#include <vector>

class QPainter;
class QPrinter;
class TFormProjectWeb;

namespace kiln {

class CDocument;
class CFontList;
class CMangaEngine;
class CPrintOutInfo;
struct TNewDocument;
struct TPSDOptionChoice;
struct TRasterizeChoice;

class CProjectHost {
public:
    virtual ~CProjectHost() = default;

    // The open document windows in the main window's order.
    virtual std::vector<CDocument*> DocumentWindows() const = 0;
    // The window becomes the active one.
    virtual void FocusDocument(CDocument* window) = 0;
    // The file opened into a new document window, kept out of the recent lists; null when it
    // could not be opened (the main window has said why).
    virtual CDocument* OpenDocument(const std::wstring& path) = 0;
    // A new "Untitled" document window with a copy of the template; null when it cannot be read.
    virtual CDocument* OpenTemplate(const std::filesystem::path& path) = 0;
    // A new document window with a blank page; null when the page cannot be had.
    virtual CDocument* CreateDocument(const TNewDocument& page) = 0;
    virtual const CFontList& Fonts() const = 0;
    // While the progress window shows the project cannot be closed.
    virtual bool ProgressShown() const = 0;

    // The PSD options for the project's pages first..last; false on Cancel.
    virtual bool AskProjectPSDOption(int first, int last, TPSDOptionChoice* choice) = 0;
    // The web-size export options, shared with the main window's settings.
    virtual TFormProjectWeb& FormProjectWeb() = 0;
    // How printed pages are flattened (grey only); false on Cancel.
    virtual bool AskPrintOption(TRasterizeChoice* choice) = 0;
    // One page printed into the job the painter has begun on the printer; false, the artist
    // told, when it could not be.
    virtual bool PrintPage(QPrinter* printer, CMangaEngine& page, const CPrintOutInfo& info, int placement,
                           QPainter* job) = 0;
};

} // namespace kiln
