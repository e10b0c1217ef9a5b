#pragma once

#include <cstdint>
#include <string>

#include <zelk/Unterfallart.h>
#include <zelk/Veranlagungszeitraum.h>
#include <zelk/basis/export.h>
#include <zelk/data/KennzahlMetaInformation.h>

namespace zelk::print {

/// What a program that lays out printed forms has to correct about a field occurrence. The rules
/// are fixed; names are compared exactly, and what no rule names stays as it is. Any number of
/// threads may call at once.
class ZELKBASIS_EXPORT KennzahlHelper {
public:
    KennzahlHelper() = delete;

    /// The running form number that the print layout expects: the given one, or 1.
    [[nodiscard]] static std::uint32_t getKorrigierteLfNrVordruck(Unterfallart const& ufa,
                                                                  Veranlagungszeitraum const& vz,
                                                                  std::string const& feldkennung,
                                                                  std::uint32_t lfNrVordruck,
                                                                  std::string const& vordruckName);

    /// @name The rule sets between which `getKorrigierteLfNrVordruck` chooses
    /// @{
    [[nodiscard]] static std::uint32_t korrigiereLfNrVordruckEst(Veranlagungszeitraum const& vz,
                                                                 std::string const& feldkennung,
                                                                 std::uint32_t lfNrVordruck,
                                                                 std::string const& vordruckName);
    [[nodiscard]] static std::uint32_t korrigiereLfNrVordruckGewstZ(
        Veranlagungszeitraum const& vz, std::string const& feldkennung, std::uint32_t lfNrVordruck,
        std::string const& vordruckName);
    [[nodiscard]] static std::uint32_t korrigiereLfNrVordruckEuer(Veranlagungszeitraum const& vz,
                                                                  std::string const& feldkennung,
                                                                  std::uint32_t lfNrVordruck,
                                                                  std::string const& vordruckName);
    [[nodiscard]] static std::uint32_t korrigiereLfNrVordruckKst(Veranlagungszeitraum const& vz,
                                                                 std::string const& feldkennung,
                                                                 std::uint32_t lfNrVordruck,
                                                                 std::string const& vordruckName);
    /// The split forms, which income tax and corporation tax share.
    [[nodiscard]] static std::uint32_t korrigiereLfNrGeteilteVordruckEst(
        Veranlagungszeitraum const& vz, std::string const& feldkennung, std::uint32_t lfNrVordruck,
        std::string const& vordruckName);
    /// @}

    /// Empties the three parts of the field number in `meta` where the form does not show them: on
    /// lines other than the first and the record's own, and on further copies of some forms.
    static void korrigiereKennzahlenZuordnung(Unterfallart const& ufa,
                                              Veranlagungszeitraum const& vz,
                                              std::string const& feldkennung,
                                              std::uint32_t lfNrVordruck, std::uint32_t zeile,
                                              std::string const& vordruckName,
                                              data::KennzahlMetaInformation& meta);

    /// @name The rule sets between which `korrigiereKennzahlenZuordnung` chooses
    /// @{
    static void korrigiereKennzahlenZuordnungEst(Veranlagungszeitraum const& vz,
                                                 std::string const& feldkennung,
                                                 std::uint32_t lfNrVordruck, std::uint32_t zeile,
                                                 std::string const& vordruckName,
                                                 data::KennzahlMetaInformation& meta);
    static void korrigiereKennzahlenZuordnungGewst(Veranlagungszeitraum const& vz,
                                                   std::string const& feldkennung,
                                                   std::uint32_t lfNrVordruck, std::uint32_t zeile,
                                                   std::string const& vordruckName,
                                                   data::KennzahlMetaInformation& meta);
    static void korrigiereKennzahlenZuordnungGewstZ(Veranlagungszeitraum const& vz,
                                                    std::string const& feldkennung,
                                                    std::uint32_t lfNrVordruck, std::uint32_t zeile,
                                                    std::string const& vordruckName,
                                                    data::KennzahlMetaInformation& meta);
    static void korrigiereKennzahlenZuordnungUst(Veranlagungszeitraum const& vz,
                                                 std::string const& feldkennung,
                                                 std::uint32_t lfNrVordruck, std::uint32_t zeile,
                                                 std::string const& vordruckName,
                                                 data::KennzahlMetaInformation& meta);
    static void korrigiereKennzahlenZuordnungEuer(Veranlagungszeitraum const& vz,
                                                  std::string const& feldkennung,
                                                  std::uint32_t lfNrVordruck, std::uint32_t zeile,
                                                  std::string const& vordruckName,
                                                  data::KennzahlMetaInformation& meta);
    static void korrigiereKennzahlenZuordnungKst(Veranlagungszeitraum const& vz,
                                                 std::string const& feldkennung,
                                                 std::uint32_t lfNrVordruck, std::uint32_t zeile,
                                                 std::string const& vordruckName,
                                                 data::KennzahlMetaInformation& meta);
    /// The split forms, which income tax and corporation tax share.
    static void korrigiereKennzahlenZuordnungEstGeteilteVordrucke(
        Veranlagungszeitraum const& vz, std::string const& feldkennung, std::uint32_t lfNrVordruck,
        std::uint32_t zeile, std::string const& vordruckName, data::KennzahlMetaInformation& meta);
    /// @}
};

}  // namespace zelk::print
