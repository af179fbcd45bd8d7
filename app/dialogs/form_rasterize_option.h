#pragma once
// The rasterize options dialog ("Rasterize Option"): asked by the rasterize commands and by the
// project print. Made once; the fit size is read when it is made and stored whenever it closes.
#include "app/dialogs/rasterize_options.h"
#include "app/i18n/message_owner.h"
#include "app/widgets/dialog_kit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>

class TFormRasterizeOption : public CFixedDialog, public kiln::MessageTableOwner<kiln::RasterizeOptionStr> {
    Q_OBJECT
public:
    explicit TFormRasterizeOption(kiln::CConfigFile& config, QWidget* parent = nullptr);

    // The questions: false on Cancel, else true with the choice.
    bool AskForPage(const kiln::TPageColorUse& page, kiln::TRasterizeChoice* choice);
    bool AskForPrint(kiln::TRasterizeChoice* choice);
    void PrepareForPage(const kiln::TPageColorUse& page);
    void PrepareForPrint();
    kiln::TRasterizeChoice Choice() const { return m_options.Choice(); }

    QLabel* LabelDepth;
    QComboBox* ComboBoxBpp;
    QCheckBox* CheckBoxColor;
    QCheckBox* CheckBoxHalftone;
    QCheckBox* CheckBoxResize;
    QGroupBox* GroupBox;
    QLabel* LabelWidth;
    QLineEdit* EditWidth;
    QLabel* LabelWidthPx;
    QLabel* LabelHeight;
    QLineEdit* EditHeight;
    QLabel* LabelHeightPx;
    QStatusBar* StatusBar;

public slots:
    void CheckBoxResizeClick();
    // Every close, by OK or Cancel, stores the fit size.
    void done(int result) override;

private:
    bool Ask(kiln::TRasterizeChoice* choice);
    void ShowOptions();
    void TakeControls();

    kiln::CConfigFile& m_config;
    kiln::CRasterizeOptions m_options;
};
