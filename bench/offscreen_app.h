#pragma once
// The one offscreen Qt application of the window benchmarks, made at first use.
#include <QApplication>

#include <cstdlib>

namespace kiln::bench {

inline QApplication& BenchApp() {
    static QApplication* app = [] {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        static int argc = 1;
        static char name[] = "bench";
        static char* argv[] = {name, nullptr};
        return new QApplication(argc, argv);
    }();
    return *app;
}

} // namespace kiln::bench
