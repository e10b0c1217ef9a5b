/*
 * Turns a UUID into an id of 32 characters: two of application code, three for the day of the
 * year, 26 in base 35 for the UUID and one check character. encodeQTID validates these parts,
 * joins them and has b35pruefziffer compute the last character from all those before it. A part
 * that does not fit ends in an InvalidFormatException. Both constructors run init, which keeps the
 * text and its parts for comparing and hashing.
 */
#include <array>
#include <ostream>
#include <string_view>
#include <tuple>

#include <fmt/core.h>

#include <zelk/common/QTID.h>
#include <zelk/common/hash.h>
#include <zelk/exception/InvalidFormatException.h>
#include <zelk/util/Date.h>
#include <zelk/util/Latin9.h>
#include <zelk/util/Text.h>
#include <zelk/util/threeWay.h>

#include "platform/util/Log.h"

namespace zelk::common {
namespace {

constexpr logger::Log kLog{"zelk.zelkbasis.qtid"};

// The 35 characters are the digits and the small letters without l. A character's position is its
// value, so changing the order would change both the encoding and the check character.
constexpr std::string_view kAlphabet = "0123456789abcdefghijkmnopqrstuvwxyz";
constexpr std::string_view kHexDigits = "0123456789abcdefABCDEF";
constexpr std::string_view kAnwendungskennung = "eh";
constexpr int kLetzterTag = 366;
constexpr std::size_t kDayWidth = 3;
constexpr std::size_t kUuidSize = 36;
constexpr std::size_t kUuidDigits = 32;
constexpr std::array<std::uint32_t, 2> kWeights{4, 9};

/// A run of a UUID's hexadecimal digits, and the base-35 digits that always suffice for it.
struct Group {
    std::size_t offset;
    std::size_t size;
    std::size_t width;
};

// Together the groups cover the 32 digits without gaps. Eleven hexadecimal digits are 44 bits,
// which lie between 35^8 and 35^9 and so need nine places; the last ten are 40 bits, below 35^8,
// and fit into eight.
constexpr std::array kGroups{Group{0, 11, 9}, Group{11, 11, 9}, Group{22, 10, 8}};

[[noreturn]] void reject(std::string const& message) {
    throw exception::InvalidFormatException(ZELK_FORMAT_UNGUELTIG, message);
}

std::string hexDigitsOf(std::string const& uuid) {
    if (uuid.size() != kUuidSize) {
        reject(fmt::format(
            "Die Stringrepräsentation der generierten UUID hat {} Zeichen (Soll: {})"_latin9,
            uuid.size(), kUuidSize));
    }
    auto digits = zelkutil::removeSpecialChars(uuid, '-');
    // The second check of the length is needed because a text of 36 characters may hold more or
    // fewer than four hyphens.
    if (digits.size() != kUuidDigits) {
        reject(fmt::format("Die Stringrepräsentation der generierten UUID hat nach Entfernen der "
                           "Bindestriche ('-') {} Zeichen (Soll: {})"_latin9,
                           digits.size(), kUuidDigits));
    }
    // Any other character would end the reading of its group and leave a valid-looking id.
    if (auto const falsch = digits.find_first_not_of(kHexDigits); falsch != std::string::npos) {
        reject(fmt::format(
            "Die Stringrepräsentation der generierten UUID enthält ein ungültiges Zeichen: {}"_latin9,
            digits[falsch]));
    }
    return digits;
}

int tagDesJahres(int tagesdatum) {
    // The marker for today is handled before the range check, so its own value need not lie
    // between 1 and 366.
    if (tagesdatum == QTID::kHeute) return SimpleDate().getDayOfTheYear();
    if (tagesdatum < 1 || tagesdatum > kLetzterTag) {
        reject(fmt::format("Das Tagesdatum der QTID ist {} (Soll: 1 bis {})", tagesdatum,
                           kLetzterTag));
    }
    return tagesdatum;
}

// Checks only the length. A character outside the alphabet, such as a capital letter, passes here
// and is rejected later by b35pruefziffer.
void pruefeAnwendungskennung(std::string const& anwendungskennung) {
    if (anwendungskennung.size() != kAnwendungskennung.size()) {
        reject(fmt::format("Die Anwendungskennung der QTID hat {} Zeichen (Soll: {})",
                           anwendungskennung.size(), kAnwendungskennung.size()));
    }
}

std::string inBase35(std::string_view hexDigits) {
    std::string text;
    for (auto const& [offset, size, width] : kGroups) {
        // The 128 bits of a UUID do not fit into one 64-bit number, so each group is converted
        // alone. A value of 36 becomes "11" and is brought to the full width, as the groups have
        // no separator between them.
        auto const number = zelkutil::konvertiereHexStringInUInt64(hexDigits.substr(offset, size));
        text +=
            zelkutil::formatNumeric(zelkutil::konvertiereUInt64InString(number, kAlphabet), width);
    }
    return text;
}

}  // namespace

QTID::QTID() : QTID(UUID::create()) {}

QTID::QTID(UUID const& uuid) : uuid_(uuid) {
    init();
}

QTID::~QTID() = default;

void QTID::init() {
    // The day is read once and passed on as a number, so the text and tagesdatum_ agree even if
    // midnight falls in between.
    auto const tagesdatum = SimpleDate().getDayOfTheYear();
    char pruefziffer = '0';
    text_ = encodeQTID(uuid_.getStringValue(), std::string(kAnwendungskennung), tagesdatum,
                       &pruefziffer);
    anwendungskennung_ = kAnwendungskennung;
    tagesdatum_ = tagesdatum;
    pruefziffer_ = pruefziffer;
}

std::string QTID::encodeQTID(std::string const& uuid, std::string const& anwendungskennung,
                             int tagesdatum, char* pruefziffer) {
    kLog.report("Erzeuge QTID aus UUID", "{}", uuid);
    auto const hexDigits = hexDigitsOf(uuid);
    auto const tag = tagDesJahres(tagesdatum);
    pruefeAnwendungskennung(anwendungskennung);
    auto text = anwendungskennung + zelkutil::formatNumeric(zelkutil::int2String(tag), kDayWidth) +
                inBase35(hexDigits);
    text += b35pruefziffer(text);
    // The output is optional; null means that the caller does not want the check character
    // separately.
    if (pruefziffer != nullptr) *pruefziffer = text.back();
    kLog.report("QTID aus UUID erzeugt", "{}", text);
    return text;
}

char QTID::b35pruefziffer(std::string const& text) {
    std::uint32_t sum = 0;  // the 32 bits of every other writer of transfer ids
    for (std::size_t i = 0; i < text.size(); ++i) {
        auto const value = kAlphabet.find(text[i]);
        if (value == std::string_view::npos) {
            reject(fmt::format("Die aktuelle QTID enthält ein ungültiges Zeichen: {}"_latin9,
                               text[i]));
        }
        // The weights 4 and 9 alternate, starting with 4. For "eh" the sum is 4 * 14 + 9 * 17 =
        // 209, and 209 % 35 = 34 selects 'z'.
        sum += kWeights[i % kWeights.size()] * static_cast<std::uint32_t>(value);
    }
    return kAlphabet[sum % kAlphabet.size()];
}

short QTID::compare(QTID const& other) const {
    auto const rank = [](QTID const& id) {
        // The UUID decides first, then the day, then the application code. std::tie holds
        // references, so nothing is copied.
        return std::tie(id.uuid_, id.tagesdatum_, id.anwendungskennung_);
    };
    return static_cast<short>(zelkutil::threeWay(rank(*this) <=> rank(other)));
}

// Lets a QTID serve as a hash function object: it hashes the argument, not the object it is called
// on.
std::uint32_t QTID::operator()(QTID const& id) const {
    return hash(id.text_);
}

std::ostream& operator<<(std::ostream& stream, QTID const& id) {
    return stream << id.getStringValue();
}

}  // namespace zelk::common
