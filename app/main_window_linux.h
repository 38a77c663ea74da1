#pragma once
// Built only on Linux; on other systems this file is empty.
#if defined(__linux__)
// The Linux program's main window (Qt 6 Widgets): the Windows window's
// controls in the same order, with the same texts and behaviour, in the
// platform's own look and font. Sizes are device-independent pixels; Qt scales
// them with the screen.
#include <QString>
#include <QWidget>
#include <functional>
#include <string>
#include <string_view>

#include "catalogue/account_table.h"
#include "resources/languages/ui_texts.h"

class QComboBox;
class QLabel;
class QPushButton;

// What the buttons do; each may be empty.
struct MainWindowActions {
  std::function<void()> start;
  std::function<void()> newAccount;
  std::function<void()> about;
};

// The date text shown after the last-login prefix, for a Timestamp text.
using LoginDateTextFunction = std::function<std::string(std::string_view timestamp)>;

class MainWindow final : public QWidget {
 public:
  // Builds the (hidden) window and its controls; the table must outlive it.
  MainWindow(const UiTexts& texts, const AccountTable& table, LoginDateTextFunction loginDateText);

  void Connect(const MainWindowActions& actions);

  // Lists the accounts whose password Steam keeps and preselects the last
  // used, showing its details (catalogue/account_selection.h's rules).
  void FillAccountSelector();
  // The selected account's display name and last-login date in the labels;
  // with no matching record the labels keep their texts.
  void ShowAccountDetails();

  // The selection as the switch reads it: 1-based, 0 when none.
  int CurrentSelection() const;
  std::string ItemText(int n) const;

  // While a switch waits: the buttons disabled and a busy cursor, so that no
  // second action starts inside the wait.
  void SetBusy(bool busy);
  // Whether the user has closed the window.
  bool Closed() const { return closed_; }

  QComboBox& Selector() const { return *selector_; }
  QLabel& NicknameLabel() const { return *nickname_; }
  QLabel& LastLoginLabel() const { return *lastLogin_; }
  QPushButton& StartButton() const { return *start_; }
  QPushButton& NewButton() const { return *new_; }
  QPushButton& AboutButton() const { return *about_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void LayOut(const UiTexts& texts);

  const UiTexts& texts_;
  const AccountTable& table_;
  LoginDateTextFunction loginDateText_;
  QComboBox* selector_;
  QLabel* nickname_;
  QLabel* lastLogin_;
  QPushButton* start_;
  QPushButton* new_;
  QPushButton* about_;
  QString announced_;  // the selector's text a screen reader last heard
  bool busy_ = false;
  bool closed_ = false;
};
#endif  // defined(__linux__)
