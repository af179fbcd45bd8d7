// COpenRoad: opening a file by its extension, the guards before reading it, and the steps after a
// successful open.
#include "app/mainwindow/open/open_road.h"

#include "app/document/doc_host.h"
#include "app/document/doc_paths.h"
#include "app/document/document.h"
#include "app/i18n/message_tables.h"
#include "app/layerpanels/opened_short_text.h"
#include "app/layerpanels/vector_read_text.h"
#include "app/mainwindow/open/file_types.h"
#include "core/base/manga_bench.h"
#include "core/base/path_text.h"
#include "core/base/system_dialogs.h"
#include "core/control/main_config.h"
#include "core/control/marlet_manager.h"
#include "core/engine/font_list.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_engine_cms.h"
#include "core/engine/manga_layer.h"
#include "core/fileio/image_auto.h"
#include "core/fileio/lock_info.h"
#include "core/fileio/lock_user.h"
#include "core/fileio/psd_open.h"
#include "core/fileio/psd_unsupported.h"
#include "core/fileio/psd_util.h"
#include "core/fileio/tiff_open.h"
#include "core/fileio/vector_layer_open.h"
#include "core/fileio/wqd_open.h"
#include "core/fileio/wqd_open_info.h"
#include "core/fileio/wqm_open.h"
#include "core/image/bitmap_open.h"
#include "core/image/image_tile.h"
#include "core/image/png_decode.h"

#include <QTimer>

#include <algorithm>
#include <filesystem>

namespace kiln {

namespace {

// Milliseconds between looks at whether another file's read has ended.
constexpr int kRetryAfterRead = 100;

// Replaces the last extension only: "page.wqdbin" with ".wqd" gives "page.wqd".
std::wstring WithExtension(const std::wstring& path, const char* extension) {
    return PathText(WidePath(path).replace_extension(extension));
}

// The error code overload keeps a failed lookup from throwing; such a path counts as not there.
bool Exists(const std::wstring& path) {
    std::error_code error;
    return std::filesystem::exists(WidePath(path), error);
}

} // namespace

COpenRoad::COpenRoad(CDocWindowFactory& windows, const TDocHost& host, CFontList& fonts,
                     const CLockInfo& lock, const MarletManager& pages)
    : m_windows(windows), m_host(host), m_fonts(fonts), m_lock(lock), m_pages(pages) {}

void COpenRoad::AfterSelectMenu() {
    if (m_afterSelectMenu) m_afterSelectMenu();
}

// No window is added for a null page. If the window cannot be made, the page is destroyed here
// with its pointer and null is returned.
CDocument* COpenRoad::NewChildWithPage(std::unique_ptr<CMangaEngine> page, const std::wstring& path) {
    CDocument* document = page ? m_windows.AddDocWindow() : nullptr;
    if (document) document->AdoptPage(std::move(page), path);
    return document;
}

// Runs the guards, hands the file to the reader for its extension, then to the automatic loader if
// that failed. The readers report back through two members besides their result: m_openCancelled
// ends the open silently, and m_openUnsupported replaces the general failure message.
bool COpenRoad::OpenProject(const std::wstring& path, bool remember, bool second) {
    // ReadOffThread runs an event loop, so a second open can arrive here before the first has
    // returned. False then only means not opened yet: the call repeats every 100 ms until
    // m_reading is cleared.
    if (m_reading) {
        // A file handed over while another is being read opens once that read has ended.
        QTimer::singleShot(kRetryAfterRead, &m_retries,
                           [this, path, remember, second] { OpenProject(path, remember, second); });
        return false;
    }
    // Cleared after the m_reading test, so that a postponed call does not wipe what the running
    // one has recorded.
    m_openCancelled = false;
    m_openUnsupported.clear();
    if (!Exists(path)) {
        ShowDialog(path + L"\n\n" + MainStr(32), DT_Warning, DB_OK);
        return false;
    }
    const std::wstring extension = LowerExt(path);
    // A brush script is handed to its installer and opens no document, hence false even when it
    // was installed.
    if (extension == L".bs") {
        if (m_installBrushScript) m_installBrushScript(path);
        return false;
    }
    // The name the document goes by: a pair opened through its binary half is its ".wqd", and
    // its lock is that name's.
    const std::wstring documentPath = extension == L".wqdbin" ? WithExtension(path, ".wqd") : path;
    // With locks on, the lock file is the only test and open titles are not compared. For
    // "page.wqdbin" the lock looked for is "page.wqd.lock"; answering OK opens the file in spite
    // of it.
    if (m_lock.enabled) {
        const std::wstring lockPath = documentPath + L".lock";
        if (Exists(lockPath) && ShowDialog(MainStr(6) + L"\n\n" + ReadLockUser(WidePath(lockPath)),
                                           DT_Warning, DB_OKCancel) != DA_OK)
            return false;
    } else if (AlreadyOpened(path) &&
               ShowDialog(path + L"\n\n" + MainStr(33), DT_Information, DB_OKCancel) != DA_OK) {
        return false;
    }

    bool success = false;
    if (extension == L".wqm") {
        success = OpenNative(path, remember);
    } else if (extension == L".wqd" || extension == L".wqdbin") {
        // The first check only proved that the chosen half exists. Each half is tested here so
        // that the message can name the one that is absent.
        if (!Exists(documentPath)) {
            ShowDialog(MainStr(42) + L"\n\n" + documentPath, DT_Warning, DB_OK);
            return false;
        }
        // Derived from the document's name, so the same two files are read whichever half was
        // chosen.
        const std::wstring binaryPath = WithExtension(documentPath, ".wqdbin");
        if (!Exists(binaryPath)) {
            ShowDialog(MainStr(43) + L"\n\n" + binaryPath, DT_Warning, DB_OK);
            return false;
        }
        success = OpenNativePair(documentPath, binaryPath, remember);
    } else if (extension == L".vov") {
        success = OpenVectorFile(path, remember);
    } else if (extension == L".psd") {
        success = OpenPsdFile(path, remember);
    } else if (extension == L".tif" || extension == L".tiff") {
        success = OpenTiffFile(path, remember);
    } else if (extension == L".png") {
        success = OpenPngFile(path, remember);
    } else if (extension == L".wqms") {
        // Projects open in the project window, which has its own recent-list step and messages;
        // until there is one, a project is a file the program cannot read.
        if (m_openProjectFile) return m_openProjectFile(path, remember);
    } else if (extension == L".bmp") {
        success = OpenBitmapFile(path, remember);
    }
    // A cancelled read is the artist's choice: nothing more is tried and nothing is said.
    if (m_openCancelled) return false;
    // Takes extensions without a branch above as well as files whose own reader failed. A ".psd"
    // goes straight to the failure message instead.
    if (!success && extension != L".psd") success = OpenAnyPicture(path, extension, remember);
    // Asked again because the automatic loader is a new read, which resets the flag and can itself
    // be cancelled.
    if (m_openCancelled) return false;

    if (!success) {
        // A reason left by the first reader outlives a failed second try, so a PNG that is too
        // large is still reported with its size.
        ShowDialog((m_openUnsupported.empty() ? MainStr(34) : m_openUnsupported) + L"\n\n" + path, DT_Warning,
                   DB_OK);
        return false;
    }
    // This keeps the path as it was chosen, while the recent lists get the name the page was
    // opened under: for a pair opened by its ".wqdbin", that is the ".wqd".
    if (remember) m_host.window.Config().LastOpenFile = path;
    // Under the name the window releases at close.
    if (m_lock.enabled) m_host.files.LockAdd(documentPath);
    return true;
}

// The reader fills the page and the record through references to these locals. That holds because
// ReadOffThread waits for the reader to end before it returns.
bool COpenRoad::OpenNative(const std::wstring& path, bool remember) {
    std::unique_ptr<CMangaEngine> page = m_pages.CreateCore();
    if (!page) return false;
    CWQDOpenInfo record;
    const bool read = ReadOffThread([&](TProgressCallback progress) {
        return OpenWQMProject(page.get(), WidePath(path), &m_fonts, &record, progress);
    });
    // Logged before the result is tested, so a failed or cancelled read also leaves its timings
    // and clears the counters.
    OpenWqmLog(record);
    if (!read) return false;
    return OpenedNativePage(std::move(page), record, path, remember);
}

bool COpenRoad::OpenNativePair(const std::wstring& xmlPath, const std::wstring& binaryPath, bool remember) {
    std::unique_ptr<CMangaEngine> page = m_pages.CreateCore();
    if (!page) return false;
    std::error_code error;
    // Without the size of the binary half the reader cannot be called, so a failure here ends the
    // open before any read starts.
    const auto size = std::filesystem::file_size(WidePath(binaryPath), error);
    if (error) return false;
    CWQDOpenInfo record;
    const bool read = ReadOffThread([&](TProgressCallback progress) {
        return OpenWQDProject(page.get(), WidePath(xmlPath), WidePath(binaryPath), 0,
                              static_cast<int64_t>(size), &m_fonts, &record, progress);
    });
    OpenWqmLog(record);
    if (!read) return false;
    return OpenedNativePage(std::move(page), record, xmlPath, remember);
}

bool COpenRoad::OpenedNativePage(std::unique_ptr<CMangaEngine> page, const CWQDOpenInfo& record,
                                 const std::wstring& path, bool remember) {
    // While the window is made and shows the page, the levels the read left are built.
    page->BuildLevelsInBackground();
    // The pointer is taken before the move empties the unique_ptr. It is used only after
    // OpenedPage has succeeded, when the document holds the page.
    CMangaEngine* opened = page.get();
    if (!OpenedPage(std::move(page), path, remember)) return false;
    FontCaution(*opened);
    TellOpenedShort(record, path);
    return true;
}

bool COpenRoad::OpenVectorFile(const std::wstring& path, bool remember) {
    // A small page with a vector layer is made first, because the reader needs a layer to fill.
    // The real size is known only after reading, so the page is resized within the same read.
    std::unique_ptr<CMangaEngine> page = m_pages.CreateCore(10, 10, LayerVector, 300);
    CMangaLayer* layer = page ? page->ActiveLayer() : nullptr;
    if (!layer) return false;
    TVectorLayerRead result;
    const bool read = ReadOffThread([&](TProgressCallback progress) {
        if (!OpenVectorLayer(layer, WidePath(path), &m_fonts, progress, &result)) return false;
        // The page the file was saved from; a file without a size keeps the small page.
        return result.width <= 0 || result.height <= 0 ||
               page->Resize(result.width, result.height, 0, true, progress);
    });
    if (!read) {
        // Without a reason the text stays empty and OpenProject shows its general message. After a
        // cancel the text may be set too, but OpenProject returns before using it.
        if (const std::wstring reason = VectorReadReason(result); !reason.empty())
            m_openUnsupported = MainStr(34) + L"\n" + reason;
        return false;
    }
    if (!OpenedPage(std::move(page), path, remember)) return false;
    // Objects that were left out do not make the open fail; they are listed once the page has its
    // window.
    if (const std::wstring passed = ObjectsLeftOutText(result.passedOver); !passed.empty())
        ShowDialog(passed + L"\n\n" + path, DT_Warning, DB_OK);
    return true;
}

bool COpenRoad::OpenPsdFile(const std::wstring& path, bool remember) {
    const std::filesystem::path file = WidePath(path);
    COpenPSDInfo options;
    // Asked before the read starts, since the answer is one of the reader's options and the dialog
    // belongs on the window's thread. Files that do not pass the grey check are read without the
    // question.
    if (CPSDUtil::CheckPSDGray(file) && ShowDialog(MainStr(21), DT_Information, DB_YesNo) == DA_Yes)
        options.greyAsInk = true;
    options.optimize = true;
    std::unique_ptr<CMangaEngine> page = m_pages.CreateCore();
    if (!page || !ReadOffThread([&](TProgressCallback progress) {
            return OpenPSD(file, page.get(), &options, progress);
        })) {
        // The reader leaves its findings in options, which is why they are read after
        // ReadOffThread has returned.
        m_openUnsupported = PSDUnsupportedText(options.unsupported);
        return false;
    }
    if (!OpenedPage(std::move(page), path, remember)) return false;
    // The warnings are bits and may be set together; each adds its own text under the shared
    // heading.
    if (options.warnings != 0) {
        std::wstring text = MainStr(60) + L"\n\n";
        if (options.warnings & kPSDWarnNoProfile) text += MainStr(61) + L"\n";
        if (options.warnings & kPSDWarnNoDisplay) text += MainStr(62);
        ShowDialog(text, DT_Information, DB_OK);
    }
    return true;
}

bool COpenRoad::OpenTiffFile(const std::wstring& path, bool remember) {
    // Declared outside the lambda because the reader's thread makes the page and the window's
    // thread then takes it over. The tile images live only as long as the read.
    std::unique_ptr<CMangaEngine> page;
    const bool read = ReadOffThread([&](TProgressCallback progress) {
        CImageTile32 image32;
        CImageTile8 image8;
        CImageTile1 image1;
        int dpi = 600;
        // The starting value matches none of the depths tested below, so a reader that leaves it
        // alone produces no page.
        int depth = 32;
        if (!OpenTiff(&image32, &image8, &image1, &dpi, &depth, WidePath(path), progress)) return false;
        // The reader answers true without reading a depth it does not know (16 bits a channel,
        // ...); that is no picture, and the automatic loader may still read it.
        if (depth == 1) page = m_pages.CreateCore(nullptr, nullptr, &image1, dpi);
        if (depth == 8) page = m_pages.CreateCore(nullptr, &image8, nullptr, dpi);
        if (depth == 24) page = m_pages.CreateCore(&image32, nullptr, nullptr, dpi);
        return page != nullptr;
    });
    return read && OpenedPage(std::move(page), path, remember);
}

bool COpenRoad::OpenPngFile(const std::wstring& path, bool remember) {
    std::unique_ptr<CMangaEngine> page;
    // Filled on the reader's thread and copied to m_openUnsupported after the read has ended, so
    // the member itself is touched only by the window's thread.
    std::wstring tooLarge;
    const bool read = ReadOffThread([&](TProgressCallback progress) {
        const std::filesystem::path file = WidePath(path);
        CPngDecoder decoder;
        if (!decoder.OpenFile(file)) {
            // A sound picture larger than any page is named with its size, not taken for damage.
            if (decoder.failure == PngTooLarge)
                tooLarge = BrushStr(24) + L" (" + std::to_wstring(decoder.headerWidth) + L" x " +
                           std::to_wstring(decoder.headerHeight) + L")";
            return false;
        }
        CImageTile32 image32;
        CImageTile8 image8;
        // Decided from the opened decoder before any pixels are read, because it settles both
        // which decoder runs and which kind of image the page is made from.
        const bool grey = PngReadsAsDensity(decoder);
        if (grey ? !DecodePng8(&decoder, &image8, progress) : !DecodePng32(&decoder, &image32, progress))
            return false;
        page = grey ? m_pages.CreateCore(nullptr, &image8, nullptr, 600)
                    : m_pages.CreateCore(&image32, nullptr, nullptr, 600);
        // The colour profile is taken from the file in a separate step, once there is a page to
        // hold it.
        if (page) page->cmsPart->OpenProfilePNG(file);
        return page != nullptr;
    });
    if (!tooLarge.empty()) m_openUnsupported = tooLarge;
    return read && OpenedPage(std::move(page), path, remember);
}

bool COpenRoad::OpenBitmapFile(const std::wstring& path, bool remember) {
    const std::filesystem::path file = WidePath(path);
    int depth = 0;
    bool compressed = false;
    bool color = false;
    // A header that fails the check ends this road without a read, and OpenProject then tries the
    // automatic loader.
    if (!CheckBitmapHeader(file, &depth, &compressed, &color)) return false;
    std::unique_ptr<CMangaEngine> page;
    const bool read = ReadOffThread([&](TProgressCallback progress) {
        CImageTile32 image32;
        CImageTile8 image8;
        CImageTile1 image1;
        int dpi = 600;
        // The conditions exclude one another, so at most one reader runs and a failed one is not
        // followed by another. A depth such as 4 or 32 matches none and leaves the page null,
        // which sends the file to the automatic loader.
        if (depth == 24 && OpenBitmap24(image32, file, &dpi, progress))
            page = m_pages.CreateCore(&image32, nullptr, nullptr, dpi);
        else if (depth == 8 && color && OpenBitmap8Color(image32, file, &dpi, progress))
            page = m_pages.CreateCore(&image32, nullptr, nullptr, dpi);
        else if (depth == 8 && !color && OpenBitmap8(image8, file, &dpi, progress))
            page = m_pages.CreateCore(nullptr, &image8, nullptr, dpi);
        else if (depth == 1 && OpenBitmap1(image1, file, &dpi, progress))
            page = m_pages.CreateCore(nullptr, nullptr, &image1, dpi);
        return page != nullptr;
    });
    return read && OpenedPage(std::move(page), path, remember);
}

bool COpenRoad::OpenAnyPicture(const std::wstring& path, const std::wstring& extension, bool remember) {
    std::unique_ptr<CMangaEngine> page;
    // The loader is given no progress callback, so it has no report at which a cancel could stop
    // it midway.
    const bool read = ReadOffThread([&](TProgressCallback) {
        const std::filesystem::path file = WidePath(path);
        CImage32 image;
        int dpi = 600;
        if (!LoadImageAuto(&image, file, extension, &dpi)) return false;
        page = m_pages.CreateCore(&image, nullptr, nullptr, dpi);
        // Only JPEG files have their profile looked for here; other kinds keep the page as it was
        // made.
        if (page && (extension == L".jpg" || extension == L".jpeg")) page->cmsPart->OpenProfileJpeg(file);
        return page != nullptr;
    });
    return read && OpenedPage(std::move(page), path, remember);
}

// The shared ending of the readers: false means that no window was made, and then neither the view
// nor the recent lists have been touched.
bool COpenRoad::OpenedPage(std::unique_ptr<CMangaEngine> page, const std::wstring& path, bool remember) {
    CDocument* window = NewChildWithPage(std::move(page), path);
    if (!window) return false;
    AfterOpenProject(window, path, remember);
    return true;
}

void COpenRoad::AfterOpenProject(CDocument* window, const std::wstring& path, bool remember) {
    if (!window) return;
    m_windows.SetChildViewSetting(window);
    m_host.active.RefreshAll();
    // The page took the path as its title, its name from now on, when its window was made.
    if (remember) AddRecent(path);
}

// A page's title is the path it was opened under. A pair goes by its ".wqd", so "page.wqdbin" is
// looked up as "page.wqd".
bool COpenRoad::AlreadyOpened(const std::wstring& path) const {
    const std::wstring name = LowerExt(path) == L".wqdbin" ? WithExtension(path, ".wqd") : path;
    for (const CDocument* document : m_windows.DocWindows())
        if (document->Title() == name) return true;
    return false;
}

// Lists each absent face once, in the order in which the page first names it.
std::vector<std::wstring> COpenRoad::MissingFonts(const CMangaEngine& page) const {
    std::vector<std::wstring> used;
    page.UsedFonts(used);
    std::vector<std::wstring> missing;
    for (const std::wstring& face : used)
        if (!m_fonts.FontExists(face) && std::find(missing.begin(), missing.end(), face) == missing.end())
            missing.push_back(face);
    return missing;
}

void COpenRoad::FontCaution(const CMangaEngine& page) {
    // The setting is tested first, so the page's fonts are not gathered when the caution is off.
    if (!m_host.window.Config().FontCaution) return;
    const std::vector<std::wstring> missing = MissingFonts(page);
    if (missing.empty()) return;
    std::wstring text = MainStr(30) + L"\n\n";
    for (const std::wstring& face : missing) text += face + L"\n";
    ShowDialog(text, DT_Warning, DB_OK);
}

// Answers whatever the FontCaution setting says, and shows nothing.
bool COpenRoad::LackFont(const CMangaEngine& page) const {
    return !MissingFonts(page).empty();
}

void COpenRoad::OpenWqmLog(const CWQDOpenInfo& record) {
    const auto push = [this](const std::wstring& line) {
        // Without a log hook the lines are dropped, but the counters are still cleared below.
        if (m_debugLog) m_debugLog(line);
    };
    CMangaBench& bench = MangaBench();
    // Both readings must be taken before ClearWqm. Readings of 120 and 30 are logged singly and
    // then as 150.
    const uint64_t extract = bench.Ms(50);
    const uint64_t mm = bench.Ms(51);
    push(L"Extract: " + std::to_wstring(extract) + L" ms");
    push(L"MM: " + std::to_wstring(mm) + L" ms");
    push(L"Extract + MM: " + std::to_wstring(extract + mm) + L" ms");
    push(L"");
    bench.ClearWqm();
    uint64_t total = 0;
    // The two lists are filled by the reader; taking the shorter keeps the loop inside both if
    // their lengths differ.
    const size_t count = std::min(record.layerTimes.size(), record.layerNames.size());
    for (size_t i = 0; i < count; ++i) {
        push(L"Layer [" + record.layerNames[i] + L"] " + std::to_wstring(record.layerTimes[i]) + L" ms");
        total += record.layerTimes[i];
    }
    push(L"Total: " + std::to_wstring(total) + L" ms");
    push(L"");
}

// Reads on the calling thread without progress, and does without the lock and already-open
// questions of OpenProject.
bool COpenRoad::OpenTemplate(const std::filesystem::path& path) {
    std::unique_ptr<CMangaEngine> page = m_pages.CreateCore();
    CWQDOpenInfo info;
    if (!page || !OpenWQMProject(page.get(), path, &m_fonts, &info, nullptr)) {
        ShowDialog(MainStr(34) + L"\n\n" + PathText(path), DT_Warning, DB_OK);
        return false;
    }
    // A copy of the template, never saved: Save asks for a name, the first save stamps its
    // creation, and the template stays out of the recent lists.
    page->title = kUntitled;
    page->createTime = 0;
    // The empty path goes with the untitled page, so the document has no file of its own.
    // OpenedPage is passed by, and with it the recent lists.
    CDocument* document = NewChildWithPage(std::move(page), std::wstring());
    if (!document) return false;
    m_windows.SetChildViewSetting(document);
    document->FormResize();
    document->UpdateView();
    return true;
}

// Files open one after another, each call lasting until its read ends. If a read is already
// running, each file gets its own retry timer and the loop finishes at once.
void COpenRoad::OpenDroppedFiles(const std::vector<std::wstring>& paths) {
    // Each file with its own questions; one declined or failed does not stop the next.
    for (const std::wstring& path : paths) OpenProject(path, true, false);
}

} // namespace kiln
