#pragma once
// The page-size controls of the new-project and add-page dialogs as widgets: width and height
// with their unit lists, the comic format, the resolution and the first layer, bound to the
// dialog's CPageSizeEntry. Every change goes to the rules, then the widgets show them again.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QObject>
#include <QStringList>

#include <functional>
#include <initializer_list>

class QGridLayout;
class QWidget;

namespace kiln {

class CPageSizeEntry;

class CPageSizeWidgets : public QObject {
    Q_OBJECT
public:
    // How the resolution list takes a change: typed or chosen keeping the physical size (new
    // project), or chosen only, keeping the pixels (add page).
    enum TDpiMode { DpiKeepsPhysicalSize, DpiChosenKeepsPixels };

    CPageSizeWidgets(CPageSizeEntry& entry, const QStringList& formats, const QStringList& layers,
                     TDpiMode mode, QWidget* parent);

    // The controls in rows: width, height, format, resolution, layer.
    void AddTo(QGridLayout* grid, int firstRow);
    // The rules' values into the widgets.
    void Show();
    // Run after every change, for the status line.
    void SetChanged(std::function<void()> changed) { m_changed = std::move(changed); }
    void SetEnabled(bool on);

    QLabel* LabelWidth;
    QLabel* LabelHeight;
    QLabel* LabelType;
    QLabel* LabelReso;
    QLabel* LabelLayer;
    QLineEdit* EditWidth;
    QLineEdit* EditHeight;
    QComboBox* ComboBoxX;
    QComboBox* ComboBoxY;
    QComboBox* ComboBoxType;
    QComboBox* ComboBoxDpi;
    QComboBox* ComboBoxLayer;

private:
    void Changed();

    CPageSizeEntry& m_entry;
    std::function<void()> m_changed;
};

// The list texts of the new-project and add-page dialogs in the interface's language, by their
// ids among the new project's messages.
QStringList NewProjectItems(std::initializer_list<int> ids);
// The add-page dialog's templates: the new project's two, then their two-page spreads.
QStringList AddPageFormatItems();

} // namespace kiln
