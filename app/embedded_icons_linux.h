#pragma once
// Icon files carried in the Linux program (made from resources/*.ico by
// cmake/embed-file.cmake), so that it needs no files beside it.
#include <span>

namespace icons {

extern const std::span<const unsigned char> kStartButtonIcon;  // resources/start.ico
extern const std::span<const unsigned char> kProgramIcon;      // resources/qorvix.ico

}  // namespace icons
