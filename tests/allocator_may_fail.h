#pragma once
// Under the sanitizers a request the machine cannot serve must answer null, as the C allocator
// does, instead of stopping the program, so that tests can see how the code survives it. Include
// this in exactly one file of a test program.
extern "C" const char* __asan_default_options() {
    return "allocator_may_return_null=1";
}
extern "C" const char* __tsan_default_options() {
    return "allocator_may_return_null=1";
}
