// View > Color Management Settings on a real document window: Cancel leaves the page as it was
// and unchanged, OK keeps the change and marks the page for saving; without a window nothing
// opens.
#include "app/dialogs/form_color_management.h"
#include "app/dialogs/form_new.h"
#include "app/docwindow/mdi_child.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_engine_cms.h"
#include "core/filters/raster_services.h"
#include "core/text/language_index.h"
#include "core/view/manga_view_install.h"
#include "main_form_fixture.h"

namespace kiln {
namespace {

class MainFormCmsTest : public MainFormFixture {
protected:
    MainFormCmsTest() {
        SetSLocale(kLanguageEnglish);
        InstallRasterServices();
        InstallMangaView();
        form.Workspace().SetDocWindowMaker(
            [&](const TDocHost& host) { return NewDocWindow(host, form.Drawing()); });
    }
    // The dialog's black-point box flipped, then OK or Cancel.
    static void FlipBlackPointAnd(bool ok) {
        WhenDialogOpens<TFormColorManagement>([ok](TFormColorManagement* dialog) {
            dialog->CheckBoxBlackPoint->click();
            (ok ? dialog->BitBtnOk : dialog->BitBtnCancel)->click();
        });
    }
};

TEST_F(MainFormCmsTest, CancelPutsThePageBackAndOkMarksItChanged) {
    ASSERT_TRUE(form.FormCreate());
    ShowActive();
    // Without a document the command does nothing.
    form.Commands().View().ActionViewCMSSettingsExecute();
    EXPECT_TRUE(services.messages.empty());

    WhenDialogOpens<TFormNew>([](TFormNew* dialog) { QTest::keyClick(dialog, Qt::Key_Return); });
    form.Commands().File().ActionFileNewExecute();
    auto* document = form.ActiveChild();
    ASSERT_NE(document, nullptr);
    CMangaEngineCMS& cms = *document->PageRef().cmsPart;
    const bool blackPoint = cms.BlackPoint();
    document->Document().SetNeedsSave(false);

    FlipBlackPointAnd(false);
    form.Commands().View().ActionViewCMSSettingsExecute();
    EXPECT_EQ(cms.BlackPoint(), blackPoint);
    EXPECT_FALSE(document->Document().NeedsSave());

    FlipBlackPointAnd(true);
    form.Commands().View().ActionViewCMSSettingsExecute();
    EXPECT_NE(cms.BlackPoint(), blackPoint);
    EXPECT_TRUE(document->Document().NeedsSave());
}

} // namespace
} // namespace kiln
