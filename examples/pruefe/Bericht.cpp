#include "Bericht.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <string_view>
#include <utility>

#include <zelk/util/Latin9.h>
#include <zelk/util/Text.h>

namespace pruefe {

using namespace zelk;
using zelkutil::latin9ToUtf8;

namespace {

/// The cases by the name that the report gives them: the ticket, or without one the tax number. Of
/// two cases with one name, the first is meant.
using Namen = std::map<std::string, data::ZElKSteuerFallBase const*>;

std::size_t spaltenIn(std::string_view text) {
    return static_cast<std::size_t>(std::ranges::count(text, '|')) + 1;
}

/// Digits, or question marks for every one, at least `breite` of them.
bool istNummer(std::string_view text, std::size_t breite) {
    return text.size() >= breite &&
           (zelkutil::isNumeric(text) || text.find_first_not_of('?') == std::string_view::npos);
}

bool istCode(std::string_view text) {
    if (text.starts_with('-')) text.remove_prefix(1);
    return zelkutil::isNumeric(text);
}

/// Reads the errors out of a report. Its fields are joined by "|", and a ticket, an extra text or a
/// message may hold a "|" of its own. So an error is found by what the library writes itself: the
/// name of one of the cases, a field name, a sub-area of six digits, and a line and a form number
/// of digits or question marks. The case tells what its extra text holds, and the message runs up
/// to the next error.
class Berichtsleser {
public:
    Berichtsleser(std::string const& bericht, Namen const& namen)
        : spalten_(zelkutil::splitString(bericht, "|")), namen_(namen) {
        for (auto const& [name, fall] : namen) ticketSpalten_.insert(spaltenIn(name));
    }

    /// @return nothing when the report does not read so.
    [[nodiscard]] std::optional<std::vector<Befund>> befunde() const {
        std::vector<Befund> befunde;
        // Without an error, the report is the Vanonummer of the case.
        if (spalten_.size() < kSpaltenEinesFehlers) return befunde;
        auto anfang = fehlerAb(0);
        if (!anfang) return std::nullopt;
        while (anfang) {
            auto& befund = befunde.emplace_back();
            auto stelle = anfang->stelle;
            befund.ticket = verbinde(stelle, anfang->ticketSpalten);
            stelle += anfang->ticketSpalten;
            befund.feld = spalten_[stelle++];
            befund.usb = spalten_[stelle++];
            befund.zeile = spalten_[stelle++];
            befund.vordruck = spalten_[stelle++];
            auto const zusatz = zusatzText(befund);
            auto const zusatzSpalten =
                verbinde(stelle, spaltenIn(zusatz)) == zusatz ? spaltenIn(zusatz) : 1;
            befund.ort = verbinde(stelle, zusatzSpalten);
            stelle += zusatzSpalten;
            if (stelle + 2 >= spalten_.size() || !istCode(spalten_[stelle + 1])) {
                return std::nullopt;
            }
            befund.regel = spalten_[stelle++];
            befund.code = spalten_[stelle++];

            auto ende = stelle + 1;
            while (ende < spalten_.size() && !fehlerAb(ende)) ++ende;
            befund.text = verbinde(stelle, ende - stelle);
            anfang = fehlerAb(ende);
        }
        return befunde;
    }

private:
    static constexpr std::size_t kSpaltenEinesFehlers = 9;

    struct Anfang {
        std::size_t stelle;
        std::size_t ticketSpalten;
    };

    /// Whether an error begins at the field, and how many fields its ticket takes.
    [[nodiscard]] std::optional<Anfang> fehlerAb(std::size_t stelle) const {
        for (auto const spalten : ticketSpalten_) {
            auto const feld = stelle + spalten;
            if (feld + kSpaltenEinesFehlers - 1 > spalten_.size()) continue;
            bool const passt = istNummer(spalten_[feld + 1], 6) &&
                               istNummer(spalten_[feld + 2], 2) && istNummer(spalten_[feld + 3], 5);
            if (passt && (spalten == 1 || namen_.contains(verbinde(stelle, spalten)))) {
                return Anfang{stelle, spalten};
            }
        }
        return std::nullopt;
    }

    [[nodiscard]] std::string verbinde(std::size_t stelle, std::size_t anzahl) const {
        std::string text;
        for (auto i = stelle; i < std::min(stelle + anzahl, spalten_.size()); ++i) {
            text += (i == stelle ? "" : "|") + spalten_[i];
        }
        return text;
    }

    [[nodiscard]] std::string zusatzText(Befund const& befund) const {
        auto const fall = namen_.find(befund.ticket);
        if (fall == namen_.end()) return {};
        auto const* erklaerung = dynamic_cast<data::ZElKErklSteuerFall const*>(fall->second);
        if (erklaerung == nullptr) return {};
        auto const nummer = [](std::string const& text) {
            return zelkutil::isNumeric(text)
                       ? static_cast<std::uint32_t>(zelkutil::string2Int(text))
                       : kAlle;
        };
        return erklaerung->getZusatzText(
            {nummer(befund.usb), befund.feld, nummer(befund.vordruck), nummer(befund.zeile)});
    }

    std::vector<std::string> spalten_;
    Namen const& namen_;
    std::set<std::size_t, std::greater<>> ticketSpalten_{1};
};

/// Empty for a number that is 0 or stands for every one.
std::string stelle(char const* name, std::string const& nummer) {
    auto const wert = zelkutil::string2Int(nummer);
    return wert > 0 ? name + std::to_string(wert) : "";
}

/// A reader quotes the name of a file as it was told it, and a name that ISO-8859-15 cannot hold
/// was told as the system's bytes. So an extra text that begins with a file's name shows the name
/// as the system spells it.
std::string alsOrt(std::string const& zusatz, std::vector<std::string> const& dateien) {
    std::string_view datei;
    std::size_t laenge = 0;
    for (std::string_view const kandidat : dateien) {
        auto const name = zelkutil::nativeToLatin9(kandidat);
        bool const davor = zusatz.starts_with(name) &&
                           (zusatz.size() == name.size() || zusatz[name.size()] == ':');
        if (davor && name.size() >= laenge) {
            datei = kandidat;
            laenge = name.size();
        }
    }
    return std::string(datei) + latin9ToUtf8(std::string_view(zusatz).substr(laenge));
}

}  // namespace

std::string nameImBericht(data::ZElKSteuerFallBase const& fall) {
    auto const& ticket = fall.getNutzdatenticket();
    return ticket.empty() ? fall.getSteuerFallId().steuerId.steuernummer : ticket;
}

std::vector<Befund> befundeAus(std::string const& bericht, data::SteuerfallListe const& faelle,
                               std::vector<std::string> const& dateien) {
    Namen namen;
    for (auto const* fall : faelle) namen.emplace(nameImBericht(*fall), fall);
    auto befunde = Berichtsleser(bericht, namen).befunde();
    if (!befunde) {
        // The report can only be shown as it is.
        befunde.emplace(1);
        befunde->front().text = bericht;
    }
    for (auto& befund : *befunde) befund.ort = alsOrt(befund.ort, dateien);
    return *std::move(befunde);
}

std::ostream& operator<<(std::ostream& out, Befund const& befund) {
    if (befund.code.empty()) return out << latin9ToUtf8(befund.text) << '\n';
    if (!befund.ort.empty()) out << befund.ort << ": ";
    out << "Fall \"" << latin9ToUtf8(befund.ticket) << '"';
    if (befund.feld != PruefErgebnis::kKeinFeld) {
        out << ", Feld " << latin9ToUtf8(befund.feld) << stelle(", Untersachbereich ", befund.usb)
            << stelle(", Vordruck ", befund.vordruck) << stelle(", Zeile ", befund.zeile);
    }
    return out << "\n    Fehler " << befund.code << ": " << latin9ToUtf8(befund.text) << '\n';
}

}  // namespace pruefe
