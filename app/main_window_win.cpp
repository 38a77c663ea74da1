#include "app/main_window.h"

#include "app/program_state.h"
#include "catalogue/catalogue.h"
#include "platform/codec.h"
#include "platform/startup_marks.h"
#include "resources/resource_ids.h"
#include "switching/actions.h"

namespace {

// Texts are written in UTF-8 here and handed to the toolkit in GBK.
std::string Text(const char* utf8) { return Utf8ToGbk(utf8); }

void OnAccountSelected() { ShowAccountDetails(); }
void OnStartClicked() { SwitchAndLaunch(); }
void OnNewClicked() { LaunchNewAccount(); }
void OnAboutClicked() { OpenMakerPage(); }

}  // namespace

void BuildMainWindow() {
  ProgramState& state = State();
  state.mainWindowHandle = state.mainWindow.CreateHostWindow(Text("Qorvix V1.2"), 272, 215,
                                                             /*sizable=*/false, /*inTaskbar=*/true);
  StartupMark("host window created");
  state.mainWindow.BindWindow(state.mainWindowHandle, 0xFFFEFE,
                              kCaptionText | kCaptionClose | kCaptionMinimize, 255, /*blurBehind=*/false);
  StartupMark("host window skinned");

  // Created in tab order: selector, start, new, about (labels are no tab stops).
  state.accountSelector.Create(state.mainWindow.Handle(), 30, 40, 180, 20, kAccountSelectorId);
  StartupMark("selector created");
  state.nicknameLabel.Create(state.mainWindow.Handle(), 30, 70, 200, 20, Text("用户昵称: "), 0,
                             kNicknameLabelId);
  state.lastLoginLabel.Create(state.mainWindow.Handle(), 30, 100, 160, 20, Text("上次登入: "), 0,
                              kLastLoginLabelId);
  StartupMark("labels created");

  state.startButton.Create(state.mainWindow.Handle(), 28, 130, 80, 40, Text("启动"), kStartButtonId);
  state.startButton.Icon(IDI_START_BUTTON);
  state.startButton.OnClick(OnStartClicked);
  StartupMark("start button created");

  state.newButton.Create(state.mainWindow.Handle(), 122, 130, 40, 40, Text("新建"), kNewButtonId);
  state.newButton.Tips(Text("新建用于快速切换的账户"));
  state.newButton.OnClick(OnNewClicked);

  state.aboutButton.Create(state.mainWindow.Handle(), 172, 130, 40, 40, Text("关于"), kAboutButtonId);
  state.aboutButton.OnClick(OnAboutClicked);

  state.accountSelector.OnSelChange(OnAccountSelected);
}
