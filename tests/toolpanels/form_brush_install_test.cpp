/*
 * Drives the brush panel through its ways of turning files into brushes: scripts, pictures and
 * layered documents that are dropped or picked from the menu, and brush files that are exported
 * and imported. Two fakes stand in for the brush dialog and the file pickers. A test builds the
 * panel, sets the answers the fakes will give, calls a panel method, and then compares the brush
 * list, the recorded messages and dialogs, and the files in the host folder. The answers must be
 * set before the call, because the fakes reply at once from their fields.
 */
#include "app/i18n/message_tables.h"
#include "app/toolpanels/brush_file_dialogs.h"
#include "app/toolpanels/brush_panel_dialogs.h"
#include "app/toolpanels/form_brush.h"
#include "app/toolpanels/form_resource.h"
#include "base/test_files.h"
#include "core/base/path_text.h"
#include "core/brush/brush_list_file.h"
#include "core/brush/stroke_material_multi.h"
#include "core/control/marlet_manager.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/fileio/wqd_save_info.h"
#include "core/fileio/wqm_save.h"
#include "core/image/png_save.h"
#include "core/text/own_messages.h"
#include "dialogs/recording_services.h"
#include "image/picture_test_util.h"
#include "panel_fixture.h"

#include <QMenu>

#include <optional>
#include <string>
#include <vector>

namespace kiln {
namespace {

namespace fs = std::filesystem;

// Confirms or cancels the new-brush dialog; a confirmed brush is the seed as it was shown.
class CSeedKeepingDialogs : public CBrushPanelDialogs {
public:
    bool EditBrush(const CBrushInfo& brush, bool) override {
        // The seed is recorded before the answer is given, so the length of this list counts the
        // dialogs opened, cancelled ones included.
        shown.push_back(brush);
        return confirm;
    }
    // Valid only after EditBrush has run: back() on an empty vector is undefined. The same holds
    // for WriteBrush.
    TBrushType EditedType() const override { return shown.back().type; }
    void WriteBrush(CBrushInfo* brush) override { *brush = shown.back(); }
    std::optional<std::wstring> AskName(const std::wstring&) override { return std::nullopt; }
    bool EditSizeList(std::vector<double>*) override { return false; }

    bool confirm = true;
    std::vector<CBrushInfo> shown;
};

// Replies from preset fields and logs the filter of each request. An answer stays in place after
// use, so two calls in a row pick the same file. Left unset, the fields act as a cancelled picker.
class CScriptedFileDialogs : public CBrushFileDialogs {
public:
    std::optional<fs::path> OpenFile(const std::wstring& filter) override {
        filters.push_back(filter);
        return open;
    }
    std::vector<fs::path> OpenFiles(const std::wstring& filter) override {
        filters.push_back(filter);
        return openMany;
    }
    std::optional<fs::path> SaveFile(const std::wstring& filter, const std::wstring& name,
                                     const std::wstring&) override {
        filters.push_back(filter);
        // The suggested name is kept so that a test can check it; the third argument is dropped.
        savedName = name;
        return save;
    }

    std::optional<fs::path> open;
    std::vector<fs::path> openMany;
    std::optional<fs::path> save;
    std::wstring savedName;
    std::vector<std::wstring> filters;
};

class BrushInstallTest : public PanelFixture {
protected:
    // Wires both fakes in before the first brush is chosen. The panel gets plain pointers to them,
    // and it is a local of the test body, so it is gone before the fixture destroys the fakes.
    std::unique_ptr<TFormBrush> MakePanel() {
        auto panel = std::make_unique<TFormBrush>(host, pictures, drawing);
        panel->FormCreate();
        panel->SetDialogs(&dialogs);
        panel->SetFileDialogs(&files);
        panel->SetCurrentBrush();
        return panel;
    }
    fs::path Script(const std::string& name, const std::string& text) {
        const fs::path path = host.folder / name;
        test::WriteText(path, text);
        return path;
    }
    fs::path Picture(const std::string& name, int w, int h) {
        CImage32 picture(w, h);
        picture.Fill(TBpp32{0, 0, 0, 255});
        const fs::path path = host.folder / name;
        EXPECT_TRUE(SavePng32(path, &picture, nullptr, nullptr));
        return path;
    }
    // Sorted because a directory iterator promises no order. The iterator throws when the folder
    // is missing, so the folder has to exist even where a test expects it to be empty.
    std::vector<std::string> BitmapFiles(TFormBrush& panel) {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(panel.BitmapBrushFolder()))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    TFormResource pictures;
    CSeedKeepingDialogs dialogs;
    CScriptedFileDialogs files;
    CRecordingServices services;
};

TEST_F(BrushInstallTest, OnlyTheFirstDroppedScriptIsInstalledAndABrokenOneSaysWhy) {
    auto panel = MakePanel();
    const size_t before = panel->Brushes().size();
    const fs::path good = Script("Square.bs", "function main(x, y, p)\nend\n");
    const fs::path other = Script("Other.bs", "function main(x, y, p)\nend\n");
    // Three paths go in, one of them twice, yet only the first may open a dialog and add an entry.
    panel->DropFiles({good, other, other});
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].name, L"Square");
    EXPECT_EQ(dialogs.shown[0].type, BrushProgram);
    EXPECT_EQ(panel->Brushes().size(), before + 1);

    // This script is well formed and fails from inside main, so the text of its own error call
    // must reach the message.
    const fs::path broken = Script("Broken.bs", "function main(x, y, p)\n  error(\"no ink\")\nend\n");
    panel->DropBrushScript(broken);
    ASSERT_EQ(services.messages.size(), 1u);
    // A search with rfind from position 0 can match only at index 0, so a result of 0 means the
    // message begins with the given text, and anything else gives npos.
    const std::wstring& message = services.messages[0];
    // The file name alone when dropped; the whole path from the menu.
    EXPECT_EQ(message.rfind(BrushStr(12) + L"\n\nBroken.bs\n\n", 0), 0u)
        << std::string(message.begin(), message.end());
    EXPECT_NE(message.find(L"no ink"), std::wstring::npos);
    files.open = broken;
    panel->AddBrushScript();
    ASSERT_EQ(services.messages.size(), 2u);
    EXPECT_EQ(services.messages[1].rfind(BrushStr(12) + L"\n\n" + PathText(broken) + L"\n\n", 0), 0u);
    EXPECT_EQ(files.filters.back(), BrushStr(15));
    // Still one more than at the start: neither failed attempt left an entry behind.
    EXPECT_EQ(panel->Brushes().size(), before + 1);
}

TEST_F(BrushInstallTest, PicturesAreCopiedUnderFreeNamesAndCancelLeavesNoCopy) {
    auto panel = MakePanel();
    const size_t before = panel->Brushes().size();
    files.open = Picture("stone.png", 12, 8);
    panel->AddBrushBitmap();
    // The same picture a second time: stone.png is taken by then, so the copy becomes stone_2.png
    // and the first brush keeps its own file.
    panel->AddBrushBitmap();
    EXPECT_EQ(BitmapFiles(*panel), (std::vector<std::string>{"stone.png", "stone_2.png"}));
    ASSERT_EQ(panel->Brushes().size(), before + 2);
    // New brushes go to the end, so the old count is the index of the first one.
    EXPECT_EQ(panel->Brushes()[before].name, L"stone");
    EXPECT_EQ(panel->Brushes()[before + 1].tipFile, L"stone_2.png");
    EXPECT_EQ(panel->Tips().SM()->width, 12);

    // Cancel, from the menu and from a drop, takes the copy away again.
    dialogs.confirm = false;
    panel->AddBrushBitmap();
    panel->DropFiles({*files.open});
    EXPECT_EQ(BitmapFiles(*panel), (std::vector<std::string>{"stone.png", "stone_2.png"}));

    // Deleting one brush removes only its own file.
    services.answer = DA_OK;
    // Chooses the first of the two stone brushes. The other one draws from stone_2.png, which must
    // outlive the deletion.
    panel->ListView().SetActiveIndex(int(before));
    panel->BrushDeleteItemClick();
    EXPECT_EQ(BitmapFiles(*panel), (std::vector<std::string>{"stone_2.png"}));
}

TEST_F(BrushInstallTest, TipsOver2048AreRefusedBeforeAnythingIsCopied) {
    auto panel = MakePanel();
    // ImageMagick writes the wide picture: our reader would not be asked to decode it.
    const fs::path wide = host.folder / "wide.png";
    // 2049 is one past the limit, while the height of 3 is far below it, so a single long side is
    // enough for refusal. The test needs the convert command on the machine.
    test::RunCommand("convert -size 2049x3 xc:black PNG32:" + test::Quoted(wide));
    panel->DropFiles({wide});
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0], BrushStr(24));
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_TRUE(BitmapFiles(*panel).empty());
    // Exactly 2048 is still accepted, which pins the limit from the other side.
    files.open = Picture("edge.png", 2048, 1);
    panel->AddBrushBitmap();
    EXPECT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(BitmapFiles(*panel), (std::vector<std::string>{"edge.png"}));
}

// A layered document's size comes from its summary; each painted layer gives a tip of its
// painted area.
TEST_F(BrushInstallTest, DocumentsUpTo2048ASideGiveTheirLayersAsTips) {
    auto panel = MakePanel();
    // Builds a one-page document whose first layer has a small painted block: x runs from 20 to 24
    // and y from 10 to 12, so the painted area is 5 by 3 whatever the page size.
    const auto document = [this](const std::string& name, int w, int h) {
        std::unique_ptr<CMangaEngine> page = AM()->CreateCore(w, h, Layer32bpp, 600);
        for (int y = 10; y < 13; ++y)
            for (int x = 20; x < 25; ++x) page->layers[0]->img32.PixelSet(x, y, TBpp32{0, 0, 0, 255});
        CWQDSaveInfo info;
        EXPECT_TRUE(SaveWQMProject(page.get(), host.folder / name, &info));
        return host.folder / name;
    };
    panel->DropFiles({document("wide.wqm", 2049, 100)});
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0], BrushStr(24));
    EXPECT_TRUE(BitmapFiles(*panel).empty());

    files.open = document("square.wqm", 2048, 2048);
    panel->AddBrushBitmap();
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].name, L"square");
    EXPECT_EQ(BitmapFiles(*panel), (std::vector<std::string>{"square.wqm"}));
    // The tip has the size of the painted block, 5 by 3, and not that of the 2048 by 2048 page.
    EXPECT_EQ(panel->Tips().SM()->width, 5);
    EXPECT_EQ(panel->Tips().SM()->height, 3);
}

// A document of more painted layers than a brush has tips says how many it left out.
TEST_F(BrushInstallTest, LayersPastTheTipSlotsAreCountedAndNamed) {
    auto panel = MakePanel();
    // Two more than the slots, so the number at the end of the message must be 2.
    const int layers = CStrokeMaterialMulti::kSlots + 2;
    std::unique_ptr<CMangaEngine> page = AM()->CreateCore(64, 64, Layer32bpp, 600);
    while (page->LayerCount() < layers) ASSERT_NE(page->layers.add(), nullptr);
    // One pixel on the diagonal makes each layer a painted one, so none is passed over as empty.
    // The pixel at (i, i) has to lie on the 64 by 64 page, which limits this loop to 64 layers.
    for (int i = 0; i < layers; ++i) {
        CMangaLayer* layer = page->LayerAt(i);
        layer->page = page.get();
        layer->type = Layer32bpp;
        ASSERT_TRUE(layer->img32.Resize(64, 64));
        layer->img32.PixelSet(i, i, TBpp32{0, 0, 0, 255});
    }
    CWQDSaveInfo info;
    ASSERT_TRUE(SaveWQMProject(page.get(), host.folder / "many.wqm", &info));
    files.open = host.folder / "many.wqm";
    panel->AddBrushBitmap();
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0], OwnStr(OwnBrushTipsLeftOut) + L"2");
    EXPECT_EQ(dialogs.shown.size(), 1u) << "the brush is still made of the tips it holds";
}

TEST_F(BrushInstallTest, ExportThenImportGivesTheSameBrushAndTip) {
    auto panel = MakePanel();
    files.open = Picture("leaf.png", 5, 7);
    panel->AddBrushBitmap();
    CBrushInfo& made = panel->Brushes().back();
    // Values set by hand, so that the import below has to carry them over from the exported file.
    made.size = made.registeredSize = 23;
    made.group = -1;
    const fs::path exported = host.folder / "b.wqb";
    files.save = exported;
    panel->BrushExportItemClick();
    EXPECT_EQ(files.savedName, L"leaf");
    ASSERT_TRUE(fs::exists(exported));

    const auto listBefore = test::ReadBytes(panel->BrushFile());
    // The same file twice in one import must give two entries, and the last of them, at count + 1,
    // becomes the chosen one.
    files.openMany = {exported, exported};
    const size_t count = panel->Brushes().size();
    panel->BrushImportItemClick();
    ASSERT_EQ(panel->Brushes().size(), count + 2);
    EXPECT_EQ(panel->ListView().ActiveIndex(), int(count + 1));
    for (size_t i = count; i < count + 2; ++i) {
        const CBrushInfo& imported = panel->Brushes()[i];
        EXPECT_EQ(imported.group, -1);
        EXPECT_EQ(imported.name, made.name);
        EXPECT_EQ(imported.size, 23);
        // The tips are compared by content, since an imported tip may be stored under another name
        // than leaf.png.
        EXPECT_EQ(test::ReadBytes(panel->BitmapBrushFolder() / WidePath(imported.tipFile)),
                  test::ReadBytes(panel->BitmapBrushFolder() / "leaf.png"));
    }
    std::vector<CBrushInfo> written;
    std::vector<CBrushListGroup> groups;
    int active = 0;
    // Reads the list file directly, to show that the import was saved and not merely added in
    // memory.
    ASSERT_TRUE(OpenBrush(panel->BrushFile(), written, groups, &active));
    EXPECT_EQ(written.size(), count + 2);
    EXPECT_NE(test::ReadBytes(panel->BrushFile()), listBefore);

    // A file that is no brush adds nothing, names itself and leaves the list file alone.
    const auto listAfter = test::ReadBytes(panel->BrushFile());
    test::WriteText(host.folder / "junk.wqb", "junk");
    files.openMany = {host.folder / "junk.wqb"};
    panel->BrushImportItemClick();
    EXPECT_EQ(panel->Brushes().size(), count + 2);
    ASSERT_FALSE(services.messages.empty());
    EXPECT_EQ(services.messages.back().rfind(BrushStr(20) + L"\n\n" + PathText(host.folder / "junk.wqb"), 0),
              0u);
    EXPECT_EQ(test::ReadBytes(panel->BrushFile()), listAfter);
}

TEST_F(BrushInstallTest, ExportWithoutABrushAsksNothing) {
    auto panel = MakePanel();
    // An index of -1 means no brush is chosen. The filter log stays empty only if no picker was
    // opened at all.
    panel->ListView().SetActiveIndex(-1);
    panel->BrushExportItemClick();
    EXPECT_TRUE(files.filters.empty());
    // Emits the signal a menu sends as it opens, which is when the panel brings its items up to
    // date.
    panel->BrushItem->aboutToShow();
    EXPECT_FALSE(panel->BrushExportItem->isEnabled());
}

} // namespace
} // namespace kiln
