#include "catalogue/login_rewrite.h"

#include <cstring>
#include <initializer_list>

#include "catalogue/utf8_text.h"

namespace {

bool MatchesAt(std::string_view text, std::size_t at, std::string_view pattern) {
  if (text.size() - at < pattern.size()) return false;
  for (std::size_t i = 1; i < pattern.size(); ++i)
    if (text[at + i] != pattern[i]) return false;
  return true;
}

struct Replacement {
  std::string_view pattern;
  std::string_view replacement;
};

// One left-to-right pass that replaces every occurrence of the patterns, which
// all begin with the same byte; the scan goes on right after each replaced
// occurrence, so occurrences never overlap and inserted bytes are not looked at
// again. Writes into `out` and returns true when anything was replaced; `out` is
// left alone otherwise.
bool ReplaceAll(std::string_view text, std::initializer_list<Replacement> rules, std::string& out) {
  const char first = rules.begin()->pattern[0];
  std::size_t scan = 0, copied = 0;
  bool replaced = false;
  while (scan < text.size()) {
    const void* hit = std::memchr(text.data() + scan, first, text.size() - scan);
    if (hit == nullptr) break;
    const std::size_t at = static_cast<std::size_t>(static_cast<const char*>(hit) - text.data());
    const Replacement* rule = nullptr;
    for (const Replacement& candidate : rules) {
      if (MatchesAt(text, at, candidate.pattern)) {
        rule = &candidate;
        break;
      }
    }
    if (rule == nullptr) {
      scan = at + 1;
      continue;
    }
    if (!replaced) {
      out.clear();
      out.reserve(text.size() + text.size() / 8);
      replaced = true;
    }
    out.append(text.data() + copied, at - copied);
    out.append(rule->replacement);
    scan = copied = at + rule->pattern.size();
  }
  if (replaced) out.append(text.data() + copied, text.size() - copied);
  return replaced;
}

}  // namespace

// The login file's quoted key-value layout becomes JSON through five fixed byte
// replacements, each over the whole output of the one before: a colon after each
// account key ("\n\t{), a comma after each value another field line follows
// ("\n\t\t), a colon between key and value ("\t\t), the top-level "users" key
// dropped, a comma between account blocks (}\n\t").
//
// The first three run as one pass. That gives the same bytes as three passes: the
// patterns start at a '"', hold no other '"', and differ in their second or third
// byte, so at most one matches at any quote; and what they insert (':' or ',')
// comes right after the quote, where it can neither make nor break a match of the
// others. The last two depend on order (removing "users" changes what follows a
// '}') and keep their own passes.
//
// The text stays UTF-8, and every byte of a character beyond ASCII is 0x80 or
// above, so no pattern can match inside one: names keep every character, '?'
// included. The text ends at its first zero byte (a short read leaves zeros), a
// byte-order mark in front is dropped (it would stand before the JSON), and a
// byte sequence that is no UTF-8 becomes U+FFFD, so that every name crosses
// into UTF-16 and back unchanged.
std::string RewriteLoginUsers(std::string_view fileBytes) {
  std::string_view text = fileBytes.substr(0, fileBytes.find('\0'));
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) text.remove_prefix(kByteOrderMark.size());
  std::string buffers[2];
  int next = 0;
  auto step = [&](std::initializer_list<Replacement> rules) {
    if (ReplaceAll(text, rules, buffers[next])) {
      text = buffers[next];
      next ^= 1;
    }
  };
  step({{"\"\n\t{", "\":\n\t{"}, {"\"\n\t\t", "\",\n\t\t"}, {"\"\t\t", "\":\t\t"}});
  step({{"\"users\"", ""}});
  step({{"}\n\t\"", "},\n\t\""}});
  return ValidUtf8(text);
}
