/*
 * Finds a form by its name, tolerating differences in letter case and punctuation, and keeps its
 * number and spelling. Both constructors go through setStringWert, which sets validity, number and
 * text together. Since numbers are positions in the table, a name inserted in the middle would
 * renumber those behind it.
 */
#include <algorithm>
#include <array>
#include <string_view>

#include <zelk/VordruckId.h>
#include <zelk/util/Text.h>

namespace {

namespace zelkutil = zelk::zelkutil;

/// A form's number is its position.
constexpr auto kFormNames = std::to_array<std::string_view>({
    "34a_EF",    "34a_EM",    "A",          "AE",        "AUS",       "AUS_EF_R",  "AUS_EF_V",
    "AUS_EM_R",  "AUS_EM_V",  "AV",         "ESt1A",     "ESt1A_U",   "ESt1B",     "ESt1C",
    "ESt1D",     "EUER",      "FB",         "FE_AUS1_B", "FE_AUS1_G", "FE_AUS2_B", "FE_AUS2_G",
    "FE_K1_B",   "FE_K1_G",   "FE_K2_B",    "FE_K2_G",   "FE_K3_B",   "FE_K3_G",   "FE_KAP_B",
    "FE_KAP_G",  "FE_KBK",    "FE_VM",      "FE1_B",     "FE1_G",     "FE2_B",     "FE2_G",
    "FE3_B",     "FE3_G",     "FE4_B",      "FE4_G",     "FG",        "FG_AUS",    "Forstwirt",
    "FW",        "G",         "Gem1",       "Gem1A",     "GewSt1A",   "GewSt1D_A", "GewSt1D_B",
    "GewSt1D_G", "GewSt1D_S", "GR",         "GSE",       "KAP",       "Kind",      "KSt1A",
    "KSt1B",     "KSt1C",     "KSt1F",      "KSt1F27_8", "KSt1F2728", "KSt1F38",   "KSt1Fa",
    "KStBer1",   "KStBer1A",  "KStKas1",    "KStPart1",  "KStWiFoe1", "L",         "LSt1A",
    "N",         "N_AUS_EF",  "N_AUS_EM",   "N_GRE_EF",  "N_GRE_EM",  "OHK_SpTr",  "ORG",
    "R",         "S",         "SO",         "SP",        "Sp_Ueber",  "St",        "StBer_Zus",
    "UN",        "UR",        "USt1A",      "USt1H",     "USt2A",     "V",         "V_Z",
    "VA",        "VOR",       "Vorsatzdat", "WA",        "WB",        "WoBau",     "Zins_EF",
    "Zins_EM",   "Zinsschr",
});

// Any character that is not alphanumeric stands for any other such character, but it cannot be
// left out: "est1a-u" matches "ESt1A_U", while "est1au" does not.
bool standsFor(char given, char known) {
    if (!zelkutil::isAlnum(known)) return !zelkutil::isAlnum(given);
    return zelkutil::upperCase(given) == zelkutil::upperCase(known);
}

}  // namespace

VordruckId::VordruckId(char const* name) {
    setStringWert(name);
}

// Passing c_str() means that the name ends at its first zero character.
VordruckId::VordruckId(std::string const& name) : VordruckId(name.c_str()) {}

void VordruckId::setStringWert(char const* name) {
    auto const given = zelkutil::orEmpty(name);
    auto const found = std::ranges::find_if(kFormNames, [given](std::string_view known) {
        return std::ranges::equal(given, known, standsFor);
    });
    gueltig = found != kFormNames.end();
    // Counting starts at 0, so "A" is 2. An unknown name also gets 0, the number of "34a_EF", and
    // only gueltig tells the two apart.
    nummer = gueltig ? static_cast<std::int32_t>(found - kFormNames.begin()) : 0;
    // A known form takes the table's spelling, an unknown one keeps the text as given.
    text = gueltig ? *found : given;
}
