/*
 * Builds two shared dialog controls, each a child of the widget passed in.
 */
#include "app/projects/size_fields.h"

#include "app/widgets/dialog_kit.h"
#include "app/widgets/named.h"

QComboBox* SizeUnitList(QWidget* parent, const char* name) {
    auto* box = Named(new QComboBox(parent), name);
    // The order fixes each unit's index: pixel 0, cm 1, inch 2, % 3.
    box->addItems(
        {QStringLiteral("pixel"), QStringLiteral("cm"), QStringLiteral("inch"), QStringLiteral("%")});
    return box;
}

QCheckBox* AspectCheckBox(QWidget* parent) {
    return Named(new QCheckBox(QStringLiteral("縦横比を固定"), parent), "CheckBoxAspect");
}
