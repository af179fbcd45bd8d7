#pragma once
// The Filter menu's commands. Of them only the monochrome conversion is built, without a menu
// entry yet: it runs the grey filters it is given (luminance, or the mean of R, G and B), which
// come with the filters themselves. The other entries stay disabled and their keys go where they
// would go without them, until the commands come as rows of this class.
#include "core/image/image_tile.h"

namespace kiln {

class CCommandRegistry;
class CCommandShell;
struct CFilterInfo;

// A grey conversion of a 32-bit image within the info's range and selection mask.
using TMonoFilter = void (*)(const CFilterInfo* info, CImageTile32* image);

class CFilterCommands {
public:
    explicit CFilterCommands(CCommandShell& shell) : m_shell(shell) {}
    void Register(CCommandRegistry& /*registry*/) {}

    void SetMonoFilters(TMonoFilter luminance, TMonoFilter average) {
        m_monoY = luminance;
        m_monoRGB = average;
    }
    // The active 32-bit layer turned grey, 0 by luminance, 1 by the mean of R, G and B, as one
    // undo step; other layers, and a kind without its filter, change nothing.
    void FilterMono(int kind);

private:
    CCommandShell& m_shell;
    TMonoFilter m_monoY = nullptr;
    TMonoFilter m_monoRGB = nullptr;
};

} // namespace kiln
