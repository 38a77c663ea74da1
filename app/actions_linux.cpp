// Built only on Linux; on other systems this file is empty.
#if defined(__linux__)
#include "app/actions_linux.h"

#include <QApplication>
#include <QEventLoop>
#include <QTimer>

#include "app/dialogs_linux.h"
#include "platform/display_language.h"
#include "platform/display_language_linux.h"

QtProgramServices::QtProgramServices(MainWindow& window, LinuxSteamSetup setup)
    : LinuxSteamServices(std::move(setup)), window_(window) {}

bool QtProgramServices::mainWindowExists() { return !window_.Closed() && !ended_; }

std::string QtProgramServices::selectedAccountName() {
  const int selection = window_.CurrentSelection();
  return selection == 0 ? std::string() : window_.ItemText(selection);
}

std::string QtProgramServices::inputBox(std::string_view prompt, std::string_view title) {
  return AskText(&window_, CurrentTexts(), prompt, title);
}

void QtProgramServices::showMessage(std::string_view title, std::string_view text) {
  ShowMessageBox(&window_, CurrentTexts(), title, text);
}

bool QtProgramServices::askToGoOn(std::string_view title, std::string_view text) {
  return AskGoOn(&window_, CurrentTexts(), title, text);
}

void QtProgramServices::endProgram() {
  ended_ = true;
  window_.hide();
  QCoreApplication::exit(0);
}

void QtProgramServices::HoldBusy(bool busy) {
  busyHolds_ += busy ? 1 : -1;
  window_.SetBusy(busyHolds_ > 0);
}

void QtProgramServices::holdWindow(bool held) { HoldBusy(held); }

void QtProgramServices::showBusyWhileLooking(bool busy) { HoldBusy(busy); }

void QtProgramServices::dispatchEventsWhileLooking(unsigned milliseconds) { waitDispatchingEvents(milliseconds); }

SlowSteamAnswer QtProgramServices::askToKeepWaiting(const std::function<bool()>& steamHasEnded) {
  // The question is answered with the pointer: not the wait's busy cursor.
  QApplication::setOverrideCursor(Qt::ArrowCursor);
  const SlowSteamAnswer answer = AskKeepWaiting(&window_, CurrentTexts(), CurrentLinuxTexts(), steamHasEnded);
  QApplication::restoreOverrideCursor();
  return answer;
}

void QtProgramServices::waitDispatchingEvents(unsigned milliseconds) {
  QEventLoop loop;
  QTimer::singleShot(static_cast<int>(milliseconds), &loop, &QEventLoop::quit);
  loop.exec();
}
#endif  // defined(__linux__)
