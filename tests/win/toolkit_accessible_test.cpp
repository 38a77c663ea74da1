// What screen readers read of the toolkit's window through oleacc, under Wine
// (needs a display).
#include <windows.h>
#include <commctrl.h>
#include <oleacc.h>

#include <gtest/gtest.h>

#include <new>
#include <string>
#include <tuple>
#include <vector>

#include "resources/control_ids_win.h"
#include "tests/win/toolkit_test_support.h"
#include "tests/win/toolkit_window_fixture.h"
#include "toolkit/com_ptr_win.h"
#include "toolkit/toolkit_shared_win.h"
#include "toolkit/toolkit_win.h"

namespace {

using toolkit_test::ClassOf;
using toolkit_test::Count;
using toolkit_test::G;
using toolkit_test::PumpFor;
using toolkit_test::PumpUntil;
using toolkit_test::Shot;
using toolkit_test::TextOf;
using toolkit_test::ToolkitWindow;

// What a screen reader reads through oleacc, in this process as from any other.
class AccessibleWindow : public ToolkitWindow {
 protected:
  void SetUp() override {
    ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
    ToolkitWindow::SetUp();
    selector_.AccessibleName("Steam账户");
  }
  void TearDown() override {
    ToolkitWindow::TearDown();
    CoUninitialize();
  }
  static ComPtr<IAccessible> ObjectOf(HWND hwnd) {
    ComPtr<IAccessible> object;
    // IID_IAccessible of mingw-w64's import library is not usable as data.
    if (FAILED(AccessibleObjectFromWindow(hwnd, OBJID_CLIENT, __uuidof(IAccessible), object.PutVoid())))
      object.Reset();
    return object;
  }
  static VARIANT Child(long id) {
    VARIANT v;
    v.vt = VT_I4;
    v.lVal = id;
    return v;
  }
  static std::wstring NameOf(IAccessible* object, long id) {
    BSTR name = nullptr;
    if (object->get_accName(Child(id), &name) != S_OK || !name) return L"(none)";
    std::wstring text(name);
    SysFreeString(name);
    return text;
  }
  static long RoleOf(IAccessible* object, long id) {
    VARIANT role;
    VariantInit(&role);
    return object->get_accRole(Child(id), &role) == S_OK && role.vt == VT_I4 ? role.lVal : -1;
  }
  static long StateOf(IAccessible* object, long id) {
    VARIANT state;
    VariantInit(&state);
    return object->get_accState(Child(id), &state) == S_OK && state.vt == VT_I4 ? state.lVal : -1;
  }
  // A child as enumeration and navigation give it: "#<id>" for a simple
  // element, "window <control id>" for a child window's object; the variant
  // is cleared.
  static std::string Describe(VARIANT& child) {
    std::string text = "(empty)";
    if (child.vt == VT_I4) {
      text = "#" + std::to_string(child.lVal);
    } else if (child.vt == VT_DISPATCH && child.pdispVal) {
      HWND hwnd = nullptr;
      ComPtr<IAccessible> object;
      if (SUCCEEDED(child.pdispVal->QueryInterface(__uuidof(IAccessible), object.PutVoid())) &&
          SUCCEEDED(WindowFromAccessibleObject(object.Get(), &hwnd)))
        text = "window " + std::to_string(GetDlgCtrlID(hwnd));
      else text = "(object without a window)";
    }
    VariantClear(&child);
    return text;
  }
  static std::string WindowOf(int controlId) { return "window " + std::to_string(controlId); }
  static bool UnderWine() { return GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr; }
};

// Wine's IAccPropServices keeps nothing (SetHwndPropStr is a stub), so the
// annotation is watched through a stand-in that records what it is given;
// on Windows, oleacc's own standard object then reads the name back.
struct Annotation {
  HWND hwnd;
  DWORD idObject, idChild;
  GUID property;
  std::wstring text;
};
std::vector<Annotation> g_annotations;
std::vector<Annotation> g_cleared;
std::vector<Annotation> g_composed;

class RecordingPropServices final : public IAccPropServices {
 public:
  HRESULT WINAPI QueryInterface(REFIID, void** out) override {
    *out = this;
    return S_OK;
  }
  ULONG WINAPI AddRef() override { return 1; }
  ULONG WINAPI Release() override { return 1; }
  HRESULT WINAPI SetHwndPropStr(HWND hwnd, DWORD idObject, DWORD idChild, MSAAPROPID idProp, LPCWSTR str) override {
    g_annotations.push_back({hwnd, idObject, idChild, idProp, str});
    return S_OK;
  }
  HRESULT WINAPI SetPropValue(const BYTE*, DWORD, MSAAPROPID, VARIANT) override { return Unexpected(); }
  HRESULT WINAPI SetPropServer(const BYTE*, DWORD, const MSAAPROPID*, int, IAccPropServer*, AnnoScope) override {
    return Unexpected();
  }
  HRESULT WINAPI ClearProps(const BYTE*, DWORD, const MSAAPROPID*, int) override { return Unexpected(); }
  HRESULT WINAPI SetHwndProp(HWND, DWORD, DWORD, MSAAPROPID, VARIANT) override { return Unexpected(); }
  HRESULT WINAPI SetHwndPropServer(HWND, DWORD, DWORD, const MSAAPROPID*, int, IAccPropServer*, AnnoScope) override {
    return Unexpected();
  }
  HRESULT WINAPI ClearHwndProps(HWND hwnd, DWORD idObject, DWORD idChild, const MSAAPROPID* props,
                                int count) override {
    for (int i = 0; i < count; ++i) g_cleared.push_back({hwnd, idObject, idChild, props[i], {}});
    return S_OK;
  }
  // Windows composes the string itself (Wine does not): three DWORDs stand in.
  HRESULT WINAPI ComposeHwndIdentityString(HWND hwnd, DWORD idObject, DWORD idChild, BYTE** identity,
                                           DWORD* length) override {
    g_composed.push_back({hwnd, idObject, idChild, {}, {}});
    const DWORD parts[3] = {HandleToULong(hwnd), idObject, idChild};
    *identity = static_cast<BYTE*>(CoTaskMemAlloc(sizeof(parts)));
    if (!*identity) return E_OUTOFMEMORY;
    memcpy(*identity, parts, sizeof(parts));
    *length = sizeof(parts);
    return S_OK;
  }
  HRESULT WINAPI DecomposeHwndIdentityString(const BYTE*, DWORD, HWND*, DWORD*, DWORD*) override {
    return Unexpected();
  }
  HRESULT WINAPI SetHmenuProp(HMENU, DWORD, MSAAPROPID, VARIANT) override { return Unexpected(); }
  HRESULT WINAPI SetHmenuPropStr(HMENU, DWORD, MSAAPROPID, LPCWSTR) override { return Unexpected(); }
  HRESULT WINAPI SetHmenuPropServer(HMENU, DWORD, const MSAAPROPID*, int, IAccPropServer*, AnnoScope) override {
    return Unexpected();
  }
  HRESULT WINAPI ClearHmenuProps(HMENU, DWORD, const MSAAPROPID*, int) override { return Unexpected(); }
  HRESULT WINAPI ComposeHmenuIdentityString(HMENU, DWORD, BYTE**, DWORD*) override { return Unexpected(); }
  HRESULT WINAPI DecomposeHmenuIdentityString(const BYTE*, DWORD, HMENU*, DWORD*) override { return Unexpected(); }

 private:
  static HRESULT Unexpected() {
    ADD_FAILURE() << "only SetHwndPropStr, ClearHwndProps and ComposeHwndIdentityString are expected";
    return E_NOTIMPL;
  }
};

TEST_F(AccessibleWindow, TheSelectorIsNamedOnTheFirstRequestAndTheOtherControlsKeepTheirNames) {
  static RecordingPropServices recorder;
  g_annotations.clear();
  toolkit::OverrideAccPropServices([](IAccPropServices** out) {
    *out = &recorder;
    return S_OK;
  });
  EXPECT_TRUE(g_annotations.empty()) << "nothing is annotated before a client asks";
  // A client's request, as MSAA and UI Automation make it, twice.
  g_cleared.clear();
  for (int request = 0; request < 2; ++request) {
    ASSERT_TRUE(ObjectOf(selector_.Handle()));
  }
  ASSERT_EQ(g_annotations.size(), 1u) << "annotated once";
  const Annotation& name = g_annotations[0];
  EXPECT_EQ(name.hwnd, selector_.Handle());
  EXPECT_EQ(name.idObject, static_cast<DWORD>(OBJID_CLIENT));
  EXPECT_EQ(name.idChild, static_cast<DWORD>(CHILDID_SELF));
  constexpr GUID kPropIdName{0x608d3df8, 0x8128, 0x4aa7, {0xa4, 0x28, 0xf5, 0x5e, 0x49, 0x26, 0x72, 0x91}};
  EXPECT_TRUE(IsEqualGUID(name.property, kPropIdName)) << "PROPID_ACC_NAME";
  EXPECT_EQ(name.text, L"Steam账户");

  // The buttons are named by their own texts, through Windows' standard
  // objects. (Their roles are Windows' own too; Wine's standard objects call
  // every control a client area, so roles are not asserted.)
  for (Button* button : {&start_, &about_}) {
    const ComPtr<IAccessible> object = ObjectOf(button->Handle());
    ASSERT_TRUE(object);
    EXPECT_EQ(NameOf(object.Get(), CHILDID_SELF), TextOf(button->Handle()));
  }

  // The name goes with the selector: a later window with the same handle
  // would be announced by it otherwise.
  EXPECT_TRUE(g_cleared.empty());
  const HWND selector = selector_.Handle();
  DestroyWindow(selector);
  toolkit::OverrideAccPropServices(nullptr);
  ASSERT_EQ(g_cleared.size(), 1u) << "cleared when the selector went";
  EXPECT_EQ(g_cleared[0].hwnd, selector);
  EXPECT_EQ(g_cleared[0].idObject, static_cast<DWORD>(OBJID_CLIENT));
  EXPECT_EQ(g_cleared[0].idChild, static_cast<DWORD>(CHILDID_SELF));
  EXPECT_TRUE(IsEqualGUID(g_cleared[0].property, kPropIdName));
}

TEST_F(AccessibleWindow, CaptionButtonsArePushButtonsThatCanBePressed) {
  ShowAndSettle();
  const ComPtr<IAccessible> hostObject = ObjectOf(host_);
  ASSERT_TRUE(hostObject);
  IAccessible* host = hostObject.Get();
  EXPECT_EQ(NameOf(host, CHILDID_SELF), L"Qorvix V1.2");
  long count = 0;
  ASSERT_EQ(host->get_accChildCount(&count), S_OK);
  ASSERT_EQ(count, 6 + 2) << "the six controls, then the two caption buttons";
  // The two after the standard children, left to right, where they are drawn.
  struct Case {
    long id;
    const wchar_t* name;
    RECT place;  // client coordinates
  };
  const Case cases[] = {{count - 1, L"最小化", {204, 0, 238, 30}}, {count, L"关闭", {238, 0, 272, 30}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(NameOf(host, c.id), c.name);
    EXPECT_EQ(RoleOf(host, c.id), ROLE_SYSTEM_PUSHBUTTON);
    IDispatch* object = reinterpret_cast<IDispatch*>(1);
    EXPECT_EQ(host->get_accChild(Child(c.id), &object), S_FALSE) << "a simple element";
    EXPECT_EQ(object, nullptr);
    BSTR action = nullptr;
    ASSERT_EQ(host->get_accDefaultAction(Child(c.id), &action), S_OK);
    SysFreeString(action);
    long left = 0, top = 0, width = 0, height = 0;
    ASSERT_EQ(host->accLocation(&left, &top, &width, &height, Child(c.id)), S_OK);
    POINT origin{c.place.left, c.place.top};
    ClientToScreen(host_, &origin);
    EXPECT_EQ(left, origin.x);
    EXPECT_EQ(top, origin.y);
    EXPECT_EQ(width, c.place.right - c.place.left);
    EXPECT_EQ(height, c.place.bottom - c.place.top);
    VARIANT hit;
    VariantInit(&hit);
    ASSERT_EQ(host->accHitTest(left + width / 2, top + height / 2, &hit), S_OK);
    EXPECT_EQ(hit.vt, VT_I4);
    EXPECT_EQ(hit.lVal, c.id);
  }

  EXPECT_EQ(host->accDoDefaultAction(Child(count - 1)), S_OK);
  EXPECT_TRUE(PumpUntil([&] { return IsIconic(host_) != FALSE; }, 1000)) << "minimised";
  ShowWindow(host_, SW_RESTORE);
  PumpFor(30);
  EXPECT_EQ(host->accDoDefaultAction(Child(count)), S_OK);
  EXPECT_TRUE(PumpUntil([&] { return !IsWindow(host_); }, 1000)) << "closed";
}

// What a screen reader's object navigation walks: AccessibleChildren gives
// the six controls as objects of their own, then the two caption buttons, and
// navigation leads from the last control to the caption buttons and back.
TEST_F(AccessibleWindow, ChildrenAreTheControlsAsObjectsThenTheCaptionButtons) {
  ShowAndSettle();
  const ComPtr<IAccessible> host = ObjectOf(host_);
  ASSERT_TRUE(host);
  VARIANT children[10];
  LONG got = 0;
  ASSERT_TRUE(SUCCEEDED(AccessibleChildren(host.Get(), 0, 10, children, &got)));
  ASSERT_EQ(got, 8);
  struct Expected {
    std::string child;
    std::wstring name;
  };
  const Expected expected[] = {
      {WindowOf(kAccountSelectorId), L"Steam账户"},
      {WindowOf(kNicknameLabelId), TextOf(nickname_.Handle())},
      {WindowOf(kLastLoginLabelId), TextOf(lastLogin_.Handle())},
      {WindowOf(kStartButtonId), TextOf(start_.Handle())},
      {WindowOf(kNewButtonId), TextOf(new_.Handle())},
      {WindowOf(kAboutButtonId), TextOf(about_.Handle())},
      {"#7", L"最小化"},
      {"#8", L"关闭"},
  };
  for (int i = 0; i < got; ++i) {
    SCOPED_TRACE(i);
    // A control's object is Windows' window object, which takes its name from
    // the control's client object: the name is read there (Wine's window
    // objects give none).
    std::wstring name = L"(none)";
    if (children[i].vt == VT_DISPATCH) {
      ComPtr<IAccessible> object;
      HWND control = nullptr;
      if (SUCCEEDED(children[i].pdispVal->QueryInterface(__uuidof(IAccessible), object.PutVoid())) &&
          SUCCEEDED(WindowFromAccessibleObject(object.Get(), &control)))
        if (const ComPtr<IAccessible> client = ObjectOf(control)) name = NameOf(client.Get(), CHILDID_SELF);
    } else if (children[i].vt == VT_I4) {
      name = NameOf(host.Get(), children[i].lVal);
    }
    EXPECT_EQ(Describe(children[i]), expected[i].child);
    // Wine keeps no annotation (its IAccPropServices is a stub), so there the
    // selector has no name; Windows announces the annotated one.
    if (i == 0 && UnderWine()) continue;
    EXPECT_EQ(name, expected[i].name);
  }

  // Navigation, the way object navigation walks it.
  struct Step {
    long direction;
    long from;
    std::string to;
    HRESULT result;
  };
  const Step steps[] = {
      {NAVDIR_FIRSTCHILD, CHILDID_SELF, WindowOf(kAccountSelectorId), S_OK},
      {NAVDIR_LASTCHILD, CHILDID_SELF, "#8", S_OK},
      {NAVDIR_PREVIOUS, 8, "#7", S_OK},
      {NAVDIR_PREVIOUS, 7, WindowOf(kAboutButtonId), S_OK},
      {NAVDIR_NEXT, 6, "#7", S_OK},
      {NAVDIR_NEXT, 7, "#8", S_OK},
      {NAVDIR_NEXT, 8, "(empty)", S_FALSE},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(testing::Message() << "direction " << step.direction << " from " << step.from);
    VARIANT end;
    VariantInit(&end);
    EXPECT_EQ(host->accNavigate(step.direction, Child(step.from), &end), step.result);
    std::string reached = Describe(end);
    // The standard object may name a child window by its id instead.
    if (reached == "#6" && step.to == WindowOf(kAboutButtonId)) reached = step.to;
    if (reached == "#1" && step.to == WindowOf(kAccountSelectorId)) reached = step.to;
    EXPECT_EQ(reached, step.to);
  }
}

// What UI Automation's proxy for MSAA asks to tie an element to its window:
// the window (IOleWindow) and an identity string per child (IAccIdentity).
TEST_F(AccessibleWindow, HostObjectNamesItsWindowAndEachChildsIdentity) {
  static RecordingPropServices recorder;
  // mingw-w64 gives IAccIdentity no __uuidof.
  constexpr GUID kIAccIdentity{0x7852b78d, 0x1cfd, 0x41c1, {0xa6, 0x15, 0x9c, 0x0c, 0x85, 0x96, 0x0b, 0x5f}};
  ShowAndSettle();
  const ComPtr<IAccessible> host = ObjectOf(host_);
  ASSERT_TRUE(host);
  HWND window = nullptr;
  EXPECT_EQ(WindowFromAccessibleObject(host.Get(), &window), S_OK);
  EXPECT_EQ(window, host_);
  const ComPtr<IOleWindow> oleWindow = host.Query<IOleWindow>(__uuidof(IOleWindow));
  ASSERT_TRUE(oleWindow);
  window = nullptr;
  EXPECT_EQ(oleWindow->GetWindow(&window), S_OK);
  EXPECT_EQ(window, host_);

  // The standard object's own identities, where it has them (Wine's has none).
  ComPtr<IAccessible> standard;
  ASSERT_EQ(CreateStdAccessibleObject(host_, OBJID_CLIENT, __uuidof(IAccessible), standard.PutVoid()), S_OK);
  const ComPtr<IAccIdentity> standardIdentity = standard.Query<IAccIdentity>(kIAccIdentity);
  auto identityOf = [](IAccIdentity* identity, DWORD child) {
    BYTE* bytes = nullptr;
    DWORD length = 0;
    if (identity->GetIdentityString(child, &bytes, &length) != S_OK || !bytes) return std::string("(none)");
    std::string text(reinterpret_cast<const char*>(bytes), length);
    CoTaskMemFree(bytes);
    return text;
  };

  toolkit::OverrideAccPropServices([](IAccPropServices** out) {
    *out = &recorder;
    return S_OK;
  });
  g_composed.clear();
  const ComPtr<IAccIdentity> identity = host.Query<IAccIdentity>(kIAccIdentity);
  ASSERT_TRUE(identity);
  for (DWORD child = 0; child <= 6; ++child) {
    SCOPED_TRACE(child);
    EXPECT_EQ(identityOf(identity.Get(), child),
              standardIdentity ? identityOf(standardIdentity.Get(), child) : std::string("(none)"));
  }
  EXPECT_TRUE(g_composed.empty()) << "the standard object's children are its own";
  for (const DWORD child : {7u, 8u}) {
    SCOPED_TRACE(child);
    const DWORD parts[3] = {HandleToULong(host_), static_cast<DWORD>(OBJID_CLIENT), child};
    EXPECT_EQ(identityOf(identity.Get(), child), std::string(reinterpret_cast<const char*>(parts), sizeof(parts)));
  }
  ASSERT_EQ(g_composed.size(), 2u);
  for (size_t i = 0; i < g_composed.size(); ++i) {
    EXPECT_EQ(g_composed[i].hwnd, host_);
    EXPECT_EQ(g_composed[i].idObject, static_cast<DWORD>(OBJID_CLIENT));
    EXPECT_EQ(g_composed[i].idChild, 7u + i);
  }
  toolkit::OverrideAccPropServices(nullptr);

  // Ids beyond the caption buttons are the standard object's to answer.
  for (const long id : {9L, 100L, -5L}) {
    SCOPED_TRACE(id);
    VARIANT ours, theirs;
    VariantInit(&ours);
    VariantInit(&theirs);
    EXPECT_EQ(host->accNavigate(NAVDIR_NEXT, Child(id), &ours),
              standard->accNavigate(NAVDIR_NEXT, Child(id), &theirs));
    EXPECT_EQ(Describe(ours), Describe(theirs));
    BSTR name = nullptr;
    BSTR standardName = nullptr;
    EXPECT_EQ(host->get_accName(Child(id), &name), standard->get_accName(Child(id), &standardName));
    SysFreeString(name);
    SysFreeString(standardName);
  }
}

// Object navigation (a screen reader's next and previous) walks from object
// to object: from the last control's own object on to the caption buttons,
// each an object of its own, and back.
TEST_F(AccessibleWindow, ObjectNavigationGoesFromTheLastControlToTheCaptionButtonsAndBack) {
  ShowAndSettle();
  const ComPtr<IAccessible> host = ObjectOf(host_);
  ComPtr<IAccessible> about;
  ASSERT_EQ(AccessibleObjectFromWindow(about_.Handle(), OBJID_WINDOW, __uuidof(IAccessible), about.PutVoid()), S_OK);
  ASSERT_TRUE(host && about);
  auto navigate = [](IAccessible* from, long direction, HRESULT* result) {
    VARIANT end;
    VariantInit(&end);
    *result = from->accNavigate(direction, Child(CHILDID_SELF), &end);
    ComPtr<IAccessible> object;
    if (end.vt == VT_DISPATCH && end.pdispVal) end.pdispVal->QueryInterface(__uuidof(IAccessible), object.PutVoid());
    VariantClear(&end);
    return object;
  };
  auto windowOf = [](IAccessible* object) {
    HWND window = nullptr;
    return SUCCEEDED(WindowFromAccessibleObject(object, &window)) ? window : nullptr;
  };

  HRESULT result = E_FAIL;
  const ComPtr<IAccessible> minimize = navigate(about.Get(), NAVDIR_NEXT, &result);
  EXPECT_EQ(result, S_OK);
  ASSERT_TRUE(minimize) << "next from the last control";
  const ComPtr<IAccessible> close = navigate(minimize.Get(), NAVDIR_NEXT, &result);
  EXPECT_EQ(result, S_OK);
  ASSERT_TRUE(close);
  EXPECT_FALSE(navigate(close.Get(), NAVDIR_NEXT, &result));
  EXPECT_EQ(result, S_FALSE) << "nothing after the close button";

  // Each button's object says what the host says of that child.
  const long count = [&] {
    long n = 0;
    host->get_accChildCount(&n);
    return n;
  }();
  for (const auto& [object, id] : {std::pair{minimize.Get(), count - 1}, std::pair{close.Get(), count}}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(NameOf(object, CHILDID_SELF), NameOf(host.Get(), id));
    EXPECT_EQ(RoleOf(object, CHILDID_SELF), ROLE_SYSTEM_PUSHBUTTON);
    EXPECT_EQ(windowOf(object), host_);
    ComPtr<IDispatch> parent;
    ASSERT_EQ(object->get_accParent(parent.Put()), S_OK);
    ComPtr<IAccessible> parentObject = parent.Query<IAccessible>(__uuidof(IAccessible));
    ASSERT_TRUE(parentObject);
    EXPECT_EQ(windowOf(parentObject.Get()), host_);
    long left = 0, top = 0, width = 0, height = 0, hostLeft = 0, hostTop = 0, hostWidth = 0, hostHeight = 0;
    EXPECT_EQ(object->accLocation(&left, &top, &width, &height, Child(CHILDID_SELF)), S_OK);
    EXPECT_EQ(host->accLocation(&hostLeft, &hostTop, &hostWidth, &hostHeight, Child(id)), S_OK);
    EXPECT_EQ(std::tuple(left, top, width, height), std::tuple(hostLeft, hostTop, hostWidth, hostHeight));
  }

  // Back: from the close button to the minimise button, then the last control.
  const ComPtr<IAccessible> back = navigate(close.Get(), NAVDIR_PREVIOUS, &result);
  ASSERT_TRUE(back);
  EXPECT_EQ(NameOf(back.Get(), CHILDID_SELF), NameOf(host.Get(), count - 1));
  const ComPtr<IAccessible> control = navigate(back.Get(), NAVDIR_PREVIOUS, &result);
  EXPECT_EQ(result, S_OK);
  ASSERT_TRUE(control);
  EXPECT_EQ(windowOf(control.Get()), about_.Handle());

  // The other controls' objects are Windows' own: next from the one before the
  // last is the last (Wine's window objects do not navigate).
  ComPtr<IAccessible> newButton;
  ASSERT_EQ(AccessibleObjectFromWindow(new_.Handle(), OBJID_WINDOW, __uuidof(IAccessible), newButton.PutVoid()),
            S_OK);
  const ComPtr<IAccessible> next = navigate(newButton.Get(), NAVDIR_NEXT, &result);
  if (!UnderWine()) {
    ASSERT_TRUE(next);
    EXPECT_EQ(windowOf(next.Get()), about_.Handle());
  }

  // Pressed through its own object, the close button closes the window.
  EXPECT_EQ(close->accDoDefaultAction(Child(CHILDID_SELF)), S_OK);
  EXPECT_TRUE(PumpUntil([&] { return !IsWindow(host_); }, 1000)) << "closed";
}

// A modal box disables the window: its caption buttons cannot be pressed by
// the mouse then, nor by a screen reader.
TEST_F(AccessibleWindow, CaptionButtonsAreUnavailableWhileTheWindowIsDisabled) {
  ShowAndSettle();
  const ComPtr<IAccessible> host = ObjectOf(host_);
  ASSERT_TRUE(host);
  for (const bool enabled : {false, true}) {
    SCOPED_TRACE(enabled ? "enabled" : "disabled");
    EnableWindow(host_, enabled ? TRUE : FALSE);
    for (const long id : {7L, 8L}) {
      EXPECT_EQ((StateOf(host.Get(), id) & STATE_SYSTEM_UNAVAILABLE) != 0, !enabled) << id;
      BSTR action = nullptr;
      EXPECT_EQ(host->get_accDefaultAction(Child(id), &action), enabled ? S_OK : S_FALSE) << id;
      SysFreeString(action);
    }
    if (!enabled) {
      EXPECT_TRUE(FAILED(host->accDoDefaultAction(Child(8))));
      PumpFor(100);
      EXPECT_TRUE(IsWindow(host_)) << "not closed while disabled";
    }
  }
}

}  // namespace
