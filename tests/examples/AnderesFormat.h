/*
 * Wraps the field service from imkerei::neueFeldInfo and passes every question on to it, changing
 * one answer: the format of the field named in the constructor. Everything else, from selection
 * lists to forms, stays as the example defines it, so a difference in a test's outcome comes from
 * that format alone.
 */
#pragma once

// The example's fields, but for one of them, whose format a faulty plug-in gets wrong.

#include <list>
#include <memory>
#include <string>
#include <utility>

#include <boost/shared_ptr.hpp>

#include <zelk/zelk.h>

#include "examples/imkerei/imkerei.h"

namespace zelk::test {

// Owns the wrapped service through a unique_ptr, so an instance can't be copied. A field number
// that the example doesn't know leaves all answers unchanged.
class AnderesFormat final : public service::FeldInfoDatenService {
public:
    AnderesFormat(std::string feldkennung, boost::shared_ptr<zelkbasis::FeldFormat> format)
        : feldkennung_(std::move(feldkennung)), format_(std::move(format)) {}

    bool getKennzahlMetaInformationen(Unterfallart const& ufa, Veranlagungszeitraum const& vz,
                                      FeldSchluessel const& key,
                                      data::KennzahlMetaInformation& information) const override {
        // The wrapped service has to answer first: it fills in the information, and the format set
        // afterwards replaces the one it chose. An unknown field returns false before any change.
        if (!felder_->getKennzahlMetaInformationen(ufa, vz, key, information)) return false;
        // Only the field number is compared, so the format applies to the field in every line and
        // sub-area.
        if (key.Feldkennung == feldkennung_) information.setFormat(format_);
        return true;
    }

    bool getAuswahllistenInformationen(
        Unterfallart const& ufa, Veranlagungszeitraum const& vz, std::string const& feldkennung,
        std::list<data::AuswahllistenInformation>& listen) const override {
        return felder_->getAuswahllistenInformationen(ufa, vz, feldkennung, listen);
    }

    bool existiertFeldkennung(Unterfallart const& ufa, Veranlagungszeitraum const& vz,
                              std::string const& feldkennung) const override {
        return felder_->existiertFeldkennung(ufa, vz, feldkennung);
    }

    std::list<common::Formular> getFormularReihenfolge(
        Unterfallart const& ufa, Veranlagungszeitraum const& vz) const override {
        return felder_->getFormularReihenfolge(ufa, vz);
    }

    bool getFormularZuFeldkennung(Unterfallart const& ufa, Veranlagungszeitraum const& vz,
                                  std::string const& feldkennung,
                                  common::Formular& formular) const override {
        return felder_->getFormularZuFeldkennung(ufa, vz, feldkennung, formular);
    }

private:
    std::unique_ptr<service::FeldInfoDatenService> felder_ = imkerei::neueFeldInfo();
    std::string feldkennung_;
    boost::shared_ptr<zelkbasis::FeldFormat> format_;
};

}  // namespace zelk::test
