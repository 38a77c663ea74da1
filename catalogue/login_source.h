#pragma once
// Steam's file of remembered logins, read whole into memory.
#include <cstddef>
#include <memory>
#include <string_view>
#include <utility>

// The raw bytes of a file: not converted, no terminating zero. Empty when the
// file could not be opened, was empty or was too large to hold.
class LoginFileBytes {
 public:
  LoginFileBytes() = default;
  LoginFileBytes(std::unique_ptr<char[]> data, std::size_t size) : data_(std::move(data)), size_(size) {}

  std::string_view View() const { return {data_.get(), size_}; }
  bool Empty() const { return size_ == 0; }

 private:
  std::unique_ptr<char[]> data_;
  std::size_t size_ = 0;
};

// The bytes of "<steamFolder>\config\loginusers.vdf", the folder taken exactly
// as given (UTF-16 as the registry holds it, any slashes).
LoginFileBytes ReadLoginFile(std::wstring_view steamFolder);
