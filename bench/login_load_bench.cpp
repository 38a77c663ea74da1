// The whole load of the login file (rewrite, parse, account table) on generated
// files of 10, 1,000 and 100,000 accounts in the 2024 layout, and nlohmann::json
// parsing the same JSON text as a yardstick. Both report bytes per second of the
// file they are given.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <utility>
#include <nlohmann/json.hpp>
#include <string>

#include "catalogue/account_table.h"
#include "catalogue/login_rewrite.h"

namespace {

// A loginusers.vdf as Steam wrote it from 2022: one TAB per level, LF line ends,
// the last account most recent. With `chinese`, every persona name holds Chinese
// characters; without, the file is ASCII. Either way the JSON text is the UTF-8
// that our reader reads, so nlohmann::json can read exactly the same text.
std::string MakeLoginFile(int accounts, bool chinese) {
  std::string file = "\"users\"\n{\n";
  char line[160];
  for (int i = 0; i < accounts; ++i) {
    std::snprintf(line, sizeof line, "\t\"%017lld\"\n\t{\n", 76561198000000000LL + i);
    file += line;
    std::snprintf(line, sizeof line, "\t\t\"AccountName\"\t\t\"player_%d\"\n", i);
    file += line;
    if (chinese) {
      std::snprintf(line, sizeof line, "\t\t\"PersonaName\"\t\t\"\xE7\x8E\xA9\xE5\xAE\xB6%d\"\n", i);  // 玩家
    } else {
      std::snprintf(line, sizeof line, "\t\t\"PersonaName\"\t\t\"Player %d\"\n", i);
    }
    file += line;
    file += "\t\t\"RememberPassword\"\t\t\"1\"\n";
    file += "\t\t\"WantsOfflineMode\"\t\t\"0\"\n";
    file += "\t\t\"SkipOfflineModeWarning\"\t\t\"0\"\n";
    file += "\t\t\"AllowAutoLogin\"\t\t\"1\"\n";
    file += i == accounts - 1 ? "\t\t\"MostRecent\"\t\t\"1\"\n" : "\t\t\"MostRecent\"\t\t\"0\"\n";
    std::snprintf(line, sizeof line, "\t\t\"Timestamp\"\t\t\"%d\"\n\t}\n", 1700000000 + i);
    file += line;
  }
  file += "}\n";
  return file;
}

const std::string& LoginFile(int accounts, bool chinese = false) {
  static std::map<std::pair<int, bool>, std::string> files;
  auto found = files.find({accounts, chinese});
  if (found == files.end())
    found = files.emplace(std::pair{accounts, chinese}, MakeLoginFile(accounts, chinese)).first;
  return found->second;
}

void Load(benchmark::State& state, bool chinese) {
  const std::string& file = LoginFile(static_cast<int>(state.range(0)), chinese);
  for (auto _ : state) {
    AccountTable table;
    const bool parsed = BuildAccountTable(RewriteLoginUsers(file), table);
    if (!parsed || table.size() != static_cast<std::size_t>(state.range(0))) state.SkipWithError("load failed");
    benchmark::DoNotOptimize(table.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(file.size()));
  state.counters["file_bytes"] = static_cast<double>(file.size());
}

void WholeLoad(benchmark::State& state) { Load(state, false); }
void WholeLoadChineseNames(benchmark::State& state) { Load(state, true); }

void NlohmannParse(benchmark::State& state) {
  // The JSON text that WholeLoad parses. The rate counts the file's bytes, so the
  // two rates compare the same amount of work.
  const std::string& file = LoginFile(static_cast<int>(state.range(0)));
  const std::string json = RewriteLoginUsers(file);
  for (auto _ : state) {
    auto document = nlohmann::json::parse(json, nullptr, false);
    if (document.is_discarded()) state.SkipWithError("nlohmann rejected the text");
    benchmark::DoNotOptimize(document);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(file.size()));
}

}  // namespace

BENCHMARK(WholeLoad)->Arg(10)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(WholeLoadChineseNames)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(NlohmannParse)->Arg(10)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
