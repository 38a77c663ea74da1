#pragma once
// Move-only owners of Windows handles. Each kind of handle has its own traits,
// because Windows marks "no handle" differently per kind: CreateFile and
// CreateToolhelp32Snapshot fail with INVALID_HANDLE_VALUE, OpenProcess and the
// registry with null. Mixing them up closes a bogus handle or leaks a real one.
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
  static Type Invalid() noexcept { return nullptr; }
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
