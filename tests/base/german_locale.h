#pragma once
// Runs a test body under a German locale (decimal comma, "." grouping) for the C library and the
// C++ library, and puts the C locale back afterwards. Fails, never skips, when the locale is not
// installed: scripts/install-deps generates it.
#include <gtest/gtest.h>

#include <clocale>
#include <locale>
#include <stdexcept>

namespace kiln::test_locale {

class GermanLocale {
public:
    GermanLocale() {
        try {
            previous_ = std::locale::global(std::locale("de_DE.UTF-8"));
            active_ = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
        } catch (const std::runtime_error&) {
            active_ = false;
        }
    }
    ~GermanLocale() {
        std::locale::global(previous_);
        std::setlocale(LC_ALL, "C");
    }
    bool Active() const { return active_; }

private:
    std::locale previous_;
    bool active_ = false;
};

} // namespace kiln::test_locale

// Use as the first statement of a test.
#define KILN_UNDER_GERMAN_LOCALE(guard)                                                                      \
    kiln::test_locale::GermanLocale guard;                                                                   \
    ASSERT_TRUE(guard.Active()) << "locale de_DE.UTF-8 is missing: run scripts/install-deps"
