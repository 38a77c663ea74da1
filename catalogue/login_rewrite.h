#pragma once
#include <string>
#include <string_view>

// Turns the bytes of Steam's loginusers.vdf (UTF-8) into JSON text, still UTF-8,
// by fixed byte replacements; every name keeps its characters. Cannot fail; no
// bytes give the empty text.
std::string RewriteLoginUsers(std::string_view fileBytes);
