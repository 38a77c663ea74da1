// ReadRegistryText and WriteRegistryValue against the real registry, in a
// private key under HKCU that each case deletes first.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "platform/registry_win.h"
#include "platform/unique_handle_win.h"
#include "platform/wide_text_win.h"

namespace {

// The fixture's private key; kTestPath adds the trailing backslash so that PathOf(name) gives the
// key's path followed by a value name, the form ReadRegistryText and WriteRegistryValue take.
constexpr char kTestKey[] = "Software\\QorvixTests\\Registry";
constexpr char kTestPath[] = "Software\\QorvixTests\\Registry\\";  // + value name

class Registry : public testing::Test {
 protected:
  void SetUp() override {
    // Deleted before each case so that values left by an earlier run that stopped before TearDown
    // cannot leak into this one; the failure when the key does not exist is ignored.
    RegDeleteTreeA(HKEY_CURRENT_USER, kTestKey);  // may not exist yet
    // key_ stays open with full access for the whole case: Set, SetWide and the cases that pass
    // key_.Get() as the root all go through it.
    ASSERT_EQ(
        RegCreateKeyExA(HKEY_CURRENT_USER, kTestKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, key_.Put(), nullptr),
        ERROR_SUCCESS);
  }
  void TearDown() override {
    // The handle is closed before the tree is deleted, so no open handle to the key is left
    // afterwards.
    key_.Reset();
    RegDeleteTreeA(HKEY_CURRENT_USER, kTestKey);
  }

  // The byte count is exactly data.size(), so a terminating zero is stored only when a case writes
  // one into data, as the cases with explicit lengths do.
  void Set(const char* name, DWORD type, const std::string& data) {
    ASSERT_EQ(RegSetValueExA(key_.Get(), name, 0, type, reinterpret_cast<const BYTE*>(data.data()),
                             static_cast<DWORD>(data.size())),
              ERROR_SUCCESS);
  }
  // Stored as Windows stores text, in UTF-16: every byte of `data`.
  void SetWide(const char* name, DWORD type, const std::wstring& data, DWORD extraBytes = 0) {
    // The count is two bytes per unit plus extraBytes, so a case can store an odd number of bytes.
    // For example, "abc\0" with one extra byte stores 4 × 2 + 1 = 9 bytes.
    ASSERT_EQ(
        RegSetValueExW(key_.Get(), Utf8ToWide(name).c_str(), 0, type, reinterpret_cast<const BYTE*>(data.data()),
                       static_cast<DWORD>(data.size() * sizeof(wchar_t) + extraBytes)),
        ERROR_SUCCESS);
  }

  struct Stored {
    DWORD type = REG_NONE;
    std::string data;  // every byte the registry returns, zeros included
  };
  // Queries twice: the first call learns the size, and the second fills the buffer, then trims it
  // to the bytes actually returned. A missing key or value gives type REG_NONE and no data.
  // Because the ANSI function is used, string values come back in the system code page.
  Stored Query(HKEY parent, const char* subKey, const char* name) {
    Stored stored;
    UniqueRegistryKey key;
    if (RegOpenKeyExA(parent, subKey, 0, KEY_READ, key.Put()) != ERROR_SUCCESS) return stored;
    DWORD size = 0;
    if (RegQueryValueExA(key.Get(), name, nullptr, &stored.type, nullptr, &size) != ERROR_SUCCESS) return stored;
    stored.data.resize(size);
    RegQueryValueExA(key.Get(), name, nullptr, &stored.type, reinterpret_cast<BYTE*>(stored.data.data()), &size);
    stored.data.resize(size);
    return stored;
  }

  static std::string PathOf(const char* name) { return std::string(kTestPath) + name; }

  UniqueRegistryKey key_;
};

TEST_F(Registry, ReadsStringValuesOnly) {
  // Numbered segments are appended until the text passes 5000 characters, so the value outgrows a
  // first query, and a read that lost or repeated a chunk while growing its buffer would not
  // match.
  const std::string longText = [] {
    std::string text;
    for (int i = 0; text.size() < 5000; ++i) text += "segment" + std::to_string(i) + "/";
    return text;
  }();
  struct ReadCase {
    const char* name;
    DWORD type;
    std::string stored;
    std::string expected;
  };
  // Only REG_SZ and REG_EXPAND_SZ read as text, and an expandable value stays unexpanded. Text
  // ends at the first zero, as in "ab\0cd" giving "ab", and a value with no zero is read whole.
  // The DWORD, binary and multi-string values all read as empty.
  const ReadCase cases[] = {
      {"Plain", REG_SZ, std::string("c:/program files (x86)/steam\0", 29), "c:/program files (x86)/steam"},
      {"Expand", REG_EXPAND_SZ, std::string("%SystemRoot%\\steam\0", 19), "%SystemRoot%\\steam"},
      {"Empty", REG_SZ, std::string("\0", 1), ""},
      {"EmbeddedZero", REG_SZ, std::string("ab\0cd\0", 6), "ab"},
      {"NoTerminator", REG_SZ, "abc", "abc"},
      {"Fits", REG_SZ, std::string(1023, 'f') + '\0', std::string(1023, 'f')},
      {"JustTooLong", REG_SZ, std::string(1024, 'g') + '\0', std::string(1024, 'g')},
      {"Long", REG_SZ, longText + '\0', longText},
      {"Dword", REG_DWORD, std::string("\x01\0\0\0", 4), ""},
      {"Binary", REG_BINARY, "text", ""},
      {"Multi", REG_MULTI_SZ, std::string("a\0b\0\0", 5), ""},
  };
  for (const ReadCase& c : cases) Set(c.name, c.type, c.stored);
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(c.name);
    // ReadRegistryText returns UTF-16, so the expected UTF-8 is converted before comparing.
    EXPECT_EQ(ReadRegistryText(HKEY_CURRENT_USER, PathOf(c.name)), Utf8ToWide(c.expected));
  }
}

// The value is read in UTF-16, as Windows stores it: the first query holds
// 1024 bytes, 511 units and the terminating zero.
TEST_F(Registry, ReadsTheStoredUnitsAndGrowsPastTheFirstQuery) {
  struct WideCase {
    const char* name;
    std::wstring stored;  // the terminating zero, when there is one, included
    DWORD extraBytes;     // bytes stored past `stored`
    std::wstring expected;
  };
  // "Fits" is 511 units plus the zero, which is 1024 bytes and just fills the first query.
  // "JustTooLong" is 512 units plus the zero, 1026 bytes, which forces a larger second query. The
  // emoji in "AnyScript" takes two UTF-16 units.
  const WideCase cases[] = {
      {"Fits", std::wstring(511, L'f') + L'\0', 0, std::wstring(511, L'f')},
      {"JustTooLong", std::wstring(512, L'g') + L'\0', 0, std::wstring(512, L'g')},
      {"NoTerminator", L"abc", 0, L"abc"},
      {"OddByteCount", std::wstring(L"abc\0", 4), 1, L"abc"},  // one byte of the zero unit only
      {"AnyScript", std::wstring(L"C:/游戏/ゲーム/게임/\U0001F600") + L'\0', 0, L"C:/游戏/ゲーム/게임/\U0001F600"},
  };
  for (const WideCase& c : cases) {
    SCOPED_TRACE(c.name);
    SetWide(c.name, REG_SZ, c.stored, c.extraBytes);
    EXPECT_EQ(ReadRegistryText(HKEY_CURRENT_USER, PathOf(c.name)), c.expected);
  }
}

TEST_F(Registry, SplitsThePathAtItsLastBackslash) {
  // An empty name sets the key's default value, which the path ending in a backslash reads back.
  Set("", REG_SZ, std::string("default\0", 8));
  Set("Top", REG_SZ, std::string("top\0", 4));
  UniqueRegistryKey sub;
  ASSERT_EQ(RegCreateKeyExA(key_.Get(), "Sub", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, sub.Put(), nullptr),
            ERROR_SUCCESS);
  // Six bytes are "inner" plus its terminating zero.
  ASSERT_EQ(RegSetValueExA(sub.Get(), "Inner", 0, REG_SZ, reinterpret_cast<const BYTE*>("inner"), 6), ERROR_SUCCESS);

  struct PathCase {
    HKEY root;
    std::string path;
    std::wstring expected;
  };
  // A null root, an empty path, a missing key and a missing value all give empty text rather than
  // an error.
  const PathCase cases[] = {
      {HKEY_CURRENT_USER, PathOf("Top"), L"top"},
      {HKEY_CURRENT_USER, PathOf("Sub\\Inner"), L"inner"},
      {HKEY_CURRENT_USER, kTestPath, L"default"},  // trailing backslash: the key's default value
      {key_.Get(), "Top", L"top"},                 // no backslash: a value of the root itself
      {key_.Get(), "Sub\\Inner", L"inner"},
      {HKEY_CURRENT_USER, PathOf("Missing"), L""},
      {HKEY_CURRENT_USER, std::string(kTestKey) + "\\NoSuchKey\\Top", L""},
      {HKEY_CURRENT_USER, "", L""},
      {nullptr, PathOf("Top"), L""},
      {nullptr, "Top", L""},
  };
  for (const PathCase& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(ReadRegistryText(c.root, c.path), c.expected);
  }
  // Reading through the root must not close it.
  EXPECT_EQ(ReadRegistryText(key_.Get(), "Top"), L"top");
}

TEST_F(Registry, ReadTextBecomesTheProgramsUtf8Exactly) {
  // sizeof name counts the terminating zero, so it is stored too; 𠮷 lies outside the Basic
  // Multilingual Plane and takes two units.
  const wchar_t name[] = L"账号 김 𠮷?";  // stored as Windows does, in UTF-16
  ASSERT_EQ(RegSetValueExW(key_.Get(), L"Name", 0, REG_SZ, reinterpret_cast<const BYTE*>(name), sizeof name),
            ERROR_SUCCESS);
  // Reading and converting back must give the very same UTF-8 bytes.
  EXPECT_EQ(WideToUtf8(ReadRegistryText(HKEY_CURRENT_USER, PathOf("Name"))), "账号 김 𠮷?");
}

TEST_F(Registry, WritesTextWithItsTerminatingZero) {
  struct WriteCase {
    const char* name;
    std::string text;
  };
  const WriteCase cases[] = {
      {"Account", "player_one"},
      {"Empty", ""},
      {"Long", std::string(3000, 'x')},
  };
  for (const WriteCase& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(WriteRegistryValue(HKEY_CURRENT_USER, PathOf(c.name), c.text));
    // Query reads through the ANSI function, which gives the same bytes as the UTF-8 text only for
    // ASCII names like these three.
    const Stored stored = Query(HKEY_CURRENT_USER, kTestKey, c.name);
    EXPECT_EQ(stored.type, static_cast<DWORD>(REG_SZ));
    // Even the empty text is stored with one terminating zero.
    EXPECT_EQ(stored.data, c.text + '\0');
    EXPECT_EQ(ReadRegistryText(HKEY_CURRENT_USER, PathOf(c.name)), Utf8ToWide(c.text));
  }
}

// The account name is UTF-8 and goes to UTF-16 exactly: on any system it is
// stored as the characters it holds, in any script, and on a Chinese one a
// name GBK can hold is stored as the ANSI function stored its GBK bytes before.
TEST_F(Registry, WritesUtf8TextAsTheCharactersItHolds) {
  struct Case {
    const char* name;
    std::string text;
    std::wstring expected;
  };
  const Case cases[] = {
      {"Chinese", "账号 name", L"账号 name"},
      {"AnyScript", "who? 김민준 Ünïcödé ß 𠮷野家 Ace😀Pro?", L"who? 김민준 Ünïcödé ß 𠮷野家 Ace\U0001F600Pro?"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(WriteRegistryValue(HKEY_CURRENT_USER, PathOf(c.name), c.text));
    // 64 units hold the longest case. The size comes back in bytes and is divided by two to count
    // units, the terminating zero included.
    wchar_t stored[64] = {};
    DWORD size = sizeof stored;
    DWORD type = 0;
    ASSERT_EQ(RegQueryValueExW(key_.Get(), Utf8ToWide(c.name).c_str(), nullptr, &type,
                               reinterpret_cast<BYTE*>(stored), &size),
              ERROR_SUCCESS);
    EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(std::wstring(stored, size / sizeof(wchar_t)), c.expected + L'\0');
  }

  // Code page 936 is the Simplified Chinese ANSI code page (GBK), so the comparison with the ANSI
  // write runs only on such a system.
  if (GetACP() != 936) return;
  const std::string gbk = "\xD5\xCB\xBA\xC5 name";  // 账号 name in GBK
  wchar_t stored[64] = {};
  DWORD size = sizeof stored;
  DWORD type = 0;
  ASSERT_EQ(RegQueryValueExW(key_.Get(), L"Chinese", nullptr, &type, reinterpret_cast<BYTE*>(stored), &size),
            ERROR_SUCCESS);
  // The ANSI function turns the GBK bytes into UTF-16 with the system code page; both values are
  // then read in UTF-16 and must hold the same units.
  Set("AccountByAnsi", REG_SZ, gbk + '\0');
  wchar_t byAnsi[64] = {};
  DWORD ansiSize = sizeof byAnsi;
  ASSERT_EQ(
      RegQueryValueExW(key_.Get(), L"AccountByAnsi", nullptr, &type, reinterpret_cast<BYTE*>(byAnsi), &ansiSize),
      ERROR_SUCCESS);
  EXPECT_EQ(std::wstring(stored, size / sizeof(wchar_t)), std::wstring(byAnsi, ansiSize / sizeof(wchar_t)));
  // Read back through the ANSI function, the UTF-16 written from UTF-8 turns into the same GBK
  // bytes.
  EXPECT_EQ(Query(HKEY_CURRENT_USER, kTestKey, "Chinese").data, gbk + '\0');
}

TEST_F(Registry, WritesNumbersAsFourByteDwords) {
  // Zero, one and the largest 32-bit value check that every one of the four bytes is kept.
  for (const std::uint32_t number : {0u, 1u, 0xFFFFFFFFu}) {
    SCOPED_TRACE(number);
    ASSERT_TRUE(WriteRegistryValue(HKEY_CURRENT_USER, PathOf("RememberPassword"), number));
    const Stored stored = Query(HKEY_CURRENT_USER, kTestKey, "RememberPassword");
    EXPECT_EQ(stored.type, static_cast<DWORD>(REG_DWORD));
    ASSERT_EQ(stored.data.size(), 4u);
    DWORD value = 0;
    // memcpy copies the bytes without assuming the string buffer is aligned for a DWORD; they are
    // read in the machine's own byte order.
    std::memcpy(&value, stored.data.data(), 4);
    EXPECT_EQ(value, number);
  }
}

TEST_F(Registry, WriteReplacesAValueOfAnotherType) {
  // A DWORD value of the same name already exists, so the write must replace its type as well as
  // its data.
  Set("AutoLoginUser", REG_DWORD, std::string("\x07\0\0\0", 4));
  ASSERT_TRUE(WriteRegistryValue(HKEY_CURRENT_USER, PathOf("AutoLoginUser"), "player_two"));
  const Stored stored = Query(HKEY_CURRENT_USER, kTestKey, "AutoLoginUser");
  EXPECT_EQ(stored.type, static_cast<DWORD>(REG_SZ));
  EXPECT_EQ(stored.data, std::string("player_two\0", 11));
}

TEST_F(Registry, WriteCreatesMissingKeys) {
  // With the tree deleted and key_ closed, WriteRegistryValue has to create each missing level
  // itself: Registry, New and Deeper.
  RegDeleteTreeA(HKEY_CURRENT_USER, kTestKey);
  key_.Reset();
  ASSERT_TRUE(WriteRegistryValue(HKEY_CURRENT_USER, PathOf("New\\Deeper\\Text"), "made"));
  ASSERT_TRUE(WriteRegistryValue(HKEY_CURRENT_USER, PathOf("New\\Number"), 1u));
  EXPECT_EQ(Query(HKEY_CURRENT_USER, "Software\\QorvixTests\\Registry\\New\\Deeper", "Text").data,
            std::string("made\0", 5));
  EXPECT_EQ(Query(HKEY_CURRENT_USER, "Software\\QorvixTests\\Registry\\New", "Number").type,
            static_cast<DWORD>(REG_DWORD));
}

TEST_F(Registry, WriteFailsWithoutTouchingAnything) {
  UniqueRegistryKey readOnly;
  // Opened with KEY_READ only, so any set through this handle is refused.
  ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, kTestKey, 0, KEY_READ, readOnly.Put()), ERROR_SUCCESS);
  // The set fails on a key opened for reading only; the create fails on no root at all.
  EXPECT_FALSE(WriteRegistryValue(readOnly.Get(), "Value", "text"));
  EXPECT_FALSE(WriteRegistryValue(readOnly.Get(), "Value", 1u));
  EXPECT_FALSE(WriteRegistryValue(nullptr, PathOf("Value"), "text"));
  EXPECT_FALSE(WriteRegistryValue(nullptr, "Value", 1u));
  // REG_NONE means none of the four failing calls created the value.
  EXPECT_EQ(Query(HKEY_CURRENT_USER, kTestKey, "Value").type, static_cast<DWORD>(REG_NONE));
}

}  // namespace
