/*
 * Builds the gradient page and keeps its preview bitmap in step with the lists and the preset
 * window. A list choice or a press on the preview ends in Apply, which has the controls copied
 * into the drawing state and then asks for a view update that draws from that state. The drawing
 * happens only while the gradient tool is current.
 */
#include "app/toolpanels/option_page_grad.h"

#include "app/projects/form_grad_edit.h"
#include "app/toolpanels/form_control.h"
#include "app/toolpanels/option_widgets.h"
#include "app/widgets/image_paint_box.h"
#include "core/control/manga_tool.h"
#include "core/panelviews/grad_preview.h"
#include "core/panelviews/panel_surface.h"

#include <QComboBox>

namespace {

using kiln::TOptionPage;

constexpr int kGradPreviewWidth = 168;
constexpr int kGradPreviewHeight = 40;
constexpr kiln::TBpp32 kGradPreviewFrame = kiln::Bpp32(0xFFADADAD);

} // namespace

CGradOptionPage::CGradOptionPage(TFormControl& form)
    : CToolOptionPage(form), m_preview(kGradPreviewWidth, kGradPreviewHeight),
      m_presets(std::make_unique<TFormGradEdit>(form.State(), &form)) {
    QWidget* page = m_form.Page(TOptionPage::Grad);
    OptionLabel(page, "LabelGradColor", "色", QRect(4, 7, 42, 16));
    QComboBox* color = OptionList(page, "ComboBoxGradColor", 13, 16, QRect(48, 4, 132, 22));
    QObject::connect(color, &QComboBox::activated, [this] { ComboBoxGradColorSelect(); });
    OptionLabel(page, "LabelGradType", "形状", QRect(4, 33, 42, 16));
    QComboBox* type = OptionList(page, "ComboBoxGradType", 7, 8, QRect(48, 30, 132, 22));
    QObject::connect(type, &QComboBox::activated, [this] { Apply(); });
    OptionLabel(page, "LabelGradWrap", "ラップ", QRect(4, 59, 42, 16));
    QComboBox* wrap = OptionList(page, "ComboBoxGradWrap", 10, 12, QRect(48, 56, 132, 22));
    QObject::connect(wrap, &QComboBox::activated, [this] { Apply(); });
    // Gives the box something to show until the first DrawGradPreview, which waits for the
    // gradient tool to become current.
    m_preview.FillChecker(kiln::Bpp32(0xFFFFFFFF), kiln::Bpp32(0xFFD0D0D0), 8);
    m_box = new CImagePaintBox(page, "PaintBoxGrad", m_preview);
    m_box->setGeometry(8, 84, kGradPreviewWidth, kGradPreviewHeight);
    m_box->setCursor(Qt::PointingHandCursor);
    m_box->OnMouseDown = [this](int, int) { PaintBoxGradMouseDown(); };
    // Each pick reaches the tool through the redrawn preview.
    m_presets->OnPick = [this] { m_form.UpdateView(); };
}

// Defined here because the header only forward-declares TFormGradEdit, and unique_ptr needs the
// complete type to delete it.
CGradOptionPage::~CGradOptionPage() = default;

void CGradOptionPage::UpdateGradControl() {
    const bool own = m_form.Option("ComboBoxGradColor")->Value() != kColorCustom;
    m_form.EnableControls({"ComboBoxGradType", "ComboBoxGradWrap"}, own);
}

void CGradOptionPage::ComboBoxGradColorSelect() {
    UpdateGradControl();
    Apply();
}

void CGradOptionPage::Apply() {
    // The copy has to come first: the preview is drawn from the drawing state and would otherwise
    // show the previous choice.
    m_form.UpdateTimer();
    m_form.UpdateView();
}

void CGradOptionPage::PaintBoxGradMouseDown() {
    // QComboBox emits activated only for the user's own choice, so the steps of
    // ComboBoxGradColorSelect are repeated here after the value is set.
    m_form.Option("ComboBoxGradColor")->SetValue(kColorCustom);
    UpdateGradControl();
    Apply();
    m_presets->exec();
}

void CGradOptionPage::UpdateView() {
    if (m_form.Tool().IsGrad()) DrawGradPreview();
}

void CGradOptionPage::DrawGradPreview() {
    kiln::DrawGradPreview(&m_preview, m_form.State(), m_presets->Maker());
    // Drawn after the gradient, which would otherwise cover it; the last column is 168 - 1 = 167
    // and the last row 40 - 1 = 39.
    kiln::DrawFrameEdges(&m_preview, 0, 0, kGradPreviewWidth - 1, kGradPreviewHeight - 1, kGradPreviewFrame);
    m_box->update();
}
