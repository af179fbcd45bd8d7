#pragma once
// The colour-management dialog ("Color Management Settings"): edits the active page's colour
// management live. Made once at start-up, when it lists the installed profiles; EditPage runs
// one session on a page and puts the page back as it was on Cancel.
#include "app/dialogs/color_management_model.h"
#include "app/i18n/message_owner.h"
#include "app/widgets/dialog_kit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QStatusBar>

#include <functional>

class TFormColorManagement : public CFixedDialog, public kiln::MessageTableOwner<kiln::ColorManagementStr> {
    Q_OBJECT
public:
    // profileFolders: the system's colour folders, then the settings folder's "icc_profile".
    TFormColorManagement(const std::vector<std::filesystem::path>& profileFolders, QWidget* parent = nullptr);

    // Called after every change the dialog makes to the page, Cancel's restore included: the
    // document window repaints its canvas and the colour panel redraws.
    void SetPageChanged(std::function<void()> pageChanged) { m_pageChanged = std::move(pageChanged); }

    // One session on a page: true on OK, which keeps the changes; Cancel restores the page.
    bool EditPage(kiln::CMangaEngineCMS* cms);
    // Shows a page's colour management; EditPage starts with it.
    void SetControl(kiln::CMangaEngineCMS* cms);

    const kiln::CColorProfiles& Profiles() const { return m_model.Profiles(); }

    // A profile file as if chosen through "Import from File".
    void ImportRGB(const QString& path);
    void ImportCMYK(const QString& path);

    QCheckBox* CheckBoxColorProfile;
    QCheckBox* CheckBoxCMYK;
    QGroupBox* GroupBoxRGB;
    QLabel* LabelRGB;
    QComboBox* ComboBoxRGB;
    QPushButton* ButtonRGB;
    QGroupBox* GroupBoxCMYK;
    QLabel* LabelCMYK;
    QComboBox* ComboBoxCMYK;
    QPushButton* ButtonCMYK;
    QGroupBox* GroupBoxDisplay;
    QLabel* LabelDisplay;
    QLabel* LabelIntent;
    QComboBox* ComboBoxIntent;
    QCheckBox* CheckBoxBlackPoint;
    QStatusBar* StatusBar1;

public slots:
    void CheckBoxColorProfileClick();
    void CheckBoxCMYKClick();
    void ComboBoxIntentSelect(int index);
    void CheckBoxBlackPointClick();
    void ComboBoxRGBSelect(int index);
    void ComboBoxCMYKSelect(int index);
    void ButtonRGBClick();
    void ButtonCMYKClick();

private:
    // Runs a change under the wait cursor, then repaints the page and the controls.
    void Change(const std::function<void()>& change);
    void Answer(const kiln::TProfileChoice& choice);
    QString ChooseProfileFile();
    void ShowModel();

    kiln::CColorManagementModel m_model;
    std::function<void()> m_pageChanged;
};
