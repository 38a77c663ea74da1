#pragma once
// Every text the program shows, once, as it reads, so that a misspelt
// character is visible in review. The program's texts are UTF-8 and are used as
// they stand. Portable: switching and catalogue use it in the Linux build too.

namespace texts {

// Main window.
inline constexpr const char* kWindowTitle = "Qorvix V1.2";
inline constexpr const char* kStartButton = "启动";
inline constexpr const char* kNewButton = "新建";
inline constexpr const char* kNewButtonTip = "新建用于快速切换的账户";
inline constexpr const char* kAboutButton = "关于";
// What a screen reader calls the account selector.
inline constexpr const char* kAccountSelectorName = "Steam账户";

// Account details, shown in front of the persona name and the date.
inline constexpr const char* kNicknamePrefix = "用户昵称: ";
inline constexpr const char* kLastLoginPrefix = "上次登入: ";
// Year, month and day, without leading zeros (a printf format).
inline constexpr const char* kLoginDateFormat = "%d年%d月%d日";

// Loading the login file.
inline constexpr const char* kFailedTitle = "失败";
inline constexpr const char* kSteamFolderUnreadable = "Steam目录读取失败";
inline constexpr const char* kLoginFileUnusable = "数据解析失败 / 本机无任何可用的账户信息";

// Switching.
inline constexpr const char* kNoAccountTitle = "无任何账户";
inline constexpr const char* kNoAccountText = "无任何账户时请点击新建并正常登录一次!";
inline constexpr const char* kStillRunningTitle = "Steam仍在运行";
inline constexpr const char* kStillRunningText = "请先退出Steam!";
inline constexpr const char* kWriteFailedTitle = "写入失败";
inline constexpr const char* kWriteFailedText = "账号数据写入注册表失败,请检查安全软件是否阻止 / 重试!";
inline constexpr const char* kStartFailedTitle = "运行失败";
inline constexpr const char* kStartFailedText = "Steam主进程运行失败,请尝试手动运行!";
inline constexpr const char* kNewAccountPrompt =
    "请输入用于快速切换的Steam帐号-->正常登入Steam-->正常退出-->再次运行本程序";
inline constexpr const char* kNewAccountTitle = "输入Steam帐号";

// The toolkit's own texts go straight to the Windows API's wide functions,
// so they are written as UTF-16 literals and need no conversion.
inline constexpr const wchar_t* kDefaultFontName = L"微软雅黑";
inline constexpr const wchar_t* kMessageBoxTitle = L"提示：";
inline constexpr const wchar_t* kMessageBoxOk = L"确认";
inline constexpr const wchar_t* kInputBoxFontName = L"宋体";
inline constexpr const wchar_t* kInputBoxOk = L"确认输入(&O)";
inline constexpr const wchar_t* kInputBoxCancel = L"取消(&C)";
// What a screen reader calls the caption buttons, and pressing one.
inline constexpr const wchar_t* kMinimizeButtonName = L"最小化";
inline constexpr const wchar_t* kMaximizeButtonName = L"最大化";
inline constexpr const wchar_t* kRestoreButtonName = L"还原";
inline constexpr const wchar_t* kCloseButtonName = L"关闭";
inline constexpr const wchar_t* kPressAction = L"按下";

}  // namespace texts
