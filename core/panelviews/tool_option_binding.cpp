/*
 * Ties each option row to something that holds a number, then moves those numbers between the
 * controls, the settings file and the drawing state. The constructor settles the list of bound
 * rows once and leaves out rows without a control, so the other methods can use each control
 * without a null check. Reading only overrides what it finds, so SetDefaults has to come before
 * Read if missing keys are to show their defaults. Changed controls reach the drawing state when
 * UpdateTimer runs.
 */
#include "core/panelviews/tool_option_binding.h"

#include "core/base/config_file.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

namespace kiln {

// A value of the drawing state standing in for a control.
class CToolOptionBinding::CStateValue : public CToolOptionControl {
public:
    // Both are kept by reference, so the row table and the drawing state must outlive the binding.
    CStateValue(const TOptionRow& row, CMangaControl& state) : m_row(row), m_state(state) {}
    double Value() const override { return m_row.get(m_state); }
    void SetValue(double value) override { m_row.set(m_state, value); }

private:
    const TOptionRow& m_row;
    CMangaControl& m_state;
};

double MendStored(const TOptionRow& row, double stored) {
    switch (row.kind) {
    case TOptionKind::Check:
        return stored != 0 ? 1 : 0;
    case TOptionKind::Spin:
        return std::clamp(stored, double(row.low), double(row.high));
    case TOptionKind::List:
        if (row.clampStored) return std::clamp(stored, double(row.low), double(row.high));
        // With a range of 0 to 4 and a default of 1, a stored 7 becomes 1; a clamping list of 0 to
        // 40 would turn 55 into 40.
        return stored < row.low || stored > row.high ? row.value : stored;
    default:
        return stored;
    }
}

CToolOptionBinding::CToolOptionBinding(std::span<const TOptionRow> rows, CMangaControl& state,
                                       const TFind& find)
    : m_state(state) {
    for (const TOptionRow& row : rows) {
        CToolOptionControl* control = nullptr;
        if (row.kind == TOptionKind::State) {
            // Held through unique_ptr so that the address taken on the next line stays valid when
            // the vector grows.
            m_stateValues.push_back(std::make_unique<CStateValue>(row, state));
            control = m_stateValues.back().get();
        } else {
            control = find(row);
        }
        if (control) m_bound.push_back({&row, control, nullptr});
    }
    // Partners are looked up in a second pass because a row may name one that stands later in the
    // table. An unbound partner stays null.
    for (TBound& bound : m_bound)
        if (const char* partner = bound.row->partner)
            if (const TBound* other = Find(partner)) bound.partner = other->control;
}

CToolOptionBinding::~CToolOptionBinding() = default;

const CToolOptionBinding::TBound* CToolOptionBinding::Find(const char* name) const {
    for (const TBound& bound : m_bound)
        if (std::strcmp(bound.row->name, name) == 0) return &bound;
    return nullptr;
}

CToolOptionControl* CToolOptionBinding::Control(const char* name) const {
    const TBound* bound = Find(name);
    return bound ? bound->control : nullptr;
}

void CToolOptionBinding::SetDefaults() {
    for (const TBound& bound : m_bound)
        if (bound.row->kind != TOptionKind::State && bound.row->kind != TOptionKind::Button)
            bound.control->SetValue(bound.row->value);
}

void CToolOptionBinding::Read(CConfigFile& file, const std::string& folder) {
    for (const TBound& bound : m_bound) {
        const TOptionRow& row = *bound.row;
        if (!row.key) continue;
        double stored = 0;
        bool found = false;
        if (row.stored == TStoredType::Bool) {
            bool tick = false;
            found = ConfigGetBool(file, folder, row.key, tick);
            stored = tick ? 1 : 0;
        } else if (row.stored == TStoredType::Num) {
            int number = 0;
            found = ConfigGetNum(file, folder, row.key, number);
            stored = number;
        } else {
            found = ConfigGetReal(file, folder, row.key, stored);
        }
        if (found) bound.control->SetValue(MendStored(row, stored));
    }
}

void CToolOptionBinding::Save(CConfigFile& file, const std::string& folder,
                              std::span<const char* const> keys) const {
    for (const char* key : keys) {
        // Rows without a key hold null, which must be ruled out before strcmp.
        auto it = std::find_if(m_bound.begin(), m_bound.end(), [key](const TBound& b) {
            return b.row->key && std::strcmp(b.row->key, key) == 0;
        });
        if (it == m_bound.end()) continue;
        const double value = it->control->Value();
        switch (it->row->stored) {
        case TStoredType::Bool:
            ConfigSetBool(file, folder, key, value != 0);
            break;
        // Clamping keeps the conversion to int defined: 15.8 is written as 15, and 3e9 as INT_MAX.
        case TStoredType::Num:
            // Whole numbers; the fill width drops its fraction.
            ConfigSetNum(file, folder, key,
                         int(std::clamp(std::trunc(value), double(INT_MIN), double(INT_MAX))));
            break;
        case TStoredType::Real:
            ConfigSetReal(file, folder, key, value);
            break;
        }
    }
}

// A missing partner is passed as 0, which a copy function reads as an unticked box.
void CToolOptionBinding::UpdateTimer() {
    for (const TBound& bound : m_bound)
        if (bound.row->copy)
            bound.row->copy(m_state, bound.control->Value(), bound.partner ? bound.partner->Value() : 0);
}

} // namespace kiln
