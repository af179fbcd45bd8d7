#pragma once
// The one QApplication of the Qt tests, created on first use. Without a display the tests run
// on Qt's offscreen platform.
#include <QApplication>
#include <QTimer>

#include <functional>

namespace kiln {

inline QApplication& TestApp() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "tests_platform";
    static char* argv[] = {name, nullptr};
    // Never destroyed: Qt's input devices must not outlive the application's teardown at exit.
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

// Runs action on the modal dialog once it is open, as a user would.
template <typename Dialog> void WhenDialogOpens(std::function<void(Dialog*)> action) {
    QTimer::singleShot(0, [action] {
        if (auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget())) action(dialog);
    });
}

} // namespace kiln
