/*
 * Supplier registration window: it builds one frame of boxes for a supplier, relabels them by
 * person type, and moves among, saves, changes and deletes stored suppliers through the
 * funcoescadastrofornecedores functions. The constructor builds the window with montajanela, loads
 * the states list and proposes a code. mostrafornecedor fills the boxes from a stored Fornecedor
 * through a FormFornecedor and records carregado_ and gemeos_. salvaregistro and excluiregistro
 * read those fields, pass formulario() and salvamento() to the store, and then act on the outcome.
 * The "Mais Dados" and "Referências" panels replace the main frames until their "Voltar" brings
 * the main frames back. The two free functions at the end fill another form's supplier combo and
 * show a supplier in this window when it is open.
 */
#include "payables/frmcadastrofornecedores.h"

#include <algorithm>

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include "core/cadastro.h"
#include "core/construcao.h"
#include "core/datas.h"
#include "core/funcoescadastro.h"
#include "core/funcoeslink.h"
#include "core/funcoeslocaliza.h"
#include "core/funcoesrelatorio.h"
#include "core/geraisjanelas.h"
#include "core/janelas.h"
#include "core/plataforma.h"
#include "core/protegido.h"

namespace cc = funcoesgerais;
namespace ff = funcoescadastrofornecedores;

namespace {

// The window's object name, and the key that sair, localizar and carregafornecedor use to find or
// close this window through janelas and funcoeslocaliza.
const QString kNomeJanela = QStringLiteral("frmcadastrofornecedores");
// The revenue service's public site; the page paths are its own.
const QString kReceita = QStringLiteral("http://www.receita.fazenda.gov.br");

using construcao::caixa;
using construcao::quadro;
using construcao::botaonovo;
using construcao::rotulo;
using construcao::pergunta;

// A control the person type relabels keeps the width of the longest of its
// captions, so that the row it sits in, and the options beside it, never
// move when the type changes.
template <class Controle>
void larguradaslegendas(Controle* c, const QStringList& legendas) {
  // The caption shown now is kept and put back at the end. Each candidate caption is set in turn
  // only to measure it, and the widest sizeHint becomes the minimum width.
  const QString atual = c->text();
  int largura = 0;
  for (const QString& l : legendas) {
    c->setText(l);
    largura = std::max(largura, c->sizeHint().width());
  }
  c->setText(atual);
  c->setMinimumWidth(largura);
}

// A result with an empty message shows nothing, so outcomes that need no word from the store stay
// silent.
void mostra(const cadastro::Resultado& r) {
  if (!r.mensagem.isEmpty()) plataforma().mensagem(r.mensagem, r.icone);
}

}  // namespace

// montajanela runs first because the loading steps below write into txtcodigo, txtdatacadastro and
// the states combo, which must already exist.
Frmcadastrofornecedores::Frmcadastrofornecedores() {
  setObjectName(kNomeJanela);
  setWindowTitle(QStringLiteral("Cadastro de Fornecedores"));
  montajanela();
  protegido([this]() {
    cc::carregaestados(this);
    txtdatacadastro->setText(datas::dataHoje());
    cc::definestatusregistro(this, cc::NovoRegistro);
    // An empty proposal warns that no code is free, unless proposto_.devendo() holds, in which
    // case no message is shown.
    const QString codigo = proposto_.propoe(txtcodigo);
    if (codigo.isEmpty() && !proposto_.devendo())
      plataforma().mensagem(cadastro::semcodigolivre(QStringLiteral("fornecedor"), QStringLiteral("fornecedores")),
                            Icone::Exclamacao);
  });
  // The code and registration date can't be typed in. The code comes from proposto_ or from a
  // stored row, and the date from today.
  txtcodigo->setReadOnly(true);
  txtdatacadastro->setReadOnly(true);
  janelas::mostrabarrabotoes(false);
}

Frmcadastrofornecedores::~Frmcadastrofornecedores() = default;

void Frmcadastrofornecedores::montajanela() {
  // The main frame comes first: the sweeps never touch it.
  Frameprincipal = quadro(QStringLiteral("Frameprincipal"), QStringLiteral("Cadastro de Fornecedores"), this);
  // Each toolbar button calls barraferramentas with its index, and that index picks the action in
  // cc::acionabarra.
  Barraferramentas = cc::criabarraferramentas(this, [this](int n) { barraferramentas(n); });
  lblstatus = new QLabel(Frameprincipal);
  lblstatus->setObjectName(QStringLiteral("lblstatus"));
  lblstatus->setAlignment(Qt::AlignCenter);
  lblstatus->setMinimumWidth(180);

  auto* principal = new QVBoxLayout(Frameprincipal);
  principal->addWidget(lblstatus, 0, Qt::AlignRight);

  framedados = quadro(QStringLiteral("framedados"), QString(), Frameprincipal);
  {
    auto* g = new QGridLayout(framedados);
    txtcodigo = caixa(QStringLiteral("txtcodigo"), framedados, 8);
    txtcodigo->setAlignment(Qt::AlignCenter);
    txtcodigo->setStyleSheet(QStringLiteral("color: white; background-color: #008080;"));
    txtdatacadastro = caixa(QStringLiteral("txtdatacadastro"), framedados, 10);
    txtdatacadastro->setStyleSheet(QStringLiteral("color: white; background-color: #008080;"));
    lblnome = rotulo(QStringLiteral("Razão Social :"), framedados, QStringLiteral("lblnome"));
    txtrazaosocial = caixa(QStringLiteral("txtrazaosocial"), framedados, 100);
    g->addWidget(rotulo(QStringLiteral("Cód. Registro:"), framedados), 0, 0);
    g->addWidget(txtcodigo, 0, 1);
    g->addWidget(rotulo(QStringLiteral("Data Cadastro:"), framedados), 0, 2);
    g->addWidget(txtdatacadastro, 0, 3);
    g->addWidget(lblnome, 1, 0);
    g->addWidget(txtrazaosocial, 1, 1, 1, 3);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
  }
  principal->addWidget(framedados);

  Framedadosextras = quadro(QStringLiteral("Framedadosextras"), QString(), Frameprincipal);
  {
    auto* g = new QGridLayout(Framedadosextras);
    opttipopessoa[0] = new QRadioButton(QStringLiteral("Pessoa Jurídica"), Framedadosextras);
    opttipopessoa[1] = new QRadioButton(QStringLiteral("Pessoa Física"), Framedadosextras);
    for (int i = 0; i < 2; ++i) {
      opttipopessoa[i]->setObjectName(QStringLiteral("opttipopessoa_%1").arg(i));
      connect(opttipopessoa[i], &QRadioButton::clicked, this, [this]() { opttipopessoa_Click(); });
    }
    opttipopessoa[0]->setChecked(true);
    lblfantasia = rotulo(QStringLiteral("Fantasia :"), Framedadosextras, QStringLiteral("lblfantasia"));
    txtfantasia = caixa(QStringLiteral("txtfantasia"), Framedadosextras, 150);
    lblinsc = rotulo(QStringLiteral("Insc.Estadual:"), Framedadosextras, QStringLiteral("lblinsc"));
    txtcgc = caixa(QStringLiteral("txtcgc"), Framedadosextras, 20);
    lblcnpj = rotulo(QStringLiteral("CNPJ :"), Framedadosextras, QStringLiteral("lblcnpj"));
    txtcnpj = caixa(QStringLiteral("txtcnpj"), Framedadosextras, 20);
    lblresponsavel = rotulo(QStringLiteral("Responsável :"), Framedadosextras, QStringLiteral("lblresponsavel"));
    txtresponsavel = caixa(QStringLiteral("txtresponsavel"), Framedadosextras, 50);
    g->addWidget(opttipopessoa[0], 0, 0, 1, 2);
    g->addWidget(opttipopessoa[1], 0, 2, 1, 2);
    g->addWidget(lblfantasia, 1, 0);
    g->addWidget(txtfantasia, 1, 1, 1, 3);
    g->addWidget(lblinsc, 2, 0);
    g->addWidget(txtcgc, 2, 1);
    g->addWidget(lblcnpj, 2, 2);
    g->addWidget(txtcnpj, 2, 3);
    // The contact box hides for a person; the rows below keep their place.
    for (QWidget* w : {static_cast<QWidget*>(lblresponsavel), static_cast<QWidget*>(txtresponsavel)}) {
      QSizePolicy sp = w->sizePolicy();
      sp.setRetainSizeWhenHidden(true);
      w->setSizePolicy(sp);
    }
    g->addWidget(lblresponsavel, 3, 0);
    g->addWidget(txtresponsavel, 3, 1, 1, 3);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
  }
  principal->addWidget(Framedadosextras);

  Framecomandos = quadro(QStringLiteral("Framecomandos"), QString(), Frameprincipal);
  {
    auto* h = new QHBoxLayout(Framecomandos);
    cmdetiqueta = botaonovo(QStringLiteral("cmdetiqueta"), QStringLiteral("Enviar Carta"), Framecomandos);
    cmdconsultacnpj = botaonovo(QStringLiteral("cmdconsultacnpj"), QStringLiteral("Consultar CNPJ"), Framecomandos);
    cmdreferencias = botaonovo(QStringLiteral("cmdreferencias"), QStringLiteral("Referências"), Framecomandos);
    cmddadosvenda = botaonovo(QStringLiteral("cmddadosvenda"), QStringLiteral("Mais Dados"), Framecomandos);
    for (QPushButton* b : {cmdetiqueta, cmdconsultacnpj, cmdreferencias, cmddadosvenda}) h->addWidget(b);
  }
  principal->addWidget(Framecomandos);

  frameendereco = quadro(QStringLiteral("frameendereco"), QStringLiteral("Endereço "), Frameprincipal);
  {
    auto* g = new QGridLayout(frameendereco);
    txtrua = caixa(QStringLiteral("txtrua"), frameendereco, 150);
    txtbairro = caixa(QStringLiteral("txtbairro"), frameendereco, 50);
    txtcidade = caixa(QStringLiteral("txtcidade"), frameendereco, 50);
    txtcep = caixa(QStringLiteral("txtcep"), frameendereco, 12);
    cbestado = new QComboBox(frameendereco);
    cbestado->setObjectName(QStringLiteral("cbestado"));
    // Editable, so a state typed outside the list is kept: formulario and the address label both
    // read currentText, not the selected index.
    cbestado->setEditable(true);
    g->addWidget(rotulo(QStringLiteral("Lougradouro : "), frameendereco), 0, 0);
    g->addWidget(txtrua, 0, 1, 1, 3);
    g->addWidget(rotulo(QStringLiteral("Bairro :"), frameendereco), 1, 0);
    g->addWidget(txtbairro, 1, 1);
    g->addWidget(rotulo(QStringLiteral("Cidade :"), frameendereco), 1, 2);
    g->addWidget(txtcidade, 1, 3);
    g->addWidget(rotulo(QStringLiteral("Estado :"), frameendereco), 2, 0);
    g->addWidget(cbestado, 2, 1);
    g->addWidget(rotulo(QStringLiteral("CEP :"), frameendereco), 2, 2);
    g->addWidget(txtcep, 2, 3);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
  }
  principal->addWidget(frameendereco);

  Framecontato = quadro(QStringLiteral("Framecontato"), QString(), Frameprincipal);
  {
    auto* g = new QGridLayout(Framecontato);
    txttel = caixa(QStringLiteral("txttel"), Framecontato, 20);
    lblfax = rotulo(QStringLiteral("Fax.: "), Framecontato, QStringLiteral("lblfax"));
    txtfax = caixa(QStringLiteral("txtfax"), Framecontato, 20);
    txtemail = caixa(QStringLiteral("txtemail"), Framecontato, 100);
    txtmsn = caixa(QStringLiteral("txtmsn"), Framecontato, 100);
    lblhomepage = rotulo(QStringLiteral("Internet:"), Framecontato, QStringLiteral("lblhomepage"));
    txtinternet = caixa(QStringLiteral("txtinternet"), Framecontato, 150);
    imgie = new QToolButton(Framecontato);
    imgie->setObjectName(QStringLiteral("imgie"));
    imgie->setText(QStringLiteral("www"));
    imgie->setToolTip(QStringLiteral("Clique aqui para acessar o endereço Web"));
    g->addWidget(rotulo(QStringLiteral("Tel.: "), Framecontato), 0, 0);
    g->addWidget(txttel, 0, 1);
    g->addWidget(lblfax, 0, 2);
    // Fax and MSN span columns 3 and 4, so their right edges line up with the web button, which
    // sits alone in column 4 of the last row.
    g->addWidget(txtfax, 0, 3, 1, 2);
    g->addWidget(rotulo(QStringLiteral("E-mail: "), Framecontato), 1, 0);
    g->addWidget(txtemail, 1, 1);
    g->addWidget(rotulo(QStringLiteral("MSN: "), Framecontato), 1, 2);
    g->addWidget(txtmsn, 1, 3, 1, 2);
    g->addWidget(lblhomepage, 2, 0);
    g->addWidget(txtinternet, 2, 1, 1, 3);
    g->addWidget(imgie, 2, 4);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
  }
  principal->addWidget(Framecontato);

  Framedadosdavenda = quadro(QStringLiteral("Framedadosdavenda"), QStringLiteral("Mais Dados"), Frameprincipal);
  {
    auto* v = new QVBoxLayout(Framedadosdavenda);
    lblObservacoes = rotulo(QStringLiteral("Observações"), Framedadosdavenda, QStringLiteral("lblObservacoes"));
    txtobs = new QPlainTextEdit(Framedadosdavenda);
    txtobs->setObjectName(QStringLiteral("txtobs"));
    txtobs->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Cmdvoltar = botaonovo(QStringLiteral("Cmdvoltar"), QStringLiteral("&Voltar"), Framedadosdavenda);
    v->addWidget(lblObservacoes);
    v->addWidget(txtobs, 1);
    v->addWidget(Cmdvoltar, 0, Qt::AlignRight);
  }
  // Hidden until "Mais Dados". It gets stretch factor 1, so when shown it takes the spare height
  // for the remarks box.
  Framedadosdavenda->hide();
  principal->addWidget(Framedadosdavenda, 1);

  Framereferencia = quadro(QStringLiteral("Framereferencia"), QString(), Frameprincipal);
  {
    auto* v = new QVBoxLayout(Framereferencia);
    v->addWidget(rotulo(QStringLiteral("Referências"), Framereferencia));
    Frame3 = quadro(QStringLiteral("Frame3"), QStringLiteral("Referências Bancárias"), Framereferencia);
    auto* g = new QGridLayout(Frame3);
    // Two bank references. The index i is both the grid row and the array slot that formulario and
    // mostrafornecedor read and write.
    for (int i = 0; i < 2; ++i) {
      txtbanco[i] = caixa(QStringLiteral("txtbanco_%1").arg(i), Frame3, 100);
      txtagencia[i] = caixa(QStringLiteral("txtagencia_%1").arg(i), Frame3, 100);
      txtconta[i] = caixa(QStringLiteral("txtconta_%1").arg(i), Frame3, 100);
      g->addWidget(rotulo(QStringLiteral("Banco:"), Frame3), i, 0);
      g->addWidget(txtbanco[i], i, 1);
      g->addWidget(rotulo(QStringLiteral("Ag:"), Frame3), i, 2);
      g->addWidget(txtagencia[i], i, 3);
      g->addWidget(rotulo(QStringLiteral("C/c:"), Frame3), i, 4);
      g->addWidget(txtconta[i], i, 5);
    }
    g->setColumnStretch(1, 2);
    g->setColumnStretch(3, 1);
    g->setColumnStretch(5, 1);
    v->addWidget(Frame3);
    // opttipopessoa_Click shows the seller frame only for "Pessoa Física", while
    // cmdreferencias_Click shows it whenever the references view opens.
    framereferencia2 = quadro(QStringLiteral("framereferencia2"), QStringLiteral("Vendedor"), Framereferencia);
    auto* h = new QGridLayout(framereferencia2);
    txtvendedor = caixa(QStringLiteral("txtvendedor"), framereferencia2, 100);
    txttelvendedor = caixa(QStringLiteral("txttelvendedor"), framereferencia2, 30);
    txtemailvendedor = caixa(QStringLiteral("txtemailvendedor"), framereferencia2, 100);
    txtmsnvendedor = caixa(QStringLiteral("txtmsnvendedor"), framereferencia2, 100);
    h->addWidget(rotulo(QStringLiteral("Nome:"), framereferencia2), 0, 0);
    h->addWidget(txtvendedor, 0, 1);
    h->addWidget(rotulo(QStringLiteral("Tel:"), framereferencia2), 0, 2);
    h->addWidget(txttelvendedor, 0, 3);
    h->addWidget(rotulo(QStringLiteral("Email:"), framereferencia2), 1, 0);
    h->addWidget(txtemailvendedor, 1, 1);
    h->addWidget(rotulo(QStringLiteral("MSN:"), framereferencia2), 1, 2);
    h->addWidget(txtmsnvendedor, 1, 3);
    h->setColumnStretch(1, 1);
    h->setColumnStretch(3, 1);
    v->addWidget(framereferencia2);
    cmdvoltardados = botaonovo(QStringLiteral("cmdvoltardados"), QStringLiteral("&Voltar"), Framereferencia);
    v->addWidget(cmdvoltardados, 0, Qt::AlignRight);
  }
  Framereferencia->hide();
  principal->addWidget(Framereferencia);
  // The stretch keeps the frames packed at the top when the window is taller than they need.
  principal->addStretch(1);

  listadecodigos = new QListWidget(this);
  listadecodigos->setObjectName(QStringLiteral("listadecodigos"));
  listadecodigos->hide();

  Frameprincipal->setMinimumWidth(760);
  construcao::barraequadro(this, Barraferramentas, Frameprincipal);

  // Each list holds the caption set here and every caption opttipopessoa_Click can set. For
  // example, lblcnpj starts as "CNPJ :" but the click sets "CNPJ.:" or "CPF.:", so all three are
  // measured and the label never grows on a switch.
  larguradaslegendas(lblnome,
                     {QStringLiteral("Razão Social :"), QStringLiteral("Razão Social:"), QStringLiteral("Nome:")});
  larguradaslegendas(lblfantasia, {QStringLiteral("Fantasia :"), QStringLiteral("Conjuge:")});
  larguradaslegendas(lblinsc, {QStringLiteral("Insc.Estadual:"), QStringLiteral("RG.:")});
  larguradaslegendas(lblcnpj, {QStringLiteral("CNPJ :"), QStringLiteral("CNPJ.:"), QStringLiteral("CPF.:")});
  larguradaslegendas(lblfax, {QStringLiteral("Fax.: "), QStringLiteral("Fax.:"), QStringLiteral("Celular:")});
  larguradaslegendas(cmdconsultacnpj, {QStringLiteral("Consultar CNPJ"), QStringLiteral("Consultar CPF")});

  connect(cmdreferencias, &QPushButton::clicked, this, [this]() { cmdreferencias_Click(); });
  connect(cmdvoltardados, &QPushButton::clicked, this, [this]() { cmdvoltardados_Click(); });
  connect(cmddadosvenda, &QPushButton::clicked, this, [this]() { cmddadosvenda_Click(); });
  connect(Cmdvoltar, &QPushButton::clicked, this, [this]() { Cmdvoltar_Click(); });
  connect(cmdconsultacnpj, &QPushButton::clicked, this, [this]() { cmdconsultacnpj_Click(); });
  connect(cmdetiqueta, &QPushButton::clicked, this, [this]() { cmdetiqueta_Click(); });
  connect(imgie, &QToolButton::clicked, this, [this]() { imgie_Click(); });

  // The activation hook hides the shared button bar each time this window becomes active. sair
  // shows the bar again before closing.
  cc::ligaselecionatexto(this);
  cc::ligateclasatalho(this);
  cc::aoativar(this, []() { janelas::mostrabarrabotoes(false); });
}

// cc::botaobarra takes a non-const window, so the const is cast away only to look up the toolbar
// action numbered n.
QAction* Frmcadastrofornecedores::botao(int n) const {
  return cc::botaobarra(const_cast<Frmcadastrofornecedores*>(this), n);
}

// ShortcutOverride is taken as well as KeyPress: accepting the override keeps a window-wide
// shortcut from catching Esc first, and the click happens only on the KeyPress. While the remarks
// view is hidden, Esc goes to QWidget::event as usual.
bool Frmcadastrofornecedores::event(QEvent* e) {
  // Esc goes back from the remarks view as its "&Voltar" does.
  if (e->type() == QEvent::ShortcutOverride || e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() == Qt::Key_Escape && Framedadosdavenda->isVisible()) {
      if (e->type() == QEvent::KeyPress) Cmdvoltar->click();
      e->accept();
      return true;
    }
  }
  return QWidget::event(e);
}

// The code shown is handed to the toolbar dispatcher together with the search and the asking exit,
// so the actions that need them run from there.
void Frmcadastrofornecedores::barraferramentas(int indice) {
  cc::acionabarra(*this, indice, cc::texto(txtcodigo), [this] { localizar(); }, [this] { sair(true); });
}

// sair(false) closes at once, and sair(true) asks first and does nothing on a "no". The button bar
// hidden on activation is shown again before the window closes.
void Frmcadastrofornecedores::sair(bool perguntar) {
  if (perguntar && !pergunta(QStringLiteral("Deseja realmente sair da tela de cadastro de fornecedores?"))) return;
  janelas::mostrabarrabotoes(true);
  janelas::fecha(kNomeJanela);
}

// Opens the search keyed by this window's name, with a loader bound to this window that receives
// the record chosen there.
void Frmcadastrofornecedores::localizar() {
  protegido([this]() {
    funcoeslocaliza::abrelocaliza(kNomeJanela, 7, {kNomeJanela, funcoeslocaliza::carregaregistro(this)});
  });
}

// limparcampos leaves the status at SomenteLeitura, so NovoRegistro must be set after it.
// carregado_ is cleared so that the next save is treated as an insertion under the proposed code.
void Frmcadastrofornecedores::adicionaregistrofornecedores() {
  protegido([this]() {
    limparcampos();
    cc::definestatusregistro(this, cc::NovoRegistro);
    carregado_.reset();
    txtdatacadastro->setText(datas::dataHoje());
    const QString codigo = proposto_.propoe(txtcodigo);
    cc::desbloqueiatextos(this);
    if (codigo.isEmpty() && !proposto_.devendo())
      plataforma().mensagem(cadastro::semcodigolivre(QStringLiteral("fornecedor"), QStringLiteral("fornecedores")),
                            Icone::Exclamacao);
  });
}

// Returns the window to how it opens: both side views closed, legal person selected and
// relabelled, states reloaded into an emptied combo, and a new record with its code and date
// locked.
void Frmcadastrofornecedores::reinicia() {
  Cmdvoltar_Click();
  cmdvoltardados_Click();
  opttipopessoa[0]->setChecked(true);
  opttipopessoa_Click();
  cbestado->clear();
  cc::carregaestados(this);
  adicionaregistrofornecedores();
  txtcodigo->setReadOnly(true);
  txtdatacadastro->setReadOnly(true);
}

// Clearing always ends in the read-only status. Callers that start a record set their own status
// afterwards.
void Frmcadastrofornecedores::limparcampos() {
  cc::limpatextos(this);
  cc::definestatusregistro(this, cc::SomenteLeitura);
}

// The save is judged from three codes: the one typed, the one loaded (none for a new record) and
// the one proposed. ff::existefornecedor is passed as the lookup of a stored code.
cc::Salvamento Frmcadastrofornecedores::salvamento() {
  return cc::salvamento(cc::texto(txtcodigo), carregado_ ? std::optional(carregado_->codigo) : std::nullopt,
                        proposto_.codigo(), ff::existefornecedor);
}

// The boxes as a FormFornecedor: opttipopessoa is 0 for "Pessoa Jurídica" and 1 for "Pessoa
// Física", and the state is the combo's text as typed or chosen.
ff::FormFornecedor Frmcadastrofornecedores::formulario() const {
  ff::FormFornecedor f;
  f.txtcodigo = cc::texto(txtcodigo);
  f.txtrazaosocial = cc::texto(txtrazaosocial);
  f.txtfantasia = cc::texto(txtfantasia);
  f.txtresponsavel = cc::texto(txtresponsavel);
  f.txtcnpj = cc::texto(txtcnpj);
  f.txtcgc = cc::texto(txtcgc);
  f.opttipopessoa = opttipopessoa[0]->isChecked() ? 0 : 1;
  f.txtrua = cc::texto(txtrua);
  f.txtbairro = cc::texto(txtbairro);
  f.txtcidade = cc::texto(txtcidade);
  f.cbestado = cbestado->currentText();
  f.txtcep = cc::texto(txtcep);
  f.txttel = cc::texto(txttel);
  f.txtfax = cc::texto(txtfax);
  f.txtemail = cc::texto(txtemail);
  f.txtinternet = cc::texto(txtinternet);
  f.txtmsn = cc::texto(txtmsn);
  f.txtdatacadastro = cc::texto(txtdatacadastro);
  f.txtobs = txtobs->toPlainText();
  for (int i = 0; i < 2; ++i) {
    f.txtbanco[i] = cc::texto(txtbanco[i]);
    f.txtagencia[i] = cc::texto(txtagencia[i]);
    f.txtconta[i] = cc::texto(txtconta[i]);
  }
  f.txtvendedor = cc::texto(txtvendedor);
  f.txttelvendedor = cc::texto(txttelvendedor);
  f.txtemailvendedor = cc::texto(txtemailvendedor);
  f.txtmsnvendedor = cc::texto(txtmsnvendedor);
  return f;
}

// carregado_ and gemeos_ are set before any box changes, so later saves and deletes act on this
// row. The form taken from the cleared boxes is filled from the stored row, written back box by
// box, and the window ends locked.
void Frmcadastrofornecedores::mostrafornecedor(const ff::Fornecedor& fornecedor) {
  // Stored texts longer than their boxes stay whole for a save.
  cc::TextosInteiros inteiros(this);
  carregado_ = fornecedor;
  gemeos_ = ff::fornecedorrepetido(fornecedor.codigo);
  limparcampos();
  ff::FormFornecedor f = formulario();
  ff::carregacamposfornecedor(fornecedor, f);
  txtcodigo->setText(f.txtcodigo);
  txtrazaosocial->setText(f.txtrazaosocial);
  txtfantasia->setText(f.txtfantasia);
  txtresponsavel->setText(f.txtresponsavel);
  txtcnpj->setText(f.txtcnpj);
  txtcgc->setText(f.txtcgc);
  txtrua->setText(f.txtrua);
  txtbairro->setText(f.txtbairro);
  txtcidade->setText(f.txtcidade);
  cc::mostraescolha(cbestado, f.cbestado, f.txtcodigo);
  txtcep->setText(f.txtcep);
  txttel->setText(f.txttel);
  txtfax->setText(f.txtfax);
  txtemail->setText(f.txtemail);
  txtinternet->setText(f.txtinternet);
  txtmsn->setText(f.txtmsn);
  txtdatacadastro->setText(f.txtdatacadastro);
  txtobs->setPlainText(f.txtobs);
  for (int i = 0; i < 2; ++i) {
    txtbanco[i]->setText(f.txtbanco[i]);
    txtagencia[i]->setText(f.txtagencia[i]);
    txtconta[i]->setText(f.txtconta[i]);
  }
  txtvendedor->setText(f.txtvendedor);
  txttelvendedor->setText(f.txttelvendedor);
  txtemailvendedor->setText(f.txtemailvendedor);
  txtmsnvendedor->setText(f.txtmsnvendedor);
  // Selecting the other person type relabels the window, as a click would.
  if (!opttipopessoa[f.opttipopessoa]->isChecked()) {
    opttipopessoa[f.opttipopessoa]->setChecked(true);
    opttipopessoa_Click();
  }
  cc::bloqueiatextos(this);
}

// The step starts from the code shown. When no supplier is returned, the Passo's message is shown,
// with the exclamation icon if aviso is set and the information icon otherwise.
void Frmcadastrofornecedores::registroanterior() {
  protegido([this]() {
    const ff::Passo p = ff::registroanteriorfornecedor(cc::texto(txtcodigo));
    if (p.fornecedor) mostrafornecedor(*p.fornecedor);
    else plataforma().mensagem(p.mensagem, p.aviso ? Icone::Exclamacao : Icone::Informacao);
  });
}

void Frmcadastrofornecedores::proximoregistro() {
  protegido([this]() {
    const ff::Passo p = ff::proximoregistrofornecedor(cc::texto(txtcodigo));
    if (p.fornecedor) mostrafornecedor(*p.fornecedor);
    else plataforma().mensagem(p.mensagem, p.aviso ? Icone::Exclamacao : Icone::Informacao);
  });
}

// Whether this is a change is read from the status caption, which modificaregistro sets.
// proposto_.cobra runs before salvamento() because salvamento reads the code box that cobra may
// fill when nothing is loaded.
void Frmcadastrofornecedores::salvaregistro() {
  protegido([this]() {
    const bool modificando = cc::statusregistro(this) == cc::legendastatus(cc::ModificandoRegistro);
    proposto_.cobra(txtcodigo, !carregado_);
    const cc::Salvamento s = salvamento();
    const ff::FormFornecedor f = formulario();
    cadastro::Resultado r = ff::salvarfornecedor(f, s.existe, modificando, pergunta, carregado_, s.pedido.proposta);
    // Checked only for an insertion: when s.trocado reports that the stored code differs from the
    // one asked for, the proposal follows the code actually used.
    const bool outrocodigo = r.desfecho == cadastro::Desfecho::Inserido && s.trocado(r.codigo);
    if (outrocodigo) proposto_.define(r.codigo);
    // comgemeos adds gemeos_ to the result before it is shown, so a refusal can tell that another
    // record of the same code is in view.
    cadastro::comgemeos(r, gemeos_);
    mostra(r);
    if (r.desfecho == cadastro::Desfecho::Alterado) {
      // What the window holds as loaded is the row just written: taken by
      // its code alone it could be a twin, which the next change or delete
      // would act on.
      const ff::Fornecedor escrito = ff::gravacamposfornecedor(f, cadastro::docodigo(carregado_, f.txtcodigo));
      carregado_ = ff::fornecedorgravado(escrito);
    }
    // Mudou means the row changed elsewhere: recarrega shows it as stored now, or a new record
    // when it is gone.
    if (r.desfecho == cadastro::Desfecho::Mudou) recarrega(r.codigo);
    // Focus goes to the company name only while its frame is visible, not while a side view has it
    // hidden.
    if (r.foco == cadastro::Foco::Razaosocial && framedados->isVisible()) txtrazaosocial->setFocus();
    // A supplier stored under another code than proposed stays in view under
    // it, as typed.
    if (outrocodigo) recarrega(r.codigo);
    else if (r.desfecho == cadastro::Desfecho::Inserido) adicionaregistrofornecedores();
    else if (r.desfecho == cadastro::Desfecho::Alterado || r.desfecho == cadastro::Desfecho::NaoEncontrado ||
             r.desfecho == cadastro::Desfecho::Cancelado) {
      // The window returns to read-only only when it was changing a record. A cancelled or refused
      // new record keeps its NovoRegistro status and its typed boxes.
      if (modificando) cc::definestatusregistro(this, cc::SomenteLeitura);
    }
  });
}

// The code is the one handed in by the caller. After a deletion the whole window starts again
// through reinicia, and when the row changed elsewhere it is shown as stored now.
void Frmcadastrofornecedores::excluiregistro(const QString& codigo) {
  protegido([this, codigo]() {
    cadastro::Resultado r = ff::excluirfornecedor(codigo, pergunta, carregado_);
    cadastro::comgemeos(r, gemeos_);
    mostra(r);
    if (r.desfecho == cadastro::Desfecho::Mudou) recarrega(r.codigo);
    // As with clients: the window starts again as it opens, on a new supplier.
    if (r.desfecho == cadastro::Desfecho::Excluido) reinicia();
  });
}

// Shows the stored row of that code. When the code no longer exists, a new record is started
// instead.
void Frmcadastrofornecedores::recarrega(const QString& codigo) {
  if (const auto f = ff::lefornecedor(codigo)) mostrafornecedor(*f);
  else adicionaregistrofornecedores();
}

// Every box is unlocked and then the code box is locked again, so a change can't move the supplier
// to another code. The status set here is what salvaregistro reads as "modificando".
void Frmcadastrofornecedores::modificaregistro() {
  cc::desbloqueiatextos(this);
  txtcodigo->setReadOnly(true);
  cc::definestatusregistro(this, cc::ModificandoRegistro);
}

// When no supplier has that code, nothing happens: no message is shown and the window keeps what
// it shows.
void Frmcadastrofornecedores::carregaregistrocodigo(const QString& codigo) {
  protegido([this, codigo]() {
    if (const auto f = ff::lefornecedor(codigo)) mostrafornecedor(*f);
  });
}

// Returns whether the chosen row was found and shown. The lambda's answer is what mostraescolhido
// receives.
bool Frmcadastrofornecedores::carregaescolhido(const consultaslocaliza::Escolhida& escolhida) {
  return funcoeslocaliza::mostraescolhido([&] {
    const auto f = ff::lefornecedorescolhido(escolhida);
    if (f) mostrafornecedor(*f);
    return f.has_value();
  });
}

// The captions set here differ from the ones montajanela starts with ("CNPJ.:" against "CNPJ :",
// "Razão Social:" against "Razão Social :"), which is why both forms are measured in
// larguradaslegendas.
void Frmcadastrofornecedores::opttipopessoa_Click() {
  const bool juridica = opttipopessoa[0]->isChecked();
  cmdconsultacnpj->setText(juridica ? QStringLiteral("Consultar CNPJ") : QStringLiteral("Consultar CPF"));
  lblinsc->setText(juridica ? QStringLiteral("Insc.Estadual:") : QStringLiteral("RG.:"));
  lblcnpj->setText(juridica ? QStringLiteral("CNPJ.:") : QStringLiteral("CPF.:"));
  lblnome->setText(juridica ? QStringLiteral("Razão Social:") : QStringLiteral("Nome:"));
  lblfax->setText(juridica ? QStringLiteral("Fax.:") : QStringLiteral("Celular:"));
  lblfantasia->setText(juridica ? QStringLiteral("Fantasia :") : QStringLiteral("Conjuge:"));
  txtresponsavel->setVisible(juridica);
  lblresponsavel->setVisible(juridica);
  framereferencia2->setVisible(!juridica);
}

// Framereferencia is in the list, so exibeframes(true) also shows it. cmdvoltardados_Click hides
// it again right after.
void Frmcadastrofornecedores::exibeframes(bool visivel) {
  for (QWidget* w : {static_cast<QWidget*>(frameendereco), static_cast<QWidget*>(Framecontato),
                     static_cast<QWidget*>(Framereferencia), static_cast<QWidget*>(Framedadosextras)})
    w->setVisible(visivel);
}

// The references replace the address, contact and extra-data frames. framedados and the command
// row stay in view.
void Frmcadastrofornecedores::cmdreferencias_Click() {
  exibeframes(false);
  Framereferencia->show();
  framereferencia2->show();
}

void Frmcadastrofornecedores::cmdvoltardados_Click() {
  exibeframes(true);
  Framereferencia->hide();
}

// Every frame is hidden and then framedados is shown again, so the remarks view always opens with
// the name and code above it, whatever side view was open before.
void Frmcadastrofornecedores::cmddadosvenda_Click() {
  // The main frame stays: the two frames shown lie inside it.
  for (QWidget* w : {framedados, Framedadosextras, Framecomandos, frameendereco, Framecontato, Framereferencia})
    w->hide();
  framedados->show();
  Framedadosdavenda->show();
}

// Brings back the main frames and closes both side views, which is why reinicia can call it
// whatever view is open.
void Frmcadastrofornecedores::Cmdvoltar_Click() {
  for (QWidget* w : {framedados, Framedadosextras, Framecomandos, frameendereco, Framecontato}) w->show();
  Framedadosdavenda->hide();
  Framereferencia->hide();
}

// The page opened follows the person type. Only '.', '/' and '-' are removed before copying:
// "123.456.789-00" becomes "12345678900", while spaces or other characters stay in.
void Frmcadastrofornecedores::cmdconsultacnpj_Click() {
  const bool juridica = opttipopessoa[0]->isChecked();
  funcoeslink::abrelink(kReceita + (juridica ? QStringLiteral("/PessoaJuridica/CNPJ/cnpjreva/Cnpjreva_Solicitacao.asp")
                                             : QStringLiteral("/Aplicacoes/ATCTA/cpf/ConsultaPublica.asp")));
  QString digitos = txtcnpj->text();
  digitos.remove(QLatin1Char('.')).remove(QLatin1Char('/')).remove(QLatin1Char('-'));
  funcoeslink::copiaparacolar(
      digitos, QStringLiteral("O número %1 foi copiado: cole-o (Ctrl+V) no campo da página de consulta.").arg(digitos));
}

// The label takes the first two characters of the state text, so a typed full state name is cut to
// two letters.
void Frmcadastrofornecedores::cmdetiqueta_Click() {
  protegido([this]() {
    funcoesgerais::imprimeetiquetaendereco(cc::texto(txtfantasia), cc::texto(txtrazaosocial), cc::texto(txtresponsavel),
                                           cc::texto(txtcep), cc::texto(txtrua), cc::texto(txtbairro),
                                           cc::texto(txtcidade), cbestado->currentText().left(2));
  });
}

// The web address box is opened as typed, with nothing added or checked here.
void Frmcadastrofornecedores::imgie_Click() { funcoeslink::abrelink(cc::texto(txtinternet)); }

namespace funcoescadastrofornecedores {

// The combo is found by object name in another form. Nothing is added when there is no form, no
// such combo or no supplier; otherwise a blank item comes first and the suppliers follow. Existing
// items are not cleared here.
void preenchecombofornecedores(QWidget* formulario) {
  auto* combo = formulario ? formulario->findChild<QComboBox*>(QStringLiteral("Combofornecedores")) : nullptr;
  if (!combo) return;
  const QStringList itens = itenscombofornecedores();
  if (itens.isEmpty()) return;
  combo->addItem(QStringLiteral(" "));
  combo->addItems(itens);
}

// Acts only when the supplier exists and this window is open; janelas::instancia and the cast must
// both succeed before the supplier is shown.
void carregafornecedor(const QString& codigo) {
  const auto f = lefornecedor(codigo);
  if (!f) return;
  if (auto* w = qobject_cast<Frmcadastrofornecedores*>(janelas::instancia(kNomeJanela))) w->mostrafornecedor(*f);
}

}  // namespace funcoescadastrofornecedores
