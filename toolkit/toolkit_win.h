#pragma once
// Qorvix's own small UI toolkit over plain Win32: one skinned host window and
// native child controls. Every text that crosses this interface is UTF-8,
// whatever the system's ANSI code page; the toolkit converts to and from
// UTF-16 itself. Pixel values are at 96 DPI; the toolkit scales them to
// the monitor's DPI.
#include <windows.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/caption_layout.h"
#include "platform/unique_handle_win.h"

// Fixed names so that tests (and screen readers' scripts) can find things.
inline constexpr wchar_t kHostWindowClass[] = L"QorvixHostWindow";

// InputBox's controls (its buttons are IDOK and IDCANCEL).
inline constexpr int kInputBoxPromptId = 1101;
inline constexpr int kInputBoxEditId = 1102;

// What a control calls when its event happens: a plain function (or a lambda
// without captures), a function with a context pointer, or a callable object
// that the caller keeps alive. It never copies a callable, so it stays three
// pointers whatever it calls.
class EventHandler {
 public:
  EventHandler() = default;
  EventHandler(void (*function)()) noexcept : function_(function) {}
  EventHandler(void (*call)(void*), void* context) noexcept : call_(call), context_(context) {}
  // A callable object kept alive by the caller while the control may call it.
  template <typename Callable, typename = std::enable_if_t<
                                   !std::is_same_v<std::remove_cv_t<Callable>, EventHandler> &&
                                   !std::is_convertible_v<Callable&, void (*)()> && std::is_invocable_v<Callable&>>>
  EventHandler(Callable& callable) noexcept
      : call_([](void* context) { (*static_cast<Callable*>(context))(); }), context_(&callable) {}

  explicit operator bool() const noexcept { return function_ || call_; }
  void operator()() const {
    if (call_) call_(context_);
    else if (function_) function_();
  }

 private:
  void (*function_)() = nullptr;
  void (*call_)(void*) = nullptr;
  void* context_ = nullptr;
};

// How Window::Show brings the window up.
enum class Animation {
  None,    // appears at once
  FadeIn,  // a short fade-in that never holds up input (none when Windows' animations are off)
};

// Where a label's text sits in its rectangle.
enum class TextAlignment { Left, Centre, Right };

// The icon (and sound) of a MsgBox.
enum class MessageIcon : UINT { Information = MB_ICONINFORMATION };

// What the controls are created with, written with designated initialisers:
//   label.Create(host, {.x = 30, .y = 70, .width = 200, .height = 20, .text = "...", .id = 1002});
// Pixels at 96 DPI from the host's client area; the id is the control's id.
struct ComboBoxArgs {
  int x = 0, y = 0, width = 0, height = 0;
  int id = 0;
};

struct LabelArgs {
  int x = 0, y = 0, width = 0, height = 0;
  std::string_view text = {};
  TextAlignment alignment = TextAlignment::Left;
  int id = 0;
};

struct ButtonArgs {
  int x = 0, y = 0, width = 0, height = 0;
  std::string_view text = {};
  int id = 0;
};

namespace toolkit {
// The toolkit's own source files' way into the classes' state (toolkit_shared_win.h).
struct Internals;
}  // namespace toolkit

// Module set-up: common controls, window classes. Call once before Init.
void GlobalInit();

// Starts the toolkit with the default font (name in UTF-8; size is the character
// height in pixels at 96 DPI, so 12 is 9 pt and a line fits a 20-pixel row).
// False when it cannot start (a window class failed to register).
[[nodiscard]] bool Init(std::string_view fontName, int fontSize);

class Button;

// The borderless, fixed-size top-level window with a caption strip of our own:
// the program's main window. Its destruction posts a quit message to the
// thread, so that MessageLoop ends however the window was closed.
class Window {
 public:
  Window() = default;
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Creates the (hidden) host window, centred in the work area; returns it.
  HWND CreateHostWindow(std::string_view title, int width, int height, bool sizable, bool inTaskbar);
  // Skins the host: background colour with red in the low byte, caption::Flags, alpha.
  void BindWindow(HWND host, std::uint32_t background, std::uint32_t styleFlags, std::uint8_t alpha);
  HWND Handle() const { return hwnd_; }
  // Makes the button (one of this window's) its default one, as a dialog's:
  // it shows the default outline and Enter presses it while no other push
  // button has the focus.
  void SetDefaultButton(const Button& button);
  void Show(Animation animation);
  // Releases the object's own resources; does not destroy the native window.
  void Destroy();

 private:
  friend struct toolkit::Internals;

  static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) noexcept;
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) noexcept;
  // The handlers HandleMessage calls (points are a message's packed
  // coordinates). A bool says whether the message is done; after false, or a
  // handler that returns nothing, it goes on to DefWindowProcW.
  LRESULT OnHitTest(LPARAM screenPoint) noexcept;
  LRESULT OnMouseMove(LPARAM clientPoint) noexcept;
  LRESULT OnMouseLeave() noexcept;
  LRESULT OnLeftButtonDown(LPARAM clientPoint) noexcept;
  LRESULT OnLeftButtonUp(LPARAM clientPoint) noexcept;
  LRESULT OnCaptureChanged() noexcept;
  bool OnSysCommand(WPARAM wParam) noexcept;
  bool OnGetMinMaxInfo(MINMAXINFO* info) noexcept;
  LRESULT OnDpiChanged(WPARAM wParam, LPARAM lParam) noexcept;
  LRESULT OnEraseBackground(HDC dc) noexcept;
  LRESULT OnPaint() noexcept;
  LRESULT OnSetText(WPARAM wParam, LPARAM lParam) noexcept;
  LRESULT OnControlColour(HDC dc) noexcept;
  void OnColoursChanged(UINT message) noexcept;
  bool OnTimer(WPARAM timer) noexcept;
  void OnActivate(WPARAM wParam) noexcept;
  LRESULT OnSetFocus() noexcept;
  // The caption part under a client-area point.
  caption::Part PartAt(LPARAM clientPoint) const;
  caption::Layout CaptionLayout() const;
  void InvalidateStrip() const;
  void RemakeBrush() noexcept;
  void LoadIcons() noexcept;
  // Draws the skin into `dc` (directly, or through an off-screen bitmap).
  void Paint(HDC dc) const noexcept;
  void PaintBuffered(HDC dc) const noexcept;

  HWND hwnd_ = nullptr;

  // Skin and caption state, kept by the window procedure.
  std::uint32_t background_ = 0xFFFFFF;  // red in the low byte
  std::uint32_t flags_ = 0;
  std::uint8_t alpha_ = 255;
  unsigned dpi_ = 96;
  int width96_ = 0;  // outer size at 96 DPI, kept for DPI changes
  int height96_ = 0;
  caption::Part hot_ = caption::Part::Outside;      // caption part under the mouse
  caption::Part pressed_ = caption::Part::Outside;  // caption part pressed with the mouse held down
  bool tracking_ = false;
  bool highContrast_ = false;  // the system colours replace the skin's own
  unsigned long long fadeStart_ = 0;
  UniqueBrush backgroundBrush_;
  UniqueIcon bigIcon_;
  UniqueIcon smallIcon_;
  HWND lastFocus_ = nullptr;
  HWND defaultButton_ = nullptr;
};

// A drop-down list (CBS_DROPDOWNLIST). Positions are 1-based; 0 means none.
class ComboBox {
 public:
  void Create(HWND parent, const ComboBoxArgs& args);
  void AddItem(std::string_view text);
  int ItemCount() const;
  int CurSel() const;
  // Ignored when n is outside 1..ItemCount(); a valid n also shows that entry.
  void SetCurSel(int n);
  // Empty text when n is out of range.
  std::string ItemText(int n) const;
  // The name that screen readers give the selector (it has no label of its own).
  void AccessibleName(std::string_view text);
  // Raised when the user picks an entry.
  void OnSelChange(EventHandler handler) { onSelChange_ = handler; }
  HWND Handle() const { return hwnd_; }
  void Destroy();

 private:
  friend struct toolkit::Internals;

  HWND hwnd_ = nullptr;
  EventHandler onSelChange_;
};

class Label {
 public:
  void Create(HWND parent, const LabelArgs& args);
  void Text(std::string_view text);
  std::string Text() const;
  HWND Handle() const { return hwnd_; }
  void Destroy();

 private:
  HWND hwnd_ = nullptr;
};

class Button {
 public:
  void Create(HWND parent, const ButtonArgs& args);
  // Shows the icon resource (RT_GROUP_ICON) of that id, 16 x 16 at 96 DPI, beside the text.
  void Icon(int iconResourceId);
  // Tooltip text.
  void Tips(std::string_view text);
  void OnClick(EventHandler handler) { onClick_ = handler; }
  HWND Handle() const { return hwnd_; }
  // The tooltip window, once Tips has made it.
  HWND Tooltip() const { return tooltip_; }
  void Destroy();

 private:
  friend struct toolkit::Internals;

  HWND hwnd_ = nullptr;
  HWND tooltip_ = nullptr;
  EventHandler onClick_;
};

// Modal message box owned by `owner`: the text and title, the icon and its
// sound, one button reading "确认". An empty title reads "提示：". Returns when
// the user has closed it; window messages keep flowing.
void MsgBox(HWND owner, std::string_view text, std::string_view title, MessageIcon icon);

// Modal question owned by `owner`, with the warning icon and its sound and two
// buttons in the language's words, in Windows' order of Yes and No: go on
// (left) and cancel (right, the default). Escape and the close box cancel.
// True only when go on was pressed. Window messages keep flowing.
[[nodiscard]] bool AskGoOn(HWND owner, std::string_view text, std::string_view title);

// GetMessageW / TranslateMessage / DispatchMessageW while `window` exists; no
// accelerators, no dialog preprocessing. Returns when the window is gone or a
// quit message arrives.
int MessageLoop(HWND window);

// A one-line text prompt (a plain dialog, no owner, centred on the screen). The
// text entered, or empty text when cancelled or closed. Dispatches all of the
// program's window messages while open; the main window stays usable.
std::string InputBox(std::string_view prompt, std::string_view title, std::string_view initial);
