// The test programs measure windows in physical pixels, as the program sees
// them: they run per-monitor DPI aware, whatever the screen's scale.
#include <windows.h>

#include <gtest/gtest.h>

namespace {

TEST(TestProgram, IsPerMonitorDpiAware) {
  const DPI_AWARENESS_CONTEXT context = GetThreadDpiAwarenessContext();
  EXPECT_EQ(GetAwarenessFromDpiAwarenessContext(context), DPI_AWARENESS_PER_MONITOR_AWARE);
  // Wine 8 knows no v2 (SetProcessDpiAwarenessContext fails with error 87).
  if (GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version")) return;
  EXPECT_TRUE(AreDpiAwarenessContextsEqual(context, DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2));
}

}  // namespace
