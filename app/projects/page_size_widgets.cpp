/*
 * Creates the page-size controls of a dialog and ties them to a CPageSizeEntry. A user's input
 * goes to the entry first, then Changed writes the entry's values back to all the controls and
 * tells the dialog through its callback. Showing values doesn't set off the input handlers, so the
 * loop ends there. The order of the items in the unit and format lists matters, because the entry
 * receives plain list indexes.
 */
#include "app/projects/page_size_widgets.h"

#include "app/i18n/message_tables.h"
#include "app/projects/page_size_entry.h"
#include "app/widgets/named.h"
#include "app/widgets/shown_text.h"
#include "app/widgets/wide_text.h"
#include "core/text/own_messages.h"

#include <QGridLayout>
#include <QLabel>
#include <QSignalBlocker>

namespace kiln {

// The controls belong to the parent widget, as does this object, so Qt deletes them together with
// the dialog.
CPageSizeWidgets::CPageSizeWidgets(CPageSizeEntry& entry, const QStringList& formats,
                                   const QStringList& layers, TDpiMode mode, QWidget* parent)
    : QObject(parent), m_entry(entry) {
    LabelWidth = Named(new QLabel(QStringLiteral("幅"), parent), "LabelWidth");
    LabelHeight = Named(new QLabel(QStringLiteral("高さ"), parent), "LabelHeight");
    LabelType = Named(new QLabel(QStringLiteral("テンプレート"), parent), "LabelType");
    LabelReso = Named(new QLabel(QStringLiteral("解像度"), parent), "LabelReso");
    LabelLayer = Named(new QLabel(QStringLiteral("レイヤー"), parent), "LabelLayer");
    EditWidth = Named(new QLineEdit(parent), "EditWidth");
    EditHeight = Named(new QLineEdit(parent), "EditHeight");
    ComboBoxX = Named(new QComboBox(parent), "ComboBoxX");
    ComboBoxY = Named(new QComboBox(parent), "ComboBoxY");
    // The item order has to match the unit numbers of CUnitSizeManager, as the index is passed on
    // unchanged.
    for (QComboBox* units : {ComboBoxX, ComboBoxY})
        units->addItems({QStringLiteral("pixel"), QStringLiteral("cm"), QStringLiteral("inch")});
    ComboBoxType = Named(new QComboBox(parent), "ComboBoxType");
    ComboBoxType->addItems(formats);
    ComboBoxDpi = Named(new QComboBox(parent), "ComboBoxDpi");
    ComboBoxDpi->setEditable(true);
    // Qt's default completer would fill in a listed value while the user types, turning "12" into
    // "1200".
    ComboBoxDpi->setCompleter(nullptr);
    // Without this, Enter would add the typed resolution to the list.
    ComboBoxDpi->setInsertPolicy(QComboBox::NoInsert);
    for (const char* dpi : {"1200", "720", "600", "350", "300", "150", "96"})
        ComboBoxDpi->addItem(QLatin1String(dpi));
    ComboBoxLayer = Named(new QComboBox(parent), "ComboBoxLayer");
    ComboBoxLayer->addItems(layers);

    // textEdited reports only the user's typing, not setText, so the refresh in Changed can't call
    // this handler again.
    connect(EditWidth, &QLineEdit::textEdited, this, [this](const QString& text) {
        m_entry.EditWidthChanged(text.toStdWString());
        Changed();
    });
    connect(EditHeight, &QLineEdit::textEdited, this, [this](const QString& text) {
        m_entry.EditHeightChanged(text.toStdWString());
        Changed();
    });
    // activated fires only on a user's choice, even of the same item, and not on setCurrentIndex
    // in Show.
    connect(ComboBoxX, &QComboBox::activated, this, [this](int unit) {
        m_entry.SelectUnitX(unit);
        Changed();
    });
    connect(ComboBoxY, &QComboBox::activated, this, [this](int unit) {
        m_entry.SelectUnitY(unit);
        Changed();
    });
    connect(ComboBoxType, &QComboBox::activated, this, [this](int index) {
        m_entry.SelectType(index);
        Changed();
    });
    // The layer has no bearing on the size, so nothing is refreshed and the dialog's callback
    // isn't called.
    connect(ComboBoxLayer, &QComboBox::activated, this, [this](int index) { m_entry.layerIndex = index; });
    // Picking from the list and typing arrive by different signals, so each needs its own
    // connection. In this mode both recompute the size at once.
    if (mode == DpiKeepsPhysicalSize) {
        connect(ComboBoxDpi, &QComboBox::textActivated, this, [this](const QString& text) {
            m_entry.DpiTyped(text.toStdWString());
            Changed();
        });
        connect(ComboBoxDpi->lineEdit(), &QLineEdit::textEdited, this, [this](const QString& text) {
            m_entry.DpiTyped(text.toStdWString());
            Changed();
        });
    } else {
        // Only a pick from the list recomputes here. Typing just stores the text, yet the next
        // change of width, height or unit already converts with it.
        connect(ComboBoxDpi, &QComboBox::textActivated, this, [this](const QString& text) {
            m_entry.DpiChosenKeepPixels(text.toStdWString());
            Changed();
        });
        // A typed resolution is read when the page is made.
        connect(ComboBoxDpi->lineEdit(), &QLineEdit::textEdited, this,
                [this](const QString& text) { m_entry.dpiText = text.toStdWString(); });
    }
}

// Takes five rows from row on and three columns; the format and layer boxes span the last two.
void CPageSizeWidgets::AddTo(QGridLayout* grid, int row) {
    // Tab goes through the rows as they stand.
    QWidget* order[] = {EditWidth,    ComboBoxX,   EditHeight,   ComboBoxY,
                        ComboBoxType, ComboBoxDpi, ComboBoxLayer};
    // Each call links one pair, so the pairs must run from first to last for the chain to hold.
    for (size_t i = 1; i < std::size(order); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
    grid->addWidget(LabelWidth, row, 0);
    grid->addWidget(EditWidth, row, 1);
    grid->addWidget(ComboBoxX, row, 2);
    grid->addWidget(LabelHeight, row + 1, 0);
    grid->addWidget(EditHeight, row + 1, 1);
    grid->addWidget(ComboBoxY, row + 1, 2);
    grid->addWidget(LabelType, row + 2, 0);
    grid->addWidget(ComboBoxType, row + 2, 1, 1, 2);
    grid->addWidget(LabelReso, row + 3, 0);
    grid->addWidget(ComboBoxDpi, row + 3, 1);
    grid->addWidget(LabelLayer, row + 4, 0);
    grid->addWidget(ComboBoxLayer, row + 4, 1, 1, 2);
}

void CPageSizeWidgets::Show() {
    ShowText(EditWidth, m_entry.widthEdit.shown);
    ShowText(EditHeight, m_entry.heightEdit.shown);
    // Keeps index changes made here from reaching other listeners as if the user had chosen.
    const QSignalBlocker blockX(ComboBoxX), blockY(ComboBoxY), blockType(ComboBoxType),
        blockLayer(ComboBoxLayer);
    ComboBoxX->setCurrentIndex(m_entry.unitX.index);
    ComboBoxY->setCurrentIndex(m_entry.unitY.index);
    // After a typed size the index is -1, which leaves the box blank.
    ComboBoxType->setCurrentIndex(m_entry.typeIndex);
    ComboBoxLayer->setCurrentIndex(m_entry.layerIndex);
    // Setting the same text again would move the cursor to the end while the user is typing in the
    // middle.
    if (ComboBoxDpi->currentText() != Wide(m_entry.dpiText)) ComboBoxDpi->setEditText(Wide(m_entry.dpiText));
}

void CPageSizeWidgets::SetEnabled(bool on) {
    // The list type is spelled out because labels, edits and boxes have no common type the
    // compiler would deduce.
    for (QWidget* widget : std::initializer_list<QWidget*>{
             LabelWidth, LabelHeight, LabelType, LabelReso, LabelLayer, EditWidth, EditHeight, ComboBoxX,
             ComboBoxY, ComboBoxType, ComboBoxDpi, ComboBoxLayer})
        widget->setEnabled(on);
}

// The controls are refreshed before the callback, so the dialog finds them up to date. The
// callback may be unset.
void CPageSizeWidgets::Changed() {
    Show();
    if (m_changed) m_changed();
}

// The ids' order becomes the item order, and so the index the entry receives.
QStringList NewProjectItems(std::initializer_list<int> ids) {
    QStringList items;
    for (int id : ids) items << Wide(NewProjectStr(id));
    return items;
}

// Four items for the four formats of the add-page dialog: the single pages take indexes 0 and 1,
// the spreads 2 and 3. The order must agree with PaperFormat.
QStringList AddPageFormatItems() {
    return NewProjectItems({2, 3}) << Wide(OwnStr(OwnProMangaSpread)) << Wide(OwnStr(OwnDoujinMangaSpread));
}

} // namespace kiln
