/*
 * Opens the fingerprint enrolment window for a person, or tells the operator it is unavailable;
 * otherwise prepares it, hides the button bar, shows it and closes the client window.
 */
#include "core/funcoesimpressaodigital.h"

#include "core/consultas.h"
#include "core/janelas.h"
#include "core/plataforma.h"

namespace funcoesimpressaodigital {

void capturaimpressaodigital(const QString& nome, const QString& codigo, bool operador) {
  QWidget* janela = janelas::janela<JanelaCapturaImpressao>();
  auto* captura = qobject_cast<JanelaCapturaImpressao*>(janela);
  if (!captura) {
    plataforma().mensagem(textoindisponivel(), Icone::Informacao);
    return;
  }
  // Prepared before it shows, since its reader starts when it shows.
  captura->preparacaptura(nome, codigo, operador);
  janelas::mostrabarrabotoes(false);
  janelas::mostra(janela);
  janelas::fecha<JanelaClientes>();
}

}  // namespace funcoesimpressaodigital
