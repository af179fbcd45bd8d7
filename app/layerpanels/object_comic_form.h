#pragma once
// The plain half of the comic guide dialog: the template list's four page formats, the inner
// and finished frame sizes as typed (centimetres), the bleed and the spread offset in
// millimetres, and their transfer to and from a guide's properties.
#include "core/engine/manga_vector_prop.h"

#include <string>

namespace kiln {

struct TObjectComicControls {
    std::wstring name = L"Custom";
    // -1 while the sizes are the artist's own.
    int templateIndex = -1;
    std::wstring innerWidth = L"10";
    std::wstring innerHeight = L"10";
    std::wstring finishWidth = L"12";
    std::wstring finishHeight = L"12";
    // Millimetres: 1..100 and -100..100.
    int bleed = 3;
    bool spread = false;
    int offset = 0;
};

class CObjectComicForm {
public:
    // The template's name and sizes into the controls; an index outside 0..3 changes nothing.
    void ChooseTemplate(int index);
    // A key typed in a size makes the sizes the artist's own.
    void SizeKeyUp() { controls.templateIndex = -1; }
    // The guide's sizes (two decimals), spread and millimetres; the name stays.
    void GetStyle(const TComicTemplate& guide);
    // The controls into the guide in the order inner width, inner height, finished width,
    // finished height, then spread, bleed and offset; a size that is not a number stops there,
    // leaving it and everything after it as it was.
    void SetStyle(TComicTemplate& guide) const;
    // The spread offset takes input only for a spread.
    bool OffsetEnabled() const { return controls.spread; }

    TObjectComicControls controls;
};

} // namespace kiln
