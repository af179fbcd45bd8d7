/*
 * Builds a fixed-size box with the artwork, an address, an OK button and a status bar showing the
 * version, and centres it whenever it is shown. A mouse release on the address label reaches the
 * dialog's event filter, which calls LabelURLClick to open the label's text through the desktop.
 */
#include "app/projects/about_box.h"

#include "app/widgets/dialog_placement.h"
#include "app/widgets/named.h"
#include "app/widgets/program_resources.h"
#include "core/control/wait_cursor.h"

#include <QBoxLayout>
#include <QDesktopServices>
#include <QEvent>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QStatusBar>
#include <QUrl>

namespace kiln {

QString VersionLabel() {
    // TOLVEX_VERSION has to be a string literal, since the compiler joins the two pieces.
    return QStringLiteral("ver. " TOLVEX_VERSION);
}

} // namespace kiln

TAboutBox::TAboutBox(QWidget* parent)
    : QDialog(parent), Image1(Named(new QLabel(this), "Image1")),
      LabelURL(Named(new QLabel(QStringLiteral(TOLVEX_HOMEPAGE), this), "LabelURL")),
      BitBtn1(Named(new QPushButton(QStringLiteral("OK"), this), "BitBtn1")),
      StatusBar(Named(new QStatusBar(this), "StatusBar")) {
    setObjectName(QStringLiteral("AboutBox"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    InitProgramResources();
    Image1->setPixmap(QPixmap(QStringLiteral(":/about/artwork.svg")));
    Image1->setScaledContents(true);
    Image1->setFixedSize(309, 200);
    LabelURL->setStyleSheet(QStringLiteral("color: blue; text-decoration: underline;"));
    LabelURL->setCursor(Qt::PointingHandCursor);
    LabelURL->setAlignment(Qt::AlignCenter);
    // A click on the label, not a link Qt would open by itself: the label's text is the address.
    LabelURL->installEventFilter(this);
    BitBtn1->setDefault(true);
    StatusBar->setSizeGripEnabled(false);
    StatusBar->showMessage(kiln::VersionLabel());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Image1);
    layout->addWidget(LabelURL);
    layout->addWidget(BitBtn1, 0, Qt::AlignCenter);
    layout->addWidget(StatusBar);
    // As wide as the artwork; the 68 pixels below its 200 hold the label, the button and the
    // status bar.
    setFixedSize(309, 268);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
}

bool TAboutBox::eventFilter(QObject* watched, QEvent* event) {
    // Any mouse button counts. Returning true keeps the release from the label itself; all other
    // events take the usual way.
    if (watched == LabelURL && event->type() == QEvent::MouseButtonRelease) {
        LabelURLClick();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TAboutBox::LabelURLClick() {
    // A local object, so it lasts until openUrl has returned.
    kiln::CWaitCursor wait;
    QDesktopServices::openUrl(QUrl(LabelURL->text()));
}

void TAboutBox::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    kiln::CentreOnScreen(this);
}
