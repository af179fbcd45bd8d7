/*
 * Lets the user choose a source for each of the four channels and runs the channel operation with
 * those choices. A combo box index is itself the source code given to FilterChannelOp, so the
 * order of the item texts is part of the contract. A user's choice passes through ComboBoxChange
 * to a preview, and m_guard silences that path while InitParam sets all four boxes. The choices
 * live only in the boxes, and showing the form previews whatever they hold.
 */
#include "app/filterdialogs/filter_argb_dialog.h"

#include "app/document/status_sink.h"
#include "app/widgets/named.h"
#include "core/filters/channel_op.h"
#include "core/image/memory_warning.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// The sources in the order of their codes.
constexpr const char* kSourceTexts[kiln::kChannelCodeCount] = {
    "A",       "R",       "G", "B",   "255 - A",         "255 - R",
    "255 - G", "255 - B", "0", "255", "(R + G + B) / 3", "255 - (R + G + B) / 3"};

// Items are added in code order, which makes currentIndex usable as a code without a lookup. The
// drop-down is made tall enough for the whole list.
QComboBox* SetCombo(QComboBox* box) {
    for (const char* text : kSourceTexts) box->addItem(QString::fromLatin1(text));
    box->setMaxVisibleItems(kiln::kChannelCodeCount);
    return box;
}

} // namespace

TFormFilterARGB::TFormFilterARGB(kiln::CDocument& document, kiln::CStatusSink& status, QWidget* parent)
    : CFixedDialog(QStringLiteral("FormFilterARGB"), QStringLiteral("ARGB チャンネル操作"), parent),
      CLastMadeForm(m_target), LabelA(Named(new QLabel(QStringLiteral("A"), this), "LabelA")),
      ComboBoxA(SetCombo(Named(new QComboBox(this), "ComboBoxA"))),
      LabelR(Named(new QLabel(QStringLiteral("R"), this), "LabelR")),
      ComboBoxR(SetCombo(Named(new QComboBox(this), "ComboBoxR"))),
      LabelG(Named(new QLabel(QStringLiteral("G"), this), "LabelG")),
      ComboBoxG(SetCombo(Named(new QComboBox(this), "ComboBoxG"))),
      LabelB(Named(new QLabel(QStringLiteral("B"), this), "LabelB")),
      ComboBoxB(SetCombo(Named(new QComboBox(this), "ComboBoxB"))),
      ButtonReset(Named(new QPushButton(QStringLiteral("リセット"), this), "ButtonReset")),
      m_target(document, status) {
    // Push buttons in a QDialog are auto-default unless told otherwise; this keeps Enter from
    // pressing Reset.
    ButtonReset->setAutoDefault(false);
    auto* grid = new QGridLayout;
    const struct {
        QLabel* label;
        QComboBox* box;
    } rows[] = {{LabelA, ComboBoxA}, {LabelR, ComboBoxR}, {LabelG, ComboBoxG}, {LabelB, ComboBoxB}};
    for (int i = 0; i < 4; ++i) {
        grid->addWidget(rows[i].label, i, 0);
        grid->addWidget(rows[i].box, i, 1);
        connect(rows[i].box, &QComboBox::currentIndexChanged, this, &TFormFilterARGB::ComboBoxChange);
    }
    grid->addWidget(ButtonReset, 4, 1, Qt::AlignLeft);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    AddButtonRow(layout);
    connect(ButtonReset, &QPushButton::clicked, this, &TFormFilterARGB::ButtonResetClick);
    // The boxes are connected by now and still stand at their first item, so this moves R, G and
    // B. The guard inside keeps those moves from previewing a form that is not yet shown.
    InitParam();
    FixSize();
}

bool TFormFilterARGB::IsIdentity() const {
    return ComboBoxA->currentIndex() == kiln::ChannelA && ComboBoxR->currentIndex() == kiln::ChannelR &&
           ComboBoxG->currentIndex() == kiln::ChannelG && ComboBoxB->currentIndex() == kiln::ChannelB;
}

// setCurrentIndex emits its signal at once, so without the guard a reset would preview up to four
// times, with half-reset channels in between. ComboBoxChange also skips the button while guarded,
// hence the explicit disabling at the end.
void TFormFilterARGB::InitParam() {
    m_guard = true;
    ComboBoxA->setCurrentIndex(kiln::ChannelA);
    ComboBoxR->setCurrentIndex(kiln::ChannelR);
    ComboBoxG->setCurrentIndex(kiln::ChannelG);
    ComboBoxB->setCurrentIndex(kiln::ChannelB);
    m_guard = false;
    ButtonReset->setEnabled(false);
}

void TFormFilterARGB::UpdateView() {
    kiln::FilterPreview(m_target, *this, true);
}

bool TFormFilterARGB::ShowModal() {
    return exec() == QDialog::Accepted;
}

// The scale is unused because the operation takes channel codes and no distances. A false result
// is reported to the user as a memory shortage, with the size of the image.
void TFormFilterARGB::Run(const kiln::CFilterInfo& info, kiln::CImageTile32& image, double) {
    if (!kiln::FilterChannelOp(info, image, ComboBoxA->currentIndex(), ComboBoxR->currentIndex(),
                               ComboBoxG->currentIndex(), ComboBoxB->currentIndex()))
        kiln::ShowMemoryWarning(image.Width(), image.Height());
}

void TFormFilterARGB::ComboBoxChange() {
    if (m_guard) return;
    // Compared with the identity rather than simply enabled: choosing the original sources again
    // by hand turns Reset off.
    ButtonReset->setEnabled(!IsIdentity());
    UpdateView();
}

// One preview for the whole reset, after all four boxes have settled.
void TFormFilterARGB::ButtonResetClick() {
    InitParam();
    UpdateView();
}

// A reused form keeps its earlier choices and showing it changes no box, so no signal would bring
// the canvas in step.
void TFormFilterARGB::showEvent(QShowEvent* event) {
    CFixedDialog::showEvent(event);
    UpdateView();
}

namespace kiln {

void FilterARGBExecute(CDocument& document, CStatusSink& status, QWidget* owner) {
    FilterExecute({document, status}, TFormFilterARGB::Form(document, status, owner));
}

} // namespace kiln
