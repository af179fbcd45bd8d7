#pragma once
// The two page-count dialogs of the project window: how many empty pages to insert at the
// selected page, and how many pages to remove from it on, the latter naming the pages concerned.
// Made once; each showing starts at 1.
#include "app/i18n/message_owner.h"
#include "app/widgets/dialog_kit.h"

#include <QLabel>
#include <QListWidget>
#include <QSpinBox>

#include <string>
#include <vector>

namespace kiln {

class CMangaProjectView;

// What removing n pages from the selected page takes: "Delete Pages (From p.5 to p.7)" and the
// pages' file names ("Uncreated" for a slot); pages past the last are not listed.
struct TDeleteTarget {
    std::wstring label;
    std::vector<std::wstring> names;
};
TDeleteTarget DeleteTarget(const CMangaProjectView& project, int n);

} // namespace kiln

class TFormProjectInsert : public CFixedDialog {
    Q_OBJECT
public:
    explicit TFormProjectInsert(QWidget* parent = nullptr);
    // The count on OK, 0 on Cancel.
    int Ask();

    QSpinBox* UpDown;

protected:
    void showEvent(QShowEvent* event) override;
};

class TFormProjectDelete : public CFixedDialog, public kiln::MessageTableOwner<kiln::ProjectDeleteStr> {
    Q_OBJECT
public:
    explicit TFormProjectDelete(QWidget* parent = nullptr);
    // The count on OK, 0 on Cancel.
    int Ask(const kiln::CMangaProjectView& project);
    void UpdateCaption();

    QSpinBox* UpDown;
    QLabel* LabelTarget;
    QListWidget* ListBox;

protected:
    void showEvent(QShowEvent* event) override;

private:
    const kiln::CMangaProjectView* m_project = nullptr;
};
