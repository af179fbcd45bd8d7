#pragma once
// The tool options window offscreen over the fake main window, made as at start-up, with the
// current tool switched as the tool bar does and controls worked as the artist would.
#include "app/toolpanels/form_control.h"
#include "core/image/image32.h"
#include "core/panelviews/tool_option_binding.h"
#include "panel_fixture.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QTest>

#include <memory>

namespace kiln {

class OptionWindowFixture : public PanelFixture {
protected:
    OptionWindowFixture() { Restart(); }
    ~OptionWindowFixture() override {
        host.panels.FormControl = nullptr;
        form.reset();
        MangaTool()->SetBrushNormal();
    }

    // The window saved as at exit and made again from the settings.
    // save: false when the test has written the settings itself.
    void Restart(bool save = true) {
        if (form && save) form->SaveConfig();
        host.panels.FormControl = nullptr;
        form.reset();
        form = std::make_unique<TFormControl>(host, toolImage, snap, drawing);
        form->FormCreate();
        host.panels.FormControl = form.get();
    }
    // The tool bar's calls after a tool change.
    void SetTool(void (CMangaTool::*set)()) {
        (MangaTool()->*set)();
        form->UpdatePanel();
        form->EnableDisable();
        form->UpdateView();
    }
    template <class W = QWidget> W* Find(const char* name) const {
        W* widget = form->findChild<W*>(QLatin1String(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    // An item chosen from a list, as a click on it does.
    void Choose(const char* list, int index) {
        QComboBox* box = Find<QComboBox>(list);
        box->setCurrentIndex(index);
        emit box->activated(index);
    }
    // A click on the box or button itself, at its left end where the box is drawn.
    void Click(const char* name) {
        QAbstractButton* button = Find<QAbstractButton>(name);
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
    }
    double Value(const char* name) const { return form->Option(name)->Value(); }
    CMangaControl& State() const { return *AM()->Control(); }

    CImage32 toolImage{24, 22};
    QWidget snap;
    std::unique_ptr<TFormControl> form;
};

} // namespace kiln
