#include "app/main_window_layout.h"

#include <gtest/gtest.h>

#include "resources/languages/languages.h"

namespace {

using caption::Rect;

TEST(MainWindowLayout, SimplifiedChineseKeepsTheOriginalGeometry) {
  const MainWindowLayout layout = LayOutMainWindow(languages::kSimplifiedChinese);
  EXPECT_EQ(layout.selector, (Rect{30, 40, 210, 60}));
  EXPECT_EQ(layout.nicknameLabel, (Rect{30, 70, 230, 90}));
  EXPECT_EQ(layout.lastLoginLabel, (Rect{30, 100, 190, 120}));
  EXPECT_EQ(layout.startButton, (Rect{28, 130, 108, 170}));
  EXPECT_EQ(layout.newButton, (Rect{122, 130, 162, 170}));
  EXPECT_EQ(layout.aboutButton, (Rect{172, 130, 212, 170}));
}

TEST(MainWindowLayout, EveryLanguageKeepsOrderGapsAndStaysInside) {
  const MainWindowLayout original = LayOutMainWindow(languages::kSimplifiedChinese);
  for (const languages::Entry& entry : languages::kAll) {
    SCOPED_TRACE(entry.tag);
    const MainWindowLayout layout = LayOutMainWindow(*entry.texts);
    // Only widths change; every control keeps its row and height.
    EXPECT_EQ(layout.selector, original.selector);
    EXPECT_EQ(layout.nicknameLabel, original.nicknameLabel);
    EXPECT_EQ(layout.startButton, original.startButton);
    for (const auto& [now, was] :
         {std::pair{layout.lastLoginLabel, original.lastLoginLabel}, std::pair{layout.newButton, original.newButton},
          std::pair{layout.aboutButton, original.aboutButton}}) {
      EXPECT_EQ(now.top, was.top);
      EXPECT_EQ(now.Height(), was.Height());
      EXPECT_GE(now.Width(), was.Width()) << "a control only grows";
    }
    EXPECT_EQ(layout.lastLoginLabel.left, original.lastLoginLabel.left);
    // The button row keeps its order and its gaps, and its right margin is no
    // smaller than its left one.
    EXPECT_EQ(layout.newButton.left - layout.startButton.right, 14);
    EXPECT_EQ(layout.aboutButton.left - layout.newButton.right, 10);
    EXPECT_LE(layout.aboutButton.right, MainWindowLayout::kWidth - layout.startButton.left);
    EXPECT_LE(layout.lastLoginLabel.right, MainWindowLayout::kWidth - layout.lastLoginLabel.left);
  }
}

}  // namespace
