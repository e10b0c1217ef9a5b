/*
 * Gives each message of the built-in checks a fixed number and turns it into a PruefErgebnisId.
 * That number is the key under which ErrorTextTabelle looks up the text, so changing one here
 * without changing the table row yields another text or the fallback. The groups follow the
 * subject, not the numeric order, and numbers of one group can lie far apart.
 */
#pragma once

#include <cstdint>

#include <zelk/PruefErgebnisId.h>

namespace zelk {

/// The message codes that the library's own checks raise. fehlertexte.tsv has a text for each.
enum class Meldung : std::int32_t {
    // Identifiers
    IbanAufbauFalsch = 1022,
    IbanLandUnbekannt = 1023,
    IbanLandesaufbauFalsch = 1024,
    IbanPruefziffernFalsch = 1025,
    BicAufbauFalsch = 1026,
    BicLandUnbekannt = 1027,
    SteuernummerUngueltig = 10300,
    IdNrUngueltig = 10350,

    // Choices
    NichtInAuswahlliste = 9920,
    JaFeldUngueltig = 9993,
    JaNeinFeldUngueltig = 9994,
    AnkreuzfeldUngueltig = 9995,

    // Numbers and amounts
    KeineGanzzahl = 9996,
    KeinBetrag = 9997,
    KeineGanzzahlOhneVorzeichen = 9998,
    KeinBetragOhneVorzeichen = 9999,
    KeineDezimalzahlOhneVorzeichen = 10000,
    KeineZiffernfolge = 10001,
    KeineDezimalzahl = 10002,
    KeinePositiveGanzzahl = 10003,
    KeineGanzzahlUngleichNull = 10004,
    KeinPositiverBetrag = 10005,
    KeinBetragUngleichNull = 10006,

    // A month, "MM" or "MM.JJ"
    MonatFormatFalsch = 9930,
    MonatUngueltig = 9931,
    MonatJahrFormatFalsch = 9932,
    MonatJahrMonatUngueltig = 9933,

    // A date with a short year, "TT.MM.JJ"
    KurzdatumFormatFalsch = 9934,
    // The day code comes first here and the month code last, while the full date below has the
    // month before the day. No fixed offset leads from one block to the other: the day is 9935
    // here and 9975 there, the month 9939 and 9974.
    KurzdatumTagUngueltig = 9935,
    KurzdatumNur30Tage = 9936,
    KurzdatumNur29Tage = 9937,
    KurzdatumNur28Tage = 9938,
    KurzdatumMonatUngueltig = 9939,

    // A date, "TT.MM.JJJJ" or "TT.MM."
    DatumFormatFalsch = 9972,
    DatumVor1890 = 9973,
    DatumMonatUngueltig = 9974,
    DatumTagUngueltig = 9975,
    DatumNur30Tage = 9976,
    DatumNur29Tage = 9977,
    DatumNur28Tage = 9978,
    TagMonatFormatFalsch = 9979,

    // A period, "TT.MM.JJJJ-TT.MM.JJJJ"
    ZeitraumFormatFalsch = 9940,
    ZeitraumVonVor1890 = 9941,
    ZeitraumBisVor1890 = 9942,
    ZeitraumVonMonatUngueltig = 9943,
    ZeitraumVonTagUngueltig = 9944,
    // The three month lengths have consecutive codes in each date block, longest first.
    ZeitraumVonNur30Tage = 9945,
    ZeitraumVonNur29Tage = 9946,
    ZeitraumVonNur28Tage = 9947,
    // The end of the period repeats the five codes of its start, 5 higher: a wrong month is 9943
    // for the start and 9948 for the end. The codes for 1890 are the exception, with 9941 and 9942
    // side by side.
    ZeitraumBisMonatUngueltig = 9948,
    ZeitraumBisTagUngueltig = 9949,
    ZeitraumBisNur30Tage = 9950,
    ZeitraumBisNur29Tage = 9951,
    ZeitraumBisNur28Tage = 9952,
    ZeitraumBisVorVon = 9953,

    // A range of days, "TT.MM-TT.MM"
    BereichFormatFalsch = 9960,
    BereichVonMonatUngueltig = 9961,
    BereichVonTagUngueltig = 9962,
    BereichVonNur30Tage = 9963,
    BereichVonNur29Tage = 9964,
    BereichVonNur28Tage = 9965,
    // Same step of 5 as in the period, here from 9961 to 9966. A range of days has no year, so it
    // has no codes for 1890.
    BereichBisMonatUngueltig = 9966,
    BereichBisTagUngueltig = 9967,
    BereichBisNur30Tage = 9968,
    BereichBisNur29Tage = 9969,
    BereichBisNur28Tage = 9970,
    BereichBisVorVon = 9971,

    // A business year, "JJJJ/JJJJ"
    WirtschaftsjahrFormatFalsch = 10200,
    WirtschaftsjahrBeginntZuFrueh = 10210,
    WirtschaftsjahrEndetZuSpaet = 10220,
    WirtschaftsjahrZuLang = 10230,
    WirtschaftsjahrEndetVorBeginn = 10240,

    // Any field value
    WertZuLang = 9984,
    WertLeer = 9991,
    WertNurLeerzeichen = 9992,
    LeerzeichenAmRand = 10091,
    FuehrendeNullen = 10092,
    PositivesVorzeichen = 10093,

    // The field key
    FeldMehrfach = 9980,
    // The numbers interleave with other groups: 9984 above is a value check although 9981 and 9985
    // stand here. Before adding a code, search the whole enum, since C++ accepts two enumerators
    // of equal value.
    LfNrVordruckNichtUnterstuetzt = 9981,
    FeldWirdVomProgrammGefuellt = 9985,
    ZeileNurEinmal = 9986,
    ZeileNurZweimal = 9987,
    ZeileZuOft = 9988,
    ZeilenIndexZuKlein = 9989,
    FeldNichtUnterstuetzt = 10061,
    UsbZuGross = 10076,
    UsbNichtZulaessig = 10077,

    // The header: whose case it is
    VorsatzSteuernummerUngueltig = 5,
    SteuernummerFehlt = 16,
    OrdnungsnummerArtUngueltig = 10009,
    FinanzamtPasstNichtZurSteuernummer = 10010,
    FinanzamtUngueltig = 10011,
    NeuaufnahmeGesperrt = 10012,
    IdNrNichtErlaubt = 10080,
    IdNrEhemannUngueltig = 10081,
    IdNrEhefrauUngueltig = 10082,
    FinanzamtFehlt = 10422,
    OrdnungsnummerArtFehlt = 10423,

    // The header: sender and manufacturer
    CopyrightFehlt = 6,
    AbsenderNameFehlt = 10100,
    AbsenderStrasseFehlt = 10110,
    AbsenderPlzNichtNumerisch = 10121,
    AbsenderOrtFehlt = 10130,
    HerstellerIdUngueltig = 10140,
    HerstellerIdFehlt = 10141,
    AbsenderNameZuLang = 10407,
    AbsenderStrasseZuLang = 10408,
    AbsenderPlzZuLang = 10409,
    AbsenderOrtZuLang = 10410,
    CopyrightZuLang = 10411,

    // The header: fetching the tax notice
    AdressartUngueltig = 10150,
    BescheidAngabeFehlt = 10151,
    BescheidAngabeUngueltig = 10152,
    SchluesselFehlt = 10153,
    SchluesselNichtErlaubt = 10155,
    AdressartZuLang = 10412,
    SchluesselZuLang = 10413,
    EmailAdresseZuLang = 10414,

    // The header: what is sent
    JahrNichtVierstellig = 10404,
    VersionFehlt = 10421,
    UnterfallartFehlt = 10425,
    ZeitraumFehlt = 10426,
    VorgangFehlt = 10427,
    DatensatzVersionNichtUnterstuetzt = 10431,
    XmlVersionNichtUnterstuetzt = 10432,

    // Cases that are sent together
    NutzdatenTicketUngueltig = 10170,
    HeaderVersionenVerschieden = 10171,
    BundeslaenderVerschieden = 10172,
    JahreVerschieden = 10173,
    NutzdatenTicketMehrfach = 10174,
};

// The cast is needed because a scoped enum does not convert to an integer by itself.
// JahreVerschieden, for example, becomes the id with code 10173.
[[nodiscard]] inline PruefErgebnisId idVon(Meldung meldung) {
    return PruefErgebnisId(static_cast<std::int32_t>(meldung));
}

}  // namespace zelk
