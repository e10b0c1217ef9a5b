// The plug-ins of LoaderTest.cpp. Each answers its own name for every XPath.

#include <stdexcept>

#include <zelk/plugin/ZElKErweiterungsManager.h>

namespace {

class Pfade final : public zelk::service::IXPathMappingService {
public:
    explicit Pfade(char const* name) : name_(name) {}

    bool getFeldSchluessel(std::string const&, FeldSchluessel&) const override { return false; }
    std::string getXPath(FeldSchluessel const&) const override { return name_; }

private:
    // Borrowed from the plug-in's name, not copied.
    char const* name_;
};

[[maybe_unused]] void bietePfade(ZElKPluginV1& plugin, std::int32_t ufa) {
    // The factory holds the plug-in by reference and runs after the registration has returned, so
    // the plug-in must outlive it.
    plugin.biete(Unterfallart(ufa), 2011,
                 [&plugin] { return std::make_unique<Pfade>(plugin.getName().c_str()); });
}

}  // namespace

#if defined(PLUGIN_good)
ZELK_PLUGIN("good", plugin) {
    bietePfade(plugin, 10);
    plugin.addLabel({Unterfallart(10), Veranlagungszeitraum(2011, "YYYY"), "1.2", "main"});
}

#elif defined(PLUGIN_late)
ZELK_PLUGIN("late", plugin) {
    bietePfade(plugin, 10);
    // Asks the manager in the middle of loading, which must answer on this thread without waiting.
    // good is already registered, so its offer is found.
    if (ZElKErweiterungsManager::getInstanz()->findeXPathMappingServiceErweiterung(
            Unterfallart(10), Veranlagungszeitraum(2011, "YYYY"))) {
        bietePfade(plugin, 20);
    }
}

#elif defined(PLUGIN_other_version)
extern "C" [[gnu::visibility("default")]] ZelkPluginEinstieg const* zelk_plugin_einstieg() {
    // The version is refused before the two null pointers matter.
    static constexpr ZelkPluginEinstieg kEinstieg{2, nullptr, nullptr};
    return &kEinstieg;
}

#elif defined(PLUGIN_throws)
ZELK_PLUGIN("throws", plugin) {
    // Offered before the throw, so that a test can see the offer withdrawn.
    bietePfade(plugin, 30);
    throw std::runtime_error("Regeln fehlen");
}

#elif defined(PLUGIN_throws_int)
ZELK_PLUGIN("throws_int", plugin) {
    bietePfade(plugin, 30);
    // Not a std::exception, so there is no text to report.
    throw 1;
}

#elif defined(PLUGIN_unresolved)
// Declared but not defined, which leaves the symbol unresolved.
extern "C" void nirgends();
ZELK_PLUGIN("unresolved", plugin) {
    bietePfade(plugin, 30);
    nirgends();
}
#endif
