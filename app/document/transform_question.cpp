/*
 * Settles an open transform before the caller goes on, asking only when there is something to
 * apply; a false result tells the caller to stop.
 */
#include "app/document/transform_question.h"

#include "app/document/document.h"
#include "app/i18n/message_tables.h"
#include "core/base/system_dialogs.h"

namespace kiln {

namespace {

constexpr int kMessageApplyTransformQuestion = 28;

} // namespace

bool EndTransformAsking(CDocument& document) {
    if (!document.TransformMode()) return true;
    if (!document.TransformEnabled()) {
        document.CancelTransform();
        return true;
    }
    switch (ShowDialog(MainStr(kMessageApplyTransformQuestion), DT_Information, DB_YesNoCancel)) {
    case DA_Yes:
        // A false from ApplyTransform stops the caller just as Cancel does.
        return document.ApplyTransform();
    case DA_No:
        document.CancelTransform();
        return true;
    default:
        return false;
    }
}

} // namespace kiln
