#pragma once
// Marks the page busy for the life of a long whole-page operation, so input, repaint and
// timers leave it alone, and clears the mark on every way out.
namespace kiln {

class CBusyScope {
public:
    explicit CBusyScope(bool& busy) : m_busy(busy) { m_busy = true; }
    ~CBusyScope() { m_busy = false; }
    CBusyScope(const CBusyScope&) = delete;
    CBusyScope& operator=(const CBusyScope&) = delete;

private:
    bool& m_busy;
};

} // namespace kiln
