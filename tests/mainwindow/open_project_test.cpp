// The open road: each kind of file by its extension, the guards before reading, what a refused
// file leaves behind (nothing), and the steps after a successful open. Fixtures are made by
// ImageMagick and by our own native writers.
#include "core/base/manga_bench.h"
#include "core/control/progress_hooks.h"
#include "core/engine/manga_engine_cms.h"
#include "core/engine/manga_vector.h"
#include "core/fileio/lock_user.h"
#include "core/fileio/psd_unsupported.h"
#include "core/fileio/vector_layer_save.h"
#include "core/fileio/wqd_open_info.h"
#include "core/text/own_messages.h"
#include "open_fixture.h"

#include <QTest>

#include <regex>

#include <zlib.h>

namespace kiln {
namespace {

using OpenTest = OpenFixture;

// A picture, a brush script and the binary half of a pair would each take a different branch, so
// three identical messages show that the existence check comes ahead of all of them. The text is
// the path, a blank line, then main string 32.
TEST_F(OpenTest, AMissingFileIsReportedBeforeAnyExtensionTest) {
    bool installed = false;
    // The installer only raises a flag, so a script branch reached before the existence check
    // would show up after the loop.
    road.SetBrushScriptInstaller([&](const std::wstring&) { installed = true; });
    for (const char* name : {"gone.png", "gone.bs", "gone.wqdbin"}) {
        // Messages pile up from call to call; clearing them lets the size check count what this
        // one open said.
        services.messages.clear();
        EXPECT_FALSE(road.OpenProject(Path(name), true));
        ASSERT_EQ(services.messages.size(), 1u) << name;
        EXPECT_EQ(LastMessage(), Path(name) + L"\n\n" + MainStr(32));
    }
    EXPECT_FALSE(installed);
    EXPECT_EQ(WindowCount(), 0);
}

// Each picture kind by the layer it becomes; capitals take the lower-case branch.
TEST_F(OpenTest, PicturesOpenAsOneLayerOfTheirDepth) {
    struct Case {
        const char* name;
        const char* command;
        TLayerType layer;
    };
    // The first two rows differ only in the letter case of the extension. Of these pictures only
    // the grey ones become 8 bpp layers; palette, RGB, RGBA, JPEG and flat PSD all widen to 32
    // bpp. The palette picture stacks two 8 x 6 fields and so is 8 x 12, which is why the loop
    // checks the width but not the height.
    const Case cases[] = {
        {"grey.PNG", "convert -size 8x6 gradient: -colorspace Gray -define png:color-type=0 OUT", Layer8bpp},
        {"grey.png", "convert -size 8x6 gradient: -colorspace Gray -define png:color-type=0 OUT", Layer8bpp},
        {"palette.png", "convert -size 8x6 xc:red xc:blue -append -define png:color-type=3 OUT", Layer32bpp},
        {"rgb.png", "convert -size 8x6 xc:red -define png:color-type=2 OUT", Layer32bpp},
        {"rgba.png", "convert -size 8x6 xc:'rgba(0,0,255,0.5)' -define png:color-type=6 OUT", Layer32bpp},
        {"rgb.tif", "convert -size 8x6 xc:red -compress none -type TrueColor -depth 8 OUT", Layer32bpp},
        {"grey.tiff", "convert -size 8x6 xc:gray50 -compress none -type Grayscale -depth 8 OUT", Layer8bpp},
        {"rgb.bmp", "convert -size 8x6 xc:red -type TrueColor BMP3:OUT", Layer32bpp},
        {"photo.jpg", "convert -size 8x6 xc:red OUT", Layer32bpp},
        {"flat.psd", "convert -size 8x6 gradient:red-blue -depth 8 OUT", Layer32bpp},
    };
    for (const Case& c : cases) {
        const std::wstring path = Magick(c.name, c.command);
        services.messages.clear();
        ASSERT_TRUE(road.OpenProject(path, true)) << c.name;
        EXPECT_TRUE(services.messages.empty()) << c.name;
        CFakeDocWindow* window = Last();
        ASSERT_TRUE(window) << c.name;
        // The title is the full path, not the bare file name. The lock is later released under
        // this title, so it has to match the path that was locked.
        EXPECT_EQ(window->Page().title, path);
        EXPECT_TRUE(window->Document().Ready());
        EXPECT_EQ(window->Page().LayerCount(), 1);
        EXPECT_EQ(window->Page().LayerAt(0)->type, c.layer) << c.name;
        EXPECT_EQ(window->Page().width, 8) << c.name;
        EXPECT_EQ(Recent().front(), path);
        EXPECT_EQ(host.config.LastOpenFile, path);
    }
}

// Relies on the ICC file being installed at the path given in the command; without it there is no
// profile to embed and the first half cannot hold.
TEST_F(OpenTest, APngKeepsItsIccProfile) {
    const std::wstring with = Magick(
        "icc.png", "convert -size 4x4 xc:red -profile /usr/share/color/icc/ghostscript/rommrgb.icc OUT");
    // Stripping every profile makes the second picture a true negative, whatever ImageMagick would
    // embed by default.
    const std::wstring without = Magick("plain.png", "convert -size 4x4 xc:red +profile '*' OUT");
    ASSERT_TRUE(road.OpenProject(with, true));
    EXPECT_TRUE(Last()->Page().cmsPart->HasProfileRGB());
    ASSERT_TRUE(road.OpenProject(without, true));
    EXPECT_FALSE(Last()->Page().cmsPart->HasProfileRGB());
}

TEST_F(OpenTest, NativeDocumentsOpenNamedByTheirXmlPart) {
    const std::wstring wqm = WriteWqm("page.wqm");
    ASSERT_TRUE(road.OpenProject(wqm, true));
    EXPECT_EQ(Last()->Page().LayerCount(), 2);
    EXPECT_EQ(Last()->Page().title, wqm);

    // WriteWqd returns the path of the XML half and puts the binary half beside it. The open below
    // is given the binary half, yet title and recent entry must carry the XML path, so that a pair
    // has one name whichever half was chosen.
    const std::wstring wqd = WriteWqd("pair.wqd");
    const std::wstring binary = Path("pair.wqdbin");
    ASSERT_TRUE(road.OpenProject(binary, true));
    EXPECT_EQ(Last()->Page().LayerCount(), 2);
    EXPECT_EQ(Last()->Page().title, wqd);
    EXPECT_EQ(Recent().front(), wqd);
}

TEST_F(OpenTest, APairWithoutItsBinaryPartNamesThatPartOnly) {
    const std::wstring wqd = WriteWqd("pair.wqd");
    // The XML half is still whole, so the refusal can only come from the binary half that is gone.
    std::filesystem::remove(files / "pair.wqdbin");
    EXPECT_FALSE(road.OpenProject(wqd, true));
    ASSERT_EQ(services.messages.size(), 1u);
    // The path in the message is the missing half, not the file the caller asked for.
    EXPECT_EQ(LastMessage(), MainStr(43) + L"\n\n" + Path("pair.wqdbin"));
    EXPECT_EQ(WindowCount(), 0);
}

// A document that opens without all it holds says what is missing, whichever part was opened.
TEST_F(OpenTest, ADocumentOpenedShortSaysWhatItLeftOut) {
    const std::wstring wqd = WriteWqd("pair.wqd");
    // Twelve snaps, s0 to s11, go into the file and the message expected below counts 2 left out,
    // so ten are taken: 12 - 10 = 2.
    std::string snaps = "<Snaps>";
    for (int i = 0; i < 12; ++i) snaps += "<Snap name=\"s" + std::to_string(i) + "\"/>";
    const std::string xml = test::ReadText(files / "pair.wqd");
    // The pattern matches the empty Snaps element of the written document. Were it written
    // otherwise, nothing would be replaced and the message check below would fail.
    test::WriteText(files / "pair.wqd",
                    std::regex_replace(xml, std::regex("<Snaps\\s*/>"), snaps + "</Snaps>"));
    // Leaving snaps out does not fail the open: the call returns true and the message comes on
    // top. It names the XML half although the binary half was opened.
    ASSERT_TRUE(road.OpenProject(Path("pair.wqdbin"), true));
    EXPECT_EQ(LastMessage(), OwnStr(OwnSnapsLeftOut) + L"2\n\n" + wqd);
}

// No window, no recent entry, no LastOpenFile and no lock for a file no reader takes whole.
TEST_F(OpenTest, ARefusedFileLeavesNothingBehind) {
    // With locking off no lock file would be written at all, and the check for a leftover one in
    // the loop would prove nothing.
    lock.enabled = true;
    const std::wstring cutPng = Magick("cut.png", "convert -size 64x64 xc:red +noise Random OUT");
    // Random noise hardly compresses, so half of the file means that a good part of the pixel data
    // is gone while the header stays whole.
    std::filesystem::resize_file(files / "cut.png", std::filesystem::file_size(files / "cut.png") / 2);
    const std::wstring cutBmp = Magick("cut.bmp", "convert -size 64x64 xc:red -type TrueColor BMP3:OUT");
    // At 24 bits a pixel, a row of 64 takes 192 bytes. After the 54 bytes of headers, 200 bytes
    // leave 146, less than a single row.
    std::filesystem::resize_file(files / "cut.bmp", 200);
    // Two kinds of refusal are mixed here: known extensions over broken contents, and an unknown
    // extension. The picture.foo entry is a sound PNG, so good contents do not make up for an
    // extension that is not known.
    const std::wstring paths[] = {
        Write("bad.psd", "8BPS this is not a photoshop file"),
        Write("bad.wqm", "not a document"),
        Write("bad.vov", "<VL><broken"),
        Write("x.foo", "anything"),
        Magick("picture.foo", "convert -size 4x4 xc:red png:OUT"),
        // Sixteen bits a channel: the TIFF reader answers true but reads nothing.
        Magick("deep.tif", "convert -size 8x6 xc:red -compress none -type TrueColor -depth 16 OUT"),
        cutPng,
        cutBmp,
    };
    for (const std::wstring& path : paths) {
        services.messages.clear();
        EXPECT_FALSE(road.OpenProject(path, true));
        ASSERT_EQ(services.messages.size(), 1u);
        // A vector layer file says why it did not read.
        const std::wstring reason = path.ends_with(L".vov") ? L"\n" + OwnStr(OwnVectorNotXml) : L"";
        // The reason sits on the line straight after main string 34; the blank line and the path
        // follow it. For the other kinds the reason is empty and the text closes up.
        EXPECT_EQ(LastMessage(), MainStr(34) + reason + L"\n\n" + path);
        EXPECT_FALSE(std::filesystem::exists(path + L".lock"));
    }
    EXPECT_EQ(WindowCount(), 0);
    EXPECT_TRUE(Recent().empty());
    EXPECT_TRUE(host.config.LastOpenFile.empty());
}

// A sound file in a form the reader does not take says what that form is; the next damaged file
// is "Failed to read the file" again.
// The signature and header of an RGB PNG of the given size; no reader gets past the header of
// one larger than a page, and ImageMagick refuses to make one.
std::string PngHeader(uint32_t width, uint32_t height) {
    // The checksum of a PNG chunk covers its type and its data but not its length, so type and
    // data are gathered here first and the length is put in front only afterwards. Sides are
    // written high byte first: 40000 is 0x9C40 and becomes 00 00 9C 40.
    std::string chunk = "IHDR";
    for (const uint32_t side : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8) chunk += char((side >> shift) & 0xFF);
    // The explicit length is needed because the literal holds zero bytes; without it the string
    // would end at the first of them. The values are 8 bits a channel, colour type 2 for RGB, and
    // zero for compression, filter and interlace.
    chunk += std::string("\x08\x02\x00\x00\x00", 5);
    const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(chunk.data()), uInt(chunk.size()));
    // The length field says 13: four bytes for each side and the five above, without the four of
    // the type. It too needs its size spelled out, as it begins with zero bytes.
    std::string png = "\x89PNG\r\n\x1a\n" + std::string("\x00\x00\x00\x0d", 4) + chunk;
    for (int shift = 24; shift >= 0; shift -= 8) png += char((crc >> shift) & 0xFF);
    return png;
}

// The damaged file comes after the two unsupported ones, so a reason remembered from an earlier
// PSD and not reset would appear in its message.
TEST_F(OpenTest, ASoundFileNotReadNamesWhatIsNotSupported) {
    const std::wstring deep = Magick("deep.psd", "convert -size 8x6 xc:red OUT"); // 16 bits a channel
    const std::wstring zip = Magick("zip.psd", "convert -size 8x6 xc:red -depth 8 -compress Zip OUT");
    const std::wstring bad = Write("bad.psd", "8BPS this is not a photoshop file");
    // Wider than any page: refused by its header's size before a row is read.
    const std::wstring wide = Write("wide.png", PngHeader(40000, 3));
    // For the oversized PNG the message adds the size found in the header to brush string 24. The
    // two PSD texts come from the same function the program uses, each with its own reason.
    const std::pair<std::wstring, std::wstring> cases[] = {
        {wide, BrushStr(24) + L" (40000 x 3)"},
        {deep, PSDUnsupportedText(TPSDUnsupported::Depth16)},
        {zip, PSDUnsupportedText(TPSDUnsupported::ZipChannel)},
        {bad, MainStr(34)},
    };
    for (const auto& [path, text] : cases) {
        services.messages.clear();
        EXPECT_FALSE(road.OpenProject(path, true));
        ASSERT_EQ(services.messages.size(), 1u);
        EXPECT_EQ(LastMessage(), text + L"\n\n" + path);
    }
    EXPECT_EQ(WindowCount(), 0);
}

// The capital extension must still be known as a script. The result is false even though the
// installer ran, since no document was opened.
TEST_F(OpenTest, ABrushScriptIsInstalledAndOpensNothing) {
    std::wstring installed;
    road.SetBrushScriptInstaller([&](const std::wstring& path) { installed = path; });
    // Locking is on and a lock file lies beside the script. A script that went through the lock
    // check would bring up a question, and the empty message list shows that it does not.
    lock.enabled = true;
    const std::wstring script = Write("round.BS", "-- script");
    Write("round.BS.lock", "\x41\0");
    EXPECT_FALSE(road.OpenProject(script, true));
    EXPECT_EQ(installed, script);
    EXPECT_TRUE(services.messages.empty());
    EXPECT_TRUE(Recent().empty());
}

TEST_F(OpenTest, AProjectOpensThroughTheProjectWindowOnly) {
    // As long as no opener is set, a project is refused with the same text as an unreadable file.
    const std::wstring project = Write("book.wqms", "<Project/>");
    EXPECT_FALSE(road.OpenProject(project, true));
    EXPECT_EQ(services.messages, std::vector<std::wstring>{MainStr(34) + L"\n\n" + project});
    std::wstring opened;
    // Once set, the opener receives the path and its answer becomes the result of OpenProject.
    // This one makes no window, so the count at the end shows that the road adds none itself.
    road.SetProjectOpener([&](const std::wstring& path, bool) {
        opened = path;
        return true;
    });
    EXPECT_TRUE(road.OpenProject(project, true));
    EXPECT_EQ(opened, project);
    EXPECT_EQ(WindowCount(), 0);
}

// Without lock files the question rests on the documents already open in this program. Cancel
// leaves the one window alone; OK opens the same file a second time, in a second window.
TEST_F(OpenTest, WithLockingOffAnOpenDocumentAsksFirst) {
    const std::wstring path = Magick("a.png", "convert -size 4x4 xc:red OUT");
    ASSERT_TRUE(road.OpenProject(path, true));
    services.messages.clear();
    services.answer = DA_Cancel;
    EXPECT_FALSE(road.OpenProject(path, true));
    EXPECT_EQ(LastMessage(), path + L"\n\n" + MainStr(33));
    EXPECT_EQ(WindowCount(), 1);
    services.answer = DA_OK;
    EXPECT_TRUE(road.OpenProject(path, true));
    EXPECT_EQ(WindowCount(), 2);

    // Another letter case is another file to this test.
    const std::wstring upper = Magick("A.png", "convert -size 4x4 xc:red OUT");
    // The prepared answer is still OK, so the open would succeed even if it had asked. Only the
    // empty message list shows that no question came up.
    services.messages.clear();
    EXPECT_TRUE(road.OpenProject(upper, true));
    EXPECT_TRUE(services.messages.empty());

    // The binary half of an open pair is that pair.
    const std::wstring wqd = WriteWqd("pair.wqd");
    ASSERT_TRUE(road.OpenProject(wqd, true));
    services.answer = DA_Cancel;
    EXPECT_FALSE(road.OpenProject(Path("pair.wqdbin"), true));
    // The pair is recognised by its XML name, but the question shows the path as it was handed in,
    // here the binary half.
    EXPECT_EQ(LastMessage(), Path("pair.wqdbin") + L"\n\n" + MainStr(33));
}

TEST_F(OpenTest, WithLockingOnALockFileNamesItsHolder) {
    // No window holds this file, so the question can come only from the lock file beside it.
    lock.enabled = true;
    const std::wstring path = Magick("a.png", "convert -size 4x4 xc:red OUT");
    // "Ann" in UTF-16 with one stray byte after it.
    Write("a.png.lock", std::string("A\0n\0n\0!", 7));
    services.answer = DA_Cancel;
    EXPECT_FALSE(road.OpenProject(path, true));
    // Seven bytes make three characters of two bytes each; the odd last byte is dropped instead of
    // spoiling the name. Unlike the question for an open document, the text comes first here and
    // the holder after it.
    EXPECT_EQ(LastMessage(), MainStr(6) + L"\n\n" + L"Ann");
    EXPECT_EQ(WindowCount(), 0);

    // OK opens the file in spite of the lock and takes the lock over: the file is rewritten with
    // our own user name.
    services.answer = DA_OK;
    EXPECT_TRUE(road.OpenProject(path, true));
    // The lock is now ours.
    EXPECT_EQ(ReadLockUser(files / "a.png.lock"), lock.user);
}

// The file holds 5000 characters in 10000 bytes, more than the limit. Reading stops at
// kMaxLockFileBytes, and as each character takes two bytes, half that many come out.
TEST_F(OpenTest, ALockFileIsReadUpTo4KiB) {
    std::string bytes;
    for (int i = 0; i < 5000; ++i) bytes += std::string("x\0", 2);
    Write("big.lock", bytes);
    EXPECT_EQ(ReadLockUser(files / "big.lock"), std::wstring(kMaxLockFileBytes / 2, L'x'));
    // A surrogate pair is one character.
    Write("emoji.lock", std::string("\x3D\xD8\x00\xDE", 4));
    // The bytes are the units D83D and DE00, low byte first. Joined they give 0x10000 + (0x3D <<
    // 10) + 0x200 = 0x1F600, one wchar_t where that type is 32 bits wide.
    EXPECT_EQ(ReadLockUser(files / "emoji.lock"), std::wstring(1, wchar_t(0x1F600)));
    // A lock file that is not there reads as an empty name, not as an error.
    EXPECT_EQ(ReadLockUser(files / "none.lock"), L"");
}

// Both halves must lead to one lock. If each half had a lock of its own name, the same pair could
// be opened twice without a question.
TEST_F(OpenTest, APairOpenedThroughItsBinaryPartIsLockedUnderItsXmlName) {
    lock.enabled = true;
    const std::wstring wqd = WriteWqd("pair.wqd");
    ASSERT_TRUE(road.OpenProject(Path("pair.wqdbin"), true));
    EXPECT_TRUE(std::filesystem::exists(wqd + L".lock"));
    EXPECT_FALSE(std::filesystem::exists(Path("pair.wqdbin.lock")));
    // Opened again through either half, the pair's lock is found.
    services.answer = DA_Cancel;
    EXPECT_FALSE(road.OpenProject(Path("pair.wqdbin"), true));
    // The holder named is our own user: with locking on, a lock taken by this program asks just as
    // a foreign one does.
    EXPECT_EQ(services.messages.back(), MainStr(6) + L"\n\n" + lock.user);
    services.answer = DA_OK;
    // The window's release at close, under its title, takes it away.
    host.LockRelease(Last()->Page().title);
    EXPECT_FALSE(std::filesystem::exists(wqd + L".lock"));
}

// The second argument governs only the recent list and LastOpenFile. Lock and title do not depend
// on it, so a file opened this way is still guarded against a second open.
TEST_F(OpenTest, WithoutRememberNothingIsListedButTheLockIsTaken) {
    lock.enabled = true;
    const std::wstring path = Magick("a.png", "convert -size 4x4 xc:red OUT");
    ASSERT_TRUE(road.OpenProject(path, false));
    EXPECT_TRUE(Recent().empty());
    EXPECT_TRUE(host.config.LastOpenFile.empty());
    EXPECT_TRUE(std::filesystem::exists(path + L".lock"));
    EXPECT_EQ(Last()->Page().title, path);
}

TEST_F(OpenTest, TheTimingReportOfALayerlessRecordHasSixLines) {
    std::vector<std::wstring> lines;
    road.SetDebugLog([&](const std::wstring& line) { lines.push_back(line); });
    // The Extract and MM times come from the shared bench, not from the record. Opens made earlier
    // in the same process may have left times there, so it is cleared before zeros are expected.
    MangaBench().ClearWqm();
    road.OpenWqmLog(CWQDOpenInfo());
    const std::vector<std::wstring> expected = {L"Extract: 0 ms", L"MM: 0 ms", L"Extract + MM: 0 ms", L"",
                                                L"Total: 0 ms",   L""};
    EXPECT_EQ(lines, expected);

    lines.clear();
    // Each layer adds one line after the first blank one, so two layers make 6 + 2 = 8 lines and
    // move the total from index 4 to index 6.
    CWQDOpenInfo record;
    record.layerNames = {L"Ink", L"Tone"};
    // Five thousand million does not fit in 32 bits, whose largest value is 4294967295. Both the
    // layer line and the sum, 5000000007, must therefore be kept in 64 bits.
    record.layerTimes = {5000000000ull, 7};
    road.OpenWqmLog(record);
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[4], L"Layer [Ink] 5000000000 ms");
    EXPECT_EQ(lines[6], L"Total: 5000000007 ms");
}

TEST_F(OpenTest, OfThreeDroppedFilesTheDeclinedSecondIsSkipped) {
    const std::wstring first = Magick("1.png", "convert -size 4x4 xc:red OUT");
    const std::wstring second = Magick("2.png", "convert -size 4x4 xc:red OUT");
    const std::wstring third = Magick("3.png", "convert -size 4x4 xc:red OUT");
    // Only 2.png has a lock file, so the Cancel prepared below meets a single question, the one
    // for the second file.
    lock.enabled = true;
    Write("2.png.lock", std::string("B\0", 2));
    services.answer = DA_Cancel;
    road.OpenDroppedFiles({first, second, third});
    // A declined file ends its own open but not the list: the third still opens, and the windows
    // follow the order of the drop.
    ASSERT_EQ(WindowCount(), 2);
    EXPECT_EQ(windows[0]->Document().Title(), first);
    EXPECT_EQ(windows[1]->Document().Title(), third);
}

} // namespace
} // namespace kiln

namespace kiln {
namespace {

TEST_F(OpenTest, AMissingFaceIsListedOnce) {
    std::unique_ptr<CMangaEngine> page = AM()->CreateCore(64, 48, Layer32bpp, 600);
    int index = 0;
    CMangaLayer* vectors = page->AddLayerVector(&index, false);
    // One of these two faces has to be installed, or there is no present face to set against the
    // missing one.
    ASSERT_TRUE(fonts.FontExists(L"DejaVu Sans") || fonts.FontExists(L"Noto Sans CJK JP"));
    const std::wstring present = fonts.FontExists(L"DejaVu Sans") ? L"DejaVu Sans" : L"Noto Sans CJK JP";
    // The missing face is used twice with a present one between, so the check must drop repeats
    // that do not follow each other directly.
    for (const wchar_t* face : {L"No Such Face Tolvex", present.c_str(), L"No Such Face Tolvex"}) {
        CMangaVector* text = page->AddVector(vectors, 0);
        text->m_prop.m_type = VectorText;
        text->m_text.font = face;
    }
    // With the setting off the page is just as short of a face, but nothing is said.
    host.config.FontCaution = false;
    road.FontCaution(*page);
    EXPECT_TRUE(services.messages.empty());
    host.config.FontCaution = true;
    road.FontCaution(*page);
    // Each missing face stands on a line of its own, closed by a line break, after the heading and
    // a blank line. The present face is not listed.
    EXPECT_EQ(services.messages, std::vector<std::wstring>{MainStr(30) + L"\n\nNo Such Face Tolvex\n"});
    EXPECT_TRUE(road.LackFont(*page));
}

} // namespace
} // namespace kiln

namespace kiln {
namespace {

TEST_F(OpenTest, AVectorLayerFileOpensAtItsOwnSize) {
    std::unique_ptr<CMangaEngine> page = AM()->CreateCore(120, 90, LayerVector, 300);
    // The size stored in the file is the one passed here. The sides differ, so a reader that
    // swapped width and height would be caught by the checks below.
    ASSERT_TRUE(SaveVectorLayer(120, 90, page->ActiveLayer(), files / "shapes.vov"));
    ASSERT_TRUE(road.OpenProject(Path("shapes.vov"), true));
    EXPECT_EQ(Last()->Page().width, 120);
    EXPECT_EQ(Last()->Page().height, 90);
    EXPECT_EQ(Last()->Page().LayerAt(0)->type, LayerVector);
    EXPECT_EQ(Last()->Page().title, Path("shapes.vov"));
}

TEST_F(OpenTest, AGreyPsdAsksWhetherToIgnoreColour) {
    const std::wstring grey = Magick("grey.psd", "convert -size 8x6 gradient: -colorspace Gray -depth 8 OUT");
    services.answer = DA_Yes;
    ASSERT_TRUE(road.OpenProject(grey, true));
    // Guards the front() that follows, which must not be called on an empty list. Only the first
    // message is compared, so later ones would not disturb the test.
    ASSERT_FALSE(services.messages.empty());
    EXPECT_EQ(services.messages.front(), MainStr(21));
    EXPECT_EQ(Last()->Page().LayerCount(), 1);
}

} // namespace
} // namespace kiln

namespace kiln {
namespace {

// A file handed over while another is read (by a second start) opens once the read has ended, in
// a window of its own.
TEST_F(OpenTest, DuringAReadAHandedOverFileWaits) {
    const std::wstring first = Magick("a.png", "convert -size 8x6 xc:red OUT");
    const std::wstring second = Magick("b.png", "convert -size 8x6 xc:blue OUT");
    CProgressDuringRead progress;
    // Starts as true so that a callback that never ran would fail the check below, just like a
    // hand-over that opened at once.
    bool handedOver = true;
    // This call comes from inside the read of the first file. It returns false straight away,
    // although the file is kept and opened later, so false does not mean refused here.
    progress.duringRead = [&] { handedOver = road.OpenProject(second, true); };
    SetProgressWindow(&progress);
    ASSERT_TRUE(road.OpenProject(first, true));
    EXPECT_FALSE(handedOver);
    ASSERT_EQ(WindowCount(), 1);
    // The waiting file opens from the event loop, which qWaitFor keeps running for up to five
    // seconds. Right after the first open there is still only one window.
    EXPECT_TRUE(QTest::qWaitFor([&] { return WindowCount() == 2; }, 5000));
    // The progress object lives on this test's stack, so the global hook has to be cleared before
    // the test returns.
    SetProgressWindow(nullptr);
    ASSERT_EQ(windows.size(), 2u);
    EXPECT_EQ(windows[1]->Document().Title(), second);
}

// Whatever the kind of file and however far its reader came, a Cancel leaves the program as it
// was: no window, no message, no recent entry, no lock, and the document already open untouched.
TEST_F(OpenTest, ACancelledReadOpensNothingAndSaysNothing) {
    // Opened while locking is still off, so this document has no lock file of its own.
    const std::wstring kept = Magick("kept.png", "convert -size 8x6 xc:red OUT");
    ASSERT_TRUE(road.OpenProject(kept, true));
    // The address is kept so that the end of the test can tell the same page left in place from an
    // equal one made anew.
    const CMangaEngine* keptPage = &Last()->Page();
    lock.enabled = true;
    std::unique_ptr<CMangaEngine> shapes = AM()->CreateCore(120, 90, LayerVector, 300);
    ASSERT_TRUE(SaveVectorLayer(120, 90, shapes->ActiveLayer(), files / "shapes.vov"));
    WriteWqd("pair.wqd");
    const std::wstring paths[] = {
        WriteWqm("page.wqm"),
        Path("pair.wqdbin"),
        Path("shapes.vov"),
        Magick("flat.psd", "convert -size 8x6 gradient:red-blue -depth 8 OUT"),
        Magick("rgb.tif", "convert -size 8x6 xc:red -compress none -type TrueColor -depth 8 OUT"),
        Magick("rgb.png", "convert -size 8x6 xc:red OUT"),
        Magick("rgb.bmp", "convert -size 8x6 xc:red -type TrueColor BMP3:OUT"),
        Magick("photo.jpg", "convert -size 8x6 xc:red OUT"),
    };
    CCancelledProgress progress;
    SetProgressWindow(&progress);
    for (const std::wstring& path : paths) {
        services.messages.clear();
        // Counts the reads so far; a reader that took the cancel for a failure and handed over to
        // another would raise the count by two.
        const int reads = progress.reads;
        EXPECT_FALSE(road.OpenProject(path, true)) << path;
        EXPECT_TRUE(services.messages.empty()) << path;
        // One read, not a second try by the automatic loader.
        EXPECT_EQ(progress.reads, reads + 1) << path;
        EXPECT_FALSE(std::filesystem::exists(path + L".lock")) << path;
    }
    // The hook must go before the second pass, where nothing may cancel any more.
    SetProgressWindow(nullptr);
    EXPECT_TRUE(progress.cancellable);
    ASSERT_EQ(WindowCount(), 1);
    EXPECT_EQ(&Last()->Page(), keptPage);
    EXPECT_EQ(keptPage->LayerCount(), 1);
    EXPECT_EQ(Recent(), std::vector<std::wstring>{kept});
    EXPECT_EQ(host.config.LastOpenFile, kept);

    // Untold, each opens.
    for (const std::wstring& path : paths) EXPECT_TRUE(road.OpenProject(path, true)) << path;
    // The same eight files now all open, 1 + 8 = 9 windows, so it was the cancel and not a damaged
    // file that stopped them before.
    EXPECT_EQ(WindowCount(), 1 + int(std::size(paths)));
}

} // namespace
} // namespace kiln
