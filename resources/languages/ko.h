#pragma once
// Korean.
#include "resources/languages/ui_texts.h"

namespace languages {

inline constexpr UiTexts kKorean{
    .startButton = "시작",
    .newButton = "추가",
    .newButtonTip = "빠르게 전환할 계정 추가",
    .aboutButton = "정보",
    .accountSelectorName = "Steam 계정",
    .nicknamePrefix = "닉네임: ",
    .lastLoginPrefix = "마지막 로그인: ",
    .loginDateFormat = nullptr,
    .failedTitle = "실패",
    .steamFolderUnreadable = "Steam 폴더를 읽을 수 없습니다.",
    .loginFileUnusable = "계정 데이터를 읽을 수 없습니다 / 이 PC에 사용할 수 있는 계정이 없습니다.",
    .noAccountTitle = "계정 없음",
    .noAccountText = "아직 계정이 없습니다. [추가]를 클릭하고 Steam에 한 번 로그인하세요.",
    .stillRunningTitle = "Steam이 실행 중입니다",
    .stillRunningText = "먼저 Steam을 종료하세요.",
    .writeFailedTitle = "쓰기 실패",
    .startFailedTitle = "실행 실패",
    .startFailedText = "Steam을 실행할 수 없습니다. 직접 실행하세요.",
    .newAccountPrompt = "Steam 계정 이름 입력 --> 평소처럼 Steam에 로그인 --> Steam 종료 --> Qorvix 다시 실행",
    .newAccountTitle = "Steam 계정 입력",
    .inputBoxOk = "확인(&O)",
    .inputBoxCancel = "취소(&C)",
    .messageBoxTitle = "알림",
    .messageBoxOk = "확인",
    .newButtonWidth = 40,
    .aboutButtonWidth = 40,
    .lastLoginLabelWidth = 160,
    .switchCheckTitle = "Steam이 자동으로 로그인하지 않을 수 있습니다",
    .needsPasswordText =
        "이 계정의 로그인 정보가 Steam에 저장되어 있지 않아 비밀번호를 묻습니다. 로그인할 때 [로그인 정보 저장]을 선택하세요.",
    .showsPickerText =
        "Steam을 시작할 때마다 사용할 계정을 묻도록 설정되어 있어 계정 목록에서 멈춥니다. 목록에서 이 계정을 선택하세요.",
    .asksOfflineText =
        "이 계정은 오프라인으로 시작하도록 설정되어 있어 Steam이 먼저 묻습니다. 묻지 않게 하려면 Steam 메뉴에서 [온라인으로 전환]을 선택하세요.",
    .switchCheckGoOn = "계속",
    .switchCheckCancel = "취소",
    .unknownAccountText =
        "“{}” 계정의 로그인 정보가 Steam에 저장되어 있지 않아(이 PC에서 이 이름으로 로그인한 적이 없음) 비밀번호를 묻습니다. 계속하기 전에 계정 이름을 확인하세요.",
    .accountOptionUsage =
        "바로 가기에서 계정을 전환하려면 계정 이름을 맨 앞에 지정하여 Qorvix를 실행하세요.\nqorvix --account 계정이름\n그 뒤에 Steam 실행 옵션을 붙일 수 있습니다. 예:\nqorvix --account 계정이름 -applaunch 440",
};

}  // namespace languages
