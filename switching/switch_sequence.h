#pragma once
// The steps of a switch, written once over a table of services so that the
// start and new buttons share them and the order of every step can be checked
// without Windows. The program passes the real services. Texts are GBK, but
// for what goes from Windows back to Windows unchanged: Steam's path and folder
// and the pass-through arguments are UTF-16 (char16_t) from end to end.
#include <cstdint>
#include <string>
#include <string_view>

struct SwitchServices {
  // Steam's process.
  void (*killProcessByName)(std::string_view name);
  // A process id, -1 when none runs, another negative value when that cannot
  // be told (Steam may be running).
  int (*findProcessId)(std::string_view name);
  // Waits while the program's window messages keep being dispatched.
  void (*pause)(unsigned milliseconds);
  // Values below HKEY_CURRENT_USER, addressed by "key\value" paths.
  bool (*writeText)(std::string_view path, std::string_view text);
  bool (*writeNumber)(std::string_view path, std::uint32_t number);
  std::u16string (*readText)(std::string_view path);
  // Process id, or -1 when the process was not created.
  int (*startProcess)(std::u16string_view program, std::u16string_view directory, std::u16string_view commandLine);
  // The program: whether its main window still exists, its account selector
  // (1-based, 0 = none), the name prompt, its pass-through arguments, its
  // message box and its end.
  bool (*mainWindowExists)();
  int (*currentSelection)();
  std::string (*itemText)(int n);
  std::string (*inputBox)(std::string_view prompt, std::string_view title, std::string_view initial);
  std::u16string (*passThroughArguments)();
  void (*showMessage)(std::string_view title, std::string_view text);
  void (*endProgram)();
};

// Start button: the selection check, then the switch to the selected account.
void SwitchToSelectedAccount(const SwitchServices& services);

// New button: asks for a name; an empty answer ends the action silently, any
// other text (blanks included, nothing trimmed) is switched to.
void SwitchToNewAccount(const SwitchServices& services);

// The command line Steam is started with: the program path in double quotes,
// one blank, then the pass-through arguments (which bring their own leading
// blanks). Nothing is trimmed.
std::u16string BuildSteamCommandLine(std::u16string_view steamExe, std::u16string_view passThroughArguments);
