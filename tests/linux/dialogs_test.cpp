// Built only on Linux; on other systems this file is empty.
#if defined(__linux__)
// The question shown when Steam is still closing after the shutdown wait,
// offscreen: its words and buttons, what each key answers, and that it goes
// by itself once Steam has ended.
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include "app/dialogs_linux.h"
#include "resources/languages/languages.h"
#include "resources/languages/texts_linux.h"

namespace {

// Runs `act` on the question once it is shown (the active modal box).
void OnceShown(const std::function<void(QMessageBox&)>& act) {
  QTimer::singleShot(0, [act] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) {
      // Not shown yet: look again a moment later.
      OnceShown(act);
      return;
    }
    act(*box);
  });
}

}  // namespace

Q_DECLARE_METATYPE(SlowSteamAnswer)

class DialogsTest : public QObject {
  Q_OBJECT

 private slots:
  void slowSteamQuestionAnswers_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<SlowSteamAnswer>("answer");
    QTest::newRow("Enter waits on") << int(Qt::Key_Return) << SlowSteamAnswer::KeepWaiting;
    QTest::newRow("Escape stops waiting") << int(Qt::Key_Escape) << SlowSteamAnswer::StopWaiting;
  }

  void slowSteamQuestionAnswers() {
    QFETCH(int, key);
    QFETCH(SlowSteamAnswer, answer);
    const LinuxTexts& linuxTexts = languages::kSimplifiedChineseLinux;
    QStringList buttons;
    QString title;
    QString text;
    OnceShown([&](QMessageBox& box) {
      title = box.windowTitle();
      text = box.text();
      for (QAbstractButton* button : box.buttons()) buttons << button->text();
      QTest::keyClick(&box, static_cast<Qt::Key>(key));
    });
    const SlowSteamAnswer got =
        AskKeepWaiting(nullptr, languages::kSimplifiedChinese, linuxTexts, [] { return false; });
    QCOMPARE(got, answer);
    QCOMPARE(title, QString::fromUtf8(linuxTexts.stillClosingTitle));
    QCOMPARE(text, QString::fromUtf8(linuxTexts.stillClosingText));
    QCOMPARE(buttons, (QStringList{"等待", "取消"}));
  }

  void slowSteamQuestionGoesWhenSteamHasEnded() {
    int looks = 0;
    bool shown = false;
    OnceShown([&](QMessageBox&) { shown = true; });
    // Steam is seen gone at the third look; nobody answers.
    const SlowSteamAnswer got =
        AskKeepWaiting(nullptr, languages::kEnglish, languages::kEnglishLinux, [&] { return ++looks >= 3; });
    QVERIFY(shown);
    QCOMPARE(got, SlowSteamAnswer::SteamEnded);
    QCOMPARE(looks, 3);
  }
};

QTEST_MAIN(DialogsTest)
#include "dialogs_test.moc"
#endif  // defined(__linux__)
