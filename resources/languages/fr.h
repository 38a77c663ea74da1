#pragma once
// French (a no-break space, U+00A0, before a colon, a semicolon, a question
// or exclamation mark and a closing guillemet, and after an opening one, as
// French typography has it: a plain one would let the mark wrap alone onto a
// line of its own).
#include "resources/languages/ui_texts.h"

namespace languages {

inline constexpr UiTexts kFrench{
    .startButton = "Lancer",
    .newButton = "Ajouter",
    .newButtonTip = "Ajouter un compte pour changer rapidement",
    .aboutButton = "À propos",
    .accountSelectorName = "Compte Steam",
    .nicknamePrefix = "Pseudo\u00A0: ",
    .lastLoginPrefix = "Dernière connexion\u00A0: ",
    .loginDateFormat = nullptr,
    .failedTitle = "Échec",
    .steamFolderUnreadable = "Impossible de lire le dossier de Steam.",
    .loginFileUnusable = "Impossible de lire les données des comptes / Aucun compte utilisable sur ce PC.",
    .noAccountTitle = "Aucun compte",
    .noAccountText =
        "Aucun compte pour l’instant\u00A0: cliquez sur «\u00A0Ajouter\u00A0» et connectez-vous une fois à Steam.",
    .stillRunningTitle = "Steam est toujours en cours d’exécution",
    .stillRunningText = "Quittez d’abord Steam.",
    .writeFailedTitle = "Échec de l’écriture",
    .startFailedTitle = "Échec du démarrage",
    .startFailedText = "Impossible de démarrer Steam. Démarrez-le vous-même.",
    .newAccountPrompt =
        "Entrez le nom du compte Steam --> connectez-vous à Steam comme d’habitude --> quittez "
        "Steam --> relancez Qorvix",
    .newAccountTitle = "Compte Steam",
    .inputBoxOk = "&OK",
    .inputBoxCancel = "&Annuler",
    .messageBoxTitle = "Information",
    .messageBoxOk = "OK",
    .newButtonWidth = 48,
    .aboutButtonWidth = 58,
    .lastLoginLabelWidth = 200,
    .switchCheckTitle = "Steam risque de ne pas se connecter seul",
    .needsPasswordText =
        "Steam n’a pas enregistré les identifiants de ce compte et demandera son mot de passe. Cochez «\u00A0Se souvenir de moi\u00A0» en vous connectant.",
    .showsPickerText =
        "Steam est réglé pour demander le compte à utiliser à chaque lancement\u00A0: il s’arrêtera sur la liste des comptes. Choisissez-y ce compte.",
    .asksOfflineText =
        "Ce compte est réglé pour démarrer hors ligne\u00A0: Steam posera d’abord la question. Pour l’éviter, choisissez Steam > Passer en ligne.",
    .switchCheckGoOn = "Continuer",
    .switchCheckCancel = "Annuler",
    .unknownAccountText =
        "Steam n’a pas enregistré les identifiants de «\u00A0{}\u00A0» (aucun compte de ce nom ne s’est connecté sur ce PC) et demandera son mot de passe. Vérifiez le nom avant de continuer.",
    .accountOptionUsage =
        "Pour passer à un compte depuis un raccourci, lancez Qorvix avec le nom du compte en premier\u00A0:\nqorvix --account NOM\nDes options de lancement de Steam peuvent suivre, par exemple\u00A0:\nqorvix --account NOM -applaunch 440",
};

}  // namespace languages
