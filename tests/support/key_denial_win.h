#pragma once
// Access to a registry key denied to everyone, as a security program or an
// administrator's policy can deny it (Wine honours a key's security as Windows
// does); the key's own security comes back when the object goes. Header-only.
#include <windows.h>
#include <sddl.h>

#include <cwchar>
#include <string>
#include <vector>

namespace test_support {

class KeyDenial {
 public:
  // The key must exist. `access`: the rights denied, e.g. KEY_SET_VALUE.
  KeyDenial(HKEY root, std::wstring path, REGSAM access) : root_(root), path_(std::move(path)) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(root_, path_.c_str(), 0, READ_CONTROL | WRITE_DAC, &key) != ERROR_SUCCESS) return;
    DWORD size = 0;
    RegGetKeySecurity(key, DACL_SECURITY_INFORMATION, nullptr, &size);
    saved_.resize(size);
    if (size > 0 && RegGetKeySecurity(key, DACL_SECURITY_INFORMATION, saved_.data(), &size) == ERROR_SUCCESS) {
      // The denial first, then everything to everyone: a deny entry wins.
      wchar_t sddl[96];
      std::swprintf(sddl, 96, L"D:(D;;0x%lx;;;WD)(A;;KA;;;WD)", static_cast<unsigned long>(access));
      PSECURITY_DESCRIPTOR denying = nullptr;
      if (ConvertStringSecurityDescriptorToSecurityDescriptorW(sddl, SDDL_REVISION_1, &denying, nullptr)) {
        applied_ = RegSetKeySecurity(key, DACL_SECURITY_INFORMATION, denying) == ERROR_SUCCESS;
        LocalFree(denying);
      }
    }
    RegCloseKey(key);
  }
  ~KeyDenial() {
    HKEY key = nullptr;
    if (!applied_ || RegOpenKeyExW(root_, path_.c_str(), 0, WRITE_DAC, &key) != ERROR_SUCCESS) return;
    RegSetKeySecurity(key, DACL_SECURITY_INFORMATION, saved_.data());
    RegCloseKey(key);
  }
  KeyDenial(const KeyDenial&) = delete;
  KeyDenial& operator=(const KeyDenial&) = delete;

  bool Applied() const { return applied_; }

 private:
  HKEY root_;
  std::wstring path_;
  std::vector<BYTE> saved_;  // the key's security descriptor (its DACL) before
  bool applied_ = false;
};

}  // namespace test_support
