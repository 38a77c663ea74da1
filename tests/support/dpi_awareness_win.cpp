// Linked into every test program that measures windows: the program is
// per-monitor DPI aware (v2, else v1 where the system knows no v2, as Wine 8),
// as qorvix.exe declares in its manifest, so that on a 150 % screen Windows
// neither scales its windows as bitmaps nor hands it virtualised coordinates
// of another program's windows. Set before main, before any window exists.
#include <windows.h>

namespace {

bool MakePerMonitorAware() {
  return SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2) ||
         SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE);
}

[[maybe_unused]] const bool kPerMonitorAware = MakePerMonitorAware();

}  // namespace
