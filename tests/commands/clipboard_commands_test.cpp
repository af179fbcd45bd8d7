// Copy, cut and paste through an in-memory clipboard: what goes there from each kind of layer,
// where a paste lands, the question about the opacity of other programs' pictures, and the copy
// record shared by every page.
#include "commands/command_fixture.h"
#include "commands/fake_clipboard.h"
#include "core/base/system_services.h"
#include "core/commands/clipboard_commands.h"

#include <gtest/gtest.h>

namespace kiln {
namespace {

using test::CFakeClipboard;
using test::CommandFixture;

// Answers every message box with `answer` and counts the questions.
class CAnsweringServices : public CSystemServices {
public:
    // The object registers itself as the system services for as long as it lives, and its
    // destructor registers null so that no pointer to a dead object stays behind. Only the object
    // registered last receives the questions, so keep one alive at a time.
    CAnsweringServices() { NSetSystemServices(this); }
    ~CAnsweringServices() override { NSetSystemServices(nullptr); }
    // The caption and the dialog type are dropped. The text and buttons are those of the latest
    // question only, so they mean something only once asked is above 0.
    TDialogAnswer MessageBox(const std::wstring&, const std::wstring& t, TDialogType,
                             TDialogButton b) override {
        ++asked;
        text = t;
        buttons = b;
        return answer;
    }
    bool ChooseColor(uint32_t*) override { return false; }
    std::filesystem::path ChooseFolder(const std::wstring&) override { return {}; }
    std::vector<NRECT> Monitors() override { return {}; }

    TDialogAnswer answer = DA_No;
    int asked = 0;
    std::wstring text;
    TDialogButton buttons = DB_OK;
};

// A round soft selection: 255 within radius 20 of (100, 80), 128 out to radius 30.
void SelectSoftDisc(CommandFixture& f) {
    // Writes straight into the active mask without clearing it first, so the disc is exact only on
    // a selection that was empty before.
    CMangaSelect* select = f.page.ActiveSelect();
    for (int y = 40; y < 130; ++y)
        for (int x = 60; x < 140; ++x) {
            // Squared distances avoid a root: (100, 54) gives 26 * 26 = 676, above 400 but within
            // 900, so it gets 128. (72, 52) gives 784 + 784 = 1568 and stays unselected. The
            // checks of the copied picture use these two points.
            const int d2 = (x - 100) * (x - 100) + (y - 80) * (y - 80);
            if (d2 <= 30 * 30) select->m_image.PixelSet(x, y, Bpp8(d2 <= 20 * 20 ? 255 : 128));
        }
    select->m_type = SelectShape;
    select->OnUpdate();
}

TEST(CopyTest, ASoftSelectionGivesItsBoundsMaskedAndPastesBackOnTheSameSpot) {
    CommandFixture f;
    CFakeClipboard clipboard;
    CMangaLayer* layer = f.Add(Layer32bpp);
    CommandFixture::Paint32(layer, NRECT(0, 0, 256, 256), 0xFF336699);
    SelectSoftDisc(f);
    // Counted after the layer and the selection are set up, so that the comparison below sees the
    // copy alone.
    const int records = f.undo.m_count;
    EventCopy(&f.event);
    EXPECT_EQ(f.undo.m_count, records) << "a copy changes nothing";
    ASSERT_EQ(clipboard.depth, 32);
    // The bounds of the painted mask: the disc of radius 30.
    EXPECT_EQ(clipboard.picture32.width, 61);
    // Both edges count: columns 70 to 130 and rows 50 to 110 make 61 pixels each way, not 60.
    EXPECT_EQ(clipboard.picture32.height, 61);
    EXPECT_EQ(f.system.copyX, 70);
    EXPECT_EQ(f.system.copyY, 50);
    EXPECT_TRUE(f.system.IsCopySource(&f.page));
    const CImage32& p = clipboard.picture32;
    // Picture coordinates are page coordinates less the copy position (70, 50), so (30, 30) is the
    // disc's centre at (100, 80).
    EXPECT_EQ(p.PixelGetNC(30, 30).Word(), 0xFF336699u) << "the middle whole";
    // This is page point (100, 54) in the ring of 128. The range leaves room for rounding around
    // half of 255; the exact value is kept to compare with the pasted pixel.
    const uint8_t soft = p.PixelGetNC(30, 4).a;
    EXPECT_TRUE(soft > 100 && soft < 155) << "the soft ring half erased: " << int(soft);
    // The mask lowers the alpha only. The blue of 0x336699 stays whole, so the colour is not
    // multiplied by the alpha.
    EXPECT_EQ(p.PixelGetNC(30, 4).b, 0x99);
    EXPECT_EQ(p.PixelGetNC(2, 2).a, 0) << "outside the disc nothing";

    // Pasted into the same page it lies where it came from.
    EXPECT_EQ(EventPaste(&f.event), 0x9A0);
    const CMangaLayer* pasted = f.page.ActiveLayer();
    // The paste makes a new layer and activates it. Were the active layer still the source, the
    // pixel checks below would read the original picture.
    ASSERT_NE(pasted, layer);
    EXPECT_EQ(pasted->img32.PixelGet(100, 80).Word(), 0xFF336699u);
    EXPECT_EQ(pasted->img32.PixelGet(100, 54).a, soft);
    EXPECT_EQ(pasted->img32.PixelGet(72, 52).a, 0);
    EXPECT_EQ(pasted->img32.AllocatedRectDetail(), NRECT(70, 50, 61, 61));
    EXPECT_EQ(f.undo.NextUndo()->m_label, "Paste (32bpp)");

    // Into another page it lands at the corner.
    CommandFixture other;
    // The second page shares the first one's system and so its copy record, which still names
    // f.page as the source. The position (70, 50) therefore must not apply here.
    other.event.SetSystem(&f.system);
    other.Add(Layer32bpp);
    EXPECT_EQ(EventPaste(&other.event), 0x9A0);
    EXPECT_EQ(other.page.ActiveLayer()->img32.AllocatedRectDetail(), NRECT(0, 0, 61, 61));
}

TEST(CopyTest, WithoutASelectionTheWholeLayerGoesAtTheCorner) {
    CommandFixture f;
    CFakeClipboard clipboard;
    // A stale position, so that the 0 expected below can only have been written by the copy.
    f.system.copyX = 33;
    CommandFixture::Paint8(f.Add(Layer8bpp), NRECT(10, 20, 30, 40), 200);
    EventCopy(&f.event);
    ASSERT_EQ(clipboard.depth, 8);
    // The size is that of the layer, not of the 30 x 40 painted area, and the painted pixel keeps
    // its page position.
    EXPECT_EQ(clipboard.picture8.width, 256);
    EXPECT_EQ(clipboard.picture8.height, 256);
    EXPECT_EQ(clipboard.picture8.PixelGet(10, 20).v, 200);
    EXPECT_EQ(f.system.copyX, 0);

    // A 1-bit layer goes as ink, through a selection by its own rule.
    CMangaLayer* ink = f.Add(Layer1bpp);
    CommandFixture::Paint1(ink, NRECT(0, 0, 100, 100));
    f.Select(NRECT(50, 60, 10, 5));
    EventCopy(&f.event);
    ASSERT_EQ(clipboard.depth, 1);
    EXPECT_EQ(clipboard.picture1.width, 10);
    // The last pixel of the 10 x 5 picture is page point (59, 64), which lies in the inked square.
    EXPECT_EQ(clipboard.picture1.PixelGet(9, 4).v, 1);
}

TEST(CopyTest, ATextLayerGoesWholeWhateverTheSelection) {
    CommandFixture f;
    CFakeClipboard clipboard;
    CMangaLayer* text = f.Add(LayerText);
    // The text picture is smaller than the page and lies clear of the selection at (100, 100), so
    // a width of 40 can be mistaken neither for the page's 256 nor for the selection's 10.
    text->img32.Resize(40, 20);
    text->img32.PixelSet(5, 5, Bpp32(0xFF000000));
    f.Select(NRECT(100, 100, 10, 10));
    EventCopy(&f.event);
    ASSERT_EQ(clipboard.depth, 32);
    EXPECT_EQ(clipboard.picture32.width, 40);
    EXPECT_EQ(clipboard.picture32.PixelGetNC(5, 5).Word(), 0xFF000000u);
    EXPECT_EQ(f.system.copyX, 0);
}

TEST(CopyTest, FoldersAndThePageGoAsTheirComposite) {
    CommandFixture f;
    CFakeClipboard clipboard;
    f.BuildBase();
    f.Select(NRECT(64, 64, 8, 8));
    // BuildBase leaves layer 5 active; the folder is layer 4. It has no painting of its own here,
    // so the colour at (64, 64) must come from its member at (60, 60, 30, 30).
    f.page.SetActive(4);
    EventCopy(&f.event);
    ASSERT_EQ(clipboard.depth, 32);
    EXPECT_EQ(clipboard.picture32.width, 8);
    EXPECT_EQ(clipboard.picture32.PixelGetNC(0, 0).Word(), 0xFFC03020u) << "the folder's member";

    f.Select(NRECT(150, 40, 4, 4));
    // The folder is still active but has nothing at (150, 40). The green can only come from
    // compositing the whole page, whichever layer is active.
    EventCopyCombined(&f.event);
    EXPECT_EQ(clipboard.picture32.width, 4);
    EXPECT_EQ(clipboard.picture32.PixelGetNC(1, 1).Word(), 0xFF00AA00u) << "the top layer";
    EXPECT_EQ(f.system.copyX, 150);
}

TEST(CopyTest, AVectorLayerPlacesNothingAndKeepsThePosition) {
    CommandFixture f;
    CFakeClipboard clipboard;
    f.AddVectorLayer();
    f.system.copyX = 12;
    // The resolution is recorded even though nothing is placed, while the position set above
    // survives. The two parts of the copy record are written independently.
    f.page.SetDpi(350);
    EventCopy(&f.event);
    EXPECT_EQ(clipboard.placed, 0);
    EXPECT_EQ(f.system.copyX, 12);
    EXPECT_EQ(f.system.copyDpi, 350);
}

struct TQuestionCase {
    const char* name;
    bool ours;
    uint8_t alpha;
    TDialogAnswer answer;
    // How many questions are expected, not an input; pastedAlpha is the other expected result.
    int asked;
    uint8_t pastedAlpha;
};

TEST(PasteTest, OnlyAnotherProgramsPictureAsksAboutItsOpacity) {
    // An opaque foreign picture still asks, so the question depends on where the picture came from
    // and not on its alpha. In the last row the answer No would give 255 if it were asked for; 100
    // shows that it was not.
    const TQuestionCase cases[] = {
        {"foreign, No", false, 100, DA_No, 1, 255},
        {"foreign, Yes", false, 100, DA_Yes, 1, 100},
        {"foreign and opaque, Yes", false, 255, DA_Yes, 1, 255},
        {"ours", true, 100, DA_No, 0, 100},
    };
    for (const TQuestionCase& c : cases) {
        SCOPED_TRACE(c.name);
        CommandFixture f;
        CFakeClipboard clipboard;
        // Made anew for each case, so the count starts at 0 every time.
        CAnsweringServices services;
        services.answer = c.answer;
        f.Add(Layer32bpp);
        CImage32 picture(20, 10);
        picture.Fill(TBpp32{10, 20, 30, c.alpha});
        clipboard.Foreign(picture);
        // Has to follow Foreign, which resets ours to false.
        clipboard.ours = c.ours;
        EXPECT_EQ(EventPaste(&f.event), 0x9A0);
        EXPECT_EQ(services.asked, c.asked);
        if (c.asked) {
            EXPECT_EQ(services.text, L"Keep the opacity?");
            EXPECT_EQ(services.buttons, DB_YesNo);
        }
        const TBpp32 pasted = f.page.ActiveLayer()->img32.PixelGet(19, 9);
        EXPECT_EQ(pasted.a, c.pastedAlpha);
        EXPECT_EQ(pasted.r, 30);
    }
}

TEST(PasteTest, AnotherProgramsPictureLandsAtTheCornerEvenOnTheCopySource) {
    CommandFixture f;
    CFakeClipboard clipboard;
    CommandFixture::Paint32(f.Add(Layer32bpp), NRECT(0, 0, 256, 256), 0xFF000000);
    f.Select(NRECT(90, 70, 10, 10));
    EventCopy(&f.event);
    // Makes sure the page is recorded with a position other than the corner; otherwise the landing
    // at (0, 0) below would prove nothing.
    ASSERT_EQ(f.system.copyX, 90);
    CImage32 picture(5, 5);
    picture.Fill(Bpp32(0xFFFF0000));
    // Replaces the picture but leaves the copy record alone, so the paste has to ask the clipboard
    // whose picture it is before using the position.
    clipboard.Foreign(picture);
    EventPaste(&f.event);
    EXPECT_EQ(f.page.ActiveLayer()->img32.AllocatedRectDetail(), NRECT(0, 0, 5, 5));
}

TEST(PasteTest, NoPictureNoPaste) {
    CommandFixture f;
    CFakeClipboard clipboard;
    f.Add(Layer32bpp);
    const int layers = f.page.LayerCount();
    // A new fake has depth 0 and reports no image. The paste answers 0 and adds no layer, not even
    // an empty one.
    EXPECT_EQ(EventPaste(&f.event), 0);
    EXPECT_EQ(f.page.LayerCount(), layers);
}

TEST(CutTest, TheSelectedPixelsGoToTheClipboardAndUndoBringsThemBack) {
    CommandFixture f;
    CFakeClipboard clipboard;
    CMangaLayer* layer = f.Add(Layer32bpp);
    CommandFixture::Paint32(layer, NRECT(0, 0, 256, 256), 0xFF204080);
    f.page.SetDpi(350);
    f.Select(NRECT(30, 40, 20, 10));
    // Taken after the resolution and the selection are set, so undoing the single cut must lead
    // back to exactly this state.
    const test::TPageDump before = f.Dump();
    EXPECT_EQ(EventCut(&f.event), 0x121);
    EXPECT_EQ(f.undo.NextUndo()->m_label, "Cut");
    ASSERT_EQ(clipboard.depth, 32);
    EXPECT_EQ(clipboard.picture32.width, 20);
    EXPECT_EQ(clipboard.picture32.PixelGetNC(19, 9).Word(), 0xFF204080u);
    EXPECT_EQ(layer->img32.PixelGet(30, 40).a, 0);
    // The column just left of the selection, which begins at x 30, guards against erasing one
    // pixel too many.
    EXPECT_EQ(layer->img32.PixelGet(29, 40).a, 255);
    EXPECT_EQ(f.system.copyX, 30);
    // The cut records the resolution it was cut at, as a copy does.
    EXPECT_EQ(f.system.copyDpi, 350);
    f.Undo();
    EXPECT_EQ(f.Dump(), before);

    // Ink leaves 8- and 1-bit layers alike.
    CMangaLayer* density = f.Add(Layer8bpp);
    CommandFixture::Paint8(density, NRECT(0, 0, 100, 100), 90);
    // The selection (30, 40, 20, 10) made for the first cut still applies: (35, 45) lies inside
    // and is emptied, (60, 60) is painted but outside and stays.
    EXPECT_EQ(EventCut(&f.event), 0x121);
    EXPECT_EQ(clipboard.depth, 8);
    EXPECT_EQ(clipboard.picture8.PixelGet(0, 0).v, 90);
    EXPECT_EQ(density->img8.PixelGet(35, 45).v, 0);
    EXPECT_EQ(density->img8.PixelGet(60, 60).v, 90);
}

TEST(CutTest, TextAndFolderLayersAnswerButKeepEverything) {
    for (TLayerType type : {LayerText, LayerFolder}) {
        CommandFixture f;
        CFakeClipboard clipboard;
        f.Add(type);
        f.Select(NRECT(30, 40, 20, 10));
        const int records = f.undo.m_count;
        const test::TPageDump before = f.Dump();
        // The same answer as a real cut, so 0x121 alone does not tell a caller that pixels were
        // removed.
        EXPECT_EQ(EventCut(&f.event), 0x121) << type;
        EXPECT_EQ(f.undo.m_count, records);
        EXPECT_EQ(clipboard.placed, 0);
        EXPECT_EQ(f.Dump(), before);
    }
}

TEST(CutTest, WithoutASelectionNothingIsCutButThePageBecomesTheSource) {
    CommandFixture f;
    CFakeClipboard clipboard;
    CommandFixture::Paint32(f.Add(Layer32bpp), NRECT(0, 0, 50, 50), 0xFF000000);
    f.system.copyX = 44;
    const test::TPageDump before = f.Dump();
    // Unlike the text and folder case this answers 0, yet the page is still recorded as the copy
    // source. The position keeps its earlier 44.
    EXPECT_EQ(EventCut(&f.event), 0);
    EXPECT_EQ(f.Dump(), before);
    EXPECT_EQ(clipboard.placed, 0);
    EXPECT_TRUE(f.system.IsCopySource(&f.page));
    EXPECT_EQ(f.system.copyX, 44);
}

TEST(CutTest, PixelsThatCannotReachTheClipboardStay) {
    CommandFixture f;
    CFakeClipboard clipboard;
    // Every placing now returns false. A cut that erased without heeding that result would lose
    // the pixels, since the clipboard has no copy of them.
    clipboard.accept = false;
    CommandFixture::Paint32(f.Add(Layer32bpp), NRECT(0, 0, 50, 50), 0xFF000000);
    f.Select(NRECT(10, 10, 10, 10));
    const int records = f.undo.m_count;
    const test::TPageDump before = f.Dump();
    EXPECT_EQ(EventCut(&f.event), 0);
    EXPECT_EQ(f.Dump(), before);
    EXPECT_EQ(f.undo.m_count, records);
}

TEST(CutTest, ALockedLayerKeepsItsPixels) {
    CommandFixture f;
    CFakeClipboard clipboard;
    CMangaLayer* layer = f.Add(Layer32bpp);
    CommandFixture::Paint32(layer, NRECT(0, 0, 50, 50), 0xFF000000);
    // Locked before the dump, so that the comparison shows only what the cut does. The refusal
    // covers the clipboard as well: nothing is placed.
    layer->prop.locked = true;
    f.Select(NRECT(10, 10, 10, 10));
    const test::TPageDump before = f.Dump();
    EXPECT_EQ(EventCut(&f.event), 0);
    EXPECT_EQ(f.Dump(), before);
    EXPECT_EQ(clipboard.placed, 0);
}

TEST(AddImageTest, APictureFileLandsAtTheCopyPositionOfItsOwnPageOnly) {
    CommandFixture f;
    CFakeClipboard clipboard;
    f.Add(Layer32bpp);
    // The record is filled by hand, without a copy, because EventAddImage takes its picture from
    // the argument and needs only the source page and the position.
    f.system.SetCopySource(&f.page);
    f.system.copyX = 40;
    f.system.copyY = 30;
    CImage8 picture(10, 10);
    picture.Fill(TBpp8{77});
    EventAddImage(&f.event, &picture, "Add 8bpp Image");
    EXPECT_EQ(f.page.ActiveLayer()->type, Layer8bpp);
    EXPECT_EQ(f.page.ActiveLayer()->img8.AllocatedRectDetail(), NRECT(40, 30, 10, 10));
    EXPECT_EQ(f.undo.NextUndo()->m_label, "Add 8bpp Image");

    // With no page as the source the same picture goes to (0, 0) instead of (40, 30): a position
    // counts only together with its page.
    f.system.SetCopySource(nullptr);
    EventAddImage(&f.event, &picture, "Add 8bpp Image");
    EXPECT_EQ(f.page.ActiveLayer()->img8.AllocatedRectDetail(), NRECT(0, 0, 10, 10));
}

} // namespace
} // namespace kiln
