#pragma once
// The pieces SavePSD and SavePSD_CMYK share: the file header, the resource section, the
// merged image planes, the page composite, and the layered section of SavePSD.
#include "core/base/file_seek.h"
#include "core/base/progress.h"
#include "core/engine/rasterize_option.h"
#include "core/fileio/psd_save.h"
#include "core/image/image_tile.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace kiln {

void WritePSDHeader(CFileSeek& file, int channels, int height, int width, int depth, int mode);
// The section length, then the blocks.
void WritePSDResources(CFileSeek& file, const std::vector<uint8_t>& blocks);

// Fills row y of every plane, plane p's rowBytes bytes at out[p]; false when it cannot.
using TPSDPlaneRows = std::function<bool(int y, uint8_t* const* out)>;
// The merged image: u16 compression, then the planes raw one after the other, or with rle
// all planes' row byte counts first and the packed rows after them. Rows are asked for from
// the top, each once. False when a row could not be made; write failures show in the file's
// flag. Progress is reported as a percentage of rows.
bool WritePSDPlanes(CFileSeek& file, int planes, int height, int rowBytes, bool rle,
                    const TPSDPlaneRows& rows, TProgressCallback progress);

// The page composited one band of 128 rows at a time, on a transparent background or on the
// page's background colour when the checker is off, so that only one band is ever held.
class CPageBands {
public:
    explicit CPageBands(CMangaEngine* page);
    ~CPageBands();
    CPageBands(const CPageBands&) = delete;
    CPageBands& operator=(const CPageBands&) = delete;
    // Page row y, rows asked for from the top; null when memory ran out.
    const TBpp32* Row(int y);

private:
    CMangaEngine* m_page;
    CRasterizeOption m_option;
    CImageTile32 m_bands;
    int m_band = -1;
};

// The layer and mask section of a layered file: records from the bottom, then their channel
// data. False without writing anything when raw channels would not fit the section's 4 GiB or
// memory for a converted layer ran out; false after writing when packed ones did not fit. A
// write failure shows in the file's flag.
bool WritePSDLayers(CFileSeek& file, CMangaEngine* page, const CSavePSDInfo& info,
                    TProgressCallback progress);

// The layer order: page indexes from the top of the stack down, each folder followed, after
// its members, by one divider entry (-1).
std::vector<int> PSDLayerOrder(const CMangaEngine& page);

} // namespace kiln
