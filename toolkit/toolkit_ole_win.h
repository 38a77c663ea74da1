#pragma once
// The OLE functions the toolkit's accessible objects need, from oleacc,
// oleaut32 and ole32 loaded out of System32 on the first request: a run
// without assistive technology never loads them.
#include <windows.h>
#include <oleacc.h>

#include "toolkit/com_ptr_win.h"

namespace toolkit {

// IID_IEnumVARIANT, IID_IOleWindow and IID_IAccIdentity, spelt out: without
// INITGUID the headers only declare them.
inline constexpr GUID kIEnumVariant{0x00020404, 0x0000, 0x0000, {0xc0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
inline constexpr GUID kIOleWindow{0x00000114, 0x0000, 0x0000, {0xc0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
inline constexpr GUID kIAccIdentity{0x7852b78d, 0x1cfd, 0x41c1, {0xa6, 0x15, 0x9c, 0x0c, 0x85, 0x96, 0x0b, 0x5f}};

struct OleApi {
  decltype(&CoCreateInstance) coCreateInstance = nullptr;
  decltype(&CreateStdAccessibleObject) createStdAccessibleObject = nullptr;
  decltype(&LresultFromObject) lresultFromObject = nullptr;
  decltype(&SysAllocString) sysAllocString = nullptr;
  decltype(&VariantClear) variantClear = nullptr;
  decltype(&CoInitializeEx) coInitializeEx = nullptr;
  bool tried = false;
};

// The functions, looked up once; those that could not be had are null.
const OleApi& Ole();
// True when the accessible objects can be made and handed out.
bool OleReady(const OleApi& api);

// Windows' standard accessible object `objectId` of `window`; empty when OLE
// or the object cannot be had.
ComPtr<IAccessible> StandardAccessible(HWND window, LONG objectId);
// WM_GETOBJECT's answer that hands out `object` (LresultFromObject takes a
// reference of its own); 0, and the default answers, when it cannot.
LRESULT HandOut(IAccessible* object, WPARAM wParam);

// IAccPropServices, from oleacc or from the factory a test put in its place;
// empty when neither gives one.
ComPtr<IAccPropServices> PropServices();

}  // namespace toolkit
