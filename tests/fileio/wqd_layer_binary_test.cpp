/*
 * Saves layers of several types into packer files and checks which records appear and that their
 * contents decode to the same pixels. SavePacker writes a set of named layers to a file, and Fetch
 * reopens that file to read one record back, so a check sees what reached the disk and not state
 * left in the writer. The blocks are decoded by a separate Python reader and by the C++ extract
 * functions, and a block written in parts is compared with one written whole. The fixture holds
 * the layers and the temporary folder that a test's files go into.
 */
#include "core/fileio/wqd_layer_binary.h"

#include "core/fileio/packed_tile.h"
#include "core/fileio/packed_tile2.h"
#include "image/picture_test_util.h"
#include "layer_pixels.h"
#include "tests/base/test_files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <thread>

namespace kiln {
namespace {

namespace fs = std::filesystem;

using test::kPython;
using test::Quoted;

// Writes each layer's block under its name and closes the packer.
bool SavePacker(const fs::path& path, const std::vector<std::pair<std::string, const CMangaLayer*>>& layers,
                int layout, const CWQDSaveInfo& info) {
    CPackerEncode packer;
    EXPECT_TRUE(packer.Open(path));
    bool ok = true;
    // The save call stands left of the && so that a failed layer does not stop the later ones from
    // being written; ok stays false once any has failed.
    for (const auto& [name, layer] : layers)
        ok = SaveWQDLayerBinary(packer, layout, name, layer, &info) && ok;
    EXPECT_TRUE(packer.Save());
    return ok;
}

struct TFetched {
    bool found = false;
    TPackerHeader header;
    std::vector<unsigned char> bytes;
};

// Opens the file afresh on each call. A name without a record gives found == false, which tests
// use to assert that a layer was skipped.
TFetched Fetch(const fs::path& path, const std::string& name) {
    TFetched f;
    CPackerDecode packer;
    EXPECT_TRUE(packer.Open(path));
    // Get hands back a buffer that this function must release with free. It is copied into bytes
    // first, uncompressedSize bytes long, and when there is none out stays null, which free
    // accepts.
    void* out = nullptr;
    f.found = packer.Get(name, &f.header, &out);
    if (out)
        f.bytes.assign(static_cast<unsigned char*>(out),
                       static_cast<unsigned char*>(out) + f.header.uncompressedSize);
    std::free(out);
    return f;
}

class LayerBlock : public ::testing::Test {
protected:
    CMangaLayer* Layer(TLayerType type, int w, int h) {
        auto* layer = new CMangaLayer;
        // The fixture takes ownership before the layer is set up, so the raw pointer returned
        // stays valid until the test ends and callers must not delete it.
        owned.emplace_back(layer);
        layer->Initialize(w, h);
        layer->type = type;
        return layer;
    }
    test::TempFolder folder;
    std::vector<std::unique_ptr<CMangaLayer>> owned;
};

// Our blocks of every depth, in both codecs and in the row layout, as a reader of its own
// written in Python (zlib, python-snappy) decodes them from the packer file.
TEST_F(LayerBlock, APythonReaderDecodesOurBlocksToTheLayersPixels) {
    CMangaLayer* colour = Layer(Layer32bpp, 300, 260);
    CMangaLayer* ink = Layer(Layer8bpp, 300, 260);
    // A width of 333 is 41 whole bytes and 5 bits, so each 1-bit row ends inside a byte and row
    // padding is exercised too.
    CMangaLayer* bits = Layer(Layer1bpp, 333, 140);
    test::PaintCells(colour->img32, 1);
    test::PaintCells(ink->img8, 2);
    test::PaintCells(bits->img1, 3);
    const std::pair<const CMangaLayer*, int> layers[] = {{colour, 32}, {ink, 8}, {bits, 1}};
    for (int layout : {kLayoutTiles, kLayoutRows})
        for (bool zlib : {true, false}) {
            // The row layout is tested with zlib only, which leaves three files: tiles with each
            // codec, and rows with zlib.
            if (layout == kLayoutRows && !zlib) continue;
            const fs::path packer = folder / ("blocks" + std::to_string(layout) + std::to_string(zlib));
            ASSERT_TRUE(SavePacker(packer, {{"layer0img", colour}, {"layer1img", ink}, {"layer2img", bits}},
                                   layout, CWQDSaveInfo(zlib, nullptr)));
            for (int i = 0; i < 3; ++i) {
                // The index also forms the block name given to the reader ("layer" + i + "img"),
                // so this array must keep the order of the list passed to SavePacker.
                const auto [layer, depth] = layers[i];
                SCOPED_TRACE(testing::Message()
                             << "layout " << layout << " zlib " << zlib << " depth " << depth);
                const fs::path out = folder / "pixels";
                test::RunCommand(
                    kPython + " " + Quoted(fs::path(TOLVEX_TEST_DATA) / "documents/read_layer_block.py") +
                    " " + Quoted(packer) + " layer" + std::to_string(i) + "img " + std::to_string(layout) +
                    " " + std::to_string(depth) + " " + std::to_string(layer->Width()) + " " +
                    std::to_string(layer->Height()) + " " + Quoted(out));
                const std::string pixels = test::ReadText(out);
                const std::string expected = depth == 32  ? test::PixelBytes(layer->img32)
                                             : depth == 8 ? test::PixelBytes(layer->img8)
                                                          : test::PixelBytes(layer->img1);
                // Compared inside EXPECT_TRUE so that a mismatch prints the two sizes and not the
                // raw pixel bytes.
                EXPECT_TRUE(pixels == expected) << pixels.size() << " bytes against " << expected.size();
            }
        }
}

TEST_F(LayerBlock, RecordsOfEachLayout) {
    CMangaLayer* colour = Layer(Layer32bpp, 200, 150);
    test::PaintCells(colour->img32);
    CMangaLayer* text = Layer(LayerText, 200, 150);
    test::PaintCells(text->img32);
    CMangaLayer* vector = Layer(LayerVector, 200, 150);
    CMangaLayer* folderLayer = Layer(LayerFolder, 200, 150);
    const fs::path tiles = folder / "tiles", rows = folder / "rows";
    const CWQDSaveInfo info;
    // The save succeeds although the vector and folder layers get no record: a layer with nothing
    // to store is not a failure.
    ASSERT_TRUE(SavePacker(tiles, {{"c", colour}, {"t", text}, {"v", vector}, {"f", folderLayer}},
                           kLayoutTiles, info));
    ASSERT_TRUE(SavePacker(rows, {{"c", colour}, {"t", text}}, kLayoutRows, info));

    const TFetched tiled = Fetch(tiles, "c");
    ASSERT_TRUE(tiled.found);
    EXPECT_EQ(tiled.header.type, kPackerStored) << "tiles are stored without packer compression";
    EXPECT_EQ(tiled.bytes.size() % 4, 0u);
    CImageTile32 read;
    // The extract call receives only the bytes and their count, so the image is given the layer's
    // dimensions beforehand.
    read.Resize(200, 150);
    ASSERT_TRUE(ExtractPackedTile2(read, tiled.bytes.data(), int64_t(tiled.bytes.size())));
    EXPECT_EQ(test::PixelBytes(read), test::PixelBytes(colour->img32));
    EXPECT_TRUE(Fetch(tiles, "t").found) << "a text layer stores its image";
    EXPECT_FALSE(Fetch(tiles, "v").found);
    EXPECT_FALSE(Fetch(tiles, "f").found);

    const TFetched rowBlock = Fetch(rows, "c");
    ASSERT_TRUE(rowBlock.found);
    EXPECT_EQ(rowBlock.header.type, kPackerZlib);
    CImageTile32 fromRows;
    fromRows.Resize(200, 150);
    ASSERT_TRUE(ExtractPackedTile(fromRows, rowBlock.bytes.data(), int64_t(rowBlock.bytes.size())));
    EXPECT_EQ(test::PixelBytes(fromRows), test::PixelBytes(colour->img32));
    EXPECT_FALSE(Fetch(rows, "t").found) << "a text layer writes no row record";
}

// A block written a window of tiles at a time, as auto-save writes it between input events, is
// the record SaveWQDLayerBinary writes, for every kind, both codecs and a layer of many windows.
TEST_F(LayerBlock, ALayerWrittenInPartsIsTheRecordWrittenWhole) {
    CMangaLayer* wide = Layer(Layer32bpp, 3000, 1800); // 270 painted tiles: two parts
    test::PaintCells(wide->img32, 4);
    CMangaLayer* ink = Layer(Layer8bpp, 300, 260);
    test::PaintCells(ink->img8, 5);
    CMangaLayer* bits = Layer(Layer1bpp, 333, 140);
    test::PaintCells(bits->img1, 6);
    CMangaLayer* text = Layer(LayerText, 200, 150);
    test::PaintCells(text->img32, 7);
    CMangaLayer* empty = Layer(Layer32bpp, 200, 150);
    CMangaLayer* folderLayer = Layer(LayerFolder, 200, 150);
    CMangaLayer* deep = Layer(Layer64bpp, 200, 150);
    deep->img64.Resize(200, 150);
    // One set pixel is enough to give this layer a part to write, unlike the unpainted one above.
    deep->img64.PixelSet(7, 5, TBpp64{0x1234, 0x5678, 0x9ABC, 0xFFFF});
    const std::vector<std::pair<std::string, const CMangaLayer*>> layers = {
        {"wide", wide},   {"ink", ink},   {"bits", bits},         {"text", text},
        {"empty", empty}, {"deep", deep}, {"folder", folderLayer}};
    for (const bool zlib : {false, true}) {
        SCOPED_TRACE(zlib);
        const CWQDSaveInfo info(zlib, nullptr);
        const fs::path whole = folder / "whole", parted = folder / "parted";
        ASSERT_TRUE(SavePacker(whole, layers, kLayoutTiles, info));
        CPackerEncode packer;
        ASSERT_TRUE(packer.Open(parted));
        std::map<std::string, int> calls;
        for (const auto& [name, layer] : layers) {
            // A block is driven by Begin, then WritePart until Done, waiting while Busy before
            // each call. Each layer is finished before the next begins, so the records follow the
            // same order as in the whole file.
            CLayerBlockParts block;
            ASSERT_TRUE(block.Begin(packer, name, layer, &info)) << name;
            while (!block.Done()) {
                while (block.Busy()) std::this_thread::yield();
                ASSERT_TRUE(block.WritePart(packer)) << name;
                // An entry appears only when WritePart is called. The folder layer is Done
                // straight after Begin, so it is absent from the expected map, while the empty
                // layer still takes one call.
                ++calls[name];
            }
        }
        ASSERT_TRUE(packer.Save());
        // Each call writes the part before and takes the next: a part more than the calls.
        EXPECT_EQ(calls, (std::map<std::string, int>{
                             {"wide", 3}, {"ink", 2}, {"bits", 2}, {"text", 2}, {"empty", 1}, {"deep", 2}}));
        // Whole files are compared, so the order of the records and their headers must match as
        // well as the pixel data.
        EXPECT_TRUE(test::ReadBytes(parted) == test::ReadBytes(whole));
    }
}

// Each save goes to the same path and still returns true, so only the lookup afterwards shows
// whether the layer was written.
TEST_F(LayerBlock, OptionsThatWriteNothing) {
    CMangaLayer* layer = Layer(Layer8bpp, 100, 100);
    test::PaintCells(layer->img8);
    CWQDSaveInfo off;
    off.writeBlocks = false;
    CWQDSaveInfo edited;
    edited.onlyEdited = true;
    const fs::path path = folder / "p";
    ASSERT_TRUE(SavePacker(path, {{"a", layer}}, kLayoutTiles, off));
    EXPECT_FALSE(Fetch(path, "a").found);
    // Painting img8 directly has not marked the layer as edited, so onlyEdited skips it until
    // SetEdited is called below.
    ASSERT_TRUE(SavePacker(path, {{"a", layer}}, kLayoutTiles, edited));
    EXPECT_FALSE(Fetch(path, "a").found);
    layer->SetEdited(true);
    ASSERT_TRUE(SavePacker(path, {{"a", layer}}, kLayoutTiles, edited));
    EXPECT_TRUE(Fetch(path, "a").found);
    // onlyEdited was switched on above, so this shows Init resetting a changed option and not just
    // leaving defaults in place.
    edited.Init();
    EXPECT_TRUE(edited.zlib && edited.writeBlocks && !edited.onlyEdited && !edited.packer &&
                !edited.callback);
}

} // namespace
} // namespace kiln
