/*
 * Feeds key events to m_capture and shows what it decides. SetCommand comes before exec; each
 * showing then resets the capture with that command, and the presses and releases after it go
 * through event(). ShowState copies the capture's texts and flags to the labels and buttons, so it
 * has to follow each change to them. The caller reads Edited() once exec has returned Accepted.
 */
#include "app/settings/form_shortcut_input.h"

#include "app/i18n/first_activation.h"
#include "app/settings/shortcut_keys.h"
#include "app/widgets/dialog_kit.h"
#include "app/widgets/dialog_placement.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>

namespace {

// The buttons take no keyboard focus: every key pressed goes to the capture.
QPushButton* PlaceKeylessButton(QWidget* parent, const char* name, const QString& caption,
                                const QRect& place) {
    QPushButton* button = kiln::PlaceButton(parent, name, caption, place);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

QLabel* MakeLabel(QWidget* parent, const char* name, int left, int top) {
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->move(left, top);
    return label;
}

} // namespace

TFormShortcutInput::TFormShortcutInput(kiln::CTolvexShortcut& table, QWidget* parent)
    : QDialog(parent), m_capture(table) {
    setObjectName(QStringLiteral("FormShortcutInput"));
    setWindowTitle(QStringLiteral("ショートカットキー設定"));
    setFixedSize(349, 172);
    m_labelInput = MakeLabel(this, "LabelInput", 16, 16);
    m_labelInput->setText(QStringLiteral("ショートカットキーを入力してください"));
    m_labelInput->adjustSize();
    m_label1 = MakeLabel(this, "Label1", 16, 48);
    m_label2 = MakeLabel(this, "Label2", 16, 80);
    m_label3 = MakeLabel(this, "Label3", 16, 112);
    m_ok = PlaceKeylessButton(this, "BitBtnOk", QStringLiteral("OK"), {16, 142, 105, 25});
    m_ok->setDefault(true);
    m_cancel = PlaceKeylessButton(this, "BitBtnCancel", QStringLiteral("Cancel"), {127, 142, 98, 25});
    m_over = PlaceKeylessButton(this, "ButtonOver", QStringLiteral("上書き"), {231, 142, 90, 25});
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_over, &QPushButton::clicked, this, &TFormShortcutInput::ButtonOverClick);
    setFocusPolicy(Qt::StrongFocus);
}

void TFormShortcutInput::showEvent(QShowEvent* event) {
    kiln::TranslateAtFirstActivation(*this, *event, m_firstActivate);
    QDialog::showEvent(event);
    FormShow();
    kiln::CentreOnScreen(this);
    // The buttons refuse focus, so the dialog itself must hold it to receive the key events.
    setFocus();
}

void TFormShortcutInput::FormShow() {
    m_capture.Show(m_command);
    ShowState();
}

void TFormShortcutInput::ShowState() {
    const std::pair<QLabel*, const std::wstring*> labels[] = {
        {m_label1, &m_capture.Shortcut()}, {m_label2, &m_capture.Status()}, {m_label3, &m_capture.Holder()}};
    for (const auto& [label, text] : labels) {
        label->setText(QString::fromStdWString(*text));
        // No layout manages the labels; without this a longer text would be cut at the old width.
        label->adjustSize();
    }
    m_ok->setEnabled(m_capture.OkEnabled());
    m_over->setVisible(m_capture.OverwriteVisible());
}

bool TFormShortcutInput::event(QEvent* event) {
    // Before the dialog's own keys (Tab, Escape, Enter): every press counts for the capture.
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const Qt::KeyboardModifiers held = key->modifiers();
        // Holding Ctrl and pressing S arrives as two presses, the first with empty text, the
        // second as S with Ctrl held, and shows "Ctrl + S".
        m_capture.KeyDown(kiln::CapturedKeyText(key->key(), held, key->nativeScanCode()),
                          held & Qt::ControlModifier, held & Qt::ShiftModifier, held & Qt::AltModifier);
        ShowState();
    } else if (event->type() == QEvent::KeyRelease && !static_cast<QKeyEvent*>(event)->isAutoRepeat()) {
        // Auto-repeat releases are left out because KeyUp makes the next press start over with a
        // cleared binding.
        m_capture.KeyUp();
    }
    // Runs after the capture, so that Enter meets the OK button in the state ShowState has just
    // set.
    return QDialog::event(event);
}

void TFormShortcutInput::ButtonOverClick() {
    // The other command gives up the binding in the table before accept lets the editor store
    // Edited().
    m_capture.Overwrite();
    accept();
}
