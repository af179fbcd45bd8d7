/*
 * Keeps one rotation angle in radians and draws the picture turned by it. Typing goes from text to
 * angle through UpdateRad; dragging changes the angle and writes the text back. Start supplies the
 * picture that DrawPreview turns.
 */
#include "app/projects/rotate_preview_model.h"

#include "app/widgets/number_field.h"
#include "core/base/numeric.h"
#include "core/geometry/blt_rot_slow.h"

#include <numbers>

namespace kiln {

namespace {

constexpr TBpp32 kCheckerLight{0xF0, 0xF0, 0xF0, 0xFF};
constexpr TBpp32 kCheckerDark{0xE0, 0xE0, 0xE0, 0xFF};
constexpr int kCheckerCell = 16;

} // namespace

bool CRotatePreviewModel::Start(const CImage32& picture) {
    m_angle = 0;
    m_degText = L"0";
    return m_source.Copy(&picture);
}

void CRotatePreviewModel::UpdateRad() {
    double degrees = 0;
    if (!ReadNumber(m_degText, L'.', &degrees)) return;
    m_angle = degrees / 360 * 2 * std::numbers::pi;
    if (m_clockwise) m_angle = -m_angle;
}

void CRotatePreviewModel::EditDegKeyUp(const std::wstring& text) {
    m_degText = text;
    UpdateRad();
}

void CRotatePreviewModel::SetClockwise(bool clockwise) {
    m_clockwise = clockwise;
    UpdateRad();
}

void CRotatePreviewModel::MouseMove(int x, int y, bool held) {
    if (held) {
        const int cx = kRotatePreviewSide / 2, cy = kRotatePreviewSide / 2;
        const double a0 = Atan3(m_lastY - cy, m_lastX - cx), a1 = Atan3(y - cy, x - cx);
        m_angle -= a1 - a0;
        // The clockwise sign is undone for the box: an angle of -pi/2 with Clockwise on reads
        // 90.0.
        m_degText = FixedDecimals(m_angle * (m_clockwise ? -180 : 180) / std::numbers::pi, 1);
    }
    // Recorded without the button too, so a drag sweeps from where the pointer last was and does
    // not jump.
    m_lastX = x;
    m_lastY = y;
}

void CRotatePreviewModel::DrawPreview(CImage32* surface) {
    surface->FillChecker(kCheckerLight, kCheckerDark, kCheckerCell);
    if (!m_turned.Resize(surface->width, surface->height)) return;
    m_turned.Fill(TBpp32{0, 0, 0, 0});
    const CVector2<double> axis(1.0, 1.0);
    BltRotSlow(&m_turned, &m_source, m_angle, 1.0, filtering && m_angle != 0, &axis, 0, 0, surface->width,
               surface->height, m_source.Width() / 2, m_source.Height() / 2, nullptr);
    // Fully clear pixels are skipped, which leaves the checker visible around the turned picture.
    for (int y = 0; y < surface->height; ++y)
        for (int x = 0; x < surface->width; ++x)
            if (const TBpp32 pixel = m_turned.PixelGet(x, y); pixel.a) surface->PixelSetDA(x, y, pixel, 255);
}

} // namespace kiln
