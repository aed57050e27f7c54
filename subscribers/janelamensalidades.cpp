// The controls and steps the pages of the subscriber window share.
#include "subscribers/janelamensalidades.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "core/banco.h"
#include "core/consultas.h"
#include "core/datas.h"
#include "core/funcoescadastro.h"
#include "core/funcoeslocaliza.h"
#include "core/janelas.h"
#include "core/plataforma.h"
#include "core/protegido.h"
#include "subscribers/frmcadastromensalidades.h"
#include "subscribers/funcoescadastromensalidades.h"

namespace janelamensalidades {

QTreeWidget* lista(const QString& nome, const QStringList& colunas, QWidget* pai) {
  auto* t = new QTreeWidget(pai);
  t->setObjectName(nome);
  t->setHeaderLabels(colunas);
  t->setRootIsDecorated(false);
  t->setSelectionMode(QAbstractItemView::SingleSelection);
  t->setAllColumnsShowFocus(true);
  t->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
  t->header()->setStretchLastSection(true);
  return t;
}

void corfundo(QWidget* w, const QColor& cor) {
  w->setStyleSheet(cor.isValid() ? QStringLiteral("background-color: %1;").arg(cor.name()) : QString());
}

void recusa(const ErroBanco& e) {
  const QString t = e.texto();
  const bool aviso = t.startsWith(QStringLiteral("Já")) || t.startsWith(QStringLiteral("Registro não")) ||
                     t.startsWith(QStringLiteral("Não existe")) || t.startsWith(QStringLiteral("A mensalidade"));
  plataforma().mensagem(t, aviso ? Icone::Exclamacao : Icone::Informacao);
}

void aplicacorbusca(const funcoescadastroclientes::NomeCliente& n, QLineEdit* codigo, QLineEdit* nome) {
  using Cor = funcoescadastroclientes::NomeCliente::Cor;
  if (n.cor == Cor::Inalterada) return;
  const QColor cor = n.cor == Cor::Azul ? QColor(128, 128, 255) : QColor();
  corfundo(codigo, cor);
  corfundo(nome, cor);
}

void mostracliente(const QString& codigo) {
  if (!consultas::acesso().permite(janelas::nomede<JanelaClientes>())) return;
  QWidget* w = janelas::janela<JanelaClientes>();
  auto* clientes = qobject_cast<JanelaClientes*>(w);
  if (!clientes) {
    plataforma().mensagem(textoindisponivel(), Icone::Informacao);
    return;
  }
  janelas::mostra(w);
  clientes->mostracliente(codigo);
}

namespace {

// Writes a control's text as the operator would type it: its change
// handling runs when the text differs.
void escreve(QWidget* janela, const char* controle, const QString& texto) {
  if (QWidget* w = janela->findChild<QWidget*>(QLatin1String(controle))) w->setProperty("text", texto);
}

}  // namespace

bool painelrecebimento(QWidget* janela, const consultaslocaliza::Escolhida& escolhida) {
  if (!janela) return true;
  namespace fm = funcoescadastromensalidades;
  std::optional<fm::Mensalidade> contrato;
  const bool mostrou = funcoeslocaliza::mostraescolhido([&] {
    contrato = fm::carregamensalidadeescolhida(escolhida);
    return contrato.has_value();
  });
  if (!mostrou) return false;
  if (auto* f = qobject_cast<Frmcadastromensalidades*>(janela)) {
    protegido([&] { f->mostracontratopainel(*contrato); });
    return true;
  }
  // Another window offering the panel's controls: they are written as the
  // operator would write them.
  const QString codigo = contrato->codigo;
  // The panel shows a contract when its client box changes: cleared first,
  // another contract of the client shown before shows too.
  escreve(janela, "txtcodigocliente2", QString());
  escreve(janela, "lblcodigomensalidade", codigo);
  const QString cliente = fm::clientedocontrato(contrato);
  if (auto* caixa = janela->findChild<QLineEdit*>(QStringLiteral("txtcodigocliente2"))) {
    // A client code longer than the box is written whole, for the receipt.
    const funcoesgerais::TextosInteiros inteiro(QList<QLineEdit*>{caixa});
    escreve(janela, "txtcodigocliente2", cliente);
  } else {
    escreve(janela, "txtcodigocliente2", cliente);
  }
  const QString placa = fm::placadocontrato(contrato);
  if (auto* m = qobject_cast<JanelaMensalidades*>(janela)) m->listarpagamentos(cliente, placa);
  consultas::mensalistas().coloremesespagos(janela, datas::hoje().year());
  return true;
}

}  // namespace janelamensalidades
