// A combo box has no label of its own: its name is given by dynamic annotation
// (IAccPropServices), which Windows' own objects for the combo box, MSAA's and
// UI Automation's alike, take over; it is cleared when the control goes.
#include <windows.h>
#include <oleacc.h>

#include "toolkit/toolkit_ole_win.h"
#include "toolkit/toolkit_shared_win.h"

namespace {

// PROPID_ACC_NAME, spelt out: without INITGUID the headers only declare it.
constexpr GUID kPropIdName{0x608d3df8, 0x8128, 0x4aa7, {0xa4, 0x28, 0xf5, 0x5e, 0x49, 0x26, 0x72, 0x91}};

}  // namespace

namespace toolkit {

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

}  // namespace toolkit
