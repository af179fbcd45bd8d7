/*
 * Runs the rotation form on a picture and reports a square preview area, the same side both ways.
 */
#include "app/mainwindow/dialogs/rotate_dialog.h"

#include "app/mainwindow/main_dialogs.h"
#include "app/projects/form_rot.h"

namespace kiln {

int CRotateAsk::PreviewWidth() const {
    return kRotatePreviewSide;
}

int CRotateAsk::PreviewHeight() const {
    return kRotatePreviewSide;
}

bool CRotateAsk::Ask(const CImage32& picture, double* angle, bool* smooth) {
    const std::optional<TRotateAnswer> answer = m_dialogs.FormRot().Ask(picture);
    // Without an answer, angle and smooth keep the caller's values.
    if (!answer) return false;
    *angle = answer->angle;
    *smooth = answer->smooth;
    return true;
}

} // namespace kiln
