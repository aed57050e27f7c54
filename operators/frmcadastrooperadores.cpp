#include "operators/frmcadastrooperadores.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <stdexcept>

#include "core/cadastro.h"
#include "core/avisos.h"
#include "core/banco.h"
#include "core/construcao.h"
#include "core/consultas.h"
#include "core/datas.h"
#include "core/frmlocaliza.h"
#include "core/funcoescadastro.h"
#include "core/funcoesimpressaodigital.h"
#include "core/funcoeslocaliza.h"
#include "core/gerais.h"
#include "core/geraisjanelas.h"
#include "core/janelas.h"
#include "core/plataforma.h"
#include "core/protegido.h"
#include "core/registro.h"
#include "core/sessao.h"
#include "operators/funcoesacesso.h"
#include "operators/senhas.h"

namespace cc = funcoesgerais;
using funcoescadastrooperadores::Operador;

namespace {

const QString kNomeJanela = QStringLiteral("frmcadastrooperadores");
const QString kMascaraData = QStringLiteral("00/00/0000;_");
const QString kMascaraCpf = QStringLiteral("000.000.000-00;_");
const QString kMascaraTel = QStringLiteral("(00) 0000-0000;_");

using construcao::informa;
using construcao::pergunta;
using construcao::caixa;
using construcao::quadro;
using construcao::botaonovo;

void avisa(const QString& texto) { plataforma().mensagem(texto, Icone::Exclamacao); }

// A new operator takes the program's form of code, five digits, as the
// proposed code has it; older codes of other forms stay as they are.
bool recusacodigo(const QString& codigo) {
  if (funcoescadastrooperadores::codigovalido(codigo)) return false;
  avisa(QStringLiteral("A matrícula do operador deve ter 5 algarismos, como 00012. Corrija a matrícula para "
                       "continuar."));
  return true;
}

QLineEdit* caixasenha(const QString& nome, QWidget* pai) {
  QLineEdit* c = caixa(nome, pai);
  c->setEchoMode(QLineEdit::Password);
  return c;
}

QRadioButton* opcao(const QString& nome, const QString& legenda, QWidget* pai) {
  auto* o = new QRadioButton(legenda, pai);
  o->setObjectName(nome);
  return o;
}

// The text of a masked box, or "" when nothing but its mask characters is in it.
QString textomascarado(const QLineEdit* caixa) {
  const QString t = caixa->text();
  for (QChar c : t) {
    if (c.isLetterOrNumber()) return t;
  }
  return QString();
}

using janelas::aotopo;
using janelas::guardalugar;

void linha(QGridLayout* g, int l, const QString& rotulo, QWidget* w, int coluna = 0, int span = 1) {
  g->addWidget(new QLabel(rotulo), l, coluna);
  g->addWidget(w, l, coluna + 1, 1, span);
}

// Whether the search for operators is the window the operator works in.
bool abertaparabusca() {
  auto* busca = qobject_cast<Frmlocaliza*>(janelas::janelaativa());
  return busca && busca->lblnomedoform->text() == kNomeJanela;
}

}  // namespace

Frmcadastrooperadores* frmcadastrooperadores() {
  return janelas::instancia<Frmcadastrooperadores>(kNomeJanela);
}

namespace funcoescadastrooperadores {
void carregafotooperador(const QString& codigo) {
  if (auto* w = janelas::existente<Frmcadastrooperadores>(kNomeJanela)) w->carregafotooperador(codigo);
}
}  // namespace funcoescadastrooperadores

Frmcadastrooperadores::Frmcadastrooperadores() {
  setObjectName(kNomeJanela);
  setWindowTitle(QStringLiteral("Cadastro de Operadores"));
  montajanela();
  protegido([this]() {
    configurapaginasconfiguracoesacesso();
    cc::definestatusregistro(this, cc::NovoRegistro);
    // Opened while the search for operators is the active window, the window
    // waits for the code chosen there instead of a new record.
    if (!abertaparabusca()) reinicia();
    else estadoinicial();
  });
  janelas::mostrabarrabotoes(false);
  // The photo window may be a record's this window no longer shows (one it
  // stored, then left for a new one): the photo shown is the shown record's.
  connect(&avisos(), &Avisos::fotoalterada, this, [this](int tipo, const QString&) {
    if (tipo == 1) protegido([&]() { carregafotooperador(codigomostrado()); });
  });
}

Frmcadastrooperadores::~Frmcadastrooperadores() { janelas::mostrabarrabotoes(true); }

// ---------------------------------------------------------------------------
// Building the window

void Frmcadastrooperadores::montajanela() {
  // The main frame comes first: the sweeps never touch it.
  Frameprincipal = quadro(QStringLiteral("Frameprincipal"), QStringLiteral("Cadastro de Operadores"), this);

  Barraferramentas = cc::criabarraferramentas(this, [this](int n) { barraferramentas(n); });
  lblstatus = new QLabel(this);
  lblstatus->setObjectName(QStringLiteral("lblstatus"));
  lblstatus->setAlignment(Qt::AlignCenter);
  lblstatus->setMinimumWidth(180);

  auto* principal = new QGridLayout(Frameprincipal);

  // Personal data.
  framedados = quadro(QStringLiteral("framedados"), QStringLiteral("Dados Pessoais"), Frameprincipal);
  auto* gd = new QGridLayout(framedados);
  txtcodigo = caixa(QStringLiteral("txtcodigo"), framedados, 10);
  txtnome = caixa(QStringLiteral("txtnome"), framedados, 100);
  txtdatacadastro = caixa(QStringLiteral("txtdatacadastro"), framedados, 10);
  txtnascimento = caixa(QStringLiteral("txtnascimento"), framedados);
  txtnascimento->setProperty("mascara", true);
  txtrg = caixa(QStringLiteral("txtrg"), framedados, 20);
  txtcpf = caixa(QStringLiteral("txtcpf"), framedados);
  txtcpf->setProperty("mascara", true);
  linha(gd, 0, QStringLiteral("Matrícula :"), txtcodigo);
  linha(gd, 0, QStringLiteral("Data Cadastro :"), txtdatacadastro, 2);
  linha(gd, 1, QStringLiteral("Nome :"), txtnome, 0, 3);
  linha(gd, 2, QStringLiteral("Nascimento :"), txtnascimento);
  linha(gd, 2, QStringLiteral("RG : "), txtrg, 2);
  linha(gd, 3, QStringLiteral("CPF : "), txtcpf);
  auto* sexo = new QWidget(framedados);
  auto* ls = new QHBoxLayout(sexo);
  ls->setContentsMargins(0, 0, 0, 0);
  optmacho = opcao(QStringLiteral("optmacho"), QStringLiteral("M"), sexo);
  optfemea = opcao(QStringLiteral("optfemea"), QStringLiteral("F"), sexo);
  ls->addWidget(optmacho);
  ls->addWidget(optfemea);
  linha(gd, 3, QStringLiteral("Sexo :"), sexo, 2);
  auto* situacao = new QWidget(framedados);
  auto* la = new QHBoxLayout(situacao);
  la->setContentsMargins(0, 0, 0, 0);
  optativo = opcao(QStringLiteral("optativo"), QStringLiteral("Ativo"), situacao);
  optinativo = opcao(QStringLiteral("optinativo"), QStringLiteral("Inativo"), situacao);
  chkprofessor = new QCheckBox(QStringLiteral("Contratado"), framedados);
  chkprofessor->setObjectName(QStringLiteral("chkprofessor"));
  la->addWidget(optativo);
  la->addWidget(optinativo);
  la->addWidget(chkprofessor);
  gd->addWidget(situacao, 4, 0, 1, 4);

  // Address.
  frameendereco = quadro(QStringLiteral("frameendereco"), QStringLiteral("Endereço "), Frameprincipal);
  auto* ge = new QGridLayout(frameendereco);
  txtendereco = caixa(QStringLiteral("txtendereco"), frameendereco, 150);
  txtbairro = caixa(QStringLiteral("txtbairro"), frameendereco, 50);
  txtcidade = caixa(QStringLiteral("txtcidade"), frameendereco, 50);
  cbestado = new QComboBox(frameendereco);
  cbestado->setObjectName(QStringLiteral("cbestado"));
  cbestado->setEditable(true);
  txtcep = caixa(QStringLiteral("txtcep"), frameendereco, 12);
  linha(ge, 0, QStringLiteral("Rua : "), txtendereco, 0, 3);
  linha(ge, 1, QStringLiteral("Bairro :"), txtbairro);
  linha(ge, 1, QStringLiteral("Cidade :"), txtcidade, 2);
  linha(ge, 2, QStringLiteral("Estado :"), cbestado);
  linha(ge, 2, QStringLiteral("CEP :"), txtcep, 2);

  // Contact and more data.
  Framecontato = quadro(QStringLiteral("Framecontato"), QStringLiteral("Contato"), Frameprincipal);
  auto* gc = new QGridLayout(Framecontato);
  txttel = caixa(QStringLiteral("txttel"), Framecontato);
  txttel->setProperty("mascara", true);
  txtcelular = caixa(QStringLiteral("txtcelular"), Framecontato);
  txtcelular->setProperty("mascara", true);
  // Mobile numbers have nine digits since 2016, older ones eight.
  cc::ligacelular(txtcelular);
  txtemail = caixa(QStringLiteral("txtemail"), Framecontato, 100);
  txtfuncao = caixa(QStringLiteral("txtfuncao"), Framecontato, 30);
  cmdmaisdados = botaonovo(QStringLiteral("cmdmaisdados"), QStringLiteral("Mais Dados"), Framecontato);
  linha(gc, 0, QStringLiteral("Tel.: "), txttel);
  linha(gc, 0, QStringLiteral("Celular:"), txtcelular, 2);
  linha(gc, 1, QStringLiteral("E-mail :"), txtemail, 0, 3);
  linha(gc, 2, QStringLiteral("Função :"), txtfuncao, 0, 2);
  gc->addWidget(cmdmaisdados, 2, 3);
  Framemaisdados = quadro(QStringLiteral("Framemaisdados"), QString(), Framecontato);
  auto* gm = new QGridLayout(Framemaisdados);
  txtsalario = caixa(QStringLiteral("txtsalario"), Framemaisdados, 10);
  txtcomisao = caixa(QStringLiteral("txtcomisao"), Framemaisdados, 3);
  txtctps = caixa(QStringLiteral("txtctps"), Framemaisdados, 20);
  txtobs = new QPlainTextEdit(Framemaisdados);
  txtobs->setObjectName(QStringLiteral("txtobs"));
  txtobs->setMaximumHeight(46);
  // Two columns, so that the inner frame adds little height to the window.
  linha(gm, 0, QStringLiteral("Salário R$:"), txtsalario);
  linha(gm, 0, QStringLiteral("Comissão%:"), txtcomisao, 2);
  linha(gm, 1, QStringLiteral("CTPS :"), txtctps);
  linha(gm, 1, QStringLiteral("OBS:"), txtobs, 2);
  gc->addWidget(Framemaisdados, 3, 0, 1, 4);

  // Photo.
  Frame2 = quadro(QStringLiteral("Frame2"), QStringLiteral("Foto"), Frameprincipal);
  auto* gf = new QVBoxLayout(Frame2);
  picfoto = new QLabel(Frame2);
  picfoto->setObjectName(QStringLiteral("picfoto"));
  // Small enough for the window to fit a 1366x768 desktop that keeps a
  // taskbar; the photo keeps its proportions.
  picfoto->setFixedSize(96, 112);
  picfoto->setScaledContents(true);
  picfoto->setFrameShape(QFrame::Box);
  lblmsgfoto = new QLabel(QStringLiteral("Sem Foto"), Frame2);
  lblmsgfoto->setObjectName(QStringLiteral("lblmsgfoto"));
  lblmsgfoto->setAlignment(Qt::AlignCenter);
  cmdfoto = botaonovo(QStringLiteral("cmdfoto"), QStringLiteral("Capturar &Foto"), Frame2);
  gf->addWidget(picfoto, 0, Qt::AlignHCenter);
  gf->addWidget(lblmsgfoto);
  gf->addWidget(cmdfoto);

  // Fingerprint.
  Framedigital = quadro(QStringLiteral("Framedigital"), QStringLiteral("Impressão Digital"), Frameprincipal);
  auto* gi = new QVBoxLayout(Framedigital);
  cmdimpressao = botaonovo(QStringLiteral("cmdimpressao"), QStringLiteral("Capturar"), Framedigital);
  optimpressaosim = opcao(QStringLiteral("optimpressaosim"), QStringLiteral("Sim"), Framedigital);
  optimpressaonao = opcao(QStringLiteral("optimpressaonao"), QStringLiteral("Não"), Framedigital);
  txtqualdedo = caixa(QStringLiteral("txtqualdedo"), Framedigital);
  optimpressaosim->hide();
  optimpressaonao->hide();
  txtqualdedo->hide();
  gi->addWidget(cmdimpressao);

  // Password and access.
  Frameacesso = quadro(QStringLiteral("Frameacesso"), QString(), Frameprincipal);
  auto* gac = new QVBoxLayout(Frameacesso);
  cmddefinesenha = botaonovo(QStringLiteral("cmddefinesenha"), QStringLiteral("Senha && Acesso"), Frameacesso);
  gac->addWidget(cmddefinesenha);

  Framesenha = quadro(QStringLiteral("Framesenha"), QString(), Frameprincipal);
  montaareasenha(Framesenha);

  principal->addWidget(framedados, 0, 0);
  principal->addWidget(Frame2, 0, 1);
  principal->addWidget(frameendereco, 1, 0);
  principal->addWidget(Framedigital, 1, 1);
  principal->addWidget(Framecontato, 2, 0);
  principal->addWidget(Frameacesso, 2, 1);
  // The password area takes the place of the data page; the window is
  // as large as the larger of them, "Mais Dados" included.
  principal->addWidget(Framesenha, 0, 0, 3, 2);
  for (QWidget* w : QList<QWidget*>{framedados, Frame2, frameendereco, Framedigital, Framecontato, Frameacesso,
                                    Framesenha, Framemaisdados})
    guardalugar(w);
  // The personal data stay together when the photo beside them is taller.
  aotopo(framedados);

  // The toolbar along the top with the record's state at its right end, the
  // main frame in the middle of what is left.
  auto* coluna = new QVBoxLayout(this);
  coluna->setContentsMargins(0, 0, 0, 0);
  coluna->setSpacing(2);
  auto* faixa = new QHBoxLayout;
  faixa->setContentsMargins(0, 0, 8, 0);
  faixa->addWidget(Barraferramentas, 1);
  faixa->addWidget(lblstatus, 0, Qt::AlignBottom);
  coluna->addLayout(faixa);
  auto* meio = construcao::nomeio(Frameprincipal);
  meio->setContentsMargins(9, 0, 9, 9);
  coluna->addLayout(meio, 1);

  // Hidden members.
  txtcaminho = caixa(QStringLiteral("txtcaminho"), this);
  txtcaminho->hide();
  Listacodigosfuncionarios = new QListWidget(this);
  Listacodigosfuncionarios->setObjectName(QStringLiteral("Listacodigosfuncionarios"));
  Listacodigosfuncionarios->hide();
  ListSearchDB = new QTreeWidget(this);
  ListSearchDB->setObjectName(QStringLiteral("ListSearchDB"));
  ListSearchDB->setColumnCount(3);
  ListSearchDB->hide();
  pic = new QWidget(this);
  pic->setObjectName(QStringLiteral("pic"));
  pic->hide();

  connect(cmdmaisdados, &QPushButton::clicked, this, [this]() { cmdmaisdados_Click(); });
  connect(cmdfoto, &QPushButton::clicked, this, [this]() { cmdfoto_Click(); });
  connect(cmdimpressao, &QPushButton::clicked, this, [this]() { cmdimpressao_Click(); });
  connect(cmddefinesenha, &QPushButton::clicked, this, [this]() { definirsenha(); });

  // Entering a text box selects its whole text; F1 to F8 go to the router;
  // becoming active routes them here.
  cc::ligaselecionatexto(this);
  cc::ligateclasatalho(this);
  cc::aoativar(this, []() { janelas::mostrabarrabotoes(false); });
}

void Frmcadastrooperadores::montaareasenha(QWidget* pai) {
  // The option row, the password change and the permission page take one place.
  auto* ls = new QGridLayout(pai);

  Frameopcoes = quadro(QStringLiteral("Frameopcoes"), QString(), pai);
  auto* lo = new QHBoxLayout(Frameopcoes);
  auto* rotulo = new QLabel(QStringLiteral("Senha & Acesso"), Frameopcoes);
  cmdalterasenha = botaonovo(QStringLiteral("cmdalterasenha"), QStringLiteral("&Alterar Senha"), Frameopcoes);
  cmdpermissoes = botaonovo(QStringLiteral("cmdpermissoes"), QStringLiteral("&Permissões de Acesso"), Frameopcoes);
  lo->addWidget(rotulo);
  lo->addWidget(cmdalterasenha);
  lo->addWidget(cmdpermissoes);

  Framealterasenha = quadro(QStringLiteral("Framealterasenha"), QString(), pai);
  auto* ga = new QGridLayout(Framealterasenha);
  Framesenhaanterior = quadro(QStringLiteral("Framesenhaanterior"), QString(), Framealterasenha);
  auto* gant = new QGridLayout(Framesenhaanterior);
  txtsenha = caixasenha(QStringLiteral("txtsenha"), Framesenhaanterior);
  linha(gant, 0, QStringLiteral("Senha Anterior :"), txtsenha);
  txtnovasenha[0] = caixasenha(QStringLiteral("txtnovasenha_0"), Framealterasenha);
  txtnovasenha[1] = caixasenha(QStringLiteral("txtnovasenha_1"), Framealterasenha);
  txtcripto = caixa(QStringLiteral("txtcripto"), Framealterasenha);
  txtdescripto = caixa(QStringLiteral("txtdescripto"), Framealterasenha);
  txtcripto->hide();
  txtdescripto->hide();
  cmdlimpasenha = botaonovo(QStringLiteral("cmdlimpasenha"), QStringLiteral("&Restaurar Senha"), Framealterasenha);
  ga->addWidget(Framesenhaanterior, 0, 0, 1, 2);
  linha(ga, 1, QStringLiteral("Nova Senha :"), txtnovasenha[0]);
  linha(ga, 2, QStringLiteral("Redigite :"), txtnovasenha[1]);
  ga->addWidget(cmdlimpasenha, 3, 1);

  Frameacessos = quadro(QStringLiteral("Frameacessos"), QString(), pai);
  auto* lac = new QVBoxLayout(Frameacessos);
  mpacesso = new QTabBar(Frameacessos);
  mpacesso->setObjectName(QStringLiteral("mpacesso"));
  mpacesso->setUsesScrollButtons(false);
  mpacesso->setExpanding(false);
  lac->addWidget(mpacesso);
  auto* paginas = new QGridLayout;
  for (int i = 0; i < 4; ++i) {
    Framepaginaacesso[i] = quadro(QStringLiteral("Framepaginaacesso_%1").arg(i), QString(), Frameacessos);
    paginas->addWidget(Framepaginaacesso[i], 0, 0);
    guardalugar(Framepaginaacesso[i]);
  }
  lac->addLayout(paginas);
  auto* importante = new QLabel(QStringLiteral("Importante: Caso sejam modificadas as permissões de acesso, as "
                                               "mesmas serão aplicadas no próximo Logon do Funcionário."),
                                Frameacessos);
  // A fixed width, so that the wrapped height the layout asks for is the one it gets.
  importante->setWordWrap(true);
  importante->setFixedWidth(380);
  importante->setFixedHeight(importante->heightForWidth(380));
  lac->addWidget(importante);

  for (int n = 0; n <= funcoesacesso::kTotalPermissoes; ++n) {
    chkopcao[n] = new QCheckBox(funcoesacesso::legendapermissao(n));
    chkopcao[n]->setObjectName(QStringLiteral("chkopcao_%1").arg(n));
  }
  using P = permissao::Permissao;
  // Places the boxes of a page in two columns.
  auto coloca = [this](QGroupBox* pagina, std::initializer_list<int> numeros, int inicio = 0) {
    auto* g = qobject_cast<QGridLayout*>(pagina->layout());
    if (!g) g = new QGridLayout(pagina);
    int i = inicio;
    for (int n : numeros) {
      chkopcao[n]->setParent(pagina);
      g->addWidget(chkopcao[n], i / 2, i % 2);
      ++i;
    }
    return i;
  };
  // Every permission the program asks for has its box on a page that shows:
  // the two that manage the operators and their passwords stand here, with
  // the general options, rather than among the counter's sales options.
  int i = coloca(Framepaginaacesso[0],
                 {P::EstornarMensalidade, P::AbrirCaixa, P::FecharCaixa, P::InjecaoDeCapital, P::RetiradaDeCapital,
                  P::RestaurarSenhasDeAcesso, P::AjustarPermissoesDeAcesso, P::ControlarBarraDeComandos});
  Framebarra = quadro(QStringLiteral("Framebarra"), QString(), Framepaginaacesso[0]);
  static_cast<QGridLayout*>(Framepaginaacesso[0]->layout())->addWidget(Framebarra, (i + 1) / 2 + 1, 0, 1, 2);
  coloca(Framebarra, {P::NovoRegistro, P::VoltarRegistro, P::AvancarRegistro, P::LocalizarRegistro, P::SalvarRegistro,
                      P::ExcluirRegistro, P::ModificarRegistro});
  auto* g1 = new QGridLayout(Framepaginaacesso[1]);
  g1->addWidget(new QLabel(QStringLiteral("Outras Janelas"), Framepaginaacesso[1]), 0, 0, 1, 2);
  coloca(Framepaginaacesso[1],
         {P::FluxoDeCaixa, P::Clientes, P::DadosDoEstacionamento, P::Operadores, P::Veiculos, P::EntradaDeVeiculos,
          P::SaidaDeVeiculos, P::EstacionamentoEmTempoReal, P::TarifacaoDoEstacionamento, P::EmitirRelatorios,
          P::Fabricantes, P::FerramentasDoCaixa, P::ConfiguracaoPadraoDoSistema, P::ContasAReceber, P::SemUso28,
          P::SemUso55},
         2);
  i = coloca(Framepaginaacesso[2],
             {P::VisualizacaoDeVendas, P::VisualizacaoDePreVendas, P::ConfiguracoesDeBackup, P::CancelarPreVenda,
              P::Cancelamentos, P::EstornarVenda, P::VisualizacaoDeNotasModelo02, P::EstornarNotaModelo02,
              P::VisualizacaoEEntradaDeNotas});
  Framecancelamentos = quadro(QStringLiteral("Framecancelamentos"), QString(), Framepaginaacesso[2]);
  static_cast<QGridLayout*>(Framepaginaacesso[2]->layout())->addWidget(Framecancelamentos, (i + 1) / 2 + 1, 0, 1, 2);
  coloca(Framecancelamentos, {P::CancelarCupomAberto, P::CancelarCupomAnterior, P::SolicitarPermissaoCasoNegada,
                              P::CancelarItemAnterior, P::CancelarItemGenerico});
  coloca(Framepaginaacesso[3],
         {P::AlterarValorDoProduto, P::EmitirReducaoZ, P::EmitirRelatoriosDeVendas, P::AbrirGavetaPeloMenu,
          P::AlterarValorDoServico, P::RestaurarConfiguracoesDoSistema, P::AlterarValorEmContasAReceber,
          P::DescontoNoValorTotal, P::MultiplosRecebimentos, P::ParcelamentoEmPreVendas, P::ParcelamentoNoPdv,
          P::AlterarDadosDaEmpresa, P::ExportarVendas});
  for (int n : {P::ContasAReceber, P::SemUso28, P::ControlarBarraDeComandos, P::SemUso55}) chkopcao[n]->hide();
  for (QGroupBox* pagina : Framepaginaacesso) aotopo(pagina);

  auto* botoes = new QHBoxLayout;
  cmdoksenha = botaonovo(QStringLiteral("cmdoksenha"), QStringLiteral("&Salvar"), pai);
  cmdcancelasenha = botaonovo(QStringLiteral("cmdcancelasenha"), QStringLiteral("&Voltar"), pai);
  botoes->addStretch();
  botoes->addWidget(cmdoksenha);
  botoes->addWidget(cmdcancelasenha);

  for (QWidget* w : QList<QWidget*>{Frameopcoes, Framealterasenha, Frameacessos}) {
    ls->addWidget(w, 0, 0);
    guardalugar(w);
  }
  ls->setAlignment(Frameopcoes, Qt::AlignTop);
  aotopo(Framealterasenha);
  guardalugar(Framesenhaanterior);
  ls->setRowStretch(0, 1);
  ls->addLayout(botoes, 1, 0);

  connect(cmdalterasenha, &QPushButton::clicked, this, [this]() { cmdalterasenha_Click(); });
  connect(cmdpermissoes, &QPushButton::clicked, this, [this]() { cmdpermissoes_Click(); });
  connect(cmdoksenha, &QPushButton::clicked, this, [this]() { cmdoksenha_Click(); });
  connect(cmdlimpasenha, &QPushButton::clicked, this, [this]() { cmdlimpasenha_Click(); });
  connect(cmdcancelasenha, &QPushButton::clicked, this, [this]() { cmdcancelasenha_Click(); });
  connect(mpacesso, &QTabBar::currentChanged, this, [this](int) { selecionapaginaconfiguracoesacesso(); });
}

// The state of a window that was just loaded, then a new record: what the
// system shows after an add or a delete, when the window unloads and opens again.
void Frmcadastrooperadores::reinicia() {
  estadoinicial();
  // The new record empties every box, the hidden finger box included.
  AdicionaRegistrooperador();
}

// What a window shows as it loads, before any record: the hidden frames and
// boxes hidden, the area's save disabled, no permission ticked.
void Frmcadastrooperadores::estadoinicial() {
  cbestado->clear();
  funcoesgerais::carregaestados(this);
  fechaareasenha();
  txtqualdedo->setText(QStringLiteral("0"));
}

// The password and permission area closed as the window loads it, the data
// page showing.
void Frmcadastrooperadores::fechaareasenha() {
  Framesenha->hide();
  Framemaisdados->hide();
  Framealterasenha->hide();
  Framesenhaanterior->hide();
  cmdlimpasenha->hide();
  cmdoksenha->setEnabled(false);
  for (int i = 0; i < 4; ++i) Framepaginaacesso[i]->setVisible(i == 0);
  for (int n = 0; n <= funcoesacesso::kTotalPermissoes; ++n) {
    chkopcao[n]->setCheckState(Qt::Unchecked);
    chkopcao[n]->setEnabled(true);
  }
  mostrapaginaacessos();
  if (mpacesso->count() > 0) mpacesso->setCurrentIndex(0);
}

// The layouts place everything; a window whose content came to need more
// room is grown by the work area that holds it.
void Frmcadastrooperadores::ajustaframe() { updateGeometry(); }

void Frmcadastrooperadores::aplicamascaras() {
  txtnascimento->setInputMask(kMascaraData);
  txtcpf->setInputMask(kMascaraCpf);
  txttel->setInputMask(kMascaraTel);
  for (QLineEdit* c : {txtnascimento, txtcpf, txttel, txtcelular}) c->setText(QString());
}

void Frmcadastrooperadores::tirarmascaras() {
  for (QLineEdit* c : {txtnascimento, txtcpf, txttel, txtcelular}) {
    c->setInputMask(QString());
    c->setText(QString());
  }
}

int Frmcadastrooperadores::modo() const {
  for (int m = cc::NovoRegistro; m <= cc::ExcluindoRegistro; ++m) {
    if (lblstatus->text() == cc::legendastatus(m)) return m;
  }
  return -1;
}

QAction* Frmcadastrooperadores::botao(int n) const {
  return cc::botaobarra(const_cast<Frmcadastrooperadores*>(this), n);
}

// ---------------------------------------------------------------------------
// Window events

bool Frmcadastrooperadores::event(QEvent* e) {
  if (e->type() == QEvent::WindowActivate || e->type() == QEvent::Show) {
    janelas::mostrabarrabotoes(false);
  } else if (e->type() == QEvent::Close) {
    janelas::mostrabarrabotoes(true);
    // A window that closes lets go of the reader it waits on.
    if (leitornitgen_) leitornitgen_->cancela();
  }
  return QWidget::event(e);
}

void Frmcadastrooperadores::barraferramentas(int indice) {
  cc::acionabarra(*this, indice, codigomostrado(), [this] { localizar(); }, [this] { sair(true); });
}

void Frmcadastrooperadores::sair(bool perguntar) {
  if (perguntar && !pergunta(QStringLiteral("Deseja realmente sair da tela de cadastro de Operadores?"))) return;
  janelas::mostrabarrabotoes(true);
  janelas::fecha(kNomeJanela);
}

void Frmcadastrooperadores::localizar() {
  protegido([this]() {
    funcoeslocaliza::abrelocaliza(kNomeJanela, 3, {kNomeJanela, funcoeslocaliza::carregaregistro(this)});
  });
}

// ---------------------------------------------------------------------------
// Records

void Frmcadastrooperadores::preenchelistacodigos() {
  cc::carregalistadecodigos(this, funcoescadastrooperadores::codigosoperadores(),
                            QStringLiteral("Listacodigosfuncionarios"));
}

void Frmcadastrooperadores::AdicionaRegistrooperador() {
  protegido([this]() {
    cc::limpatextos(this);
    // A new record starts from what a fresh window shows, also where the
    // sweeps do not reach (masked boxes, option groups, hidden fingerprint flag).
    aplicamascaras();
    optmacho->setChecked(true);
    optativo->setChecked(true);
    chkprofessor->setChecked(false);
    optimpressaonao->setChecked(true);
    // The code first: a file another program holds is told once, here, and
    // the new record still shows; the code list is read with the code.
    const QString codigo = proposto_.propoe(txtcodigo);
    if (!proposto_.devendo()) preenchelistacodigos();
    txtdatacadastro->setText(datas::dataHoje());
    cc::definestatusregistro(this, cc::NovoRegistro);
    if (codigo.isEmpty() && !proposto_.devendo())
      avisa(QStringLiteral("Todas as matrículas de operador, de 00001 a 99999, já estão em uso. Para cadastrar um "
                           "novo operador, exclua antes o cadastro de um operador que não trabalha mais aqui."));
    picfoto->clear();
    lblmsgfoto->show();
    cc::desbloqueiatextos(this);
    esquececarregado();
    // Asked from the password page too: the new record shows on the data
    // page, with none of the last operator's ticks, and what is typed next
    // goes to its first box.
    fechaareasenha();
    txtcodigo->setFocus();
  });
}

void Frmcadastrooperadores::limparcampos() {
  cc::limpatextos(this);
  esquececarregado();
  cc::definestatusregistro(this, cc::SomenteLeitura);
}

void Frmcadastrooperadores::esquececarregado() {
  codigocarregado_.clear();
  carregado_.reset();
  fotodonovo_.esquece();
}

QString Frmcadastrooperadores::codigomostrado() const {
  return codigocarregado_.isEmpty() ? cc::texto(txtcodigo) : codigocarregado_;
}

void Frmcadastrooperadores::carregacamposoperador(const Operador& o) {
  // Stored texts longer than their boxes stay whole for a save. The code
  // box may show a cut of the key, another operator's code: every action
  // takes the key kept below, through codigomostrado().
  cc::TextosInteiros inteiros(this);
  tirarmascaras();
  cc::definestatusregistro(this, cc::SomenteLeitura);
  auto poe = [](QLineEdit* c, const QString& v) {
    if (!v.isEmpty()) c->setText(v);
  };
  txtcodigo->setText(o.codigo);
  poe(txtnome, o.nome);
  poe(txtnascimento, o.nascimento);
  poe(txtdatacadastro, o.datacadastro);
  (funcoescadastrooperadores::feminino(o.sexo) ? optfemea : optmacho)->setChecked(true);
  poe(txtrg, o.rg);
  poe(txtcpf, o.cpf);
  (o.ativo ? optativo : optinativo)->setChecked(true);
  poe(txtendereco, o.rua);
  poe(txtbairro, o.bairro);
  poe(txtcidade, o.cidade);
  if (!o.senha.isEmpty()) {
    txtdescripto->setText(o.senha);
    txtcripto->setText(o.senha);
  }
  // The state follows the row even when empty, so a modify never stores the
  // state of the operator shown before.
  cbestado->setEditText(o.estado);
  poe(txtcep, o.cep);
  if (!o.obs.isEmpty()) txtobs->setPlainText(o.obs);
  poe(txttel, o.tel);
  poe(txtcelular, o.celular);
  poe(txtemail, o.email);
  poe(txtctps, o.ctps);
  poe(txtfuncao, o.funcao);
  poe(txtsalario, o.salario);
  poe(txtqualdedo, o.dedo);
  poe(txtcomisao, o.comissao);
  (o.impressaoexistente ? optimpressaosim : optimpressaonao)->setChecked(true);
  chkprofessor->setChecked(o.sobra == 1);
  codigocarregado_ = o.codigo;
  carregado_ = o;
  gemeos_ = funcoescadastrooperadores::operadorrepetido(o.codigo);
  carregafotooperador(o.codigo);
}

Operador Frmcadastrooperadores::operadordajanela() const {
  Operador o;
  o.codigo = codigomostrado();
  o.nome = cc::texto(txtnome);
  o.nascimento = textomascarado(txtnascimento);
  // Left as shown, the sex keeps the text it was read with ("f", or none).
  const bool femea = optfemea->isChecked();
  o.sexo = carregado_ && funcoescadastrooperadores::feminino(carregado_->sexo) == femea
               ? carregado_->sexo
               : (femea ? QStringLiteral("F") : QStringLiteral("M"));
  o.rg = cc::texto(txtrg);
  o.cpf = textomascarado(txtcpf);
  o.ativo = optativo->isChecked();
  o.rua = cc::texto(txtendereco);
  o.bairro = cc::texto(txtbairro);
  o.cidade = cc::texto(txtcidade);
  o.estado = cbestado->currentText();
  o.cep = cc::texto(txtcep);
  o.tel = textomascarado(txttel);
  o.celular = textomascarado(txtcelular);
  o.senha = txtcripto->text();
  o.email = cc::texto(txtemail);
  o.obs = txtobs->toPlainText();
  o.caminho = txtcaminho->text();
  o.comissao = cc::texto(txtcomisao);
  o.datacadastro = cc::texto(txtdatacadastro);
  o.impressaoexistente = optimpressaosim->isChecked();
  o.dedo = cc::texto(txtqualdedo);
  o.ctps = cc::texto(txtctps);
  o.funcao = cc::texto(txtfuncao);
  o.salario = cc::texto(txtsalario);
  o.sobra = chkprofessor->isChecked() ? 1 : 0;
  return o;
}

void Frmcadastrooperadores::mudou(cadastro::Conferencia c, const QString& codigo) {
  avisa(cadastro::textoconferencia(cadastro::comgemeos(c, gemeos_)));
  if (funcoescadastrooperadores::registroexisteoperador(codigo)) carregaoperadorcodigo(codigo);
  else AdicionaRegistrooperador();
}

void Frmcadastrooperadores::carregaoperadorcodigo(const QString& codigo) {
  protegido([this, &codigo]() {
    const std::optional<Operador> o = funcoescadastrooperadores::leoperador(codigo);
    if (!o) {
      // The search wrote the code it hands back into the box: the box shows
      // again the operator the window still holds.
      if (!codigocarregado_.isEmpty()) txtcodigo->setText(codigocarregado_);
      return;
    }
    limparcampos();
    carregacamposoperador(*o);
    cc::bloqueiatextos(this);
  });
}

bool Frmcadastrooperadores::carregaescolhido(const consultaslocaliza::Escolhida& escolhida) {
  return funcoeslocaliza::mostraescolhido([&] {
    const std::optional<Operador> o = funcoescadastrooperadores::leoperadorescolhido(escolhida);
    if (!o) return false;
    limparcampos();
    carregacamposoperador(*o);
    cc::bloqueiatextos(this);
    return true;
  });
}

void Frmcadastrooperadores::registroanterior() {
  protegido([this]() {
    const QString mostrado = codigomostrado();
    const QString codigo = funcoescadastrooperadores::retornacodigoanterior(mostrado);
    if (codigo == mostrado) {
      informa(QStringLiteral("Primeiro Registro"));
      return;
    }
    const std::optional<Operador> o = funcoescadastrooperadores::leoperador(codigo);
    if (!o) return;
    limparcampos();
    carregacamposoperador(*o);
    cc::bloqueiatextos(this);
  });
}

void Frmcadastrooperadores::proximoregistro() {
  protegido([this]() {
    const int atual = Listacodigosfuncionarios->currentRow();
    if (atual >= Listacodigosfuncionarios->count() - 1) {
      informa(QStringLiteral("Último Registro"));
      return;
    }
    Listacodigosfuncionarios->setCurrentRow(atual + 1);
    const QString codigo = Listacodigosfuncionarios->currentItem()->text();
    const std::optional<Operador> o = funcoescadastrooperadores::leoperador(codigo);
    cc::limpatextos(this);
    esquececarregado();
    picfoto->clear();
    lblmsgfoto->show();
    for (QLineEdit* c : {txttel, txtcelular}) {
      c->setInputMask(QString());
      c->setText(QString());
    }
    if (!o) return;  // another station deleted it meanwhile
    carregacamposoperador(*o);
    cc::bloqueiatextos(this);
  });
}

cc::Salvamento Frmcadastrooperadores::salvamento() {
  const cc::Salvamento s =
      cc::salvamento(codigomostrado(), codigocarregado_.isEmpty() ? std::nullopt : std::optional(codigocarregado_),
                     proposto_.codigo(), funcoescadastrooperadores::registroexisteoperador);
  // The next-record steps go on from where this lookup has always left the
  // list: on its last item.
  if (Listacodigosfuncionarios->count() > 0) Listacodigosfuncionarios->setCurrentRow(Listacodigosfuncionarios->count() - 1);
  return s;
}

bool Frmcadastrooperadores::senhadefinida() const {
  return !(modo() != cc::ModificandoRegistro && txtcripto->text().isEmpty());
}

void Frmcadastrooperadores::salvaroperador() {
  protegido([this]() {
    proposto_.cobra(txtcodigo, codigocarregado_.isEmpty());
    if (txtnome->text().isEmpty()) {
      informa(QStringLiteral("Você deve digitar o nome do Operador para continuar."));
      if (!framedados->isHidden()) txtnome->setFocus();
      return;
    }
    for (const auto& [rotulo, caixa] : {std::pair{QStringLiteral("Data Cadastro"), txtdatacadastro},
                                        std::pair{QStringLiteral("Nascimento"), txtnascimento}}) {
      if (const QString m = cc::recusadata(rotulo, textomascarado(caixa)); !m.isEmpty()) {
        avisa(m);
        if (!framedados->isHidden() && !caixa->isReadOnly()) caixa->setFocus();
        return;
      }
    }
    if (codigomostrado().trimmed().isEmpty()) {
      informa(QStringLiteral("Você deve digitar a matrícula do Operador para continuar."));
      if (!framedados->isHidden()) txtcodigo->setFocus();
      return;
    }
    if (!senhadefinida()) txtcripto->setText(senhas::geraHash(senhas::kSenhaPadrao));
    const cc::Salvamento s = salvamento();
    if (s.existe) {
      if (modo() == cc::ModificandoRegistro) alteraroperador(true);
      else informa(QStringLiteral("Esse registro já foi salvo, tente modificar !"));
      return;
    }
    if (recusacodigo(codigomostrado())) {
      if (!framedados->isHidden() && !txtcodigo->isReadOnly()) txtcodigo->setFocus();
      return;
    }
    const bool todas =
        pergunta(QStringLiteral("Deseja que este operador tenha TODAS as Permissões de Acesso ao sistema?"));
    for (int n = 1; n <= funcoesacesso::kTotalPermissoes; ++n)
      chkopcao[n]->setCheckState(todas ? Qt::Checked : Qt::Unchecked);
    if (todas) chkopcao[permissao::ControlarBarraDeComandos]->setCheckState(Qt::Unchecked);
    // Nobody grants what he does not hold himself.
    const funcoesacesso::Permissoes pedidas = funcoesacesso::permissoesdajanela(this);
    const funcoesacesso::Permissoes p = funcoesacesso::concediveis(pedidas, funcoesacesso::Permissoes{});
    if (p != pedidas) {
      for (int n = 1; n <= funcoesacesso::kTotalPermissoes; ++n)
        chkopcao[n]->setCheckState(p[size_t(n)] ? Qt::Checked : Qt::Unchecked);
      informa(QStringLiteral("Você só pode conceder as permissões que você mesmo possui: o novo operador receberá "
                             "somente essas."));
    }
    // The code is decided now, in the add, after the answer: another counter
    // may have stored the proposal while the question stood open.
    const std::optional<QString> gravado = adicionaregistrooperador(s.pedido, &p);
    if (!gravado) return;
    // An operator stored under another code than proposed stays in view under
    // it, as typed.
    if (s.trocado(*gravado)) {
      proposto_.define(*gravado);
      carregaoperadorcodigo(*gravado);
    } else {
      reinicia();
    }
  });
}

std::optional<QString> Frmcadastrooperadores::adicionaregistrooperador(const cadastro::CodigoPedido& pedido,
                                                                       const funcoesacesso::Permissoes* permissoes) {
  Operador o = operadordajanela();
  o.codigo = pedido.codigo;
  const cadastro::CodigoEscolhido e = funcoescadastrooperadores::adicionaoperador(o, permissoes, pedido.proposta);
  if (e.recusado()) {
    avisa(QStringLiteral("Já existe funcionário cadastrado com este código, tente modificar !"));
    txtnome->setFocus();
    return std::nullopt;
  }
  const QString foto = fotodonovo_.grava(e.codigo);
  informa(cadastro::textodoinserido(
      e, QStringLiteral("Operador: (") + txtnome->text() + QStringLiteral(") cadastrado com sucesso !")));
  if (!foto.isEmpty()) avisa(foto);
  return e.codigo;
}

void Frmcadastrooperadores::modificarregistro() {
  cc::desbloqueiaparamodificar(this);
  if (!framedados->isHidden()) txtnome->setFocus();
  cc::definestatusregistro(this, cc::ModificandoRegistro);
}

bool Frmcadastrooperadores::alteraroperador(bool confirmar) {
  bool reescrito = false;
  protegido([&]() {
    // A new record whose code was typed over a stored one and then put in
    // modify mode shows nothing of that operator: it must not replace his row.
    const std::optional<Operador> guardado =
        !codigocarregado_.isEmpty() ? funcoescadastrooperadores::leoperador(codigocarregado_) : std::nullopt;
    if (!guardado) {
      avisa(QStringLiteral("Registro não encontrado para ser efetuda a modificação! Operação Cancelada !"));
      return;
    }
    // The question names the operator the window shows.
    if (confirmar && !pergunta(QStringLiteral("Deseja alterar os dados de :") + (carregado_ ? carregado_ : guardado)->nome +
                               QStringLiteral(" ?")))
      return;
    const Operador novo = operadordajanela();
    try {
      if (const auto c = funcoescadastrooperadores::reescreveoperador(novo, carregado_);
          c != cadastro::Conferencia::Igual) {
        if (carregado_) mudou(c, novo.codigo);
        else avisa(QStringLiteral("Registro não encontrado para ser efetuda a modificação! Operação Cancelada !"));
        return;
      }
    } catch (const funcoesacesso::OperadorRecusado& e) {
      avisa(e.texto());
      return;
    }
    carregado_ = funcoescadastrooperadores::operadorgravado(novo);
    carregafotooperador(codigomostrado());
    if (confirmar)
      informa(QStringLiteral("Funcionário : (") + txtnome->text() + QStringLiteral(") , alterado com sucesso ."));
    cc::definestatusregistro(this, cc::SomenteLeitura);
    reescrito = true;
  });
  return reescrito;
}

void Frmcadastrooperadores::excluiroperador(const QString& codigo) {
  protegido([this, codigo]() {
    const std::optional<Operador> mostrado =
        carregado_ && carregado_->codigo == codigo ? carregado_ : std::optional<Operador>();
    const std::optional<Operador> o = funcoescadastrooperadores::leoperador(codigo);
    if (!o && mostrado) {
      mudou(cadastro::Conferencia::Removido, codigo);
      return;
    }
    if (!o) {
      avisa(QStringLiteral("Não existe funcionário cadastrado com este código"));
      return;
    }
    // His session would go on with every permission and stamp a code that is gone.
    if (!codigo.isEmpty() && codigo == sessao().codigo()) {
      avisa(QStringLiteral("Você não pode excluir o seu próprio cadastro. Peça a outro operador com acesso ao "
                           "cadastro de operadores que faça a exclusão."));
      return;
    }
    if (!pergunta(QStringLiteral("Deseja Realmente excluir o registro de: ") + (mostrado ? mostrado : o)->nome)) return;
    bool arquivosremovidos = true;
    try {
      if (const auto c = funcoescadastrooperadores::excluioperador(codigo, mostrado, &arquivosremovidos);
          c != cadastro::Conferencia::Igual) {
        // Another station changed or deleted it since it was read.
        if (mostrado) mudou(c, codigo);
        else avisa(QStringLiteral("Não existe funcionário cadastrado com este código"));
        return;
      }
    } catch (const funcoesacesso::OperadorRecusado& e) {
      avisa(e.texto());
      return;
    }
    // The reader's index was read from its files: read it again.
    if (buscanitgen_) carregarbancodeimpressao();
    informa(QStringLiteral("Registro excluído com sucesso !!!"));
    if (!arquivosremovidos)
      avisa(QStringLiteral("Não foi possível apagar as fotos ou as impressões digitais deste funcionário na pasta "
                           "de dados. Verifique se os arquivos estão em uso ou protegidos contra gravação."));
    reinicia();
  });
}

// ---------------------------------------------------------------------------
// Photo and fingerprint

void Frmcadastrooperadores::cmdmaisdados_Click() { Framemaisdados->setVisible(Framemaisdados->isHidden()); }

void Frmcadastrooperadores::cmdfoto_Click() {
  protegido([this]() {
    funcoesgerais::abrecapturafoto(this, codigomostrado(), cc::texto(txtnome), fotodonovo_,
                                   !codigocarregado_.isEmpty());
  });
}

void Frmcadastrooperadores::carregafotooperador(const QString& codigo) {
  const QString arquivo = fotodonovo_.mostrada(codigo, !codigocarregado_.isEmpty());
  if (!arquivo.isEmpty()) {
    picfoto->setPixmap(QPixmap(arquivo));
    lblmsgfoto->hide();
  } else {
    picfoto->clear();
    lblmsgfoto->setText(QStringLiteral("Sem Foto"));
    lblmsgfoto->show();
  }
}

void Frmcadastrooperadores::cmdimpressao_Click() {
  protegido([this]() {
    if (txtnome->text().isEmpty()) {
      informa(QStringLiteral("Você deve digitar o nome do Operador para continuar."));
      if (!framedados->isHidden()) txtnome->setFocus();
      return;
    }
    proposto_.cobra(txtcodigo, codigocarregado_.isEmpty());
    const cc::Salvamento s = salvamento();
    if (!s.existe) {
      if (pergunta(QStringLiteral("Este registro ainda não foi salvo, deseja salva-lo agora?")))
        abrecapturaimpressao(s.pedido, cc::texto(txtnome));
      return;
    }
    const int leitor = funcoesgerais::retornaleitor();
    if (leitor == 2) {
      capturarimpressaonitgen(funcoescadastrooperadores::idleitornitgen(codigomostrado()));
    } else if (leitor >= 0 && leitor <= 5) {
      funcoesimpressaodigital::capturaimpressaodigital(cc::texto(txtnome), codigomostrado(), true);
    }
  });
}

void Frmcadastrooperadores::abrecapturaimpressao(const cadastro::CodigoPedido& pedido, const QString& nome) {
  protegido([&]() {
    if (pedido.codigo.trimmed().isEmpty()) {
      informa(QStringLiteral("Você deve digitar a matrícula do Operador para continuar."));
      return;
    }
    if (recusacodigo(pedido.codigo)) return;
    // A code taken meanwhile would enrol the finger under another operator:
    // the finger goes under the code the add stored.
    const std::optional<QString> gravado = adicionaregistrooperador(pedido, nullptr);
    if (!gravado) return;
    // The operator is saved; a missing enrolment window only says so.
    funcoesimpressaodigital::capturaimpressaodigital(nome, *gravado, true);
    janelas::fecha(kNomeJanela);
  });
}
