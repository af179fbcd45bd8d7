#pragma once
// The canvas-size dialog: a new canvas size for the page, the anchor that places the old page in
// it, and whether what ends outside is deleted, with a preview of the page's thumbnail under the
// new canvas. It only asks; the command bounds the size and applies it. Made once, shown for
// every use: the anchor and both ticks stay between showings.
#include "app/projects/canvas_size_model.h"
#include "app/widgets/dialog_kit.h"
#include "platform/image_view.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QStatusBar>

#include <optional>

class CBitmapBox;

struct TCanvasSizeAnswer {
    double width = 0, height = 0;
    int anchor = 4;
    bool crop = true;
};

class TFormCanvasSize : public CFixedDialog {
    Q_OBJECT
public:
    explicit TFormCanvasSize(QWidget* parent = nullptr);

    // The page's size at its resolution; thumbnail: the page drawn at CanvasThumbnailSize(width, height).
    std::optional<TCanvasSizeAnswer> AskCanvasSize(int width, int height, int dpi,
                                                   const kiln::CImage32& thumbnail);
    const kiln::CCanvasSizeModel& Model() const { return m_model; }
    // The preview as last drawn, for the tests.
    const kiln::CImage32& PreviewBitmap() const { return m_preview; }

    QLineEdit* EditWidth;
    QComboBox* ComboBoxX;
    QLineEdit* EditHeight;
    QComboBox* ComboBoxY;
    QCheckBox* CheckBoxAspect;
    CBitmapBox* PaintBox;
    CBitmapBox* PaintBox2;
    QCheckBox* CheckBoxCrop;
    QStatusBar* StatusBar;

public slots:
    void EditWidthKeyUp(const QString& text);
    void EditHeightKeyUp(const QString& text);
    void ComboBoxXSelect(int unit);
    void ComboBoxYSelect(int unit);
    void PaintBoxMouseDown(int x, int y);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ShowModel();
    void UpdateView();

    kiln::CCanvasSizeModel m_model;
    kiln::CImageViewWin32 m_anchorBox;
    kiln::CImageViewWin32 m_preview;
    kiln::CImage32 m_thumbnail;
};
