#pragma once
// Move-only owners of Windows handles. Each kind of handle has its own traits,
// because Windows marks "no handle" differently per kind (CreateFile and
// CreateToolhelp32Snapshot fail with INVALID_HANDLE_VALUE, OpenProcess and the
// registry with null) and releases it with its own function (CloseHandle,
// RegCloseKey, DeleteObject, DestroyIcon, ...). Mixing them up closes a bogus
// handle or leaks a real one.
#include <windows.h>

#include <utility>

template <typename Traits>
class UniqueHandle {
 public:
  using Type = typename Traits::Type;

  UniqueHandle() noexcept = default;
  explicit UniqueHandle(Type handle) noexcept : handle_(handle) {}
  UniqueHandle(const UniqueHandle&) = delete;
  UniqueHandle& operator=(const UniqueHandle&) = delete;
  UniqueHandle(UniqueHandle&& other) noexcept : handle_(other.Release()) {}
  UniqueHandle& operator=(UniqueHandle&& other) noexcept {
    if (this != &other) Reset(other.Release());
    return *this;
  }
  ~UniqueHandle() { Reset(); }

  Type Get() const noexcept { return handle_; }
  bool Valid() const noexcept { return handle_ != Traits::Invalid(); }
  explicit operator bool() const noexcept { return Valid(); }

  // Closes the handle held (if any) and takes `handle`.
  void Reset(Type handle = Traits::Invalid()) noexcept {
    const Type old = std::exchange(handle_, handle);
    if (old != Traits::Invalid()) Traits::Close(old);
  }
  // Gives up ownership without closing.
  [[nodiscard]] Type Release() noexcept { return std::exchange(handle_, Traits::Invalid()); }
  // For APIs that return the handle through a pointer: the old one is closed first.
  Type* Put() noexcept {
    Reset();
    return &handle_;
  }

 private:
  Type handle_ = Traits::Invalid();
};

// A file opened by CreateFile: "none" is INVALID_HANDLE_VALUE.
struct FileHandleTraits {
  using Type = HANDLE;
  static Type Invalid() noexcept { return INVALID_HANDLE_VALUE; }
  static void Close(Type handle) noexcept { CloseHandle(handle); }
};

// A Toolhelp snapshot: CreateToolhelp32Snapshot also fails with INVALID_HANDLE_VALUE.
using SnapshotHandleTraits = FileHandleTraits;

// Process and thread handles (OpenProcess, CreateProcess): "none" is null.
struct KernelHandleTraits {
  using Type = HANDLE;
  static constexpr Type Invalid() noexcept { return nullptr; }
  static void Close(Type handle) noexcept { CloseHandle(handle); }
};

// An opened or created registry key. Never wrap a predefined root such as
// HKEY_CURRENT_USER: it is not ours to close.
struct RegistryKeyTraits {
  using Type = HKEY;
  static Type Invalid() noexcept { return nullptr; }
  static void Close(Type key) noexcept { RegCloseKey(key); }
};

using UniqueFile = UniqueHandle<FileHandleTraits>;
using UniqueSnapshot = UniqueHandle<SnapshotHandleTraits>;
using UniqueProcess = UniqueHandle<KernelHandleTraits>;
using UniqueThread = UniqueHandle<KernelHandleTraits>;
using UniqueRegistryKey = UniqueHandle<RegistryKeyTraits>;

// GDI objects made by CreateFont, CreateSolidBrush, CreatePen, CreateBitmap and
// their kin. Never a stock object (GetStockObject) nor a font the toolkit
// shares, and never one still selected into a DC: declare the owner before the
// SelectedObject that selects it, so that the selection is undone first.
template <typename Object>
struct GdiObjectTraits {
  using Type = Object;
  static Type Invalid() noexcept { return nullptr; }
  static void Close(Type object) noexcept { DeleteObject(object); }
};

// An icon made by CreateIconIndirect, CopyImage or LoadImage without
// LR_SHARED. Shared icons (LR_SHARED, LoadIcon) belong to the system.
struct IconTraits {
  using Type = HICON;
  static Type Invalid() noexcept { return nullptr; }
  static void Close(Type icon) noexcept { DestroyIcon(icon); }
};

// A hook set by SetWindowsHookEx.
struct HookTraits {
  using Type = HHOOK;
  static Type Invalid() noexcept { return nullptr; }
  static void Close(Type hook) noexcept { UnhookWindowsHookEx(hook); }
};

// Memory that an API hands out to be freed with LocalFree (CommandLineToArgvW,
// FormatMessage with FORMAT_MESSAGE_ALLOCATE_BUFFER, LocalAlloc): Pointer is
// the type the API returns, HLOCAL or a typed pointer such as wchar_t**.
template <typename Pointer>
struct LocalMemoryTraits {
  using Type = Pointer;
  static Type Invalid() noexcept { return nullptr; }
  static void Close(Type memory) noexcept { LocalFree(memory); }
};

// A memory DC from CreateCompatibleDC. A window's DC (GetDC, BeginPaint) is
// given back with ReleaseDC or EndPaint instead, which need the window.
struct MemoryDcTraits {
  using Type = HDC;
  static Type Invalid() noexcept { return nullptr; }
  static void Close(Type dc) noexcept { DeleteDC(dc); }
};

using UniqueFont = UniqueHandle<GdiObjectTraits<HFONT>>;
using UniqueBrush = UniqueHandle<GdiObjectTraits<HBRUSH>>;
using UniquePen = UniqueHandle<GdiObjectTraits<HPEN>>;
using UniqueBitmap = UniqueHandle<GdiObjectTraits<HBITMAP>>;
using UniqueIcon = UniqueHandle<IconTraits>;
using UniqueHook = UniqueHandle<HookTraits>;
template <typename Pointer = HLOCAL>
using UniqueLocal = UniqueHandle<LocalMemoryTraits<Pointer>>;
using UniqueMemoryDc = UniqueHandle<MemoryDcTraits>;

// Selects a pen, brush, font or bitmap into a DC for one scope and puts the
// one selected before back when the scope ends. Not for regions: SelectObject
// returns no object for those.
class SelectedObject {
 public:
  SelectedObject(HDC dc, HGDIOBJ object) noexcept : dc_(dc), previous_(SelectObject(dc, object)) {}
  SelectedObject(const SelectedObject&) = delete;
  SelectedObject& operator=(const SelectedObject&) = delete;
  ~SelectedObject() {
    if (previous_ && previous_ != HGDI_ERROR) SelectObject(dc_, previous_);
  }

 private:
  HDC dc_;
  HGDIOBJ previous_;
};
