#pragma once
// The rules of the rotation dialog: the angle typed in degrees or dragged round the preview, its
// sign chosen by "Clockwise" (a negative angle turns clockwise), and the preview of the layer's
// picture turned by it over a checker.
#include "core/image/image32.h"
#include "core/image/image_tile.h"

#include <string>

namespace kiln {

constexpr int kRotatePreviewSide = 300;

class CRotatePreviewModel {
public:
    // A new use: the picture to turn (fitted into the preview by the caller) and the angle 0.
    bool Start(const CImage32& picture);

    // The degree box's text: a number sets the angle, anything else leaves it.
    void EditDegKeyUp(const std::wstring& text);
    // The tick re-reads the box, so the same degrees turn the other way.
    void SetClockwise(bool clockwise);
    // The pointer over the preview at (x, y), with the left button held or not: a held drag
    // turns by the angle swept round the preview's centre and writes the degrees into the box.
    void MouseMove(int x, int y, bool held);

    double Angle() const { return m_angle; }
    const std::wstring& DegText() const { return m_degText; }
    bool Clockwise() const { return m_clockwise; }
    bool filtering = true;

    // The preview: a checker with the picture turned by the angle about its centre laid over it,
    // smoothed when filtering is on and the angle is not 0. surface is sized by the caller.
    void DrawPreview(CImage32* surface);

private:
    void UpdateRad();

    double m_angle = 0;
    std::wstring m_degText = L"0";
    bool m_clockwise = true;
    int m_lastX = 0, m_lastY = 0;
    CImageTile32 m_source;
    CImageTile32 m_turned;
};

} // namespace kiln
