#pragma once
// What the project window asks of the main window: the open document windows, opening a page's
// document or a template into a new one, making a blank page, and the installed fonts its page
// numbers are set in. The main window implements it; the project window never includes it.
#include <filesystem>
#include <string>
#include <vector>

namespace kiln {

class CDocWindow;
class CFontList;
struct TNewDocument;

class CProjectHost {
public:
    virtual ~CProjectHost() = default;

    // The open document windows in the main window's order.
    virtual std::vector<CDocWindow*> DocumentWindows() const = 0;
    // The window becomes the active one.
    virtual void FocusDocument(CDocWindow* window) = 0;
    // The file opened into a new document window, kept out of the recent lists; null when it
    // could not be opened (the main window has said why).
    virtual CDocWindow* OpenDocument(const std::wstring& path) = 0;
    // A new "Untitled" document window with a copy of the template; null when it cannot be read.
    virtual CDocWindow* OpenTemplate(const std::filesystem::path& path) = 0;
    // A new document window with a blank page; null when the page cannot be had.
    virtual CDocWindow* CreateDocument(const TNewDocument& page) = 0;
    virtual const CFontList& Fonts() const = 0;
    // While the progress window shows the project cannot be closed.
    virtual bool ProgressShown() const = 0;
};

} // namespace kiln
