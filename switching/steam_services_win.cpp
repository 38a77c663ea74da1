#include "switching/steam_services.h"

#include <windows.h>

#include "platform/message_pump.h"
#include "platform/process.h"
#include "platform/registry.h"
#include "platform/wide_text.h"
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
