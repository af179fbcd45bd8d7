/*
 * Checks how vector objects are read from XML into a CMangaLayer, from an element inside a larger
 * document, from a parsed document with the root VL and from a ".vov" file. Small tests feed
 * hand-written elements through ReadInto and look at the objects or at the error code. Larger ones
 * fill the fixture's layer, write it out, read it into another layer and compare properties,
 * pixels, mipmaps and thumbnails. Some reads are done twice, with multithreading off and on, and
 * must agree. A failed read has to leave the layer with the objects it held before.
 */
#include "core/fileio/vector_layer_open.h"

#include "core/base/parallel.h"
#include "core/fileio/vector_layer_values.h"
#include "layer_pixels.h"
#include "tests/engine/test_fonts.h"
#include "vector_layer_fixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace kiln {
namespace {

namespace fs = std::filesystem;
using test::VectorLayerTest;

using OpenVectorLayerTest = VectorLayerTest;

// The layer's objects read from "<L>" + elements + "</L>" without a packer.
struct TRead {
    bool ok = false;
    // A read that succeeds is expected to leave this at VectorReadOk, so tests look at the code
    // only after ok turned out false.
    TVectorReadError error = VectorReadOk;
};

// Wraps the elements in a root of its own, parses them and hands that root to the element form of
// OpenVectorLayer. The prefix "layer0vector" is fixed, so with a packer the object at index 0
// looks for the record "layer0vector0". A text that isn't well-formed XML is reported here as a
// test failure, which keeps mistakes in a test's own text apart from the reader's errors.
TRead ReadInto(CMangaLayer* layer, const std::string& elements, CPackerDecode* packer = nullptr,
               TProgressCallback progress = nullptr) {
    tinyxml2::XMLDocument document;
    const std::string text = "<L>" + elements + "</L>";
    EXPECT_EQ(document.Parse(text.data(), text.size()), tinyxml2::XML_SUCCESS) << text;
    TVectorLayerRead result;
    TRead read;
    read.ok =
        OpenVectorLayer(layer, document.RootElement(), packer, "layer0vector", nullptr, progress, &result);
    read.error = result.error;
    return read;
}

// Each case is read alone into a new layer and pins down one rule for odd attribute values. All of
// these reads must succeed: what is unusual here is skipped, cut, clamped or replaced, while the
// values that make a read fail have a test of their own below.
TEST_F(OpenVectorLayerTest, EdgeCasesOfOneElement) {
    test::UseTestFonts();
    struct Case {
        const char* element;
        std::function<void(const CMangaVector&)> check;
    };
    using V = const CMangaVector&;
    // Whole-number boxes cut reals toward zero and clamp them: x="-10.9" gives -10, w="1e20" gives
    // INT_MAX, and a missing h gives 0. Colours keep their last six hex digits and become opaque:
    // "ff0000" gives 0xFFFF0000, "12345678" loses its 12 and gives 0xFF345678, and no c at all
    // gives opaque black.
    const std::vector<Case> cases = {
        {R"(<S p="1,2,0.5,3,4,1" />)",
         [](V v) {
             // An element without a type is a stroke, and its p list is read in threes: x, y,
             // pressure. Six numbers therefore make two points.
             EXPECT_EQ(v.m_prop.m_type, VectorStroke);
             EXPECT_TRUE(v.m_prop.m_pressure);
             EXPECT_EQ(v.m_point, (std::vector<CStrokePoint>{{1, 2, 0.5}, {3, 4, 1}}));
         }},
        {R"(<S type="poly" p="1,,2" />)",
         [](V v) {
             // The empty field between two commas is passed over and doesn't count as 0, so "1,,2"
             // holds two numbers and makes one vertex.
             ASSERT_EQ(v.m_vertex.size(), 1u);
             EXPECT_EQ(v.m_vertex[0], CVector2<double>(1, 2));
         }},
        {R"(<S p="1,2,3,4,5,6,7" r="2.9" m="0.5" />)",
         [](V v) {
             ASSERT_EQ(v.m_point.size(), 3u);
             // A last group that is too short is filled up with the last number. Seven numbers
             // make two full points, and the left over 7 becomes {7, 7, 7}.
             EXPECT_EQ(v.m_point[2], (CStrokePoint{7, 7, 7}));
             // The line width is whole and cut, not rounded, so 2.9 becomes 2, while the minimum
             // width stays a real number.
             EXPECT_EQ(v.m_prop.m_lineWidth, 2);
             EXPECT_EQ(v.m_prop.m_minWidth, 0.5);
         }},
        {R"(<S type="poly" p="1,2,3,4,5" round="true" roundRate="0.25" oddEven="true" />)",
         [](V v) {
             ASSERT_EQ(v.m_vertex.size(), 3u);
             // The same filling for pairs: of 1,2,3,4,5 the 5 is left over and becomes the vertex
             // (5, 5).
             EXPECT_EQ(v.m_vertex[2], CVector2<double>(5, 5));
             EXPECT_TRUE(v.m_prop.m_round);
             EXPECT_EQ(v.m_prop.m_roundRate, 0.25);
             EXPECT_TRUE(v.m_prop.m_oddEven);
         }},
        {R"(<S alpha="300" />)", [](V v) { EXPECT_EQ(v.m_prop.m_alpha, 44); }},
        {R"(<S alpha="-1" />)", [](V v) { EXPECT_EQ(v.m_prop.m_alpha, 255); }},
        {R"(<S alpha="x" type="rect" x="5" name="kept on" />)",
         [](V v) {
             // An alpha without digits leaves 255 and doesn't stop the attributes after it from
             // being read. Numbers outside a byte wrap, as the two cases above show: 300 - 256 =
             // 44, and -1 becomes 255.
             EXPECT_EQ(v.m_prop.m_alpha, 255);
             EXPECT_EQ(v.m_box.x, 5);
             EXPECT_EQ(v.m_prop.m_name, L"kept on");
         }},
        {R"(<S c="ff0000" />)", [](V v) { EXPECT_EQ(v.m_prop.m_color.Word(), 0xFFFF0000u); }},
        {R"(<S c="12345678" />)", [](V v) { EXPECT_EQ(v.m_prop.m_color.Word(), 0xFF345678u); }},
        {R"(<S />)", [](V v) { EXPECT_EQ(v.m_prop.m_color.Word(), 0xFF000000u); }},
        {R"(<S visible="1" aa="True" />)",
         [](V v) {
             // A flag is true only when its text is exactly "true". "1" and "True" both count as
             // false, even for visible, so a hidden object can be the result.
             EXPECT_FALSE(v.m_prop.m_visible);
             EXPECT_FALSE(v.m_prop.m_aa);
         }},
        {R"(<S rot="0.25" />)", [](V v) { EXPECT_EQ(v.m_rotation, 0.25); }},
        {R"(<S type="frect" x="100" y="10" w="-40" h="20" r="3" />)",
         [](V v) {
             EXPECT_EQ(v.m_prop.m_type, VectorFrameRect);
             // A negative width is turned into a positive one by moving the left edge: x = 100 -
             // 40 = 60 with width 40. Code that uses the box may then rely on its left edge being
             // the smaller x.
             EXPECT_EQ(v.m_box, NRECT(60, 10, 40, 20));
             EXPECT_EQ(v.m_prop.m_lineWidth, 3);
         }},
        {R"(<S type="rect" x="-10.9" y="10.9" w="1e20" />)",
         [](V v) { EXPECT_EQ(v.m_box, NRECT(-10, 10, INT_MAX, 0)); }},
        {R"(<S type="ellipse" x="1" y="2" w="3" h="4" />)",
         [](V v) {
             EXPECT_EQ(v.m_prop.m_type, VectorEllipse);
             EXPECT_EQ(v.m_box, NRECT(1, 2, 3, 4));
         }},
        {R"(<S type="line" round="true" roundRate="2" oddEven="true" r="4" p="0,0,1,1" />)",
         [](V v) {
             EXPECT_EQ(v.m_prop.m_type, VectorLine);
             // Rounding and oddEven don't apply to a line, so their attributes are ignored and the
             // fields keep false, 0.5 and false. Its r is still read.
             EXPECT_FALSE(v.m_prop.m_round);
             EXPECT_EQ(v.m_prop.m_roundRate, 0.5);
             EXPECT_FALSE(v.m_prop.m_oddEven);
             EXPECT_EQ(v.m_prop.m_lineWidth, 4);
         }},
        {R"(<S type="img" x="5" y="6" zoomy="2" repeaty="3" />)",
         [](V v) {
             // Without a packer there are no pixels: no kind, the box stays at 0.
             EXPECT_EQ(v.m_prop.m_type, TVectorType(0));
             EXPECT_EQ(v.m_box, NRECT(0, 0, 0, 0));
             // The missing attributes of an image don't share one fallback: zoomx gives 0, repeatx
             // gives 1 and dpi gives 0. The attributes present are kept even though no picture was
             // found.
             EXPECT_EQ(v.m_prop.m_zoomX, 0.0);
             EXPECT_EQ(v.m_prop.m_zoomY, 2.0);
             EXPECT_EQ(v.m_prop.m_repeatX, 1);
             EXPECT_EQ(v.m_prop.m_repeatY, 3);
             EXPECT_EQ(v.m_prop.m_dpi, 0);
         }},
        {R"(<S type="Rect" x="5" name="n" />)",
         [](V v) {
             // Type names are matched by case, so "Rect" is an unknown kind. The object is still
             // added, with kind 0 and its name, which keeps the indexes of the objects behind it
             // in step with their records.
             EXPECT_EQ(v.m_prop.m_type, TVectorType(0));
             EXPECT_EQ(v.m_prop.m_name, L"n");
         }},
        {R"(<S type="comic" name="guide" innerWidth="17.5" cutSize="0.5" open="true" />)",
         [](V v) {
             EXPECT_EQ(v.m_prop.m_type, VectorComic);
             EXPECT_EQ(v.m_prop.m_name, L"guide");
             const TComicTemplate& t = v.m_prop.m_comic;
             EXPECT_EQ(t.m_innerWidth, 17.5);
             // A number missing from a comic element reads as 0 and not as the value SetComic
             // would give, so a partial element yields a partial template.
             EXPECT_EQ(t.m_innerHeight, 0.0);
             EXPECT_EQ(t.m_cutSize, 0.5);
             EXPECT_TRUE(t.m_open);
         }},
        {R"(<S type="text" name="ignored" font="DejaVu Sans" cs="12" ofsx="12.7" ofsy="bad" bpp="1"><Line text="first" /><Line text="second" /></S>)",
         [](V v) {
             // Named by its first line; rendered, as there is no record; a bad offset is passed over.
             EXPECT_EQ(v.m_prop.m_type, VectorText);
             EXPECT_EQ(v.m_prop.m_name, L"first");
             EXPECT_EQ(v.m_bpp, 1);
             EXPECT_GT(v.m_image1.Width(), 0);
             EXPECT_EQ(v.m_box.x, 0);
         }},
        {R"(<S type="text" font="DejaVu Sans" cs="12" ofsx="12.7" ofsy="-3"><Line text="x" /></S>)",
         [](V v) {
             // Offsets are cut toward zero like box values, so 12.7 becomes 12, and negative ones
             // are allowed.
             EXPECT_EQ(v.m_box.x, 12);
             EXPECT_EQ(v.m_box.y, -3);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.element);
        // A new layer for each case keeps the object at index 0, where the checks look for it.
        CMangaLayer* into = NewLayer();
        const TRead read = ReadInto(into, c.element);
        EXPECT_TRUE(read.ok);
        ASSERT_EQ(into->vectors.count(), 1);
        c.check(*into->vectors[0]);
    }
}

// One bad number anywhere fails the whole read with VectorReadNumber, and the good rectangle in
// front of it must not reach the layer. The ellipse put there beforehand has to be the only object
// left after each round.
TEST_F(OpenVectorLayerTest, AMalformedNumberFailsTheReadAndTheLayerKeepsItsObjects) {
    // These values are stricter than they look: a space after a comma, "nan", "inf", a unit behind
    // the digits, a lone minus and an exponent too large for a double are all errors. For dpi even
    // "600.0" is refused, as that field takes whole numbers only.
    const std::vector<std::string> bad = {
        R"(<S type="poly" p="1, 2" />)",
        R"(<S type="rect" x="nan" />)",
        R"(<S type="frame" r="inf" />)",
        R"(<S type="img" dpi="600.0" />)",
        R"(<S type="rect" roundRate="half" />)",
        R"(<S type="comic" cutSize="3mm" />)",
        R"(<S rot="1e999" />)",
        R"(<S p="1,2,0.5" m="-" />)",
    };
    Add()->SetEllipse(1, 2, 3, 4);
    for (const std::string& element : bad) {
        SCOPED_TRACE(element);
        // The bad element stands between two good ones, so a reader that added objects as it went
        // along would leave the rectangle behind and be caught by the count below.
        const TRead read = ReadInto(layer, R"(<S type="rect" x="1" />)" + element + R"(<S />)");
        EXPECT_FALSE(read.ok);
        EXPECT_EQ(read.error, VectorReadNumber);
        ASSERT_EQ(layer->vectors.count(), 1);
        EXPECT_EQ(layer->vectors[0]->m_prop.m_type, VectorEllipse);
    }
}

// Both directions refuse a 3D object they can't carry in full. Reading gives its own error,
// VectorReadScene3D, rather than an object with a box but no scene.
TEST_F(OpenVectorLayerTest, AThreeDObjectFailsWhileNoSceneReaderIsInstalled) {
    const TRead read = ReadInto(layer, R"(<S type="3d" x="1" y="2" w="3" h="4" />)");
    EXPECT_FALSE(read.ok);
    EXPECT_EQ(read.error, VectorReadScene3D);
    EXPECT_EQ(layer->vectors.count(), 0);
    // And the writer refuses such an object rather than drop its scene.
    Add()->Set3D(L"scene");
    tinyxml2::XMLDocument document;
    // The document owns every element it makes, so root must not be deleted here. It is inserted
    // first and then passed to the writer by reference.
    tinyxml2::XMLElement* root = document.NewElement("Layer");
    document.InsertEndChild(root);
    EXPECT_FALSE(SaveVectorLayer(layer, *root, nullptr, ""));
}

// The callback gets nothing but the info, so its count has to live outside it. A test that uses
// the number must set it to 0 just before the read.
int g_steps = 0;
// Only infos of KindStep are counted; other kinds pass through without changing the number.
bool CountStep(CProgressCallbackInfo info) {
    g_steps += info.kind == CProgressCallbackInfo::KindStep ? 1 : 0;
    return true;
}

// With 1023 objects in place, the read adds the first rectangle as number 1024 and drops the rest,
// yet still returns true. The object added becomes the active one at index 1023, and its x of 7
// shows that it was the first element and not a later one.
TEST_F(OpenVectorLayerTest, AFullLayerTakesOneMoreObjectAndReportsOneStep) {
    for (int i = 0; i < 1023; ++i) ASSERT_NE(Add(), nullptr);
    // Reports are throttled to one per 100 ms across the program.
    std::this_thread::sleep_for(std::chrono::milliseconds(120));
    g_steps = 0;
    const TRead read =
        ReadInto(layer, R"(<S type="rect" x="7" /><S type="rect" x="8" /><S x="bad" />)", nullptr, CountStep);
    EXPECT_TRUE(read.ok);
    ASSERT_EQ(layer->vectors.count(), 1024);
    EXPECT_EQ(layer->vectors[1023]->m_box.x, 7);
    EXPECT_EQ(layer->vectors.active(), 1023);
    EXPECT_EQ(g_steps, 1);
}

// The document and file forms check the root and its page size before any object is accepted. They
// share the fixture's layer, so the count of 0 after each call shows that neither an error nor an
// empty root added anything.
TEST_F(OpenVectorLayerTest, VovDocumentsNeedTheRootVlAndReportThePageSize) {
    // The parsed document lives only for the length of one call, so nothing in result or in the
    // layer may point into it afterwards.
    const auto open = [&](const std::string& text, TVectorLayerRead* result) {
        tinyxml2::XMLDocument document;
        EXPECT_EQ(document.Parse(text.data(), text.size()), tinyxml2::XML_SUCCESS);
        return OpenVectorLayer(layer, document, nullptr, nullptr, result);
    };
    TVectorLayerRead result;
    EXPECT_FALSE(open(R"(<Layer w="1" h="2"><S /></Layer>)", &result));
    EXPECT_EQ(result.error, VectorReadRoot);
    EXPECT_EQ(layer->vectors.count(), 0);
    // The page size is whole: "1.5" is an error with VectorReadNumber here, whereas a box value of
    // an object would have been cut to 1.
    EXPECT_FALSE(open(R"(<VL w="1.5" h="2"><S /></VL>)", &result));
    EXPECT_EQ(result.error, VectorReadNumber);
    EXPECT_EQ(layer->vectors.count(), 0);
    // A root without children is a valid empty layer, and the page size is still handed back.
    EXPECT_TRUE(open(R"(<VL w="640" h="480" />)", &result));
    EXPECT_EQ(result.width, 640);
    EXPECT_EQ(result.height, 480);
    EXPECT_EQ(layer->vectors.count(), 0);

    // Files: missing, not XML.
    EXPECT_FALSE(OpenVectorLayer(layer, folder / "none.vov", nullptr, nullptr, &result));
    EXPECT_EQ(result.error, VectorReadFile);
    // The S element is never closed, so parsing fails. Text that isn't XML gives the same
    // VectorReadFile as a file that isn't there.
    test::WriteText(folder / "bad.vov", "<VL><S></VL>");
    EXPECT_FALSE(OpenVectorLayer(layer, folder / "bad.vov", nullptr, nullptr, &result));
    EXPECT_EQ(result.error, VectorReadFile);
    EXPECT_EQ(layer->vectors.count(), 0);
}

// Records written for an image, read under elements that a hostile file may change.
TEST_F(OpenVectorLayerTest, PicturesComeOnlyFromARecordOfAKnownDepthAndAPageSize) {
    // One painted 150 x 130 picture is saved as the record of object 0. Each case then reads that
    // same record under different attributes, so a difference in the result comes from the element
    // alone.
    CImageTile32 colour;
    ASSERT_TRUE(colour.Resize(150, 130));
    test::PaintCells(colour);
    ASSERT_TRUE(Add()->SetImg32(colour, VectorImage));
    const fs::path packerPath = folder / "blocks";
    {
        // The encoder is limited to this block, so it is saved and gone before the decoder opens
        // the same path.
        CPackerEncode packer;
        ASSERT_TRUE(packer.Open(packerPath));
        tinyxml2::XMLDocument document;
        tinyxml2::XMLElement* root = document.NewElement("Layer");
        document.InsertEndChild(root);
        ASSERT_TRUE(SaveVectorLayer(layer, *root, &packer, "layer0vector"));
        ASSERT_TRUE(packer.Save());
    }
    CPackerDecode packer;
    ASSERT_TRUE(packer.Open(packerPath));
    struct Case {
        const char* element;
        bool picture;
    };
    // Only the first element describes the record as it was written. The others change one thing
    // each: a depth of 24, a width of 40000, a width of 0 and a height of -1.
    const Case cases[] = {
        {R"(<S type="img" x="3" y="4" width="150" height="130" bpp="32" />)", true},
        {R"(<S type="img" x="3" y="4" width="150" height="130" bpp="24" />)", false},
        {R"(<S type="img" x="3" y="4" width="40000" height="130" bpp="32" />)", false},
        {R"(<S type="img" x="3" y="4" width="0" height="130" bpp="32" />)", false},
        {R"(<S type="img" x="3" y="4" width="150" height="-1" bpp="32" />)", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.element);
        CMangaLayer* into = NewLayer();
        // A picture that is refused isn't an error of the read. The call returns true and the
        // object exists without kind or box, so callers can't tell from the result that pixels
        // were left out.
        ASSERT_TRUE(ReadInto(into, c.element, &packer).ok);
        const CMangaVector& v = *into->vectors[0];
        if (c.picture) {
            EXPECT_EQ(v.m_prop.m_type, VectorImage);
            EXPECT_EQ(v.m_box, NRECT(3, 4, 150, 130));
            EXPECT_TRUE(test::PixelBytes(v.m_image32) == test::PixelBytes(colour));
        } else {
            EXPECT_EQ(v.m_prop.m_type, TVectorType(0));
            EXPECT_EQ(v.m_box, NRECT(0, 0, 0, 0));
        }
    }
    // The second element names a record that does not exist: no picture.
    CMangaLayer* into = NewLayer();
    // Records are found by the object's index, counted over all elements. The image is the second
    // element, so it asks for "layer0vector1" and doesn't fall back to record 0.
    ASSERT_TRUE(ReadInto(into, R"(<S /><S type="img" width="150" height="130" bpp="32" />)", &packer).ok);
    EXPECT_EQ(into->vectors[1]->m_prop.m_type, TVectorType(0));
}

// A picture with no painted pixel must not be taken for a missing one. Size, depth and kind have
// to come back, since the user may have made an empty picture on purpose and still expects its
// box.
TEST_F(OpenVectorLayerTest, APictureWithoutAPaintedPixelKeepsItsKindAndBox) {
    CImageTile32 clear;
    ASSERT_TRUE(clear.Resize(40, 30));
    CImageTile8 grey;
    ASSERT_TRUE(grey.Resize(200, 10));
    CMangaVector* v = Add();
    ASSERT_TRUE(v->SetImg32(clear, VectorImage));
    v->SetOffset(5, 6);
    // No offset is set for the second picture, so its box starts at 0,0 and takes its size from
    // the picture alone.
    ASSERT_TRUE(Add()->SetImg8(grey, VectorImage));
    const CMangaLayer* read = ThroughDocument();
    ASSERT_EQ(read->vectors.count(), 2);
    EXPECT_EQ(read->vectors[0]->m_prop.m_type, VectorImage);
    EXPECT_EQ(read->vectors[0]->m_bpp, 32);
    EXPECT_EQ(read->vectors[0]->m_box, NRECT(5, 6, 40, 30));
    EXPECT_TRUE(test::PixelBytes(read->vectors[0]->m_image32) == test::PixelBytes(clear));
    EXPECT_EQ(read->vectors[1]->m_bpp, 8);
    EXPECT_EQ(read->vectors[1]->m_box, NRECT(0, 0, 200, 10));
}

// Every kind through a document (element and packer) and through a ".vov" file.
// Every level of a picture's mipmap, level 0 its own picture.
template <class Mipmap, class Picture>
void ExpectSameLevels(const Mipmap* eager, const Mipmap* read, const Picture& readPicture) {
    // An ASSERT in a helper like this leaves only the helper. The calling test runs on and is
    // marked as failed.
    ASSERT_TRUE(eager);
    ASSERT_TRUE(read);
    // Compares addresses, not pixels: level 0 must be the picture inside the same object. A mipmap
    // that still pointed at the picture it was copied from would fail here, and would dangle once
    // that object was gone.
    EXPECT_EQ(read->Level0(), &readPicture);
    for (int k = 1; k <= kMipmapLevels; ++k) {
        SCOPED_TRACE(k);
        // Small pictures don't have every level, so a missing level is fine as long as it is
        // missing on both sides. Only then is it skipped.
        ASSERT_EQ(bool(eager->m_level[k]), bool(read->m_level[k]));
        if (!eager->m_level[k]) continue;
        EXPECT_EQ(eager->m_level[k]->Width(), read->m_level[k]->Width());
        EXPECT_EQ(eager->m_level[k]->Height(), read->m_level[k]->Height());
        EXPECT_TRUE(test::PixelBytes(*eager->m_level[k]) == test::PixelBytes(*read->m_level[k]));
    }
}

TEST_F(OpenVectorLayerTest, PicturesReadBuildTheSameMipmapsAsAPictureSetByAnEdit) {
    // Sizes across tile borders and down to the last level, a picture of each depth.
    CImageTile32 colour;
    ASSERT_TRUE(colour.Resize(300, 170));
    test::PaintCells(colour, 3);
    CImageTile8 grey;
    ASSERT_TRUE(grey.Resize(129, 2));
    test::PaintCells(grey, 1);
    CImageTile1 mask;
    ASSERT_TRUE(mask.Resize(257, 200));
    test::PaintCells(mask, 2);
    ASSERT_TRUE(Add()->SetImg32(colour, VectorImage));
    ASSERT_TRUE(Add()->SetImg8(grey, VectorImage));
    ASSERT_TRUE(Add()->SetImg1(mask, VectorImage));
    // At 32 x 32 this is the smallest colour picture here, and its offset of 7,9 makes the drawing
    // below start away from the corner.
    CMangaVector* small = Add();
    CImageTile32 thumbnailSized;
    ASSERT_TRUE(thumbnailSized.Resize(32, 32));
    test::PaintCells(thumbnailSized, 1);
    ASSERT_TRUE(small->SetImg32(thumbnailSized, VectorImage));
    small->SetOffset(7, 9);

    CMangaLayer* read = ThroughDocument();
    ASSERT_EQ(read->vectors.count(), layer->vectors.count());
    // A copy (an undo snapshot) ends with the same levels once it is drawn.
    CMangaVector copy;
    // The copy is taken before the loop draws anything in this test, and its own levels are asked
    // for only after the loop, by EnsureMipmap.
    copy.Copy(read->vectors[0], &page);
    for (int i = 0; i < read->vectors.count(); ++i) {
        SCOPED_TRACE(i);
        CMangaVector &a = *layer->vectors[i], &b = *read->vectors[i];
        EXPECT_EQ(a.m_bpp, b.m_bpp);
        EXPECT_EQ(a.m_box, b.m_box);
        // The open draws the layer's overview, a first draw at a reduced scale, which builds the
        // levels; they are those an edit builds.
        CRenderVectorInfo info;
        // At 0.2 the largest picture covers 300 * 0.2 = 60 by 170 * 0.2 = 34 pixels, so it fits on
        // the 70 x 50 canvas and the comparison takes in the whole of it.
        info.m_scaleX = info.m_scaleY = 0.2;
        CImage32 eager, lazy;
        ASSERT_TRUE(eager.Resize(70, 50) && lazy.Resize(70, 50));
        // Both canvases start from the same cleared pixels, so places the object doesn't cover
        // compare equal.
        eager.Fill(TBpp32{});
        lazy.Fill(TBpp32{});
        a.RenderObject(&eager, &info);
        b.RenderObject(&lazy, &info);
        // Drawing has to leave the levels up to date, or the level-by-level comparison below would
        // look at old or absent ones.
        EXPECT_FALSE(b.MipmapStale());
        for (int y = 0; y < eager.height; ++y)
            for (int x = 0; x < eager.width; ++x)
                ASSERT_EQ(eager.PixelGetNC(x, y).Word(), lazy.PixelGetNC(x, y).Word()) << x << "," << y;
        EXPECT_EQ(a.Size(), b.Size());
        if (a.m_bpp == 32) ExpectSameLevels(a.m_mipmap32.get(), b.m_mipmap32.get(), b.m_image32);
        if (a.m_bpp == 8) ExpectSameLevels(a.m_mipmap8.get(), b.m_mipmap8.get(), b.m_image8);
        if (a.m_bpp == 1) ExpectSameLevels(a.m_mipmap1.get(), b.m_mipmap1.get(), b.m_image1);
        // An object may hold a mipmap for its own depth only. One of another depth would be left
        // over from a different picture and just take memory.
        EXPECT_FALSE(b.m_mipmap32 && b.m_bpp != 32);
        EXPECT_FALSE(b.m_mipmap8 && b.m_bpp != 8);
        EXPECT_FALSE(b.m_mipmap1 && b.m_bpp != 1);
    }
    copy.EnsureMipmap();
    ExpectSameLevels(layer->vectors[0]->m_mipmap32.get(), copy.m_mipmap32.get(), copy.m_image32);
}

// Fills the fixture's layer with ten objects of different kinds and settings, and offers two
// comparisons, one for properties and one for box and pixels. They are separate because some tests
// can ask for only one of them.
class VectorRoundTrip : public VectorLayerTest {
protected:
    // The base SetUp must run first, as Add works on the layer it prepares. The fonts are set
    // before UpdateText renders. The numbers are short decimals that a double holds exactly, such
    // as 10.25 and 0.125, so they can come back from text unchanged and be compared with ==.
    void SetUp() override {
        VectorLayerTest::SetUp();
        test::UseTestFonts();
        CMangaVector* v = Add();
        v->SetStroke({{10.25, 20, 0.5}, {11, -20.5, 1}}, 3, 0.25, true);
        v->m_prop.m_alpha = 99;
        v->m_prop.m_name = L"stroke \u7dda";
        v = Add();
        v->SetRect(1, 2, 30, 40);
        v->m_prop.m_round = true;
        v->m_prop.m_roundRate = 0.75;
        v->m_prop.m_color = Bpp32(0xFF102030);
        v->m_rotation = 0.125;
        Add()->SetEllipse(-5, 6, 7, 8);
        Add()->SetFrameRect(5, 6, 70, 80, 4);
        // A line's rounding isn't written, so it is left at false and 0.5, the values a read
        // gives. Other values here would make the round trip differ.
        Add()->SetLine({{0, 0}, {100, 0.5}}, false, 0.5, 2);
        Add()->SetFrame({{0, 0}, {100, 0}, {100, 50}}, 5);
        v = Add();
        v->SetPolygon({{1.5, 2}, {3, 4}, {5, 6.75}}, true, 0.5);
        v->m_prop.m_oddEven = true;
        v->m_prop.m_visible = false;
        v->m_prop.m_aa = true;
        v = Add();
        v->SetComic(L"guide");
        // Every value differs from the guide that SetComic makes (18, 27, 22, 31, 0.3, false, 0),
        // so an attribute lost on the way would show up.
        v->m_prop.m_comic = {17.5, 26.5, 21, 30, 0.5, true, 1.25};
        CImageTile8 grey;
        ASSERT_TRUE(grey.Resize(200, 140));
        test::PaintCells(grey, 2);
        v = Add();
        ASSERT_TRUE(v->SetImg8(grey, VectorImage));
        v->SetOffset(11, 12);
        v->m_prop.m_dpi = 350;
        v->m_prop.m_zoomX = 1.5;
        v->m_prop.m_zoomY = 0.25;
        v->m_prop.m_repeatX = 2;
        v->m_prop.m_repeatY = 3;
        v = Add();
        v->SetText(L"");
        v->m_text.SetFont(L"DejaVu Sans", 0);
        v->m_text.AddLine(L"Tolvex");
        v->m_text.edgePixel = 2;
        v->m_prop.m_color = Bpp32(0xFF0000FF);
        v->SetOffset(100, 200);
        // The picture and box of a text come from rendering, so font, lines, edge and colour have
        // to be set before this call.
        ASSERT_TRUE(UpdateText(v, v->m_text));
        v->m_prop.m_name = v->m_text.FirstLine();
    }

    // Compares exactly, doubles included. m_dpi is left out and checked by the tests themselves.
    // Box and depth are in ExpectSamePicture.
    void ExpectSameProperties(const CMangaVector& a, const CMangaVector& b) {
        const TMangaVectorProp &p = a.m_prop, &q = b.m_prop;
        EXPECT_EQ(p.m_type, q.m_type);
        EXPECT_EQ(p.m_visible, q.m_visible);
        EXPECT_EQ(p.m_name, q.m_name);
        EXPECT_EQ(p.m_color, q.m_color);
        EXPECT_EQ(p.m_alpha, q.m_alpha);
        EXPECT_EQ(p.m_aa, q.m_aa);
        EXPECT_EQ(p.m_oddEven, q.m_oddEven);
        EXPECT_EQ(p.m_lineWidth, q.m_lineWidth);
        EXPECT_EQ(p.m_round, q.m_round);
        EXPECT_EQ(p.m_roundRate, q.m_roundRate);
        EXPECT_EQ(p.m_minWidth, q.m_minWidth);
        EXPECT_EQ(p.m_pressure, q.m_pressure);
        EXPECT_EQ(p.m_zoomX, q.m_zoomX);
        EXPECT_EQ(p.m_zoomY, q.m_zoomY);
        EXPECT_EQ(p.m_repeatX, q.m_repeatX);
        EXPECT_EQ(p.m_repeatY, q.m_repeatY);
        EXPECT_EQ(p.m_comic.m_innerWidth, q.m_comic.m_innerWidth);
        EXPECT_EQ(p.m_comic.m_innerHeight, q.m_comic.m_innerHeight);
        EXPECT_EQ(p.m_comic.m_outerWidth, q.m_comic.m_outerWidth);
        EXPECT_EQ(p.m_comic.m_outerHeight, q.m_comic.m_outerHeight);
        EXPECT_EQ(p.m_comic.m_cutSize, q.m_comic.m_cutSize);
        EXPECT_EQ(p.m_comic.m_open, q.m_comic.m_open);
        EXPECT_EQ(p.m_comic.m_openOffset, q.m_comic.m_openOffset);
        EXPECT_EQ(a.m_rotation, b.m_rotation);
        EXPECT_EQ(a.m_vertex, b.m_vertex);
        EXPECT_EQ(a.m_point, b.m_point);
        EXPECT_EQ(a.m_text.textLines, b.m_text.textLines);
        EXPECT_EQ(a.m_text.edgePixel, b.m_text.edgePixel);
    }

    // Compares the pictures of all three depths, not just the one m_bpp names, so a leftover
    // picture of another depth is noticed too.
    void ExpectSamePicture(const CMangaVector& a, const CMangaVector& b) {
        EXPECT_EQ(a.m_box, b.m_box);
        EXPECT_EQ(a.m_bpp, b.m_bpp);
        EXPECT_TRUE(test::PixelBytes(a.m_image32) == test::PixelBytes(b.m_image32));
        EXPECT_TRUE(test::PixelBytes(a.m_image8) == test::PixelBytes(b.m_image8));
        EXPECT_TRUE(test::PixelBytes(a.m_image1) == test::PixelBytes(b.m_image1));
    }
};

TEST_F(VectorRoundTrip, EveryKindThroughADocumentKeepsItsPropertiesAndPixels) {
    CMangaLayer* read = ThroughDocument();
    ASSERT_EQ(read->vectors.count(), layer->vectors.count());
    for (int i = 0; i < layer->vectors.count(); ++i) {
        SCOPED_TRACE(i);
        ExpectSameProperties(*layer->vectors[i], *read->vectors[i]);
        EXPECT_EQ(layer->vectors[i]->m_prop.m_dpi, read->vectors[i]->m_prop.m_dpi);
        ExpectSamePicture(*layer->vectors[i], *read->vectors[i]);
        // The read leaves the thumbnail to be drawn when first shown; the panel then shows what
        // was read, drawn as an edit would draw it.
        EXPECT_TRUE(read->vectors[i]->m_thumbStale);
        layer->vectors[i]->ResizeThumb();
        layer->vectors[i]->UpdateThumb();
        const CImage32 &want = layer->vectors[i]->m_thumb32, &got = read->vectors[i]->ShownThumb32();
        EXPECT_FALSE(read->vectors[i]->m_thumbStale);
        ASSERT_EQ(want.width, got.width);
        ASSERT_EQ(want.height, got.height);
        for (int y = 0; y < want.height; ++y)
            for (int x = 0; x < want.width; ++x)
                ASSERT_EQ(want.PixelGetNC(x, y).Word(), got.PixelGetNC(x, y).Word()) << x << "," << y;
        // The 8-bit thumbnail is read directly, as the ShownThumb32 call above has already brought
        // the object's thumbnails up to date.
        const CImage8 &want8 = layer->vectors[i]->m_thumb8, &got8 = read->vectors[i]->m_thumb8;
        ASSERT_EQ(want8.width, got8.width);
        for (int y = 0; y < want8.height; ++y)
            for (int x = 0; x < want8.width; ++x) ASSERT_EQ(want8.PixelGet(x, y).v, got8.PixelGet(x, y).v);
    }
}

TEST_F(VectorRoundTrip, EveryKindThroughAVovFileKeepsItsPropertiesAndRendersTextAgain) {
    const fs::path path = folder / "layer.vov";
    ASSERT_TRUE(SaveVectorLayer(800, 600, layer, path));
    CMangaLayer* read = NewLayer();
    TVectorLayerRead result;
    ASSERT_TRUE(OpenVectorLayer(read, path, nullptr, nullptr, &result));
    EXPECT_EQ(result.width, 800);
    EXPECT_EQ(result.height, 600);
    ASSERT_EQ(read->vectors.count(), layer->vectors.count());
    for (int i = 0; i < layer->vectors.count(); ++i) {
        SCOPED_TRACE(i);
        const CMangaVector &a = *layer->vectors[i], &b = *read->vectors[i];
        if (a.m_prop.m_type == VectorImage) {
            // A ".vov" holds no pixels: the image comes back without kind, box or picture.
            EXPECT_EQ(b.m_prop.m_type, TVectorType(0));
            EXPECT_EQ(b.m_box, NRECT(0, 0, 0, 0));
            // The attributes of the image are in the file even though its pixels aren't, so dpi
            // and repeat still come back.
            EXPECT_EQ(b.m_prop.m_dpi, 350);
            EXPECT_EQ(b.m_prop.m_repeatY, 3);
            continue;
        }
        ExpectSameProperties(a, b);
        // For the text object this compares pixels rendered afresh from its saved keys with those
        // rendered in SetUp, which works only with the same fonts for both.
        ExpectSamePicture(a, b);
    }
}

// Objects read on the pool against the same document read one object after another, the way the
// reader always worked: random layers of every kind, longer than a stretch, come back the same.
TEST_F(VectorRoundTrip, ReadingOnThePoolGivesWhatAReadOneAfterAnotherGives) {
    // The fixed seed repeats the same sequence on each run, so a failure can be brought back. The
    // 300 objects join the ten from SetUp, well below the 1024 a layer was shown to hold.
    std::mt19937 random(63);
    const auto real = [&](double lo, double hi) {
        return std::uniform_real_distribution<double>(lo, hi)(random);
    };
    const auto whole = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    for (int i = 0; i < 300; ++i) {
        CMangaVector* v = Add();
        ASSERT_NE(v, nullptr);
        // Values 4 and 5 both reach the default branch, so about a third of the objects are
        // pictures, whose records make the reading work uneven.
        switch (whole(0, 5)) {
        case 0: {
            std::vector<CStrokePoint> points(size_t(whole(1, 60)));
            for (CStrokePoint& p : points) p = {real(-50, 900), real(-50, 700), real(0, 1)};
            v->SetStroke(points, real(0.5, 9), real(0, 1), whole(0, 1) == 1);
            break;
        }
        case 1: {
            std::vector<CVector2<double>> points(size_t(whole(2, 20)));
            for (auto& p : points) p = {real(-10, 800), real(-10, 600)};
            v->SetPolygon(points, whole(0, 1) == 1, real(0, 1));
            break;
        }
        case 2:
            // Width and height may be negative, which exercises the turning of the box along with
            // the reading.
            v->SetFrameRect(real(0, 700), real(0, 500), real(-40, 90), real(-40, 90), real(1, 8));
            break;
        case 3:
            v->SetComic(L"guide");
            break;
        default: {
            // Pictures of every depth, some across tile borders.
            const int w = whole(1, whole(0, 3) == 0 ? 260 : 40), h = whole(1, 40);
            const uint32_t seed = uint32_t(i);
            // The two draws split the pictures evenly: one third grey, then half of the remaining
            // two thirds mask and the other half colour.
            if (whole(0, 2) == 0) {
                CImageTile8 grey;
                ASSERT_TRUE(grey.Resize(w, h));
                test::PaintCells(grey, seed);
                v->SetImg8(grey, VectorImage);
            } else if (whole(0, 1) == 0) {
                CImageTile1 mask;
                ASSERT_TRUE(mask.Resize(w, h));
                test::PaintCells(mask, seed);
                v->SetImg1(mask, VectorImage);
            } else {
                CImageTile32 colour;
                ASSERT_TRUE(colour.Resize(w, h));
                test::PaintCells(colour, seed);
                v->SetImg32(colour, VectorImage);
            }
            v->SetOffset(whole(-20, 700), whole(-20, 500));
        }
        }
        v->m_prop.m_alpha = uint8_t(whole(0, 255));
        v->m_prop.m_name = L"object " + std::to_wstring(i);
    }
    // The switch stays as set until the next call, so it is turned on again before the second
    // read. That also leaves it on for the tests that follow.
    NSetMultiThread(false);
    CMangaLayer* serial = ThroughDocument();
    NSetMultiThread(true);
    CMangaLayer* pooled = ThroughDocument();
    ASSERT_EQ(serial->vectors.count(), layer->vectors.count());
    ASSERT_EQ(pooled->vectors.count(), layer->vectors.count());
    for (int i = 0; i < layer->vectors.count(); ++i) {
        SCOPED_TRACE(i);
        const CMangaVector &a = *serial->vectors[i], &b = *pooled->vectors[i];
        // Exact equality of properties is asked between the two reads, which parse the same
        // numbers. The original isn't held to it, since random doubles may lose digits when
        // written as text; it is compared by box and pixels below.
        ExpectSameProperties(a, b);
        ExpectSamePicture(a, b);
        EXPECT_EQ(a.m_prop.m_dpi, b.m_prop.m_dpi);
        EXPECT_EQ(a.m_thumb32.width, b.m_thumb32.width);
        EXPECT_EQ(a.m_thumb32.height, b.m_thumb32.height);
        EXPECT_EQ(a.m_thumbStale, b.m_thumbStale);
        EXPECT_EQ(a.MipmapStale(), b.MipmapStale());
        ExpectSamePicture(*layer->vectors[i], b);
    }
}

// A read that fails on the pool fails as the one-after-another read does: on the first bad element
// in order, whichever stretch holds it and whatever fails after it, leaving the layer as it was;
// without the bad elements both read the same objects.
TEST_F(OpenVectorLayerTest, APooledReadFailsOnTheFirstBadElementInOrder) {
    std::mt19937 random(7);
    const std::vector<std::pair<std::string, TVectorReadError>> bad = {
        {R"(<S type="rect" x="nan" />)", VectorReadNumber},
        {R"(<S type="3d" x="1" y="2" w="3" h="4" />)", VectorReadScene3D},
        {R"(<S p="1,2,x" />)", VectorReadNumber},
    };
    // This ellipse must be the layer's only object after every failed read, in both modes.
    Add()->SetEllipse(1, 2, 3, 4);
    for (int round = 0; round < 12; ++round) {
        // Each string holds two objects, a rectangle and a stroke. Up to 300 strings make at most
        // 600 objects, so the layer's limit never cuts a read short.
        std::vector<std::string> elements(size_t(std::uniform_int_distribution<int>(1, 300)(random)),
                                          R"(<S type="rect" x="1" /><S p="1,2,0.5,3,4,1" />)");
        std::uniform_int_distribution<size_t> at(0, elements.size() - 1);
        const size_t first = at(random), second = at(random);
        // The kinds rotate with the round. In rounds 0 and 1 of each three, the two bad elements
        // have different error codes, so the code tells which one was reported. In round 2 both
        // give VectorReadNumber.
        elements[first] = bad[size_t(round) % bad.size()].first;
        elements[second] = bad[size_t(round + 1) % bad.size()].first;
        std::string text;
        for (const std::string& e : elements) text += e;
        SCOPED_TRACE(text.size());
        // Watched by a progress callback, the pool reads a stretch at a time.
        const TProgressCallback progress = round % 2 ? CountStep : nullptr;
        NSetMultiThread(false);
        const TRead serial = ReadInto(layer, text, nullptr, progress);
        NSetMultiThread(true);
        const TRead pooled = ReadInto(layer, text, nullptr, progress);
        EXPECT_FALSE(serial.ok);
        EXPECT_FALSE(pooled.ok);
        EXPECT_EQ(pooled.error, serial.error);
        EXPECT_EQ(pooled.error, bad[size_t(round + (second < first ? 1 : 0)) % bad.size()].second);
        ASSERT_EQ(layer->vectors.count(), 1);
        elements[first] = elements[second] = R"(<S type="rect" x="2" />)";
        text.clear();
        for (const std::string& e : elements) text += e;
        CMangaLayer* good = NewLayer();
        ASSERT_TRUE(ReadInto(good, text, nullptr, progress).ok);
        // A mended string holds one object instead of two. With 5 strings mended at places 1 and 3
        // that is 5 * 2 - 2 = 8 objects, and 9 if both places are the same.
        ASSERT_EQ(good->vectors.count(), int(elements.size()) * 2 - (first == second ? 1 : 2));
        // Here k counts strings and i counts objects. i always stands on the first object of
        // string k, which is a rectangle, and then moves on by the one or two objects the string
        // holds. An object lost or out of order shifts all that follow and shows as a wrong kind
        // or x.
        for (int i = 0, k = 0; i < good->vectors.count(); ++k) {
            const bool mended = size_t(k) == first || size_t(k) == second;
            EXPECT_EQ(good->vectors[i]->m_prop.m_type, VectorRect);
            EXPECT_EQ(good->vectors[i]->m_box.x, mended ? 2 : 1);
            i += mended ? 1 : 2;
        }
    }
}

} // namespace
} // namespace kiln
