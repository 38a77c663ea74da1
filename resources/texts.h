#pragma once
// The one text that is the same in every language. Everything else a user
// sees or hears is in the language tables (resources/languages/), chosen by
// the user's display language (platform/display_language.h). Portable.

namespace texts {

inline constexpr const char* kWindowTitle = "Qorvix V1.2";

}  // namespace texts
