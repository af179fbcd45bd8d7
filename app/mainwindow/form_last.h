#pragma once
// Completes start-up once every window exists: checks that the main window lies on a display,
// starts the tool windows, lets input reach the documents and starts the timers.
class TMainForm;

class TFormLast {
public:
    static void FormCreate(TMainForm& main);
};
