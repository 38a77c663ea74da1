#include "platform/ascii_case.h"

bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) { return EqualsIgnoringAsciiCase<char>(a, b); }

std::string LowerAsciiLetters(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = LowerAscii(c);
  return lower;
}
