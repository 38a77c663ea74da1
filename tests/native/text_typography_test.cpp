// What every language table keeps true beyond its words: each language's
// typography, one form of address per table, and the names of Steam's own
// controls exactly as Steam shows them in that language. Both editions' texts
// count: UiTexts and the Linux edition's own table (texts_linux.h), and so do
// the texts outside the window, in the Linux package's .desktop file and
// AppStream metainfo: the same typography, the same quotation marks, and the
// buttons by the names the window gives them.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "resources/languages/languages.h"
#include "resources/languages/texts_linux.h"
#include "resources/languages/texts_win.h"
#include "tests/support/all_texts.h"
#include "tests/support/fixtures.h"

namespace {

struct NamedText {
  std::string name;
  std::string_view text;
};

// A language by a tag as the package's files write it: "" is the untranslated
// English, "de" or "pt_BR" names the table whose tag it starts.
std::optional<Language> LanguageOfTag(std::string tag) {
  std::replace(tag.begin(), tag.end(), '_', '-');
  if (tag.empty()) return Language::English;
  for (const languages::Entry& entry : languages::kAll) {
    const std::string_view own(entry.tag);
    if (own == tag || (own.substr(0, tag.size()) == tag && own.size() > tag.size() && own[tag.size()] == '-'))
      return entry.language;
  }
  return std::nullopt;
}

struct PackagingText {
  Language language;
  std::string name;  // "metainfo li 7" or "desktop Comment"
  std::string text;
};

// The prose of the Linux package in every language: the .desktop file's Name,
// GenericName and Comment, and the metainfo's summary, paragraphs, list
// items and captions (the Keywords are search terms, no prose).
std::vector<PackagingText> ReadPackagingTexts() {
  std::vector<PackagingText> all;
  const std::string desktop = test_support::ReadFixture("../../packaging/linux/io.github.qorvix.Qorvix.desktop");
  for (std::size_t at = 0, end; at < desktop.size(); at = end + 1) {
    end = std::min(desktop.find('\n', at), desktop.size());
    std::string line = desktop.substr(at, end - at);
    if (!line.empty() && line.back() == '\r') line.pop_back();  // a checkout with CRLF line ends
    for (const char* key : {"Name", "GenericName", "Comment"}) {
      const std::string k(key);
      if (line.rfind(k + "=", 0) != 0 && line.rfind(k + "[", 0) != 0) continue;
      const std::size_t equals = line.find('=');
      const std::string tag = line[k.size()] == '[' ? line.substr(k.size() + 1, equals - k.size() - 2) : "";
      if (const auto language = LanguageOfTag(tag))
        all.push_back({*language, "desktop " + k, line.substr(equals + 1)});
    }
  }
  const std::string xml = test_support::ReadFixture("../../packaging/linux/io.github.qorvix.Qorvix.metainfo.xml");
  for (const char* element : {"summary", "p", "li", "caption"}) {
    const std::string open = std::string("<") + element;
    int count = 0;
    for (std::size_t at = xml.find(open); at != std::string::npos; at = xml.find(open, at + 1)) {
      const char after = xml[at + open.size()];
      if (after != '>' && after != ' ') continue;  // <p> but not <provides>
      const std::size_t close = xml.find('>', at), end = xml.find("</", close);
      const std::string head = xml.substr(at, close - at);
      const std::size_t lang = head.find("xml:lang=\"");
      const std::string tag =
          lang == std::string::npos ? "" : head.substr(lang + 10, head.find('"', lang + 10) - lang - 10);
      if (tag.empty()) ++count;  // each group opens with its English text
      if (const auto language = LanguageOfTag(tag))
        all.push_back({*language, "metainfo " + std::string(element) + " " + std::to_string(count),
                       xml.substr(close + 1, end - close - 1)});
    }
  }
  return all;
}

const std::vector<PackagingText>& PackagingTexts() {
  static const std::vector<PackagingText> texts = ReadPackagingTexts();
  return texts;
}

// Every text of a language: UiTexts', the Windows and the Linux edition's by field name,
// then the package's unless `withPackage` is false.
std::vector<NamedText> TextsOf(Language language, bool withPackage = true) {
  std::vector<NamedText> all;
  for (const test_support::TextField& field : test_support::kTextFields)
    all.push_back({field.name, TextsFor(language).*field.text});
  for (const test_support::WindowsTextField& field : test_support::kWindowsTextFields)
    all.push_back({field.name, WindowsTextsFor(language).*field.text});
  const LinuxTexts& own = LinuxTextsFor(language);
  all.push_back({"gameModeTitle (Linux)", own.gameModeTitle});
  all.push_back({"gameModeText (Linux)", own.gameModeText});
  all.push_back({"steamLaunchTitle (Linux)", own.steamLaunchTitle});
  all.push_back({"steamLaunchText (Linux)", own.steamLaunchText});
  all.push_back({"writeFailedText (Linux)", own.writeFailedText});
  all.push_back({"stillClosingTitle (Linux)", own.stillClosingTitle});
  all.push_back({"stillClosingText (Linux)", own.stillClosingText});
  all.push_back({"stillClosingWait (Linux)", own.stillClosingWait});
  for (const PackagingText& p : PackagingTexts())
    if (withPackage && p.language == language) all.push_back({p.name, p.text});
  return all;
}

const char* TagOf(Language language) {
  for (const languages::Entry& entry : languages::kAll)
    if (entry.language == language) return entry.tag;
  return "?";
}

// The texts the window has shown since before it spoke other languages: the
// Simplified Chinese ones keep their bytes, ASCII punctuation and all. Only
// those: the Traditional Chinese table was written later, by its own rules.
const std::set<std::string> kFirstTexts = {
    "startButton",        "newButton",          "newButtonTip",      "aboutButton",           "accountSelectorName",
    "nicknamePrefix",     "lastLoginPrefix",    "failedTitle",       "steamFolderUnreadable", "loginFileUnusable",
    "noAccountTitle",     "noAccountText",      "stillRunningTitle", "stillRunningText",      "writeFailedTitle",
    "writeFailedText",    "startFailedTitle",   "startFailedText",   "newAccountPrompt",      "newAccountTitle",
    "inputBoxOk",         "inputBoxCancel",     "messageBoxTitle",   "messageBoxOk",          "windowFailure",
    "minimizeButtonName", "maximizeButtonName", "restoreButtonName", "closeButtonName",       "pressAction",
    "windowFont",         "inputBoxFont"};

// UTF-8 decoded into code points (the tables are well-formed: texts_test.cpp).
std::u32string CodePoints(std::string_view text) {
  std::u32string points;
  for (std::size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    const int length = byte < 0x80 ? 1 : byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
    char32_t point = length == 1 ? byte : byte & (0x7F >> length);
    for (int k = 1; k < length && i + k < text.size(); ++k) point = point << 6 | (text[i + k] & 0x3F);
    points.push_back(point);
    i += length;
  }
  return points;
}

bool IsIdeograph(char32_t c) { return (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF); }
bool IsAsciiAlphanumeric(char32_t c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsLetter(char32_t c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7) ||
         (c >= 0x400 && c <= 0x4FF);
}

// The words of a text, ASCII letters folded to lower case.
std::vector<std::u32string> Words(std::string_view text) {
  std::vector<std::u32string> words(1);
  for (char32_t c : CodePoints(text)) {
    if (IsLetter(c)) {
      words.back().push_back(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    } else if (!words.back().empty()) {
      words.emplace_back();
    }
  }
  return words;
}

// Chinese: a new text puts full-width punctuation after Chinese text; an ASCII
// mark stands only inside an ASCII word, as in registry.vdf.
TEST(TextTypography, ChineseNewTextsUseFullWidthPunctuation) {
  for (Language language : {Language::SimplifiedChinese, Language::TraditionalChinese}) {
    for (const NamedText& t : TextsOf(language)) {
      if (language == Language::SimplifiedChinese && kFirstTexts.count(t.name) != 0) continue;
      const std::u32string text = CodePoints(t.text);
      for (std::size_t i = 0; i < text.size(); ++i) {
        if (std::u32string_view(U",.!?;:").find(text[i]) == std::u32string_view::npos) continue;
        const bool insideWord =
            i > 0 && i + 1 < text.size() && IsAsciiAlphanumeric(text[i - 1]) && IsAsciiAlphanumeric(text[i + 1]);
        EXPECT_TRUE(insideWord) << TagOf(language) << " " << t.name << ": ASCII mark at " << i << " in " << t.text;
      }
    }
  }
}

// "Steam" as each Chinese table writes it: Simplified Chinese sets it against
// the Chinese around it ("退出Steam"), Traditional Chinese one blank apart
// ("結束 Steam"); next to punctuation neither has a blank, and both keep the
// blank between two Latin words ("Steam Deck").
TEST(TextTypography, ChineseTablesKeepTheirSpacingAroundSteam) {
  const struct {
    Language language;
    bool blankBesideChinese;
  } tables[] = {{Language::SimplifiedChinese, false}, {Language::TraditionalChinese, true}};
  const std::u32string steam = U"Steam";
  for (const auto& table : tables) {
    for (const NamedText& t : TextsOf(table.language)) {
      const std::u32string text = CodePoints(t.text);
      for (std::size_t at = text.find(steam); at != std::u32string::npos; at = text.find(steam, at + 1)) {
        for (int side : {-1, +1}) {
          // The code point beside the word, and the one beyond a blank there.
          const std::ptrdiff_t next =
              side < 0 ? static_cast<std::ptrdiff_t>(at) - 1 : static_cast<std::ptrdiff_t>(at + steam.size());
          if (next < 0 || next >= static_cast<std::ptrdiff_t>(text.size())) continue;
          const char32_t beside = text[next];
          const std::ptrdiff_t beyond = next + side;
          const bool blankThen = beside == U' ' && beyond >= 0 && beyond < static_cast<std::ptrdiff_t>(text.size());
          const bool blankThenChinese = blankThen && IsIdeograph(text[beyond]);
          const bool blankThenLatin = blankThen && IsAsciiAlphanumeric(text[beyond]);
          if (table.blankBesideChinese) {
            EXPECT_FALSE(IsIdeograph(beside))
                << t.name << ": no blank between Steam and 「" << std::string(t.text) << "」";
            if (beside == U' ') EXPECT_TRUE(blankThenChinese || blankThenLatin) << t.name << ": " << t.text;
          } else {
            EXPECT_TRUE(beside != U' ' || blankThenLatin) << t.name << ": a blank beside Steam in " << t.text;
          }
        }
      }
    }
  }
}

// French: a no-break space (U+00A0) before : ; ? ! and », and after «; a plain
// one would let the mark wrap alone onto a line of its own.
TEST(TextTypography, FrenchMarksKeepToTheirWords) {
  for (const NamedText& t : TextsOf(Language::French)) {
    const std::u32string text = CodePoints(t.text);
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (std::u32string_view(U":;?!»").find(text[i]) != std::u32string_view::npos)
        EXPECT_TRUE(i > 0 && text[i - 1] == 0xA0) << t.name << ": mark at " << i << " in " << t.text;
      if (text[i] == U'«') EXPECT_TRUE(i + 1 < text.size() && text[i + 1] == 0xA0) << t.name << ": " << t.text;
    }
  }
}

// One form of address per table: German says Sie, Spanish usted. The words
// below are the familiar forms, pronouns and the imperatives these tables use.
// The window's texts only: the package describes Qorvix in the third person,
// where a Spanish familiar imperative is the plain verb ("Qorvix cambia").
TEST(TextTypography, OneFormOfAddressPerTable) {
  const struct {
    Language language;
    std::vector<std::u32string> familiar;
  } tables[] = {
      {Language::German,
       {U"du", U"dich", U"dir", U"dein", U"deine", U"deinem", U"deinen", U"deiner", U"deines", U"wechselst",
        U"wechsle", U"starte", U"wähle", U"prüfe", U"versuche", U"aktiviere"}},
      {Language::Spanish,
       {U"tú", U"tu", U"tus", U"te", U"ti", U"contigo", U"cambia", U"pasa", U"ejecuta", U"elige", U"marca",
        U"comprueba", U"inicia", U"escribe", U"vuelve", U"intenta", U"pulsa", U"haz"}},
  };
  for (const auto& table : tables) {
    for (const NamedText& t : TextsOf(table.language, false))
      for (const std::u32string& word : Words(t.text))
        for (const std::u32string& familiar : table.familiar)
          EXPECT_NE(word, familiar) << TagOf(table.language) << " " << t.name << ": " << t.text;
  }
}

// Steam's own controls by the names Steam gives them in each language
// (Valve's localisation files of the Steam client: Login_RememberMe_Short in
// shared_<language>.json; Menu_GoOnline and ChangeUser_OKButton in
// steamui_<language>.json, without the menu's trailing dots). The texts quote
// them in the language's own marks.
TEST(TextTypography, SteamControlsAreNamedAsSteamNamesThem) {
  const struct {
    Language language;
    const char* rememberMe;  // the sign-in form's checkbox
    const char* goOnline;    // the Steam menu's item
    const char* goOn;        // the change-account box's button, which the question's mirrors
  } names[] = {
      {Language::SimplifiedChinese, "“记住我”", "“上线”", "继续"},
      {Language::TraditionalChinese, "「記住我」", "「上線」", "繼續"},
      {Language::English, "“Remember me”", "Steam > Go Online", "Continue"},
      {Language::Russian, "«Запомнить меня»", "«Войти в сеть»", "Продолжить"},
      {Language::Spanish, "«Recordarme»", "Steam > Pasar a modo conectado", "Continuar"},
      {Language::Portuguese, "“Lembre-me”", "Steam > Ficar on-line", "Continuar"},
      {Language::German, "„Angemeldet bleiben“", "„Steam > Online gehen“", "Weiter"},
      {Language::Japanese, "[このアカウントを記憶する]", "[オンラインにする]", "続行"},
      {Language::French, "«\u00A0Se souvenir de moi\u00A0»", "Steam > Passer en ligne", "Continuer"},
      // Steam's stored Korean files disagree: the newest shared_koreana.json
      // (with Login_RememberMe_Tooltip) says 로그인 정보 저장, older ones
      // 내 로그인 정보 저장. The newest is what Steam shows today.
      {Language::Korean, "[로그인 정보 저장]", "[온라인으로 전환]", "계속"},
  };
  ASSERT_EQ(std::size(names), std::size(languages::kAll));
  for (const auto& n : names) {
    const UiTexts& texts = TextsFor(n.language);
    SCOPED_TRACE(TagOf(n.language));
    EXPECT_NE(std::string_view(texts.needsPasswordText).find(n.rememberMe), std::string_view::npos)
        << texts.needsPasswordText;
    EXPECT_NE(std::string_view(texts.asksOfflineText).find(n.goOnline), std::string_view::npos)
        << texts.asksOfflineText;
    EXPECT_STREQ(texts.switchCheckGoOn, n.goOn);
  }
}

// Each language quotes in its own marks, inside the window and outside it:
// the marks below belong to other languages (German closes with “, which
// opens in English). Japanese and Korean put a control's name in [ ]; a name
// the user typed ({} in the text) is no control, and Japanese quotes it in
// 「」, Korean in “”, as their ordinary quotation marks.
TEST(TextTypography, EachLanguageQuotesInItsOwnMarks) {
  const struct {
    Language language;
    std::u32string foreign;
    std::u32string quotedName;  // the language's ordinary marks around a name, when foreign above
  } tables[] = {
      {Language::SimplifiedChinese, U"「」『』«»„", U""},
      {Language::TraditionalChinese, U"“”«»„", U""},
      {Language::English, U"「」«»„", U""},
      {Language::Russian, U"“”„「」", U""},
      {Language::Spanish, U"“”„「」", U""},
      {Language::Portuguese, U"«»„「」", U""},
      {Language::German, U"”«»「」", U""},
      {Language::Japanese, U"「」『』“”«»„", U"「{}」"},
      {Language::French, U"“”„「」", U""},
      {Language::Korean, U"「」『』“”«»„", U"“{}”"},
  };
  ASSERT_EQ(std::size(tables), std::size(languages::kAll));
  for (const auto& table : tables)
    for (const NamedText& t : TextsOf(table.language)) {
      std::u32string text = CodePoints(t.text);
      if (!table.quotedName.empty())
        for (std::size_t at; (at = text.find(table.quotedName)) != std::u32string::npos;)
          text.erase(at, table.quotedName.size());
      for (char32_t c : text)
        EXPECT_EQ(table.foreign.find(c), std::u32string::npos)
            << TagOf(table.language) << " " << t.name << ": " << t.text;
    }
}

bool IsJapanese(char32_t c) { return (c >= 0x3040 && c <= 0x30FF) || IsIdeograph(c); }

// Japanese ends a clause with 、 or 。 after Japanese text, never an ASCII
// mark; Korean writes Western punctuation and none of the CJK marks.
TEST(TextTypography, JapaneseAndKoreanPunctuation) {
  for (const NamedText& t : TextsOf(Language::Japanese)) {
    const std::u32string text = CodePoints(t.text);
    for (std::size_t i = 1; i < text.size(); ++i)
      if (std::u32string_view(U",.!?;").find(text[i]) != std::u32string_view::npos)
        EXPECT_FALSE(IsJapanese(text[i - 1])) << "ja " << t.name << ": ASCII mark at " << i << " in " << t.text;
  }
  for (const NamedText& t : TextsOf(Language::Korean))
    for (char32_t c : CodePoints(t.text))
      EXPECT_EQ(std::u32string_view(U"、。，．：；！？（）").find(c), std::u32string_view::npos)
          << "ko " << t.name << ": " << t.text;
}

// The package names the window's buttons as the window does: its description
// tells to press Start, quoted as the language quotes a control, and its
// list item about New opens with New's name and the language's colon.
TEST(TextTypography, PackageNamesTheButtonsAsTheWindowDoes) {
  const struct {
    Language language;
    const char* open;
    const char* close;
    const char* colon;
  } styles[] = {
      {Language::SimplifiedChinese, "“", "”", "："},
      {Language::TraditionalChinese, "「", "」", "："},
      {Language::English, "", "", ": "},
      {Language::Russian, "«", "»", ": "},
      {Language::Spanish, "«", "»", ": "},
      {Language::Portuguese, "“", "”", ": "},
      {Language::German, "„", "“", ": "},
      {Language::Japanese, " [", "] ", "："},
      {Language::French, "«\u00A0", "\u00A0»", "\u00A0: "},
      {Language::Korean, "[", "]", ": "},
  };
  ASSERT_EQ(std::size(styles), std::size(languages::kAll));
  // The English list item that opens with "New: " names the group to look at.
  std::string newItem;
  for (const PackagingText& p : PackagingTexts())
    if (p.language == Language::English && p.name.rfind("metainfo li ", 0) == 0 && p.text.rfind("New: ", 0) == 0)
      newItem = p.name;
  ASSERT_FALSE(newItem.empty()) << "the metainfo has no list item about New";
  for (const auto& s : styles) {
    const UiTexts& texts = TextsFor(s.language);
    SCOPED_TRACE(TagOf(s.language));
    const std::string start = std::string(s.open) + texts.startButton + s.close;
    const std::string newOpens = std::string(texts.newButton) + s.colon;
    int descriptions = 0, newItems = 0;
    for (const PackagingText& p : PackagingTexts()) {
      if (p.language != s.language) continue;
      if (p.name == "metainfo p 1") {
        ++descriptions;
        EXPECT_NE(p.text.find(start), std::string::npos) << "no " << start << " in " << p.text;
      }
      if (p.name == newItem) {
        ++newItems;
        EXPECT_EQ(p.text.rfind(newOpens, 0), 0u) << "does not open with " << newOpens << ": " << p.text;
      }
    }
    EXPECT_EQ(descriptions, 1);
    EXPECT_EQ(newItems, 1);
  }
}

}  // namespace
