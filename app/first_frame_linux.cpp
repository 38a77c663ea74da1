// Built only on Linux; on other systems this file is empty.
#if defined(__linux__)
#include "app/first_frame_linux.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace {

// Quits on the turn of the event loop after the window's first paint: by
// then the frame has gone to the X server.
class FirstFrameWatch final : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && !seen_) {
      seen_ = true;
      QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  bool seen_ = false;
};

}  // namespace

void QuitAfterFirstFrame(QWidget& window) { window.installEventFilter(new FirstFrameWatch(&window)); }
#endif  // defined(__linux__)
