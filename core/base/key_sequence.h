#pragma once
// The input dispatcher's history of key presses and releases: the last 64 real changes, each
// with the state of all 256 key codes just after it. Auto-repeated presses and releases of keys
// that are not held are not changes, so they never fill the history.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kiln {

class CKeySequence {
public:
    static constexpr int kSlots = 64;
    using TKeyState = std::array<uint8_t, 256>;

    CKeySequence();

    void Clear();
    // Record a change and answer true, or answer false when the key is already in that state.
    bool OnKeyDown(unsigned short key) { return Record(key, true); }
    bool OnKeyUp(unsigned short key) { return Record(key, false); }

    // Entries are counted back from the latest change: i = 0 is the latest (its snapshot is the
    // current state of every key), up to 63.
    const uint8_t* KeyState(int i) const { return m_tables->snapshots[Index(i)].data(); }
    int Index(int i) const;
    void GetKey(unsigned short* key, bool* down, unsigned long long* tick, int i) const;

    // True when the last two changes are a press and then a release of key; *heldMs then gets
    // how long it was held.
    bool UniqueDownUp(unsigned short key, unsigned long long* heldMs) const;
    // Whether the held keys are exactly these (a repeated code never matches).
    bool JustKeydown(const std::vector<unsigned short>& keys) const;
    bool JustKeydown(unsigned short key) const;
    bool NoKeydown() const;
    // Asks the live key state, not the history.
    bool NoKeydownRT() const;
    // The held codes in ascending order, each followed by ",": Ctrl + S gives "17,83,".
    std::string String() const;

private:
    struct TChange {
        uint16_t key = 0;
        bool down = false;
        uint64_t tick = 0;
    };
    struct TTables {
        std::array<TKeyState, kSlots> snapshots{};
        std::array<TChange, kSlots> changes{};
    };

    bool Record(unsigned short key, bool down);
    const TKeyState& Current() const { return m_tables->snapshots[Index(0)]; }

    int m_write = 0;
    // 16 KB of snapshots: kept off the stack of whoever owns the history.
    std::unique_ptr<TTables> m_tables;
};

} // namespace kiln
