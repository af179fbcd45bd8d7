#pragma once
// The grid settings dialog: the grid's pitch on a pixel page or a centimetre page, each with a
// reset to its default, and the zoom step from which grid lines are emphasised. It edits a form
// the grid command fills from the settings and applies on OK.
#include "app/projects/grid_form.h"
#include "app/widgets/dialog_kit.h"

#include <QLineEdit>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabWidget>

class TFormGridSet : public CFixedDialog {
    Q_OBJECT
public:
    explicit TFormGridSet(QWidget* parent = nullptr);

    // Modal over the form; true for OK, with the form as the artist left it. A form on no page
    // stays on none until a page's tab is clicked.
    bool Execute(kiln::TGridForm& form);

    QTabWidget* PageControl;
    QWidget* TabSheetPixel;
    QLineEdit* EditWidthPixel;
    QLineEdit* EditHeightPixel;
    QPushButton* ButtonResetPixel;
    QWidget* TabSheetCm;
    QLineEdit* EditWidthCm;
    QLineEdit* EditHeightCm;
    QPushButton* ButtonResetCm;
    QSpinBox* EditZoom;
    QStatusBar* StatusBar;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // labelSuffix tells the second page's labels from the first's ("LabelWidth2").
    QWidget* BuildPage(const char* name, const char* labelSuffix, QLineEdit* width, QLineEdit* height,
                       const QString& unit, QPushButton* reset);
    void FocusWidth();

    int m_page = 0;
};
