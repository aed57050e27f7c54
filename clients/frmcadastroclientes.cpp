/*
 * The client record window: it builds its frames once, shows a stored client by copying a
 * fc::Cliente into its boxes through a FormCliente, and on save copies the boxes back into a
 * FormCliente for fc::salvaregistroclientes. Its state ties the steps together: carregado_ is the
 * client as loaded (empty for a new one) and is what saves and deletes check against;
 * fotosanteriores_ holds, per code typed while the record is new, the photo marks taken the first
 * time; gemeos_ tells whether twins share the code. The references, vehicles and "Mais Dados"
 * pages are frames shown and hidden over the data column. Each action runs inside protegido.
 */
#include "clients/frmcadastroclientes.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "clients/veiculos.h"
#include "core/avisos.h"
#include "core/banco.h"
#include "core/cadastro.h"
#include "core/construcao.h"
#include "core/datas.h"
#include "core/funcoescadastro.h"
#include "core/funcoesimpressaodigital.h"
#include "core/funcoeslink.h"
#include "core/funcoeslocaliza.h"
#include "core/funcoesrelatorio.h"
#include "core/gerais.h"
#include "core/geraisjanelas.h"
#include "core/janelas.h"
#include "core/opcoes.h"
#include "core/plataforma.h"
#include "core/protegido.h"

namespace cc = funcoesgerais;
namespace fc = funcoescadastroclientes;

namespace {

// The window's object name: janelas::fecha closes the window by it, and localizar passes it to the
// search as the caller.
const QString kNomeJanela = QStringLiteral("frmcadastroclientes");
const QString kMascaraTelefone = QStringLiteral("(99) 9999-9999");
// Applied by aplicamascaras to txtcnpj for every new or cleared record; opttipopessoa_Click
// removes it again when the client is a company.
const QString kMascaraCpf = QStringLiteral("999.999.999-99");

using construcao::caixa;
using construcao::quadro;
using construcao::botaonovo;
using construcao::rotulo;
using construcao::pergunta;

// A masked-edit box: the sweeps over text boxes leave it alone, also while
// a stored client shows it without its mask.
QLineEdit* caixamascarada(const QString& nome, QWidget* pai) {
  QLineEdit* c = caixa(nome, pai, 0);
  c->setProperty("mascara", true);
  return c;
}

// An empty message means the outcome needs no notice, so nothing is shown; otherwise the text goes
// out with the result's own icon.
void mostra(const cadastro::Resultado& r) {
  if (!r.mensagem.isEmpty()) plataforma().mensagem(r.mensagem, r.icone);
}

// The old mask is dropped before the clear, so no text typed under it is carried into the new
// mask. The box ends empty under mascara.
void definemascara(QLineEdit* c, const QString& mascara) {
  c->setInputMask(QString());
  c->clear();
  c->setInputMask(mascara);
}

}  // namespace

// Widgets are built before any step that touches them. Rental mode (verificapadraojanela) is
// applied before the combos are filled and the first new client is started, so that new record
// already opens as a person.
Frmcadastroclientes::Frmcadastroclientes() {
  setObjectName(kNomeJanela);
  setWindowTitle(QStringLiteral("Cadastro de Clientes"));
  montajanela();
  protegido([this]() {
    verificapadraojanela();
    cc::carregaestados(this);
    cbestado->model()->sort(0);
    cc::carregaestadocivil(this);
    cbestadocivil->model()->sort(0);
    // findText gives -1 when the list has no such entry, and the combo is then left with no
    // current item.
    cbestado->setCurrentIndex(cbestado->findText(QStringLiteral("RJ - Rio de Janeiro")));
    adicionaregistroclientes();
  });
  // The photo window may be a record's this window no longer shows (one it
  // stored, then left for a new one): the photo shown is the shown record's.
  connect(&avisos(), &Avisos::fotoalterada, this, [this](int tipo, const QString&) {
    // Only notices of tipo 2 reload the picture. The code is the loaded record's when there is
    // one, and otherwise whatever the code box holds for the new record.
    if (tipo == 2) protegido([&]() { carregafotocliente(carregado_ ? carregado_->codigo : cc::texto(txtcodigo)); });
  });
}

// The code box takes codigo even when carregaclientecodigo returns nothing and the window keeps
// its record. Writing the box fires textChanged, and so notacodigo.
void Frmcadastroclientes::mostracliente(const QString& codigo) {
  protegido([&]() { carregaregistrocodigo(codigo); });
  txtcodigo->setText(codigo);
}

Frmcadastroclientes::~Frmcadastroclientes() {
  // A client window that goes away hands nothing back to a counter window.
  fc::pedidocliente().esquece();
}

// Closing forgets the pending request too, whether or not the close also destroys the window.
void Frmcadastroclientes::closeEvent(QCloseEvent* e) {
  fc::pedidocliente().esquece();
  QWidget::closeEvent(e);
}

// Each frame is created with its named widgets and its grid. The three pages (vehicles,
// references, more data) start hidden, the frames are then laid into two columns, and the buttons
// are connected at the end, once every widget they use exists.
void Frmcadastroclientes::montajanela() {
  // The main frame comes first: the sweeps never touch it.
  Frameprincipal = quadro(QStringLiteral("Frameprincipal"), QStringLiteral("Cadastro de Clientes"), this);
  // Each toolbar button calls barraferramentas with its own index.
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
    // Index 0 is a company and index 1 a person; formulario and mostracliente use the same index
    // for FormCliente::opttipopessoa.
    opttipopessoa[0] = new QRadioButton(QStringLiteral("Pessoa Jurídica"), framedados);
    opttipopessoa[1] = new QRadioButton(QStringLiteral("Pessoa Física"), framedados);
    for (int i = 0; i < 2; ++i) {
      opttipopessoa[i]->setObjectName(QStringLiteral("opttipopessoa_%1").arg(i));
      // Only a user's click relabels the window. A setChecked from code does not emit clicked, so
      // every caller that selects a type in code calls opttipopessoa_Click itself.
      connect(opttipopessoa[i], &QRadioButton::clicked, this, [this]() { opttipopessoa_Click(); });
    }
    // This is only the starting state: the constructor's adicionaregistroclientes switches it to a
    // person.
    opttipopessoa[0]->setChecked(true);
    lblnome = rotulo(QStringLiteral("Razão Social:"), framedados, QStringLiteral("lblnome"));
    txtrazaosocial = caixa(QStringLiteral("txtrazaosocial"), framedados, 100);
    lblinsc = rotulo(QStringLiteral("Insc.Estadual:"), framedados, QStringLiteral("lblinsc"));
    txtcgc = caixa(QStringLiteral("txtcgc"), framedados, 20);
    lblcnpj = rotulo(QStringLiteral("CNPJ.:"), framedados, QStringLiteral("lblcnpj"));
    txtcnpj = caixamascarada(QStringLiteral("txtcnpj"), framedados);
    txttel = caixamascarada(QStringLiteral("txttel"), framedados);
    lblfax = rotulo(QStringLiteral("Fax.:"), framedados, QStringLiteral("lblfax"));
    txtfax = caixamascarada(QStringLiteral("txtfax"), framedados);
    cc::ligacelular(txtfax);
    g->addWidget(rotulo(QStringLiteral("Cód. Registro:"), framedados), 0, 0);
    g->addWidget(txtcodigo, 0, 1);
    g->addWidget(rotulo(QStringLiteral("Data Cadastro :"), framedados), 0, 2);
    g->addWidget(txtdatacadastro, 0, 3);
    g->addWidget(opttipopessoa[0], 1, 1);
    g->addWidget(opttipopessoa[1], 1, 3);
    g->addWidget(lblnome, 2, 0);
    g->addWidget(txtrazaosocial, 2, 1, 1, 3);
    g->addWidget(lblinsc, 3, 0);
    g->addWidget(txtcgc, 3, 1);
    g->addWidget(lblcnpj, 3, 2);
    g->addWidget(txtcnpj, 3, 3);
    g->addWidget(rotulo(QStringLiteral("Telefone: "), framedados), 4, 0);
    g->addWidget(txttel, 4, 1);
    g->addWidget(lblfax, 4, 2);
    g->addWidget(txtfax, 4, 3);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
  }

  Framefoto = quadro(QStringLiteral("Framefoto"), QStringLiteral("Foto"), Frameprincipal);
  {
    auto* v = new QVBoxLayout(Framefoto);
    picfoto = new QLabel(Framefoto);
    picfoto->setObjectName(QStringLiteral("picfoto"));
    picfoto->setFixedSize(89, 81);
    picfoto->setScaledContents(true);
    // The photo is stretched to the box, whatever its own size.
    picfoto->setProperty("textoajustado", true);
    picfoto->setFrameShape(QFrame::Box);
    lblmsgfoto = rotulo(QStringLiteral("SEM FOTO"), Framefoto, QStringLiteral("lblmsgfoto"));
    lblmsgfoto->setAlignment(Qt::AlignCenter);
    // Hiding the caption while a photo shows keeps its space, so the capture button below it never
    // moves.
    QSizePolicy sp = lblmsgfoto->sizePolicy();
    sp.setRetainSizeWhenHidden(true);
    lblmsgfoto->setSizePolicy(sp);
    cmdcapturafoto = botaonovo(QStringLiteral("cmdcapturafoto"), QStringLiteral("Capturar &Foto"), Framefoto);
    v->addWidget(picfoto, 0, Qt::AlignHCenter);
    v->addWidget(lblmsgfoto);
    v->addWidget(cmdcapturafoto);
  }

  Framedigital = quadro(QStringLiteral("Framedigital"), QStringLiteral("Impressão Digital"), Frameprincipal);
  {
    auto* v = new QVBoxLayout(Framedigital);
    cmdimpressao = botaonovo(QStringLiteral("cmdimpressao"), QStringLiteral("Capturar"), Framedigital);
    v->addWidget(cmdimpressao);
  }

  Framedadosextras = quadro(QStringLiteral("Framedadosextras"), QString(), Frameprincipal);
  {
    auto* g = new QGridLayout(Framedadosextras);
    lblfantasia = rotulo(QStringLiteral("Fantasia :"), Framedadosextras, QStringLiteral("lblfantasia"));
    txtfantasia = caixa(QStringLiteral("txtfantasia"), Framedadosextras, 150);
    lblresponsavel = rotulo(QStringLiteral("Responsável :"), Framedadosextras, QStringLiteral("lblresponsavel"));
    txtresponsavel = caixa(QStringLiteral("txtresponsavel"), Framedadosextras, 50);
    g->addWidget(lblfantasia, 0, 0);
    g->addWidget(txtfantasia, 0, 1);
    // The contact box hides for a person; the frame keeps its height.
    for (QWidget* w : {static_cast<QWidget*>(lblresponsavel), static_cast<QWidget*>(txtresponsavel)}) {
      QSizePolicy sp = w->sizePolicy();
      sp.setRetainSizeWhenHidden(true);
      w->setSizePolicy(sp);
    }
    g->addWidget(lblresponsavel, 1, 0);
    g->addWidget(txtresponsavel, 1, 1);
    g->setColumnStretch(1, 1);
  }

  frameendereco = quadro(QStringLiteral("frameendereco"), QStringLiteral("Endereço "), Frameprincipal);
  {
    auto* g = new QGridLayout(frameendereco);
    lblrua = rotulo(QStringLiteral("Lougradouro : "), frameendereco, QStringLiteral("lblrua"));
    txtrua = caixa(QStringLiteral("txtrua"), frameendereco, 150);
    lblbairro = rotulo(QStringLiteral("Bairro :"), frameendereco, QStringLiteral("lblbairro"));
    txtbairro = caixa(QStringLiteral("txtbairro"), frameendereco, 50);
    lblcidade = rotulo(QStringLiteral("Cidade :"), frameendereco, QStringLiteral("lblcidade"));
    txtcidade = caixa(QStringLiteral("txtcidade"), frameendereco, 50);
    lblestado = rotulo(QStringLiteral("Estado :"), frameendereco, QStringLiteral("lblestado"));
    cbestado = new QComboBox(frameendereco);
    cbestado->setObjectName(QStringLiteral("cbestado"));
    // The state box is editable; an entry the operator types is put into the list in alphabetical
    // order.
    cbestado->setEditable(true);
    cbestado->setInsertPolicy(QComboBox::InsertAlphabetically);
    lblcep = rotulo(QStringLiteral("CEP :"), frameendereco, QStringLiteral("lblcep"));
    txtcep = caixa(QStringLiteral("txtcep"), frameendereco, 12);
    g->addWidget(lblrua, 0, 0);
    g->addWidget(txtrua, 0, 1, 1, 3);
    g->addWidget(lblbairro, 1, 0);
    g->addWidget(txtbairro, 1, 1);
    g->addWidget(lblcidade, 1, 2);
    g->addWidget(txtcidade, 1, 3);
    g->addWidget(lblestado, 2, 0);
    g->addWidget(cbestado, 2, 1);
    g->addWidget(lblcep, 2, 2);
    g->addWidget(txtcep, 2, 3);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
  }

  Framecontato = quadro(QStringLiteral("Framecontato"), QString(), Frameprincipal);
  {
    auto* g = new QGridLayout(Framecontato);
    txtemail = caixa(QStringLiteral("txtemail"), Framecontato, 100);
    txtmsn = caixa(QStringLiteral("txtmsn"), Framecontato, 100);
    lblhomepage = rotulo(QStringLiteral("Internet:"), Framecontato, QStringLiteral("lblhomepage"));
    txtinternet = caixa(QStringLiteral("txtinternet"), Framecontato, 150);
    g->addWidget(rotulo(QStringLiteral("E-mail: "), Framecontato), 0, 0);
    g->addWidget(txtemail, 0, 1);
    g->addWidget(rotulo(QStringLiteral("MSN: "), Framecontato), 0, 2);
    g->addWidget(txtmsn, 0, 3);
    g->addWidget(lblhomepage, 1, 0);
    g->addWidget(txtinternet, 1, 1, 1, 3);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
  }

  Framecomandos = quadro(QStringLiteral("Framecomandos"), QString(), Frameprincipal);
  {
    auto* v = new QVBoxLayout(Framecomandos);
    cmdetiqueta = botaonovo(QStringLiteral("cmdetiqueta"), QStringLiteral("Enviar Carta"), Framecomandos);
    cmdreferencias = botaonovo(QStringLiteral("cmdreferencias"), QStringLiteral("Referências"), Framecomandos);
    cmdveiculoscliente =
        botaonovo(QStringLiteral("cmdveiculoscliente"), QStringLiteral("Veículos do Cliente"), Framecomandos);
    cmddadosvenda = botaonovo(QStringLiteral("cmddadosvenda"), QStringLiteral("Mais Dados"), Framecomandos);
    for (QPushButton* b : {cmdetiqueta, cmdreferencias, cmdveiculoscliente, cmddadosvenda}) v->addWidget(b);
  }

  Frameveiculos = quadro(QStringLiteral("Frameveiculos"), QStringLiteral("Veículos do cliente:"), Frameprincipal);
  {
    auto* v = new QVBoxLayout(Frameveiculos);
    listaveiculos = new QTreeWidget(Frameveiculos);
    listaveiculos->setObjectName(QStringLiteral("listaveiculos"));
    listaveiculos->setRootIsDecorated(false);
    listaveiculos->setHeaderLabels({QStringLiteral("Codigo"), QStringLiteral("Descrição"), QStringLiteral("Placa")});
    listaveiculos->header()->setSectionResizeMode(1, QHeaderView::Stretch);
    listaveiculos->header()->setStretchLastSection(false);
    listaveiculos->setMinimumHeight(90);
    cmdvisulizaveiculo =
        botaonovo(QStringLiteral("cmdvisulizaveiculo"), QStringLiteral("&Visualizar Cadastro"), Frameveiculos);
    cmdvisulizaveiculo->setEnabled(false);
    cmdsair = botaonovo(QStringLiteral("cmdsair"), QStringLiteral("&Voltar"), Frameveiculos);
    auto* h = new QHBoxLayout;
    h->addStretch(1);
    h->addWidget(cmdvisulizaveiculo);
    h->addWidget(cmdsair);
    v->addWidget(listaveiculos, 1);
    v->addLayout(h);
  }
  Frameveiculos->hide();
  // It takes the room the column beside the data leaves, never more: the
  // window keeps its size and nothing moves when the page comes and goes.
  Frameveiculos->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
  // Minimum heights let the page show at least a few rows when it opens in the room the right
  // column leaves.
  Frameveiculos->setMinimumHeight(130);
  listaveiculos->setMinimumHeight(46);

  Framereferencia = quadro(QStringLiteral("Framereferencia"), QStringLiteral("Referências"), Frameprincipal);
  {
    auto* v = new QVBoxLayout(Framereferencia);
    framereferencia2 = quadro(QStringLiteral("framereferencia2"), QString(), Framereferencia);
    auto* g = new QGridLayout(framereferencia2);
    txttrabalho = caixa(QStringLiteral("txttrabalho"), framereferencia2, 100);
    txtteltrabalho = caixa(QStringLiteral("txtteltrabalho"), framereferencia2, 100);
    txtprofissao = caixa(QStringLiteral("txtprofissao"), framereferencia2, 100);
    txtsalario2 = caixa(QStringLiteral("txtsalario2"), framereferencia2, 100);
    cbestadocivil = new QComboBox(framereferencia2);
    cbestadocivil->setObjectName(QStringLiteral("cbestadocivil"));
    txtconjuge = caixa(QStringLiteral("txtconjuge"), framereferencia2, 100);
    txtfiliacao = caixa(QStringLiteral("txtfiliacao"), framereferencia2, 100);
    g->addWidget(rotulo(QStringLiteral("Trabalho:"), framereferencia2), 0, 0);
    g->addWidget(txttrabalho, 0, 1);
    g->addWidget(rotulo(QStringLiteral("Tel:"), framereferencia2), 0, 2);
    g->addWidget(txtteltrabalho, 0, 3);
    g->addWidget(rotulo(QStringLiteral("Profissão:"), framereferencia2), 1, 0);
    g->addWidget(txtprofissao, 1, 1);
    g->addWidget(rotulo(QStringLiteral("Salário:"), framereferencia2), 1, 2);
    g->addWidget(txtsalario2, 1, 3);
    g->addWidget(rotulo(QStringLiteral("Estado Civil:"), framereferencia2), 2, 0);
    g->addWidget(cbestadocivil, 2, 1);
    g->addWidget(rotulo(QStringLiteral("Cônjuge:"), framereferencia2), 2, 2);
    g->addWidget(txtconjuge, 2, 3);
    g->addWidget(rotulo(QStringLiteral("Filiação:"), framereferencia2), 3, 0);
    g->addWidget(txtfiliacao, 3, 1, 1, 3);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    v->addWidget(framereferencia2);
    Frame3 = quadro(QStringLiteral("Frame3"), QStringLiteral("Referências Bancárias"), Framereferencia);
    auto* b = new QGridLayout(Frame3);
    // Row i holds the i-th bank, agency and account. formulario and mostracliente read and write
    // the arrays by the same index.
    for (int i = 0; i < 2; ++i) {
      txtbanco[i] = caixa(QStringLiteral("txtbanco_%1").arg(i), Frame3, 100);
      txtagencia[i] = caixa(QStringLiteral("txtagencia_%1").arg(i), Frame3, 100);
      txtconta[i] = caixa(QStringLiteral("txtconta_%1").arg(i), Frame3, 100);
      b->addWidget(rotulo(QStringLiteral("Banco:"), Frame3), i, 0);
      b->addWidget(txtbanco[i], i, 1);
      b->addWidget(rotulo(QStringLiteral("Ag:"), Frame3), i, 2);
      b->addWidget(txtagencia[i], i, 3);
      b->addWidget(rotulo(QStringLiteral("C/c:"), Frame3), i, 4);
      b->addWidget(txtconta[i], i, 5);
    }
    b->setColumnStretch(1, 2);
    b->setColumnStretch(3, 1);
    b->setColumnStretch(5, 1);
    v->addWidget(Frame3);
    cmdvoltardados = botaonovo(QStringLiteral("cmdvoltardados"), QStringLiteral("&Voltar"), Framereferencia);
    v->addWidget(cmdvoltardados, 0, Qt::AlignRight);
  }
  Framereferencia->hide();

  Framedadosdavenda = quadro(QStringLiteral("Framedadosdavenda"), QStringLiteral("Mais Dados"), Frameprincipal);
  {
    auto* g = new QGridLayout(Framedadosdavenda);
    // txtversao is the birth-date box ("Data Nascimento:"), kept in the field versao.
    txtversao = caixa(QStringLiteral("txtversao"), Framedadosdavenda, 10);
    txtversao->setAlignment(Qt::AlignCenter);
    txtobs = new QPlainTextEdit(Framedadosdavenda);
    txtobs->setObjectName(QStringLiteral("txtobs"));
    txtobs->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtobs->setMinimumHeight(80);
    Framemaisdados2 = quadro(QStringLiteral("Framemaisdados2"), QString(), Framedadosdavenda);
    auto* h = new QHBoxLayout(Framemaisdados2);
    cmdboleto = botaonovo(QStringLiteral("cmdboleto"), QStringLiteral("Exportar Dados"), Framemaisdados2);
    h->addWidget(cmdboleto);
    Cmdvoltar = botaonovo(QStringLiteral("Cmdvoltar"), QStringLiteral("&Voltar"), Framedadosdavenda);
    g->addWidget(rotulo(QStringLiteral("Data Nascimento:"), Framedadosdavenda), 0, 0);
    g->addWidget(txtversao, 0, 1);
    g->addWidget(rotulo(QStringLiteral("Observações"), Framedadosdavenda), 1, 0, 1, 3);
    g->addWidget(txtobs, 2, 0, 1, 3);
    g->addWidget(Framemaisdados2, 3, 0, 1, 2);
    g->addWidget(Cmdvoltar, 3, 2, Qt::AlignRight | Qt::AlignBottom);
    g->setColumnStretch(2, 1);
  }
  Framedadosdavenda->hide();

  // Left: the record's data and the pages laid over its lower part; right:
  // photo, fingerprint, commands and the client's vehicles.
  auto* principal = new QGridLayout(Frameprincipal);
  // The status panel spans both columns above the data and the right-hand column.
  principal->addWidget(picstatus, 0, 0, 1, 2);
  auto* esquerda = new QVBoxLayout;
  for (QWidget* w : {static_cast<QWidget*>(framedados), static_cast<QWidget*>(Framedadosextras),
                     static_cast<QWidget*>(frameendereco), static_cast<QWidget*>(Framecontato),
                     static_cast<QWidget*>(Framereferencia), static_cast<QWidget*>(Framedadosdavenda)})
    esquerda->addWidget(w);
  esquerda->addStretch(1);
  auto* direita = new QVBoxLayout;
  auto* fotoedigital = new QHBoxLayout;
  fotoedigital->addWidget(Framefoto);
  fotoedigital->addWidget(Framedigital, 0, Qt::AlignTop);
  direita->addLayout(fotoedigital);
  direita->addWidget(Framecomandos);
  // The room below the commands goes to the vehicles page when it shows, and
  // stays empty when it does not: the frames above keep their place.
  direita->addWidget(Frameveiculos, 100);
  direita->addStretch(1);
  principal->addLayout(esquerda, 1, 0);
  principal->addLayout(direita, 1, 1);
  // The data column takes three fifths of any extra width and the right column two fifths.
  principal->setColumnStretch(0, 3);
  principal->setColumnStretch(1, 2);

  listadecodigos = new QListWidget(this);
  listadecodigos->setObjectName(QStringLiteral("listadecodigos"));
  listadecodigos->hide();

  Frameprincipal->setMinimumWidth(900);
  construcao::barraequadro(this, Barraferramentas, Frameprincipal);

  connect(cmdreferencias, &QPushButton::clicked, this, [this]() { cmdreferencias_Click(); });
  connect(cmdvoltardados, &QPushButton::clicked, this, [this]() { cmdvoltardados_Click(); });
  connect(cmdveiculoscliente, &QPushButton::clicked, this, [this]() { cmdveiculoscliente_Click(); });
  connect(cmdsair, &QPushButton::clicked, this, [this]() { cmdsair_Click(); });
  connect(cmddadosvenda, &QPushButton::clicked, this, [this]() { cmddadosvenda_Click(); });
  connect(Cmdvoltar, &QPushButton::clicked, this, [this]() { Cmdvoltar_Click(); });
  // The view button turns on only once a row has been clicked; reinicia turns it off again.
  connect(listaveiculos, &QTreeWidget::itemClicked, this, [this]() { cmdvisulizaveiculo->setEnabled(true); });
  connect(cmdvisulizaveiculo, &QPushButton::clicked, this, [this]() { cmdvisulizaveiculo_Click(); });
  connect(cmdboleto, &QPushButton::clicked, this, [this]() { cmdboleto_Click(); });
  connect(cmdcapturafoto, &QPushButton::clicked, this, [this]() { cmdcapturafoto_Click(); });
  connect(cmdimpressao, &QPushButton::clicked, this, [this]() { cmdimpressao_Click(); });
  connect(cmdetiqueta, &QPushButton::clicked, this, [this]() { cmdetiqueta_Click(); });
  // Every change of the code box runs notacodigo. That call acts only while the record is new.
  connect(txtcodigo, &QLineEdit::textChanged, this, [this]() { notacodigo(); });
  // These three boxes pass their keys through eventFilter, which writes a capital first letter.
  for (QLineEdit* c : {txtrazaosocial, txtfantasia, txtrua}) c->installEventFilter(this);

  cc::ligaselecionatexto(this);
  cc::ligateclasatalho(this);
}

// cc::botaobarra takes a non-const window, so const is cast away here just to look up the action.
QAction* Frmcadastroclientes::botao(int n) const { return cc::botaobarra(const_cast<Frmcadastroclientes*>(this), n); }

// Both ShortcutOverride and KeyPress are taken for Esc, so no shortcut claims the key first. The
// button is clicked only on the KeyPress, so it runs once.
bool Frmcadastroclientes::event(QEvent* e) {
  // Esc goes back from the "Mais Dados" page as its "&Voltar" does.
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

bool Frmcadastroclientes::eventFilter(QObject* alvo, QEvent* e) {
  if (e->type() == QEvent::KeyPress) {
    auto* c = qobject_cast<QLineEdit*>(alvo);
    auto* k = static_cast<QKeyEvent*>(e);
    const QString t = k->text();
    // Names start with a capital even when typed in lower case.
    if (c && c->text().isEmpty() && t.size() == 1 && t.at(0).isLower() && !c->isReadOnly()) {
      c->insert(t.toUpper());
      return true;
    }
  }
  return QWidget::eventFilter(alvo, e);
}

// Rental mode: a person's record without the export frame, references or mail. The labels set here
// come after opttipopessoa_Click, because that call sets lblfantasia to "Conjuge:" and would
// otherwise win.
void Frmcadastroclientes::verificapadraojanela() {
  if (!opcao::modoaluguel.ligada()) return;
  Framemaisdados2->hide();
  opttipopessoa[1]->setChecked(true);
  opttipopessoa_Click();
  lblresponsavel->hide();
  txtresponsavel->hide();
  lblhomepage->setText(QStringLiteral("Home Page:"));
  cmdreferencias->hide();
  cmdetiqueta->hide();
  lblfantasia->setText(QStringLiteral("Filho(a):"));
  cmdveiculoscliente->setText(QStringLiteral("Carrinhos do Cliente"));
}

void Frmcadastroclientes::barraferramentas(int indice) {
  // The toolbar action gets the current code, plus the search and the exit (with its question) as
  // callbacks.
  cc::acionabarra(*this, indice, cc::texto(txtcodigo), [this] { localizar(); }, [this] { sair(true); });
}

void Frmcadastroclientes::sair(bool perguntar) {
  // With perguntar false the window closes without a question. The buttons bar is shown again
  // before the window is closed by name.
  if (perguntar && !pergunta(QStringLiteral("Deseja realmente sair da tela de cadastro de Clientes?"))) return;
  janelas::mostrabarrabotoes(true);
  janelas::fecha(kNomeJanela);
}

void Frmcadastroclientes::localizar() {
  protegido([this]() {
    // The search is opened with this window named as the caller and with its own record loader.
    funcoeslocaliza::abrelocaliza(kNomeJanela, 2, {kNomeJanela, funcoeslocaliza::carregaregistro(this)});
  });
}

// The order matters here. The status becomes NovoRegistro and the old marks are cleared before
// proposto_ writes a code into the box. That way the textChanged from that write notes fresh photo
// marks for the proposed code under the new record.
void Frmcadastroclientes::adicionaregistroclientes() {
  protegido([this]() {
    limparcampos();
    txtdatacadastro->setText(datas::dataHoje());
    cc::definestatusregistro(this, cc::NovoRegistro);
    carregado_.reset();
    fotosanteriores_.clear();
    fotodonovo_.esquece();
    const QString codigo = proposto_.propoe(txtcodigo);
    // Also called directly, so the mark exists whether or not propoe's write fired textChanged. A
    // second call for a code already noted changes nothing.
    notacodigo();
    if (!opttipopessoa[1]->isChecked()) {
      opttipopessoa[1]->setChecked(true);
      opttipopessoa_Click();
    }
    picfoto->clear();
    lblmsgfoto->show();
    cc::desbloqueiatextos(this);
    framedados->show();
    if (txtrazaosocial->isVisible()) txtrazaosocial->setFocus();
    // The operator is told no code is left only when proposto_ gave no code and owes none.
    if (codigo.isEmpty() && !proposto_.devendo())
      plataforma().mensagem(cadastro::semcodigolivre(QStringLiteral("cliente"), QStringLiteral("clientes")),
                            Icone::Exclamacao);
  });
}

// Only the first mark taken for a code counts. Typing "00012" notes "0", "00", … "00012" one after
// another. Coming back later to "00012" keeps the marks from the first time, so a photo written in
// between still counts as written since.
void Frmcadastroclientes::notacodigo() {
  // A code typed for a new client may hold photos a deleted client left:
  // noted as they are now, they go at the save unless written again since.
  if (cc::statusregistro(this) != cc::legendastatus(cc::NovoRegistro)) return;
  const QString codigo = cc::texto(txtcodigo);
  if (!fotosanteriores_.contains(codigo)) fotosanteriores_.insert(codigo, fc::marcafotos(codigo));
}

void Frmcadastroclientes::aplicamascaras() {
  // Phone and tax number go back to their masks, empty. The "Cel.:" box is left without one.
  definemascara(txttel, kMascaraTelefone);
  definemascara(txtcnpj, kMascaraCpf);
  // The "Cel.:" box of a person takes a mobile number of eight or nine
  // digits; its formatter stays on, so it has no input mask.
  txtfax->setInputMask(QString());
  txtfax->clear();
}

void Frmcadastroclientes::limparcampos() {
  // The status is set to read-only here. Callers that want another status, such as
  // adicionaregistroclientes with NovoRegistro, set it after this call.
  cc::limpatextos(this);
  cc::definestatusregistro(this, cc::SomenteLeitura);
  aplicamascaras();
}

cc::Salvamento Frmcadastroclientes::salvamento() {
  // The decision is made from the code box, the loaded client's code (none for a new record),
  // proposto_'s code and a check that a row exists with the code.
  return cc::salvamento(cc::texto(txtcodigo), carregado_ ? std::optional(carregado_->codigo) : std::nullopt,
                        proposto_.codigo(), fc::clienteexiste);
}

bool Frmcadastroclientes::registroexiste() { return salvamento().existe; }

// Returns "" for a masked box the operator never filled, and otherwise the whole text. For mask
// "(99) 9999-9999" the literals are "(", ")", " " and "-". A box showing only "() -" plus blanks
// gives "", while "(21) 5555-1234" comes back whole. A single typed digit is enough to keep the
// text.
QString Frmcadastroclientes::textomascarado(const QLineEdit* caixa) {
  const QString texto = caixa->text();
  QString mascara = caixa->inputMask();
  if (mascara.isEmpty()) return texto;
  // Only the part before ';' is the mask proper; what follows it is the blank character.
  mascara = mascara.section(QLatin1Char(';'), 0, 0);
  // The characters the operator typed: everything but the mask's literals.
  static const QString especiais = QStringLiteral("AaNnXx9D0dHhBb#<>!");
  QString literais;
  for (int i = 0; i < mascara.size(); ++i) {
    const QChar c = mascara.at(i);
    // A backslash makes the next mask character a literal, even one of the special characters.
    if (c == QLatin1Char('\\') && i + 1 < mascara.size()) literais += mascara.at(++i);
    else if (!especiais.contains(c)) literais += c;
  }
  for (const QChar c : texto)
    if (!literais.contains(c) && !c.isSpace()) return texto;
  return QString();
}

fc::FormCliente Frmcadastroclientes::formulario() const {
  fc::FormCliente f;
  f.txtcodigo = cc::texto(txtcodigo);
  // A code never noted, such as a loaded record's, takes its photos' marks as they are at this
  // call.
  f.fotosanteriores = fotosanteriores_.value(f.txtcodigo, fc::marcafotos(f.txtcodigo));
  f.txtrazaosocial = cc::texto(txtrazaosocial);
  f.txtbairro = cc::texto(txtbairro);
  f.txtcep = cc::texto(txtcep);
  f.txtcgc = cc::texto(txtcgc);
  f.txtcidade = cc::texto(txtcidade);
  f.txtcnpj = textomascarado(txtcnpj);
  f.txtemail = cc::texto(txtemail);
  f.txtfantasia = cc::texto(txtfantasia);
  f.txtfax = textomascarado(txtfax);
  f.txtresponsavel = cc::texto(txtresponsavel);
  f.txtrua = cc::texto(txtrua);
  f.txtversao = cc::texto(txtversao);
  f.txttel = textomascarado(txttel);
  f.cbestado = cbestado->currentText();
  f.txtinternet = cc::texto(txtinternet);
  f.txtmsn = cc::texto(txtmsn);
  f.txtdatacadastro = cc::texto(txtdatacadastro);
  f.txtobs = txtobs->toPlainText();
  // Index 0 (company) gives 0 and anything else gives 1, matching the array index mostracliente
  // selects.
  f.opttipopessoa = opttipopessoa[0]->isChecked() ? 0 : 1;
  for (int i = 0; i < 2; ++i) {
    f.txtbanco[i] = cc::texto(txtbanco[i]);
    f.txtagencia[i] = cc::texto(txtagencia[i]);
    f.txtconta[i] = cc::texto(txtconta[i]);
  }
  f.txttrabalho = cc::texto(txttrabalho);
  f.txtteltrabalho = cc::texto(txtteltrabalho);
  f.txtprofissao = cc::texto(txtprofissao);
  f.txtsalario2 = cc::texto(txtsalario2);
  f.cbestadocivil = cc::escolha(cbestadocivil, f.txtcodigo);
  f.txtfiliacao = cc::texto(txtfiliacao);
  f.txtconjuge = cc::texto(txtconjuge);
  // The loaded client goes with the form, so the write can check that the stored row is still as
  // it was loaded.
  f.carregado = carregado_;
  return f;
}

// carregado_ is set first and limparcampos comes before any box is filled. The form is built from
// the emptied boxes and then overwritten from the client by carregadadosclientes. TextosInteiros
// spans the whole fill.
void Frmcadastroclientes::mostracliente(const fc::Cliente& cliente) {
  // Stored texts longer than their boxes stay whole for a save.
  cc::TextosInteiros inteiros(this);
  carregado_ = cliente;
  gemeos_ = fc::clienterepetido(cliente.codigo);
  fotodonovo_.esquece();
  limparcampos();
  fc::FormCliente f = formulario();
  fc::carregadadosclientes(cliente, f);
  // A client stored without masks shows its phone, tax number and mobile number unmasked, exactly
  // as stored.
  if (!f.mascaras)
    for (QLineEdit* c : {txttel, txtcnpj, txtfax}) {
      c->setInputMask(QString());
      c->clear();
    }
  // limparcampos has already made the status read-only, so the textChanged from this write leaves
  // notacodigo with nothing to do.
  txtcodigo->setText(f.txtcodigo);
  txtrazaosocial->setText(f.txtrazaosocial);
  txtcgc->setText(f.txtcgc);
  txtbairro->setText(f.txtbairro);
  txtcep->setText(f.txtcep);
  txtrua->setText(f.txtrua);
  txtversao->setText(f.txtversao);
  cc::mostraescolha(cbestado, f.cbestado, f.txtcodigo);
  txtcidade->setText(f.txtcidade);
  txtcnpj->setText(f.txtcnpj);
  txtemail->setText(f.txtemail);
  txtfantasia->setText(f.txtfantasia);
  txtfax->setText(f.txtfax);
  txtresponsavel->setText(f.txtresponsavel);
  txttel->setText(f.txttel);
  txtdatacadastro->setText(f.txtdatacadastro);
  txtinternet->setText(f.txtinternet);
  txtmsn->setText(f.txtmsn);
  txtobs->setPlainText(f.txtobs);
  for (int i = 0; i < 2; ++i) {
    txtbanco[i]->setText(f.txtbanco[i]);
    txtagencia[i]->setText(f.txtagencia[i]);
    txtconta[i]->setText(f.txtconta[i]);
  }
  txttrabalho->setText(f.txttrabalho);
  txtteltrabalho->setText(f.txtteltrabalho);
  txtprofissao->setText(f.txtprofissao);
  txtsalario2->setText(f.txtsalario2);
  cc::mostraescolha(cbestadocivil, f.cbestadocivil, f.txtcodigo);
  txtfiliacao->setText(f.txtfiliacao);
  txtconjuge->setText(f.txtconjuge);
  // Selecting the stored person type relabels the window as a click would;
  // the tax number keeps the text it was saved with.
  if (!opttipopessoa[f.opttipopessoa]->isChecked()) opttipopessoa[f.opttipopessoa]->setChecked(true);
  // opttipopessoa_Click may add or remove the CPF mask and reshape the text. When the text it
  // leaves differs from the stored one, the mask is dropped and the stored text is restored.
  const QString cnpj = txtcnpj->text();
  opttipopessoa_Click();
  if (txtcnpj->text() != cnpj) {
    txtcnpj->setInputMask(QString());
    txtcnpj->setText(cnpj);
  }
  // The photo is looked up only once the code box holds the loaded code. The boxes are locked
  // last, after every write.
  carregafotocliente(f.txtcodigo);
  cc::bloqueiatextos(this);
}

void Frmcadastroclientes::carregafotocliente(const QString& codigo) {
  protegido([this, codigo]() {
    // fotodonovo_ gives the path to show for the code, told whether a stored record is on screen.
    // An empty path means no photo.
    const QString arquivo = fotodonovo_.mostrada(codigo, carregado_.has_value());
    // The caption lies under the photo: it shows only while there is none.
    if (!arquivo.isEmpty()) {
      picfoto->setPixmap(QPixmap(arquivo));
      lblmsgfoto->hide();
    } else {
      picfoto->clear();
      lblmsgfoto->setText(QStringLiteral("Sem Foto"));
      lblmsgfoto->show();
    }
  });
}

void Frmcadastroclientes::registroanterior() {
  protegido([this]() {
    // A Passo brings either the client to show or, when there is none, the message to give
    // instead.
    const fc::Passo p = fc::registroanteriorclientes(cc::texto(txtcodigo));
    if (p.cliente) mostracliente(*p.cliente);
    else plataforma().mensagem(p.mensagem, Icone::Informacao);
  });
}

void Frmcadastroclientes::proximoregistro() {
  protegido([this]() {
    const fc::Passo p = fc::proximoregistroclientes(cc::texto(txtcodigo));
    if (p.cliente) mostracliente(*p.cliente);
    else plataforma().mensagem(p.mensagem, Icone::Informacao);
  });
}

void Frmcadastroclientes::salvaregistro() {
  protegido([this]() {
    // The status is read before the proposal or the save can change it.
    const bool modificando = cc::statusregistro(this) == cc::legendastatus(cc::ModificandoRegistro);
    // A pending proposal is settled into the code box before the save reads that box. The code it
    // leaves is noted like a typed one.
    if (proposto_.devendo()) {
      proposto_.cobra(txtcodigo, !carregado_);
      notacodigo();
    }
    // Both salvamento and formulario read the code box. They run after the proposal is settled, so
    // they see the same code.
    const cc::Salvamento s = salvamento();
    fc::FormCliente f = formulario();
    fc::ResultadoCliente r = fc::salvaregistroclientes(f, s.existe, modificando, pergunta, s.pedido.proposta);
    // The default contact person shows in its box, saved or not.
    if (txtresponsavel->text() != f.txtresponsavel) txtresponsavel->setText(f.txtresponsavel);
    // outrocodigo means the client was inserted under a code other than the one the save asked
    // for. proposto_ then takes that code.
    const bool outrocodigo = r.desfecho == cadastro::Desfecho::Inserido && s.trocado(r.codigo);
    if (outrocodigo) proposto_.define(r.codigo);
    // A new client's photo is written under the code the insert ended with. A non-empty return is
    // a message, shown after the save's own.
    const QString foto = r.desfecho == cadastro::Desfecho::Inserido ? fotodonovo_.grava(r.codigo) : QString();
    cadastro::comgemeos(r, gemeos_);
    mostra(r);
    if (!foto.isEmpty()) plataforma().mensagem(foto, Icone::Exclamacao);
    if (r.foco == cadastro::Foco::Razaosocial && txtrazaosocial->isVisible()) txtrazaosocial->setFocus();
    // Inserido for an entry hands the code back and closes the window. Under another code the
    // window reloads it; otherwise it starts a blank new client. Alterado keeps the stored version
    // as the new carregado_ and then locks the record like NaoEncontrado. Mudou reloads what is
    // stored now.
    switch (r.desfecho) {
      case cadastro::Desfecho::Inserido:
        if (r.paraentrada) {
          emit fc::pedidocliente().clientesalvo(r.codigo);
          janelas::fecha(kNomeJanela);
        } else if (outrocodigo) {
          // The client stays in view under the code it got, as typed.
          recarrega(r.codigo);
        } else {
          adicionaregistroclientes();
        }
        break;
      case cadastro::Desfecho::Alterado:
        carregado_ = r.gravado;
        [[fallthrough]];
      case cadastro::Desfecho::NaoEncontrado:
        cc::definestatusregistro(this, cc::SomenteLeitura);
        cc::bloqueiatextos(this);
        break;
      case cadastro::Desfecho::Mudou: recarrega(r.codigo); break;
      default: break;
    }
  });
}

void Frmcadastroclientes::excluiregistro(const QString& codigo) {
  protegido([this, codigo]() {
    // The delete asks through pergunta and checks against carregado_, so a row changed by another
    // counter is not removed blindly.
    fc::ResultadoCliente r = fc::excluiregistroclientes(codigo, pergunta, carregado_);
    cadastro::comgemeos(r, gemeos_);
    mostra(r);
    // Only a deletion restarts the window. Mudou shows the stored row again, and any other outcome
    // leaves the record on screen.
    if (r.desfecho == cadastro::Desfecho::Excluido) reinicia();
    if (r.desfecho == cadastro::Desfecho::Mudou) recarrega(r.codigo);
  });
}

void Frmcadastroclientes::reinicia() {
  // The window starts again as when it opens: pages closed, lists refilled
  // and a new client; what it was to hand back to a counter window is gone.
  fc::pedidocliente().esquece();
  for (QWidget* w : {framedados, Framedadosextras, frameendereco, Framecontato, Framecomandos, Framefoto, Framedigital})
    w->show();
  for (QWidget* w : {Frameveiculos, Framereferencia, Framedadosdavenda}) w->hide();
  listaveiculos->clear();
  cmdvisulizaveiculo->setEnabled(false);
  // The combos are emptied before being refilled, so their entries do not appear twice.
  cbestado->clear();
  cbestadocivil->clear();
  cc::carregaestados(this);
  cbestado->model()->sort(0);
  cc::carregaestadocivil(this);
  cbestadocivil->model()->sort(0);
  cbestado->setCurrentIndex(cbestado->findText(QStringLiteral("RJ - Rio de Janeiro")));
  lblmsgfoto->setText(QStringLiteral("SEM FOTO"));
  adicionaregistroclientes();
}

void Frmcadastroclientes::recarrega(const QString& codigo) {
  // When the code no longer has a row, the window starts a new client instead.
  if (const auto c = fc::lecliente(codigo)) mostracliente(*c);
  else adicionaregistroclientes();
}

void Frmcadastroclientes::modificaregistro() {
  // Unlocks the boxes and marks the record as being changed; salvaregistro reads that status as
  // modificando.
  cc::desbloqueiaparamodificar(this);
  cc::definestatusregistro(this, cc::ModificandoRegistro);
}

void Frmcadastroclientes::carregaregistrocodigo(const QString& codigo) {
  protegido([this, codigo]() {
    // When no client comes back, the window keeps its current record.
    if (const auto c = fc::carregaclientecodigo(codigo)) mostracliente(*c);
  });
}

bool Frmcadastroclientes::carregaescolhido(const consultaslocaliza::Escolhida& escolhida) {
  // Returns whether a client was shown; nothing changes when the chosen row no longer matches a
  // stored client.
  return funcoeslocaliza::mostraescolhido([&] {
    const auto c = fc::leclienteescolhido(escolhida);
    if (c) mostracliente(*c);
    return c.has_value();
  });
}

void Frmcadastroclientes::opttipopessoa_Click() {
  // Relabels the boxes for the selected type. The tax-number box is left as typed: a company's box
  // is unmasked, keeping the typed text, and a person's box gets the CPF mask only when it has
  // none.
  const bool juridica = opttipopessoa[0]->isChecked();
  lblinsc->setText(juridica ? QStringLiteral("Insc.Estadual:") : QStringLiteral("RG.:"));
  lblcnpj->setText(juridica ? QStringLiteral("CNPJ.:") : QStringLiteral("CPF.:"));
  lblnome->setText(juridica ? QStringLiteral("Razão Social:") : QStringLiteral("Nome:"));
  lblfax->setText(juridica ? QStringLiteral("Fax.:") : QStringLiteral("Cel.:"));
  lblfantasia->setText(juridica ? QStringLiteral("Fantasia :") : QStringLiteral("Conjuge:"));
  txtresponsavel->setVisible(juridica);
  lblresponsavel->setVisible(juridica);
  framereferencia2->setVisible(!juridica);
  if (juridica) {
    lblrua->setText(QStringLiteral("Logradouro:"));
    lblestado->setText(QStringLiteral("Estado:"));
    // Removing the mask keeps what the operator typed.
    const QString texto = textomascarado(txtcnpj);
    txtcnpj->setInputMask(QString());
    txtcnpj->setText(texto);
  } else if (txtcnpj->inputMask().isEmpty()) {
    txtcnpj->setInputMask(kMascaraCpf);
  }
}

void Frmcadastroclientes::enderecoecontato(bool visivel) {
  frameendereco->setVisible(visivel);
  Framecontato->setVisible(visivel);
}

void Frmcadastroclientes::cmdreferencias_Click() {
  // The references page takes the place of the extra data, address and contact frames;
  // cmdvoltardados_Click shows them again.
  Framedadosextras->hide();
  enderecoecontato(false);
  Framereferencia->show();
  framereferencia2->show();
}

void Frmcadastroclientes::cmdvoltardados_Click() {
  Framedadosextras->show();
  enderecoecontato(true);
  Framereferencia->hide();
}

void Frmcadastroclientes::cmdveiculoscliente_Click() {
  protegido([this]() {
    // The client's vehicles are loaded for the code in the box each time the page opens.
    cc::carregaveiculoscliente(this, cc::texto(txtcodigo));
    // The page has its own place beside the data: the address stays in view.
    Frameveiculos->show();
  });
}

void Frmcadastroclientes::cmdsair_Click() {
  Frameveiculos->hide();
  enderecoecontato(true);
}

void Frmcadastroclientes::cmddadosvenda_Click() {
  // "Mais Dados" keeps the main data in view and covers the extra data, address and contact
  // frames.
  framedados->show();
  Framedadosdavenda->show();
  Framedadosextras->hide();
  enderecoecontato(false);
}

void Frmcadastroclientes::Cmdvoltar_Click() {
  // cc::mostraframes runs first and the two pages are hidden after it, so they end hidden whatever
  // it shows.
  cc::mostraframes(this);
  Framedadosdavenda->hide();
  Framereferencia->hide();
}

void Frmcadastroclientes::cmdvisulizaveiculo_Click() {
  protegido([this]() {
    // Column 2 of the list holds the plate, used in the question, and column 0 the vehicle code
    // that is loaded.
    if (listaveiculos->topLevelItemCount() == 0) return;
    QTreeWidgetItem* linha = listaveiculos->currentItem();
    // Nothing chosen yet: the question would name no vehicle.
    if (!linha) return;
    if (!pergunta(QStringLiteral("Deseja visualizar o veículo placa ") + linha->text(2) + QStringLiteral(" ?"))) return;
    QWidget* veiculos = janelas::instancia(QStringLiteral("frmcadastroveiculos"));
    if (!veiculos) {
      plataforma().mensagem(textoindisponivel(), Icone::Informacao);
      return;
    }
    janelas::mostra(veiculos);
    // The vehicle is loaded only when that window is a JanelaCadastro; otherwise it is just shown.
    if (auto* c = qobject_cast<JanelaCadastro*>(veiculos)) c->carregaregistrocodigo(linha->text(0));
  });
}

QStringList Frmcadastroclientes::dadosexportacao() const {
  // There are thirteen values in a fixed order. The state gives only its first letter, two values
  // are constants, and the last is the code's four rightmost characters: code "00012" gives
  // "0012".
  const QString codigo = cc::texto(txtcodigo);
  return {codigo,
          textomascarado(txtcnpj),
          cc::texto(txtrazaosocial),
          cc::texto(txtfantasia),
          cc::texto(txtrua),
          cc::texto(txtbairro),
          cc::texto(txtcidade),
          cbestado->currentText().left(1),
          cc::texto(txtcep),
          textomascarado(txttel),
          QStringLiteral("100,00"),
          QStringLiteral("01"),
          codigo.right(4)};
}

void Frmcadastroclientes::cmdboleto_Click() {
  // The values are joined by tabs and copied for pasting, and the message tells the operator where
  // to paste them.
  funcoeslink::copiaparacolar(dadosexportacao().join(QLatin1Char('\t')),
                              QStringLiteral("Os dados do cliente foram copiados: cole-os (Ctrl+V) no primeiro "
                                             "campo do programa que vai recebê-los."));
}

void Frmcadastroclientes::cmdcapturafoto_Click() {
  protegido([this]() {
    // The capture gets the code and name in the boxes, plus fotodonovo_ and whether a stored
    // record is shown, so a new client's photo can wait for its save.
    funcoesgerais::abrecapturafoto(this, cc::texto(txtcodigo), cc::texto(txtrazaosocial), fotodonovo_,
                                   carregado_.has_value());
  });
}

void Frmcadastroclientes::cmdimpressao_Click() {
  protegido([this]() {
    // The code is read before the existence check; the capture uses the code the check accepted.
    const QString codigo = cc::texto(txtcodigo);
    // The new client's proposal may be another counter's client by now: his
    // prints are never taken for this one.
    if (!registroexiste()) {
      plataforma().mensagem(QStringLiteral("Você deve salvar o registro do cliente para continuar !"),
                            Icone::Informacao);
      return;
    }
    funcoesimpressaodigital::capturaimpressaodigital(cc::texto(txtrazaosocial), codigo);
  });
}

void Frmcadastroclientes::cmdetiqueta_Click() {
  protegido([this]() {
    // The label takes the first two characters of the state, so "RJ - Rio de Janeiro" prints as
    // "RJ".
    funcoesgerais::imprimeetiquetaendereco(cc::texto(txtfantasia), cc::texto(txtrazaosocial), cc::texto(txtresponsavel),
                                           cc::texto(txtcep), cc::texto(txtrua), cc::texto(txtbairro),
                                           cc::texto(txtcidade), cbestado->currentText().left(2));
  });
}
