// Built only on Linux; on other systems this file is empty.
#if defined(__linux__)
#include "app/dialogs_linux.h"

#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "app/utf8_text_linux.h"

namespace {

QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A box with no owner is the program's only window (a switch from a
// shortcut): an ordinary top-level window rather than a dialog, which a
// desktop's task bar would leave out as belonging to a window that is not
// there. It keeps the application's icon and its own title.
Qt::WindowFlags BoxFlags(QWidget* owner) {
  if (owner != nullptr) return Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint;
  return Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
}

}  // namespace

void ShowMessageBox(QWidget* owner, const UiTexts& texts, std::string_view title, std::string_view text) {
  QMessageBox box(QMessageBox::Information, FromUtf8(title.empty() ? texts.messageBoxTitle : title), FromUtf8(text),
                  QMessageBox::NoButton, owner, BoxFlags(owner));
  box.setTextFormat(Qt::PlainText);
  QPushButton* ok = box.addButton(FromUtf8(texts.messageBoxOk), QMessageBox::AcceptRole);
  box.setDefaultButton(ok);
  box.setEscapeButton(ok);
  box.exec();
}

bool AskGoOn(QWidget* owner, const UiTexts& texts, std::string_view title, std::string_view text) {
  QMessageBox box(QMessageBox::Warning, FromUtf8(title), FromUtf8(text), QMessageBox::NoButton, owner,
                  BoxFlags(owner));
  box.setTextFormat(Qt::PlainText);
  QPushButton* goOn = box.addButton(FromUtf8(texts.switchCheckGoOn), QMessageBox::AcceptRole);
  QPushButton* cancel = box.addButton(FromUtf8(texts.switchCheckCancel), QMessageBox::RejectRole);
  // A hasty Enter ends nothing; Escape and the close button cancel too.
  box.setDefaultButton(cancel);
  box.setEscapeButton(cancel);
  box.exec();
  return box.clickedButton() == goOn;
}

SlowSteamAnswer AskKeepWaiting(QWidget* owner, const UiTexts& texts, const LinuxTexts& linuxTexts,
                               const std::function<bool()>& steamHasEnded) {
  QMessageBox box(QMessageBox::Question, FromUtf8(linuxTexts.stillClosingTitle),
                  FromUtf8(linuxTexts.stillClosingText), QMessageBox::NoButton, owner, BoxFlags(owner));
  box.setTextFormat(Qt::PlainText);
  QPushButton* wait = box.addButton(FromUtf8(linuxTexts.stillClosingWait), QMessageBox::AcceptRole);
  QPushButton* cancel = box.addButton(FromUtf8(texts.switchCheckCancel), QMessageBox::RejectRole);
  // Waiting changes nothing: a hasty Enter waits; Escape and the close
  // button cancel.
  box.setDefaultButton(wait);
  box.setEscapeButton(cancel);
  bool ended = false;
  QTimer look;
  look.setInterval(200);
  QObject::connect(&look, &QTimer::timeout, &box, [&] {
    if (ended || !steamHasEnded()) return;
    ended = true;
    box.done(QMessageBox::Accepted);
  });
  look.start();
  box.exec();
  look.stop();
  if (ended) return SlowSteamAnswer::SteamEnded;
  return box.clickedButton() == wait ? SlowSteamAnswer::KeepWaiting : SlowSteamAnswer::StopWaiting;
}

std::string AskText(QWidget* owner, const UiTexts& texts, std::string_view prompt, std::string_view title) {
  QInputDialog dialog(owner);
  dialog.setWindowTitle(FromUtf8(title));
  dialog.setLabelText(FromUtf8(prompt));
  dialog.setInputMode(QInputDialog::TextInput);
  dialog.setOkButtonText(FromUtf8(texts.inputBoxOk));
  dialog.setCancelButtonText(FromUtf8(texts.inputBoxCancel));
  // The prompt is one long line of steps: it wraps rather than widening the
  // dialog past a small screen (the Deck's is 1280 pixels wide).
  if (auto* label = dialog.findChild<QLabel*>()) {
    label->setWordWrap(true);
    label->setMinimumWidth(360);
  }
  if (dialog.exec() != QDialog::Accepted) return {};
  return ToUtf8(dialog.textValue());
}
#endif  // defined(__linux__)
