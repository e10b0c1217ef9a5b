/*
 * Answers which names of procedures, transactions and data types are supported, which of them
 * belong to an Unterfallart, and how a test marker is to be read. Lookups by name search lists in
 * one shared Kataloge object, while lookups by Unterfallart search the constant table
 * kZuordnungen. Both fall back to the kUnbekannt constant of their namespace. Most results are
 * references to strings that must stay in place, so neither the lists nor the constants may change
 * after they are built.
 */
#include <algorithm>
#include <array>

#include <zelk/kataloge.h>
#include <zelk/util/Random.h>

#include "platform/util/Immortal.h"

namespace zelk {
namespace {

// Holds references only, so a row must name objects that live as long as the program, never
// temporaries. This also lets the table be constexpr, since only the addresses have to be
// constant.
struct Zuordnung {
    Unterfallart const& ufa;
    std::string const& verfahren;
    std::string const& datenart;
};

// Several rows may share a data type, as kKSt30 to kKSt33 do, but a second row for the same
// Unterfallart would never be found. A name used here, other than kUnbekannt, must also stand in
// alleVerfahren or alleDatenarten, or the lookups by string will not know it.
constexpr auto kZuordnungen = std::to_array<Zuordnung>({
    {unterfallart::kESt, verfahren::kErklaerung, datenart::kESt},
    {unterfallart::kEStBeschraenkt, verfahren::kErklaerung, datenart::kEStBeschraenkt},
    {unterfallart::k34a, verfahren::kErklaerung, datenart::k34a},
    {unterfallart::kEUER, verfahren::kErklaerung, datenart::kEUER},
    {unterfallart::kFEIN90, verfahren::kErklaerung, datenart::kFEIN},
    {unterfallart::kFEIN95, verfahren::kErklaerung, datenart::kFEIN},
    {unterfallart::kGewSt, verfahren::kErklaerung, datenart::kGewSt},
    {unterfallart::kGewStZ, verfahren::kErklaerung, datenart::kGewStZ},
    {unterfallart::kUSt, verfahren::kErklaerung, datenart::kUSt},
    {unterfallart::kKSt30, verfahren::kErklaerung, datenart::kKSt},
    {unterfallart::kKSt31, verfahren::kErklaerung, datenart::kKSt},
    {unterfallart::kKSt32, verfahren::kErklaerung, datenart::kKSt},
    {unterfallart::kKSt33, verfahren::kErklaerung, datenart::kKSt},
    {unterfallart::kUStVA, verfahren::kAnmeldung, datenart::kUStVA},
    {unterfallart::kLStA, verfahren::kAnmeldung, datenart::kLStA},
    {unterfallart::kAnmeldung57, verfahren::kAnmeldung, datenart::kUnbekannt},
    {unterfallart::kKapEStA, verfahren::kKapESt, datenart::kKapEStA},
    {unterfallart::kKapEStInvStG, verfahren::kKapESt, datenart::kKapEStInvStG},
    {unterfallart::kVV, verfahren::kFTintern, datenart::kVVAM},
    {unterfallart::kZD, verfahren::kFTintern, datenart::kKFZD},
    {unterfallart::kDUeAbmelden, verfahren::kLohn2, datenart::kDUeAbmelden},
    {unterfallart::kDUeAnmelden, verfahren::kLohn2, datenart::kDUeAnmelden},
    {unterfallart::kDUeUmmelden, verfahren::kLohn2, datenart::kDUeUmmelden},
    {unterfallart::kQuendaLohn2Daten, verfahren::kDatenabholung, datenart::kQuendaLohn2Daten},
    {unterfallart::kQuendaErklaerungDaten, verfahren::kDatenabholung,
     datenart::kQuendaErklaerungDaten},
    {unterfallart::kQuendaFTDaten, verfahren::kDatenabholung, datenart::kQuendaFTDaten},
    {unterfallart::kBilanz50, verfahren::kBilanz, datenart::kBilanz},
    {unterfallart::kBilanz51, verfahren::kBilanz, datenart::kBilanz},
    {unterfallart::kZMDO, verfahren::kExtern, datenart::kZMDO},
    {unterfallart::kZuwendungsbestaetigung, verfahren::kKMV, datenart::kZuwendungsbestaetigung},
    {unterfallart::kLStB, verfahren::kUnbekannt, datenart::kLStB},
    {unterfallart::kProtokollAnforderung, verfahren::kUnbekannt, datenart::kProtokollAnforderung},
    {unterfallart::kKontoabfrage, verfahren::kUnbekannt, datenart::kKontoabfrage},
    {unterfallart::kRegistrierung, verfahren::kUnbekannt, datenart::kRegistrierung},
    {unterfallart::kAntraegeUndRechte, verfahren::kUnbekannt, datenart::kAntraegeUndRechte},
    {unterfallart::kAntraegeRechteLoeschen, verfahren::kUnbekannt,
     datenart::kAntraegeRechteLoeschen},
    {unterfallart::kLohnersatzleistung, verfahren::kUnbekannt, datenart::kLohnersatzleistung},
    {unterfallart::kQuendaKMVDaten, verfahren::kUnbekannt, datenart::kQuendaKMVDaten},
});

// Markers are compared as whole strings, so "00" does not match the nine zeros.
constexpr std::array<std::string_view, 2> kEchtfallMerker{"000000000",
                                                          "###TESTMERKER_NICHT_GESETZT###"};
constexpr std::array<std::string_view, 2> kTestmerker{"700000001", "700000004"};

constexpr std::size_t kVanonummerLaenge = 3;

// Leaves out kUnbekannt, which the lookups return for names that are not listed. Some entries,
// such as kLohn and kFT, have no row in kZuordnungen and are reached by name only.
std::vector<std::string> alleVerfahren() {
    using namespace verfahren;
    return {kAnmeldung,     kErklaerung, kExtern, kBilanz,   kKapESt,       kLohn,
            kDatenabholung, kFT,         kLohn2,  kFTintern, kKontoabfrage, kKMV};
}

std::vector<std::string> alleVorgaenge() {
    using namespace vorgang;
    // clang-format off
    return {kSendSig, kSendAuth, kSendAuthPart, kSendAuthOffline, kSendAuthOfflinePart, kSendNoSig,
            kSendNoSigOffline, kSendNoSigOfflinePart, kEomExport, kExport};
    // clang-format on
}

std::vector<std::string> alleDatenarten() {
    using namespace datenart;
    // clang-format off
    return {
        kESt, kEStBeschraenkt, kUSt, kGSt, kGewSt, kGewStZ, kKSt, kFEIN, kEUER, k34a, kUStVA, kLStA,
        kLStB, kProtokollAnforderung, kKFZD, kVVAM, kKontoabfrage, kRegistrierung,
        kAntraegeUndRechte, kAntraegeRechteLoeschen, kQuendaLohn2Daten, kDUeAnmelden, kDUeAbmelden,
        kDUeUmmelden, kKapEStA, kKapEStInvStG, kBilanz, kQuendaFTDaten, kZMDO,
        kQuendaErklaerungDaten, kLohnersatzleistung, kZuwendungsbestaetigung, kQuendaKMVDaten};
    // clang-format on
}

struct Kataloge {
    // The member initializers have filled the list by the time this body runs. Only entries equal
    // to kSendSig go; kSendNoSig and the others stay.
    Kataloge() { std::erase(vorgaengeOhneSendSig, vorgang::kSendSig); }

    std::vector<std::string> verfahren = alleVerfahren();
    std::vector<std::string> vorgaenge = alleVorgaenge();
    std::vector<std::string> vorgaengeOhneSendSig = alleVorgaenge();
    std::vector<std::string> datenarten = alleDatenarten();
};

// The object outlives every static object, so references into its lists can still be used in
// static destructors.
Kataloge const& kataloge() {
    return zelkutil::immortal<Kataloge>();
}

// Returns a pointer into the static table, or nullptr if no row has this Unterfallart.
Zuordnung const* zuordnungFuer(Unterfallart const& ufa) {
    auto const* const zuordnung = std::ranges::find_if(
        kZuordnungen, [&ufa](Zuordnung const& zeile) { return zeile.ufa == ufa; });
    return zuordnung != kZuordnungen.end() ? zuordnung : nullptr;
}

// Returns a reference to the catalogue entry or to the argument unbekannt itself, so unbekannt
// must outlive the result and must not be a temporary. The comparison is exact, including letter
// case.
std::string const& eintragOder(std::vector<std::string> const& katalog, std::string_view name,
                               std::string const& unbekannt) {
    auto const eintrag = std::ranges::find(katalog, name);
    return eintrag != katalog.end() ? *eintrag : unbekannt;
}

}  // namespace

std::vector<std::string> const& getUnterstuetzteVerfahren() {
    return kataloge().verfahren;
}

// A hit refers to the copy in the catalogue, not to the constant in the namespace verfahren, so
// compare results by value and not by address.
std::string const& getVerfahrenFromString(std::string_view name) {
    return eintragOder(getUnterstuetzteVerfahren(), name, verfahren::kUnbekannt);
}

// kUnbekannt can mean that there is no row, or that the row itself says so, as for kLStB, whose
// data type is known all the same.
std::string const& getVerfahrenForUnterfallart(Unterfallart const& ufa) {
    auto const* const zuordnung = zuordnungFuer(ufa);
    return zuordnung != nullptr ? zuordnung->verfahren : verfahren::kUnbekannt;
}

std::vector<std::string> const& getUnterstuetzteVorgaenge() {
    return kataloge().vorgaenge;
}

// Searches the full list, so kSendSig is found here although the list in zelkbasis lacks it.
std::string const& getVorgangFromString(std::string_view name) {
    return eintragOder(getUnterstuetzteVorgaenge(), name, vorgang::kUnbekannt);
}

std::vector<std::string> const& getUnterstuetzeDatenarten() {
    return kataloge().datenarten;
}

std::string const& getDatenartFromString(std::string_view name) {
    return eintragOder(getUnterstuetzeDatenarten(), name, datenart::kUnbekannt);
}

// For kAnmeldung57 the result is kUnbekannt even though a row exists; its procedure is still
// kAnmeldung.
std::string const& getDatenartForUnterfallart(Unterfallart const& ufa) {
    auto const* const zuordnung = zuordnungFuer(ufa);
    return zuordnung != nullptr ? zuordnung->datenart : datenart::kUnbekannt;
}

// nullErlaubt affects the single text "0" and no other marker.
bool istEchtfall(std::string_view testmerker, bool nullErlaubt) {
    return std::ranges::count(kEchtfallMerker, testmerker) != 0 ||
           (nullErlaubt && testmerker == "0");
}

// Gives 1 for a real case, 0 for a known test marker and -1 for everything else, an empty text
// included. So "700000001" gives 0, while "0" gives 1 or -1 depending on nullErlaubt. As -1
// converts to true, the result must not be used as a bool.
std::int16_t istValidTestmerker(std::string_view testmerker, bool nullErlaubt) {
    if (istEchtfall(testmerker, nullErlaubt)) return 1;
    return std::ranges::count(kTestmerker, testmerker) != 0 ? 0 : -1;
}

namespace zelkbasis {

std::string generiereVanonummer() {
    return RandomGenerator::getGenerator().generate(kVanonummerLaenge);
}

// Returns a string despite its name, and a copy where getVerfahrenFromString returns a reference.
// Unknown names give kUnbekannt.
std::string verfahrenString2VerfahrenEnum(std::string_view name) {
    return getVerfahrenFromString(name);
}

bool istVorgangAuthentifiziert(std::string_view name) {
    // Compares the beginning only, so a longer name with this prefix counts too, whether or not it
    // is in the catalogue.
    return name.starts_with(vorgang::kSendAuth);
}

// Inside zelkbasis this hides the function of the same name in zelk, so an unqualified call there
// gets the list without kSendSig.
std::vector<std::string> const& getUnterstuetzteVorgaenge() {
    return kataloge().vorgaengeOhneSendSig;
}

}  // namespace zelkbasis
}  // namespace zelk
