// The option dialogs a save asks through the main window: Save As a PSD shows the PSD options,
// whose "Merge All Layers" decides how many layers the file holds and is remembered in the
// settings; a JPEG shows the export settings, whose quality reaches the file. Files are read
// back by ImageMagick.
#include "app/dialogs/form_export.h"
#include "app/dialogs/form_psd_option.h"
#include "app/docwindow/mdi_child.h"
#include "core/base/path_text.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/filters/raster_services.h"
#include "core/view/manga_view_install.h"
#include "main_form_fixture.h"

#include <QTimer>

#include <functional>

namespace kiln {
namespace {

class MainFormSaveOptionsTest : public MainFormFixture {
protected:
    MainFormSaveOptionsTest() {
        InstallRasterServices();
        InstallMangaView();
        form.Workspace().SetDocWindowMaker(
            [&](const TDocHost& host) { return NewDocWindow(host, form.Drawing()); });
        EXPECT_TRUE(form.FormCreate());
        TNewDocument page;
        page.width = 64;
        page.height = 48;
        form.Workspace().CreateDocument(page);
        child = form.ActiveChild();
        // Two layers, each with its own red and blue mark.
        CMangaEngine& engine = child->PageRef();
        int index = 0;
        EXPECT_NE(engine.AddLayer32(&index, false, false), nullptr);
        engine.LayerAt(0)->img32.PixelSet(2, 3, Bpp32(0xFFFF0000));
        engine.LayerAt(1)->img32.PixelSet(40, 30, Bpp32(0xFF0000FF));
    }

    // The dialog of that object name, once it is up: the test acts on it. Noted when it came.
    void WhenShown(const char* name, std::function<void(QDialog&)> act) {
        auto* poll = new QTimer(&form);
        QObject::connect(poll, &QTimer::timeout, [this, poll, name, act] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog || dialog->objectName() != QLatin1String(name)) return;
            poll->stop();
            poll->deleteLater();
            shown.push_back(name);
            act(*dialog);
        });
        poll->start(10);
    }
    std::string Identify(const std::filesystem::path& file, const std::string& format) {
        return test::RunCommand("identify -format '" + format + "' '" + file.string() + "'");
    }
    std::string ConfigText() {
        return test::RunCommand("cat '" + (data.path() / "Tolvex++" / "config.xml").string() + "'");
    }

    test::TempFolder files;
    TMDIChild* child = nullptr;
    std::vector<std::string> shown;
};

TEST_F(MainFormSaveOptionsTest, APsdKeepsEveryLayerWhenTheArtistSaysSoAndTheChoiceIsRemembered) {
    ASSERT_NE(child, nullptr);
    const std::filesystem::path layered = files.path() / "x.psd";
    WhenShown("FormPSDOption", [](QDialog& dialog) {
        auto& options = static_cast<TFormPSDOption&>(dialog);
        EXPECT_TRUE(options.CheckBoxCombine->isEnabled());
        options.CheckBoxCombine->click();
        options.BitBtnOk->click();
    });
    ASSERT_TRUE(child->Document().SaveProject(PathText(layered), false));
    EXPECT_EQ(shown, std::vector<std::string>{"FormPSDOption"});
    // The merged picture first, then each layer with its own mark at its place on the page.
    EXPECT_EQ(Identify(layered, "%wx%h%X%Y %[pixel:p{0,0}]\n"),
              "64x48+0+0 srgba(0,0,0,0)\n1x1+2+3 srgba(255,0,0,1)\n1x1+40+30 srgba(0,0,255,1)\n");

    // Ticked again: one merged layer.
    const std::filesystem::path merged = files.path() / "merged.psd";
    WhenShown("FormPSDOption", [](QDialog& dialog) {
        auto& options = static_cast<TFormPSDOption&>(dialog);
        options.CheckBoxCombine->click();
        options.BitBtnOk->click();
    });
    ASSERT_TRUE(child->Document().SaveProject(PathText(merged), false));
    EXPECT_EQ(Identify(merged, "%n\n"), "2\n2\n");

    // Unticked at the end, so the next run starts unticked.
    WhenShown("FormPSDOption", [](QDialog& dialog) {
        auto& options = static_cast<TFormPSDOption&>(dialog);
        options.CheckBoxCombine->click();
        options.BitBtnOk->click();
    });
    ASSERT_TRUE(child->Document().SaveProject(PathText(layered), false));
    ASSERT_TRUE(form.close());
    EXPECT_NE(ConfigText().find("<LayerCombine type=\"bool\" value=\"false\" />"), std::string::npos);
}

TEST_F(MainFormSaveOptionsTest, AJpegAsksTheExportSettingsAndTakesTheirQuality) {
    ASSERT_NE(child, nullptr);
    const std::filesystem::path jpeg = files.path() / "x.jpg";
    WhenShown("FormExport", [](QDialog& dialog) {
        auto& options = static_cast<TFormExport&>(dialog);
        EXPECT_TRUE(options.TrackBarJpeg->isEnabled());
        options.TrackBarJpeg->setValue(55);
        options.BitBtnOk->click();
    });
    // Two layers are merged for a JPEG: the question before it is answered OK.
    services.answer = DA_OK;
    ASSERT_TRUE(child->Document().SaveProject(PathText(jpeg), false));
    EXPECT_EQ(shown, std::vector<std::string>{"FormExport"});
    EXPECT_EQ(Identify(jpeg, "%Q"), "55");
    EXPECT_EQ(form.Config().JpegQuality, 55);
}

// File > Save of a page named as a PSD or a JPEG, its options cancelled: the save is abandoned
// without a word, and the page keeps its name and its changes.
TEST_F(MainFormSaveOptionsTest, FileSaveCancelledInTheOptionsSaysNothing) {
    ASSERT_NE(child, nullptr);
    for (const auto& [name, dialog] : {std::pair{"x.psd", "FormPSDOption"}, {"x.jpg", "FormExport"}}) {
        const std::filesystem::path file = files.path() / name;
        child->PageRef().title = PathText(file);
        child->PageRef().edited = true;
        shown.clear();
        services.messages.clear();
        services.answer = DA_OK; // merge the two layers for the JPEG
        WhenShown(dialog,
                  [](QDialog& options) { static_cast<CFixedDialog&>(options).BitBtnCancel->click(); });
        ASSERT_TRUE(form.Commands().Registry().Run("ActionFileSave"));
        EXPECT_EQ(shown, std::vector<std::string>{dialog});
        const size_t questions = name == std::string("x.jpg") ? 1 : 0;
        EXPECT_EQ(services.messages.size(), questions) << name;
        EXPECT_FALSE(std::filesystem::exists(file)) << name;
        EXPECT_EQ(child->PageRef().title, PathText(file));
        EXPECT_TRUE(child->PageRef().edited);
    }
}

} // namespace
} // namespace kiln
