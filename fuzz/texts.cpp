// Input: one text, for each of the small readers.

#include <algorithm>
#include <climits>

#include <zelk/DatenLieferant.h>
#include <zelk/PipeSeparatedList.h>
#include <zelk/QuendaDatensatzV07.h>
#include <zelk/VordruckId.h>
#include <zelk/common/QTID.h>
#include <zelk/util/Latin9.h>
#include <zelk/util/Text.h>
#include <zelk/util/ZElKVersion.h>
#include <zelk/versionen.h>

#include "fuzz/Fuzz.h"

namespace zelk::fuzz {
namespace {

void checkEncodings(std::string const& text) {
    // Each byte is a character in Latin-9, so no input may fail here; an empty result compares
    // unequal to the text and counts as a failure.
    require(zelkutil::utf8ToLatin9(zelkutil::latin9ToUtf8(text)) == text,
            "any bytes survive UTF-8");
    // This direction may refuse its input. If the overlong pair C1 81 were accepted as "A", it
    // would come back as the single byte 41 and fail the comparison.
    auto const latin9 = zelkutil::utf8ToLatin9(text);
    require(!latin9 || zelkutil::latin9ToUtf8(*latin9) == text, "a character has one UTF-8 form");
}

void checkLists(std::string const& text) {
    // Both sides lose their outer bars, so "|a||b|" is compared as "a||b" and the empty element
    // inside must survive.
    require(zelkutil::trim(PipeSeparatedList(text).toString(), "|") == zelkutil::trim(text, "|"),
            "a list loses nothing but empty elements at its ends");
    // Four texts are joined by three semicolons; a fourth would come from inside one of them.
    require(std::ranges::count(DatenLieferant::createFromString(text).toString(), ';') == 3,
            "no piece of a supplier holds a separator");
    require(QuendaDatensatzV07(text, text, text, text, text, text, text).daten.back() == ' ',
            "no text runs to the end of a record");
}

void checkIds(std::string const& text) {
    VordruckId const vordruck(text);
    require(VordruckId(vordruck.text) == vordruck, "a form's name parses back");
    ZElKVersion const version(text);
    require(ZElKVersion(version.toString()) == version, "a printed version parses back");
    SharedLibVersioninfoType komponente;
    komponente.setName(text.substr(0, NAME_MAX));
    // This is a copy, because the next call overwrites the member that it is compared with.
    auto const name = komponente.name;
    komponente.setName(name);
    require(komponente.name == name, "a component's name loses its version at once");
    auto const id = attempt([&] { return common::QTID::encodeQTID(text, "eh", 1, nullptr); });
    // Refusing the text by an exception is accepted; only an id that was returned has its length
    // checked.
    require(!id || id->size() == 32, "a transfer id has 32 characters");
}

}  // namespace

void run(Input input) {
    watchLog();
    auto const text = input.rest();
    checkEncodings(text);
    checkLists(text);
    checkIds(text);
}

}  // namespace zelk::fuzz
