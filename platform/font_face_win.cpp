#include "platform/font_face_win.h"

#include <windows.h>

#include "platform/wide_text_win.h"

namespace {

int CALLBACK NoteFound(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) noexcept {
  *reinterpret_cast<bool*>(found) = true;
  return 0;  // one is enough
}

// CreateFontW never fails for a face that is missing: the font mapper quietly
// takes another one, which may lack the script. Only enumeration tells.
bool Installed(const std::wstring& face) {
  LOGFONTW wanted{};
  wanted.lfCharSet = DEFAULT_CHARSET;
  if (face.empty() || face.size() >= LF_FACESIZE) return false;
  face.copy(wanted.lfFaceName, face.size());
  bool found = false;
  HDC screen = GetDC(nullptr);
  if (!screen) return false;
  EnumFontFamiliesExW(screen, &wanted, &NoteFound, reinterpret_cast<LPARAM>(&found), 0);
  ReleaseDC(nullptr, screen);
  return found;
}

}  // namespace

std::wstring InstalledFaceOrMessageFont(const char* face) {
  const std::wstring wide = face ? Utf8ToWide(face) : std::wstring();
  if (Installed(wide)) return wide;
  // Only the face is taken, never the size: the size is the program's own,
  // scaled to each monitor's DPI, so the DPI-aware form of this call
  // (SystemParametersInfoForDpi) would give the same name.
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0) &&
      metrics.lfMessageFont.lfFaceName[0])
    return metrics.lfMessageFont.lfFaceName;
  return wide;
}
