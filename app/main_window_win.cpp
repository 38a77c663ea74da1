#include "app/main_window_win.h"

#include <cstdint>

#include "app/actions_win.h"
#include "switching/switch_sequence.h"
#include "app/main_window_layout.h"
#include "app/program_state_win.h"
#include "app/account_controls_win.h"
#include "platform/display_language.h"
#include "platform/startup_marks_win.h"
#include "resources/control_ids_win.h"
#include "resources/resource_ids_win.h"
#include "resources/texts.h"
#include "app/about_link_win.h"

namespace {

// The skin: near-white background (red in the low byte), fully opaque.
constexpr std::uint32_t kBackground = 0xFFFEFE;
constexpr std::uint8_t kOpaque = 255;

void ShowSelectedAccountDetails(void* state) {
  ProgramState& program = *static_cast<ProgramState*>(state);
  ShowAccountDetails(program.accountTable, AccountControlsOf(program));
}

void SwitchToSelected(void* services) { SwitchToSelectedAccount(*static_cast<ProgramServices*>(services)); }

void SwitchToNew(void* services) { SwitchToNewAccount(*static_cast<ProgramServices*>(services)); }

}  // namespace

void BuildMainWindow(ProgramState& state, ProgramServices& services) {
  const UiTexts& texts = CurrentTexts();
  const MainWindowLayout layout = LayOutMainWindow(texts);
  state.mainWindowHandle =
      state.mainWindow.CreateHostWindow(texts::kWindowTitle, MainWindowLayout::kWidth, MainWindowLayout::kHeight,
                                        /*sizable=*/false, /*inTaskbar=*/true);
  StartupMark("host window created");
  state.mainWindow.BindWindow(state.mainWindowHandle, kBackground,
                              caption::kText | caption::kClose | caption::kMinimize, kOpaque);
  StartupMark("host window skinned");

  const HWND host = state.mainWindow.Handle();
  // Each control with its arguments, at its place in the layout.
  const auto create = [host](auto& control, const caption::Rect& r, auto args) {
    args.x = r.left;
    args.y = r.top;
    args.width = r.Width();
    args.height = r.Height();
    control.Create(host, args);
  };
  // Created in tab order: selector, start, new, about (labels are no tab stops).
  create(state.accountSelector, layout.selector, ComboBoxArgs{.id = kAccountSelectorId});
  StartupMark("selector created");
  state.accountSelector.AccessibleName(texts.accountSelectorName);
  create(state.nicknameLabel, layout.nicknameLabel, LabelArgs{.text = texts.nicknamePrefix, .id = kNicknameLabelId});
  create(state.lastLoginLabel, layout.lastLoginLabel,
         LabelArgs{.text = texts.lastLoginPrefix, .id = kLastLoginLabelId});
  StartupMark("labels created");

  create(state.startButton, layout.startButton, ButtonArgs{.text = texts.startButton, .id = kStartButtonId});
  state.mainWindow.SetDefaultButton(state.startButton);
  state.startButton.Icon(IDI_START_BUTTON);
  state.startButton.OnClick({SwitchToSelected, &services});
  StartupMark("start button created");

  create(state.newButton, layout.newButton, ButtonArgs{.text = texts.newButton, .id = kNewButtonId});
  state.newButton.Tips(texts.newButtonTip);
  state.newButton.OnClick({SwitchToNew, &services});

  create(state.aboutButton, layout.aboutButton, ButtonArgs{.text = texts.aboutButton, .id = kAboutButtonId});
  state.aboutButton.OnClick(OpenMakerPage);

  state.accountSelector.OnSelChange({ShowSelectedAccountDetails, &state});
}
