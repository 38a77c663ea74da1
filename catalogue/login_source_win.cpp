#include "catalogue/login_source.h"

#include <string>

#include "platform/read_only_file_win.h"
#include "steam/steam_client_win.h"
#include "platform/wide_text_win.h"

LoginFileBytes ReadLoginFile(std::wstring_view steamFolder) {
  // Plain concatenation: Steam stores its folder with forward slashes, and
  // Windows takes the mixed result as it is. The path stays UTF-16 from the
  // registry to CreateFileW: through the ANSI code page a folder named in
  // characters that page lacks would not be found.
  std::wstring path(steamFolder);
  path += Utf8ToWide(steam::kLoginUsersFile);
  // Read as every Steam file is: shared, bounded, a file on disk only.
  return LoginFileBytes(ReadWholeFileShared(path, steam::kFileMaxBytes));
}
