// InputBox: a one-line prompt built from an in-memory dialog template.
#include <windows.h>

#include <string>
#include <vector>

#include "platform/display_language_win.h"
#include "platform/font_face_win.h"
#include "toolkit/toolkit_win.h"
#include "platform/wide_text_win.h"

namespace {

// Dialog units; the whole dialog is 252 x 92.
constexpr short kWidth = 252;
constexpr short kHeight = 92;

// DLGTEMPLATE and DLGITEMTEMPLATE are variable-length records of WORDs, each
// item aligned on a DWORD boundary.
class TemplateWriter {
 public:
  void Word(WORD value) { words_.push_back(value); }
  void Dword(DWORD value) {
    Word(LOWORD(value));
    Word(HIWORD(value));
  }
  void Text(const wchar_t* text) {
    for (; *text; ++text) Word(static_cast<WORD>(*text));
    Word(0);
  }
  void AlignDword() {
    if (words_.size() % 2) Word(0);
  }
  void Item(DWORD style, short x, short y, short cx, short cy, WORD id, WORD atom, const wchar_t* text) {
    AlignDword();
    Dword(WS_CHILD | WS_VISIBLE | style);
    Dword(0);  // extended style
    Word(static_cast<WORD>(x));
    Word(static_cast<WORD>(y));
    Word(static_cast<WORD>(cx));
    Word(static_cast<WORD>(cy));
    Word(id);
    Word(0xFFFF);  // predefined class by atom
    Word(atom);
    Text(text);
    Word(0);  // no creation data
  }
  const DLGTEMPLATE* Get() const { return reinterpret_cast<const DLGTEMPLATE*>(words_.data()); }

 private:
  std::vector<WORD> words_;
};

constexpr WORD kButtonAtom = 0x0080;
constexpr WORD kEditAtom = 0x0081;
constexpr WORD kStaticAtom = 0x0082;

struct Prompt {
  std::wstring prompt;
  std::wstring initial;
  std::wstring answer;
};

INT_PTR CALLBACK PromptProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) noexcept {
  switch (message) {
    case WM_INITDIALOG: {
      auto* prompt = reinterpret_cast<Prompt*>(lParam);
      SetWindowLongPtrW(dialog, DWLP_USER, lParam);
      SetDlgItemTextW(dialog, kInputBoxPromptId, prompt->prompt.c_str());
      HWND edit = GetDlgItem(dialog, kInputBoxEditId);
      SetWindowTextW(edit, prompt->initial.c_str());
      SendMessageW(edit, EM_SETSEL, 0, -1);
      // No owner: bring it to the front so that typing goes to it.
      SetForegroundWindow(dialog);
      SetFocus(edit);
      return FALSE;  // focus set by hand
    }
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK: {
          auto* prompt = reinterpret_cast<Prompt*>(GetWindowLongPtrW(dialog, DWLP_USER));
          HWND edit = GetDlgItem(dialog, kInputBoxEditId);
          const int length = GetWindowTextLengthW(edit);
          // No exception leaves a dialog procedure: without memory for the
          // answer, the box ends as if cancelled.
          try {
            std::wstring text(static_cast<size_t>(length) + 1, L'\0');
            text.resize(static_cast<size_t>(GetWindowTextW(edit, text.data(), length + 1)));
            prompt->answer = std::move(text);
          } catch (...) {
            EndDialog(dialog, IDCANCEL);
            return TRUE;
          }
          EndDialog(dialog, IDOK);
          return TRUE;
        }
        case IDCANCEL:  // the cancel button, Esc and the close box
          EndDialog(dialog, IDCANCEL);
          return TRUE;
        default: break;
      }
      break;
    default: break;
  }
  return FALSE;
}

}  // namespace

std::string InputBox(std::string_view prompt, std::string_view title, std::string_view initial) {
  const std::wstring wideTitle = Utf8ToWide(title);
  const UiTexts& texts = CurrentTexts();
  TemplateWriter t;
  // DLGTEMPLATE: no owner and DS_CENTER centre it on the screen; DS_MODALFRAME
  // with a caption and close box; DS_SETFONT for the 9-point font below.
  t.Dword(DS_SETFONT | DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU);
  t.Dword(0);
  t.Word(4);  // items
  t.Word(0);
  t.Word(0);
  t.Word(static_cast<WORD>(kWidth));
  t.Word(static_cast<WORD>(kHeight));
  t.Word(0);  // no menu
  t.Word(0);  // standard dialog class
  t.Text(wideTitle.c_str());
  t.Word(9);
  t.Text(InstalledFaceOrMessageFont(CurrentWindowsTexts().inputBoxFont).c_str());
  t.Item(SS_LEFT | SS_SUNKEN | SS_NOPREFIX, 7, 7, 238, 36, kInputBoxPromptId, kStaticAtom, L"");
  t.Item(ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 7, 49, 238, 14, kInputBoxEditId, kEditAtom, L"");
  t.Item(BS_DEFPUSHBUTTON | WS_TABSTOP, 120, 70, 66, 16, IDOK, kButtonAtom, Utf8ToWide(texts.inputBoxOk).c_str());
  t.Item(BS_PUSHBUTTON | WS_TABSTOP, 192, 70, 53, 16, IDCANCEL, kButtonAtom,
         Utf8ToWide(texts.inputBoxCancel).c_str());

  Prompt state{Utf8ToWide(prompt), Utf8ToWide(initial), {}};
  const INT_PTR result = DialogBoxIndirectParamW(GetModuleHandleW(nullptr), t.Get(), nullptr, &PromptProc,
                                                 reinterpret_cast<LPARAM>(&state));
  if (result != IDOK) return {};
  return WideToUtf8(state.answer);
}
