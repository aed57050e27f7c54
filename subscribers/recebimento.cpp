// The receiving panel of the subscriber window: the contract shown, the
// amount due with its interest, the payments as a list and as a month grid,
// and the payment with its receipt.
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "clients/clientes.h"
#include "core/cadastro.h"
#include "core/datas.h"
#include "core/funcoescadastro.h"
#include "core/funcoeslocaliza.h"
#include "core/funcoesrecibo.h"
#include "core/janelas.h"
#include "core/plataforma.h"
#include "core/protegido.h"
#include "core/registro.h"
#include "subscribers/frmcadastromensalidades.h"
#include "subscribers/funcoescadastromensalidades.h"
#include "subscribers/janelamensalidades.h"

namespace fm = funcoescadastromensalidades;
namespace cc = funcoesgerais;
using namespace janelamensalidades;

namespace {

// Builds a framed label whose background is the given colour. Auto-fill is switched on so that the
// Window role of the palette is actually painted. The month tiles and the legend swatches are
// built with it, and the optional object name lets each tile be found later by name.
QLabel* caixacor(QWidget* pai, const QColor& cor, const QString& nome = QString()) {
  auto* l = new QLabel(pai);
  if (!nome.isEmpty()) l->setObjectName(nome);
  l->setAutoFillBackground(true);
  l->setFrameShape(QFrame::Box);
  QPalette p = l->palette();
  p.setColor(QPalette::Window, cor);
  l->setPalette(p);
  return l;
}

// "0#" as the panel writes the days late: "05", "34", "-05".
QString doisdigitos(const QString& numero) {
  // An empty count stays empty, so no "00" appears when there is no number. Otherwise the sign is
  // split off and the magnitude is padded to two digits. For example, "5" gives "05", "-5" gives
  // "-05" and "34" gives "34". Text that is not a number reads as 0 and gives "00".
  if (numero.isEmpty()) return numero;
  const int n = numero.toInt();
  return (n < 0 ? QStringLiteral("-") : QString()) + QStringLiteral("%1").arg(qAbs(n), 2, 10, QLatin1Char('0'));
}

}  // namespace

// Builds the receiving panel's widgets once and wires their signals. The information, value and
// payment frames start hidden; exibepainel shows them only when a contract and an existing client
// are both known.
void Frmcadastromensalidades::montarecebimento() {
  Framerecebimento =
      quadro(QStringLiteral("Framerecebimento"), QStringLiteral("Recebimento de Mensalidades"), Frameprincipal);
  auto* g = new QGridLayout(Framerecebimento);

  auto* cliente = new QHBoxLayout;
  txtcodigocliente2 = caixa(QStringLiteral("txtcodigocliente2"), Framerecebimento, 10);
  txtcodigocliente2->setMaximumWidth(90);
  txtnomecliente2 = caixa(QStringLiteral("txtnomecliente2"), Framerecebimento, 100);
  cmdbuscarclientemensalidade =
      botaonovo(QStringLiteral("cmdbuscarclientemensalidade"), QStringLiteral("Buscar"), Framerecebimento);
  cmdvisualizacliente = botaonovo(QStringLiteral("cmdvisualizacliente"), QStringLiteral("Visual."), Framerecebimento);
  cliente->addWidget(rotulo(QStringLiteral("Cliente:"), Framerecebimento));
  cliente->addWidget(txtcodigocliente2);
  cliente->addWidget(txtnomecliente2, 1);
  cliente->addWidget(cmdbuscarclientemensalidade);
  cliente->addWidget(cmdvisualizacliente);
  g->addLayout(cliente, 0, 0, 1, 2);

  auto* esquerda = new QVBoxLayout;
  Frameinfo = quadro(QStringLiteral("Frameinfo"), QString(), Framerecebimento);
  {
    auto* f = new QGridLayout(Frameinfo);
    lblvencimento = rotulo(QStringLiteral("00"), Frameinfo, QStringLiteral("lblvencimento"));
    lblvalornormal = rotulo(QStringLiteral("00,00"), Frameinfo, QStringLiteral("lblvalornormal"));
    lblvalorjuros = rotulo(QStringLiteral("00,00"), Frameinfo, QStringLiteral("lblvalorjuros"));
    // Slot 0 of lblatrasado, picmes and lblmes is set to null because these arrays are used from
    // 1. Months run 1 to 12, and only index 1 of lblatrasado is filled.
    lblatrasado[0] = nullptr;
    lblatrasado[1] = rotulo(QStringLiteral("00"), Frameinfo, QStringLiteral("lblatrasado_1"));
    lblatrasado[1]->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    lblatrasado[1]->setToolTip(QStringLiteral("Dias em atraso"));
    // Stays hidden until verificardiasatrasados finds a positive number of days late.
    lblatrasado[1]->hide();
    janelas::guardalugar(lblatrasado[1]);
    f->addWidget(rotulo(QStringLiteral("Vencimento:"), Frameinfo), 0, 0);
    f->addWidget(lblvencimento, 0, 1);
    f->addWidget(lblatrasado[1], 0, 2);
    f->addWidget(rotulo(QStringLiteral("Valor Normal:"), Frameinfo), 1, 0);
    f->addWidget(lblvalornormal, 1, 1, 1, 2);
    f->addWidget(rotulo(QStringLiteral("Valor + Juros:"), Frameinfo), 2, 0);
    f->addWidget(lblvalorjuros, 2, 1, 1, 2);
    f->setColumnStretch(1, 1);
  }
  Frameinfo2 = quadro(QStringLiteral("Frameinfo2"), QString(), Framerecebimento);
  {
    auto* f = new QGridLayout(Frameinfo2);
    txtultimodiaquepagou = caixa(QStringLiteral("txtultimodiaquepagou"), Frameinfo2, 12);
    // Placeholder only: lecontratopainel writes the last month paid here. The box is read-only, so
    // the operator cannot type over it.
    txtultimodiaquepagou->setText(QStringLiteral("00/00/0000"));
    txtultimodiaquepagou->setReadOnly(true);
    lblplaca = rotulo(QStringLiteral("000-0000"), Frameinfo2, QStringLiteral("lblplaca"));
    f->addWidget(rotulo(QStringLiteral("Ult. Pag.:"), Frameinfo2), 0, 0);
    f->addWidget(txtultimodiaquepagou, 0, 1);
    f->addWidget(rotulo(QStringLiteral("Placa:"), Frameinfo2), 1, 0);
    f->addWidget(lblplaca, 1, 1);
    f->setColumnStretch(1, 1);
  }
  Framevalor = quadro(QStringLiteral("Framevalor"), QString(), Framerecebimento);
  {
    auto* f = new QGridLayout(Framevalor);
    combomes[0] = new QComboBox(Framevalor);
    combomes[0]->setObjectName(QStringLiteral("combomes_0"));
    comboano[0] = new QComboBox(Framevalor);
    comboano[0]->setObjectName(QStringLiteral("comboano_0"));
    txtvalorpago = caixa(QStringLiteral("txtvalorpago"), Framevalor, 15);
    f->addWidget(rotulo(QStringLiteral("Referente ao Mês :"), Framevalor), 0, 0, 1, 2);
    f->addWidget(combomes[0], 1, 0);
    f->addWidget(comboano[0], 1, 1);
    f->addWidget(rotulo(QStringLiteral("Valor Pago R$"), Framevalor), 2, 0);
    f->addWidget(txtvalorpago, 2, 1);
  }
  for (QWidget* w : {Frameinfo, Frameinfo2, Framevalor}) {
    esquerda->addWidget(w);
    janelas::guardalugar(w);
  }
  esquerda->addStretch(1);
  g->addLayout(esquerda, 1, 0);

  Framepagamentos = quadro(QStringLiteral("Framepagamentos"), QString(), Framerecebimento);
  {
    auto* v = new QGridLayout(Framepagamentos);
    Framemeses = quadro(QStringLiteral("Framemeses"), QString(), Framepagamentos);
    auto* m = new QGridLayout(Framemeses);
    cmdvoltaano = botaonovo(QStringLiteral("cmdvoltaano"), QStringLiteral("<<"), Framemeses);
    cmdavancaano = botaonovo(QStringLiteral("cmdavancaano"), QStringLiteral(">>"), Framemeses);
    // The grid's year starts at the current year. The << and >> buttons move it one year at a time
    // and recolour the tiles.
    lblano = rotulo(QString::number(datas::hoje().year()), Framemeses, QStringLiteral("lblano"));
    lblano->setAlignment(Qt::AlignCenter);
    QFont negrito = lblano->font();
    negrito.setBold(true);
    lblano->setFont(negrito);
    m->addWidget(cmdvoltaano, 0, 0);
    m->addWidget(lblano, 0, 1, 1, 2);
    m->addWidget(cmdavancaano, 0, 3);
    static const char* const siglas[] = {"JAN", "FEV", "MAR", "ABR", "MAI", "JUN",
                                         "JUL", "AGO", "SET", "OUT", "NOV", "DEZ"};
    picmes[0] = lblmes[0] = nullptr;
    // Month i goes to row 1 + (i-1)/4 and column (i-1)%4, which makes three rows of four. For
    // example, month 5 lands at row 2, column 0, and month 12 at row 3, column 3. Row 0 holds the
    // year controls and row 4 the legend.
    for (int i = 1; i <= 12; ++i) {
      picmes[i] = caixacor(Framemeses, fm::cordomes(fm::CorMes::AVencer), QStringLiteral("picmes_%1").arg(i));
      picmes[i]->setMinimumSize(64, 34);
      lblmes[i] = rotulo(QString::fromLatin1(siglas[i - 1]), picmes[i], QStringLiteral("lblmes_%1").arg(i));
      lblmes[i]->setAlignment(Qt::AlignCenter);
      auto* dentro = new QVBoxLayout(picmes[i]);
      dentro->setContentsMargins(2, 2, 2, 2);
      dentro->addWidget(lblmes[i]);
      m->addWidget(picmes[i], 1 + (i - 1) / 4, (i - 1) % 4);
    }
    auto* legenda = new QHBoxLayout;
    QLabel* quitado = caixacor(Framemeses, fm::cordomes(fm::CorMes::Pago));
    QLabel* debito = caixacor(Framemeses, fm::cordomes(fm::CorMes::Vencido));
    for (QLabel* l : {quitado, debito}) l->setFixedSize(16, 16);
    legenda->addWidget(quitado);
    legenda->addWidget(rotulo(QStringLiteral("Quitado"), Framemeses));
    legenda->addSpacing(12);
    legenda->addWidget(debito);
    legenda->addWidget(rotulo(QStringLiteral("Débito"), Framemeses));
    legenda->addStretch(1);
    m->addLayout(legenda, 4, 0, 1, 4);

    Framevisualizapagamentos =
        quadro(QStringLiteral("Framevisualizapagamentos"), QStringLiteral("Pagamentos Realizados"), Framepagamentos);
    auto* l = new QVBoxLayout(Framevisualizapagamentos);
    listapagamentos = lista(QStringLiteral("listapagamentos"),
                            {QStringLiteral("datamodificada"), QStringLiteral("Data"), QStringLiteral("Valor Pago"),
                             QStringLiteral("Mês"), QStringLiteral("Ano")},
                            Framevisualizapagamentos);
    // Column 0 holds each payment's key and is hidden. Columns 3 (month) and 4 (year) are read
    // back by index in coloremesespagos and listadocomopago, so the column order must stay as
    // listed.
    listapagamentos->setColumnHidden(0, true);
    l->addWidget(listapagamentos);
    Framevisualizapagamentos->hide();

    // The month grid and the payment list share cell 0,0 of the same layout. cmdinterroga_Click
    // keeps exactly one of them visible.
    v->addWidget(Framemeses, 0, 0);
    v->addWidget(Framevisualizapagamentos, 0, 0);
    janelas::guardalugar(Framemeses);
    janelas::guardalugar(Framevisualizapagamentos);
    auto* troca = new QHBoxLayout;
    // Button 0 shows the list and button 1 shows the month grid; the loop index is passed through
    // to cmdinterroga_Click.
    for (int i = 0; i < 2; ++i) {
      cmdinterroga[i] = new QToolButton(Framepagamentos);
      cmdinterroga[i]->setObjectName(QStringLiteral("cmdinterroga_%1").arg(i));
      cmdinterroga[i]->setText(i == 0 ? QStringLiteral("Lista") : QStringLiteral("Meses"));
      cmdinterroga[i]->setToolTip(i == 0 ? QStringLiteral("Pagamentos Realizados") : QStringLiteral("Meses"));
      connect(cmdinterroga[i], &QToolButton::clicked, this, [this, i]() { cmdinterroga_Click(i); });
      troca->addWidget(cmdinterroga[i]);
    }
    // The list button stays off until exibepainel shows a contract, and it is turned off again
    // whenever the panel empties.
    cmdinterroga[0]->setEnabled(false);
    troca->addStretch(1);
    v->addLayout(troca, 1, 0);
  }
  janelas::guardalugar(Framepagamentos);
  g->addWidget(Framepagamentos, 1, 1);
  g->setColumnStretch(1, 1);

  Framecomendos2 = quadro(QStringLiteral("Framecomendos2"), QString(), Frameprincipal);
  {
    auto* h = new QHBoxLayout(Framecomendos2);
    cmdbaixa = botaonovo(QStringLiteral("cmdbaixa"), QStringLiteral("&Efetuar Baixa"), Framecomendos2);
    cmdestornabaixa =
        botaonovo(QStringLiteral("cmdestornabaixa"), QStringLiteral("&Estornar Mensalidade"), Framecomendos2);
    Command2 = botaonovo(QStringLiteral("Command2"), QStringLiteral("Enviar Recibo"), Framecomendos2);
    // The three commands start disabled. exibepainel enables only cmdbaixa.
    for (QPushButton* b : {cmdbaixa, cmdestornabaixa, Command2}) {
      b->setEnabled(false);
      h->addWidget(b);
    }
  }

  // The panel starts empty: only the client boxes show.
  for (QWidget* w : {Frameinfo, Frameinfo2, Framevalor, Framepagamentos}) w->hide();

  // textChanged fires on every keystroke and on setText, so typing a code and writing one from a
  // contract both reload the panel through txtcodigocliente2_Change.
  connect(txtcodigocliente2, &QLineEdit::textChanged, this, [this]() { txtcodigocliente2_Change(); });
  connect(cmdbuscarclientemensalidade, &QPushButton::clicked, this, [this]() { cmdbuscarclientemensalidade_Click(); });
  connect(cmdvisualizacliente, &QPushButton::clicked, this, [this]() { cmdvisualizacliente_Click(); });
  connect(cmdbaixa, &QPushButton::clicked, this, [this]() { baixamensalidade(); });
  connect(cmdvoltaano, &QPushButton::clicked, this, [this]() { cmdvoltaano_Click(); });
  connect(cmdavancaano, &QPushButton::clicked, this, [this]() { cmdavancaano_Click(); });
  connect(cmdestornabaixa, &QPushButton::clicked, this, [this]() { cmdestornabaixa_Click(); });
}

// Switches the window over to this panel: the other frames and the toolbars are hidden, and the
// payment commands are shown.
void Frmcadastromensalidades::recebimentodemensalidade() {
  janelas::mostrabarrabotoes(false);
  Framerecebimento->show();
  framedados->hide();
  Frameveiculos->hide();
  Framemensalidadesrecebidas->hide();
  Framecomendos2->show();
  Framecomandos->hide();
  Frameprincipal->setTitle(QStringLiteral("Recebimento de Mensalidades"));
  Barraferramentas->hide();
  liberapainelrecebimento();
}

void Frmcadastromensalidades::liberapainelrecebimento() {
  // The window's sweeps lock the contract shown; the operator still types
  // the client and the amount actually paid on this panel.
  txtcodigocliente2->setReadOnly(false);
  txtvalorpago->setReadOnly(false);
}

void Frmcadastromensalidades::mostracontratopainel(const fm::Mensalidade& contrato) {
  // A proposal made for a different contract is dropped. One made for this same contract survives,
  // so that relepainel can still restore it.
  if (proposta_ && proposta_->contrato != contrato.codigo) proposta_.reset();
  painel_ = contrato;
  lblcodigomensalidade->setText(contrato.codigo);
  escreveclientepainel(fm::clientedocontrato(painel_));
}

void Frmcadastromensalidades::escreveclientepainel(const QString& cliente) {
  if (cc::texto(txtcodigocliente2) == cliente) {
    // The box shows that client already: its change handler would not run.
    txtcodigocliente2_Change();
    return;
  }
  // A client code longer than the box is written whole, for the receipt.
  const cc::TextosInteiros inteiro(QList<QLineEdit*>{txtcodigocliente2});
  txtcodigocliente2->setText(cliente);
}

// The name is written first. Then a held contract that belongs to another client is dropped, and
// only after that does exibepainel run. If the order were reversed, exibepainel would show the
// earlier client's contract under the new code, because it checks only that a contract is held and
// that the typed client exists.
void Frmcadastromensalidades::txtcodigocliente2_Change() {
  protegido([this]() {
    const QString cliente = cc::texto(txtcodigocliente2);
    const auto n = funcoescadastroclientes::buscanomecliente(cliente);
    txtnomecliente2->setText(n.nome);
    aplicacorbusca(n, txtcodigocliente, txtnomecliente);
    // The box shows the client of the contract held; any other code is a
    // new choice of client, which no contract of the panel belongs to.
    if (painel_ && fm::clientedocontrato(painel_) != cliente) painel_.reset();
    exibepainel();
  });
}

// There are two outcomes. When a contract is held and its client exists, the panel is filled and
// receiving is enabled. Otherwise the held contract and the pending proposal are both cleared, the
// frames are hidden, and receiving is disabled.
void Frmcadastromensalidades::exibepainel() {
  const QString cliente = cc::texto(txtcodigocliente2);
  if (painel_ && funcoescadastroclientes::clienteexiste(cliente)) {
    corfundo(txtcodigocliente2, QColor(192, 192, 255));
    corfundo(txtnomecliente2, QColor(192, 192, 255));
    txtnomecliente2->setText(funcoescadastroclientes::retornarazaosocialcliente(cliente));
    for (QWidget* w : {Frameinfo, Frameinfo2, Framevalor}) w->show();
    cmdbaixa->setEnabled(true);
    lblcodigomensalidade->setText(painel_->codigo);
    // lecontratopainel must run before the amount is computed, because calculavaloresmensalidade
    // reads the normal value and the days late that it writes.
    lecontratopainel();
    Framepagamentos->show();
    Framevisualizapagamentos->hide();
    Framemeses->show();
    calculavaloresmensalidade();
    cmdinterroga[0]->setEnabled(true);
    return;
  }
  cmdinterroga[0]->setEnabled(false);
  painel_.reset();
  proposta_.reset();
  lblcodigomensalidade->clear();
  for (QWidget* w : {Framepagamentos, Frameinfo, Frameinfo2, Framevalor}) w->hide();
  cmdbaixa->setEnabled(false);
  corfundo(txtcodigocliente, QColor());
  corfundo(txtnomecliente, QColor());
}

// The order of these steps matters. The due day is written first because ultimomespago and the
// late-day count read lblvencimento. The last paid date comes before the late count, which reads
// it. The payment list is filled before the tiles are coloured, because coloremesespagos reads the
// list.
void Frmcadastromensalidades::lecontratopainel() {
  const QString cliente = fm::clientedocontrato(painel_);
  lblvalornormal->setText(fm::valordocontrato(painel_));
  lblvencimento->setText(fm::vencimentodocontrato(painel_));
  const QString placa = fm::placadocontrato(painel_);
  txtultimodiaquepagou->setText(fm::ultimomespago(cliente, placa, lblvencimento->text()));
  // The interest settings take effect only once the days late are known.
  verificardiasatrasados();
  listadataspagamentos(cliente, placa);
  coloremesespagos(lblano->text().toInt());
  lblplaca->setText(placa);
}

// Replaces the held contract with the version contratoagora finds stored now. If none is found,
// the one held stays. With no contract held, nothing happens.
void Frmcadastromensalidades::seguecontrato() {
  if (!painel_) return;
  const fm::ContratoAgora agora = fm::contratoagora(*painel_);
  if (agora.contrato) painel_ = agora.contrato;
}

void Frmcadastromensalidades::relelistas() {
  protegido([this]() { relepainel(); });
}

// Runs only while a contract is on screen, that is, while Frameinfo is visible. The contract code
// and the client are captured before the reload, because the reload may replace painel_.
void Frmcadastromensalidades::relepainel() {
  if (!painel_ || Frameinfo->isHidden()) return;
  const QString codigo = painel_->codigo;
  const QString cliente = cc::texto(txtcodigocliente2);
  if (!funcoescadastroclientes::clienteexiste(cliente)) {
    // The client went away meanwhile: the panel empties as its client box
    // says.
    exibepainel();
    return;
  }
  // The amount box follows the amount due while it holds the one the panel
  // worked out; one the operator typed stays.
  const bool digitado = txtvalorpago->text() != lblvalorjuros->text();
  const QString valor = txtvalorpago->text();
  seguecontrato();
  lecontratopainel();
  calculavaloresmensalidade();
  if (digitado) txtvalorpago->setText(valor);
  // The month proposed after a payment another counter reversed since: that
  // month is due again, and proposed again, unless the operator chose
  // another one meanwhile.
  if (proposta_ && proposta_->contrato == codigo && combomes[0]->currentIndex() + 1 == proposta_->mes &&
      comboano[0]->currentText().toInt() == proposta_->ano &&
      !fm::verificasemesjaestapago(cliente, proposta_->mespago, proposta_->anopago, lblplaca->text())) {
    // Trace: after receiving March 2024, the proposal is month 4 of 2024 with the paid month 3 of
    // 2024. If the combos still show April 2024 and March is no longer paid, they return to March
    // 2024. If the paid year is not in the list, findText gives -1 and nothing moves, but the
    // proposal is still dropped.
    const int ano = comboano[0]->findText(QString::number(proposta_->anopago));
    if (ano >= 0) {
      comboano[0]->setCurrentIndex(ano);
      // The combo index is the month minus one, since index 0 is January, matching the mes = index
      // + 1 used when receiving.
      combomes[0]->setCurrentIndex(proposta_->mespago - 1);
    }
    proposta_.reset();
  }
}

// Rebuilds the list from scratch, one row per payment in the order pagamentosdocliente returns
// them.
void Frmcadastromensalidades::listadataspagamentos(const QString& codigocliente, const QString& placa) {
  listapagamentos->clear();
  for (const fm::PagamentoMensal& p : fm::pagamentosdocliente(codigocliente, placa)) {
    auto* it = new QTreeWidgetItem(listapagamentos);
    it->setText(0, p.chave);
    it->setText(1, p.data);
    it->setText(2, p.valor);
    it->setText(3, p.mes);
    it->setText(4, p.ano);
  }
}

// Does the list and grid part of lecontratopainel without recomputing the amount, and leaves the
// month grid showing rather than the list.
void Frmcadastromensalidades::listarpagamentos(const QString& codigocliente, const QString& placa) {
  protegido([&]() {
    listadataspagamentos(codigocliente, placa);
    coloremesespagos(lblano->text().toInt());
    lblplaca->setText(placa);
    Framepagamentos->show();
    Framevisualizapagamentos->hide();
    Framemeses->show();
  });
}

// Collects the (month, year) pairs from columns 3 and 4. Text that is not a number becomes 0 and
// matches no month. The colours are computed for the requested year, with lblano's year passed as
// well. Each tile gets its colour both in its palette and as the integer property "cor".
void Frmcadastromensalidades::coloremesespagos(int ano) {
  QList<QPair<int, int>> pagos;
  for (int i = 0; i < listapagamentos->topLevelItemCount(); ++i) {
    const QTreeWidgetItem* it = listapagamentos->topLevelItem(i);
    pagos << qMakePair(it->text(3).toInt(), it->text(4).toInt());
  }
  // Months before the contract began are no debt of it.
  const QDate inicio = painel_ ? datas::leData(painel_->datacadastro).value_or(QDate()) : QDate();
  const auto cores = fm::coresmeses(ano, lblano->text().toInt(), pagos, datas::hoje(), inicio);
  for (int m = 1; m <= 12; ++m) {
    QPalette p = picmes[m]->palette();
    p.setColor(QPalette::Window, fm::cordomes(cores[m - 1]));
    picmes[m]->setPalette(p);
    picmes[m]->setProperty("cor", static_cast<int>(cores[m - 1]));
  }
}

// The count is normalised to two digits. The label shows only for a positive count, but its text
// is kept even when hidden, because calculavaloresmensalidade reads it. For example, a payment
// ahead of time gives "-05", which that method reads as -5.
void Frmcadastromensalidades::verificardiasatrasados() {
  const QString dias = doisdigitos(
      fm::verificaquantosdiasdeatraso(lblvencimento->text(), txtultimodiaquepagou->text(), datas::dataHoje()));
  lblatrasado[1]->setText(dias);
  lblatrasado[1]->setVisible(dias.toInt() > 0);
}

void Frmcadastromensalidades::calculavaloresmensalidade() {
  protegido([this]() {
    // Reset first, so that if the calculation throws, the label does not keep the amount of an
    // earlier contract.
    lblvalorjuros->setText(QStringLiteral("0,00"));
    // The interest settings "juros" and "tipojuros" are read on every call, so a changed setting
    // applies at the next computation. The total overwrites the paid box; relepainel restores an
    // amount the operator typed.
    const fm::ValorDevido v = fm::calculavaloresmensalidade(
        lblvalornormal->text(), lblatrasado[1]->text().toInt(), funcoesregistro::letextopadrao(QStringLiteral("juros")),
        funcoesregistro::letextopadrao(QStringLiteral("tipojuros")));
    // The message is only informative: the total computed is still written.
    if (v.porcentagemacima)
      plataforma().mensagem(QStringLiteral("Porcentagem maxima de desconto = 100 %"), Icone::Informacao);
    lblvalorjuros->setText(v.total.formata());
    txtvalorpago->setText(v.total.formata());
  });
}

bool Frmcadastromensalidades::verificasemesjaestapago(const QString& codigocliente, int mes, int ano,
                                                      const QString& placa) {
  return fm::verificasemesjaestapago(codigocliente, mes, ano, placa);
}

// The contract is copied before anything else, because recarregapainel may replace painel_ and the
// proposal must name the contract actually paid. A year combo with no number gives 0, which is
// taken as the current year.
void Frmcadastromensalidades::baixamensalidade() {
  protegido([this]() {
    if (!painel_) return;
    const fm::Mensalidade mostrado = *painel_;
    const int mes = combomes[0]->currentIndex() + 1;
    int ano = comboano[0]->currentText().toInt();
    if (ano == 0) ano = datas::hoje().year();
    fm::Recebimento r;
    try {
      // A month already paid and a refused payment each have their own handler. Any other
      // exception is left to the enclosing protegido.
      r = fm::recebemensalidade(mostrado, txtvalorpago->text(), mes, ano);
    } catch (const MesJaPago& e) {
      recusamespago(e.texto(), mes, ano);
      return;
    } catch (const MensalRecusada& e) {
      recusa(e);
      return;
    }
    // The payment was not stored. The message carries the reason, and the panel is reloaded
    // without any advance or proposal.
    if (!r.gravado()) {
      plataforma().mensagem(r.texto, Icone::Exclamacao);
      // Changed elsewhere and still the client's: shown as stored now, so
      // that what the next press pays is what the panel shows. Otherwise the
      // panel keeps the contract chosen, and refuses it again.
      if (r.agora) painel_ = r.agora;
      recarregapainel();
      return;
    }
    // Stored from here on: whatever the receipt or the reading after it
    // meets (another program holding the file), the operator hears that
    // the month was received.
    const QString pago = Dinheiro::leCaixa(txtvalorpago->text())->formata();
    protegido([&] { funcoesrecibo::imprimerecibomensal(r.codigo, r.codigocliente, pago, mes, ano, r.placa); });
    plataforma().mensagem(QStringLiteral("Mensalidade recebida com sucesso!"), Icone::Informacao);
    protegido([this] { recarregapainel(); });
    // Trace: after paying December 2024, the combos move to January 2025 and the proposal becomes
    // {code, 1, 2025, 12, 2024}. relepainel then steps back to December if that payment is
    // reversed elsewhere before another month is chosen.
    avancames();
    proposta_ =
        Proposta{mostrado.codigo, combomes[0]->currentIndex() + 1, comboano[0]->currentText().toInt(), mes, ano};
    // The Enter that closed the message and one pressed after it must store
    // nothing: the focus leaves "Efetuar Baixa" for the month proposed next,
    // where Enter does nothing, so that month is received only when the
    // button is chosen again.
    focoaposbaixa();
  });
}

// sabido is read before relepainel refills the list. If the list already showed the month as paid,
// the operator simply picked a paid month and the combos stay. If it did not, the month was paid
// elsewhere meanwhile, and the panel moves on as after a receipt.
void Frmcadastromensalidades::recusamespago(const QString& texto, int mes, int ano) {
  const bool sabido = listadocomopago(mes, ano);
  plataforma().mensagem(texto, Icone::Exclamacao);
  relepainel();
  // Read again, the panel may have gone back to a month due again; it
  // moves on only from the month refused.
  if (sabido || combomes[0]->currentIndex() + 1 != mes || comboano[0]->currentText().toInt() != ano) return;
  avancames();
  proposta_ = Proposta{lblcodigomensalidade->text(), combomes[0]->currentIndex() + 1,
                       comboano[0]->currentText().toInt(), mes, ano};
  // Enter pressed again receives nothing until the button is chosen again.
  focoaposbaixa();
}

// Linear scan of the month and year columns. Both must match exactly.
bool Frmcadastromensalidades::listadocomopago(int mes, int ano) const {
  for (int i = 0; i < listapagamentos->topLevelItemCount(); ++i) {
    const QTreeWidgetItem* it = listapagamentos->topLevelItem(i);
    if (it->text(3).toInt() == mes && it->text(4).toInt() == ano) return true;
  }
  return false;
}

void Frmcadastromensalidades::recarregapainel() {
  // Refilling the panel disables the receive button for a moment, which
  // would pass the focus on to the reversal button next to it: Enter
  // pressed again must not reach the reversal.
  const bool foconobotao = focusWidget() == cmdbaixa;
  seguecontrato();
  exibepainel();
  if (foconobotao && cmdbaixa->isEnabled()) cmdbaixa->setFocus();
}

void Frmcadastromensalidades::focoaposbaixa() {
  // The month list is on screen while the panel shows a contract; a client
  // gone meanwhile leaves the client box, where Enter does nothing either.
  QWidget* alvo = combomes[0]->isVisibleTo(this) ? static_cast<QWidget*>(combomes[0]) : txtcodigocliente2;
  alvo->setFocus();
}

// From January to November the month simply moves up one, so index 4 (May) becomes 5 (June). From
// December, the month goes to January and the year moves one item down the list. If the list ends
// at, for example, 2025 with 2025 selected, "2026" is appended first and then selected.
void Frmcadastromensalidades::avancames() {
  if (combomes[0]->currentIndex() != 11) {
    combomes[0]->setCurrentIndex(combomes[0]->currentIndex() + 1);
    return;
  }
  combomes[0]->setCurrentIndex(0);
  // The list ends at a fixed year: after its last December the next year
  // joins it, so that January can be chosen.
  if (comboano[0]->currentIndex() == comboano[0]->count() - 1)
    comboano[0]->addItem(QString::number(comboano[0]->currentText().toInt() + 1));
  comboano[0]->setCurrentIndex(comboano[0]->currentIndex() + 1);
}

void Frmcadastromensalidades::cmdbuscarclientemensalidade_Click() {
  protegido([this]() {
    // The window is held in a QPointer, so the choice callback receives null if the window closed
    // before a row was chosen. painelrecebimento then fills the panel from the chosen row.
    funcoeslocaliza::abrelocaliza(QStringLiteral("frmcadastromensalidades"), 5,
                                  {QStringLiteral("frmcadastromensalidades"),
                                   [janela = QPointer<QWidget>(this)](const consultaslocaliza::Escolhida& escolhida) {
                                     return painelrecebimento(janela, escolhida);
                                   },
                                   QStringLiteral("recebimento")});
  });
}

void Frmcadastromensalidades::cmdvisualizacliente_Click() {
  // An empty name means the code matched no client, so there is no record to open.
  if (txtnomecliente2->text().isEmpty()) {
    plataforma().mensagem(QStringLiteral("Selecione um cliente válido para visualizar o cadastro!"), Icone::Exclamacao);
    return;
  }
  mostracliente(cc::texto(txtcodigocliente2));
}

// Changes only the grid's year and its colours; the month and year combos used for the payment are
// untouched.
void Frmcadastromensalidades::cmdvoltaano_Click() {
  lblano->setText(QString::number(lblano->text().toInt() - 1));
  coloremesespagos(lblano->text().toInt());
}

void Frmcadastromensalidades::cmdavancaano_Click() {
  lblano->setText(QString::number(lblano->text().toInt() + 1));
  coloremesespagos(lblano->text().toInt());
}

// Index 0 shows the payment list and index 1 the month grid; the other one is hidden.
void Frmcadastromensalidades::cmdinterroga_Click(int indice) {
  Framemeses->setVisible(indice == 1);
  Framevisualizapagamentos->setVisible(indice == 0);
}
