#pragma once
// Where the main window's controls sit, in pixels at 96 DPI from the window's
// top-left corner, for a language's table. Simplified Chinese gives the
// window's original geometry; a language whose words need it widens the new
// and about buttons and the last-login label, keeping the order and gaps.
#include "platform/caption_layout.h"
#include "resources/languages/ui_texts.h"

struct MainWindowLayout {
  static constexpr int kWidth = 272;
  static constexpr int kHeight = 215;
  caption::Rect selector;
  caption::Rect nicknameLabel;
  caption::Rect lastLoginLabel;
  caption::Rect startButton;
  caption::Rect newButton;
  caption::Rect aboutButton;
};

MainWindowLayout LayOutMainWindow(const UiTexts& texts);

// The layout with each button at least as wide as the given width (what its
// text needs in the platform's own font, in the same pixels): a button only
// grows, and the row keeps its order and gaps.
MainWindowLayout WidenButtons(MainWindowLayout layout, int startWidth, int newWidth, int aboutWidth);

// The window's width for a layout: the original width, or more when the
// button row needs it, with a right margin as wide as the left one.
int WindowWidthFor(const MainWindowLayout& layout);

// The layout with the selector at least `selectorHeight` and each label at
// least `labelHeight` tall (what the platform's style and font ask for): a row
// only grows, downwards, and every row below it moves down by as much, so the
// gaps between the rows stay.
MainWindowLayout GrowRows(MainWindowLayout layout, int selectorHeight, int labelHeight);

// The window's height for a layout: the original height, plus what the rows
// grew by, so that the button row keeps its bottom margin.
int WindowHeightFor(const MainWindowLayout& layout);
