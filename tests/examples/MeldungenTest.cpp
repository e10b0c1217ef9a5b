/*
 * Checks the German sentences with which the checker reports a failure, by calling the functions
 * that build them directly, without a case file or a plug-in file. Each test walks a table that
 * pairs an input or a finished message with the whole expected text, so a changed word, blank or
 * full stop shows up. Texts marked `_latin9` go in as Latin-9 and are expected back as UTF-8,
 * while paths are expected back as they went in.
 */
#include <cerrno>
#include <string>
#include <system_error>

#include <gmock/gmock.h>

#include <zelk/util/Latin9.h>

#include "examples/pruefe/Meldungen.h"

namespace pruefe {
namespace {

using namespace std::string_literals;

TEST(Meldungen, QuoteTheFirstCharactersOfAText) {
    // The limit is 80 characters, not bytes: "ä", 78 x and "€" are 80 characters in 83 bytes and
    // stay whole, while 80 x and "€" are also 83 bytes but 81 characters and are cut. A text of
    // exactly 80 characters gets no dots.
    std::pair<std::string, std::string> const cases[]{
        {"", ""},
        {std::string(80, 'x'), std::string(80, 'x')},
        {std::string(81, 'x'), std::string(80, 'x') + "..."},
        {"ä" + std::string(78, 'x') + "€", "ä" + std::string(78, 'x') + "€"},
        {std::string(80, 'x') + "€", std::string(80, 'x') + "..."},
        {[] {
             std::string text;
             for (int i = 0; i < 100; ++i) text += "ü";
             return text;
         }(),
         [] {
             // Of 200 bytes 160 stay, so the cut falls between two letters and never inside the
             // two bytes of one.
             std::string text;
             for (int i = 0; i < 80; ++i) text += "ü";
             return text + "...";
         }()},
    };
    for (auto const& [text, zitiert] : cases) EXPECT_EQ(zitat(text), zitiert) << text;
}

TEST(Meldungen, SayWhyAFileCannotBeRead) {
    // EIO stands for the codes without a German sentence of their own: the system's text is passed
    // on, with a full stop added. The other rows cover codes that have one.
    std::pair<int, char const*> const cases[]{
        {ENOENT, "Es gibt sie nicht."},
        {EISDIR, "Sie ist ein Ordner."},
        {ELOOP, "Ihre symbolischen Verknüpfungen bilden eine Schleife."},
        {EACCES, "Das Recht, sie zu lesen, fehlt."},
        {ENOTDIR, "Ein Teil ihres Pfades ist kein Ordner."},
        {ENAMETOOLONG, "Ihr Name ist zu lang."},
        {ENOMEM, "Der Speicher reicht nicht für sie."},
        {EIO, "Input/output error."},
    };
    for (auto const& [fehler, grund] : cases) {
        EXPECT_EQ(unlesbar("a.fall", {fehler, std::system_category()}).meldung,
                  "a.fall: Die Datei ist nicht lesbar: "s + grund);
    }
}

TEST(Meldungen, NameThePluginAndWhatItDid) {
    // The year comes from the period and the first argument stays empty, since the messages name
    // just the sub-case and the year.
    SteuerFallId const id({}, Unterfallart(47), Veranlagungszeitraum(2020, "YYYY"));
    std::string const plugin = "Das Plug-in für Unterfallart 47 und Jahr 2020 ";
    // The rows also cover what drops out of a sentence. A null text means an exception that is no
    // std::exception, a format without a field speaks of "einen Wert", and an empty path leaves
    // out the "in ..." part. For FinanzamtsDaten the sub-case and the year 0 are not printed at
    // all.
    std::pair<std::string, std::string> const cases[]{
        {ausnahme(id, "Größe"_latin9), plugin + "bricht mit einer Ausnahme ab: Größe"},
        {ausnahme(id, nullptr),
         plugin + "bricht mit einer Ausnahme ab, die keine std::exception ist."},
        {unbekanntesFormat(id, "9900201", "EMail"),
         plugin + "gibt dem Feld 9900201 das vordefinierte Format \"EMail\", das es nicht gibt: "
                  "Jeder Wert besteht."},
        {unbekanntesFormat(id, "EMail"),
         plugin + "prüft einen Wert mit dem vordefinierten Format \"EMail\", das es nicht gibt: "
                  "Jeder Wert besteht."},
        {unuebersetzbaresMuster(id, "9900101", "[Ä"_latin9, "Klammer"),
         "Ein Muster des Plug-ins für Unterfallart 47 und Jahr 2020 lässt sich nicht übersetzen: "
         "Feld 9900101, Muster \"[Ä\": Klammer"},
        {keinPlugin(id, "home/plugins", {}).meldung,
         "Kein Plug-in für Unterfallart 47 und Jahr 2020 in home/plugins"},
        {keinPlugin(id, "home/plugins",
                    {{"home/plugins/a.so", AusgelassenePluginDatei::Grund::Unvollstaendig,
                      "Die Datei ist keine vollständige Bibliothek."_latin9},
                     {"home/plugins/ä.so", AusgelassenePluginDatei::Grund::OhneEinstiegspunkt,
                      "Der Einstiegspunkt zelk_plugin_einstieg fehlt."}})
             .meldung,
         "Kein Plug-in für Unterfallart 47 und Jahr 2020 in home/plugins\n"
         "Ausgelassen: home/plugins/a.so: Die Datei ist keine vollständige Bibliothek.\n"
         "Ausgelassen: home/plugins/ä.so: Der Einstiegspunkt zelk_plugin_einstieg fehlt."},
        {uebergangen({tag_erweiterung_typ::Validierung, Unterfallart(47), 2020, "Bienen"_latin9,
                      "home/plugins/b.so", "Kühe"_latin9, "home/plugins/a.so"}),
         "Übergangen: Plug-in Bienen in home/plugins/b.so für Unterfallart 47 und Jahr 2020, denn "
         "Plug-in Kühe in home/plugins/a.so bietet es bereits an."},
        {uebergangen({tag_erweiterung_typ::FinanzamtsDaten, Unterfallart(), 0, "Bienen", "",
                      "Kühe"_latin9, "home/plugins/a.so"}),
         "Übergangen: Plug-in Bienen für die Finanzämter, denn Plug-in Kühe in home/plugins/a.so "
         "bietet es bereits an."},
    };
    for (auto const& [meldung, text] : cases) EXPECT_EQ(meldung, text);
}

TEST(Meldungen, NameThePluginsOfAnIncompleteOfferAndWhatItLacks) {
    SteuerFallId const id({}, Unterfallart(41), Veranlagungszeitraum(2020, "YYYY"));
    ZElKPlugin const bienen("Bienen"), kuehe("Kühe"_latin9);
    // The flags not named in the braces count as missing parts. Verb and article follow the number
    // of plug-ins, and the reader is spelt out as "Leser für Steuerfälle" where it is lacking.
    std::pair<Abbruch, std::string> const cases[]{
        {unvollstaendig(id, {&bienen, &kuehe}, {.regeln = true, .leser = true}, {}),
         "Die Plug-ins Bienen und Kühe für Unterfallart 41 und Jahr 2020 bieten Regeln und einen "
         "Leser, aber keine Felder."},
        {unvollstaendig(id, {&bienen}, {.felder = true},
                        {{"home/plugins/a.so", AusgelassenePluginDatei::Grund::Unvollstaendig,
                          "Die Datei ist keine vollständige Bibliothek."_latin9}}),
         "Das Plug-in Bienen für Unterfallart 41 und Jahr 2020 bietet Felder, aber keine Regeln "
         "und "
         "keinen Leser für Steuerfälle.\n"
         "Ausgelassen: home/plugins/a.so: Die Datei ist keine vollständige Bibliothek."},
    };
    for (auto const& [abbruch, text] : cases) {
        // An incomplete offer ends with the same code as no plug-in, since either way the case
        // can't be checked.
        EXPECT_EQ(abbruch.ausgang, kKeinPlugin);
        EXPECT_EQ(abbruch.meldung, text);
    }
}

}  // namespace
}  // namespace pruefe
