#pragma once
// A status bar of text panels, as the main window and the document windows show them. Each panel
// starts at its given width and widens when a text would not fit, but never narrows again, so
// changing numbers do not make the bar jitter. A panel is repainted only when its text changes,
// so writers may call after every event. Measuring a text shapes it, a tenth of a millisecond:
// the panel widens once the event that set the text is handled, not on the pen's press.
#include <QLabel>
#include <QStatusBar>

#include <span>
#include <vector>

class CStatusPanels : public QStatusBar {
public:
    CStatusPanels(std::span<const int> widths, QWidget* parent = nullptr);

    int PanelCount() const { return static_cast<int>(m_panels.size()); }
    QLabel* Panel(int i) const { return m_panels[i]; }
    QString PanelText(int i) const { return m_panels[i]->text(); }
    // False when the panel already shows the text, which then stays untouched.
    bool SetPanelText(int i, const QString& text);

private:
    void WidenToFit(QLabel* panel);
    void WidenChanged();

    std::vector<QLabel*> m_panels;
    // Panels whose text changed since WidenChanged last ran, which is queued while any is.
    std::vector<bool> m_unmeasured;
};
