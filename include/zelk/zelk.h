#pragma once

/// @file
/// The whole interface, for a host or a plug-in. All its texts are ISO-8859-15.
///
/// The headers stand under the folder that builds them, lowest first. Nothing includes from a
/// later folder; the lint script takes the order from here.

// platform/util: logger, settings, safe integer, texts, files and versions
#include <zelk/util/Date.h>
#include <zelk/util/Einstellungen.h>
#include <zelk/util/Files.h>
#include <zelk/util/GUIService.h>
#include <zelk/util/Latin9.h>
#include <zelk/util/Logger.h>
#include <zelk/util/ObjectLifetimeManager.h>
#include <zelk/util/Random.h>
#include <zelk/util/Service.h>
#include <zelk/util/SharedLib.h>
#include <zelk/util/Text.h>
#include <zelk/util/ZElKVersion.h>
#include <zelk/util/ZelkException.h>
#include <zelk/util/ZelkSafeInt.h>
#include <zelk/util/ZelkSystemInformation.h>
#include <zelk/util/fehlercode.h>
#include <zelk/util/threeWay.h>

// platform/plugin: the plug-ins, their interfaces and their loader
#include <zelk/plugin/Bedingung.h>
#include <zelk/plugin/DatensatzReaderService.h>
#include <zelk/plugin/Erweiterungen.h>
#include <zelk/plugin/FeldInfoDatenService.h>
#include <zelk/plugin/FinanzamtsDatenService.h>
#include <zelk/plugin/IXPathMappingService.h>
#include <zelk/plugin/ValidierungsService.h>
#include <zelk/plugin/ZElKErweiterungsManager.h>
#include <zelk/plugin/ZElKPlugin.h>
#include <zelk/plugin/ZElKPluginManager.h>
#include <zelk/plugin/fwd.h>

// core: value types, records, catalogues and the runtime context
#include <zelk/DatenLieferant.h>
#include <zelk/FeldSchluessel.h>
#include <zelk/FeldSchluesselListe.h>
#include <zelk/PipeSeparatedList.h>
#include <zelk/PruefErgebnisId.h>
#include <zelk/QuendaDatensatzV07.h>
#include <zelk/RegelId.h>
#include <zelk/SecurityProvider.h>
#include <zelk/Unterfallart.h>
#include <zelk/Veranlagungszeitraum.h>
#include <zelk/VerfahrenTraits.h>
#include <zelk/VordruckId.h>
#include <zelk/ZElKRichtlinien.h>
#include <zelk/ZelkNumber.h>
#include <zelk/common/Bundesland.h>
#include <zelk/common/Finanzamt.h>
#include <zelk/common/Formular.h>
#include <zelk/common/LaenderListe.h>
#include <zelk/common/QTID.h>
#include <zelk/common/ZelkHashmap.h>
#include <zelk/common/ZelkRuntime.h>
#include <zelk/common/hash.h>
#include <zelk/data/AuswahllistenInformation.h>
#include <zelk/data/KennzahlMetaInformation.h>
#include <zelk/exception/InvalidFormatException.h>
#include <zelk/exception/ZelkIllegalStateException.h>
#include <zelk/kataloge.h>
#include <zelk/konstanten.h>
#include <zelk/predicates.h>
#include <zelk/print/DruckVorlagenInformation.h>
#include <zelk/zelkbasis/FeldFormat.h>

// refdata: compiled-in tables
#include <zelk/finanzamtslisten.h>
#include <zelk/service/FehlertextDatenService.h>

// formats: field formats, validators and identifier checks
#include <zelk/pruefungen.h>
#include <zelk/steuernummern.h>
#include <zelk/zelkbasis/BICPruefer.h>
#include <zelk/zelkbasis/FeldFormatDatum.h>
#include <zelk/zelkbasis/FeldFormatDatumBereich.h>
#include <zelk/zelkbasis/FeldFormatEnumeration.h>
#include <zelk/zelkbasis/FeldFormatJa.h>
#include <zelk/zelkbasis/FeldFormatString.h>
#include <zelk/zelkbasis/FeldFormatValidator.h>
#include <zelk/zelkbasis/FeldFormatVordefiniert.h>
#include <zelk/zelkbasis/FeldFormatZahl.h>
#include <zelk/zelkbasis/IBANPruefer.h>
#include <zelk/zelkbasis/SteuernummerFormat.h>
#include <zelk/zelkbasis/checkSteuerID.h>
#include <zelk/zelkbasis/formatprobleme.h>

// services: the service factory and its services
#include <zelk/InvalidXPathSyntaxException.h>
#include <zelk/ZElKPrintXMLService.h>
#include <zelk/common/XPathMapper.h>
#include <zelk/print/KennzahlHelper.h>
#include <zelk/service/Geliehen.h>
#include <zelk/service/ZElKDatensatzReaderService.h>
#include <zelk/service/ZElKFehlerTextDatenService.h>
#include <zelk/service/ZElKFinanzamtsDatenService.h>
#include <zelk/service/ZElKMasterDatenService.h>
#include <zelk/service/ZElKMasterValidierungsService.h>
#include <zelk/service/ZElKServiceFactory.h>
#include <zelk/service/ZElKUfaVzDatenService.h>

// casedata: the store of field values, the cases, their factory and their list
#include <zelk/SteuerFallFeldObjektIterator.h>
#include <zelk/SteuerFallFeldWerte.h>
#include <zelk/SteuerFallFeldWerteImpl.h>
#include <zelk/SteuerFallFeldWerteMem.h>
#include <zelk/SteuerFallId.h>
#include <zelk/data/SteuerfallAllocator.h>
#include <zelk/data/SteuerfallListe.h>
#include <zelk/data/ZElKAnmeldeSteuerFall.h>
#include <zelk/data/ZElKErklSteuerFall.h>
#include <zelk/data/ZElKSteuerFallBase.h>
#include <zelk/data/ZElKSteuerFallFactory.h>
#include <zelk/data/ZelkAnmeldeSteuerfallImpl.h>
#include <zelk/data/ZelkErklSteuerfallMem.h>

// validation: the check result, the checks and aggregation
#include <zelk/PruefErgebnis.h>
#include <zelk/aggregation.h>
#include <zelk/service/ZElKMasterValidierungsServiceImpl.h>
#include <zelk/service/ZElKUfaVzValidierungsService.h>
#include <zelk/zelkbasis/VorsatzPruefer.h>

// diagnostics: system check and versions
#include <zelk/basis/systemCheck.h>
#include <zelk/bibliotheksversion.h>
#include <zelk/komponenten.h>
#include <zelk/versionen.h>
