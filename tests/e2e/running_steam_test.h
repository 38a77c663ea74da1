#pragma once
// What the cases that switch beside a running Steam set up and clear away
// alike: a Steam folder for the stand-in, a home folder for qorvix.exe, the
// stand-in's log, and Steam's folder under the user's local application data
// (made when it was not there, removed again then) with no local.vdf in it.
// Afterwards both programs and every steam.exe are ended, and Steam's key and
// local.vdf are gone.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "platform/read_only_file_win.h"
#include "tests/e2e/driver.h"

namespace e2e {

template <typename Case>
class RunningSteamTest : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    localFolder_ = LocalAppDataFolder() + L"\\Steam";
    madeLocalFolder_ = CreateDirectoryW(localFolder_.c_str(), nullptr) != FALSE;
    localVdf_ = localFolder_ + L"\\local.vdf";
    DeleteFileW(localVdf_.c_str());
  }
  void TearDown() override {
    app_.Kill();
    steam_.Kill();
    KillProcessesNamed(L"steam.exe");
    DeleteSteamKey();
    DeleteFileW(localVdf_.c_str());
    if (madeLocalFolder_) RemoveDirectoryW(localFolder_.c_str());
  }

  SteamFolder folder_;
  SteamFolder qorvixHome_;
  StandInLog log_;
  Process steam_, app_;
  std::wstring localFolder_, localVdf_;
  bool madeLocalFolder_ = false;
};

}  // namespace e2e
