#pragma once
// Built only on Linux; on other systems this file is empty.
#if defined(__linux__)
// Running the host's commands (steam, flatpak, snap) on Linux, behind one
// seam. When Qorvix itself runs as a Flatpak every command goes through
// `flatpak-spawn --host`, so that it runs outside the sandbox.
#include <optional>
#include <string>
#include <vector>

// True when this process runs inside a Flatpak sandbox: /.flatpak-info exists
// or FLATPAK_ID is set.
bool RunningInsideFlatpak();

class HostCommands {
 public:
  // `throughFlatpakSpawn`: prefix every command with `flatpak-spawn --host`.
  explicit HostCommands(bool throughFlatpakSpawn) : throughFlatpakSpawn_(throughFlatpakSpawn) {}
  // For this process: through flatpak-spawn exactly when inside a Flatpak.
  static HostCommands ForThisProcess() { return HostCommands(RunningInsideFlatpak()); }

  bool ThroughFlatpakSpawn() const { return throughFlatpakSpawn_; }

  // The argument list as it is run (with the flatpak-spawn prefix, if any).
  std::vector<std::string> HostArgv(const std::vector<std::string>& argv) const;

  // Runs the command, found through PATH, with stdin and stderr on /dev/null,
  // and waits for it at most `timeoutMilliseconds` (then kills it). Its
  // standard output when it exited with status 0; nothing otherwise.
  std::optional<std::string> Output(const std::vector<std::string>& argv, unsigned timeoutMilliseconds) const;

  // Runs the command and waits for it as Output does; true when it exited
  // with status 0.
  bool Run(const std::vector<std::string>& argv, unsigned timeoutMilliseconds) const;

  // Whether `path` is an executable file on the host.
  bool IsExecutableFile(const std::string& path, unsigned timeoutMilliseconds) const;

  // The full path of the host's program `name`: the first executable file of
  // that name in the host's PATH (through flatpak-spawn the host's shell is
  // asked), else in the first of `moreFolders` that has one (a host helper's
  // PATH may lack /usr/games, say). Nothing when there is none or the host
  // cannot be asked; each question takes at most `timeoutMilliseconds`.
  std::optional<std::string> FindProgram(const std::string& name, const std::vector<std::string>& moreFolders,
                                         unsigned timeoutMilliseconds) const;

  // Starts the command detached: in a session of its own, with our standard
  // streams (0-2) and no other descriptor of ours, not waited for (and never
  // our zombie: init adopts it). True when the program was found and
  // executed, and, with `watchMilliseconds`, did not end within that time
  // with a status other than 0: flatpak-spawn runs whatever the host then
  // does, and ends at once with the host's failure.
  bool StartDetached(const std::vector<std::string>& argv, unsigned watchMilliseconds = 0) const;

 private:
  bool throughFlatpakSpawn_;
};
#endif  // defined(__linux__)
