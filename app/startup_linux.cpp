#include "app/startup_linux.h"

#include <QApplication>
#include <QDate>
#include <QDesktopServices>
#include <QLocale>
#include <QUrl>
#include <fstream>
#include <iterator>

#include "app/dialogs_linux.h"
#include "app/main_window_linux.h"
#include "catalogue/account_selection.h"
#include "catalogue/account_table.h"
#include "catalogue/last_login_date.h"
#include "catalogue/login_rewrite.h"
#include "platform/display_language.h"

namespace {

// The date after the last-login prefix: the table's own format (Simplified
// Chinese: 2024年6月10日), else the locale's short date.
std::string LoginDateText(std::string_view timestamp) {
  const CalendarDate date = LastLoginDate(timestamp);
  if (CurrentTexts().loginDateFormat != nullptr) return FormatLoginDate(date);
  return QLocale::system().toString(QDate(date.year, date.month, date.day), QLocale::ShortFormat).toStdString();
}

}  // namespace

void RunLinuxProgram(const std::vector<std::string>& arguments) {
  (void)arguments;
  const UiTexts& texts = CurrentTexts();
  AccountTable table;
  MainWindow window(texts, table, LoginDateText);
  const char* home = std::getenv("HOME");
  std::ifstream file(std::string(home ? home : "") + "/.steam/root/config/loginusers.vdf", std::ios::binary);
  if (!file) {
    ShowMessageBox(&window, texts, texts.failedTitle, texts.steamFolderUnreadable);
    return;
  }
  const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  if (!BuildAccountTable(RewriteLoginUsers(bytes), table)) {
    ShowMessageBox(&window, texts, texts.failedTitle, texts.loginFileUnusable);
  }
  window.FillAccountSelector();
  window.Connect({.start = {}, .newAccount = {}, .about = [] {
                    QDesktopServices::openUrl(QUrl(QStringLiteral(QORVIX_MAKER_PAGE)));
                  }});
  window.show();
  QApplication::exec();
}
