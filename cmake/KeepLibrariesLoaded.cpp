// Linked into every program of a sanitizer build, and only there. Mesa unloads its GL driver when
// the last X connection closes, before the leak check at exit; the leak report can then no longer
// name the library the driver's own leaks come from, and the suppressions (scripts/lsan-mesa.supp)
// cannot match them. Keeping every loaded library until exit keeps the names.

#include <dlfcn.h>

extern "C" int dlclose(void*) noexcept { return 0; }
