#pragma once
// The owner of one reference to a COM object, in the manner of WIL's com_ptr:
// the reference it holds is released when it goes, is reset or is replaced,
// on every path. A copy takes a reference of its own.
#include <utility>

template <typename Interface>
class ComPtr {
 public:
  ComPtr() noexcept = default;
  // Takes over a reference the caller already holds (no AddRef).
  explicit ComPtr(Interface* adopted) noexcept : pointer_(adopted) {}
  ComPtr(const ComPtr& other) noexcept : pointer_(other.pointer_) {
    if (pointer_) pointer_->AddRef();
  }
  ComPtr(ComPtr&& other) noexcept : pointer_(std::exchange(other.pointer_, nullptr)) {}
  ComPtr& operator=(ComPtr other) noexcept {
    std::swap(pointer_, other.pointer_);
    return *this;
  }
  ~ComPtr() { Reset(); }

  Interface* Get() const noexcept { return pointer_; }
  Interface* operator->() const noexcept { return pointer_; }
  explicit operator bool() const noexcept { return pointer_ != nullptr; }

  // Gives up the reference held (if any).
  void Reset() noexcept {
    if (Interface* old = std::exchange(pointer_, nullptr)) old->Release();
  }
  // For functions that hand out a reference through a pointer: the one held
  // is given up first.
  Interface** Put() noexcept {
    Reset();
    return &pointer_;
  }
  void** PutVoid() noexcept { return reinterpret_cast<void**>(Put()); }
  // Hands the reference to the caller, who now owns it (an out parameter).
  [[nodiscard]] Interface* Detach() noexcept { return std::exchange(pointer_, nullptr); }

  // The object's `Other` interface (QueryInterface with `iid`), or an empty owner.
  template <typename Other, typename Iid>
  ComPtr<Other> Query(const Iid& iid) const noexcept {
    ComPtr<Other> other;
    if (pointer_) pointer_->QueryInterface(iid, other.PutVoid());
    return other;
  }

 private:
  Interface* pointer_ = nullptr;
};
