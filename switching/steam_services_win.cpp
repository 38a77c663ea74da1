#include "switching/steam_services_win.h"

#include <windows.h>

#include "catalogue/key_values.h"
#include "platform/display_language.h"
#include "platform/display_language_win.h"
#include "platform/message_pump_win.h"
#include "platform/process_win.h"
#include "platform/read_only_file_win.h"
#include "platform/registry_win.h"
#include "steam/steam_client_win.h"
#include "platform/wide_text_win.h"
#include "platform/process_guard_win.h"

std::u16string BuildSteamCommandLine(std::u16string_view steamExe, std::u16string_view passThroughArguments) {
  std::u16string line;
  line.reserve(steamExe.size() + passThroughArguments.size() + 3);
  line += u'"';
  line += steamExe;
  line += u"\" ";
  line += passThroughArguments;
  return line;
}

SteamState SteamServices::steamState() { return SteamStateOfProcessId(FindProcessId(steam::kProcessName)); }

void SteamServices::askSteamToEnd() { ended_ = KillProcessByName(steam::kProcessName); }

bool SteamServices::waitForSteamToEnd() {
  // Taken out first: a click dispatched during the wait may run a switch of
  // its own, whose kill would otherwise close the handle waited on.
  const UniqueProcess ending = std::move(ended_);
  (void)WaitDispatchingMessages(ending.Get(), steam::kSteamSettleMilliseconds, kSteamEndWaitMilliseconds);
  // Nothing is asked here: a Steam still running is told of afterwards.
  return true;
}

bool SteamServices::saveAutoLoginAccount(std::string_view accountName) {
  // RememberPassword is only written once AutoLoginUser is.
  return writeRegistryText(steam::kAutoLoginUserValue, accountName) &&
         writeRegistryNumber(steam::kRememberPasswordValue, 1u);
}

const char* SteamServices::saveFailedText() { return CurrentWindowsTexts().writeFailedText; }

bool SteamServices::startSteam() {
  // Steam's program and folder stay UTF-16 as the registry holds them.
  const std::wstring steamExe = ReadRegistryText(HKEY_CURRENT_USER, steam::kSteamExeValue);
  const std::wstring steamPath = ReadRegistryText(HKEY_CURRENT_USER, steam::kSteamPathValue);
  const std::u16string commandLine = BuildSteamCommandLine(ToUtf16(steamExe), passThroughArguments());
  return startProcess(steamExe, steamPath, ToWide(commandLine)) != -1;
}

bool SteamServices::writeRegistryText(std::string_view path, std::string_view text) {
  return WriteRegistryValue(HKEY_CURRENT_USER, path, text);
}

bool SteamServices::writeRegistryNumber(std::string_view path, std::uint32_t number) {
  return WriteRegistryValue(HKEY_CURRENT_USER, path, number);
}

std::int32_t SteamServices::startProcess(std::wstring_view program, std::wstring_view directory,
                                         std::wstring_view commandLine) {
  return StartProcess(program, directory, commandLine);
}

SteamFilesForCheck SteamServices::readFilesForCheck() {
  // Each file read whole and let go at once; a file larger than the readers
  // take would not parse anyway. The paths stay UTF-16 from the system (the
  // known folder, SteamPath as stored) to CreateFileW.
  SteamFilesForCheck files;
  const auto read = [](std::wstring path) { return ReadWholeFileShared(path, steam::kFileMaxBytes); };
  const std::wstring localAppData = LocalAppDataFolder();
  if (!localAppData.empty()) files.localConfig = read(localAppData + Utf8ToWide(steam::kLocalConfigFile));
  const std::wstring steamFolder = ReadRegistryText(HKEY_CURRENT_USER, steam::kSteamPathValue);
  if (!steamFolder.empty()) {
    files.installConfig = read(steamFolder + Utf8ToWide(steam::kInstallConfigFile));
    files.loginUsers = read(steamFolder + Utf8ToWide(steam::kLoginUsersFile));
  }
  return files;
}
