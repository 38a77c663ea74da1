#include "app/argument_quoting.h"

#include "catalogue/gbk_text.h"

namespace {

// Blanks and tabs separate arguments; a newline or a quote would be read
// differently by the receiving program; an empty argument disappears unless
// it is written as "".
bool NeedsQuoting(std::string_view argument) {
  if (argument.empty()) return true;
  for (std::size_t i = 0; i < argument.size(); i += GbkCharLength(argument, i)) {
    const char c = argument[i];
    if (c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '"') return true;
  }
  return false;
}

}  // namespace

std::string QuoteArgument(std::string_view argument) {
  if (!NeedsQuoting(argument)) return std::string(argument);

  // CommandLineToArgvW's rules: inside quotes, 2n backslashes before a quote
  // give n backslashes and end the quoted part, 2n+1 give n backslashes and a
  // literal quote; backslashes before anything else are literal. The walk goes
  // by GBK characters, so a trail byte 0x5C is never counted as a backslash.
  std::string quoted = "\"";
  std::size_t backslashes = 0;
  for (std::size_t i = 0; i < argument.size();) {
    const std::size_t length = GbkCharLength(argument, i);
    const char c = argument[i];
    if (length == 1 && c == '\\') {
      ++backslashes;
    } else if (length == 1 && c == '"') {
      quoted.append(backslashes * 2 + 1, '\\');
      quoted += '"';
      backslashes = 0;
    } else {
      quoted.append(backslashes, '\\');
      quoted.append(argument.substr(i, length));
      backslashes = 0;
    }
    i += length;
  }
  // Backslashes before the closing quote are doubled so that it stays a quote.
  quoted.append(backslashes * 2, '\\');
  quoted += '"';
  return quoted;
}

std::string JoinArgumentList(const std::vector<std::string>& arguments) {
  std::string joined;
  for (const std::string& argument : arguments) {
    joined += ' ';
    joined += QuoteArgument(argument);
  }
  return joined;
}
