/*
 * Lays out a row of sunken, fixed-width labels in the order of the given widths, which is also the
 * index order for SetPanelText.
 */
#include "app/docwindow/status_panels.h"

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
    // An equal text returns early, so true means the panel changed.
    if (m_panels[i]->text() == text) return false;
    m_panels[i]->setText(text);
    return true;
}
