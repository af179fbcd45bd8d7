#pragma once
// For the harnesses that render text: fontconfig keeps patterns in storage the leak checker
// cannot follow, and one such report would stop a long run. Defines the checker's default
// suppressions, so a harness program includes it once.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}
