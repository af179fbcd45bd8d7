// The File menu's exports on real document windows, their files read by ImageMagick, pngcheck and
// psd-tools: the CMYK PSD only while the page proofs in CMYK, with its thumbnail; the animation
// frames as numbered PNG files, all or none of them, transparent or on the background colour.
#include "app/docwindow/mdi_child.h"
#include "app/i18n/message_tables.h"
#include "app/mainwindow/commands/frame_png_export.h"
#include "app/mainwindow/open/open_road.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_engine_animation.h"
#include "core/engine/manga_engine_cms.h"
#include "core/filters/raster_services.h"
#include "core/text/language_index.h"
#include "core/view/manga_view_install.h"
#include "engine/page_dump.h"
#include "image/picture_test_util.h"
#include "main_form_fixture.h"

#include <QFileDialog>
#include <QTimer>

#include <functional>

namespace kiln {
namespace {

namespace fs = std::filesystem;

std::string ExportIdentify(const fs::path& file, const std::string& format) {
    return test::RunCommand("identify -format '" + format + "' " + test::Quoted(file) + " 2>&1");
}

class ExportCommandsTest : public MainFormWithPanelsFixture {
protected:
    ExportCommandsTest() {
        SetSLocale(kLanguageEnglish);
        InstallRasterServices();
        InstallMangaView();
        form.Workspace().SetDocWindowMaker(
            [&](const TDocHost& host) { return NewDocWindow(host, form.Drawing()); });
    }
    ~ExportCommandsTest() override { SetSLocale(language); }

    CMangaEngine& NewPage(int width, int height) {
        TNewDocument page;
        page.width = width;
        page.height = height;
        page.dpi = 350;
        page.layerType = Layer32bpp;
        form.Workspace().CreateDocument(page);
        auto* document = form.ActiveChild();
        EXPECT_NE(document, nullptr);
        return document->PageRef();
    }
    bool Run(const char* id) { return form.Commands().Registry().Run(id); }

    // The file dialog, once up: act on it, then it is accepted (or rejected when act gives false).
    void WhenFileDialogShown(std::function<bool(QFileDialog&)> act) {
        auto* poll = new QTimer(&form);
        QObject::connect(poll, &QTimer::timeout, [poll, act] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog) return;
            poll->stop();
            poll->deleteLater();
            // Its own accept is protected: the file name is taken as a click on its button takes it.
            act(*dialog) ? static_cast<QDialog*>(dialog)->accept() : dialog->reject();
        });
        poll->start(10);
    }

    test::TempFolder folder;
    const int language = SLocale();
};

// The profiles of a CMYK proof: sRGB in and on screen, Ghostscript's CMYK press.
void ProofInCmyk(CMangaEngineCMS& cms, bool enabled, bool proof, bool withCmyk) {
    const auto rgb = test::ReadBytes("/usr/share/color/icc/colord/sRGB.icc");
    const auto cmyk = test::ReadBytes("/usr/share/color/icc/ghostscript/default_cmyk.icc");
    ASSERT_TRUE(cms.OpenProfileRGB(rgb.data(), rgb.size()));
    ASSERT_TRUE(cms.OpenProfileDisp(rgb.data(), rgb.size()));
    if (withCmyk) {
        ASSERT_TRUE(cms.OpenProfileCMYK(cmyk.data(), cmyk.size()));
    }
    cms.SetEnabled(enabled);
    cms.SetCMYKSoftProof(proof);
    cms.RefreshTransform();
}

TEST_F(ExportCommandsTest, CmykExportWaitsForTheCmykProof) {
    struct Case {
        bool enabled, proof, withCmyk;
    };
    for (const Case c : {Case{false, true, true}, Case{true, false, true}, Case{true, true, false}}) {
        SCOPED_TRACE(testing::Message() << c.enabled << c.proof << c.withCmyk);
        CMangaEngine& page = NewPage(64, 48);
        ProofInCmyk(*page.cmsPart, c.enabled, c.proof, c.withCmyk);
        bool asked = false;
        WhenFileDialogShown([&](QFileDialog&) { return asked = true, false; });
        services.messages.clear();
        EXPECT_TRUE(Run("ActionFileRasterCMYK"));
        EXPECT_EQ(services.messages, std::vector<std::wstring>{MainStr(63)});
        QTest::qWait(30);
        EXPECT_FALSE(asked) << "no file dialog";
    }
}

// A name typed without extension takes ".psd"; ImageMagick reads CMYK, psd-tools a JPEG thumbnail
// fitted into 112 x 112; the file joins the recent list and the page keeps its bytes.
TEST_F(ExportCommandsTest, CmykExportWritesACmykPsdWithItsThumbnail) {
    CMangaEngine& page = NewPage(224, 112);
    for (int y = 0; y < 112; ++y)
        for (int x = 0; x < 112; ++x) page.LayerAt(0)->img32.PixelSet(x, y, Bpp32(0xFF2080C0u));
    page.LayerAt(0)->OnUpdate();
    ProofInCmyk(*page.cmsPart, true, true, true);
    const test::TPageDump before = test::DumpPage(page);
    const fs::path file = folder / "press.psd";
    WhenFileDialogShown([&](QFileDialog& dialog) {
        dialog.selectFile(QString::fromStdString((folder / "press").string()));
        return true;
    });
    EXPECT_TRUE(Run("ActionFileRasterCMYK"));
    EXPECT_TRUE(services.messages.empty());
    ASSERT_TRUE(fs::exists(file));
    EXPECT_EQ(ExportIdentify(file, "%[colorspace] %w %h"), "CMYK 224 112");
    const std::string script = R"(
import sys
from psd_tools import PSDImage
thumb = PSDImage.open(sys.argv[1]).image_resources.get_data(1036)
open(sys.argv[2], 'wb').write(thumb.data)
print(thumb.width, thumb.height)
)";
    test::WriteText(folder / "thumb.py", script);
    EXPECT_EQ(test::RunCommand(test::kPython + " " + test::Quoted(folder / "thumb.py") + " " +
                               test::Quoted(file) + " " + test::Quoted(folder / "thumb.jpg")),
              "112 56\n");
    EXPECT_EQ(ExportIdentify(folder / "thumb.jpg", "%m %w %h"), "JPEG 112 56");
    EXPECT_EQ(form.OpenRoad().RecentFiles().entries.at(0), file.wstring());
    EXPECT_EQ(test::DumpPage(page), before);

    WhenFileDialogShown([](QFileDialog&) { return false; });
    EXPECT_TRUE(Run("ActionFileRasterCMYK"));
    EXPECT_TRUE(services.messages.empty()) << "Cancel writes and says nothing";
}

// A page the format cannot hold is refused by the writer: the artist is told, nothing is left.
TEST_F(ExportCommandsTest, CmykExportThatCannotBeWrittenSaysSo) {
    CMangaEngine& page = NewPage(30001, 8);
    ProofInCmyk(*page.cmsPart, true, true, true);
    WhenFileDialogShown([&](QFileDialog& dialog) {
        dialog.selectFile(QString::fromStdString((folder / "wide.psd").string()));
        return true;
    });
    EXPECT_TRUE(Run("ActionFileRasterCMYK"));
    EXPECT_EQ(services.messages, std::vector<std::wstring>{MainStr(64)});
    EXPECT_FALSE(fs::exists(folder / "wide.psd"));
}

TEST(FramePngNameTest, NumbersArePaddedToThreeDigits) {
    for (const auto& [frame, name] :
         {std::pair{0, "000.png"}, {11, "011.png"}, {999, "999.png"}, {1000, "1000.png"}})
        EXPECT_EQ(FramePngPath("/x", frame), fs::path("/x") / name);
}

class FrameExportTest : public ExportCommandsTest {
protected:
    // frames top-level 32-bit layers, frame k with one red pixel at (k, 0), shown as frames (the
    // export is offered only then).
    CMangaEngine& FramePage(int frames) {
        CMangaEngine& page = NewPage(40, 8);
        page.animationPart->enabled = true;
        for (int i = 1; i < frames; ++i) {
            int index = 0;
            page.AddLayer32(&index, false, false);
        }
        const std::vector<int> layers = page.animationPart->GetFrameLayerIndex();
        EXPECT_EQ(int(layers.size()), frames);
        for (int k = 0; k < int(layers.size()); ++k)
            page.LayerAt(layers[size_t(k)])->img32.PixelSet(k, 0, Bpp32(0xFFFF0000u));
        return page;
    }
    std::vector<std::string> Written() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder.path()))
            names.push_back(entry.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }
    static std::vector<std::string> Names(int from, int to) {
        std::vector<std::string> names;
        for (int k = from; k < to; ++k) names.push_back(FramePngPath("", k).string());
        return names;
    }
};

// Each frame alone, RGBA without a colour profile: transparent where empty on a transparent page,
// the background colour on another.
TEST_F(FrameExportTest, TwelveFramesWriteTheirOwnPixels) {
    for (const bool transparent : {true, false}) {
        SCOPED_TRACE(transparent);
        for (const auto& entry : fs::directory_iterator(folder.path())) fs::remove(entry.path());
        CMangaEngine& page = FramePage(12);
        page.checkerBG = transparent;
        page.bgColor = Bpp32(0xFF3060A0u);
        const test::TPageDump before = test::DumpPage(page);
        services.folder = folder.path();
        EXPECT_TRUE(Run("ActionFileSerial"));
        EXPECT_TRUE(services.messages.empty());
        ASSERT_EQ(Written(), Names(0, 12));
        const std::string background =
            transparent ? std::string(4, '\0') : std::string("\x30\x60\xA0\xFF", 4);
        for (const int k : {0, 5, 11}) {
            const fs::path file = FramePngPath(folder.path(), k);
            const std::string rgba = test::MagickRgba(file);
            ASSERT_EQ(rgba.size(), 40u * 8 * 4);
            EXPECT_EQ(rgba.substr(4 * size_t(k), 4), std::string("\xFF\x00\x00\xFF", 4)) << k;
            EXPECT_EQ(rgba.substr(4 * size_t(k + 1), 4), background) << k;
            const std::string check = test::RunCommand("pngcheck -v " + test::Quoted(file));
            EXPECT_NE(check.find("RGB+alpha"), std::string::npos) << check;
            EXPECT_EQ(check.find("iCCP"), std::string::npos) << check;
            EXPECT_NE(check.find("No errors"), std::string::npos) << check;
        }
        EXPECT_EQ(test::DumpPage(page), before);
    }
}

// Past 999 the numbers go on unpadded: the 1001st frame is 1000.png.
TEST_F(FrameExportTest, AThousandAndOneFramesEndAtOneThousand) {
    FramePage(1001);
    services.folder = folder.path();
    EXPECT_TRUE(Run("ActionFileSerial"));
    EXPECT_EQ(services.folderTitle, L"Choose a folder"); // the English interface's own words
    EXPECT_TRUE(services.messages.empty());
    std::vector<std::string> names = Names(0, 1001);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(Written(), names);
    EXPECT_TRUE(fs::exists(folder / "1000.png"));
}

// A folder frame is its members composited under its own opacity; what lies in it is no frame.
TEST_F(FrameExportTest, AFolderFrameIsItsMembersComposited) {
    CMangaEngine& page = NewPage(40, 8);
    page.animationPart->enabled = true;
    int index = 0;
    CMangaLayer* folderLayer = page.AddLayerFolder(&index, false);
    ASSERT_NE(folderLayer, nullptr);
    folderLayer->prop.alpha = 128;
    CMangaLayer* member = page.AddLayer32(&index, true, false);
    ASSERT_NE(member, nullptr);
    ASSERT_EQ(member->parentId, folderLayer->id);
    member->img32.PixelSet(3, 0, Bpp32(0xFFFF0000u));
    services.folder = folder.path();
    EXPECT_TRUE(Run("ActionFileSerial"));
    ASSERT_EQ(Written(), Names(0, 2));
    const std::string rgba = test::MagickRgba(FramePngPath(folder.path(), 1));
    ASSERT_EQ(rgba.size(), 40u * 8 * 4);
    EXPECT_EQ(uint8_t(rgba[4 * 3]), 0xFF);
    EXPECT_NEAR(uint8_t(rgba[4 * 3 + 3]), 128, 1);
    EXPECT_EQ(test::MagickRgba(FramePngPath(folder.path(), 0)).substr(4 * 3, 4), std::string(4, '\0'));
}

// One name taken stops the whole export before its first file, and names that file.
TEST_F(FrameExportTest, AnExistingFrameFileWritesNothing) {
    FramePage(12);
    const fs::path taken = FramePngPath(folder.path(), 5);
    test::WriteText(taken, "mine");
    services.folder = folder.path();
    EXPECT_TRUE(Run("ActionFileSerial"));
    EXPECT_EQ(services.messages, std::vector<std::wstring>{MainStr(45) + L"\n\n" + taken.wstring()});
    EXPECT_EQ(Written(), std::vector<std::string>{"005.png"});
    EXPECT_EQ(test::ReadText(taken), "mine");

    services.folder.clear();
    services.messages.clear();
    fs::remove(taken);
    EXPECT_TRUE(Run("ActionFileSerial"));
    EXPECT_TRUE(Written().empty()) << "no folder chosen";
    EXPECT_TRUE(services.messages.empty());
}

// A frame whose file cannot be written (its name a link that leads nowhere) leaves the others to
// be written, and is named after them.
TEST_F(FrameExportTest, AFrameThatCannotBeWrittenIsNamedAfterTheOthers) {
    FramePage(4);
    const fs::path loop = FramePngPath(folder.path(), 2);
    fs::create_symlink(loop.filename(), loop);
    services.folder = folder.path();
    EXPECT_TRUE(Run("ActionFileSerial"));
    EXPECT_EQ(services.messages, std::vector<std::wstring>{MainStr(46) + L"\n\n" + loop.wstring()});
    EXPECT_EQ(Written(), Names(0, 4));
    for (const int k : {0, 1, 3}) EXPECT_TRUE(fs::is_regular_file(FramePngPath(folder.path(), k))) << k;
    EXPECT_TRUE(fs::is_symlink(loop));
}

} // namespace
} // namespace kiln
