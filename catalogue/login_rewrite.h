#pragma once
#include <string>
#include <string_view>

// Turns the bytes of Steam's loginusers.vdf (UTF-8) into JSON text in GBK by
// fixed byte replacements, then drops every '?'. Cannot fail; no bytes give
// the empty text.
std::string RewriteLoginUsers(std::string_view fileBytes);
