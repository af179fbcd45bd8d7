#pragma once
// What the program knows of the pen: where it is on the screen, how hard it presses, how
// upright it stands (negative for the eraser end) and whether it is near the tablet. The window
// side opens a reader over its pen events and feeds it; the main window and the input
// dispatcher read the values. A closed reader (no tablet) ignores everything, and the program
// goes on with the mouse.

namespace kiln {

// One pen report, already in screen pixels and fractions.
struct TTabletPacket {
    double screenX = 0.0;
    double screenY = 0.0;
    double pressure = 0.0; // 0..1
    // Altitude of the pen over the tablet: 1 upright, 0 flat; negative for the eraser end.
    // Devices without tilt report none, and the altitude then stays 0.
    bool hasAltitude = false;
    double altitude = 0.0;
    // The pen's turn about its own axis and the direction it leans towards, each a fraction of
    // a full turn (0..1); 0 from a device that does not measure them.
    double twist = 0.0;
    double azimuth = 0.0;
};

class CTablet {
public:
    // The pressure scale of raw pressures: the one pen pointer input uses.
    static constexpr int kPressureMax = 1024;

    virtual ~CTablet() = default;

    bool IsOpen() const { return m_open; }
    int Mode() const { return m_mode; }
    bool UseSystemOrigin() const { return m_useSystemOrigin; }
    bool InProximity() const { return m_inProximity; }
    double ScreenX() const { return m_screenX; }
    double ScreenY() const { return m_screenY; }
    double Pressure() const { return m_pressure; }
    double Altitude() const { return m_altitude; }
    // The pressure on the device's scale, PressureMax() at full pressure.
    int RawPressure() const { return m_rawPressure; }
    int PressureMax() const { return kPressureMax; }
    double Twist() const { return m_twist; }
    double Azimuth() const { return m_azimuth; }

protected:
    // The mapping the settings chose; a reader keeps it for those who ask.
    void SetOpen(bool open, int mode, bool useSystemOrigin);
    // Ignored while closed; answers whether it was taken.
    bool OnProximity(bool entering);
    bool OnPacket(const TTabletPacket& packet);

private:
    bool m_open = false;
    int m_mode = 0;
    bool m_useSystemOrigin = true;
    bool m_inProximity = false;
    double m_screenX = 0.0;
    double m_screenY = 0.0;
    double m_pressure = 0.0;
    double m_altitude = 0.0;
    int m_rawPressure = 0;
    double m_twist = 0.0;
    double m_azimuth = 0.0;
};

} // namespace kiln
