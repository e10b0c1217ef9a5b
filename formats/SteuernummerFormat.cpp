#include <stdexcept>

#include <zelk/zelkbasis/SteuernummerFormat.h>

#include "formats/SteuernummerFormatDefinition.h"
#include "refdata/BufaListen.h"

namespace zelk::zelkbasis {
namespace {

bool istBerlinerFinanzamt(int bufaNummer) {
    return std::ranges::binary_search(getFinanzaemterVonLand(kBerlin), bufaNummer, {},
                                      &BufaEintrag::nummer);
}

/// What a form prints between the part that comes before and the part of this placeholder.
std::string textVor(char platzhalter, Bescheidform form) {
    auto const ende = form.maske.find(platzhalter);
    auto beginn = ende;
    while (beginn > 0 && !Bescheidform::istPlatzhalter(form.maske[beginn - 1])) --beginn;
    return std::string(form.maske.substr(beginn, ende - beginn));
}

}  // namespace

SteuernummerFormat::SteuernummerFormat(int landesnummer)
    : definition_(findeDefinition(landesnummer)) {
    if (definition_ == nullptr || istTestpraefix(landesnummer)) {
        throw std::runtime_error("Bundesland existiert nicht.");
    }
}

SteuernummerFormat::SteuernummerFormat(int landesnummer, int bufaNummer, int bezirk)
    : SteuernummerFormat(landesnummer) {
    if (landesnummer == kBerlin && !istBerlinerFinanzamt(bufaNummer)) {
        throw std::runtime_error("Bufanummer existiert nicht.");
    }
    auto const& faktoren = definition_->faktoren(bufaNummer, bezirk);
    faktoren_.assign(faktoren.begin(), faktoren.end());
    if (definition_->verfahren == Pruefverfahren::Zweier) {
        summanden_.assign(kSummanden.begin(), kSummanden.end());
    }
}

SteuernummerFormat::~SteuernummerFormat() = default;

int SteuernummerFormat::getStellenFinanzamt() const {
    return kStellenFinanzamt;
}

int SteuernummerFormat::getStellenBezirk() const {
    return static_cast<int>(definition_->form.stellen('B'));
}

int SteuernummerFormat::getStellenUnterscheidungsnr() const {
    return static_cast<int>(definition_->form.stellen('U'));
}

int SteuernummerFormat::getStellenPruefziffer() const {
    return static_cast<int>(definition_->form.stellen('P'));
}

std::string SteuernummerFormat::getPrefix() const {
    return textVor('F', definition_->form);
}

std::string SteuernummerFormat::getTrennzeichen1() const {
    return textVor('B', definition_->form);
}

std::string SteuernummerFormat::getTrennzeichen2() const {
    return textVor('U', definition_->form);
}

std::string SteuernummerFormat::getTrennzeichen3() const {
    return textVor('P', definition_->form);
}

std::string SteuernummerFormat::getBezeichnung() const {
    switch (definition_->verfahren) {
    case Pruefverfahren::ElferNrw: return "11er-Verfahren-NRW";
    case Pruefverfahren::ElferModifiziert: return "modifiziertes 11er-Verfahren";
    case Pruefverfahren::Zweier: return "2er-Verfahren";
    case Pruefverfahren::Elfer: break;
    }
    return "11er-Verfahren";
}

}  // namespace zelk::zelkbasis
