// The File menu's pictures of pages on real document windows: New via Clipboard asks about the
// opacity of another program's picture only, names its layer and takes the copy resolution; the
// rasterize commands ask their options with the depth the page needs preselected, and make a
// new document with the page's colour management, or a picture on the clipboard, leaving the
// page and its undo history as they were.
#include "app/dialogs/form_rasterize_option.h"
#include "app/docwindow/mdi_child.h"
#include "commands/fake_clipboard.h"
#include "core/control/marlet_manager.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_engine_cms.h"
#include "core/engine/manga_undo.h"
#include "core/filters/raster_services.h"
#include "core/text/language_index.h"
#include "core/view/manga_view_install.h"
#include "engine/page_dump.h"
#include "main_form_fixture.h"

#include <QTimer>

#include <functional>

namespace kiln {
namespace {

class RenderCommandsTest : public MainFormWithPanelsFixture {
protected:
    RenderCommandsTest() {
        SetSLocale(kLanguageEnglish);
        InstallRasterServices();
        InstallMangaView();
        form.Workspace().SetDocWindowMaker(
            [&](const TDocHost& host) { return NewDocWindow(host, form.Drawing()); });
    }
    ~RenderCommandsTest() override {
        SetSLocale(language);
        AM()->System()->SetCopyDpi(0);
    }

    TMDIChild& NewPage(TLayerType type, int width = 300, int height = 200) {
        TNewDocument page;
        page.width = width;
        page.height = height;
        page.dpi = 350;
        page.layerType = type;
        form.Workspace().CreateDocument(page);
        auto* document = form.ActiveChild();
        EXPECT_NE(document, nullptr);
        return *document;
    }
    TMDIChild* Active() { return form.ActiveChild(); }
    bool Run(const char* id) { return form.Commands().Registry().Run(id); }

    // The rasterize options, once up: the test reads and sets them, then OK or Cancel.
    void WhenOptionsShown(std::function<void(TFormRasterizeOption&)> act, bool ok = true) {
        auto* poll = new QTimer(&form);
        QObject::connect(poll, &QTimer::timeout, [poll, act, ok] {
            auto* dialog = qobject_cast<TFormRasterizeOption*>(QApplication::activeModalWidget());
            if (!dialog) return;
            poll->stop();
            poll->deleteLater();
            act(*dialog);
            ok ? dialog->accept() : dialog->reject();
        });
        poll->start(10);
    }

    // A picture of another program: a half-transparent red.
    void ForeignRed() {
        CImage32 picture;
        picture.Resize(40, 30);
        picture.Fill(Bpp32(0x80FF0000u));
        clipboard.Foreign(picture);
    }

    test::CFakeClipboard clipboard;
    const int language = SLocale();
};

// Greyed in the menu, and its key does nothing either.
TEST_F(RenderCommandsTest, NewViaClipboardWithoutAPictureDoesNotRun) {
    EXPECT_FALSE(Run("ActionFileClipboard"));
    EXPECT_EQ(form.DocHost().window.DocumentWindowCount(), 0);
    EXPECT_TRUE(services.messages.empty());
}

// Only another program's 32-bit picture is asked about; No makes every pixel opaque.
TEST_F(RenderCommandsTest, NewViaClipboardKeepsOrDropsTheOpacity) {
    struct Case {
        bool ours;
        TDialogAnswer answer;
        size_t asked;
        int alpha;
    };
    for (const Case c :
         {Case{false, DA_No, 1, 255}, Case{false, DA_Yes, 1, 0x80}, Case{true, DA_No, 0, 0x80}}) {
        SCOPED_TRACE(testing::Message() << "ours " << c.ours << " answer " << c.answer);
        ForeignRed();
        clipboard.ours = c.ours;
        services.answer = c.answer;
        services.messages.clear();
        const int before = form.DocHost().window.DocumentWindowCount();
        EXPECT_TRUE(Run("ActionFileClipboard"));
        ASSERT_EQ(form.DocHost().window.DocumentWindowCount(), before + 1);
        EXPECT_EQ(services.messages.size(), c.asked);
        if (c.asked) {
            EXPECT_EQ(services.messages[0], L"Keep the opacity?");
        }
        CMangaEngine& page = Active()->PageRef();
        EXPECT_EQ(page.width, 40);
        EXPECT_EQ(page.height, 30);
        ASSERT_EQ(page.LayerCount(), 1);
        EXPECT_EQ(page.LayerAt(0)->prop.name, L"From Clipboard");
        const TBpp32 pixel = page.LayerAt(0)->img32.PixelGet(20, 15);
        EXPECT_EQ(pixel.a, c.alpha);
        EXPECT_EQ(pixel.r, 0xFF);
        EXPECT_EQ(pixel.g, 0);
    }
}

TEST_F(RenderCommandsTest, NewViaClipboardTakesTheCopyResolution) {
    for (const int copied : {0, 300}) {
        AM()->System()->SetCopyDpi(copied);
        clipboard.picture8.Resize(8, 8);
        clipboard.depth = 8;
        clipboard.ours = true;
        EXPECT_TRUE(Run("ActionFileClipboard"));
        ASSERT_NE(Active(), nullptr);
        EXPECT_EQ(Active()->PageRef().Dpi(), copied == 0 ? 600 : copied);
        EXPECT_EQ(Active()->PageRef().LayerAt(0)->type, Layer8bpp);
    }
}

TEST_F(RenderCommandsTest, RasterizeOptionsPreselectWhatThePageNeeds) {
    struct Case {
        TLayerType type;
        uint32_t layerColor;
        int depthIndex;
        bool colorEnabled;
    };
    for (const Case c : {Case{Layer8bpp, 0xFF000000u, 1, false}, Case{Layer1bpp, 0xFF0000FFu, 0, true}}) {
        SCOPED_TRACE(testing::Message() << "layer type " << c.type);
        TMDIChild& document = NewPage(c.type);
        document.PageRef().LayerAt(0)->prop.color = Bpp32(c.layerColor);
        int index = -1;
        bool enabled = false;
        WhenOptionsShown(
            [&](TFormRasterizeOption& dialog) {
                index = dialog.ComboBoxBpp->currentIndex();
                enabled = dialog.CheckBoxColor->isEnabled();
            },
            false);
        const int windows = form.DocHost().window.DocumentWindowCount();
        EXPECT_TRUE(Run("ActionFileRasterizeNew"));
        EXPECT_EQ(index, c.depthIndex);
        EXPECT_EQ(enabled, c.colorEnabled);
        EXPECT_EQ(form.DocHost().window.DocumentWindowCount(), windows) << "Cancel makes nothing";
    }
}

// The new document holds the flattened page at its resolution and colour management; the page
// keeps its bytes and its history.
TEST_F(RenderCommandsTest, RasterizeNewMakesADocumentAndLeavesThePage) {
    TMDIChild& source = NewPage(Layer32bpp);
    CMangaEngine& page = source.PageRef();
    for (int y = 40; y < 60; ++y)
        for (int x = 0; x < 300; ++x) page.LayerAt(0)->img32.PixelSet(x, y, Bpp32(0xFF2040C0u));
    page.LayerAt(0)->OnUpdate();
    page.cmsPart->SetIntent(2);
    page.cmsPart->SetBlackPoint(true);
    const test::TPageDump before = test::DumpPage(page);
    const TUndoData* newest = source.Document().History().NextUndo();
    const bool undoable = source.Document().History().CanUndo();
    WhenOptionsShown([](TFormRasterizeOption& dialog) { dialog.ComboBoxBpp->setCurrentIndex(0); });
    EXPECT_TRUE(Run("ActionFileRasterizeNew"));
    ASSERT_NE(Active(), &source);
    CMangaEngine& made = Active()->PageRef();
    EXPECT_EQ(made.width, 300);
    EXPECT_EQ(made.height, 200);
    EXPECT_EQ(made.Dpi(), 350);
    EXPECT_EQ(made.LayerAt(0)->img32.PixelGet(150, 50).Word(), 0xFF2040C0u);
    EXPECT_EQ(made.LayerAt(0)->img32.PixelGet(150, 100).a, 0) << "the checker shows: transparent";
    EXPECT_EQ(made.cmsPart->Intent(), 2);
    EXPECT_TRUE(made.cmsPart->BlackPoint());
    EXPECT_EQ(test::DumpPage(page), before);
    EXPECT_EQ(source.Document().History().NextUndo(), newest);
    EXPECT_EQ(source.Document().History().CanUndo(), undoable);
}

// The fit box: 512 x 512 fits the 1000 x 500 page to 512 x 256; a box that is no number fits
// nothing.
TEST_F(RenderCommandsTest, RasterizeToClipboardFitsIntoTheBox) {
    NewPage(Layer32bpp, 1000, 500);
    struct Case {
        const char* height;
        int width, heightMade;
    };
    for (const Case c : {Case{"512", 512, 256}, Case{"abc", 1000, 500}}) {
        SCOPED_TRACE(c.height);
        WhenOptionsShown([&](TFormRasterizeOption& dialog) {
            dialog.ComboBoxBpp->setCurrentIndex(0);
            dialog.CheckBoxResize->setChecked(true);
            dialog.EditWidth->setText(QStringLiteral("512"));
            dialog.EditHeight->setText(QString::fromLatin1(c.height));
        });
        const int placed = clipboard.placed;
        EXPECT_TRUE(Run("ActionFileRasterizeClip"));
        ASSERT_EQ(clipboard.placed, placed + 1);
        EXPECT_EQ(clipboard.depth, 32);
        EXPECT_EQ(clipboard.picture32.width, c.width);
        EXPECT_EQ(clipboard.picture32.height, c.heightMade);
    }
    WhenOptionsShown([](TFormRasterizeOption&) {}, false);
    const int placed = clipboard.placed;
    EXPECT_TRUE(Run("ActionFileRasterizeClip"));
    EXPECT_EQ(clipboard.placed, placed) << "Cancel places nothing";
}

} // namespace
} // namespace kiln
