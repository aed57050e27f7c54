#include "core/encerramento.h"

#include <QApplication>
#include <QList>
#include <QPointer>
#include <QWidget>

#include "core/banco.h"
#include "core/plataforma.h"

namespace encerramento {

namespace {
struct Passo {
  QPointer<QObject> dono;
  std::function<void()> acao;
};
QList<Passo>& passos() {
  static QList<Passo> p;
  return p;
}
bool g_andamento = false;
}  // namespace

void aoencerrar(QObject* dono, std::function<void()> passo) {
  if (!dono || !passo) return;
  passos().removeIf([](const Passo& p) { return p.dono.isNull(); });
  passos().append({dono, std::move(passo)});
}

bool emandamento() { return g_andamento; }

void fecha() {
  if (g_andamento) return;
  g_andamento = true;
  const QList<Passo> lista = passos();
  for (const Passo& p : lista)
    if (p.dono) p.acao();
  if (qApp) {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      QPointer<QWidget> janela(w);
      if (janela && janela->isWindow() && janela->isVisible()) janela->close();
    }
  }
  funcoesconexao::fechaconexoes();
  g_andamento = false;
}

void encerra(int codigo) {
  if (g_andamento) return;
  fecha();
  plataforma().encerraPrograma(codigo);
}

}  // namespace encerramento
