// The owners of GDI objects, icons, hooks, local memory and memory DCs release
// what they hold exactly once, with their kind's own function.
#include "platform/unique_handle_win.h"

#include <gtest/gtest.h>
#include <windows.h>
#include <shellapi.h>

#include <functional>
#include <utility>

namespace {

// Whether a handle still names a live object of its kind.
bool IsGdiObject(HGDIOBJ object) { return GetObjectType(object) != 0; }
bool IsIcon(HICON icon) {
  ICONINFO info{};
  if (!GetIconInfo(icon, &info)) return false;
  if (info.hbmMask) DeleteObject(info.hbmMask);
  if (info.hbmColor) DeleteObject(info.hbmColor);
  return true;
}

HICON MakeIcon() {
  const BYTE andMask[32 * 4] = {};
  const BYTE xorMask[32 * 4] = {};
  return CreateIcon(GetModuleHandleW(nullptr), 32, 32, 1, 1, andMask, xorMask);
}

// Makes one object, hands it to its owner for one scope (moved once on the
// way), and says whether the object was alive inside and gone after.
template <typename Owner>
void ExpectReleasedOnce(typename Owner::Type (*make)(), bool (*alive)(typename Owner::Type)) {
  const typename Owner::Type raw = make();
  ASSERT_NE(raw, nullptr);
  {
    Owner first(raw);
    Owner second(std::move(first));
    EXPECT_FALSE(first.Valid());
    EXPECT_EQ(second.Get(), raw);
    EXPECT_TRUE(alive(raw)) << "moving must not release";
  }
  EXPECT_FALSE(alive(raw));
}

struct OwnerCase {
  const char* name;
  std::function<void()> run;
};

TEST(UniqueHandle, EachOwnerReleasesItsKind) {
  const OwnerCase cases[] = {
      {"font",
       [] {
         ExpectReleasedOnce<UniqueFont>(
             [] { return CreateFontW(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"Tahoma"); },
             [](HFONT f) { return IsGdiObject(f); });
       }},
      {"brush",
       [] {
         ExpectReleasedOnce<UniqueBrush>([] { return CreateSolidBrush(RGB(1, 2, 3)); },
                                         [](HBRUSH b) { return IsGdiObject(b); });
       }},
      {"pen",
       [] {
         ExpectReleasedOnce<UniquePen>([] { return CreatePen(PS_SOLID, 1, RGB(1, 2, 3)); },
                                       [](HPEN p) { return IsGdiObject(p); });
       }},
      {"bitmap",
       [] {
         ExpectReleasedOnce<UniqueBitmap>([] { return CreateBitmap(4, 4, 1, 32, nullptr); },
                                          [](HBITMAP b) { return IsGdiObject(b); });
       }},
      {"memory dc",
       [] {
         ExpectReleasedOnce<UniqueMemoryDc>([] { return CreateCompatibleDC(nullptr); },
                                            [](HDC dc) { return IsGdiObject(dc); });
       }},
      {"icon", [] { ExpectReleasedOnce<UniqueIcon>(&MakeIcon, &IsIcon); }},
  };
  for (const OwnerCase& c : cases) {
    SCOPED_TRACE(c.name);
    c.run();
  }
}

// A message hook on this thread counts the messages it sees.
int g_hookCalls = 0;
LRESULT CALLBACK CountingHook(int code, WPARAM wParam, LPARAM lParam) {
  ++g_hookCalls;
  return CallNextHookEx(nullptr, code, wParam, lParam);
}
void PostAndPeek() {
  PostThreadMessageW(GetCurrentThreadId(), WM_APP, 0, 0);
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
  }
}

TEST(UniqueHandle, HookIsRemovedWithItsOwner) {
  g_hookCalls = 0;
  {
    const UniqueHook hook(SetWindowsHookExW(WH_GETMESSAGE, &CountingHook, nullptr, GetCurrentThreadId()));
    ASSERT_TRUE(hook);
    PostAndPeek();
    EXPECT_GT(g_hookCalls, 0);
  }
  g_hookCalls = 0;
  PostAndPeek();
  EXPECT_EQ(g_hookCalls, 0);
}

TEST(UniqueHandle, LocalMemoryIsFreedWithItsOwner) {
  // A moveable block: its handle stays checkable after it is freed.
  const HLOCAL block = LocalAlloc(LMEM_MOVEABLE, 16);
  ASSERT_NE(block, nullptr);
  {
    UniqueLocal<> owner(block);
    EXPECT_NE(LocalFlags(block), LMEM_INVALID_HANDLE);
  }
  EXPECT_EQ(LocalFlags(block), LMEM_INVALID_HANDLE);

  int count = 0;
  const UniqueLocal<wchar_t**> arguments(CommandLineToArgvW(L"a.exe b", &count));
  ASSERT_TRUE(arguments);
  EXPECT_EQ(count, 2);
}

TEST(SelectedObject, PutsThePreviousObjectBack) {
  const UniqueMemoryDc dc(CreateCompatibleDC(nullptr));
  ASSERT_TRUE(dc);
  const HGDIOBJ before = GetCurrentObject(dc.Get(), OBJ_PEN);
  const UniquePen pen(CreatePen(PS_SOLID, 1, RGB(1, 2, 3)));  // outlives its selection
  {
    const SelectedObject selected(dc.Get(), pen.Get());
    EXPECT_EQ(GetCurrentObject(dc.Get(), OBJ_PEN), pen.Get());
  }
  EXPECT_EQ(GetCurrentObject(dc.Get(), OBJ_PEN), before);
}

}  // namespace
