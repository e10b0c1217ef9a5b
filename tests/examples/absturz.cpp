// A plug-in file whose loading ends the process: its initialiser raises SIGSEGV, or with ENDE set
// ends the process with that code, as the system's loader does when it meets a damaged file. With
// ENTLADEN set, its finaliser raises SIGSEGV instead, when the process ends.

#include <csignal>

#include <unistd.h>

namespace {

#ifdef ENTLADEN
[[gnu::destructor]] void beimEntladen() {
    std::raise(SIGSEGV);
}
#else
[[gnu::constructor]] void beimLaden() {
#ifdef ENDE
    ::_exit(ENDE);
#else
    std::raise(SIGSEGV);
#endif
}
#endif

}  // namespace
