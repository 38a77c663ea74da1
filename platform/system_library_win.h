#pragma once
// Windows' own DLLs, loaded at run time from System32 and nowhere else.
//
// A DLL loaded by its bare name is searched for in the program's own folder
// first. Only the system's "known DLLs" (the KnownDLLs key of the Session
// Manager) are exempt. ole32 and oleaut32 are known
// DLLs; oleacc and wtsapi32 are not: a file of that name beside qorvix.exe
// (say, in a Downloads folder) would be loaded into the program. Every run-time
// load goes through LoadSystemLibrary all the same, so that no list of known
// DLLs (which differs between Windows versions) has to be trusted.
#include <windows.h>

// Makes System32 the only folder that a later load by name searches, for the
// whole process (SetDefaultDllDirectories). Call it first thing at start. It
// cannot reach the DLLs of the import table, which Windows loads before the
// program runs: the MSVC build marks its load configuration so that Windows
// looks for those in System32 only (/DEPENDENTLOADFLAG); the mingw build has
// no load configuration and relies on them being known DLLs or, for comctl32,
// resolved through the manifest (see scripts/check-exe.sh).
bool RestrictDllSearchToSystem32() noexcept;

// LoadLibraryExW(name, LOAD_LIBRARY_SEARCH_SYSTEM32): the one in System32 or none.
HMODULE LoadSystemLibrary(const wchar_t* name) noexcept;

// GetProcAddress with the function's own type.
template <typename Function>
Function SystemFunction(HMODULE module, const char* name) noexcept {
  return module ? reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name))) : nullptr;
}
