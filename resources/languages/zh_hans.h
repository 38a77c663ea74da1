/*
 * Defines the Simplified Chinese UiTexts table. Its control widths of 40, 40 and 160 pixels are
 * the base sizes the UiTexts comment describes, and other tables change them only where their
 * wording needs more room.
 */
#pragma once
// Simplified Chinese (zh-CN, zh-SG, zh-Hans): the program's original texts and
// geometry, byte for byte.
#include "resources/languages/ui_texts.h"

namespace languages {

// loginDateFormat takes year, month and day as three %d, in that order. unknownAccountText has to
// keep its {} for the account name, and accountOptionUsage has to keep the \n that split it into
// lines. The & in the prompt's buttons marks O and C as access keys.
inline constexpr UiTexts kSimplifiedChinese{
    .startButton = "启动",
    .newButton = "新建",
    .newButtonTip = "新建用于快速切换的账户",
    .aboutButton = "关于",
    .accountSelectorName = "Steam账户",
    .nicknamePrefix = "用户昵称: ",
    .lastLoginPrefix = "上次登入: ",
    .loginDateFormat = "%d年%d月%d日",
    .failedTitle = "失败",
    .steamFolderUnreadable = "Steam目录读取失败",
    .loginFileUnusable = "数据解析失败 / 本机无任何可用的账户信息",
    .noAccountTitle = "无任何账户",
    .noAccountText = "无任何账户时请点击新建并正常登录一次!",
    .stillRunningTitle = "Steam仍在运行",
    .stillRunningText = "请先退出Steam!",
    .writeFailedTitle = "写入失败",
    .startFailedTitle = "运行失败",
    .startFailedText = "Steam主进程运行失败,请尝试手动运行!",
    .newAccountPrompt = "请输入用于快速切换的Steam帐号-->正常登入Steam-->正常退出-->再次运行本程序",
    .newAccountTitle = "输入Steam帐号",
    .inputBoxOk = "确认输入(&O)",
    .inputBoxCancel = "取消(&C)",
    .messageBoxTitle = "提示：",
    .messageBoxOk = "确认",
    .newButtonWidth = 40,
    .aboutButtonWidth = 40,
    .lastLoginLabelWidth = 160,
    .switchCheckTitle = "Steam可能不会自动登录",
    .needsPasswordText = "Steam没有保存此账户的登录信息，会要求输入密码。登录时请勾选“记住我”。",
    .showsPickerText = "Steam设为每次启动时询问使用哪个账户，会停在账户列表。请在列表中点选此账户。",
    .asksOfflineText =
        "此账户设为离线模式，Steam会先询问是否以离线模式启动。要取消此设置，请在Steam菜单中选择“上线”。",
    .switchCheckGoOn = "继续",
    .switchCheckCancel = "取消",
    .unknownAccountText =
        "Steam没有保存“{}”的登录信息（此电脑上没有登录过这个账户），会要求输入密码。请先核对账户名再继续。",
    .accountOptionUsage =
        "从快捷方式切换账户时，请把账户名写在最前面：\nqorvix --account 账户名\n后面可以接Steam的启动参数，例如：\nqorvix --account 账户名 -applaunch 440",
};

}  // namespace languages
