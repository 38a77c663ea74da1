#pragma once
// The bytes of a file under tests/fixtures, read as they are (no newline
// conversion); empty when it cannot be read. Header-only.
#include <cstdio>
#include <string>

namespace test_support {

inline std::string ReadFixture(const std::string& name) {
  std::string bytes;
  std::FILE* file = std::fopen((std::string(QORVIX_FIXTURES) + "/" + name).c_str(), "rb");
  if (file == nullptr) return bytes;
  char buffer[4096];
  std::size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes.append(buffer, got);
  std::fclose(file);
  return bytes;
}

}  // namespace test_support
