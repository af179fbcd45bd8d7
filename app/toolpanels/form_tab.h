#pragma once
// The Tab key's settings: which tool windows Tab hides. The check boxes are set from the flags
// before the dialog opens and copied back only on OK.
#include <QDialog>

#include <array>

class QCheckBox;

namespace kiln {
class CMainConfig;
}

class TFormTab : public QDialog {
    Q_OBJECT
public:
    static constexpr int kCount = 12;

    explicit TFormTab(QWidget* parent = nullptr);
    void LoadFlags(const kiln::CMainConfig& config);
    void StoreFlags(kiln::CMainConfig& config) const;
    QCheckBox* CheckBox(int index) const { return m_boxes[size_t(index)]; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::array<QCheckBox*, kCount> m_boxes{};
    // The first showing puts the captions in the interface language.
    bool m_firstActivate = true;
};
