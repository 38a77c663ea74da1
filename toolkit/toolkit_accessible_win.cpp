/*
 * Shared COM plumbing for AccessibleObject: QueryInterface hands out its IAccessible, IOleWindow
 * or IAccIdentity view, or what OtherInterface gives, and takes a reference for it. AddRef and
 * Release keep an interlocked count, and the last Release deletes the object.
 */
#include "toolkit/toolkit_accessible_win.h"

#include "toolkit/toolkit_ole_win.h"

namespace toolkit {

HRESULT AccessibleObject::QueryInterface(REFIID iid, void** out) {
  if (!out) return E_POINTER;
  // IUnknown and IDispatch map to the IAccessible base, so each query for them returns the same
  // pointer.
  if (iid == __uuidof(IUnknown) || iid == __uuidof(IDispatch) || iid == __uuidof(IAccessible)) {
    *out = static_cast<IAccessible*>(this);
  } else if (iid == kIOleWindow) {
    *out = static_cast<IOleWindow*>(this);
  } else if (iid == kIAccIdentity) {
    *out = static_cast<IAccIdentity*>(this);
  } else if (void* other = OtherInterface(iid)) {
    *out = other;
  } else {
    *out = nullptr;
    return E_NOINTERFACE;
  }
  // The reference belongs to the caller; a failed query takes none.
  AddRef();
  return S_OK;
}

ULONG AccessibleObject::AddRef() { return InterlockedIncrement(&references_); }

ULONG AccessibleObject::Release() {
  const LONG left = InterlockedDecrement(&references_);
  // Nothing after the delete touches members, so the local count is returned.
  if (left == 0) delete this;
  return static_cast<ULONG>(left);
}

HRESULT AccessibleObject::GetWindow(HWND* window) {
  if (!window) return E_POINTER;
  *window = window_;
  return S_OK;
}

HRESULT AccessibleObject::GetIdentityString(DWORD child, BYTE** identity, DWORD* length) {
  if (!identity || !length) return E_POINTER;
  *identity = nullptr;
  *length = 0;
  return Identity(child, identity, length);
}

HRESULT AccessibleObject::GetTypeInfoCount(UINT* count) {
  if (count) *count = 0;
  return S_OK;
}

HRESULT AccessibleObject::StandardIdentity(const ComPtr<IAccessible>& standard, DWORD child, BYTE** identity,
                                           DWORD* length) {
  // Query yields an empty owner when the standard object lacks IAccIdentity, so the result is
  // E_NOTIMPL.
  const ComPtr<IAccIdentity> own = standard.Query<IAccIdentity>(kIAccIdentity);
  return own ? own->GetIdentityString(child, identity, length) : E_NOTIMPL;
}

}  // namespace toolkit
