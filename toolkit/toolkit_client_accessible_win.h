#pragma once
// A host's client object: Windows' standard client object of the host window,
// wrapped so that it also lists the caption buttons, which we draw and which
// are no windows, as push buttons that can be pressed, after the standard
// children: in the enumeration (IEnumVARIANT), in the child count and in
// navigation. Its identity strings are the standard object's for its own
// children and, for the caption buttons, the host + OBJID_CLIENT + child id
// (composed by oleacc), which UI Automation's proxy for MSAA (Narrator) uses
// to tie each element to its window. Nothing looks or works differently.
#include <windows.h>
#include <oleacc.h>

#include "toolkit/com_ptr_win.h"
#include "toolkit/toolkit_accessible_win.h"

namespace toolkit {

struct CaptionButton;

// It is also its own enumerator of children, with a cursor, as Windows'
// standard objects are.
class ClientAccessible final : public AccessibleObject, public IEnumVARIANT {
 public:
  ClientAccessible(HWND host, ComPtr<IAccessible> standard) noexcept;

  // IUnknown, for both bases.
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;

  // IAccessible
  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override;
  HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override;
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** out) override;
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override;
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override;
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* text) override;
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override;
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override;
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override;
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override;
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override;
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override;
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override;
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override;
  HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override;
  HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height, VARIANT child) override;
  HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override;
  HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* child) override;
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override;

  // IEnumVARIANT: the standard object's children as it enumerates them
  // (objects for child windows), then the caption buttons' ids.
  HRESULT STDMETHODCALLTYPE Next(ULONG wanted, VARIANT* out, ULONG* fetched) override;
  HRESULT STDMETHODCALLTYPE Skip(ULONG count) override;
  HRESULT STDMETHODCALLTYPE Reset() override;
  HRESULT STDMETHODCALLTYPE Clone(IEnumVARIANT** out) override;

  // The id of the first caption button, 0 when the host shows none.
  long FirstCaptionButton() const;
  bool IsCaptionButton(long id) const;

 private:
  HRESULT Identity(DWORD child, BYTE** identity, DWORD* length) override;
  void* OtherInterface(REFIID iid) override;

  long StandardCount() const;
  long OurCount() const;
  void ChildAt(long id, VARIANT* out) const;
  void StandardChild(long id, VARIANT* out) const;
  bool Ours(const VARIANT& child, CaptionButton* button = nullptr) const;

  long cursor_ = 0;  // the enumeration's next child, 0-based
  ComPtr<IAccessible> standard_;
};

// The host's client object, as WM_GETOBJECT hands it out; null when oleacc
// cannot be had or `host` is no host.
ClientAccessible* NewHostObject(HWND host) noexcept;

}  // namespace toolkit
