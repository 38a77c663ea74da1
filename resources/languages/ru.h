#pragma once
// Russian.
#include "resources/languages/ui_texts.h"

namespace languages {

inline constexpr UiTexts kRussian{
    .startButton = "Запуск",
    .newButton = "Добавить",
    .newButtonTip = "Добавить учётную запись для быстрого переключения",
    .aboutButton = "Автор",
    .accountSelectorName = "Учётная запись Steam",
    .nicknamePrefix = "Имя профиля: ",
    .lastLoginPrefix = "Последний вход: ",
    .loginDateFormat = nullptr,
    .failedTitle = "Ошибка",
    .steamFolderUnreadable = "Не удалось прочитать папку Steam.",
    .loginFileUnusable = "Не удалось прочитать данные / На этом компьютере нет доступных учётных записей.",
    .noAccountTitle = "Нет учётных записей",
    .noAccountText = "Учётных записей нет: нажмите «Добавить» и один раз войдите в Steam.",
    .stillRunningTitle = "Steam ещё работает",
    .stillRunningText = "Сначала выйдите из Steam.",
    .writeFailedTitle = "Ошибка записи",
    .startFailedTitle = "Ошибка запуска",
    .startFailedText = "Не удалось запустить Steam. Запустите его вручную.",
    .newAccountPrompt =
        "Введите имя учётной записи Steam --> войдите в Steam как обычно --> выйдите из "
        "Steam --> снова запустите Qorvix",
    .newAccountTitle = "Учётная запись Steam",
    .inputBoxOk = "&ОК",
    .inputBoxCancel = "О&тмена",
    .messageBoxTitle = "Сообщение",
    .messageBoxOk = "ОК",
    .newButtonWidth = 64,
    .aboutButtonWidth = 48,
    .lastLoginLabelWidth = 200,
    .switchCheckTitle = "Steam может не войти автоматически",
    .needsPasswordText =
        "Steam не сохранил вход для этой учётной записи и спросит пароль. При входе отметьте «Запомнить меня».",
    .showsPickerText =
        "Steam настроен при каждом запуске спрашивать, какую учётную запись использовать, и остановится на выборе. Выберите там эту учётную запись.",
    .asksOfflineText =
        "Эта учётная запись настроена на автономный режим, и Steam сначала спросит, запускаться ли без сети. Чтобы это отключить, выберите в меню Steam «Войти в сеть».",
    .switchCheckGoOn = "Продолжить",
    .switchCheckCancel = "Отмена",
    .unknownAccountText =
        "Steam не сохранил вход для «{}» (на этом компьютере под таким именем не входили) и спросит пароль. Проверьте имя, прежде чем продолжить.",
    .accountOptionUsage =
        "Чтобы переключаться на учётную запись с ярлыка, запустите Qorvix, указав имя учётной записи первым:\nqorvix --account ИМЯ\nЗа ним можно указать параметры запуска Steam, например:\nqorvix --account ИМЯ -applaunch 440",
};

}  // namespace languages
