// The toolkit's message box and input box under Wine. Both are modal, so a
// second thread finds the dialog, reads it and closes it, as a user would.
#include <windows.h>

#include <atomic>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "toolkit/toolkit_win.h"
#include "tests/win/toolkit_test_support.h"
#include "resources/control_ids_win.h"

namespace {

using toolkit_test::ClassOf;
using toolkit_test::G;
using toolkit_test::TextOf;

// A visible dialog of this process with that title, waited for up to 3 s.
HWND FindDialog(const std::wstring& title) {
  // Search holds the wanted title and the result, so one pointer can travel through EnumWindows'
  // LPARAM into the lambda. The lambda captures nothing, which lets it convert to the plain
  // callback EnumWindows takes.
  struct Search {
    const std::wstring* title;
    HWND found;
  } search{&title, nullptr};
  // Each round scans every top-level window once and sleeps 10 ms after a miss, so 300 rounds give
  // the roughly 3 s budget; a hit ends the loop at once.
  for (int i = 0; i < 300 && !search.found; ++i) {
    EnumWindows(
        [](HWND hwnd, LPARAM param) -> BOOL {
          auto* s = reinterpret_cast<Search*>(param);
          DWORD pid = 0;
          GetWindowThreadProcessId(hwnd, &pid);
          // Each filter rules out a wrong match: another process's dialog with the same title, a
          // hidden one, a non-dialog window whose class is not "#32770", or a title that is only
          // similar. The title must match exactly.
          if (pid == GetCurrentProcessId() && IsWindowVisible(hwnd) && ClassOf(hwnd) == L"#32770" &&
              TextOf(hwnd) == *s->title) {
            s->found = hwnd;
            // Returning FALSE stops the enumeration at the first match, so found holds the first
            // qualifying window that EnumWindows reached.
            return FALSE;
          }
          return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    if (!search.found) Sleep(10);
  }
  // nullptr once the 3 s are spent; every caller checks this before touching the dialog.
  return search.found;
}

// The buttons of a box, and whether it shows an icon.
void CountChildren(HWND box, int* buttons, bool* hasIcon) {
  // Only direct children are walked, through GW_CHILD then GW_HWNDNEXT. The counters are added to
  // and never reset, so callers pass zero and false.
  for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (ClassOf(child) == L"Button") ++*buttons;
    // A static counts as an icon only if its type is SS_ICON and STM_GETICON returns a handle, so
    // an empty icon slot does not pass.
    if (ClassOf(child) == L"Static" && (GetWindowLongPtrW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON &&
        SendMessageW(child, STM_GETICON, 0, 0))
      *hasIcon = true;
  }
}

// What the watcher thread read from a message box before closing it. found stays false when
// FindDialog timed out, and every other field keeps its default.
struct BoxSeen {
  bool found = false;
  std::wstring text;
  int buttons = 0;
  std::wstring okText;
  bool hasIcon = false;
  HWND owner = nullptr;
};

// Runs on the watcher thread while MsgBox blocks the main thread. It reads everything first and
// closes the box last, because the box's handles are gone once its modal loop ends.
BoxSeen WatchMessageBox(const std::wstring& title) {
  BoxSeen seen;
  HWND box = FindDialog(title);
  if (!box) return seen;
  seen.found = true;
  // The control with id 0xFFFF is read as the message text; each case compares it with the text it
  // passed in.
  seen.text = TextOf(GetDlgItem(box, 0xFFFF));
  seen.okText = TextOf(GetDlgItem(box, IDOK));
  seen.owner = GetWindow(box, GW_OWNER);
  CountChildren(box, &seen.buttons, &seen.hasIcon);
  // Posted rather than sent, so the watcher never waits on the main thread. The IDOK command
  // reaches the box through its own modal loop.
  PostMessageW(box, WM_COMMAND, IDOK, 0);
  return seen;
}

TEST(ToolkitMsgBox, ShowsTextTitleIconAndOneConfirmButton) {
  GlobalInit();
  Window owner;
  // The hidden host is the owner in the first two cases; the box must still be owned by it even
  // though it is not shown.
  HWND host = owner.CreateHostWindow("owner", 272, 215, false, true);  // hidden, as during start-up
  struct Case {
    const wchar_t* title;
    const wchar_t* expectedTitle;
    const wchar_t* text;
    HWND owner;
  };
  // The empty title expects a title the toolkit fills in. The nullptr owners expect an unowned
  // box. Backslash, '&', '%', '?', Korean and characters outside the BMP check that the text
  // reaches the box unchanged.
  const Case cases[] = {
      {L"Steam仍在运行", L"Steam仍在运行", L"请先退出Steam!", host},
      {L"", L"提示：", L"无任何账户时请点击新建并正常登录一次!", host},
      {L"失败", L"失败", L"俓\\乗 & 100%", nullptr},
      {L"김민준?", L"김민준?", L"𠮷野家 Ace\U0001F600Pro?", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(G(c.expectedTitle));
    BoxSeen seen;
    // The watcher starts before MsgBox because MsgBox returns only after the box closes. seen is
    // written only by the watcher and read only after join, so it needs no other synchronisation.
    std::thread watcher([&] { seen = WatchMessageBox(c.expectedTitle); });
    MsgBox(c.owner, G(c.text), G(c.title), MessageIcon::Information);
    // join comes before any ASSERT: returning early while the thread is still joinable would call
    // std::terminate.
    watcher.join();
    ASSERT_TRUE(seen.found);
    EXPECT_EQ(seen.text, c.text);
    EXPECT_EQ(seen.buttons, 1);
    // The single confirm button must carry the toolkit's own caption, not the system's default
    // text.
    EXPECT_EQ(seen.okText, L"确认");
    EXPECT_TRUE(seen.hasIcon);
    EXPECT_EQ(seen.owner, c.owner);
  }
  // The renaming hook is gone afterwards: another program's box keeps "OK".
  std::thread watcher([] {
    HWND box = FindDialog(L"plain");
    EXPECT_NE(TextOf(GetDlgItem(box, IDOK)), L"确认");
    PostMessageW(box, WM_COMMAND, IDOK, 0);
  });
  MessageBoxW(nullptr, L"x", L"plain", MB_OK);
  watcher.join();
  // The host came from CreateHostWindow, so it is released through the test support's DestroyHost.
  toolkit_test::DestroyHost(host);
}

// The question before a switch: two buttons, go on left of cancel, cancel the
// default; only go on answers true, whatever else closes the box answers false.
enum class Answer { GoOn, Cancel, Escape, Enter, CloseBox };

// Read from the two-button question before the watcher answers it. The button flags stay false
// when a button is missing.
struct QuestionSeen {
  bool found = false;
  std::wstring text;
  int buttons = 0;
  std::wstring goOnText, cancelText;
  bool goOnLeftOfCancel = false;
  bool cancelIsDefault = false;
  bool hasIcon = false;
  HWND owner = nullptr;
};

// Reads the layout first, then answers in the way the case asks. Every answer is posted, so the
// main thread's AskGoOn processes it inside its own modal loop.
QuestionSeen WatchQuestion(const std::wstring& title, Answer answer) {
  QuestionSeen seen;
  HWND box = FindDialog(title);
  if (!box) return seen;
  seen.found = true;
  seen.text = TextOf(GetDlgItem(box, 0xFFFF));
  HWND goOn = GetDlgItem(box, IDOK);
  HWND cancel = GetDlgItem(box, IDCANCEL);
  seen.goOnText = TextOf(goOn);
  seen.cancelText = TextOf(cancel);
  RECT goOnRect{}, cancelRect{};
  GetWindowRect(goOn, &goOnRect);
  GetWindowRect(cancel, &cancelRect);
  // Both buttons must exist, go on must end at or before cancel's left edge, and both must share a
  // top edge: the two sit side by side on one row.
  seen.goOnLeftOfCancel = goOn && cancel && goOnRect.right <= cancelRect.left && goOnRect.top == cancelRect.top;
  // Only BS_DEFPUSHBUTTON counts as default; a plain BS_PUSHBUTTON cancel fails the check.
  seen.cancelIsDefault = (GetWindowLongPtrW(cancel, GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
  seen.owner = GetWindow(box, GW_OWNER);
  CountChildren(box, &seen.buttons, &seen.hasIcon);
  switch (answer) {
    case Answer::GoOn: PostMessageW(goOn, BM_CLICK, 0, 0); break;
    case Answer::Cancel: PostMessageW(cancel, BM_CLICK, 0, 0); break;
    // Keys go to the button with the focus, the default one; the box's
    // dialog handling turns them into its commands.
    case Answer::Escape: PostMessageW(cancel, WM_KEYDOWN, VK_ESCAPE, 1); break;
    // Enter is sent to cancel, the focused default button, so it presses cancel and AskGoOn
    // returns false. It is not a second way to go on.
    case Answer::Enter: PostMessageW(cancel, WM_KEYDOWN, VK_RETURN, 1); break;
    // SC_CLOSE acts like the title bar's close button, which the box must treat as a refusal.
    case Answer::CloseBox: PostMessageW(box, WM_SYSCOMMAND, SC_CLOSE, 0); break;
  }
  return seen;
}

TEST(ToolkitAskGoOn, TwoButtonsAndOnlyGoOnGoesOn) {
  GlobalInit();
  Window owner;
  HWND host = owner.CreateHostWindow("owner", 272, 215, false, true);
  struct Case {
    const char* name;
    Answer answer;
    bool goesOn;
  };
  // Only GoOn is expected to return true. Enter returns false because cancel, not go on, is the
  // default button.
  const Case cases[] = {
      {"go on", Answer::GoOn, true},   {"cancel", Answer::Cancel, false},      {"escape", Answer::Escape, false},
      {"enter", Answer::Enter, false}, {"close box", Answer::CloseBox, false},
  };
  const wchar_t title[] = L"Steam可能不会自动登录";
  // The blank line between the two paragraphs must reach the box unchanged, since seen.text is
  // compared with this exact string.
  const wchar_t text[] = L"第一段。\n\n第二段。";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QuestionSeen seen;
    std::thread watcher([&] { seen = WatchQuestion(title, c.answer); });
    const bool goesOn = AskGoOn(host, G(text), G(title));
    watcher.join();
    ASSERT_TRUE(seen.found);
    // Every answer path closes the box. Only the result differs, and the layout checks below
    // repeat for each of the five cases.
    EXPECT_EQ(goesOn, c.goesOn);
    EXPECT_EQ(seen.text, text);
    EXPECT_EQ(seen.buttons, 2);
    EXPECT_EQ(seen.goOnText, L"继续");
    EXPECT_EQ(seen.cancelText, L"取消");
    EXPECT_TRUE(seen.goOnLeftOfCancel);
    EXPECT_TRUE(seen.cancelIsDefault);
    EXPECT_TRUE(seen.hasIcon);
    // The question must be owned by the host passed in, unlike the input box, which has no owner.
    EXPECT_EQ(seen.owner, host);
  }
  toolkit_test::DestroyHost(host);
}

// Shared by both input-box tests; FindDialog locates the prompt by kTitle, so every prompt opened
// here must use it.
const wchar_t kPrompt[] = L"请输入用于快速切换的Steam帐号-->正常登入Steam-->正常退出-->再次运行本程序";
const wchar_t kTitle[] = L"输入Steam帐号";

enum class Action { Confirm, Enter, Cancel, CloseBox, Escape };

// Read from the input box before the action. owner starts as a non-null sentinel, so the later
// check for nullptr passes only if GetWindow really returned no owner.
struct PromptSeen {
  bool found = false;
  std::wstring prompt;
  bool promptSunken = false;
  std::wstring initial;
  std::wstring okText, cancelText;
  bool okIsDefault = false;
  HWND owner = reinterpret_cast<HWND>(1);
  // Not a rectangle: right and bottom hold the client size minus the 252 by 92 dialog units
  // converted to pixels, so both are zero when the size matches.
  RECT dialogUnits{};
};

PromptSeen WatchPrompt(Action action, const wchar_t* typed) {
  PromptSeen seen;
  HWND dialog = FindDialog(kTitle);
  if (!dialog) return seen;
  seen.found = true;
  HWND prompt = GetDlgItem(dialog, kInputBoxPromptId);
  HWND edit = GetDlgItem(dialog, kInputBoxEditId);
  seen.prompt = TextOf(prompt);
  seen.promptSunken = (GetWindowLongPtrW(prompt, GWL_STYLE) & SS_SUNKEN) != 0;
  seen.initial = TextOf(edit);
  seen.okText = TextOf(GetDlgItem(dialog, IDOK));
  seen.cancelText = TextOf(GetDlgItem(dialog, IDCANCEL));
  seen.okIsDefault = (GetWindowLongPtrW(GetDlgItem(dialog, IDOK), GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
  seen.owner = GetWindow(dialog, GW_OWNER);
  // MapDialogRect converts dialog units by the dialog's own font, so the expected size holds
  // whatever font and DPI the box uses.
  RECT units{0, 0, 252, 92};
  MapDialogRect(dialog, &units);
  RECT client{};
  GetClientRect(dialog, &client);
  seen.dialogUnits = {0, 0, client.right - units.right, client.bottom - units.bottom};
  // Sent, not posted, so the edit already holds the typed text before the posted action below is
  // processed. A null typed leaves the initial text in place.
  if (typed) SendMessageW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(typed));
  switch (action) {
    case Action::Confirm: PostMessageW(GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0); break;
    // Enter goes to the edit, which has the focus; the dialog's handling turns it into the default
    // OK command.
    case Action::Enter: PostMessageW(edit, WM_KEYDOWN, VK_RETURN, 1); break;
    case Action::Escape: PostMessageW(edit, WM_KEYDOWN, VK_ESCAPE, 1); break;
    case Action::Cancel: PostMessageW(GetDlgItem(dialog, IDCANCEL), BM_CLICK, 0, 0); break;
    case Action::CloseBox: PostMessageW(dialog, WM_SYSCOMMAND, SC_CLOSE, 0); break;
  }
  return seen;
}

TEST(ToolkitInputBox, ReturnsTheTextOnlyWhenConfirmed) {
  GlobalInit();
  struct Case {
    const char* name;
    Action action;
    const wchar_t* initial;
    const wchar_t* typed;  // null: leave the edit box as it is
    const wchar_t* expected;
  };
  // Confirm and Enter return the edit's text exactly: blanks are not trimmed, and an untouched
  // edit returns its initial text. Cancel, the close box and Esc return an empty string even after
  // text was typed.
  const Case cases[] = {
      {"typed and confirmed", Action::Confirm, L"", L"steam_user01", L"steam_user01"},
      {"Enter confirms", Action::Enter, L"", L"张三俓", L"张三俓"},
      {"any script, question mark kept", Action::Confirm, L"", L"who? 김 𠮷\U0001F600", L"who? 김 𠮷\U0001F600"},
      {"blanks are an answer", Action::Confirm, L"", L"   ", L"   "},
      {"nothing typed", Action::Confirm, L"", nullptr, L""},
      {"initial text kept", Action::Confirm, L"preset", nullptr, L"preset"},
      {"cancel", Action::Cancel, L"", L"typed", L""},
      {"close box", Action::CloseBox, L"", L"typed", L""},
      {"Esc", Action::Escape, L"", L"typed", L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PromptSeen seen;
    std::thread watcher([&] { seen = WatchPrompt(c.action, c.typed); });
    // InputBox takes no owner argument, and the checks below expect the dialog to have none.
    const std::string answer = InputBox(G(kPrompt), G(kTitle), G(c.initial));
    watcher.join();
    ASSERT_TRUE(seen.found);
    EXPECT_EQ(answer, G(c.expected));
    // The edit starts with the initial text passed to InputBox, checked before the watcher
    // overwrote it.
    EXPECT_EQ(seen.initial, c.initial);
    EXPECT_EQ(seen.prompt, kPrompt);
    EXPECT_TRUE(seen.promptSunken);
    EXPECT_EQ(seen.okText, L"确认输入(&O)");
    EXPECT_EQ(seen.cancelText, L"取消(&C)");
    EXPECT_TRUE(seen.okIsDefault);
    EXPECT_EQ(seen.owner, nullptr);
    // 252 by 92 dialog units is the prompt's client size; a zero difference in each direction
    // means an exact match.
    EXPECT_EQ(seen.dialogUnits.right, 0) << "252 dialog units wide";
    EXPECT_EQ(seen.dialogUnits.bottom, 0) << "92 dialog units high";
  }
}

// While the prompt is open, the program's window keeps working.
TEST(ToolkitInputBox, MainWindowStaysUsableMeanwhile) {
  GlobalInit();
  Window window;
  // The host is shown below, unlike in the other dialog tests, so the check that it stays enabled
  // has meaning.
  HWND host = window.CreateHostWindow("main", 272, 215, false, true);
  Button button;
  button.Create(host, {.x = 10, .y = 40, .width = 60, .height = 30, .text = "b", .id = kAboutButtonId});
  // The click handler runs on the main thread inside InputBox's loop while the watcher polls the
  // counter, so it is atomic.
  std::atomic<int> clicks{0};
  auto count = [&clicks] { ++clicks; };
  button.OnClick(count);
  window.Show(Animation::None);
  std::atomic<bool> enabled{false};
  std::thread watcher([&] {
    HWND dialog = FindDialog(kTitle);
    // The host is read while the prompt is open; the test expects it to stay enabled, not disabled
    // as a modal box would leave it.
    enabled = IsWindowEnabled(host) != FALSE;
    // The posted click is processed by the main thread, which at this point is running only the
    // prompt's message loop.
    PostMessageW(button.Handle(), BM_CLICK, 0, 0);
    // Waits up to 2 s for the click to be counted before cancelling, so the prompt does not end
    // before the click is processed.
    for (int i = 0; i < 200 && clicks == 0; ++i) Sleep(10);
    PostMessageW(GetDlgItem(dialog, IDCANCEL), BM_CLICK, 0, 0);
  });
  // Cancel ends the prompt with an empty answer.
  EXPECT_EQ(InputBox(G(kPrompt), G(kTitle), ""), "");
  watcher.join();
  EXPECT_TRUE(enabled);
  // Exactly one: the click ran once, through the prompt's loop, and not again after it.
  EXPECT_EQ(clicks, 1) << "the click ran inside the prompt's own loop";
  // The host goes through the test support first, then the button and window objects release their
  // state.
  toolkit_test::DestroyHost(host);
  button.Destroy();
  window.Destroy();
}

}  // namespace
