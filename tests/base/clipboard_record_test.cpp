/*
 * Checks the clipboard record format: a 12-byte header of magic, marker and payload size, the two
 * numbers little-endian, followed by the payload. Decoding must refuse sizes that do not fit the
 * bytes given.
 */
#include "core/base/clipboard_record.h"

#include <gtest/gtest.h>

#include <cstring>

namespace kiln {
namespace {

TEST(ClipboardRecordTest, RecordsRoundTripAndHostileSizesAreRefused) {
    TClipboardHeader header;
    header.marker = 100;
    header.payloadSize = 3;
    std::vector<uint8_t> record;
    ASSERT_TRUE(EncodeClipboardRecord(header, "abc", &record));
    EXPECT_EQ(record, (std::vector<uint8_t>{'K', 'I', 'L', 'N', 100, 0, 0, 0, 3, 0, 0, 0, 'a', 'b', 'c'}));

    TClipboardHeader read;
    std::vector<uint8_t> payload;
    ASSERT_TRUE(DecodeClipboardRecord(record.data(), record.size(), &read, &payload));
    EXPECT_EQ(read.marker, 100);
    EXPECT_EQ(payload, (std::vector<uint8_t>{'a', 'b', 'c'}));

    // A payload size beyond the record, or negative, as another program might write.
    EXPECT_FALSE(DecodeClipboardRecord(record.data(), record.size() - 1, &read, &payload));
    // Byte 11 is the highest byte of the payload size, so 3 becomes 0x80000003, which is negative.
    // The header is still filled in when decoding is refused.
    record[11] = 0x80;
    EXPECT_FALSE(DecodeClipboardRecord(record.data(), record.size(), &read, &payload));
    EXPECT_EQ(read.payloadSize, int32_t(0x80000003));

    // Another magic: false, but the header shows what was there.
    const uint8_t other[12] = {'D', 'I', 'F', ' ', 1, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_FALSE(DecodeClipboardRecord(other, sizeof other, &read, nullptr));
    EXPECT_EQ(std::memcmp(read.magic, "DIF ", 4), 0);
    // One byte less than a whole header.
    EXPECT_FALSE(DecodeClipboardRecord(other, 11, &read, nullptr));

    header.payloadSize = -1;
    EXPECT_FALSE(EncodeClipboardRecord(header, nullptr, &record));
}

} // namespace
} // namespace kiln
