#pragma once

/// @file
/// The procedures, operations and data kinds of a filing, and which of them belong to a sub-case.
///
/// Names are compared exactly, and what a catalogue does not hold is answered with its
/// `kUnbekannt`. Every reference stays valid until the process ends. Safe from any thread.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <zelk/Unterfallart.h>
#include <zelk/basis/export.h>
#include <zelk/konstanten.h>

namespace zelk {

/// The operations.
namespace vorgang {

inline std::string const kSendSig{"send-Sig"};
inline std::string const kSendAuth{"send-Auth"};
inline std::string const kSendAuthPart{"send-Auth-Part"};
inline std::string const kSendAuthOffline{"send-Auth-Offline"};
inline std::string const kSendAuthOfflinePart{"send-Auth-Offline-Part"};
inline std::string const kSendNoSig{"send-NoSig"};
inline std::string const kSendNoSigOffline{"send-NoSig-Offline"};
inline std::string const kSendNoSigOfflinePart{"send-NoSig-Offline-Part"};
inline std::string const kEomExport{"eom-export"};
inline std::string const kExport{"export"};
inline std::string const kUnbekannt{"UNBEKANNT"};

}  // namespace vorgang

/// The data kinds.
namespace datenart {

inline std::string const kESt{"ESt"};
inline std::string const kEStBeschraenkt{"EStbeschraenkt"};
inline std::string const kUSt{"USt"};
inline std::string const kGSt{"GSt"};
inline std::string const kGewSt{"GewSt"};
inline std::string const kGewStZ{"GewStZ"};
inline std::string const kKSt{"KSt"};
inline std::string const kFEIN{"FEIN"};
inline std::string const kEUER{"EUER"};
inline std::string const k34a{"34a"};
inline std::string const kUStVA{"UStVA"};
inline std::string const kLStA{"LStA"};
inline std::string const kLStB{"LStB"};
inline std::string const kProtokollAnforderung{"ProtokollAnforderung"};
inline std::string const kKFZD{"KFZD"};
inline std::string const kVVAM{"VVAM"};
inline std::string const kKontoabfrage{"Kontoabfrage"};
inline std::string const kRegistrierung{"Registrierung"};
inline std::string const kAntraegeUndRechte{"AntraegeUndRechte"};
inline std::string const kAntraegeRechteLoeschen{"AntraegeRechteLoeschen"};
inline std::string const kQuendaLohn2Daten{"QuendaLohn2Daten"};
inline std::string const kDUeAnmelden{"DUeAnmelden"};
inline std::string const kDUeAbmelden{"DUeAbmelden"};
inline std::string const kDUeUmmelden{"DUeUmmelden"};
inline std::string const kKapEStA{"KapEStA"};
inline std::string const kKapEStInvStG{"KapEStInvStG"};
inline std::string const kBilanz{"Bilanz"};
inline std::string const kQuendaFTDaten{"QuendaFTDaten"};
inline std::string const kZMDO{"ZMDO"};
inline std::string const kQuendaErklaerungDaten{"QuendaErklaerungDaten"};
inline std::string const kLohnersatzleistung{"Lohnersatzleistung"};
inline std::string const kZuwendungsbestaetigung{"Zuwendungsbestaetigung"};
inline std::string const kQuendaKMVDaten{"QuendaKMVDaten"};
inline std::string const kUnbekannt{"UNBEKANNT"};

}  // namespace datenart

[[nodiscard]] ZELKBASIS_EXPORT std::vector<std::string> const& getUnterstuetzteVerfahren();
[[nodiscard]] ZELKBASIS_EXPORT std::string const& getVerfahrenFromString(std::string_view name);
[[nodiscard]] ZELKBASIS_EXPORT std::string const& getVerfahrenForUnterfallart(
    Unterfallart const& ufa);

[[nodiscard]] ZELKBASIS_EXPORT std::vector<std::string> const& getUnterstuetzteVorgaenge();
[[nodiscard]] ZELKBASIS_EXPORT std::string const& getVorgangFromString(std::string_view name);

[[nodiscard]] ZELKBASIS_EXPORT std::vector<std::string> const& getUnterstuetzeDatenarten();
[[nodiscard]] ZELKBASIS_EXPORT std::string const& getDatenartFromString(std::string_view name);
[[nodiscard]] ZELKBASIS_EXPORT std::string const& getDatenartForUnterfallart(
    Unterfallart const& ufa);

/// Whether the test marker of a case's header means a real case.
/// @param nullErlaubt whether a single "0" does so as well.
[[nodiscard]] ZELKBASIS_EXPORT bool istEchtfall(std::string_view testmerker, bool nullErlaubt);

/// @return 1 for a real case, 0 for a known test marker, -1 for anything else.
[[nodiscard]] ZELKBASIS_EXPORT std::int16_t istValidTestmerker(std::string_view testmerker,
                                                               bool nullErlaubt);

namespace zelkbasis {

/// The short random text that each new declaration case carries.
[[nodiscard]] ZELKBASIS_EXPORT std::string generiereVanonummer();

/// A copy of what `getVerfahrenFromString` answers.
[[nodiscard]] ZELKBASIS_EXPORT std::string verfahrenString2VerfahrenEnum(std::string_view name);

/// Whether the name begins with "send-Auth".
[[nodiscard]] ZELKBASIS_EXPORT bool istVorgangAuthentifiziert(std::string_view name);

/// The operations without "send-Sig".
[[nodiscard]] ZELKBASIS_EXPORT std::vector<std::string> const& getUnterstuetzteVorgaenge();

}  // namespace zelkbasis
}  // namespace zelk
