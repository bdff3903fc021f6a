// Linked into every program that is built with sanitizers.

#pragma GCC visibility push(default)
extern "C" {

/// Memory that the graphics driver keeps until the process ends.
const char* __lsan_default_suppressions() { return "leak:_dri.so\nleak:libEGL\nleak:libLLVM\n"; }
const char* __lsan_default_options() { return "print_suppressions=0"; }
const char* __ubsan_default_options() { return "print_stacktrace=1"; }

/// Libraries stay loaded, or what they allocated could no longer be told from our own leaks.
int dlclose(void*) { return 0; }
}
#pragma GCC visibility pop
