// The brush list and brush size files: the exact text the program writes, brushes, groups and
// the chosen brush read back, the older layout of the tip kinds, and what a damaged or hostile
// file does to the reading.
#include "base/test_files.h"
#include "brush/script_target.h"
#include "core/brush/brush_list_file.h"
#include "core/brush/brush_property_xml.h"

#include <gtest/gtest.h>

#include <limits>

namespace kiln {
namespace {

// The two literals are joined by the compiler, so the macro must expand to a string literal, not
// to a variable.
const std::filesystem::path kFixtures = TOLVEX_TEST_DATA "/brush_files";

// The three brushes cover different parts of the format: a plain pen, a script brush whose name
// holds characters that XML must escape, and a tip brush with a changed parameter. Their sizes are
// set through SetStatus, so working and registered size agree, which ExpectSameBrush relies on.
std::vector<CBrushInfo> ThreeBrushes() {
    std::vector<CBrushInfo> brushes(3);
    CBrushInfo& pen = brushes[0];
    pen.name = L"Gペン";
    pen.group = 0;
    pen.SetStatus(12.5, true, false, 0.2);
    pen.control = 1.5;
    pen.iriNuki = true;
    CBrushInfo& script = brushes[1];
    script.SetProgram();
    script.name = L"Lua \"dabs\" & <more>";
    script.group = 1;
    script.SetStatus(30, true, false, 0);
    script.opacity = 0.8;
    script.correction = 5;
    script.scriptFile = L"polygon_dab.bs";
    script.property.names[0] = L"coverage";
    script.property.Init(0, 0, 1, 1);
    script.property.count = 1;
    CBrushInfo& scatter = brushes[2];
    scatter.SetScatter();
    scatter.name = L"葉";
    scatter.group = 1;
    scatter.SetStatus(40, false, true, 0);
    scatter.tipFile = L"leaf.png";
    // The scatter default here is 30, so reading back 64 proves that the value came from the file.
    scatter.property.values[1] = 64;
    return brushes;
}

const std::vector<CBrushListGroup> kGroups = {{true, L"インク"}, {false, L"効果"}};

void ExpectSameBrush(const CBrushInfo& a, const CBrushInfo& b) {
    EXPECT_EQ(a.type, b.type);
    EXPECT_EQ(a.name, b.name);
    EXPECT_EQ(a.group, b.group);
    // The working size of the brush read is held against the registered size of the other: a
    // loaded brush starts at its registered size.
    EXPECT_EQ(a.size, b.registeredSize);
    EXPECT_EQ(a.registeredSize, b.registeredSize);
    EXPECT_EQ(a.opacity, b.opacity);
    EXPECT_EQ(a.minRatio, b.minRatio);
    EXPECT_EQ(a.control, b.control);
    EXPECT_EQ(a.correction, b.correction);
    EXPECT_EQ(a.pressWidth, b.pressWidth);
    EXPECT_EQ(a.pressTrans, b.pressTrans);
    EXPECT_EQ(a.iriNuki, b.iriNuki);
    EXPECT_EQ(a.softEdge, b.softEdge);
    EXPECT_EQ(a.scriptFile, b.scriptFile);
    EXPECT_EQ(a.tipFile, b.tipFile);
    EXPECT_EQ(a.property.count, b.property.count);
    for (int i = 0; i < a.property.count; ++i) EXPECT_EQ(a.property.values[i], b.property.values[i]) << i;
}

// Reads one Brush element given as attribute text.
bool ReadElement(const std::string& attributes, CBrushInfo& brush, int version = 1) {
    // EXPECT is used instead of ASSERT because ASSERT returns without a value and does not compile
    // in a function answering bool.
    tinyxml2::XMLDocument doc;
    EXPECT_EQ(doc.Parse(("<Brush " + attributes + " />").c_str()), tinyxml2::XML_SUCCESS) << attributes;
    return GetBrushProperty(doc.FirstChildElement("Brush"), brush, true, version);
}

TEST(BrushListFile, SaveWritesTheFixtureAndReadsItBack) {
    test::TempFolder folder;
    const std::vector<CBrushInfo> brushes = ThreeBrushes();
    ASSERT_TRUE(SaveBrush(folder / "brush.xml", brushes, kGroups, 2));
    // The comparison is exact, so a change in indentation, attribute order or number format fails
    // here. Reading below starts from the fixture and not from the file just written, so a mistake
    // shared by writer and reader cannot hide.
    EXPECT_EQ(test::ReadText(folder / "brush.xml"), test::ReadText(kFixtures / "brush.xml"));
    EXPECT_TRUE(test::ExpatAccepts(folder / "brush.xml"));

    // The script folder is static state, and it must be set before OpenBrush because the script
    // brush gets its parameter names and ranges from the script itself. It is set back straight
    // after the reading so that it does not leak into other tests.
    CBrushScript::SetRoot(FixtureScripts());
    std::vector<CBrushInfo> read;
    std::vector<CBrushListGroup> groups;
    // A value no file would give, so that the 2 expected below must have been written by the
    // reading.
    int active = -5;
    ASSERT_TRUE(OpenBrush(kFixtures / "brush.xml", read, groups, &active));
    CBrushScript::SetRoot(L"");
    ASSERT_EQ(read.size(), 3u);
    for (size_t i = 0; i < 3; ++i) ExpectSameBrush(read[i], brushes[i]);
    // The script brush's parameter comes with its name and range from its script.
    EXPECT_EQ(read[1].property.names[0], L"coverage");
    EXPECT_EQ(read[1].property.maximums[0], 1);
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0].name, L"インク");
    EXPECT_TRUE(groups[0].expand);
    EXPECT_EQ(groups[1].name, L"効果");
    EXPECT_FALSE(groups[1].expand);
    EXPECT_EQ(active, 2);
}

TEST(BrushListFile, OlderScatterLayoutIsConverted) {
    for (int version : {0, 1}) {
        CBrushInfo brush;
        // The same option3 means two things. In version 0 it is the old rotation check box, which
        // moves to index 5 as 1 x 100. In version 1 it is already the parameter at index 3, and
        // the option for index 4, not given here, keeps the kind's default of 50.
        ASSERT_TRUE(ReadElement(R"(type="scatter" name="s" option3="1")", brush, version));
        if (version == 0) {
            EXPECT_EQ(brush.property.values[5], 100) << "random rotation, from the old check box";
            EXPECT_EQ(brush.property.values[4], 50) << "angle, inserted";
            EXPECT_EQ(brush.property.values[3], 0) << "rotate along, new";
        } else {
            EXPECT_EQ(brush.property.values[3], 1);
            EXPECT_EQ(brush.property.values[4], 50);
        }
    }
}

TEST(BrushListFile, ReadingAnElement) {
    // Only kind and name: everything else as a missing key reads.
    CBrushInfo bare;
    ASSERT_TRUE(ReadElement(R"(type="pen" name="only")", bare));
    // Numbers that are not given read as 0 and not as the values of a new brush, which would be
    // size 10 and opacity 1. Correction and group fall back to -1.
    EXPECT_EQ(bare.size, 0.0);
    EXPECT_EQ(bare.opacity, 0.0);
    EXPECT_EQ(bare.control, 0.0);
    EXPECT_EQ(bare.minRatio, 0.0);
    EXPECT_EQ(bare.correction, -1);
    EXPECT_EQ(bare.group, -1);
    EXPECT_FALSE(bare.pressWidth);
    EXPECT_FALSE(bare.pressTrans);

    // A number that does not parse ends the reading there.
    CBrushInfo stopped;
    // The bad alpha stops the reading part way. Group, R, minR and control have been stored by
    // then, while opacity and correction still hold a new brush's values, 1 and -1, although the
    // text gives a correction of 4.
    EXPECT_FALSE(ReadElement(R"(type="air" name="a" group="3" R="7" minR="0.5" control="2" alpha="abc")"
                             R"( correction="4" pressWidth="true" option0="9")",
                             stopped));
    EXPECT_EQ(stopped.name, L"a");
    EXPECT_EQ(stopped.type, BrushAir);
    EXPECT_TRUE(stopped.pressWidth);
    EXPECT_EQ(stopped.group, 3);
    EXPECT_EQ(stopped.size, 7.0);
    EXPECT_EQ(stopped.minRatio, 0.5);
    EXPECT_EQ(stopped.control, 2.0);
    EXPECT_EQ(stopped.opacity, 1.0) << "not read";
    EXPECT_EQ(stopped.correction, -1) << "not read";

    // An opacity of 1 in the rows that fail is the new brush's value, left alone because the
    // reading stopped. In the rows that succeed without an alpha it is 0, since a key not given
    // reads as 0. Correction is limited to -1..40, and alpha and minR to 0..1.
    struct Case {
        const char* attributes;
        bool ok;
        double opacity, minRatio;
        int correction;
    } const cases[] = {
        {R"(correction="-7")", true, 0, 0, -1},
        {R"(correction="1000000")", true, 0, 0, 40},
        {R"(alpha="2.5" minR="-3")", true, 1, 0, -1},
        {R"(alpha="-1" minR="7")", true, 0, 1, -1},
        {R"(alpha="nan")", false, 1, 0, -1},
        {R"(R="inf")", false, 1, 0, -1},
        {R"(R="-infinity")", false, 1, 0, -1},
        {R"(R=" 5")", false, 1, 0, -1},
        {R"(R="5px")", false, 1, 0, -1},
        {R"(group="1e3")", false, 1, 0, -1},
    };
    for (const Case& c : cases) {
        CBrushInfo brush;
        EXPECT_EQ(ReadElement(std::string(R"(type="pen" )") + c.attributes, brush), c.ok) << c.attributes;
        EXPECT_EQ(brush.opacity, c.opacity) << c.attributes;
        EXPECT_EQ(brush.minRatio, c.minRatio) << c.attributes;
        EXPECT_EQ(brush.correction, c.correction) << c.attributes;
    }

    // A file name from a file is only ever a name in the program's own folders.
    struct Name {
        const char* file;
        const wchar_t* kept;
    } const names[] = {{"../x.bs", L"x.bs"}, {"/tmp/x", L"x"}, {"a\\b.png", L"b.png"}, {"..", L""},
                       {".", L""},           {"", L""},        {"dir/..", L""},        {"キ.bs", L"キ.bs"}};
    // The last part of the path alone is kept, with the backslash counting as a separator too, and
    // a name of "." or ".." becomes empty. Script and tip names are both tried, as each kind
    // stores its file in a different field.
    for (const Name& n : names) {
        CBrushInfo script, tip;
        ReadElement(std::string(R"(type="program" file=")") + n.file + "\"", script);
        ReadElement(std::string(R"(type="bitmap" file=")") + n.file + "\"", tip);
        EXPECT_EQ(script.scriptFile, n.kept) << n.file;
        EXPECT_EQ(tip.tipFile, n.kept) << n.file;
    }
}

TEST(BrushListFile, ListsAndSizes) {
    test::TempFolder folder;
    // Groups without brushes: the groups change, the brushes stay, and the answer is false.
    test::WriteText(folder / "groups.xml",
                    R"(<?xml version="1.0"?><Root><Groups><Group name="g" expand="true"/>)"
                    R"(</Groups><Active index="x"/></Root>)");
    // Starting with two brushes and an active index of 9 makes it visible which of the three
    // outputs the call touches.
    std::vector<CBrushInfo> brushes(2);
    std::vector<CBrushListGroup> groups;
    int active = 9;
    EXPECT_FALSE(OpenBrush(folder / "groups.xml", brushes, groups, &active));
    EXPECT_EQ(brushes.size(), 2u);
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0].name, L"g");
    // The index "x" is no number and reads as 0, replacing the 9 even though the call answers
    // false.
    EXPECT_EQ(active, 0);
    // Missing, broken and overlong lists leave everything as it was.
    test::WriteText(folder / "broken.xml", "<Root><Brushes><Brush");
    std::string many = "<Root><Brushes>";
    // The loop runs up to and including the limit, so the list is exactly one entry too long.
    for (int i = 0; i <= kMaxBrushListEntries; ++i) many += "<Brush/>";
    test::WriteText(folder / "many.xml", many + "</Brushes></Root>");
    for (const char* name : {"missing.xml", "broken.xml", "many.xml"}) {
        EXPECT_FALSE(OpenBrush(folder / name, brushes, groups, &active)) << name;
        EXPECT_EQ(brushes.size(), 2u) << name;
        EXPECT_EQ(groups.size(), 1u) << name;
    }

    // Sizes are clamped into 0.1..2000; what is not a number is skipped.
    test::WriteText(
        folder / "brush_size.xml",
        R"(<?xml version="1.0"?><Root><Sizes><Size value="0"/><Size value="3000"/><Size value="12.5"/>)"
        R"(<Size value="abc"/><Size value="nan"/><Size value="inf"/><Size/></Sizes></Root>)");
    std::vector<double> sizes;
    ASSERT_TRUE(OpenBrushSize(folder / "brush_size.xml", sizes));
    // Of the seven entries, 0 and 3000 are clamped and 12.5 is kept. The three that do not read as
    // finite numbers are dropped, but the last one, with no value at all, reads as 0 and is
    // clamped to 0.1.
    EXPECT_EQ(sizes, (std::vector<double>{0.1, 2000, 12.5, 0.1}));
    // Sizes are written with six significant digits, so 1234.5678 comes out as 1234.57 and does
    // not survive a round trip exactly.
    ASSERT_TRUE(SaveBrushSize(folder / "again.xml", {0.5, 12.5, 1234.5678}));
    EXPECT_EQ(test::ReadText(folder / "again.xml"),
              "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<Root>\n    <Sizes>\n"
              "        <Size value=\"0.5\" />\n        <Size value=\"12.5\" />\n"
              "        <Size value=\"1234.57\" />\n    </Sizes>\n</Root>\n");
    test::WriteText(folder / "empty.xml", "<Root><Sizes/></Root>");
    // The vector still holds the four sizes read above. An empty list answers false and clears
    // them, unlike a failed OpenBrush, which leaves its brushes in place.
    EXPECT_FALSE(OpenBrushSize(folder / "empty.xml", sizes));
    EXPECT_TRUE(sizes.empty());
}

TEST(BrushListFile, FailedSavesKeepTheOldFile) {
    test::TempFolder folder;
    const std::vector<CBrushInfo> brushes = ThreeBrushes();
    test::WriteText(folder / "brush.xml", "old");
    test::WriteText(folder / "brush_size.xml", "old");
    {
        // While this object lives, files cannot grow past 64 bytes. Both outputs are longer than
        // that, so the writing fails part way, and the old contents survive only if the new text
        // does not go straight into the existing file. The block ends the limit before the files
        // are read back.
        test::FileSizeLimit limit(64);
        EXPECT_FALSE(SaveBrush(folder / "brush.xml", brushes, kGroups, 0));
        EXPECT_FALSE(SaveBrushSize(folder / "brush_size.xml", std::vector<double>(50, 12.5)));
    }
    EXPECT_EQ(test::ReadText(folder / "brush.xml"), "old");
    EXPECT_EQ(test::ReadText(folder / "brush_size.xml"), "old");
    // Saving does not create the folders on the way, so a path through folders that do not exist
    // fails as well.
    EXPECT_FALSE(SaveBrush(folder / "no" / "such" / "brush.xml", brushes, kGroups, 0));
}

} // namespace
} // namespace kiln
