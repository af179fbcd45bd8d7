// Program entry: the platform services, the services later libraries lend to earlier ones, then
// the main window and, once every window exists, the end of start-up.
#include "app/mainwindow/main_form.h"

#include "core/base/system_services.h"
#include "core/base/ui_services.h"
#include "core/control/manga_system.h"
#include "core/filters/raster_services.h"
#include "core/scene3d/vector_scene3d.h"
#include "core/view/manga_view_install.h"
#include "platform/key_state_tracker.h"
#include "platform/qt_system_services.h"
#include "platform/qt_ui_services.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tolvex+"));

    kiln::CQtSystemServices systemServices;
    kiln::NSetSystemServices(&systemServices);
    kiln::CQtUiServices uiServices;
    kiln::NSetUiServices(&uiServices);
    kiln::CKeyStateTracker keyState;
    // Before anything draws or makes a layer.
    kiln::InstallRasterServices();
    kiln::InstallScene3D();
    kiln::InstallMangaView();

    kiln::CMangaSystem viewSettings;
    int result = 1;
    {
        TMainForm mainForm(&viewSettings);
        if (mainForm.FormCreate()) {
            TFormLast::FormCreate(mainForm);
            mainForm.show();
            result = QApplication::exec();
        }
    }
    kiln::NSetUiServices(nullptr);
    kiln::NSetSystemServices(nullptr);
    return result;
}
