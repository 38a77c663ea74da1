// An element with an object of its own, for object navigation, which walks
// from object to object (NAVDIR_NEXT/PREVIOUS from CHILDID_SELF):
//  - a caption button: child `id` of the host's client object, everything
//    asked of it answered there;
//  - the host's last control: Windows' standard window object of the control,
//    with one addition: next from it is the first caption button, which the
//    standard object cannot know of (it walks sibling windows only).
#include <windows.h>
#include <oleacc.h>

#include <new>
#include <utility>

#include "toolkit/com_ptr_win.h"
#include "toolkit/toolkit_accessible_win.h"
#include "toolkit/toolkit_client_accessible_win.h"
#include "toolkit/toolkit_ole_win.h"
#include "toolkit/toolkit_shared_win.h"

namespace toolkit {

namespace {

class ElementAccessible final : public AccessibleObject {
 public:
  // A caption button of `host`.
  ElementAccessible(ComPtr<ClientAccessible> host, HWND hostWindow, long id) noexcept
      : AccessibleObject(hostWindow),
        host_(std::move(host)),
        target_(host_.Query<IAccessible>(__uuidof(IAccessible))),
        id_(id) {}
  // A control's standard window object.
  ElementAccessible(ComPtr<IAccessible> standard, HWND control) noexcept
      : AccessibleObject(control), target_(std::move(standard)), id_(CHILDID_SELF) {}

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

 private:
  // A caption button is its host's child; a control is what the standard
  // object says it is.
  HRESULT Identity(DWORD child, BYTE** identity, DWORD* length) override {
    if (host_)
      return child == CHILDID_SELF ? host_->GetIdentityString(static_cast<DWORD>(id_), identity, length)
                                   : E_INVALIDARG;
    return StandardIdentity(target_, child, identity, length);
  }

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

  bool Self(const VARIANT& child) const { return child.vt == VT_I4 && child.lVal == CHILDID_SELF; }
  VARIANT Target() const { return ChildId(id_); }

  ComPtr<ClientAccessible> host_;  // set for a caption button
  ComPtr<IAccessible> target_;     // the host's object, or the standard one
  long id_;
};

}  // namespace

LRESULT AnswerControlGetObject(HWND control, WPARAM wParam, LPARAM lParam) noexcept {
  // Only the window object of a host's last control.
  if (static_cast<DWORD>(lParam) != static_cast<DWORD>(OBJID_WINDOW) || GetWindow(control, GW_HWNDNEXT) ||
      !HostOf(GetParent(control))) {
    return 0;
  }
  ComPtr<IAccessible> standard = StandardAccessible(control, OBJID_WINDOW);
  if (!standard) return 0;
  const ComPtr<IAccessible> object(new (std::nothrow) ElementAccessible(std::move(standard), control));
  return object ? HandOut(object.Get(), wParam) : 0;
}

}  // namespace toolkit
