// The brush panel's pattern fill: the round trip of the fill dialog over the active document,
// with the live preview on the document window while the dialog is up.
#include "app/document/debug_log.h"
#include "app/document/document.h"
#include "app/i18n/message_tables.h"
#include "app/toolpanels/form_brush.h"
#include "app/toolpanels/form_texture_property.h"
#include "core/base/path_text.h"
#include "core/base/system_dialogs.h"
#include "core/base/tick.h"
#include "core/control/manga_event.h"
#include "core/control/manga_system.h"
#include "core/control/progress_hooks.h"
#include "core/control/wait_cursor.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_update.h"
#include "core/panelviews/current_pattern.h"
#include "core/panelviews/texture_fill_apply.h"
#include "core/view/manga_view.h"
#include "core/view/manga_view_filter.h"

#include <QLabel>
#include <QPushButton>

namespace {

// Only 1 and 8 are told apart; any other depth is labelled 32bpp.
QString DepthText(int depth) {
    if (depth == 1) return QStringLiteral(" pixel (1bpp)");
    if (depth == 8) return QStringLiteral(" pixel (8bpp)");
    return QStringLiteral(" pixel (32bpp)");
}

// Each depth has its picture in its own surface, so the size comes from Ink for 1, Density for 8
// and Colour otherwise: an 8-bit pattern of 64 by 48 reads "64 * 48 pixel (8bpp)".
QString PatternSize(const kiln::CCurrentPattern& pattern) {
    int w = pattern.Colour().width, h = pattern.Colour().height;
    if (pattern.Depth() == 8) w = pattern.Density().width, h = pattern.Density().height;
    if (pattern.Depth() == 1) w = pattern.Ink().width, h = pattern.Ink().height;
    return QString::number(w) + QStringLiteral(" * ") + QString::number(h) + DepthText(pattern.Depth());
}

} // namespace

// Makes the dialog on first use and keeps it, so its settings can last from one fill to the next.
// Both callbacks look up the active document at each call and hold no pointer to it.
TFormTextureProperty& TFormBrush::TextureProperty() {
    if (m_textureProperty) return *m_textureProperty;
    m_textureProperty = std::make_unique<TFormTextureProperty>(m_host.MainWidget());
    m_textureProperty->SetPattern(m_currentPattern.get());
    m_textureProperty->OnPreview = [this](bool dragging) { UpdateChildTexture(dragging, false); };
    m_textureProperty->ViewZoom = [this]() -> std::optional<double> {
        if (kiln::CDocument* child = m_host.DocHost().active.AC()) return child->View().Zoom();
        return std::nullopt;
    };
    return *m_textureProperty;
}

void TFormBrush::UpdateChildTexture(bool dragging, bool setCentre) {
    kiln::CDocument* child = m_host.DocHost().active.AC();
    if (!child) return;
    // The centre is taken once, when the dialog opens; later previews and the final fill reuse it,
    // so the pattern stays in place while settings change.
    if (setCentre) kiln::TextureFillCentre(child->View(), &m_fillCentreX, &m_fillCentreY);
    const kiln::CMangaSystem* system = child->Settings();
    const kiln::TTexturePreviewTimes times =
        kiln::TexturePreview(child->View(), *m_currentPattern, TextureProperty().Settings(), m_fillCentreX,
                             m_fillCentreY, dragging, system ? system->dither.get() : nullptr);
    const uint32_t start = kiln::NTick();
    child->UpdateViewDirty();
    m_host.DocHost().status.DebugLog().FilterPreviewLog(times.copy, times.fill, kiln::NTick() - start);
}

// The pattern must be loaded before the dialog is prepared, since the preview, the hue label and
// the size text all read m_currentPattern.
void TFormBrush::PropPopupTexture() {
    const int active = m_textureView->ActiveIndex();
    if (m_patterns.empty() || active < 0 || active >= int(m_patterns.size())) return;
    // A pattern that does not read must not be filled as the one shown.
    if (!UpdateCurrentTexture()) {
        kiln::ShowDialog(kiln::BrushStr(20) + L"\n\n" + m_patterns[size_t(active)].fileName, kiln::DT_Warning,
                         kiln::DB_OK);
        return;
    }
    TFormTextureProperty& dialog = TextureProperty();
    kiln::CDocument* child = m_host.DocHost().active.AC();
    {
        const kiln::CWaitCursor wait;
        // The first preview also fixes the centre. Without a document it does nothing, and OK
        // stays disabled below.
        UpdateChildTexture(false, true);
        dialog.BitBtnOk->setEnabled(child &&
                                    kiln::TextureFillAllowed(child->Page(), child->Page().ActiveLayer()));
        // Hue applies to colour patterns only, which are those of depth 32.
        dialog.LabelHue->setEnabled(m_currentPattern->Depth() == 32);
        dialog.SetStatus(PatternSize(*m_currentPattern));
        dialog.UpdateCaption();
    }
    if (dialog.exec() == QDialog::Accepted && child) {
        const kiln::NRECT area = kiln::TextureFillArea(child->Page());
        // Areas for which AsksBeforeFill is true need a second OK; Cancel there skips the fill but
        // still reaches the clean-up below.
        const bool proceed = !kiln::AsksBeforeFill(area.width, area.height) ||
                             kiln::ShowDialog(kiln::BrushStr(9) + L"\n\n" + std::to_wstring(area.width) +
                                                  L" * " + std::to_wstring(area.height) + L" pixel",
                                              kiln::DT_Information, kiln::DB_OKCancel) == kiln::DA_OK;
        if (proceed) {
            kiln::BeforeProgress(false);
            kiln::CDebugLog& log = m_host.DocHost().status.DebugLog();
            log.BeginProc();
            // Run is an argument of EndProc, so the fill is finished before EndProc is entered and
            // lies between the two log calls.
            log.EndProc(child->Run(kiln::TextureFill, *m_currentPattern, dialog.Settings(), m_fillCentreX,
                                   m_fillCentreY));
            child->FormResize();
            kiln::TPanels& panels = m_host.Panels();
            if (panels.FormNavi) panels.FormNavi->FormResize();
            m_host.DocHost().status.FormUpdate(kiln::muUndoList);
            kiln::AfterProgress();
        }
    }
    // OK and Cancel alike: the canvas shows the page again.
    if (kiln::CDocument* shown = m_host.DocHost().active.AC()) {
        // The filter's work has to be cleared before the redraw; in the other order the window
        // would be drawn with the preview once more.
        shown->ViewFilter().WorkClear();
        shown->UpdateViewDirty();
    }
    m_textureView->UpdateTexturePreview();
    UpdateView();
}
