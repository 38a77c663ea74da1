#include "switching/switch_sequence.h"

#include "platform/steam_client.h"

namespace {

// The messages are GBK; the readable text is beside each.
// 无任何账户
constexpr char kNoAccountTitle[] = "\xce\xde\xc8\xce\xba\xce\xd5\xcb\xbb\xa7";
// 无任何账户时请点击新建并正常登录一次!
constexpr char kNoAccountText[] =
    "\xce\xde\xc8\xce\xba\xce\xd5\xcb\xbb\xa7\xca\xb1\xc7\xeb\xb5\xe3\xbb\xf7\xd0\xc2\xbd\xa8\xb2\xa2"
    "\xd5\xfd\xb3\xa3\xb5\xc7\xc2\xbc\xd2\xbb\xb4\xce!";
// Steam仍在运行
constexpr char kStillRunningTitle[] = "Steam\xc8\xd4\xd4\xda\xd4\xcb\xd0\xd0";
// 请先退出Steam!
constexpr char kStillRunningText[] = "\xc7\xeb\xcf\xc8\xcd\xcb\xb3\xf6Steam!";
// 写入失败
constexpr char kWriteFailedTitle[] = "\xd0\xb4\xc8\xeb\xca\xa7\xb0\xdc";
// 账号数据写入注册表失败,请检查安全软件是否阻止 / 重试!
constexpr char kWriteFailedText[] =
    "\xd5\xcb\xba\xc5\xca\xfd\xbe\xdd\xd0\xb4\xc8\xeb\xd7\xa2\xb2\xe1\xb1\xed\xca\xa7\xb0\xdc,"
    "\xc7\xeb\xbc\xec\xb2\xe9\xb0\xb2\xc8\xab\xc8\xed\xbc\xfe\xca\xc7\xb7\xf1\xd7\xe8\xd6\xb9 / "
    "\xd6\xd8\xca\xd4!";
// 运行失败
constexpr char kStartFailedTitle[] = "\xd4\xcb\xd0\xd0\xca\xa7\xb0\xdc";
// Steam主进程运行失败,请尝试手动运行!
constexpr char kStartFailedText[] =
    "Steam\xd6\xf7\xbd\xf8\xb3\xcc\xd4\xcb\xd0\xd0\xca\xa7\xb0\xdc,\xc7\xeb\xb3\xa2\xca\xd4\xca\xd6"
    "\xb6\xaf\xd4\xcb\xd0\xd0!";
// 请输入用于快速切换的Steam帐号-->正常登入Steam-->正常退出-->再次运行本程序
constexpr char kNewAccountPrompt[] =
    "\xc7\xeb\xca\xe4\xc8\xeb\xd3\xc3\xd3\xda\xbf\xec\xcb\xd9\xc7\xd0\xbb\xbb\xb5\xc4Steam\xd5\xca\xba\xc5"
    "-->\xd5\xfd\xb3\xa3\xb5\xc7\xc8\xebSteam-->\xd5\xfd\xb3\xa3\xcd\xcb\xb3\xf6-->"
    "\xd4\xd9\xb4\xce\xd4\xcb\xd0\xd0\xb1\xbe\xb3\xcc\xd0\xf2";
// 输入Steam帐号
constexpr char kNewAccountTitle[] = "\xca\xe4\xc8\xebSteam\xd5\xca\xba\xc5";

// Long enough for Steam to let go of its files after TerminateProcess.
constexpr unsigned kSettleMilliseconds = 500;

// From the kill onwards. Without a typed name the account name is read from the
// selector only after the pause, because a click nested in the pause may have
// changed the selection. Each failure shows its message and stops; nothing
// done before it is undone.
void RunSwitchSequence(const SwitchServices& s, const std::string* typedName) {
  s.killProcessByName(steam::kProcessName);
  s.pause(kSettleMilliseconds);
  if (s.findProcessId(steam::kProcessName) != -1) {
    s.showMessage(kStillRunningTitle, kStillRunningText);
    return;
  }

  const std::string accountName = typedName ? *typedName : s.itemText(s.currentSelection());
  // RememberPassword is only written once AutoLoginUser is.
  if (!s.writeText(steam::kAutoLoginUserValue, accountName) ||
      !s.writeNumber(steam::kRememberPasswordValue, 1u)) {
    s.showMessage(kWriteFailedTitle, kWriteFailedText);
    return;
  }

  const std::u16string steamExe = s.readText(steam::kSteamExeValue);
  const std::u16string steamPath = s.readText(steam::kSteamPathValue);
  const std::u16string commandLine = BuildSteamCommandLine(steamExe, s.passThroughArguments());
  if (s.startProcess(steamExe, steamPath, commandLine) == -1) {
    s.showMessage(kStartFailedTitle, kStartFailedText);
    return;
  }
  s.endProgram();
}

}  // namespace

std::u16string BuildSteamCommandLine(std::u16string_view steamExe, std::u16string_view passThroughArguments) {
  std::u16string line;
  line.reserve(steamExe.size() + passThroughArguments.size() + 3);
  line += u'"';
  line += steamExe;
  line += u"\" ";
  line += passThroughArguments;
  return line;
}

void SwitchToSelectedAccount(const SwitchServices& services) {
  if (services.currentSelection() == 0) {
    services.showMessage(kNoAccountTitle, kNoAccountText);
    return;
  }
  RunSwitchSequence(services, nullptr);
}

void SwitchToNewAccount(const SwitchServices& services) {
  const std::string name = services.inputBox(kNewAccountPrompt, kNewAccountTitle, "");
  if (name.empty()) return;
  RunSwitchSequence(services, &name);
}
