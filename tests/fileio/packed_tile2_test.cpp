/*
 * Tests a block format of compressed 128-pixel tiles from both ends: what GetPackedTile2 writes
 * and what ExtractPackedTile2 accepts. Images pass through Block to bytes and through Extract back
 * to pixels, while MakeBlock builds blocks by hand so that damaged or unusual records reach the
 * reader. BlockOneByOne and ExtractOneByOne are plain serial models of writer and reader, and the
 * seeded tests demand the same bytes, cells and return values from the real ones with
 * multithreading on and off. That switch outlives a test, so it is changed only through the scoped
 * MultiThreadSwitch.
 */
#include "core/fileio/packed_tile2.h"

#include "core/base/byte_fields.h"
#include "core/base/parallel.h"
#include "core/base/zlib_codec.h"
#include "layer_pixels.h"
#include "tests/base/test_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <random>
#include <set>
#include <vector>

#include <snappy.h>

namespace kiln {
namespace {

using Bytes = std::vector<unsigned char>;

// The writer needs a CFileSeek, so the block goes through a real file in a temporary folder,
// closed before it is read back. The writer's own result is handed out through ok when the caller
// asks for it.
template <class Image> Bytes Block(const Image& image, bool zlib, bool* ok = nullptr) {
    test::TempFolder folder;
    const auto path = folder / "block";
    CFileSeek out;
    EXPECT_TRUE(out.OpenWrite(path));
    const bool written = GetPackedTile2(image, &out, zlib);
    if (ok) *ok = written;
    out.Close();
    return test::ReadBytes(path);
}

// The block in a buffer of exactly its size, so a read past its end is caught.
template <class Image> bool Extract(Image& image, const Bytes& block) {
    const auto copy = std::make_unique<unsigned char[]>(block.size() + 1);
    if (!block.empty()) std::memcpy(copy.get(), block.data(), block.size());
    // An empty block goes in as a null pointer with length 0, so the reader must look at the
    // length before the data.
    return ExtractPackedTile2(image, block.empty() ? nullptr : copy.get(), int64_t(block.size()));
}

// Appends the word lowest byte first, the order Le32 reads: 128 becomes 80 00 00 00 in hex.
void PutWord(Bytes& b, uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(uint8_t(v >> (8 * i)));
}

// A block of hand-made records {column, row, codec, payload}.
struct TRecord {
    uint32_t col, row, codec;
    Bytes payload;
    // The marker is one below UINT32_MAX because the malformed blocks state 0xFFFFFFFF as a real
    // length, which must reach the block unchanged.
    uint32_t statedLength = UINT32_MAX - 1; // the payload's size unless set
};
// A count left at UINT32_MAX means the number of records given; another value is written as it is,
// so the header can promise more records than follow.
Bytes MakeBlock(const std::vector<TRecord>& records, uint32_t count = UINT32_MAX) {
    Bytes b;
    PutWord(b, count == UINT32_MAX ? uint32_t(records.size()) : count);
    PutWord(b, 128);
    for (const TRecord& r : records) {
        PutWord(b, r.col);
        PutWord(b, r.row);
        PutWord(b, r.codec);
        PutWord(b, r.statedLength == UINT32_MAX - 1 ? uint32_t(r.payload.size()) : r.statedLength);
        // The stated length leaves out the padding that follows. Both headers are multiples of
        // four bytes, so padding the whole block also aligns each record: a first payload of 5
        // bytes ends at 8 + 16 + 5 = 29 and three zeros bring it to 32.
        b.insert(b.end(), r.payload.begin(), r.payload.end());
        while (b.size() % 4) b.push_back(0);
    }
    return b;
}

// Twice the input plus 64 bytes leaves room for data that grows when compressed and for an empty
// input; the result is then cut to the size the encoder reports.
Bytes Zlib(const Bytes& raw) {
    Bytes out(raw.size() * 2 + 64);
    size_t n = 0;
    EXPECT_TRUE(ZlibEncode(raw.data(), raw.size(), out.data(), &n, out.size()));
    out.resize(n);
    return out;
}

// A snappy stream begins with its uncompressed length, which is how a reader can refuse an
// oversized tile before decoding it.
Bytes Snappy(const Bytes& raw) {
    std::string out;
    snappy::Compress(reinterpret_cast<const char*>(raw.data()), raw.size(), &out);
    return Bytes(out.begin(), out.end());
}

// A sized layer with nothing drawn and a layer never resized both give the count alone. The side
// word is left out too, so a reader may not ask for it when the count is zero.
TEST(PackedTile2, EmptyLayersAreOneZeroWord) {
    CImageTile32 empty, unsized;
    empty.Resize(1000, 700);
    EXPECT_EQ(Block(empty, true), (Bytes{0, 0, 0, 0}));
    EXPECT_EQ(Block(unsized, false), (Bytes{0, 0, 0, 0}));
}

TEST(PackedTile2, OnePixelStoresItsWholeTile) {
    CImageTile8 image;
    image.Resize(1, 1);
    image.PixelSet(0, 0, TBpp8{77});
    const Bytes block = Block(image, true);
    ASSERT_GE(block.size(), 24u);
    EXPECT_EQ(Le32(&block[0]), 1u);
    EXPECT_EQ(Le32(&block[4]), 128u);
    EXPECT_EQ(Le32(&block[8]), 0u);  // column
    EXPECT_EQ(Le32(&block[12]), 0u); // row
    EXPECT_EQ(Le32(&block[16]), 0u); // zlib
    const uint32_t length = Le32(&block[20]);
    // 24 is the 8-byte block header plus the 16-byte record header. The payload is rounded up to
    // four bytes, so a length of 30 would give a block of 24 + 32 = 56.
    EXPECT_EQ(block.size(), 24 + (length + 3) / 4 * 4);
    // Larger than the 128 * 128 = 16384 bytes of an 8-bit tile, so a payload that is too long
    // shows up in made instead of just failing to decode.
    Bytes raw(20000);
    size_t made = 0;
    ASSERT_TRUE(ZlibDecode(block.data() + 24, length, raw.data(), &made, raw.size()));
    ASSERT_EQ(made, 16384u);
    EXPECT_EQ(raw[0], 77);
    EXPECT_EQ(std::count(raw.begin(), raw.begin() + 16384, 0), 16383);
}

TEST(PackedTile2, RecordsComeRowByRowAndArePaddedWithZerosToFourBytes) {
    CImageTile1 image;
    image.Resize(1000, 600);
    test::PaintCells(image);
    for (bool zlib : {true, false}) {
        const Bytes block = Block(image, zlib);
        const uint32_t count = Le32(&block[0]);
        size_t pos = 8;
        std::set<uint32_t> remainders;
        int last = -1;
        for (uint32_t i = 0; i < count; ++i) {
            // Numbers the cells row by row: 1000 pixels make 8 columns, so column 3 of row 1 is
            // cell 11. Strictly rising numbers prove both the order and that no cell is stored
            // twice.
            const int cell = int(Le32(&block[pos + 4])) * image.Cols() + int(Le32(&block[pos]));
            EXPECT_GT(cell, last);
            last = cell;
            EXPECT_EQ(Le32(&block[pos + 8]), zlib ? 0u : 1u);
            const uint32_t length = Le32(&block[pos + 12]);
            remainders.insert(length % 4);
            pos += 16 + length;
            for (; pos % 4; ++pos) EXPECT_EQ(block[pos], 0);
        }
        // Holds only if the last record is padded as well, since pos has been moved past its
        // padding.
        EXPECT_EQ(pos, block.size());
        // Guards the test itself: with two different remainders at least one length is no multiple
        // of four, so the padding loop has really run.
        EXPECT_GT(remainders.size(), 1u) << "lengths of several remainders met";
    }
    // By hand: a length of 5 takes 3 zero bytes, one of 8 none; records of an unknown codec are
    // passed over, so the records after them are found only at the right place.
    const Bytes raw(2048, 0x0F);
    const Bytes block = MakeBlock({{0, 0, 9, Bytes(5, 1)}, {1, 0, 9, Bytes(8, 2)}, {2, 0, 1, Snappy(raw)}});
    // Both indexes land on a column word. The second record starts at 8 + 16 + 8 = 32 and has
    // column 1; the third starts at 32 + 16 + 8 = 56 and has column 2.
    EXPECT_EQ(Le32(&block[8 + 16 + 8]), 1u) << "second record after 5 + 3 bytes";
    EXPECT_EQ(Le32(&block[8 + 24 + 16 + 8]), 2u) << "third record right after 8 bytes";
    CImageTile1 read;
    read.Resize(384, 128);
    ASSERT_TRUE(Extract(read, block));
    // Pixel 256 is the first of column 2. The payload byte 0x0F sets bits 0 to 3 and the lowest
    // bit is the leftmost pixel, so 256 to 259 are set and 260 is the first clear one.
    EXPECT_EQ(read.PixelGet(256, 0).v, 1);
    EXPECT_EQ(read.PixelGet(260, 0).v, 0);
    EXPECT_EQ(read.Tile(0, 0), nullptr) << "an unknown codec leaves its tile as it was";
}

TEST(PackedTile2, AWhiteLayerStoresEveryTileAndReadsBackFlat) {
    CImageTile32 white, read;
    white.Resize(500, 300);
    white.Fill(Bpp32(0xFFFFFFFF));
    const Bytes block = Block(white, true);
    // 500 by 300 pixels take 4 columns and 3 rows. White is not the zero value that lets a cell be
    // left out, so all 12 are stored although none needs pixels of its own.
    EXPECT_EQ(Le32(&block[0]), 12u);
    read.Resize(500, 300);
    ASSERT_TRUE(Extract(read, block));
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 4; ++col) {
            // The reader has to turn a uniform tile back into a flat value; a null tile with the
            // right flat word shows that it did.
            EXPECT_EQ(read.Tile(col, row), nullptr);
            EXPECT_EQ(read.Flat(col, row).Word(), 0xFFFFFFFFu);
        }
}

template <class Image> void ExpectRoundTrip() {
    for (bool zlib : {true, false}) {
        Image image, read;
        image.Resize(700, 300);
        read.Resize(700, 300);
        test::PaintCells(image);
        bool ok = false;
        const Bytes block = Block(image, zlib, &ok);
        EXPECT_TRUE(ok);
        ASSERT_TRUE(Extract(read, block));
        EXPECT_EQ(test::PixelBytes(read), test::PixelBytes(image));
        // Equal pixels would not reveal a uniform tile that stayed allocated, so the presence of a
        // tile is compared for each cell as well.
        for (int row = 0; row < image.Rows(); ++row)
            for (int col = 0; col < image.Cols(); ++col)
                EXPECT_EQ(read.Tile(col, row) != nullptr, image.Tile(col, row) != nullptr)
                    << col << "," << row;
    }
}

TEST(PackedTile2, EveryDepthAndCodecReadsBack) {
    ExpectRoundTrip<CImageTile32>();
    ExpectRoundTrip<CImageTile8>();
    ExpectRoundTrip<CImageTile1>();
}

// Restores the multithreading switch.
struct MultiThreadSwitch {
    // The old value is saved in the initialiser list, before the body changes the switch, so the
    // destructor can put it back even when a fatal assertion leaves the test early.
    explicit MultiThreadSwitch(bool on) : was(NMultiThread()) { NSetMultiThread(on); }
    ~MultiThreadSwitch() { NSetMultiThread(was); }
    bool was;
};

TEST(PackedTile2, ThePoolGivesTheSerialBytesAndPixels) {
    CImageTile32 image;
    image.Resize(900, 600); // 40 tiles: two groups of the pool
    test::PaintCells(image, 3);
    for (bool zlib : {true, false}) {
        Bytes serial, pooled;
        CImageTile32 serialRead, pooledRead;
        serialRead.Resize(900, 600);
        pooledRead.Resize(900, 600);
        {
            // The guard covers writing and reading, and its scope ends before the pooled half
            // begins.
            MultiThreadSwitch off(false);
            serial = Block(image, zlib);
            ASSERT_TRUE(Extract(serialRead, serial));
        }
        {
            MultiThreadSwitch on(true);
            pooled = Block(image, zlib);
            ASSERT_TRUE(Extract(pooledRead, pooled));
        }
        EXPECT_EQ(pooled, serial);
        // Both results are held against the source and not just against each other, so an error
        // shared by the two paths is caught too.
        EXPECT_EQ(test::PixelBytes(pooledRead), test::PixelBytes(image));
        EXPECT_EQ(test::PixelBytes(serialRead), test::PixelBytes(image));
    }
}

// The reader as it was, one record after another, as the oracle of the pooled one: the cell's
// tile (or a new one at its flat value) takes the decoded bytes and is flattened when uniform.
template <class Image> bool ExtractOneByOne(Image& image, const Bytes& block) {
    constexpr size_t kRaw = Image::kTileBytes;
    if (block.empty()) return true;
    if (block.size() < 4) return false;
    const uint32_t count = Le32(&block[0]);
    // A zero count is accepted before the side word is looked at, which lets a block of four
    // bytes, or one with junk after the count, succeed.
    if (count == 0) return true;
    if (block.size() < 8 || Le32(&block[4]) != 128) return false;
    Bytes raw(kRaw);
    size_t pos = 8;
    for (uint32_t i = 0; i < count; ++i) {
        if (pos + 16 > block.size()) return false;
        const uint32_t col = Le32(&block[pos]), row = Le32(&block[pos + 4]), codec = Le32(&block[pos + 8]),
                       length = Le32(&block[pos + 12]);
        // The header check above keeps the subtraction from going below zero. Comparing with the
        // bytes left, instead of adding length to pos, also holds for a length near 2^32.
        if (col >= uint32_t(image.Cols()) || row >= uint32_t(image.Rows()) ||
            length > block.size() - pos - 16)
            return false;
        const unsigned char* data = block.data() + pos + 16;
        // Moves on before the codec is examined, so an unknown codec can be skipped with a plain
        // continue. Padding missing after the last record does no harm: pos may pass the end, and
        // only a further record would notice.
        pos += 16 + (length + 3) / 4 * 4;
        size_t made = 0;
        if (codec == 0) {
            // kRaw caps the output, so a stream holding more than one tile fails, while a shorter
            // one succeeds with made below kRaw.
            if (!ZlibDecode(data, length, raw.data(), &made, kRaw)) return false;
        } else if (codec == 1) {
            const auto* packed = reinterpret_cast<const char*>(data);
            // RawUncompress takes no output size and writes as much as the stream states, so the
            // stated length must be checked against the buffer first.
            if (!snappy::GetUncompressedLength(packed, length, &made) || made > kRaw ||
                !snappy::RawUncompress(packed, length, reinterpret_cast<char*>(raw.data())))
                return false;
        } else {
            continue;
        }
        // The tile is allocated only once decoding has succeeded, so a failing record leaves its
        // cell as it was.
        auto* tile = image.TileAlloc(int(col), int(row));
        // Only made bytes are copied: raw is reused and may still hold an earlier record beyond
        // them, and the rest of the tile must keep its previous pixels.
        std::memcpy(tile->pixels, raw.data(), made);
        image.Optimize(int(col), int(row));
    }
    return true;
}

// Lists each cell's flat value, then a T and the pixels if it has a tile. Two images that look
// alike still differ here when one keeps a tile where the other is flat.
template <class Image> std::string Cells(const Image& image) {
    std::string out;
    for (int row = 0; row < image.Rows(); ++row)
        for (int col = 0; col < image.Cols(); ++col) {
            const auto flat = image.Flat(col, row);
            out.append(reinterpret_cast<const char*>(&flat), sizeof flat);
            if (const auto* tile = image.Tile(col, row))
                out.append("T").append(reinterpret_cast<const char*>(tile->pixels), Image::kTileBytes);
        }
    return out;
}

// Random blocks of records as hostile files hold them: cells in any order and repeated, short,
// uniform, damaged and oversized payloads, unknown codecs, a cut or a count past the records,
// read into images that already hold tiles and flat cells.
template <class Image> void ExpectPooledReaderMatchesOneByOne(uint32_t seed) {
    using Pixel = typename Image::PixelType;
    constexpr size_t kRaw = Image::kTileBytes;
    std::mt19937 random(seed);
    // Gives 0 to n - 1 and needs n above zero. The sizes start at 1, so Cols and Rows are valid
    // arguments.
    const auto below = [&](uint32_t n) { return uint32_t(random() % n); };
    const int width = 1 + int(below(700)), height = 1 + int(below(500));
    Image source;
    source.Resize(width, height);
    test::PaintCells(source, seed);
    std::vector<TRecord> records;
    // A third of the blocks have 0 to 5 records, the others 10 to 69. The image has at most 6 by 4
    // cells, so more than 24 records must repeat a cell, and the later one has to win.
    const uint32_t n = below(3) == 0 ? below(6) : 10 + below(60);
    for (uint32_t i = 0; i < n; ++i) {
        const int col = int(below(uint32_t(source.Cols()))), row = int(below(uint32_t(source.Rows())));
        Bytes raw(kRaw);
        if (const auto* tile = source.Tile(col, row))
            std::memcpy(raw.data(), tile->pixels, kRaw);
        else
            std::fill(raw.begin(), raw.end(), uint8_t(below(3) == 0 ? 0 : below(256)));
        // Kinds 0 to 4 each spoil the record in one way; the other 15 of 20 leave it valid, so
        // that many blocks get some way before a failure.
        const uint32_t kind = below(20);
        if (kind == 0) raw.resize(below(uint32_t(kRaw))); // short
        if (kind == 1) raw.push_back(1);                  // oversized
        TRecord record{uint32_t(col), uint32_t(row), below(2), {}};
        record.payload = record.codec == 0 ? Zlib(raw) : Snappy(raw);
        // Codecs 2 to 6 are unknown. The payload stays as it was compressed, and the record must
        // be skipped without failing the block.
        if (kind == 2) record.codec = 2 + below(5);
        if (kind == 3) record.payload.assign(1 + below(40), uint8_t(below(256))); // damaged
        // Cols itself is the first column outside, so the smallest possible overstep is among the
        // cases.
        if (kind == 4) record.col = uint32_t(source.Cols()) + below(3);
        records.push_back(record);
    }
    if (below(2)) std::shuffle(records.begin(), records.end(), random);
    Bytes block = MakeBlock(records, below(8) == 0 ? n + 1 : UINT32_MAX);
    // The cut keeps at least the count and side words and drops at least one byte. The size check
    // also keeps the argument of below from being zero.
    if (below(8) == 0 && block.size() > 8) block.resize(8 + below(uint32_t(block.size() - 8)));

    Image pooled, oracle;
    // Both images start with the same tiles and flat cells, painted from another seed than the
    // source, so short payloads and skipped records leave old content that can be compared.
    for (Image* image : {&pooled, &oracle}) {
        image->Resize(width, height);
        test::PaintCells(*image, seed + 1);
        image->SetFlat(0, 0, test::FlatValue<Pixel>());
    }
    const bool expected = ExtractOneByOne(oracle, block);
    EXPECT_EQ(Extract(pooled, block), expected) << "seed " << seed;
    // Checked after a failure too: the pooled reader must then leave just the cells that reading
    // in order would have changed before the bad record.
    EXPECT_TRUE(Cells(pooled) == Cells(oracle)) << "seed " << seed;
}

TEST(PackedTile2, ThePooledReaderGivesWhatOneRecordAfterAnotherGives) {
    for (bool pool : {true, false}) {
        MultiThreadSwitch multi(pool);
        for (uint32_t seed = 1; seed <= 60; ++seed) {
            ExpectPooledReaderMatchesOneByOne<CImageTile32>(seed);
            ExpectPooledReaderMatchesOneByOne<CImageTile8>(seed);
            ExpectPooledReaderMatchesOneByOne<CImageTile1>(seed);
        }
    }
}

// The block as one tile after another gives it: the oracle of the pooled writer.
template <class Image> Bytes BlockOneByOne(const Image& image, bool zlib) {
    constexpr size_t kRaw = Image::kTileBytes;
    std::vector<TRecord> records;
    for (int row = 0; row < image.Rows(); ++row)
        for (int col = 0; col < image.Cols(); ++col) {
            Bytes raw(kRaw);
            if (const auto* tile = image.Tile(col, row)) {
                std::memcpy(raw.data(), tile->pixels, kRaw);
            } else {
                // A cell without a tile at the zero value gets no record. An allocated tile is
                // stored whatever it holds.
                if (image.Flat(col, row) == typename Image::PixelType{}) continue;
                FillTileLine(raw.data(), int(kRaw), image.Flat(col, row));
            }
            // Comparing bytes works only while the writer compresses with the same encoders and
            // settings as these helpers.
            records.push_back({uint32_t(col), uint32_t(row), zlib ? 0u : 1u, zlib ? Zlib(raw) : Snappy(raw)});
        }
    // MakeBlock would add the side word even with no records, but an empty layer is the count
    // alone.
    if (records.empty()) return Bytes{0, 0, 0, 0};
    return MakeBlock(records);
}

TEST(PackedTile2, ThePooledWriterGivesTheBytesOfOneTileAfterAnother) {
    // Up to 600 cells: several windows of compressed tiles ahead of the writer.
    for (bool pool : {true, false})
        for (uint32_t seed : {1u, 2u, 3u}) {
            MultiThreadSwitch multi(pool);
            std::mt19937 random(seed);
            CImageTile32 image32;
            CImageTile8 image8;
            CImageTile1 image1;
            image32.Resize(100 + int(random() % 3000), 100 + int(random() % 3000));
            image8.Resize(image32.Width(), image32.Height());
            image1.Resize(image32.Width(), image32.Height());
            test::PaintCells(image32, seed);
            test::PaintCells(image8, seed);
            test::PaintCells(image1, seed);
            for (bool zlib : {true, false}) {
                EXPECT_TRUE(Block(image32, zlib) == BlockOneByOne(image32, zlib)) << seed << zlib << pool;
                EXPECT_TRUE(Block(image8, zlib) == BlockOneByOne(image8, zlib)) << seed << zlib << pool;
                EXPECT_TRUE(Block(image1, zlib) == BlockOneByOne(image1, zlib)) << seed << zlib << pool;
            }
        }
}

TEST(PackedTile2, MalformedBlocks) {
    const Bytes raw8(16384, 5);
    Bytes oversize = raw8;
    oversize.push_back(5);
    Bytes cut = MakeBlock({{0, 0, 0, Zlib(raw8)}});
    // Padding is at most three bytes, so taking off eight is sure to cut into the payload.
    cut.resize(cut.size() - 8);
    // ok is the result expected from the reader. A short tile and bytes after the last counted
    // record are accepted; a count, length, cell or payload that does not fit is refused.
    struct TCase {
        const char* what;
        Bytes block;
        bool ok;
    } cases[] = {
        {"empty", {}, true},
        {"no tile", {0, 0, 0, 0}, true},
        {"no tile, junk after", {0, 0, 0, 0, 9, 9}, true},
        {"one byte", {1}, false},
        {"three bytes", {1, 0, 0}, false},
        {"count without side", {1, 0, 0, 0}, false},
        {"side 64", {1, 0, 0, 0, 64, 0, 0, 0}, false},
        {"record header cut", {1, 0, 0, 0, 128, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, false},
        {"length 0xFFFFFFFF", MakeBlock({{0, 0, 0, Zlib(raw8), 0xFFFFFFFFu}}), false},
        {"length past the block", MakeBlock({{0, 0, 0, Zlib(raw8), 100000}}), false},
        {"payload cut", cut, false},
        {"column outside", MakeBlock({{2, 0, 0, Zlib(raw8)}}), false},
        {"row outside", MakeBlock({{0, 0x80000000u, 0, Zlib(raw8)}}), false},
        {"zlib past the raw size", MakeBlock({{0, 0, 0, Zlib(oversize)}}), false},
        {"snappy stating more than the raw size", MakeBlock({{0, 0, 1, Snappy(oversize)}}), false},
        {"zlib damaged", MakeBlock({{0, 0, 0, Bytes(40, 0x55)}}), false},
        {"snappy damaged", MakeBlock({{0, 0, 1, Bytes{0x80, 0x80, 0x01, 0xFF, 0xFF}}}), false},
        {"more records stated than held", MakeBlock({{0, 0, 0, Zlib(raw8)}}, 2), false},
        {"a short zlib tile", MakeBlock({{0, 0, 0, Zlib(Bytes(100, 5))}}), true},
        {"bytes after the last record",
         [&] {
             Bytes b = MakeBlock({{0, 0, 1, Snappy(raw8)}});
             b.insert(b.end(), {1, 2, 3, 4, 5});
             return b;
         }(),
         true},
    };
    for (const TCase& c : cases) {
        CImageTile8 image;
        // Two columns and one row, so column 2 is the first outside. The row 0x80000000 would turn
        // negative as a signed int and slip past a check against the upper bound alone.
        image.Resize(200, 100);
        EXPECT_EQ(Extract(image, c.block), c.ok) << c.what;
    }
}

TEST(PackedTile2, TilesBeforeAFailureStayAndTheFailingOneWritesNothing) {
    const Bytes raw(16384, 9);
    Bytes big = raw;
    big.resize(16385, 9);
    CImageTile8 image;
    image.Resize(400, 128);
    image.PixelSet(200, 5, TBpp8{1}); // tile 1 holds a pixel already
    // The middle record states 16385 bytes, one more than a tile holds; the valid records around
    // it show where the reader stops.
    const Bytes block = MakeBlock({{0, 0, 0, Zlib(raw)}, {1, 0, 1, Snappy(big)}, {2, 0, 1, Snappy(raw)}});
    EXPECT_FALSE(Extract(image, block));
    EXPECT_EQ(image.Flat(0, 0).v, 9) << "decoded, and flat again";
    EXPECT_EQ(image.PixelGet(200, 5).v, 1);
    // Had the failing record been written even in part, this neighbour of the old pixel could read
    // 9.
    EXPECT_EQ(image.PixelGet(201, 5).v, 0);
    EXPECT_EQ(image.PixelGet(300, 5).v, 0) << "nothing after the failure";
    // A short zlib tile fills what it holds; the rest stays as the cell was.
    CImageTile8 part;
    part.Resize(128, 128);
    part.Fill(TBpp8{3});
    ASSERT_TRUE(Extract(part, MakeBlock({{0, 0, 0, Zlib(Bytes(128, 7))}})));
    EXPECT_EQ(part.PixelGet(127, 0).v, 7);
    EXPECT_EQ(part.PixelGet(0, 1).v, 3);
}

} // namespace
} // namespace kiln
