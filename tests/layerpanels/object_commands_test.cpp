// The object panel's commands on a real document's vector layer: where shapes land, the records
// each pushes, and what a failure leaves.
#include "app/layerpanels/object_commands.h"
#include "core/base/path_text.h"
#include "core/engine/manga_layer.h"

#include "commands/fake_clipboard.h"
#include "core/engine/manga_vector.h"
#include "layerpanels/layer_panel_fixture.h"
#include "mainwindow/answering_services.h"

#include <QImage>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <vector>

namespace kiln {
namespace {

using Points = std::vector<CVector2<double>>;

// Gives each test an open document with one vector layer, and answering services that keep the
// messages a command shows. Commands reach the layer through Page() or Event(), while the tests
// read the result from the layer, the history and services.messages.
class ObjectCommandsTest : public LayerPanelFixture {
protected:
    ObjectCommandsTest() {
        NSetSystemServices(&services);
        OpenDocument();
        layer = Add(LayerVector);
    }
    // The services are a member of this fixture, so the global pointer is cleared here, before the
    // member is destroyed.
    ~ObjectCommandsTest() override { NSetSystemServices(nullptr); }

    // A frame through the points, active and alone selected, without a record.
    CMangaVector* Frame(const Points& points) {
        // The object goes straight into the layer, past the commands, so a test that expects an
        // empty history can still build its objects with this.
        CMangaVector* object = Page().AddVector(layer, layer->VectorAddIndex());
        object->SetFrame(points, 3.0);
        return object;
    }
    CMangaEvent& Event() { return document->Document().Dispatcher(); }

    CAnsweringServices services;
    CMangaLayer* layer = nullptr;
};

// Mode 0 keeps the typed corner, mode 1 centres on the given point and mode 2 on the page: (1024 -
// 100) / 2 = 462 and (768 - 100) / 2 = 334. Sizes lose their fraction before they are halved, so
// in mode 1 a width of 101.9 becomes 101, half of it 50, and 300.7 - 50 lands on 250. Limits also
// come before centring: a width cut to 32760 gives (1024 - 32760) / 2 = -15868. A negative or NaN
// size becomes 0.
TEST(ObjectBoxTest, TheBoxLandsByTheChosenPlacement) {
    const struct {
        double x, y, w, h;
        int mode;
        CVector2<double> centre;
        TObjectBox box;
    } cases[] = {
        {5, 5, 100, 100, 2, {0, 0}, {462, 334, 100, 100}},
        {5, 5, 101.9, 51.2, 1, {300.7, 200.2}, {250, 175, 101, 51}},
        {12.9, 7.2, 10.5, 20.9, 0, {300, 200}, {12, 7, 10, 20}},
        // Sizes and positions no page can hold are kept to what one can.
        {0, 0, 999999999, 1e300, 0, {0, 0}, {0, 0, 32760, 32760}},
        {-1e12, 5e9, -4, std::nan(""), 0, {0, 0}, {-32760, 32760, 0, 0}},
        {5, 5, 999999999, 10, 2, {0, 0}, {-15868, 379, 32760, 10}},
    };
    for (const auto& c : cases) {
        const TObjectBox box = PlaceObjectBox(c.x, c.y, c.w, c.h, c.mode, c.centre, 1024, 768);
        EXPECT_EQ(box.x, c.box.x) << c.mode;
        EXPECT_EQ(box.y, c.box.y) << c.mode;
        EXPECT_EQ(box.w, c.box.w) << c.mode;
        EXPECT_EQ(box.h, c.box.h) << c.mode;
    }
}

// The box {20, 30, 40, 50} has its centre at 20 + 20 = 40 and 30 + 25 = 55. Comparing centres
// within 3 pixels lets a region be larger than the box, as long as it grows about evenly on both
// sides.
TEST_F(ObjectCommandsTest, EachShapeAddsOneObjectOfItsKindUnderItsLabel) {
    const struct {
        TObjectShape shape;
        const char* label;
        TVectorType type;
    } cases[] = {
        {TObjectShape::Rect, "Add (Rect)", VectorRect},
        {TObjectShape::Ellipse, "Add (Ellipse)", VectorEllipse},
        {TObjectShape::Frame, "Add (Frame)", VectorFrame},
        {TObjectShape::FrameRect, "Add (RectFrame)", VectorFrameRect},
    };
    for (const auto& c : cases) {
        const int before = layer->vectors.count();
        AddShapeObject(Event(), c.shape, {20, 30, 40, 50}, Bpp32(0xFFFF0000), 255);
        ASSERT_EQ(layer->vectors.count(), before + 1) << c.label;
        EXPECT_EQ(NewestLabel(), c.label);
        const CMangaVector* added = layer->vectors.active_item();
        EXPECT_EQ(added->m_prop.m_type, c.type);
        const NRECT region = added->RegionRect();
        EXPECT_NEAR(region.x + region.width / 2.0, 40, 3) << c.label;
        EXPECT_NEAR(region.y + region.height / 2.0, 55, 3) << c.label;
    }
}

// A gear of no size once went to the engine as an outline of one point.
TEST_F(ObjectCommandsTest, AGearNeedsASizeAndThreeTeeth) {
    // A zero radius, a negative one and a count of two teeth are each refused before anything is
    // added, so both the layer and the history stay empty.
    EXPECT_FALSE(AddGearObject(Event(), {100, 100}, 0.0, 0.5, 5, Bpp32(0xFF000000), 255));
    EXPECT_FALSE(AddGearObject(Event(), {100, 100}, -4.0, 0.5, 5, Bpp32(0xFF000000), 255));
    EXPECT_FALSE(AddGearObject(Event(), {100, 100}, 50.0, 0.5, 2, Bpp32(0xFF000000), 255));
    EXPECT_EQ(layer->vectors.count(), 0);
    EXPECT_FALSE(History().CanUndo());
    ASSERT_TRUE(AddGearObject(Event(), {100, 100}, 50.0, 0.5, 5, Bpp32(0xFF000000), 255));
    EXPECT_EQ(layer->vectors.active_item()->m_prop.m_type, VectorPolygon);
    // Each tooth gives two points to the outline, so five teeth make ten.
    EXPECT_EQ(layer->vectors.active_item()->m_vertex.size(), 10u);
    EXPECT_EQ(NewestLabel(), "Add (Polygon)");
}

// The file says 72 dpi but the object takes the page's 600, so its box is 30 wide, one page pixel
// for each picture pixel. The file name becomes the object's name.
TEST_F(ObjectCommandsTest, APictureShowsAtThePageResolutionAndAnUnreadableFileOnlyTellsSo) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "object_commands_test";
    std::filesystem::create_directories(folder);
    QImage picture(30, 20, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    picture.setDotsPerMeterX(2835); // 72 dpi
    picture.setDotsPerMeterY(2835);
    const std::filesystem::path png = folder / "Red.png";
    ASSERT_TRUE(picture.save(QString::fromStdString(png.string()), "PNG"));
    ASSERT_EQ(Page().Dpi(), 600);
    ASSERT_TRUE(AddImageObject(Page(), History(), png));
    const CMangaVector* object = layer->vectors.active_item();
    EXPECT_EQ(object->m_prop.m_type, VectorImage);
    EXPECT_EQ(object->m_prop.m_dpi, 600);
    EXPECT_EQ(object->m_prop.m_name, L"Red.png");
    EXPECT_EQ(object->m_box.width, 30);
    EXPECT_EQ(NewestLabel(), "Vector (Add)");
    EXPECT_TRUE(services.messages.empty());

    const std::filesystem::path broken = folder / "broken.png";
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // import reads it.
    std::ofstream(broken) << "not a picture";
    // The successful import has already made undo possible, so CanUndo could not show that the
    // failure recorded nothing; an unchanged revision does.
    const uint64_t revision = History().m_revision;
    EXPECT_FALSE(AddImageObject(Page(), History(), broken));
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0], L"Failed to open file\n\n" + PathText(broken));
    EXPECT_EQ(layer->vectors.count(), 1);
    EXPECT_EQ(History().m_revision, revision);
    std::filesystem::remove_all(folder);
}

// A layer sent to a file comes back whole into an empty layer as one step; a file that does not
// read, or cannot be written, changes nothing and names itself.
TEST_F(ObjectCommandsTest, AVectorFileRoundTripsAndAFailureSaysWhich) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "object_commands_vov";
    std::filesystem::create_directories(folder);
    Frame({{10, 10}, {60, 10}, {60, 40}});
    Frame({{100, 100}, {150, 120}, {120, 160}});
    const std::filesystem::path file = folder / "objects.vov";
    ASSERT_TRUE(ExportVectorFile(Event(), file));
    EXPECT_TRUE(services.messages.empty());

    // Clearing the list directly makes no use of a command, so the two objects counted below can
    // only come from the file.
    layer->vectors.clear();
    ASSERT_TRUE(ImportVectorFile(Event(), file, nullptr));
    EXPECT_EQ(layer->vectors.count(), 2);
    EXPECT_EQ(NewestLabel(), "Vector (Import)");

    const std::filesystem::path broken = folder / "broken.vov";
    // The S element is never closed, so this is not well-formed XML and the reader refuses the
    // whole file. The two objects already on the layer must survive that.
    std::ofstream(broken) << "<VL><S></VL>";
    const uint64_t revision = History().m_revision;
    EXPECT_FALSE(ImportVectorFile(Event(), broken, nullptr));
    EXPECT_EQ(layer->vectors.count(), 2);
    EXPECT_EQ(History().m_revision, revision);

    // The parent folder does not exist, so the file cannot be created there.
    const std::filesystem::path unwritable = folder / "no-such-folder" / "objects.vov";
    EXPECT_FALSE(ExportVectorFile(Event(), unwritable));
    // Only the two failures speak, in the order they happened; the successful export and import
    // added no message.
    ASSERT_EQ(services.messages.size(), 2u);
    EXPECT_EQ(services.messages[0],
              L"Failed to open file\nThe file cannot be read or is not XML.\n\n" + PathText(broken));
    EXPECT_EQ(services.messages[1], L"Failed to save the file\n\n" + PathText(unwritable));
    std::filesystem::remove_all(folder);
}

// A number that does not read is named with its line, as the reader met it: the page size on
// "VL", or an object's on its own element.
TEST_F(ObjectCommandsTest, ABadNumberInAVectorFileIsNamedWithItsLine) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "object_commands_line";
    std::filesystem::create_directories(folder);
    const struct {
        const char* text;
        int line;
    } cases[] = {
        {"<VL w=\"100\" h=\"100\">\n<S type=\"rect\" x=\"1\" y=\"2\" w=\"3\" h=\"4\"/>\n"
         "<S type=\"rect\" x=\"abc\" y=\"2\" w=\"3\" h=\"4\"/>\n</VL>\n",
         3},
        {"<?xml version=\"1.0\"?>\n<VL w=\"abc\" h=\"100\">\n</VL>\n", 2},
    };
    for (const auto& c : cases) {
        // The services live as long as the test, so the previous case's message has to go before
        // one message can be expected.
        services.messages.clear();
        const std::filesystem::path file = folder / "bad.vov";
        std::ofstream(file) << c.text;
        EXPECT_FALSE(ImportVectorFile(Event(), file, nullptr));
        EXPECT_EQ(layer->vectors.count(), 0);
        ASSERT_EQ(services.messages.size(), 1u);
        EXPECT_EQ(services.messages[0], L"Failed to open file\nA number on line " + std::to_wstring(c.line) +
                                            L" of the file does not read.\n\n" + PathText(file));
    }
    std::filesystem::remove_all(folder);
}

// The copy is made from the active object, which is the last one added, and goes in above it at
// index 2. The original is read through its pointer after the list has grown, so the test relies
// on objects keeping their address.
TEST_F(ObjectCommandsTest, TheTopObjectsCopyLandsOnTopAloneSelected) {
    Frame({{0, 0}, {10, 0}, {10, 10}});
    CMangaVector* top = Frame({{10, 10}, {90, 10}, {90, 50}, {10, 50}});
    top->m_prop.m_name = L"Top";
    ASSERT_TRUE(DuplicateObject(Page(), History()));
    ASSERT_EQ(layer->vectors.count(), 3);
    EXPECT_EQ(layer->vectors.active(), 2);
    EXPECT_EQ(layer->vectors.selected_count(), 1);
    EXPECT_EQ(layer->vectors.get(2)->m_prop.m_name, L"Top");
    EXPECT_EQ(layer->vectors.get(2)->m_vertex, top->m_vertex);
    EXPECT_EQ(NewestLabel(), "Vector (Copy)");
}

// The label follows the number of selected objects: one gives "Vector (Delete)", more give "Vector
// (Deletes)" as a single record.
TEST_F(ObjectCommandsTest, OneObjectIsDeletedByItselfAndSeveralUnderOneRecord) {
    Frame({{0, 0}, {10, 0}, {10, 10}});
    Frame({{0, 0}, {20, 0}, {20, 20}});
    Frame({{0, 0}, {30, 0}, {30, 30}});
    ASSERT_TRUE(DeleteObjects(Page(), History()));
    EXPECT_EQ(NewestLabel(), "Vector (Delete)");
    ASSERT_EQ(layer->vectors.count(), 2);
    // A deletion leaves one of the remaining objects selected, so a second call would delete again
    // without a new choice.
    EXPECT_EQ(layer->vectors.selected_count(), 1);
    // With false the call selects every object; with true it inverts the selection.
    ASSERT_TRUE(SelectObjects(Page(), false));
    EXPECT_EQ(layer->vectors.selected_count(), 2);
    ASSERT_TRUE(DeleteObjects(Page(), History()));
    EXPECT_EQ(NewestLabel(), "Vector (Deletes)");
    EXPECT_EQ(layer->vectors.count(), 0);
    const uint64_t revision = History().m_revision;
    // An empty layer has nothing selected, so the command returns false and pushes no record.
    EXPECT_FALSE(DeleteObjects(Page(), History()));
    EXPECT_EQ(History().m_revision, revision);
}

// The second frame starts active and alone selected. Inverting would leave the active object
// unselected, so the active place moves to index 0. Selecting is not an undo step.
TEST_F(ObjectCommandsTest, InvertingTheSelectionKeepsAnActiveObjectSelected) {
    Frame({{0, 0}, {10, 0}, {10, 10}});
    Frame({{0, 0}, {20, 0}, {20, 20}});
    ASSERT_TRUE(SelectObjects(Page(), true));
    EXPECT_TRUE(layer->vectors.selected(0));
    EXPECT_FALSE(layer->vectors.selected(1));
    EXPECT_EQ(layer->vectors.active(), 0);
    EXPECT_FALSE(History().CanUndo());
}

TEST_F(ObjectCommandsTest, AFrameBecomesARectangularFrameOnlyWhenItsCornersRunRound) {
    // The first side runs diagonally from (10, 10) to (90, 50), so the outline crosses itself and
    // is refused, although the four points are a rectangle's corners.
    CMangaVector* frame = Frame({{10, 10}, {90, 50}, {10, 50}, {90, 10}});
    EXPECT_FALSE(ConvertObject(Page(), History(), VectorFrameRect, 10.0));
    EXPECT_FALSE(History().CanUndo());
    // The same corners in order round the edge are accepted, even though they go down first rather
    // than right.
    frame->SetFrame({{10, 10}, {10, 50}, {90, 50}, {90, 10}}, 4.0);
    ASSERT_TRUE(ConvertObject(Page(), History(), VectorFrameRect, 10.0));
    EXPECT_EQ(frame->m_prop.m_type, VectorFrameRect);
    EXPECT_EQ(frame->m_box.x, 10);
    EXPECT_EQ(frame->m_box.y, 10);
    EXPECT_EQ(frame->m_box.width, 80);
    EXPECT_EQ(frame->m_box.height, 40);
    // The frame's own line width of 4 is kept; the 10.0 passed to the conversion is not used here.
    EXPECT_EQ(frame->m_prop.m_lineWidth, 4);
    EXPECT_EQ(NewestLabel(), "Vector Convert");

    ASSERT_TRUE(ConvertObject(Page(), History(), VectorFrame, 10.0));
    EXPECT_EQ(frame->m_prop.m_type, VectorFrame);
    // The corners are rebuilt from the box, top left first and then to the right, so the order
    // given before the conversion is not restored.
    EXPECT_EQ(frame->m_vertex, (Points{{10, 10}, {90, 10}, {90, 50}, {10, 50}}));
    ASSERT_TRUE(ConvertObject(Page(), History(), VectorPolygon, 10.0));
    EXPECT_EQ(frame->m_prop.m_type, VectorPolygon);
    // Converting to the type the object already has is refused.
    EXPECT_FALSE(ConvertObject(Page(), History(), VectorPolygon, 10.0));
    ASSERT_TRUE(ConvertObject(Page(), History(), VectorFrame, 7.0));
    // Coming from a polygon, the frame takes the width passed in, 7, unlike the frame converted
    // above.
    EXPECT_EQ(frame->m_prop.m_lineWidth, 7);
}

// The raster layer added here becomes the one the commands work on, and each refuses it, although
// the fixture's vector layer is still in the document. The empty history also shows that the
// fixture's own Add pushes no record.
TEST_F(ObjectCommandsTest, OnARasterLayerNothingIsAddedNorRecorded) {
    Add(Layer32bpp);
    AddShapeObject(Event(), TObjectShape::Rect, {0, 0, 10, 10}, Bpp32(0xFF000000), 255);
    EXPECT_FALSE(AddGearObject(Event(), {50, 50}, 20, 0.5, 5, Bpp32(0xFF000000), 255));
    EXPECT_FALSE(DuplicateObject(Page(), History()));
    EXPECT_FALSE(DeleteObjects(Page(), History()));
    EXPECT_FALSE(SelectObjects(Page(), false));
    EXPECT_FALSE(History().CanUndo());
}

} // namespace
} // namespace kiln

namespace kiln {
namespace {

TEST_F(ObjectCommandsTest, APicturesPixelsGoToTheClipboardAtTheirDepthWithoutARecord) {
    // The fake has to exist before the first copy, since the picture is read back from it below.
    test::CFakeClipboard clipboard;
    CImage32 picture(12, 7);
    picture.PixelSet(3, 2, Bpp32(0xFF00FF00));
    Frame({{0, 0}, {10, 0}, {10, 10}});
    // A frame holds no picture, so there is nothing to copy and the call returns false.
    EXPECT_FALSE(CopyObjectPicture(Page()));
    CMangaVector* image = Page().AddVector(layer, layer->VectorAddIndex());
    ASSERT_TRUE(image->SetImg32(&picture, VectorImage));
    ASSERT_TRUE(CopyObjectPicture(Page()));
    CImage32 pasted;
    CImage8 unused8;
    CImage1 unused1;
    int depth = 0;
    // The reader takes an image of each depth and reports which it filled; a depth of 32 means
    // only the first one counts here.
    ASSERT_TRUE(clipboard.GetClipImage(&pasted, &unused8, &unused1, &depth));
    EXPECT_EQ(depth, 32);
    EXPECT_EQ(pasted.width, 12);
    EXPECT_EQ(pasted.PixelGet(3, 2).Word(), 0xFF00FF00u);
    EXPECT_FALSE(History().CanUndo());
}

} // namespace
} // namespace kiln
