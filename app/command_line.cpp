#include "app/command_line.h"

namespace {

template <typename Text>
CommandLine<Text> Read(const std::vector<Text>& arguments) {
  using Char = typename Text::value_type;
  static constexpr Char kOption[] = {'-', '-', 'a', 'c', 'c', 'o', 'u', 'n', 't', 0};
  const Text option(kOption);
  CommandLine<Text> result;
  if (arguments.empty()) return result;
  const Text& first = arguments.front();
  auto rest = arguments.begin() + 1;
  if (first == option) {
    result.switchToAccount = true;
    // The name is the next word, whatever it looks like: a name may begin
    // with a dash as well as any other character.
    if (rest != arguments.end()) result.accountName = *rest++;
  } else if (first.size() > option.size() && first.compare(0, option.size(), option) == 0 &&
             first[option.size()] == Char('=')) {
    // "--account=" alone gives an empty name.
    result.switchToAccount = true;
    result.accountName = first.substr(option.size() + 1);
  } else {
    rest = arguments.begin();
  }
  result.steamArguments.assign(rest, arguments.end());
  return result;
}

}  // namespace

CommandLine<std::string> ReadCommandLine(const std::vector<std::string>& arguments) { return Read(arguments); }

CommandLine<std::u16string> ReadCommandLine(const std::vector<std::u16string>& arguments) { return Read(arguments); }
