#pragma once
// The dialog that renames a pattern: the name without its extension, which is shown beside it
// and kept; OK only for a good name that no other file of the group holds, the status line
// saying why not.
#include "app/i18n/message_owner.h"
#include "core/panelviews/manga_texture_view.h"

#include <QDialog>

#include <string>

class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;

class TFormTextureName : public QDialog,
                         public kiln::MessageTableOwner<kiln::TextureNameStr, kiln::MarkerFill::Fill> {
    Q_OBJECT
public:
    explicit TFormTextureName(QWidget* parent);

    // The pattern's name and extension into the controls.
    void Prepare(const kiln::CTextureInfo& pattern);
    void UpdateControl();
    std::wstring Name() const;

    QLineEdit* EditName = nullptr;
    QLabel* LabelExt = nullptr;
    QPushButton* BitBtnOk = nullptr;
    QPushButton* BitBtnCancel = nullptr;
    QStatusBar* StatusBar = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    kiln::CTextureInfo m_pattern;
    // The first showing puts the captions in the interface language.
    bool m_firstActivate = true;
};
