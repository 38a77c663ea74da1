#include "catalogue/account_selection.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// A stand-in for the drop-down list with its 1-based selection (0 = none).
struct FakeSelector {
  std::vector<std::string> items;
  int curSel = 0;

  void AddItem(std::string_view text) { items.emplace_back(text); }
  int ItemCount() const { return static_cast<int>(items.size()); }
  void SetCurSel(int n) {
    if (n >= 1 && n <= ItemCount()) curSel = n;
  }
};

// AccountName, PersonaName, RememberPassword, mostrecent, Timestamp
AccountRecord Rec(std::string name, std::string remember, std::string mostrecent, std::string persona = "") {
  return {std::move(name), std::move(persona), std::move(remember), std::move(mostrecent), "1700000000", "", ""};
}

struct FillCase {
  const char* what;
  AccountTable table;
  std::vector<std::string> entries;
  int selected;                     // the selection that stays
  std::vector<int> detailsShownAt;  // the selection at each details refresh
};

class FillSelectorTest : public testing::TestWithParam<FillCase> {};

TEST_P(FillSelectorTest, ListsRememberedAccountsAndPreselectsTheLastUsed) {
  const FillCase& c = GetParam();
  SCOPED_TRACE(c.what);
  FakeSelector selector;
  std::vector<int> shownAt;
  FillSelector(c.table, selector, [&] { shownAt.push_back(selector.curSel); });
  EXPECT_EQ(selector.items, c.entries);
  EXPECT_EQ(selector.curSel, c.selected);
  EXPECT_EQ(shownAt, c.detailsShownAt);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FillSelectorTest,
    testing::Values(
        FillCase{"empty table", {}, {}, 0, {}},
        FillCase{"only exactly \"1\" is remembered, even for the last-used account",
                 {Rec("zero", "0", "1"), Rec("empty", "", "1"), Rec("blank", " 1", "1"), Rec("padded", "01", "1"),
                  Rec("word", "true", "1")},
                 {},
                 0,
                 {}},
        FillCase{"listed but none last used: nothing selected, no details",
                 {Rec("a", "1", "0"), Rec("b", "1", ""), Rec("c", "1", "01")},
                 {"a", "b", "c"},
                 0,
                 {}},
        FillCase{"the selection counts entries, not table rows",
                 {Rec("hidden", "0", "0"), Rec("hidden2", "0", "1"), Rec("shown", "1", "1")},
                 {"shown"},
                 1,
                 {1}},
        FillCase{"several last used: each selects in turn, the last stays",
                 {Rec("a", "1", "1"), Rec("b", "1", "0"), Rec("c", "1", "1"), Rec("d", "1", "0")},
                 {"a", "b", "c", "d"},
                 3,
                 {1, 3}},
        FillCase{
            "an empty account name still gets an entry", {Rec("", "1", "1"), Rec("b", "1", "0")}, {"", "b"}, 1, {1}},
        FillCase{"two records of one name give two equal entries",
                 {Rec("same", "1", "0"), Rec("same", "1", "1")},
                 {"same", "same"},
                 2,
                 {2}}),
    [](const testing::TestParamInfo<FillCase>& info) { return "Case" + std::to_string(info.index); });

TEST(FillSelector, AppendsToWhatTheSelectorAlreadyHolds) {
  FakeSelector selector;
  selector.items = {"earlier"};
  int shown = 0;
  FillSelector(AccountTable{Rec("new", "1", "1")}, selector, [&] { ++shown; });
  EXPECT_THAT(selector.items, testing::ElementsAre("earlier", "new"));
  EXPECT_EQ(selector.curSel, 2);
  EXPECT_EQ(shown, 1);
}

TEST(DetailsRecord, TakesTheLastMatchOfTheWholeTable) {
  const AccountTable table = {
      Rec("dup", "1", "1", "first"),          Rec("Player", "1", "0", "capital"),
      Rec("dup", "0", "0", "unlisted"),  // no entry of its own, still the last match
      Rec("", "0", "0", "nameless"),          Rec("玩家", "1", "0", "chinese"),
      Rec("who?", "1", "0", "question mark"), Rec("Ünïcödé ß", "1", "0", "latin"),
  };
  struct Lookup {
    std::string name;
    const char* persona;  // null: no record matches
  };
  const Lookup lookups[] = {
      {"dup", "unlisted"},
      {"Player", "capital"},
      {"player", nullptr},  // byte for byte, case counts
      {"dup ", nullptr},    // no trimming
      {"", "nameless"},     // nothing selected reads as the empty name
      {"玩家", "chinese"},
      {"玩", nullptr},  // a prefix is no match
      {"who?", "question mark"},
      {"who", nullptr},
      {"Ünïcödé ß", "latin"},
      {"üNÏCÖDÉ ß", nullptr},          // no case folding, in any script
      {"U\xCC\x88nïcödé ß", nullptr},  // nor normalisation: U + combining diaeresis is not Ü
      {"nobody", nullptr},
  };
  for (const Lookup& lookup : lookups) {
    SCOPED_TRACE("name '" + lookup.name + "'");
    const AccountRecord* record = DetailsRecord(table, lookup.name);
    if (lookup.persona == nullptr) {
      EXPECT_EQ(record, nullptr);
    } else {
      ASSERT_NE(record, nullptr);
      EXPECT_EQ(record->PersonaName, lookup.persona);
    }
  }
  EXPECT_EQ(DetailsRecord({}, ""), nullptr);
}

TEST(DetailsLabels, AreTheFixedPrefixesAndTheExactName) {
  EXPECT_EQ(NicknameText(""), "用户昵称: ");
  EXPECT_EQ(NicknameText("One 玩家"), "用户昵称: One 玩家");
  EXPECT_EQ(NicknameText("𠮷野家Ace😀Pro?"), "用户昵称: 𠮷野家Ace😀Pro?");
  EXPECT_EQ(LastLoginText({2023, 11, 15}), "上次登入: 2023年11月15日");
  EXPECT_EQ(LastLoginText({100, 1, 1}), "上次登入: 100年1月1日");
}

}  // namespace
