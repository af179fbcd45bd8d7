#pragma once
// The export settings dialog ("Export Settings"): JPEG quality and transparency, asked by the
// document window before it writes a flat picture. Made once, prepared for every save.
#include "app/dialogs/export_options.h"
#include "app/widgets/dialog_kit.h"

#include <QCheckBox>
#include <QLabel>
#include <QSlider>
#include <QStatusBar>

class TFormExport : public CFixedDialog {
    Q_OBJECT
public:
    explicit TFormExport(QWidget* parent = nullptr);

    // The whole question for one save of a pageWidth x pageHeight page: true at once when there
    // is nothing to ask; false on Cancel; on OK *alpha and (when asked) *quality take the choice.
    bool ExportDialog(int pageWidth, int pageHeight, bool alphaAllowed, bool* alpha, int* quality);
    // Its steps: the controls set (false when nothing is to be asked), the status line written.
    bool Prepare(bool alphaAllowed, bool alpha, int quality);
    void UpdateCaption(int pageWidth, int pageHeight);
    // What OK hands back.
    void Accept(bool* alpha, int* quality) const { m_options.Accept(alpha, quality); }

    QLabel* LabelJpeg;
    QSlider* TrackBarJpeg;
    QLabel* LabelJpegValue;
    QCheckBox* CheckBoxAlpha;
    QStatusBar* StatusBar;

public slots:
    void TrackBarJpegChange(int position);

private:
    void ShowOptions();

    kiln::CExportOptions m_options;
};
