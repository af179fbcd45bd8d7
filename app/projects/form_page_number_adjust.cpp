/*
 * Edits the two number offsets of one page while the dialog is open. Initialize names the page and
 * the callback, and Ask then loads the boxes and runs the dialog. Each box change passes through
 * UpdateAdjust into the page and on to the callback, so the page already holds the new values
 * before OK is pressed. Ask without a page returns false and shows nothing.
 */
#include "app/projects/form_page_number_adjust.h"

#include "app/projects/page_number_offset_box.h"
#include "app/widgets/dialog_placement.h"
#include "app/widgets/named.h"
#include "core/project/manga_page.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

TFormNombreAdjust::TFormNombreAdjust(QWidget* parent)
    : CFixedDialog(QStringLiteral("FormNombreAdjust"),
                   kiln::InterfaceCaption({L"ノンブル位置の調整 (ページ補正)", L"Nombre Adjustment (Page)",
                                           L"页码位置调整 (页面修正)"}),
                   parent),
      UpDownInside(NombreOffsetBox("UpDownInside", this)), UpDownUpper(NombreOffsetBox("UpDownUpper", this)) {
    BitBtnCancel->setText(kiln::InterfaceCaption({L"キャンセル", L"Cancel", L"取消"}));
    auto* grid = new QGridLayout;
    grid->addWidget(UpDownInside, 0, 0);
    grid->addWidget(Named(new QLabel(kiln::InterfaceCaption(
                                         {L"mm 内側に調整して配置", L"mm locate inside", L"mm 向内侧调整"}),
                                     this),
                          "LabelInside"),
                    0, 1);
    grid->addWidget(UpDownUpper, 1, 0);
    grid->addWidget(Named(new QLabel(kiln::InterfaceCaption(
                                         {L"mm 上側に調整して配置", L"mm locate upper", L"mm 向上侧调整"}),
                                     this),
                          "LabelUpper"),
                    1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    AddButtonRow(layout);
    FixSize();
    // Typed digits count at once, as the arrows do.
    connect(UpDownInside, &QSpinBox::valueChanged, this, &TFormNombreAdjust::UpdateAdjust);
    connect(UpDownUpper, &QSpinBox::valueChanged, this, &TFormNombreAdjust::UpdateAdjust);
}

void TFormNombreAdjust::Initialize(kiln::CMangaPage* page, std::function<void()> changed) {
    m_page = page;
    m_changed = std::move(changed);
}

bool TFormNombreAdjust::Ask() {
    if (!m_page) return false;
    // Setting the first box fires UpdateAdjust, which writes both boxes. Without this flag, the
    // second box's old value would overwrite nombreAdjustY before the next line reads it.
    m_loading = true;
    UpDownInside->setValue(m_page->nombreAdjustX);
    UpDownUpper->setValue(m_page->nombreAdjustY);
    m_loading = false;
    kiln::CentreOnScreen(this);
    const bool ok = exec() == QDialog::Accepted;
    if (ok) {
        // Loading does not write back, so a stored offset outside a box's range reaches the page
        // in its clamped form only here, without a run of the callback.
        m_page->nombreAdjustX = UpDownInside->value();
        m_page->nombreAdjustY = UpDownUpper->value();
    }
    return ok;
}

void TFormNombreAdjust::UpdateAdjust() {
    if (m_loading || !m_page) return;
    m_page->nombreAdjustX = UpDownInside->value();
    m_page->nombreAdjustY = UpDownUpper->value();
    if (m_changed) m_changed();
}
