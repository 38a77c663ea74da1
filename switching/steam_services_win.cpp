#include "switching/steam_services.h"

#include <windows.h>

#include "platform/message_pump.h"
#include "platform/process.h"
#include "platform/registry.h"
#include "platform/wide_text.h"
#include "switching/process_guard.h"

namespace {

void Kill(std::string_view name) { KillProcessByName(name); }
int Find(std::string_view name) { return FindProcessId(name); }
void Pause(unsigned milliseconds) { PauseDispatchingMessages(milliseconds); }
bool WriteText(std::string_view path, std::string_view text) {
  return WriteRegistryValue(HKEY_CURRENT_USER, path, text);
}
bool WriteNumber(std::string_view path, std::uint32_t number) {
  return WriteRegistryValue(HKEY_CURRENT_USER, path, number);
}
std::u16string ReadText(std::string_view path) { return ToUtf16(ReadRegistryText(HKEY_CURRENT_USER, path)); }
int Start(std::u16string_view program, std::u16string_view directory, std::u16string_view commandLine) {
  return StartProcess(ToWide(program), ToWide(directory), ToWide(commandLine));
}

}  // namespace

void UseSteamServices(SwitchServices& services) {
  services.killProcessByName = &Kill;
  services.findProcessId = &Find;
  services.pause = &Pause;
  services.writeText = &WriteText;
  services.writeNumber = &WriteNumber;
  services.readText = &ReadText;
  services.startProcess = &Start;
}
