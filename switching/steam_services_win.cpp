#include "switching/steam_services.h"

#include <windows.h>

#include "platform/message_pump.h"
#include "catalogue/key_values.h"
#include "platform/process.h"
#include "platform/read_only_file.h"
#include "platform/registry.h"
#include "platform/wide_text.h"
#include "platform/steam_client.h"
#include "switching/process_guard.h"

void SteamServices::killProcessByName(std::string_view name) { ended_ = KillProcessByName(name); }

int SteamServices::findProcessId(std::string_view name) { return FindProcessId(name); }

void SteamServices::pause(unsigned milliseconds) {
  // Taken out first: a click dispatched during the wait may run a switch of
  // its own, whose kill would otherwise close the handle waited on.
  const UniqueProcess ending = std::move(ended_);
  (void)WaitDispatchingMessages(ending.Get(), milliseconds, kSteamEndWaitMilliseconds);
}

bool SteamServices::writeText(std::string_view path, std::string_view text) {
  return WriteRegistryValue(HKEY_CURRENT_USER, path, text);
}

bool SteamServices::writeNumber(std::string_view path, std::uint32_t number) {
  return WriteRegistryValue(HKEY_CURRENT_USER, path, number);
}

std::u16string SteamServices::readText(std::string_view path) {
  return ToUtf16(ReadRegistryText(HKEY_CURRENT_USER, path));
}

int SteamServices::startProcess(std::u16string_view program, std::u16string_view directory,
                                std::u16string_view commandLine) {
  return StartProcess(ToWide(program), ToWide(directory), ToWide(commandLine));
}

SteamFilesForCheck SteamServices::readFilesForCheck() {
  // Each file read whole and let go at once; a file larger than the readers
  // take would not parse anyway. The paths stay UTF-16 from the system (the
  // known folder, SteamPath as stored) to CreateFileW.
  SteamFilesForCheck files;
  const auto read = [](std::wstring path) { return ReadWholeFileShared(path, kKeyValuesMaxBytes); };
  const std::wstring localAppData = LocalAppDataFolder();
  if (!localAppData.empty()) files.localConfig = read(localAppData + Utf8ToWide(steam::kLocalConfigFile));
  const std::wstring steamFolder = ReadRegistryText(HKEY_CURRENT_USER, steam::kSteamPathValue);
  if (!steamFolder.empty()) {
    files.installConfig = read(steamFolder + Utf8ToWide(steam::kInstallConfigFile));
    files.loginUsers = read(steamFolder + Utf8ToWide(steam::kLoginUsersFile));
  }
  return files;
}
