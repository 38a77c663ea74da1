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
