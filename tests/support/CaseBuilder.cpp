#include "tests/support/CaseBuilder.h"

#include <gtest/gtest.h>

#include <zelk/data/ZelkErklSteuerfallMem.h>

namespace zelk::test {

CaseBuilder::CaseBuilder(Unterfallart const& ufa, std::int32_t jahr)
    : CaseBuilder(ufa, Veranlagungszeitraum(jahr, "YYYY")) {}

CaseBuilder::CaseBuilder(Unterfallart const& ufa, Veranlagungszeitraum const& vz)
    : steuerfall_(std::make_unique<data::erkl::impl::ZelkErklSteuerfallMem>(
          SteuerFallId(SteuerId(SteuerNummer(kSteuernummer)), ufa, vz))) {
    steuerfall_->setDatenLieferant({"Erika Muster", "Hauptstr. 1", "12345", "Musterstadt"});
    steuerfall_->setHerstellerId("12345");
    steuerfall_->setHerstellerAngaben("Muster Software, Musterstadt");
    steuerfall_->setFinanzamtsnummer(kFinanzamt);
    steuerfall_->setArtOrdnungsnummer("S");
    steuerfall_->setVorgangVeranlagung("01");
    steuerfall_->setDatensatzformat(data::ZElKSteuerFallBase::kDatensatzformatXml);
    steuerfall_->setDatensatzformatVersion("2");
    steuerfall_->setRueckuebermittlungBescheid("nein");
}

CaseBuilder& CaseBuilder::steuerId(std::string const& steuernummer, std::string const& idNr,
                                   std::string const& idNrEhefrau) {
    auto id = steuerfall_->getSteuerFallId();
    id.steuerId.steuernummer = steuernummer;
    id.steuerId.identifikationsnummer = idNr;
    id.steuerId.identifikationsnummerEhefrau = idNrEhefrau;
    steuerfall_->changeSteuerFallId(id);
    return *this;
}

CaseBuilder& CaseBuilder::put(std::string const& feldkennung, std::string const& wert) {
    return put(FeldSchluessel(0, feldkennung, 1, 1), wert);
}

CaseBuilder& CaseBuilder::put(FeldSchluessel const& key, std::string const& wert,
                              std::string const& zusatzText) {
    EXPECT_TRUE(steuerfall_->put(key, wert, zusatzText, true)) << key.toString();
    return *this;
}

}  // namespace zelk::test
