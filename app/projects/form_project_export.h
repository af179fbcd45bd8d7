#pragma once
// The page-number style dialog of a project ("Nombre Settings (Project)"): position, face, size,
// white edge and offsets, with a sample of the face. Every change goes into the project's style
// at once and the open page shows it; the caller keeps a copy of the style for Cancel. Made once;
// the faces are listed at its first use.
#include "app/i18n/message_owner.h"
#include "app/widgets/dialog_kit.h"
#include "core/image/image32.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QSpinBox>

#include <functional>

class CImagePaintBox;

namespace kiln {
class CFontList;
class CMangaProjectView;
} // namespace kiln

class TFormProjectExport : public CFixedDialog, public kiln::MessageTableOwner<kiln::ProjectExportStr> {
    Q_OBJECT
public:
    static constexpr int kPreviewWidth = 281;
    static constexpr int kPreviewHeight = 69;

    TFormProjectExport(const kiln::CFontList& fonts, QWidget* parent = nullptr);

    // The project whose style is edited (not owned) and what runs after every change of it.
    void Initialize(kiln::CMangaProjectView* project, std::function<void()> changed);
    // The controls set from the style; true on OK, when the style holds the dialog's values.
    bool Ask();
    // Offsets off for a hidden number, edge width off without an edge.
    void UpdateControl();
    // The sample: the digits in the chosen face and edge on grey.
    void UpdateView();
    const kiln::CImage32& Preview() const { return m_preview; }

    QComboBox* ComboBoxAlign;
    QComboBox* ComboBoxFont;
    QComboBox* ComboBoxPt;
    QCheckBox* CheckBoxEdge;
    QLabel* LabelEdge;
    QComboBox* ComboBoxEdge;
    QLabel* LabelPixel;
    QSpinBox* UpDownInside;
    QSpinBox* UpDownUpper;
    QLabel* LabelInside;
    QLabel* LabelUpper;

private:
    void UpdateFontList();
    void UpdateAdjust();

    const kiln::CFontList& m_fonts;
    kiln::CMangaProjectView* m_project = nullptr;
    std::function<void()> m_changed;
    bool m_firstActivate = true;
    bool m_loading = false;
    kiln::CImage32 m_preview;
    CImagePaintBox* m_previewBox;
};
