#pragma once
// The panel-division dialog: rows and columns to cut a comic panel into, the gutters between the
// cells in millimetres or pixels, and a picture of the grid. The gutters start from the
// preferences at the first showing (and at "Initialize"), then keep what was typed last.
#include "app/document/panel_division_dialog.h"
#include "app/widgets/dialog_kit.h"
#include "core/image/image32.h"

#include <QComboBox>
#include <QPushButton>
#include <QSpinBox>

class CImagePaintBox;

namespace kiln {
class CMangaSystem;
}

class TFormKomaDiv : public CFixedDialog, public kiln::CPanelDivisionDialog {
    Q_OBJECT
public:
    static constexpr int kPreviewWidth = 75, kPreviewHeight = 80;

    // system: the settings whose frame margins Init restores.
    explicit TFormKomaDiv(const kiln::CMangaSystem& system, QWidget* parent = nullptr);

    // CPanelDivisionDialog.
    bool Execute(kiln::TPanelDivisionChoice& choice) override;

    // The gutters and their unit from the preferences.
    void InitMargin();

    QSpinBox* EditRow;
    QSpinBox* EditColumn;
    QSpinBox* EditFrameMarginX;
    QSpinBox* EditFrameMarginY;
    QComboBox* ComboBoxFrameMarginUnit;
    QPushButton* ButtonInit;
    CImagePaintBox* PaintBox;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The picture and OK follow the counts.
    void UpdateView();

    const kiln::CMangaSystem& m_system;
    kiln::CImage32 m_preview;
    bool m_firstShow = true;
};
