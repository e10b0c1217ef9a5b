#pragma once

/// @file
/// The faults of a plug-in, which the library hands on or only logs, named.

#include <cstdint>
#include <exception>
#include <memory>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include <zelk/zelk.h>

#include "Meldungen.h"

namespace pruefe {

/// Calls into the plug-in of the sub-case and year. What it throws ends the program as a faulty
/// plug-in's, but for a message of zelk-pruefe's own and a want of memory.
template <typename Aufruf>
decltype(auto) imPlugin(SteuerFallId const& id, Aufruf&& aufruf) {
    try {
        return std::forward<Aufruf>(aufruf)();
    } catch (Abbruch const&) {
        throw;
    } catch (std::bad_alloc const&) {
        throw;
    } catch (std::exception const& fehler) {
        throw Abbruch{kPluginFehlerhaft, ausnahme(id, fehler.what())};
    } catch (...) {
        throw Abbruch{kPluginFehlerhaft, ausnahme(id, nullptr)};
    }
}

/// What the plug-ins offer for the sub-case and year of `id`.
[[nodiscard]] Angebot angebotFuer(SteuerFallId const& id);

/// The plug-ins do not serve the sub-case and year of `id` with all that `angebot` lacks: named
/// with the plug-ins that offer the rest, if any, and with the files that the library left out of
/// the plug-in folder, for one of them may have been meant to.
[[nodiscard]] Abbruch fehlendesPlugin(SteuerFallId const& id, Angebot angebot);

/// What the plug-in of the rules for the sub-case and year of `id` let pass beside its answer
/// `code`: a code of its own, the code 0 for errors that were reported, and a validation that
/// checks no value against its format.
/// @param fehlerGemeldet whether the rules reported errors.
[[nodiscard]] std::vector<std::string> zumUrteil(SteuerFallId const& id, std::int32_t code,
                                                 bool fehlerGemeldet);

/// A line for each file that the library left out of the plug-in folder.
[[nodiscard]] std::vector<std::string> ausgelasseneDateien();

/// The same, and a line for each plug-in that the library passed over for an earlier one.
[[nodiscard]] std::vector<std::string> ausgelasseneUndUebergangene();

/// A line for each plug-in passed over for the sub-case and year of `id`, naming the files of both.
[[nodiscard]] std::vector<std::string> uebergangeneFuer(SteuerFallId const& id);

/// Listens, while it lives, for what the library only logs of a plug-in's faults: a predefined
/// format of a name that does not exist, which passes every value.
class Pluginfehler {
public:
    Pluginfehler();
    Pluginfehler(Pluginfehler const&) = delete;
    Pluginfehler& operator=(Pluginfehler const&) = delete;
    ~Pluginfehler();

    /// A message for each fault that the library met while validating the delivery: one for each
    /// field and plug-in whose fault a value of the cases shows, and one for each fault that none
    /// shows, such as a format that a rule used.
    /// @param ausnahme what the validation threw, or null. A field whose pattern throws it alike
    /// is named; if none does, it is named as the plug-in's exception.
    [[nodiscard]] std::vector<std::string> meldungen(
        zelk::data::SteuerfallListe const& faelle,
        std::exception_ptr const& ausnahme = nullptr) const;

private:
    struct Protokoll;
    std::shared_ptr<Protokoll> protokoll_;
};

}  // namespace pruefe
