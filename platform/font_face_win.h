#pragma once
// The face a language's texts are drawn in.
#include <string>

// `face` (an English family name, ASCII) when a font family of that name is
// installed; otherwise the face of the system's message font, which shows the
// user's own script. Windows only.
std::wstring InstalledFaceOrMessageFont(const char* face);
