#pragma once
// The controls the image-size and canvas-size dialogs share: a side's unit list (pixel, cm,
// inch, %) and the box that keeps the proportions.
#include <QCheckBox>
#include <QComboBox>

QComboBox* SizeUnitList(QWidget* parent, const char* name);
QCheckBox* AspectCheckBox(QWidget* parent);
