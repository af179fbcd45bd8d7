#pragma once
// The 3D editor's objects as its object list view reads and changes them: the rows of a
// CObjects3DList, and the editor's viewing camera, which a chosen camera object sets. Neither is
// owned.
#include "core/panelviews/object3d_rows.h"
#include "core/scene3d/camera3d.h"
#include "core/scene3d/objects3d_list.h"

namespace kiln {

class CObjects3DListRows : public CObject3DRows {
public:
    CObjects3DListRows(CObjects3DList* list, CCamera3D* camera) : m_list(list), m_camera(camera) {}

    int Count() const override { return m_list->count(); }
    TObject3DRow Row(int i) const override;
    void SetVisible(int i, bool visible) override { m_list->get(i)->visible = visible; }
    int Active() const override { return m_list->active(); }
    void SelectOnly(int i) override;
    void UseCamera(int i) override;
    void Move(int to, int from) override { m_list->insert(to, from); }

private:
    CObjects3DList* m_list;
    CCamera3D* m_camera;
};

} // namespace kiln
