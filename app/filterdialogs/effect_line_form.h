#pragma once
// The Qt half the three effect-line dialogs share: the slider rows of their tables with value
// labels, the anti-alias box, Reset and Init Random, the status bar, the 100 ms timer and the
// wave controls of the dialogs that have a wave, bound to CEffectLineProtocol; the preview and
// OK through effect_line_render. Each dialog adds its own controls, its generator and its reset.
#include "app/filterdialogs/effect_line_protocol.h"
#include "app/filterdialogs/effect_line_render.h"
#include "app/filterdialogs/effect_line_sliders.h"
#include "app/filterdialogs/filter_target.h"
#include "app/filterdialogs/last_made_form.h"
#include "app/widgets/dialog_kit.h"

#include <QWidget>

#include <functional>
#include <span>
#include <vector>

class QCheckBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QPainter;
class QSlider;
class QSpinBox;
class QStatusBar;
class QTimer;

namespace kiln {
class CDocument;
class CFilterLineBase;
class CMangaControl;
} // namespace kiln

// A picture box that the form paints in its paintEvent and that reports drags of the left button.
class CEffectPaintBox : public QWidget {
public:
    CEffectPaintBox(QWidget* parent, std::function<void(QPainter&)> paint);
    // At a move with the left button held and at its release, in box pixels.
    std::function<void(int x, int y)> dragged;
    std::function<void()> released;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::function<void(QPainter&)> m_paint;
};

class CEffectLineForm : public CFixedDialog, public kiln::CEffectLineSource {
    Q_OBJECT
public:
    ~CEffectLineForm() override;

    QSlider* TrackBarLen;
    QSlider* TrackBarWidth;
    QSlider* TrackBarDensity;
    QSlider* TrackBarLenRandom;
    QSlider* TrackBarWidthRandom;
    QSlider* TrackBarDensityRandom;
    QCheckBox* CheckBoxAADraw;
    QPushButton* ButtonReset;
    QPushButton* ButtonRnd;
    QStatusBar* StatusBar;
    QTimer* Timer;
    // The wave controls; null in a dialog without a wave.
    QSpinBox* UpDownWaveNum = nullptr;
    QSlider* TrackBarWavePower = nullptr;
    QSlider* TrackBarWavePhase = nullptr;

    // The clock of the quiet time and of the seed; tests step their own.
    void SetClock(std::function<uint32_t()> clock) { m_clock = std::move(clock); }
    kiln::CEffectLineProtocol& Protocol() { return m_protocol; }
    uint32_t Seed() const override { return m_protocol.Seed(); }
    bool ShowModal() { return exec() == QDialog::Accepted; }
    // The value labels, then a preview on the active document window.
    void UpdateChild(bool fast, bool lineMode = false);
    void UpdateLabel();
    // OK: the lines into the active layer.
    virtual void Filter() = 0;
    // Before the dialog shows on a document window: the anti-alias box is off for 1-bit layers.
    virtual void Prepare(kiln::CDocument& document);

public slots:
    void TrackBarLenChange();
    void TimerTimer();
    void ButtonResetClick();
    void ButtonRndClick();
    void CheckBoxAADrawClick();

protected:
    // control: the drawing colour the lines are drawn in.
    CEffectLineForm(kiln::CDocument& document, kiln::CStatusSink& status, const kiln::CMangaControl& control,
                    const char* objectName, const QString& caption, int lenDefault, QWidget* parent);

    // A slider row of the table below the others; it previews like every slider, and its
    // position joins the snapshot.
    QSlider* AddSlider(const kiln::TEffectSlider& slider);
    // The wave number and the wave's power and phase sliders.
    void AddWave();
    // The generator's common fields from the controls.
    void GetLineInfo(kiln::CFilterLineBase& line) const;
    // Puts the controls back to the dialog's defaults (the slider handlers are muted meanwhile):
    // every row at its table's default and no wave.
    virtual void ResetControls();
    // The positions the snapshot watches: every slider row, and the wave number.
    virtual kiln::CEffectLineProtocol::TState State() const;
    void showEvent(QShowEvent* event) override;

    kiln::CFilterTarget m_target;
    const kiln::CMangaControl& m_control;
    // The paint box (left), the slider grid and the option row (right).
    QHBoxLayout* m_body;
    QGridLayout* m_grid;
    QHBoxLayout* m_options;

private:
    struct TRow {
        kiln::TEffectSlider table;
        QSlider* slider;
        QLabel* value;
    };
    void ApplyWaveEnabled();

    std::vector<TRow> m_rows;
    std::vector<QWidget*> m_waveControls;
    std::function<uint32_t()> m_clock;
    kiln::CEffectLineProtocol m_protocol;
};

namespace kiln {
// The command's road for the three dialogs on the document they are handed: the view shows the work image,
// the dialog shows modally with its timer running, and OK paints the lines and tells the main window (update
// bits 0x21). On OK and Cancel alike the preview ends and the window is repainted from the page.
void EffectLineExecute(const CFilterTarget& target, CEffectLineForm& form);
} // namespace kiln
