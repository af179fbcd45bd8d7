#pragma once
// What the benchmark window asks of the main window: the active document window, whose page
// and view the repaint runs time, and new document windows around pictures the experiments
// make. The main window implements it where it makes the benchmark window; tests plug in a fake.
#include "core/image/image_tile.h"

#include <filesystem>
#include <memory>

namespace kiln {

class CDocument;
class CMangaEngine;
class MarletManager;

class CDevBenchHost {
public:
    virtual ~CDevBenchHost() = default;

    // The active document window, or null.
    virtual CDocument* ActiveDocument() const = 0;
    // A new, active document window around the page, the panels refreshed; null, the page
    // dropped, when no window can be had.
    virtual CDocument* OpenPage(std::unique_ptr<CMangaEngine> page) = 0;
    // The panels the update bits name refresh from the active document, as after an edit.
    virtual void FormUpdate(int bits) = 0;
    // The maker of the pages the pictures open in.
    virtual const MarletManager& Pages() const = 0;
    // The program's settings folder, where runs leave their scratch files.
    virtual std::filesystem::path SettingsFolder() const = 0;
};

// The resolution the experiments' pictures open at.
inline constexpr int kPictureDpi = 600;

// A picture as a new document window at the resolution (0 or less: 600): a page holding a copy
// of it, made by the program's page maker; null when the page or the window cannot be had. A
// 64-bit picture becomes a 32-bit page.
CDocument* OpenPicture(CDevBenchHost& host, CImage32& picture, int dpi);
CDocument* OpenPicture(CDevBenchHost& host, CImageTile32& picture, int dpi);
CDocument* OpenPicture(CDevBenchHost& host, CImageTile8& picture, int dpi);
CDocument* OpenPicture(CDevBenchHost& host, CImageTile64& picture, int dpi);

} // namespace kiln
