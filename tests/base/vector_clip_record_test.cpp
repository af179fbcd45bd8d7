// The vector clipboard record: its byte layout, and every payload a paste must refuse before it
// reads an index (another program, or an older build of ours, may have put it there).
#include "core/base/vector_clip_record.h"

#include <gtest/gtest.h>

#include <cstring>

namespace kiln {
namespace {

// The payload is a row of little-endian 32-bit numbers: document 7, layer index 2, object count 5,
// the number of indexes 3, then the indexes 0, 3 and 4. That makes 16 + 3 * 4 = 28 bytes. The
// marker travels in the header alone, so decoding needs both parts.
TEST(VectorClipRecord, ThreeObjectsEncodeAsTheDocumentedBytesAndDecodeBack) {
    const TVectorClipRecord copy{kClipMarkerVectorCopy, 7, 2, 5, {0, 3, 4}};
    TClipboardHeader header;
    std::vector<uint8_t> payload;
    ASSERT_TRUE(EncodeVectorClipRecord(copy, &header, &payload));
    EXPECT_EQ(std::memcmp(header.magic, "KILN", 4), 0);
    EXPECT_EQ(header.marker, 100);
    EXPECT_EQ(header.payloadSize, 28);
    const std::vector<uint8_t> expected = {7, 0, 0, 0, 2, 0, 0, 0, 5, 0, 0, 0, 3, 0,
                                           0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 4, 0, 0, 0};
    EXPECT_EQ(payload, expected);

    TVectorClipRecord back;
    ASSERT_TRUE(DecodeVectorClipRecord(header, payload.data(), payload.size(), &back));
    EXPECT_EQ(back.marker, copy.marker);
    EXPECT_EQ(back.document, copy.document);
    EXPECT_EQ(back.layerIndex, copy.layerIndex);
    EXPECT_EQ(back.objectCount, copy.objectCount);
    EXPECT_EQ(back.indexes, copy.indexes);
}

TEST(VectorClipRecord, RefusesWhatIsNotAWellSizedCopyOrCut) {
    TClipboardHeader header;
    std::vector<uint8_t> payload;
    // A valid cut with one index, 16 + 4 = 20 bytes, from which the cases below are derived.
    ASSERT_TRUE(EncodeVectorClipRecord({kClipMarkerVectorCut, 1, 0, 2, {1}}, &header, &payload));
    struct Case {
        const char* name;
        int32_t marker;
        int32_t declared; // the header's payload size
        size_t held;      // bytes really handed over
        uint8_t count;    // n written into the payload
    } cases[] = {
        {"cleared record", 0, 20, 20, 1},
        {"picture marker", kClipMarkerPicture, 20, 20, 1},
        {"size beyond the bytes", kClipMarkerVectorCut, 24, 20, 1},
        {"short of the fixed fields", kClipMarkerVectorCut, 12, 12, 1},
        {"n disagreeing with the size", kClipMarkerVectorCut, 20, 20, 2},
        {"negative size", kClipMarkerVectorCut, -4, 20, 1},
    };
    for (const Case& c : cases) {
        TClipboardHeader h = header;
        h.marker = c.marker;
        h.payloadSize = c.declared;
        std::vector<uint8_t> bytes = payload;
        // Byte 12 is the low byte of n. With n = 2 the payload would need 24 bytes, so a declared
        // size of 20 contradicts it.
        bytes[12] = c.count;
        TVectorClipRecord record;
        // The held size is passed apart from the declared one, so a header claiming 24 bytes over
        // 20 must be refused before anything past the end is read.
        EXPECT_FALSE(DecodeVectorClipRecord(h, bytes.data(), c.held, &record)) << c.name;
    }

    TVectorClipRecord tooMany{kClipMarkerVectorCopy, 1, 0, 2000, std::vector<int32_t>(kMaxClipVectors + 1)};
    EXPECT_FALSE(EncodeVectorClipRecord(tooMany, &header, &payload));
    // The encoder refuses so many indexes, so this payload is built by hand. Its size and its n
    // agree, which means a size check alone would let it through.
    std::vector<uint8_t> huge(16 + 4 * size_t(kMaxClipVectors + 1));
    huge[12] = uint8_t(kMaxClipVectors + 1);
    huge[13] = uint8_t((kMaxClipVectors + 1) >> 8);
    header.marker = kClipMarkerVectorCopy;
    header.payloadSize = int32_t(huge.size());
    TVectorClipRecord record;
    EXPECT_FALSE(DecodeVectorClipRecord(header, huge.data(), huge.size(), &record));
}

} // namespace
} // namespace kiln
