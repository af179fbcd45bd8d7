/*
 * Exercises a settings store of named folders holding typed values, saved as XML with one element
 * per folder and one per value. Values pass through the ConfigSet and ConfigGet helpers, Save and
 * Open, and the written text is compared with a golden file or with literal XML. Many tests feed
 * hand-written or damaged text through OpenText and check two separate results: what Open returns
 * and which values the object then holds. Order matters throughout, because folders and keys are
 * saved in the order they were first set.
 */
#include "core/base/config_file.h"

#include <gtest/gtest.h>

#include "german_locale.h"
#include "test_files.h"

namespace kiln {
namespace {

using kiln::test::ReadText;
using kiln::test::TempFolder;
using kiln::test::WriteText;

const std::filesystem::path kGolden = std::filesystem::path(TOLVEX_TEST_DATA) / "settings" / "config.xml";
// Holds the characters that need escaping in an XML attribute, both kinds of quote, and text
// outside ASCII. The newline matters too: XML turns a raw newline in an attribute into a space, so
// only a character reference brings it back.
const std::wstring kTitle = L"漫画 & <notes> \"A\" 'B'\n2";

// The settings the golden file holds, set the way the windows set them.
CConfigFile GoldenSettings() {
    // The order of these calls is the order of the elements in the golden file, so moving one
    // breaks the byte comparison.
    CConfigFile f;
    ConfigSetNum(f, "MainWindow", "Left", 120);
    ConfigSetNum(f, "MainWindow", "Top", -5);
    ConfigSetBool(f, "MainWindow", "Maximized", false);
    ConfigSetBool(f, "MainWindow", "Visible", true);
    // Reals are saved with six significant digits: this one comes back as 2.12346, and 1234567 as
    // 1234570.
    ConfigSetReal(f, "MainWindow", "Zoom", 2.123456789);
    ConfigSetReal(f, "MainWindow", "Opacity", 0.5);
    ConfigSetReal(f, "MainWindow", "Huge", 1234567.0);
    ConfigSetStrW(f, "MainWindow", "Title", kTitle);
    // Creates a folder without values, which must survive saving and loading.
    f.SetFolder("Empty");
    ConfigSetStr(f, "Config", "MRUFiles0", "/home/user/\xE6\xBC\xAB\xE7\x94\xBB/page 1.wqm");
    return f;
}

// Opens a settings file made of the given text.
CConfigFile OpenText(const TempFolder& dir, const std::string& text, bool* opened = nullptr) {
    // The same file name is used each time, so a later call with the same folder replaces the
    // earlier text.
    WriteText(dir / "in.xml", text);
    CConfigFile f;
    const bool result = f.Open(dir / "in.xml");
    if (opened) *opened = result;
    return f;
}

// Puts the values into a single folder W under the root Config, which is why the tests using it
// look their keys up in "W".
std::string Wrapped(const std::string& values) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<Config><W>" + values + "</W></Config>\n";
}

TEST(ConfigFileTest, SavedFileMatchesTheGoldenFileByteForByte) {
    TempFolder dir;
    ASSERT_TRUE(GoldenSettings().Save(dir / "config.xml"));
    EXPECT_EQ(ReadText(dir / "config.xml"), ReadText(kGolden));
    // A second parser confirms that the text is well-formed, independently of this reader.
    EXPECT_TRUE(kiln::test::ExpatAccepts(dir / "config.xml"));
}

// German number formatting uses a decimal comma. Both directions are covered: Save must still
// write a point, and Open must still read 2.12346 rather than stop at the point.
TEST(ConfigFileTest, SavedFileIsTheSameUnderAGermanLocale) {
    KILN_UNDER_GERMAN_LOCALE(german);
    TempFolder dir;
    ASSERT_TRUE(GoldenSettings().Save(dir / "config.xml"));
    EXPECT_EQ(ReadText(dir / "config.xml"), ReadText(kGolden));
    CConfigFile back;
    EXPECT_TRUE(back.Open(kGolden));
    double zoom = 0.0;
    EXPECT_TRUE(ConfigGetReal(back, "MainWindow", "Zoom", zoom));
    EXPECT_EQ(zoom, 2.12346);
}

TEST(ConfigFileTest, ReadingTheGoldenFileGivesTheSameValues) {
    CConfigFile f;
    ASSERT_TRUE(f.Open(kGolden));
    // The starting values differ from the expected ones, so a getter that returned true without
    // storing anything would be caught.
    int left = 0, top = 0;
    bool maximized = true, visible = false;
    double zoom = 0.0, opacity = 0.0, huge = 0.0;
    std::wstring title;
    std::string path;
    EXPECT_TRUE(ConfigGetNum(f, "MainWindow", "Left", left));
    EXPECT_TRUE(ConfigGetNum(f, "MainWindow", "Top", top));
    EXPECT_TRUE(ConfigGetBool(f, "MainWindow", "Maximized", maximized));
    EXPECT_TRUE(ConfigGetBool(f, "MainWindow", "Visible", visible));
    EXPECT_TRUE(ConfigGetReal(f, "MainWindow", "Zoom", zoom));
    EXPECT_TRUE(ConfigGetReal(f, "MainWindow", "Opacity", opacity));
    EXPECT_TRUE(ConfigGetReal(f, "MainWindow", "Huge", huge));
    EXPECT_TRUE(ConfigGetStrN(f, "MainWindow", "Title", title));
    EXPECT_TRUE(ConfigGetStr(f, "Config", "MRUFiles0", path));
    EXPECT_EQ(left, 120);
    EXPECT_EQ(top, -5);
    EXPECT_FALSE(maximized);
    EXPECT_TRUE(visible);
    EXPECT_EQ(zoom, 2.12346);
    EXPECT_EQ(opacity, 0.5);
    EXPECT_EQ(huge, 1234570.0);
    EXPECT_EQ(title, kTitle);
    EXPECT_EQ(path, "/home/user/\xE6\xBC\xAB\xE7\x94\xBB/page 1.wqm");
    // The names and the value lists run in parallel: index 1 is the folder Empty in both.
    EXPECT_EQ(f.FolderNames(), (std::vector<std::string>{"MainWindow", "Empty", "Config"}));
    EXPECT_TRUE(f.FolderValues()[1].empty());

    // Everything that was read is written back as it was.
    TempFolder dir;
    // The reals were already rounded when the golden file was written, so a second save rounds
    // them to the same text.
    ASSERT_TRUE(f.Save(dir / "again.xml"));
    EXPECT_EQ(ReadText(dir / "again.xml"), ReadText(kGolden));
}

// These texts are odd but accepted, so Open returns true: a missing or empty value reads as false,
// 0 or an empty string, and an unknown attribute is ignored.
TEST(ConfigFileTest, ValueTextsAsTheReaderTakesThem) {
    TempFolder dir;
    bool opened = false;
    CConfigFile f = OpenText(dir,
                             Wrapped("<T type='bool' value='True'/><M type='bool'/><E type='num' value=''/>"
                                     "<R type='real' value=''/><S type='str'/><P type='num' value='+7'/>"
                                     "<X type='real' value='1e-3' extra='ignored'/>"),
                             &opened);
    EXPECT_TRUE(opened);
    bool b = true;
    EXPECT_TRUE(ConfigGetBool(f, "W", "T", b));
    // The comparison is case-sensitive: 'True' is not 'true' and reads as false. The variable
    // starts as true to prove that it was written.
    EXPECT_FALSE(b);
    b = true;
    EXPECT_TRUE(ConfigGetBool(f, "W", "M", b));
    EXPECT_FALSE(b);
    int n = 5;
    EXPECT_TRUE(ConfigGetNum(f, "W", "E", n));
    EXPECT_EQ(n, 0);
    EXPECT_TRUE(ConfigGetNum(f, "W", "P", n));
    EXPECT_EQ(n, 7);
    double r = 5.0;
    EXPECT_TRUE(ConfigGetReal(f, "W", "R", r));
    EXPECT_EQ(r, 0.0);
    EXPECT_TRUE(ConfigGetReal(f, "W", "X", r));
    EXPECT_EQ(r, 0.001);
    std::string s = "default";
    EXPECT_TRUE(ConfigGetStr(f, "W", "S", s));
    EXPECT_EQ(s, "");
}

TEST(ConfigFileTest, ValuesWithoutAKnownTypeOrANumberAreSkippedAndTheRestIsRead) {
    TempFolder dir;
    bool opened = true;
    // Each value but G fails for its own reason: no type, an unknown type, a type in the wrong
    // case, trailing text, a number beyond 32 bits, a decimal comma, and reals that are not
    // finite. One such value makes Open return false but does not stop the reading.
    CConfigFile f = OpenText(dir,
                             Wrapped("<A value='1'/><B type='int' value='2'/><C type='Num' value='3'/>"
                                     "<D type='num' value='12a'/><E type='num' value='99999999999'/>"
                                     "<F type='real' value='1,5'/><G type='num' value='4'/>"
                                     "<H type='real' value='nan'/><I type='real' value='-inf'/>"),
                             &opened);
    EXPECT_FALSE(opened);
    int n = -1;
    for (const char* key : {"A", "B", "C", "D", "E"}) EXPECT_FALSE(ConfigGetNum(f, "W", key, n)) << key;
    double r = -1.0;
    for (const char* key : {"F", "H", "I"}) EXPECT_FALSE(ConfigGetReal(f, "W", key, r)) << key;
    // A failed getter leaves the variable alone, so callers can preset it with a default.
    EXPECT_EQ(n, -1);
    EXPECT_EQ(r, -1.0);
    // G stands after several bad values, so finding it shows that they were skipped one by one.
    EXPECT_TRUE(ConfigGetNum(f, "W", "G", n));
    EXPECT_EQ(n, 4);
}

TEST(ConfigFileTest, DuplicateKeyKeepsItsFirstPositionAndTheLaterValue) {
    TempFolder dir;
    CConfigFile f = OpenText(dir, Wrapped("<K type='num' value='1'/><L type='num' value='2'/>"
                                          "<K type='str' value='later'/>"));
    ASSERT_EQ(f.FolderValues().size(), 1u);
    const std::vector<CConfigValue>& values = f.FolderValues()[0];
    ASSERT_EQ(values.size(), 2u);
    EXPECT_EQ(values[0].key, "K");
    // The later value replaces the kind along with the content; only the place in the order comes
    // from the first.
    EXPECT_EQ(values[0].kind, kConfigStr);
    EXPECT_EQ(values[0].strValue, "later");
    EXPECT_EQ(values[1].key, "L");
}

TEST(ConfigFileTest, ForeignOrMissingFilesGiveNothingAndTrueBrokenOnesFalse) {
    TempFolder dir;
    bool opened = false;
    // Well-formed XML with another root is no error, it merely holds no settings.
    CConfigFile f = OpenText(dir, "<Settings><W><K type='num' value='1'/></W></Settings>", &opened);
    EXPECT_TRUE(opened);
    EXPECT_TRUE(f.FolderNames().empty());

    CConfigFile missing;
    EXPECT_TRUE(missing.Open(dir / "none.xml"));
    EXPECT_TRUE(missing.FolderNames().empty());

    // The explicit length is needed because the text starts with a zero byte, at which a plain C
    // string would end.
    CConfigFile garbage = OpenText(dir, std::string("\x00\xff<<Config>", 10), &opened);
    EXPECT_FALSE(opened);
    EXPECT_TRUE(garbage.FolderNames().empty());
}

// "Folder/Key" of every value the object holds, in order.
std::vector<std::string> HeldKeys(const CConfigFile& f) {
    std::vector<std::string> keys;
    for (size_t i = 0; i < f.FolderNames().size(); ++i)
        for (const CConfigValue& value : f.FolderValues()[i])
            keys.push_back(f.FolderNames()[i] + "/" + value.key);
    return keys;
}

TEST(ConfigFileTest, AFileCutAnywhereKeepsEveryValueReadBeforeTheCut) {
    // Where each value element of the golden file ends, and with it the folder it stands in.
    const std::string golden = ReadText(kGolden);
    std::vector<std::pair<size_t, std::string>> ends;
    std::string folder;
    // The golden file must end with a newline: then the last step lands on its size and the loop
    // ends. Without one, find returns npos, adding 1 gives 0, and the scan would start over.
    for (size_t line = 0; line < golden.size(); line = golden.find('\n', line) + 1) {
        const size_t indent = golden.find_first_not_of(' ', line);
        // The name runs from behind the "<" to the first space, slash or ">". For an end tag this
        // gives an empty name, which does no harm because the next folder's start tag sets it
        // again.
        const std::string name =
            golden.substr(indent + 1, golden.find_first_of(" />", indent + 1) - indent - 1);
        // The indentation tells the levels apart: four spaces for a folder, eight for a value.
        if (indent - line == 4) folder = name;
        if (indent - line == 8) ends.emplace_back(golden.find("/>", indent) + 2, folder + "/" + name);
    }
    // Eight values in MainWindow and one in Config. This guards the scan above, since with no ends
    // found the loop below would expect nothing to be held.
    ASSERT_EQ(ends.size(), 9u);
    // The 9 is the length of "</Config>", so this is the offset just behind the root's end tag.
    const size_t wholeFrom = golden.rfind("</Config>") + 9;

    TempFolder dir;
    // Both ends are included. At 0 the file is empty, and Open must return false, unlike for a
    // missing file. A file lacking just its final newline counts as whole.
    for (size_t cut = 0; cut <= golden.size(); ++cut) {
        bool opened = false;
        const CConfigFile f = OpenText(dir, golden.substr(0, cut), &opened);
        std::vector<std::string> expected;
        // A value counts as read once its closing "/>" lies before the cut: an element ending at
        // offset 100 is expected from cut 100 on, not at 99.
        for (const auto& [end, key] : ends)
            if (end <= cut) expected.push_back(key);
        EXPECT_EQ(HeldKeys(f), expected) << "cut at " << cut;
        EXPECT_EQ(opened, cut >= wholeFrom) << "cut at " << cut;
    }
}

TEST(ConfigFileTest, MarkupDamageKeepsWhatCameBefore) {
    const struct {
        const char* damage;
        std::vector<std::string> kept;
    } cases[] = {
        {"<", {"W/A"}},                                     // a stray "<"
        {"<K type='num' value=3 />", {"W/A"}},              // a value without quotes
        {"<K type='num' value='3' type='str' />", {"W/A"}}, // an attribute twice
        {"<K type='num'value='3' />", {"W/A"}},             // attributes run together
        {"<K type='num' value='a<b' />", {"W/A"}},          // "<" inside a value
        {"<K type='str' value='&nbsp;' />", {"W/A"}},       // a reference XML does not know
        {"</X>", {"W/A"}},                                  // an end tag of no open element
        {"&", {"W/A"}},                                     // a bare "&" in the text
        {"<K type='num' value='3'>", {"W/A", "W/K"}},       // K is whole; the end tags no longer match
    };
    TempFolder dir;
    for (const auto& c : cases) {
        bool opened = true;
        const CConfigFile f = OpenText(
            dir, Wrapped(std::string("<A type='num' value='1'/>") + c.damage + "<B type='num' value='2'/>"),
            &opened);
        EXPECT_FALSE(opened) << c.damage;
        EXPECT_EQ(HeldKeys(f), c.kept) << c.damage;
    }
}

TEST(ConfigFileTest, SoundMarkupOfEveryKindIsRead) {
    TempFolder dir;
    bool opened = false;
    const CConfigFile f =
        OpenText(dir,
                 "\xEF\xBB\xBF<?xml version='1.0'?>\n<!DOCTYPE Config [<!ELEMENT Config ANY>]>\n<!-- c -->"
                 "<Config>\r\n <W x='y'><!-- note --><A type = \"str\" value='&#x41;&#66;&lt;&amp;' />text"
                 "<![CDATA[<not/>]]><?pi ?><B type='num' value='2'></B></W></Config>\n<!-- after -->\n",
                 &opened);
    EXPECT_TRUE(opened);
    ASSERT_EQ(HeldKeys(f), (std::vector<std::string>{"W/A", "W/B"}));
    // &#x41; is A and &#66; is B, so hexadecimal, decimal and named references are each decoded.
    EXPECT_EQ(f.FolderValues()[0][0].strValue, "AB<&");
}

TEST(ConfigFileTest, ADamagedFileIsKeptBesideItBeforeTheFirstSaveOverIt) {
    TempFolder dir;
    const auto path = dir / "config.xml";
    // The first 90 characters end inside B, after its type and before its value. A is therefore
    // complete and B is lost.
    const std::string damaged = Wrapped("<A type='num' value='1'/><B type='num' value='2'/>").substr(0, 90);
    WriteText(path, damaged);
    CConfigFile f;
    EXPECT_FALSE(f.Open(path));
    ConfigSetNum(f, "W", "C", 3);
    ASSERT_TRUE(f.Save(path));
    EXPECT_EQ(ReadText(dir / "config.xml.bad"), damaged); // nothing the user had is lost
    CConfigFile back;
    EXPECT_TRUE(back.Open(path));
    // The saved file holds what could be read plus the new value.
    EXPECT_EQ(HeldKeys(back), (std::vector<std::string>{"W/A", "W/C"}));

    // The file is whole now: later saves keep nothing more.
    ASSERT_TRUE(f.Save(path));
    // Two entries, the settings file and its kept copy, so no temporary file stays behind either.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 2);

    // A second damaged file does not replace the first one kept.
    WriteText(path, damaged + "<");
    CConfigFile again;
    EXPECT_FALSE(again.Open(path));
    ASSERT_TRUE(again.Save(path));
    EXPECT_EQ(ReadText(dir / "config.xml.bad"), damaged);
    // The second copy gets a numbered name because the first is taken.
    EXPECT_EQ(ReadText(dir / "config.xml_2.bad"), damaged + "<");

    // A sound file is saved over without a copy.
    CConfigFile sound;
    EXPECT_TRUE(sound.Open(path));
    ASSERT_TRUE(sound.Save(path));
    // Still the settings file and the two earlier copies.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 3);
}

// If each key were looked up by walking the list, adding 80000 keys would take about 3.2 billion
// comparisons, so a lookup that became linear would show as a very slow test.
TEST(ConfigFileTest, AFolderOfEightyThousandKeysLoadsWhole) {
    std::string values;
    for (int i = 0; i < 80000; ++i)
        values += "<K" + std::to_string(i) + " type='num' value='" + std::to_string(i) + "'/>";
    TempFolder dir;
    bool opened = false;
    CConfigFile f = OpenText(dir, Wrapped(values), &opened);
    EXPECT_TRUE(opened);
    ASSERT_EQ(f.FolderValues()[0].size(), 80000u);
    int v = 0;
    EXPECT_TRUE(ConfigGetNum(f, "W", "K79999", v));
    EXPECT_EQ(v, 79999);
    ConfigSetNum(f, "W", "K40000", -1);
    // Removing the first key moves each later one down a place, K40000 from index 40000 to 39999.
    // The next lookup fails if stored positions are not kept in step.
    EXPECT_TRUE(ConfigRemoveValue(f, "W", "K0"));
    EXPECT_TRUE(ConfigGetNum(f, "W", "K40000", v));
    EXPECT_EQ(v, -1);
    EXPECT_EQ(f.FolderValues()[0][0].key, "K1");
}

TEST(ConfigFileTest, OpenAddsToWhatTheObjectHolds) {
    TempFolder dir;
    WriteText(dir / "in.xml", Wrapped("<K type='num' value='2'/>"));
    CConfigFile f;
    ConfigSetNum(f, "Other", "X", 1);
    ConfigSetNum(f, "W", "K", 1);
    EXPECT_TRUE(f.Open(dir / "in.xml"));
    int k = 0, x = 0;
    EXPECT_TRUE(ConfigGetNum(f, "W", "K", k));
    EXPECT_TRUE(ConfigGetNum(f, "Other", "X", x));
    // For a key in both places the file wins; what the file does not mention stays.
    EXPECT_EQ(k, 2);
    EXPECT_EQ(x, 1);
}

TEST(ConfigFileTest, SettingAndGettingKeepKindsAndDefaults) {
    CConfigFile f;
    CConfigValue value;
    value.SetNum("Left", 120);
    // SetValue returns true for a new key and false when it replaces an existing one.
    EXPECT_TRUE(f.SetValue("NaviWindow", value));
    value.SetNum("Left", 80);
    EXPECT_FALSE(f.SetValue("NaviWindow", value));

    // Setting the key with another kind changes the stored kind. The number getter then refuses it
    // rather than converting, and leaves the variable at 7.
    ConfigSetBool(f, "NaviWindow", "Left", true);
    int left = 7;
    EXPECT_FALSE(ConfigGetNum(f, "NaviWindow", "Left", left));
    EXPECT_EQ(left, 7);
    bool on = false;
    EXPECT_TRUE(ConfigGetBool(f, "NaviWindow", "Left", on));
    EXPECT_TRUE(on);

    std::wstring text = L"default";
    EXPECT_FALSE(ConfigGetStrW(f, "Nowhere", "Left", text));
    EXPECT_FALSE(ConfigGetStrW(f, "NaviWindow", "Nothing", text));
    EXPECT_EQ(text, L"default");

    ConfigSetStrW(f, "NaviWindow", "Name", L"ページ");
    std::string utf8, sjis;
    EXPECT_TRUE(ConfigGetStr(f, "NaviWindow", "Name", utf8));
    // Wide text is held as UTF-8, three bytes for each of these characters.
    EXPECT_EQ(utf8, "\xE3\x83\x9A\xE3\x83\xBC\xE3\x82\xB8");
    EXPECT_TRUE(ConfigGetStrSJIS(f, "NaviWindow", "Name", sjis));
    EXPECT_EQ(sjis, utf8); // the system code page is UTF-8

    CConfigValue* stored = nullptr;
    ASSERT_TRUE(f.GetValue("NaviWindow", "Name", &stored));
    EXPECT_EQ(stored->kind, kConfigStr);
    CConfigValue* untouched = stored;
    EXPECT_FALSE(f.GetValue("NaviWindow", "None", &untouched));
    // A failed lookup leaves the caller's pointer as it was instead of setting it to null.
    EXPECT_EQ(untouched, stored);
}

TEST(ConfigFileTest, RemovingKeepsTheOrderOfTheRest) {
    CConfigFile f;
    for (const char* folder : {"A", "B", "C"}) ConfigSetNum(f, folder, "K", 1);
    ConfigSetNum(f, "B", "L", 2);
    EXPECT_TRUE(ConfigRemoveFolder(f, "A"));
    // Removing something that is no longer there returns false and changes nothing.
    EXPECT_FALSE(ConfigRemoveFolder(f, "A"));
    EXPECT_EQ(f.FolderNames(), (std::vector<std::string>{"B", "C"}));
    EXPECT_TRUE(ConfigRemoveValue(f, "B", "K"));
    EXPECT_FALSE(ConfigRemoveValue(f, "B", "K"));
    EXPECT_FALSE(ConfigRemoveValue(f, "Z", "K"));
    // With A gone, B has moved to index 0.
    ASSERT_EQ(f.FolderValues()[0].size(), 1u);
    EXPECT_EQ(f.FolderValues()[0][0].key, "L");

    TempFolder dir;
    ASSERT_TRUE(f.Save(dir / "out.xml"));
    EXPECT_EQ(ReadText(dir / "out.xml"), "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n"
                                         "<Config>\n"
                                         "    <B>\n"
                                         "        <L type=\"num\" value=\"2\" />\n"
                                         "    </B>\n"
                                         "    <C>\n"
                                         "        <K type=\"num\" value=\"1\" />\n"
                                         "    </C>\n"
                                         "</Config>\n");
}

TEST(ConfigFileTest, WhatSaveWritesBesideTypedValues) {
    TempFolder dir;
    CConfigFile fresh;
    ASSERT_TRUE(fresh.Save(dir / "fresh.xml"));
    // Without folders the root is written as a single empty element.
    EXPECT_EQ(ReadText(dir / "fresh.xml"), "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<Config />\n");

    // Binary values are written as their key alone. A name XML cannot hold is left out, so the
    // rest of the file stays readable.
    CConfigFile f;
    f.SetRootStr("Labels");
    CConfigValue bin;
    bin.SetBin("Blob", {1, 2, 3});
    f.SetValue("Palette", bin);
    // A name cannot contain a space, so this value is dropped. "1st" starts with a digit, and as a
    // folder name it takes its value with it. "__" is a legal name and stays.
    ConfigSetStr(f, "Palette", "two words", "x");
    ConfigSetStr(f, "1st", "K", "x");
    ConfigSetStr(f, "Palette", "__", "--");
    ASSERT_TRUE(f.Save(dir / "label.xml"));
    EXPECT_EQ(ReadText(dir / "label.xml"), "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n"
                                           "<Labels>\n"
                                           "    <Palette>\n"
                                           "        <Blob />\n"
                                           "        <__ type=\"str\" value=\"--\" />\n"
                                           "    </Palette>\n"
                                           "</Labels>\n");
}

TEST(ConfigFileTest, TextsThatXmlCannotHoldAreReplacedAndTheFileOpensAgain) {
    TempFolder dir;
    CConfigFile f;
    // Built from single characters because of the zero in the middle. The zero is dropped, while
    // the lone surrogate 0xDFFF becomes U+FFFD.
    ConfigSetStrW(f, "Doc", "Path", std::wstring{L'a', 0, L'b', 0xDFFF, L'c'});
    ConfigSetNum(f, "Doc", "After", 3);
    ASSERT_TRUE(f.Save(dir / "config.xml"));
    EXPECT_TRUE(kiln::test::ExpatAccepts(dir / "config.xml"));
    CConfigFile back;
    EXPECT_TRUE(back.Open(dir / "config.xml"));
    std::wstring path;
    int after = 0;
    EXPECT_TRUE(ConfigGetStrW(back, "Doc", "Path", path));
    // Reading the value behind the odd text shows that it did not spoil the rest of the file.
    EXPECT_TRUE(ConfigGetNum(back, "Doc", "After", after));
    EXPECT_EQ(path, L"ab\uFFFDc");
    EXPECT_EQ(after, 3);
}

TEST(ConfigFileTest, FailedSaveAnswersFalseAndLeavesTheOldFile) {
    TempFolder dir;
    const CConfigFile f = GoldenSettings();
    EXPECT_FALSE(f.Save(dir / "missing_folder" / "config.xml"));
    // A directory under the target's name makes the save fail in its last place, and it must not
    // be removed to make room.
    std::filesystem::create_directory(dir / "config.xml");
    EXPECT_FALSE(f.Save(dir / "config.xml"));
    EXPECT_TRUE(std::filesystem::is_directory(dir / "config.xml"));
}

} // namespace
} // namespace kiln
