#pragma once

/// @file
/// The Anlage Imkerei, a form for beekeepers. It is made up, and so are its fields and rules: no
/// tax office knows it.

#include <cstdint>
#include <memory>

#include <zelk/plugin/ZElKPlugin.h>

namespace imkerei {

inline constexpr std::int32_t kUnterfallart = 10;
inline constexpr std::int32_t kJahr = 2011;

// The first sheet describes the business.
inline constexpr char const* kName = "9900101";
inline constexpr char const* kBetriebsform = "9900102";
inline constexpr char const* kGruendung = "9900103";
inline constexpr char const* kSaison = "9900104";
inline constexpr char const* kKleinunternehmer = "9900105";
inline constexpr char const* kVerkauf = "9900106";  ///< one line for each sale
inline constexpr char const* kSumme = "9900107";
inline constexpr char const* kAusgaben = "9900108";
inline constexpr char const* kErstattung = "9900109";
inline constexpr char const* kIban = "9900110";

// The second has a sub-area for each apiary.
inline constexpr char const* kStandort = "9900201";
inline constexpr char const* kVoelker = "9900202";

inline constexpr char const* kLiebhaberei = "Liebhaberei";  ///< a value of `kBetriebsform`

std::unique_ptr<zelk::service::FeldInfoDatenService> neueFeldInfo();
std::unique_ptr<zelk::service::IXPathMappingService> neuePfade();
std::unique_ptr<zelk::service::DatensatzReaderService> neuerLeser();
std::unique_ptr<zelk::service::ValidierungsService> neueRegeln();

}  // namespace imkerei
