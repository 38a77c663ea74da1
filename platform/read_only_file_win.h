#pragma once
// Another program's file, read without getting in its way: opened for reading
// only, shared for reading, writing and deletion (the owner may rewrite,
// replace or delete it meanwhile), read whole and closed at once. Never
// written, locked or renamed.
#include <cstddef>
#include <string>
#include <string_view>

// The file's bytes, or empty text when it cannot be opened or read, is no
// file on disk (a pipe, a device, a folder), or holds more than `maxBytes`.
// A link (symbolic, junction) is followed to its target, which must be one.
std::string ReadWholeFileShared(std::wstring_view path, std::size_t maxBytes);

// The user's local application data folder (FOLDERID_LocalAppData), as the
// system names it in UTF-16, without a trailing backslash; empty when it
// cannot be told.
std::wstring LocalAppDataFolder();
