// A library that tells when it has been run.

#include <cstdlib>

extern "C" [[gnu::visibility("default")]] int stampedAnswer() {
    return 42;
}

[[gnu::constructor]] static void noteLoading() {
    setenv("STAMPED_WAS_RUN", "1", 1);
}
