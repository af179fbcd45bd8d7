#pragma once
// What the tone-curve dialog decides, without Qt: the four curves of the editor (0 the master
// "RGB", 1 red, 2 green, 3 blue), the channel choice, which only a colour layer offers, the
// master copied into the three channels whenever it is edited, the cursor over the editor and
// the curves the preview and the run apply. Positions are the editor box's own pixels, y down;
// the editor works with y up.
#include "core/control/button_type.h"
#include "core/filters/filter_table_makers.h"
#include "core/image/image32.h"
#include "core/panelviews/tone_curve.h"

namespace kiln {

enum TToneCurveCursor : int { ToneCursorDefault, ToneCursorSizeAll, ToneCursorCross };

class CFilterToneCurveModel {
public:
    CFilterToneCurveModel();

    // Every curve back to the identity, the master active. The channel choice is offered only
    // for a colour layer; a density has one curve.
    void Open(bool colourLayer);
    bool ChannelsEnabled() const { return m_channels; }
    // 0 "RGB", 1 "R", 2 "G", 3 "B".
    void SelectChannel(int channel);
    int Channel() const { return m_editor.ActiveCurve(); }

    void Down(int x, int y, TButtonType button);
    void Move(int x, int y, bool leftHeld);
    // The dialog previews after every release.
    void Up(int x, int y, TButtonType button);
    TToneCurveCursor CursorAt(int x, int y) const;

    // The curves a colour layer takes: red, green, blue (the master only through them).
    const TToneCurveTable& ChannelCurve(int channel) const { return m_editor.Data(channel).Curve(); }
    // The one a density takes.
    const TToneCurveTable& MasterCurve() const { return m_editor.Data(0).Curve(); }

    void Draw();
    const CImage32& Surface() const { return m_surface; }
    CToneCurve& Editor() { return m_editor; }

private:
    void FollowMaster();

    CToneCurve m_editor;
    CImage32 m_surface;
    bool m_channels = true;
};

} // namespace kiln
