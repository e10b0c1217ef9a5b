#pragma once

#include <string_view>
#include <typeinfo>

#include <fmt/core.h>

#include <zelk/util/ZelkException.h>
#include <zelk/zelkbasis/FeldFormat.h>

#include "core/BasisLogger.h"

namespace zelk::zelkbasis {

/// The class under whose name a validator announces a check in the log.
enum class LogName { Validator, Format };

/// How every `pruefeFormat` begins: answers the format as the class that the validator needs.
/// @param art what follows "FeldFormat" and "FeldFormatValidator" in the names of the two classes.
/// @throws exception::ZelkException when the format is of another class.
template <typename Format>
Format const& beginnePruefung(FeldFormat const* format, std::string_view art,
                              LogName logName = LogName::Validator) {
    auto const* const passend = dynamic_cast<Format const*>(format);
    if (passend == nullptr) {
        throw exception::ZelkException(
            ZELK_ALLGEMEINER_FEHLER,
            fmt::format("FeldFormatValidator{0}: Kein Zugriff auf FeldFormat{0}, Info: {1}", art,
                        std::bad_cast().what()));
    }
    kBasisLog.debug("FeldFormat{}{}, Validator erstellt",
                    logName == LogName::Validator ? "Validator" : "", art);
    return *passend;
}

}  // namespace zelk::zelkbasis
