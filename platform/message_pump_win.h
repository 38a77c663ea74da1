#pragma once
// Waiting on the UI thread without freezing the window.

// Returns after `milliseconds`, dispatching the thread's window messages as they
// arrive (a click during the wait runs its handler at once, nested). A quit
// message taken during the wait is posted again before returning, so the
// program's message loop still sees it.
void PauseDispatchingMessages(unsigned milliseconds);

// As PauseDispatchingMessages(minimum), then goes on dispatching until `object`
// (a Windows handle that can be waited on, e.g. a process opened with
// SYNCHRONIZE; null for none) is signalled, or until `maximum` milliseconds
// have passed since the start. True when the object was signalled.
bool WaitDispatchingMessages(void* object, unsigned minimum, unsigned maximum);
