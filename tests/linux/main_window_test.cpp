// Built only on Linux; on other systems this file is empty.
#if defined(__linux__)
// The Linux window's logic, offscreen: how the selector is filled and what the
// labels show, the keyboard, and the busy state of a switch's wait.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QFontInfo>
#include <QtTest>

#include "app/main_window_linux.h"
#include "resources/languages/languages.h"

namespace {

AccountRecord Record(const char* name, const char* persona, const char* remember, const char* recent) {
  return {name, persona, remember, recent, "1700000000"};
}

// The date text is the timestamp itself, so that a test sees which record
// the labels came from.
std::string DateOf(std::string_view timestamp) { return std::string(timestamp); }

QStringList Items(const QComboBox& box) {
  QStringList items;
  for (int i = 0; i < box.count(); ++i) items << box.itemText(i);
  return items;
}

}  // namespace

Q_DECLARE_METATYPE(AccountTable)

class MainWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void fillsAndPreselects_data() {
    QTest::addColumn<AccountTable>("table");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<int>("selection");  // 1-based, 0 = none
    QTest::addColumn<QString>("nickname");

    const AccountTable none;
    QTest::newRow("empty table") << none << QStringList{} << 0 << "用户昵称: ";
    QTest::newRow("no mostrecent: nothing selected, labels bare")
        << AccountTable{Record("a", "A", "1", "0"), Record("b", "B", "1", "0")} << QStringList{"a", "b"} << 0
        << "用户昵称: ";
    QTest::newRow("only exactly \"1\" is listed, even when most recent")
        << AccountTable{Record("a", "A", " 1", "1"), Record("b", "B", "01", "0"), Record("c", "C", "1", "0")}
        << QStringList{"c"} << 0 << "用户昵称: ";
    QTest::newRow("the last of several most recent stays selected")
        << AccountTable{Record("a", "A", "1", "1"), Record("b", "B", "1", "0"), Record("c", "C", "1", "1")}
        << QStringList{"a", "b", "c"} << 3 << "用户昵称: C";
    QTest::newRow("details of the last record of that name, listed or not")
        << AccountTable{Record("a", "First", "1", "1"), Record("a", "Second", "0", "0")} << QStringList{"a"} << 1
        << "用户昵称: Second";
  }

  void fillsAndPreselects() {
    QFETCH(AccountTable, table);
    QFETCH(QStringList, items);
    QFETCH(int, selection);
    QFETCH(QString, nickname);
    MainWindow window(languages::kSimplifiedChinese, table, DateOf);
    window.FillAccountSelector();
    QCOMPARE(Items(window.Selector()), items);
    QCOMPARE(window.CurrentSelection(), selection);
    QCOMPARE(window.NicknameLabel().text(), nickname);
    if (selection == 0) QCOMPARE(window.LastLoginLabel().text(), QString("上次登入: "));
  }

  void choosingAnEntryShowsItsDetails() {
    AccountTable table{Record("a", "A", "1", "1"), {"b", "B", "1", "0", "1690000000"}};
    MainWindow window(languages::kEnglish, table, DateOf);
    window.FillAccountSelector();
    window.Selector().setCurrentIndex(1);
    QCOMPARE(window.NicknameLabel().text(), QString("Profile name: B"));
    QCOMPARE(window.LastLoginLabel().text(), QString("Last sign-in: 1690000000"));
    QCOMPARE(window.ItemText(window.CurrentSelection()), std::string("b"));
    QCOMPARE(window.ItemText(0), std::string());
    QCOMPARE(window.ItemText(3), std::string());
  }

  void namesBeyondAsciiKeepEveryByte() {
    AccountTable table{Record("林小雨", "😀 \xe2\x80\x8b", "1", "1")};
    MainWindow window(languages::kEnglish, table, DateOf);
    window.FillAccountSelector();
    QCOMPARE(window.ItemText(1), std::string("林小雨"));
    QCOMPARE(window.NicknameLabel().text().toStdString(), std::string("Profile name: 😀 \xe2\x80\x8b"));
  }

  void keyboardAsInAWindowsDialog() {
    AccountTable table{Record("a", "A", "1", "1")};
    MainWindow window(languages::kEnglish, table, DateOf);
    QStringList pressed;
    window.Connect({.start = [&] { pressed << "start"; },
                    .newAccount = [&] { pressed << "new"; },
                    .about = [&] { pressed << "about"; }});
    window.FillAccountSelector();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QApplication::setActiveWindow(&window);
    window.Selector().setFocus();

    // Tab and Shift+Tab go selector, start, new, about.
    QCOMPARE(QApplication::focusWidget(), &window.Selector());
    QWidget* order[] = {&window.StartButton(), &window.NewButton(), &window.AboutButton(), &window.Selector()};
    for (QWidget* next : order) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QCOMPARE(QApplication::focusWidget(), next);
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), &window.AboutButton());

    // Enter presses the focused button, and from the selector the default one.
    QTest::keyClick(&window.AboutButton(), Qt::Key_Return);
    window.NewButton().setFocus();
    QTest::keyClick(&window.NewButton(), Qt::Key_Enter);
    window.Selector().setFocus();
    QTest::keyClick(&window.Selector(), Qt::Key_Return);
    QCOMPARE(pressed, (QStringList{"about", "new", "start"}));

    // Esc closes nothing: the window is no dialog. Alt+F4 closes it.
    QTest::keyClick(&window.Selector(), Qt::Key_Escape);
    QVERIFY(window.isVisible());
    QVERIFY(!window.Closed());
    QTest::keyClick(&window.Selector(), Qt::Key_F4, Qt::AltModifier);
    QVERIFY(!window.isVisible());
    QVERIFY(window.Closed());
  }

  void busyDisablesTheButtonsAndTheSelectorAndShowsAWaitCursor() {
    AccountTable table{Record("a", "A", "1", "1")};
    MainWindow window(languages::kEnglish, table, DateOf);
    int starts = 0;
    window.Connect({.start = [&] { ++starts; }, .newAccount = {}, .about = {}});
    window.SetBusy(true);
    window.SetBusy(true);  // twice: still one cursor to restore
    for (QPushButton* button : {&window.StartButton(), &window.NewButton(), &window.AboutButton()})
      QVERIFY(!button->isEnabled());
    QVERIFY(!window.Selector().isEnabled());  // the account being switched to stays
    QVERIFY(QApplication::overrideCursor() != nullptr);
    QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    QTest::keyClick(&window.Selector(), Qt::Key_Return);
    QCOMPARE(starts, 0);
    window.SetBusy(false);
    QCOMPARE(QApplication::overrideCursor(), nullptr);
    QVERIFY(window.StartButton().isEnabled());
    QVERIFY(window.Selector().isEnabled());
  }

  void controlsFitTheirTextsInEveryLanguage() {
    AccountTable table;
    for (const languages::Entry& entry : languages::kAll) {
      MainWindow window(*entry.texts, table, DateOf);
      for (QPushButton* button : {&window.StartButton(), &window.NewButton(), &window.AboutButton()}) {
        const int needed = button->fontMetrics().horizontalAdvance(button->text());
        QVERIFY2(button->width() > needed, qPrintable(QString("%1: %2").arg(entry.tag, button->text())));
        QVERIFY2(button->geometry().right() < window.width(), entry.tag);
      }
      QCOMPARE(window.windowTitle(), QString("Qorvix V1.2"));
      QCOMPARE(window.Selector().accessibleName(), QString::fromUtf8(entry.texts->accountSelectorName));
      QCOMPARE(window.NewButton().toolTip(), QString::fromUtf8(entry.texts->newButtonTip));
      QVERIFY(window.minimumSize() == window.maximumSize());  // not resizable
    }
  }

  // The rows are as tall as the style asks for in a CJK font at the desktop's
  // usual sizes; rows below move down, gaps and the bottom margin stay.
  void rowsTakeTheStylesHeight_data() {
    QTest::addColumn<int>("points");
    QTest::newRow("10 pt") << 10;
    QTest::newRow("12 pt") << 12;
  }

  void rowsTakeTheStylesHeight() {
    QFETCH(int, points);
    const QFont before = QApplication::font();
    QFont cjk("Noto Sans CJK SC", points);
    QApplication::setFont(cjk);
    const auto restore = qScopeGuard([&] { QApplication::setFont(before); });
    QVERIFY2(QFontInfo(cjk).family().startsWith("Noto Sans CJK"), qPrintable(QFontInfo(cjk).family()));

    AccountTable table{Record("林小雨", "林小雨", "1", "1")};
    MainWindow window(languages::kSimplifiedChinese, table, DateOf);
    window.FillAccountSelector();
    const QRect selector = window.Selector().geometry();
    const QRect nickname = window.NicknameLabel().geometry();
    const QRect lastLogin = window.LastLoginLabel().geometry();
    const QRect start = window.StartButton().geometry();
    QVERIFY2(selector.height() >= window.Selector().sizeHint().height(),
             qPrintable(QString("%1 < %2").arg(selector.height()).arg(window.Selector().sizeHint().height())));
    QVERIFY(selector.height() > 20);  // more than the Windows list's height at these sizes
    for (const QLabel* label : {&window.NicknameLabel(), &window.LastLoginLabel()})
      QVERIFY(label->height() >= label->sizeHint().height());
    // The table's gaps of 10 pixels between the rows, and its bottom margin.
    QCOMPARE(nickname.top() - (selector.bottom() + 1), 10);
    QCOMPARE(lastLogin.top() - (nickname.bottom() + 1), 10);
    QCOMPARE(start.top() - (lastLogin.bottom() + 1), 10);
    QCOMPARE(window.NewButton().geometry().top(), start.top());
    QCOMPARE(window.AboutButton().geometry().top(), start.top());
    QCOMPARE(window.height() - (start.bottom() + 1), 45);
  }
};

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
#endif  // defined(__linux__)
