#pragma once

#include <string>
#include <vector>

#include <zelk/basis/export.h>

namespace zelk::zelkbasis {

struct SteuernummerFormatDefinition;

/// How the tax numbers of one `Landesnummer` are built. Objects share nothing that changes.
///
/// The 13-digit form is the office, a "0", the district, the distinguishing number and the check
/// digit. A tax notice prints the prefix, the office's last digits, separator 1, the district,
/// separator 2, the distinguishing number, separator 3 and the check digit.
class ZELKBASIS_EXPORT SteuernummerFormat {
public:
    /// The layout alone, without weights and summands.
    /// @throws std::runtime_error for a number of no state, the test prefixes 54 to 56 among them.
    explicit SteuernummerFormat(int landesnummer);
    /// With weights and summands. Office and district matter in Berlin only.
    /// @throws std::runtime_error also for a Berlin office that is unknown or a test office.
    SteuernummerFormat(int landesnummer, int bufaNummer, int bezirk);
    SteuernummerFormat(SteuernummerFormat const&) = default;
    SteuernummerFormat(SteuernummerFormat&&) = default;
    SteuernummerFormat& operator=(SteuernummerFormat const&) = default;
    SteuernummerFormat& operator=(SteuernummerFormat&&) = default;
    virtual ~SteuernummerFormat();

    // The digits of each part in the 13-digit form
    [[nodiscard]] int getStellenFinanzamt() const;
    [[nodiscard]] int getStellenBezirk() const;
    [[nodiscard]] int getStellenUnterscheidungsnr() const;
    [[nodiscard]] int getStellenPruefziffer() const;

    // The form on a tax notice
    [[nodiscard]] std::string getPrefix() const;
    [[nodiscard]] std::string getTrennzeichen1() const;
    [[nodiscard]] std::string getTrennzeichen2() const;
    [[nodiscard]] std::string getTrennzeichen3() const;

    /// The name of the check-digit method.
    [[nodiscard]] std::string getBezeichnung() const;
    /// The weights of the digits 1 to 12.
    [[nodiscard]] std::vector<int>& getFaktoren() { return faktoren_; }
    [[nodiscard]] std::vector<int> const& getFaktoren() const { return faktoren_; }
    /// The summands of the digits 1 to 12; only the "2er-Verfahren" has any.
    [[nodiscard]] std::vector<int> const& getSummanden() const { return summanden_; }

private:
    SteuernummerFormatDefinition const* definition_;
    std::vector<int> faktoren_;
    std::vector<int> summanden_;
};

}  // namespace zelk::zelkbasis
