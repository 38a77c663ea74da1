// What screen readers see of the toolkit's windows. Native controls are
// described by Windows' own accessible objects; two things need our help:
//  - a combo box has no label of its own: its name is given by dynamic
//    annotation (IAccPropServices), which Windows' own objects for the combo
//    box, MSAA's and UI Automation's alike, take over;
//  - the host's caption buttons are drawn by us, not windows: the host answers
//    WM_GETOBJECT with Windows' standard client object wrapped so that it also
//    lists them as push buttons that can be pressed.
// Nothing looks or works differently. oleacc, ole32 and oleaut32 are loaded
// on the first request: a run without assistive technology never loads them.
#include <windows.h>
#include <oleacc.h>

#include "platform/caption_layout.h"
#include "platform/toolkit_shared_win.h"
#include "platform/display_language.h"
#include "platform/wide_text.h"

namespace {

using caption::Part;

// PROPID_ACC_NAME, CLSID_AccPropServices and IID_IAccPropServices, spelt out:
// without INITGUID the headers only declare them (and mingw-w64 gives
// IAccPropServices no __uuidof).
constexpr GUID kPropIdName{0x608d3df8, 0x8128, 0x4aa7, {0xa4, 0x28, 0xf5, 0x5e, 0x49, 0x26, 0x72, 0x91}};
constexpr GUID kAccPropServices{0xb5f8350b, 0x0548, 0x48b1, {0xa6, 0xee, 0x88, 0xbd, 0x00, 0xb4, 0xa5, 0xe7}};
constexpr GUID kIAccPropServices{0x6e26e776, 0x04f0, 0x495d, {0x80, 0xe4, 0x33, 0x30, 0x35, 0x2e, 0x31, 0x69}};

struct OleApi {
  decltype(&CoCreateInstance) coCreateInstance = nullptr;
  decltype(&CreateStdAccessibleObject) createStdAccessibleObject = nullptr;
  decltype(&LresultFromObject) lresultFromObject = nullptr;
  decltype(&SysAllocString) sysAllocString = nullptr;
  decltype(&CoInitializeEx) coInitializeEx = nullptr;
  bool tried = false;
};

OleApi& Ole() {
  static OleApi api;
  if (api.tried) return api;
  api.tried = true;
  HMODULE oleacc = LoadLibraryW(L"oleacc.dll");
  HMODULE oleaut = LoadLibraryW(L"oleaut32.dll");
  HMODULE ole = LoadLibraryW(L"ole32.dll");
  if (!oleacc || !oleaut || !ole) return api;
  api.createStdAccessibleObject = reinterpret_cast<decltype(&CreateStdAccessibleObject)>(
      reinterpret_cast<void*>(GetProcAddress(oleacc, "CreateStdAccessibleObject")));
  api.lresultFromObject = reinterpret_cast<decltype(&LresultFromObject)>(
      reinterpret_cast<void*>(GetProcAddress(oleacc, "LresultFromObject")));
  api.sysAllocString =
      reinterpret_cast<decltype(&SysAllocString)>(reinterpret_cast<void*>(GetProcAddress(oleaut, "SysAllocString")));
  api.coInitializeEx =
      reinterpret_cast<decltype(&CoInitializeEx)>(reinterpret_cast<void*>(GetProcAddress(ole, "CoInitializeEx")));
  api.coCreateInstance = reinterpret_cast<decltype(&CoCreateInstance)>(
      reinterpret_cast<void*>(GetProcAddress(ole, "CoCreateInstance")));
  // Handing the object out marshals it, which needs COM on this thread; the
  // apartment stays for the rest of the run.
  if (api.coInitializeEx) api.coInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  return api;
}

bool Ready(const OleApi& api) {
  return api.createStdAccessibleObject && api.lresultFromObject && api.sysAllocString;
}

struct CaptionButton {
  Part part;
  const char* name;  // UTF-8, from the language's table
};

// The caption buttons a host shows, left to right.
int CaptionButtonsOf(HWND host, CaptionButton (&buttons)[3], caption::Layout* layoutOut) {
  const Window* window = toolkit::HostOf(host);
  if (!window) return 0;
  const caption::Layout layout = toolkit::Internals::CaptionLayout(*window);
  if (layoutOut) *layoutOut = layout;
  int count = 0;
  const UiTexts& texts = CurrentTexts();
  if (!layout.minimize.Empty()) buttons[count++] = {Part::Minimize, texts.minimizeButtonName};
  if (!layout.maximize.Empty())
    buttons[count++] = {Part::Maximize, IsZoomed(host) ? texts.restoreButtonName : texts.maximizeButtonName};
  if (!layout.close.Empty()) buttons[count++] = {Part::Close, texts.closeButtonName};
  return count;
}

const caption::Rect& RectOf(const caption::Layout& layout, Part part) {
  return part == Part::Close ? layout.close : part == Part::Maximize ? layout.maximize : layout.minimize;
}

// Windows' standard client object of a host window, with the caption buttons
// as simple children after the standard ones.
class ClientAccessible final : public IAccessible {
 public:
  ClientAccessible(HWND hwnd, IAccessible* standard) : hwnd_(hwnd), standard_(standard) {}

  // IUnknown
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (!out) return E_POINTER;
    // No IEnumVARIANT: clients then count the children and ask for each one.
    if (iid == __uuidof(IUnknown) || iid == __uuidof(IDispatch) || iid == __uuidof(IAccessible)) {
      *out = static_cast<IAccessible*>(this);
      AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return InterlockedIncrement(&references_); }
  ULONG STDMETHODCALLTYPE Release() override {
    const LONG left = InterlockedDecrement(&references_);
    if (left == 0) {
      standard_->Release();
      delete this;
    }
    return static_cast<ULONG>(left);
  }

  // IDispatch: clients call IAccessible directly.
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    if (count) *count = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
    return E_NOTIMPL;
  }

  // IAccessible
  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override { return standard_->get_accParent(parent); }
  HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override {
    if (!count) return E_POINTER;
    const HRESULT hr = standard_->get_accChildCount(count);
    if (FAILED(hr)) return hr;
    CaptionButton buttons[3];
    *count += CaptionButtonsOf(hwnd_, buttons, nullptr);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** out) override {
    if (Ours(child)) {
      if (out) *out = nullptr;
      return S_FALSE;  // a simple element: its parent answers for it
    }
    return standard_->get_accChild(child, out);
  }
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
    if (!name) return E_POINTER;
    CaptionButton button{};
    if (Ours(child, &button)) return Text(button.name, name);
    return standard_->get_accName(child, name);
  }
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
    return Ours(child) ? Nothing(value) : standard_->get_accValue(child, value);
  }
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* text) override {
    return Ours(child) ? Nothing(text) : standard_->get_accDescription(child, text);
  }
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
    if (!Ours(child)) return standard_->get_accRole(child, role);
    if (!role) return E_POINTER;
    role->vt = VT_I4;
    role->lVal = ROLE_SYSTEM_PUSHBUTTON;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
    CaptionButton button{};
    if (!Ours(child, &button)) return standard_->get_accState(child, state);
    if (!state) return E_POINTER;
    const Window* window = toolkit::HostOf(hwnd_);
    long flags = 0;
    if (window && toolkit::Internals::Hot(*window) == button.part) flags |= STATE_SYSTEM_HOTTRACKED;
    if (window && toolkit::Internals::Pressed(*window) == button.part) flags |= STATE_SYSTEM_PRESSED;
    state->vt = VT_I4;
    state->lVal = flags;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override {
    return Ours(child) ? Nothing(help) : standard_->get_accHelp(child, help);
  }
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override {
    if (Ours(child)) {
      if (topic) *topic = 0;
      return Nothing(file);
    }
    return standard_->get_accHelpTopic(file, child, topic);
  }
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override {
    return Ours(child) ? Nothing(shortcut) : standard_->get_accKeyboardShortcut(child, shortcut);
  }
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override { return standard_->get_accFocus(focus); }
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override {
    return standard_->get_accSelection(selection);
  }
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
    if (Ours(child)) return Text(CurrentTexts().pressAction, action);
    return standard_->get_accDefaultAction(child, action);
  }
  HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override {
    return Ours(child) ? DISP_E_MEMBERNOTFOUND : standard_->accSelect(flags, child);
  }
  HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height, VARIANT child) override {
    CaptionButton button{};
    if (!Ours(child, &button)) return standard_->accLocation(left, top, width, height, child);
    if (!left || !top || !width || !height) return E_POINTER;
    CaptionButton buttons[3];
    caption::Layout layout;
    CaptionButtonsOf(hwnd_, buttons, &layout);
    const caption::Rect& r = RectOf(layout, button.part);
    POINT origin{r.left, r.top};
    ClientToScreen(hwnd_, &origin);
    *left = origin.x;
    *top = origin.y;
    *width = r.Width();
    *height = r.Height();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override {
    if (Ours(start)) {
      if (end) end->vt = VT_EMPTY;
      return S_FALSE;
    }
    return standard_->accNavigate(direction, start, end);
  }
  HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* child) override {
    if (!child) return E_POINTER;
    CaptionButton buttons[3];
    caption::Layout layout;
    const int count = CaptionButtonsOf(hwnd_, buttons, &layout);
    POINT point{x, y};
    ScreenToClient(hwnd_, &point);
    for (int i = 0; i < count; ++i) {
      if (RectOf(layout, buttons[i].part).Contains(point.x, point.y)) {
        child->vt = VT_I4;
        child->lVal = FirstOurs() + i;
        return S_OK;
      }
    }
    return standard_->accHitTest(x, y, child);
  }
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
    CaptionButton button{};
    if (!Ours(child, &button)) return standard_->accDoDefaultAction(child);
    // Posted, as a click's action runs from the message loop; the same
    // requests the mouse makes.
    if (button.part == Part::Close) PostMessageW(hwnd_, WM_CLOSE, 0, 0);
    else if (button.part == Part::Minimize) PostMessageW(hwnd_, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    else PostMessageW(hwnd_, WM_SYSCOMMAND, IsZoomed(hwnd_) ? SC_RESTORE : SC_MAXIMIZE, 0);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

 private:
  static HRESULT Text(const char* utf8, BSTR* out) {
    if (!out) return E_POINTER;
    *out = Ole().sysAllocString(Utf8ToWide(utf8).c_str());
    return *out ? S_OK : E_OUTOFMEMORY;
  }
  static HRESULT Nothing(BSTR* out) {
    if (out) *out = nullptr;
    return S_FALSE;
  }
  // Our children's ids follow the standard object's own.
  long FirstOurs() const {
    long count = 0;
    return SUCCEEDED(standard_->get_accChildCount(&count)) ? count + 1 : 1;
  }
  bool Ours(const VARIANT& child, CaptionButton* button = nullptr) const {
    if (child.vt != VT_I4) return false;
    CaptionButton buttons[3];
    const int count = CaptionButtonsOf(hwnd_, buttons, nullptr);
    const long index = child.lVal - FirstOurs();
    if (index < 0 || index >= count) return false;
    if (button) *button = buttons[index];
    return true;
  }

  LONG references_ = 1;
  HWND hwnd_;
  IAccessible* standard_;
};

HRESULT CreateAccPropServices(IAccPropServices** services) {
  const OleApi& api = Ole();
  if (!api.coCreateInstance) return E_NOTIMPL;
  return api.coCreateInstance(kAccPropServices, nullptr, CLSCTX_INPROC_SERVER, kIAccPropServices,
                              reinterpret_cast<void**>(services));
}

toolkit::AccPropServicesFactory g_propServices = &CreateAccPropServices;

}  // namespace

namespace toolkit {

void OverrideAccPropServices(AccPropServicesFactory factory) {
  g_propServices = factory ? factory : &CreateAccPropServices;
}

bool AnnotateName(HWND control, const wchar_t* name) {
  IAccPropServices* services = nullptr;
  if (FAILED(g_propServices(&services)) || !services) return false;
  const HRESULT hr = services->SetHwndPropStr(control, static_cast<DWORD>(OBJID_CLIENT),
                                              static_cast<DWORD>(CHILDID_SELF), kPropIdName, name);
  services->Release();
  return SUCCEEDED(hr);
}

LRESULT AnswerGetObject(HWND hwnd, WPARAM wParam, LPARAM lParam) {
  if (static_cast<DWORD>(lParam) != static_cast<DWORD>(OBJID_CLIENT) || !HostOf(hwnd)) return 0;
  const OleApi& api = Ole();
  if (!Ready(api)) return 0;
  IAccessible* standard = nullptr;
  if (FAILED(api.createStdAccessibleObject(hwnd, OBJID_CLIENT, __uuidof(IAccessible),
                                           reinterpret_cast<void**>(&standard))) ||
      !standard) {
    return 0;
  }
  auto* object = new ClientAccessible(hwnd, standard);
  const LRESULT result = api.lresultFromObject(__uuidof(IAccessible), wParam, object);
  object->Release();  // LresultFromObject holds its own reference
  return result > 0 ? result : 0;
}

}  // namespace toolkit
