/*
 * The window that registers vehicles: montajanela builds its boxes, a new record or a stored
 * vehicle is shown in them, and saves, deletions and steps are handed to the
 * funcoescadastroveiculos functions, whose results decide what is shown next. carregado_ holds the
 * vehicle as loaded (none for a new record), gemeos_ whether its code had twins, and proposto_ the
 * code offered to the new record; salvamento and formulario read them for each save. Typing an
 * owner's code looks the client up, tints the owner boxes and enables the owner's vehicle list,
 * which takes the place of the owner and vehicle data while shown. In rental mode the owner and
 * vehicle data stay hidden and two labels are renamed.
 */
#include "clients/frmcadastroveiculos.h"

#include <QAction>
#include <QApplication>
#include <QCollator>
#include <QComboBox>
#include <QEvent>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QStyle>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "clients/clientes.h"
#include "core/banco.h"
#include "core/cadastro.h"
#include "core/caixaplaca.h"
#include "core/combosdados.h"
#include "core/construcao.h"
#include "core/datas.h"
#include "core/funcoescadastro.h"
#include "core/funcoeslocaliza.h"
#include "core/geraisjanelas.h"
#include "core/janelas.h"
#include "core/opcoes.h"
#include "core/placa.h"
#include "core/plataforma.h"
#include "core/protegido.h"

namespace cc = funcoesgerais;
namespace fv = funcoescadastroveiculos;

namespace {

// The window's object name, also the key given to janelas::fecha and to the searches this window
// opens.
const QString kNomeJanela = QStringLiteral("frmcadastroveiculos");
// The client window's name, looked up through janelas::instancia to show an owner's record.
const QString kClientes = QStringLiteral("frmcadastroclientes");
// &HFFC0C0: the owner's boxes while the typed code is a client's.
const QColor kAzulCliente(0xC0, 0xC0, 0xFF);

using construcao::caixa;
using construcao::quadro;
using construcao::botaonovo;
using construcao::rotulo;
using construcao::pergunta;

QComboBox* caixacombinacao(const QString& nome, QWidget* pai) {
  auto* c = new QComboBox(pai);
  c->setObjectName(nome);
  return c;
}

// Results carrying no message are shown silently: only a non-empty mensagem reaches the platform's
// message box.
void mostra(const cadastro::Resultado& r) {
  if (!r.mensagem.isEmpty()) plataforma().mensagem(r.mensagem, r.icone);
}

// Sorted as a person reads Portuguese: "Caminhão" before "Caminhonete".
void ordena(QComboBox* c) {
  // The texts are copied out, sorted with a Brazilian Portuguese collator and put back, and the
  // selection is restored by text; a current text that matches no item gives findText -1, so
  // nothing stays selected.
  QStringList itens;
  for (int i = 0; i < c->count(); ++i) itens << c->itemText(i);
  QCollator collator(QLocale(QLocale::Portuguese, QLocale::Brazil));
  std::sort(itens.begin(), itens.end(), [&](const QString& a, const QString& b) { return collator.compare(a, b) < 0; });
  const QString atual = c->currentText();
  c->clear();
  c->addItems(itens);
  c->setCurrentIndex(c->findText(atual));
}

// Starting from the application palette for the box means a false azul undoes an earlier tint
// instead of leaving it blue.
void pinta(QLineEdit* c, bool azul) {
  QPalette p = QApplication::palette(c);
  if (azul) p.setColor(QPalette::Base, kAzulCliente);
  c->setPalette(p);
}

}  // namespace

void Frmcadastroveiculos::escreveplaca(const QString& placa) {
  // When the plate does not fit the two boxes, placa::naocabe gives the text of the information
  // message shown.
  if (!placa::escreve(txtplaca[0], txtplaca[1], placa)) plataforma().mensagem(placa::naocabe(placa), Icone::Informacao);
}

Frmcadastroveiculos::Frmcadastroveiculos() {
  setObjectName(kNomeJanela);
  setWindowTitle(QStringLiteral("Cadastro de Veículos"));
  // The widgets must exist before the start below, which clears, fills and focuses them.
  montajanela();
  protegido([this]() {
    AdicionaRegistroveiculO();
    preenchelistas();
    // In rental mode the owner and vehicle data are hidden, the chassis box is labelled as the
    // manufacturer, the plate as a number, and preenchelistas makes "Bebê" the default type.
    if (opcao::modoaluguel.ligada()) {
      Framecliente->hide();
      Framedadosveiculo->hide();
      lblchassi->setText(QStringLiteral("Fabricante:"));
      Frameprincipal->setTitle(QStringLiteral("Cadastro de Carrinhos"));
      lblplaca->setText(QStringLiteral("Número"));
    }
  });
}

Frmcadastroveiculos::~Frmcadastroveiculos() = default;

void Frmcadastroveiculos::relelistas() {
  protegido([this] {
    // cc::relecombo is handed the loader that refills and re-sorts the manufacturer combo and the
    // function giving an item's code.
    cc::relecombo(
        combo[0],
        [this] {
          cc::carregacombodadosinvertido(this, 0, 0);
          ordena(combo[0]);
        },
        [](const QString& item) { return cc::codigodoitemdados(item, true); });
  });
}

void Frmcadastroveiculos::montajanela() {
  // The main frame comes first: the sweeps never touch it.
  Frameprincipal = quadro(QStringLiteral("Frameprincipal"), QStringLiteral("Cadastro de Veículos"), this);
  // Toolbar actions call barraferramentas with the action's index.
  Barraferramentas = cc::criabarraferramentas(this, [this](int n) { barraferramentas(n); });
  picstatus = construcao::painelstatus(Frameprincipal, lblstatus);

  framedados = quadro(QStringLiteral("framedados"), QString(), Frameprincipal);
  {
    auto* g = new QGridLayout(framedados);
    txtcodigo = caixa(QStringLiteral("txtcodigo"), framedados, 8);
    txtcodigo->setAlignment(Qt::AlignCenter);
    txtcodigo->setStyleSheet(QStringLiteral("color: white; background-color: #008080;"));
    txtdatacadastro = caixa(QStringLiteral("txtdatacadastro"), framedados, 10);
    txtdatacadastro->setAlignment(Qt::AlignCenter);
    txtdatacadastro->setStyleSheet(QStringLiteral("color: white; background-color: #008080;"));
    lblplaca = rotulo(QStringLiteral("Placa:"), framedados, QStringLiteral("lblplaca"));
    const QFont fixa = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    for (int i = 0; i < 2; ++i) {
      txtplaca[i] = placa::caixa(QStringLiteral("txtplaca_%1").arg(i), framedados, i == 0 ? 3 : 4);
      txtplaca[i]->setAlignment(Qt::AlignCenter);
      txtplaca[i]->setFont(fixa);
      // Once the first plate box holds three characters the cursor moves on to the second, but
      // only while that box is visible.
      connect(txtplaca[i], &QLineEdit::textChanged, this, [this]() {
        if (txtplaca[0]->text().size() == 3 && txtplaca[1]->isVisible()) txtplaca[1]->setFocus();
      });
    }
    placa::par(txtplaca[0], txtplaca[1]);
    Combotipo = caixacombinacao(QStringLiteral("Combotipo"), framedados);
    lblchassi = rotulo(QStringLiteral("N* Chassi:"), framedados, QStringLiteral("lblchassi"));
    // txtoleo sits under lblchassi: it takes the chassis number, or the manufacturer when rental
    // mode relabels it.
    txtoleo = caixa(QStringLiteral("txtoleo"), framedados, 150);
    lblveiculo = rotulo(QString(), framedados, QStringLiteral("lblveiculo"));
    lblveiculo->setStyleSheet(QStringLiteral("font-weight: bold; color: #000080;"));
    // The description can be long: it wraps rather than widening the window.
    lblveiculo->setWordWrap(true);
    lblveiculo->setProperty("textoajustado", true);
    // One text line of minimum height keeps the description's row from collapsing while the label
    // is empty.
    lblveiculo->setMinimumHeight(lblveiculo->fontMetrics().height());
    auto* placa = new QHBoxLayout;
    placa->addWidget(txtplaca[0]);
    placa->addWidget(rotulo(QStringLiteral("-"), framedados));
    placa->addWidget(txtplaca[1]);
    placa->addStretch(1);
    g->addWidget(rotulo(QStringLiteral("Cód. Registro:"), framedados), 0, 0);
    g->addWidget(txtcodigo, 0, 1);
    g->addWidget(rotulo(QStringLiteral("Data Cadastro :"), framedados), 0, 2);
    g->addWidget(txtdatacadastro, 0, 3);
    g->addWidget(lblplaca, 1, 0);
    g->addLayout(placa, 1, 1);
    g->addWidget(rotulo(QStringLiteral("Tipo:"), framedados), 1, 2);
    g->addWidget(Combotipo, 1, 3);
    g->addWidget(lblchassi, 2, 0);
    g->addWidget(txtoleo, 2, 1, 1, 3);
    g->addWidget(lblveiculo, 3, 0, 1, 4);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
  }

  // A plain container for the owner, vehicle data and vehicle-list frames, so rental mode hides
  // them as one.
  Framedadosveiculo = new QWidget(Frameprincipal);
  Framedadosveiculo->setObjectName(QStringLiteral("Framedadosveiculo"));

  Framecliente = quadro(QStringLiteral("Framecliente"), QString(), Framedadosveiculo);
  {
    auto* g = new QGridLayout(Framecliente);
    txtcodigocliente = caixa(QStringLiteral("txtcodigocliente"), Framecliente, 0);
    txtcodigocliente->setMaximumWidth(110);
    txtnomecliente = caixa(QStringLiteral("txtnomecliente"), Framecliente, 0);
    txtnomecliente->setReadOnly(true);
    cmdbuscarcliente = botaonovo(QStringLiteral("cmdbuscarcliente"), QStringLiteral("Buscar"), Framecliente);
    cmdvisualizacadastro = botaonovo(QStringLiteral("cmdvisualizacadastro"), QStringLiteral("Visual."), Framecliente);
    cmdveiculoscliente = botaonovo(QStringLiteral("cmdveiculoscliente"), QString(), Framecliente);
    cmdveiculoscliente->setIcon(style()->standardIcon(QStyle::SP_FileDialogListView));
    cmdveiculoscliente->setToolTip(QStringLiteral("Veículos do cliente"));
    cmdveiculoscliente->setEnabled(false);
    g->addWidget(rotulo(QStringLiteral("Cliente :"), Framecliente), 0, 0);
    g->addWidget(txtcodigocliente, 0, 1);
    g->addWidget(txtnomecliente, 0, 2);
    g->addWidget(cmdbuscarcliente, 0, 3);
    g->addWidget(cmdvisualizacadastro, 0, 4);
    g->addWidget(cmdveiculoscliente, 0, 5);
    g->setColumnStretch(2, 1);
  }

  framedadosvenda = quadro(QStringLiteral("framedadosvenda"), QString(), Framedadosveiculo);
  {
    auto* g = new QGridLayout(framedadosvenda);
    combo[0] = caixacombinacao(QStringLiteral("combo_0"), framedadosvenda);
    // Editable, so a manufacturer missing from the list can be typed; typed entries are inserted
    // in alphabetical order.
    combo[0]->setEditable(true);
    combo[0]->setInsertPolicy(QComboBox::InsertAlphabetically);
    txtmarca = caixa(QStringLiteral("txtmarca"), framedadosvenda, 0);
    txtpotencia = caixa(QStringLiteral("txtpotencia"), framedadosvenda, 150);
    // The model year in four digits ("2022"); two lost the decade.
    txtltsoleo = caixa(QStringLiteral("txtltsoleo"), framedadosvenda, 4);
    txtltsoleo->setAlignment(Qt::AlignCenter);
    // txtano is shown as the manufacture year ("Ano Fab."), while txtltsoleo holds the model year.
    txtano = caixa(QStringLiteral("txtano"), framedadosvenda, 150);
    txtano->setAlignment(Qt::AlignCenter);
    txtcor = caixa(QStringLiteral("txtcor"), framedadosvenda, 150);
    cbcombustivel = caixacombinacao(QStringLiteral("cbcombustivel"), framedadosvenda);
    g->addWidget(rotulo(QStringLiteral("Fabricante :"), framedadosvenda), 0, 0);
    g->addWidget(combo[0], 0, 1);
    g->addWidget(rotulo(QStringLiteral("Modelo :"), framedadosvenda), 0, 2);
    g->addWidget(txtmarca, 0, 3);
    g->addWidget(rotulo(QStringLiteral("Potência Motor:"), framedadosvenda), 1, 0);
    g->addWidget(txtpotencia, 1, 1);
    g->addWidget(rotulo(QStringLiteral("Cor:"), framedadosvenda), 1, 2);
    g->addWidget(txtcor, 1, 3);
    g->addWidget(rotulo(QStringLiteral("Ano Mod.:"), framedadosvenda), 2, 0);
    g->addWidget(txtltsoleo, 2, 1);
    g->addWidget(rotulo(QStringLiteral("Ano Fab.:"), framedadosvenda), 2, 2);
    g->addWidget(txtano, 2, 3);
    g->addWidget(rotulo(QStringLiteral("Combustível:"), framedadosvenda), 3, 0);
    g->addWidget(cbcombustivel, 3, 1);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
  }

  Frameveiculos = quadro(QStringLiteral("Frameveiculos"), QStringLiteral("Veículos do cliente:"), Framedadosveiculo);
  {
    auto* v = new QVBoxLayout(Frameveiculos);
    listaveiculos = new QTreeWidget(Frameveiculos);
    listaveiculos->setObjectName(QStringLiteral("listaveiculos"));
    listaveiculos->setRootIsDecorated(false);
    // cmdvisulizaveiculo_Click reads the code from column 0 and the plate from column 2, so the
    // column order must stay.
    listaveiculos->setHeaderLabels({QStringLiteral("Codigo"), QStringLiteral("Descrição"), QStringLiteral("Placa")});
    listaveiculos->header()->setSectionResizeMode(1, QHeaderView::Stretch);
    listaveiculos->header()->setStretchLastSection(false);
    cmdvisulizaveiculo = botaonovo(QStringLiteral("cmdvisulizaveiculo"), QStringLiteral("&Visualizar"), Frameveiculos);
    cmdvisulizaveiculo->setEnabled(false);
    cmdsair = botaonovo(QStringLiteral("cmdsair"), QStringLiteral("&Voltar"), Frameveiculos);
    auto* h = new QHBoxLayout;
    h->addStretch(1);
    h->addWidget(cmdvisulizaveiculo);
    h->addWidget(cmdsair);
    v->addWidget(listaveiculos, 1);
    v->addLayout(h);
  }
  // Hidden until cmdveiculoscliente_Click fills the list and shows it.
  Frameveiculos->hide();

  {
    // The vehicles page takes the place of the owner and vehicle data.
    auto* v = new QVBoxLayout(Framedadosveiculo);
    v->setContentsMargins(0, 0, 0, 0);
    v->addWidget(Framecliente);
    v->addWidget(framedadosvenda);
    v->addWidget(Frameveiculos, 1);
  }

  auto* principal = new QVBoxLayout(Frameprincipal);
  principal->addWidget(picstatus);
  principal->addWidget(framedados);
  principal->addWidget(Framedadosveiculo);
  principal->addStretch(1);

  listadecodigos = new QListWidget(this);
  listadecodigos->setObjectName(QStringLiteral("listadecodigos"));
  listadecodigos->hide();

  Frameprincipal->setMinimumWidth(700);
  construcao::barraequadro(this, Barraferramentas, Frameprincipal);

  // The description is rebuilt on each edit of the model, year, colour or power and when a
  // manufacturer is chosen; plate edits do not trigger it, so mostraveiculo calls dadosveiculo
  // itself after writing the plate.
  for (QLineEdit* c : {txtmarca, txtano, txtcor, txtpotencia})
    connect(c, &QLineEdit::textChanged, this, [this]() { dadosveiculo(); });
  connect(combo[0], &QComboBox::activated, this, [this]() { dadosveiculo(); });
  // Each change of the owner's code, typed or written by the owner search, runs the client lookup.
  connect(txtcodigocliente, &QLineEdit::textChanged, this, [this]() { txtcodigocliente_Change(); });
  connect(cmdbuscarcliente, &QPushButton::clicked, this, [this]() { cmdbuscarcliente_Click(); });
  connect(cmdvisualizacadastro, &QPushButton::clicked, this, [this]() { cmdvisualizacadastro_Click(); });
  connect(cmdveiculoscliente, &QPushButton::clicked, this, [this]() { cmdveiculoscliente_Click(); });
  connect(listaveiculos, &QTreeWidget::itemClicked, this, [this]() { cmdvisulizaveiculo->setEnabled(true); });
  connect(cmdvisulizaveiculo, &QPushButton::clicked, this, [this]() { cmdvisulizaveiculo_Click(); });
  connect(cmdsair, &QPushButton::clicked, this, [this]() { cmdsair_Click(); });

  cc::ligaselecionatexto(this);
  cc::ligateclasatalho(this);
}

// cc::botaobarra takes a non-const window, hence the const_cast in this const accessor.
QAction* Frmcadastroveiculos::botao(int n) const { return cc::botaobarra(const_cast<Frmcadastroveiculos*>(this), n); }

// Refills every list from scratch: fuels from fv::combustiveis with the first selected,
// manufacturers and vehicle types reloaded and sorted, and the type set to "Bebê" in rental mode
// or "Carro" otherwise; a default absent from the list leaves no type selected.
void Frmcadastroveiculos::preenchelistas() {
  cbcombustivel->clear();
  cbcombustivel->addItems(fv::combustiveis());
  cbcombustivel->setCurrentIndex(0);
  combo[0]->clear();
  cc::carregacombodadosinvertido(this, 0, 0);
  ordena(combo[0]);
  cc::carregatiposveiculo(this);
  ordena(Combotipo);
  Combotipo->setCurrentIndex(
      Combotipo->findText(opcao::modoaluguel.ligada() ? QStringLiteral("Bebê") : QStringLiteral("Carro")));
}

void Frmcadastroveiculos::barraferramentas(int indice) {
  // The typed code goes along with the toolbar index, with find and exit as the callbacks for
  // those actions.
  cc::acionabarra(*this, indice, cc::texto(txtcodigo), [this] { localizar(); }, [this] { sair(true); });
}

void Frmcadastroveiculos::sair(bool perguntar) {
  // With perguntar false the window closes without confirmation.
  if (perguntar && !pergunta(QStringLiteral("Deseja realmente sair da tela de cadastro de Veículos?"))) return;
  janelas::fecha(kNomeJanela);
}

void Frmcadastroveiculos::localizar() {
  protegido([this]() {
    // Search 1 looks up vehicles; the callback loads the chosen record into this window. The owner
    // search uses 2.
    funcoeslocaliza::abrelocaliza(kNomeJanela, 1, {kNomeJanela, funcoeslocaliza::carregaregistro(this)});
  });
}

void Frmcadastroveiculos::AdicionaRegistroveiculO() {
  protegido([this]() {
    limparcampos();
    // The manufacturer and the fuel belong to the vehicle shown before, not
    // to the new one: they go back to their blank first entry. The type is a
    // choice of the counter and stays.
    if (cbcombustivel->count() > 0) cbcombustivel->setCurrentIndex(0);
    if (combo[0]->count() > 0) combo[0]->setCurrentIndex(0);
    txtdatacadastro->setText(datas::dataHoje());
    // Set after limparcampos, which left the status read-only.
    cc::definestatusregistro(this, cc::NovoRegistro);
    carregado_.reset();
    cc::desbloqueiatextos(this);
    // The proposed code is written into txtcodigo; an empty result with nothing owed by proposto_
    // means no free code was left, which the message below reports.
    const QString codigo = proposto_.propoe(txtcodigo);
    // Also while the window is being opened and not shown yet: the plate is
    // what the operator types first, not the code or the date.
    if (txtplaca[0]->isVisibleTo(this)) txtplaca[0]->setFocus();
    if (codigo.isEmpty() && !proposto_.devendo())
      plataforma().mensagem(cadastro::semcodigolivre(QStringLiteral("veículo"), QStringLiteral("veiculos")),
                            Icone::Exclamacao);
  });
}

void Frmcadastroveiculos::limparcampos() {
  cc::limpatextos(this);
  // Cleared fields start read-only; callers that need another status set it afterwards.
  cc::definestatusregistro(this, cc::SomenteLeitura);
  lblveiculo->clear();
}

cc::Salvamento Frmcadastroveiculos::salvamento() {
  // The decision uses the typed code, the loaded vehicle's code (none for a new record), the code
  // proposed to the new record and fv::veiculoexiste to check a code.
  return cc::salvamento(cc::texto(txtcodigo), carregado_ ? std::optional(carregado_->codigo) : std::nullopt,
                        proposto_.codigo(), fv::veiculoexiste);
}

void Frmcadastroveiculos::dadosveiculo() {
  // Without both halves of the plate there is no description. Otherwise manufacturer "Fiat", model
  // "Uno", year "2010", power "1.0" and colour "Branco" give "Fiat Uno 2010 1.0 Branco"; an empty
  // field still keeps its separating space.
  if (txtplaca[0]->text().isEmpty() || txtplaca[1]->text().isEmpty()) {
    lblveiculo->clear();
    return;
  }
  lblveiculo->setText(combo[0]->currentText() + QLatin1Char(' ') + txtmarca->text() + QLatin1Char(' ') +
                      txtano->text() + QLatin1Char(' ') + txtpotencia->text() + QLatin1Char(' ') + txtcor->text());
}

fv::FormVeiculo Frmcadastroveiculos::formulario() const {
  fv::FormVeiculo f;
  f.txtcodigo = cc::texto(txtcodigo);
  // A box the operator left as a stored plate showed it ("-9876" beside
  // letters typed over) gives it as the box would have taken it.
  f.txtplaca = {placa::armazena(txtplaca[0]->text()), placa::armazena(txtplaca[1]->text())};
  f.placaguardada = placa::guardada(txtplaca[0], txtplaca[1]);
  f.txtdatacadastro = cc::texto(txtdatacadastro);
  f.txtcodigocliente = cc::texto(txtcodigocliente);
  f.cbcombustivel = cbcombustivel->currentIndex();
  f.txtoleo = cc::texto(txtoleo);
  f.txtltsoleo = cc::texto(txtltsoleo);
  f.combo = combo[0]->currentText();
  f.txtmarca = cc::texto(txtmarca);
  f.txtano = cc::texto(txtano);
  f.txtpotencia = cc::texto(txtpotencia);
  f.txtcor = cc::texto(txtcor);
  // The type goes to the record as its code, found from the name shown in Combotipo.
  f.combotipo = fv::codigotipoveiculo(Combotipo->currentText());
  // Whether the type choice is still the one stored, judged by cc::escolhaguardada for this record
  // code.
  f.tipoguardado = cc::escolhaguardada(Combotipo, f.txtcodigo);
  f.carregado = carregado_;
  return f;
}

void Frmcadastroveiculos::mostraveiculo(const fv::Veiculo& v) {
  fv::FormVeiculo f;
  {
    // Stored texts longer than their boxes stay whole for a save.
    cc::TextosInteiros inteiros(this);
    // carregado_ and gemeos_ are set before anything else so the form built next already carries
    // the loaded vehicle.
    carregado_ = v;
    gemeos_ = fv::veiculorepetido(v.codigo);
    limparcampos();
    // The cleared boxes give the starting form; fv::carregadadosveiculos then fills it from the
    // stored vehicle and the boxes are written back from it.
    f = formulario();
    fv::carregadadosveiculos(v, f);
    txtcodigo->setText(f.txtcodigo);
    txtdatacadastro->setText(f.txtdatacadastro);
    txtcodigocliente->setText(f.txtcodigocliente);
    cbcombustivel->setCurrentIndex(f.cbcombustivel);
    txtoleo->setText(f.txtoleo);
    txtltsoleo->setText(f.txtltsoleo);
    combo[0]->setCurrentText(f.combo);
    // A negative type code selects nothing; otherwise the code is turned into its name and the
    // name into an index of Combotipo, with the stored v.tipo handed to cc::mostraescolha as well.
    const int tipo = f.combotipo < 0 ? -1 : Combotipo->findText(fv::nometipoveiculo(QString::number(f.combotipo)));
    cc::mostraescolha(Combotipo, tipo, v.tipo, f.txtcodigo);
    txtmarca->setText(f.txtmarca);
    txtano->setText(f.txtano);
    txtpotencia->setText(f.txtpotencia);
    txtcor->setText(f.txtcor);
  }
  // The plate as stored, whole: older rows hold plates the boxes would
  // change ("XYZ-9876", "abc1234") or cut ("DEF12345").
  placa::mostraguardada(txtplaca[0], txtplaca[1], v.placa);
  // Run after the plate is written, since the description needs both plate halves and plate edits
  // do not refresh it.
  dadosveiculo();
  // A stored vehicle is shown locked until modificaregistro unlocks it.
  cc::bloqueiatextos(this);
}

void Frmcadastroveiculos::registroanterior() {
  protegido([this]() {
    // The step starts from the code in the box; when no vehicle is returned, the Passo's message
    // is shown instead.
    const fv::Passo p = fv::registroanteriorveiculos(cc::texto(txtcodigo));
    if (p.veiculo) mostraveiculo(*p.veiculo);
    else plataforma().mensagem(p.mensagem, p.icone);
  });
}

void Frmcadastroveiculos::proximoregistro() {
  protegido([this]() {
    const fv::Passo p = fv::proximoregistroveiculos(cc::texto(txtcodigo));
    if (p.veiculo) mostraveiculo(*p.veiculo);
    else plataforma().mensagem(p.mensagem, p.icone);
  });
}

void Frmcadastroveiculos::salvaregistro() {
  protegido([this]() {
    // Modifying is recognised by the status label's text matching the modifying caption that
    // modificaregistro sets.
    const bool modificando = cc::statusregistro(this) == cc::legendastatus(cc::ModificandoRegistro);
    // The proposed code is claimed only when no vehicle is loaded, before salvamento reads it.
    proposto_.cobra(txtcodigo, !carregado_);
    const cc::Salvamento s = salvamento();
    fv::ResultadoVeiculo r =
        fv::salvaregistroveiculos(formulario(), s.existe, modificando, pergunta, s.pedido.proposta);
    // An insert under a code other than the one asked for makes that code the proposed one and
    // keeps the vehicle in view under it.
    const bool outrocodigo = r.desfecho == cadastro::Desfecho::Inserido && s.trocado(r.codigo);
    if (outrocodigo) proposto_.define(r.codigo);
    // The result is adjusted for twin rows of the loaded code before it is shown.
    cadastro::comgemeos(r, gemeos_);
    mostra(r);
    if (r.foco == cadastro::Foco::Placa && txtplaca[0]->isVisible()) txtplaca[0]->setFocus();
    // The yard's live list is reloaded only when the save result asks for it.
    if (r.recarregapatio) consultas::patio().carregalistatemporeal();
    // After an update the saved record becomes the loaded one, so the next save compares against
    // it.
    if (r.desfecho == cadastro::Desfecho::Alterado) carregado_ = r.gravado;
    if (outrocodigo) {
      // The vehicle stays in view under the code it got, as typed.
      recarrega(r.codigo);
    } else if (r.desfecho == cadastro::Desfecho::Inserido) {
      AdicionaRegistroveiculO();
    } else if (r.desfecho == cadastro::Desfecho::Mudou) {
      recarrega(r.codigo);
    } else if (modificando && r.desfecho != cadastro::Desfecho::Recusado) {
      cc::definestatusregistro(this, cc::SomenteLeitura);
      cc::bloqueiatextos(this);
    }
  });
}

void Frmcadastroveiculos::excluiregistro(const QString& codigo) {
  protegido([this, codigo]() {
    // The description label goes along, presumably for the confirmation the deletion may ask
    // through pergunta, with the loaded vehicle for comparison.
    fv::ResultadoVeiculo r = fv::excluiregistroveiculos(codigo, lblveiculo->text(), pergunta, carregado_);
    cadastro::comgemeos(r, gemeos_);
    mostra(r);
    // Changed elsewhere: the vehicle is shown again as stored now.
    if (r.desfecho == cadastro::Desfecho::Mudou) recarrega(r.codigo);
    if (r.desfecho == cadastro::Desfecho::Excluido) {
      consultas::patio().carregalistatemporeal();
      // After a deletion the yard list is reloaded and the window starts over on a new vehicle.
      reinicia();
    }
  });
}

void Frmcadastroveiculos::recarrega(const QString& codigo) {
  // Shows the vehicle as stored under the code, or a new record when no vehicle is found.
  if (const auto v = fv::leveiculo(codigo)) mostraveiculo(*v);
  else AdicionaRegistroveiculO();
}

void Frmcadastroveiculos::reinicia() {
  // As when the window opens again: the main view on a new vehicle.
  paginaveiculos(false);
  listaveiculos->clear();
  cmdvisulizaveiculo->setEnabled(false);
  AdicionaRegistroveiculO();
  // Unlike AdicionaRegistroveiculO alone, this also refills the lists and so returns the type to
  // its default.
  preenchelistas();
}

void Frmcadastroveiculos::modificaregistro() {
  // Unlocks the boxes and sets the status that salvaregistro reads as modifying.
  cc::desbloqueiaparamodificar(this);
  cc::definestatusregistro(this, cc::ModificandoRegistro);
}

void Frmcadastroveiculos::carregaregistrocodigo(const QString& codigo) {
  protegido([this, codigo]() {
    // An unknown code leaves the window as it was.
    if (const auto v = fv::carregaveiculocodigo(codigo)) mostraveiculo(*v);
  });
}

bool Frmcadastroveiculos::carregaescolhido(const consultaslocaliza::Escolhida& escolhida) {
  // The lambda reports whether the chosen row gave a vehicle, which mostraescolhido returns.
  return funcoeslocaliza::mostraescolhido([&] {
    const auto v = fv::leveiculoescolhido(escolhida);
    if (v) mostraveiculo(*v);
    return v.has_value();
  });
}

void Frmcadastroveiculos::txtcodigocliente_Change() {
  protegido([this]() {
    const QString codigo = txtcodigocliente->text();
    // The owner chosen in the search, of twins under one code the one chosen.
    const std::optional<QString> escolhido =
        funcoeslocaliza::campodacaixa(txtcodigocliente, QStringLiteral("razaosocial"));
    // A name chosen in the search comes first, else the name fv's client lookup gives for the
    // code, even when the code is not a client's.
    txtnomecliente->setText(escolhido.value_or(funcoescadastroclientes::buscanomecliente(codigo).nome));
    const bool cliente = funcoescadastroclientes::clienteexiste(codigo);
    // For an existing client the name becomes the search's choice or the client's razão social.
    if (cliente)
      txtnomecliente->setText(escolhido ? *escolhido : funcoescadastroclientes::retornarazaosocialcliente(codigo));
    // Both owner boxes turn blue and the owner's vehicle list is enabled only while the code is a
    // client's.
    pinta(txtcodigocliente, cliente);
    pinta(txtnomecliente, cliente);
    cmdveiculoscliente->setEnabled(cliente);
  });
}

void Frmcadastroveiculos::cmdbuscarcliente_Click() {
  // The owner search only fills the owner's code box, running its change handling.
  protegido([this]() {
    funcoeslocaliza::abrelocaliza(kNomeJanela, 2, {kNomeJanela, funcoeslocaliza::escreve(txtcodigocliente, 2)});
  });
}

void Frmcadastroveiculos::cmdvisualizacadastro_Click() {
  protegido([this]() {
    // An empty owner name means no client to show; the message is given and nothing opens.
    if (txtnomecliente->text().isEmpty()) {
      plataforma().mensagem(QStringLiteral("Selecione um cliente válido para visualizar o cadastro!"),
                            Icone::Exclamacao);
      return;
    }
    QWidget* clientes = janelas::instancia(kClientes);
    if (!clientes) {
      // When no client window can be had, textoindisponivel gives the message shown.
      plataforma().mensagem(textoindisponivel(), Icone::Informacao);
      return;
    }
    janelas::mostra(clientes);
    // The owner chosen in the search is the record shown, not the first row
    // of its code.
    if (const auto escolhida = funcoeslocaliza::escolhidadacaixa(txtcodigocliente)) {
      funcoeslocaliza::carregaregistro(clientes)(*escolhida);
      return;
    }
    const QString codigo = cc::texto(txtcodigocliente);
    // The cast works because the client window declares JanelaCadastro with Q_INTERFACES; after
    // loading by code, the code is also written into that window's txtcodigo box.
    if (auto* c = qobject_cast<JanelaCadastro*>(clientes)) c->carregaregistrocodigo(codigo);
    if (auto* t = clientes->findChild<QLineEdit*>(QStringLiteral("txtcodigo"))) t->setText(codigo);
  });
}

void Frmcadastroveiculos::paginaveiculos(bool visivel) {
  // The vehicle page and the owner and vehicle data frames are shown alternately.
  Frameveiculos->setVisible(visivel);
  Framecliente->setVisible(!visivel);
  framedadosvenda->setVisible(!visivel);
}

void Frmcadastroveiculos::cmdveiculoscliente_Click() {
  protegido([this]() {
    // The owner's vehicles are loaded into listaveiculos before the page is shown.
    cc::carregaveiculoscliente(this, cc::texto(txtcodigocliente));
    paginaveiculos(true);
  });
}

void Frmcadastroveiculos::cmdvisulizaveiculo_Click() {
  protegido([this]() {
    // With an empty list the page stays open; otherwise it closes after the question, whatever the
    // answer and even with no row selected.
    if (listaveiculos->topLevelItemCount() == 0) return;
    if (QTreeWidgetItem* linha = listaveiculos->currentItem()) {
      if (pergunta(QStringLiteral("Deseja visualizar o veículo placa ") + linha->text(2) + QStringLiteral(" ?")))
        carregaregistrocodigo(linha->text(0));
    }
    paginaveiculos(false);
  });
}

void Frmcadastroveiculos::cmdsair_Click() { paginaveiculos(false); }
