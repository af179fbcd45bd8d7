/*
 * Turns a vector clip record into a header and a flat payload, and back. Both directions accept
 * the same markers and the same largest index count, and both finish their checks before writing
 * to their outputs, so a refusal leaves those unchanged. The order of the fields is fixed by the
 * append calls and must match the offsets the decoder reads.
 */
#include "core/base/vector_clip_record.h"

#include "core/base/byte_fields.h"

#include <cstring>

namespace kiln {

namespace {

// The four 32-bit fields ahead of the indexes: document, layer index, object count and index
// count.
constexpr size_t kFixedPayload = 16;

void AppendLe32(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(uint8_t(v >> shift));
}

bool VectorMarker(int32_t marker) {
    return marker == kClipMarkerVectorCopy || marker == kClipMarkerVectorCut;
}

} // namespace

bool EncodeVectorClipRecord(const TVectorClipRecord& record, TClipboardHeader* header,
                            std::vector<uint8_t>* payload) {
    if (!VectorMarker(record.marker) || record.indexes.size() > size_t(kMaxClipVectors)) return false;
    payload->clear();
    payload->reserve(kFixedPayload + 4 * record.indexes.size());
    AppendLe32(*payload, record.document);
    AppendLe32(*payload, uint32_t(record.layerIndex));
    AppendLe32(*payload, uint32_t(record.objectCount));
    AppendLe32(*payload, uint32_t(record.indexes.size()));
    for (int32_t index : record.indexes) AppendLe32(*payload, uint32_t(index));
    *header = TClipboardHeader{};
    header->marker = record.marker;
    header->payloadSize = int32_t(payload->size());
    return true;
}

bool DecodeVectorClipRecord(const TClipboardHeader& header, const uint8_t* payload, size_t size,
                            TVectorClipRecord* record) {
    if (std::memcmp(header.magic, "KILN", 4) != 0 || !VectorMarker(header.marker)) return false;
    // A negative size must be refused before the cast, which would make it huge; the minimum
    // ensures that the count at offset 12 can be read.
    if (header.payloadSize < 0 || size_t(header.payloadSize) != size || size < kFixedPayload) return false;
    const uint32_t n = Le32(payload + 12);
    // The size must match exactly: three indexes need 28 bytes, and both 27 and 32 are refused.
    if (n > uint32_t(kMaxClipVectors) || size != kFixedPayload + 4 * size_t(n)) return false;
    record->marker = header.marker;
    record->document = Le32(payload);
    record->layerIndex = int32_t(Le32(payload + 4));
    record->objectCount = int32_t(Le32(payload + 8));
    record->indexes.resize(n);
    for (uint32_t i = 0; i < n; ++i) record->indexes[i] = int32_t(Le32(payload + kFixedPayload + 4 * i));
    return true;
}

} // namespace kiln
