// Program entry: the platform services, the services later libraries lend to earlier ones, then
// the program's forms in their start-up order, the last of which completes start-up.
#include "app/docwindow/material_icons.h"
#include "app/docwindow/mdi_child.h"
#include "app/i18n/caption_dump.h"
#include "app/mainwindow/main_dialogs.h"
#include "app/mainwindow/main_form.h"
#include "app/mainwindow/program_forms.h"
#include "app/mainwindow/single_instance.h"
#include "app/mainwindow/startup_timeline.h"

#include "core/base/clipboard_services.h"
#include "core/base/path_text.h"
#include "core/base/system_services.h"
#include "core/base/ui_services.h"
#include "core/commands/layer_commands_install.h"
#include "core/commands/picture_commands_install.h"
#include "core/commands/select_commands_install.h"
#include "core/commands/shape_commands_install.h"
#include "core/control/marlet_manager.h"
#include "core/filters/raster_services.h"
#include "core/scene3d/vector_scene3d.h"
#include "core/view/manga_view_install.h"
#include "platform/key_state_tracker.h"
#include "platform/qt_clipboard_services.h"
#include "platform/qt_system_services.h"
#include "platform/qt_ui_services.h"

#include <QApplication>

#include <new>

int main(int argc, char** argv) {
    kiln::StartupTimeline().Mark(L"main");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tolvex+"));
    kiln::StartupTimeline().Mark(L"toolkit ready");
    kiln::OpenCaptionDumpFromEnvironment();

    // A later start hands its file to the running program and ends. The name is taken as the
    // bytes it was given (QApplication has removed its own options), never through Qt's text.
    const std::wstring file = argc > 1 ? kiln::AbsolutePathText(argv[1]) : std::wstring();
    kiln::CSingleInstance instance;
    if (instance.Start() == kiln::CSingleInstance::Later) return instance.HandOver(file) ? 0 : 1;

    kiln::CQtSystemServices systemServices;
    kiln::NSetSystemServices(&systemServices);
    kiln::CQtUiServices uiServices;
    kiln::NSetUiServices(&uiServices);
    kiln::CQtClipboardServices clipboard;
    kiln::NSetClipboardServices(&clipboard);
    kiln::CKeyStateTracker keyState;
    // Before anything draws or makes a layer.
    kiln::InstallRasterServices();
    kiln::InstallLayerCommands();
    kiln::InstallSelectCommands();
    kiln::InstallShapeCommands();
    kiln::InstallPictureCommands();
    kiln::InstallScene3D();
    kiln::InstallMangaView();

    // The settings every page reads are the manager's; the main window fills them.
    kiln::MarletManager* manager = kiln::AM();
    int result = 1;
    if (manager) {
        LoadCurveRulerButtons(manager->Align());
        kiln::StartupTimeline().Mark(L"services installed");
        TMainForm mainForm(manager->System());
        kiln::StartupTimeline().Mark(L"main window made");
        mainForm.Workspace().SetDocWindowMaker(
            [&mainForm](const kiln::TDocHost& host) { return kiln::NewDocWindow(host, mainForm.Drawing()); });
        // A project opens in the project window, and enters the recent lists as other files do.
        mainForm.OpenRoad().SetProjectOpener([&mainForm](const std::wstring& path, bool remember) {
            const bool opened = mainForm.Dialogs().OpenProjectWindow(path);
            if (opened && remember) mainForm.DocHost().files.AddRecent(path);
            return opened;
        });
        kiln::CFormMakers forms = kiln::ProgramForms(mainForm);
        // A hand-over that comes while a later form asks a question opens in the made main window.
        forms.Add("TMainForm", [&instance, &mainForm] {
            QObject::connect(&instance, &kiln::CSingleInstance::HandedOver, &mainForm,
                             &TMainForm::WMCOPYDATA);
            instance.SetLog([&mainForm](const std::wstring& line) { mainForm.DebugLog().PushString(line); });
            return true;
        });
        // The main window's first activation opens it, after the captions are in place.
        mainForm.SetStartupFile(file);
        if (forms.MakeAll()) {
            kiln::StartupTimeline().Mark(L"forms made");
            kiln::WatchFirstPaint(mainForm, mainForm.DebugLog());
            mainForm.show();
            result = QApplication::exec();
        }
    }
    kiln::NSetClipboardServices(nullptr);
    kiln::NSetUiServices(nullptr);
    kiln::NSetSystemServices(nullptr);
    return result;
}
