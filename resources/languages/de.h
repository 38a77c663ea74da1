#pragma once
// German.
#include "resources/languages/ui_texts.h"

namespace languages {

inline constexpr UiTexts kGerman{
    .startButton = "Starten",
    .newButton = "Neu",
    .newButtonTip = "Konto zum schnellen Wechseln hinzufügen",
    .aboutButton = "Info",
    .accountSelectorName = "Steam-Konto",
    .nicknamePrefix = "Anzeigename: ",
    .lastLoginPrefix = "Letzte Anmeldung: ",
    .loginDateFormat = nullptr,
    .failedTitle = "Fehler",
    .steamFolderUnreadable = "Der Steam-Ordner kann nicht gelesen werden.",
    .loginFileUnusable = "Die Kontodaten können nicht gelesen werden / Kein verwendbares Konto auf diesem PC.",
    .noAccountTitle = "Kein Konto",
    .noAccountText = "Noch kein Konto: Klicken Sie auf „Neu“ und melden Sie sich einmal bei Steam an.",
    .stillRunningTitle = "Steam wird noch ausgeführt",
    .stillRunningText = "Beenden Sie zuerst Steam.",
    .writeFailedTitle = "Schreiben fehlgeschlagen",
    .startFailedTitle = "Start fehlgeschlagen",
    .startFailedText = "Steam kann nicht gestartet werden. Starten Sie Steam bitte selbst.",
    .newAccountPrompt =
        "Steam-Kontoname eingeben --> wie gewohnt bei Steam anmelden --> Steam beenden --> "
        "Qorvix erneut starten",
    .newAccountTitle = "Steam-Konto eingeben",
    .inputBoxOk = "&OK",
    .inputBoxCancel = "&Abbrechen",
    .messageBoxTitle = "Hinweis",
    .messageBoxOk = "OK",
    .newButtonWidth = 40,
    .aboutButtonWidth = 40,
    .lastLoginLabelWidth = 200,
    .switchCheckTitle = "Steam meldet sich möglicherweise nicht automatisch an",
    .needsPasswordText =
        "Steam hat für dieses Konto keine gespeicherte Anmeldung und fragt nach dem Passwort. Aktivieren Sie beim Anmelden „Angemeldet bleiben“.",
    .showsPickerText =
        "Steam fragt bei jedem Start, welches Konto verwendet werden soll, und wartet in der Kontoauswahl. Wählen Sie dort dieses Konto.",
    .asksOfflineText =
        "Dieses Konto startet im Offlinemodus, daher fragt Steam zuerst nach. Um das abzustellen, wählen Sie in Steam „Steam > Online gehen“.",
    .switchCheckGoOn = "Weiter",
    .switchCheckCancel = "Abbrechen",
    .unknownAccountText =
        "Steam hat für „{}“ keine gespeicherte Anmeldung (mit diesem Namen wurde auf diesem PC noch nie angemeldet) und fragt nach dem Passwort. Prüfen Sie den Namen, bevor Sie fortfahren.",
    .accountOptionUsage =
        "Um über eine Verknüpfung zu einem Konto zu wechseln, starten Sie Qorvix mit dem Kontonamen an erster Stelle:\nqorvix --account KONTONAME\nDanach können Startoptionen für Steam folgen, zum Beispiel:\nqorvix --account KONTONAME -applaunch 440",
};

}  // namespace languages
