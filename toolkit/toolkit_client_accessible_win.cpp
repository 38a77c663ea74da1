/*
 * Wraps the host window's standard client object and appends the host's caption buttons as extra
 * children after the standard ones. Each IAccessible call first asks Ours whether the child id
 * falls just past the standard count, within the button count. Such ids are answered here as push
 * buttons; every other id goes to standard_. Counts and button lists are recomputed from the
 * current layout on each call, so button ids move when the standard child count or the shown
 * buttons change. The same object enumerates its children through cursor_, and AnswerGetObject
 * builds a new one for each OBJID_CLIENT request.
 */
#include "toolkit/toolkit_client_accessible_win.h"

#include <new>
#include <utility>

#include "platform/display_language_win.h"
#include "toolkit/toolkit_caption_buttons_win.h"
#include "toolkit/toolkit_ole_win.h"
#include "toolkit/toolkit_shared_win.h"
#include "platform/wide_text_win.h"

namespace toolkit {

namespace {

using caption::Part;

// Converts the UTF-8 text to a BSTR; a null allocation reports E_OUTOFMEMORY.
HRESULT Text(const char* utf8, BSTR* out) {
  if (!out) return E_POINTER;
  *out = Ole().sysAllocString(Utf8ToWide(utf8).c_str());
  return *out ? S_OK : E_OUTOFMEMORY;
}

// The empty answer for properties a caption button lacks: a null string and S_FALSE, even when no
// out pointer is given.
HRESULT Nothing(BSTR* out) {
  if (out) *out = nullptr;
  return S_FALSE;
}

}  // namespace

ClientAccessible::ClientAccessible(HWND host, ComPtr<IAccessible> standard) noexcept
    : AccessibleObject(host), standard_(std::move(standard)) {}

HRESULT ClientAccessible::QueryInterface(REFIID iid, void** out) {
  return AccessibleObject::QueryInterface(iid, out);
}
ULONG ClientAccessible::AddRef() { return AccessibleObject::AddRef(); }
ULONG ClientAccessible::Release() { return AccessibleObject::Release(); }

// Adds only IEnumVARIANT, answered by this object itself, to what AccessibleObject answers.
void* ClientAccessible::OtherInterface(REFIID iid) {
  return iid == kIEnumVariant ? static_cast<IEnumVARIANT*>(this) : nullptr;
}

// A caption button is the host's client object and its child id, in the form
// oleacc composes for any window's element; every other id is the standard
// object's.
HRESULT ClientAccessible::Identity(DWORD child, BYTE** identity, DWORD* length) {
  if (Ours(ChildId(static_cast<long>(child)))) {
    const ComPtr<IAccPropServices> services = PropServices();
    // Without the property services no identity can be composed, so the call fails.
    if (!services) return E_FAIL;
    return services->ComposeHwndIdentityString(window_, static_cast<DWORD>(OBJID_CLIENT), child, identity, length);
  }
  return StandardIdentity(standard_, child, identity, length);
}

HRESULT ClientAccessible::get_accParent(IDispatch** parent) { return standard_->get_accParent(parent); }

HRESULT ClientAccessible::get_accChildCount(long* count) {
  if (!count) return E_POINTER;
  *count = StandardCount() + OurCount();
  return S_OK;
}

HRESULT ClientAccessible::get_accChild(VARIANT child, IDispatch** out) {
  if (Ours(child)) {
    if (out) *out = nullptr;
    return S_FALSE;  // a simple element: its parent answers for it
  }
  return standard_->get_accChild(child, out);
}

HRESULT ClientAccessible::get_accName(VARIANT child, BSTR* name) {
  if (!name) return E_POINTER;
  CaptionButton button{};
  // The name comes from the current language's texts, so the maximize slot reads as restore while
  // the window is zoomed.
  if (Ours(child, &button)) return Text(button.name, name);
  return standard_->get_accName(child, name);
}

HRESULT ClientAccessible::get_accValue(VARIANT child, BSTR* value) {
  return Ours(child) ? Nothing(value) : standard_->get_accValue(child, value);
}

HRESULT ClientAccessible::get_accDescription(VARIANT child, BSTR* text) {
  return Ours(child) ? Nothing(text) : standard_->get_accDescription(child, text);
}

HRESULT ClientAccessible::get_accRole(VARIANT child, VARIANT* role) {
  if (!Ours(child)) return standard_->get_accRole(child, role);
  if (!role) return E_POINTER;
  role->vt = VT_I4;
  role->lVal = ROLE_SYSTEM_PUSHBUTTON;
  return S_OK;
}

HRESULT ClientAccessible::get_accState(VARIANT child, VARIANT* state) {
  CaptionButton button{};
  if (!Ours(child, &button)) return standard_->get_accState(child, state);
  if (!state) return E_POINTER;
  // If the window is no longer a host, only the unavailable flag can be set.
  const Window* window = HostOf(window_);
  long flags = 0;
  // While a modal box disables the window, its buttons cannot be pressed.
  if (!IsWindowEnabled(window_)) flags |= STATE_SYSTEM_UNAVAILABLE;
  // Each flag is set only for the button whose part matches the host's hot or pressed part.
  if (window && Internals::Hot(*window) == button.part) flags |= STATE_SYSTEM_HOTTRACKED;
  if (window && Internals::Pressed(*window) == button.part) flags |= STATE_SYSTEM_PRESSED;
  state->vt = VT_I4;
  state->lVal = flags;
  return S_OK;
}

HRESULT ClientAccessible::get_accHelp(VARIANT child, BSTR* help) {
  return Ours(child) ? Nothing(help) : standard_->get_accHelp(child, help);
}

HRESULT ClientAccessible::get_accHelpTopic(BSTR* file, VARIANT child, long* topic) {
  if (Ours(child)) {
    // A caption button has no help topic: the topic is zeroed and the file left null.
    if (topic) *topic = 0;
    return Nothing(file);
  }
  return standard_->get_accHelpTopic(file, child, topic);
}

HRESULT ClientAccessible::get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) {
  return Ours(child) ? Nothing(shortcut) : standard_->get_accKeyboardShortcut(child, shortcut);
}

HRESULT ClientAccessible::get_accFocus(VARIANT* focus) { return standard_->get_accFocus(focus); }

HRESULT ClientAccessible::get_accSelection(VARIANT* selection) { return standard_->get_accSelection(selection); }

HRESULT ClientAccessible::get_accDefaultAction(VARIANT child, BSTR* action) {
  if (!Ours(child)) return standard_->get_accDefaultAction(child, action);
  // The press action is offered only while the window is enabled, as accDoDefaultAction refuses
  // otherwise.
  return IsWindowEnabled(window_) ? Text(CurrentWindowsTexts().pressAction, action) : Nothing(action);
}

HRESULT ClientAccessible::accSelect(long flags, VARIANT child) {
  // Caption buttons cannot be selected.
  return Ours(child) ? DISP_E_MEMBERNOTFOUND : standard_->accSelect(flags, child);
}

HRESULT ClientAccessible::accLocation(long* left, long* top, long* width, long* height, VARIANT child) {
  CaptionButton button{};
  if (!Ours(child, &button)) return standard_->accLocation(left, top, width, height, child);
  if (!left || !top || !width || !height) return E_POINTER;
  CaptionButton buttons[3];
  caption::Layout layout;
  // The layout is taken afresh at each call, so the rectangle matches the current caption.
  CaptionButtonsOf(window_, buttons, &layout);
  const caption::Rect& r = CaptionButtonRect(layout, button.part);
  // Only the top-left corner is mapped to screen coordinates; the width and height need no
  // mapping.
  POINT origin{r.left, r.top};
  ClientToScreen(window_, &origin);
  *left = origin.x;
  *top = origin.y;
  *width = r.Width();
  *height = r.Height();
  return S_OK;
}

// First and last child, next and previous walk the children in the order of
// the enumeration: the standard ones, then the caption buttons. Spatial
// directions among the standard children are the standard object's.
HRESULT ClientAccessible::accNavigate(long direction, VARIANT start, VARIANT* end) {
  if (!end) return E_POINTER;
  // End is emptied before any return, so every failure leaves it VT_EMPTY.
  end->vt = VT_EMPTY;
  if (start.vt != VT_I4) return E_INVALIDARG;
  // With 4 standard children and 3 buttons, the total is 7 and ids 5 to 7 are the buttons.
  const long total = StandardCount() + OurCount();
  long target = 0;  // 1-based; 0: none
  if (start.lVal == CHILDID_SELF) {
    // From the object itself, first child is 1 and last is the total; with no children both give
    // 0, which returns S_FALSE.
    if (direction == NAVDIR_FIRSTCHILD) target = total > 0 ? 1 : 0;
    else if (direction == NAVDIR_LASTCHILD) target = total;
    else return standard_->accNavigate(direction, start, end);  // among the host's siblings
  } else {
    // Not a child of ours: the standard object says what it is.
    if (start.lVal < 1 || start.lVal > total) return standard_->accNavigate(direction, start, end);
    // Next from the last id and previous from id 1 both give 0, so the walk stops there with
    // S_FALSE.
    if (direction == NAVDIR_NEXT) target = start.lVal < total ? start.lVal + 1 : 0;
    else if (direction == NAVDIR_PREVIOUS) target = start.lVal - 1;
    else if (Ours(start)) return S_FALSE;  // no spatial navigation among the caption buttons
    else return standard_->accNavigate(direction, start, end);
  }
  if (target == 0) return S_FALSE;
  // A standard child comes back as its enumerator gives it, an object or an id; a button comes
  // back as its id.
  ChildAt(target, end);
  return S_OK;
}

HRESULT ClientAccessible::accHitTest(long x, long y, VARIANT* child) {
  if (!child) return E_POINTER;
  CaptionButton buttons[3];
  caption::Layout layout;
  const int count = CaptionButtonsOf(window_, buttons, &layout);
  POINT point{x, y};
  // Caption rectangles are in client coordinates, so the screen point is mapped first.
  ScreenToClient(window_, &point);
  for (int i = 0; i < count; ++i) {
    if (CaptionButtonRect(layout, buttons[i].part).Contains(point.x, point.y)) {
      *child = ChildId(StandardCount() + 1 + i);
      return S_OK;
    }
  }
  // A point on no caption button is the standard object's to resolve.
  return standard_->accHitTest(x, y, child);
}

HRESULT ClientAccessible::accDoDefaultAction(VARIANT child) {
  CaptionButton button{};
  if (!Ours(child, &button)) return standard_->accDoDefaultAction(child);
  if (!IsWindowEnabled(window_)) return DISP_E_MEMBERNOTFOUND;  // as the mouse cannot press them
  // Posted, as a click's action runs from the message loop; the same
  // requests the mouse makes.
  if (button.part == Part::Close) PostMessageW(window_, WM_CLOSE, 0, 0);
  else if (button.part == Part::Minimize) PostMessageW(window_, WM_SYSCOMMAND, SC_MINIMIZE, 0);
  else PostMessageW(window_, WM_SYSCOMMAND, IsZoomed(window_) ? SC_RESTORE : SC_MAXIMIZE, 0);
  return S_OK;
}

// Ids are 1-based, so the first button sits just after the standard children.
long ClientAccessible::FirstCaptionButton() const { return OurCount() > 0 ? StandardCount() + 1 : 0; }

bool ClientAccessible::IsCaptionButton(long id) const { return Ours(ChildId(id)); }

// Fills out from the cursor onward; S_FALSE when the children run out before `wanted`, with
// fetched telling how many were given.
HRESULT ClientAccessible::Next(ULONG wanted, VARIANT* out, ULONG* fetched) {
  if (!out) return E_POINTER;
  if (fetched) *fetched = 0;
  const long total = StandardCount() + OurCount();
  ULONG given = 0;
  while (given < wanted && cursor_ < total) {
    // The cursor is 0-based and ids are 1-based, hence the +1.
    ChildAt(cursor_ + 1, &out[given]);
    ++cursor_;
    ++given;
  }
  if (fetched) *fetched = given;
  return given == wanted ? S_OK : S_FALSE;
}

HRESULT ClientAccessible::Skip(ULONG count) {
  const long total = StandardCount() + OurCount();
  const long left = total - cursor_;
  // Skipping past the end leaves the cursor at the total and reports S_FALSE.
  if (static_cast<long>(count) > left) {
    cursor_ = total;
    return S_FALSE;
  }
  cursor_ += static_cast<long>(count);
  return S_OK;
}

HRESULT ClientAccessible::Reset() {
  cursor_ = 0;
  return S_OK;
}

HRESULT ClientAccessible::Clone(IEnumVARIANT** out) {
  if (!out) return E_POINTER;
  // The copy shares standard_ and continues from this enumerator's position.
  auto* copy = new (std::nothrow) ClientAccessible(window_, standard_);
  *out = copy;
  if (!copy) return E_OUTOFMEMORY;
  copy->cursor_ = cursor_;
  return S_OK;
}

long ClientAccessible::StandardCount() const {
  long count = 0;
  return SUCCEEDED(standard_->get_accChildCount(&count)) && count > 0 ? count : 0;
}

long ClientAccessible::OurCount() const {
  CaptionButton buttons[3];
  return CaptionButtonsOf(window_, buttons, nullptr);
}

// Child `id` (1-based) as the enumeration and navigation give it.
void ClientAccessible::ChildAt(long id, VARIANT* out) const {
  out->vt = VT_EMPTY;
  // Ids above the standard count are caption buttons, given as plain ids.
  if (id <= StandardCount()) StandardChild(id, out);
  else *out = ChildId(id);
}

// The standard object's child `id` (1-based) as its enumerator gives it: an
// object for a child window, else the id.
void ClientAccessible::StandardChild(long id, VARIANT* out) const {
  const ComPtr<IEnumVARIANT> children = standard_.Query<IEnumVARIANT>(kIEnumVariant);
  // Walks the standard enumerator from its start: Reset, skip id - 1 entries, then take one.
  if (children && SUCCEEDED(children->Reset()) && (id == 1 || children->Skip(id - 1) == S_OK)) {
    ULONG got = 0;
    if (children->Next(1, out, &got) == S_OK && got == 1) return;
    // Clears whatever a failed Next left before the fallbacks below.
    Ole().variantClear(out);
  }
  ComPtr<IDispatch> object;
  // Falls back to asking for the child directly; without an object, the plain id is given.
  if (standard_->get_accChild(ChildId(id), object.Put()) == S_OK && object) {
    out->vt = VT_DISPATCH;
    out->pdispVal = object.Detach();
    return;
  }
  *out = ChildId(id);
}

// Our children's ids follow the standard object's own.
bool ClientAccessible::Ours(const VARIANT& child, CaptionButton* button) const {
  // Only plain integer ids can name a caption button; an object VARIANT never does.
  if (child.vt != VT_I4) return false;
  CaptionButton buttons[3];
  const int count = CaptionButtonsOf(window_, buttons, nullptr);
  // With 4 standard children, id 5 gives index 0, the first button, and id 4 gives -1, a standard
  // child.
  const long index = child.lVal - StandardCount() - 1;
  if (index < 0 || index >= count) return false;
  if (button) *button = buttons[index];
  return true;
}

ClientAccessible* NewHostObject(HWND host) noexcept {
  // A window that is no host gets no wrapped object.
  if (!HostOf(host)) return nullptr;
  ComPtr<IAccessible> standard = StandardAccessible(host, OBJID_CLIENT);
  if (!standard) return nullptr;
  // A window procedure lets no exception through: no memory, no object.
  return new (std::nothrow) ClientAccessible(host, std::move(standard));
}

LRESULT AnswerGetObject(HWND hwnd, WPARAM wParam, LPARAM lParam) noexcept {
  // Only client-object requests are answered; any other object id gets 0.
  if (static_cast<DWORD>(lParam) != static_cast<DWORD>(OBJID_CLIENT)) return 0;
  const ComPtr<IAccessible> object(NewHostObject(hwnd));
  // A new object is made for each request; 0 when none can be made.
  return object ? HandOut(object.Get(), wParam) : 0;
}

}  // namespace toolkit
