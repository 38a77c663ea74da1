#pragma once
// Built only on Linux; on other systems this file is empty.
#if defined(__linux__)
// steam.pipe: the named pipe in Steam's ~/.steam that the running client
// reads. A later `steam` command hands its command line to the running
// client through it and exits; Steam's runtime tools do the same. Only a
// running client reads it, so opening it for writing without blocking tells
// whether one runs, and a request written to it can never start a Steam.
#include <string>
#include <vector>

enum class SteamPipeReader {
  Reading,  // a process holds it open for reading: the client runs
  None,     // it exists, and nothing reads it: no client runs
  Unknown,  // missing, not a pipe, another user's, or not to be opened
};

// Whether a client reads the pipe at `path`. The pipe is opened for writing
// without blocking and closed at once, nothing written.
SteamPipeReader SteamPipeReaderAt(const std::string& path);

// The line a command line is handed over in: each word in single quotes
// (a quote inside as '\''), the client's own program first, as Steam's
// launcher writes it, and a line feed.
std::string SteamPipeLine(const std::vector<std::string>& arguments);

// Writes SteamPipeLine(arguments) to the pipe at `path`, never blocking:
// false when no client reads it, the pipe is not this user's own pipe, or
// the line could not be written whole.
bool SendToSteamPipe(const std::string& path, const std::vector<std::string>& arguments);
#endif  // defined(__linux__)
