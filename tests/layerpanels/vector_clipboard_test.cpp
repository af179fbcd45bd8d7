// Copying, cutting and pasting vector objects by reference: the record stays valid only while
// its source layer keeps its object count, a cut pastes once and moves its objects, and a cut
// whose flags are gone (an undo rebuilt the layer) pastes nothing.
#include "app/layerpanels/vector_clipboard.h"

#include "app/layerpanels/vector_read_text.h"
#include "core/engine/manga_undo_apply.h"
#include "core/engine/manga_vector.h"
#include "mainwindow/answering_services.h"
#include "tests/layerpanels/plain_page.h"

#include <gtest/gtest.h>

#include <memory>

namespace kiln {
namespace {

// A page with one vector layer whose objects can be told apart after copying and moving, because
// each carries its number in the line width.
struct ClipDocument : test::PlainPage {
    explicit ClipDocument(uint32_t id, int objects) : serial(id) {
        layer = Add(LayerVector);
        AddObjects(objects);
    }
    void AddObjects(int n) {
        for (int i = 0; i < n; ++i) {
            // Taken before the object is added, so numbering goes on across calls: three objects
            // get 100, 101 and 102, and a later AddObjects(1) gives 103. Only an append to an
            // unchanged layer keeps tags unique.
            const int tag = layer->vectors.count();
            CMangaVector* v = layer->vectors.add();
            v->m_prop.m_type = VectorRect;
            v->m_prop.m_lineWidth = 100 + tag; // which object this is
        }
    }
    std::vector<int> Tags() const {
        std::vector<int> tags;
        for (int i = 0; i < layer->vectors.count(); ++i)
            tags.push_back(layer->vectors[i]->m_prop.m_lineWidth);
        return tags;
    }
    std::vector<int> Selected() const {
        std::vector<int> on;
        for (int i = 0; i < layer->vectors.count(); ++i)
            if (layer->vectors.selected(i)) on.push_back(i);
        return on;
    }
    void Select(std::initializer_list<int> indexes) {
        layer->vectors.clear_selection();
        for (int i : indexes) layer->vectors.set_selected(i, true);
    }
    // The entry points into this object, so the document must stay in place for as long as the
    // host lists it or has it active.
    TVectorClipDocument Clip() { return {serial, &page, &undo}; }

    uint32_t serial;
    // Points into the page and goes stale when an undo rebuilds the layers; fetch it again from
    // the page before reading tags after an undo.
    CMangaLayer* layer = nullptr;
};

// The clipboard as this program sees it: the record bytes while it owns them.
struct FakeHost : CVectorClipHost {
    std::vector<TVectorClipDocument> Documents() const override { return documents; }
    TVectorClipDocument Active() const override { return active; }
    // Answers false and leaves both outputs untouched unless a record was written and is still
    // owned. Tests clear `owned` to play another program taking the clipboard, while the bytes
    // themselves stay.
    bool ReadRecord(TClipboardHeader* h, std::vector<uint8_t>* p) const override {
        if (!owned || !hasRecord) return false;
        *h = header;
        *p = payload;
        return true;
    }
    bool WriteRecord(const TClipboardHeader& h, const std::vector<uint8_t>& p, bool) override {
        header = h;
        payload = p;
        hasRecord = owned = true;
        return true;
    }
    void AfterPaste() override { ++pastes; }
    void CutStateChanged() override {}

    std::vector<TVectorClipDocument> documents;
    TVectorClipDocument active;
    TClipboardHeader header;
    std::vector<uint8_t> payload;
    bool hasRecord = false;
    bool owned = false;
    int pastes = 0;
};

// Member order matters: the clipboard is built on the host, so the host comes first. The
// destructor body runs before the members go, so the global services pointer is reset while the
// services still exist.
struct ClipWorld {
    ClipWorld() { NSetSystemServices(&services); }
    ~ClipWorld() { NSetSystemServices(nullptr); }
    void Open(ClipDocument& d) { host.documents.push_back(d.Clip()); }
    void Activate(ClipDocument& d) { host.active = d.Clip(); }

    CAnsweringServices services;
    FakeHost host;
    CVectorClipboard clipboard{host};
};

TEST(VectorClipboard, ACopyOfThreeObjectsIsTheirReferenceRecord) {
    ClipWorld w;
    ClipDocument a(41, 5);
    w.Open(a);
    w.Activate(a);
    // Selected out of order on purpose: the record below lists the indexes ascending, as 0, 2, 4.
    a.Select({4, 0, 2});
    ASSERT_TRUE(w.clipboard.SetClipboardCopy());
    EXPECT_EQ(w.host.header.marker, kClipMarkerVectorCopy);
    EXPECT_EQ(w.host.header.payloadSize, 28);
    // Seven little-endian 32-bit numbers, 7 * 4 = 28 bytes: the document's serial 41, a 0, the
    // layer's object count 5, the number of objects copied 3, then their indexes 0, 2 and 4.
    const std::vector<uint8_t> expected = {41, 0, 0, 0, 0, 0, 0, 0, 5, 0, 0, 0, 3, 0,
                                           0,  0, 0, 0, 0, 0, 2, 0, 0, 0, 4, 0, 0, 0};
    EXPECT_EQ(w.host.payload, expected);
    EXPECT_TRUE(w.clipboard.ClipboardIsVector());
    w.host.owned = false; // another program (or another copy of ours) took the clipboard
    EXPECT_FALSE(w.clipboard.ClipboardIsVector());
}

TEST(VectorClipboard, ACopyPastesAgainAndAgainSelectingEachPaste) {
    ClipWorld w;
    ClipDocument a(1, 3), b(2, 0);
    w.Open(a);
    w.Open(b);
    w.Activate(a);
    a.Select({0, 2});
    ASSERT_TRUE(w.clipboard.SetClipboardCopy());
    w.Activate(b);
    ASSERT_TRUE(w.clipboard.PasteClipboard());
    // Indexes in the target layer, not the source: objects 0 and 2 of `a` land at 0 and 1 of the
    // empty `b`.
    EXPECT_EQ(b.Selected(), (std::vector<int>{0, 1}));
    ASSERT_TRUE(w.clipboard.PasteClipboard());
    EXPECT_EQ(b.Tags(), (std::vector<int>{100, 102, 100, 102}));
    // The second paste appends after the first and takes the selection over from it; the active
    // object is the first of the new ones.
    EXPECT_EQ(b.Selected(), (std::vector<int>{2, 3}));
    EXPECT_EQ(b.layer->vectors.active(), 2);
    EXPECT_EQ(b.NewestLabel(), "Paste Vector");
    EXPECT_EQ(a.Tags(), (std::vector<int>{100, 101, 102}));
    EXPECT_TRUE(w.clipboard.ClipboardIsVector());
}

TEST(VectorClipboard, ACutPastedIntoItsOwnLayerMovesItOnceAndUndoesAsOneStep) {
    ClipWorld w;
    ClipDocument a(1, 3);
    w.Open(a);
    w.Activate(a);
    a.Select({1});
    ASSERT_TRUE(w.clipboard.SetClipboardCut());
    // Cutting only flags the object; it stays in the layer until a paste takes it away.
    EXPECT_TRUE(a.layer->vectors[1]->m_prop.m_cut);
    ASSERT_TRUE(w.clipboard.PasteClipboard());
    // The pasted 101 goes to the end and the flagged original leaves the middle.
    EXPECT_EQ(a.Tags(), (std::vector<int>{100, 102, 101}));
    EXPECT_EQ(a.NewestLabel(), "Cut/Paste Vector");
    EXPECT_FALSE(w.clipboard.PasteClipboard());
    EXPECT_EQ(a.Tags(), (std::vector<int>{100, 102, 101}));
    EXPECT_FALSE(w.clipboard.ClipboardIsVector());

    int kind = -1;
    // A single step has to bring back the original and remove the pasted object together, or the
    // order 100, 101, 102 would not return.
    UndoRedoAct(UndoStep, nullptr, &a.page, &a.undo, &kind);
    a.layer = a.page.ActiveLayer();
    EXPECT_EQ(a.Tags(), (std::vector<int>{100, 101, 102}));
}

TEST(VectorClipboard, ACutPastedInAnotherDocumentRecordsInBoth) {
    ClipWorld w;
    ClipDocument a(1, 2), b(2, 1);
    w.Open(a);
    w.Open(b);
    w.Activate(a);
    a.Select({0});
    ASSERT_TRUE(w.clipboard.SetClipboardCut());
    w.Activate(b);
    ASSERT_TRUE(w.clipboard.PasteClipboard());
    // Each document has its own history, so the move leaves one record in the target and another
    // in the source, and each is undone separately.
    EXPECT_EQ(b.NewestLabel(), "Paste Vector");
    EXPECT_EQ(a.NewestLabel(), "Cut Vector");
    EXPECT_EQ(a.Tags(), (std::vector<int>{101}));
    // The first 100 is the object `b` had from the start, the second came from `a`; both documents
    // number from 100.
    EXPECT_EQ(b.Tags(), (std::vector<int>{100, 100}));
    EXPECT_FALSE(a.layer->vectors[0]->m_prop.m_cut);
}

TEST(VectorClipboard, RecordsThatNoLongerNameTheirObjectsPasteNothingAndAreCleared) {
    ClipWorld w;
    struct Case {
        const char* name;
        bool cut;
        void (*spoil)(ClipDocument& source, ClipWorld& t);
    } cases[] = {
        {"cut, then an object added", true, [](ClipDocument& s, ClipWorld&) { s.AddObjects(1); }},
        {"copy, then the source closed", false,
         [](ClipDocument&, ClipWorld& t) { t.host.documents.erase(t.host.documents.begin()); }},
        // An undo rebuilds the layer with objects of the same count but without their flags.
        {"cut, then its flags lost", true, [](ClipDocument& s, ClipWorld&) { s.page.InitCutState(); }},
    };
    for (const Case& c : cases) {
        ClipWorld t;
        ClipDocument a(1, 3), b(2, 0);
        t.Open(a);
        t.Open(b);
        t.Activate(a);
        a.Select({0, 1});
        ASSERT_TRUE(c.cut ? t.clipboard.SetClipboardCut() : t.clipboard.SetClipboardCopy()) << c.name;
        c.spoil(a, t);
        // Read after the spoiling, since the first case adds an object: the refused paste must
        // leave 100 to 103 there, not the original three.
        const std::vector<int> source = a.Tags();
        t.Activate(b);
        EXPECT_FALSE(t.clipboard.PasteClipboard()) << c.name;
        EXPECT_TRUE(b.Tags().empty()) << c.name;
        EXPECT_EQ(b.NewestLabel(), "") << c.name;
        EXPECT_EQ(a.Tags(), source) << c.name;
        EXPECT_FALSE(t.clipboard.ClipboardIsVector()) << c.name;
        // In the first case the cut had flagged objects 0 and 1, so the refused paste has to take
        // the flags off as well as clear the record.
        for (int i = 0; i < a.layer->vectors.count(); ++i)
            EXPECT_FALSE(a.layer->vectors[i]->m_prop.m_cut) << c.name;
    }
}

// What did not fit is counted for the artist, never dropped without a word.
TEST(VectorClipboard, AFullLayerTakesWhatFitsSaysWhatItLeftOutAndACutLeavesOnlyWhatWasPasted) {
    ClipWorld w;
    ClipDocument a(1, 1020);
    w.Open(a);
    w.Activate(a);
    a.Select({0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
    ASSERT_TRUE(w.clipboard.SetClipboardCopy());
    ASSERT_TRUE(w.clipboard.PasteClipboard());
    // A layer holds 1024 objects: of the ten copied onto 1020, four fit and 10 - 4 = 6 are
    // reported in one message.
    EXPECT_EQ(a.layer->vectors.count(), 1024);
    EXPECT_EQ(a.Selected(), (std::vector<int>{1020, 1021, 1022, 1023}));
    EXPECT_EQ(w.services.messages, std::vector<std::wstring>{ObjectsLeftOutText(6)});

    ClipDocument c(2, 1020), d(3, 0);
    w.Open(c);
    w.Open(d);
    w.Activate(c);
    c.Select({0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
    ASSERT_TRUE(w.clipboard.SetClipboardCut());
    ASSERT_TRUE(w.clipboard.PasteClipboard()); // into its own full layer: four fit
    // Originals go only after the paste: 1020 + 4 = 1024, then the four pasted ones lose their
    // originals, back to 1020. Were the ten removed first, all ten would have fitted.
    EXPECT_EQ(c.layer->vectors.count(), 1024 - 4);
    // Objects 100 to 103 moved to the end, so the first one left is 104.
    EXPECT_EQ(c.layer->vectors[0]->m_prop.m_lineWidth, 104); // the six that did not fit stay
}

} // namespace
} // namespace kiln
