/*
 * Supplies the texts that only the Linux edition shows, as one constant LinuxTexts table per
 * language, and LinuxTextsFor, which maps a Language value to its table. Each table is an inline
 * constexpr aggregate of pointers to UTF-8 string literals. It is built at compile time and shared
 * by every translation unit that includes this header, and a reference to it stays valid for the
 * whole run. A caller picks the table for the display language and reads only the fields it needs.
 * A failed write's title and the cancel button's label come from the same language's UiTexts, so
 * one dialog draws on both tables.
 */
#pragma once
// The texts only the Linux edition shows, in every language the window
// speaks: its refusals in the Steam Deck's Game Mode and when started from
// Steam, and its failed write of registry.vdf. Kept apart from UiTexts so
// that the Windows program carries none of them. UTF-8; the same typography as each language's UiTexts table.
#include "resources/languages/languages.h"

// Plain aggregate of eight text pointers, filled by designated initializers in declaration order.
// Every table below sets all eight, so none of them is null. A new field has to be added to each
// of the ten tables, because a table that leaves it out still compiles, with a null pointer in its
// place.
struct LinuxTexts {
  // The refusal in the Steam Deck's Game Mode (a gamescope session), where
  // Steam switches accounts itself.
  const char* gameModeTitle;
  // The body under gameModeTitle; it tells the user where to switch accounts instead, because the
  // program refuses to switch in this session.
  const char* gameModeText;
  // The refusal when Steam started Qorvix (added to Steam as a non-Steam
  // game): Steam's shutdown would end Qorvix in the middle of the switch.
  const char* steamLaunchTitle;
  // The body under steamLaunchTitle; it tells the user to start the program from the application
  // menu instead.
  const char* steamLaunchText;
  // A failed write of AutoLoginUser, which lives in registry.vdf in Steam's
  // folder here, not in the registry that WindowsTexts::writeFailedText names; the
  // title is UiTexts::writeFailedTitle.
  const char* writeFailedText;
  // The question when Steam, asked to exit, is still closing after the
  // shutdown wait (a cloud sync, a download, a game closing): wait on, or
  // cancel (UiTexts::switchCheckCancel) and leave everything as it is.
  const char* stillClosingTitle;
  // In every table the wait choice in this text is named by the same word as stillClosingWait, and
  // the cancel choice by the label the cancel button shows. Changing either label therefore means
  // changing this text too.
  const char* stillClosingText;
  // The label of the button that goes on waiting for Steam to close; it pairs with the cancel
  // label from UiTexts in one two-button question.
  const char* stillClosingWait;
};

namespace languages {

// Simplified Chinese: puts button labels in full-width double quotes, as the zh_hans UiTexts table
// does, and writes Steam with no spaces around it.
inline constexpr LinuxTexts kSimplifiedChineseLinux{
    .gameModeTitle = "游戏模式",
    .gameModeText = "Steam处于游戏模式时，请在Steam中切换账户，或切换到桌面模式后再运行本程序。",
    .steamLaunchTitle = "由Steam启动",
    .steamLaunchText =
        "本程序由Steam启动，退出Steam时本程序也会随之关闭，切换将无法完成。请从应用程序菜单运行本程序，不要从Steam中启动。",
    .writeFailedText =
        "无法将账户数据写入Steam目录中的registry.vdf。请检查磁盘是否已满、文件是否可写，或先运行一次Steam再重试。",
    .stillClosingTitle = "Steam仍在关闭",
    .stillClosingText =
        "已请求Steam退出，但它仍在关闭，可能正在同步Steam云、完成下载或关闭游戏。选择“等待”，Steam关闭后即切换账户；选择“取消”，不做任何更改，也不再启动Steam。",
    .stillClosingWait = "等待",
};

// Traditional Chinese: sets a space on each side of Steam and puts button labels in corner
// brackets, as the zh_hant UiTexts table does.
inline constexpr LinuxTexts kTraditionalChineseLinux{
    .gameModeTitle = "遊戲模式",
    .gameModeText = "Steam 處於遊戲模式時，請在 Steam 中切換帳戶，或切換到桌面模式後再執行本程式。",
    .steamLaunchTitle = "由 Steam 啟動",
    .steamLaunchText =
        "本程式由 Steam 啟動，結束 Steam 時本程式也會隨之關閉，切換將無法完成。請從應用程式選單執行本程式，不要從 Steam 中啟動。",
    .writeFailedText =
        "無法將帳戶資料寫入 Steam 資料夾中的 registry.vdf。請檢查磁碟是否已滿、檔案是否可寫入，或先執行一次 Steam 再重試。",
    .stillClosingTitle = "Steam 仍在關閉",
    .stillClosingText =
        "已要求 Steam 結束，但它仍在關閉，可能正在同步 Steam 雲端、完成下載或關閉遊戲。選擇「等待」，Steam 關閉後即切換帳戶；選擇「取消」，不做任何變更，也不再啟動 Steam。",
    .stillClosingWait = "等待",
};

// English: the table LinuxTextsFor falls back to for any value outside its ten cases; button names
// in stillClosingText are written bare, without quotes.
inline constexpr LinuxTexts kEnglishLinux{
    .gameModeTitle = "Game Mode",
    .gameModeText = "In Game Mode, switch accounts in Steam itself, or switch to Desktop Mode and run Qorvix there.",
    .steamLaunchTitle = "Started from Steam",
    .steamLaunchText =
        "Steam started Qorvix, so closing Steam would also end Qorvix in the middle of the switch. Start Qorvix from the application menu, not from Steam.",
    .writeFailedText =
        "Cannot save the account in registry.vdf in the Steam folder. Check that the disk is not full and the file is writable, or start Steam once so that it writes the file, then try again.",
    .stillClosingTitle = "Steam is still closing",
    .stillClosingText =
        "Steam was asked to exit and is still closing: it may be syncing with Steam Cloud, finishing a download or closing a game. Choose Wait, and Qorvix switches the account as soon as Steam has closed; or Cancel, and Qorvix changes nothing and does not start Steam again.",
    .stillClosingWait = "Wait",
};

// Russian: puts button names in guillemets with no inner spaces, unlike the French table, which
// pads them with no-break spaces.
inline constexpr LinuxTexts kRussianLinux{
    .gameModeTitle = "Игровой режим",
    .gameModeText =
        "В игровом режиме переключайте учётную запись в самом Steam или перейдите в режим рабочего стола и запустите Qorvix там.",
    .steamLaunchTitle = "Запущено из Steam",
    .steamLaunchText =
        "Qorvix запущен из Steam, и при закрытии Steam он тоже закроется, не завершив переключение. Запустите Qorvix из меню приложений, а не из Steam.",
    .writeFailedText =
        "Не удалось записать учётную запись в файл registry.vdf в папке Steam. Проверьте, что диск не заполнен и файл доступен для записи, или запустите Steam один раз, чтобы он создал файл, и повторите попытку.",
    .stillClosingTitle = "Steam ещё закрывается",
    .stillClosingText =
        "Steam получил команду выхода, но ещё закрывается: возможно, идёт синхронизация со Steam Cloud, завершается загрузка или закрывается игра. Нажмите «Подождать», и Qorvix переключит учётную запись, как только Steam закроется, или «Отмена», и Qorvix ничего не изменит и не запустит Steam снова.",
    .stillClosingWait = "Подождать",
};

// Spanish: puts button names in guillemets with no inner spaces, as the Russian table does.
inline constexpr LinuxTexts kSpanishLinux{
    .gameModeTitle = "Modo de juego",
    .gameModeText =
        "En el modo de juego, cambie de cuenta en el propio Steam, o pase al modo escritorio y ejecute Qorvix allí.",
    .steamLaunchTitle = "Iniciado desde Steam",
    .steamLaunchText =
        "Steam inició Qorvix, así que al cerrarse Steam también se cerraría Qorvix en mitad del cambio. Inicie Qorvix desde el menú de aplicaciones, no desde Steam.",
    .writeFailedText =
        "No se pudo guardar la cuenta en registry.vdf, en la carpeta de Steam. Compruebe que el disco no esté lleno y que el archivo se pueda escribir, o inicie Steam una vez para que cree el archivo y vuelva a intentarlo.",
    .stillClosingTitle = "Steam aún se está cerrando",
    .stillClosingText =
        "Se pidió a Steam que se cerrara y aún se está cerrando: puede que esté sincronizando con Steam Cloud, terminando una descarga o cerrando un juego. Elija «Esperar» y Qorvix cambiará de cuenta en cuanto Steam se cierre, o «Cancelar» y Qorvix no cambiará nada ni volverá a iniciar Steam.",
    .stillClosingWait = "Esperar",
};

// Portuguese: puts button names in curly double quotes rather than guillemets.
inline constexpr LinuxTexts kPortugueseLinux{
    .gameModeTitle = "Modo de Jogo",
    .gameModeText =
        "No Modo de Jogo, troque de conta no próprio Steam, ou mude para o Modo Desktop e execute o Qorvix lá.",
    .steamLaunchTitle = "Iniciado pelo Steam",
    .steamLaunchText =
        "O Qorvix foi iniciado pelo Steam, e ao fechar o Steam o Qorvix também fecharia no meio da troca. Abra o Qorvix pelo menu de aplicativos, não pelo Steam.",
    .writeFailedText =
        "Não foi possível gravar a conta no registry.vdf da pasta do Steam. Verifique se o disco não está cheio e se o arquivo pode ser gravado, ou abra o Steam uma vez para que ele crie o arquivo e tente novamente.",
    .stillClosingTitle = "O Steam ainda está fechando",
    .stillClosingText =
        "O Steam recebeu o pedido para sair e ainda está fechando: pode estar sincronizando com o Steam Cloud, concluindo um download ou fechando um jogo. Escolha “Aguardar” e o Qorvix troca de conta assim que o Steam fechar, ou “Cancelar” e o Qorvix não altera nada nem abre o Steam de novo.",
    .stillClosingWait = "Aguardar",
};

// German: puts each button name between a low opening double mark and a high closing one.
inline constexpr LinuxTexts kGermanLinux{
    .gameModeTitle = "Spielmodus",
    .gameModeText =
        "Wechseln Sie im Spielmodus das Konto in Steam selbst, oder wechseln Sie in den Desktopmodus und starten Sie Qorvix dort.",
    .steamLaunchTitle = "Von Steam gestartet",
    .steamLaunchText =
        "Qorvix wurde von Steam gestartet und würde beim Beenden von Steam mitten im Kontowechsel mit beendet. Starten Sie Qorvix über das Anwendungsmenü, nicht über Steam.",
    .writeFailedText =
        "Das Konto kann nicht in die Datei registry.vdf im Steam-Ordner geschrieben werden. Prüfen Sie, ob der Datenträger voll ist und die Datei beschreibbar ist, oder starten Sie Steam einmal, damit es die Datei anlegt, und versuchen Sie es erneut.",
    .stillClosingTitle = "Steam wird noch beendet",
    .stillClosingText =
        "Steam wurde zum Beenden aufgefordert und wird noch beendet: Möglicherweise synchronisiert es mit der Steam Cloud, schließt einen Download ab oder beendet ein Spiel. Wählen Sie „Warten“, und Qorvix wechselt das Konto, sobald Steam beendet ist, oder „Abbrechen“, und Qorvix ändert nichts und startet Steam nicht erneut.",
    .stillClosingWait = "Warten",
};

// Japanese: names buttons in square brackets and writes a space between Steam or the program name
// and the Japanese text around it.
inline constexpr LinuxTexts kJapaneseLinux{
    .gameModeTitle = "ゲームモード",
    .gameModeText =
        "ゲームモードでは Steam 自体でアカウントを切り替えるか、デスクトップモードに切り替えてから Qorvix を実行してください。",
    .steamLaunchTitle = "Steam から起動",
    .steamLaunchText =
        "Qorvix は Steam から起動されているため、Steam の終了とともに切り替えの途中で終了してしまいます。Steam からではなく、アプリケーションメニューから Qorvix を起動してください。",
    .writeFailedText =
        "Steam フォルダーの registry.vdf にアカウントを書き込めません。ディスクに空きがあり、ファイルに書き込めるか確認するか、Steam を一度起動してファイルを作成させてから、もう一度お試しください。",
    .stillClosingTitle = "Steam を終了しています",
    .stillClosingText =
        "Steam に終了を要求しましたが、まだ終了処理中です。Steam クラウドとの同期、ダウンロードの完了、ゲームの終了などを行っている可能性があります。[待機] を選ぶと、Steam の終了後すぐにアカウントを切り替えます。[キャンセル] を選ぶと、何も変更せず、Steam も再起動しません。",
    .stillClosingWait = "待機",
};

inline constexpr LinuxTexts kFrenchLinux{
    .gameModeTitle = "Mode Jeu",
    .gameModeText =
        "En mode Jeu, changez de compte dans Steam lui-même, ou passez en mode Bureau et lancez-y Qorvix.",
    .steamLaunchTitle = "Lancé depuis Steam",
    .steamLaunchText =
        "Qorvix a été lancé depuis Steam, et la fermeture de Steam le fermerait en plein changement de compte. Lancez Qorvix depuis le menu des applications, pas depuis Steam.",
    .writeFailedText =
        "Impossible d’enregistrer le compte dans registry.vdf, dans le dossier de Steam. Vérifiez que le disque n’est pas plein et que le fichier est accessible en écriture, ou lancez Steam une fois pour qu’il crée le fichier, puis réessayez.",
    .stillClosingTitle = "Steam est encore en cours de fermeture",
    .stillClosingText =
        "Steam a reçu la demande de fermeture et se ferme encore\u00A0: il synchronise peut-être avec Steam Cloud, termine un téléchargement ou ferme un jeu. Choisissez «\u00A0Attendre\u00A0» et Qorvix changera de compte dès que Steam sera fermé, ou «\u00A0Annuler\u00A0» et Qorvix ne modifiera rien et ne relancera pas Steam.",
    .stillClosingWait = "Attendre",
};

// Korean: names buttons in square brackets like the Japanese table, and attaches particles
// directly to Steam and the program name.
inline constexpr LinuxTexts kKoreanLinux{
    .gameModeTitle = "게임 모드",
    .gameModeText =
        "게임 모드에서는 Steam에서 직접 계정을 전환하거나, 데스크톱 모드로 전환한 뒤 Qorvix를 실행하세요.",
    .steamLaunchTitle = "Steam에서 실행됨",
    .steamLaunchText =
        "Qorvix가 Steam에서 실행되어, Steam이 종료되면 계정 전환 도중에 Qorvix도 함께 종료됩니다. Steam이 아닌 애플리케이션 메뉴에서 Qorvix를 실행하세요.",
    .writeFailedText =
        "Steam 폴더의 registry.vdf에 계정을 쓸 수 없습니다. 디스크 공간이 남아 있고 파일에 쓸 수 있는지 확인하거나, Steam을 한 번 실행해 파일을 만든 뒤 다시 시도하세요.",
    .stillClosingTitle = "Steam이 아직 종료 중입니다",
    .stillClosingText =
        "Steam에 종료를 요청했지만 아직 종료 중입니다. Steam 클라우드 동기화, 다운로드 완료, 게임 종료 등을 진행 중일 수 있습니다. [대기]를 선택하면 Steam이 종료되는 즉시 계정을 전환하고, [취소]를 선택하면 아무것도 변경하지 않으며 Steam도 다시 시작하지 않습니다.",
    .stillClosingWait = "대기",
};

}  // namespace languages

// The Linux-only texts of a language, beside TextsFor's table.
constexpr const LinuxTexts& LinuxTextsFor(Language language) {
  // This switch has no default, so with every enumerator listed, a compiler warning for unhandled
  // enum values (such as -Wswitch) flags any Language added later that is not listed here.
  switch (language) {
    case Language::SimplifiedChinese: return languages::kSimplifiedChineseLinux;
    case Language::TraditionalChinese: return languages::kTraditionalChineseLinux;
    case Language::English: return languages::kEnglishLinux;
    case Language::Russian: return languages::kRussianLinux;
    case Language::Spanish: return languages::kSpanishLinux;
    case Language::Portuguese: return languages::kPortugueseLinux;
    case Language::German: return languages::kGermanLinux;
    case Language::Japanese: return languages::kJapaneseLinux;
    case Language::French: return languages::kFrenchLinux;
    case Language::Korean: return languages::kKoreanLinux;
  }
  // Reached only for a value outside the listed enumerators, such as an integer cast to Language.
  // Returning the English table here means the caller always gets a valid reference.
  return languages::kEnglishLinux;
}
