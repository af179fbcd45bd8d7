#pragma once
// The program's forms in the order start-up makes them, 91 names from the main window to the
// gradient editor, and the steps that make them. Start-up gives each form it builds its steps by
// name and runs them in that order; a form without steps is skipped. The main window comes
// first: its creation opens the settings every later form reads. TFormLast, third from the end,
// completes start-up; the two forms after it are still made after it. Plain C++: tests give
// fakes.
#include <functional>
#include <span>
#include <string_view>
#include <vector>

namespace kiln {

std::span<const std::string_view> FormOrder();

class CFormMakers {
public:
    // A step that makes the form, or a further one run after those added before; it answers
    // false when start-up cannot go on. False, nothing kept, for a name outside the order.
    bool Add(std::string_view form, std::function<bool()> step);
    // Runs the steps form by form in the order; stops at a step that answers false and answers
    // false.
    bool MakeAll() const;

private:
    struct TStep {
        size_t position;
        std::function<bool()> run;
    };
    std::vector<TStep> m_steps;
};

} // namespace kiln
