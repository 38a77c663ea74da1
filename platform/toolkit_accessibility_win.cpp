// What screen readers see of the toolkit's windows. Native controls are
// described by Windows' own accessible objects; two things need our help:
//  - a combo box has no label of its own: its name is given by dynamic
//    annotation (IAccPropServices), which Windows' own objects for the combo
//    box, MSAA's and UI Automation's alike, take over; it is cleared when the
//    control goes;
//  - the host's caption buttons are drawn by us, not windows: the host answers
//    WM_GETOBJECT with Windows' standard client object wrapped so that it also
//    lists them as push buttons that can be pressed, after the standard
//    children, in the enumeration (IEnumVARIANT), in the child count and in
//    navigation. It also answers IOleWindow (the host) and IAccIdentity,
//    which UI Automation's proxy for MSAA (Narrator) uses to tie each element
//    to its window: the standard object's strings for its own children, the
//    host + OBJID_CLIENT + child id (composed by oleacc) for the caption
//    buttons.
// Nothing looks or works differently. oleacc, ole32 and oleaut32 are loaded
// from System32 on the first request: a run without assistive technology never
// loads them.
#include <windows.h>
#include <oleacc.h>

#include <new>

#include "platform/caption_layout.h"
#include "platform/com_ptr.h"
#include "platform/system_library.h"
#include "platform/toolkit_shared_win.h"
#include "platform/display_language.h"
#include "platform/wide_text.h"

namespace {

using caption::Part;

// PROPID_ACC_NAME, CLSID_AccPropServices, IID_IAccPropServices,
// IID_IEnumVARIANT, IID_IOleWindow and IID_IAccIdentity, spelt out: without INITGUID the headers only declare them
// (and mingw-w64 gives IAccPropServices no __uuidof).
constexpr GUID kPropIdName{0x608d3df8, 0x8128, 0x4aa7, {0xa4, 0x28, 0xf5, 0x5e, 0x49, 0x26, 0x72, 0x91}};
constexpr GUID kAccPropServices{0xb5f8350b, 0x0548, 0x48b1, {0xa6, 0xee, 0x88, 0xbd, 0x00, 0xb4, 0xa5, 0xe7}};
constexpr GUID kIAccPropServices{0x6e26e776, 0x04f0, 0x495d, {0x80, 0xe4, 0x33, 0x30, 0x35, 0x2e, 0x31, 0x69}};
constexpr GUID kIEnumVariant{0x00020404, 0x0000, 0x0000, {0xc0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
constexpr GUID kIOleWindow{0x00000114, 0x0000, 0x0000, {0xc0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
constexpr GUID kIAccIdentity{0x7852b78d, 0x1cfd, 0x41c1, {0xa6, 0x15, 0x9c, 0x0c, 0x85, 0x96, 0x0b, 0x5f}};

struct OleApi {
  decltype(&CoCreateInstance) coCreateInstance = nullptr;
  decltype(&CreateStdAccessibleObject) createStdAccessibleObject = nullptr;
  decltype(&LresultFromObject) lresultFromObject = nullptr;
  decltype(&SysAllocString) sysAllocString = nullptr;
  decltype(&VariantClear) variantClear = nullptr;
  decltype(&CoInitializeEx) coInitializeEx = nullptr;
  bool tried = false;
};

OleApi& Ole() {
  static OleApi api;
  if (api.tried) return api;
  api.tried = true;
  HMODULE oleacc = LoadSystemLibrary(L"oleacc.dll");
  HMODULE oleaut = LoadSystemLibrary(L"oleaut32.dll");
  HMODULE ole = LoadSystemLibrary(L"ole32.dll");
  if (!oleacc || !oleaut || !ole) return api;
  api.createStdAccessibleObject =
      SystemFunction<decltype(&CreateStdAccessibleObject)>(oleacc, "CreateStdAccessibleObject");
  api.lresultFromObject = SystemFunction<decltype(&LresultFromObject)>(oleacc, "LresultFromObject");
  api.sysAllocString = SystemFunction<decltype(&SysAllocString)>(oleaut, "SysAllocString");
  api.variantClear = SystemFunction<decltype(&VariantClear)>(oleaut, "VariantClear");
  api.coInitializeEx = SystemFunction<decltype(&CoInitializeEx)>(ole, "CoInitializeEx");
  api.coCreateInstance = SystemFunction<decltype(&CoCreateInstance)>(ole, "CoCreateInstance");
  // Handing the object out marshals it, which needs COM on this thread; the
  // apartment stays for the rest of the run.
  if (api.coInitializeEx) api.coInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  return api;
}

bool Ready(const OleApi& api) {
  return api.createStdAccessibleObject && api.lresultFromObject && api.sysAllocString && api.variantClear;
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

VARIANT ChildId(long id) {
  VARIANT v;
  v.vt = VT_I4;
  v.lVal = id;
  return v;
}

// Windows' standard client object of a host window, with the caption buttons
// as simple children after the standard ones. It is also its own enumerator
// of children, with a cursor, as Windows' standard objects are.
ComPtr<IAccPropServices> PropServices();

class ClientAccessible final : public IAccessible, public IEnumVARIANT, public IOleWindow, public IAccIdentity {
 public:
  ClientAccessible(HWND hwnd, ComPtr<IAccessible> standard) noexcept : hwnd_(hwnd), standard_(std::move(standard)) {}

  // IUnknown (of both interfaces)
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (!out) return E_POINTER;
    if (iid == __uuidof(IUnknown) || iid == __uuidof(IDispatch) || iid == __uuidof(IAccessible)) {
      *out = static_cast<IAccessible*>(this);
    } else if (iid == kIEnumVariant) {
      *out = static_cast<IEnumVARIANT*>(this);
    } else if (iid == kIOleWindow) {
      *out = static_cast<IOleWindow*>(this);
    } else if (iid == kIAccIdentity) {
      *out = static_cast<IAccIdentity*>(this);
    } else {
      *out = nullptr;
      return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return InterlockedIncrement(&references_); }
  ULONG STDMETHODCALLTYPE Release() override {
    const LONG left = InterlockedDecrement(&references_);
    if (left == 0) delete this;
    return static_cast<ULONG>(left);
  }

  // IOleWindow: the window the object stands for (WindowFromAccessibleObject).
  HRESULT STDMETHODCALLTYPE GetWindow(HWND* window) override {
    if (!window) return E_POINTER;
    *window = hwnd_;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }

  // IAccIdentity: a caption button is the host's client object and its child
  // id, in the form oleacc composes for any window's element; every other id
  // is the standard object's.
  HRESULT STDMETHODCALLTYPE GetIdentityString(DWORD child, BYTE** identity, DWORD* length) override {
    if (!identity || !length) return E_POINTER;
    *identity = nullptr;
    *length = 0;
    if (Ours(ChildId(static_cast<long>(child)))) {
      const ComPtr<IAccPropServices> services = PropServices();
      if (!services) return E_FAIL;
      return services->ComposeHwndIdentityString(hwnd_, static_cast<DWORD>(OBJID_CLIENT), child, identity, length);
    }
    const ComPtr<IAccIdentity> standard = standard_.Query<IAccIdentity>(kIAccIdentity);
    return standard ? standard->GetIdentityString(child, identity, length) : E_NOTIMPL;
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
    *count = StandardCount() + OurCount();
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
    // While a modal box disables the window, its buttons cannot be pressed.
    if (!IsWindowEnabled(hwnd_)) flags |= STATE_SYSTEM_UNAVAILABLE;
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
    if (!Ours(child)) return standard_->get_accDefaultAction(child, action);
    return IsWindowEnabled(hwnd_) ? Text(CurrentTexts().pressAction, action) : Nothing(action);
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
  // First and last child, next and previous walk the children in the order
  // of the enumeration: the standard ones, then the caption buttons. Spatial
  // directions among the standard children are the standard object's.
  HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override {
    if (!end) return E_POINTER;
    end->vt = VT_EMPTY;
    if (start.vt != VT_I4) return E_INVALIDARG;
    const long total = StandardCount() + OurCount();
    long target = 0;  // 1-based; 0: none
    if (start.lVal == CHILDID_SELF) {
      if (direction == NAVDIR_FIRSTCHILD) target = total > 0 ? 1 : 0;
      else if (direction == NAVDIR_LASTCHILD) target = total;
      else return standard_->accNavigate(direction, start, end);  // among the host's siblings
    } else {
      // Not a child of ours: the standard object says what it is.
      if (start.lVal < 1 || start.lVal > total) return standard_->accNavigate(direction, start, end);
      if (direction == NAVDIR_NEXT) target = start.lVal < total ? start.lVal + 1 : 0;
      else if (direction == NAVDIR_PREVIOUS) target = start.lVal - 1;
      else if (Ours(start)) return S_FALSE;  // no spatial navigation among the caption buttons
      else return standard_->accNavigate(direction, start, end);
    }
    if (target == 0) return S_FALSE;
    ChildAt(target, end);
    return S_OK;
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
        *child = ChildId(StandardCount() + 1 + i);
        return S_OK;
      }
    }
    return standard_->accHitTest(x, y, child);
  }
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
    CaptionButton button{};
    if (!Ours(child, &button)) return standard_->accDoDefaultAction(child);
    if (!IsWindowEnabled(hwnd_)) return DISP_E_MEMBERNOTFOUND;  // as the mouse cannot press them
    // Posted, as a click's action runs from the message loop; the same
    // requests the mouse makes.
    if (button.part == Part::Close) PostMessageW(hwnd_, WM_CLOSE, 0, 0);
    else if (button.part == Part::Minimize) PostMessageW(hwnd_, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    else PostMessageW(hwnd_, WM_SYSCOMMAND, IsZoomed(hwnd_) ? SC_RESTORE : SC_MAXIMIZE, 0);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

  // The id of the first caption button, 0 when the host shows none.
  long FirstCaptionButton() const { return OurCount() > 0 ? StandardCount() + 1 : 0; }
  bool IsCaptionButton(long id) const { return Ours(ChildId(id)); }

  // IEnumVARIANT: the standard object's children as it enumerates them
  // (objects for child windows), then the caption buttons' ids.
  HRESULT STDMETHODCALLTYPE Next(ULONG wanted, VARIANT* out, ULONG* fetched) override {
    if (!out) return E_POINTER;
    if (fetched) *fetched = 0;
    const long total = StandardCount() + OurCount();
    ULONG given = 0;
    while (given < wanted && cursor_ < total) {
      ChildAt(cursor_ + 1, &out[given]);
      ++cursor_;
      ++given;
    }
    if (fetched) *fetched = given;
    return given == wanted ? S_OK : S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE Skip(ULONG count) override {
    const long total = StandardCount() + OurCount();
    const long left = total - cursor_;
    if (static_cast<long>(count) > left) {
      cursor_ = total;
      return S_FALSE;
    }
    cursor_ += static_cast<long>(count);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Reset() override {
    cursor_ = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Clone(IEnumVARIANT** out) override {
    if (!out) return E_POINTER;
    auto* copy = new (std::nothrow) ClientAccessible(hwnd_, standard_);
    *out = copy;
    if (!copy) return E_OUTOFMEMORY;
    copy->cursor_ = cursor_;
    return S_OK;
  }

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
  long StandardCount() const {
    long count = 0;
    return SUCCEEDED(standard_->get_accChildCount(&count)) && count > 0 ? count : 0;
  }
  long OurCount() const {
    CaptionButton buttons[3];
    return CaptionButtonsOf(hwnd_, buttons, nullptr);
  }
  // Child `id` (1-based) as the enumeration and navigation give it.
  void ChildAt(long id, VARIANT* out) const {
    out->vt = VT_EMPTY;
    if (id <= StandardCount()) StandardChild(id, out);
    else *out = ChildId(id);
  }
  // The standard object's child `id` (1-based) as its enumerator gives it:
  // an object for a child window, else the id.
  void StandardChild(long id, VARIANT* out) const {
    const ComPtr<IEnumVARIANT> children = standard_.Query<IEnumVARIANT>(kIEnumVariant);
    if (children && SUCCEEDED(children->Reset()) && (id == 1 || children->Skip(id - 1) == S_OK)) {
      ULONG got = 0;
      if (children->Next(1, out, &got) == S_OK && got == 1) return;
      Ole().variantClear(out);
    }
    ComPtr<IDispatch> object;
    if (standard_->get_accChild(ChildId(id), object.Put()) == S_OK && object) {
      out->vt = VT_DISPATCH;
      out->pdispVal = object.Detach();
      return;
    }
    *out = ChildId(id);
  }
  // Our children's ids follow the standard object's own.
  bool Ours(const VARIANT& child, CaptionButton* button = nullptr) const {
    if (child.vt != VT_I4) return false;
    CaptionButton buttons[3];
    const int count = CaptionButtonsOf(hwnd_, buttons, nullptr);
    const long index = child.lVal - StandardCount() - 1;
    if (index < 0 || index >= count) return false;
    if (button) *button = buttons[index];
    return true;
  }

  LONG references_ = 1;
  long cursor_ = 0;  // the enumeration's next child, 0-based
  HWND hwnd_;
  ComPtr<IAccessible> standard_;
};

// The host's client object, as WM_GETOBJECT hands it out; null when oleacc
// cannot be had.
ClientAccessible* NewHostObject(HWND host) noexcept {
  const OleApi& api = Ole();
  if (!Ready(api) || !toolkit::HostOf(host)) return nullptr;
  ComPtr<IAccessible> standard;
  if (FAILED(api.createStdAccessibleObject(host, OBJID_CLIENT, __uuidof(IAccessible), standard.PutVoid())) ||
      !standard) {
    return nullptr;
  }
  return new (std::nothrow) ClientAccessible(host, std::move(standard));
}

// An element with an object of its own, for object navigation, which walks
// from object to object (NAVDIR_NEXT/PREVIOUS from CHILDID_SELF):
//  - a caption button: child `id` of the host's client object, everything
//    asked of it answered there;
//  - the host's last control: Windows' standard window object of the control,
//    with one addition: next from it is the first caption button, which the
//    standard object cannot know of (it walks sibling windows only).
class ElementAccessible final : public IAccessible, public IOleWindow, public IAccIdentity {
 public:
  // A caption button of `host`.
  ElementAccessible(ComPtr<ClientAccessible> host, HWND hostWindow, long id) noexcept
      : host_(std::move(host)),
        target_(host_.Query<IAccessible>(__uuidof(IAccessible))),
        window_(hostWindow),
        id_(id) {}
  // A control's standard window object.
  ElementAccessible(ComPtr<IAccessible> standard, HWND control) noexcept
      : target_(std::move(standard)), window_(control), id_(CHILDID_SELF) {}
  ElementAccessible(const ElementAccessible&) = delete;
  ElementAccessible& operator=(const ElementAccessible&) = delete;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (!out) return E_POINTER;
    if (iid == __uuidof(IUnknown) || iid == __uuidof(IDispatch) || iid == __uuidof(IAccessible)) {
      *out = static_cast<IAccessible*>(this);
    } else if (iid == kIOleWindow) {
      *out = static_cast<IOleWindow*>(this);
    } else if (iid == kIAccIdentity) {
      *out = static_cast<IAccIdentity*>(this);
    } else {
      *out = nullptr;
      return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return InterlockedIncrement(&references_); }
  ULONG STDMETHODCALLTYPE Release() override {
    const LONG left = InterlockedDecrement(&references_);
    if (left == 0) delete this;
    return static_cast<ULONG>(left);
  }

  HRESULT STDMETHODCALLTYPE GetWindow(HWND* window) override {
    if (!window) return E_POINTER;
    *window = window_;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIdentityString(DWORD child, BYTE** identity, DWORD* length) override {
    if (!identity || !length) return E_POINTER;
    *identity = nullptr;
    *length = 0;
    if (host_)
      return child == CHILDID_SELF ? host_->GetIdentityString(static_cast<DWORD>(id_), identity, length)
                                   : E_INVALIDARG;
    const ComPtr<IAccIdentity> standard = target_.Query<IAccIdentity>(kIAccIdentity);
    return standard ? standard->GetIdentityString(child, identity, length) : E_NOTIMPL;
  }

  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    if (count) *count = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
    return E_NOTIMPL;
  }

  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
    if (!host_) return target_->get_accParent(parent);
    if (!parent) return E_POINTER;
    *parent = host_.Get();
    (*parent)->AddRef();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override {
    if (!host_) return target_->get_accChildCount(count);
    if (!count) return E_POINTER;
    *count = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** out) override {
    if (!host_) return target_->get_accChild(child, out);
    if (out) *out = nullptr;
    return E_INVALIDARG;
  }
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
    return Self(child) ? target_->get_accName(Target(), name) : E_INVALIDARG;
  }
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
    return Self(child) ? target_->get_accValue(Target(), value) : E_INVALIDARG;
  }
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* text) override {
    return Self(child) ? target_->get_accDescription(Target(), text) : E_INVALIDARG;
  }
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
    return Self(child) ? target_->get_accRole(Target(), role) : E_INVALIDARG;
  }
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
    return Self(child) ? target_->get_accState(Target(), state) : E_INVALIDARG;
  }
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override {
    return Self(child) ? target_->get_accHelp(Target(), help) : E_INVALIDARG;
  }
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override {
    return Self(child) ? target_->get_accHelpTopic(file, Target(), topic) : E_INVALIDARG;
  }
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override {
    return Self(child) ? target_->get_accKeyboardShortcut(Target(), shortcut) : E_INVALIDARG;
  }
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override {
    if (host_) {
      if (focus) focus->vt = VT_EMPTY;
      return focus ? S_FALSE : E_POINTER;
    }
    return target_->get_accFocus(focus);
  }
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override {
    if (host_) {
      if (selection) selection->vt = VT_EMPTY;
      return selection ? S_FALSE : E_POINTER;
    }
    return target_->get_accSelection(selection);
  }
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
    return Self(child) ? target_->get_accDefaultAction(Target(), action) : E_INVALIDARG;
  }
  HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override {
    return Self(child) ? target_->accSelect(flags, Target()) : E_INVALIDARG;
  }
  HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height, VARIANT child) override {
    return Self(child) ? target_->accLocation(left, top, width, height, Target()) : E_INVALIDARG;
  }
  HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override {
    if (!host_) {
      // The last control: next is the first caption button, if the host shows one.
      if (end && direction == NAVDIR_NEXT && Self(start) && FirstCaptionButtonOf(GetParent(window_), end) == S_OK) {
        return S_OK;
      }
      return target_->accNavigate(direction, start, end);
    }
    if (!end) return E_POINTER;
    end->vt = VT_EMPTY;
    if (!Self(start)) return E_INVALIDARG;
    if (direction == NAVDIR_FIRSTCHILD || direction == NAVDIR_LASTCHILD) return S_FALSE;
    if (direction != NAVDIR_NEXT && direction != NAVDIR_PREVIOUS) return S_FALSE;
    const HRESULT result = host_->accNavigate(direction, Target(), end);
    if (result != S_OK || end->vt != VT_I4) return result;
    // A sibling by its id: a caption button gets an object of its own, a
    // control the host's object for it.
    const long sibling = end->lVal;
    end->vt = VT_EMPTY;
    if (host_->IsCaptionButton(sibling)) return ButtonObject(host_, window_, sibling, end);
    IDispatch* object = nullptr;
    if (host_->get_accChild(ChildId(sibling), &object) == S_OK && object) {
      end->vt = VT_DISPATCH;
      end->pdispVal = object;
      return S_OK;
    }
    *end = ChildId(sibling);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* child) override {
    if (!host_) return target_->accHitTest(x, y, child);
    if (!child) return E_POINTER;
    long left = 0, top = 0, width = 0, height = 0;
    child->vt = VT_EMPTY;
    if (FAILED(accLocation(&left, &top, &width, &height, ChildId(CHILDID_SELF)))) return S_FALSE;
    if (x < left || y < top || x >= left + width || y >= top + height) return S_FALSE;
    *child = ChildId(CHILDID_SELF);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
    return Self(child) ? target_->accDoDefaultAction(Target()) : E_INVALIDARG;
  }
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

  // Caption button `id` of `host` as an object of its own.
  static HRESULT ButtonObject(const ComPtr<ClientAccessible>& host, HWND hostWindow, long id, VARIANT* out) {
    auto* button = new (std::nothrow) ElementAccessible(host, hostWindow, id);
    if (!button) return E_OUTOFMEMORY;
    out->vt = VT_DISPATCH;
    out->pdispVal = static_cast<IAccessible*>(button);
    return S_OK;
  }
  static HRESULT FirstCaptionButtonOf(HWND hostWindow, VARIANT* out) {
    const ComPtr<ClientAccessible> host(NewHostObject(hostWindow));
    const long first = host ? host->FirstCaptionButton() : 0;
    return first ? ButtonObject(host, hostWindow, first, out) : S_FALSE;
  }

 private:
  bool Self(const VARIANT& child) const { return child.vt == VT_I4 && child.lVal == CHILDID_SELF; }
  VARIANT Target() const { return ChildId(id_); }

  LONG references_ = 1;
  ComPtr<ClientAccessible> host_;  // set for a caption button
  ComPtr<IAccessible> target_;     // the host's object, or the standard one
  HWND window_;
  long id_;
};

HRESULT CreateAccPropServices(IAccPropServices** services) {
  const OleApi& api = Ole();
  if (!api.coCreateInstance) return E_NOTIMPL;
  return api.coCreateInstance(kAccPropServices, nullptr, CLSCTX_INPROC_SERVER, kIAccPropServices,
                              reinterpret_cast<void**>(services));
}

toolkit::AccPropServicesFactory g_propServices = &CreateAccPropServices;

ComPtr<IAccPropServices> PropServices() {
  ComPtr<IAccPropServices> services;
  if (FAILED(g_propServices(services.Put()))) services.Reset();
  return services;
}

}  // namespace

namespace toolkit {

void OverrideAccPropServices(AccPropServicesFactory factory) {
  g_propServices = factory ? factory : &CreateAccPropServices;
}

bool AnnotateName(HWND control, const wchar_t* name) {
  const ComPtr<IAccPropServices> services = PropServices();
  return services && SUCCEEDED(services->SetHwndPropStr(control, static_cast<DWORD>(OBJID_CLIENT),
                                                        static_cast<DWORD>(CHILDID_SELF), kPropIdName, name));
}

void ClearAnnotatedName(HWND control) {
  // The annotation outlives the window otherwise, and a later window that
  // gets the same handle would be announced by this name.
  if (const ComPtr<IAccPropServices> services = PropServices()) {
    MSAAPROPID property = kPropIdName;
    services->ClearHwndProps(control, static_cast<DWORD>(OBJID_CLIENT), static_cast<DWORD>(CHILDID_SELF), &property,
                             1);
  }
}

LRESULT AnswerControlGetObject(HWND control, WPARAM wParam, LPARAM lParam) noexcept {
  // Only the window object of a host's last control.
  if (static_cast<DWORD>(lParam) != static_cast<DWORD>(OBJID_WINDOW) || GetWindow(control, GW_HWNDNEXT) ||
      !HostOf(GetParent(control))) {
    return 0;
  }
  const OleApi& api = Ole();
  if (!Ready(api)) return 0;
  ComPtr<IAccessible> standard;
  if (FAILED(api.createStdAccessibleObject(control, OBJID_WINDOW, __uuidof(IAccessible), standard.PutVoid())) ||
      !standard) {
    return 0;
  }
  const ComPtr<IAccessible> object(new (std::nothrow) ElementAccessible(std::move(standard), control));
  if (!object) return 0;
  const LRESULT result = api.lresultFromObject(__uuidof(IAccessible), wParam, object.Get());
  return result > 0 ? result : 0;
}

LRESULT AnswerGetObject(HWND hwnd, WPARAM wParam, LPARAM lParam) noexcept {
  if (static_cast<DWORD>(lParam) != static_cast<DWORD>(OBJID_CLIENT) || !HostOf(hwnd)) return 0;
  const OleApi& api = Ole();
  if (!Ready(api)) return 0;
  ComPtr<IAccessible> standard;
  if (FAILED(api.createStdAccessibleObject(hwnd, OBJID_CLIENT, __uuidof(IAccessible), standard.PutVoid())) ||
      !standard) {
    return 0;
  }
  // A window procedure lets no exception through: no memory, no object.
  const ComPtr<IAccessible> object(new (std::nothrow) ClientAccessible(hwnd, std::move(standard)));
  if (!object) return 0;
  // LresultFromObject holds its own reference.
  const LRESULT result = api.lresultFromObject(__uuidof(IAccessible), wParam, object.Get());
  return result > 0 ? result : 0;
}

}  // namespace toolkit
