#pragma once
// Whether a switch will land in the chosen account by itself, told from
// Steam's own files before anything is ended. Steam stops short of the
// account in three ways: at its password form (no saved sign-in), at its
// "Who's playing?" picker, or at its question whether to start offline. The
// files are only read; a value of a saved sign-in is never looked at, only
// whether its key is there. A file that is missing or does not parse gives no
// reason: an older Steam, or one we cannot read, gets no warning.
#include <string>
#include <string_view>

// The bytes of Steam's files that the check reads, whole; empty when missing
// or unreadable.
struct SteamFilesForCheck {
  std::string localConfig;    // local.vdf (%LOCALAPPDATA%\Steam on Windows): the saved sign-ins
  std::string installConfig;  // config/config.vdf below Steam's folder: the picker
  std::string loginUsers;     // config/loginusers.vdf: the offline question
};

// Why Steam may stop before it has signed the account in.
struct SwitchReasons {
  bool needsPassword = false;  // sign-ins are saved, but none for this account
  bool showsPicker = false;    // Steam opens at "Who's playing?" whatever AutoLoginUser says
  bool asksOffline = false;    // Steam asks whether to start offline
  bool Any() const { return needsPassword || showsPicker || asksOffline; }
  bool operator==(const SwitchReasons&) const = default;
};

// The account's key in local.vdf's ConnectCache: the CRC-32 of the name with
// its ASCII letters lower-cased, in lower-case hex, then "1". Tools differ on
// leading zeros, so there are two forms: without them, and padded to eight
// digits (the same key when the CRC has eight digits).
std::string ConnectCacheKey(std::string_view accountName, bool padded);

// What local.vdf says of the account's saved sign-in.
enum class SavedSignIn {
  Unknown,  // no file, no ConnectCache block, an empty one, or text that does not parse
  Saved,    // the account's key is there (either form, hex digits in any case)
  Missing,  // ConnectCache holds keys, none of them the account's: Steam asks for the password
};
SavedSignIn FindSavedSignIn(std::string_view localConfig, std::string_view accountName);

// config.vdf sets AlwaysShowUserChooser to "1" anywhere below its
// InstallConfigStore root (names in any ASCII case).
bool ShowsAccountPicker(std::string_view installConfig);

// The account's record in loginusers.vdf (the last with exactly that name, as
// the selector's details) has WantsOfflineMode "1" and SkipOfflineModeWarning
// other than "1".
bool AsksOfflineQuestion(std::string_view loginUsers, std::string_view accountName);

// Whether loginusers.vdf holds a record with exactly this AccountName (byte
// for byte, as the selector's details find one): an account Steam has
// remembered. False for a file that is missing or does not parse.
bool RemembersAccount(std::string_view loginUsers, std::string_view accountName);

// All three for the account.
SwitchReasons CheckSwitch(const SteamFilesForCheck& files, std::string_view accountName);
