#pragma once
// The texts only the Windows edition shows or uses, in every language the
// window speaks: its failed write of the registry, its box when the window
// cannot be made, what a screen reader calls the caption buttons, and the
// faces the window and the prompt are drawn in. Kept apart from UiTexts so
// that the Linux program carries none of them. UTF-8; the same typography as
// each language's UiTexts table.
#include "resources/languages/languages.h"

struct WindowsTexts {
  // A failed write of AutoLoginUser to the registry; the title is
  // UiTexts::writeFailedTitle.
  const char* writeFailedText;
  // The system's own box when the window cannot be made.
  const char* windowFailure;
  // What a screen reader calls the caption buttons, and pressing one.
  const char* minimizeButtonName;
  const char* maximizeButtonName;
  const char* restoreButtonName;
  const char* closeButtonName;
  const char* pressAction;
  // Font faces by their English family names (which GDI matches on every
  // Windows, unlike a localized name): the window's and the prompt's.
  const char* windowFont;
  const char* inputBoxFont;
};

namespace languages {

inline constexpr WindowsTexts kSimplifiedChineseWindows{
    .writeFailedText = "账号数据写入注册表失败,请检查安全软件是否阻止 / 重试!",
    .windowFailure = "Qorvix 无法创建窗口，程序将退出。",
    .minimizeButtonName = "最小化",
    .maximizeButtonName = "最大化",
    .restoreButtonName = "还原",
    .closeButtonName = "关闭",
    .pressAction = "按下",
    .windowFont = "Microsoft YaHei",
    .inputBoxFont = "SimSun",
};

inline constexpr WindowsTexts kTraditionalChineseWindows{
    .writeFailedText = "無法將帳戶資料寫入登錄檔，請檢查安全性軟體是否封鎖，或重試。",
    .windowFailure = "Qorvix 無法建立視窗，程式將結束。",
    .minimizeButtonName = "最小化",
    .maximizeButtonName = "最大化",
    .restoreButtonName = "還原",
    .closeButtonName = "關閉",
    .pressAction = "按下",
    .windowFont = "Microsoft JhengHei UI",
    .inputBoxFont = "Microsoft JhengHei UI",
};

inline constexpr WindowsTexts kEnglishWindows{
    .writeFailedText =
        "Cannot save the account in the registry. Check whether security software blocks it, or try again.",
    .windowFailure = "Qorvix cannot create its window and will close.",
    .minimizeButtonName = "Minimize",
    .maximizeButtonName = "Maximize",
    .restoreButtonName = "Restore",
    .closeButtonName = "Close",
    .pressAction = "Press",
    .windowFont = "Segoe UI",
    .inputBoxFont = "Segoe UI",
};

inline constexpr WindowsTexts kRussianWindows{
    .writeFailedText =
        "Не удалось записать учётную запись в реестр. Проверьте, не блокирует ли это "
        "антивирус, или повторите попытку.",
    .windowFailure = "Qorvix не может создать окно и будет закрыт.",
    .minimizeButtonName = "Свернуть",
    .maximizeButtonName = "Развернуть",
    .restoreButtonName = "Восстановить",
    .closeButtonName = "Закрыть",
    .pressAction = "Нажать",
    .windowFont = "Segoe UI",
    .inputBoxFont = "Segoe UI",
};

inline constexpr WindowsTexts kSpanishWindows{
    .writeFailedText =
        "No se pudo guardar la cuenta en el Registro. Compruebe si un software de seguridad lo "
        "bloquea o vuelva a intentarlo.",
    .windowFailure = "Qorvix no puede crear su ventana y se cerrará.",
    .minimizeButtonName = "Minimizar",
    .maximizeButtonName = "Maximizar",
    .restoreButtonName = "Restaurar",
    .closeButtonName = "Cerrar",
    .pressAction = "Presionar",
    .windowFont = "Segoe UI",
    .inputBoxFont = "Segoe UI",
};

inline constexpr WindowsTexts kPortugueseWindows{
    .writeFailedText =
        "Não foi possível gravar a conta no Registro. Verifique se um software de segurança está "
        "bloqueando ou tente novamente.",
    .windowFailure = "O Qorvix não pode criar sua janela e será fechado.",
    .minimizeButtonName = "Minimizar",
    .maximizeButtonName = "Maximizar",
    .restoreButtonName = "Restaurar",
    .closeButtonName = "Fechar",
    .pressAction = "Pressionar",
    .windowFont = "Segoe UI",
    .inputBoxFont = "Segoe UI",
};

inline constexpr WindowsTexts kGermanWindows{
    .writeFailedText =
        "Das Konto kann nicht in die Registrierung geschrieben werden. Prüfen Sie, ob "
        "Sicherheitssoftware dies blockiert, oder versuchen Sie es erneut.",
    .windowFailure = "Qorvix kann sein Fenster nicht erstellen und wird beendet.",
    .minimizeButtonName = "Minimieren",
    .maximizeButtonName = "Maximieren",
    .restoreButtonName = "Wiederherstellen",
    .closeButtonName = "Schließen",
    .pressAction = "Drücken",
    .windowFont = "Segoe UI",
    .inputBoxFont = "Segoe UI",
};

inline constexpr WindowsTexts kJapaneseWindows{
    .writeFailedText =
        "アカウントをレジストリに書き込めません。セキュリティ ソフトがブロックしていないか確認するか、"
        "もう一度お試しください。",
    .windowFailure = "Qorvix はウィンドウを作成できないため終了します。",
    .minimizeButtonName = "最小化",
    .maximizeButtonName = "最大化",
    .restoreButtonName = "元のサイズに戻す",
    .closeButtonName = "閉じる",
    .pressAction = "押す",
    .windowFont = "Yu Gothic UI",
    .inputBoxFont = "Yu Gothic UI",
};

inline constexpr WindowsTexts kFrenchWindows{
    .writeFailedText =
        "Impossible d’enregistrer le compte dans le Registre. Vérifiez qu’un logiciel de sécurité "
        "ne le bloque pas, ou réessayez.",
    .windowFailure = "Qorvix ne peut pas créer sa fenêtre et va se fermer.",
    .minimizeButtonName = "Réduire",
    .maximizeButtonName = "Agrandir",
    .restoreButtonName = "Restaurer",
    .closeButtonName = "Fermer",
    .pressAction = "Appuyer",
    .windowFont = "Segoe UI",
    .inputBoxFont = "Segoe UI",
};

inline constexpr WindowsTexts kKoreanWindows{
    .writeFailedText =
        "계정을 레지스트리에 쓸 수 없습니다. 보안 소프트웨어가 차단하는지 확인하거나 다시 시도하세요.",
    .windowFailure = "Qorvix가 창을 만들 수 없어 종료합니다.",
    .minimizeButtonName = "최소화",
    .maximizeButtonName = "최대화",
    .restoreButtonName = "이전 크기로 복원",
    .closeButtonName = "닫기",
    .pressAction = "누르기",
    .windowFont = "Malgun Gothic",
    .inputBoxFont = "Malgun Gothic",
};

}  // namespace languages

// The Windows-only texts of a language, beside TextsFor's table.
constexpr const WindowsTexts& WindowsTextsFor(Language language) {
  switch (language) {
    case Language::SimplifiedChinese: return languages::kSimplifiedChineseWindows;
    case Language::TraditionalChinese: return languages::kTraditionalChineseWindows;
    case Language::English: return languages::kEnglishWindows;
    case Language::Russian: return languages::kRussianWindows;
    case Language::Spanish: return languages::kSpanishWindows;
    case Language::Portuguese: return languages::kPortugueseWindows;
    case Language::German: return languages::kGermanWindows;
    case Language::Japanese: return languages::kJapaneseWindows;
    case Language::French: return languages::kFrenchWindows;
    case Language::Korean: return languages::kKoreanWindows;
  }
  return languages::kEnglishWindows;
}
