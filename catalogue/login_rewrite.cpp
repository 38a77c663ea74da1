#include "catalogue/login_rewrite.h"

#include <cstring>
#include <initializer_list>

#include "catalogue/gbk_text.h"
#include "platform/codec.h"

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

// The login file's quoted key-value layout becomes JSON through six fixed byte
// replacements, each over the whole output of the one before: a colon after each
// account key ("\n\t{), a comma after each value another field line follows
// ("\n\t\t), a colon between key and value ("\t\t), the top-level "users" key
// dropped, a comma between account blocks (}\n\t"), every '?' dropped.
//
// The first three run as one pass. That gives the same bytes as three passes: the
// patterns start at a '"', hold no other '"', and differ in their second or third
// byte, so at most one matches at any quote; and what they insert (':' or ',')
// comes right after the quote, where it can neither make nor break a match of the
// others. The last three depend on order ("us?ers" must survive the "users" step;
// removing "users" changes what follows a '}') and keep their own passes.
std::string RewriteLoginUsers(std::string_view fileBytes) {
  std::string buffers[2];
  int next = 0;
  std::string_view text = fileBytes;
  auto step = [&](std::initializer_list<Replacement> rules) {
    if (ReplaceAll(text, rules, buffers[next])) {
      text = buffers[next];
      next ^= 1;
    }
  };
  step({{"\"\n\t{", "\":\n\t{"}, {"\"\n\t\t", "\",\n\t\t"}, {"\"\t\t", "\":\t\t"}});
  step({{"\"users\"", ""}});
  step({{"}\n\t\"", "},\n\t\""}});
  step({{"?", ""}});
  // GBK is the reader's code page on every system, whatever the ANSI code page is.
  // Characters GBK lacks come back as '?' and are dropped with the rest.
  std::string gbk = Utf8ToGbk(text);
  if (gbk.find('?') == std::string::npos) return gbk;
  return RemoveGbkByte(gbk, '?');
}
