/*
 * Tests a container of named records, each a 132-byte header followed by a payload that is stored
 * as is or compressed with zlib. The writer appends records and puts the file in place on Save;
 * the reader walks from header to header, starting at a chosen offset, until the name matches.
 * Python and a byte fixture check the format independently of the reader. Other tests damage
 * headers, limit the file size or share one reader between threads, and expect either a whole
 * record or a refusal.
 */
#include "core/base/packer.h"

#include "base/test_files.h"

#include <gtest/gtest.h>

#include <atomic>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace kiln {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<unsigned char>;

// Reads two hex digits per byte and skips the spaces between pairs. The digits must come in
// complete pairs, because p advances by two without looking for the end of the text.
Bytes FromHex(const char* hex) {
    Bytes out;
    for (const char* p = hex; *p;) {
        if (*p == ' ') {
            ++p;
            continue;
        }
        out.push_back(static_cast<unsigned char>(std::strtoul(std::string(p, 2).c_str(), nullptr, 16)));
        p += 2;
    }
    return out;
}

Bytes AsBytes(std::string_view s) {
    return Bytes(s.begin(), s.end());
}

// Overwrites four bytes in little-endian order, as the header stores its numbers. The cast to
// unsigned makes the shifts well defined for negative values, and the caller must leave at least
// four bytes after at.
void PutInt32(Bytes& b, size_t at, int32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<unsigned char>(static_cast<uint32_t>(v) >> (8 * i));
}

class PackerTest : public ::testing::Test {
protected:
    // Writes records through a new container at path and answers Save's verdict.
    template <class F> bool Pack(const fs::path& path, F add) {
        // The writer lives only inside this call, so the file is closed by the time a test reads
        // it back.
        CPackerEncode w;
        EXPECT_TRUE(w.Open(path));
        add(w);
        return w.Save();
    }
    // The payload of name in the container at path, or nullopt when Get refuses it.
    std::optional<Bytes> Payload(const fs::path& path, std::string_view name, int64_t offset = 0) {
        CPackerDecode r;
        if (!r.Open(path)) return std::nullopt;
        r.SetOffset(offset);
        TPackerHeader h;
        // A non-null start value shows whether Get itself sets the pointer to null when it refuses
        // a record or finds an empty one.
        void* out = reinterpret_cast<void*>(1);
        const bool ok = r.Get(name, &h, &out);
        // The caller owns the buffer that Get returns and must release it with free, not delete.
        std::unique_ptr<void, decltype(&std::free)> owned(out, &std::free);
        if (!ok) {
            EXPECT_EQ(out, nullptr);
            return std::nullopt;
        }
        if (h.uncompressedSize == 0) {
            EXPECT_EQ(out, nullptr);
            return Bytes{};
        }
        auto* p = static_cast<unsigned char*>(out);
        return Bytes(p, p + h.uncompressedSize);
    }

    // Members are initialised in order of declaration, so dir has to come before file, whose path
    // is built from it.
    test::TempFolder dir;
    fs::path file = dir / "pack.bin";
};

TEST_F(PackerTest, OneStoredRecordMatchesTheFixtureByteForByte) {
    ASSERT_TRUE(
        Pack(file, [](CPackerEncode& w) { EXPECT_TRUE(w.AddData("ABC", 3, "thumb", kPackerStored)); }));
    // The tag takes 4 bytes, followed by record size 0x87 = 135, type 0, stored size 3 and
    // uncompressed size 3. After 48 zero bytes the name starts at 68 and fills 64 bytes, so the
    // payload starts at 132.
    const Bytes fixture = FromHex("50 41 43 20 87 00 00 00 00 00 00 00 03 00 00 00"
                                  "03 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"
                                  "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"
                                  "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"
                                  "00 00 00 00 74 68 75 6d 62 00 00 00 00 00 00 00"
                                  "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"
                                  "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"
                                  "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"
                                  "00 00 00 00 41 42 43");
    ASSERT_EQ(fixture.size(), 135u);
    EXPECT_EQ(test::ReadBytes(file), fixture);
    EXPECT_EQ(Payload(file, "thumb"), AsBytes("ABC"));
}

TEST_F(PackerTest, RecordsWrittenInPiecesGetTheSameHeader) {
    ASSERT_TRUE(Pack(file, [](CPackerEncode& w) {
        // BeginAddData leaves room for the header and reports where it starts. The payload then
        // goes straight to the stream, and EndAddData fills in the header once the size is known.
        int64_t pos = 0;
        CFileSeek* s = w.BeginAddData(&pos);
        EXPECT_EQ(pos, 0);
        s->Write("AB", 2);
        s->Write("C", 1);
        EXPECT_TRUE(w.EndAddData(pos, 3, "thumb"));
        // 132 header bytes and 3 payload bytes; the position must be back at the end, or the next
        // record would overwrite this one.
        EXPECT_EQ(w.Position(), 135u);
        EXPECT_TRUE(w.AddData("xyz", 3, "next", kPackerStored));
    }));
    fs::path single = dir / "single.bin";
    ASSERT_TRUE(Pack(single, [](CPackerEncode& w) { w.AddData("ABC", 3, "thumb", kPackerStored); }));
    const Bytes all = test::ReadBytes(file);
    ASSERT_EQ(all.size(), 270u);
    EXPECT_EQ(Bytes(all.begin(), all.begin() + 135), test::ReadBytes(single));
    EXPECT_EQ(Payload(file, "next"), AsBytes("xyz"));
}

TEST_F(PackerTest, NamesOfSixtyFourCharactersAreRefusedByEveryWriter) {
    // The name field has 64 bytes and needs a terminating zero, so 63 characters is the longest
    // name that fits.
    const std::string ok(63, 'n'), tooLong(64, 'n');
    TPackerHeader h;
    EXPECT_TRUE(CPackerEncode::InitHeader(h, ok, kPackerZlib));
    EXPECT_EQ(std::string(h.name), ok);
    EXPECT_FALSE(CPackerEncode::InitHeader(h, tooLong, kPackerStored));
    EXPECT_EQ(std::string(h.name), ok); // name left untouched
    ASSERT_TRUE(Pack(file, [&](CPackerEncode& w) {
        EXPECT_TRUE(w.AddData("a", 1, ok, kPackerStored));
        EXPECT_FALSE(w.AddData("b", 1, tooLong, kPackerStored));
        EXPECT_FALSE(w.AddData("b", 1, tooLong, kPackerZlib));
        EXPECT_EQ(w.Position(), 133u); // nothing written for the refused ones
        int64_t pos = 0;
        // Here the name is first seen after the header space and payload have been written, so a
        // refusal can't take those bytes back.
        w.BeginAddData(&pos)->Write("c", 1);
        EXPECT_FALSE(w.EndAddData(pos, 1, tooLong));
    }));
    EXPECT_EQ(Payload(file, ok), AsBytes("a"));
    // The refused piecewise record left a zero header, which ends the scan.
    EXPECT_EQ(Payload(file, tooLong), std::nullopt);
    // The refused record still occupies 132 + 1 bytes, though no lookup can reach it.
    EXPECT_EQ(test::ReadBytes(file).size(), 133u + 133u);
}

TEST_F(PackerTest, EmptyRecordsReadBackWithoutPayload) {
    ASSERT_TRUE(Pack(file, [](CPackerEncode& w) {
        // A null pointer is accepted as long as the size is 0.
        EXPECT_TRUE(w.AddData(nullptr, 0, "empty", kPackerStored));
        EXPECT_TRUE(w.AddData(nullptr, 0, "emptyZ", kPackerZlib));
        w.AddData("x", 1, "after", kPackerStored);
    }));
    CPackerDecode r;
    ASSERT_TRUE(r.Open(file));
    TPackerHeader h;
    ASSERT_TRUE(r.GetHeader("empty", &h));
    EXPECT_EQ(h.storedSize, 0);
    EXPECT_EQ(h.uncompressedSize, 0);
    EXPECT_EQ(h.recordSize, 132);
    // An empty record is found and gives an empty payload, which differs from the nullopt of a
    // missing one.
    EXPECT_EQ(Payload(file, "empty"), Bytes{});
    EXPECT_EQ(Payload(file, "emptyZ"), Bytes{});
    EXPECT_EQ(Payload(file, "after"), AsBytes("x"));
}

TEST_F(PackerTest, CompressedPayloadIsAZlibStreamThatPythonInflates) {
    std::string text;
    // Only 17 different lines repeat, so the text shrinks to well under a quarter.
    for (int i = 0; i < 2000; ++i) text += "ink density " + std::to_string(i % 17) + "\n";
    ASSERT_TRUE(
        Pack(file, [&](CPackerEncode& w) { w.AddData(text.data(), text.size(), "layer0img", kPackerZlib); }));
    CPackerDecode r;
    ASSERT_TRUE(r.Open(file));
    TPackerHeader h;
    ASSERT_TRUE(r.GetHeader("layer0img", &h));
    EXPECT_EQ(h.type, kPackerZlib);
    EXPECT_EQ(h.uncompressedSize, static_cast<int32_t>(text.size()));
    EXPECT_LT(h.storedSize, h.uncompressedSize / 4);
    EXPECT_EQ(h.recordSize, 132 + h.storedSize);

    const Bytes all = test::ReadBytes(file);
    // With a single record in the file, everything behind the 132 header bytes is the zlib stream.
    ASSERT_EQ(all.size(), 132u + h.storedSize);
    test::WriteBytes(dir / "stream.z", Bytes(all.begin() + 132, all.end()));
    const std::string inflated =
        test::RunCommand("python3 -c 'import sys, zlib; "
                         "sys.stdout.buffer.write(zlib.decompress(open(sys.argv[1], \"rb\").read()))' " +
                         (dir / "stream.z").string());
    EXPECT_EQ(inflated, text);
    EXPECT_EQ(Payload(file, "layer0img"), AsBytes(text));
}

TEST_F(PackerTest, ReadsAContainerThatPythonBuilt) {
    // Header laid out by struct.pack, payload by Python's zlib, after a 20-byte prefix.
    test::RunCommand(
        "python3 -c 'import struct, sys, zlib\n"
        "def rec(name, t, data):\n"
        "    body = zlib.compress(data) if t else data\n"
        "    return b\"PAC \" + struct.pack(\"<iiii\", 132 + len(body), t, len(body), len(data)) + "
        "bytes(48) + name.ljust(64, b\"\\0\") + body\n"
        "open(sys.argv[1], \"wb\").write(b\"P\" * 20 + rec(b\"icc_rgb\", 0, b\"profile\") + "
        "rec(b\"thumb\", 1, b\"pixels\" * 300))' " +
        file.string());
    // The same 300 repetitions that the script compressed. The script uses type 1 for zlib and 0
    // for stored data, and pads the name to 64 bytes with zeros.
    std::string pixels;
    for (int i = 0; i < 300; ++i) pixels += "pixels";
    // Looking up the second record first shows that the reader steps over the first by its size.
    EXPECT_EQ(Payload(file, "thumb", 20), AsBytes(pixels));
    EXPECT_EQ(Payload(file, "icc_rgb", 20), AsBytes("profile"));
}

TEST_F(PackerTest, StartOffsetFindsRecordsBehindAPrefix) {
    // The filler is not a record tag, so a scan that starts at byte 0 ends at once instead of
    // hunting for the first header.
    const Bytes prefix(20 + 7, 'x');
    test::WriteBytes(file, prefix);
    {
        CPackerEncode w;
        // Appending after other data is what the single-file document does.
        ASSERT_TRUE(w.OpenWriteAdd(file));
        w.AddData("one", 3, "first", kPackerStored);
        w.AddData("two", 3, "second", kPackerZlib);
        ASSERT_TRUE(w.Save());
    }
    EXPECT_EQ(Payload(file, "first"), std::nullopt);
    EXPECT_EQ(Payload(file, "first", 27), AsBytes("one"));
    EXPECT_EQ(Payload(file, "second", 27), AsBytes("two"));

    // Every lookup starts again at the offset: a record before the last one found is found.
    CPackerDecode r;
    ASSERT_TRUE(r.Open(file));
    // The prefix, then a record of 132 + 3 bytes, then a header with the 11-byte zlib stream of
    // "two".
    EXPECT_EQ(r.Length(), static_cast<int64_t>(27 + 135 + 132 + 11));
    r.SetOffset(27);
    TPackerHeader h;
    EXPECT_TRUE(r.GetHeader("second", &h));
    EXPECT_TRUE(r.GetHeader("first", &h));
    EXPECT_FALSE(r.GetHeader("third", &h));
    // An offset beyond the end of the file makes the lookup fail rather than read.
    r.SetOffset(r.Length() + 1);
    EXPECT_FALSE(r.GetHeader("first", &h));

    void* out = nullptr;
    // The static form opens the file, finds one record and hands over a buffer that the caller
    // frees.
    ASSERT_TRUE(CPackerDecode::GetDirect(file, 27, "second", &h, &out));
    EXPECT_EQ(Bytes(static_cast<unsigned char*>(out), static_cast<unsigned char*>(out) + 3), AsBytes("two"));
    std::free(out);
    // Without this reset the pointer would still hold the freed address, and the null check below
    // would say nothing about the failed calls.
    out = nullptr;
    EXPECT_FALSE(CPackerDecode::GetDirect(file, 0, "second", &h, &out));
    EXPECT_FALSE(CPackerDecode::GetDirect(dir / "missing", 0, "second", &h, &out));
    EXPECT_EQ(out, nullptr);
}

TEST_F(PackerTest, CopyingGetKeepsTheRecordCompressedUnderItsNewName) {
    std::string text(5000, 'q');
    ASSERT_TRUE(Pack(file, [&](CPackerEncode& w) {
        w.AddData("s", 1, "small", kPackerStored);
        w.AddData(text.data(), text.size(), "layer3img", kPackerZlib);
    }));
    const fs::path copy = dir / "copy.bin";
    CPackerDecode r;
    ASSERT_TRUE(r.Open(file));
    // The reader r has to stay open while the new container is written, since the copy takes its
    // bytes from there.
    ASSERT_TRUE(Pack(copy, [&](CPackerEncode& w) {
        EXPECT_TRUE(r.Get("layer3img", "layer1img", &w));
        // A name that is too long or a source that is absent is refused, and the Save that follows
        // still succeeds.
        EXPECT_FALSE(r.Get("layer3img", std::string(64, 'n'), &w));
        EXPECT_FALSE(r.Get("absent", "x", &w));
    }));
    CPackerDecode c;
    ASSERT_TRUE(c.Open(copy));
    TPackerHeader h, original;
    ASSERT_TRUE(c.GetHeader("layer1img", &h));
    ASSERT_TRUE(r.GetHeader("layer3img", &original));
    EXPECT_EQ(h.type, kPackerZlib);
    // Equal stored sizes show that the compressed length carried over; only the name changed.
    EXPECT_EQ(h.storedSize, original.storedSize);
    EXPECT_EQ(Payload(copy, "layer1img"), AsBytes(text));
}

// One buffer carried from record to record, as a document's layers are read: each record comes
// out whole whatever came before it, larger or smaller, stored or compressed; an empty record
// and a refused one leave it holding nothing.
TEST_F(PackerTest, ABufferKeptAcrossRecordsGivesEachRecordWhole) {
    Bytes big(300000);
    for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<unsigned char>(i * 7 + i / 251);
    const std::string text(5000, 'q');
    ASSERT_TRUE(Pack(file, [&](CPackerEncode& w) {
        w.AddData(big.data(), int64_t(big.size()), "big", kPackerStored);
        w.AddData(text.data(), int64_t(text.size()), "text", kPackerZlib);
        w.AddData(nullptr, 0, "empty", kPackerStored);
        w.AddData("abcd", 4, "small", kPackerStored);
    }));
    CPackerDecode r;
    ASSERT_TRUE(r.Open(file));
    CPackerBuffer buffer;
    TPackerHeader h;
    // Copies exactly Size() bytes from the buffer, so bytes left over from a larger record would
    // show up as a wrong length.
    const auto held = [&] {
        const auto* p = static_cast<const unsigned char*>(buffer.Data());
        return Bytes(p, p + buffer.Size());
    };
    // The second round starts with a buffer that a refusal has just emptied, then asks for the
    // largest record again.
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(r.Get("big", &h, &buffer));
        EXPECT_EQ(held(), big);
        ASSERT_TRUE(r.Get("text", &h, &buffer));
        EXPECT_EQ(held(), AsBytes(text));
        ASSERT_TRUE(r.Get("small", &h, &buffer));
        EXPECT_EQ(held(), AsBytes("abcd"));
        ASSERT_TRUE(r.Get("empty", &h, &buffer));
        EXPECT_EQ(buffer.Size(), 0u);
        ASSERT_TRUE(r.Get("text", &h, &buffer));
        EXPECT_FALSE(r.Get("absent", &h, &buffer));
        EXPECT_EQ(buffer.Size(), 0u);
    }
    // A compressed record that inflates short is refused, not handed out half made.
    Bytes bad = test::ReadBytes(file);
    // The second header starts after the first header and its 300000 bytes, and the uncompressed
    // size sits 16 bytes into it. The claim becomes 5001 while the stream still yields 5000.
    PutInt32(bad, size_t(kPackerHeaderSize) + big.size() + 16, int32_t(text.size()) + 1);
    test::WriteBytes(file, bad);
    CPackerDecode damaged;
    ASSERT_TRUE(damaged.Open(file));
    // Filling the buffer first makes the check below meaningful: the refusal has to empty it, not
    // just leave it empty.
    ASSERT_TRUE(damaged.Get("big", &h, &buffer));
    EXPECT_FALSE(damaged.Get("text", &h, &buffer));
    EXPECT_EQ(buffer.Size(), 0u);
}

TEST_F(PackerTest, FileEndingInsideAHeaderEndsTheScan) {
    ASSERT_TRUE(Pack(file, [](CPackerEncode& w) {
        w.AddData("1", 1, "a", kPackerStored);
        w.AddData("2", 1, "b", kPackerStored);
    }));
    Bytes bytes = test::ReadBytes(file);
    // The first record takes 133 bytes, which leaves 100 of the 132 header bytes of the second.
    bytes.resize(133 + 100);
    test::WriteBytes(file, bytes);
    EXPECT_EQ(Payload(file, "a"), AsBytes("1"));
    EXPECT_EQ(Payload(file, "b"), std::nullopt);
}

// Containers whose headers lie are refused: no loop, no allocation from the lie, no read
// past the end of the file.
TEST_F(PackerTest, HeadersThatDisagreeWithTheDataAreRefused) {
    std::string text(3000, 'z');
    ASSERT_TRUE(Pack(file, [&](CPackerEncode& w) {
        w.AddData("abcd", 4, "stored", kPackerStored);
        w.AddData(text.data(), text.size(), "packed", kPackerZlib);
    }));
    const Bytes good = test::ReadBytes(file);
    // The first record is 132 + 4 bytes long, so the second header starts at 136.
    const size_t second = 136;
    struct Case {
        const char* what;
        size_t at;
        int32_t value;
        const char* refused;
    };
    // Offset 12 holds the stored size and 16 the uncompressed size. A stored size of -132 would
    // cancel the header length and bring the scan back to the same record forever. The fourth case
    // adds one to the true size, which is the file size less 136 and 132.
    const Case cases[] = {
        {"negative stored size", 12, -1, "stored"},
        {"stored size that points back at the header", 12, -132, "packed"},
        {"stored size past the end of the file", 12, 0x7fffff00, "packed"},
        {"stored size one byte past the end", second + 12, static_cast<int32_t>(good.size() - second - 131),
         "packed"},
        {"stored record whose sizes differ", 16, 5, "stored"},
        {"negative uncompressed size", second + 16, -5, "packed"},
        {"inflated bytes fewer than claimed", second + 16, 3001, "packed"},
        {"inflated bytes more than claimed", second + 16, 2999, "packed"},
        {"uncompressed size beyond any deflate ratio", second + 16, INT32_MAX, "packed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from the intact bytes, so only one field is wrong at a time.
        Bytes bad = good;
        PutInt32(bad, c.at, c.value);
        test::WriteBytes(file, bad);
        EXPECT_EQ(Payload(file, c.refused), std::nullopt);
    }
    // An unknown type is passed over like any other record: the scan goes on behind it.
    Bytes unknown = good;
    // Offset 8 holds the type, and 7 is neither of the two known ones.
    PutInt32(unknown, 8, 7);
    // The name field starts at 68, and the seventh byte copied is the terminator. Both records are
    // now called "packed", so the lookup has to pass the first one to reach the real text.
    std::memcpy(&unknown[68], "packed", 7);
    test::WriteBytes(file, unknown);
    EXPECT_EQ(Payload(file, "packed"), AsBytes(text));
}

TEST_F(PackerTest, RecordsOfTwoGibibytesAreRefusedUnwritten) {
    // Only four bytes back the huge sizes claimed below, so reading the data before checking the
    // size would run far past the array.
    const char small[4] = {};
    ASSERT_TRUE(Pack(file, [&](CPackerEncode& w) {
        // The size is refused before the data is touched.
        EXPECT_FALSE(w.AddData(small, INT32_MAX - 131, "big", kPackerStored));
        // The record size includes the header and must fit in 32 signed bits: INT32_MAX - 131 +
        // 132 is already one too many.
        EXPECT_FALSE(w.AddData(small, int64_t{1} << 31, "big", kPackerZlib));
        EXPECT_FALSE(w.AddData(small, -1, "neg", kPackerStored));
        EXPECT_EQ(w.Position(), 0u);
        int64_t pos = 0;
        w.BeginAddData(&pos)->Write(small, 4);
        EXPECT_FALSE(w.EndAddData(pos, int64_t{1} << 31, "big"));
    }));
    // The piecewise attempt leaves a blank header of 132 bytes and its four zero bytes.
    EXPECT_EQ(test::ReadBytes(file), Bytes(136, 0));
}

TEST_F(PackerTest, FailedSaveAnswersFalseAndKeepsTheOldFile) {
    ASSERT_TRUE(Pack(file, [](CPackerEncode& w) { w.AddData("old", 3, "a", kPackerStored); }));
    const Bytes before = test::ReadBytes(file);
    const Bytes big(200000, 1);
    {
        // The 200000 bytes to be written don't fit under the limit of 50000, so writing fails
        // partway. The inner scope lifts the limit before the file is read again.
        test::FileSizeLimit limit(50000);
        EXPECT_FALSE(
            Pack(file, [&](CPackerEncode& w) { w.AddData(big.data(), big.size(), "a", kPackerStored); }));
    }
    // The old container survives byte for byte, so the failed write must not have touched it.
    EXPECT_EQ(test::ReadBytes(file), before);
    CPackerEncode device;
    EXPECT_FALSE(device.Open("/dev/full")) << "a device is never replaced";
    EXPECT_FALSE(device.Save());
    CPackerEncode never;
    // Save without an earlier Open reports failure too.
    EXPECT_FALSE(never.Save());
    CPackerDecode missing;
    EXPECT_FALSE(missing.Open(dir / "missing"));
    EXPECT_EQ(missing.Length(), 0);
}

// One reader shared by threads, as the objects of a vector layer are read on the pool: every
// record, stored or compressed, comes out whole however the reads interleave, as do the headers
// and copies asked for meanwhile.
TEST_F(PackerTest, ThreadsSharingOneReaderEachGetTheirRecordsWhole) {
    constexpr int kRecords = 96;
    const auto payloadOf = [](int i) {
        std::string text;
        // Each record has its own length, from 200 to 3715 characters, so bytes or headers mixed
        // up between records are noticed.
        for (int k = 0; k < 200 + 37 * i; ++k) text += char('a' + (i * 7 + k * k) % 26);
        return text;
    };
    ASSERT_TRUE(Pack(file, [&](CPackerEncode& w) {
        for (int i = 0; i < kRecords; ++i) {
            const std::string text = payloadOf(i);
            EXPECT_TRUE(w.AddData(text.data(), int64_t(text.size()), "r" + std::to_string(i),
                                  i % 2 ? kPackerZlib : kPackerStored));
        }
    }));
    CPackerDecode r;
    ASSERT_TRUE(r.Open(file));
    // The threads only count failures, and the single assertion runs after they have ended.
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 6; ++t)
        threads.emplace_back([&, t] {
            for (int round = 0; round < 4; ++round)
                for (int k = 0; k < kRecords; ++k) {
                    // Since 5 and 96 share no factor, each round visits every record once. The t *
                    // 11 term starts the threads at different records, so they ask for different
                    // ones at the same time.
                    const int i = (k * 5 + t * 11 + round) % kRecords;
                    const std::string name = "r" + std::to_string(i);
                    TPackerHeader h;
                    void* out = nullptr;
                    const bool ok = r.Get(name, &h, &out);
                    const std::string want = payloadOf(i);
                    // The size is compared before memcmp, which would otherwise read past the end
                    // of a shorter buffer.
                    if (!ok || h.uncompressedSize != int32_t(want.size()) ||
                        std::memcmp(out, want.data(), want.size()) != 0)
                        ++wrong;
                    // Each call returns its own buffer, so the thread frees it on every pass; free
                    // accepts null after a refusal.
                    std::free(out);
                    TPackerHeader only;
                    if (!r.GetHeader(name, &only) || only.uncompressedSize != int32_t(want.size())) ++wrong;
                }
        });
    // All threads must finish before the count is read and before the reader and counter they
    // refer to go out of scope.
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(wrong.load(), 0);
}

} // namespace
} // namespace kiln
