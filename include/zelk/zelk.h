#pragma once

/// @file
/// Everything that a host program needs. All texts at this interface are ISO-8859-15.

#include <zelk/FeldSchluessel.h>
#include <zelk/FeldSchluesselListe.h>
#include <zelk/PruefErgebnisId.h>
#include <zelk/RegelId.h>
#include <zelk/Unterfallart.h>
#include <zelk/Veranlagungszeitraum.h>
#include <zelk/VordruckId.h>
#include <zelk/ZelkNumber.h>
#include <zelk/common/Bundesland.h>
#include <zelk/common/Finanzamt.h>
#include <zelk/common/Formular.h>
#include <zelk/common/QTID.h>
#include <zelk/common/hash.h>
#include <zelk/data/AuswahllistenInformation.h>
#include <zelk/data/KennzahlMetaInformation.h>
#include <zelk/exception/InvalidFormatException.h>
#include <zelk/exception/ZelkIllegalStateException.h>
#include <zelk/finanzamtslisten.h>
#include <zelk/konstanten.h>
#include <zelk/plugin/ZElKErweiterungsManager.h>
#include <zelk/predicates.h>
#include <zelk/print/DruckVorlagenInformation.h>
#include <zelk/util/Date.h>
#include <zelk/util/Einstellungen.h>
#include <zelk/util/GUIService.h>
#include <zelk/util/Latin9.h>
#include <zelk/util/Logger.h>
#include <zelk/util/ZelkSafeInt.h>
#include <zelk/zelkbasis/FeldFormat.h>
