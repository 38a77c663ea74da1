// Reading Steam's KeyValues files as the switch check and the Linux switch do:
// local.vdf with 50 saved sign-ins (an encrypted token each), config.vdf of a
// library of a few hundred games with its depot keys, and setting
// AutoLoginUser in a registry.vdf of as many installed apps. Each reports the
// bytes per second of the file it is given. The check over a config.vdf at
// the size limit, in the shapes that cost most, also reports the process's
// peak memory (peak_rss_mib; run one shape alone, --benchmark_filter, for its
// own figure).
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cstdio>
#include <string>

#include "catalogue/key_values.h"
#include "switching/switch_check.h"

namespace {

// A hex text of `length` digits that differs with `seed`, as an encrypted
// token or a depot key reads.
std::string HexText(std::size_t length, unsigned seed) {
  static const char kDigits[] = "0123456789abcdef";
  std::string text(length, '0');
  for (std::size_t i = 0; i < length; ++i) {
    seed = seed * 1103515245u + 12345u;
    text[i] = kDigits[(seed >> 16) & 15];
  }
  return text;
}

std::string MakeLocalVdf(int accounts) {
  std::string file =
      "\"MachineUserConfigStore\"\n{\n\t\"Software\"\n\t{\n\t\t\"Valve\"\n\t\t{\n\t\t\t\"Steam\"\n\t\t\t{\n";
  file += "\t\t\t\t\"ConnectCache\"\n\t\t\t\t{\n";
  char key[32];
  for (int i = 0; i < accounts; ++i) {
    std::snprintf(key, sizeof key, "%08x1", 0x9e3779b9u * static_cast<unsigned>(i + 1));
    file += "\t\t\t\t\t\"" + std::string(key) + "\"\t\t\"" + HexText(1200, i) + "\"\n";
  }
  file += "\t\t\t\t}\n\t\t\t}\n\t\t}\n\t}\n}\n";
  return file;
}

std::string MakeConfigVdf(int apps) {
  std::string file =
      "\"InstallConfigStore\"\n{\n\t\"Software\"\n\t{\n\t\t\"Valve\"\n\t\t{\n\t\t\t\"Steam\"\n\t\t\t{\n";
  file +=
      "\t\t\t\t\"AutoUpdateWindowEnabled\"\t\t\"0\"\n\t\t\t\t\"BaseInstallFolder_1\"\t\t\"D:\\\\SteamLibrary\"\n";
  file += "\t\t\t\t\"CompatToolMapping\"\n\t\t\t\t{\n";
  for (int i = 0; i < apps; ++i) {
    file += "\t\t\t\t\t\"" + std::to_string(200000 + i * 10) +
            "\"\n\t\t\t\t\t{\n\t\t\t\t\t\t\"name\"\t\t\"proton_experimental\"\n\t\t\t\t\t\t\"config\"\t\t\"\"\n"
            "\t\t\t\t\t\t\"priority\"\t\t\"250\"\n\t\t\t\t\t}\n";
  }
  file += "\t\t\t\t}\n\t\t\t\t\"depots\"\n\t\t\t\t{\n";
  for (int i = 0; i < apps * 3; ++i) {
    file += "\t\t\t\t\t\"" + std::to_string(200001 + i) + "\"\n\t\t\t\t\t{\n\t\t\t\t\t\t\"DecryptionKey\"\t\t\"" +
            HexText(64, i) + "\"\n\t\t\t\t\t}\n";
  }
  file += "\t\t\t\t}\n\t\t\t}\n\t\t}\n\t}\n";
  file += "\t\"WebStorage\"\n\t{\n\t\t\"Auth\"\n\t\t{\n\t\t\t\"AlwaysShowUserChooser\"\t\t\"1\"\n\t\t}\n\t}\n}\n";
  return file;
}

std::string MakeRegistryVdf(int apps) {
  std::string file =
      "\"Registry\"\n{\n\t\"HKCU\"\n\t{\n\t\t\"Software\"\n\t\t{\n\t\t\t\"Valve\"\n\t\t\t{\n\t\t\t\t\"Steam\"\n\t\t\t\t{\n"
      "\t\t\t\t\t\"language\"\t\t\"english\"\n\t\t\t\t\t\"Apps\"\n\t\t\t\t\t{\n";
  for (int i = 0; i < apps; ++i) {
    file += "\t\t\t\t\t\t\"" + std::to_string(200000 + i * 10) +
            "\"\n\t\t\t\t\t\t{\n\t\t\t\t\t\t\t\"Installed\"\t\t\"1\"\n\t\t\t\t\t\t\t\"Running\"\t\t\"0\"\n"
            "\t\t\t\t\t\t\t\"name\"\t\t\"A Game\"\n\t\t\t\t\t\t}\n";
  }
  file += "\t\t\t\t\t}\n\t\t\t\t\t\"AutoLoginUser\"\t\t\"player_one\"\n\t\t\t\t}\n\t\t\t}\n\t\t}\n\t}\n}\n";
  return file;
}

void CountBytes(benchmark::State& state, const std::string& file) {
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(file.size()));
  state.counters["file_bytes"] = static_cast<double>(file.size());
}

void ParseLocalVdf(benchmark::State& state) {
  const std::string file = MakeLocalVdf(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    const auto root = ParseKeyValues(file);
    const KeyValuesNode* cache =
        root ? FindKeyValuesPath(*root, {"MachineUserConfigStore", "Software", "Valve", "Steam", "ConnectCache"})
             : nullptr;
    if (!cache || cache->children.size() != static_cast<std::size_t>(state.range(0)))
      state.SkipWithError("no cache");
    benchmark::DoNotOptimize(cache);
  }
  CountBytes(state, file);
}

void ParseConfigVdf(benchmark::State& state) {
  const std::string file = MakeConfigVdf(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    const auto root = ParseKeyValues(file);
    const KeyValuesNode* chooser =
        root ? FindKeyValuesPath(*root, {"InstallConfigStore", "WebStorage", "Auth", "AlwaysShowUserChooser"})
             : nullptr;
    if (!chooser) state.SkipWithError("no chooser");
    benchmark::DoNotOptimize(chooser);
  }
  CountBytes(state, file);
}

void SetAutoLoginUser(benchmark::State& state) {
  const std::string file = MakeRegistryVdf(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    const auto written =
        SetKeyValuesText(file, {"Registry", "HKCU", "Software", "Valve", "Steam"}, "AutoLoginUser", "zhang_san");
    if (!written) state.SkipWithError("not written");
    benchmark::DoNotOptimize(written);
  }
  CountBytes(state, file);
}

// config.vdf of `size` bytes in three shapes:
// 0: tiny entries ("a 1", four bytes each), far more than the entry limit;
// 1: as many entries as the limit allows, each with a value long enough to
//    fill the size (the most the tree can hold);
// 2: the library of MakeConfigVdf, grown to the size.
std::string ConfigAtSize(int shape, std::size_t size) {
  const std::string head = "\"InstallConfigStore\"\n{\n";
  const std::string tail = "\t\"WebStorage\" { \"Auth\" { \"AlwaysShowUserChooser\" \"1\" } }\n}\n";
  std::string file = head;
  file.reserve(size);
  const std::size_t room = size - head.size() - tail.size();
  if (shape == 0) {
    while (file.size() + 4 <= head.size() + room) file += "a 1\n";
  } else if (shape == 1) {
    const std::size_t entries = kKeyValuesMaxNodes - 4;  // the tail holds three, the root one
    const std::size_t each = room / entries;             // "a" "<value>" LF: 7 bytes beside the value
    for (std::size_t i = 0; i < entries; ++i) file += "\"a\" \"" + std::string(each - 7, 'x') + "\"\n";
  } else {
    std::string library = MakeConfigVdf(3000);
    library = library.substr(library.find("\t\t\t\t\"CompatToolMapping\""));
    library.resize(library.find("\t\t\t}\n\t\t}\n\t}\n"));
    file += "\t\"Software\" { \"Valve\" { \"Steam\" {\n";
    for (int copy = 0; file.size() + library.size() + 40 < head.size() + room; ++copy)
      file += "\t\"copy" + std::to_string(copy) + "\" {\n" + library + "}\n";
    file += "} } }\n";
  }
  if (file.size() + tail.size() < size) file.append(size - tail.size() - file.size(), '\n');
  file += tail;  // in place: a copy would count twice in the peak
  return file;
}

double PeakMemoryMib() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in KiB on Linux
}

void CheckConfigAtTheSizeLimit(benchmark::State& state) {
  SteamFilesForCheck files;
  files.installConfig = ConfigAtSize(static_cast<int>(state.range(0)), steam::kFileMaxBytes);
  for (auto _ : state) {
    const SwitchReasons reasons = CheckSwitch(files, "player_one");
    benchmark::DoNotOptimize(reasons);
  }
  CountBytes(state, files.installConfig);
  state.counters["peak_rss_mib"] = PeakMemoryMib();
}

}  // namespace

BENCHMARK(ParseLocalVdf)->Arg(5)->Arg(50)->Unit(benchmark::kMicrosecond);
BENCHMARK(ParseConfigVdf)->Arg(300)->Arg(3000)->Unit(benchmark::kMicrosecond);
BENCHMARK(SetAutoLoginUser)->Arg(300)->Unit(benchmark::kMicrosecond);
BENCHMARK(CheckConfigAtTheSizeLimit)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
