#pragma once
// Built only on Linux; on other systems this file is empty.
#if defined(__linux__)
// The texts only the Linux edition shows, in the language the program speaks
// (CurrentLanguage, display_language.h).
#include "platform/display_language.h"
#include "resources/languages/texts_linux.h"

const LinuxTexts& CurrentLinuxTexts();
#endif  // defined(__linux__)
