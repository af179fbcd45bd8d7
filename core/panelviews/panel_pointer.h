#pragma once
// The pointer state every list view keeps between its host's events. Hosts forward a move before
// every press, so presses and releases hit-test the position of the last move. The class library
// delivers a double click as the double-click event followed by one more press: a view that
// opens something on a double click arms the swallow, and that press then changes nothing.
namespace kiln {

struct TPanelPointer {
    // Last position given to the move handler; the document lists start outside (-1, -1).
    int x = -1;
    int y = -1;
    // Position of the last press.
    int pressX = 0;
    int pressY = 0;
    // A press is under way.
    bool pressed = false;
    // The next press is the tail of a double click.
    bool swallow = false;

    void Move(int px, int py) {
        x = px;
        y = py;
    }
    // Records a press; false when it is the swallowed tail of a double click (the swallow and the
    // pressed flag are then cleared and the view must change nothing).
    bool Press(int px, int py) {
        pressX = px;
        pressY = py;
        pressed = true;
        if (!swallow) return true;
        swallow = false;
        pressed = false;
        return false;
    }
    void Release() { pressed = false; }
};

} // namespace kiln
