#pragma once
// The small controls the pages of the tool options window are made of, named and placed in one
// call. Lists take their items from the message table or from fixed texts.
#include <QRect>

#include <initializer_list>

class QCheckBox;
class QComboBox;
class QLabel;
class QSpinBox;
class QWidget;

QCheckBox* OptionCheck(QWidget* page, const char* name, const char* caption, const QRect& place);
QLabel* OptionLabel(QWidget* page, const char* name, const char* caption, const QRect& place);
// A drop-down list of ControlStr texts first..last.
QComboBox* OptionList(QWidget* page, const char* name, int first, int last, const QRect& place);
// A drop-down list of fixed texts.
QComboBox* OptionList(QWidget* page, const char* name, std::initializer_list<const char*> items,
                      const QRect& place);
// The gap-closing levels, each named by the gap it closes ("2 px" ...).
QComboBox* GapLevelList(QWidget* page, const char* name, const QRect& place);
// A number box with up-down buttons; the table gives its range.
QSpinBox* OptionSpin(QWidget* page, const char* name, const QRect& place);
