/*
 * Looks up the OLE functions once and keeps them in one function-static OleApi that every call
 * here reads through Ole(). The `tried` flag makes the first call the only one that loads the
 * libraries. A failed load leaves the missing pointers null, and callers check for that through
 * OleReady or the null checks. StandardAccessible and HandOut use these functions to build and
 * hand out Windows' standard accessible objects. PropServices asks a replaceable factory for
 * IAccPropServices, which by default goes through CoCreateInstance.
 */
#include "toolkit/toolkit_ole_win.h"

#include "platform/system_library_win.h"
#include "toolkit/toolkit_shared_win.h"

namespace toolkit {

namespace {

// CLSID_AccPropServices and IID_IAccPropServices, spelt out: mingw-w64 gives
// IAccPropServices no __uuidof.
constexpr GUID kAccPropServices{0xb5f8350b, 0x0548, 0x48b1, {0xa6, 0xee, 0x88, 0xbd, 0x00, 0xb4, 0xa5, 0xe7}};
constexpr GUID kIAccPropServices{0x6e26e776, 0x04f0, 0x495d, {0x80, 0xe4, 0x33, 0x30, 0x35, 0x2e, 0x31, 0x69}};

HRESULT CreateAccPropServices(IAccPropServices** services) {
  const OleApi& api = Ole();
  // Without ole32's CoCreateInstance there is no COM object to make, so PropServices gets
  // E_NOTIMPL and returns empty.
  if (!api.coCreateInstance) return E_NOTIMPL;
  return api.coCreateInstance(kAccPropServices, nullptr, CLSCTX_INPROC_SERVER, kIAccPropServices,
                              reinterpret_cast<void**>(services));
}

AccPropServicesFactory g_propServices = &CreateAccPropServices;

}  // namespace

const OleApi& Ole() {
  static OleApi api;
  // `tried` is set before loading, so a failed load is never retried: later calls get the same
  // partly empty struct.
  if (api.tried) return api;
  api.tried = true;
  HMODULE oleacc = LoadSystemLibrary(L"oleacc.dll");
  HMODULE oleaut = LoadSystemLibrary(L"oleaut32.dll");
  HMODULE ole = LoadSystemLibrary(L"ole32.dll");
  // If any one of the three libraries is missing, every pointer stays null, so OleReady is false
  // and the default factory fails.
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

// Checks only the four functions the accessible objects use; coCreateInstance and coInitializeEx
// are not required here.
bool OleReady(const OleApi& api) {
  return api.createStdAccessibleObject && api.lresultFromObject && api.sysAllocString && api.variantClear;
}

ComPtr<IAccessible> StandardAccessible(HWND window, LONG objectId) {
  const OleApi& api = Ole();
  ComPtr<IAccessible> standard;
  if (!OleReady(api) ||
      FAILED(api.createStdAccessibleObject(window, objectId, __uuidof(IAccessible), standard.PutVoid())))
    standard.Reset();
  return standard;
}

LRESULT HandOut(IAccessible* object, WPARAM wParam) {
  const LRESULT result = Ole().lresultFromObject(__uuidof(IAccessible), wParam, object);
  // A negative LresultFromObject result is an error HRESULT, so it becomes 0 and the message falls
  // through to the default answer.
  return result > 0 ? result : 0;
}

ComPtr<IAccPropServices> PropServices() {
  ComPtr<IAccPropServices> services;
  if (FAILED(g_propServices(services.Put()))) services.Reset();
  return services;
}

void OverrideAccPropServices(AccPropServicesFactory factory) {
  // Passing null puts back the default factory that goes through oleacc.
  g_propServices = factory ? factory : &CreateAccPropServices;
}

}  // namespace toolkit
