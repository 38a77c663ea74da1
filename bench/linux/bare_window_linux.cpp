// Built only on Linux; on other systems this file is empty.
#if defined(__linux__)
// The floor of the Linux start-up timing: a bare Qt 6 Widgets window with the
// program's title and size and nothing in it, ended after its first frame as
// the linux-marks build of qorvix is (scripts/timing-linux.sh).
#include <QApplication>
#include <QWidget>

#include "app/first_frame_linux.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QWidget window;
  window.setWindowTitle(QStringLiteral("Qorvix V1.2"));
  window.setFixedSize(272, 185);
  QuitAfterFirstFrame(window);
  window.show();
  return QApplication::exec();
}
#endif  // defined(__linux__)
