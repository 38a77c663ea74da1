#pragma once
// Steam's file of remembered logins, read whole into memory.
#include <string>
#include <string_view>
#include <utility>

// The raw bytes of a file: not converted. Empty when the file could not be
// opened or read, was empty, or was no regular file or larger than Steam's
// files are read (steam::kFileMaxBytes).
class LoginFileBytes {
 public:
  LoginFileBytes() = default;
  explicit LoginFileBytes(std::string bytes) : bytes_(std::move(bytes)) {}

  std::string_view View() const { return bytes_; }
  bool Empty() const { return bytes_.empty(); }

 private:
  std::string bytes_;
};

// The bytes of "<steamFolder>\config\loginusers.vdf", the folder taken exactly
// as given (UTF-16 as the registry holds it, any slashes).
LoginFileBytes ReadLoginFile(std::wstring_view steamFolder);
