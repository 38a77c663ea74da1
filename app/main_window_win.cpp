#include "app/main_window.h"

#include "app/actions.h"
#include "app/main_window_layout.h"
#include "app/program_state.h"
#include "catalogue/catalogue.h"
#include "platform/display_language.h"
#include "platform/startup_marks.h"
#include "resources/control_ids.h"
#include "resources/resource_ids.h"
#include "resources/texts.h"
#include "switching/about_link.h"

namespace {

void ShowSelectedAccountDetails() {
  ProgramState& state = State();
  ShowAccountDetails(state.accountTable, AccountControlsOf(state));
}

}  // namespace

void BuildMainWindow() {
  ProgramState& state = State();
  const UiTexts& texts = CurrentTexts();
  const MainWindowLayout layout = LayOutMainWindow(texts);
  state.mainWindowHandle =
      state.mainWindow.CreateHostWindow(texts::kWindowTitle, MainWindowLayout::kWidth, MainWindowLayout::kHeight,
                                        /*sizable=*/false, /*inTaskbar=*/true);
  StartupMark("host window created");
  state.mainWindow.BindWindow(state.mainWindowHandle, 0xFFFEFE,
                              caption::kText | caption::kClose | caption::kMinimize, 255);
  StartupMark("host window skinned");

  const HWND host = state.mainWindow.Handle();
  const auto create = [host](auto& control, const caption::Rect& r, auto... rest) {
    control.Create(host, r.left, r.top, r.Width(), r.Height(), rest...);
  };
  // Created in tab order: selector, start, new, about (labels are no tab stops).
  create(state.accountSelector, layout.selector, kAccountSelectorId);
  StartupMark("selector created");
  state.accountSelector.AccessibleName(texts.accountSelectorName);
  create(state.nicknameLabel, layout.nicknameLabel, texts.nicknamePrefix, 0, kNicknameLabelId);
  create(state.lastLoginLabel, layout.lastLoginLabel, texts.lastLoginPrefix, 0, kLastLoginLabelId);
  StartupMark("labels created");

  create(state.startButton, layout.startButton, texts.startButton, kStartButtonId);
  SetDefaultButton(state.startButton);
  state.startButton.Icon(IDI_START_BUTTON);
  state.startButton.OnClick(SwitchAndLaunch);
  StartupMark("start button created");

  create(state.newButton, layout.newButton, texts.newButton, kNewButtonId);
  state.newButton.Tips(texts.newButtonTip);
  state.newButton.OnClick(LaunchNewAccount);

  create(state.aboutButton, layout.aboutButton, texts.aboutButton, kAboutButtonId);
  state.aboutButton.OnClick(OpenMakerPage);

  state.accountSelector.OnSelChange(ShowSelectedAccountDetails);
}
