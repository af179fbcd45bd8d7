/*
 * Checks how a layer's materials (placed pictures, rectangle frames and polygon frames) travel
 * through a document: attributes go into XML elements, pixels into packer records that the
 * elements name. One test saves a layer, inspects the text and a raw record, then reads both into
 * a layer of a second page and compares. The other feeds hand-written elements to the reader to
 * fix its defaults and what it drops. Both go through the same packer file, which has to be saved
 * before it is opened for reading.
 */
#include "core/fileio/layer_overlay_tree.h"

#include "core/engine/manga_engine.h"
#include "core/fileio/packed_tile.h"
#include "document_xml.h"
#include "layer_pixels.h"
#include "tests/base/test_files.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace kiln {
namespace {

namespace fs = std::filesystem;
using test::XmlSnippet;
using test::XmlTree;

// Holds two pages of equal size, so that what is read lands in a layer that shares nothing with
// the one saved. Save and Open meet only in the file at packerPath and the XML tree.
class LayerOverlayTree : public ::testing::Test {
protected:
    void SetUp() override {
        page.Initialize(600, 400);
        other.Initialize(600, 400);
        int index = 0;
        layer = page.AddLayer32(&index, false, false);
        picture.Resize(300, 140);
        // With seed 2 the 3 by 2 cells come out as flat, sparse, empty in the upper row and empty,
        // painted, flat in the lower, so the one picture covers all four cell kinds.
        test::PaintCells(picture, 2);
    }

    // The layer's materials saved under prefix into a packer file, and the
    // element they went to.
    void Save(XmlTree& tree, const std::string& prefix) {
        CPackerEncode packer;
        ASSERT_TRUE(packer.Open(packerPath));
        SaveLayerOverlay(layer, tree.Root(), &packer, prefix);
        ASSERT_TRUE(packer.Save());
    }

    // A fresh layer of another page with the materials of element.
    CMangaLayer* Open(const tinyxml2::XMLElement* element, const std::string& prefix,
                      bool withPacker = true) {
        int index = 0;
        CMangaLayer* read = other.AddLayer32(&index, false, false);
        CPackerDecode packer;
        // EXPECT is used because gtest's fatal ASSERT macros need a function that returns void.
        EXPECT_TRUE(packer.Open(packerPath));
        OpenLayerOverlay(read, element, withPacker ? &packer : nullptr, prefix);
        return read;
    }

    test::TempFolder folder;
    // Built from folder, so it has to stay declared after it: members are initialised in
    // declaration order.
    fs::path packerPath = folder / "blocks";
    CMangaEngine page{nullptr, nullptr}, other{nullptr, nullptr};
    CMangaLayer* layer = nullptr;
    CImageTile32 picture;
};

TEST_F(LayerOverlayTree, WrittenAndReadBackUnderTheListPositions) {
    CMangaLayerOverlayProp placed;
    // The fractions show that a picture's position is cut towards zero on saving: 10.7 is written
    // as 10 and -3.9 as -3, not -4. The scale keeps six significant digits, 1.234567 becoming
    // 1.23457.
    placed.x = 10.7;
    placed.y = -3.9;
    placed.mulx = 1.234567;
    placed.muly = 0.5;
    placed.rot = 0.25;
    layer->materials.AddImg(picture, placed, false);
    CMangaLayerOverlayProp rect;
    rect.x0 = 5.5, rect.y0 = 6, rect.x1 = 250, rect.y1 = 120;
    rect.fw = 7;
    rect.color = Bpp32(0x80336699); // a frame is opaque whatever alpha it held
    // The first flag picks the kind of frame: true is written as frameRect here, false as
    // framePoly below.
    layer->materials.AddFrame(rect, true, false);
    CImage32 small(3, 2);
    small.Fill(Bpp32(0xFF102030));
    layer->materials.AddImg(small, CMangaLayerOverlayProp(), false);
    CMangaLayerOverlayProp poly;
    poly.polygon = {{1, 2}, {300.5, 4}, {150, 390}};
    poly.fw = 2;
    layer->materials.AddFrame(poly, false, false);

    XmlTree tree("Layer");
    Save(tree, "layer5overlay");
    const std::string text = tree.Text();
    EXPECT_NE(text.find("<Material type=\"bitmap\" width=\"300\" height=\"140\" "
                        "bpp=\"32\" x=\"10\" y=\"-3\" "
                        "mulx=\"1.23457\" muly=\"0.5\" rot=\"0.25\" "
                        "bin=\"layer5overlay0\" />"),
              std::string::npos)
        << text;
    // The colour is stored as decimal channels without alpha: 0x33, 0x66 and 0x99 become 51, 102
    // and 153. That is why it reads back as 0xFF336699.
    EXPECT_NE(text.find("<Material type=\"frameRect\" x0=\"5.5\" y0=\"6\" "
                        "x1=\"250\" y1=\"120\" fw=\"7\" red=\"51\" "
                        "green=\"102\" blue=\"153\" />"),
              std::string::npos)
        << text;
    // The number in the name is the position among all materials, frames included, so the second
    // picture gets 2 and not 1.
    EXPECT_NE(text.find("bin=\"layer5overlay2\""), std::string::npos) << text;
    EXPECT_NE(text.find("<Material type=\"framePoly\" num=\"3\" x0=\"1\" "
                        "y0=\"2\" x1=\"300.5\" y1=\"4\" x2=\"150\" "
                        "y2=\"390\" fw=\"2\" red=\"0\" green=\"0\" blue=\"0\" />"),
              std::string::npos)
        << text;
    // The record holds the picture in the row layout.
    TPackerHeader header;
    void* rows = nullptr;
    // This packer file stands alone, so its records start at offset 0. The buffer handed back
    // belongs to the caller and is released with std::free.
    ASSERT_TRUE(CPackerDecode::GetDirect(packerPath, 0, "layer5overlay0", &header, &rows));
    CImageTile32 decoded;
    decoded.Resize(300, 140);
    EXPECT_TRUE(ExtractPackedTile(decoded, rows, header.uncompressedSize));
    std::free(rows);
    EXPECT_EQ(test::PixelBytes(decoded), test::PixelBytes(picture));

    const auto reread = tree.Reread();
    const CMangaLayer* read = Open(reread->Root(), "layer5overlay");
    const auto& list = read->materials.materials;
    ASSERT_EQ(list.count(), 4);
    EXPECT_EQ(list[0]->kind, MaterialBitmap);
    // Compared with the written values, not the ones first placed, because the rounding on saving
    // is final.
    EXPECT_EQ(list[0]->x, 10.0);
    EXPECT_EQ(list[0]->y, -3.0);
    EXPECT_EQ(list[0]->mulx, 1.23457);
    EXPECT_EQ(list[0]->rot, 0.25);
    EXPECT_EQ(test::PixelBytes(list[0]->image), test::PixelBytes(picture));
    EXPECT_EQ(list[1]->kind, MaterialFrameRect);
    EXPECT_EQ(list[1]->x0, 5.5);
    EXPECT_EQ(list[1]->y1, 120.0);
    EXPECT_EQ(list[1]->fw, 7);
    EXPECT_EQ(list[1]->color.Word(), 0xFF336699u);
    EXPECT_EQ(list[2]->image.Width(), 3);
    EXPECT_EQ(list[2]->image.PixelGet(2, 1).Word(), 0xFF102030u);
    EXPECT_EQ(list[3]->kind, MaterialFramePoly);
    EXPECT_EQ(list[3]->polygon, poly.polygon);
    // The materials are drawn once at the end: the composite shows the frame.
    EXPECT_GT(read->materials.composite.PixelGet(6, 60).a, 0);
}

// Elements the writer never makes, read without a packer unless they name a
// picture.
TEST_F(LayerOverlayTree, ReaderDefaultsAndElementsThatAreDropped) {
    const struct {
        const char* materials;
        // Returns void, so that a failed ASSERT_EQ on the count leaves the check before it indexes
        // a list that is too short.
        std::function<void(const class_array_sel<CMangaLayerOverlayData, 1024>&)> check;
    } cases[] = {
        {"<Material type='frameRect' x0='1' y0='2' x1='' red='255'/><Material "
         "type='frameRect'/>",
         [](const auto& list) {
             ASSERT_EQ(list.count(), 2);
             EXPECT_EQ(list[0]->fw, 4);
             // An empty x1 and an absent y1 both give 100, so empty text counts as not given.
             EXPECT_EQ(list[0]->x1, 100.0);
             EXPECT_EQ(list[0]->y1, 100.0);
             EXPECT_EQ(list[0]->color.Word(), 0xFFFF0000u);
             EXPECT_EQ(list[1]->x0, 0.0);
         }},
        {"<Material type='framePoly' num='0' x0='1' y0='1'/><Material "
         "type='framePoly'/>"
         "<Material type='framePoly' num='3' x0='1' y0='1' x1='5' y1='1' "
         "x2='3'/>",
         [](const auto& list) {
             // A polygon with num 0 or without num is dropped; only the one with three points
             // stays.
             ASSERT_EQ(list.count(), 1);
             EXPECT_EQ(list[0]->polygon[2], CVector2<double>(3, 0)); // an absent coordinate is 0
             EXPECT_EQ(list[0]->fw, 4);
         }},
        {// A count no element can hold is not walked, a malformed number drops
         // its material, an unknown kind is passed over.
         "<Material type='framePoly' num='2147483647' x0='1' y0='1'/>"
         "<Material type='frameRect' x0='abc'/><Material type='framePoly' "
         "num='1' x0='inf' y0='0'/>"
         "<Material type='FrameRect'/><Material type='frameRect' fw='9'/>",
         [](const auto& list) {
             // Of five elements only the last survives. "inf" counts as malformed just as "abc"
             // does, and the kind is matched by case, so FrameRect is unknown.
             ASSERT_EQ(list.count(), 1);
             EXPECT_EQ(list[0]->fw, 9);
         }},
        {// Pictures without their record, or of a size no page holds, stand as
         // 1 x 1 transparent pictures where they were placed.
         "<Material type='bitmap' width='30' height='20' x='7' y='-2' mulx='2'/>"
         "<Material type='bitmap' width='40000' height='20' "
         "bin='layer0overlay1'/>"
         "<Material type='bitmap' width='0' height='20'/>",
         [](const auto& list) {
             // No element is dropped here, unlike malformed frames, and the first keeps its
             // position and scale.
             ASSERT_EQ(list.count(), 3);
             for (int i = 0; i < 3; ++i) {
                 EXPECT_EQ(list[i]->image.Width(), 1);
                 EXPECT_EQ(list[i]->image.Height(), 1);
                 EXPECT_EQ(list[i]->image.PixelGet(0, 0).Word(), 0u);
             }
             EXPECT_EQ(list[0]->x, 7.0);
             EXPECT_EQ(list[0]->y, -2.0);
             EXPECT_EQ(list[0]->mulx, 2.0);
             EXPECT_EQ(list[0]->muly, 1.0);
         }},
    };
    // One stored picture under "layer0overlay0", for the elements that name it by
    // position.
    {
        // The inner block ends the encoder's life before the cases open the same file for reading.
        CPackerEncode packer;
        ASSERT_TRUE(packer.Open(packerPath));
        CBitStream rows(1024);
        CImageTile32 one;
        one.Resize(1, 1);
        one.PixelSet(0, 0, Bpp32(0xFFFFFFFF));
        GetPackedTile(one, &rows);
        // The name matches the bin of the 40000 wide element. Its pixel is opaque white, so the
        // expected transparent pixel shows that the record was not used.
        ASSERT_TRUE(packer.AddData(rows.Buffer(), rows.Length(), "layer0overlay1", kPackerZlib));
        ASSERT_TRUE(packer.Save());
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.materials);
        XmlSnippet xml(std::string("<Layer>") + c.materials + "</Layer>");
        c.check(Open(xml.Root(), "layer0overlay")->materials.materials);
    }
}

} // namespace
} // namespace kiln
