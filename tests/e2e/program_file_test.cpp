// What qorvix.exe carries besides its code: the manifest's assembly identity
// and the version resource both come from the project version, so they agree.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <string_view>

#include "tests/e2e/driver.h"

namespace {

using namespace e2e;

// The bytes of one resource of a module loaded as data.
std::string_view ResourceBytes(HMODULE module, WORD type, WORD id) {
  HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(id), MAKEINTRESOURCEW(type));
  if (!found) return {};
  HGLOBAL loaded = LoadResource(module, found);
  const void* bytes = loaded ? LockResource(loaded) : nullptr;
  return bytes ? std::string_view(static_cast<const char*>(bytes), SizeofResource(module, found))
               : std::string_view();
}

// The value of an attribute of the first element of that name, or "".
std::string Attribute(std::string_view xml, std::string_view element, std::string_view attribute) {
  const std::size_t start = xml.find("<" + std::string(element) + " ");
  if (start == std::string_view::npos) return {};
  const std::string_view tag = xml.substr(start, xml.find('>', start) - start);
  const std::string key = " " + std::string(attribute) + "=\"";
  const std::size_t at = tag.find(key);
  if (at == std::string_view::npos) return {};
  const std::size_t value = at + key.size();
  return std::string(tag.substr(value, tag.find('"', value) - value));
}

// The file version of a VS_VERSIONINFO resource, "a.b.c.d"; "" without one.
std::string FileVersion(std::string_view info) {
  constexpr DWORD kSignature = 0xFEEF04BD;  // VS_FIXEDFILEINFO's dwSignature
  for (std::size_t at = 0; at + sizeof(VS_FIXEDFILEINFO) <= info.size(); at += 4) {
    VS_FIXEDFILEINFO fixed;
    std::memcpy(&fixed, info.data() + at, sizeof fixed);
    if (fixed.dwSignature != kSignature) continue;
    return std::to_string(HIWORD(fixed.dwFileVersionMS)) + "." + std::to_string(LOWORD(fixed.dwFileVersionMS)) +
           "." + std::to_string(HIWORD(fixed.dwFileVersionLS)) + "." + std::to_string(LOWORD(fixed.dwFileVersionLS));
  }
  return {};
}

TEST(ProgramFile, ManifestCarriesTheProgramsVersion) {
  HMODULE exe =
      LoadLibraryExW(QorvixExe().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  ASSERT_NE(exe, nullptr) << "cannot read " << WideToUtf8(QorvixExe());
  const std::string_view manifest = ResourceBytes(exe, 24, 1);  // RT_MANIFEST, CREATEPROCESS_MANIFEST_RESOURCE_ID
  const std::string version = FileVersion(ResourceBytes(exe, 16, 1) /* RT_VERSION, VS_VERSION_INFO */);
  ASSERT_FALSE(version.empty()) << "no version resource";
  EXPECT_EQ(Attribute(manifest, "assemblyIdentity", "version"), version) << manifest;
  FreeLibrary(exe);
}

}  // namespace
