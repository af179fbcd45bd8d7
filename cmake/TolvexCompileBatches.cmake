# Most of a cold build is the same headers parsed again for every file: the standard library, Qt
# Widgets and GoogleTest. Two things cut that work:
# - unity batches: each target compiles its files a batch at a time, so a batch parses the headers
#   and emits the inline functions it uses once instead of once per file;
# - precompiled headers: each family of targets whose compile flags agree (core, the window side,
#   the plain tests, the Qt tests) parses its outside headers once, in one small target, and every
#   member loads the result.
# -DTOLVEX_UNITY=OFF and -DTOLVEX_PCH=OFF turn either off, for instance to check that every file
# includes what it uses.

# Outside headers only: a project header here would rebuild every member when it changes.
set(_tolvex_std_headers
  <algorithm> <array> <atomic> <bit> <charconv> <chrono> <climits> <cmath> <cstddef> <cstdint>
  <cstdio> <cstdlib> <cstring> <filesystem> <functional> <limits> <map> <memory> <mutex> <new>
  <numbers> <optional> <span> <string> <string_view> <system_error> <type_traits> <unordered_map>
  <utility> <vector>)
set(_tolvex_qt_headers
  <QApplication> <QBoxLayout> <QCheckBox> <QComboBox> <QDialog> <QGridLayout> <QGroupBox>
  <QImage> <QKeyEvent> <QLabel> <QLineEdit> <QMenu> <QMouseEvent> <QPainter> <QPushButton>
  <QSignalBlocker> <QSlider> <QSpinBox> <QStatusBar> <QTimer> <QWidget>)
set(_tolvex_test_headers <gtest/gtest.h>)

# The family's precompiled header is built once, in a target of its own that has the members'
# flags: the Qt families link Qt, which brings its definitions and position-independent code.
function(_tolvex_pch_family family)
  set(_target tolvex_pch_${family})
  if(TARGET ${_target})
    return()
  endif()
  # A test program is an executable, compiled as position-independent executable code where it
  # links Qt, which a library's object target cannot be: the test families' carrier is a program.
  if(family MATCHES "test$")
    set(_source ${PROJECT_BINARY_DIR}/tolvex_pch_program.cpp)
    file(CONFIGURE OUTPUT ${_source} CONTENT "// Only carries a family's precompiled header.\nint main() { return 0; }\n")
    add_executable(${_target} ${_source})
  else()
    set(_source ${PROJECT_BINARY_DIR}/tolvex_pch_library.cpp)
    file(CONFIGURE OUTPUT ${_source} CONTENT "// Only carries a family's precompiled header.\n")
    add_library(${_target} OBJECT ${_source})
  endif()
  set(_headers ${_tolvex_std_headers})
  if(family MATCHES "^qt")
    list(APPEND _headers ${_tolvex_qt_headers})
    # Qt's imported targets belong to the folder that found them.
    find_package(Qt6 REQUIRED COMPONENTS Widgets)
    target_link_libraries(${_target} PRIVATE Qt6::Widgets)
  endif()
  if(family MATCHES "test$")
    list(APPEND _headers ${_tolvex_test_headers})
    target_link_libraries(${_target} PRIVATE GTest::gtest)
    target_compile_options(${_target} PRIVATE ${TOLVEX_TEST_OWN_FLAGS})
  endif()
  set_target_properties(${_target} PROPERTIES AUTOMOC OFF)
  target_precompile_headers(${_target} PRIVATE ${_headers})
endfunction()

# Gives the target its family's precompiled header and, with a batch size, compiles its files in
# batches of that many. Family: core (the engine libraries and the programs without Qt), qt (the
# Qt libraries), test or qt_test (test programs).
function(tolvex_compile_batched target family)
  set(batch ${ARGN})
  if(family MATCHES "test$")
    target_compile_options(${target} PRIVATE ${TOLVEX_TEST_OWN_FLAGS})
  endif()
  if(TOLVEX_UNITY AND batch)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${batch})
    # Inside a batch every file is an included one, so GCC takes a class that holds a file-local
    # type for a header's class and warns of a clash between translation units that cannot occur.
    # Clang (the fuzz build) has no such warning and would warn of the unknown option instead.
    target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
  endif()
  if(TOLVEX_PCH)
    _tolvex_pch_family(${family})
    target_precompile_headers(${target} REUSE_FROM tolvex_pch_${family})
    # A header GCC cannot use (flags that differ from the family's) is parsed again in silence;
    # this says so.
    target_compile_options(${target} PRIVATE -Winvalid-pch)
  endif()
endfunction()
