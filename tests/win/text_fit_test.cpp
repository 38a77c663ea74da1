// Every text of every language fits its control, unclipped, at 96, 144 and 192
// DPI: each text measured with the font its control draws it in
// (GetTextExtentPoint32) against the room in the control's client area. The
// main window's controls are the toolkit's own, laid out for the language and
// rescaled by a DPI change; the account selector shows a selected name's
// every row of pixels (an underscore or a descender cut off would read as
// another name) and stays clear of the row below it in a window of the same
// outer size; the message boxes' buttons and the new-account
// prompt are measured as the system lays them out (their size is in dialog
// units of their font). The tooltip is left out: it grows with its text.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <utility>
#include <string>
#include <thread>
#include <vector>

#include "app/main_window_layout.h"
#include "platform/caption_layout.h"
#include "platform/display_language_win.h"
#include "platform/font_face_win.h"
#include "toolkit/toolkit_win.h"
#include "platform/unique_handle_win.h"
#include "resources/control_ids_win.h"
#include "tests/win/toolkit_test_support.h"

namespace {

constexpr unsigned kDpis[] = {96, 144, 192};

// A push button's frame and focus rectangle, each side, at 96 DPI.
constexpr int kButtonEdge = 4;
// The start button's icon and the margin between icon and text.
constexpr int kStartIconRoom = 16 + 6;

std::wstring Wide(const char* utf8) {
  const int length = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8, -1, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length > 0 ? length : 1), L'\0');
  MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8, -1, wide.data(), length);
  wide.resize(wide.size() - 1);
  return wide;
}

// What a button shows of a text with an access key: the '&' is not drawn.
std::wstring Shown(std::wstring text) {
  for (std::size_t amp = text.find(L'&'); amp != std::wstring::npos; amp = text.find(L'&', amp + 1))
    text.erase(amp, 1);
  return text;
}

std::string Narrow(const std::wstring& ascii) { return std::string(ascii.begin(), ascii.end()); }

int TextWidth(HFONT font, const std::wstring& text) {
  HDC screen = GetDC(nullptr);
  HGDIOBJ old = SelectObject(screen, font);
  SIZE size{};
  GetTextExtentPoint32W(screen, text.c_str(), static_cast<int>(text.size()), &size);
  SelectObject(screen, old);
  ReleaseDC(nullptr, screen);
  return size.cx;
}

struct Misfit {
  std::string where;
  int width;
  int room;
};

class Fits {
 public:
  Fits(const char* tag, unsigned dpi) : prefix_(std::string(tag) + " at " + std::to_string(dpi) + " dpi: ") {}
  void Check(const char* what, int width, int room) {
    if (width > room) misfits_.push_back({prefix_ + what, width, room});
  }
  static void Report(const std::vector<Misfit>& misfits) {
    for (const Misfit& m : misfits) ADD_FAILURE() << m.where << " needs " << m.width << " px, has " << m.room;
  }
  std::vector<Misfit> misfits_;

 private:
  std::string prefix_;
};

// The widest forms the short date of the users' locales takes (a two-digit
// day and month), after the last-login prefix.
const char* const kWidestShortDates[] = {"12/28/2024", "28.12.2024", "2024/12/28", "2024. 12. 28.", "28/12/2024"};

TEST(TextFit, MainWindowTextsFitTheirControls) {
  GlobalInit();
  std::vector<Misfit> misfits;
  for (const languages::Entry& entry : languages::kAll) {
    const UiTexts& texts = *entry.texts;
    ASSERT_TRUE(Init(Narrow(InstalledFaceOrMessageFont(WindowsTextsFor(entry.language).windowFont)), 12));
    const MainWindowLayout layout = LayOutMainWindow(texts);
    Window window;
    HWND host = window.CreateHostWindow("fit", MainWindowLayout::kWidth, MainWindowLayout::kHeight, false, true);
    ASSERT_NE(host, nullptr);
    window.BindWindow(host, 0xFFFEFE, caption::kText | caption::kClose | caption::kMinimize, 255);
    Label nickname, lastLogin;
    Button start, newButton, about;
    // The arguments with the control's place in the layout.
    const auto at = [](const caption::Rect& r, auto args) {
      args.x = r.left;
      args.y = r.top;
      args.width = r.Width();
      args.height = r.Height();
      return args;
    };
    nickname.Create(host, at(layout.nicknameLabel, LabelArgs{.id = kNicknameLabelId}));
    lastLogin.Create(host, at(layout.lastLoginLabel, LabelArgs{.id = kLastLoginLabelId}));
    start.Create(host, at(layout.startButton, ButtonArgs{.id = kStartButtonId}));
    window.SetDefaultButton(start);
    newButton.Create(host, at(layout.newButton, ButtonArgs{.id = kNewButtonId}));
    about.Create(host, at(layout.aboutButton, ButtonArgs{.id = kAboutButtonId}));

    std::vector<std::wstring> lastLoginTexts;
    if (texts.loginDateFormat) {
      char date[64];
      std::snprintf(date, sizeof date, texts.loginDateFormat, 2024, 12, 28);
      lastLoginTexts.push_back(Wide(texts.lastLoginPrefix) + Wide(date));
    } else {
      for (const char* date : kWidestShortDates) lastLoginTexts.push_back(Wide(texts.lastLoginPrefix) + Wide(date));
    }

    for (unsigned dpi : kDpis) {
      if (dpi != 96) {
        RECT suggested{0, 0, caption::Scale(MainWindowLayout::kWidth, dpi),
                       caption::Scale(MainWindowLayout::kHeight, dpi)};
        SendMessageW(host, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
      }
      Fits fits(entry.tag, dpi);
      const auto room = [&](HWND control, int inset96) {
        RECT client{};
        GetClientRect(control, &client);
        return static_cast<int>(client.right - client.left) - caption::Scale(inset96, dpi);
      };
      const auto font = [](HWND control) {
        return reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
      };
      ASSERT_NE(font(start.Handle()), nullptr);
      fits.Check("nickname prefix", TextWidth(font(nickname.Handle()), Wide(texts.nicknamePrefix)),
                 room(nickname.Handle(), 0));
      for (const std::wstring& text : lastLoginTexts)
        fits.Check("last-login prefix and date", TextWidth(font(lastLogin.Handle()), text),
                   room(lastLogin.Handle(), 0));
      fits.Check("start button", TextWidth(font(start.Handle()), Wide(texts.startButton)),
                 room(start.Handle(), 2 * kButtonEdge + kStartIconRoom));
      fits.Check("new button", TextWidth(font(newButton.Handle()), Wide(texts.newButton)),
                 room(newButton.Handle(), 2 * kButtonEdge));
      fits.Check("about button", TextWidth(font(about.Handle()), Wide(texts.aboutButton)),
                 room(about.Handle(), 2 * kButtonEdge));
      misfits.insert(misfits.end(), fits.misfits_.begin(), fits.misfits_.end());
    }
    toolkit_test::DestroyHost(host);
    window.Destroy();
  }
  Fits::Report(misfits);
}

// A 32-bit top-down bitmap to draw into and read back.
class Canvas {
 public:
  Canvas(int width, int height) : width_(width), height_(height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    bitmap_.Reset(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&bits_), nullptr, 0));
    dc_.Reset(CreateCompatibleDC(nullptr));
    selected_.emplace(dc_.Get(), bitmap_.Get());
    RECT all{0, 0, width, height};
    FillRect(dc_.Get(), &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  }
  HDC Dc() const { return dc_.Get(); }
  bool Ready() const { return bits_ != nullptr && dc_; }

  // The first and last rows of `area` that hold a dark pixel (text), or -1.
  std::pair<int, int> InkRows(const RECT& area) const {
    GdiFlush();
    int first = -1, last = -1;
    for (int y = std::max(0L, area.top); y < std::min<long>(height_, area.bottom); ++y) {
      for (int x = std::max(0L, area.left); x < std::min<long>(width_, area.right); ++x) {
        const std::uint32_t pixel = bits_[y * width_ + x];
        const int lightness = static_cast<int>((pixel & 0xFF) + (pixel >> 8 & 0xFF) + (pixel >> 16 & 0xFF));
        if (lightness < 3 * 128) {
          if (first < 0) first = y;
          last = y;
          break;
        }
      }
    }
    return {first, last};
  }

 private:
  int width_;
  int height_;
  std::uint32_t* bits_ = nullptr;
  UniqueBitmap bitmap_;
  UniqueMemoryDc dc_;
  std::optional<SelectedObject> selected_;
};

// How many rows of pixels a text takes when nothing clips it.
int InkHeight(HFONT font, const std::wstring& text) {
  const int width = TextWidth(font, text) + 8;
  Canvas canvas(width, caption::Scale(20, 192) * 3);
  const SelectedObject selected(canvas.Dc(), font);
  SetTextColor(canvas.Dc(), RGB(0, 0, 0));
  SetBkMode(canvas.Dc(), TRANSPARENT);
  TextOutW(canvas.Dc(), 4, 4, text.c_str(), static_cast<int>(text.size()));
  const auto [first, last] = canvas.InkRows(RECT{0, 0, width, caption::Scale(20, 192) * 3});
  return first < 0 ? 0 : last - first + 1;
}

TEST(TextFit, SelectedAccountNameShowsWhole) {
  GlobalInit();
  // An account name with an underscore and descenders: cut at the bottom, it
  // would read "lin xiaoyu".
  const std::wstring name = L"lin_xiaoyu_gjpq";
  std::vector<Misfit> misfits;
  for (const languages::Entry& entry : languages::kAll) {
    const UiTexts& texts = *entry.texts;
    ASSERT_TRUE(Init(Narrow(InstalledFaceOrMessageFont(WindowsTextsFor(entry.language).windowFont)), 12));
    const MainWindowLayout layout = LayOutMainWindow(texts);
    Window window;
    HWND host = window.CreateHostWindow("fit", MainWindowLayout::kWidth, MainWindowLayout::kHeight, false, true);
    ASSERT_NE(host, nullptr);
    window.BindWindow(host, 0xFFFEFE, caption::kText | caption::kClose | caption::kMinimize, 255);
    ComboBox selector;
    Label nickname;
    const caption::Rect& s = layout.selector;
    selector.Create(host,
                    {.x = s.left, .y = s.top, .width = s.Width(), .height = s.Height(), .id = kAccountSelectorId});
    const caption::Rect& n = layout.nicknameLabel;
    nickname.Create(host,
                    {.x = n.left, .y = n.top, .width = n.Width(), .height = n.Height(), .id = kNicknameLabelId});
    selector.AddItem(Narrow(name));
    selector.SetCurSel(1);
    // A control paints only when it is on screen.
    ShowWindow(host, SW_SHOWNOACTIVATE);

    for (unsigned dpi : kDpis) {
      if (dpi != 96) {
        RECT suggested{0, 0, caption::Scale(MainWindowLayout::kWidth, dpi),
                       caption::Scale(MainWindowLayout::kHeight, dpi)};
        SendMessageW(host, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
      }
      Fits fits(entry.tag, dpi);
      // The field as the control paints it: the rows of the name it shows
      // against the rows the name takes unclipped in the same font.
      RECT client{};
      GetClientRect(selector.Handle(), &client);
      COMBOBOXINFO field{};
      field.cbSize = sizeof field;
      ASSERT_TRUE(GetComboBoxInfo(selector.Handle(), &field));
      Canvas painted(client.right, client.bottom);
      ASSERT_TRUE(painted.Ready());
      SendMessageW(selector.Handle(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(painted.Dc()), PRF_CLIENT);
      const auto [first, last] = painted.InkRows(field.rcItem);
      const HFONT font = reinterpret_cast<HFONT>(SendMessageW(selector.Handle(), WM_GETFONT, 0, 0));
      fits.Check("selected name, rows of pixels shown", InkHeight(font, name), first < 0 ? 0 : last - first + 1);
      // Below it, the nickname label; around both, the window's fixed size.
      RECT below{}, outer{};
      GetWindowRect(selector.Handle(), &below);
      const int selectorBottom = below.bottom;
      GetWindowRect(nickname.Handle(), &below);
      fits.Check("selector's bottom, against the nickname label's top", selectorBottom, below.top);
      GetWindowRect(host, &outer);
      EXPECT_EQ(outer.right - outer.left, caption::Scale(MainWindowLayout::kWidth, dpi)) << entry.tag << ' ' << dpi;
      EXPECT_EQ(outer.bottom - outer.top, caption::Scale(MainWindowLayout::kHeight, dpi)) << entry.tag << ' ' << dpi;
      misfits.insert(misfits.end(), fits.misfits_.begin(), fits.misfits_.end());
    }
    toolkit_test::DestroyHost(host);
    window.Destroy();
  }
  Fits::Report(misfits);
}

// The message box's one button: as wide as the system makes it for its own
// "OK" (measured on a real box), its text in the system's message font.
int MessageBoxButtonWidth() {
  int width = 0;
  std::thread watcher([&] {
    for (int i = 0; i < 300 && width == 0; ++i) {
      HWND box = FindWindowW(L"#32770", L"button width");
      if (box && IsWindowVisible(box)) {
        RECT client{};
        GetClientRect(GetDlgItem(box, IDOK), &client);
        width = client.right - client.left;
        PostMessageW(box, WM_COMMAND, IDOK, 0);
      } else {
        Sleep(10);
      }
    }
  });
  MessageBoxW(nullptr, L"x", L"button width", MB_OK);
  watcher.join();
  return width;
}

UniqueFont MessageFontAt(unsigned dpi) {
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
  metrics.lfMessageFont.lfHeight = caption::Rescale(metrics.lfMessageFont.lfHeight, 96, dpi);
  return UniqueFont(CreateFontIndirectW(&metrics.lfMessageFont));
}

// A 9-point font of that face at that DPI, as a dialog with DS_SETFONT gets it,
// and its dialog base units (MapDialogRect's: the average width of the Latin
// letters, and the character height).
struct DialogFont {
  UniqueFont font;
  int baseX = 0;
  int baseY = 0;
};
DialogFont DialogFontAt(const std::wstring& face, unsigned dpi) {
  DialogFont dialog;
  dialog.font.Reset(CreateFontW(-MulDiv(9, static_cast<int>(dpi), 72), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                                DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                DEFAULT_PITCH | FF_DONTCARE, face.c_str()));
  HDC screen = GetDC(nullptr);
  HGDIOBJ old = SelectObject(screen, dialog.font.Get());
  TEXTMETRICW metrics{};
  GetTextMetricsW(screen, &metrics);
  SIZE letters{};
  GetTextExtentPoint32W(screen, L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", 52, &letters);
  SelectObject(screen, old);
  ReleaseDC(nullptr, screen);
  dialog.baseX = (letters.cx / 26 + 1) / 2;
  dialog.baseY = metrics.tmHeight;
  return dialog;
}

// The sizes of the new-account prompt's controls in dialog units, measured on
// the prompt the program makes (their pixels over the dialog's base units,
// MapDialogRect's), so that a change of its template is seen here.
struct PromptUnits {
  int okWidth = 0;
  int cancelWidth = 0;
  int textWidth = 0;  // the prompt's static, its sunken edge included
  int textHeight = 0;
};
PromptUnits MeasurePromptUnits() {
  PromptUnits units;
  std::thread watcher([&] {
    for (int i = 0; i < 500; ++i) {
      HWND box = FindWindowW(L"#32770", L"prompt size");
      if (box && IsWindowVisible(box)) {
        RECT probe{0, 0, 400, 800};
        MapDialogRect(box, &probe);
        const auto size = [&](int id) {
          RECT r{};
          GetWindowRect(GetDlgItem(box, id), &r);
          return SIZE{MulDiv(r.right - r.left, 400, probe.right), MulDiv(r.bottom - r.top, 800, probe.bottom)};
        };
        units = {size(IDOK).cx, size(IDCANCEL).cx, size(kInputBoxPromptId).cx, size(kInputBoxPromptId).cy};
        PostMessageW(box, WM_COMMAND, IDCANCEL, 0);
        return;
      }
      Sleep(10);
    }
  });
  (void)InputBox("x", "prompt size", "");
  watcher.join();
  return units;
}

// The height the prompt's wrapped text takes in a static `width` wide.
int WrappedHeight(HFONT font, const std::wstring& text, int width, int* widest) {
  HDC screen = GetDC(nullptr);
  HGDIOBJ old = SelectObject(screen, font);
  RECT r{0, 0, width, 0};
  DrawTextW(screen, text.c_str(), static_cast<int>(text.size()), &r,
            DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX);
  SelectObject(screen, old);
  ReleaseDC(nullptr, screen);
  *widest = r.right - r.left;
  return r.bottom - r.top;
}

TEST(TextFit, MessageBoxAndPromptTextsFit) {
  const int okWidth96 = MessageBoxButtonWidth();
  ASSERT_GT(okWidth96, 0);
  GlobalInit();
  const PromptUnits prompt = MeasurePromptUnits();
  ASSERT_GT(prompt.okWidth, 0) << "no prompt came up";
  std::vector<Misfit> misfits;
  for (const languages::Entry& entry : languages::kAll) {
    const UiTexts& texts = *entry.texts;
    const std::wstring face = InstalledFaceOrMessageFont(WindowsTextsFor(entry.language).inputBoxFont);
    for (unsigned dpi : kDpis) {
      Fits fits(entry.tag, dpi);
      const UniqueFont messageFont = MessageFontAt(dpi);
      fits.Check("message box button", TextWidth(messageFont.Get(), Wide(texts.messageBoxOk)),
                 caption::Scale(okWidth96 - 2 * kButtonEdge, dpi));

      // The prompt's controls in this language's font at this DPI; the
      // prompt's static has a one-pixel sunken edge.
      const DialogFont dialog = DialogFontAt(face, dpi);
      const auto x = [&](int units) { return MulDiv(units, dialog.baseX, 4); };
      const auto y = [&](int units) { return MulDiv(units, dialog.baseY, 8); };
      fits.Check("prompt OK", TextWidth(dialog.font.Get(), Shown(Wide(texts.inputBoxOk))),
                 x(prompt.okWidth) - caption::Scale(2 * kButtonEdge, dpi));
      fits.Check("prompt cancel", TextWidth(dialog.font.Get(), Shown(Wide(texts.inputBoxCancel))),
                 x(prompt.cancelWidth) - caption::Scale(2 * kButtonEdge, dpi));
      int widest = 0;
      const int height =
          WrappedHeight(dialog.font.Get(), Wide(texts.newAccountPrompt), x(prompt.textWidth) - 2, &widest);
      fits.Check("prompt text, height", height, y(prompt.textHeight) - 2);
      fits.Check("prompt text, longest word", widest, x(prompt.textWidth) - 2);
      misfits.insert(misfits.end(), fits.misfits_.begin(), fits.misfits_.end());
    }
  }
  Fits::Report(misfits);
}

// The question before a switch, in each language: the box widens its buttons
// for their texts, so each is measured on the box itself, with the font the
// button draws in. (At another DPI the font and the widening scale alike.)
TEST(TextFit, QuestionButtonsFitTheirTexts) {
  std::vector<Misfit> misfits;
  for (const languages::Entry& entry : languages::kAll) {
    UseLanguage(entry.language);
    Fits fits(entry.tag, 96);
    std::thread watcher([&] {
      for (int i = 0; i < 300; ++i) {
        HWND box = FindWindowW(L"#32770", L"question");
        if (!box || !IsWindowVisible(box)) {
          Sleep(10);
          continue;
        }
        // The box fits its buttons to their texts once its loop runs, which
        // a loaded machine may take a while to reach: measured until they fit,
        // for three seconds at most, and the last measure is what counts.
        for (int look = 0;; ++look) {
          Fits now(entry.tag, 96);
          for (const auto& [id, name] :
               {std::pair{IDOK, "question's go-on button"}, std::pair{IDCANCEL, "question's cancel button"}}) {
            HWND button = GetDlgItem(box, id);
            RECT client{};
            GetClientRect(button, &client);
            wchar_t text[64] = {};
            GetWindowTextW(button, text, 64);
            const auto font = reinterpret_cast<HFONT>(SendMessageW(button, WM_GETFONT, 0, 0));
            now.Check(name, TextWidth(font, text), client.right - client.left - 2 * kButtonEdge);
          }
          RECT boxClient{}, cancel{};
          GetClientRect(box, &boxClient);
          GetWindowRect(GetDlgItem(box, IDCANCEL), &cancel);
          MapWindowPoints(nullptr, box, reinterpret_cast<POINT*>(&cancel), 2);
          now.Check("question's button row", cancel.right, boxClient.right);
          if (now.misfits_.empty() || look == 300) {
            fits.misfits_ = now.misfits_;
            break;
          }
          Sleep(10);
        }
        PostMessageW(box, WM_COMMAND, IDCANCEL, 0);
        return;
      }
      fits.Check("question box shown", 1, 0);
    });
    EXPECT_FALSE(AskGoOn(nullptr, "x", "question"));
    watcher.join();
    misfits.insert(misfits.end(), fits.misfits_.begin(), fits.misfits_.end());
  }
  UseLanguage(Language::SimplifiedChinese);
  Fits::Report(misfits);
}

}  // namespace
