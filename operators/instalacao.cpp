/*
 * Registers the sign-in and operator windows with janelas under their names, and offers the
 * sign-in window as JanelaSenha.
 */
#include "operators/instalacao.h"

#include "core/janelas.h"
#include "operators/frmcadastrooperadores.h"
#include "operators/frmsenha.h"

void instalaoperadores() {
  janelas::registra<Frmsenha>(QStringLiteral("frmsenha"));
  janelas::oferece<JanelaSenha>(QStringLiteral("frmsenha"));
  janelas::registra<Frmcadastrooperadores>(QStringLiteral("frmcadastrooperadores"));
}
