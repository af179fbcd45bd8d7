#include "app/widgets/status_panels.h"

CStatusPanels::CStatusPanels(std::span<const int> widths, QWidget* parent) : QStatusBar(parent) {
    setSizeGripEnabled(false);
    for (int width : widths) {
        auto* panel = new QLabel(this);
        panel->setFixedWidth(width);
        panel->setFrameShape(QFrame::Panel);
        panel->setFrameShadow(QFrame::Sunken);
        addWidget(panel);
        m_panels.push_back(panel);
    }
}

bool CStatusPanels::SetPanelText(int i, const QString& text) {
    if (m_panels[i]->text() == text) return false;
    m_panels[i]->setText(text);
    WidenToFit(m_panels[i]);
    return true;
}

void CStatusPanels::WidenToFit(QLabel* panel) {
    // The widths were chosen for a small system font; the text must still be read whole under
    // whatever font and scale this desktop uses.
    constexpr int kPadding = 6;
    const int needed = panel->fontMetrics().horizontalAdvance(panel->text()) + 2 * panel->frameWidth() +
                       2 * panel->margin() + kPadding;
    if (needed > panel->minimumWidth()) panel->setFixedWidth(needed);
}
