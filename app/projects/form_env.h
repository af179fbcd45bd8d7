#pragma once
// The preferences dialog: five pages of settings (saving, palette names, layer names, other and
// other 2). It edits the values the preferences command fills in and reads back on OK, greys the
// thumbnail and backup options that do not apply and keeps OK off while a folder name is refused.
#include "app/i18n/message_owner.h"
#include "app/projects/env_controls.h"
#include "app/widgets/dialog_kit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabWidget>

#include <array>

class TFormEnv : public CFixedDialog, public kiln::CEnvDialog, public kiln::MessageTableOwner<kiln::EnvStr> {
    Q_OBJECT
public:
    explicit TFormEnv(QWidget* parent = nullptr);

    // CEnvDialog.
    bool Execute(kiln::TEnvControls& controls) override;

    QTabWidget* PageControl;
    QCheckBox* CheckBoxThumb;
    QCheckBox* CheckBoxThumbFolder;
    QLineEdit* EditFolderThumb;
    QComboBox* ComboBoxLong;
    QCheckBox* CheckBoxBackup;
    QLineEdit* EditFolderBackup;
    QCheckBox* CheckBoxText;
    QCheckBox* CheckBoxAutoSave;
    // "--", "A" to "E".
    std::array<QLineEdit*, 6> EditPalette;
    QPushButton* ButtonLabelInit;
    std::array<QLineEdit*, 14> EditLayer;
    QSpinBox* EditFrameMarginX;
    QSpinBox* EditFrameMarginY;
    QComboBox* ComboBoxFrameMarginUnit;
    QCheckBox* CheckBoxSkipGrid;
    QCheckBox* CheckBoxNavi;
    QCheckBox* CheckBoxFullPath;
    QCheckBox* CheckBoxFontCaution;
    QCheckBox* CheckBoxLock;
    QLabel* LabelLockUser;
    QLineEdit* EditLockUser;
    QComboBox* ComboBoxTail;
    QComboBox* ComboBoxRotDeg;
    QComboBox* ComboBoxDragType;
    QComboBox* ComboBoxDragDir;
    QCheckBox* CheckBoxRightSpoit;
    QStatusBar* StatusBar;

    // The enabling and the folder names' check, after any change they depend on.
    void UpdateControl();

private:
    QWidget* BuildSavePage();
    QWidget* BuildGroupPage();
    QWidget* BuildLayerPage();
    QWidget* BuildOtherPage();
    QWidget* BuildOther2Page();
    void Load(const kiln::TEnvControls& controls);
    void Store(kiln::TEnvControls& controls) const;
    void CheckBoxThumbFolderClick();
};
