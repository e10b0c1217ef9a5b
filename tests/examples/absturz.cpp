// A plug-in file whose loading ends the process: its initialiser raises SIGSEGV, or with ENDE set
// ends the process with that code, as the system's loader does when it meets a damaged file.

#include <csignal>

#include <unistd.h>

namespace {

[[gnu::constructor]] void beimLaden() {
#ifdef ENDE
    ::_exit(ENDE);
#else
    std::raise(SIGSEGV);
#endif
}

}  // namespace
