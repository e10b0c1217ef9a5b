#include <utility>

#include <zelk/plugin/Bedingung.h>

Bedingung::~Bedingung() = default;

UfaPruefungBedingung::UfaPruefungBedingung(Unterfallart ufa, std::optional<Veranlagungszeitraum> vz)
    : Bedingung(Art::UfaPruefung), ufa_(std::move(ufa)), vz_(std::move(vz)) {}
