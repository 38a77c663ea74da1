// Built only on Linux; on other systems this file is empty.
#if defined(__linux__)
#include "app/startup_linux.h"

#include <QApplication>
#include <QDate>
#include <QDesktopServices>
#include <QLocale>
#include <QUrl>

#include "app/actions_linux.h"
#include "app/dialogs_linux.h"
#include "app/first_frame_linux.h"
#include "app/main_window_linux.h"
#include "app/utf8_text_linux.h"
#include "catalogue/account_loading.h"
#include "catalogue/account_selection.h"
#include "catalogue/account_table.h"
#include "catalogue/last_login_date.h"
#include "catalogue/login_source_linux.h"
#include "platform/display_language.h"
#include "steam/steam_installation_linux.h"
#include "steam/steam_process_linux.h"
#include "switching/switch_sequence.h"

namespace {

// The locale's short date.
std::string ShortDate(const CalendarDate& date) {
  return ToUtf8(QLocale::system().toString(QDate(date.year, date.month, date.day), QLocale::ShortFormat));
}

std::string LoginDate(std::string_view timestamp) { return LoginDateText(timestamp, ShortDate); }

// The about button: the maker's page in the user's browser, through the
// desktop's opener (xdg-open), or the OpenURI portal inside a Flatpak, as Qt
// chooses. Nothing is reported when nothing opens.
void OpenMakerPage() { QDesktopServices::openUrl(QUrl(QStringLiteral(QORVIX_MAKER_PAGE))); }

}  // namespace

void RunLinuxProgram(const std::vector<std::string>& arguments) {
  const UiTexts& texts = CurrentTexts();
  AccountTable table;
  MainWindow window(texts, table, LoginDate);
  // The Steam that runs now, else the one that ran last; with none, the same
  // message as on Windows, and the program ends.
  const std::vector<SteamInstallation> installations = FindUserSteamInstallations();
  LinuxSteamSetup setup;
  const SteamInstallation* chosen = InstallationToSwitch(installations, setup.commands);
  if (chosen == nullptr) {
    ShowMessageBox(&window, texts, texts.failedTitle, texts.steamFolderUnreadable);
    return;
  }
  LoadAccountTableOrTell(ReadLoginFile(*chosen), table, [&window, &texts](const char* title, const char* text) {
    ShowMessageBox(&window, texts, title, text);
  });
  window.FillAccountSelector();

  setup.installation = *chosen;
  setup.arguments = arguments;
  QtProgramServices services(window, std::move(setup));
  window.Connect({
      .start = [&services] { SwitchToSelectedAccount(services); },
      .newAccount = [&services] { SwitchToNewAccount(services); },
      .about = OpenMakerPage,
  });
#ifdef QORVIX_STARTUP_MARKS
  QuitAfterFirstFrame(window);
#endif
  window.show();
  QApplication::exec();
}
#endif  // defined(__linux__)
