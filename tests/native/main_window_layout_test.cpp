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

TEST(MainWindowLayout, ButtonsWidenToTheirTextKeepingOrderAndGaps) {
  const MainWindowLayout original = LayOutMainWindow(languages::kSimplifiedChinese);
  struct Case {
    int start, next, about;  // what the texts need
    Rect startButton, newButton, aboutButton;
    int windowWidth;
  } cases[] = {
      // Narrower needs leave the table's widths and the original window.
      {10, 10, 10, {28, 130, 108, 170}, {122, 130, 162, 170}, {172, 130, 212, 170}, 272},
      // A wider new button pushes the about button right, gaps kept.
      {80, 60, 40, {28, 130, 108, 170}, {122, 130, 182, 170}, {192, 130, 232, 170}, 272},
      // Every button wider: the window grows to keep a right margin of 28.
      {100, 70, 70, {28, 130, 128, 170}, {142, 130, 212, 170}, {222, 130, 292, 170}, 320},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.start << ' ' << c.next << ' ' << c.about);
    const MainWindowLayout layout = WidenButtons(original, c.start, c.next, c.about);
    EXPECT_EQ(layout.startButton, c.startButton);
    EXPECT_EQ(layout.newButton, c.newButton);
    EXPECT_EQ(layout.aboutButton, c.aboutButton);
    EXPECT_EQ(layout.selector, original.selector);
    EXPECT_EQ(WindowWidthFor(layout), c.windowWidth);
  }
}

TEST(MainWindowLayout, TallerRowsPushTheRowsBelowDownAndGrowTheWindow) {
  const MainWindowLayout original = LayOutMainWindow(languages::kSimplifiedChinese);
  struct Case {
    const char* what;
    int selector, label;  // what the style and font ask for
    Rect selectorRect, nickname, lastLogin, start;
    int windowHeight;
  } cases[] = {
      {"the table's heights suffice",
       20,
       17,
       {30, 40, 210, 60},
       {30, 70, 230, 90},
       {30, 100, 190, 120},
       {28, 130, 108, 170},
       215},
      {"a 26-pixel selector (Fusion, 10 pt)",
       26,
       20,
       {30, 40, 210, 66},
       {30, 76, 230, 96},
       {30, 106, 190, 126},
       {28, 136, 108, 176},
       221},
      {"a taller selector and labels",
       32,
       24,
       {30, 40, 210, 72},
       {30, 82, 230, 106},
       {30, 116, 190, 140},
       {28, 150, 108, 190},
       235},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const MainWindowLayout layout = GrowRows(original, c.selector, c.label);
    EXPECT_EQ(layout.selector, c.selectorRect);
    EXPECT_EQ(layout.nicknameLabel, c.nickname);
    EXPECT_EQ(layout.lastLoginLabel, c.lastLogin);
    EXPECT_EQ(layout.startButton, c.start);
    // The whole button row moves together and keeps its widths.
    EXPECT_EQ(layout.newButton.top, c.start.top);
    EXPECT_EQ(layout.aboutButton.bottom, c.start.bottom);
    EXPECT_EQ(layout.aboutButton.Width(), original.aboutButton.Width());
    EXPECT_EQ(WindowHeightFor(layout), c.windowHeight);
    EXPECT_EQ(WindowWidthFor(layout), WindowWidthFor(original));
  }
}

}  // namespace
