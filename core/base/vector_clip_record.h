#pragma once
// The clipboard record of copied or cut vector objects: not the objects but a reference to them,
// {document serial, layer index, the layer's object count, n, n ascending object indexes}, all
// little-endian int32 after the own record's header. The serial names a document window of this
// run and is never reused, so a record outliving its document names nothing.
#include "core/base/clipboard_record.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kiln {

constexpr int32_t kClipMarkerVectorCopy = 100;
constexpr int32_t kClipMarkerVectorCut = 101;
// No layer holds more objects, so no record lists more.
constexpr int kMaxClipVectors = 1024;

struct TVectorClipRecord {
    int32_t marker = kClipMarkerVectorCopy;
    uint32_t document = 0;
    int32_t layerIndex = -1;
    int32_t objectCount = 0;
    std::vector<int32_t> indexes;
};

// The header and payload of the record; false for another marker or more than kMaxClipVectors.
bool EncodeVectorClipRecord(const TVectorClipRecord& record, TClipboardHeader* header,
                            std::vector<uint8_t>* payload);
// True only for a copy or cut marker whose payload is exactly 16 + 4n bytes with n in
// 0..kMaxClipVectors; indexes are not judged here (the layer they name may have changed).
bool DecodeVectorClipRecord(const TClipboardHeader& header, const uint8_t* payload, size_t size,
                            TVectorClipRecord* record);

} // namespace kiln
