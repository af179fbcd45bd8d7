#pragma once
// The options and results of one native document read, filled by the caller and passed through
// the ".wqm" reader to the document reader.
#include "core/fileio/left_out.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kiln {

// Why a read answered false, for the window's message.
enum TWQDOpenError : int32_t {
    WQDOpenOk = 0,
    // The packer file is missing, unreadable, or not the size the caller expects.
    WQDOpenPacker = 1,
    // The XML file is missing or not well formed.
    WQDOpenXml = 2,
    // A number that has no fallback is malformed.
    WQDOpenNumber = 3,
    // A vector layer's objects cannot be read: a 3D object while no 3D library is installed,
    // or memory ran out.
    WQDOpenVectorLayer = 4,
    // The progress callback asked the read to stop.
    WQDOpenCancelled = 5,
};

// Raster and text layers read into one page cover at most this many pixels together by default
// (1024 layers of 8192 x 8192, twice the stack of an artist's A4 600 dpi page): each layer's
// tile tables cost memory before a pixel is read, so a file listing many huge layers cannot
// exhaust it.
constexpr int64_t kMaxReadLayerArea = int64_t(1) << 36;

struct CWQDOpenInfo {
    // The names of layers whose pixel block was wanted but missing or empty, or which were
    // passed over for a size or offset no page can have.
    std::vector<std::wstring> missingLayers;
    // What full lists passed over; the page opens without it.
    TLeftOut leftOut;
    // Adds the document's layers above the page's, leaving the page's own values.
    bool append = false;
    // Reads each layer into the page's layer of the same id; adds none.
    bool byId = false;
    bool readBlocks = true;
    // Runs each raster or text layer's update after its pixels are in.
    bool refreshLayers = true;
    bool skipHiddenPixels = false;
    // Layers past this summed area are passed over and listed missing.
    int64_t maxLayerArea = kMaxReadLayerArea;
    // Milliseconds and name of each layer read, in reading order.
    std::vector<uint64_t> layerTimes;
    std::vector<std::wstring> layerNames;
    TWQDOpenError error = WQDOpenOk;
};

} // namespace kiln
