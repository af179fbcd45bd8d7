// TMainForm: the open road. Every way a file reaches the program ends in OpenProject: the open
// dialog and the recent lists, drops on the main window, a path handed over by a second start,
// the command line and File > New's templates. The file is read by its extension into a new
// page, and only a page a reader made gets a document window; a refused file leaves the program
// as it was and says why.
#include "app/mainwindow/main_form.h"

#include "app/docwindow/doc_paths.h"
#include "app/mainwindow/file_types.h"
#include "app/mainwindow/lock_user.h"
#include "core/base/manga_bench.h"
#include "core/base/system_dialogs.h"
#include "core/control/marlet_manager.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_engine_cms.h"
#include "core/engine/manga_layer.h"
#include "core/fileio/image_auto.h"
#include "core/fileio/psd_open.h"
#include "core/fileio/psd_util.h"
#include "core/fileio/tiff_open.h"
#include "core/fileio/vector_layer_open.h"
#include "core/fileio/wqd_open.h"
#include "core/fileio/wqd_open_info.h"
#include "core/fileio/wqm_open.h"
#include "core/image/bitmap_open.h"
#include "core/image/image_tile.h"
#include "core/image/png_decode.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>

#include <algorithm>
#include <filesystem>

namespace {

// Milliseconds between looks at whether another file's read has ended.
constexpr int kRetryAfterRead = 100;

// Only the last extension is swapped, so "page.wqdbin" with ".wqd" gives "page.wqd" in the same
// folder. The two halves of a pair find each other this way.
std::wstring WithExtension(const std::wstring& path, const char* extension) {
    return kiln::PathText(kiln::WidePath(path).replace_extension(extension));
}

// With the error code overload a path that cannot be looked at answers false and does not throw,
// so it is treated like a file that is not there.
bool Exists(const std::wstring& path) {
    std::error_code error;
    return std::filesystem::exists(kiln::WidePath(path), error);
}

// An empty page for a reader to fill.
std::unique_ptr<kiln::CMangaEngine> NewPage() {
    // Null when there is no manager; the callers test the page before they start a read.
    const kiln::MarletManager* manager = kiln::AM();
    return manager ? manager->CreateCore() : nullptr;
}

// A page of the one image given.
std::unique_ptr<kiln::CMangaEngine> PageOf(kiln::CImageTile32* image32, kiln::CImageTile8* image8,
                                           kiln::CImageTile1* image1, int dpi) {
    // Each caller passes one image and null for the other two, and the image that is not null
    // decides the kind of page.
    const kiln::MarletManager* manager = kiln::AM();
    return manager ? manager->CreateCore(image32, image8, image1, dpi) : nullptr;
}

} // namespace

// The page moves into the window, so a caller that still needs it must keep a plain pointer from
// before the call. Without a page no window is asked for, and without a window the page is freed
// when this returns.
kiln::CDocWindow* TMainForm::NewChildWithPage(std::unique_ptr<kiln::CMangaEngine> page,
                                              const std::wstring& path) {
    kiln::CDocWindow* document = page ? AddDocWindow() : nullptr;
    if (document) document->AdoptPage(std::move(page), path);
    return document;
}

// The order is: wait for a running read, existence, brush scripts, the lock or already-open
// question, the reader for the extension, the automatic loader, and last the message or the
// bookkeeping. The questions come before any reading, so a declined file costs nothing.
bool TMainForm::OpenProject(const std::wstring& path, bool remember, bool second) {
    // The retry runs this same test again, so a long read is looked at every 100 ms until it ends.
    // The path is captured by value because the caller's string may be gone by then, and the timer
    // is tied to the form, so it does not fire after the form is destroyed.
    if (m_reading) {
        // A file handed over while another is being read opens once that read has ended.
        QTimer::singleShot(kRetryAfterRead, this,
                           [this, path, remember, second] { OpenProject(path, remember, second); });
        return false;
    }
    // Both fields belong to one open. They are reset only after the test above, since a postponed
    // call would otherwise wipe the state of the read still running.
    m_openCancelled = false;
    m_openUnsupported.clear();
    // Tested before the extension is looked at, so a missing file gets its own message and not the
    // one for a file that cannot be read.
    if (!Exists(path)) {
        kiln::ShowDialog(path + L"\n\n" + Str(32), kiln::DT_Warning, kiln::DB_OK);
        return false;
    }
    const std::wstring extension = kiln::LowerExt(path);
    // No document comes of a brush script, so the answer is false even after it was installed, and
    // neither the lock question nor the recent lists are reached.
    if (extension == L".bs") {
        if (m_installBrushScript) m_installBrushScript(path);
        return false;
    }
    // The name the document goes by: a pair opened through its binary half is its ".wqd", and
    // its lock is that name's.
    const std::wstring documentPath = extension == L".wqdbin" ? WithExtension(path, ".wqd") : path;
    // With locks on, the lock file beside the document decides: for "page.wqdbin" that is
    // "page.wqd.lock", and the question shows what ReadLockUser finds in it. With locks off, only
    // this program's own windows can be asked. In both cases anything but OK ends the open without
    // a further message.
    if (m_lock.enabled) {
        const std::wstring lockPath = documentPath + L".lock";
        if (Exists(lockPath) &&
            kiln::ShowDialog(Str(6) + L"\n\n" + kiln::ReadLockUser(kiln::WidePath(lockPath)),
                             kiln::DT_Warning, kiln::DB_OKCancel) != kiln::DA_OK)
            return false;
    } else if (AlreadyOpened(path) && kiln::ShowDialog(path + L"\n\n" + Str(33), kiln::DT_Information,
                                                       kiln::DB_OKCancel) != kiln::DA_OK) {
        return false;
    }

    // Stays false for an extension without a branch of its own, such as ".jpg", which then goes to
    // the automatic loader below.
    bool success = false;
    if (extension == L".wqm") {
        success = OpenNative(path, remember);
    } else if (extension == L".wqd" || extension == L".wqdbin") {
        // Matters when the binary half was chosen, as only that file is known to exist so far.
        // Each missing half is named in its own message, and the direct return keeps the automatic
        // loader and the general message out of it.
        if (!Exists(documentPath)) {
            kiln::ShowDialog(Str(42) + L"\n\n" + documentPath, kiln::DT_Warning, kiln::DB_OK);
            return false;
        }
        // Derived from the document's name and not from the path, so both ways into the pair end
        // with the same two files.
        const std::wstring binaryPath = WithExtension(documentPath, ".wqdbin");
        if (!Exists(binaryPath)) {
            kiln::ShowDialog(Str(43) + L"\n\n" + binaryPath, kiln::DT_Warning, kiln::DB_OK);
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
    // The second chance for a file whose own reader failed, for instance a picture with the wrong
    // extension. A ".psd" is left out, so the reason its reader gave is what the user sees.
    if (!success && extension != L".psd") success = OpenAnyPicture(path, extension, remember);
    if (m_openCancelled) return false;

    if (!success) {
        // A reason the reader named goes before the general text.
        kiln::ShowDialog((m_openUnsupported.empty() ? Str(34) : m_openUnsupported) + L"\n\n" + path,
                         kiln::DT_Warning, kiln::DB_OK);
        return false;
    }
    // This keeps the path as it was handed over, while the recent lists get the ".wqd" name of a
    // pair opened through its binary half.
    if (remember) m_config.LastOpenFile = path;
    // Under the name the window releases at close.
    if (m_lock.enabled) LockAdd(documentPath);
    return true;
}

// The reader fills both the page and the record off the window's thread; the window, the dialogs
// and the log follow once ReadOffThread has returned.
bool TMainForm::OpenNative(const std::wstring& path, bool remember) {
    std::unique_ptr<kiln::CMangaEngine> page = NewPage();
    if (!page) return false;
    kiln::CWQDOpenInfo record;
    const bool read = ReadOffThread([&](kiln::TProgressCallback progress) {
        return kiln::OpenWQMProject(page.get(), kiln::WidePath(path), &m_fontList, &record, progress);
    });
    // Logged before the result is tested, so a failed or cancelled read leaves its timings too,
    // and the bench is cleared for the next open.
    OpenWqmLog(record);
    if (!read) return false;
    // Taken before the page moves into the window, because the unique_ptr is empty afterwards. The
    // window owns the page from then on.
    kiln::CMangaEngine* opened = page.get();
    kiln::CDocWindow* window = NewChildWithPage(std::move(page), path);
    if (!window) return false;
    AfterOpenProject(window, path, remember);
    FontCaution(*opened);
    // Missing layers do not fail the open: the document is already shown, and the names are listed
    // in one warning, each followed by a comma.
    if (!record.missingLayers.empty()) {
        std::wstring text = Str(65) + L"\n\n";
        for (const std::wstring& name : record.missingLayers) text += name + L", ";
        kiln::ShowDialog(text, kiln::DT_Warning, kiln::DB_OK);
    }
    return true;
}

// The document goes by the name of its ".wqd": that path becomes the window's title and the recent
// entry, which is what AlreadyOpened counts on when it is asked about a ".wqdbin".
bool TMainForm::OpenNativePair(const std::wstring& xmlPath, const std::wstring& binaryPath, bool remember) {
    std::unique_ptr<kiln::CMangaEngine> page = NewPage();
    if (!page) return false;
    std::error_code error;
    // The reader is told the size of the binary half, so it is found first. A failure comes back
    // in the error code and ends the open before any read starts.
    const auto size = std::filesystem::file_size(kiln::WidePath(binaryPath), error);
    if (error) return false;
    kiln::CWQDOpenInfo record;
    const bool read = ReadOffThread([&](kiln::TProgressCallback progress) {
        return kiln::OpenWQDProject(page.get(), kiln::WidePath(xmlPath), kiln::WidePath(binaryPath), 0,
                                    static_cast<int64_t>(size), &m_fontList, &record, progress);
    });
    OpenWqmLog(record);
    if (!read) return false;
    kiln::CMangaEngine* opened = page.get();
    kiln::CDocWindow* window = NewChildWithPage(std::move(page), xmlPath);
    if (!window) return false;
    AfterOpenProject(window, xmlPath, remember);
    FontCaution(*opened);
    return true;
}

// The reader needs a layer to fill, so a 10 by 10 page with a vector layer is made first and
// brought to the size stored in the file afterwards.
bool TMainForm::OpenVectorFile(const std::wstring& path, bool remember) {
    const kiln::MarletManager* manager = kiln::AM();
    std::unique_ptr<kiln::CMangaEngine> page =
        manager ? manager->CreateCore(10, 10, kiln::LayerVector, 300) : nullptr;
    // The layer belongs to the page. A page that could not be made gives a null layer, so the one
    // test below covers both.
    kiln::CMangaLayer* layer = page ? page->ActiveLayer() : nullptr;
    if (!layer) return false;
    // Reading and resizing are one step off the window's thread, so a resize that fails counts as
    // a failed read and no window appears. A stored size of 0 by 0 answers true without resizing.
    const bool read = ReadOffThread([&](kiln::TProgressCallback progress) {
        kiln::TVectorLayerRead result;
        if (!kiln::OpenVectorLayer(layer, kiln::WidePath(path), &m_fontList, progress, &result)) return false;
        // The page the file was saved from; a file without a size keeps the small page.
        return result.width <= 0 || result.height <= 0 ||
               page->Resize(result.width, result.height, 0, true, progress);
    });
    if (!read) return false;
    kiln::CDocWindow* window = NewChildWithPage(std::move(page), path);
    if (!window) return false;
    AfterOpenProject(window, path, remember);
    return true;
}

bool TMainForm::OpenPsdFile(const std::wstring& path, bool remember) {
    const std::filesystem::path file = kiln::WidePath(path);
    kiln::COpenPSDInfo options;
    // Asked before the read because the answer is one of the reader's options, and only for a file
    // that CheckPSDGray accepts. Any answer but Yes leaves greyAsInk as it was.
    if (kiln::CPSDUtil::CheckPSDGray(file) &&
        kiln::ShowDialog(Str(21), kiln::DT_Information, kiln::DB_YesNo) == kiln::DA_Yes)
        options.greyAsInk = true;
    options.optimize = true;
    std::unique_ptr<kiln::CMangaEngine> page = NewPage();
    // A page that could not be made and a failed read both end here. The text is left for
    // OpenProject to show; after a Cancel OpenProject returns before it looks at it.
    if (!page || !ReadOffThread([&](kiln::TProgressCallback progress) {
            return kiln::OpenPSD(file, page.get(), &options, progress);
        })) {
        m_openUnsupported = kiln::PSDUnsupportedText(options.unsupported);
        return false;
    }
    kiln::CDocWindow* window = NewChildWithPage(std::move(page), path);
    if (!window) return false;
    AfterOpenProject(window, path, remember);
    // The document is open by now; these are notes about it. The bits are tested one by one, so
    // both lines can appear under the same heading.
    if (options.warnings != 0) {
        std::wstring text = Str(60) + L"\n\n";
        if (options.warnings & kiln::kPSDWarnNoProfile) text += Str(61) + L"\n";
        if (options.warnings & kiln::kPSDWarnNoDisplay) text += Str(62);
        kiln::ShowDialog(text, kiln::DT_Information, kiln::DB_OK);
    }
    return true;
}

// The images live only inside the read, so the page is made from them there, before the function
// object returns. The page itself is declared outside to outlast it.
bool TMainForm::OpenTiffFile(const std::wstring& path, bool remember) {
    std::unique_ptr<kiln::CMangaEngine> page;
    const bool read = ReadOffThread([&](kiln::TProgressCallback progress) {
        kiln::CImageTile32 image32;
        kiln::CImageTile8 image8;
        kiln::CImageTile1 image1;
        // The starting values hold unless the reader replaces them. A depth of 32 matches none of
        // the tests below, so a depth left untouched makes no page.
        int dpi = 600;
        int depth = 32;
        if (!kiln::OpenTiff(&image32, &image8, &image1, &dpi, &depth, kiln::WidePath(path), progress))
            return false;
        // The reader answers true without reading a depth it does not know (16 bits a channel,
        // ...); that is no picture, and the automatic loader may still read it.
        if (depth == 1) page = PageOf(nullptr, nullptr, &image1, dpi);
        if (depth == 8) page = PageOf(nullptr, &image8, nullptr, dpi);
        // Colour of 24 bits is read into the 32-bit image, so depth 24 and not 32 picks it.
        if (depth == 24) page = PageOf(&image32, nullptr, nullptr, dpi);
        return page != nullptr;
    });
    // After a Cancel read is false even if the page was finished, and the page is freed here
    // without getting a window.
    return read && OpenedPage(std::move(page), path, remember);
}

// The header decides between the 8-bit and the 32-bit decoder, and only the chosen image is
// filled.
bool TMainForm::OpenPngFile(const std::wstring& path, bool remember) {
    std::unique_ptr<kiln::CMangaEngine> page;
    const bool read = ReadOffThread([&](kiln::TProgressCallback progress) {
        const std::filesystem::path file = kiln::WidePath(path);
        kiln::CPngDecoder decoder;
        if (!decoder.OpenFile(file)) return false;
        kiln::CImageTile32 image32;
        kiln::CImageTile8 image8;
        // Grey pictures are ink density; grey with transparent pixels keeps them in colour.
        const bool grey = decoder.bitsPerPixel == 8 && decoder.colorType != 3 && !decoder.transparency;
        // Colour type 3 is a palette, whose 8 bits are indices and not greys. So 8 bits with type
        // 0 and no transparency go to the 8-bit image, while 8 bits with type 3 go to the 32-bit
        // one.
        if (grey ? !kiln::DecodePng8(&decoder, &image8, progress)
                 : !kiln::DecodePng32(&decoder, &image32, progress))
            return false;
        page = grey ? PageOf(nullptr, &image8, nullptr, 600) : PageOf(&image32, nullptr, nullptr, 600);
        // The profile is read from the file into the finished page, and the open does not depend
        // on how that goes.
        if (page) page->cmsPart->OpenProfilePNG(file);
        return page != nullptr;
    });
    return read && OpenedPage(std::move(page), path, remember);
}

// The header is checked before the read starts, since its depth and colour flag choose the
// decoder. A header that is refused answers false, and OpenProject then tries the automatic
// loader.
bool TMainForm::OpenBitmapFile(const std::wstring& path, bool remember) {
    const std::filesystem::path file = kiln::WidePath(path);
    int depth = 0;
    bool compressed = false;
    bool color = false;
    if (!kiln::CheckBitmapHeader(file, &depth, &compressed, &color)) return false;
    std::unique_ptr<kiln::CMangaEngine> page;
    const bool read = ReadOffThread([&](kiln::TProgressCallback progress) {
        kiln::CImageTile32 image32;
        kiln::CImageTile8 image8;
        kiln::CImageTile1 image1;
        int dpi = 600;
        // At most one branch fits a depth and colour flag, so a decoder that fails falls past the
        // others and leaves the page null. A depth of 4 fits none and ends the same way.
        if (depth == 24 && kiln::OpenBitmap24(image32, file, &dpi, progress))
            page = PageOf(&image32, nullptr, nullptr, dpi);
        else if (depth == 8 && color && kiln::OpenBitmap8Color(image32, file, &dpi, progress))
            page = PageOf(&image32, nullptr, nullptr, dpi);
        else if (depth == 8 && !color && kiln::OpenBitmap8(image8, file, &dpi, progress))
            page = PageOf(nullptr, &image8, nullptr, dpi);
        else if (depth == 1 && kiln::OpenBitmap1(image1, file, &dpi, progress))
            page = PageOf(nullptr, nullptr, &image1, dpi);
        return page != nullptr;
    });
    return read && OpenedPage(std::move(page), path, remember);
}

// Gets the files without a reader of their own and those whose reader failed. The loader takes no
// progress callback, so this read reports no steps.
bool TMainForm::OpenAnyPicture(const std::wstring& path, const std::wstring& extension, bool remember) {
    std::unique_ptr<kiln::CMangaEngine> page;
    const bool read = ReadOffThread([&](kiln::TProgressCallback) {
        const std::filesystem::path file = kiln::WidePath(path);
        kiln::CImage32 image;
        int dpi = 600;
        if (!kiln::LoadImageAuto(&image, file, extension, &dpi)) return false;
        const kiln::MarletManager* manager = kiln::AM();
        page = manager ? manager->CreateCore(&image, nullptr, nullptr, dpi) : nullptr;
        // The extension arrives in lower case, so these two spellings are enough. Other pictures
        // get no profile on this road.
        if (page && (extension == L".jpg" || extension == L".jpeg")) page->cmsPart->OpenProfileJpeg(file);
        return page != nullptr;
    });
    return read && OpenedPage(std::move(page), path, remember);
}

// A null page is allowed: NewChildWithPage then gives no window and the answer is false.
bool TMainForm::OpenedPage(std::unique_ptr<kiln::CMangaEngine> page, const std::wstring& path,
                           bool remember) {
    kiln::CDocWindow* window = NewChildWithPage(std::move(page), path);
    if (!window) return false;
    AfterOpenProject(window, path, remember);
    return true;
}

// The first view is set before RefreshAll because the window counts as ready only after it.
// Without remember the document opens fully but leaves the recent lists alone.
void TMainForm::AfterOpenProject(kiln::CDocWindow* window, const std::wstring& path, bool remember) {
    if (!window) return;
    SetChildViewSetting(window);
    RefreshAll();
    // The page took the path as its title, its name from now on, when its window was made.
    if (remember) AddRecent(path);
}

// Both lists are fed from the same path, so the folder of the newest file is also the newest
// folder.
void TMainForm::AddRecent(const std::wstring& path) {
    m_recentFiles.Add(path);
    m_recentFolders.Add(kiln::FileDir(path));
}

// The title is the path given when the page was adopted, so the comparison is with that text:
// another spelling of the same file does not match. Windows that hold something else fail the cast
// and are passed over.
bool TMainForm::AlreadyOpened(const std::wstring& path) const {
    const std::wstring name = kiln::LowerExt(path) == L".wqdbin" ? WithExtension(path, ".wqd") : path;
    for (const QMdiSubWindow* sub : m_mdi->subWindowList()) {
        const auto* document = dynamic_cast<const kiln::CDocWindow*>(sub->widget());
        if (document && document->Title() == name) return true;
    }
    return false;
}

// Keeps the order in which UsedFonts gives the faces and names each missing one once, however
// often it occurs.
std::vector<std::wstring> TMainForm::MissingFonts(const kiln::CMangaEngine& page) const {
    std::vector<std::wstring> used;
    page.UsedFonts(used);
    std::vector<std::wstring> missing;
    for (const std::wstring& face : used)
        if (!m_fontList.FontExists(face) && std::find(missing.begin(), missing.end(), face) == missing.end())
            missing.push_back(face);
    return missing;
}

// The setting is tested first, so with it off the page's text is not searched at all.
void TMainForm::FontCaution(const kiln::CMangaEngine& page) {
    if (!m_config.FontCaution) return;
    const std::vector<std::wstring> missing = MissingFonts(page);
    if (missing.empty()) return;
    std::wstring text = Str(30) + L"\n\n";
    for (const std::wstring& face : missing) text += face + L"\n";
    kiln::ShowDialog(text, kiln::DT_Warning, kiln::DB_OK);
}

// Does not look at the FontCaution setting, so it can answer true where FontCaution stays silent.
bool TMainForm::LackFont(const kiln::CMangaEngine& page) const {
    return !MissingFonts(page).empty();
}

void TMainForm::OpenWqmLog(const kiln::CWQDOpenInfo& record) {
    const auto push = [this](const std::wstring& line) {
        if (m_debugLog) m_debugLog(line);
    };
    kiln::CMangaBench& bench = kiln::MangaBench();
    // Both timings are taken before ClearWqm below. Without a log the lines are dropped, but the
    // bench is still cleared.
    const uint64_t extract = bench.Ms(50);
    const uint64_t mm = bench.Ms(51);
    push(L"Extract: " + std::to_wstring(extract) + L" ms");
    push(L"MM: " + std::to_wstring(mm) + L" ms");
    push(L"Extract + MM: " + std::to_wstring(extract + mm) + L" ms");
    push(L"");
    bench.ClearWqm();
    uint64_t total = 0;
    // The shorter list sets the count, so 3 names with 2 times log 2 layers and nothing is read
    // past the end. The total adds up these layers only, without Extract and MM.
    const size_t count = std::min(record.layerTimes.size(), record.layerNames.size());
    for (size_t i = 0; i < count; ++i) {
        push(L"Layer [" + record.layerNames[i] + L"] " + std::to_wstring(record.layerTimes[i]) + L" ms");
        total += record.layerTimes[i];
    }
    push(L"Total: " + std::to_wstring(total) + L" ms");
    push(L"");
}

void TMainForm::OpenDroppedFiles(const std::vector<std::wstring>& paths) {
    // Each file with its own questions; one declined or failed does not stop the next.
    for (const std::wstring& path : paths) OpenProject(path, true, false);
}
