#pragma once
// The page-number offset dialog of one page: millimetres towards the binding and upwards. Every
// change goes into the page at once and the page's open window shows it; the caller keeps a copy
// of the page to put back on Cancel. Made once.
#include "app/widgets/dialog_kit.h"

#include <QSpinBox>

#include <functional>

namespace kiln {
class CMangaPage;
}

class TFormNombreAdjust : public CFixedDialog {
    Q_OBJECT
public:
    explicit TFormNombreAdjust(QWidget* parent = nullptr);

    // The page written to (not owned) and what runs after every change of it.
    void Initialize(kiln::CMangaPage* page, std::function<void()> changed);
    // Both boxes set to the page's offsets; true on OK.
    bool Ask();

    QSpinBox* UpDownInside;
    QSpinBox* UpDownUpper;

private:
    void UpdateAdjust();

    kiln::CMangaPage* m_page = nullptr;
    std::function<void()> m_changed;
    bool m_loading = false;
};
