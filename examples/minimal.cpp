#include <exception>
#include <iostream>
#include <memory>

#include <zelk/zelk.h>

int main() {
    using namespace zelk;
    SteuerFallId const id(SteuerId(SteuerNummer("9198081508152")), Unterfallart(10),
                          Veranlagungszeitraum(2011, "YYYY"));
    std::unique_ptr<data::ZElKSteuerFallBase> const fall(
        data::ZElKSteuerFallFactory::getFactory()->createSteuerFall(data::STEUERFALL_ERKLAERUNG,
                                                                    id));

    // A key is sub-area, field, form number and line. Texts are ISO-8859-15.
    fall->put({0, "9900101", 1, 1}, "Imkerei Sonnenhügel"_latin9, /*ersetzen=*/false);
    fall->put({0, "9900103", 1, 1}, "29.02.2011", /*ersetzen=*/false);

    // Made for the case: a check result without one would drop a finding of the formal check, or
    // throw at any other.
    std::unique_ptr<PruefErgebnis> const ergebnis(PruefErgebnisFactory::createPruefErgebnis(*fall));
    try {
        auto const code = service::getMasterValidierungsService()->validate(*fall, *ergebnis);
        if (code == service::ZELK_CHECK_FEHLER) {
            std::cout << zelkutil::latin9ToUtf8(ergebnis->getText()) << '\n';
        }
        // 0 valid, 1 errors, 3 no plug-in for this sub-case and year. Any other code is the
        // plug-in's own, and the case is not valid either.
        return code;
    } catch (std::exception const& fehler) {
        // The plug-in's rules may throw, and then the case is not checked.
        std::cerr << zelkutil::latin9ToUtf8(fehler.what()) << '\n';
        return 4;
    } catch (...) {
        // Also what is no std::exception.
        std::cerr << "Das Plug-in bricht mit einer Ausnahme ab, die keine std::exception ist.\n";
        return 4;
    }
}
