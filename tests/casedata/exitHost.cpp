// Ends with cases in every place that can hold one. Each prints its name when it is deleted.

#include <cstdio>
#include <memory>

#include <zelk/data/SteuerfallListe.h>
#include <zelk/data/ZElKSteuerFallFactory.h>

namespace {

using namespace zelk::data;

struct Name : MerkeFeldSchluesselListener {
    explicit Name(char const* name) : text(name) {}
    ~Name() override { std::puts(text); }

    char const* text;
};

struct Release {
    void operator()(ZElKSteuerFallBase* fall) const {
        ZElKSteuerFallFactory::getFactory()->releaseSteuerFall(fall);
    }
};

// Older than anything that the first use of the library makes, and so destroyed after it.
SteuerfallListe liste;
std::unique_ptr<ZElKSteuerFallBase, Release> held;

ZElKSteuerFallBase* create(ZElKSteuerfallType typ, char const* name) {
    auto* const fall = ZElKSteuerFallFactory::getFactory()->createSteuerFall(
        typ, {}, zelk::unterfallart::kESt, {2011, "YYYY"});
    fall->put({0, "A", 1, 1}, "1", true);
    fall->addFeldWertListener(new Name(name), true);
    return fall;
}

}  // namespace

int main() {
    create(STEUERFALL_ERKLAERUNG, "declaration left in the factory");
    create(STEUERFALL_ANMELDUNG, "Anmeldung left in the factory");
    liste.push_back(create(STEUERFALL_ERKLAERUNG, "in a static list"));
    held.reset(create(STEUERFALL_ERKLAERUNG, "released by a static"));
}
