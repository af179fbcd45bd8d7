#pragma once
// The program's own clipboard record: a 12-byte little-endian header {"KILN", int32 marker,
// int32 payload size} and the payload. It says that the picture beside it came from this
// program (marker 0xff0000), or carries another component's private data under its own markers.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace kiln {

struct TClipboardHeader {
    char magic[4] = {'K', 'I', 'L', 'N'};
    int32_t marker = 0;
    int32_t payloadSize = 0;
};

constexpr int kClipboardHeaderSize = 12;
// The marker of a picture this program put on the clipboard.
constexpr int32_t kClipMarkerPicture = 0xff0000;

// The header with the "KILN" magic, then payloadSize bytes of payload (zeros when payload is
// null). False, *record empty, for a negative size or when memory runs out.
bool EncodeClipboardRecord(const TClipboardHeader& header, const void* payload, std::vector<uint8_t>* record);
// *header gets the first 12 bytes whenever there are 12. True only for the "KILN" magic with a
// payload size that the record holds; then *payload (when given) gets the payload.
bool DecodeClipboardRecord(const uint8_t* data, size_t size, TClipboardHeader* header,
                           std::vector<uint8_t>* payload);

} // namespace kiln
