/*
 * Moves comic page measurements between a built-in format, the dialog's controls and a guide.
 * Sizes travel as text in the guide's own unit, while bleed and offset are whole tenths of that
 * unit, hence the factor of 10 one way and 0.1 the other. A guide does not say which format it
 * came from, so reading one always leaves the controls without a template.
 */
#include "app/layerpanels/object_comic_form.h"

#include "app/i18n/message_tables.h"
#include "app/widgets/number_field.h"

#include <cmath>
#include <utility>

namespace kiln {

void CObjectComicForm::ChooseTemplate(int index) {
    if (index < 0 || index > 3) return;
    // 0 and 2 the professional page, 1 and 3 the small-press one; 2 and 3 as spreads.
    const bool pro = index % 2 == 0;
    TObjectComicControls& c = controls;
    c.templateIndex = index;
    c.name = ObjectComicStr(index);
    c.innerWidth = pro ? L"18.0" : L"15.0";
    c.innerHeight = pro ? L"27.0" : L"22.0";
    c.finishWidth = pro ? L"22.0" : L"18.2";
    c.finishHeight = pro ? L"31.0" : L"25.7";
    c.bleed = 3;
    c.spread = index >= 2;
    c.offset = 0;
}

void CObjectComicForm::GetStyle(const TComicTemplate& guide) {
    TObjectComicControls& c = controls;
    c.templateIndex = -1;
    c.innerWidth = FixedDecimals(guide.m_innerWidth, 2);
    c.innerHeight = FixedDecimals(guide.m_innerHeight, 2);
    c.finishWidth = FixedDecimals(guide.m_outerWidth, 2);
    c.finishHeight = FixedDecimals(guide.m_outerHeight, 2);
    c.spread = guide.m_open;
    // Rounding matters because the product may land just under a whole number: 2.9999 becomes 3,
    // where a plain cast would give 2.
    c.bleed = int(std::lround(guide.m_cutSize * 10.0));
    c.offset = int(std::lround(guide.m_openOffset * 10.0));
}

void CObjectComicForm::SetStyle(TComicTemplate& guide) const {
    const std::pair<const std::wstring*, double*> sizes[] = {{&controls.innerWidth, &guide.m_innerWidth},
                                                             {&controls.innerHeight, &guide.m_innerHeight},
                                                             {&controls.finishWidth, &guide.m_outerWidth},
                                                             {&controls.finishHeight, &guide.m_outerHeight}};
    for (const auto& [text, value] : sizes) {
        double read = 0.0;
        // The point is passed as the decimal sign, which matches the texts ChooseTemplate fills
        // in.
        if (!ReadNumber(*text, L'.', &read)) return;
        *value = read;
    }
    guide.m_open = controls.spread;
    guide.m_cutSize = controls.bleed * 0.1;
    guide.m_openOffset = controls.offset * 0.1;
}

} // namespace kiln
