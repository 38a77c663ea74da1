#pragma once
// The one text that is the same in every language. Everything else a user
// sees or hears is in the language tables (resources/languages/), chosen by
// Windows' display language. Portable.

namespace texts {

inline constexpr const char* kWindowTitle = "Qorvix V1.2";

}  // namespace texts
