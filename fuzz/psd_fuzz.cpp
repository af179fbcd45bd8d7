// Feeds arbitrary bytes to the PSD probes, the merged-image readers and the thumbnail reader
// with its JPEG decoder.
#include "core/fileio/psd_merged.h"
#include "core/fileio/psd_util.h"
#include "core/image/image1.h"
#include "core/image/image32.h"
#include "core/image/image8.h"
#include "fuzz/memory_file.h"

using namespace kiln;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzz::MemoryFile input;
    const std::filesystem::path path = input.Hold(data, size);
    int depth = 0, width = 0, height = 0;
    CPSDUtil::CheckPSDHeader(path, &depth);
    CPSDUtil::CheckPSDGray(path);
    CImage32 colour;
    OpenPSD(path, &colour);
    CImage8 grey;
    CImage1 bits;
    OpenPSD(path, &grey, &bits);
    OpenPSDThumb(path, &colour, &width, &height, OpenJpegCallback);
    // The row decoder of the layered reader: four row counts, then the rows of a 16 x 4 plane.
    CFileSeek file;
    std::vector<uint16_t> counts;
    CImage8 plane(16, 4);
    if (file.OpenRead(path) && CPSDUtil::ReadRLECounts(file, counts, 4))
        CPSDUtil::UnPackRLE(file, &plane, 0, counts, 0);
    return 0;
}
