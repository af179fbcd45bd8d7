/*
 * Shows texts in a row of fixed-width labels and puts off measuring them. SetPanelText marks a
 * panel in m_unmeasured and queues WidenChanged, which widens the marked panels and clears the
 * marks; the two vectors run in parallel by panel index.
 */
#include "app/widgets/status_panels.h"

#include <QTimer>

#include <algorithm>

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
    m_unmeasured.assign(m_panels.size(), false);
}

bool CStatusPanels::SetPanelText(int i, const QString& text) {
    if (m_panels[i]->text() == text) return false;
    m_panels[i]->setText(text);
    // Tested before this panel is marked, so only the first change of a batch queues the timer:
    // three panels set in one event cost one WidenChanged.
    if (std::find(m_unmeasured.begin(), m_unmeasured.end(), true) == m_unmeasured.end())
        QTimer::singleShot(0, this, &CStatusPanels::WidenChanged);
    m_unmeasured[size_t(i)] = true;
    return true;
}

void CStatusPanels::WidenChanged() {
    for (size_t i = 0; i < m_panels.size(); ++i)
        if (m_unmeasured[i]) WidenToFit(m_panels[i]);
    m_unmeasured.assign(m_panels.size(), false);
}

void CStatusPanels::WidenToFit(QLabel* panel) {
    // The widths were chosen for a small system font; the text must still be read whole under
    // whatever font and scale this desktop uses.
    constexpr int kPadding = 6;
    const int needed = panel->fontMetrics().horizontalAdvance(panel->text()) + 2 * panel->frameWidth() +
                       2 * panel->margin() + kPadding;
    // setFixedWidth sets the minimum width too, so minimumWidth() is the present width. A panel of
    // 40 needing 52 becomes 52, and stays so when a later text needs 30.
    if (needed > panel->minimumWidth()) panel->setFixedWidth(needed);
}
