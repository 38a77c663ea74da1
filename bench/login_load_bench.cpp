// The whole load of the login file (rewrite, parse, account table) on generated
// files of 10, 1,000 and 100,000 accounts in the 2024 layout, and nlohmann::json
// parsing the same JSON text as a yardstick. Both report bytes per second of the
// file they are given. Then the check before a switch (local.vdf, config.vdf
// and the login file of 50 accounts, as Steam writes them): it runs before
// Steam is ended, within a budget of 20 ms.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <utility>
#include <nlohmann/json.hpp>
#include <string>

#include "catalogue/account_table.h"
#include "catalogue/login_rewrite.h"
#include "switching/switch_check.h"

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

// local.vdf with a saved sign-in for every account but the last; its tokens are
// as long as Steam's.
std::string MakeLocalVdf(int accounts) {
  std::string file =
      "\"MachineUserConfigStore\"\n{\n\t\"Software\"\n\t{\n\t\t\"Valve\"\n\t\t{\n\t\t\t\"Steam\"\n\t\t\t{\n"
      "\t\t\t\t\"ConnectCache\"\n\t\t\t\t{\n";
  for (int i = 0; i + 1 < accounts; ++i) {
    file += "\t\t\t\t\t\"" + ConnectCacheKey("player_" + std::to_string(i), false) + "\"\t\t\"";
    file += std::string(1200, 'a' + i % 6) + "\"\n";
  }
  return file + "\t\t\t\t}\n\t\t\t}\n\t\t}\n\t}\n}\n";
}

// config.vdf of a well-used install: a block per account and per app (1,000
// apps), the picker setting at the end.
std::string MakeConfigVdf(int accounts) {
  std::string file =
      "\"InstallConfigStore\"\n{\n\t\"Software\"\n\t{\n\t\t\"Valve\"\n\t\t{\n\t\t\t\"Steam\"\n\t\t\t{\n";
  file += "\t\t\t\t\"Accounts\"\n\t\t\t\t{\n";
  for (int i = 0; i < accounts; ++i) {
    file += "\t\t\t\t\t\"player_" + std::to_string(i) + "\"\n\t\t\t\t\t{\n";
    file += "\t\t\t\t\t\t\"SteamID\"\t\t\"" + std::to_string(76561198000000000LL + i) + "\"\n\t\t\t\t\t}\n";
  }
  file += "\t\t\t\t}\n\t\t\t\t\"apps\"\n\t\t\t\t{\n";
  for (int app = 0; app < 1000; ++app) {
    file += "\t\t\t\t\t\"" + std::to_string(10 + app * 10) + "\"\n\t\t\t\t\t{\n";
    file += "\t\t\t\t\t\t\"LastPlayed\"\t\t\"1700000000\"\n\t\t\t\t\t\t\"cloud\"\n\t\t\t\t\t\t{\n";
    file += "\t\t\t\t\t\t\t\"last_sync_state\"\t\t\"synchronized\"\n\t\t\t\t\t\t}\n\t\t\t\t\t}\n";
  }
  file += "\t\t\t\t}\n\t\t\t}\n\t\t}\n\t}\n";
  file += "\t\"WebStorage\"\n\t{\n\t\t\"Auth\"\n\t\t{\n\t\t\t\"AlwaysShowUserChooser\"\t\t\"0\"\n\t\t}\n\t}\n}\n";
  return file;
}

// The check for the last account, which has no saved sign-in: every file is
// read to its end.
void CheckBeforeSwitch(benchmark::State& state) {
  const int accounts = static_cast<int>(state.range(0));
  const SteamFilesForCheck files{MakeLocalVdf(accounts), MakeConfigVdf(accounts), MakeLoginFile(accounts, false)};
  const std::string account = "player_" + std::to_string(accounts - 1);
  for (auto _ : state) {
    const SwitchReasons reasons = CheckSwitch(files, account);
    if (!reasons.needsPassword || reasons.showsPicker || reasons.asksOffline) state.SkipWithError("wrong verdict");
    benchmark::DoNotOptimize(reasons);
  }
  const std::size_t bytes = files.localConfig.size() + files.installConfig.size() + files.loginUsers.size();
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(bytes));
  state.counters["file_bytes"] = static_cast<double>(bytes);
}

}  // namespace

BENCHMARK(WholeLoad)->Arg(10)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(WholeLoadChineseNames)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(NlohmannParse)->Arg(10)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

BENCHMARK(CheckBeforeSwitch)->Arg(50)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
