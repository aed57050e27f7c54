// The reversal panel of the subscriber window, the per-client payment report
// and the contract document.
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "clients/clientes.h"
#include "core/cadastro.h"
#include "core/datas.h"
#include "core/frmfolhaderelatorio.h"
#include "core/funcoescadastro.h"
#include "core/funcoesrecibo.h"
#include "core/funcoesrelatorio.h"
#include "core/gerais.h"
#include "core/janelas.h"
#include "core/plataforma.h"
#include "core/protegido.h"
#include "core/rtf.h"
#include "operators/funcoesacesso.h"
#include "subscribers/frmcadastromensalidades.h"
#include "subscribers/funcoescadastromensalidades.h"
#include "subscribers/janelamensalidades.h"

namespace fm = funcoescadastromensalidades;
using namespace janelamensalidades;

// Builds the reversal panel inside Frameprincipal: a bold client code and name, the list of
// received payments and a button row. The panel is only filled and shown by
// mensalidadesrecebidasdocliente().
void Frmcadastromensalidades::montaestorno() {
  Framemensalidadesrecebidas =
      quadro(QStringLiteral("Framemensalidadesrecebidas"), QStringLiteral("Mensalidades Recebidas"), Frameprincipal);
  auto* v = new QVBoxLayout(Framemensalidadesrecebidas);
  v->addWidget(
      rotulo(QStringLiteral("Pagamentos de Mensalidades realizados pelo Cliente:"), Framemensalidadesrecebidas));
  auto* cliente = new QHBoxLayout;
  lblcodigocliente = rotulo(QString(), Framemensalidadesrecebidas, QStringLiteral("lblcodigocliente"));
  lblcodigocliente->setMinimumWidth(60);
  lblnomecliente = rotulo(QString(), Framemensalidadesrecebidas, QStringLiteral("lblnomecliente"));
  QFont negrito = lblnomecliente->font();
  negrito.setBold(true);
  lblcodigocliente->setFont(negrito);
  lblnomecliente->setFont(negrito);
  cliente->addWidget(lblcodigocliente);
  cliente->addWidget(lblnomecliente, 1);
  v->addLayout(cliente);
  listamensalidades = lista(QStringLiteral("listamensalidades"),
                            {QStringLiteral("datamodificada"), QStringLiteral("codigo"),
                             QStringLiteral("Data do Pagamento"), QStringLiteral("Placa"),
                             QStringLiteral("Valor Pago R$"), QStringLiteral("Mês Ref."), QStringLiteral("Ano Ref.")},
                            Framemensalidadesrecebidas);
  // Column 0 holds the payment's key text and, under Qt::UserRole, the whole payment the row was
  // built from. Hiding it keeps the key out of view while the reversal can still read it.
  listamensalidades->setColumnHidden(0, true);
  v->addWidget(listamensalidades, 1);
  auto* botoes = new QHBoxLayout;
  txtano = caixa(QStringLiteral("txtano"), Framemensalidadesrecebidas, 4);
  txtano->setMaximumWidth(60);
  cmdestornamensalidade =
      botaonovo(QStringLiteral("cmdestornamensalidade"), QStringLiteral("&Estornar Baixa"), Framemensalidadesrecebidas);
  // The button stays disabled until listamensalidades_Click() finds a selected row, so no reversal
  // can start from an empty or unselected list.
  cmdestornamensalidade->setEnabled(false);
  cmdgerarealtoriomensalista =
      botaonovo(QStringLiteral("cmdgerarealtoriomensalista"), QStringLiteral("Imprimir"), Framemensalidadesrecebidas);
  cmdvoltaestorno = botaonovo(QStringLiteral("cmdvoltaestorno"), QStringLiteral("&Voltar"), Framemensalidadesrecebidas);
  botoes->addWidget(rotulo(QStringLiteral("Ano:"), Framemensalidadesrecebidas));
  botoes->addWidget(txtano);
  botoes->addStretch(1);
  for (QPushButton* b : {cmdestornamensalidade, cmdgerarealtoriomensalista, cmdvoltaestorno}) {
    janelas::guardalugar(b);
    botoes->addWidget(b);
  }
  v->addLayout(botoes);

  // Each signal goes through a lambda to the matching _Click method, so the slots need no
  // particular signature.
  connect(listamensalidades, &QTreeWidget::itemClicked, this, [this]() { listamensalidades_Click(); });
  connect(cmdestornamensalidade, &QPushButton::clicked, this, [this]() { cmdestornamensalidade_Click(); });
  connect(cmdgerarealtoriomensalista, &QPushButton::clicked, this, [this]() { cmdgerarealtoriomensalista_Click(); });
  connect(cmdvoltaestorno, &QPushButton::clicked, this, [this]() { cmdvoltaestorno_Click(); });
}

// Rebuilds the panel for one client. The reversal button appears only with the EstornarMensalidade
// permission, the list is cleared and refilled from fm::mensalidadesrecebidas(), and then the
// panel replaces the receiving, data, vehicle and command frames. It is called again after every
// reversal attempt to show the current state.
void Frmcadastromensalidades::mensalidadesrecebidasdocliente(const QString& codigocliente) {
  protegido([&]() {
    cmdestornamensalidade->setVisible(funcoesacesso::verificapermissao(permissao::EstornarMensalidade));
    lblcodigocliente->setText(codigocliente);
    lblnomecliente->setText(funcoescadastroclientes::retornarazaosocialcliente(codigocliente));
    Frameprincipal->setTitle(QStringLiteral("Mensalidades Recebidas"));
    listamensalidades->clear();
    for (const fm::PagamentoMensal& p : fm::mensalidadesrecebidas(codigocliente)) {
      auto* it = new QTreeWidgetItem(listamensalidades);
      // The reversal takes the payment the row shows, not the code it shows:
      // an older data folder holds one code for payments of other clients.
      it->setData(0, Qt::UserRole, QVariant::fromValue(p));
      it->setText(0, p.chave);
      it->setText(1, p.codigo);
      // A payment without complaca fills only the hidden key and the code. Columns 2 to 6 stay
      // empty, and the printed report then shows that row blank.
      if (!p.complaca) continue;
      it->setText(2, p.data);
      it->setText(3, p.placa);
      it->setText(4, p.valor);
      it->setText(5, p.mes);
      it->setText(6, p.ano);
    }
    Framemensalidadesrecebidas->show();
    for (QWidget* w : {Framerecebimento, framedados, Framecomendos2, Frameveiculos, Framecomandos}) w->hide();
  });
}

// cmdsair is hidden here, so while the panel is open it is left through Voltar or a successful
// reversal, and both show cmdsair again. The year box starts at today's year.
void Frmcadastromensalidades::cmdestornabaixa_Click() {
  cmdsair->hide();
  txtano->setText(QString::number(datas::hoje().year()));
  mensalidadesrecebidasdocliente(funcoesgerais::texto(txtcodigocliente2));
  cmdvoltaestorno->show();
}

// Enabled only when the list has rows and its current item is also selected; a current but
// deselected row keeps the button off.
void Frmcadastromensalidades::listamensalidades_Click() {
  QTreeWidgetItem* it = listamensalidades->currentItem();
  cmdestornamensalidade->setEnabled(listamensalidades->topLevelItemCount() > 0 && it && it->isSelected());
}

void Frmcadastromensalidades::cmdestornamensalidade_Click() {
  protegido([this]() {
    // The button shows only to an operator who may reverse, and the
    // permission holds on this road too.
    if (!funcoesacesso::verificapermissao(permissao::EstornarMensalidade)) {
      plataforma().mensagem(QStringLiteral("ACESSO NEGADO!"), Icone::Exclamacao);
      return;
    }
    // The client whose list is on screen, read before anything changes, so the list can be rebuilt
    // for the same client after the deletion.
    const QString cliente = lblcodigocliente->text();
    QTreeWidgetItem* it = listamensalidades->currentItem();
    if (listamensalidades->topLevelItemCount() == 0 || !it || !it->isSelected()) {
      plataforma().mensagem(QStringLiteral("Selecione uma mensalidade recebida na lista!"), Icone::Informacao);
      return;
    }
    // The payment stored when the row was filled. The deletion checks the stored record against
    // this copy rather than looking the payment up again by code.
    const auto listado = it->data(0, Qt::UserRole).value<fm::PagamentoMensal>();
    if (!pergunta(QStringLiteral("Deseja realmente ESTORNAR, EXCLUINDO o registro da mensalidade ") +
                  listado.codigo + QStringLiteral(" ?")))
      return;
    try {
      // Any result other than Igual means the record no longer matched the listed payment.
      if (const auto c = fm::excluiregistromensal(listado); c != cadastro::Conferencia::Igual) {
        // Another counter reversed or rewrote it meanwhile: nothing was
        // deleted, and the list shows the payments as they are now.
        plataforma().mensagem(cadastro::textoconferencia(c), Icone::Exclamacao);
        mensalidadesrecebidasdocliente(cliente);
        // "Voltar" leads back to the receiving panel: it shows the months
        // as they are now, not the payment the other counter took away.
        relepainel();
        return;
      }
      plataforma().mensagem(QStringLiteral("Mensalidade EXCLUIDA com sucesso!"), Icone::Informacao);
      mensalidadesrecebidasdocliente(cliente);
      relepainel();
    } catch (const MensalRecusada& e) {
      recusa(e);
      return;
    }
    // Reached only after a successful deletion. The mismatch path returns earlier and leaves
    // Voltar showing.
    cmdsair->show();
    cmdvoltaestorno->hide();
  });
}

// Returns to the receiving panel. Framecomandos, hidden when the reversal panel opened, stays
// hidden here.
void Frmcadastromensalidades::cmdvoltaestorno_Click() {
  // Another counter may have received or reversed a month while the
  // received payments were in view.
  protegido([this]() { relepainel(); });
  // The frame switch sits outside protegido(), so it runs once relepainel() has been attempted
  // inside it.
  Framemensalidadesrecebidas->hide();
  Framerecebimento->show();
  Framecomendos2->show();
  framedados->hide();
  Frameveiculos->hide();
  Frameprincipal->setTitle(QStringLiteral("Recebimento de Mensalidades"));
  cmdsair->show();
}

// The report is built from the text of columns 2 to 6 of each row, not from the stored payments.
// It prints exactly what the list shows, blank rows included.
void Frmcadastromensalidades::cmdgerarealtoriomensalista_Click() {
  protegido([this]() {
    QList<fm::PagamentoMensal> linhas;
    for (int i = 0; i < listamensalidades->topLevelItemCount(); ++i) {
      const QTreeWidgetItem* it = listamensalidades->topLevelItem(i);
      fm::PagamentoMensal p;
      p.data = it->text(2);
      p.placa = it->text(3);
      p.valor = it->text(4);
      p.mes = it->text(5);
      p.ano = it->text(6);
      linhas << p;
    }
    funcoesgerais::mostrarelatorio(fm::relatoriomensalidadesrecebidas(
        lblcodigocliente->text(), lblnomecliente->text(), linhas, funcoesgerais::cabecalhorelatorio(), datas::hoje()));
    plataforma().mensagem(QStringLiteral("Relatório Emitido com sucesso!"), Icone::Informacao);
    // After the confirmation message, focus goes to the report window's text so it comes to the
    // front ready to read.
    Frmfolhaderelatorio* f = frmfolhaderelatorio();
    f->activateWindow();
    f->txtrelatorio->setFocus();
  });
}

// The plate is the two plate boxes joined, and the template path is the default folder followed by
// fm::kModeloContrato.
void Frmcadastromensalidades::emitecontrato() {
  protegido([this]() {
    Preenchecontrato(funcoesgerais::texto(txtcodigocliente), txtplaca[0]->text() + txtplaca[1]->text(),
                     txtvalor->text(), funcoesgerais::retornacaminhopadrao() + QLatin1String(fm::kModeloContrato));
  });
}

// The third argument is not read. fm::camposcontrato() takes the value, due day and expiry
// straight from the form's fields, along with today's date.
void Frmcadastromensalidades::Preenchecontrato(const QString& codigocliente, const QString& placa, const QString&,
                                               const QString& arquivo) {
  protegido([&]() {
    Frmfolhaderelatorio* f = frmfolhaderelatorio();
    // The report window is shown before the template is checked, so it opens even when the file is
    // missing.
    janelas::mostra(f);
    if (!funcoesgerais::arquivoexiste(arquivo)) {
      plataforma().mensagem(QStringLiteral("O arquivo do contrato não foi encontrado: ") + arquivo, Icone::Informacao);
      return;
    }
    const auto campos = fm::camposcontrato(codigocliente, placa, cbvencimento->currentText(), txtexpira->text(),
                                           txtvalor->text(), datas::hoje());
    // A failed load gets the same message as a missing file, and nothing is substituted into the
    // document.
    if (!f->carregaarquivo(arquivo)) {
      plataforma().mensagem(QStringLiteral("O arquivo do contrato não foi encontrado: ") + arquivo, Icone::Informacao);
      return;
    }
    // One pass over the template's tags: a client's name holding a tag stays as typed.
    rtf::substituimarcadores(f->txtrelatorio->document(), campos);
    // Puts the cursor at the start of the filled contract, so the view opens at its first line.
    f->txtrelatorio->setTextCursor(QTextCursor(f->txtrelatorio->document()));
  });
}
