#include "platform/message_pump.h"

#include <windows.h>

void PauseDispatchingMessages(unsigned milliseconds) {
  const ULONGLONG deadline = GetTickCount64() + milliseconds;
  bool quitTaken = false;
  WPARAM quitCode = 0;
  for (;;) {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) {
        quitTaken = true;
        quitCode = msg.wParam;
        continue;
      }
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    const ULONGLONG now = GetTickCount64();
    if (now >= deadline) break;
    // Wakes for any new message or when the time is up; MWMO_INPUTAVAILABLE so
    // that messages already seen by an earlier peek do not leave us asleep.
    MsgWaitForMultipleObjectsEx(0, nullptr, static_cast<DWORD>(deadline - now), QS_ALLINPUT, MWMO_INPUTAVAILABLE);
  }
  if (quitTaken) PostQuitMessage(static_cast<int>(quitCode));
}
