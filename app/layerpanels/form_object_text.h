#pragma once
// The text style dialog: the text of a text layer or a text object with its face, size, styles,
// spacings, alignment, colours, edge and rotation, previewed live half a second after the last
// change. One dialog serves the layer panel (PopupTextLayer) and the object panel; its plain
// half is object_text_form.h. The main window makes it once and saves its settings at close.
#include "app/document/tool_window_config.h"
#include "app/i18n/message_owner.h"
#include "app/layerpanels/text_layer_popup.h"

#include <QDialog>

#include <functional>

class CArrowStepper;
class CImagePaintBox;
class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QStatusBar;
class QTimer;
class QToolButton;

namespace kiln {
class CPanelHost;
}

class TFormObjectText : public QDialog,
                        public kiln::CTextLayerDialog,
                        public kiln::CToolWindowConfig,
                        public kiln::MessageTableOwner<kiln::ObjectTextStr> {
    Q_OBJECT
public:
    TFormObjectText(kiln::CPanelHost& host, const kiln::CFontList& fonts, QWidget* parent = nullptr);

    // CTextLayerDialog. Exec shows the form's controls, runs the preview timer while it is up
    // and reads the controls back when it closes.
    kiln::CObjectTextForm& Form() override { return m_form; }
    const kiln::CFontList& Fonts() const { return m_fonts; }
    bool ConfirmMissingFace(const std::wstring& message) override;
    void SetCaption(const std::wstring& caption) override;
    bool Exec() override;

    // CToolWindowConfig: the size, the last face and the last unit.
    void SaveConfig() override;
    void HideWindow() override { hide(); }

    // Fills the face list the first time only.
    void UpdateFontList();
    // The preview's clock in milliseconds; tests step it.
    void SetClock(std::function<uint32_t()> clock) { m_clock = std::move(clock); }
    // The 100 ms upkeep: the edge row, OK, a preview that has waited long enough.
    void TimerTimer();

    QWidget* Panel;
    QLabel* LabelFont;
    QComboBox* ComboBoxFont;
    CArrowStepper* UpDownFont;
    QToolButton* SpeedButton;
    QLabel* LabelSize;
    QComboBox* ComboBoxSize;
    CArrowStepper* UpDownSize;
    QLabel* LabelUnit;
    QComboBox* ComboBoxUnit;
    QCheckBox* CheckBoxBold;
    QCheckBox* CheckBoxItalic;
    QCheckBox* CheckBoxUnder;
    QCheckBox* CheckBoxStrike;
    QCheckBox* CheckBoxAA;
    QCheckBox* CheckBoxColumn;
    QCheckBox* CheckBoxEdge;
    QLabel* LabelColor;
    CImagePaintBox* PaintBoxColor;
    QLabel* LabelCharMargin;
    QComboBox* ComboBoxCharMargin;
    CArrowStepper* UpDownCM;
    QLabel* LabelLineMargin;
    QComboBox* ComboBoxLineMargin;
    CArrowStepper* UpDownLM;
    QLabel* LabelAlign;
    QComboBox* ComboBoxAlign;
    QLabel* LabelRot;
    QSpinBox* EditRot;
    QLabel* LabelDeg;
    QCheckBox* CheckBoxPreview;
    QPushButton* BitBtnOk;
    QPushButton* BitBtnCancel;
    QWidget* PanelEdge;
    QLabel* LabelEdgeColor;
    CImagePaintBox* PaintBoxEdge;
    QLabel* LabelEdgeWidth;
    QSpinBox* EditEdge;
    QLabel* LabelEdgeUnit;
    QPlainTextEdit* Memo;
    QStatusBar* StatusBar;
    QTimer* Timer;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    // The face list's items, made once: its indexes are the font list's.
    void FillFontCombo();
    void Connect();
    // The form's controls into the widgets, firing nothing.
    void ShowControls();
    // The widgets into the form's controls.
    void ReadControls();
    // The live preview, now.
    void UpdateChild();
    void RecordChange();
    void UpdateMemoStyle();
    void AfterFontSelect();
    void PickColour(bool edge);
    void UpdateView();
    void SpeedButtonClick();
    // A change of the widgets, unless ShowControls made it.
    void Changed(const std::function<void()>& then);

    kiln::CPanelHost& m_host;
    const kiln::CFontList& m_fonts;
    kiln::CObjectTextForm m_form;
    kiln::CImage32 m_colorSwatch;
    kiln::CImage32 m_edgeSwatch;
    std::function<uint32_t()> m_clock;
    // The title shown when a caller gives none, in the interface language.
    QString m_defaultTitle;
    bool m_showing = false;
    bool m_fontsListed = false;
};
