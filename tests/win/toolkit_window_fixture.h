#pragma once
// The main window as the program builds it, for the toolkit's Wine tests of
// the window, its high-contrast look and what screen readers read of it.
#include <windows.h>

#include <gtest/gtest.h>

#include "resources/control_ids_win.h"
#include "tests/win/toolkit_test_support.h"
#include "toolkit/toolkit_win.h"

namespace toolkit_test {

// A handler with a context: counts into the int it is given.
inline void Count(void* counter) { ++*static_cast<int*>(counter); }

// The main window as the program builds it.
class ToolkitWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    GlobalInit();
    ASSERT_TRUE(Init("微软雅黑", 12));
    host_ = window_.CreateHostWindow("Qorvix V1.2", 272, 215, false, true);
    ASSERT_NE(host_, nullptr);
    window_.BindWindow(host_, 0xFFFEFE, 0x16, 255);
    const HWND host = window_.Handle();
    selector_.Create(host, {.x = 30, .y = 40, .width = 180, .height = 20, .id = kAccountSelectorId});
    nickname_.Create(host,
                     {.x = 30, .y = 70, .width = 200, .height = 20, .text = "用户昵称: ", .id = kNicknameLabelId});
    lastLogin_.Create(
        host, {.x = 30, .y = 100, .width = 160, .height = 20, .text = "上次登入: ", .id = kLastLoginLabelId});
    start_.Create(host, {.x = 28, .y = 130, .width = 80, .height = 40, .text = "启动", .id = kStartButtonId});
    window_.SetDefaultButton(start_);
    start_.OnClick({Count, &startClicks_});
    new_.Create(host, {.x = 122, .y = 130, .width = 40, .height = 40, .text = "新建", .id = kNewButtonId});
    new_.Tips("新建用于快速切换的账户");
    new_.OnClick({Count, &newClicks_});
    about_.Create(host, {.x = 172, .y = 130, .width = 40, .height = 40, .text = "关于", .id = kAboutButtonId});
    about_.OnClick({Count, &aboutClicks_});
    selector_.OnSelChange({Count, &selChanges_});
  }
  void TearDown() override {
    if (IsWindow(host_)) DestroyWindow(host_);
    PumpFor(20);
    selector_.Destroy();
    nickname_.Destroy();
    lastLogin_.Destroy();
    start_.Destroy();
    new_.Destroy();
    about_.Destroy();
    window_.Destroy();
  }
  void ShowAndSettle() {
    window_.Show(Animation::FadeIn);
    PumpFor(300);
  }
  // Client coordinates to the screen coordinates WM_NCHITTEST takes.
  LRESULT HitTest(int x, int y) {
    POINT p{x, y};
    ClientToScreen(host_, &p);
    return SendMessageW(host_, WM_NCHITTEST, 0, MAKELPARAM(p.x, p.y));
  }
  void Click(int x, int y, int releaseX, int releaseY) {
    PostMessageW(host_, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    PostMessageW(host_, WM_LBUTTONUP, 0, MAKELPARAM(releaseX, releaseY));
    PumpFor(60);
  }
  RECT ClientRectOf(HWND control) {
    RECT r{};
    GetWindowRect(control, &r);
    MapWindowPoints(nullptr, host_, reinterpret_cast<POINT*>(&r), 2);
    return r;
  }

  Window window_;
  HWND host_ = nullptr;
  ComboBox selector_;
  Label nickname_, lastLogin_;
  Button start_, new_, about_;
  // What the controls' handlers counted.
  int selChanges_ = 0, startClicks_ = 0, newClicks_ = 0, aboutClicks_ = 0;
};

}  // namespace toolkit_test
