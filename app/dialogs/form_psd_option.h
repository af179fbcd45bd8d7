#pragma once
// The PSD options dialog ("PSD Option"): asked by the document window before a page is saved as
// PSD and by the project window before its pages are exported. Made once; "Merge All Layers"
// is read from the settings when it is made and written back by SaveConfig at shut-down.
#include "app/dialogs/psd_options.h"
#include "app/i18n/message_owner.h"
#include "app/widgets/dialog_kit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QSpinBox>

class TFormPSDOption : public CFixedDialog, public kiln::MessageTableOwner<kiln::PSDOptionStr> {
    Q_OBJECT
public:
    explicit TFormPSDOption(kiln::CConfigFile& config, QWidget* parent = nullptr);

    void SaveConfig();

    // The questions: false on Cancel, else true with the choice.
    bool AskForPage(const kiln::TPageColorUse& page, kiln::TPSDOptionChoice* choice);
    bool AskForProject(int firstPage, int lastPage, kiln::TPSDOptionChoice* choice);
    // Their first steps, which set the controls.
    void PrepareForPage(const kiln::TPageColorUse& page);
    void PrepareForProject(int firstPage, int lastPage);
    kiln::TPSDOptionChoice Choice() const { return m_options.Choice(); }

    void EnableRange(bool on);
    void UpdateControl();

    QCheckBox* CheckBoxCompress;
    QCheckBox* CheckBoxCombine;
    QLabel* LabelDepth;
    QComboBox* ComboBoxBpp;
    QCheckBox* CheckBoxColor;
    QCheckBox* CheckBoxHalftone;
    QCheckBox* CheckBoxIgnoreText;
    QGroupBox* GroupBoxRange;
    QSpinBox* UpDownBegin;
    QLabel* LabelKara;
    QSpinBox* UpDownTo;

public slots:
    void CheckBoxCombineClick();

private:
    bool Ask(kiln::TPSDOptionChoice* choice);
    void ShowOptions();
    void TakeControls();

    kiln::CConfigFile& m_config;
    kiln::CPSDOptions m_options;
};
