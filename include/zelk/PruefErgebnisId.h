#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include <zelk/util/Text.h>

/// The message code of a finding: the key of the table of check messages.
struct PruefErgebnisId {
    explicit PruefErgebnisId(std::int32_t meldung)
        : text(zelk::zelkutil::long2String(meldung)), code(meldung) {}
    /// A code that is known by its text until `getCode` is asked.
    explicit PruefErgebnisId(std::string meldung) : text(std::move(meldung)) {}
    /// Null counts as the empty text.
    explicit PruefErgebnisId(char const* meldung) : text(zelk::zelkutil::orEmpty(meldung)) {}

    /// The code. One that is still 0 is read from the text and kept, so threads must not share an
    /// id in that state.
    std::int32_t getCode() const {
        if (code == 0) code = zelk::zelkutil::string2Long(text);
        return code;
    }

    std::string text;
    mutable std::int32_t code = 0;
};
