/*
 * Defines the Traditional Chinese UiTexts table, with the same 40, 40 and 160 pixel widths as the
 * Simplified Chinese table.
 */
#pragma once
// Traditional Chinese (zh-TW, zh-HK, zh-MO, zh-Hant), in Windows' Taiwan wording.
#include "resources/languages/ui_texts.h"

namespace languages {

// loginDateFormat is null, so the last-login date is shown in the user's own short date format
// rather than through a printf pattern. The {} in unknownAccountText stands for the account name
// and must stay, and the \n in accountOptionUsage split the usage into lines.
inline constexpr UiTexts kTraditionalChinese{
    .startButton = "啟動",
    .newButton = "新增",
    .newButtonTip = "新增用於快速切換的帳戶",
    .aboutButton = "關於",
    .accountSelectorName = "Steam 帳戶",
    .nicknamePrefix = "使用者暱稱：",
    .lastLoginPrefix = "上次登入：",
    .loginDateFormat = nullptr,
    .failedTitle = "失敗",
    .steamFolderUnreadable = "無法讀取 Steam 資料夾",
    .loginFileUnusable = "資料解析失敗 / 本機沒有任何可用的帳戶資訊",
    .noAccountTitle = "沒有任何帳戶",
    .noAccountText = "沒有任何帳戶時，請按「新增」並正常登入一次。",
    .stillRunningTitle = "Steam 仍在執行",
    .stillRunningText = "請先結束 Steam。",
    .writeFailedTitle = "寫入失敗",
    .startFailedTitle = "執行失敗",
    .startFailedText = "無法啟動 Steam 主程式，請嘗試手動執行。",
    .newAccountPrompt = "請輸入要快速切換的 Steam 帳戶-->正常登入 Steam-->正常結束-->再次執行本程式",
    .newAccountTitle = "Steam 帳戶名稱",
    .inputBoxOk = "確定(&O)",
    .inputBoxCancel = "取消(&C)",
    .messageBoxTitle = "提示",
    .messageBoxOk = "確定",
    .newButtonWidth = 40,
    .aboutButtonWidth = 40,
    .lastLoginLabelWidth = 160,
    .switchCheckTitle = "Steam 可能不會自動登入",
    .needsPasswordText = "Steam 沒有儲存此帳戶的登入資訊，會要求輸入密碼。登入時請勾選「記住我」。",
    .showsPickerText = "Steam 設為每次啟動時都詢問要使用哪個帳戶，會停在帳戶清單。請在清單中點選此帳戶。",
    .asksOfflineText =
        "此帳戶設為離線模式，Steam 會先詢問是否以離線模式啟動。若要取消，請在 Steam 選單中選擇「上線」。",
    .switchCheckGoOn = "繼續",
    .switchCheckCancel = "取消",
    .unknownAccountText =
        "Steam 沒有儲存「{}」的登入資訊（這部電腦上沒有登入過這個帳戶），會要求輸入密碼。請先核對帳戶名稱再繼續。",
    .accountOptionUsage =
        "從捷徑切換帳戶時，請把帳戶名稱寫在最前面：\nqorvix --account 帳戶名稱\n後面可以接 Steam 的啟動選項，例如：\nqorvix --account 帳戶名稱 -applaunch 440",
};

}  // namespace languages
