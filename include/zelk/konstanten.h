#pragma once

/// @file
/// The constants that the library shares with its callers. They are ready before any static object
/// that is defined after this header has been included.

#include <string>

#include <zelk/Unterfallart.h>

namespace zelk {

inline std::string const kLeererText;
inline std::string const kVersionClientNichtAngegeben{"VERSIONCLIENT_NICHT_ANGEGEBEN"};
inline std::string const kNeunNullen{"000000000"};
inline std::string const kNeunLeerzeichen{"         "};
inline std::string const kKennung00200{"00200"};
inline std::string const kVzUnabhaengig{"VZ_UNABHAENGIG"};

/// Joins the texts of a check result.
inline std::string const kTrennzeichen{"|"};

/// The sub-cases, the numbered ones named after their data kind.
namespace unterfallart {

inline Unterfallart const kESt{10};
inline Unterfallart const kEStBeschraenkt{12};
inline Unterfallart const kUSt{50};
inline Unterfallart const kGewSt{20};
inline Unterfallart const kGewStZ{21};
inline Unterfallart const kUStVA{58};
inline Unterfallart const kAnmeldung57{57};
inline Unterfallart const kLStA{64};
inline Unterfallart const kLStB{"LSTB"};
inline Unterfallart const kProtokollAnforderung{"ProtokollAnforderung"};
inline Unterfallart const kKontoabfrage{"Kontoabfrage"};
inline Unterfallart const kRegistrierung{"Registrierung"};
inline Unterfallart const kAntraegeUndRechte{"AntraegeUndRechte"};
inline Unterfallart const kAntraegeRechteLoeschen{"AntraegeRechteLoeschen"};
inline Unterfallart const kKSt30{30};
inline Unterfallart const kKSt31{31};
inline Unterfallart const kKSt32{32};
inline Unterfallart const kKSt33{33};
inline Unterfallart const kFEIN90{90};
inline Unterfallart const kFEIN95{95};
inline Unterfallart const kEUER{77};
inline Unterfallart const kKapEStA{"KapEStA"};
inline Unterfallart const kKapEStInvStG{"KapEStInvStG"};
inline Unterfallart const kBilanz50{"Bilanz_5_0"};
inline Unterfallart const kBilanz51{"Bilanz_5_1"};
inline Unterfallart const kZMDO{"ZMDO"};
inline Unterfallart const k34a{13};
inline Unterfallart const kQuendaErklaerungDaten{"QuendaErklaerungDaten"};
inline Unterfallart const kQuendaFTDaten{"QuendaFTDaten"};
inline Unterfallart const kQuendaLohn2Daten{"QuendaLohn2Daten"};
inline Unterfallart const kDUeAnmelden{"DUeAnmelden"};
inline Unterfallart const kDUeAbmelden{"DUeAbmelden"};
inline Unterfallart const kDUeUmmelden{"DUeUmmelden"};
inline Unterfallart const kVV{"VV"};
inline Unterfallart const kZD{"ZD"};
inline Unterfallart const kLohnersatzleistung{"Lohnersatzleistung"};
inline Unterfallart const kZuwendungsbestaetigung{"Zuwendungsbestaetigung"};
inline Unterfallart const kQuendaKMVDaten{"QuendaKMVDaten"};

}  // namespace unterfallart

/// The procedures.
namespace verfahren {

inline std::string const kExtern{"QuendaExtern"};
inline std::string const kLohn{"QuendaLohn"};
inline std::string const kAnmeldung{"QuendaAnmeldung"};
inline std::string const kErklaerung{"QuendaErklaerung"};
inline std::string const kKapESt{"QuendaKapESt"};
inline std::string const kBilanz{"QuendaBilanz"};
inline std::string const kDatenabholung{"QuendaDatenabholung"};
inline std::string const kFT{"QuendaFT"};
inline std::string const kFTintern{"QuendaFTintern"};
inline std::string const kLohn2{"QuendaLohn2"};
inline std::string const kKontoabfrage{"QuendaKontoabfrage"};
inline std::string const kKMV{"QuendaKMV"};
inline std::string const kUnbekannt{"UNBEKANNT"};

}  // namespace verfahren
}  // namespace zelk
