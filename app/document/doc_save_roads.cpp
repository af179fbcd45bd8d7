// The roads of a save by extension: a lone raster layer written at its own depth, the native
// documents, PSD after its options, and flat pictures composited after the export settings.
#include "app/document/doc_backup.h"
#include "app/document/doc_export.h"
#include "app/document/doc_save.h"

#include "app/document/doc_side_files.h"
#include "app/document/document.h"
#include "app/document/document_window.h"
#include "app/document/save_option_dialogs.h"
#include "app/i18n/message_tables.h"
#include "core/base/file_seek.h"
#include "core/base/file_system.h"
#include "core/base/rect_fit.h"
#include "core/base/system_dialogs.h"
#include "core/base/ui_services.h"
#include "core/control/main_config.h"
#include "core/control/marlet_manager.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_engine_cms.h"
#include "core/engine/manga_engine_raster.h"
#include "core/engine/manga_layer.h"
#include "core/fileio/jpeg_save.h"
#include "core/fileio/psd_save.h"
#include "core/fileio/tiff_save.h"
#include "core/fileio/wqd_save.h"
#include "core/fileio/wqm_save.h"
#include "core/fileio/wqm_save_fast.h"
#include "core/image/bitmap_save.h"
#include "core/image/image_filter.h"
#include "core/image/png_save.h"
#include "core/view/draw_mipmap.h"

#include <memory>
#include <vector>

namespace kiln {

namespace {

namespace fs = std::filesystem;

// The writers of a layer at its own depth, by extension. ".png" never reaches the 32-bit form:
// a colour layer is flattened for PNG.
bool WriteLayer(CImageTile32* img, const std::wstring& ext, const fs::path& file, int dpi,
                TProgressCallback cb) {
    return ext == L".bmp" ? SaveBitmap24(img, file, dpi, cb) : SaveTiff24(img, dpi, file, cb);
}
bool WriteLayer(CImageTile8* img, const std::wstring& ext, const fs::path& file, int dpi,
                TProgressCallback cb) {
    if (ext == L".png") return SavePng8(file, img, cb, dpi);
    return ext == L".bmp" ? SaveBitmap8(img, file, dpi, cb) : SaveTiff8(img, dpi, file, cb);
}
bool WriteLayer(CImageTile1* img, const std::wstring& ext, const fs::path& file, int dpi,
                TProgressCallback cb) {
    if (ext == L".png") return SavePng1(file, img, cb, dpi);
    return ext == L".bmp" ? SaveBitmap1(img, file, dpi, cb) : SaveTiff1(img, dpi, file, cb);
}

// The layer's own store when it lies exactly on the page, else a page-sized copy in trimmed.
template <class Tile, class Trim>
bool WriteStore(CMangaLayer& layer, const CMangaEngine& page, Tile& store, Trim trim, const std::wstring& ext,
                const fs::path& file, TProgressCallback cb) {
    if (LayerFillsPage(layer, page)) return WriteLayer(&store, ext, file, page.Dpi(), cb);
    Tile trimmed;
    trim(layer, page, trimmed);
    return WriteLayer(&trimmed, ext, file, page.Dpi(), cb);
}

// Copies source over target through a temporary beside target, so target is replaced whole or
// not at all.
bool ReplaceFileFrom(const fs::path& source, const fs::path& target) {
    CFileSeek in;
    CFileSeek out;
    if (!in.OpenRead(source) || !out.OpenWriteReplace(target)) return false;
    std::vector<char> buffer(1 << 20);
    if (!CFileSeek::ReadAndWrite(&out, &in, buffer.data(), int64_t(buffer.size()),
                                 int64_t(GetFileSize(source))))
        return false;
    out.Close();
    return !out.WriteError();
}

// The page composited into a new page of one layer as the PSD options ask, at 32 bits or as 8-bit
// grey, with the page's resolution and colour settings; null when memory ran out.
std::unique_ptr<CMangaEngine> MergedPage(const MarletManager& pages, CMangaEngine& page,
                                         const TPSDOptionChoice& choice, TProgressCallback cb) {
    CRasterizeOption option;
    option.background = page.checkerBG ? Bpp32(0) : page.bgColor;
    option.ignoreColor = choice.forceBlackWhite;
    option.halftoneGray = choice.ignoreHalftone;
    option.noText = choice.ignoreText;
    option.folderId = -1;
    std::unique_ptr<CMangaEngine> merged = pages.CreateCore();
    const auto composite = [&](auto& image) {
        return merged && image.Resize(page.width, page.height) &&
               page.rasterPart->Rasterize(&image, &option, 0, page.height, cb) && merged->SetImage(&image);
    };
    bool composited = false;
    if (choice.depth == 8) {
        CImageTile8 image;
        composited = composite(image);
    } else {
        CImageTile32 image;
        composited = composite(image);
    }
    if (!composited) return nullptr;
    merged->SetDpi(page.Dpi());
    merged->cmsPart->Copy(page.cmsPart.get());
    return merged;
}

} // namespace

bool CDocSave::SaveDirect(CMangaLayer& layer, const fs::path& file, const std::wstring& ext) {
    const CMangaEngine& page = m_document.Page();
    const TProgressCallback cb = Window().Progress();
    Window().BeforeProgress(false);
    bool written = false;
    if (layer.type == Layer32bpp)
        written = WriteStore(layer, page, layer.img32, TrimLayer32, ext, file, cb);
    else if (layer.type == Layer8bpp)
        written = WriteStore(layer, page, layer.img8, TrimLayer8, ext, file, cb);
    else
        written = WriteStore(layer, page, layer.img1, TrimLayer1, ext, file, cb);
    Window().AfterProgress();
    return written;
}

void CDocSave::SaveSideFiles(const fs::path& file) {
    SaveThumbAuto(m_host.window.Config(), m_document.Page(), file);
    SaveTextAuto(m_host.window.Config(), m_document.Page(), file);
}

bool CDocSave::SaveWQD(const fs::path& file) {
    Window().BeforeProgress(false);
    BackupAuto(m_host.window.Config(), file, L".wqd", m_localTime());
    CWQDSaveInfo info(Window().Progress());
    const bool written = SaveWQDProject(&m_document.Page(), file, &info);
    if (written) SaveSideFiles(file);
    Window().AfterProgress();
    return written;
}

bool CDocSave::SaveWQM(const std::wstring& path, const fs::path& file) {
    Window().BeforeProgress(false);
    BackupAuto(m_host.window.Config(), file, L".wqm", m_localTime());
    Window().ShrinkViewForSave();
    bool written = false;
    // The fast writer copies unedited layers out of the file at the path, so it may only read
    // the page's own file.
    if (m_host.files.SaveWQMFast() && path == m_document.Page().title) {
        written = SaveWQMFast(file);
    } else {
        CWQDSaveInfo info(Window().Progress());
        written = SaveWQMProject(&m_document.Page(), file, &info);
    }
    Window().RestoreViewAfterSave();
    if (written) SaveSideFiles(file);
    Window().AfterProgress();
    return written;
}

bool CDocSave::SaveWQMFast(const fs::path& file) {
    CMangaEngine& page = m_document.Page();
    fs::path folder = m_host.files.SettingsFolder();
    if (folder.empty()) folder = NTempPath();
    const fs::path temporary = folder / "_tmp_tmp_.wqm";
    // The writer clears the layers' edited flags once its file is whole; the document holds the
    // edits only when that file also reaches the path, else the next fast save must write them.
    std::vector<bool> edited;
    for (int i = 0; i < page.LayerCount(); ++i) edited.push_back(page.LayerAt(i)->IsEdited());
    CWQDSaveFastInfo info;
    info.callback = Window().Progress();
    if (!SaveWQMProjectFast(&page, &info, file, temporary)) return false;
    if (!ReplaceFileFrom(temporary, file)) {
        for (int i = 0; i < page.LayerCount(); ++i)
            if (edited[size_t(i)]) page.LayerAt(i)->SetEdited(true);
        return false;
    }
    NRemoveFile(temporary);
    return true;
}

bool CDocSave::SavePSDFile(const fs::path& file, bool& cancelled) {
    CMangaEngine& page = m_document.Page();
    const TPSDOptionRequest request{&page, page.IncludeColoredLayer(), page.LayerCount() > 1};
    TPSDOptionChoice choice;
    if (!m_host.dialogs.SaveOptionDialogs().PSDOptionDialog(request, choice)) {
        cancelled = true;
        return false;
    }
    const TProgressCallback cb = Window().Progress();
    Window().BeforeProgress(false);
    const NRECT fit = FitRect(112, 112, page.width, page.height);
    CImage32 thumbnail;
    const bool hasThumbnail = thumbnail.Resize(fit.width, fit.height);
    if (hasThumbnail) DrawThumbnail(&page, &thumbnail);
    const CImage32* thumb = hasThumbnail ? &thumbnail : nullptr;
    CSavePSDInfo info;
    info.compress = choice.compress;
    bool written = false;
    if (choice.combine) {
        const std::unique_ptr<CMangaEngine> merged = MergedPage(m_document.Drawing().pages, page, choice, cb);
        if (!merged) {
            // Memory ran out for the merged layer: the user learns that, not of a disk fault.
            Window().AfterProgress();
            ShowDialog(RasterizeMemoryMessage(page.width, page.height), DT_Warning, DB_OK);
            cancelled = true;
            return false;
        }
        written = SavePSD(file, merged.get(), info, thumb, SaveJpegCallback, cb);
    } else {
        info.forceBlackWhite = choice.forceBlackWhite;
        info.ignoreHalftone = choice.ignoreHalftone;
        written = SavePSD(file, &page, info, thumb, SaveJpegCallback, cb);
    }
    Window().AfterProgress();
    return written;
}

bool CDocSave::SaveFlattened(const fs::path& file, const std::wstring& ext, bool& cancelled) {
    CMangaEngine& page = m_document.Page();
    CMainConfig& config = m_host.window.Config();
    const bool jpeg = ext == L".jpg" || ext == L".jpeg";
    TExportChoice choice;
    choice.allowAlpha = ext == L".png" && page.checkerBG;
    choice.alpha = choice.allowAlpha;
    choice.quality = jpeg ? MendedJpegQuality(config.JpegQuality) : 0;
    if (page.LayerCount() == 1) {
        const CMangaLayer& layer = *page.LayerAt(0);
        if (layer.type != Layer32bpp)
            choice.alpha = false;
        else if (LayerOpaqueOverPage(layer, page))
            choice.allowAlpha = choice.alpha = false;
    } else if (page.LayerCount() > 1 && ShowDialog(ChildStr(2), DT_Information, DB_OKCancel) != DA_OK) {
        cancelled = true;
        return false;
    }
    if (jpeg) {
        CImage32 image;
        if (!RenderImage(image, choice)) {
            cancelled = true;
            return false;
        }
        const TCursor previous = BeginWaitCursor();
        image.Filter(FilterUnder, Bpp32(0xFFFFFFFF));
        const bool written = SaveJpeg(&image, file, choice.quality, page.Dpi());
        EndWaitCursor(previous);
        if (written) config.JpegQuality = choice.quality;
        return written;
    }
    CImageTile32 image;
    if (!RenderImage(image, choice)) {
        cancelled = true;
        return false;
    }
    const TProgressCallback cb = Window().Progress();
    Window().BeforeProgress(false);
    bool written = false;
    if (ext == L".bmp")
        written = SaveBitmap24(&image, file, page.Dpi(), cb);
    else if (ext == L".tif" || ext == L".tiff")
        written = SaveTiff24(&image, page.Dpi(), file, cb);
    else if (choice.alpha)
        written = SavePng32(file, &image, nullptr, cb, page.Dpi());
    else
        written = SavePng24(file, &image, nullptr, cb, page.Dpi());
    Window().AfterProgress();
    return written;
}

} // namespace kiln
