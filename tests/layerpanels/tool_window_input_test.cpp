// Every tool window at once, over a real document: a field keeps the keys typed into it (Enter
// commits and goes no further), and a wheel over a list or a field stays in the window, while
// one over the bare window goes on to the canvas where the window passes wheels on.
#include "app/layerpanels/form_layer.h"
#include "app/layerpanels/form_object.h"
#include "app/toolpanels/tool_panel_set.h"
#include "core/control/manga_tool.h"
#include "core/panelviews/tool_option_table.h"
#include "core/view/manga_view.h"
#include "toolpanels/panel_fixture.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

namespace kiln {
namespace {

class ToolWindowInputTest : public PanelFixture {
public:
    ToolWindowInputTest() {
        OpenDocument();
        layer.FormCreate();
        object.FormCreate();
        host.panels.FormLayer = &layer;
    }
    ~ToolWindowInputTest() override {
        host.panels.FormLayer = nullptr;
        MangaTool()->SetBrushNormal();
    }

    std::vector<TToolWindow*> Windows() {
        return {&set.Navi(),  &set.Colour(),  &set.Palette(), &set.Toolbar(),
                &set.Align(), &set.Control(), &set.Brush(),   &set.BrushControl(),
                &set.Undo(),  &layer,         &object};
    }
    // The tool bar's calls after a tool change: the options window shows the tool's page.
    void SetTool(void (CMangaTool::*tool)()) {
        (MangaTool()->*tool)();
        set.Control().UpdatePanel();
        set.Control().EnableDisable();
        set.Control().UpdateView();
    }
    // The canvas as the wheel changes it.
    std::tuple<double, int, int> Canvas() const {
        return {document->View().Zoom(), document->ScrollBarX()->value(), document->ScrollBarY()->value()};
    }
    // A wheel turn at a point of the window, delivered as the platform does: to the widget under
    // the pointer, then to its parents while each leaves it.
    static void WheelAt(QWidget* window, QPoint at) {
        const QPoint global = window->mapToGlobal(at);
        for (QWidget* w = window->childAt(at) ? window->childAt(at) : window; w; w = w->parentWidget()) {
            const QPointF local = w->mapFromGlobal(QPointF(global));
            QWheelEvent wheel(local, QPointF(global), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
            if ((QCoreApplication::sendEvent(w, &wheel) && wheel.isAccepted()) || w->isWindow()) break;
        }
    }

    CToolPanelSet set{host, drawing};
    TFormLayer layer{host, set.Pictures(), drawing};
    TFormObject object{host, drawing};
};

// A control whose keys go to the document by design: the options window's hooked lists and the
// layer panel's blend list.
bool Hooked(const QWidget& control) {
    const std::string name = control.objectName().toStdString();
    const TOptionRow* row = FindOptionRow(name.c_str());
    return (row && row->hooked) || name == "ComboBoxBlend";
}

// What the artist can type or pick in: a text or number box, a list.
bool Field(QWidget& widget) {
    if (qobject_cast<QLineEdit*>(&widget))
        return !qobject_cast<QComboBox*>(widget.parentWidget()) &&
               !qobject_cast<QAbstractSpinBox*>(widget.parentWidget());
    return qobject_cast<QAbstractSpinBox*>(&widget) || qobject_cast<QComboBox*>(&widget);
}

// Hooked lists hand their keys to the document instead, so that tool keys work over them.
TEST_F(ToolWindowInputTest, AFieldKeepsItsKeysAndEnterGoesNoFurther) {
    std::vector<std::string> typedInto;
    const auto sweep = [&](TToolWindow* window) {
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        for (QWidget* field : window->findChildren<QWidget*>()) {
            if (!Field(*field) || !field->isVisible() || !field->isEnabled() ||
                field->focusPolicy() == Qt::NoFocus)
                continue;
            SCOPED_TRACE(field->objectName().toStdString());
            field->setFocus();
            ASSERT_EQ(QApplication::focusWidget(), field);
            host.updates.clear();
            QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(field, QStringLiteral("40"));
            QTest::keyClick(field, Qt::Key_Return);
            std::string heard;
            for (int bits : host.updates) heard += " " + std::to_string(bits);
            if (Hooked(*field))
                EXPECT_FALSE(host.updates.empty()) << "a hooked list hands its keys on";
            else
                EXPECT_TRUE(host.updates.empty()) << "the document heard the field's keys:" << heard;
            typedInto.push_back(field->objectName().toStdString());
        }
    };
    // The options window shows one page a tool: every tool's page in turn.
    for (auto tool : {&CMangaTool::SetBrushNormal, &CMangaTool::SetBrushDot, &CMangaTool::SetBrushStamp,
                      &CMangaTool::SetBrushEraser, &CMangaTool::SetFillRect, &CMangaTool::SetFillLine,
                      &CMangaTool::SetFillBucket, &CMangaTool::SetDiv, &CMangaTool::SetSelectRect,
                      &CMangaTool::SetSelectWand, &CMangaTool::SetSelectPen, &CMangaTool::SetMove,
                      &CMangaTool::SetViewSpoit, &CMangaTool::SetText, &CMangaTool::SetGrad}) {
        SetTool(tool);
        sweep(&set.Control());
    }
    for (TToolWindow* window : Windows())
        if (window != &set.Control()) sweep(window);
    // The boxes the artist types numbers into were among them.
    for (const char* name : {"EditFillAlpha", "EditFillWidth", "UpDownBucketExtend", "ComboBoxBrushType"})
        EXPECT_NE(std::find(typedInto.begin(), typedInto.end(), name), typedInto.end()) << name;
    // And Enter committed the opacity typed last into its box.
    SetTool(&CMangaTool::SetFillRect);
    EXPECT_EQ(set.Control().findChild<QLineEdit*>(QStringLiteral("EditFillAlpha"))->text(),
              QStringLiteral("40"));
    EXPECT_EQ(AM()->Control()->fillOpacity, 102);
}

struct TWheelPlace {
    const char* name;
    std::function<QWidget*(ToolWindowInputTest&)> window;
    // Where the wheel turns, in the window's coordinates.
    std::function<QPoint(QWidget&)> at;
    bool toCanvas;
};

TEST_F(ToolWindowInputTest, AWheelOverAListOrFieldStaysAndOverTheBareWindowGoesToTheCanvas) {
    using F = ToolWindowInputTest;
    const auto below = [](int y) {
        return [y](QWidget& w) { return QPoint(w.width() / 3, w.height() - y); };
    };
    const auto over = [](const char* child) {
        return [child](QWidget& w) {
            QWidget* c = w.findChild<QWidget*>(QLatin1String(child));
            return c->mapTo(&w, c->rect().center());
        };
    };
    const std::vector<TWheelPlace> places = {
        {"brush list", [](F& f) -> QWidget* { return &f.set.Brush(); }, below(30), false},
        {"brush list's bar", [](F& f) -> QWidget* { return &f.set.Brush(); }, over("ScrollBarY"), false},
        {"object list", [](F& f) -> QWidget* { return &f.object; }, below(30), false},
        {"palette swatches", [](F& f) -> QWidget* { return &f.set.Palette(); }, below(10), false},
        {"palette list", [](F& f) -> QWidget* { return &f.set.Palette(); }, over("ComboBox"), false},
        {"palette name", [](F& f) -> QWidget* { return &f.set.Palette(); }, over("LabelName"), true},
        {"brush preview", [](F& f) -> QWidget* { return &f.set.Brush(); },
         [](QWidget& w) { return QPoint(20, w.findChild<QMenuBar*>()->height() + 20); }, true},
        {"navigator", [](F& f) -> QWidget* { return &f.set.Navi(); }, [](QWidget&) { return QPoint(60, 60); },
         true},
        {"colour picker", [](F& f) -> QWidget* { return &f.set.Colour(); },
         [](QWidget&) { return QPoint(40, 60); }, true},
        {"tool bar", [](F& f) -> QWidget* { return &f.set.Toolbar(); },
         [](QWidget&) { return QPoint(12, 12); }, true},
        {"brush sizes", [](F& f) -> QWidget* { return &f.set.BrushControl(); },
         [](QWidget&) { return QPoint(20, 20); }, true},
    };
    for (const TWheelPlace& place : places) {
        SCOPED_TRACE(place.name);
        QWidget* window = place.window(*this);
        window->show();
        const auto before = Canvas();
        WheelAt(window, place.at(*window));
        EXPECT_EQ(Canvas() != before, place.toCanvas);
    }
}

} // namespace
} // namespace kiln
