#include "app/main_window.h"

#include "app/program_state.h"
#include "catalogue/catalogue.h"
#include "platform/startup_marks.h"
#include "resources/resource_ids.h"
#include "resources/texts.h"
#include "switching/actions.h"

void BuildMainWindow() {
  ProgramState& state = State();
  state.mainWindowHandle = state.mainWindow.CreateHostWindow(texts::kWindowTitle, 272, 215,
                                                             /*sizable=*/false, /*inTaskbar=*/true);
  StartupMark("host window created");
  state.mainWindow.BindWindow(state.mainWindowHandle, 0xFFFEFE,
                              caption::kText | caption::kClose | caption::kMinimize, 255, /*blurBehind=*/false);
  StartupMark("host window skinned");

  // Created in tab order: selector, start, new, about (labels are no tab stops).
  state.accountSelector.Create(state.mainWindow.Handle(), 30, 40, 180, 20, kAccountSelectorId);
  StartupMark("selector created");
  state.accountSelector.AccessibleName(texts::kAccountSelectorName);
  state.nicknameLabel.Create(state.mainWindow.Handle(), 30, 70, 200, 20, texts::kNicknamePrefix, 0,
                             kNicknameLabelId);
  state.lastLoginLabel.Create(state.mainWindow.Handle(), 30, 100, 160, 20, texts::kLastLoginPrefix, 0,
                              kLastLoginLabelId);
  StartupMark("labels created");

  state.startButton.Create(state.mainWindow.Handle(), 28, 130, 80, 40, texts::kStartButton, kStartButtonId);
  state.startButton.Icon(IDI_START_BUTTON);
  state.startButton.OnClick(SwitchAndLaunch);
  StartupMark("start button created");

  state.newButton.Create(state.mainWindow.Handle(), 122, 130, 40, 40, texts::kNewButton, kNewButtonId);
  state.newButton.Tips(texts::kNewButtonTip);
  state.newButton.OnClick(LaunchNewAccount);

  state.aboutButton.Create(state.mainWindow.Handle(), 172, 130, 40, 40, texts::kAboutButton, kAboutButtonId);
  state.aboutButton.OnClick(OpenMakerPage);

  state.accountSelector.OnSelChange(ShowAccountDetails);
}
