// A vector layer through a ".vov" file: exported as the page's layer, imported into the active
// layer as one step, and every failed import leaving the layer and the history as they were.
#include "base/test_files.h"
#include "command_fixture.h"
#include "core/commands/vector_layer_file_commands.h"
#include "core/engine/manga_vector.h"
#include "engine/test_fonts.h"
#include "image/picture_test_util.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace kiln {
namespace {

namespace fs = std::filesystem;

// A vector layer of every kind a file keeps: rectangle, polygon, stroke, text, comic guide and a
// 3D scene.
struct VovFixture : test::CommandFixture {
    VovFixture() : CommandFixture(800, 600) {
        // Set up before the text object below is made, since UpdateText needs its font by then.
        test::UseTestFonts();
        layer = Add(LayerVector);
        page.AddVector(layer, 0)->SetRect(40, 40, 30, 20);
        page.AddVector(layer, 1)->SetPolygon({{100, 100}, {160, 100}, {100, 140}}, false, 1.0);
        page.AddVector(layer, 2)->SetStroke({{10.25, 20, 0.5}, {110, 80.5, 1}}, 3, 0.25, true);
        CMangaVector* text = page.AddVector(layer, 3);
        text->SetText(L"");
        text->m_text.SetFont(L"DejaVu Sans", 0);
        text->m_text.AddLine(L"Tolvex");
        text->SetOffset(100, 200);
        // EXPECT rather than ASSERT, because a failing ASSERT returns from the function and a
        // constructor does not allow that.
        EXPECT_TRUE(UpdateText(text, text->m_text));
        page.AddVector(layer, 4)->SetComic(L"guide");
        page.AddVector(layer, 5)->Set3D(L"3D");
        layer->vectors.set_selected(0, true);
    }
    // Points at the layer added in the constructor. It keeps naming that layer after a test adds
    // another one and the active layer changes.
    CMangaLayer* layer = nullptr;
    test::TempFolder folder;
};

TEST(VectorLayerFileCommands, ExportThenImportGivesBackEveryObjectAsOneStep) {
    VovFixture f;
    const fs::path file = f.folder / "layer.vov";
    const test::TPageDump original = f.Dump();
    ASSERT_TRUE(ExportVOV(&f.event, file));
    EXPECT_FALSE(f.undo.CanUndo()) << "an export records nothing";
    // Checks that the file is well-formed XML with a parser other than the importer, so a mistake
    // shared by export and import does not pass unseen. The test needs xmllint on the machine.
    test::RunCommand("xmllint --noout " + test::Quoted(file));
    const std::string text = test::ReadText(file);
    EXPECT_NE(text.find("<VL w=\"800\" h=\"600\""), std::string::npos) << text.substr(0, 200);
    // The search is for the bare letters anywhere in the file, so texts and names given to the
    // fixture's objects must not contain them.
    EXPECT_EQ(text.find("bin"), std::string::npos) << "a .vov holds no pixels";

    // The layer emptied by hand, then the file brought back.
    f.layer->vectors.clear();
    // Clearing the list directly records no step, so the import below is the sole entry in the
    // history and its undo must lead back to this empty state, not to the original.
    const test::TPageDump emptied = f.Dump();
    TVectorLayerRead read;
    // Starts from an error value so that the check for VectorReadOk proves the import wrote the
    // field.
    read.error = VectorReadMemory;
    ASSERT_TRUE(ImportVOV(&f.event, file, nullptr, &read));
    EXPECT_EQ(read.error, VectorReadOk);
    EXPECT_EQ(read.passedOver, 0);
    EXPECT_EQ(f.Dump(), original) << test::FirstDifference(f.Dump(), original);
    ASSERT_TRUE(f.undo.CanUndo());
    EXPECT_EQ(f.undo.NextUndo()->m_label, "Vector (Import)");
    f.Undo();
    EXPECT_EQ(f.Dump(), emptied) << test::FirstDifference(f.Dump(), emptied);
    EXPECT_FALSE(f.undo.CanUndo());
    f.Redo();
    EXPECT_EQ(f.Dump(), original) << test::FirstDifference(f.Dump(), original);
}

TEST(VectorLayerFileCommands, AFailedImportLeavesTheObjectsAndTheHistoryAsTheyWere) {
    VovFixture f;
    // The closing tags do not match, so this fails as XML and is reported with the same error as a
    // file that does not exist.
    test::WriteText(f.folder / "not-xml.vov", "<VL><S></VL>");
    test::WriteText(f.folder / "no-root.vov", "<?xml version=\"1.0\"?>\n<Palette />\n");
    // The XML and the root are fine here, but 1e999 is beyond the largest double, about 1.8e308,
    // so the failure comes while the objects are being read.
    test::WriteText(
        f.folder / "bad-number.vov",
        "<?xml version=\"1.0\"?>\n<VL w=\"800\" h=\"600\"><S type=\"rect\" x=\"1e999\" /></VL>\n");
    const struct {
        const char* file;
        TVectorReadError error;
    } cases[] = {{"missing.vov", VectorReadFile},
                 {"not-xml.vov", VectorReadFile},
                 {"no-root.vov", VectorReadRoot},
                 {"bad-number.vov", VectorReadNumber}};
    // Taken once for all cases. They run on the same fixture, so whatever a failed import left
    // behind would also show in the cases after it.
    const test::TPageDump before = f.Dump();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        TVectorLayerRead read;
        EXPECT_FALSE(ImportVOV(&f.event, f.folder / c.file, nullptr, &read));
        EXPECT_EQ(read.error, c.error);
        EXPECT_EQ(f.Dump(), before) << test::FirstDifference(f.Dump(), before);
        EXPECT_FALSE(f.undo.CanUndo());
    }
}

// A file of more objects than a layer holds brings the first 1024 and counts the rest.
TEST(VectorLayerFileCommands, AnImportPastAFullLayerCountsWhatItLeftOut) {
    VovFixture f;
    std::string text = "<?xml version=\"1.0\"?>\n<VL w=\"800\" h=\"600\">";
    for (int i = 0; i < 1030; ++i) text += "<S type=\"rect\" x=\"1\" y=\"1\" w=\"4\" h=\"4\" />";
    text += "</VL>\n";
    test::WriteText(f.folder / "many.vov", text);
    TVectorLayerRead read;
    ASSERT_TRUE(ImportVOV(&f.event, f.folder / "many.vov", nullptr, &read));
    // The fixture's six objects are replaced, not added to. Appending would leave room for 1018 of
    // the file's 1030 objects and pass over 12, where replacing takes 1024 and passes over 6.
    EXPECT_EQ(f.layer->vectors.count(), 1024);
    EXPECT_EQ(read.passedOver, 6);
}

TEST(VectorLayerFileCommands, OnlyAVectorLayerIsExportedOrImported) {
    VovFixture f;
    const fs::path file = f.folder / "layer.vov";
    // Exported while the vector layer is still active, so that the import refused below is given a
    // good file and can fail for no reason but the layer's type.
    ASSERT_TRUE(ExportVOV(&f.event, file));
    // The new raster layer becomes the active one, which is the layer both commands work on.
    f.Add(Layer32bpp);
    const test::TPageDump before = f.Dump();
    EXPECT_FALSE(ExportVOV(&f.event, f.folder / "raster.vov"));
    // The refusal comes before the file is created, so not even an empty one is left.
    EXPECT_FALSE(fs::exists(f.folder / "raster.vov"));
    TVectorLayerRead read;
    // A marker the import must leave alone: it refuses the layer before it touches the result,
    // unlike a failed read, which sets its own error.
    read.error = VectorReadMemory;
    EXPECT_FALSE(ImportVOV(&f.event, file, nullptr, &read));
    EXPECT_EQ(read.error, VectorReadMemory) << "nothing was read";
    EXPECT_EQ(f.Dump(), before);
    EXPECT_FALSE(f.undo.CanUndo());
}

} // namespace
} // namespace kiln
