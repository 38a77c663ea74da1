#include "app/main_window_layout.h"

#include <initializer_list>

namespace {

caption::Rect At(int x, int y, int width, int height) { return {x, y, x + width, y + height}; }

// The gaps of the button row: start to new, new to about.
constexpr int kStartToNew = 14;
constexpr int kNewToAbout = 10;

}  // namespace

namespace {
int AtLeast(int value, int minimum) { return value < minimum ? minimum : value; }
}  // namespace

MainWindowLayout LayOutMainWindow(const UiTexts& texts) {
  MainWindowLayout layout;
  layout.selector = At(30, 40, 180, 20);
  layout.nicknameLabel = At(30, 70, 200, 20);
  layout.lastLoginLabel = At(30, 100, texts.lastLoginLabelWidth, 20);
  layout.startButton = At(28, 130, 80, 40);
  layout.newButton = At(layout.startButton.right + kStartToNew, 130, texts.newButtonWidth, 40);
  layout.aboutButton = At(layout.newButton.right + kNewToAbout, 130, texts.aboutButtonWidth, 40);
  return layout;
}

MainWindowLayout WidenButtons(MainWindowLayout layout, int startWidth, int newWidth, int aboutWidth) {
  const caption::Rect start = layout.startButton;
  layout.startButton = At(start.left, start.top, AtLeast(start.Width(), startWidth), start.Height());
  const caption::Rect next = layout.newButton;
  layout.newButton =
      At(layout.startButton.right + kStartToNew, next.top, AtLeast(next.Width(), newWidth), next.Height());
  const caption::Rect about = layout.aboutButton;
  layout.aboutButton =
      At(layout.newButton.right + kNewToAbout, about.top, AtLeast(about.Width(), aboutWidth), about.Height());
  return layout;
}

int WindowWidthFor(const MainWindowLayout& layout) {
  return AtLeast(MainWindowLayout::kWidth, layout.aboutButton.right + layout.startButton.left);
}

namespace {

// The button row's bottom in the table's layout; what lies below it is the
// window's bottom margin.
constexpr int kButtonRowBottom = 170;

}  // namespace

MainWindowLayout GrowRows(MainWindowLayout layout, int selectorHeight, int labelHeight) {
  int shift = 0;  // how far the rows above have pushed this one down
  const auto grow = [&shift](caption::Rect& r, int height) {
    r.top += shift;
    r.bottom += shift;
    const int extra = AtLeast(height - r.Height(), 0);
    r.bottom += extra;
    shift += extra;
  };
  grow(layout.selector, selectorHeight);
  grow(layout.nicknameLabel, labelHeight);
  grow(layout.lastLoginLabel, labelHeight);
  for (caption::Rect* button : {&layout.startButton, &layout.newButton, &layout.aboutButton}) {
    button->top += shift;
    button->bottom += shift;
  }
  return layout;
}

int WindowHeightFor(const MainWindowLayout& layout) {
  return MainWindowLayout::kHeight + AtLeast(layout.startButton.bottom - kButtonRowBottom, 0);
}
