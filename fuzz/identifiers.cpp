// Input: an identifier, a state or test marker, an office, a number. "null" is the null pointer.

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <vector>

#include <zelk/finanzamtslisten.h>
#include <zelk/steuernummern.h>
#include <zelk/util/Text.h>
#include <zelk/zelkbasis/BICPruefer.h>
#include <zelk/zelkbasis/IBANPruefer.h>
#include <zelk/zelkbasis/SteuernummerFormat.h>
#include <zelk/zelkbasis/checkSteuerID.h>

#include "fuzz/Fuzz.h"

namespace zelk::fuzz {
namespace {

using namespace zelkbasis;

/// A C text in a block of its own without a byte to spare, so that no overrun goes unnoticed.
class Buffer {
public:
    explicit Buffer(std::string const& text) {
        // Copies up to and including the first NUL, so "ab\0cd" takes three bytes. The text "null"
        // leaves the vector empty, and the pointer of that empty vector stands for the null
        // pointer.
        if (text != "null") bytes_.assign(text.c_str(), std::strchr(text.c_str(), '\0') + 1);
    }
    /// Blanks, and the NUL as the last of `size` bytes.
    explicit Buffer(std::size_t size) : Buffer(std::string(size - 1, ' ')) {}

    // Not const, because the called functions may write through the pointer. The checks therefore
    // take their Buffers by value, and what one check writes does not reach the next.
    operator char*() { return bytes_.data(); }
    [[nodiscard]] std::string text() const { return std::string(zelkutil::orEmpty(bytes_.data())); }

private:
    std::vector<char> bytes_;
};

/// Requires that a valid number is no longer valid once the digit at this place differs.
void requireCheckDigit(std::string number, std::size_t place, auto const& isValid) {
    int valid = 0;
    // Tries all ten digits at the place, the original among them, so exactly one may count.
    // `number` is a copy, and the caller must pass a valid number and a place inside it that holds
    // a digit.
    for (number[place] = '0'; number[place] <= '9'; ++number[place]) valid += isValid(number);
    require(valid == 1, "a wrong digit is noticed");
}

void checkSteuernummer(Buffer nummer) {
    Buffer pruefziffer(ZELK_STEUERNUMMER_TEXT_GROESSE);
    Buffer info(ZELK_STEUERNUMMER_TEXT_GROESSE);
    Buffer bescheidform(kSteuernummerGroesse);
    int const result = Pruefe_Steuernummer(nummer, pruefziffer, info);
    require(result == Pruefe_Steuernummer_no_info(nummer), "the buffers do not change a verdict");
    // Runs before the verdict is looked at, so that invalid numbers go through the formatter too.
    Format_StNr(nummer, bescheidform);
    if (result != ZELK_OK) return;

    auto const text = nummer.text();
    // Index 12 is the last of 13 digits. The comparison takes all that follows index 11, so a
    // longer text would fail here.
    require(pruefziffer.text() == text.substr(12), "a valid tax number ends in its check digit");
    requireCheckDigit(text, 12, [](auto const& other) {
        return Pruefe_Steuernummer_no_info(Buffer(other)) == ZELK_OK;
    });
    Buffer again(kSteuernummerGroesse);
    // The way back gets no state, only the office from the first four digits. Its return value is
    // not needed, since a failed parse shows in the comparison below.
    Intern_MakeQuendaStnr(bescheidform, nullptr, Buffer(text.substr(0, 4)), again,
                          Buffer(kSteuernummerMeldungPlatz + 1));
    require(again.text() == text, "a printed tax number parses back");
}

void checkBescheidform(Buffer bescheidform, Buffer land, Buffer finanzamt) {
    Buffer nummer(kSteuernummerGroesse);
    Buffer meldung(kSteuernummerMeldungPlatz + 1);
    int const result = Intern_MakeQuendaStnr(bescheidform, land, finanzamt, nummer, meldung);
    // Holds in both directions: success leaves the message empty, and each failure fills it.
    require(meldung.text().empty() == (result == ZELK_OK), "a failure has a reason");
    if (result != ZELK_OK) return;
    require(Pruefe_Steuernummer_no_info(nummer) == ZELK_OK, "a number that is formed is valid");
    // A null or short state or office asks for less: an empty prefix fits every number.
    require(nummer.text().starts_with(land.text().substr(0, 2)) &&
                nummer.text().starts_with(finanzamt.text().substr(0, 4)),
            "a number that is formed belongs to its state and office");
    checkSteuernummer(nummer);
}

void checkSteuerId(Buffer id, Buffer testMerker) {
    Buffer text(ZELK_STEUERID_TEXT_GROESSE);
    int const result = Pruefe_SteuerId_TestMerker(id, testMerker, text);
    require(result == checkSteuerID(id.text(), testMerker.text(), nullptr),
            "the plain function agrees with the other");
    // Both calls write to the same `text`, whose content is not compared. The verdicts may differ
    // only for an id that begins with 0.
    require(Pruefe_SteuerId(id, text) == result || id.text().starts_with('0'),
            "a test marker only admits a leading 0");
    Buffer anzeige(kIdentifikationsMerkmalGroesse);
    // Called for invalid ids as well; its result only counts once the id is known to be valid.
    int const printed = FormatIdentifikationsMerkmal(id, anzeige);
    if (result != ZELK_STEUERID_GUELTIG) return;

    require(printed == ZELK_OK && zelkutil::removeSpecialChars(anzeige.text(), '/') == id.text(),
            "a printed id keeps its digits");
    // Every place is tried, not just the last, because a check digit has to reveal a wrong digit
    // anywhere in the id.
    for (std::size_t place = 0; place < id.text().size(); ++place) {
        requireCheckDigit(id.text(), place, [&](auto const& other) {
            return checkSteuerID(other, testMerker.text(), nullptr) == ZELK_STEUERID_GUELTIG;
        });
    }
}

void checkIban(std::string const& iban) {
    IBANPruefer pruefer;
    auto const result = pruefer.istGueltig(iban);
    // Takes no argument, so it answers from what `pruefer` kept of the call before. It has to be
    // asked before `pruefer` sees another IBAN.
    bool const checkDigitsFit = pruefer.istPruefzifferGueltig();
    std::string land;
    std::string muster;
    // `land` and `muster` start empty and carry the outcome of one partial check to the next, so
    // the order of the && terms must stay.
    require((result == ZELK_OK) ==
                (pruefer.istFormalGueltig(land) && pruefer.istLaenderkennungGueltig(land, muster) &&
                 pruefer.istLandesformatGueltig(muster) && checkDigitsFit),
            "an IBAN is valid when it passes the four partial checks");
    if (result != ZELK_OK) return;

    for (std::size_t place = 0; place < iban.size(); ++place) {
        // Letters are skipped: requireCheckDigit only puts in digits, so the original sign would
        // not be among its ten tries.
        if (!zelkutil::isDigit(iban[place])) continue;
        requireCheckDigit(iban, place,
                          [&](auto const& other) { return pruefer.istGueltig(other) == ZELK_OK; });
    }
}

void checkBic(std::string const& bic) {
    if (BICPruefer().istGueltig(bic) != ZELK_OK) return;
    require((bic.size() == 8 || bic.size() == 11) && std::ranges::all_of(bic, zelkutil::isAlnum),
            "a BIC is 8 or 11 letters and digits");
}

/// The number serves as the caller's version, as the room for a list and as a district.
void checkOffices(Buffer land, Buffer finanzamt, int number) {
    constexpr std::size_t kMaxRoom = 8192;
    // Wraps numbers outside the range of short, so 40000 becomes -25536 and negative versions are
    // tried too.
    auto const version = static_cast<short>(number);
    require(Pruefe_BUFA_Nr_V2(finanzamt, version) != ZELK_BUFA_BEKANNT ||
                Pruefe_BUFA_Nr(finanzamt) == ZELK_BUFA_BEKANNT,
            "no version sees more offices than there are");

    // Gives 1 to 8192 bytes, for example 1809 for 10000. The call below gets no size, so the
    // blanks before the NUL are the only sign of the room.
    Buffer liste(static_cast<std::size_t>(number) % kMaxRoom + 1);
    if (utiFinanzamtNo_V2(version, land, liste) == ZELK_OK && !liste.text().empty()) {
        // An odd count fits rows of two parts with a bar between all parts: two rows have 3 bars,
        // and half a row more would make it 4.
        require(std::ranges::count(liste.text(), '|') % 2 == 1, "a list holds whole rows");
    }

    int const bufaNummer = zelkutil::string2Int(finanzamt.text());
    // The shift leaves 0 only for 0 and 1; 2 gives 1, and -1 stays -1.
    require(NeuaufnahmenGesperrt(bufaNummer, number, land) >> 1 == 0, "the answer is 0 or 1");
    auto const format = attempt<std::runtime_error>(
        [&] { return SteuernummerFormat(zelkutil::string2Int(land.text()), bufaNummer, number); });
    // No layout for this state and office is a permitted outcome. Where there is one, widths of 3
    // and 4 pass, and 3 and 5 do not.
    require(!format || format->getStellenBezirk() + format->getStellenUnterscheidungsnr() == 7,
            "a layout fills the 13 digits");
}

}  // namespace

void run(Input input) {
    // Kept as a string, since checkIban and checkBic take "null" as plain text while a Buffer
    // makes it the null pointer. The reads must keep their order, or stored inputs change their
    // meaning.
    auto const identifier = input.text();
    Buffer const land(input.text());
    Buffer const finanzamt(input.text());
    checkSteuernummer(Buffer(identifier));
    checkBescheidform(Buffer(identifier), land, finanzamt);
    // The state's text doubles as the test marker here.
    checkSteuerId(Buffer(identifier), land);
    checkIban(identifier);
    checkBic(identifier);
    checkOffices(land, finanzamt, input.number());
}

}  // namespace zelk::fuzz
