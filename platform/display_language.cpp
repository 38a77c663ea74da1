#include "platform/display_language.h"

#include "platform/ascii_case.h"

namespace {

Language g_language = Language::SimplifiedChinese;
const UiTexts* g_texts = &languages::kSimplifiedChinese;

// The subtags of a name, split at '-' or '_', without a POSIX locale's
// ".codeset" or "@modifier".
class Subtags {
 public:
  explicit Subtags(std::string_view name) : rest_(name.substr(0, name.find_first_of(".@"))) {}
  // The next subtag; false when there is none left.
  bool Next(std::string_view& subtag) {
    if (done_) return false;
    const std::size_t end = rest_.find_first_of("-_");
    subtag = rest_.substr(0, end);
    if (end == std::string_view::npos) {
      done_ = true;
    } else {
      rest_.remove_prefix(end + 1);
    }
    return true;
  }

 private:
  std::string_view rest_;
  bool done_ = false;
};

// A Chinese name's table: its script when it says one (the legacy neutral
// names zh-CHT and zh-CHS say it too), else its region.
Language ChineseOf(Subtags& rest) {
  std::optional<Language> byRegion;
  for (std::string_view subtag; rest.Next(subtag);) {
    if (EqualsIgnoringAsciiCase(subtag, "hant") || EqualsIgnoringAsciiCase(subtag, "cht"))
      return Language::TraditionalChinese;
    if (EqualsIgnoringAsciiCase(subtag, "hans") || EqualsIgnoringAsciiCase(subtag, "chs"))
      return Language::SimplifiedChinese;
    if (!byRegion && (EqualsIgnoringAsciiCase(subtag, "tw") || EqualsIgnoringAsciiCase(subtag, "hk") ||
                      EqualsIgnoringAsciiCase(subtag, "mo")))
      byRegion = Language::TraditionalChinese;
  }
  return byRegion.value_or(Language::SimplifiedChinese);
}

}  // namespace

const UiTexts& CurrentTexts() { return *g_texts; }

Language CurrentLanguage() { return g_language; }

void UseLanguage(Language language) {
  g_language = language;
  g_texts = &TextsFor(language);
}

std::optional<Language> LanguageOfName(std::string_view name) {
  struct Primary {
    std::string_view subtag;
    Language language;
  };
  static constexpr Primary kPrimaries[] = {
      {"en", Language::English}, {"ru", Language::Russian},  {"es", Language::Spanish}, {"pt", Language::Portuguese},
      {"de", Language::German},  {"ja", Language::Japanese}, {"fr", Language::French},  {"ko", Language::Korean},
  };
  Subtags subtags(name);
  std::string_view primary;
  if (!subtags.Next(primary)) return std::nullopt;
  if (EqualsIgnoringAsciiCase(primary, "zh")) return ChineseOf(subtags);
  for (const Primary& p : kPrimaries)
    if (EqualsIgnoringAsciiCase(primary, p.subtag)) return p.language;
  return std::nullopt;
}

Language FirstLanguageWithTable(std::span<const std::string> names) {
  for (const std::string& name : names)
    if (const std::optional<Language> language = LanguageOfName(name)) return *language;
  return Language::English;
}
