#pragma once
// The texts only the Windows edition shows or uses, in the language the
// program speaks (CurrentLanguage, display_language.h).
#include "platform/display_language.h"
#include "resources/languages/texts_win.h"

const WindowsTexts& CurrentWindowsTexts();
