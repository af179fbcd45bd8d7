/*
 * Checks how layers are written as Layer elements and read back, from the exact attribute text to
 * what the reader does with missing, unknown or malformed values. Writing goes through WriteLayer
 * with the layer's index, which also names the layer's records in the packer. Reading takes three
 * steps that must run in order: the head decides whether there is a layer at all, then the values
 * of its kind are read, then the common properties. The fixture's Read joins these steps for most
 * tests, and the others call a single step to see its own return value.
 */
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/fileio/document_layer_tree.h"

#include "core/text/language_index.h"
#include "document_xml.h"
#include "tests/base/test_files.h"

#include <gtest/gtest.h>

#include <functional>
#include <regex>
#include <string>

namespace kiln {
namespace {

namespace fs = std::filesystem;
using test::XmlSnippet;
using test::XmlTree;

// Holds a 300 by 200 page to which the tests add layers. The locale is global state and the
// expected layer names are English, so it is switched for the test and put back afterwards.
class DocumentLayerTree : public ::testing::Test {
protected:
    void SetUp() override {
        // The old locale has to be saved before it is replaced, or TearDown would have nothing to
        // restore.
        previous = SLocale();
        SetSLocale(kLanguageEnglish);
        page.Initialize(300, 200);
    }
    void TearDown() override { SetSLocale(previous); }

    // Adds a layer of the given kind to the fixture's page, with 32bpp as the fallback. Layers
    // keep the order in which they are added: the folder added first is later found as LayerAt(0)
    // and written as layer0img.
    CMangaLayer* Add(TLayerType type) {
        int index = 0;
        switch (type) {
        case Layer8bpp:
            return page.AddLayer8(&index, false, 0);
        case Layer1bpp:
            return page.AddLayer1(&index, false);
        case LayerVector:
            return page.AddLayerVector(&index, false);
        case LayerText:
            return page.AddLayerText(&index, false);
        case LayerFolder:
            return page.AddLayerFolder(&index, false);
        case Layer64bpp:
            return page.AddLayer64(&index, false, false);
        default:
            return page.AddLayer32(&index, false, false);
        }
    }

    // What the document reader does with one element: the head, a new layer of its kind, the
    // kind's values and the properties, and the id and parent when the properties were whole.
    CMangaLayer* Read(tinyxml2::XMLElement* element, CMangaEngine& into, TLayerReadSources sources = {}) {
        TLayerHead head;
        EXPECT_TRUE(ReadLayerHead(element, &head));
        // A skipped element adds nothing to the page and gives null, so callers test the pointer
        // before they use the layer.
        if (head.skip) return nullptr;
        int index = 0;
        CMangaLayer* layer = into.AddLayer32(&index, false, false);
        // The layer starts as a 32-bit one whatever the element says, so its type has to be set
        // before the values of its kind are read.
        layer->type = head.type;
        EXPECT_TRUE(ReadLayerKindValues(element, layer, sources));
        // When a property is malformed the layer keeps the id and parent the page gave it, and the
        // head's numbers are dropped.
        if (ReadLayerProperties(element, layer)) {
            layer->id = head.id;
            layer->parentId = head.parentId;
        }
        return layer;
    }

    CMangaEngine page{nullptr, nullptr};
    int previous = 0;
    test::TempFolder files;
};

TEST_F(DocumentLayerTree, KeysInTheFilesOrderForEveryKind) {
    CMangaLayer* folder = Add(LayerFolder);
    folder->SetOpenFolder(false);
    CMangaLayer* colour = Add(Layer32bpp);
    // Effect 2 is written as the word wcEdge2, and the edge's width and opacity follow it in the
    // element. The other layers have no effect, so their expected text goes straight from the name
    // to what follows.
    colour->prop.effect = 2;
    colour->prop.wcEdgePx = 4;
    colour->prop.wcEdgeAlpha = 128;
    colour->parentId = folder->id;
    // The name mixes non-ASCII letters with characters that XML reserves: the letters are expected
    // unchanged, the ampersand and the angle brackets as entities.
    colour->prop.name = L"線画 & <ink>";
    CMangaLayer* ink = Add(Layer8bpp);
    ink->prop.color = Bpp32(0xFF00a0FF);
    ink->prop.halftoneType = HalftoneXLine;
    ink->prop.halftoneLine = 85;
    // Density type 1 is the one written with the word fixed.
    ink->prop.halftoneDensityType = 1;
    ink->prop.halftoneDensityValue = 30;
    Add(Layer1bpp);
    CMangaLayer* vector = Add(LayerVector);
    vector->SetVectorCount(12);
    vector->prop.aa = AAOff;
    CMangaLayer* text = Add(LayerText);
    text->tofsx = -5;
    text->tofsy = 9;
    text->text.antiAlias = false;
    text->text.textColor = Bpp32(0x80FF0000);
    Add(Layer64bpp); // stored as the 32-bit layer its block holds

    XmlTree tree("Layers");
    // Without a packer the elements still name their blocks, so bin counts up from layer0img to
    // layer6img with the layer's index.
    for (int i = 0; i < page.LayerCount(); ++i) WriteLayer(*page.LayerAt(i), i, page, tree.Root(), nullptr);
    const std::string printed = tree.Text();
    // Each entry is a stretch of the printed text. The folder's covers its whole element, while
    // the later ones start at mode or name and so check just the part where the kinds differ. The
    // colour layer's parentId of 1 is the id that the folder got from the page.
    const char* lines[] = {
        "<Layer ofsx=\"0\" ofsy=\"0\" width=\"300\" height=\"200\" mode=\"through\" alpha=\"255\" "
        "visible=\"true\" "
        "protectAlpha=\"false\" locked=\"false\" clipping=\"false\" masking=\"false\" maskingType=\"0\" "
        "group=\"-1\" id=\"1\" draft=\"false\" parentId=\"-1\" name=\"Folder2\" folderOpen=\"false\" "
        "binType=\"2\" bin=\"layer0img\" type=\"folder\" />",
        "mode=\"normal\" alpha=\"255\" visible=\"true\" protectAlpha=\"false\" locked=\"false\" "
        "clipping=\"false\" "
        "masking=\"false\" maskingType=\"0\" group=\"-1\" id=\"2\" draft=\"false\" parentId=\"1\" "
        "name=\"線画 &amp; &lt;ink&gt;\" effect=\"wcEdge2\" wcEdgePx=\"4\" wcEdgeAlpha=\"128\" binType=\"2\" "
        "bin=\"layer1img\" type=\"32bpp\" />",
        "name=\"Layer4\" binType=\"2\" bin=\"layer2img\" color=\"FF00A0FF\" halftoneType=\"xline\" "
        "halftoneLine=\"85\" halftoneDensityType=\"fixed\" halftoneDensityValue=\"30\" type=\"8bpp\" />",
        "name=\"Layer5\" binType=\"2\" bin=\"layer3img\" color=\"FF000000\" type=\"1bpp\" />",
        "name=\"Layer6\" vectorCount=\"12\" aa=\"off\" binType=\"2\" bin=\"layer4img\" type=\"vector\" />",
        // The text object puts "type" first, where it stays.
        "name=\"Layer7\" binType=\"2\" bin=\"layer5img\" type=\"text\" font=\"\" unit=\"pt\" cs=\"10\" "
        "lm=\"0\" "
        "cm=\"0\" column=\"false\" bold=\"false\" italic=\"false\" strike=\"false\" under=\"false\" "
        "align=\"top\" "
        "rotRad=\"0\" tofsx=\"-5\" tofsy=\"9\" taa=\"false\" color=\"80FF0000\" />",
        "name=\"Layer8\" binType=\"2\" bin=\"layer6img\" type=\"32bpp\" />",
    };
    // The search checks the order of attributes within an entry but not the order of the layers,
    // which the numbers in bin show instead.
    for (const char* line : lines)
        EXPECT_NE(printed.find(line), std::string::npos) << line << "\n" << printed;
}

TEST_F(DocumentLayerTree, WrittenAndReadBack) {
    CMangaLayer* folder = Add(LayerFolder);
    folder->SetOpenFolder(false);
    folder->prop.alpha = 128;
    CMangaLayer* colour = Add(Layer32bpp);
    TMangaLayerProp& p = colour->prop;
    p.mode = ModeLuminosity;
    p.alpha = 7;
    p.visible = false;
    // These flags are false on a new layer, so setting them to true makes a flag that was lost on
    // the way show up in the comparison.
    p.protectAlpha = p.locked = p.clipping = p.masking = p.draft = true;
    p.maskingType = 1;
    p.effect = 1;
    p.wcEdgePx = 9;
    p.wcEdgeAlpha = 40;
    p.name = L"名前 \"q\" é";
    colour->group = 3;
    colour->parentId = folder->id;
    colour->SetOffset(256, -128);
    CMangaLayer* ink = Add(Layer8bpp);
    ink->prop.color = Bpp32(0xFF123456);
    ink->prop.halftoneType = HalftoneCircle;
    ink->prop.halftoneLine = 42;
    ink->prop.halftoneDensityType = 1;
    ink->prop.halftoneDensityValue = 75;
    CMangaLayer* bits = Add(Layer1bpp);
    bits->prop.color = Bpp32(0x7F00FF00);
    CMangaLayer* vector = Add(LayerVector);
    // The count comes back from the vectorCount attribute: the reading loop below reports 0
    // objects read, and 12 is still expected.
    vector->SetVectorCount(12);
    vector->prop.aa = AAOn;
    CMangaLayer* text = Add(LayerText);
    text->tofsx = 33;
    text->tofsy = -44;
    text->text.antiAlias = false;
    text->text.textColor = Bpp32(0xFF0000FF);
    text->text.font = L"Noto Sans CJK JP";
    text->text.cs = 14;
    text->text.textLines = {L"ふきだし", L"two"};
    // Materials, whose pictures go to the packer under the layer's index.
    CImage32 picture(2, 2);
    // A single colour over the whole picture lets one pixel stand for the rest when the material
    // is checked after reading.
    picture.Fill(Bpp32(0xFF804020));
    colour->materials.AddImg(picture, CMangaLayerOverlayProp(), false);
    CMangaLayerOverlayProp frame;
    frame.fw = 6;
    bits->materials.AddFrame(frame, true, false);

    XmlTree tree("Layers");
    const fs::path blocks = files / "blocks";
    {
        CPackerEncode packer;
        ASSERT_TRUE(packer.Open(blocks));
        // The index given here becomes part of the record names, so the reading loop has to pass
        // the same number for the same layer.
        for (int i = 0; i < page.LayerCount(); ++i)
            WriteLayer(*page.LayerAt(i), i, page, tree.Root(), &packer);
        ASSERT_TRUE(packer.Save());
    }
    const auto file = tree.Reread();
    CMangaEngine read(nullptr, nullptr);
    read.Initialize(300, 200);
    CPackerDecode packer;
    ASSERT_TRUE(packer.Open(blocks));
    int index = 0;
    // The index goes up with every Layer element and is handed on with the open packer, so that
    // each layer finds its materials under the number they were written with. An index out of step
    // would look up another layer's records.
    for (auto* e = file->Root()->FirstChildElement("Layer"); e; e = e->NextSiblingElement("Layer"), ++index)
        ASSERT_NE(Read(e, read, {&packer, index, 0}), nullptr);
    // The contents of the two materials are checked by hand, since the loop below compares only
    // how many each layer has.
    EXPECT_EQ(read.LayerAt(1)->materials.materials[0]->image.PixelGet(1, 1).Word(), 0xFF804020u);
    EXPECT_EQ(read.LayerAt(3)->materials.materials[0]->fw, 6);
    // The counts must match before the loop, which uses the first page's count to index both
    // pages.
    ASSERT_EQ(read.LayerCount(), page.LayerCount());
    for (int i = 0; i < page.LayerCount(); ++i) {
        SCOPED_TRACE(i);
        const CMangaLayer& a = *page.LayerAt(i);
        const CMangaLayer& b = *read.LayerAt(i);
        EXPECT_EQ(b.type, a.type);
        EXPECT_EQ(b.id, a.id);
        EXPECT_EQ(b.parentId, a.parentId);
        EXPECT_EQ(b.group, a.group);
        EXPECT_EQ(b.prop.name, a.prop.name);
        EXPECT_EQ(b.prop.mode, a.prop.mode);
        EXPECT_EQ(b.prop.alpha, a.prop.alpha);
        EXPECT_EQ(b.prop.visible, a.prop.visible);
        EXPECT_EQ(b.prop.protectAlpha, a.prop.protectAlpha);
        EXPECT_EQ(b.prop.locked, a.prop.locked);
        EXPECT_EQ(b.prop.clipping, a.prop.clipping);
        EXPECT_EQ(b.prop.masking, a.prop.masking);
        EXPECT_EQ(b.prop.maskingType, a.prop.maskingType);
        EXPECT_EQ(b.prop.draft, a.prop.draft);
        EXPECT_EQ(b.prop.aa, a.prop.aa);
        EXPECT_EQ(b.prop.effect, a.prop.effect);
        EXPECT_EQ(b.prop.wcEdgePx, a.prop.wcEdgePx);
        EXPECT_EQ(b.prop.wcEdgeAlpha, a.prop.wcEdgeAlpha);
        EXPECT_EQ(b.prop.color, a.prop.color);
        EXPECT_EQ(b.prop.halftoneType, a.prop.halftoneType);
        EXPECT_EQ(b.prop.halftoneLine, a.prop.halftoneLine);
        EXPECT_EQ(b.prop.halftoneDensityType, a.prop.halftoneDensityType);
        EXPECT_EQ(b.prop.halftoneDensityValue, a.prop.halftoneDensityValue);
        EXPECT_EQ(b.OpenFolder(), a.OpenFolder());
        EXPECT_EQ(b.VectorCount(), a.VectorCount());
        EXPECT_EQ(b.tofsx, a.tofsx);
        EXPECT_EQ(b.tofsy, a.tofsy);
        EXPECT_EQ(b.text.antiAlias, a.text.antiAlias);
        EXPECT_EQ(b.text.textColor, a.text.textColor);
        EXPECT_EQ(b.materials.materials.count(), a.materials.materials.count());
        EXPECT_EQ(b.text.font, a.text.font);
        EXPECT_EQ(b.text.cs, a.text.cs);
        EXPECT_EQ(b.text.textLines, a.text.textLines);
    }
}

// One element and the checks on the layer read from it. The element's text also serves as the
// trace message when a check fails.
struct TLayerCase {
    const char* xml;
    std::function<void(const CMangaLayer&)> check;
};

TEST_F(DocumentLayerTree, ReaderDefaults) {
    const TLayerCase cases[] = {
        {"<Layer width='10' height='10' type='32bpp'/>",
         [](const CMangaLayer& l) {
             EXPECT_EQ(l.prop.mode, ModeNormal);
             EXPECT_EQ(l.prop.alpha, 255);
             EXPECT_TRUE(l.prop.visible);
             EXPECT_FALSE(l.prop.protectAlpha || l.prop.locked || l.prop.clipping || l.prop.masking ||
                          l.prop.draft);
             EXPECT_EQ(l.prop.maskingType, 0);
             EXPECT_EQ(l.group, -1);
             // Without an id in the element the layer ends with 0, because the properties were
             // whole and the head's default replaced the id from the page.
             EXPECT_EQ(l.id, 0);
             EXPECT_EQ(l.parentId, -1);
             EXPECT_EQ(l.prop.name, L"");
             EXPECT_EQ(l.prop.aa, AAEach);
             EXPECT_EQ(l.prop.effect, 0);
         }},
        {"<Layer width='10' height='10' type='32bpp' alpha='300' mode='Screen' aa='ON' visible='no' "
         "effect='wcedge' wcEdgePx='5'/>",
         [](const CMangaLayer& l) {
             // Opacity keeps its low eight bits and is not clamped: 300 - 256 = 44.
             EXPECT_EQ(l.prop.alpha, 44);
             // Words are matched with their exact case, so Screen and ON are unknown and give the
             // defaults. The same goes for wcedge below, which leaves the layer without an edge.
             EXPECT_EQ(l.prop.mode, ModeNormal);
             EXPECT_EQ(l.prop.aa, AAEach);
             EXPECT_TRUE(l.prop.visible);
             EXPECT_EQ(l.prop.effect, 0);
             EXPECT_EQ(l.prop.wcEdgePx, 3) << "without an edge its width is not read";
         }},
        {"<Layer width='10' height='10' type='32bpp' effect='wcEdge' wcEdgePx='15' wcEdgeAlpha=''/>",
         [](const CMangaLayer& l) {
             EXPECT_EQ(l.prop.effect, 1);
             // A width above the limit is brought down to it, so 15 becomes 10.
             EXPECT_EQ(l.prop.wcEdgePx, 10);
             // An empty opacity counts as absent and gives 255, unlike the malformed width in the
             // next case, which ends the reading of the edge.
             EXPECT_EQ(l.prop.wcEdgeAlpha, 255);
         }},
        {"<Layer width='10' height='10' type='32bpp' effect='wcEdge2' wcEdgePx='abc' wcEdgeAlpha='9'/>",
         [](const CMangaLayer& l) {
             EXPECT_EQ(l.prop.effect, 2);
             EXPECT_EQ(l.prop.wcEdgePx, 3);
             EXPECT_EQ(l.prop.wcEdgeAlpha, 255) << "a malformed width keeps the opacity too";
         }},
        {"<Layer width='10' height='10' type='8bpp' halftoneType='none' halftoneLine=''/>",
         [](const CMangaLayer& l) {
             // The word none is a known tone, so the line count is read, and empty text gives 5.
             // Malformed text, as in the next case, leaves the layer's 60.
             EXPECT_EQ(l.prop.halftoneLine, 5);
             // An 8-bit layer without a color attribute ends up with the value 0, not with opaque
             // black.
             EXPECT_EQ(l.prop.color.Word(), 0u);
             EXPECT_EQ(l.prop.halftoneDensityType, 0);
         }},
        {"<Layer width='10' height='10' type='8bpp' halftoneType='circle' halftoneLine='abc' "
         "halftoneDensityType='step' halftoneDensityValue='x' color='ff00ff00'/>",
         [](const CMangaLayer& l) {
             EXPECT_EQ(l.prop.halftoneType, HalftoneCircle);
             EXPECT_EQ(l.prop.halftoneLine, 60);
             // The word step gives 1 too, the number that the writer prints as fixed.
             EXPECT_EQ(l.prop.halftoneDensityType, 1);
             // A malformed density keeps the 10 that the layer had, while an empty one, as in the
             // next case, gives 0.
             EXPECT_EQ(l.prop.halftoneDensityValue, 10);
             // Lower-case hex digits are accepted, although the writer prints capitals.
             EXPECT_EQ(l.prop.color.Word(), 0xFF00FF00u);
         }},
        {"<Layer width='10' height='10' type='8bpp' halftoneType='Circle' halftoneLine='30' "
         "halftoneDensityType='fixed' halftoneDensityValue=''/>",
         [](const CMangaLayer& l) {
             EXPECT_EQ(l.prop.halftoneType, HalftoneNone) << "an unknown tone leaves the layer's";
             // The line count of 30 is skipped along with the unknown tone, but the density is
             // still read, as the next check shows.
             EXPECT_EQ(l.prop.halftoneLine, 60);
             EXPECT_EQ(l.prop.halftoneDensityValue, 0);
         }},
        {"<Layer width='10' height='10' type='folder'/>",
         [](const CMangaLayer& l) { EXPECT_TRUE(l.OpenFolder()); }},
        {"<Layer width='10' height='10' type='text' color=''/>",
         [](const CMangaLayer& l) {
             EXPECT_TRUE(l.text.antiAlias);
             EXPECT_EQ(l.tofsx, 0);
             // An empty colour is read as 0 and does not keep the text's earlier colour.
             EXPECT_EQ(l.text.textColor.Word(), 0u);
         }},
        {"<Layer width='10' height='10' type='vector' vectorCount=''/>",
         [](const CMangaLayer& l) { EXPECT_EQ(l.VectorCount(), 3) << "the number of objects read"; }},
        {"<Layer width='10' height='10' type='32bpp' ofsx='-128' ofsy='256'/>",
         [](const CMangaLayer& l) {
             EXPECT_EQ(l.OfsX(), -128);
             EXPECT_EQ(l.OfsY(), 256);
         }},
        {"<Layer width='10' height='10' type='vector' ofsx='-100'/>",
         [](const CMangaLayer& l) { EXPECT_EQ(l.OfsX(), -100); }},
    };
    for (const TLayerCase& c : cases) {
        SCOPED_TRACE(c.xml);
        CMangaEngine into(nullptr, nullptr);
        into.Initialize(300, 200);
        XmlSnippet file(c.xml);
        // There is no packer here. The 3 stands for the number of vector objects read, which the
        // layer takes when vectorCount is empty.
        const CMangaLayer* layer = Read(file.Root(), into, {nullptr, 0, 3});
        ASSERT_NE(layer, nullptr);
        c.check(*layer);
    }
}

// Tells two outcomes of the head reader apart. A missing, zero or malformed width, or a missing or
// unknown type, gives true with skip set, so a document can go on to its next layer. A malformed
// id or parentId gives false.
TEST_F(DocumentLayerTree, ElementsWithoutALayer) {
    const char* skipped[] = {
        "<Layer height='10' type='32bpp'/>",
        "<Layer width='0' height='10' type='32bpp'/>",
        "<Layer width='abc' height='10' type='32bpp'/>",
        "<Layer width='10' height='10' type=''/>",
        "<Layer width='10' height='10' type='32BPP'/>",
        "<Layer width='10' height='10'/>",
    };
    for (const char* xml : skipped) {
        XmlSnippet file(xml);
        TLayerHead head;
        EXPECT_TRUE(ReadLayerHead(file.Root(), &head)) << xml;
        EXPECT_TRUE(head.skip) << xml;
    }
    XmlSnippet file("<Layer width='1' height='2' type='1bpp' id='5' parentId='3' visible='false' binType='1' "
                    "bin='layer9img'/>");
    TLayerHead head;
    ASSERT_TRUE(ReadLayerHead(file.Root(), &head));
    EXPECT_FALSE(head.skip);
    EXPECT_EQ(head.type, Layer1bpp);
    EXPECT_EQ(head.id, 5);
    EXPECT_EQ(head.parentId, 3);
    EXPECT_FALSE(head.visible);
    // The writer puts out binType 2; an element with 1 is read as not tiled.
    EXPECT_FALSE(head.tiledBlock);
    EXPECT_EQ(head.bin, "layer9img");
    // These elements have no size or type either, yet they fail and are not merely skipped: a
    // malformed id outweighs the reasons to skip. An id must be a whole number, so even 1.0 is
    // refused.
    for (const char* xml : {"<Layer id='1.0'/>", "<Layer parentId='x'/>"}) {
        XmlSnippet bad(xml);
        EXPECT_FALSE(ReadLayerHead(bad.Root(), &head)) << xml;
    }
    // A count that is not a number fails the reader, while an empty one falls back to the number
    // of objects read.
    XmlSnippet vector("<Layer type='vector' vectorCount='many'/>");
    CMangaLayer* layer = Add(LayerVector);
    EXPECT_FALSE(ReadLayerKindValues(vector.Root(), layer, {}));
}

TEST_F(DocumentLayerTree, AMalformedPropertyLeavesTheRestAsTheLayerHasThem) {
    XmlSnippet file("<Layer width='10' height='10' type='32bpp' id='8' parentId='2' name='n' mode='add' "
                    "alpha='x' visible='false' locked='true' group='4'/>");
    CMangaEngine into(nullptr, nullptr);
    into.Initialize(300, 200);
    const CMangaLayer* layer = Read(file.Root(), into);
    // Name and mode are read before the opacity, so they are kept. The malformed alpha then ends
    // the reading, and visible, locked and group stay as the new layer had them although their
    // text is good.
    EXPECT_EQ(layer->prop.name, L"n");
    EXPECT_EQ(layer->prop.mode, ModeAdd);
    EXPECT_EQ(layer->prop.alpha, 255);
    EXPECT_TRUE(layer->prop.visible);
    EXPECT_FALSE(layer->prop.locked);
    EXPECT_EQ(layer->group, -1);
    EXPECT_EQ(layer->id, 1) << "the id the page gave the new layer, not 8";
    EXPECT_EQ(layer->parentId, -1);

    // The 8-bit layer's own offset read is guarded: a malformed one keeps the offset.
    XmlSnippet ink("<Layer type='8bpp' ofsx='1.5' ofsy='0'/>");
    CMangaLayer* eight = Add(Layer8bpp);
    // The offset starts away from zero, so a reader that took the malformed 1.5 as 0 or 1 would be
    // noticed.
    eight->SetOffset(-128, 0);
    EXPECT_TRUE(ReadLayerKindValues(ink.Root(), eight, {}));
    EXPECT_EQ(eight->OfsX(), -128);
}

// The block, overlay and vector names all carry the layer's index, which keeps the records of
// different layers apart in one packer.
TEST_F(DocumentLayerTree, RecordNames) {
    EXPECT_EQ(LayerBlockName(0), "layer0img");
    EXPECT_EQ(LayerBlockName(1023), "layer1023img");
    EXPECT_EQ(LayerOverlayPrefix(5), "layer5overlay");
    EXPECT_EQ(LayerVectorPrefix(2), "layer2vector");
    TLayerType type = Layer32bpp;
    EXPECT_FALSE(LayerTypeOfWord("", &type));
    // The 64-bit type has no word of its own, so such a layer has to be written under the 32-bit
    // word, as the expected text for Layer8 shows.
    EXPECT_EQ(LayerTypeWord(Layer64bpp), "");
}

} // namespace
} // namespace kiln
