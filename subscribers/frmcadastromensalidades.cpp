// The window's frame and pages, its initial state and the contract page
// with its vehicle picker; the receiving panel is in recebimento.cpp, the
// reversal panel and the documents in estorno.cpp.
#include "subscribers/frmcadastromensalidades.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "clients/clientes.h"
#include "clients/veiculos.h"
#include "core/cadastro.h"
#include "core/caixaplaca.h"
#include "core/construcao.h"
#include "core/datas.h"
#include "core/funcoescadastro.h"
#include "core/funcoeslocaliza.h"
#include "core/geraisjanelas.h"
#include "core/janelas.h"
#include "core/placa.h"
#include "core/plataforma.h"
#include "core/protegido.h"
#include "core/registro.h"
#include "core/sessao.h"
#include "operators/funcoesacesso.h"
#include "subscribers/funcoescadastromensalidades.h"
#include "subscribers/janelamensalidades.h"

namespace cc = funcoesgerais;
namespace fm = funcoescadastromensalidades;
using namespace janelamensalidades;

namespace {

// The window's object name, also the name sair gives janelas::fecha; both uses must stay the same
// string for the window to close itself.
const QString kNomeJanela = QStringLiteral("frmcadastromensalidades");

}  // namespace

// montajanela runs first because janelamensalidade writes into widgets it creates (the month and
// year combos, cbvencimento, lblano, the frames); in the other order it would read unset pointers.
Frmcadastromensalidades::Frmcadastromensalidades() {
  setObjectName(kNomeJanela);
  setWindowTitle(QStringLiteral("Controle de Mensalidades"));
  montajanela();
  protegido([this]() { janelamensalidade(); });
}

Frmcadastromensalidades::~Frmcadastromensalidades() = default;

QAction* Frmcadastromensalidades::botao(int n) const {
  // const_cast only because cc::botaobarra takes a non-const window; the const member hands back
  // whatever action that call returns for index n.
  return cc::botaobarra(const_cast<Frmcadastromensalidades*>(this), n);
}

// Each page is created as a child of Frameprincipal before it is placed in its grid, so
// Frameprincipal must exist before any build step runs.
void Frmcadastromensalidades::montajanela() {
  // The main frame comes first: the sweeps never touch it.
  Frameprincipal = quadro(QStringLiteral("Frameprincipal"), QStringLiteral("Cadastro de Mensalistas"), this);
  // Every toolbar button reports its index to barraferramentas.
  Barraferramentas = cc::criabarraferramentas(this, [this](int n) { barraferramentas(n); });

  // picstatus is a bare frame holding lblstatus, centred and at least 180 pixels wide; it goes at
  // the right of row 0 of the main grid.
  picstatus = new QFrame(Frameprincipal);
  picstatus->setObjectName(QStringLiteral("picstatus"));
  lblstatus = new QLabel(picstatus);
  lblstatus->setObjectName(QStringLiteral("lblstatus"));
  lblstatus->setAlignment(Qt::AlignCenter);
  lblstatus->setMinimumWidth(180);
  auto* hs = new QHBoxLayout(picstatus);
  hs->setContentsMargins(0, 0, 0, 0);
  hs->addWidget(lblstatus);

  // The grid below places the pages these calls build (framedados and Framecomandos among them),
  // so they must run before it.
  montacontrato();
  montaveiculos();
  montarecebimento();
  montaestorno();

  cmdsair = botaonovo(QStringLiteral("cmdsair"), QStringLiteral("&Sair"), Frameprincipal);
  lblcodigomensalidade = new QLabel(Frameprincipal);
  lblcodigomensalidade->setObjectName(QStringLiteral("lblcodigomensalidade"));
  // Kept hidden: it holds the receiving panel's contract code for code to read, not something to
  // show.
  lblcodigomensalidade->hide();

  // The pages share one place: the data pages one cell, their button rows
  // the cell below.
  auto* principal = new QGridLayout(Frameprincipal);
  // Row 0 holds the status, row 1 the data pages, row 2 the button rows, row 3 the exit button.
  principal->addWidget(picstatus, 0, 0, Qt::AlignRight);
  for (QWidget* w : {static_cast<QWidget*>(framedados), static_cast<QWidget*>(Frameveiculos),
                     static_cast<QWidget*>(Framerecebimento), static_cast<QWidget*>(Framemensalidadesrecebidas)}) {
    principal->addWidget(w, 1, 0);
    janelas::guardalugar(w);
  }
  for (QWidget* w : {Framecomandos, Framecomendos2}) {
    principal->addWidget(w, 2, 0);
    janelas::guardalugar(w);
  }
  principal->addWidget(cmdsair, 3, 0, Qt::AlignRight);
  // Only the page row takes extra height, so a taller window grows the pages while status, buttons
  // and exit keep their size.
  principal->setRowStretch(1, 1);
  // At start only framedados and Framecomandos stay visible: the window opens on the contract
  // page.
  Frameveiculos->hide();
  Framerecebimento->hide();
  Framecomendos2->hide();
  Framemensalidadesrecebidas->hide();

  // The code list belongs to the window, not to Frameprincipal, and stays hidden.
  listadecodigos = new QListWidget(this);
  listadecodigos->setObjectName(QStringLiteral("listadecodigos"));
  listadecodigos->hide();

  construcao::barraequadro(this, Barraferramentas, Frameprincipal);

  // The exit button passes false and closes at once; the toolbar's exit passes true and asks
  // first.
  connect(cmdsair, &QPushButton::clicked, this, [this]() { sair(false); });
  cc::ligaselecionatexto(this);
  // cc::aoativar is given a routine that hides the shared button bar; sair shows the bar again
  // before closing.
  cc::aoativar(this, []() { janelas::mostrabarrabotoes(false); });
}

// Grid rows: 0 code and date, 1 the client group across all four columns, 2 the plate boxes with
// the vehicle label, 3 value and due day, 4 expiry and the two checks, 5 the history, which takes
// spare height.
void Frmcadastromensalidades::montacontrato() {
  framedados = quadro(QStringLiteral("framedados"), QString(), Frameprincipal);
  auto* g = new QGridLayout(framedados);
  txtcodigo = caixa(QStringLiteral("txtcodigo"), framedados, 8);
  txtcodigo->setAlignment(Qt::AlignCenter);
  // Code and date are painted white on teal; AdicionaRegistromensalidade also makes both
  // read-only, so they show values the window sets itself.
  txtcodigo->setStyleSheet(QStringLiteral("color: white; background-color: #008080;"));
  txtdatacadastro = caixa(QStringLiteral("txtdatacadastro"), framedados, 10);
  txtdatacadastro->setStyleSheet(QStringLiteral("color: white; background-color: #008080;"));
  g->addWidget(rotulo(QStringLiteral("Código:"), framedados), 0, 0);
  g->addWidget(txtcodigo, 0, 1);
  g->addWidget(rotulo(QStringLiteral("Data Cadastro:"), framedados), 0, 2);
  g->addWidget(txtdatacadastro, 0, 3);

  Framecliente = quadro(QStringLiteral("Framecliente"), QStringLiteral("Cliente"), framedados);
  {
    auto* c = new QGridLayout(Framecliente);
    txtcodigocliente = caixa(QStringLiteral("txtcodigocliente"), Framecliente, 10);
    txtnomecliente = caixa(QStringLiteral("txtnomecliente"), Framecliente, 100);
    cmdbuscavenda = botaonovo(QStringLiteral("cmdbuscavenda"), QStringLiteral("Buscar"), Framecliente);
    cmdvisualizacadastro = botaonovo(QStringLiteral("cmdvisualizacadastro"),
                                     QStringLiteral("Visualizar cadastro do cliente"), Framecliente);
    c->addWidget(rotulo(QStringLiteral("Código:"), Framecliente), 0, 0);
    c->addWidget(txtcodigocliente, 0, 1);
    c->addWidget(cmdbuscavenda, 0, 2);
    c->addWidget(rotulo(QStringLiteral("Nome:"), Framecliente), 1, 0);
    // The name spans columns 1 to 3 under the code, while the view button sits right-aligned in
    // column 3 of the code's row; column 3 stretches.
    c->addWidget(txtnomecliente, 1, 1, 1, 3);
    c->addWidget(cmdvisualizacadastro, 0, 3, Qt::AlignRight);
    c->setColumnStretch(3, 1);
  }
  g->addWidget(Framecliente, 1, 0, 1, 4);

  auto* placa = new QHBoxLayout;
  for (int i = 0; i < 2; ++i) {
    // Box 0 takes the letters part (3), box 1 the numbers part (4): txtplaca_Change moves focus on
    // at three characters in box 0 and looks the vehicle up at four in box 1.
    txtplaca[i] = placa::caixa(QStringLiteral("txtplaca_%1").arg(i), framedados, i == 0 ? 3 : 4);
    txtplaca[i]->setMaximumWidth(70);
    placa->addWidget(txtplaca[i]);
    // Each box's lambda carries its own index, so the handler knows which box changed.
    connect(txtplaca[i], &QLineEdit::textChanged, this, [this, i]() { txtplaca_Change(i); });
  }
  placa::par(txtplaca[0], txtplaca[1]);
  lblveiculo = rotulo(QStringLiteral("Selecione o Veículo"), framedados, QStringLiteral("lblveiculo"));
  placa->addWidget(lblveiculo, 1);
  g->addWidget(rotulo(QStringLiteral("Placa:"), framedados), 2, 0);
  g->addLayout(placa, 2, 1, 1, 3);

  txtvalor = caixa(QStringLiteral("txtvalor"), framedados, 15);
  cbvencimento = new QComboBox(framedados);
  cbvencimento->setObjectName(QStringLiteral("cbvencimento"));
  txtexpira = caixa(QStringLiteral("txtexpira"), framedados, 10);
  g->addWidget(rotulo(QStringLiteral("Valor Mensal:"), framedados), 3, 0);
  g->addWidget(txtvalor, 3, 1);
  g->addWidget(rotulo(QStringLiteral("Dia do Vencimento:"), framedados), 3, 2);
  g->addWidget(cbvencimento, 3, 3);
  g->addWidget(rotulo(QStringLiteral("Expiração:"), framedados), 4, 0);
  g->addWidget(txtexpira, 4, 1);

  chkaceito = new QCheckBox(QStringLiteral("Contrato Aceito"), framedados);
  chkaceito->setObjectName(QStringLiteral("chkaceito"));
  chkcancelacontrato = new QCheckBox(QStringLiteral("Contrato Cancelado"), framedados);
  chkcancelacontrato->setObjectName(QStringLiteral("chkcancelacontrato"));
  g->addWidget(chkaceito, 4, 2);
  g->addWidget(chkcancelacontrato, 4, 3);
  txthistorico = new QPlainTextEdit(framedados);
  txthistorico->setObjectName(QStringLiteral("txthistorico"));
  txthistorico->setMinimumHeight(80);
  g->addWidget(rotulo(QStringLiteral("Histórico:"), framedados), 5, 0, Qt::AlignTop);
  g->addWidget(txthistorico, 5, 1, 1, 3);
  g->setColumnStretch(1, 1);
  g->setColumnStretch(3, 1);
  g->setRowStretch(5, 1);

  // The command row is a child of Frameprincipal, not of framedados, so it stays in view when
  // cmdveiculoscliente_Click hides framedados for the picker.
  Framecomandos = quadro(QStringLiteral("Framecomandos"), QString(), Frameprincipal);
  {
    auto* h = new QHBoxLayout(Framecomandos);
    cmdrecebemensalidade =
        botaonovo(QStringLiteral("cmdrecebemensalidade"), QStringLiteral("&Receber Mensalidade"), Framecomandos);
    // Starts disabled; txtcodigocliente_Change enables it only while the code typed is an existing
    // client.
    cmdrecebemensalidade->setEnabled(false);
    cmdveiculoscliente =
        botaonovo(QStringLiteral("cmdveiculoscliente"), QStringLiteral("Veículos do Cliente"), Framecomandos);
    cmdemitecontrato = botaonovo(QStringLiteral("cmdemitecontrato"), QStringLiteral("&Emitir Contrato"), Framecomandos);
    for (QPushButton* b : {cmdrecebemensalidade, cmdveiculoscliente, cmdemitecontrato}) h->addWidget(b);
  }

  connect(txtcodigocliente, &QLineEdit::textChanged, this, [this]() { txtcodigocliente_Change(); });
  connect(cmdbuscavenda, &QPushButton::clicked, this, [this]() { cmdbuscavenda_Click(); });
  connect(cmdvisualizacadastro, &QPushButton::clicked, this, [this]() { cmdvisualizacadastro_Click(); });
  // toggled fires on an untick and on setChecked from code too; only a tick appends to the
  // history. A load ticks the boxes through setChecked as well, which is why mostraregistro writes
  // the stored history after it.
  connect(chkaceito, &QCheckBox::toggled, this, [this](bool marcado) {
    if (marcado) chkaceito_Click();
  });
  connect(chkcancelacontrato, &QCheckBox::toggled, this, [this](bool marcado) {
    if (marcado) chkcancelacontrato_Click();
  });
  connect(cmdveiculoscliente, &QPushButton::clicked, this, [this]() { cmdveiculoscliente_Click(); });
  connect(cmdrecebemensalidade, &QPushButton::clicked, this, [this]() { cmdrecebemensalidade_Click(); });
  connect(cmdemitecontrato, &QPushButton::clicked, this, [this]() { emitecontrato(); });
}

void Frmcadastromensalidades::montaveiculos() {
  Frameveiculos = quadro(QStringLiteral("Frameveiculos"), QStringLiteral("Veículos do cliente:"), Frameprincipal);
  auto* v = new QVBoxLayout(Frameveiculos);
  // The picker's three columns, code, description and plate, are read by selecionaveiculo in this
  // order.
  listaveiculos =
      lista(QStringLiteral("listaveiculos"),
            {QStringLiteral("Codigo"), QStringLiteral("Descrição"), QStringLiteral("Placa")}, Frameveiculos);
  cmdvisulizaveiculo =
      botaonovo(QStringLiteral("cmdvisulizaveiculo"), QStringLiteral("&Selecionar Veículo"), Frameveiculos);
  // Disabled until a row is clicked; cmdveiculoscliente_Click and a failed selection disable it
  // again. A double click selects without it.
  cmdvisulizaveiculo->setEnabled(false);
  Cmdvoltar = botaonovo(QStringLiteral("Cmdvoltar"), QStringLiteral("&Voltar"), Frameveiculos);
  v->addWidget(listaveiculos, 1);
  auto* h = new QHBoxLayout;
  h->addStretch(1);
  h->addWidget(cmdvisulizaveiculo);
  h->addWidget(Cmdvoltar);
  v->addLayout(h);
  connect(listaveiculos, &QTreeWidget::itemClicked, this, [this]() { cmdvisulizaveiculo->setEnabled(true); });
  connect(listaveiculos, &QTreeWidget::itemDoubleClicked, this,
          [this]() { protegido([this] { selecionaveiculo(); }); });
  connect(cmdvisulizaveiculo, &QPushButton::clicked, this, [this]() { protegido([this] { selecionaveiculo(); }); });
  connect(Cmdvoltar, &QPushButton::clicked, this, [this]() { Cmdvoltar_Click(); });
}

void Frmcadastromensalidades::barraferramentas(int indice) {
  // The contract page's search loads the contract chosen into the page.
  const auto localizar = [this] {
    protegido([this]() {
      funcoeslocaliza::abrelocaliza(
          QStringLiteral("frmcadastromensalidades2"), 5,
          {QStringLiteral("frmcadastromensalidades"), funcoeslocaliza::carregaregistro(this)});
    });
  };
  // cc::acionabarra receives the button index, the shown code, the search routine above and an
  // exit that asks first.
  cc::acionabarra(*this, indice, cc::texto(txtcodigo), localizar, [this] { sair(true); });
}

void Frmcadastromensalidades::sair(bool perguntar) {
  // With perguntar false, or a yes, the bar is shown again before the window is closed by its
  // name.
  if (perguntar && !pergunta(QStringLiteral("Deseja realmente sair da tela de cadastro de mensalidades?"))) return;
  janelas::mostrabarrabotoes(true);
  janelas::fecha(kNomeJanela);
}

// ---- initial state ----------------------------------------------------------

void Frmcadastromensalidades::adicionamesesaocombo() {
  // Item m-1 holds month m, the order janelamensalidade relies on when it selects today's month
  // with month()-1.
  for (int m = 1; m <= 12; ++m) combomes[0]->addItem(fm::nomemes(m));
}

void Frmcadastromensalidades::adicionaanoaocombo() {
  const int ano = datas::hoje().year();
  // For year Y the list runs from Y-2 to Y+5, eight entries, so the current year is always
  // present, third in the list.
  for (int a = ano - 2; a <= ano + 5; ++a) comboano[0]->addItem(QString::number(a));
}

void Frmcadastromensalidades::janelamensalidade() {
  protegido([this]() {
    const QDate hoje = datas::hoje();
    // Both combos are cleared before refilling: AdicionaRegistromensalidade runs this on every new
    // record, and without the clear each reset would append another twelve months and eight years.
    combomes[0]->clear();
    comboano[0]->clear();
    adicionamesesaocombo();
    adicionaanoaocombo();
    // setCurrentText finds the current year because adicionaanoaocombo always lists it.
    comboano[0]->setCurrentText(QString::number(hoje.year()));
    combomes[0]->setCurrentIndex(hoje.month() - 1);
    cbvencimento->clear();
    cbvencimento->addItems(fm::diasvencimento());
    janelas::mostrabarrabotoes(false);
    // proposto_ proposes the new contract's code into txtcodigo and returns it; salvaregistro
    // later calls proposto_.cobra and proposto_.codigo on the same object.
    const QString codigo = proposto_.propoe(txtcodigo);
    txtdatacadastro->setText(datas::formataData(hoje));
    txtvalor->setText(funcoesregistro::letextopadrao(QStringLiteral("valormensal")));
    // Expiry is 365 days ahead: a span that includes 29 February ends one calendar day before the
    // same date next year.
    txtexpira->setText(datas::formataData(hoje.addDays(365)));
    cc::definestatusregistro(this, cc::NovoRegistro);
    // Index 4 is the fifth entry of the list fm::diasvencimento gave.
    cbvencimento->setCurrentIndex(4);
    // The grid's year label starts on the year selected in comboano, today's.
    lblano->setText(comboano[0]->currentText());
    mostracontrato();
    Framecomendos2->hide();
    Framerecebimento->hide();
    Framemensalidadesrecebidas->hide();
    Frameprincipal->setTitle(QStringLiteral("Cadastro de Mensalistas"));
    Barraferramentas->show();
    // Reversal is enabled only for an operator with the EstornarMensalidade permission, checked
    // again at every reset.
    cmdestornabaixa->setEnabled(funcoesacesso::verificapermissao(permissao::EstornarMensalidade));
    // The warning appears only when no code was proposed and proposto_.devendo() is false.
    if (codigo.isEmpty() && !proposto_.devendo())
      plataforma().mensagem(cadastro::semcodigolivre(QStringLiteral("contrato"), QStringLiteral("mensalidades"), 4),
                            Icone::Exclamacao);
  });
}

void Frmcadastromensalidades::mostracontrato() {
  // The receiving and reversal frames are left as they are; janelamensalidade hides them itself.
  Frameveiculos->hide();
  framedados->show();
  Framecomandos->show();
}

namespace {

// The history as the box shows it: one line break, whatever the stored form.
QString linhasdohistorico(QString texto) {
  // CR LF goes first, so it becomes one LF and not two: "a\r\nb\rc" gives "a\nb\nc"; the bare CR
  // and the Unicode separators follow.
  texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  texto.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  texto.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
  texto.replace(QChar::LineSeparator, QLatin1Char('\n'));
  return texto;
}

}  // namespace

QString Frmcadastromensalidades::historicoparagravar() const {
  // Both sides are normalised before comparing, so the text and not its line endings decides.
  // Loaded "x\r\ny" with the box showing "x\ny" returns "x\r\ny" as loaded; the box edited to
  // "x\ny\nz" returns "x\r\ny\r\nz".
  const QString mostrado = linhasdohistorico(txthistorico->toPlainText());
  // Older data folders hold their history with CR LF (and some with bare
  // LF): a rewrite that did not touch it keeps it byte for byte.
  if (mostrado == linhasdohistorico(historicocarregado_)) return historicocarregado_;
  QString texto = mostrado;
  texto.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
  return texto;
}

void Frmcadastromensalidades::limparcampos() {
  // The loaded history is dropped first, so a later save compares the box against nothing and
  // writes what it shows. carregada_ is kept; mostraregistro replaces it.
  historicocarregado_.clear();
  cc::limpatextos(this);
  cc::definestatusregistro(this, cc::SomenteLeitura);
}

void Frmcadastromensalidades::AdicionaRegistromensalidade() {
  // Reopening the window discards every value: the same as clearing it and
  // running the load again.
  cc::limpatextos(this);
  historicocarregado_.clear();
  // With carregada_ empty, salvaregistro tells proposto_.cobra the record is new and passes no
  // loaded code to cc::salvamento.
  carregada_.reset();
  // Unticking through setChecked fires toggled(false), which appends nothing to the history.
  chkaceito->setChecked(false);
  chkcancelacontrato->setChecked(false);
  cc::desbloqueiatextos(this);
  // The picker is emptied so it does not list the previous client's vehicles.
  listaveiculos->clear();
  janelamensalidade();
  // After the reset, code and date are read-only while the client code stays open for typing.
  txtcodigo->setReadOnly(true);
  txtdatacadastro->setReadOnly(true);
  txtcodigocliente->setReadOnly(false);
  protegido([this]() { txtvalor->setText(funcoesregistro::letextopadrao(QStringLiteral("valormensal"))); });
}

// ---- contract records -------------------------------------------------------

namespace {

// Builds the record to save from the boxes, read through the window's public members.
fm::Mensalidade mensalidadedajanela(const Frmcadastromensalidades* w) {
  fm::Mensalidade m;
  m.codigo = cc::texto(w->txtcodigo);
  // The plate as stored while neither box was edited; typed, in capitals
  // without separators.
  if (const auto guardada = placa::guardada(w->txtplaca[0], w->txtplaca[1])) {
    m.defineserial(*guardada);
  } else {
    m.placaletras = placa::armazena(w->txtplaca[0]->text());
    m.placanumeros = placa::armazena(w->txtplaca[1]->text());
  }
  m.datacadastro = cc::texto(w->txtdatacadastro);
  m.codigocliente = cc::texto(w->txtcodigocliente);
  m.nomecliente = cc::texto(w->txtnomecliente);
  m.expira = cc::texto(w->txtexpira);
  m.valor = cc::texto(w->txtvalor);
  // The due day goes through cc::escolha with the code, the counterpart of cc::mostraescolha in
  // mostraregistro.
  m.vencimento = cc::escolha(w->cbvencimento, m.codigo);
  m.confirmado = w->chkaceito->isChecked();
  m.cancelado = w->chkcancelacontrato->isChecked();
  // Through historicoparagravar, so a history left untouched is written back with its stored line
  // endings.
  m.historico = w->historicoparagravar();
  return m;
}

}  // namespace

void Frmcadastromensalidades::mostraregistro(const QString& codigo) {
  // A code with no stored row leaves the window as it was.
  if (const auto m = fm::carregamensalidade(codigo)) mostraregistro(*m);
}

bool Frmcadastromensalidades::carregaescolhido(const consultaslocaliza::Escolhida& escolhida) {
  // The lambda loads the row the search chose and tells mostraescolhido whether one was found;
  // carregaescolhido returns that result.
  return funcoeslocaliza::mostraescolhido([&] {
    const auto m = fm::carregamensalidadeescolhida(escolhida);
    if (m) mostraregistro(*m);
    return m.has_value();
  });
}

void Frmcadastromensalidades::mostraregistro(const fm::Mensalidade& contrato) {
  // Copied into an optional so it can be stored as carregada_ further down.
  const std::optional<fm::Mensalidade> m = contrato;
  {
    // Stored texts longer than their boxes stay whole for a save.
    cc::TextosInteiros inteiros(this);
    // Clearing also empties the loaded history and sets read-only status before the fields are
    // written.
    limparcampos();
    // A field is copied only when it has a value; the client code and the
    // boxes run their handlers, and the stored name and history come last.
    auto poe = [](QLineEdit* c, const QString& v) {
      if (!v.isEmpty()) c->setText(v);
    };
    poe(txtcodigo, m->codigo);
    poe(txtdatacadastro, m->datacadastro);
    // The client code is written before the name: its change handler puts in the name from the
    // client file, which the stored name written after it then replaces.
    poe(txtcodigocliente, m->codigocliente);
    poe(txtexpira, m->expira);
    poe(txtnomecliente, m->nomecliente);
    poe(txtvalor, m->valor);
  }
  // The plate as stored, whole: older rows hold plates the boxes would
  // change ("XYZ-9876", "abc1234") or cut ("DEF12345").
  placa::mostraguardada(txtplaca[0], txtplaca[1], m->serial());
  cc::mostraescolha(cbvencimento, m->vencimento, m->codigo);
  // A true here fires toggled, and chkaceito_Click or chkcancelacontrato_Click appends a line; the
  // setPlainText below discards it.
  chkaceito->setChecked(m->confirmado);
  chkcancelacontrato->setChecked(m->cancelado);
  // The stored history replaces what ticking the boxes appended: a load
  // appends nothing, an empty history included.
  txthistorico->setPlainText(m->historico);
  // Kept as loaded, line endings included, for historicoparagravar to compare against.
  historicocarregado_ = m->historico;
  carregada_ = m;
  // gemeos_ is read once, at load; mudou uses it to word its message.
  gemeos_ = fm::mensalidaderepetida(m->codigo);
  // The boxes are locked after a load; modificaregistro unlocks them for a change.
  cc::bloqueiatextos(this);
  liberapainelrecebimento();
}

void Frmcadastromensalidades::carregamensalidade(const QString& codigo) {
  protegido([this, codigo]() { mostraregistro(codigo); });
}

void Frmcadastromensalidades::registroanterior() {
  protegido([this]() {
    const QString mostrado = cc::texto(txtcodigo);
    // Getting the shown code itself back is the test for the first record: there is no earlier
    // one.
    const QString c = fm::codigoanteriormensalidade(mostrado);
    if (c == mostrado) plataforma().mensagem(QStringLiteral("Primeiro Registro"), Icone::Informacao);
    else mostraregistro(c);
  });
}

void Frmcadastromensalidades::proximoregistro() {
  protegido([this]() {
    const QString mostrado = cc::texto(txtcodigo);
    // Same test at the other end: getting the shown code back means there is no later record.
    const QString c = fm::codigoposteriormensalidade(mostrado);
    if (c == mostrado) plataforma().mensagem(QStringLiteral("Último Registro"), Icone::Informacao);
    else mostraregistro(c);
  });
}

void Frmcadastromensalidades::salvaregistro() {
  protegido([this]() {
    // The mode is read from the status text, compared with the legend of ModificandoRegistro that
    // modificaregistro sets.
    const bool modificando = cc::statusregistro(this) == cc::legendastatus(cc::ModificandoRegistro);
    // The second argument is true only for a record not loaded, a new contract.
    proposto_.cobra(txtcodigo, !carregada_);
    const QString mostrado = cc::texto(txtcodigo);
    // The loaded code is passed only while the box still shows it: loaded "0007" shown as "0007"
    // passes "0007"; retyped as "0008", nothing, and the save is not tied to the loaded row.
    const cc::Salvamento s =
        cc::salvamento(mostrado, carregada_ && carregada_->codigo == mostrado ? std::optional(mostrado) : std::nullopt,
                       proposto_.codigo(), fm::existemensalidade);
    const fm::Mensalidade m = mensalidadedajanela(this);
    try {
      // fm::avaliasalvamento picks the operation from the record, the mode, the loaded row and the
      // proposed code; anything but Inserir takes the change path below.
      if (fm::avaliasalvamento(m, modificando, carregada_, s.pedido.proposta) == fm::OperacaoDoSalvar::Inserir) {
        const cadastro::CodigoEscolhido e = fm::insereregistromensalidade(m, s.pedido.proposta);
        if (s.trocado(e.codigo)) {
          // The contract stays in view under the code it got, as typed.
          proposto_.define(e.codigo);
          plataforma().mensagem(cadastro::textocodigotomado(e.tomado, e.codigo), Icone::Informacao);
          mostraregistro(e.codigo);
          cc::definestatusregistro(this, cc::SomenteLeitura);
          return;
        }
        plataforma().mensagem(
            QStringLiteral("Mensalidade: (") + m.codigo + QStringLiteral(") cadastrada com sucesso !"),
            Icone::Informacao);
        // A plain insert resets the window to a new blank contract, so the next save inserts
        // again.
        AdicionaRegistromensalidade();
        return;
      }
      // A no leaves the boxes as typed and the status read-only.
      if (!pergunta(QStringLiteral("Deseja alterar os dados de :") + m.codigo + QStringLiteral(" ?"))) {
        cc::definestatusregistro(this, cc::SomenteLeitura);
        return;
      }
      // The change is checked against carregada_; a result other than Igual means the stored row
      // is not the one loaded, and mudou shows how it stands now.
      if (const auto c = fm::alteraregistromensalidade(m, carregada_); c != cadastro::Conferencia::Igual) {
        mudou(c, m.codigo);
        return;
      }
      // What the window holds as loaded is the row just written: taken by
      // its code alone it could be a twin, which the next change or delete
      // would act on.
      carregada_ = fm::mensalidadegravada(m);
      plataforma().mensagem(QStringLiteral("Mensalidade : (") + m.codigo + QStringLiteral(") , alterada com sucesso ."),
                            Icone::Informacao);
      cc::definestatusregistro(this, cc::SomenteLeitura);
    } catch (const MensalidadeRecusada& e) {
      recusa(e);
      // Only a refusal during a change whose text begins "Registro não" ends the modify mode;
      // other refusals keep it, so the operator can correct the boxes and save again.
      if (modificando && e.texto().startsWith(QStringLiteral("Registro não")))
        cc::definestatusregistro(this, cc::SomenteLeitura);
    }
  });
}

void Frmcadastromensalidades::excluiregistro(const QString& codigo) {
  protegido([this, codigo]() {
    // Status is set to deleting first; every way out below sets it back or resets the window.
    cc::definestatusregistro(this, cc::ExcluindoRegistro);
    const bool mostrado = carregada_ && carregada_->codigo == codigo;
    // Two cases of a missing code: the contract on screen, gone since it was loaded, goes through
    // mudou; a code that is not stored gets a plain message.
    if (mostrado && !fm::existemensalidade(codigo)) {
      mudou(cadastro::Conferencia::Removido, codigo);
      return;
    }
    if (!fm::existemensalidade(codigo)) {
      plataforma().mensagem(QStringLiteral("Não existe serial cadastrado com este código"), Icone::Exclamacao);
      cc::definestatusregistro(this, cc::SomenteLeitura);
      return;
    }
    // The question names the contract the window shows: its client and its
    // plate, which tells twin contracts of one client apart.
    const std::optional<fm::Mensalidade> nomeada = mostrado ? carregada_ : fm::carregamensalidade(codigo);
    // When no contract is found the question carries an empty plate.
    const QString placadocontrato = nomeada ? nomeada->serial() : QString();
    if (!pergunta(QStringLiteral("Deseja realmente excluir o registro de: ") +
                  cadastro::complaca(funcoescadastroclientes::retornarazaosocialcliente(cc::texto(txtcodigocliente)),
                                     placadocontrato))) {
      cc::definestatusregistro(this, cc::SomenteLeitura);
      return;
    }
    try {
      // Checked against carregada_: for the shown contract a mismatch goes to mudou; for another
      // code it becomes the same refusal as a missing code, caught just below.
      if (const auto c = fm::excluiregistromensalidade(codigo, carregada_); c != cadastro::Conferencia::Igual) {
        if (mostrado) {
          mudou(c, codigo);
          return;
        }
        throw MensalidadeRecusada(QStringLiteral("Não existe serial cadastrado com este código"));
      }
    } catch (const MensalidadeRecusada& e) {
      recusa(e);
      cc::definestatusregistro(this, cc::SomenteLeitura);
      return;
    }
    // After a delete the window resets to a new contract.
    plataforma().mensagem(QStringLiteral("Mensalista excluído com sucesso !!!"), Icone::Informacao);
    AdicionaRegistromensalidade();
  });
}

void Frmcadastromensalidades::mudou(cadastro::Conferencia c, const QString& codigo) {
  // The wording comes from the conference result combined with gemeos_.
  plataforma().mensagem(cadastro::textoconferencia(cadastro::comgemeos(c, gemeos_)), Icone::Exclamacao);
  // Still stored: shown as it is now and read-only; gone: the window becomes a new contract.
  if (fm::existemensalidade(codigo)) {
    mostraregistro(codigo);
    cc::definestatusregistro(this, cc::SomenteLeitura);
  } else {
    AdicionaRegistromensalidade();
  }
}

void Frmcadastromensalidades::modificaregistro() {
  // The status set here is what salvaregistro reads to know a change is under way.
  cc::desbloqueiaparamodificar(this);
  cc::definestatusregistro(this, cc::ModificandoRegistro);
}

// ---- contract page handlers ---------------------------------------------------

void Frmcadastromensalidades::coresclientecontrato(bool cliente) {
  // Lilac (192, 192, 255) for an existing client; otherwise an empty QColor is passed to corfundo.
  const QColor cor = cliente ? QColor(192, 192, 255) : QColor();
  corfundo(txtcodigocliente, cor);
  corfundo(txtnomecliente, cor);
}

void Frmcadastromensalidades::txtcodigocliente_Change() {
  // Runs on every keystroke and on each setText, including the one mostraregistro makes.
  protegido([this]() {
    const QString codigo = txtcodigocliente->text();
    const auto n = funcoescadastroclientes::buscanomecliente(codigo);
    // The client chosen in the search, of twins under one code the one
    // chosen: its name is what the contract stores.
    const std::optional<QString> escolhido =
        funcoeslocaliza::campodacaixa(txtcodigocliente, QStringLiteral("razaosocial"));
    // The name picked in the search wins over the lookup's n.nome, so of twin clients under one
    // code the chosen one is kept.
    txtnomecliente->setText(escolhido.value_or(n.nome));
    // aplicacorbusca gets the lookup and both boxes first; for an existing client
    // coresclientecontrato then sets their colour, and the name is written again from the client
    // file unless the search chose one.
    aplicacorbusca(n, txtcodigocliente, txtnomecliente);
    if (funcoescadastroclientes::clienteexiste(codigo)) {
      coresclientecontrato(true);
      txtnomecliente->setText(escolhido ? *escolhido : funcoescadastroclientes::retornarazaosocialcliente(codigo));
      // The receive button follows the check: enabled only while the code names an existing
      // client.
      cmdrecebemensalidade->setEnabled(true);
    } else {
      cmdrecebemensalidade->setEnabled(false);
      coresclientecontrato(false);
    }
  });
}

void Frmcadastromensalidades::txtplaca_Change(int indice) {
  protegido([this, indice]() {
    // A plate stored before in small letters or with a separator, shown as
    // stored, names its vehicle as typed in capitals does.
    const QString numeros = placa::armazena(txtplaca[1]->text());
    // A lookup runs only when the numbers part holds four characters after placa::armazena; the
    // stored letters and numbers are joined, letters first, and the vehicle code found for them is
    // described. Any other length clears the label.
    if (numeros.size() == 4)
      lblveiculo->setText(funcoescadastroveiculos::descricaoveiculocodigo(
          funcoescadastroveiculos::retornacodigoveiculo(placa::armazena(txtplaca[0]->text()) + numeros)));
    else lblveiculo->clear();
    // The focus jump needs Framecliente visible; while the picker hides framedados, plates written
    // by code move no focus.
    if (indice == 0 && txtplaca[0]->text().size() == 3 && Framecliente->isVisible()) txtplaca[1]->setFocus();
  });
}

void Frmcadastromensalidades::cmdbuscavenda_Click() {
  protegido([this]() {
    // Opens the same search form as the toolbar, passing txtcodigocliente through
    // funcoeslocaliza::escreve instead of the whole record.
    funcoeslocaliza::abrelocaliza(
        QStringLiteral("frmcadastromensalidades2"), 2,
        {QStringLiteral("frmcadastromensalidades"), funcoeslocaliza::escreve(txtcodigocliente, 2)});
  });
}

void Frmcadastromensalidades::cmdvisualizacadastro_Click() {
  // The test is on the name, not the code: a code that found no name is refused here.
  if (txtnomecliente->text().isEmpty()) {
    plataforma().mensagem(QStringLiteral("Selecione um cliente válido para visualizar o cadastro!"), Icone::Exclamacao);
    return;
  }
  mostracliente(cc::texto(txtcodigocliente));
}

void Frmcadastromensalidades::chkaceito_Click() {
  protegido([this]() {
    // Each tick adds a line starting with CR LF, so the box no longer matches the loaded history
    // and historicoparagravar saves the box text.
    txthistorico->setPlainText(txthistorico->toPlainText() + QStringLiteral("\r\nContrato Aceito em:") +
                               datas::dataHoje() + QStringLiteral(" Operador:") + sessao().codigo());
  });
}

void Frmcadastromensalidades::chkcancelacontrato_Click() {
  protegido([this]() {
    txthistorico->setPlainText(txthistorico->toPlainText() + QStringLiteral("\r\nContrato Cancelado em:") +
                               datas::dataHoje() + QStringLiteral("Func.:") + sessao().codigo());
  });
}

void Frmcadastromensalidades::cmdveiculoscliente_Click() {
  protegido([this]() {
    // The picker lists the vehicles of the client in the code box; framedados is hidden while
    // Framecomandos stays.
    cc::carregaveiculoscliente(this, cc::texto(txtcodigocliente));
    cmdvisulizaveiculo->setEnabled(false);
    Frameveiculos->show();
    framedados->hide();
  });
}

void Frmcadastromensalidades::selecionaveiculo() {
  // An empty list does nothing; with no current row the first one is taken.
  if (listaveiculos->topLevelItemCount() == 0) return;
  QTreeWidgetItem* it = listaveiculos->currentItem();
  if (!it) it = listaveiculos->topLevelItem(0);
  // The vehicle of the row chosen, as the list showed it: an older folder may
  // keep another client's vehicle under its code, and another counter may
  // have changed or removed it since the list was read.
  const fm::PlacaDoVeiculo veiculo = fm::placadoveiculolistado({it->text(0), it->text(1), it->text(2)});
  // Removido gets the not-found message; any other mismatch gets the changed-elsewhere one. Either
  // way the list is reread and the select button disabled.
  if (veiculo.conferencia != cadastro::Conferencia::Igual) {
    plataforma().mensagem(
        veiculo.conferencia == cadastro::Conferencia::Removido
            ? QStringLiteral("Veículo não encontrado!\nSelecione outro veículo.")
            : QStringLiteral("Este veículo foi alterado ou excluído em outro balcão depois que a "
                             "lista foi exibida.\nA lista foi atualizada: selecione o veículo novamente."),
        Icone::Informacao);
    // The list shows the client's vehicles as they are now.
    cc::carregaveiculoscliente(this, cc::texto(txtcodigocliente));
    cmdvisulizaveiculo->setEnabled(false);
    return;
  }
  const QString guardada = veiculo.placa;
  // A vehicle stored "XYZ-9876" fills the boxes with XYZ and 9876, not "-987";
  // one the boxes cannot take whole is refused, never cut to another car's.
  // A vehicle without a plate empties them.
  if (placa::armazena(guardada).isEmpty()) {
    txtplaca[0]->clear();
    txtplaca[1]->clear();
  } else if (!placa::escreve(txtplaca[0], txtplaca[1], guardada)) {
    plataforma().mensagem(placa::naocabe(guardada), Icone::Informacao);
    return;
  }
  // The contract page returns only after the boxes took the plate or were emptied; a plate that
  // does not fit keeps the picker open.
  Frameveiculos->hide();
  framedados->show();
}

void Frmcadastromensalidades::Cmdvoltar_Click() {
  // Returns to the contract page without touching the plate boxes.
  Frameveiculos->hide();
  framedados->show();
}

void Frmcadastromensalidades::cmdrecebemensalidade_Click() {
  const QString cliente = cc::texto(txtcodigocliente);
  // A code of only spaces counts as no client.
  if (cliente.trimmed().isEmpty()) {
    plataforma().mensagem(QStringLiteral("Você deve selecionar o cliente para continuar!"), Icone::Informacao);
    return;
  }
  // The panel is shown first; the block below then gives it a contract or just a client.
  recebimentodemensalidade();
  protegido([&]() {
    // The contract the page loaded, as stored, whatever its boxes show
    // since: of twins under its code, that one. A page that holds no stored
    // contract (a new one) gives the panel its client alone.
    if (carregada_ && carregada_->codigo == cc::texto(txtcodigo)) {
      mostracontratopainel(*carregada_);
      return;
    }
    // The old contract is dropped before the client is written, so the panel holds none for a new
    // record.
    painel_.reset();
    escreveclientepainel(cliente);
  });
}
