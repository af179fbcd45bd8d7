#pragma once
// The about box of Help > About and Help > Version: the program's artwork, a link to its web
// page and the version of this build. It has no settings and no translated texts.
#include <QDialog>

class QLabel;
class QPushButton;
class QStatusBar;

namespace kiln {
// "ver. " and the build's three-number version.
QString VersionLabel();
} // namespace kiln

class TAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget* parent = nullptr);

    QLabel* Image1;
    QLabel* LabelURL;
    QPushButton* BitBtn1;
    QStatusBar* StatusBar;

public slots:
    // Opens the address the label shows, whatever it is; a failure is not reported.
    void LabelURLClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
};
