#include "core/fileio/psd_open.h"

#include "core/base/byte_fields.h"
#include "core/base/display_profile.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_engine_cms.h"
#include "core/engine/manga_layer.h"
#include "core/fileio/psd_merged.h"
#include "core/fileio/psd_open_parts.h"
#include "core/image/image1.h"
#include "core/image/image32.h"
#include "core/image/image8.h"

#include <fstream>
#include <iterator>

namespace kiln {
namespace fs = std::filesystem;

namespace {

constexpr uint16_t kResolution = 1005, kTarget = 1024, kGuides = 1032, kICCProfile = 1039;

std::vector<uint8_t> ReadWholeFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// What the resources ask of the page once the layers are in.
struct TResources {
    int target = -1;
};

bool ApplyGuides(const std::vector<uint8_t>& d, CMangaEngine* page) {
    if (d.size() < 16) return false;
    const uint64_t count = Be32(&d[12]);
    if (count > (d.size() - 16) / 5) return false;
    page->guides.clear();
    for (uint64_t i = 0; i < count; ++i) {
        const uint8_t* g = &d[16 + 5 * i];
        page->guides.push_back({int32_t(g[4]), int32_t(Be32(g)) * 0.03125});
    }
    return true;
}

void ApplyProfile(const std::vector<uint8_t>& d, CMangaEngine* page, TPSDRead& read, COpenPSDInfo* info) {
    CMangaEngineCMS& cms = *page->cmsPart;
    if (!read.cmyk) {
        if (cms.OpenProfileRGB(d.data(), d.size())) cms.SetEnabled(true);
        return;
    }
    const fs::path display = NDisplayProfilePath();
    if (display.empty()) {
        read.converter.Create(d, {});
        cms.OpenProfileCMYK(d.data(), d.size());
        info->warnings |= kPSDWarnNoDisplay;
        return;
    }
    const std::vector<uint8_t> target = ReadWholeFile(display);
    read.converter.Create(d, target);
    cms.OpenProfileRGB(target.data(), target.size());
    cms.OpenProfileCMYK(d.data(), d.size());
    cms.SetEnabled(true);
    cms.SetCMYKSoftProof(true);
    cms.RefreshTransform();
}

bool ReadResources(CPSDReader& in, CMangaEngine* page, TPSDRead& read, TResources& res, COpenPSDInfo* info) {
    uint32_t length = 0;
    if (!in.U32(length)) return false;
    const uint64_t outer = in.Limit(), end = in.Pos() + length;
    if (!in.Enter(end)) return false;
    bool profile = false;
    while (in.Has(12)) {
        char sig[4];
        uint16_t id = 0;
        uint8_t nameLength = 0;
        uint32_t size = 0;
        if (!in.Bytes(sig, 4) || !CPSDUtil::Check8BIM(sig)) break;
        if (!in.U16(id) || !in.U8(nameLength) || !in.Skip(nameLength + (nameLength + 1) % 2) ||
            !in.U32(size) || !in.Has(size))
            return false;
        const uint64_t next = in.Pos() + size;
        const bool used = id == kResolution || id == kTarget || id == kGuides || id == kICCProfile;
        std::vector<uint8_t> d(used ? size : 0);
        if (used && !in.Bytes(d.data(), size)) return false;
        if (id == kResolution && size >= 16) {
            // The mean of both resolutions, 16.16 fixed point.
            page->SetDpi(int((uint64_t(Be32(&d[0])) + Be32(&d[8])) / 2 >> 16));
        } else if (id == kTarget && size == 2) {
            res.target = Be16(&d[0]);
        } else if (id == kGuides) {
            if (!ApplyGuides(d, page)) return false;
        } else if (id == kICCProfile && !d.empty() && (read.header.mode == PSDRgb || read.cmyk)) {
            // A Grayscale or Indexed file's profile describes its greys or its palette, never
            // the page's RGB.
            ApplyProfile(d, page, read, info);
            profile = true;
        }
        if (!in.SeekTo(std::min(next + (size & 1), end))) return false;
    }
    if (read.cmyk && !profile) info->warnings |= kPSDWarnNoProfile;
    in.SetLimit(outer);
    return in.SeekTo(end);
}

// The merged image of a file without layer records, through the flat picture readers.
bool ReadMerged(const fs::path& path, CMangaEngine* page, TPSDRead& read) {
    const TPSDHeader& h = read.header;
    // SetImage starts the page afresh: keep what the resources set.
    std::vector<CMangaGuideData> guides = page->guides;
    bool loaded = false;
    if (h.channels == 1 && h.mode == PSDBitmap) {
        CImage1 img;
        loaded = OpenPSD(path, nullptr, &img) && page->SetImage(&img);
    } else if (h.channels == 1 && h.mode == PSDGrey) {
        CImage8 img;
        loaded = OpenPSD(path, &img, nullptr) && page->SetImage(&img);
    } else {
        CImage32 img;
        if (h.mode == PSDRgb && h.channels < 3) {
            loaded = false;
        } else if (h.mode == PSDCmyk) {
            loaded = OpenPSDCMYKPlanes(path, &img);
            for (int y = 0; loaded && y < img.height; ++y)
                read.converter.Convert(img.PixelAddressNC(0, y), nullptr, img.width);
        } else {
            // Further channels of a flat file are alpha channels, not transparency.
            loaded = OpenPSD(path, &img);
            for (int y = 0; loaded && y < img.height; ++y)
                for (int x = 0; x < img.width; ++x) img.PixelAddressNC(0, y)[x].a = 255;
        }
        loaded = loaded && page->SetImage(&img);
    }
    page->guides = std::move(guides);
    return loaded;
}

// Folders from their records, members into the folder that closes their group, dividers out.
void BuildFolders(CMangaEngine* page, const std::vector<uint32_t>& sections) {
    std::vector<std::vector<int>> groups; // members of each open group, innermost last
    const int count = int(sections.size());
    for (int k = 0; k < count; ++k) {
        CMangaLayer* layer = page->LayerAt(k);
        const uint32_t s = sections[size_t(k)];
        if (s == PSDSectionDivider) {
            groups.emplace_back();
            continue;
        }
        if (s == PSDSectionOpen || s == PSDSectionClosed) {
            layer->type = LayerFolder;
            layer->SetOpenFolder(s == PSDSectionOpen);
            if (!groups.empty()) {
                for (int member : groups.back()) page->LayerAt(member)->parentId = layer->id;
                groups.pop_back();
            }
        }
        if (!groups.empty()) groups.back().push_back(k);
    }
    for (int k = count - 1; k >= 0; --k)
        if (sections[size_t(k)] == PSDSectionDivider) page->RemoveLayer(k);
}

bool Read(const fs::path& path, CMangaEngine* page, COpenPSDInfo* info, TProgressCallback progress) {
    std::error_code ec;
    const uint64_t fileSize = fs::file_size(path, ec);
    CFileSeek file;
    TPSDRead read;
    read.optimize = info->optimize;
    read.greyAsInk = info->greyAsInk;
    TPSDHeader& h = read.header;
    if (ec || !file.OpenRead(path)) return false;
    // 16- and 32-bit channels and the large-document version are refused with the header.
    if (!CPSDUtil::ReadHeader(file, &h) || h.depth != (h.mode == PSDBitmap ? 1 : 8)) {
        info->unsupported = PSDHeaderUnsupported(h);
        return false;
    }
    // A header can claim any size: nothing is sized from it before the merged image, which every
    // file ends with, is known to fit the bytes the file has.
    constexpr int64_t kHeaderBytes = 26;
    if (!CPSDUtil::MergedImageFits(file, h, fileSize) || !file.SeekSet() || !file.Seek(kHeaderBytes))
        return false;
    if (h.mode > PSDCmyk) {
        page->Initialize(int(h.width), int(h.height), Layer32bpp);
        info->unsupported = PSDHeaderUnsupported(h);
        return false;
    }
    read.cmyk = h.mode == PSDCmyk;
    page->Initialize(int(h.width), int(h.height));

    CPSDReader in(file, fileSize);
    uint32_t colourData = 0;
    if (!in.U32(colourData) || !in.Has(colourData)) return false;
    if (h.mode == PSDIndexed) {
        // The layers' channels hold indices into the table: without all of it they are no picture.
        if (colourData < kPSDPaletteBytes) {
            info->unsupported = TPSDUnsupported::NoPalette;
            return false;
        }
        read.palette.resize(kPSDPaletteBytes);
        if (!in.Bytes(read.palette.data(), kPSDPaletteBytes)) return false;
        colourData -= kPSDPaletteBytes;
    }
    if (!in.Skip(colourData)) return false;
    TResources res;
    int records = 0;
    std::vector<uint32_t> sections;
    const bool layersRead = ReadResources(in, page, read, res, info) &&
                            ReadPSDLayers(in, page, read, &records, sections, progress);
    info->unsupported = read.unsupported;
    if (!layersRead) return false;
    if (records == 0) {
        // The merged image's compression, which the flat readers refuse alike when it is damaged.
        uint16_t compression = 0;
        if (in.U16(compression)) info->unsupported = PSDCompressionUnsupported(compression);
        return info->unsupported == TPSDUnsupported::None && ReadMerged(path, page, read);
    }

    BuildFolders(page, sections);
    if (page->LayerCount() == 0) { // only dividers
        int index = 0;
        page->AddLayer32(&index, false, false);
    }
    if (CMangaLayer* active = page->ActiveLayer()) active->OnUpdate();
    page->SetActive(res.target >= 0 ? res.target : page->LayerCount() - 1);
    page->SanitizeLayerID();
    return true;
}

} // namespace

bool OpenPSD(const fs::path& path, CMangaEngine* page, COpenPSDInfo* info, TProgressCallback progress) {
    if (!page) return false;
    COpenPSDInfo defaults;
    return Read(path, page, info ? info : &defaults, progress);
}

} // namespace kiln
