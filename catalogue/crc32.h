#pragma once
// CRC-32 as zlib computes it (IEEE 802.3: reflected polynomial 0xEDB88320,
// all ones in and out). Steam names an account's saved sign-in in local.vdf
// after the CRC-32 of its lower-cased name.
#include <cstdint>
#include <string_view>

std::uint32_t Crc32(std::string_view bytes);
