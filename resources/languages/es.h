#pragma once
// Spanish.
#include "resources/languages/ui_texts.h"

namespace languages {

inline constexpr UiTexts kSpanish{
    .startButton = "Iniciar",
    .newButton = "Nueva",
    .newButtonTip = "Añadir una cuenta para cambiar a ella rápidamente",
    .aboutButton = "Acerca de",
    .accountSelectorName = "Cuenta de Steam",
    .nicknamePrefix = "Apodo: ",
    .lastLoginPrefix = "Última sesión: ",
    .loginDateFormat = nullptr,
    .failedTitle = "Error",
    .steamFolderUnreadable = "No se puede leer la carpeta de Steam.",
    .loginFileUnusable =
        "No se pueden leer los datos de las cuentas / No hay ninguna cuenta utilizable en este equipo.",
    .noAccountTitle = "Ninguna cuenta",
    .noAccountText = "Todavía no hay cuentas: haga clic en Nueva e inicie sesión en Steam una vez.",
    .stillRunningTitle = "Steam sigue en ejecución",
    .stillRunningText = "Salga de Steam primero.",
    .writeFailedTitle = "Error de escritura",
    .startFailedTitle = "Error al iniciar",
    .startFailedText = "No se pudo iniciar Steam. Inícielo manualmente.",
    .newAccountPrompt =
        "Escriba el nombre de la cuenta de Steam --> inicie sesión en Steam como siempre --> "
        "salga de Steam --> vuelva a ejecutar Qorvix",
    .newAccountTitle = "Cuenta de Steam",
    .inputBoxOk = "&Aceptar",
    .inputBoxCancel = "&Cancelar",
    .messageBoxTitle = "Aviso",
    .messageBoxOk = "Aceptar",
    .newButtonWidth = 48,
    .aboutButtonWidth = 64,
    .lastLoginLabelWidth = 160,
    .switchCheckTitle = "Puede que Steam no inicie sesión automáticamente",
    .needsPasswordText =
        "Steam no tiene guardado el inicio de sesión de esta cuenta y pedirá la contraseña. Marque «Recordarme» al iniciar sesión.",
    .showsPickerText =
        "Steam está configurado para preguntar qué cuenta usar cada vez que se inicie, así que se detendrá en la lista de cuentas. Elija allí esta cuenta.",
    .asksOfflineText =
        "Esta cuenta está configurada para iniciarse sin conexión, así que Steam preguntará primero. Para evitarlo, elija Steam > Pasar a modo conectado.",
    .switchCheckGoOn = "Continuar",
    .switchCheckCancel = "Cancelar",
    .unknownAccountText =
        "Steam no tiene guardado el inicio de sesión de «{}» (nadie ha iniciado sesión con ese nombre en este equipo) y pedirá la contraseña. Compruebe el nombre antes de continuar.",
    .accountOptionUsage =
        "Para cambiar a una cuenta desde un acceso directo, inicie Qorvix con el nombre de la cuenta en primer lugar:\nqorvix --account NOMBRE\nDetrás pueden ir opciones de inicio de Steam, por ejemplo:\nqorvix --account NOMBRE -applaunch 440",
};

}  // namespace languages
