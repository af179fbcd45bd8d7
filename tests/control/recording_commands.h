/*
 * Lets a test see which edit commands a gesture issued, in what order and with what numbers. The
 * constructor empties the log, fills a table with lambdas that pass their arguments to Log, and
 * installs it through SetEventCommands; the destructor installs a default-built table. The log is
 * a global, not a member, so it can still be read after the object is gone, until the next one is
 * built. Create the object before the gesture and keep one alive at a time, since a second one
 * clears the log of the first.
 */
#pragma once
// An edit-command table that records every call (its name and its arguments as numbers, a
// label where the command takes one) and answers fixed bits, for gesture tests of the input
// dispatcher and the tool state machine. Installed for the life of the object.
#include "core/control/event_commands.h"

#include <string>
#include <vector>

namespace kiln::test {

struct TCommandCall {
    std::string name;
    // Arguments keep the command's order without the event and any progress callback; fillBrush
    // alone puts its flags ahead of its points. A bool becomes 0 or 1.
    std::vector<double> args;
    std::string label;
};

// Being inline, this is one log for all the sources of the test program that include the header.
inline std::vector<TCommandCall> g_commandCalls;

struct RecordingCommandTable {
    // What layerMove answers, as the layer commands would.
    static constexpr int kLayerMoveBits = 0x100A1;

    RecordingCommandTable() {
        g_commandCalls.clear();
        TEventCommands t;
        // The points are flattened after the two flags, so n points give 2 + 2n numbers: flag
        // true, curve false and the points (1, 2) and (3, 4) record as 1, 0, 1, 2, 3, 4.
        t.fillBrush = [](CMangaEvent*, const TEventPoints& points, bool flag, bool curve) {
            std::vector<double> args{double(flag), double(curve)};
            for (const CVector2d& p : points) args.insert(args.end(), {p.x, p.y});
            return Log("fillBrush", args);
        };
        t.fillRect = [](CMangaEvent*, double x, double y, double w, double h, double sw, double sh, TBpp32 c,
                        int o) {
            // A double holds every 32-bit value exactly, so a colour word survives the conversion:
            // 0xFF000000 records as 4278190080.
            return Log("fillRect", {x, y, w, h, sw, sh, double(c.Word()), double(o)});
        };
        t.fillFrameRect = [](CMangaEvent*, double x, double y, double w, double h, double sw, double sh,
                             TBpp32 c, int o) {
            return Log("fillFrameRect", {x, y, w, h, sw, sh, double(c.Word()), double(o)});
        };
        t.fillEllipse = [](CMangaEvent*, double x, double y, double w, double h, double sw, double sh,
                           TBpp32 c, int o) {
            return Log("fillEllipse", {x, y, w, h, sw, sh, double(c.Word()), double(o)});
        };
        t.selectRect = [](CMangaEvent*, double x, double y, double w, double h, double sw, double sh,
                          int op) {
            return Log("selectRect", {x, y, w, h, sw, sh, double(op)});
        };
        t.selectEllipse = [](CMangaEvent*, double x, double y, double w, double h, double sw, double sh,
                             int op) {
            return Log("selectEllipse", {x, y, w, h, sw, sh, double(op)});
        };
        t.pathRect = [](CMangaEvent*, int x, int y, double w, double h, int op) {
            return Log("pathRect", {double(x), double(y), w, h, double(op)});
        };
        t.divFrame = [](CMangaEvent*, int x0, int y0, int x1, int y1, bool ctrl) {
            return Log("divFrame", {double(x0), double(y0), double(x1), double(y1), double(ctrl)});
        };
        // The progress callback is neither called nor recorded, here and in the fill commands that
        // take one.
        t.selectWand = [](CMangaEvent*, int x, int y, int op, int extend, TProgressCallback) {
            return Log("selectWand", {double(x), double(y), double(op), double(extend)});
        };
        t.selectMove = [](CMangaEvent*, int dx, int dy) {
            return Log("selectMove", {double(dx), double(dy)});
        };
        t.selectClear = [](CMangaEvent*) { return Log("selectClear", {}); };
        t.fillGrad = [](CMangaEvent*, int x0, int y0, int x1, int y1, TProgressCallback) {
            return Log("fillGrad", {double(x0), double(y0), double(x1), double(y1)});
        };
        t.fillGrad2 = [](CMangaEvent*, int x0, int y0, int x1, int y1, TProgressCallback) {
            return Log("fillGrad2", {double(x0), double(y0), double(x1), double(y1)});
        };
        t.fillBucket = [](CMangaEvent*, int x, int y, TBpp32 c, TProgressCallback) {
            return Log("fillBucket", {double(x), double(y), double(c.Word())});
        };
        t.layerMove = [](CMangaEvent*, bool reset) {
            // This is the one command that answers bits other than 0, so a test can follow them
            // through the caller's result.
            return Log("layerMove", {double(reset)}, kLayerMoveBits);
        };
        t.layerMovePart = [](CMangaEvent*) { return Log("layerMovePart", {}); };
        t.layerRotate = [](CMangaEvent*, double cx, double cy) { return Log("layerRotate", {cx, cy}); };
        t.deleteMaterial = [](CMangaEvent*, const char* label) {
            // The 0 is there only to reach the label parameter. The label must not be null,
            // because Log builds a std::string from it.
            return Log("deleteMaterial", {}, 0, label);
        };
        t.upperMaterial = [](CMangaEvent*, const char* label) { return Log("upperMaterial", {}, 0, label); };
        t.lowerMaterial = [](CMangaEvent*, const char* label) { return Log("lowerMaterial", {}, 0, label); };
        SetEventCommands(t);
    }
    ~RecordingCommandTable() { SetEventCommands(TEventCommands()); }
    // A copy would reset the command table when destroyed, while the first object still relied on
    // it.
    RecordingCommandTable(const RecordingCommandTable&) = delete;
    RecordingCommandTable& operator=(const RecordingCommandTable&) = delete;

    // The names of the calls so far, in order.
    static std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (const TCommandCall& c : g_commandCalls) names.push_back(c.name);
        return names;
    }

private:
    // Recording and answering share one call, so each lambda can return the result of Log
    // directly.
    static int Log(const char* name, std::vector<double> args, int bits = 0, const char* label = "") {
        g_commandCalls.push_back({name, std::move(args), label});
        return bits;
    }
};

} // namespace kiln::test
