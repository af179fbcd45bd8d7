#pragma once
// The brush property dialog ("Brush Property"): the brush panel's editor of one brush's name,
// kind (within the kind's group), size, minimum width, opacity, pressure curve, switches and
// own correction. It works on a private copy with a live sample stroke and writes the copy into
// a brush only when the caller asks after OK. Made once and shown for every use.
//
// A use: GetBrushInfo (and SetDefaultSetting for a new brush), exec(), and on Accepted
// SetBrushInfo.
#include "app/i18n/message_owner.h"
#include "app/widgets/dialog_kit.h"
#include "core/brush/brush_info.h"
#include "core/image/image32.h"
#include "core/panelviews/multi_track_bar.h"
#include "core/panelviews/text_stamps.h"

#include <filesystem>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QStatusBar;

namespace kiln {
class CStrokeMaterialMulti;
}

class TFormBrushDesign : public CFixedDialog, public kiln::MessageTableOwner<kiln::BrushDesignStr> {
    Q_OBJECT
public:
    static constexpr int kUpDownMiddle = 5000;

    explicit TFormBrushDesign(QWidget* parent = nullptr);

    // The brush panel's script and tip-picture folders and its shared tip pictures (may be
    // null), which every tip-picture brush written here points to.
    void SetFolders(const std::filesystem::path& scriptFolder, const std::filesystem::path& bitmapFolder,
                    kiln::CStrokeMaterialMulti* tips);
    void GetBrushInfo(const kiln::CBrushInfo* brush);
    // The starting values of a new brush of the kind, into the controls and the copy.
    void SetDefaultSetting(kiln::TBrushType type);
    void SetBrushInfo(kiln::CBrushInfo* brush);
    const kiln::CBrushInfo& WorkBrush() const { return m_work; }

    // Gives the brush the kind chosen in the type list, within the brush's own group. A script
    // chosen by full path is first copied into the script folder under a free name.
    void SetBrushType(kiln::CBrushInfo* brush);
    void UpdateBrushTypeCombo(kiln::TBrushType type);
    void UpdateWidth();
    void UpdatePreview();
    void UpdateView();
    // One click of the size arrows: +1 up, -1 down.
    void UpDownSizeClick(int direction);
    const kiln::CImage32& PreviewImage() const { return m_previewImage; }

    QLabel* LabelName;
    QLineEdit* EditName;
    QLabel* LabelStyle;
    QComboBox* ComboBoxType;
    QLabel* LabelSize;
    QComboBox* ComboBoxWidth;
    QSpinBox* UpDownSize;
    QLabel* LabelPixle;
    QLabel* LabelMin;
    QLabel* LabelMinValue;
    QLabel* LabelAlpha;
    QLabel* LabelAlphaValue;
    QLabel* LabelPressure;
    QCheckBox* CheckBoxPressSize;
    QCheckBox* CheckBoxPressTrans;
    QCheckBox* CheckBoxIrinuki;
    QCheckBox* CheckBoxSoft;
    QLabel* LabelStabi;
    QComboBox* ComboBoxStabi;
    QStatusBar* StatusBar;
    // Areas of the client drawn by the dialog itself: the two sliders, the 80 x 80 pressure
    // graph and the 432 x 160 sample stroke.
    const QRect PaintBoxMin{64, 96, 100, 17};
    const QRect PaintBoxAlpha{64, 122, 100, 17};
    const QRect PaintBoxPress{216, 64, 80, 80};
    const QRect PaintBoxPrev{28, 152, 432, 160};
    kiln::CMultiTrackBar MinTrackBar;
    kiln::CMultiTrackBar AlphaTrackBar;

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void EditNameKeyUp();
    void ComboBoxTypeSelect();
    void UpDownSizeChanged(int position);
    void CheckBoxClick(QCheckBox* box, bool kiln::CBrushInfo::*flag);
    // Shows the file name, or the not-found message and forgets the name when the file is gone.
    void CheckBrushFile(std::wstring& name, const std::filesystem::path& folder);
    void ApplyPressExponent(int x);
    void DrawPressGraph();
    static void DrawFrame(kiln::CImage32& image);

    kiln::CBrushInfo m_work;
    kiln::CImage32 m_pressImage;
    kiln::CImage32 m_previewImage;
    kiln::CTextStamps m_texts;
    int m_previewSeed = 0;
    bool m_pressDragging = false;
    std::filesystem::path m_scriptFolder;
    std::filesystem::path m_bitmapFolder;
    kiln::CStrokeMaterialMulti* m_tips = nullptr;
};
