#pragma once
// The image-size dialog: a new pixel size for the page (Image Size) or for the active layer (the
// layer panel's scale), typed in pixels, centimetres, inches or percent, and the page's
// resolution. It only asks; the callers bound the sizes and apply them. Made once, shown for
// every use: the units, the aspect tick and the resolution text stay between showings.
#include "app/projects/canvas_reso_model.h"
#include "app/widgets/dialog_kit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>

#include <optional>
#include <string>

// What the artist chose: the size in pixels (not yet rounded or bounded) and the resolution box
// as typed.
struct TCanvasResoAnswer {
    double width = 0, height = 0;
    std::wstring dpiText;
};

class TFormCanvasReso : public CFixedDialog {
    Q_OBJECT
public:
    explicit TFormCanvasReso(QWidget* parent = nullptr);

    // Image Size: the page's size at its resolution, which may be changed.
    std::optional<TCanvasResoAnswer> AskImageSize(int width, int height, int dpi);
    // The layer panel's scale: the active layer's size; the resolution is shown greyed and units
    // convert at the page's.
    std::optional<TCanvasResoAnswer> AskLayerSize(int layerWidth, int layerHeight, int pageDpi);

    const kiln::CCanvasResoModel& Model() const { return m_model; }

    QLineEdit* EditWidth;
    QComboBox* ComboBoxX;
    QLineEdit* EditHeight;
    QComboBox* ComboBoxY;
    QCheckBox* CheckBoxAspect;
    QLabel* LabelReso;
    QLineEdit* EditDpi;
    QLabel* Label3;
    QStatusBar* StatusBar;

public slots:
    void EditWidthKeyUp(const QString& text);
    void EditHeightKeyUp(const QString& text);
    void ComboBoxXSelect(int unit);
    void ComboBoxYSelect(int unit);
    void EditDpiKeyUp(const QString& text);

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::optional<TCanvasResoAnswer> Ask();
    void ShowModel();

    kiln::CCanvasResoModel m_model;
};
