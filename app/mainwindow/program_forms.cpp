#include "app/mainwindow/program_forms.h"

#include "app/dialogs/form_progress.h"
#include "app/mainwindow/main_commands.h"
#include "app/mainwindow/main_form.h"

namespace kiln {

CFormMakers ProgramForms(TMainForm& main) {
    CFormMakers forms;
    forms.Add("TMainForm", [&main] { return main.ReadSettings(); });
    // Long operations report to one progress window over the main window.
    forms.Add("TFormProgress", [&main] {
        InstallFormProgress(&main);
        return true;
    });
    // The benchmark window's start-up is the one place the display profile is looked up.
    forms.Add("TFormDevBench", [&main] {
        main.Commands().DevTools().FormDevBenchCreate(&main, main.Folders().settings);
        return true;
    });
    forms.Add("TFormDevTest", [&main] {
        main.Commands().DevTools().FormDevTestCreate(&main);
        return true;
    });
    forms.Add("TFormDebugLog", [&main] {
        main.Commands().DevTools().FormDebugLogCreate(&main);
        return true;
    });
    // The tool windows and TFormLast wait for the main window's first paint.
    forms.Add("TFormLast", [&main] {
        main.FinishStartAfterFirstPaint();
        return true;
    });
    return forms;
}

} // namespace kiln
