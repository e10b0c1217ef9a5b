#pragma once

#include <cstdint>
#include <string>

#include <zelk/FeldSchluesselListe.h>
#include <zelk/PruefErgebnisId.h>
#include <zelk/RegelId.h>
#include <zelk/basis/export.h>

namespace zelk::data {
class ZElKSteuerFallBase;
}

/// Collects the findings of the checks: errors (Fehler) and hints (Hinweise).
///
/// A finding belongs to the case that is bound when it is added, and keeps copies of all it
/// reports. Findings are never removed. One that equals an earlier one is dropped, and so is every
/// one beyond `Einstellungen::validierenFehlerMax`; neither is an error.
///
/// One thread at a time may use a check result.
class ZELKBASIS_EXPORT PruefErgebnis {
public:
    /// The field name of a finding that concerns no particular field.
    static constexpr char const* kKeinFeld = "???????";

    PruefErgebnis(PruefErgebnis const&) = delete;
    PruefErgebnis& operator=(PruefErgebnis const&) = delete;
    virtual ~PruefErgebnis();

    /// @name Adding
    /// An empty text stands for the text of the message code.
    /// @return always true.
    /// @throws zelk::exception::ZelkIllegalStateException when no case is bound.
    /// @{

    /// An error at each stored occurrence of the keys. Where a key's number is 0 or `zelk::kAlle`
    /// the argument applies, and a form number or line that is still 0 then means every one.
    ///
    /// A key that is left with `zelk::kAlle`, or is named `kKeinFeld`, gives one error whatever the
    /// case holds, at the form number and line of the arguments.
    virtual bool addFehler(RegelId const& regel, PruefErgebnisId const& meldung,
                           FeldSchluesselListe const& keys, std::uint32_t usb,
                           std::uint32_t lfNrVordruck, std::uint32_t zeilenIndex,
                           std::string const& text) = 0;
    /// An error at just this place, whether or not a value is stored there.
    virtual bool addFehler(RegelId const& regel, PruefErgebnisId const& meldung, std::uint32_t usb,
                           std::string const& feldkennung, std::uint32_t lfNrVordruck,
                           std::uint32_t zeilenIndex, std::string const& text) = 0;
    /// An error that concerns no particular field.
    virtual bool addFehler(RegelId const& regel, PruefErgebnisId const& meldung,
                           std::string const& text) = 0;

    /// As for errors, except that a key keeps a form number or line of `zelk::kAlle`. It is the
    /// argument `zelk::kAlle` for either that gives the one hint, whatever the key says.
    virtual bool addHinweis(RegelId const& regel, PruefErgebnisId const& meldung,
                            FeldSchluesselListe const& keys, std::uint32_t usb,
                            std::uint32_t lfNrVordruck, std::uint32_t zeilenIndex,
                            std::string const& text) = 0;
    virtual bool addHinweis(RegelId const& regel, PruefErgebnisId const& meldung, std::uint32_t usb,
                            std::string const& feldkennung, std::uint32_t lfNrVordruck,
                            std::uint32_t zeilenIndex, std::string const& text) = 0;
    virtual bool addHinweis(RegelId const& regel, PruefErgebnisId const& meldung,
                            std::string const& text) = 0;
    /// @}

    /// @name Asking
    /// Rules and message codes are compared by their texts.
    /// @{
    [[nodiscard]] virtual bool hatFehler(RegelId const& regel,
                                         PruefErgebnisId const& meldung) const = 0;
    [[nodiscard]] virtual bool hatFehler(PruefErgebnisId const& meldung) const = 0;
    [[nodiscard]] virtual bool hatHinweis(RegelId const& regel,
                                          PruefErgebnisId const& meldung) const = 0;
    [[nodiscard]] virtual bool hatHinweis(PruefErgebnisId const& meldung) const = 0;
    /// @}

    /// The errors as one line, nine fields for each, all joined by "|":
    ///
    ///     ticket|field name|sub-area|line|form number|extra text|rule|message code|message
    ///     T1|0200204|000000|01|00002||1|10009|Fehler
    ///
    /// A line or form number of `zelk::kAlle` is written as question marks. An error that was added
    /// without a ticket shows one of its own case: while that case is bound, the ticket it has got
    /// since or else its first tax identifier; otherwise the first tax identifier it had when the
    /// error was added. The errors are sorted by the texts of rule, message code, ticket and
    /// message, then by key. Hints are left out.
    ///
    /// A "|" inside a field is not escaped. No built-in message holds one, so the text splits into
    /// nines unless a ticket, a field name, an extra text or a plug-in's own text does.
    ///
    /// Without any finding the text is a declaration's Vanonummer, followed by "|" and its
    /// Ordnungsbegriff if it goes by one; for an Anmeldung it is empty.
    /// @throws zelk::exception::ZelkIllegalStateException when no case is bound.
    [[nodiscard]] virtual std::string getText() const = 0;

    /// Binds the case, which stays the caller's and must outlive the binding.
    virtual void setSteuerfall(zelk::data::ZElKSteuerFallBase const* steuerfall) = 0;
    /// Ends the binding and keeps the findings.
    virtual void resetSteuerfall() = 0;

protected:
    PruefErgebnis() = default;
};

/// Makes empty check results, which the caller deletes.
class ZELKBASIS_EXPORT PruefErgebnisFactory {
public:
    PruefErgebnisFactory() = delete;

    /// One that is bound to no case yet.
    [[nodiscard]] static PruefErgebnis* createPruefErgebnis();
    /// One that is bound to the case.
    [[nodiscard]] static PruefErgebnis* createPruefErgebnis(
        zelk::data::ZElKSteuerFallBase const& steuerfall);
};
