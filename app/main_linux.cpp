// Built only on Linux; on other systems this file is empty.
#if defined(__linux__)
// The Linux program's entry and start-up: the display language, Steam's
// installation and its accounts, the window, the event loop.
#include <QApplication>
#include <QIcon>
#include <QLocale>
#include <QPixmap>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/dialogs_linux.h"
#include "app/embedded_icons_linux.h"
#include "app/selector_accessibility_linux.h"
#include "app/shortcut_linux.h"
#include "app/startup_linux.h"
#include "platform/display_language.h"

int main(int argc, char** argv) {
  // Steam gets the arguments exactly as given: they are copied before
  // QApplication sees them, which would take away the ones Qt knows
  // (-style, -platform, -display, ...).
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  UseLanguage(UserDisplayLanguage());
  int qtArgc = 1;
  char* qtArgv[] = {argv[0], nullptr};
  QApplication application(qtArgc, qtArgv);
  QApplication::setApplicationName(QStringLiteral("Qorvix"));
  QApplication::setDesktopFileName(QStringLiteral("io.github.qorvix.Qorvix"));
  QPixmap icon;
  icon.loadFromData(icons::kProgramIcon.data(), static_cast<uint>(icons::kProgramIcon.size()), "ICO");
  QApplication::setWindowIcon(QIcon(icon));
  NameComboBoxesForScreenReaders();
  const CommandLine<std::string> commandLine = ReadCommandLine(arguments);
  // A shortcut's switch: no window, and an exit code that tells a launcher
  // whether Steam was started for the account.
  if (commandLine.switchToAccount) return SwitchFromShortcut(commandLine.accountName, commandLine.steamArguments);
  RunLinuxProgram(arguments);
  // Every run of the window ends with exit code 0.
  return 0;
}
#endif  // defined(__linux__)
