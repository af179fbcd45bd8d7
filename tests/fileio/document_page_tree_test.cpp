/*
 * Checks the parts of the document tree that belong to the page and not to its layers: size and
 * background, times and revision, rulers, guides and the comic guide. WritePage and ReadPage call
 * the functions under test in a fixed order, and FillPage gives them a page on which a lost value
 * shows. Writing also changes the page, because a save raises the revision and stamps a creation
 * time that is still zero. The remaining tests give the readers hand-written elements, to separate
 * input that falls back to a default from input that fails the read.
 */
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/engine/snap_data.h"
#include "core/fileio/document_page_tree.h"

#include "document_xml.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace kiln {
namespace {

using test::XmlSnippet;
using test::XmlTree;

// Sets just the name and the kind; the caller fills in the values that belong to that kind.
CSnapData Snap(const wchar_t* name, int type) {
    CSnapData snap;
    snap.name = name;
    snap.type = type;
    return snap;
}

// A page whose every value the tree carries differs from a new page's.
void FillPage(CMangaEngine& page) {
    page.Initialize(300, 200);
    page.SetDpi(350);
    page.checkerBG = false;
    page.bgColor = Bpp32(0xFF010203);
    // A creation time other than zero is kept by the save, so this number and not the time of
    // saving must come back.
    page.createTime = 1457165222;
    page.revision = 41;
    CSnapData para = Snap(L"平行", 0);
    para.angle = 0.785398;
    CSnapData radial = Snap(L"radial", 1);
    radial.x = -12;
    radial.y = 40;
    CSnapData circle = Snap(L"circle", 2);
    circle.x = 7;
    circle.y = 8;
    CSnapData curve = Snap(L"curve", 3);
    curve.closed = true;
    // The very small and the very large coordinate test how numbers are printed, since the points
    // are later compared for exact equality.
    curve.points = {{1.5, 2.25}, {3, 4}, {5e-7, 1e6}};
    CSnapData vanish = Snap(L"vanish", 4);
    vanish.vanishPoints = {{{1, 2}, {3, 4}, {5, 6}, {7, 8}}};
    vanish.vanishCount = 4;
    // The last ruler has a kind that the writer has no word for, to see what becomes of it after
    // reading.
    page.snaps = {para, radial, circle, curve, vanish, Snap(L"odd", 9)};
    page.guides = {{0, 12.5}, {1, 100}};
    // The values stand in the order enabled, visible, spread, nuritashi, inner width and height,
    // outer width and height, spine width. They differ from one another, so two sizes that were
    // swapped would be noticed.
    page.comicGuide = {true, true, true, 0.5, 18, 25.7, 21, 29.7, 1.25};
}

// YYYY-MM-DDThh:mm:ss starting with the date's first digits and ending with the seconds; the
// hours depend on the machine's zone.
bool LocalTimeText(const char* text, const std::string& date, const std::string& seconds) {
    // A missing attribute arrives as null and becomes an empty string, which the length check
    // turns down. That check also keeps the fixed positions below within the text.
    const std::string t = text ? text : "";
    if (t.size() != 19 || t.compare(0, date.size(), date) != 0 || t[10] != 'T' || t[13] != ':') return false;
    for (int i : {11, 12, 14, 15})
        if (t[size_t(i)] < '0' || t[size_t(i)] > '9') return false;
    return t.compare(16, 3, seconds) == 0;
}

// The calls fix the order of the elements in the file. The page cannot be const, because the two
// time writers may change its creation time and revision.
void WritePage(CMangaEngine& page, tinyxml2::XMLElement* root, int64_t now) {
    WriteRootAttributes(page, root);
    WriteCreateTime(page, now, root);
    WriteUpdateTime(page, now, root);
    WriteSnaps(page, root);
    WriteGuides(page, root);
    WriteComicGuide(page, root);
    WriteLayers(page, root);
}

// The root goes first because it re-creates the page that the later readers fill. The chain stops
// at the first reader that fails, so the elements after it are not read.
bool ReadPage(tinyxml2::XMLElement* root, CMangaEngine& page) {
    return ReadRootAttributes(root, &page) && ReadCreateTime(root, page) && ReadUpdateTime(root, page) &&
           ReadSnaps(root, page) && ReadGuides(root, page) && ReadComicGuide(root, page);
}

TEST(DocumentPageTree, WrittenAndReadBack) {
    CMangaEngine page(nullptr, nullptr), read(nullptr, nullptr);
    FillPage(page);
    XmlTree tree("Tolvex");
    WritePage(page, tree.Root(), 1500000000);
    const auto file = tree.Reread();
    ASSERT_TRUE(ReadPage(file->Root(), read));

    EXPECT_EQ(read.width, 300);
    EXPECT_EQ(read.height, 200);
    EXPECT_EQ(read.Dpi(), 350);
    EXPECT_FALSE(read.checkerBG);
    // Only the three colour channels are stored, yet the colour comes back with its full alpha.
    EXPECT_EQ(read.bgColor.Word(), 0xFF010203u);
    EXPECT_EQ(read.createTime, 1457165222);
    EXPECT_EQ(read.revision, 42);
    EXPECT_EQ(page.revision, 42) << "the save raises the revision";
    ASSERT_EQ(read.snaps.size(), 6u);
    EXPECT_EQ(read.snaps[0].name, L"平行");
    EXPECT_EQ(read.snaps[0].angle, 0.785398);
    EXPECT_EQ(read.snaps[1].type, 1);
    EXPECT_EQ(read.snaps[1].x, -12);
    EXPECT_EQ(read.snaps[1].y, 40);
    EXPECT_EQ(read.snaps[2].type, 2);
    EXPECT_EQ(read.snaps[2].x, 7);
    EXPECT_TRUE(read.snaps[3].closed);
    EXPECT_EQ(read.snaps[3].points, page.snaps[3].points);
    EXPECT_EQ(read.snaps[4].vanishPoints, page.snaps[4].vanishPoints);
    EXPECT_EQ(read.snaps[4].vanishCount, 4);
    EXPECT_EQ(read.snaps[5].type, 0) << "a ruler of no known kind comes back as an empty parallel ruler";
    EXPECT_EQ(read.snaps[5].name, L"odd");
    ASSERT_EQ(read.guides.size(), 2u);
    EXPECT_EQ(read.guides[0].dir, 0);
    EXPECT_EQ(read.guides[0].pos, 12.5);
    EXPECT_EQ(read.guides[1].dir, 1);
    const CMangaComicGuide& guide = read.comicGuide;
    EXPECT_TRUE(guide.enabled && guide.visible && guide.spread);
    EXPECT_EQ(guide.nuritashi, 0.5);
    EXPECT_EQ(guide.innerWidth, 18);
    EXPECT_EQ(guide.innerHeight, 25.7);
    EXPECT_EQ(guide.outerWidth, 21);
    EXPECT_EQ(guide.outerHeight, 29.7);
    EXPECT_EQ(guide.spineWidth, 1.25);
}

TEST(DocumentPageTree, KeysInTheFilesOrder) {
    CMangaEngine page(nullptr, nullptr);
    FillPage(page);
    // One ruler and one guide are enough for the text, and as the parallel ruler is first it is
    // the one that stays.
    page.snaps.resize(1);
    page.guides.resize(1);
    XmlTree tree("Tolvex");
    WritePage(page, tree.Root(), 1500000000);
    const std::string text = tree.Text();
    // The background 0xFF010203 is split into decimal channels: 1, 2 and 3.
    EXPECT_NE(text.find("<Tolvex width=\"300\" height=\"200\" dpi=\"350\" checkerBG=\"false\" bgColorR=\"1\" "
                        "bgColorG=\"2\" bgColorB=\"3\">"),
              std::string::npos)
        << text;
    const tinyxml2::XMLElement* created = tree.Root()->FirstChildElement("CreateTime");
    const tinyxml2::XMLElement* updated = tree.Root()->FirstChildElement("UpdateTime");
    EXPECT_NE(text.find("<CreateTime time=\"1457165222\" timeString=\""), std::string::npos) << text;
    EXPECT_NE(text.find("<UpdateTime time=\"1500000000\" timeString=\""), std::string::npos) << text;
    // 1457165222 is 08:07:02 UTC on 5 March 2016, so in any zone the day has one digit and the
    // seconds are 02. The update time, 02:40:00 UTC on 14 July 2017, can fall on the 13th in the
    // west, so its prefix stops after the first digit of the day.
    EXPECT_TRUE(LocalTimeText(created->Attribute("timeString"), "2016-03-0", ":02")) << text;
    EXPECT_TRUE(LocalTimeText(updated->Attribute("timeString"), "2017-07-1", ":00")) << text;
    EXPECT_STREQ(updated->Attribute("rev"), "42");
    EXPECT_NE(text.find("<Snap name=\"平行\" type=\"para\" rad=\"0.785398\" />"), std::string::npos) << text;
    EXPECT_NE(text.find("<Guide dir=\"0\" pos=\"12.5\" />"), std::string::npos) << text;
    EXPECT_NE(text.find("<ComicGuide visible=\"true\" spread=\"true\" outerWidth=\"21\" outerHeight=\"29.7\" "
                        "innerWidth=\"18\" innerHeight=\"25.7\" nuritashi=\"0.5\" spineWidth=\"1.25\" />"),
              std::string::npos)
        << text;
    // The page has no layers, so there is no active one and the index is written as -1.
    EXPECT_NE(text.find("<Layers active=\"-1\" />"), std::string::npos) << text;
}

TEST(DocumentPageTree, FirstSaveStampsTheCreationTimeAndAPageWithoutGuideWritesNone) {
    CMangaEngine page(nullptr, nullptr);
    page.Initialize(10, 10);
    XmlTree tree("Tolvex");
    WritePage(page, tree.Root(), 1234);
    // The new page had no creation time, so the first save takes the time passed in, and the
    // revision goes from 0 to 1.
    EXPECT_EQ(page.createTime, 1234);
    EXPECT_EQ(page.revision, 1);
    EXPECT_EQ(tree.Root()->FirstChildElement("ComicGuide"), nullptr);
    // A time past 2038 keeps its low 32 bits, as a signed number.
    CMangaEngine later(nullptr, nullptr);
    later.createTime = int64_t(1) << 31;
    XmlTree tree2("Tolvex");
    // The time passed as now is 0 and plays no part, because the page already has a creation time.
    // The value 2147483648 has just the top bit of 32 set, which read as signed is -2147483648.
    WriteCreateTime(later, 0, tree2.Root());
    EXPECT_STREQ(tree2.Root()->FirstChildElement("CreateTime")->Attribute("time"), "-2147483648");
}

struct TDefaultCase {
    const char* xml;
    std::function<void(const CMangaEngine&)> check;
};

TEST(DocumentPageTree, ReaderDefaults) {
    const TDefaultCase cases[] = {
        {"<Tolvex/>",
         [](const CMangaEngine& p) {
             EXPECT_EQ(p.width, 1); // the page clamps the empty size
             EXPECT_EQ(p.Dpi(), 600);
             EXPECT_TRUE(p.checkerBG);
             EXPECT_EQ(p.bgColor.Word(), 0xFF0A0B0Cu) << "an empty colour keeps the page's";
             EXPECT_EQ(p.createTime, 0);
             // The page held a ruler and a guide before the read, so empty lists show that the old
             // ones do not outlive a file without them.
             EXPECT_TRUE(p.snaps.empty() && p.guides.empty());
             EXPECT_FALSE(p.comicGuide.enabled);
         }},
        {"<Tolvex width='40000' bgColorR='511' bgColorG='-1' bgColorB='' checkerBG='TRUE'/>",
         [](const CMangaEngine& p) {
             // A width above the largest the page allows is clamped, so 40000 becomes 32760.
             EXPECT_EQ(p.width, 32760);
             // Each channel keeps its low eight bits: 511 and -1 both give 255, where clamping
             // would turn -1 into 0. The empty blue keeps the page's 0x0C.
             EXPECT_EQ(p.bgColor.Word(), 0xFFFFFF0Cu);
             EXPECT_TRUE(p.checkerBG);
         }},
        {"<Tolvex><Snaps><Snap name='a' type='radial' x='-3.9' y='2.9'/><Snap name='b' type='fan' rad='1'/>"
         "<Snap type='vanish'><point x='1' y='1'/><point x='2'/><point/><point x='4' y='4'/>"
         "<point x='5' y='5'/><point x='6' y='6'/></Snap><Snap type='curve' ellipse='yes'>"
         "<point x='1'/><point y='2'/></Snap><Snap type='para'/></Snaps></Tolvex>",
         [](const CMangaEngine& p) {
             ASSERT_EQ(p.snaps.size(), 5u);
             // Fractions are cut off towards zero, so -3.9 gives -3 and 2.9 gives 2.
             EXPECT_EQ(p.snaps[0].x, -3);
             EXPECT_EQ(p.snaps[0].y, 2);
             EXPECT_EQ(p.snaps[1].type, 0);
             EXPECT_EQ(p.snaps[1].name, L"b");
             EXPECT_EQ(p.snaps[1].angle, 0.0) << "a ruler of unknown kind takes none of its values";
             // Six points are given and the first four are kept, so the last one is (4, 4). A
             // coordinate that is left out counts as 0, which makes the second point (2, 0).
             EXPECT_EQ(p.snaps[2].vanishCount, 4);
             EXPECT_EQ(p.snaps[2].vanishPoints[1], CVector2<double>(2, 0));
             EXPECT_EQ(p.snaps[2].vanishPoints[3], CVector2<double>(4, 4));
             EXPECT_FALSE(p.snaps[3].closed);
             EXPECT_EQ(p.snaps[3].points, (std::vector<CVector2<double>>{{1, 0}, {0, 2}}));
             EXPECT_EQ(p.snaps[4].angle, 0.0);
         }},
        {"<Tolvex><Guides><Guide/><Guide dir='1' pos='-5.5'/></Guides><ComicGuide/></Tolvex>",
         [](const CMangaEngine& p) {
             ASSERT_EQ(p.guides.size(), 2u);
             EXPECT_EQ(p.guides[0].dir, 0);
             EXPECT_EQ(p.guides[0].pos, 0.0);
             EXPECT_EQ(p.guides[1].pos, -5.5);
             const CMangaComicGuide& g = p.comicGuide;
             // The element's presence alone switches the guide on; its visibility and the spread
             // stay off until their attributes say otherwise.
             EXPECT_TRUE(g.enabled);
             EXPECT_FALSE(g.visible || g.spread);
             EXPECT_EQ(g.outerWidth, 2.0);
             EXPECT_EQ(g.outerHeight, 2.0);
             EXPECT_EQ(g.innerWidth, 1.0);
             EXPECT_EQ(g.innerHeight, 1.0);
             EXPECT_EQ(g.nuritashi, 0.3);
             EXPECT_EQ(g.spineWidth, 0.0);
         }},
    };
    for (const TDefaultCase& c : cases) {
        SCOPED_TRACE(c.xml);
        CMangaEngine page(nullptr, nullptr);
        // The page starts with a colour, a ruler and a guide of its own, so the checks can tell a
        // kept value from a replaced one.
        page.bgColor = Bpp32(0xFF0A0B0C);
        page.snaps = {Snap(L"old", 0)};
        page.guides = {{1, 3}};
        XmlSnippet file(c.xml);
        // Odd as these inputs are, the readers must accept them; the malformed numbers that make a
        // reader fail have their own test.
        ASSERT_TRUE(ReadPage(file.Root(), page));
        if (c.check) c.check(page);
    }
}

// At most ten rulers are kept, in file order, so s0 to s9 stay. The optional last argument
// receives the number passed over, 12 - 10 = 2.
TEST(DocumentPageTree, TwelveSnapsReadTenAndCountTwo) {
    std::string xml = "<Tolvex><Snaps>";
    for (int i = 0; i < 12; ++i) xml += "<Snap name='s" + std::to_string(i) + "'/>";
    XmlSnippet file(xml + "</Snaps></Tolvex>");
    CMangaEngine page(nullptr, nullptr);
    int32_t leftOut = 0;
    ASSERT_TRUE(ReadSnaps(file.Root(), page, &leftOut));
    ASSERT_EQ(page.snaps.size(), 10u);
    EXPECT_EQ(page.snaps.back().name, L"s9");
    EXPECT_EQ(leftOut, 2);
}

// A number must be whole and plain to be accepted. Fractions or hex where an integer is due,
// trailing letters, a decimal comma, nan and inf all fail, and so do numbers out of range:
// 4294967296 is one more than 32 bits can hold, and 1e999 is too large for a double.
TEST(DocumentPageTree, AMalformedNumberFailsTheElementsReader) {
    const char* cases[] = {
        "<Tolvex width='abc'/>",
        "<Tolvex dpi='1.5'/>",
        "<Tolvex bgColorG='0x10'/>",
        "<Tolvex><CreateTime time='12pt'/></Tolvex>",
        "<Tolvex><CreateTime time='4294967296'/></Tolvex>",
        "<Tolvex><UpdateTime rev='nan'/></Tolvex>",
        "<Tolvex><Snaps><Snap type='para' rad='inf'/></Snaps></Tolvex>",
        "<Tolvex><Snaps><Snap type='circle' x='-nan'/></Snaps></Tolvex>",
        "<Tolvex><Snaps><Snap type='curve'><point x='1' y='y'/></Snap></Snaps></Tolvex>",
        "<Tolvex><Snaps><Snap type='vanish'><point x='1e999'/></Snap></Snaps></Tolvex>",
        "<Tolvex><Guides><Guide dir='one'/></Guides></Tolvex>",
        "<Tolvex><Guides><Guide pos='1,5'/></Guides></Tolvex>",
        "<Tolvex><ComicGuide nuritashi='nan'/></Tolvex>",
    };
    for (const char* xml : cases) {
        CMangaEngine page(nullptr, nullptr);
        XmlSnippet file(xml);
        EXPECT_FALSE(ReadPage(file.Root(), page)) << xml;
    }
    // The root is checked whole before the page is re-created.
    CMangaEngine page(nullptr, nullptr);
    page.Initialize(64, 48);
    // The size is good and only the blue channel is malformed, so a width that is still 64 shows
    // that nothing was applied before the whole root had been checked.
    XmlSnippet file("<Tolvex width='100' height='100' bgColorB='x'/>");
    EXPECT_FALSE(ReadRootAttributes(file.Root(), &page));
    EXPECT_EQ(page.width, 64);
}

TEST(DocumentPageTree, ActiveIndexAndThumbSize) {
    XmlSnippet file("<Layers><L active='7'/><L active=''/><L active='x'/><L/></Layers>");
    std::vector<int> actives;
    // The second argument is the answer for an index that is empty, malformed or missing, so here
    // -1 comes from the caller.
    for (auto* e = file.Root()->FirstChildElement(); e; e = e->NextSiblingElement())
        actives.push_back(ReadLayersActive(e, -1));
    EXPECT_EQ(actives, (std::vector<int>{7, -1, -1, -1}));

    int w = 0, h = 0;
    // The longer side becomes 256 and the other follows in proportion: 4961 * 256 / 7016 is about
    // 181.02, giving 181. A smaller page is enlarged in the same way, so 100 by 50 gives 256 by
    // 128.
    ThumbSize(4961, 7016, &w, &h);
    EXPECT_EQ(w, 181);
    EXPECT_EQ(h, 256);
    ThumbSize(100, 50, &w, &h);
    EXPECT_EQ(w, 256);
    EXPECT_EQ(h, 128);
    // In proportion the height would be far below one pixel, so it is held at 1 and the thumbnail
    // never comes out empty.
    ThumbSize(32760, 1, &w, &h);
    EXPECT_EQ(h, 1);
}

} // namespace
} // namespace kiln
