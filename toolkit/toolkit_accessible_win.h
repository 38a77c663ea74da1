#pragma once
// The COM plumbing the toolkit's accessible objects share: their reference
// count, the interfaces they answer for, IOleWindow (the window each stands
// for, which WindowFromAccessibleObject and UI Automation's proxy for MSAA
// ask) and IAccIdentity's checks, and IDispatch's refusals. Each class adds
// IAccessible's answers and its own identity strings.
#include <windows.h>
#include <oleacc.h>

#include "toolkit/com_ptr_win.h"

namespace toolkit {

// Child `id` as a VARIANT.
inline VARIANT ChildId(long id) {
  VARIANT v;
  v.vt = VT_I4;
  v.lVal = id;
  return v;
}

class AccessibleObject : public IAccessible, public IOleWindow, public IAccIdentity {
 public:
  AccessibleObject(const AccessibleObject&) = delete;
  AccessibleObject& operator=(const AccessibleObject&) = delete;

  // IUnknown: IAccessible (and IDispatch), IOleWindow, IAccIdentity and what
  // OtherInterface gives.
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;

  // IOleWindow
  HRESULT STDMETHODCALLTYPE GetWindow(HWND* window) override;
  HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }

  // IAccIdentity: the out parameters checked and cleared, then Identity.
  HRESULT STDMETHODCALLTYPE GetIdentityString(DWORD child, BYTE** identity, DWORD* length) final;

  // IDispatch: clients call IAccessible directly.
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
    return E_NOTIMPL;
  }

  // Names and values are not set from outside.
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

 protected:
  // `window`: the window the object stands for. The object starts with one
  // reference, its creator's.
  explicit AccessibleObject(HWND window) noexcept : window_(window) {}
  virtual ~AccessibleObject() = default;

  // The identity string of `child`; the out parameters are valid and cleared.
  virtual HRESULT Identity(DWORD child, BYTE** identity, DWORD* length) = 0;
  // One more interface the object answers for, or null.
  virtual void* OtherInterface(REFIID) { return nullptr; }
  // The identity string that Windows' standard object `standard` gives `child`.
  static HRESULT StandardIdentity(const ComPtr<IAccessible>& standard, DWORD child, BYTE** identity, DWORD* length);

  HWND window_;

 private:
  LONG references_ = 1;
};

}  // namespace toolkit
