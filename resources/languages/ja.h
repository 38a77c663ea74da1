#pragma once
// Japanese.
#include "resources/languages/ui_texts.h"

namespace languages {

inline constexpr UiTexts kJapanese{
    .startButton = "起動",
    .newButton = "新規",
    .newButtonTip = "すばやく切り替えるアカウントを追加します",
    .aboutButton = "情報",
    .accountSelectorName = "Steam アカウント",
    .nicknamePrefix = "ニックネーム: ",
    .lastLoginPrefix = "最終ログイン: ",
    .loginDateFormat = nullptr,
    .failedTitle = "エラー",
    .steamFolderUnreadable = "Steam フォルダーを読み取れません。",
    .loginFileUnusable = "アカウント データを読み取れません / この PC に使用できるアカウントがありません。",
    .noAccountTitle = "アカウントなし",
    .noAccountText = "アカウントがありません。[新規] をクリックして Steam に一度ログインしてください。",
    .stillRunningTitle = "Steam が実行中です",
    .stillRunningText = "先に Steam を終了してください。",
    .writeFailedTitle = "書き込みエラー",
    .startFailedTitle = "起動エラー",
    .startFailedText = "Steam を起動できません。手動で起動してください。",
    .newAccountPrompt =
        "Steam アカウント名を入力 --> いつもどおり Steam にログイン --> Steam を終了 --> "
        "Qorvix をもう一度実行",
    .newAccountTitle = "Steam アカウントの入力",
    .inputBoxOk = "OK(&O)",
    .inputBoxCancel = "キャンセル(&C)",
    .messageBoxTitle = "お知らせ",
    .messageBoxOk = "OK",
    .newButtonWidth = 40,
    .aboutButtonWidth = 40,
    .lastLoginLabelWidth = 160,
    .switchCheckTitle = "Steam が自動でログインしない可能性があります",
    .needsPasswordText =
        "このアカウントのログイン情報が Steam に保存されていないため、パスワードを求められます。ログイン時に [このアカウントを記憶する] をオンにしてください。",
    .showsPickerText =
        "Steam は起動時に毎回、使用するアカウントを確認する設定のため、アカウントの一覧で止まります。一覧でこのアカウントを選んでください。",
    .asksOfflineText =
        "このアカウントはオフラインで起動する設定のため、Steam が先に確認します。確認を出さないようにするには、Steam メニューの [オンラインにする] を選んでください。",
    .switchCheckGoOn = "続行",
    .switchCheckCancel = "キャンセル",
    .unknownAccountText =
        "「{}」のログイン情報は Steam に保存されていません (この PC でこの名前のアカウントにログインしたことがありません)。パスワードを求められます。続行する前にアカウント名を確認してください。",
    .accountOptionUsage =
        "ショートカットからアカウントを切り替えるには、最初にアカウント名を指定して Qorvix を起動します:\nqorvix --account アカウント名\nその後に Steam の起動オプションを続けられます。例:\nqorvix --account アカウント名 -applaunch 440",
};

}  // namespace languages
