#pragma once
// The options of one native save, handed by pointer to the document writer, the ".wqm" save and
// the layer block writer.
#include "core/base/packer.h"
#include "core/base/progress.h"

namespace kiln {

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
};

} // namespace kiln
