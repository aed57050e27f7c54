/*
 * Registers the company record and settings windows with core/janelas, under the names they are
 * opened by.
 */
#include "tariffs/instalacao.h"

#include "core/janelas.h"
#include "tariffs/frmcadastroestacionamento.h"
#include "tariffs/frmconfiguracoes.h"

void instalatarifas() {
  janelas::registra<Frmcadastroestacionamento>(QStringLiteral("frmcadastroestacionamento"));
  janelas::registra<Frmconfiguracoes>(QStringLiteral("frmconfiguracoes"));
}
