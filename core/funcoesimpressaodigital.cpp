#include "core/funcoesimpressaodigital.h"

#include <QLabel>

#include "core/consultas.h"
#include "core/janelas.h"
#include "core/plataforma.h"

namespace funcoesimpressaodigital {

void capturaimpressaodigital(const QString& nome, const QString& codigo, bool operador) {
  QWidget* captura = janelas::instancia(QStringLiteral("frmcapturaimpressao"));
  if (!captura) {
    plataforma().mensagem(textoindisponivel(), Icone::Informacao);
    return;
  }
  if (auto* l = captura->findChild<QLabel*>(QStringLiteral("lblnome"))) l->setText(nome);
  if (auto* l = captura->findChild<QLabel*>(QStringLiteral("lblcodigo"))) l->setText(codigo);
  captura->setProperty("operador", operador);
  janelas::mostrabarrabotoes(false);
  janelas::mostra(captura);
  janelas::fecha(QStringLiteral("frmcadastroclientes"));
}

}  // namespace funcoesimpressaodigital
