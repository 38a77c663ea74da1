#include "catalogue/crc32.h"

std::uint32_t Crc32(std::string_view bytes) {
  // Bit by bit rather than by a table: the names are short and a table would
  // be a kilobyte of the exe.
  std::uint32_t crc = 0xFFFFFFFFu;
  for (const char c : bytes) {
    crc ^= static_cast<unsigned char>(c);
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}
