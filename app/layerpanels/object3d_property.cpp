/*
 * Carries one 3D object through an edit: the controls are filled from it, a picked colour goes
 * straight onto it, and then either Accept or Cancel ends the exchange. Open has to run first,
 * because both endings rely on values it stored. The object is handed in on each call and not held
 * here, so the caller must pass the same one throughout.
 */
#include "app/layerpanels/object3d_property.h"

#include "core/base/number_text.h"
#include "core/base/text_convert.h"

namespace kiln {

namespace {

std::wstring PositionText(double v) {
    const std::string s = DoubleToString(v, 1);
    return std::wstring(s.begin(), s.end());
}

TBpp32 Opaque(TBpp32 c) {
    c.a = 255;
    return c;
}

} // namespace

void CObject3DProperty::Open(const CObject3D& object) {
    m_color = object.color;
    m_pos = object.pos;
    name = object.name;
    colorEnabled = object.kind != PrimitiveCamera;
    chosen = object.color;
    const double p[3] = {object.pos.x, object.pos.y, object.pos.z};
    // Both arrays start with the same text, which lets Accept recognise a retyped position by
    // comparing strings.
    for (int i = 0; i < 3; ++i) m_shownPos[i] = pos[i] = PositionText(p[i]);
    posEnabled = object.CanMove();
    okEnabled = true;
}

void CObject3DProperty::NameKeyUp(const std::wstring& text) {
    name = text;
    okEnabled = !text.empty();
}

void CObject3DProperty::Pick(TBpp32 colour, CObject3D& object) {
    if (!colorEnabled) return;
    chosen = colour;
    object.color = Opaque(colour);
}

void CObject3DProperty::Accept(CObject3D& object, TBpp32& newColor) const {
    object.name = name;
    newColor = chosen;
    // The texts show one decimal; taking them back untouched would move an object at 12.34 to
    // 12.3, so only a position the user retyped is read.
    if (pos[0] == m_shownPos[0] && pos[1] == m_shownPos[1] && pos[2] == m_shownPos[2]) return;
    double p[3];
    for (int i = 0; i < 3; ++i) {
        // The numbers collect in p first, so one unreadable text leaves the whole position alone,
        // though name and colour are already taken.
        if (!ParseDouble(unicode_to_utf8(pos[i]), p[i])) return;
    }
    object.pos.Set(p[0], p[1], p[2]);
}

void CObject3DProperty::Cancel(CObject3D& object) const {
    object.color = Opaque(m_color);
    object.pos = m_pos;
}

std::wstring CObject3DProperty::ChannelText(int channel) const {
    static constexpr const wchar_t* kPrefix[] = {L"R : ", L"G : ", L"B : "};
    if (channel < 0 || channel > 2) return L"";
    if (!colorEnabled) return std::wstring(kPrefix[channel]) + L"---";
    const int value = channel == 0 ? chosen.r : channel == 1 ? chosen.g : chosen.b;
    return kPrefix[channel] + IntToStringN(value);
}

} // namespace kiln
