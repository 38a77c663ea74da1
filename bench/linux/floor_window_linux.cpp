// Built only on Linux; on other systems this file is empty.
#if defined(__linux__)
// The fair floor of the Linux start-up timing (scripts/timing-linux.sh): what
// any Qt program that shows Qorvix's window pays, and nothing Qorvix adds to
// it. The same start-up as the program up to its window (display language
// from the locale, application name, icon, the selector's names for screen
// readers), the same window class with the same texts and font, filled with
// the same three accounts as the timing's simulated Steam (the demo's login
// file), held in memory: no Steam installation is looked for, no file of
// Steam's read, no command line read, no services set up. Ended after its
// first frame, as the linux-marks build of qorvix is.
#include <QApplication>
#include <QDate>
#include <QIcon>
#include <QLocale>
#include <QPixmap>
#include <string>
#include <string_view>

#include "app/embedded_icons_linux.h"
#include "app/first_frame_linux.h"
#include "app/main_window_linux.h"
#include "app/selector_accessibility_linux.h"
#include "app/utf8_text_linux.h"
#include "catalogue/account_selection.h"
#include "catalogue/account_table.h"
#include "catalogue/last_login_date.h"
#include "platform/display_language.h"

namespace {

// The date after the last-login prefix, as the program forms it
// (LoginDateText), with the locale's short date.
std::string ShortDate(const CalendarDate& date) {
  return ToUtf8(QLocale::system().toString(QDate(date.year, date.month, date.day), QLocale::ShortFormat));
}
std::string LoginDate(std::string_view timestamp) { return LoginDateText(timestamp, ShortDate); }

// tests/fixtures/demo/loginusers.vdf's accounts, field for field.
AccountTable DemoAccounts() {
  return {
      {"player_one", "One", "1", "0", "1700000000", "0", "0"},
      {"lin_xiaoyu", "林小雨", "1", "1", "1718000000", "0", "0"},
      {"weekend_raider", "Weekend Raider", "1", "0", "1690000000", "0", "0"},
  };
}

}  // namespace

int main(int argc, char** argv) {
  UseLanguage(UserDisplayLanguage());
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Qorvix"));
  QApplication::setDesktopFileName(QStringLiteral("io.github.qorvix.Qorvix"));
  QPixmap icon;
  icon.loadFromData(icons::kProgramIcon.data(), static_cast<uint>(icons::kProgramIcon.size()), "ICO");
  QApplication::setWindowIcon(QIcon(icon));
  NameComboBoxesForScreenReaders();
  const AccountTable table = DemoAccounts();
  MainWindow window(CurrentTexts(), table, LoginDate);
  window.FillAccountSelector();
  QuitAfterFirstFrame(window);
  window.show();
  return QApplication::exec();
}
#endif  // defined(__linux__)
