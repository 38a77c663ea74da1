// Built only on Linux; on other systems this file is empty.
#if defined(__linux__)
#include "app/main_window_linux.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QShortcut>
#include <QSignalBlocker>
#include <QStyle>
#include <algorithm>

#include "app/embedded_icons_linux.h"
#include "app/main_window_layout.h"
#include "app/selector_accessibility_linux.h"
#include "app/utf8_text_linux.h"
#include "catalogue/account_selection.h"
#include "platform/caption_layout.h"
#include "resources/texts.h"

namespace {

// The Windows window draws its caption inside its 272 x 215 pixels; here the
// desktop draws the frame, so the client area is the rest, and every control
// moves up by the strip's height.
constexpr int kCaptionStrip = caption::kStripHeight;

QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The selector as FillSelector drives it: 1-based selection.
struct SelectorAdapter {
  QComboBox& box;
  bool selected = false;
  void AddItem(const std::string& text) { box.addItem(FromUtf8(text)); }
  int ItemCount() const { return box.count(); }
  void SetCurSel(int n) {
    box.setCurrentIndex(n - 1);
    selected = true;
  }
};

// What a button's text (and icon) needs: the text's width and the style's
// margins, without the style's minimum width of a dialog button, so that the
// table's 40-pixel buttons stay 40 where their word fits.
int NeededWidth(const QPushButton& button) {
  const QStyle& style = *button.style();
  int width = button.fontMetrics().horizontalAdvance(button.text());
  if (!button.icon().isNull()) width += button.iconSize().width() + 4;
  return width + 2 * (style.pixelMetric(QStyle::PM_ButtonMargin) + style.pixelMetric(QStyle::PM_DefaultFrameWidth));
}

void Place(QWidget& control, const caption::Rect& r) {
  control.setGeometry(r.left, r.top - kCaptionStrip, r.Width(), r.Height());
}

}  // namespace

MainWindow::MainWindow(const UiTexts& texts, const AccountTable& table, LoginDateTextFunction loginDateText)
    : texts_(texts), table_(table), loginDateText_(std::move(loginDateText)) {
  setWindowTitle(FromUtf8(texts::kWindowTitle));
  // Caption text, minimise and close; no maximise, no resizing.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);

  // Made in tab order: selector, start, new, about (labels take no focus).
  selector_ = new QComboBox(this);
  selector_->setAccessibleName(FromUtf8(texts.accountSelectorName));
  nickname_ = new QLabel(FromUtf8(texts.nicknamePrefix), this);
  lastLogin_ = new QLabel(FromUtf8(texts.lastLoginPrefix), this);
  for (QLabel* label : {nickname_, lastLogin_}) {
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setTextFormat(Qt::PlainText);  // a name like "<b>x" shows as typed
  }

  start_ = new QPushButton(FromUtf8(texts.startButton), this);
  QPixmap startIcon;
  startIcon.loadFromData(icons::kStartButtonIcon.data(), static_cast<uint>(icons::kStartButtonIcon.size()), "ICO");
  start_->setIcon(QIcon(startIcon));
  new_ = new QPushButton(FromUtf8(texts.newButton), this);
  new_->setToolTip(FromUtf8(texts.newButtonTip));
  about_ = new QPushButton(FromUtf8(texts.aboutButton), this);
  for (QPushButton* button : {start_, new_, about_}) {
    // Pressed by Enter through keyPressEvent, as in a Windows dialog.
    button->setAutoDefault(false);
    button->setFocusPolicy(Qt::StrongFocus);
  }
  selector_->setFocusPolicy(Qt::StrongFocus);
  setTabOrder(selector_, start_);
  setTabOrder(start_, new_);
  setTabOrder(new_, about_);

  QObject::connect(selector_, &QComboBox::currentIndexChanged, this, [this] {
    ShowAccountDetails();
    AnnounceSelection(*selector_, announced_);
    announced_ = selector_->currentIndex() < 0 ? QString() : selector_->currentText();
  });
  // Alt+F4 closes, as on Windows, also where no window manager takes the key
  // (a desktop's own takes it first).
  auto* close = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_F4), this);
  QObject::connect(close, &QShortcut::activated, this, [this] { this->close(); });
  LayOut(texts);
}

void MainWindow::LayOut(const UiTexts& texts) {
  // The table's places, each button widened to what its text needs in the
  // platform's font, and the selector and labels as tall as the style asks
  // for (the table's 20 pixels are the Windows list's; Fusion wants 24-27 at
  // 10 pt, Breeze more), the rows below moved down and the window grown.
  const int labelHeight = std::max(nickname_->sizeHint().height(), lastLogin_->sizeHint().height());
  const MainWindowLayout layout =
      GrowRows(WidenButtons(LayOutMainWindow(texts), NeededWidth(*start_), NeededWidth(*new_), NeededWidth(*about_)),
               selector_->sizeHint().height(), labelHeight);
  const int width = WindowWidthFor(layout);
  Place(*selector_, layout.selector);
  // The labels reach to the right margin, so that a long name or date shows.
  caption::Rect nickname = layout.nicknameLabel;
  caption::Rect lastLogin = layout.lastLoginLabel;
  nickname.right = lastLogin.right = width - nickname.left;
  Place(*nickname_, nickname);
  Place(*lastLogin_, lastLogin);
  Place(*start_, layout.startButton);
  Place(*new_, layout.newButton);
  Place(*about_, layout.aboutButton);
  setFixedSize(width, WindowHeightFor(layout) - kCaptionStrip);
}

void MainWindow::Connect(const MainWindowActions& actions) {
  const auto bind = [this](QPushButton* button, const std::function<void()>& action) {
    if (action) QObject::connect(button, &QPushButton::clicked, this, [action] { action(); });
  };
  bind(start_, actions.start);
  bind(new_, actions.newAccount);
  bind(about_, actions.about);
}

void MainWindow::FillAccountSelector() {
  SelectorAdapter adapter{*selector_};
  // Adding the first entry selects it in a QComboBox; the Windows list selects
  // nothing until an entry is chosen. Details are shown by FillSelector alone.
  const QSignalBlocker quiet(selector_);
  FillSelector(table_, adapter, [this] { ShowAccountDetails(); });
  if (!adapter.selected) selector_->setCurrentIndex(-1);
  announced_ = selector_->currentIndex() < 0 ? QString() : selector_->currentText();
}

void MainWindow::ShowAccountDetails() {
  const AccountRecord* record = DetailsRecord(table_, ItemText(CurrentSelection()));
  if (record == nullptr) return;
  // The window's own table's prefixes, as its controls were made with.
  nickname_->setText(FromUtf8(texts_.nicknamePrefix) + FromUtf8(record->PersonaName));
  lastLogin_->setText(FromUtf8(texts_.lastLoginPrefix) + FromUtf8(loginDateText_(record->Timestamp)));
}

int MainWindow::CurrentSelection() const { return selector_->currentIndex() + 1; }

std::string MainWindow::ItemText(int n) const {
  if (n < 1 || n > selector_->count()) return {};
  return ToUtf8(selector_->itemText(n - 1));
}

void MainWindow::SetBusy(bool busy) {
  if (busy == busy_) return;
  busy_ = busy;
  for (QPushButton* button : {start_, new_, about_}) button->setEnabled(!busy);
  // The account being switched to is fixed while Steam is awaited.
  selector_->setEnabled(!busy);
  if (busy) QApplication::setOverrideCursor(Qt::WaitCursor);
  else QApplication::restoreOverrideCursor();
}

void MainWindow::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: {
      // As in a Windows dialog: Enter presses the focused button, and from
      // any other control the default one, Start.
      auto* focused = qobject_cast<QPushButton*>(focusWidget());
      QPushButton* button = focused ? focused : start_;
      if (button->isEnabled()) button->click();
      return;
    }
    case Qt::Key_Escape: return;  // the window is no dialog: Esc closes nothing
    default: QWidget::keyPressEvent(event);
  }
}

void MainWindow::closeEvent(QCloseEvent* event) {
  closed_ = true;
  QWidget::closeEvent(event);
}
#endif  // defined(__linux__)
