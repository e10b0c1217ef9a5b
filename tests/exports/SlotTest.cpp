// Plug-ins and hosts built apart from the library call its virtual operations by their place in
// the table of their class. Each row lists a class's operations in the order that callers count
// on, the destructor's two entries included.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <zelk/zelk.h>

namespace {

using namespace zelk;
using namespace zelk::data;
using namespace zelk::service;
using namespace zelk::zelkbasis;

using std::string;
using std::uint32_t;

// Callers link against these forms.
static_assert(std::is_same_v<decltype(&BICPruefer::istGueltig),
                             zelk_fehlercode (BICPruefer::*)(std::string const&)>);
// Whole types are compared: another parameter, a const, a noexcept, a different return type or an
// added overload of init stops the build here instead of surfacing when a caller is linked.
static_assert(std::is_same_v<decltype(&common::QTID::init), void (common::QTID::*)()>);

// Negative, as is the destructor's mark -2, so neither can be mistaken for a place, which starts
// at 0. An operation that loses its virtual shows up in the test as, say, next:-1 where next:2 is
// expected.
constexpr std::ptrdiff_t kKeinSlot = -1;

/// The place of a virtual operation in its table, read from a pointer to it as the Itanium ABI
/// lays that out; `kKeinSlot` for an operation that is not virtual.
template <typename Signatur, typename Klasse>
std::ptrdiff_t slot(Signatur Klasse::*operation) {
    // Mirrors the two words of a pointer to a member function. The pointer is only read, never
    // called through, and no object is needed, so abstract classes can be asked as well.
    struct Darstellung {
        // The function's address for an operation that is not virtual. For a virtual one it is the
        // byte offset of its entry from the point that an object's table pointer refers to, plus 1
        // outside ARM.
        std::uintptr_t ptr;
        // The correction to this for the call. The ARM variant stores it doubled and uses the
        // freed lowest bit to mark a virtual operation, since the lowest bit of a code address
        // there can mark Thumb code.
        std::ptrdiff_t adj;
    } darstellung{};
    // Stops the build on a platform whose member pointers have another size, where the copy below
    // would read too much or leave part of the pointer out.
    static_assert(sizeof(operation) == sizeof(darstellung));
    // The language has no cast from a member pointer to integers, and reading it through a pointer
    // to an unrelated type would break the aliasing rules; copying the bytes is defined.
    std::memcpy(&darstellung, &operation, sizeof(darstellung));
#if defined(__aarch64__) || defined(__arm__)
    // The mark sits in adj here, so ptr is left a plain offset: the third entry with 8-byte
    // pointers gives ptr 16 and adj 1, hence place 2.
    if ((darstellung.adj & 1) == 0) return kKeinSlot;
    return static_cast<std::ptrdiff_t>(darstellung.ptr / sizeof(void*));
#else
    // Functions are aligned to at least two bytes under this variant, so an odd ptr can only be a
    // virtual operation's offset plus 1.
    if ((darstellung.ptr & 1) == 0) return kKeinSlot;
    // Takes the mark off and divides by the width of one entry: with 8-byte pointers the third
    // entry is stored as 17, and (17 - 1) / 8 is 2, the number that the ARM branch reaches too.
    return static_cast<std::ptrdiff_t>((darstellung.ptr - 1) / sizeof(void*));
#endif
}

// One entry of a row: an operation's name and the place where the compiler put it. The expected
// place is not stored, but follows from the entry's position in its row.
struct Operation {
    // Overloads share the name, for the macros pass it without its signature. Two swapped
    // overloads are therefore told apart in a failure by their numbers alone, as put:3 put:2
    // against put:2 put:3.
    char const* name;
    std::ptrdiff_t slot;
};

/// The complete and the deleting destructor, which no pointer can name.
constexpr Operation kDestruktor{"destructor", -2};

Operation operation(char const* name, std::ptrdiff_t slot) {
    return {name, slot};
}

// Serves a name with one overload, since the signature, const included, is deduced from the member
// pointer. With several overloads the deduction has no single answer and the line does not
// compile; OP_AS is for those.
#define OP(Klasse, name) operation(#name, slot(&Klasse::name))
// The signature after the name becomes the template argument Signatur and picks one overload. It
// has to match exactly, with a trailing const where the operation has one. A signature that no
// overload has fails to compile rather than picking a neighbour.
#define OP_AS(Klasse, name, ...) operation(#name, slot<__VA_ARGS__>(&Klasse::name))

// One row of the table. A row with a basis lists only what the class adds: an override keeps the
// place it has in the base, and so does the destructor, which is why kDestruktor stands only in
// rows without a basis.
struct Klasse {
    // Also the key under which the row's length is kept, so a later row's basis has to repeat this
    // text exactly, and each row needs a name of its own.
    char const* name;
    /// The row whose operations come first in the table, or null.
    char const* basis;
    // In table order. Leaving one out lowers the expected number of each operation after it, so a
    // new virtual operation belongs here at the position where its class declares it.
    std::vector<Operation> operationen;
};

/// Names the hooks that only a store calls.
struct Speicher : SteuerFallFeldWerteImpl {
    using SteuerFallFeldWerteImpl::operator=;

    // A member of a derived class, because C++ lets such a class form a pointer to a protected
    // member of its base only under its own name, as in Speicher::doPut.
    static std::vector<Operation> haken() {
        // No destructor mark, as the base's row already accounts for it. SteuerFallFeldWerte fills
        // places 0 to 35, so the first doPut is expected at 36 and doIgnoriereKennzahl at 39.
        return {OP_AS(Speicher, doPut, int(FeldSchluessel const&, std::string const&, bool)),
                OP_AS(Speicher, doPut, int(FeldSchluessel const&, ZelkNumber const&, bool)),
                OP(Speicher, doSetIgnoriereKennzahl), OP(Speicher, doIgnoriereKennzahl)};
    }
};

// The order of the operations of one class in the table below, with its base's before them.
std::vector<Klasse> const& tabelle() {
    using SFW = SteuerFallFeldWerte;
    using UVV = ZElKUfaVzValidierungsService;
    // Built once, at the first call, because slot copies bytes at run time. A base's row has to
    // stand before the rows built on it. Two entries for the destructor and 34 operations end
    // SteuerFallFeldWerte at 36, so setFlag of ZElKSteuerFallBase is expected at 36; its 42
    // operations end it at 78, where ZElKErklSteuerFall and ZElKAnmeldeSteuerFall both begin. The
    // destructor counts where it is declared: in FeldFormat it comes third and takes 2 and 3,
    // which leaves 4 for isNumerisch.
    static std::vector<Klasse> const klassen{
        {"FeldSchluessel",
         nullptr,
         {kDestruktor, OP(FeldSchluessel, operator==), OP(FeldSchluessel, operator!=)}},
        {"Formular",
         nullptr,
         {kDestruktor, OP(common::Formular, operator>), OP(common::Formular, operator<),
          OP(common::Formular, operator==)}},
        {"ZelkException", nullptr, {kDestruktor, OP(exception::ZelkException, what)}},
        {"ZelkIllegalStateException",
         nullptr,
         {kDestruktor, OP(exception::ZelkIllegalStateException, what)}},
        {"InvalidFormatException",
         nullptr,
         {kDestruktor, OP(exception::InvalidFormatException, what)}},
        {"InvalidXPathSyntaxException",
         nullptr,
         {kDestruktor, OP(InvalidXPathSyntaxException, what)}},

        {"SteuerFallFeldWerte",
         nullptr,
         {kDestruktor,
          OP_AS(SFW, put, bool(FeldSchluessel const&, string const&, bool)),
          OP_AS(SFW, put, bool(FeldSchluessel const&, ZelkNumber const&, bool)),
          OP_AS(SFW, getWert, string const&(bool&, string const&, uint32_t, uint32_t) const),
          OP_AS(SFW, getWert,
                string const&(bool&, uint32_t, string const&, uint32_t, uint32_t) const),
          OP_AS(SFW, getNumber, ZelkNumber const&(bool&, string const&, uint32_t, uint32_t) const),
          OP_AS(SFW, getNumber,
                ZelkNumber const&(bool&, uint32_t, string const&, uint32_t, uint32_t) const),
          OP(SFW, isNumberType),
          OP_AS(SFW, existiertFeld, bool(string const&, uint32_t, uint32_t) const),
          OP_AS(SFW, existiertFeld, bool(uint32_t, string const&, uint32_t, uint32_t) const),
          OP_AS(SFW, existiertFeld, bool(FeldSchluessel const&) const),
          OP_AS(SFW, existiertFeld, bool(char const*, uint32_t, uint32_t) const),
          OP_AS(SFW, existiertFeld, bool(uint32_t, char const*, uint32_t, uint32_t) const),
          OP_AS(SFW, existiertVordruck, bool(VordruckId const&, uint32_t) const),
          OP_AS(SFW, existiertVordruck, bool(uint32_t, VordruckId const&, uint32_t) const),
          OP_AS(SFW, getAnzahlVordrucke, uint32_t(VordruckId const&) const),
          OP_AS(SFW, getAnzahlVordrucke, uint32_t(uint32_t, VordruckId const&) const),
          OP(SFW, getMinUSB),
          OP(SFW, getMaxUSB),
          OP_AS(SFW, getAnzahlUSB, uint32_t(string const&) const),
          OP_AS(SFW, getAnzahlUSB, uint32_t() const),
          OP_AS(SFW, getMaxLfNrVordruck, uint32_t(string const&) const),
          OP_AS(SFW, getMaxLfNrVordruck, uint32_t(uint32_t, string const&) const),
          OP_AS(SFW, getMaxLfNrVordruck, uint32_t(VordruckId const&) const),
          OP_AS(SFW, getMaxZeilenIndex, uint32_t(string const&, uint32_t) const),
          OP_AS(SFW, getMaxZeilenIndex, uint32_t(uint32_t, string const&, uint32_t) const),
          OP(SFW, toString),
          OP(SFW, getFeldNamenIterator),
          OP(SFW, getFeldWerteIterator),
          OP(SFW, addFeldWertListener),
          OP(SFW, removeFeldWertListener),
          OP(SFW, setIgnoriereKennzahl),
          OP(SFW, ignoriereKennzahl),
          OP(SFW, changeSteuerFallId),
          OP(SFW, operator=)}},
        {"SteuerFallFeldWerteImpl", "SteuerFallFeldWerte", Speicher::haken()},
        {"FeldWertListener", nullptr, {kDestruktor, OP(SFW::FeldWertListener, feldWertGeaendert)}},
        {"SteuerFallFeldNamenIterator",
         nullptr,
         {kDestruktor, OP(SteuerFallFeldNamenIterator, next),
          OP(SteuerFallFeldNamenIterator, getFeldName)}},
        {"SteuerFallFeldWerteIterator",
         nullptr,
         {kDestruktor, OP(SteuerFallFeldWerteIterator, next),
          OP(SteuerFallFeldWerteIterator, getFeldName), OP(SteuerFallFeldWerteIterator, getUSB),
          OP(SteuerFallFeldWerteIterator, getLfNrVordruck),
          OP(SteuerFallFeldWerteIterator, getZeilenIndex),
          OP(SteuerFallFeldWerteIterator, getFeldSchluessel),
          OP(SteuerFallFeldWerteIterator, getWert),
          OP(SteuerFallFeldWerteIterator, isNeuerFeldName),
          OP(SteuerFallFeldWerteIterator, isNeuerVordruck),
          OP(SteuerFallFeldWerteIterator, isNeuerUSB),
          OP(SteuerFallFeldWerteIterator, ignoriereKennzahl)}},

        {"ZElKSteuerFallBase",
         "SteuerFallFeldWerte",
         {OP(ZElKSteuerFallBase, setFlag),
          OP(ZElKSteuerFallBase, getFlags),
          OP(ZElKSteuerFallBase, istSigniert),
          OP(ZElKSteuerFallBase, hatBelege),
          OP(ZElKSteuerFallBase, istFlag4Gesetzt),
          OP(ZElKSteuerFallBase, getTransferTicket),
          OP(ZElKSteuerFallBase, getVorgangVeranlagung),
          OP(ZElKSteuerFallBase, getVorsatzZahl),
          OP(ZElKSteuerFallBase, getDatenLieferant),
          OP(ZElKSteuerFallBase, getVorsatzDatum),
          OP(ZElKSteuerFallBase, getEmpfangsdatum),
          OP(ZElKSteuerFallBase, getTestmerker),
          OP(ZElKSteuerFallBase, getHerstellerId),
          OP(ZElKSteuerFallBase, getHerstellerAngaben),
          OP(ZElKSteuerFallBase, getUnterfallart),
          OP(ZElKSteuerFallBase, getVorsatzText),
          OP(ZElKSteuerFallBase, getFinanzamtsnummer),
          OP(ZElKSteuerFallBase, getProduktVersion),
          OP(ZElKSteuerFallBase, getNutzdatenHeaderVersion),
          OP(ZElKSteuerFallBase, getDatensatzformat),
          OP(ZElKSteuerFallBase, getDatensatzformatVersion),
          OP(ZElKSteuerFallBase, setTransferTicket),
          OP(ZElKSteuerFallBase, setVorgangVeranlagung),
          OP(ZElKSteuerFallBase, setVorsatzZahl),
          OP(ZElKSteuerFallBase, setDatenLieferant),
          OP(ZElKSteuerFallBase, setVorsatzDatum),
          OP(ZElKSteuerFallBase, setEmpfangsdatum),
          OP(ZElKSteuerFallBase, setTestmerker),
          OP(ZElKSteuerFallBase, setHerstellerId),
          OP(ZElKSteuerFallBase, setHerstellerAngaben),
          OP(ZElKSteuerFallBase, setVorsatzText),
          OP(ZElKSteuerFallBase, setProduktVersion),
          OP(ZElKSteuerFallBase, setFinanzamtsnummer),
          OP(ZElKSteuerFallBase, setNutzdatenHeaderVersion),
          OP(ZElKSteuerFallBase, setDatensatzformat),
          OP(ZElKSteuerFallBase, setDatensatzformatVersion),
          OP(ZElKSteuerFallBase, setNutzdatenticket),
          OP(ZElKSteuerFallBase, getNutzdatenticket),
          OP(ZElKSteuerFallBase, setBundesland),
          OP(ZElKSteuerFallBase, getBundesland),
          OP(ZElKSteuerFallBase, setVersandVorgang),
          OP(ZElKSteuerFallBase, getVersandVorgang)}},
        {"ZElKErklSteuerFall",
         "ZElKSteuerFallBase",
         {OP(ZElKErklSteuerFall, getArtOrdnungsnummer),
          OP(ZElKErklSteuerFall, getSchluesselBescheidabholung),
          OP(ZElKErklSteuerFall, getArtAdresseRueckuebermittlung),
          OP(ZElKErklSteuerFall, getEmailBescheidbenachrichtigung),
          OP(ZElKErklSteuerFall, getRueckuebermittlungBescheid),
          OP(ZElKErklSteuerFall, setRueckuebermittlungBescheid),
          OP(ZElKErklSteuerFall, getVanonummer), OP(ZElKErklSteuerFall, setArtOrdnungsnummer),
          OP(ZElKErklSteuerFall, setSchluesselBescheidabholung),
          OP(ZElKErklSteuerFall, setArtAdresseRueckuebermittlung),
          OP(ZElKErklSteuerFall, setEmailBescheidbenachrichtigung),
          OP(ZElKErklSteuerFall, setVanonummer),
          OP_AS(ZElKErklSteuerFall, put,
                bool(FeldSchluessel const&, string const&, string const&, bool)),
          OP_AS(ZElKErklSteuerFall, put,
                bool(FeldSchluessel const&, ZelkNumber const&, string const&, bool)),
          OP(ZElKErklSteuerFall, getZusatzText)}},
        {"ZElKAnmeldeSteuerFall",
         "ZElKSteuerFallBase",
         {OP(anmst::ZElKAnmeldeSteuerFall, getAnmeldungsZahl),
          OP(anmst::ZElKAnmeldeSteuerFall, setAnmeldungsZahl)}},
        {"SteuerfallAllocator",
         nullptr,
         {kDestruktor,
          OP_AS(SteuerfallAllocator, create, ZElKSteuerFallBase * (SteuerFallId const&)),
          OP_AS(SteuerfallAllocator, create, ZElKSteuerFallBase * ()),
          OP(SteuerfallAllocator, release)}},
        {"SteuerfallListe",
         nullptr,
         {kDestruktor, OP_AS(SteuerfallListe, begin, SteuerfallListe::const_iterator() const),
          OP_AS(SteuerfallListe, end, SteuerfallListe::const_iterator() const),
          OP_AS(SteuerfallListe, begin, SteuerfallListe::iterator()),
          OP_AS(SteuerfallListe, end, SteuerfallListe::iterator()), OP(SteuerfallListe, size),
          OP(SteuerfallListe, pop_first), OP(SteuerfallListe, push_back),
          OP(SteuerfallListe, clear)}},

        {"FeldFormat",
         nullptr,
         {OP(FeldFormat, getValidator), OP(FeldFormat, clone), kDestruktor,
          OP(FeldFormat, isNumerisch), OP(FeldFormat, isDatumFormat),
          OP(FeldFormat, isAnkreuzfeldFormat), OP(FeldFormat, isStringFormat),
          OP(FeldFormat, isEnumerationFormat), OP(FeldFormat, getAnzahlDecimalStellen)}},
        {"FeldFormatValidator",
         nullptr,
         {kDestruktor, OP(FeldFormatValidator, pruefeFormat), OP(FeldFormatValidator, get)}},

        {"Service", nullptr, {kDestruktor}},
        {"FehlertextDatenService",
         "Service",
         {OP(FehlertextDatenService, getFehlertext), OP(FehlertextDatenService, getHilfetext),
          OP(FehlertextDatenService, getRegeltext)}},
        {"FinanzamtsDatenService",
         "Service",
         {OP(FinanzamtsDatenService, existiertFinanzamt), OP(FinanzamtsDatenService, getFinanzamt),
          OP_AS(FinanzamtsDatenService, getFinanzaemter,
                std::list<common::Finanzamt>(std::int32_t, std::int32_t) const),
          OP_AS(FinanzamtsDatenService, getFinanzaemter,
                std::list<common::Finanzamt>(std::int32_t) const),
          OP(FinanzamtsDatenService, getNachfolger)}},
        {"FeldInfoDatenService",
         "Service",
         {OP(FeldInfoDatenService, getKennzahlMetaInformationen),
          OP(FeldInfoDatenService, getAuswahllistenInformationen),
          OP(FeldInfoDatenService, existiertFeldkennung),
          OP(FeldInfoDatenService, getFormularReihenfolge),
          OP(FeldInfoDatenService, getFormularZuFeldkennung)}},
        {"ZElKUfaVzDatenService",
         nullptr,
         {kDestruktor, OP(ZElKUfaVzDatenService, existiertFinanzamt),
          OP(ZElKUfaVzDatenService, getFinanzamt),
          OP(ZElKUfaVzDatenService, getFormularZuFeldkennung),
          OP(ZElKUfaVzDatenService, getFormularReihenfolge),
          OP(ZElKUfaVzDatenService, existertFeldkennung), OP(ZElKUfaVzDatenService, getPrintXML),
          OP(ZElKUfaVzDatenService, getPrintXMLName),
          OP_AS(ZElKUfaVzDatenService, getKennzahlMetaInformationen,
                bool(string const&, uint32_t, uint32_t, uint32_t, KennzahlMetaInformation&) const),
          OP_AS(ZElKUfaVzDatenService, getKennzahlMetaInformationen,
                bool(FeldSchluessel const&, KennzahlMetaInformation&) const),
          OP(ZElKUfaVzDatenService, getAuswahllistenInformationen)}},
        {"DatensatzReaderService",
         "Service",
         {OP(DatensatzReaderService, setFeature), OP(DatensatzReaderService, getFeature),
          OP(DatensatzReaderService, setInput), OP(DatensatzReaderService, hasNextDatensatz),
          OP(DatensatzReaderService, readDatensatz)}},
        {"IXPathMappingService",
         "Service",
         {OP(IXPathMappingService, getFeldSchluessel), OP(IXPathMappingService, getXPath)}},
        {"ZElKMasterDatenService",
         "Service",
         {OP(ZElKMasterDatenService, istUnterstuetzt),
          OP(ZElKMasterDatenService, existiertFinanzamt), OP(ZElKMasterDatenService, getFinanzamt),
          OP(ZElKMasterDatenService, getFinanzaemter),
          OP(ZElKMasterDatenService, getFormularZuFeldkennung),
          OP(ZElKMasterDatenService, getFormularReihenfolge),
          OP(ZElKMasterDatenService, existiertFeldkennung), OP(ZElKMasterDatenService, getPrintXML),
          OP_AS(ZElKMasterDatenService, getKennzahlMetaInformationen,
                bool(Unterfallart const&, Veranlagungszeitraum const&, string const&, uint32_t,
                     uint32_t, KennzahlMetaInformation&) const),
          OP_AS(ZElKMasterDatenService, getKennzahlMetaInformationen,
                bool(Unterfallart const&, Veranlagungszeitraum const&, FeldSchluessel const&,
                     KennzahlMetaInformation&) const)}},
        {"ZElKFehlerTextDatenService", "Service", {OP(ZElKFehlerTextDatenService, getFehlerText)}},
        {"ZElKPrintXMLService",
         "Service",
         {OP(ZElKPrintXMLService, getDruckVorlagen), OP(ZElKPrintXMLService, getPrintXML),
          OP(ZElKPrintXMLService, getPrintXMLName)}},

        {"ZElKMasterValidierungsService",
         "Service",
         {OP(ZElKMasterValidierungsService, istCheckUnterstuetzt),
          OP(ZElKMasterValidierungsService, getUnterstuetzteUnterfallarten),
          OP(ZElKMasterValidierungsService, getUnterstuetzteVeranlagungszeitraeume),
          OP_AS(ZElKMasterValidierungsService, validate,
                zelk_check_result_t(ZElKSteuerFallBase&, PruefErgebnis&) const),
          OP_AS(ZElKMasterValidierungsService, validate,
                zelk_check_result_t(ZElKSteuerFallBase&, Unterfallart const&,
                                    Veranlagungszeitraum const&, PruefErgebnis&) const),
          OP_AS(ZElKMasterValidierungsService, validate,
                zelk_check_result_t(SteuerfallListe const&, PruefErgebnis&) const),
          OP(ZElKMasterValidierungsService, pruefeNutzdatenTickets)}},
        {"ZElKUfaVzValidierungsService",
         nullptr,
         {kDestruktor, OP(UVV, validiereSteuerfall), OP(UVV, validiereSteuerfaelle),
          OP(UVV, pruefeNutzdatenTickets), OP(UVV, istCheckUnterstuetzt), OP(UVV, doFormalenCheck),
          OP(UVV, pruefeVorbedingungen), OP(UVV, pruefeNachbedingungen),
          OP(UVV, checkSammeldatenKonsistenz)}},
        {"ValidierungsService",
         "Service",
         {OP(ValidierungsService, validiereSteuerfall),
          OP(ValidierungsService, checkSammeldatenKonsistenz)}},
        {"PruefErgebnis",
         nullptr,
         {kDestruktor,
          OP_AS(PruefErgebnis, addFehler,
                bool(RegelId const&, PruefErgebnisId const&, FeldSchluesselListe const&, uint32_t,
                     uint32_t, uint32_t, string const&)),
          OP_AS(PruefErgebnis, addFehler,
                bool(RegelId const&, PruefErgebnisId const&, uint32_t, string const&, uint32_t,
                     uint32_t, string const&)),
          OP_AS(PruefErgebnis, addFehler,
                bool(RegelId const&, PruefErgebnisId const&, string const&)),
          OP_AS(PruefErgebnis, addHinweis,
                bool(RegelId const&, PruefErgebnisId const&, FeldSchluesselListe const&, uint32_t,
                     uint32_t, uint32_t, string const&)),
          OP_AS(PruefErgebnis, addHinweis,
                bool(RegelId const&, PruefErgebnisId const&, uint32_t, string const&, uint32_t,
                     uint32_t, string const&)),
          OP_AS(PruefErgebnis, addHinweis,
                bool(RegelId const&, PruefErgebnisId const&, string const&)),
          OP_AS(PruefErgebnis, hatFehler, bool(RegelId const&, PruefErgebnisId const&) const),
          OP_AS(PruefErgebnis, hatFehler, bool(PruefErgebnisId const&) const),
          OP_AS(PruefErgebnis, hatHinweis, bool(RegelId const&, PruefErgebnisId const&) const),
          OP_AS(PruefErgebnis, hatHinweis, bool(PruefErgebnisId const&) const),
          OP(PruefErgebnis, getText), OP(PruefErgebnis, setSteuerfall),
          OP(PruefErgebnis, resetSteuerfall)}},
    };
    return klassen;
}

// Walks the rows once, counting the place that each operation should have and setting it against
// the one read from its pointer. None of the listed operations is called.
TEST(VirtualTables, HoldEachOperationAtItsPlace) {
    // How many entries each class's table has at the end of its row, destructor entries included.
    // It fills as the rows go by, which is why a base has to come first.
    std::map<string, std::ptrdiff_t> laengen;
    for (auto const& [name, basis, operationen] : tabelle()) {
        std::ptrdiff_t platz = 0;
        // With single inheritance the derived table begins with the base's entries, so counting
        // goes on from the base's end: the Service row gives length 2, and getFehlertext is
        // expected at 2.
        if (basis != nullptr) {
            // Leaves the test on a misspelt or misplaced base, for which at below would throw.
            ASSERT_TRUE(laengen.contains(basis)) << name << " follows the unknown " << basis;
            platz = laengen.at(basis);
        }
        // Both texts are built in step, so that one comparison covers the class and a failure
        // prints the whole order instead of a single number.
        string soll;
        string ist;
        for (auto const& operation : operationen) {
            // Told by the number -2, not by the name. No pointer to a destructor exists, so its
            // entries are counted but appear in neither text.
            if (operation.slot == kDestruktor.slot) {
                // The Itanium ABI gives a virtual destructor two neighbouring entries, the
                // complete one and the deleting one. Counting one would put each later operation
                // one place too low.
                platz += 2;
                continue;
            }
            soll += fmt::format(" {}:{}", operation.name, platz++);
            ist += fmt::format(" {}:{}", operation.name, operation.slot);
        }
        // An expectation, not an assertion, so one class out of order does not keep the others
        // from being checked.
        EXPECT_EQ(ist, soll) << name;
        // Stored even after a mismatch, and from the list rather than from the library, so classes
        // built on this one are measured against the expected length.
        laengen[name] = platz;
    }
}

}  // namespace
