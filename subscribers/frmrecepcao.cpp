#include "subscribers/frmrecepcao.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "clients/clientes.h"
#include "clients/veiculos.h"
#include "companion/acompanhante.h"
#include "core/consultas.h"
#include "core/encerramento.h"
#include "core/gerais.h"
#include "core/janelas.h"
#include "core/opcoes.h"
#include "core/placa.h"
#include "core/plataforma.h"
#include "core/protegido.h"
#include "core/quadroimagem.h"
#include "core/registro.h"
#include "subscribers/ligaleitor.h"

namespace {

const QString kNomeJanela = QStringLiteral("frmrecepcao");
const QString kZaleno = QStringLiteral("Zaleno");
// The lights as the counter has always shown them (&HBBGGRR).
const QColor kVerde(0x00, 0x80, 0x00);
const QColor kVerdeAceso(0x00, 0xff, 0x00);
const QColor kVermelho(0x80, 0x00, 0x00);
const QColor kAmarelo(0x80, 0x80, 0x00);
const QString kSemNome = QStringLiteral("Sem Nome");
const QString kSemCodigo = QStringLiteral("0000");
const QString kSemPlaca = QStringLiteral("--------------");
const QString kSemVeiculo = QStringLiteral("SEM VEÍCULO");
const QString kSemFoto = QStringLiteral("SEM FOTO");
// A companion asked to stop gets this long before it is ended.
constexpr int kEsperaAcompanhante = 5000;
// The companion's status line: its longest texts name a file and an error.
constexpr qint64 kLimiteStatus = 2048;

}  // namespace

QString textoplacaforadaentrada(const QString& placa, const QString& codigo, const QString& nome) {
  return QStringLiteral("Cliente %1 - %2: ").arg(codigo, nome) + placa::naocabe(placa);
}

namespace {

QString& programaDefinido() {
  static QString p;
  return p;
}

void tamanhofonte(QLabel* l, int pontos) {
  QFont f = l->font();
  f.setPointSize(pontos);
  l->setFont(f);
}

}  // namespace

Sinal::Sinal(const QColor& cor, QWidget* pai) : QWidget(pai), cor_(cor) {
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void Sinal::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(Qt::black, 1));
  p.setBrush(cor_);
  p.drawEllipse(rect().adjusted(1, 1, -2, -2));
}

QString Frmrecepcao::programaacompanhante() {
  if (!programaDefinido().isEmpty()) return programaDefinido();
  return QCoreApplication::applicationDirPath() + QStringLiteral("/tolvanesup");
}

void Frmrecepcao::defineprogramaacompanhante(const QString& caminho) { programaDefinido() = caminho; }

Frmrecepcao::Frmrecepcao()
    : leitor_(leitorsuprema::Textos{QStringLiteral("Clique em [IDENTIFICAR]"),
                                    QStringLiteral("Pressione [Iniciar Captura]")}) {
  setObjectName(kNomeJanela);
  setWindowTitle(QStringLiteral("Recepção de Clientes"));
  montajanela();
  ligaleitor(leitor_, lblstatus, pbImageFrame, cmdiniciasuprema);
}

Frmrecepcao::~Frmrecepcao() {
  if (!saiu_) {
    saiu_ = true;
    if (iniciado_) leitor_.finalizasensorsuprema();
    paraacompanhante();
  }
}

bool Frmrecepcao::suprema() const { return lblnumleitor->text().toInt() == 1; }

// The option is on for the manual mode ("Manual" of the settings window).
bool Frmrecepcao::manual() const { return opcao::supremamanual.ligada(); }

void Frmrecepcao::montajanela() {
  Frameprincipal = new QGroupBox(this);
  Frameprincipal->setObjectName(QStringLiteral("Frameprincipal"));
  auto* principal = new QVBoxLayout(Frameprincipal);

  auto* topo = new QHBoxLayout;
  lblrelogio = new QLabel(QStringLiteral("00:00:00"), Frameprincipal);
  lblrelogio->setObjectName(QStringLiteral("lblrelogio"));
  tamanhofonte(lblrelogio, 20);
  lblnumleitor = new QLabel(Frameprincipal);
  lblnumleitor->setObjectName(QStringLiteral("lblnumleitor"));
  sinalverde = new Sinal(kVerde, Frameprincipal);
  sinalverde->setObjectName(QStringLiteral("sinalverde"));
  sinalamarelo = new Sinal(kAmarelo, Frameprincipal);
  sinalamarelo->setObjectName(QStringLiteral("sinalamarelo"));
  sinalvermelho = new Sinal(kVermelho, Frameprincipal);
  sinalvermelho->setObjectName(QStringLiteral("sinalvermelho"));
  topo->addWidget(lblrelogio);
  topo->addStretch();
  topo->addWidget(lblnumleitor);
  topo->addWidget(sinalverde);
  topo->addWidget(sinalamarelo);
  topo->addWidget(sinalvermelho);
  principal->addLayout(topo);

  drawfield1 = new QProgressBar(Frameprincipal);
  drawfield1->setObjectName(QStringLiteral("drawfield1"));
  drawfield1->setRange(0, 40);
  drawfield1->setValue(0);
  drawfield1->setTextVisible(false);
  principal->addWidget(drawfield1);

  auto* meio = new QHBoxLayout;
  Framestatus = new QGroupBox(QStringLiteral("Status"), Frameprincipal);
  Framestatus->setObjectName(QStringLiteral("Framestatus"));
  auto* st = new QVBoxLayout(Framestatus);
  lblstatus = new QLabel(QStringLiteral("Coloque o dedo no sensor"), Framestatus);
  lblstatus->setObjectName(QStringLiteral("lblstatus"));
  lblstatus->setWordWrap(true);
  lblstatus->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // Room for the client found and, beneath it, why his plate was not taken
  // to the entry, which names the plate and the client.
  lblstatus->setMinimumSize(200, lblstatus->fontMetrics().height() * 7);
  st->addWidget(lblstatus);
  pbImageFrame = new QuadroImagem(Framestatus);
  pbImageFrame->setObjectName(QStringLiteral("pbImageFrame"));
  pbImageFrame->setFixedSize(150, 180);
  janelas::guardalugar(pbImageFrame);
  pbImageFrame->hide();
  st->addWidget(pbImageFrame, 0, Qt::AlignHCenter);
  st->addStretch();
  meio->addWidget(Framestatus);

  // The client found and the choice of the client's vehicle take turns here.
  auto* lugar = new QGridLayout;
  Framelocalizado = new QGroupBox(QStringLiteral("Cliente Localizado"), Frameprincipal);
  Framelocalizado->setObjectName(QStringLiteral("Framelocalizado"));
  auto* lo = new QGridLayout(Framelocalizado);
  picfoto = new QLabel(kSemFoto, Framelocalizado);
  picfoto->setObjectName(QStringLiteral("picfoto"));
  picfoto->setAlignment(Qt::AlignCenter);
  picfoto->setFixedSize(150, 180);
  picfoto->setFrameShape(QFrame::StyledPanel);
  lo->addWidget(picfoto, 0, 0, 4, 1, Qt::AlignTop);
  auto* rotulo = new QLabel(QStringLiteral("Código:"), Framelocalizado);
  lo->addWidget(rotulo, 0, 1);
  lblcodigo = new QLabel(kSemCodigo, Framelocalizado);
  lblcodigo->setObjectName(QStringLiteral("lblcodigo"));
  tamanhofonte(lblcodigo, 14);
  lo->addWidget(lblcodigo, 0, 2);
  lblnome = new QLabel(kSemNome, Framelocalizado);
  lblnome->setObjectName(QStringLiteral("lblnome"));
  lblnome->setWordWrap(true);
  tamanhofonte(lblnome, 14);
  lo->addWidget(lblnome, 1, 1, 1, 2);
  lblplaca = new QLabel(kSemPlaca, Framelocalizado);
  lblplaca->setObjectName(QStringLiteral("lblplaca"));
  tamanhofonte(lblplaca, 26);
  lblplaca->setMinimumWidth(QFontMetrics(lblplaca->font()).horizontalAdvance(kSemVeiculo));
  lo->addWidget(lblplaca, 2, 1, 1, 2);
  lo->setColumnStretch(2, 1);
  lo->setRowStretch(3, 1);
  lugar->addWidget(Framelocalizado, 0, 0);

  Frameveiculos = new QGroupBox(QStringLiteral("Veículos do Cliente"), Frameprincipal);
  Frameveiculos->setObjectName(QStringLiteral("Frameveiculos"));
  auto* ve = new QVBoxLayout(Frameveiculos);
  listaveiculos = new QTreeWidget(Frameveiculos);
  listaveiculos->setObjectName(QStringLiteral("listaveiculos"));
  listaveiculos->setRootIsDecorated(false);
  listaveiculos->setHeaderLabels(
      {QStringLiteral("Código"), QStringLiteral("Placa"), QStringLiteral("Descricao"), QStringLiteral("placacorreta")});
  listaveiculos->setColumnHidden(3, true);
  listaveiculos->setMinimumHeight(120);
  ve->addWidget(listaveiculos);
  auto* bv = new QHBoxLayout;
  Cmdvoltar = new QPushButton(QStringLiteral("&Voltar"), Frameveiculos);
  Cmdvoltar->setObjectName(QStringLiteral("Cmdvoltar"));
  comdconfirmaentrada = new QPushButton(QStringLiteral("&CONFIRMAR ENTRADA"), Frameveiculos);
  comdconfirmaentrada->setObjectName(QStringLiteral("comdconfirmaentrada"));
  comdconfirmaentrada->setEnabled(false);
  bv->addWidget(Cmdvoltar);
  bv->addStretch();
  bv->addWidget(comdconfirmaentrada);
  ve->addLayout(bv);
  lugar->addWidget(Frameveiculos, 0, 0);
  for (QWidget* w : {static_cast<QWidget*>(Framelocalizado), static_cast<QWidget*>(Frameveiculos)}) {
    janelas::guardalugar(w);
    w->hide();
  }
  meio->addLayout(lugar, 1);
  principal->addLayout(meio);

  auto* botoes = new QHBoxLayout;
  cmdiniciasuprema = new QPushButton(QStringLiteral("&Identificar"), Frameprincipal);
  cmdiniciasuprema->setObjectName(QStringLiteral("cmdiniciasuprema"));
  janelas::guardalugar(cmdiniciasuprema);
  cmdiniciasuprema->hide();
  // Shown while the reader waits for a finger.
  cmdcancelar = new QPushButton(QStringLiteral("&Cancelar"), Frameprincipal);
  cmdcancelar->setObjectName(QStringLiteral("cmdcancelar"));
  janelas::guardalugar(cmdcancelar);
  cmdcancelar->hide();
  Cmdparar = new QPushButton(QStringLiteral("&Sair"), Frameprincipal);
  Cmdparar->setObjectName(QStringLiteral("Cmdparar"));
  botoes->addStretch();
  botoes->addWidget(cmdcancelar);
  botoes->addWidget(cmdiniciasuprema);
  botoes->addWidget(Cmdparar);
  principal->addLayout(botoes);
  cancelar_ = Cmdparar;

  // The frame keeps its own size in the middle of the window, as it always did.
  auto* raiz = new QVBoxLayout(this);
  auto* centro = new QHBoxLayout;
  centro->addStretch();
  centro->addWidget(Frameprincipal);
  centro->addStretch();
  raiz->addStretch();
  raiz->addLayout(centro);
  raiz->addStretch();
  Frameprincipal->setMinimumWidth(620);

  auto timer = [this](const char* nome, int intervalo) {
    auto* t = new QTimer(this);
    t->setObjectName(QString::fromLatin1(nome));
    t->setInterval(intervalo);
    return t;
  };
  tempohora = timer("tempohora", 1000);
  Timerlimpalocalizado = timer("Timerlimpalocalizado", 5000);
  tempoiniciasuprema = timer("tempoiniciasuprema", 1000);
  Timerprogressbar = timer("Timerprogressbar", 75);
  vigia_ = timer("vigiaresultado", 500);
  esperaentrada_ = timer("esperaentrada", 200);
  connect(tempohora, &QTimer::timeout, this,
          [this] { lblrelogio->setText(plataforma().agora().toString(QStringLiteral("hh:mm:ss"))); });
  connect(Timerlimpalocalizado, &QTimer::timeout, this,
          [this] { protegido([this] { Timerlimpalocalizado_Timer(); }); });
  connect(tempoiniciasuprema, &QTimer::timeout, this, [this] {
    tempoiniciasuprema->stop();
    protegido([this] { inicializaleitorsuprema(); });
  });
  connect(Timerprogressbar, &QTimer::timeout, this, [this] { Timerprogressbar_Timer(); });
  connect(vigia_, &QTimer::timeout, this, [this] { protegido([this] { vigiaresultado(); }); });
  connect(esperaentrada_, &QTimer::timeout, this, [this] { protegido([this] { entregaplaca(); }); });

  connect(cmdiniciasuprema, &QPushButton::clicked, this, [this] { protegido([this] { identificarsuprema(); }); });
  connect(cmdcancelar, &QPushButton::clicked, this, [this] { cancelaleitura(); });
  connect(Cmdparar, &QPushButton::clicked, this, [this] { protegido([this] { sair(); }); });
  connect(Cmdvoltar, &QPushButton::clicked, this, [this] { protegido([this] { voltaveiculos(); }); });
  connect(comdconfirmaentrada, &QPushButton::clicked, this, [this] { protegido([this] { confirmaentrada(); }); });
  connect(listaveiculos, &QTreeWidget::itemDoubleClicked, this, [this] { protegido([this] { confirmaentrada(); }); });
  connect(listaveiculos, &QTreeWidget::itemClicked, this, [this] { protegido([this] { verificacoesveiculo(); }); });
}

void Frmrecepcao::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  if (carregada_) return;
  carregada_ = true;
  protegido([this] { carrega(); });
}

void Frmrecepcao::carrega() {
  lblrelogio->setText(plataforma().agora().toString(QStringLiteral("hh:mm:ss")));
  bool numerico = false;
  const double segundos =
      funcoesregistro::letextopadrao(QStringLiteral("tempolocalizado")).trimmed().toDouble(&numerico);
  Timerlimpalocalizado->setInterval(numerico ? static_cast<int>(segundos) * 1000 : 5000);
  lblnumleitor->setText(QString::number(funcoesgerais::retornaleitor()));
  tempohora->start();
  Timerprogressbar->start();
  if (!suprema()) return;
  if (!manual()) {
    modosupremaautomatico();
    return;
  }
  cmdiniciasuprema->show();
  pbImageFrame->show();
  leitor_.hMatcher = 0;
  Timerprogressbar->stop();
  lblstatus->setText(QStringLiteral("Clique em [IDENTIFICAR]"));
  tempoiniciasuprema->start();
  cmdiniciasuprema->setDefault(true);
}

void Frmrecepcao::inicializaleitorsuprema() {
  iniciado_ = true;
  ocupado_ = true;
  leitor_.inicializaleitorsuprema();
  ocupado_ = false;
}

void Frmrecepcao::finalizasensorsuprema() { leitor_.finalizasensorsuprema(); }

bool Frmrecepcao::ExtractTemplateSuprema() {
  QByteArray modelo;
  int tamanho = 0;
  return leitor_.ExtractTemplateSuprema(&modelo, &tamanho);
}

void Frmrecepcao::identificarsuprema() {
  if (ocupado_ || leitor_.aguardando()) return;
  // The client of an earlier touch goes: what shows is this touch's answer.
  Timerlimpalocalizado->stop();
  tamanhofonte(lblplaca, 26);
  Framelocalizado->hide();
  Frameveiculos->hide();
  restaura();
  apagasinais();
  lblstatus->setText(QStringLiteral("Coloque o dedo no leitor"));
  Timerprogressbar->start();
  // The reader waits on its own thread; the window goes on meanwhile.
  cmdcancelar->show();
  leitor_.iniciaidentificacao(
      [this](leitorsuprema::LeitorSuprema::Resultado r, const QString& usuario, const QString& descricao) {
        protegido([&] { fimidentificacao(r, usuario, descricao); });
      });
}

void Frmrecepcao::fimidentificacao(leitorsuprema::LeitorSuprema::Resultado r, const QString& usuario,
                                   const QString& descricao) {
  cmdcancelar->hide();
  if (saiu_) return;
  using R = leitorsuprema::LeitorSuprema::Resultado;
  switch (r) {
    case R::SemModelos:
      plataforma().mensagem(QStringLiteral("Não foi possivel conectar leitor Suprema!"), Icone::Informacao, kZaleno);
      cmdiniciasuprema->setEnabled(false);
      break;
    case R::NaoLocalizado:
      lblstatus->setText(QStringLiteral("Impressão não localizada!"));
      retiraplaca();
      break;
    case R::Localizado: clientelocalizado(usuario); break;
    case R::Cancelada: lblstatus->setText(QStringLiteral("Leitura cancelada. Clique em [IDENTIFICAR]")); break;
    case R::CapturaFalhou:
      // The reader's own reason goes with it, so that no touch goes unanswered.
      if (!descricao.isEmpty()) lblstatus->setText(lblstatus->text() + leitorsuprema::kFimLinha + descricao);
      break;
    case R::ErroIdentificacao: retiraplaca(); break;
    case R::ErroLista: break;
  }
}

void Frmrecepcao::cancelaleitura() { leitor_.cancela(); }

bool Frmrecepcao::temfoco() const {
  const QWidget* foco = QApplication::focusWidget();
  return foco && (foco == this || isAncestorOf(foco));
}

bool Frmrecepcao::clientelocalizado(const QString& codigo) {
  lblcodigo->setText(codigo);
  // An operator's finger carries a user id that is no client code.
  if (!funcoescadastroclientes::clienteexiste(codigo)) {
    lblstatus->setText(QStringLiteral("Cadastro não localizado:"));
    retiraplaca();
    return false;
  }
  bool resultado = false;
  const int quantidade = funcoescadastroveiculos::quantidadeveiculoscliente(codigo);
  // Only a client with one vehicle hands a plate on at once; the one an
  // earlier touch handed on is not this person's.
  if (quantidade != 1) retiraplaca();
  if (quantidade == 0) {
    tamanhofonte(lblplaca, 22);
    preenchejanelacomdadosclienteencontrado(codigo, kSemVeiculo);
  } else if (quantidade == 1) {
    resultado = true;
    preenchejanelacomdadosclienteencontrado(codigo, funcoescadastroveiculos::retornaplacacliente(codigo));
  } else {
    listaveiculos->clear();
    for (const funcoesgerais::VeiculoDoCliente& v : funcoesgerais::veiculosdocliente(codigo)) {
      auto* item = new QTreeWidgetItem(listaveiculos);
      item->setText(0, v.codigo);
      item->setText(1, placa::mostra(v.placa));
      item->setText(2, v.descricao);
      item->setText(3, v.placa);
    }
    for (int c = 0; c < 3; ++c) listaveiculos->resizeColumnToContents(c);
    Framelocalizado->hide();
    Frameveiculos->show();
    cancelar_ = Cmdvoltar;
    cmdiniciasuprema->setDefault(false);
    comdconfirmaentrada->setDefault(true);
    verificacoesveiculo();
    return true;
  }
  if (resultado) sinalverde->definecor(kVerdeAceso);
  else sinalvermelho->definecor(kVermelho);
  return resultado;
}

void Frmrecepcao::preenchejanelacomdadosclienteencontrado(const QString& codigo, const QString& placa) {
  // A closed window hands nothing on.
  if (saiu_) return;
  lblstatus->setText(QStringLiteral("Cliente Localizado: ") + codigo);
  const QString nome = funcoescadastroclientes::retornarazaosocialcliente(codigo);
  lblnome->setText(nome);
  // The plate goes on as the boxes would write it typed: a registration an
  // older build stored as "XYZ-9876" or "abc1234" is the counter's XYZ9876.
  const QString armazenada = placa::armazena(placa);
  if (placa == kSemVeiculo) {
    lblplaca->setText(placa);
  } else if (placa::cabenascaixas(armazenada)) {
    lblplaca->setText(placa::mostra(armazenada));
    pendente_ = armazenada;
    entregaplaca();
  } else {
    // Said in the window's own status, which takes no key from the entry
    // window the operator may be typing in. What an earlier touch handed on
    // is not this client's plate.
    retiraplaca();
    lblplaca->setText(placa);
    lblstatus->setText(lblstatus->text() + leitorsuprema::kFimLinha + textoplacaforadaentrada(placa, codigo, nome));
  }
  const QString foto = funcoescadastroclientes::carregafotoclienterecepcao(codigo);
  const QPixmap p(foto);
  if (!foto.isEmpty() && !p.isNull())
    picfoto->setPixmap(p.scaled(picfoto->contentsRect().size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
  else picfoto->setText(kSemFoto);
  Frameveiculos->hide();
  Framelocalizado->show();
  // A time of 0 keeps the client shown until the window closes.
  if (Timerlimpalocalizado->interval() > 0) Timerlimpalocalizado->start();
}

void Frmrecepcao::entregaplaca() {
  if (saiu_ || pendente_.isEmpty()) return;
  // An entry being confirmed stores what the operator confirmed: the plate
  // goes to the window when the confirmation is over.
  if (JanelaEntrada* aberta = janelas::existente<JanelaEntrada>(); aberta && aberta->confirmando()) {
    esperaentrada_->start();
    return;
  }
  esperaentrada_->stop();
  const QString placa = pendente_;
  pendente_.clear();
  if (QWidget* janela = janelas::janela<JanelaEntrada>()) {
    janelas::mostra(janela);
    if (auto* entrada = qobject_cast<JanelaEntrada*>(janela)) {
      entregue_ = entrada->escreveplaca(placa);
    }
  }
}

void Frmrecepcao::retiraplaca() {
  pendente_.clear();
  esperaentrada_->stop();
  const quint64 marca = entregue_;
  entregue_ = 0;
  if (marca == 0) return;
  JanelaEntrada* entrada = janelas::existente<JanelaEntrada>();
  // A plate the operator typed or confirmed there since is his own, even
  // the same plate; an entry being confirmed clears the window itself when
  // it is stored.
  if (entrada && !entrada->confirmando() && entrada->placaescrita(marca)) entrada->limpaplaca();
}

void Frmrecepcao::verificacoesveiculo() {
  if (listaveiculos->topLevelItemCount() == 0) {
    comdconfirmaentrada->setEnabled(false);
    return;
  }
  comdconfirmaentrada->setEnabled(true);
  if (QTreeWidgetItem* i = listaveiculos->currentItem()) listaveiculos->setToolTip(i->text(2));
}

void Frmrecepcao::confirmaentrada() {
  QTreeWidgetItem* i = listaveiculos->currentItem();
  if (listaveiculos->topLevelItemCount() == 0 || !i) return;
  preenchejanelacomdadosclienteencontrado(lblcodigo->text(), i->text(3));
  voltaveiculos();
}

void Frmrecepcao::voltaveiculos() {
  Frameveiculos->hide();
  cancelar_ = Cmdparar;
  comdconfirmaentrada->setDefault(false);
  cmdiniciasuprema->setDefault(true);
}

void Frmrecepcao::Timerlimpalocalizado_Timer() {
  tamanhofonte(lblplaca, 26);
  Framelocalizado->hide();
  restaura();
  apagasinais();
  Timerlimpalocalizado->stop();
  if (suprema() && manual()) {
    lblstatus->setText(QStringLiteral("Clique em [Identificar]"));
    // Only inside this window: focus set from here on another window's
    // turn would bring this one over the entry window holding the plate.
    if (temfoco()) cmdiniciasuprema->setFocus();
  }
}

void Frmrecepcao::restaura() {
  lblnome->setText(kSemNome);
  lblcodigo->setText(kSemCodigo);
  lblplaca->setText(kSemPlaca);
  picfoto->clear();
  picfoto->setText(kSemFoto);
}

// The lights as the window opened them. A client's green must not greet
// whoever comes to the gate after the client has gone.
void Frmrecepcao::apagasinais() {
  sinalverde->definecor(kVerde);
  sinalamarelo->definecor(kAmarelo);
  sinalvermelho->definecor(kVermelho);
}

void Frmrecepcao::Timerprogressbar_Timer() {
  posicao_ += sobe_ ? 1 : -1;
  if (posicao_ >= 40) {
    posicao_ = 40;
    sobe_ = false;
  } else if (posicao_ < 1) {
    posicao_ = 0;
    sobe_ = true;
  }
  drawfield1->setValue(posicao_);
  if (posicao_ == 40) posicao_ = 0;
}

void Frmrecepcao::modosupremaautomatico() {
  lblstatus->setText(QStringLiteral("Carregando Leitor Suprema"));
  // A companion left running by another program would hold the reader.
  acompanhante::paraestranho();
  // What an earlier run left behind must not be taken for this one's.
  for (const QString& nome : {QStringLiteral("suprematmp.nit"), QStringLiteral("suprematmp1.nit"),
                              QStringLiteral("suprematmp2.nit"), QStringLiteral("suprematmp3.nit")}) {
    const QString arquivo = leitorsuprema::pastaimpressao() + nome;
    if (funcoesgerais::arquivoexiste(arquivo)) QFile::remove(arquivo);
  }
  const QString programa = programaacompanhante();
  const QFileInfo info(programa);
  if (!info.isFile() || !info.isExecutable()) {
    plataforma().mensagem(QStringLiteral("Problemas ao carregar drivers suprema!"), Icone::Informacao);
    return;
  }
  acompanhante_ = std::make_unique<QProcess>();
  acompanhante_->setWorkingDirectory(info.absolutePath());
  acompanhante_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
  acompanhante_->start(info.absoluteFilePath(), QStringList());
  // The end of parvela stops the companion too, however the program ends.
  encerramento::aoencerrar(this, [this] { paraacompanhante(); });
  connect(acompanhante_.get(), &QProcess::finished, this, [this] {
    if (saiu_) return;
    protegido([this] {
      vigiaresultado();
      lblstatus->setText(QStringLiteral("Leitor automático encerrado.") +
                         (ultimostatus_.isEmpty() ? QString() : leitorsuprema::kFimLinha + ultimostatus_));
    });
  });
  ultimoresultado_ = QDateTime();
  ultimostatus_.clear();
  // The folder is watched, so that a client shows as soon as the companion
  // names it; the poll stays for folders whose changes are not told (network shares).
  observador_ = new QFileSystemWatcher(this);
  connect(observador_, &QFileSystemWatcher::directoryChanged, this, [this] { protegido([this] { vigiapasta(); }); });
  connect(observador_, &QFileSystemWatcher::fileChanged, this, [this] { protegido([this] { vigiapasta(); }); });
  vigiapasta();
  vigia_->start();
}

void Frmrecepcao::vigiapasta() {
  if (!observador_) return;
  const QString pasta = leitorsuprema::pastaimpressao();
  if (!observador_->directories().contains(pasta) && QFileInfo(pasta).isDir()) observador_->addPath(pasta);
  // A file replaced by a rename is a new file: it is watched again.
  for (const QString& a : {leitorsuprema::arquivoresultado(), leitorsuprema::arquivostatus()}) {
    if (!observador_->files().contains(a) && QFileInfo::exists(a)) observador_->addPath(a);
  }
  vigiaresultado();
}

void Frmrecepcao::vigiaresultado() {
  if (saiu_) return;
  QString status;
  if (leitorsuprema::lelinhasegura(leitorsuprema::arquivostatus(), kLimiteStatus, &status) && status != ultimostatus_) {
    ultimostatus_ = status;
    // The companion's status, while no client it found is shown.
    if (!Framelocalizado->isVisible() && !Frameveiculos->isVisible()) lblstatus->setText(status);
    // An unknown finger is told only by the status.
    if (status == QStringLiteral("Impressão não localizada!")) retiraplaca();
  }
  const QFileInfo f(leitorsuprema::arquivoresultado());
  if (f.isSymLink() || !f.isFile() || f.size() == 0) return;
  if (f.lastModified() == ultimoresultado_) return;
  ultimoresultado_ = f.lastModified();
  // Only a client code is taken from the file; anything else says nothing.
  const QString usuario = leitorsuprema::leresultado(f.filePath());
  if (usuario.isEmpty()) return;
  // Nothing here starts a reading, as Identify does in manual mode: each
  // code reported starts from the window at rest, so that neither the
  // previous client's lights nor their name stand beside the new code.
  if (Frameveiculos->isVisible()) voltaveiculos();
  Framelocalizado->hide();
  restaura();
  apagasinais();
  clientelocalizado(usuario);
}

void Frmrecepcao::paraacompanhante() {
  if (vigia_) vigia_->stop();
  // The close may come from the watcher's own signal: it goes later.
  if (observador_) {
    observador_->disconnect(this);
    observador_->deleteLater();
  }
  observador_ = nullptr;
  if (!acompanhante_) return;
  if (acompanhante_->state() != QProcess::NotRunning) {
    leitorsuprema::gravalinha(leitorsuprema::arquivoparada(), QStringLiteral("1"));
    if (!acompanhante_->waitForFinished(kEsperaAcompanhante)) {
      acompanhante_->kill();
      acompanhante_->waitForFinished(kEsperaAcompanhante);
    }
  }
  // Or from the process's own end: it goes later too.
  acompanhante_->disconnect(this);
  acompanhante_.release()->deleteLater();
}

void Frmrecepcao::sair() { close(); }

void Frmrecepcao::closeEvent(QCloseEvent* e) {
  // The reader is being started: the window waits for it. A wait for a
  // finger is no reason to stay: it is cancelled with the shut-down.
  if (ocupado_) {
    e->ignore();
    return;
  }
  if (!saiu_) {
    saiu_ = true;
    if (iniciado_) finalizasensorsuprema();
    paraacompanhante();
  }
  QWidget::closeEvent(e);
}

void Frmrecepcao::keyPressEvent(QKeyEvent* e) {
  // Escape first ends a wait for a finger.
  if (e->key() == Qt::Key_Escape && leitor_.aguardando()) {
    cancelaleitura();
    return;
  }
  if (e->key() == Qt::Key_Escape && cancelar_ && cancelar_->isVisible()) {
    cancelar_->click();
    return;
  }
  // Enter presses the default button, as in a dialog.
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
    for (QPushButton* b : {comdconfirmaentrada, cmdiniciasuprema}) {
      if (b->isDefault() && b->isVisible() && b->isEnabled()) {
        b->click();
        return;
      }
    }
  }
  QWidget::keyPressEvent(e);
}
