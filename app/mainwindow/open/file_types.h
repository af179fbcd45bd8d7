#pragma once
// The file types the program opens and saves, and the filter texts of the two dialogs that pick
// pictures: opening a document and importing a picture into a vector layer. An extension is the
// text from the last dot on, dot included; callers lower-case it first, the tests compare whole
// and case-sensitively. The filter texts are kept in their "description|patterns|..." form,
// patterns separated by ";", and turned into Qt's name filters for the dialogs.
#include <QStringList>

#include <string>

namespace kiln {

// The savable ones are the save road's IsSavableExt (app/document/doc_save.h).
bool IsLoadableExt(const std::wstring& extension);

std::wstring OpenImageFilter();
std::wstring ImportImageFilter();
// "Image File|*.png;*.bmp|PNG (*.png)|*.png" as {"Image File (*.png *.bmp)", "PNG (*.png)"}: a
// description that already ends in its patterns keeps its text, any other gets them appended.
QStringList QtNameFilters(const std::wstring& filter);

// "LastOpenIndex" counts the open dialog's filters from 1, as the settings files of every version
// store it; 0 and any number past the list also mean the first filter. Qt counts from 0.
int OpenFilterFromSetting(int stored, int filterCount);
int OpenFilterSetting(int filter);

} // namespace kiln
