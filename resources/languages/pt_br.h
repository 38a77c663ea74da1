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
    .newButtonWidth = 40,
    .aboutButtonWidth = 48,
    .lastLoginLabelWidth = 160,
    .switchCheckTitle = "O Steam pode não iniciar a sessão sozinho",
    .needsPasswordText =
        "O Steam não tem um login salvo desta conta e vai pedir a senha. Marque “Lembre-me” ao entrar.",
    .showsPickerText =
        "O Steam está configurado para perguntar qual conta usar sempre que for iniciado, então vai parar na lista de contas. Escolha esta conta lá.",
    .asksOfflineText =
        "Esta conta está configurada para iniciar off-line, então o Steam vai perguntar antes. Para evitar, escolha Steam > Ficar on-line.",
    .switchCheckGoOn = "Continuar",
    .switchCheckCancel = "Cancelar",
    .unknownAccountText =
        "O Steam não tem um login salvo de “{}” (nenhuma conta com esse nome entrou neste PC) e vai pedir a senha. Confira o nome antes de continuar.",
    .accountOptionUsage =
        "Para trocar de conta por um atalho, abra o Qorvix com o nome da conta em primeiro lugar:\nqorvix --account NOME\nDepois podem vir opções de inicialização do Steam, por exemplo:\nqorvix --account NOME -applaunch 440",
};

}  // namespace languages
