// TFormLayer: the whole-layer commands of its menus (duplicate, rasterise, mask, merge a
// folder, flip, the conversions).
#include "app/document/debug_log.h"
#include "app/document/document.h"
#include "app/layerpanels/form_homo.h"
#include "app/layerpanels/form_layer.h"
#include "app/layerpanels/layer_stack_refresh.h"
#include "app/layerpanels/layer_strip.h"
#include "app/projects/form_canvas_reso.h"
#include "app/projects/form_select_amount.h"
#include "core/base/tick.h"
#include "core/commands/layer_ink_commands.h"
#include "core/commands/layer_mirror_commands.h"
#include "core/commands/layer_stack_commands.h"
#include "core/commands/select_commands.h"
#include "core/control/manga_control.h"
#include "core/control/manga_event.h"
#include "core/control/progress_hooks.h"
#include "core/control/wait_cursor.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_update.h"
#include "core/text/message_catalogue.h"

namespace {

// The active document window when it has a layer to act on, after a dragged layer was dropped.
kiln::CDocument* LayerTarget(kiln::CPanelHost& host) {
    // The drop has to come first, since the document and its layer count are read after it. Both
    // "no document" and "no layers" come back as nullptr, so callers test one pointer; an open
    // transform is left for them to check.
    host.DocHost().active.EndFloatingLayerMove();
    kiln::CDocument* child = host.DocHost().active.AC();
    return child && child->Page().LayerCount() > 0 ? child : nullptr;
}

} // namespace

void TFormLayer::OnDuplicate() {
    kiln::CDocument* child = LayerTarget(m_host);
    if (!child || TransformOpen()) return;
    child->Run(kiln::EventLayerDuplicate);
    AfterCommand(kiln::kLayerStackChanged);
}

void TFormLayer::OnRasterize() {
    kiln::CDocument* child = LayerTarget(m_host);
    if (!child || TransformOpen()) return;
    // The refresh runs only if the command reports success; a refused rasterise leaves the views
    // alone.
    if (child->Run(kiln::RasterizeActiveLayer)) AfterCommand(kiln::kLayerStackChanged);
}

void TFormLayer::OnMask(bool stencil) {
    kiln::CDocument* child = LayerTarget(m_host);
    if (!child || TransformOpen()) return;
    if (!child->Run(kiln::SwitchLayerMask, stencil)) return;
    // Asks for narrower update bits than the commands that add, remove or merge layers.
    AfterCommand(kiln::muNaviResize | kiln::muCanvasView);
}

void TFormLayer::OnMergeFolder() {
    kiln::CDocument* child = LayerTarget(m_host);
    if (!child || TransformOpen()) return;
    child->Run(kiln::EventLayerMergeFolder);
    AfterCommand(kiln::kLayerStackChanged);
}

void TFormLayer::EditFlip(bool upsideDown) {
    kiln::CDocument* child = LayerTarget(m_host);
    if (!child || TransformOpen()) return;
    // Declared outside the block because the refresh needs it after the wait cursor has gone.
    int bits = 0;
    {
        const kiln::CWaitCursor wait;
        // Their own undo labels: the object panel's flips pass others.
        const auto flip = [upsideDown](kiln::CMangaEvent* event) {
            return upsideDown ? kiln::EventLayerUpsideDown(event) : kiln::EventLayerMirror(event);
        };
        bits = child->Run(flip);
    }
    AfterCommand(bits);
}

void TFormLayer::ImportAsSelection(bool add) {
    kiln::CDocument* child = LayerTarget(m_host);
    if (!child || TransformOpen()) return;
    // The mask is built aside and recorded only once whole: Cancel leaves everything as it was.
    kiln::BeforeProgress(true);
    child->Run(kiln::EventSelectImportLayer, child->Page().ActiveIndex(), 0, add, kiln::MangaCallback());
    // The canvas is laid out before AfterProgress closes what BeforeProgress opened. The two calls
    // form a pair, so no return may be put between them.
    child->FormResize();
    kiln::AfterProgress();
    // No update bits are passed, as the canvas has been refreshed already; the call still brings
    // the undo list up to date.
    AfterCommand(0);
}

void TFormLayer::EditHomogenItemClick() {
    kiln::CDocument* child = LayerTarget(m_host);
    if (!child || TransformOpen()) return;
    if (!m_homoDialog) m_homoDialog = std::make_unique<TFormHomo>(this);
    // Run before every showing, so the kept dialog starts from the current drawing colour and not
    // from its last answer.
    m_homoDialog->Init(m_control.Color());
    if (!m_homoDialog->Exec()) return;
    kiln::BeforeProgress(false);
    // The density travels as one byte, which matches the 0 to 255 range of an 8-bit layer.
    child->Run(kiln::EventLayerHomogen, uint8_t(m_homoDialog->Value()), kiln::MangaCallback());
    child->FormResize();
    kiln::AfterProgress();
    AfterCommand(0);
}

void TFormLayer::EditStretchItemClick() {
    kiln::CDocument* child = LayerTarget(m_host);
    if (!child || TransformOpen()) return;
    kiln::CMangaEngine& page = child->Page();
    // Read without a null test because LayerTarget has already refused a page without layers.
    const kiln::CMangaLayer* layer = page.ActiveLayer();
    if (!m_stretchDialog) m_stretchDialog = std::make_unique<TFormCanvasReso>(this);
    const std::optional<TCanvasResoAnswer> answer =
        m_stretchDialog->AskLayerSize(layer->Width(), layer->Height(), page.Dpi());
    // An empty answer ends the command before anything is run, so the page and its history stay
    // untouched.
    if (!answer) return;
    const kiln::TStretchSize size = kiln::StretchSize(answer->width, answer->height);
    if (!child->Run(kiln::StretchActiveLayer, size, kiln::MangaCallback())) return;
    AfterCommand(kiln::muCanvasResize | kiln::muNaviResize | kiln::muLayerView);
}

void TFormLayer::EditExtendItemClick(bool shrink) {
    kiln::CDocument* child = LayerTarget(m_host);
    if (!child || TransformOpen()) return;
    if (!m_extendDialog) m_extendDialog = std::make_unique<TFormSelectExtend>(this);
    const std::optional<TPixelAmountAnswer> amount = m_extendDialog->Ask(
        kiln::S(shrink ? kiln::MsgContractImageArea : kiln::MsgExpandImageArea), true, child->Page().Dpi());
    if (!amount) return;
    // Growing over discs is the slow road: its window may cancel and shows only once it reports.
    kiln::BeforeProgress(amount->round);
    // Taken after the dialog has been answered, so the logged time covers the work and not the
    // artist's thinking.
    const uint32_t start = kiln::NTick();
    if (shrink)
        child->Run(kiln::EventLayerShrink, amount->pixels, amount->round, kiln::MangaCallback());
    else
        child->Run(kiln::EventLayerExtend, amount->pixels, amount->round, kiln::MangaCallback());
    m_host.DocHost().status.DebugLog().PushString((shrink ? L"Contract: " : L"Extend: ") +
                                                  std::to_wstring(kiln::NTick() - start) + L" [ms]");
    // Here the refresh runs before AfterProgress, so the progress stage ends with the new ink
    // already handed to the views.
    AfterCommand(kiln::kLayerStackChanged);
    kiln::AfterProgress();
}

// Serves all six items of the Convert menu; the kind alone tells them apart.
void TFormLayer::Convert(kiln::TLayerConversion kind) {
    kiln::CDocument* child = LayerTarget(m_host);
    if (!child || TransformOpen()) return;
    // The drawing colour is read up front and passed with every kind, whether or not that
    // conversion uses it.
    const kiln::TBpp32 foreground = m_control.Color();
    if (!child->Run(kiln::ConvertActiveLayer, kind, foreground, kiln::MangaCallback())) return;
    // Reached only after a successful conversion. The controls and all views are refreshed
    // directly, so AfterCommand gets no bits and is left with the undo list.
    UpdateControl();
    m_host.DocHost().active.RefreshAll();
    AfterCommand(0);
}
