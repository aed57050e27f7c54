#include "yard/frmentrada.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCollator>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "clients/clientes.h"
#include "clients/funcoescadastroclientes.h"
#include "clients/funcoescadastroveiculos.h"
#include "clients/veiculos.h"
#include "core/caixaplaca.h"
#include "core/combosdados.h"
#include "core/construcao.h"
#include "core/datas.h"
#include "core/dinheiro.h"
#include "core/funcoeslocaliza.h"
#include "core/gerais.h"
#include "core/geraisjanelas.h"
#include "core/janelas.h"
#include "core/opcoes.h"
#include "core/placa.h"
#include "core/protegido.h"
#include "core/registro.h"
#include "operators/funcoesacesso.h"
#include "subscribers/funcoescadastromensalidades.h"
#include "tariffs/configuracoes.h"
#include "yard/caixasbalcao.h"
#include "yard/frmprincipal.h"
#include "yard/frmsaida.h"
#include "yard/funcoescontroladordispositivos.h"
#include "yard/funcoesentrada.h"
#include "yard/funcoesrecibo.h"
#include "yard/listapatio.h"

namespace {

const QString kEncontrado =
    QString(20, QLatin1Char(' ')) + QStringLiteral("-= VEÍCULO ENCONTRADO =-") + QString(9, QLatin1Char(' '));
const QString kMensalista =
    QString(20, QLatin1Char(' ')) + QStringLiteral("-= CLIENTE MENSALISTA =-") + QString(9, QLatin1Char(' '));

using construcao::quadro;
using construcao::rotulo;

bool sim(const QString& texto, Resposta padrao) {
  return plataforma().pergunta(texto, Botoes::SimNao, Icone::Pergunta, padrao) == Resposta::Sim;
}

// While the MDI frame changes state it hides itself for a moment, and the
// toolkit hands the focus on to the next control of the hidden window; the
// frame then keeps that one as the control to give the focus back to. The
// letters box, left with its plate selected, would come back as the digits
// box, and a plate typed would land behind the old letters. Such a move
// between two controls of the window while it is out of sight is undone.
// And when the window comes back to the operator from elsewhere (its key,
// the menu, a click on it, another window closing) with the focus in a plate
// box, the focus goes to that plate's letters box with the letters selected:
// the plate typed next replaces one left there unconfirmed instead of
// landing among its digits.
class GuardaFoco : public QObject {
 public:
  GuardaFoco(QWidget* janela, const QList<std::array<QLineEdit*, 2>>& placas)
      : QObject(janela), janela_(janela), placas_(placas) {
    connect(qApp, &QApplication::focusChanged, this, &GuardaFoco::mudou);
  }

 private:
  void mudou(QWidget* antes, QWidget* agora) {
    if (desfazendo_ || !agora || antes == agora || !janela_->isAncestorOf(agora)) return;
    if (!janela_->isVisible()) {
      if (!antes || !janela_->isAncestorOf(antes)) return;
      if (!antes->isEnabled() || !antes->isVisibleTo(janela_)) return;
      desfazendo_ = true;
      antes->setFocus(Qt::OtherFocusReason);
      desfazendo_ = false;
      return;
    }
    if (antes && janela_->isAncestorOf(antes)) return;
    for (const auto& p : placas_) {
      if (agora != p[0] && agora != p[1]) continue;
      QLineEdit* letras = p[0];
      if (!letras->isEnabled() || !letras->isVisibleTo(janela_)) return;
      desfazendo_ = true;
      letras->setFocus(Qt::OtherFocusReason);
      desfazendo_ = false;
      // And again once the frame has done with its own restoring of the focus.
      selecionatudo(letras);
      return;
    }
  }

  QWidget* janela_;
  QList<std::array<QLineEdit*, 2>> placas_;
  bool desfazendo_ = false;
};

}  // namespace

// ---------------------------------------------------------------------------
// Plate boxes, default and cancel buttons

QFont fonteplaca() {
  QFont f(QStringLiteral("Courier New"));
  f.setStyleHint(QFont::TypeWriter);
  f.setPointSize(28);
  f.setBold(true);
  return f;
}

QLineEdit* caixaplaca(int indice, QWidget* pai) {
  const bool letras = indice % 2 == 0;
  QLineEdit* t = placa::caixa(QStringLiteral("txtplaca_%1").arg(indice), pai, letras ? 3 : 4);
  t->setFont(fonteplaca());
  t->setAlignment(Qt::AlignCenter);
  selecionaaofocar(t);
  const int largura = QFontMetrics(t->font()).horizontalAdvance(QString(letras ? 3 : 4, QLatin1Char('W'))) + 24;
  t->setFixedWidth(largura);
  // A longer plate an older build stored, shown whole while its exit is
  // made (placa::mostraguardada), widens the box so that none of it scrolls
  // out of sight; the box is its own size again with the next plate.
  QObject::connect(t, &QLineEdit::textChanged, t, [t, largura](const QString& texto) {
    const int precisa = qMax(largura, QFontMetrics(t->font()).horizontalAdvance(texto) + 24);
    if (t->minimumWidth() != precisa || t->maximumWidth() != precisa) t->setFixedWidth(precisa);
  });
  return t;
}

bool teclabotoes(QWidget*, QKeyEvent* e, QPushButton* padrao, QPushButton* cancela) {
  const auto clica = [](QPushButton* b) {
    if (b && b->isEnabled() && b->isVisible()) b->click();
  };
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
    auto* focado = qobject_cast<QPushButton*>(QApplication::focusWidget());
    clica(focado ? focado : padrao);
    return true;
  }
  if (e->key() == Qt::Key_Escape) {
    clica(cancela);
    return true;
  }
  return false;
}

void trocapadrao(QPushButton*& atual, QPushButton* novo) {
  if (atual == novo) return;
  if (atual) atual->setDefault(false);
  atual = novo;
  if (atual) atual->setDefault(true);
}

void guardafoco(QWidget* janela, const QList<std::array<QLineEdit*, 2>>& placas) { new GuardaFoco(janela, placas); }

void painelcliente(QWidget* balcao, const QString& codigo, const std::optional<QString>& nome) {
  if (!balcao) return;
  // Written as typed: the panel's change handling runs when the text differs.
  const auto escreve = [balcao](const char* controle, const QString& texto) {
    if (QWidget* w = balcao->findChild<QWidget*>(QLatin1String(controle))) w->setProperty("text", texto);
  };
  escreve("lblcodigocliente", codigo);
  escreve("lblnomecliente", nome ? *nome : consultas::clientes().retornarazaosocialcliente(codigo));
  if (QWidget* w = balcao->findChild<QWidget*>(QStringLiteral("Framecliente"))) w->setVisible(true);
}

// ---------------------------------------------------------------------------
// The entry half

MetadeEntrada::MetadeEntrada(QWidget* j) : QObject(j), janela(j) {
  setObjectName(QStringLiteral("metadeentrada"));
  for (int i = 0; i < 2; ++i) {
    auto* t = caixaplaca(i, janela);
    t->installEventFilter(this);
    txtplaca[size_t(i)] = t;
    connect(t, &QLineEdit::textChanged, this, [this, i] { protegido([this, i] { consultaplaca(i); }); });
  }
  placa::par(txtplaca[0], txtplaca[1]);

  Frameentrada = quadro(QStringLiteral("Frameentrada"), QString(), janela);

  Frameencontrado = quadro(QStringLiteral("Frameencontrado"), kEncontrado, Frameentrada);
  Frameencontrado->setAlignment(Qt::AlignHCenter);
  lblveiculo = rotulo(QString(), Frameencontrado, QStringLiteral("lblveiculo"));
  lblveiculo->setWordWrap(true);
  lblveiculo->setFont(construcao::fonte(11));
  Framecliente = quadro(QStringLiteral("Framecliente"), QStringLiteral("Cliente"), Frameencontrado);
  lblcodigocliente = rotulo(QString(), Framecliente, QStringLiteral("lblcodigocliente"));
  lblcodigocliente->setMinimumWidth(60);
  lblnomecliente = rotulo(QString(), Framecliente, QStringLiteral("lblnomecliente"));
  lblnomecliente->setWordWrap(true);
  {
    auto* l = new QHBoxLayout(Framecliente);
    l->addWidget(rotulo(QStringLiteral("Cliente:"), Framecliente));
    l->addWidget(lblcodigocliente);
    l->addWidget(lblnomecliente, 1);
    auto* g = new QGridLayout(Frameencontrado);
    g->addWidget(rotulo(QStringLiteral("Veículo Encontrado:"), Frameencontrado), 0, 0);
    g->addWidget(lblveiculo, 0, 1);
    g->setColumnStretch(1, 1);
    g->addWidget(Framecliente, 1, 0, 1, 2);
  }
  janelas::guardalugar(Frameencontrado);

  Frameselecionatipo = quadro(QStringLiteral("Frameselecionatipo"), QString(), Frameentrada);
  Combotipo = new QComboBox(Frameselecionatipo);
  Combotipo->setObjectName(QStringLiteral("Combotipo"));
  Combotipo->setMinimumWidth(180);
  {
    auto* l = new QHBoxLayout(Frameselecionatipo);
    l->addWidget(rotulo(QStringLiteral("Tipo de Veículo:"), Frameselecionatipo));
    l->addWidget(Combotipo, 1);
  }
  Framesinal = quadro(QStringLiteral("Framesinal"), QString(), Frameentrada);
  txtsinal = new QLineEdit(Framesinal);
  txtsinal->setObjectName(QStringLiteral("txtsinal"));
  txtsinal->setMaximumWidth(140);
  txtsinal->installEventFilter(this);
  selecionaaofocar(txtsinal);
  {
    auto* l = new QHBoxLayout(Framesinal);
    l->addWidget(rotulo(QStringLiteral("Sinal Pago: R$"), Framesinal));
    l->addWidget(txtsinal);
    l->addStretch(1);
  }
  lblhora = rotulo(QStringLiteral("00:00"), Frameentrada, QStringLiteral("lblhora"));
  lblhora->setFont(construcao::fonte(26));
  lblsegundos = rotulo(QStringLiteral(":00"), Frameentrada, QStringLiteral("lblsegundos"));
  lblsegundos->setFont(construcao::fonte(14));
  cmdreceber =
      construcao::botaosempadrao(QStringLiteral("cmdreceber"), QStringLiteral("&CONFIRMAR ENTRADA"), Frameentrada);
  cmdreceber->setFont(construcao::fonte(12));
  cmdreceber->setMinimumHeight(44);

  cmdcontroladispositivo =
      construcao::botaosempadrao(QStringLiteral("cmdcontroladispositivo"), QStringLiteral("Acionar Cancela"), janela);
  cmdcontroladispositivo->hide();
  cmdcadastrorapido = construcao::botaosempadrao(QStringLiteral("cmdcadastrorapido"),
                                                 QStringLiteral("Cadastro Rápido de  Veículos"), janela);
  cmdcadastrorapido->hide();
  cmdcadastrorapido->setEnabled(false);

  Framecadastroveiculos =
      quadro(QStringLiteral("Framecadastroveiculos"), QStringLiteral("Cadastro Rápido de Veículos"), janela);
  combo0 = new QComboBox(Framecadastroveiculos);
  combo0->setObjectName(QStringLiteral("combo_0"));
  combo0->setEditable(true);
  combo0->setInsertPolicy(QComboBox::NoInsert);
  combo0->setMinimumWidth(220);
  txtmarca = new QLineEdit(Framecadastroveiculos);
  txtmarca->setObjectName(QStringLiteral("txtmarca"));
  txtcor = new QLineEdit(Framecadastroveiculos);
  txtcor->setObjectName(QStringLiteral("txtcor"));
  chkemitedadosveiculo =
      new QCheckBox(QStringLiteral("&Imprimir dados do Veículo no Comprovante de Entrada"), Framecadastroveiculos);
  chkemitedadosveiculo->setObjectName(QStringLiteral("chkemitedadosveiculo"));
  cmdsalvar = construcao::botaosempadrao(QStringLiteral("cmdsalvar"), QStringLiteral("&Salvar"), Framecadastroveiculos);
  cmdcancelacadentrada = construcao::botaosempadrao(QStringLiteral("cmdcancelacadentrada"),
                                                    QStringLiteral("&Cancelar (ESC)"), Framecadastroveiculos);
  {
    auto* g = new QGridLayout(Framecadastroveiculos);
    g->addWidget(rotulo(QStringLiteral("Fabricante :"), Framecadastroveiculos), 0, 0);
    g->addWidget(combo0, 0, 1);
    g->addWidget(rotulo(QStringLiteral("Modelo :"), Framecadastroveiculos), 1, 0);
    g->addWidget(txtmarca, 1, 1);
    g->addWidget(rotulo(QStringLiteral("Cor:"), Framecadastroveiculos), 2, 0);
    g->addWidget(txtcor, 2, 1);
    g->addWidget(chkemitedadosveiculo, 3, 0, 1, 2);
    auto* b = new QHBoxLayout;
    b->addStretch(1);
    b->addWidget(cmdsalvar);
    b->addWidget(cmdcancelacadentrada);
    g->addLayout(b, 4, 0, 1, 2);
    g->setColumnStretch(1, 1);
    g->setRowStretch(5, 1);
  }
  Framecadastroveiculos->hide();

  connect(cmdreceber, &QPushButton::clicked, this, &MetadeEntrada::cmdreceber_Click);
  connect(cmdcadastrorapido, &QPushButton::clicked, this, [this] { protegido([this] { cmdcadastrorapido_Click(); }); });
  connect(cmdcancelacadentrada, &QPushButton::clicked, this,
          [this] { protegido([this] { cmdcancelacadentrada_Click(); }); });
  connect(cmdsalvar, &QPushButton::clicked, this, [this] { protegido([this] { cmdsalvar_Click(); }); });
  connect(cmdcontroladispositivo, &QPushButton::clicked, this,
          [] { protegido([] { funcoescontroladordispositivos::acionadispositivo(); }); });
}

void MetadeEntrada::carrega() {
  // Shown in alphabetical order, each name carrying its type code.
  const QStringList nomes = funcoescadastroveiculos::nomestiposveiculo();
  QList<int> ordem;
  for (int i = 0; i < nomes.size(); ++i) ordem << i;
  QCollator c(QLocale(QLocale::Portuguese, QLocale::Brazil));
  std::sort(ordem.begin(), ordem.end(), [&](int a, int b) { return c.compare(nomes[a], nomes[b]) < 0; });
  Combotipo->clear();
  for (int i : ordem) Combotipo->addItem(nomes[i], i);
  Combotipo->setCurrentIndex(Combotipo->findData(0));

  Frameselecionatipo->setVisible(opcao::selecionatipo.ligada());
  if (opcao::sinalnaentrada.ligada()) {
    Framesinal->show();
    txtsinal->setText(funcoesregistro::letextopadrao(QStringLiteral("sinal")));
  } else {
    txtsinal->setText(QStringLiteral("0,00"));
    Framesinal->hide();
  }
  if (opcao::cadastrorapido.ligada()) {
    funcoesgerais::carregacombodadosinvertido(janela, 0, 0);
    combo0->model()->sort(0);
    combo0->setCurrentIndex(-1);
    chkemitedadosveiculo->setChecked(true);
    cmdcadastrorapido->show();
    cmdcadastrorapido->setEnabled(false);
  }
  cmdcontroladispositivo->setVisible(opcao::acionanaentrada.ligada() && opcao::exibebotoescontrole.ligada() &&
                                     funcoesgerais::retornacontrole() > 0);
}

void MetadeEntrada::relelistas() {
  if (!opcao::cadastrorapido.ligada()) return;
  funcoesgerais::relecombo(
      combo0,
      [this] {
        funcoesgerais::carregacombodadosinvertido(janela, 0, 0);
        combo0->model()->sort(0);
      },
      [](const QString& item) { return funcoesgerais::codigodoitemdados(item, true); });
}

void MetadeEntrada::fixaalturas() {
  for (QLabel* l : {lblveiculo, lblcodigocliente, lblnomecliente}) l->setMinimumHeight(l->fontMetrics().height());
}

void MetadeEntrada::relogio() {
  const QTime agora = datas::agora().time();
  lblhora->setText(agora.toString(QStringLiteral("hh:mm")));
  lblsegundos->setText(agora.toString(QStringLiteral(":ss")));
}

QString MetadeEntrada::placa() const { return (txtplaca[0]->text() + txtplaca[1]->text()).toUpper(); }

QString MetadeEntrada::placamostrada() const {
  return (txtplaca[0]->text() + QLatin1Char('-') + txtplaca[1]->text()).toUpper();
}

QString MetadeEntrada::tipoescolhido() const {
  const QVariant d = Combotipo->currentData();
  return d.isValid() ? QString::number(d.toInt()) : QString();
}

void MetadeEntrada::selecionatipo(const QString& codigo) {
  bool ok = false;
  const int n = codigo.trimmed().toInt(&ok);
  // A stored type outside the list keeps the type chosen before.
  const int i = ok ? Combotipo->findData(n) : -1;
  if (i >= 0) Combotipo->setCurrentIndex(i);
}

void MetadeEntrada::consultaplaca(int indice) {
  namespace fv = funcoescadastroveiculos;
  const QString letras = txtplaca[0]->text();
  const QString numeros = txtplaca[1]->text();
  if (numeros.size() == 4) {
    const QString p = placa();
    // The vehicle of the plate, read once: all the window shows of it.
    const std::optional<fv::Veiculo> veiculo = fv::leveiculoplaca(p);
    const QString cliente = veiculo ? veiculo->codcliente : QString();
    lblcodigocliente->setText(cliente);
    // A row without a code is no registered vehicle.
    const bool registrado = veiculo && !veiculo->codigo.isEmpty();
    const QString descricao = registrado ? fv::descricaoveiculo(*veiculo) : QString();
    lblveiculo->setText(descricao.trimmed().isEmpty() ? QStringLiteral("Sem Descrição Cadastrada") : descricao);
    // A vehicle without an owner has no contract to look for.
    const bool mensalista =
        !cliente.isEmpty() && funcoescadastromensalidades::verificaplacamensalista(p, cliente).mensalista;
    lblnomecliente->setText(funcoescadastroclientes::retornarazaosocialcliente(cliente));
    if (!registrado) {
      Frameencontrado->hide();
      // Registered on the spot only with a whole plate.
      cmdcadastrorapido->setEnabled(letras.size() == 3);
    } else {
      if (mensalista) {
        Frameencontrado->setTitle(kMensalista);
      } else {
        Frameencontrado->setTitle(kEncontrado);
        selecionatipo(veiculo->tipo);
        if (opcao::modoaluguel.ligada()) {
          const QPointer<QWidget> balcao = janela;
          const auto recebe = [balcao](const QString& codigo) {
            painelcliente(balcao, codigo);
            return true;
          };
          funcoescadastroclientes::pedidocliente().pede(janela, recebe);
          // Only a client's row gives the panel a client: the one chosen, with
          // its own name (of twins under one code the one chosen), which the
          // entry stores.
          funcoeslocaliza::abrelocaliza(
              janela->objectName(), 2,
              {janela->objectName(), [balcao](const consultaslocaliza::Escolhida& e) {
                 if (e.tipo() != 2) return true;
                 const std::optional<QVariantMap> linha = funcoeslocaliza::linhaescolhida(e);
                 if (!linha) return false;
                 painelcliente(balcao, e.codigo(),
                               linha->isEmpty()
                                   ? std::nullopt
                                   : std::optional(linha->value(QStringLiteral("razaosocial")).toString()));
                 return true;
               }});
        }
      }
      Frameencontrado->show();
      cmdcadastrorapido->setEnabled(false);
    }
  } else {
    lblcodigocliente->clear();
    lblveiculo->clear();
    Frameencontrado->hide();
    cmdcadastrorapido->setEnabled(false);
  }
  if (indice == 0 && txtplaca[0]->text().size() == 3) txtplaca[1]->setFocus();
}

void MetadeEntrada::limpa() {
  relogio();
  txtplaca[0]->clear();
  txtplaca[1]->clear();
  combo0->setCurrentIndex(-1);
  combo0->setEditText(QString());
  txtmarca->clear();
  txtcor->clear();
  Frameencontrado->hide();
  txtsinal->setText(opcao::sinalnaentrada.ligada() ? funcoesregistro::letextopadrao(QStringLiteral("sinal"))
                                                   : QStringLiteral("0,00"));
  funcoescadastroclientes::pedidocliente().desiste(janela);
}

bool MetadeEntrada::eventFilter(QObject* alvo, QEvent* e) {
  if (e->type() == QEvent::KeyPress && alvo == txtplaca[1]) {
    auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() == Qt::Key_Backspace && txtplaca[1]->text().isEmpty()) {
      txtplaca[0]->setFocus();
      return true;
    }
  }
  return QObject::eventFilter(alvo, e);
}

// ---------------------------------------------------------------------------
// The entry

void MetadeEntrada::cmdreceber_Click() {
  // One entry at a time; an entry asked for while the yard list is being
  // rebuilt waits for the rebuild.
  cmdreceber->setEnabled(false);
  funcoesentrada::aposreconstrucao(this, [this] {
    protegido([this] { confirmaentrada(); });
    cmdreceber->setEnabled(true);
  });
}

bool MetadeEntrada::confirmaentrada() {
  const QScopedValueRollback<bool> emconfirmacao(confirmando_, true);
  ++confirmacoes_;
  // What the window holds when the operator confirms is what is stored: the
  // questions below let other windows run, and the reception hands plates on.
  const bool placavalida = txtplaca[0]->text().size() == 3 && txtplaca[1]->text().size() == 4;
  const QString p = placa();
  const QString cliente = lblcodigocliente->text();
  const QString mostrada = placamostrada();
  const QString tipo = tipoescolhido();
  const QString veiculo = opcao::modoaluguel.ligada() ? lblnomecliente->text() : lblveiculo->text();
  if (!funcoesacesso::verificapermissao(permissao::EntradaDeVeiculos)) {
    plataforma().mensagem(QStringLiteral("ACESSO NEGADO!"), Icone::Exclamacao);
    return false;
  }
  // The deposit box takes what the tariff's money boxes take, before
  // anything else is asked: a refused amount stores no entry.
  QString sinal = QStringLiteral("0,00");
  if (opcao::sinalnaentrada.ligada() && !txtsinal->text().trimmed().isEmpty()) {
    if (!configuracoes::caixainvalida({{txtsinal->objectName(), txtsinal->text()}}).isEmpty()) {
      plataforma().mensagem(configuracoes::textocaixainvalida(QStringLiteral("Sinal Pago")), Icone::Exclamacao);
      txtsinal->setFocus();
      txtsinal->selectAll();
      return false;
    }
    sinal = Dinheiro::leCaixa(txtsinal->text())->formata();
  }
  const bool dadosveiculo = chkemitedadosveiculo->isChecked();
  QString codigoexterno;
  if (opcao::codigoexterno.ligada()) {
    codigoexterno =
        plataforma().entrada(QStringLiteral("Entre com o Código Externo emitido para esta entrada de veículo:"));
    if (codigoexterno.trimmed().isEmpty() &&
        !sim(QStringLiteral("Código Externo não específicado!\nDeseja continuar assim mesmo?"), Resposta::Nao))
      return false;
    // The ticket's own entry row goes to the exit, as a row of the yard list
    // would show it: the first of its code may be another car's.
    if (const std::optional<funcoesentrada::Entrada> achada = funcoesentrada::leentradacodigodebarras(codigoexterno)) {
      if (sim(QStringLiteral("Foi encontrada ENTRADA de Veículo com este Código Externo!\nCódigo: ") + codigoexterno +
                  QStringLiteral("\nPlaca:") + placa::mostra(achada->placa) +
                  QStringLiteral("\nDeseja realizar sua SAÍDA ?"),
              Resposta::Sim) &&
          levaentradaasaida)
        levaentradaasaida(funcoesentrada::mostradade(*achada));
      return false;
    }
  }
  const QString data = datas::dataHoje();
  const QString hora = datas::horaAgora();
  if (!placavalida) {
    plataforma().mensagem(QStringLiteral("Você deve digitar corretamente a Placa do Veículo!"), Icone::Informacao);
    txtplaca[0]->setFocus();
    return false;
  }
  const bool mensalista =
      !cliente.trimmed().isEmpty() && funcoescadastromensalidades::verificaplacamensalista(p, cliente).mensalista;
  if (const std::optional<funcoesentrada::Entrada> aberta = funcoesentrada::leentradaaberta(p)) {
    // The time and the exit of the entry found, not of a row of the yard list
    // that shows the same text (a longer plate cut to it read as this one).
    if (sim(QStringLiteral("O Veículo Placa: ") + mostrada + QStringLiteral(" possui entrada registrada ás ") +
                aberta->hora + QStringLiteral(" horas!\nDeseja Realizar sua saída?"),
            padraonopatio)) {
      if (levaentradaasaida) levaentradaasaida(funcoesentrada::mostradade(*aberta));
    } else {
      // The plate stays in the boxes, but the next one typed starts over
      // the letters, selected, instead of landing among the old digits.
      txtplaca[0]->setFocus();
    }
    return false;
  }
  const QString codigo = funcoesentrada::adicionaregistroentrada(data, hora, p, tipo, sinal, cliente, codigoexterno);
  if (Frmprincipal* principal = frmprincipalaberto()) {
    funcoesentrada::LinhaPatio linha;
    linha.codigo = codigo;
    linha.placa = mostrada;
    linha.veiculo = veiculo;
    linha.hora = hora;
    linha.data = data;
    funcoesentrada::adicionanalista(principal->listatemporeal, linha);
  }
  // The entry is stored: a receipt or gate that fails does not undo it.
  protegido([&] { imprimerecibo(codigo, dadosveiculo, mensalista); });
  if (opcao::acionanaentrada.ligada() && funcoesgerais::retornacontrole() >= 1)
    protegido([] { funcoescontroladordispositivos::acionadispositivo(); });
  funcoesgerais::mensagemtemporizada(
      QStringLiteral("Entrada de Veículo Realizada com sucesso!\nRecibo Número:") + codigo, 2,
      QStringLiteral("Parvela"), Icone::Informacao);
  if (limpajanela) limpajanela();
  txtplaca[0]->setFocus();
  return true;
}

void MetadeEntrada::imprimerecibo(const QString& codigo, bool dadosveiculo, bool mensalista) {
  funcoesrecibo::imprimereciboentrada(codigo, dadosveiculo, mensalista);
}

// ---------------------------------------------------------------------------
// Quick registration

void MetadeEntrada::cmdcadastrorapido_Click() {
  Frameentrada->hide();
  Framecadastroveiculos->show();
  combo0->setFocus();
  if (definebotoes) definebotoes(cmdsalvar, cmdcancelacadentrada);
}

void MetadeEntrada::fechacadastro() {
  Framecadastroveiculos->hide();
  if (definebotoes) definebotoes(cmdreceber, cmdsairjanela);
  Frameentrada->show();
}

void MetadeEntrada::cmdcancelacadentrada_Click() { fechacadastro(); }

void MetadeEntrada::cmdsalvar_Click() {
  funcoescadastroveiculos::CadastroRapido d;
  d.txtplaca = {txtplaca[0]->text(), txtplaca[1]->text()};
  d.combo = combo0->currentText();
  d.txtmarca = txtmarca->text();
  d.txtcor = txtcor->text();
  // The type the window shows is the vehicle's type.
  const QString tipo = tipoescolhido();
  d.tipo = tipo.isEmpty() ? -1 : tipo.toInt();
  const funcoescadastroveiculos::ResultadoVeiculo r = funcoescadastroveiculos::cadastrarapidoveiculo(d);
  if (!r.mensagem.isEmpty()) plataforma().mensagem(r.mensagem, r.icone);
  if (r.desfecho == cadastro::Desfecho::Inserido) {
    fechacadastro();
    return;
  }
  if (r.foco == cadastro::Foco::Placa || txtplaca[0]->text().size() != 3) txtplaca[0]->setFocus();
}

// ---------------------------------------------------------------------------
// The window

Frmentrada::Frmentrada() {
  setObjectName(QStringLiteral("frmentrada"));
  setWindowTitle(QStringLiteral("Entrada de Veículos"));
  entrada = new MetadeEntrada(this);
  MetadeEntrada* m = entrada;

  Frameprincipal = quadro(QStringLiteral("Frameprincipal"), QStringLiteral("Entrada de Veículos"), this);
  Frameprincipal->setFont(construcao::fonte(10));
  cmdsair = construcao::botaosempadrao(QStringLiteral("cmdsair"), QStringLiteral("&Sair"), m->Frameentrada);
  cmdsair->setMinimumHeight(44);
  m->cmdsairjanela = cmdsair;
  for (QWidget* w : std::initializer_list<QWidget*>{m->txtplaca[0], m->txtplaca[1], m->cmdcontroladispositivo,
                                                    m->cmdcadastrorapido, m->Frameentrada, m->Framecadastroveiculos})
    w->setParent(Frameprincipal);

  // The entry panel: found vehicle, type, deposit, clock and the two buttons.
  {
    auto* g = new QGridLayout(m->Frameentrada);
    g->addWidget(m->Frameencontrado, 0, 0, 1, 3);
    g->addWidget(m->Frameselecionatipo, 1, 0, 1, 3);
    g->addWidget(m->Framesinal, 2, 0, 1, 3);
    auto* relogio = new QHBoxLayout;
    relogio->addStretch(1);
    relogio->addWidget(m->lblhora, 0, Qt::AlignBottom);
    relogio->addWidget(m->lblsegundos, 0, Qt::AlignBottom);
    relogio->addStretch(1);
    g->addLayout(relogio, 3, 0, 1, 3);
    g->addWidget(m->cmdreceber, 4, 0, 1, 2);
    g->addWidget(cmdsair, 4, 2);
    g->setColumnStretch(0, 1);
    g->setColumnStretch(1, 1);
  }
  {
    auto* l = new QVBoxLayout(Frameprincipal);
    auto* placa = new QHBoxLayout;
    placa->addStretch(1);
    placa->addWidget(m->txtplaca[0]);
    auto* traco = rotulo(QStringLiteral("-"), Frameprincipal);
    traco->setFont(fonteplaca());
    placa->addWidget(traco);
    placa->addWidget(m->txtplaca[1]);
    placa->addStretch(1);
    l->addLayout(placa);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(m->cmdcadastrorapido);
    botoes->addStretch(1);
    botoes->addWidget(m->cmdcontroladispositivo);
    l->addLayout(botoes);
    // The two panels take turns in one place.
    auto* paineis = new QGridLayout;
    paineis->addWidget(m->Frameentrada, 0, 0);
    paineis->addWidget(m->Framecadastroveiculos, 0, 0);
    l->addLayout(paineis, 1);
  }
  janelas::guardalugar(m->Frameentrada);
  janelas::guardalugar(m->Framecadastroveiculos);
  m->fixaalturas();
  Frameprincipal->setMinimumWidth(560);
  // The frame stays in the middle of the window, whatever its size.
  construcao::nomeio(Frameprincipal, this);

  timarhora = new QTimer(this);
  timarhora->setObjectName(QStringLiteral("timarhora"));
  timarhora->setInterval(1000);
  connect(timarhora, &QTimer::timeout, m, &MetadeEntrada::relogio);
  timarhora->start();

  m->levaentradaasaida = [](const EntradaMostrada& entrada) { abresaidadalinha(entrada); };
  m->limpajanela = [this] { limpaplaca(); };
  m->definebotoes = [this](QPushButton* p, QPushButton* c) { definebotoes(p, c); };
  definebotoes(m->cmdreceber, cmdsair);
  // A handed plate the operator types over is his own from then on.
  for (QLineEdit* t : m->txtplaca)
    connect(t, &QLineEdit::textChanged, this, [this] {
      if (!escrevendo_) entregue_ = 0;
    });
  connect(cmdsair, &QPushButton::clicked, this, &QWidget::close);
  guardafoco(this, {m->txtplaca});

  protegido([this, m] {
    limpaplaca();
    m->carrega();
    if (opcao::modoaluguel.ligada()) {
      setWindowTitle(QStringLiteral("Locação de Carrinhos"));
      Frameprincipal->setTitle(QStringLiteral("Locação de Carrinhos"));
    }
  });
  m->txtplaca[0]->setFocus();
}

Frmentrada::~Frmentrada() { funcoescadastroclientes::pedidocliente().desiste(this); }

void Frmentrada::relelistas() {
  protegido([this] { entrada->relelistas(); });
}

void Frmentrada::confirmaentrada() {
  funcoesentrada::aposreconstrucao(this, [this] { protegido([this] { entrada->confirmaentrada(); }); });
}

void Frmentrada::limpaplaca() {
  entregue_ = 0;
  entrada->limpa();
}

quint64 Frmentrada::escreveplaca(const QString& placa) {
  // Marks are never reused, not even by another copy of the window, so a
  // mark handed by an earlier window never names this one's plate.
  static quint64 ultimamarca = 0;
  // A plate the boxes would cut leaves the window as it is: no mark, and the
  // caller says so where it takes no key from the operator typing here.
  if (!placa::cabenascaixas(placa::armazena(placa))) return 0;
  limpaplaca();
  {
    const QScopedValueRollback<bool> escrevendo(escrevendo_, true);
    // Typing the plate runs the window's own look-up.
    placa::escreve(entrada->txtplaca[0], entrada->txtplaca[1], placa);
  }
  entregue_ = ++ultimamarca;
  confirmacaodaentrega_ = entrada->confirmacoes();
  return entregue_;
}

bool Frmentrada::placaescrita(quint64 marca) const {
  return marca != 0 && marca == entregue_ && entrada->confirmacoes() == confirmacaodaentrega_;
}

void Frmentrada::definebotoes(QPushButton* padrao, QPushButton* cancela) {
  if (padrao) trocapadrao(padrao_, padrao);
  if (cancela) cancela_ = cancela;
}

void Frmentrada::keyPressEvent(QKeyEvent* e) {
  if (!teclabotoes(this, e, padrao_, cancela_)) QWidget::keyPressEvent(e);
}

void Frmentrada::closeEvent(QCloseEvent* e) {
  funcoescadastroclientes::pedidocliente().desiste(this);
  e->accept();
}
