#pragma once
// Running the Steam stand-ins (tests/fakes) from the Windows tests: private
// copies under a temporary folder, the processes ended when the test is over.
#include <windows.h>

#include <string>
#include <vector>

#include "platform/unique_handle_win.h"
#include "platform/wide_text_win.h"
#include "tests/support/build_paths.h"
#include "tests/support/files_win.h"
#include "tests/support/processes_win.h"
#include "tests/support/text_conversion.h"

namespace standin {

using test_support::FakesFolder;

inline constexpr auto& Utf8 = test_support::WideToUtf8;

using test_support::ReadFileBytes;

// A private folder with its stand-in copies and their log; the processes it
// started, all that they started and those adopted are ended, and the folder
// removed, when it goes.
class Sandbox {
 public:
  Sandbox() {
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    root_ = std::wstring(temp) + L"qorvix-standin-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
            std::to_wstring(GetTickCount64());
    CreateDirectoryW(root_.c_str(), nullptr);
    log_ = root_ + L"\\standin.log";
    SetEnvironmentVariableW(L"QORVIX_STANDIN_LOG", log_.c_str());
    SetEnvironmentVariableW(L"QORVIX_STANDIN_SHOW", nullptr);
  }
  Sandbox(const Sandbox&) = delete;
  Sandbox& operator=(const Sandbox&) = delete;
  ~Sandbox() {
    job_.EndAll();
    for (const UniqueProcess& process : processes_) {
      TerminateProcess(process.Get(), 0);
      WaitForSingleObject(process.Get(), 2000);
    }
    processes_.clear();
    SetEnvironmentVariableW(L"QORVIX_STANDIN_LOG", nullptr);
    for (auto it = files_.rbegin(); it != files_.rend(); ++it) {
      if (!DeleteFileW(it->c_str())) RemoveDirectoryW(it->c_str());
    }
    DeleteFileW(log_.c_str());
    RemoveDirectoryW(root_.c_str());
  }

  const std::wstring& Root() const { return root_; }
  const std::wstring& LogPath() const { return log_; }

  // A copy of fakes\<fake>.exe as <root>\<folder>\<name>.
  std::wstring Copy(const wchar_t* fake, const std::wstring& folder, const std::wstring& name) {
    const std::wstring dir = root_ + L"\\" + folder;
    if (CreateDirectoryW(dir.c_str(), nullptr)) files_.push_back(dir);
    const std::wstring path = dir + L"\\" + name;
    CopyFileW((FakesFolder() + L"\\" + fake + L".exe").c_str(), path.c_str(), FALSE);
    files_.push_back(path);
    return path;
  }
  std::wstring CopySteam(const std::wstring& folder, const std::wstring& name) {
    return Copy(L"steam", folder, name);
  }

  // Starts `program` with `arguments`; the process handle is kept (and the
  // process ended with the sandbox). Null when it cannot be started.
  HANDLE Start(const std::wstring& program, const std::wstring& arguments = L"") {
    test_support::StartedProcess started = test_support::StartProcess(program, arguments, nullptr, L"", job_.Get());
    if (!started.process) return nullptr;
    processes_.push_back(std::move(started.process));
    return processes_.back().Get();
  }

  // Keeps a process started elsewhere (by id) in the list of those to end.
  void Adopt(DWORD pid) {
    HANDLE process = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
    if (process) processes_.emplace_back(process);
  }

  // The log's lines once it holds at least `count` (or what it has after 10 s).
  std::vector<std::string> WaitForLogLines(size_t count) const {
    std::vector<std::string> lines;
    for (int waited = 0; waited < 10000; waited += 10) {
      lines.clear();
      const std::string text = ReadFileBytes(log_);
      size_t start = 0;
      for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        lines.push_back(text.substr(start, end - start));
      }
      if (lines.size() >= count) break;
      Sleep(10);
    }
    return lines;
  }

 private:
  test_support::ProcessJob job_;  // every process started here, and what they start
  std::wstring root_;
  std::wstring log_;
  std::vector<std::wstring> files_;
  std::vector<UniqueProcess> processes_;
};

// One logged start: command line, current directory, AutoLoginUser (UTF-8).
struct LogLine {
  std::string commandLine;
  std::string directory;
  std::string autoLoginUser;
};

inline LogLine SplitLogLine(const std::string& line) {
  LogLine parts;
  const size_t first = line.find('\t');
  const size_t second = first == std::string::npos ? first : line.find('\t', first + 1);
  if (second == std::string::npos) return parts;
  parts.commandLine = line.substr(0, first);
  parts.directory = line.substr(first + 1, second - first - 1);
  parts.autoLoginUser = line.substr(second + 1);
  return parts;
}

}  // namespace standin
