/*
 * Checks how ApplyUpdateBits turns a mask of refresh bits into calls on the panels and the
 * document window. Fake panels, a fake wait cursor and the fake document window append to one
 * shared log, so a single comparison covers both which calls were made and in what order. A table
 * pairs bits with their expected calls: one test applies the rows singly, another ORs them all and
 * expects their calls joined in table order. The other tests cover masks that refresh nothing, a
 * null document and an empty set of panels.
 */
#include "app/document/update_bits.h"

#include "core/base/ui_services.h"
#include "core/engine/manga_update.h"
#include "fake_doc_window.h"
#include "platform/qt_test_app.h"

#include <gtest/gtest.h>

namespace kiln {
namespace {

// Each fake panel notes its calls under its form's name in the log the document writes too.
class CPanelLog {
public:
    CPanelLog(CallLog* log, std::string form) : m_log(log), m_form(std::move(form)) {}
    void Note(const std::string& call) const { m_log->push_back(m_form + "." + call); }

private:
    // Borrowed, not owned: the log must outlive each panel that writes to it.
    CallLog* m_log;
    std::string m_form;
};

// The inherited constructor takes the log and the form's name, and the panel interface beside it
// is default-constructed. The fakes below are built the same way.
struct CFakeBrush : CBrushPanel, CPanelLog {
    using CPanelLog::CPanelLog;
    void FormResize() override { Note("FormResize"); }
    void UpdateView() override { Note("UpdateView"); }
    void ChangeMode() override { Note("ChangeMode"); }
};
struct CFakeBrushControl : CBrushControlPanel, CPanelLog {
    using CPanelLog::CPanelLog;
    void UpdateBrushSize() override { Note("UpdateBrushSize"); }
    void InitBrush() override { Note("InitBrush"); }
    void UpdateView() override { Note("UpdateView"); }
    // Both overloads leave the same entry, so the log cannot tell which one was called.
    void UpdateCaption(int) override { Note("UpdateCaption"); }
    void UpdateCaption() override { Note("UpdateCaption"); }
};
struct CFakeColor : CColorPanel, CPanelLog {
    using CPanelLog::CPanelLog;
    void UpdateView() override { Note("UpdateView"); }
    void OnSpoit() override { Note("OnSpoit"); }
    void OnSpoit2(bool) override { Note("OnSpoit2"); }
};
struct CFakeLayer : CLayerPanel, CPanelLog {
    using CPanelLog::CPanelLog;
    void UpdateView() override { Note("UpdateView"); }
    void UpdateControl() override { Note("UpdateControl"); }
    void FormResize() override { Note("FormResize"); }
    void ShowActiveTop() override { Note("ShowActiveTop"); }
    // Logs nothing. The 3 shows up again in the muLayerPreview row as
    // "Doc.DisplayLayerPreview(3)", which proves that the document was handed the panel's layer.
    int PreviewLayer() const override { return 3; }
    void PopupProp(int) override { Note("PopupProp"); }
};
struct CFakeObject : CObjectPanel, CPanelLog {
    using CPanelLog::CPanelLog;
    void UpdateView() override { Note("UpdateView"); }
    void FormResize() override { Note("FormResize"); }
    void AddText(int, int) override { Note("AddText"); }
    void EditText(int) override { Note("EditText"); }
};
struct CFakeNavi : CNaviPanel, CPanelLog {
    using CPanelLog::CPanelLog;
    void UpdateView() override { Note("UpdateView"); }
    void UpdateControl() override { Note("UpdateControl"); }
    void FormResize() override { Note("FormResize"); }
    // The argument goes into the log because the muNaviResize row expects a repainting resize,
    // "DoResize(true)".
    void DoResize(bool repaint) override { Note(repaint ? "DoResize(true)" : "DoResize(false)"); }
    void CheckDirty() override { Note("CheckDirty"); }
    void UpdateToolbar() override { Note("UpdateToolbar"); }
    void FpsCaption(unsigned long long) override { Note("FpsCaption"); }
    void ClearCaption() override { Note("ClearCaption"); }
};
struct CFakeAlign : CAlignPanel, CPanelLog {
    using CPanelLog::CPanelLog;
    void UpdateControl() override { Note("UpdateControl"); }
    void UpdateView() override { Note("UpdateView"); }
};
struct CFakeControl : CToolControlPanel, CPanelLog {
    using CPanelLog::CPanelLog;
    void UpdateView() override { Note("UpdateView"); }
    void EnableDisable() override { Note("EnableDisable"); }
    // The empty overrides here only satisfy the interface. A call to one leaves no trace, so these
    // tests would not notice it.
    void UpdatePanel() override {}
    void UpdateToolView() override {}
    void SetToolCaption(const std::wstring&) override {}
    void SetFillWidth() override {}
    void UntickPressure() override {}
    void StartTimer() override {}
};
struct CFakeToolbar : CToolbarPanel, CPanelLog {
    using CPanelLog::CPanelLog;
    int FormWidth() const override { return 200; }
    void UpdateView() override { Note("UpdateView"); }
    void SetActiveTool() override { Note("SetActiveTool"); }
    void SetActiveToolAuto() override { Note("SetActiveToolAuto"); }
    void RestoreManualTool() override { Note("RestoreManualTool"); }
};

// Writes its entries without a form name, so the rows can show the wait cursor opening before the
// brush list refresh and closing after it.
class CLoggingCursor : public CUiServices {
public:
    explicit CLoggingCursor(CallLog* log) : m_log(log) {}
    void ProcessMessages() override {}
    TCursor BeginWaitCursor() override {
        m_log->push_back("BeginWaitCursor");
        return 0;
    }
    void EndWaitCursor(TCursor) override { m_log->push_back("EndWaitCursor"); }

private:
    CallLog* m_log;
};

class UpdateBitsTest : public ::testing::Test {
protected:
    UpdateBitsTest() {
        // The services pointer is global, so the destructor sets it back to null before the cursor
        // member is destroyed.
        NSetUiServices(&cursor);
        // The order must follow the fields of TPanels. The last one has no fake here and stays
        // null in every test that uses this set.
        panels = {&brush, &brushControl, &color, &layer, &object, &navi, &align, &control, &toolbar, nullptr};
    }
    ~UpdateBitsTest() override { NSetUiServices(nullptr); }

    // The application exists before the document window.
    QApplication& app = TestApp();
    // Declared before the cursor, the panels and the document, which all keep its address, and
    // therefore destroyed after them.
    CallLog log;
    CLoggingCursor cursor{&log};
    CFakeBrush brush{&log, "FormBrush"};
    CFakeBrushControl brushControl{&log, "FormBrushControl"};
    CFakeColor color{&log, "FormColor"};
    CFakeLayer layer{&log, "FormLayer"};
    CFakeObject object{&log, "FormObject"};
    CFakeNavi navi{&log, "FormNavi"};
    CFakeAlign align{&log, "FormAlign"};
    CFakeControl control{&log, "FormControl"};
    CFakeToolbar toolbar{&log, "FormToolbar"};
    CFakeDocWindow document{&log, "Doc"};
    TPanels panels;
};

struct BitRow {
    int bit;
    CallLog calls;
};

// The rows in the order the refresh takes them.
const std::vector<BitRow>& Rows() {
    // Calls are not merged across rows. With all bits set, FormLayer.UpdateControl is expected
    // three times and FormControl.UpdateView twice, once for each row that names it.
    static const std::vector<BitRow> rows = {
        {muBrushList, {"BeginWaitCursor", "FormBrush.FormResize", "FormBrush.UpdateView", "EndWaitCursor"}},
        {muBrushSize, {"FormBrushControl.UpdateBrushSize"}},
        {muCanvasView, {"Doc.UpdateView"}},
        {muCanvasResize, {"Doc.FormResize"}},
        {muScrollBar, {"Doc.FitScrollBars"}},
        {muLayerPreview, {"Doc.DisplayLayerPreview(3)"}},
        {muLayerActiveTop, {"FormLayer.ShowActiveTop", "FormLayer.UpdateControl"}},
        {muColorView, {"FormColor.UpdateView"}},
        {muSpoit, {"FormColor.OnSpoit"}},
        {muLayerView, {"FormLayer.UpdateView", "FormLayer.UpdateControl"}},
        {muLayerResize, {"FormLayer.FormResize", "FormLayer.UpdateControl"}},
        {muObjectView, {"FormObject.UpdateView"}},
        {muObjectResize, {"FormObject.FormResize"}},
        {muNaviView, {"FormNavi.UpdateView"}},
        {muNaviResize, {"FormNavi.DoResize(true)"}},
        {muAlignControl, {"FormAlign.UpdateControl"}},
        {muToolControl, {"FormControl.UpdateView"}},
        {muToolbar, {"FormToolbar.UpdateView", "FormControl.UpdateView"}},
        {muActiveTool, {"FormToolbar.SetActiveTool", "FormBrush.ChangeMode"}},
    };
    return rows;
}

TEST_F(UpdateBitsTest, EachBitRefreshesItsOwnPanel) {
    for (const BitRow& row : Rows()) {
        // Without this, the calls of earlier rows would still stand in front of this row's.
        log.clear();
        ApplyUpdateBits(row.bit, panels, &document.Document());
        EXPECT_EQ(log, row.calls) << std::hex << row.bit;
    }
}

TEST_F(UpdateBitsTest, AllBitsTogetherRefreshInTheFixedOrder) {
    int all = 0;
    CallLog expected;
    for (const BitRow& row : Rows()) {
        all |= row.bit;
        expected.insert(expected.end(), row.calls.begin(), row.calls.end());
    }
    // The extra bits add nothing to the expected list, so a mask carrying them must refresh
    // exactly what the rows alone do.
    ApplyUpdateBits(all | muEdited | 0x40000 | 0x800000, panels, &document.Document());
    EXPECT_EQ(log, expected);
}

TEST_F(UpdateBitsTest, NothingAndTheEditedBitAloneRefreshNothing) {
    ApplyUpdateBits(0, panels, &document.Document());
    ApplyUpdateBits(muEdited, panels, &document.Document());
    EXPECT_TRUE(log.empty());
}

TEST_F(UpdateBitsTest, WithoutADocumentOnlyThePanelsRefresh) {
    // The canvas bit needs the document and is dropped without one, while the colour panel still
    // refreshes.
    ApplyUpdateBits(muCanvasView | muColorView, panels, nullptr);
    EXPECT_EQ(log, CallLog{"FormColor.UpdateView"});
}

TEST_F(UpdateBitsTest, PanelsNotBuiltAreSkipped) {
    // The layer preview bit needs the panel as well as the document: with no layer panel to name a
    // layer, the document gets no DisplayLayerPreview call. Only the canvas bit can do its work
    // here.
    ApplyUpdateBits(muLayerPreview | muLayerView | muToolbar | muCanvasView, TPanels{}, &document.Document());
    EXPECT_EQ(log, CallLog{"Doc.UpdateView"});
}

} // namespace
} // namespace kiln
