#pragma once
// The new-document dialog ("New Document") behind File > New: a blank page of a chosen size,
// resolution, first layer, background and profiles, or a copy of a template. Made once at
// start-up after the colour-management dialog, whose profile list it offers; its choices persist
// between showings and are saved at shut-down.
#include "app/dialogs/new_document_model.h"
#include "app/i18n/message_owner.h"
#include "app/widgets/dialog_kit.h"
#include "platform/image_view.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QStatusBar>
#include <QTabWidget>

class CBitmapBox;

class TFormNew : public CFixedDialog, public kiln::MessageTableOwner<kiln::NewStr> {
    Q_OBJECT
public:
    // config: the program settings, read now and written by SaveConfig; stylePath: "style.xml".
    TFormNew(const kiln::CColorProfiles& profiles, const std::filesystem::path& templateFolder,
             kiln::CConfigFile& config, std::filesystem::path stylePath, QWidget* parent = nullptr);

    // File > New: shows the dialog and answers what to make; Nothing after Cancel or when a
    // number is no number.
    kiln::TNewDocumentRequest AskNewDocument();
    // Loads the chosen profiles into the new page and names any file that could not be read;
    // true when one was loaded (the caller repaints the page through them).
    bool ApplyProfile(kiln::CMangaEngineCMS* cms);
    void SaveConfig();

    const kiln::CNewDocumentModel& Model() const { return m_model; }
    kiln::CNewDocumentModel& Model() { return m_model; }

    QTabWidget* PageControl;
    QWidget* TabSheetSize;
    QWidget* TabSheetTemplate;
    QLineEdit* EditWidth;
    QComboBox* ComboBoxX;
    QLineEdit* EditHeight;
    QComboBox* ComboBoxY;
    QComboBox* ComboBoxType;
    QComboBox* ComboBoxDpi;
    QComboBox* ComboBoxLayer;
    QComboBox* ComboBoxAlpha;
    CBitmapBox* PaintBoxColor;
    QListWidget* ListBoxStyle;
    QPushButton* ButtonDelete;
    CBitmapBox* PaintBoxPreview;
    QListWidget* ListBoxTemplate;
    QPushButton* ButtonTemplate;
    CBitmapBox* PaintBoxPreview2;
    QGroupBox* GroupBoxRGB;
    QLabel* LabelProfileRGB;
    QComboBox* ComboBoxProfileRGB;
    QGroupBox* GroupBoxCMYK;
    QLabel* LabelProfileCMYK;
    QComboBox* ComboBoxProfileCMYK;
    QStatusBar* StatusBar;

public slots:
    void PageControlChange(int tab);
    void EditWidthKeyUp(const QString& text);
    void EditHeightKeyUp(const QString& text);
    void ComboBoxXSelect(int unit);
    void ComboBoxYSelect(int unit);
    void ComboBoxTypeSelect(int index);
    void ComboBoxDpiSelect(int index);
    void ComboBoxDpiKeyUp(const QString& text);
    void ComboBoxAlphaChange(int index);
    void PaintBoxColorMouseDown();
    void ListBoxStyleClick(int row);
    void ButtonDeleteClick();
    void ListBoxTemplateClick(int row);
    void ListBoxTemplateDblClick();
    void ButtonTemplateClick();
    void ComboBoxProfileRGBSelect(int index);
    void ComboBoxProfileCMYKSelect(int index);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* BuildSizeTab();
    QWidget* BuildTemplateTab();
    // Every control, the preview and the status line from the rules.
    void ShowModel();
    void FocusWidth();

    kiln::CNewDocumentModel m_model;
    kiln::CConfigFile& m_config;
    std::filesystem::path m_stylePath;
    std::filesystem::path m_templateFolder;
    kiln::CImageViewWin32 m_preview;
    kiln::CImageViewWin32 m_swatch;
};
