#include "catalogue/login_rewrite.h"

#include <cstring>

#include "catalogue/gbk_text.h"
#include "platform/codec.h"

namespace {

// Replaces every occurrence of `pattern` in one left-to-right pass: the scan goes on
// right after each replaced occurrence, so occurrences never overlap and inserted
// bytes are never looked at again.
std::string ReplaceAll(std::string_view text, std::string_view pattern, std::string_view replacement) {
  std::string result;
  result.reserve(text.size() + text.size() / 16);
  std::size_t pos = 0;
  while (pos < text.size()) {
    const void* hit = std::memchr(text.data() + pos, pattern[0], text.size() - pos);
    if (hit == nullptr) break;
    const std::size_t at = static_cast<std::size_t>(static_cast<const char*>(hit) - text.data());
    if (text.size() - at >= pattern.size() && std::memcmp(text.data() + at, pattern.data(), pattern.size()) == 0) {
      result.append(text.data() + pos, at - pos);
      result.append(replacement);
      pos = at + pattern.size();
    } else {
      result.append(text.data() + pos, at + 1 - pos);
      pos = at + 1;
    }
  }
  result.append(text.data() + pos, text.size() - pos);
  return result;
}

}  // namespace

// The login file's quoted key-value layout becomes JSON through fixed byte
// replacements: they add the colons and commas and drop the top-level "users" key.
// Each step works on the whole output of the one before, so the order matters.
std::string RewriteLoginUsers(std::string_view fileBytes) {
  std::string text = ReplaceAll(fileBytes, "\"\n\t{", "\":\n\t{");
  text = ReplaceAll(text, "\"\n\t\t", "\",\n\t\t");
  text = ReplaceAll(text, "\"\t\t", "\":\t\t");
  text = ReplaceAll(text, "\"users\"", "");
  text = ReplaceAll(text, "}\n\t\"", "},\n\t\"");
  text = ReplaceAll(text, "?", "");
  // GBK is the reader's code page on every system, whatever the ANSI code page is.
  // Characters GBK lacks come back as '?' and are dropped with the rest.
  return RemoveGbkByte(Utf8ToGbk(text), '?');
}
