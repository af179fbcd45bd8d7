// An auto-save never stands in for a save: on a real document window, an edit auto-saved to its
// end still makes the program ask before it ends, Cancel keeps the window and its recovery copy,
// and No ends it and drops the copy.
#include "app/dialogs/form_new.h"
#include "app/docwindow/doc_canvas.h"
#include "app/docwindow/mdi_child.h"
#include "app/i18n/message_tables.h"
#include "core/filters/raster_services.h"
#include "core/text/language_index.h"
#include "core/view/manga_view.h"
#include "core/view/manga_view_install.h"
#include "main_form_fixture.h"
#include "stepped_clock.h"

namespace kiln {
namespace {

// Uses real document windows, so the question at closing comes from the document's own state after
// a stroke made with the mouse.
class MainFormAutoSaveCloseTest : public MainFormFixture {
protected:
    MainFormAutoSaveCloseTest() {
        // Fixes the language, so that the message texts do not depend on the machine.
        SetSLocale(kLanguageEnglish);
        InstallRasterServices();
        InstallMangaView();
        form.Workspace().SetDocWindowMaker(
            [&](const TDocHost& host) { return NewDocWindow(host, form.Drawing()); });
    }
    // Draws a level line in page coordinates; they are turned into canvas points at each step, so
    // the stroke hits the page at any zoom or scroll.
    void Stroke(TMDIChild& document) {
        const auto at = [&](double x, double y) {
            double cx = 0, cy = 0;
            document.View().ImageToClient(x, y, &cx, &cy);
            return QPoint(int(cx), int(cy));
        };
        QTest::mousePress(document.Canvas(), Qt::LeftButton, Qt::NoModifier, at(800, 1000));
        for (int x = 800; x <= 1200; x += 40) QTest::mouseMove(document.Canvas(), at(x, 1000));
        QTest::mouseRelease(document.Canvas(), Qt::LeftButton, Qt::NoModifier, at(1200, 1000));
    }
};

TEST_F(MainFormAutoSaveCloseTest, AnAutoSavedEditStillAsksBeforeTheProgramEnds) {
    ASSERT_TRUE(form.FormCreate());
    ShowActive();
    form.Config().AutoSave = true;
    // Set up before the key is sent, since the dialog may hold the key press until it is answered.
    WhenDialogOpens<TFormNew>([](TFormNew* dialog) { QTest::keyClick(dialog, Qt::Key_Return); });
    QTest::keyClick(&form, Qt::Key_N, Qt::ControlModifier);
    auto* document = form.ActiveChild();
    ASSERT_NE(document, nullptr);
    Stroke(*document);

    CSteppedClock clock{10000};
    uint32_t now = 10000;
    const std::filesystem::path folder =
        data.path() / "Tolvex++" / "autosave" / document->Document().AutoSaveId();
    // The tick at 10000 notices the stroke and the one at 70000, a full minute later, begins the
    // run.
    for (uint32_t step : {0u, 60000u}) {
        clock.Set(now += step);
        form.AutoSave(&CSteppedClock::Timed);
    }
    // The path file is written once the finished copy is in place, so its presence marks the end
    // of the run. The bound of 100 ticks keeps a failing run from looping.
    for (int i = 0; i < 100 && !std::filesystem::exists(folder / "auto_save_path.xml"); ++i) {
        document->Document().AutoSaveState().Wait();
        clock.Set(now += 200);
        form.AutoSave(&CSteppedClock::Timed);
    }
    ASSERT_TRUE(std::filesystem::exists(folder / "auto_save.wqm"));

    // The finished auto-save must not count as a save, so the question still comes, and Cancel
    // refuses the close.
    services.answer = DA_Cancel;
    EXPECT_FALSE(form.close());
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_TRUE(services.messages[0].starts_with(ChildStr(5))) << services.messages[0];
    EXPECT_TRUE(std::filesystem::exists(folder / "auto_save.wqm")) << "the window stays, so does its copy";

    services.messages.clear();
    services.answer = DA_No;
    EXPECT_TRUE(form.close());
    // Asked anew, because the refused close left the document as unsaved as before.
    EXPECT_EQ(services.messages.size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(folder)) << "No drops the edits and their copy";
}

} // namespace
} // namespace kiln
