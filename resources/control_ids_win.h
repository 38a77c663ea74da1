#pragma once
// The main window's control ids: fixed, so that tests (and screen readers'
// scripts) can find the controls.

enum ControlId : int {
  kAccountSelectorId = 1001,
  kNicknameLabelId = 1002,
  kLastLoginLabelId = 1003,
  kStartButtonId = 1004,
  kNewButtonId = 1005,
  kAboutButtonId = 1006,
};
