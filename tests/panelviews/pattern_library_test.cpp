/*
 * Drives the pattern library on real folders in a temporary directory and checks the result code,
 * the returned list and the files left on disk. Groups are addressed by their index in the latest
 * listing, so a test makes its folders, lists them and then asks for paths or works on patterns.
 * Listing a group's patterns also writes the thumbnail and loop pictures that the later rename,
 * move and delete checks look for. Some checks run ImageMagick's convert and identify, which must
 * be installed.
 */
#include "core/panelviews/pattern_library.h"

#include "core/base/path_text.h"
#include "core/image/image32.h"
#include "core/image/png_save.h"
#include "core/panelviews/pattern_files.h"
#include "core/panelviews/pattern_pictures.h"
#include "tests/base/artist_names.h"
#include "tests/base/test_files.h"
#include "tests/image/picture_test_util.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace kiln {
namespace {

namespace fs = std::filesystem;
using test::Quoted;
using test::RunCommand;

// Channels stand in the order blue, green, red, alpha, so opaque red has its 255 in third place.
constexpr TBpp32 kRed{0, 0, 255, 255};
constexpr TBpp32 kBlue{255, 0, 0, 255};

// ASSERT_TRUE needs a function returning void and leaves just this helper: the failure is
// recorded, but the calling test runs on.
void SavePicture(const fs::path& path, int w, int h, TBpp32 colour) {
    CImage32 picture(w, h);
    picture.Fill(colour);
    ASSERT_TRUE(SavePng32(path, &picture, nullptr, nullptr));
}

// A library with one group "g" already listed.
struct LibraryFixture {
    test::TempFolder dir;
    // Members are built in declaration order and the library's path comes from dir, so dir has to
    // stay declared first.
    CPatternLibrary library{dir / "pattern"};
    std::vector<CTextureInfo> patterns;
    fs::path group;

    LibraryFixture() {
        library.CreateTextureFolder(L"g", true);
        library.ListUpTextureFolder(false);
        // Read after the listing, because the index refers to the listed groups. The path stays
        // usable in tests that list again, where g may no longer be at index 0.
        group = library.TextureFolder(0);
    }
};

// Sorted so that no test depends on the order in which a folder is read. Capitals sort before
// small letters, which puts Brick.JPG ahead of brick.jpg.
std::vector<std::wstring> Names(const std::vector<CTextureInfo>& patterns) {
    std::vector<std::wstring> names;
    for (const CTextureInfo& p : patterns) names.push_back(p.fileName);
    std::sort(names.begin(), names.end());
    return names;
}

TEST(PatternFilesTest, NamesOfPicturesAndPatterns) {
    // The last dot becomes an underscore and .png is added, so brick.jpg and brick.png get
    // separate pictures. Earlier dots stay, as in a.b_PSD.png, and a name with no extension still
    // gets the underscore.
    EXPECT_EQ(Texture2Tmp(L"brick.jpg"), L"brick_jpg.png");
    EXPECT_EQ(Texture2Tmp(L"brick.png"), L"brick_png.png");
    EXPECT_EQ(Texture2Tmp(L"wall"), L"wall_.png");
    EXPECT_EQ(Texture2Tmp(L"a.b.PSD"), L"a.b_PSD.png");
    // Case does not matter, and the last extension decides: a.png.bak is refused, and so is a bare
    // png, which has no dot.
    for (const char* name : {"a.bmp", "a.JPG", "a.jpeg", "a.Png", "a.psd"})
        EXPECT_TRUE(IsPatternFile(name)) << name;
    for (const char* name : {"a.tga", "a.tif", "a.txt", "png", "a.png.bak"})
        EXPECT_FALSE(IsPatternFile(name)) << name;
    // A group name has to be a single folder name: empty text, the two dot names and anything
    // holding a separator or a colon are refused.
    for (const wchar_t* name : {L"", L".", L"..", L"a/b", L"a\\b", L"a:b"})
        EXPECT_FALSE(IsGoodGroupName(name));
    EXPECT_TRUE(IsGoodGroupName(L"--"));
}

TEST(PatternLibraryTest, FirstStartMakesTheFourGroupsWithTheirPictureFolders) {
    test::TempFolder dir;
    CPatternLibrary library(dir / "pattern");
    // Passing true on an empty library creates the starting groups. The folder order is not fixed,
    // hence the sort before comparing.
    library.ListUpTextureFolder(true);
    std::vector<std::wstring> groups = library.Groups();
    std::sort(groups.begin(), groups.end());
    EXPECT_EQ(groups, (std::vector<std::wstring>{L"--", L"A", L"B", L"C"}));
    for (const char* name : {"--", "A", "B", "C"}) {
        EXPECT_TRUE(fs::is_directory(dir.path() / "pattern" / name / "thumb")) << name;
        EXPECT_TRUE(fs::is_directory(dir.path() / "pattern" / name / "loop")) << name;
    }
    // A later start finds them and makes no others; a group outside the list has no folder.
    library.ListUpTextureFolder(true);
    EXPECT_EQ(library.Groups().size(), 4u);
    // Four groups have indexes 0 to 3, so 4 is the first one past the end.
    EXPECT_TRUE(library.TextureFolder(4).empty());
    EXPECT_TRUE(library.TextureFolder(-1).empty());
    EXPECT_FALSE(library.CreateTextureFolder(L"..", true));
    EXPECT_FALSE(library.CreateTextureFolder(L"a/b", true));
}

// The pictures as ImageMagick reads them: thumbnails 50 x 50 and loops 256 x 128, with alpha.
TEST(PatternLibraryTest, ListingMakesEachPatternsPicturesNamedAfterItsExtension) {
    LibraryFixture f;
    // The three names differ only in extension or case, so this needs a file system that keeps
    // Brick.JPG and brick.jpg apart; otherwise the third command would overwrite the first file.
    RunCommand("convert -size 40x30 xc:red " + Quoted(f.group / "brick.jpg") +
               " && convert -size 12x9 xc:blue " + Quoted(f.group / "brick.png") +
               " && convert -size 5x5 xc:green " + Quoted(f.group / "Brick.JPG"));
    test::WriteText(f.group / "skip.tga", "no reader");
    test::WriteText(f.group / "notes.txt", "text");
    test::WriteText(f.group / "broken.png", "not a png");
    ASSERT_TRUE(f.library.ListUpTexture(0, &f.patterns));
    // The listing goes by extension, not content: broken.png is an entry although it cannot be
    // read, while the .tga and .txt files are left out.
    EXPECT_EQ(Names(f.patterns),
              (std::vector<std::wstring>{L"Brick.JPG", L"brick.jpg", L"brick.png", L"broken.png"}));
    for (const char* picture : {"brick_jpg.png", "brick_png.png", "Brick_JPG.png"}) {
        EXPECT_EQ(RunCommand("identify -format '%w %h %[channels]' " + Quoted(f.group / "thumb" / picture)),
                  "50 50 srgba")
            << picture;
        EXPECT_EQ(RunCommand("identify -format '%w %h %[channels]' " + Quoted(f.group / "loop" / picture)),
                  "256 128 srgba")
            << picture;
    }
    // A pattern that does not read gets no pictures and shows empty ones.
    EXPECT_FALSE(fs::exists(f.group / "thumb" / "broken_png.png"));
    // The loop repeats the pattern from the top-left corner.
    for (const CTextureInfo& p : f.patterns) {
        if (p.fileName == L"broken.png") {
            // The empty picture is 1 pixel wide, where a made thumbnail would be 50.
            EXPECT_EQ(p.thumbnail.width, 1);
        } else if (p.fileName == L"brick.png") {
            // This is the loop's last pixel. Tiles of 12 x 9 do not divide 256 x 128 evenly: 21
            // tiles reach x = 252 and 14 reach y = 126, so the pixel lies in a cut-off tile and
            // shows that the tiling runs to the edge.
            EXPECT_EQ(p.loop.PixelGetNC(255, 127), kBlue);
            EXPECT_EQ(p.loop.width, 256);
        }
    }
}

TEST(PatternLibraryTest, AnExistingPictureStaysWhenItsPatternChanged) {
    LibraryFixture f;
    SavePicture(f.group / "p.png", 8, 8, kRed);
    ASSERT_TRUE(f.library.ListUpTexture(0, &f.patterns));
    // Bytes are compared rather than the mere presence of the file, so a thumbnail written again
    // from the blue pattern would be noticed.
    const auto thumb = test::ReadBytes(f.group / "thumb" / "p_png.png");
    SavePicture(f.group / "p.png", 8, 8, kBlue);
    ASSERT_TRUE(f.library.ListUpTexture(0, &f.patterns));
    EXPECT_EQ(test::ReadBytes(f.group / "thumb" / "p_png.png"), thumb);
    // The loop in the list comes from the kept picture file, so it is still red while p.png itself
    // is now blue.
    EXPECT_EQ(f.patterns[0].loop.PixelGetNC(0, 0), kRed);
}

// The fitted picture sits centred, its frame of black at half opacity on its outer pixels.
TEST(PatternPicturesTest, ThumbnailFitsCentresAndFrames) {
    // Fitting 1000 pixels into 50 scales the width to 0.05, which has to be held at one pixel for
    // anything to show.
    CImage32 tall(1, 1000);
    tall.Fill(kRed);
    CImage32 thumb;
    MakeThumb(tall, &thumb);
    ASSERT_EQ(thumb.width, 50);
    // The 1 x 50 picture at x = 25, its frame running from x = 25 to 26.
    EXPECT_EQ(thumb.PixelGetNC(24, 10).a, 0);
    EXPECT_EQ(thumb.PixelGetNC(25, 10).a, 255);
    // Black at half opacity over opaque red leaves red near 127. At x = 26 there is nothing
    // beneath the frame, so its own colour and alpha of 128 remain.
    EXPECT_LT(thumb.PixelGetNC(25, 10).r, 200);
    EXPECT_EQ(thumb.PixelGetNC(26, 10), (TBpp32{0, 0, 0, 128}));
    EXPECT_EQ(thumb.PixelGetNC(27, 10).a, 0);

    CImage32 small(10, 10);
    small.Fill(kRed);
    // One blue pixel in the last corner shows where the enlargement passes from source pixel 8 to
    // 9.
    small.PixelSetDA(9, 9, kBlue, 255);
    MakeThumb(small, &thumb);
    // Enlarged by nearest pixel (a 16.16 step of 0.2, truncated): the last source pixel covers
    // the last four; the frame is the thumbnail's outer edge.
    EXPECT_EQ(thumb.PixelGetNC(46, 46), kBlue);
    EXPECT_EQ(thumb.PixelGetNC(45, 45), kRed);
    // Corners and edge middles are sampled. Red and blue are summed because 49, 49 lies on the
    // blue pixel and the others on red; darkened by half, either comes to about 127.
    for (const auto& [x, y] : {std::pair{0, 0}, {49, 49}, {0, 25}, {49, 25}, {25, 0}, {25, 49}}) {
        EXPECT_EQ(thumb.PixelGetNC(x, y).a, 255) << x << "," << y;
        EXPECT_LT(thumb.PixelGetNC(x, y).r + thumb.PixelGetNC(x, y).b, 200) << x << "," << y;
    }
}

TEST(PatternLibraryTest, AddCopiesTheFileOnceAndRefusesATakenName) {
    LibraryFixture f;
    SavePicture(f.dir / "stone.png", 6, 6, kRed);
    CImage32 picture;
    ASSERT_TRUE(OpenImage(&picture, f.dir / "stone.png"));
    // The decoded picture and the path are passed separately: the path names the file to copy, and
    // its file name becomes the name in the group.
    EXPECT_EQ(f.library.AddTexture(0, picture, f.dir / "stone.png", &f.patterns), TPatternResult::Done);
    ASSERT_EQ(f.patterns.size(), 1u);
    EXPECT_EQ(f.patterns[0].path, PathText(f.group / "stone.png"));
    EXPECT_EQ(RunCommand("identify -format '%w %h' " + Quoted(f.group / "thumb" / "stone_png.png")), "50 50");

    // Another file of the same name leaves the group as it was.
    fs::create_directory(f.dir / "other");
    SavePicture(f.dir / "other" / "stone.png", 9, 9, kBlue);
    const auto kept = test::ReadBytes(f.group / "stone.png");
    // The name alone decides: this file differs in size and colour from the one in the group and
    // is still refused.
    EXPECT_EQ(f.library.AddTexture(0, picture, f.dir / "other" / "stone.png", &f.patterns),
              TPatternResult::NameTaken);
    EXPECT_EQ(f.patterns.size(), 1u);
    EXPECT_EQ(test::ReadBytes(f.group / "stone.png"), kept);

    // A copy that fails adds nothing, not even pictures.
    EXPECT_EQ(f.library.AddTexture(0, picture, f.dir / "gone.png", &f.patterns), TPatternResult::Failed);
    EXPECT_EQ(f.patterns.size(), 1u);
    EXPECT_FALSE(fs::exists(f.group / "gone.png"));
    EXPECT_FALSE(fs::exists(f.group / "thumb" / "gone_png.png"));
}

TEST(PatternLibraryTest, RenameChecksTheNameAndTakesThePicturesAlong) {
    LibraryFixture f;
    SavePicture(f.group / "a.png", 4, 4, kRed);
    SavePicture(f.group / "b.png", 4, 4, kBlue);
    ASSERT_TRUE(f.library.ListUpTexture(0, &f.patterns));
    // Found by name because the order is not fixed, and copied so that the entry keeps its old
    // path after the rename, which the last check relies on.
    const CTextureInfo a = *std::find_if(f.patterns.begin(), f.patterns.end(),
                                         [](const CTextureInfo& p) { return p.fileName == L"a.png"; });
    struct Case {
        std::wstring stem;
        int message;
        bool ok;
    } cases[] = {{L"a", 1, false}, {L"b", 1, false}, {L"x/y", 0, false}, {L"", 0, false}, {L"c", -1, true}};
    // A pattern's own name counts as taken, just like b. Message 1 goes with a taken name, 0 with
    // a bad one and -1 with a name that can be used.
    for (const Case& c : cases) {
        const CPatternLibrary::TRenameState state = CPatternLibrary::RenameState(&a, c.stem);
        // Narrowed character by character for the failure text, which works because these stems
        // are plain ASCII.
        EXPECT_EQ(state.message, c.message) << std::string(c.stem.begin(), c.stem.end());
        EXPECT_EQ(state.ok, c.ok) << std::string(c.stem.begin(), c.stem.end());
    }
    EXPECT_FALSE(CPatternLibrary::RenameState(nullptr, L"c").ok);

    EXPECT_EQ(f.library.RenameTexture(a, L"b"), TPatternResult::NameTaken);
    // Accepting this stem would put the file outside its group folder.
    EXPECT_EQ(f.library.RenameTexture(a, L"../escape"), TPatternResult::BadName);
    EXPECT_TRUE(fs::exists(f.group / "a.png"));
    EXPECT_EQ(f.library.RenameTexture(a, L"c"), TPatternResult::Done);
    EXPECT_FALSE(fs::exists(f.group / "a.png"));
    EXPECT_TRUE(fs::exists(f.group / "c.png"));
    EXPECT_TRUE(fs::exists(f.group / "thumb" / "c_png.png"));
    EXPECT_TRUE(fs::exists(f.group / "loop" / "c_png.png"));
    EXPECT_FALSE(fs::exists(f.group / "thumb" / "a_png.png"));
    // The entry's file is gone now: a second rename fails and changes nothing.
    EXPECT_EQ(f.library.RenameTexture(a, L"d"), TPatternResult::Failed);
    EXPECT_FALSE(fs::exists(f.group / "d.png"));
}

// Group folders and pattern files of every name: listed, added, renamed and moved with the
// bytes of their names, their pictures beside them.
TEST(PatternLibraryTest, EveryNameKeepsItsBytes) {
    for (const test::TArtistName& name : test::ArtistNames()) {
        SCOPED_TRACE(name.what);
        test::TempFolder dir;
        // A pattern's "thumb" picture adds "_png.png" to its name: keep within 255 bytes.
        const std::string stem = name.bytes.substr(0, 240);
        fs::create_directories(dir / "pattern" / stem);
        CPatternLibrary library{dir / "pattern"};
        library.ListUpTextureFolder(false);
        ASSERT_EQ(library.Groups().size(), 1u);
        // The final empty part gives the expected path a trailing separator. Path comparison
        // counts it, so without it the two would differ.
        EXPECT_EQ(library.TextureFolder(0), dir / "pattern" / stem / "");
        ASSERT_TRUE(library.CreateTextureFolder(PathText(fs::path(stem + "2")), true));
        library.ListUpTextureFolder(false);
        // Two groups may be listed in either order. This finds the one holding the pattern, and 1
        // - own is then the other.
        const int own = library.Groups()[0] == PathText(fs::path(stem)) ? 0 : 1;

        SavePicture(dir / (stem + ".png"), 6, 6, kRed);
        CImage32 picture;
        ASSERT_TRUE(OpenImage(&picture, dir / (stem + ".png")));
        std::vector<CTextureInfo> patterns;
        ASSERT_EQ(library.AddTexture(own, picture, dir / (stem + ".png"), &patterns), TPatternResult::Done);
        EXPECT_TRUE(fs::exists(dir / "pattern" / stem / (stem + ".png")));
        EXPECT_TRUE(fs::exists(dir / "pattern" / stem / "thumb" / (stem + "_png.png")));

        // The first byte is replaced, not added to, so the length limit still holds. If that byte
        // began a multibyte character, the rest is no longer valid text and still has to come
        // through unchanged.
        ASSERT_EQ(library.RenameTexture(patterns[0], PathText(fs::path("x" + stem.substr(1)))),
                  TPatternResult::Done);
        const fs::path renamed = dir / "pattern" / stem / ("x" + stem.substr(1) + ".png");
        EXPECT_TRUE(fs::exists(renamed));
        // Listed again because the entry passed to the rename may still hold the old path, and the
        // move below needs the current one.
        ASSERT_TRUE(library.ListUpTexture(own, &patterns));
        ASSERT_EQ(patterns.size(), 1u);
        EXPECT_EQ(patterns[0].path, PathText(renamed));
        EXPECT_EQ(library.MoveTexture(patterns[0], 1 - own), TPatternResult::Done);
        EXPECT_TRUE(fs::exists(dir / "pattern" / (stem + "2") / renamed.filename()));
    }
}

TEST(PatternLibraryTest, MoveRefusesATakenNameAndLeavesNoPicturesBehind) {
    LibraryFixture f;
    f.library.CreateTextureFolder(L"h", true);
    f.library.ListUpTextureFolder(false);
    // The second group may be listed before the first, so both indexes are worked out from the
    // known path.
    const int g = f.library.TextureFolder(0) == f.group ? 0 : 1, h = 1 - g;
    SavePicture(f.group / "p.png", 4, 4, kRed);
    SavePicture(f.library.TextureFolder(h) / "q.png", 4, 4, kBlue);
    SavePicture(f.group / "q.png", 4, 4, kRed);
    // This listing makes the pictures for p and q in the first group, so the checks below can tell
    // moved pictures from ones never made.
    ASSERT_TRUE(f.library.ListUpTexture(g, &f.patterns));
    for (const CTextureInfo& p : f.patterns) {
        const TPatternResult expected =
            p.fileName == L"q.png" ? TPatternResult::NameTaken : TPatternResult::Done;
        EXPECT_EQ(f.library.MoveTexture(p, h), expected);
    }
    EXPECT_TRUE(fs::exists(f.library.TextureFolder(h) / "p.png"));
    EXPECT_FALSE(fs::exists(f.group / "p.png"));
    EXPECT_FALSE(fs::exists(f.group / "thumb" / "p_png.png"));
    EXPECT_FALSE(fs::exists(f.group / "loop" / "p_png.png"));
    EXPECT_TRUE(fs::exists(f.group / "q.png"));
    // A refused move keeps the pictures as well as the file.
    EXPECT_TRUE(fs::exists(f.group / "thumb" / "q_png.png"));
}

TEST(PatternLibraryTest, DeleteRemovesFileAndPicturesOrNothing) {
    LibraryFixture f;
    SavePicture(f.group / "p.png", 4, 4, kRed);
    ASSERT_TRUE(f.library.ListUpTexture(0, &f.patterns));
    std::vector<CTextureInfo> stale = f.patterns;
    // Only the entry's path is changed; p.png itself stays. The failed delete must then keep the
    // entry in the list.
    stale[0].path = PathText(f.group / "missing.png");
    EXPECT_EQ(f.library.DeleteTexture(&stale, 0), TPatternResult::Failed);
    EXPECT_EQ(stale.size(), 1u);
    // The list has one entry, so index 1 is past its end. Both failures come before the real
    // delete, which empties the list.
    EXPECT_EQ(f.library.DeleteTexture(&f.patterns, 1), TPatternResult::Failed);
    EXPECT_EQ(f.library.DeleteTexture(&f.patterns, 0), TPatternResult::Done);
    EXPECT_TRUE(f.patterns.empty());
    EXPECT_FALSE(fs::exists(f.group / "p.png"));
    EXPECT_FALSE(fs::exists(f.group / "thumb" / "p_png.png"));
    EXPECT_FALSE(fs::exists(f.group / "loop" / "p_png.png"));
}

TEST(PatternLibraryTest, OnlyTheFirst64GroupsAreRemembered) {
    // No folder is listed here: positions are remembered by group index alone.
    CPatternLibrary library("unused");
    library.Remember(0, 3, 40);
    library.Remember(63, 2, 10);
    // Slots run from 0 to 63. Index 64 is ignored, and recalling it gives zeros instead of the 5
    // and 5 passed in.
    library.Remember(64, 5, 5);
    EXPECT_EQ(library.Recall(0).index, 3);
    EXPECT_EQ(library.Recall(0).scroll, 40);
    EXPECT_EQ(library.Recall(63).index, 2);
    EXPECT_EQ(library.Recall(64).index, 0);
    EXPECT_EQ(library.Recall(64).scroll, 0);
}

} // namespace
} // namespace kiln
