#pragma once
// The tool options table bound to the window's controls: sets the built-in defaults, reads and
// writes the settings folder and copies every control into the drawing state. It sees the
// controls only as values, so it runs without a window system, and a copy allocates nothing.
#include "core/panelviews/tool_option_row.h"

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace kiln {

class CConfigFile;
class CMangaControl;

// A control as the table sees it.
class CToolOptionControl {
public:
    virtual ~CToolOptionControl() = default;
    virtual double Value() const = 0;
    virtual void SetValue(double value) = 0;
};

// A stored value as its control may take it: ticks become 0 or 1, up-down positions are clamped
// to their range, a list index outside its list gives the default item (or is clamped, for the
// lists that say so).
double MendStored(const TOptionRow& row, double stored);

class CToolOptionBinding {
public:
    // The window's control for a row; null while the row's page is not built.
    using TFind = std::function<CToolOptionControl*(const TOptionRow&)>;

    CToolOptionBinding(std::span<const TOptionRow> rows, CMangaControl& state, const TFind& find);
    ~CToolOptionBinding();
    CToolOptionBinding(const CToolOptionBinding&) = delete;
    CToolOptionBinding& operator=(const CToolOptionBinding&) = delete;

    // Every control at its built-in default; state rows keep the drawing state's values.
    void SetDefaults();
    // Keys missing or stored with another type leave their controls as they are.
    void Read(CConfigFile& file, const std::string& folder);
    // Writes the keys in the given order; keys without a bound row are skipped.
    void Save(CConfigFile& file, const std::string& folder, std::span<const char* const> keys) const;
    // Copies every bound control into the drawing state.
    void UpdateTimer();

    CToolOptionControl* Control(const char* name) const;

private:
    struct TBound {
        const TOptionRow* row;
        CToolOptionControl* control;
        const CToolOptionControl* partner;
    };
    class CStateValue;

    const TBound* Find(const char* name) const;

    CMangaControl& m_state;
    std::vector<std::unique_ptr<CStateValue>> m_stateValues;
    std::vector<TBound> m_bound;
};

} // namespace kiln
