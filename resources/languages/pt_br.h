#pragma once
// Portuguese, in Brazilian wording.
#include "resources/languages/ui_texts.h"

namespace languages {

inline constexpr UiTexts kPortuguese{
    .startButton = "Iniciar",
    .newButton = "Nova",
    .newButtonTip = "Adicionar uma conta para troca rápida",
    .aboutButton = "Sobre",
    .accountSelectorName = "Conta Steam",
    .nicknamePrefix = "Nome do perfil: ",
    .lastLoginPrefix = "Último acesso: ",
    .loginDateFormat = nullptr,
    .failedTitle = "Falha",
    .steamFolderUnreadable = "Não foi possível ler a pasta do Steam.",
    .loginFileUnusable = "Não foi possível ler os dados das contas / Nenhuma conta utilizável neste computador.",
    .noAccountTitle = "Nenhuma conta",
    .noAccountText = "Ainda não há contas: clique em Nova e entre no Steam uma vez.",
    .stillRunningTitle = "O Steam ainda está em execução",
    .stillRunningText = "Saia do Steam primeiro.",
    .writeFailedTitle = "Falha ao gravar",
    .writeFailedText =
        "Não foi possível gravar a conta no Registro. Verifique se um software de segurança está "
        "bloqueando ou tente novamente.",
    .startFailedTitle = "Falha ao iniciar",
    .startFailedText = "Não foi possível iniciar o Steam. Inicie-o manualmente.",
    .newAccountPrompt =
        "Digite o nome de usuário Steam --> entre no Steam normalmente --> saia do Steam --> "
        "execute o Qorvix de novo",
    .newAccountTitle = "Conta Steam",
    .inputBoxOk = "&OK",
    .inputBoxCancel = "&Cancelar",
    .messageBoxTitle = "Aviso",
    .messageBoxOk = "OK",
    .windowFailure = "O Qorvix não pode criar sua janela e será fechado.",
    .minimizeButtonName = "Minimizar",
    .maximizeButtonName = "Maximizar",
    .restoreButtonName = "Restaurar",
    .closeButtonName = "Fechar",
    .pressAction = "Pressionar",
    .windowFont = "Segoe UI",
    .inputBoxFont = "Segoe UI",
    .newButtonWidth = 40,
    .aboutButtonWidth = 48,
    .lastLoginLabelWidth = 160,
};

}  // namespace languages
