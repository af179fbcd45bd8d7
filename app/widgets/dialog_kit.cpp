/*
 * Builds the shared frame of the dialogs: the constructor makes and wires the two buttons, a
 * derived dialog lays out its controls and calls AddButtonRow and FixSize, and showEvent
 * translates the captions. m_firstActivate is shared by showEvent and TranslateCaptions, so
 * whichever comes first does the translating.
 */
#include "app/widgets/dialog_kit.h"

#include "app/i18n/first_activation.h"

#include <QBoxLayout>
#include <QShowEvent>

CFixedDialog::CFixedDialog(const QString& objectName, const QString& caption, QWidget* parent)
    : QDialog(parent), BitBtnOk(new QPushButton(QStringLiteral("OK"), this)),
      BitBtnCancel(new QPushButton(QStringLiteral("キャンセル"), this)) {
    setObjectName(objectName);
    setWindowTitle(caption);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    BitBtnOk->setObjectName(QStringLiteral("BitBtnOk"));
    BitBtnOk->setDefault(true);
    BitBtnCancel->setObjectName(QStringLiteral("BitBtnCancel"));
    connect(BitBtnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(BitBtnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// The stretch takes up the spare width and so pushes both buttons to the right. Call it after the
// controls are added, as the row goes to the end of layout.
void CFixedDialog::AddButtonRow(QBoxLayout* layout) {
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(BitBtnOk);
    row->addWidget(BitBtnCancel);
    layout->addLayout(row);
}

// The dialog must already have its layout, since layout() is null before that.
void CFixedDialog::FixSize() {
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void CFixedDialog::showEvent(QShowEvent* event) {
    // Done before the base class handles the event, so the captions are changed before the focus
    // is set.
    kiln::TranslateAtFirstActivation(*this, *event, m_firstActivate);
    QDialog::showEvent(event);
    if (BitBtnOk->isEnabled()) BitBtnOk->setFocus();
}

void CFixedDialog::TranslateCaptions() {
    kiln::TranslateOnce(*this, m_firstActivate);
}

namespace kiln {

QString InterfaceCaption(const MessageText& text) {
    return QString::fromStdWString(InterfaceText(text));
}

// The parent owns the button, and place is in the parent's coordinates.
QPushButton* PlaceButton(QWidget* parent, const char* name, const QString& caption, const QRect& place) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(place);
    // Enter presses the dialog's default button only, never the one last clicked.
    button->setAutoDefault(false);
    return button;
}

} // namespace kiln
