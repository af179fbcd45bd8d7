#pragma once
// What the 3D object property dialog decides, without Qt: the name, colour and position texts
// of one object of the 3D editor, whether its colour and position can be changed, and the
// exchange around the dialog: a picked colour shows on the object at once, OK takes the name, the
// colour for new objects and a retyped position, anything else puts colour and position back.
#include "core/image/pixel_types.h"
#include "core/scene3d/object3d.h"

#include <string>

namespace kiln {

class CObject3DProperty {
public:
    // Remembers the object's colour and position and fills the controls from it.
    void Open(const CObject3D& object);
    // A key released in the name: an empty name cannot be confirmed.
    void NameKeyUp(const std::wstring& text);
    // The picker's colour while the user picks: chosen and shown on the object, opaque.
    void Pick(TBpp32 colour, CObject3D& object);
    // OK: the name, the colour for new objects and, when its text was changed, the position.
    void Accept(CObject3D& object, TBpp32& newColor) const;
    // Any other answer: the remembered colour (opaque) and position come back.
    void Cancel(CObject3D& object) const;

    // "R : 12" and the like, "R : ---" while the colour cannot be chosen; channel 0 red.
    std::wstring ChannelText(int channel) const;

    std::wstring name;
    std::wstring pos[3];
    TBpp32 chosen = Bpp32(0xFF000000);
    // A camera's colour is never drawn; the stage and cameras keep their place.
    bool colorEnabled = true;
    bool posEnabled = true;
    bool okEnabled = true;

private:
    TBpp32 m_color{};
    CVector3 m_pos;
    std::wstring m_shownPos[3];
};

} // namespace kiln
