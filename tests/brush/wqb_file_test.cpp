// The single-brush file: the records an export writes, read by Python's struct module; imports
// that restore the embedded script or tip under a free name; and containers an importer must
// refuse or read with care.
#include "base/artist_names.h"
#include "base/test_files.h"
#include "brush/script_target.h"
#include "core/base/packer.h"
#include "core/base/path_text.h"
#include "core/brush/wqb_file.h"

#include <gtest/gtest.h>

namespace kiln {
namespace {

namespace fs = std::filesystem;

// Walks each container from the start and prints one line per record.
constexpr const char* kRecordReader = R"(import struct, sys
import xml.etree.ElementTree as E
for path in sys.argv[1:]:
    data = open(path, "rb").read()
    pos = 0
    while pos + 132 <= len(data):
        magic = data[pos:pos + 4]
        size, kind, stored, raw = struct.unpack_from("<iiii", data, pos + 4)
        name = data[pos + 68:pos + 132].split(b"\0")[0].decode()
        payload = data[pos + 132:pos + 132 + stored]
        assert magic == b"PAC " and size == 132 + stored and kind == 0 and raw == stored
        if name in ("_Version_", "_BrushFormat_"):
            print(name, struct.unpack("<i", payload)[0], payload.hex(" "))
        elif name == "_Property_":
            assert b"\0" not in payload
            e = E.fromstring(payload)
            print(name, e.tag, e.get("type"), e.get("name"), e.get("file"), "group" in e.attrib)
        else:
            print(name, len(payload))
        pos += 132 + stored
    assert pos == len(data)
)";

std::string Records(std::initializer_list<fs::path> files) {
    test::TempFolder folder;
    test::WriteText(folder / "read.py", kRecordReader);
    std::string command = "python3 '" + (folder / "read.py").string() + "'";
    for (const fs::path& file : files) command += " '" + file.string() + "'";
    return test::RunCommand(command);
}

void AddInt(CPackerEncode& file, std::string_view name, std::vector<unsigned char> bytes) {
    ASSERT_TRUE(file.AddData(bytes.data(), int64_t(bytes.size()), name, kPackerStored));
}

void AddText(CPackerEncode& file, std::string_view name, const std::string& text) {
    ASSERT_TRUE(file.AddData(text.data(), int64_t(text.size()), name, kPackerStored));
}

const std::vector<unsigned char> kOne = {1, 0, 0, 0};
const std::vector<unsigned char> kFormat = {0x39, 0x30, 0, 0};

// Script and tip folders of an importing machine.
struct Folders {
    test::TempFolder temp;
    fs::path scripts = temp / "brush_script";
    fs::path tips = temp / "brush_bitmap";
    Folders() {
        fs::create_directories(scripts);
        fs::create_directories(tips);
        CBrushScript::SetRoot(scripts.wstring() + L"/");
    }
    ~Folders() { CBrushScript::SetRoot(L""); }
    std::wstring TipFolder() const { return tips.wstring() + L"/"; }
};

TEST(WqbFile, PenExportsThreeRecords) {
    test::TempFolder folder;
    CBrushInfo pen;
    pen.name = L"G pen";
    pen.group = 4;
    ASSERT_TRUE(SaveWQB(folder / "pen.wqb", &pen, L""));
    // A script brush whose script is gone exports the same three records.
    CBrushInfo script;
    script.SetProgram();
    script.scriptFile = L"gone.bs";
    ASSERT_TRUE(SaveWQB(folder / "script.wqb", &script, L""));
    EXPECT_EQ(Records({folder / "pen.wqb", folder / "script.wqb"}),
              "_Version_ 1 01 00 00 00\n"
              "_Property_ Brush pen G pen None False\n"
              "_BrushFormat_ 12345 39 30 00 00\n"
              "_Version_ 1 01 00 00 00\n"
              "_Property_ Brush program NONAME gone.bs False\n"
              "_BrushFormat_ 12345 39 30 00 00\n");
    CBrushInfo read;
    ASSERT_TRUE(OpenWQB(folder / "script.wqb", &read, L""));
    EXPECT_EQ(read.type, BrushProgram);
    EXPECT_EQ(read.scriptFile, L"gone.bs");
}

TEST(WqbFile, ScriptTravelsWithTheBrushAndDeclaresItsParameters) {
    test::TempFolder source;
    CBrushScript::SetRoot(FixtureScripts());
    CBrushInfo brush;
    brush.SetProgram();
    brush.name = L"squares";
    brush.scriptFile = L"polygon_dab.bs";
    CBrushScript::SetParam(&brush, true);
    brush.property.values[0] = 1;
    ASSERT_TRUE(SaveWQB(source / "squares.wqb", &brush, L""));
    const std::string records = Records({source / "squares.wqb"});
    EXPECT_NE(
        records.find("_BrushScript_ " + std::to_string(fs::file_size(fs::path(TOLVEX_TEST_DATA) /
                                                                     "brush_scripts" / "polygon_dab.bs"))),
        std::string::npos)
        << records;

    // The other machine has a different script of the same name: it stays, and the brush gets
    // its own copy and its declarations from that copy.
    Folders other;
    test::WriteText(other.scripts / "polygon_dab.bs", "function param1() return 'other', 0, 100, 70 end\n"
                                                      "function param2() return 'more', 0, 100, 70 end\n");
    CBrushInfo read;
    ASSERT_TRUE(OpenWQB(source / "squares.wqb", &read, L""));
    EXPECT_EQ(read.scriptFile, L"polygon_dab_2.bs");
    EXPECT_EQ(test::ReadText(other.scripts / "polygon_dab_2.bs"),
              test::ReadText(fs::path(TOLVEX_TEST_DATA) / "brush_scripts" / "polygon_dab.bs"));
    EXPECT_EQ(read.property.count, 1);
    EXPECT_EQ(read.property.names[0], L"coverage");
    EXPECT_EQ(read.property.values[0], 1);
    EXPECT_NE(test::ReadText(other.scripts / "polygon_dab.bs").find("other"), std::string::npos);
}

TEST(WqbFile, TipTakenInTheFolderComesBackNumbered) {
    test::TempFolder source;
    test::WriteText(source / "leaf.png", "tip bytes");
    CBrushInfo brush;
    brush.SetBitmap();
    brush.tipFile = L"leaf.png";
    ASSERT_TRUE(SaveWQB(source / "leaf.wqb", &brush, source.path().wstring() + L"/"));
    EXPECT_NE(Records({source / "leaf.wqb"}).find("_ImageFile_ 9\n"), std::string::npos);

    Folders other;
    test::WriteText(other.tips / "leaf.png", "mine");
    CBrushInfo read;
    ASSERT_TRUE(OpenWQB(source / "leaf.wqb", &read, other.TipFolder()));
    EXPECT_EQ(read.tipFile, L"leaf_2.png");
    EXPECT_EQ(test::ReadText(other.tips / "leaf_2.png"), "tip bytes");
    EXPECT_EQ(test::ReadText(other.tips / "leaf.png"), "mine");
    // Imported again, it takes the next free name.
    ASSERT_TRUE(OpenWQB(source / "leaf.wqb", &read, other.TipFolder()));
    EXPECT_EQ(read.tipFile, L"leaf_3.png");
}

// A tip file and folders of every name: exported, and imported into another machine's folder,
// where the tip is restored beside one of the same name.
TEST(WqbFile, TipsOfEveryNameTravelWithTheirBytes) {
    for (const test::TArtistName& name : test::ArtistNames()) {
        SCOPED_TRACE(name.what);
        test::TempFolder source;
        // Importing may number the tip ("_2"): keep within 255 bytes.
        const std::string stem = name.bytes.substr(0, 240);
        fs::create_directories(source / stem);
        test::WriteText(source / stem / (stem + ".png"), "tip bytes");
        CBrushInfo brush;
        brush.SetBitmap();
        brush.tipFile = PathText(fs::path(stem + ".png"));
        const fs::path file = source / stem / (stem + ".wqb");
        ASSERT_TRUE(SaveWQB(file, &brush, PathText(source / stem) + L"/"));

        test::TempFolder other;
        fs::create_directories(other / stem);
        test::WriteText(other / stem / (stem + ".png"), "mine");
        CBrushInfo read;
        ASSERT_TRUE(OpenWQB(file, &read, PathText(other / stem) + L"/"));
        // The brush's settings name its tip in XML: a name that is no text comes back as one.
        if (name.isText) EXPECT_EQ(PathTextBytes(read.tipFile), stem + "_2.png");
        EXPECT_EQ(test::ReadText(other / stem / PathTextBytes(read.tipFile)), "tip bytes");
        EXPECT_EQ(test::ReadText(other / stem / (stem + ".png")), "mine");
    }
}

TEST(WqbFile, FormatAndVersionRecords) {
    test::TempFolder folder;
    const std::string bitmap = R"(<?xml version="1.0"?><Brush type="bitmap" name="old" option2="1" />)";
    struct Case {
        const char* name;
        std::vector<unsigned char> version; // empty: no record
        std::vector<unsigned char> format;  // empty: no record
        bool ok;
        bool converted;
    } const cases[] = {
        {"current", kOne, kFormat, true, false}, {"no format record", kOne, {}, true, false},
        {"format 1", kOne, kOne, false, false},  {"short format", kOne, {0x39, 0x30}, false, false},
        {"no version", {}, kFormat, true, true}, {"short version", {1, 0}, kFormat, true, true},
    };
    for (const Case& c : cases) {
        const fs::path path = folder / "case.wqb";
        {
            CPackerEncode file;
            ASSERT_TRUE(file.Open(path));
            if (!c.version.empty()) AddInt(file, "_Version_", c.version);
            AddText(file, "_Property_", bitmap);
            if (!c.format.empty()) AddInt(file, "_BrushFormat_", c.format);
            ASSERT_TRUE(file.Save());
        }
        CBrushInfo read;
        EXPECT_EQ(OpenWQB(path, &read, folder.path().wstring() + L"/"), c.ok) << c.name;
        if (!c.ok) {
            EXPECT_EQ(read.name, L"NONAME") << c.name << ": refused before anything is read";
            continue;
        }
        EXPECT_EQ(read.type, BrushBitmap) << c.name;
        // The old layout kept random rotation as a check box at index 2.
        EXPECT_EQ(read.property.values[3], c.converted ? 100 : 0) << c.name;
        EXPECT_EQ(read.property.values[2], c.converted ? 50 : 1) << c.name;
    }
}

TEST(WqbFile, HostileRecordsAreCheckedBeforeReading) {
    test::TempFolder folder;
    const fs::path path = folder / "big.wqb";
    {
        CPackerEncode file;
        ASSERT_TRUE(file.Open(path));
        AddInt(file, "_Version_", kOne);
        std::string property = R"(<?xml version="1.0"?><Brush type="program" name="huge" file="x.bs" />)";
        property.resize((1 << 20) + 1, ' ');
        AddText(file, "_Property_", property);
        AddInt(file, "_BrushFormat_", kFormat);
        ASSERT_TRUE(file.Save());
    }
    CBrushInfo read;
    EXPECT_FALSE(OpenWQB(path, &read, L"")) << "settings over the limit are refused unread";
    EXPECT_EQ(read.name, L"NONAME");

    // A record whose header claims 2 GiB behind a short file is refused unread.
    std::vector<unsigned char> bytes(kPackerHeaderSize);
    TPackerHeader h;
    CPackerEncode::InitHeader(h, "_BrushFormat_", kPackerZlib);
    h.storedSize = 8;
    h.uncompressedSize = 0x7fffffff;
    h.recordSize = kPackerHeaderSize + 8;
    EncodePackerHeader(h, bytes.data());
    bytes.resize(bytes.size() + 8, 0x78);
    test::WriteBytes(folder / "claim.wqb", bytes);
    EXPECT_FALSE(OpenWQB(folder / "claim.wqb", &read, L""));

    // A script name that climbs out of the script folder is kept to its base name.
    Folders other;
    {
        CPackerEncode file;
        ASSERT_TRUE(file.Open(folder / "climb.wqb"));
        AddText(file, "_Property_", R"(<Brush type="program" name="c" file="../../escape.bs" />)");
        AddText(file, "_BrushScript_", "function main() end\n");
        ASSERT_TRUE(file.Save());
    }
    CBrushInfo climber;
    ASSERT_TRUE(OpenWQB(folder / "climb.wqb", &climber, L""));
    EXPECT_EQ(climber.scriptFile, L"escape.bs");
    EXPECT_TRUE(fs::exists(other.scripts / "escape.bs"));
    EXPECT_FALSE(fs::exists(other.temp / "escape.bs"));
}

// A file that holds no brush is refused with a reason, not imported as a default brush.
TEST(WqbFile, AFileWithoutABrushIsRefused) {
    test::TempFolder folder;
    struct Case {
        const char* name;
        const char* property; // null: no record
    } const cases[] = {
        {"no settings", nullptr},
        {"settings not XML", "brush, please"},
        {"another element", R"(<?xml version="1.0"?><Style width="21" />)"},
        {"only a declaration", R"(<?xml version="1.0"?>)"},
    };
    for (const Case& c : cases) {
        const fs::path path = folder / "case.wqb";
        {
            CPackerEncode file;
            ASSERT_TRUE(file.Open(path));
            AddInt(file, "_Version_", kOne);
            if (c.property) AddText(file, "_Property_", c.property);
            AddInt(file, "_BrushFormat_", kFormat);
            ASSERT_TRUE(file.Save());
        }
        CBrushInfo read;
        std::string error;
        EXPECT_FALSE(OpenWQB(path, &read, L"", &error)) << c.name;
        EXPECT_EQ(error, "the file holds no brush") << c.name;
        EXPECT_EQ(read.name, L"NONAME") << c.name;
    }
    test::WriteText(folder / "notes.wqb", "function main() end\nnot a brush at all\n");
    CBrushInfo read;
    std::string error;
    EXPECT_FALSE(OpenWQB(folder / "notes.wqb", &read, L"", &error));
    EXPECT_FALSE(error.empty());
    test::WriteText(folder / "empty.wqb", "");
    EXPECT_FALSE(OpenWQB(folder / "empty.wqb", &read, L""));
}

TEST(WqbFile, FailuresKeepFilesWhole) {
    test::TempFolder folder;
    test::WriteText(folder / "leaf.png", std::string(4096, 't'));
    CBrushInfo brush;
    brush.SetBitmap();
    brush.tipFile = L"leaf.png";
    const std::wstring tips = folder.path().wstring() + L"/";
    ASSERT_TRUE(SaveWQB(folder / "leaf.wqb", &brush, tips));
    const std::string whole = test::ReadText(folder / "leaf.wqb");

    // A save that cannot complete answers false and leaves the old file as it was.
    {
        test::FileSizeLimit limit(1024);
        EXPECT_FALSE(SaveWQB(folder / "leaf.wqb", &brush, tips));
    }
    EXPECT_EQ(test::ReadText(folder / "leaf.wqb"), whole);

    // A tip that cannot be restored answers false and leaves no part of it behind.
    Folders other;
    CBrushInfo read;
    {
        test::FileSizeLimit limit(1024);
        EXPECT_FALSE(OpenWQB(folder / "leaf.wqb", &read, other.TipFolder()));
    }
    EXPECT_TRUE(fs::is_empty(other.tips));
    EXPECT_FALSE(OpenWQB(folder / "leaf.wqb", &read, L"/no/such/folder/"));
    EXPECT_FALSE(OpenWQB(folder / "missing.wqb", &read, other.TipFolder()));
}

} // namespace
} // namespace kiln
