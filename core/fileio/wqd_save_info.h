#pragma once
// The options of one native save, handed by pointer to the document writer, the ".wqm" save and
// the layer block writer.
#include "core/base/packer.h"
#include "core/base/progress.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kiln {

// Why a save answered false, for the window's message.
enum TWQDSaveError : int32_t {
    WQDSaveOk = 0,
    // A vector layer's objects could not be written whole: a picture's record could not be
    // added, or a 3D object's scene has no writer. The old files stay as they were.
    WQDSaveVectorLayer = 1,
    // The packer file could not be created.
    WQDSavePackerOpen = 2,
    // A layer's pixel block could not be written whole.
    WQDSaveLayerBlock = 3,
    // The document file or the packer file could not be written whole (a full disk, a
    // read-only folder); the old files stay as they were.
    WQDSaveWrite = 4,
    // A fast save was asked to read the file it replaces; nothing was written.
    WQDSaveSameFile = 5,
    // The target may not be replaced: a file marked read-only, or a device, pipe or folder.
    WQDSaveTarget = 6,
};

// A layer's pixel block left out of the packer by the document writer, to be written where the
// packer stood at that point: after the records of the layers before it and its own.
struct TDeferredBlock {
    int layer = 0;
    int64_t packerPosition = 0;
};

struct CWQDSaveInfo {
    CWQDSaveInfo() = default;
    explicit CWQDSaveInfo(TProgressCallback progress) : callback(progress) {}
    CWQDSaveInfo(bool zlibTiles, TProgressCallback progress) : zlib(zlibTiles), callback(progress) {}

    void Init() { *this = CWQDSaveInfo(); }

    // Tiles compressed with zlib; snappy otherwise (auto-save, where speed counts).
    bool zlib = true;
    // Off: the layer block writer writes nothing and succeeds.
    bool writeBlocks = true;
    // Only layers whose edited flag is set get their block (the fast save).
    bool onlyEdited = false;
    // An already open packer that takes every record; the writer then creates no file of its own.
    CPackerEncode* packer = nullptr;
    TProgressCallback callback = nullptr;
    // With both set (and an outside packer), the writer leaves every layer's pixel block out,
    // listing where each belongs, and hands the XML text back instead of writing the XML file:
    // the ".wqm" save then writes the joined file once.
    std::vector<TDeferredBlock>* deferredBlocks = nullptr;
    std::string* xmlText = nullptr;
    // Set by the document writer: why the last save failed, WQDSaveOk after a good one.
    TWQDSaveError error = WQDSaveOk;
};

} // namespace kiln
