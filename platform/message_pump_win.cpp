#include "platform/message_pump_win.h"

#include <windows.h>

namespace {

// Dispatches every message in the queue; a quit message is kept aside.
void DispatchPending(bool* quitTaken, WPARAM* quitCode) {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      *quitTaken = true;
      *quitCode = msg.wParam;
      continue;
    }
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

}  // namespace

void PauseDispatchingMessages(unsigned milliseconds) { (void)WaitDispatchingMessages(nullptr, milliseconds, 0); }

bool WaitDispatchingMessages(void* object, unsigned minimum, unsigned maximum) {
  const ULONGLONG start = GetTickCount64();
  const ULONGLONG minimumEnd = start + minimum;
  const ULONGLONG maximumEnd = start + (maximum > minimum ? maximum : minimum);
  HANDLE handle = object;
  bool signalled = false;
  bool quitTaken = false;
  WPARAM quitCode = 0;
  for (;;) {
    DispatchPending(&quitTaken, &quitCode);
    const ULONGLONG now = GetTickCount64();
    // Wakes for any new message or when the time is up; MWMO_INPUTAVAILABLE so
    // that messages already seen by an earlier peek do not leave us asleep.
    if (now < minimumEnd) {
      MsgWaitForMultipleObjectsEx(0, nullptr, static_cast<DWORD>(minimumEnd - now), QS_ALLINPUT,
                                  MWMO_INPUTAVAILABLE);
      continue;
    }
    if (!handle || now >= maximumEnd) break;
    const DWORD woke = MsgWaitForMultipleObjectsEx(1, &handle, static_cast<DWORD>(maximumEnd - now), QS_ALLINPUT,
                                                   MWMO_INPUTAVAILABLE);
    if (woke == WAIT_OBJECT_0) {
      signalled = true;
      break;
    }
    if (woke == WAIT_FAILED) break;  // not a handle that can be waited on
  }
  if (quitTaken) PostQuitMessage(static_cast<int>(quitCode));
  return signalled;
}
