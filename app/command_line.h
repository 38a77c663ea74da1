#pragma once
// What the program's command line asks for: the window (every argument goes
// to Steam), or, when the first argument is `--account NAME` or
// `--account=NAME`, a switch to that account without the window, with the
// arguments after the name for Steam. Portable: both editions read their
// command line with it, Windows in UTF-16 (as CommandLineToArgvW gave it),
// Linux in the bytes of argv.
#include <string>
#include <vector>

template <typename Text>
struct CommandLine {
  // True when the first argument is the account option.
  bool switchToAccount = false;
  // The name exactly as given; empty when the option had none (nothing after
  // it, or an empty word).
  Text accountName;
  // What Steam is started with, unchanged: every argument without the option;
  // with it, those after the name.
  std::vector<Text> steamArguments;
};

// `arguments` are the program's own, after its path. Only the first one can
// be the option, spelled exactly `--account` (its name the next argument) or
// `--account=` (its name the rest of that argument); anywhere else, or
// spelled otherwise, it is an argument for Steam like any other.
CommandLine<std::string> ReadCommandLine(const std::vector<std::string>& arguments);
CommandLine<std::u16string> ReadCommandLine(const std::vector<std::u16string>& arguments);
