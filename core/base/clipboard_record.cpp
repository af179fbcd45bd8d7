/*
 * Packs a marker and a payload into one byte record and unpacks it again, checking the magic and
 * the size before the payload is copied. Header fields are written and read at fixed offsets, so
 * the struct's layout in memory and the machine's byte order do not matter.
 */
#include "core/base/clipboard_record.h"

#include "core/base/byte_fields.h"

#include <cstring>
#include <new>

namespace kiln {

namespace {

// Low byte first: 0xff0000 is stored as 00 00 FF 00.
void Put32(uint8_t* p, int32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = uint8_t(uint32_t(v) >> (8 * i));
}

} // namespace

bool EncodeClipboardRecord(const TClipboardHeader& header, const void* payload,
                           std::vector<uint8_t>* record) {
    // Cleared before anything is copied, so payload must not point into *record.
    record->clear();
    if (header.payloadSize < 0) return false;
    try {
        record->assign(size_t(kClipboardHeaderSize) + size_t(header.payloadSize), 0);
    } catch (const std::bad_alloc&) {
        return false;
    }
    // The magic is written from the literal; header.magic is not looked at.
    std::memcpy(record->data(), "KILN", 4);
    Put32(record->data() + 4, header.marker);
    Put32(record->data() + 8, header.payloadSize);
    if (payload && header.payloadSize > 0)
        std::memcpy(record->data() + kClipboardHeaderSize, payload, size_t(header.payloadSize));
    return true;
}

bool DecodeClipboardRecord(const uint8_t* data, size_t size, TClipboardHeader* header,
                           std::vector<uint8_t>* payload) {
    // This check also keeps the subtraction of the header size below from wrapping. Bytes after
    // the payload are allowed and ignored.
    if (!data || size < size_t(kClipboardHeaderSize)) return false;
    std::memcpy(header->magic, data, 4);
    header->marker = int32_t(Le32(data + 4));
    header->payloadSize = int32_t(Le32(data + 8));
    if (std::memcmp(header->magic, "KILN", 4) != 0) return false;
    // Another program may have written anything under our format.
    if (header->payloadSize < 0 || size_t(header->payloadSize) > size - kClipboardHeaderSize) return false;
    if (payload) {
        try {
            payload->assign(data + kClipboardHeaderSize, data + kClipboardHeaderSize + header->payloadSize);
        } catch (const std::bad_alloc&) {
            return false;
        }
    }
    return true;
}

} // namespace kiln
