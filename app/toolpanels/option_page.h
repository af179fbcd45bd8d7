#pragma once
// One family of pages of the tool options window (the brush pages, the fill pages, ...): it
// fills its page panels with controls, named as the table's rows, and answers the window's
// calls for its pages. The window owns the families and calls each in turn.
class TFormControl;

class CToolOptionPage {
public:
    explicit CToolOptionPage(TFormControl& form) : m_form(form) {}
    virtual ~CToolOptionPage() = default;
    CToolOptionPage(const CToolOptionPage&) = delete;
    CToolOptionPage& operator=(const CToolOptionPage&) = delete;

    // After every control reached the drawing state: the controls the tool and the other
    // controls allow are enabled.
    virtual void EnableDisable() {}
    // Redraws the engine-drawn pictures of the current tool's page.
    virtual void UpdateView() {}
    // Before each copy of the controls into the drawing state.
    virtual void BeforeCopy() {}
    // The end of the window's creation, with the settings read.
    virtual void Created() {}

protected:
    TFormControl& m_form;
};
