/*
 * Runs the reports window, whose two panels share one place: the period panel, where a hidden
 * radio button records one of three report types (cash flow by period, cash flow by operator,
 * vehicle accesses), and the monthly customers panel, which lists customers by filter and picks
 * the fields to print. A period report first passes confereperiodo, then emite builds it with the
 * main window hidden, a cancellable progress dialog up and the keyboard focus kept. A null text
 * means the build was cancelled, and nothing is shown. Otherwise mostranafolha hands the text to
 * the report sheet. Each activation hides the button bar, and both leaving and the destructor
 * bring it back.
 */
#include "cashbox/frmrelatorios.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <utility>

#include "core/construcao.h"
#include "core/consultas.h"
#include "core/datas.h"
#include "core/frmaguarde.h"
#include "core/frmfolhaderelatorio.h"
#include "core/funcoescadastro.h"
#include "core/funcoeslocaliza.h"
#include "core/funcoesrelatorio.h"
#include "core/geraisjanelas.h"
#include "core/janelas.h"
#include "core/plataforma.h"
#include "core/protegido.h"
#include "operators/operadores.h"

namespace {

// The window's name serves as its object name, as the caller passed to the operator search, and as
// the key for closing it in sair.
const QString kNomeJanela = QStringLiteral("frmrelatorios");
const QString kSucesso = QStringLiteral("Relatório Emitido com sucesso!");

// Sets the object name and returns the same pointer, so a widget can be built, named and stored in
// one expression.
template <class T>
T* nomeia(T* w, const QString& nome) {
  w->setObjectName(nome);
  return w;
}

// Names an array member by its index; for example, indice("combodias", 1) gives "combodias_1".
QString indice(const char* nome, int i) { return QStringLiteral("%1_%2").arg(QLatin1String(nome)).arg(i); }

// An invalid colour, such as QColor(), puts back the base colour of a default palette; this is how
// a highlight is cleared.
void corfundo(QLineEdit* e, const QColor& cor) {
  QPalette p = e->palette();
  p.setColor(QPalette::Base, cor.isValid() ? cor : QPalette().color(QPalette::Base));
  e->setPalette(p);
}

// Rows past which a report shows its progress and may be cancelled: below
// them it is done before the operator would look for a way to stop it.
constexpr qint64 kLinhasComProgresso = 1000;
const QString kGerando = QStringLiteral("Gerando o relatório...");

// The keyboard given back where it was once a report has built, also when
// it was cancelled: the progress dialog took it meanwhile.
class GuardaFoco {
 public:
  // The widget focused at construction is held in a QPointer, which turns null if that widget is
  // destroyed while the report builds.
  GuardaFoco() : foco_(QApplication::focusWidget()) {}
  ~GuardaFoco() {
    // Nothing is given back when the widget is gone or is no longer visible.
    if (!foco_ || !foco_->isVisible()) return;
    // Its window is activated before setFocus, so the keyboard returns to that window and not only
    // to the widget.
    foco_->window()->activateWindow();
    foco_->setFocus();
  }

 private:
  QPointer<QWidget> foco_;
};

// The main window hidden while a report builds, shown again however the
// building ends.
class OcultaPrincipal {
 public:
  // The guard records whether the main window was visible and hides it only then. The destructor
  // shows only a window that this guard hid.
  OcultaPrincipal() : principal_(janelas::aberta<JanelaPrincipal>()) {
    visivel_ = principal_ && principal_->isVisible();
    if (visivel_) principal_->hide();
  }
  ~OcultaPrincipal() {
    // The QPointer keeps a main window that closed meanwhile from being touched.
    if (visivel_ && principal_) principal_->show();
  }

 private:
  QPointer<QWidget> principal_;
  bool visivel_ = false;
};

}  // namespace

// The panels must exist before presetadatas, which sets the date combos they create.
Frmrelatorios::Frmrelatorios() {
  setObjectName(kNomeJanela);
  setWindowTitle(QStringLiteral("Relatórios Parvela"));
  montajanela();
  presetadatas();
}

// The button bar that each activation hides comes back even when the window is destroyed without
// sair.
Frmrelatorios::~Frmrelatorios() { janelas::mostrabarrabotoes(true); }

void Frmrelatorios::montajanela() {
  Frameprincipal = nomeia(new QGroupBox(this), QStringLiteral("Frameprincipal"));
  Frameprincipal->setFlat(true);
  auto* raiz = new QGridLayout(Frameprincipal);
  Frameprincipalrelatorios = qobject_cast<QGroupBox*>(montaperiodo());
  Framerelatoriodados = qobject_cast<QGroupBox*>(montadados());
  // The two panels take turns in one place.
  raiz->addWidget(Frameprincipalrelatorios, 0, 0);
  // Both panels sit in the same grid cell, and only one is visible at a time;
  // janelarelatoriomensalistas switches them.
  raiz->addWidget(Framerelatoriodados, 0, 0);
  janelas::guardalugar(Frameprincipalrelatorios);
  janelas::guardalugar(Framerelatoriodados);
  Framerelatoriodados->hide();

  construcao::nomeio(Frameprincipal, this);

  // Each activation hides the button bar again. Both sair and the destructor restore it.
  funcoesgerais::aoativar(this, [] { janelas::mostrabarrabotoes(false); });
}

QWidget* Frmrelatorios::montaperiodo() {
  auto* painel =
      nomeia(new QGroupBox(QStringLiteral("Relatórios"), Frameprincipal), QStringLiteral("Frameprincipalrelatorios"));
  auto* v = new QVBoxLayout(painel);

  // tipos and opcoes run parallel by index, and the index is the case in cmdgerarelatorio_Click: 0
  // whole period, 1 by operator, 2 accesses.
  static const char* const tipos[3] = {"Fluxo de Caixa por Período", "Filtrar por Operador", "Acessos de Veículos"};
  static const char* const opcoes[3] = {"Fluxo de Caixa", "operador", "acessos veiculos"};
  auto* botoes = new QHBoxLayout;
  for (int i = 0; i < 3; ++i) {
    cmdtiporelatorio[i] = nomeia(new QPushButton(QString::fromUtf8(tipos[i]), painel), indice("cmdtiporelatorio", i));
    cmdtiporelatorio[i]->setMinimumHeight(40);
    botoes->addWidget(cmdtiporelatorio[i]);
    // The chosen type lives in these; the operator never sees them.
    opttiporelatorio[i] = nomeia(new QRadioButton(QString::fromUtf8(opcoes[i]), painel), indice("opttiporelatorio", i));
    opttiporelatorio[i]->hide();
    // toggled fires only on a change, so clicking the type already chosen runs nothing again. The
    // radio unchecked by exclusivity sends toggled(false), which the check below ignores.
    connect(cmdtiporelatorio[i], &QPushButton::clicked, this, [this, i] { opttiporelatorio[i]->setChecked(true); });
    connect(opttiporelatorio[i], &QRadioButton::toggled, this, [this, i](bool marcado) {
      if (marcado) opttiporelatorio_Click(i);
    });
  }
  v->addLayout(botoes);

  Frameseleciona = nomeia(new QGroupBox(painel), QStringLiteral("Frameseleciona"));
  auto* s = new QHBoxLayout(Frameseleciona);
  Label1 = nomeia(new QLabel(QStringLiteral("Operador:"), Frameseleciona), QStringLiteral("Label1"));
  txtcodigooperador = nomeia(new QLineEdit(Frameseleciona), QStringLiteral("txtcodigooperador"));
  txtcodigooperador->setMaximumWidth(90);
  txtnomeoperador = nomeia(new QLineEdit(Frameseleciona), QStringLiteral("txtnomeoperador"));
  txtnomeoperador->setReadOnly(true);
  txtnomeoperador->setMinimumWidth(220);
  cmdprocurar =
      nomeia(new QPushButton(QStringLiteral("&Procurar Operador"), Frameseleciona), QStringLiteral("cmdprocurar"));
  s->addWidget(Label1);
  s->addWidget(txtcodigooperador);
  s->addWidget(txtnomeoperador, 1);
  s->addWidget(cmdprocurar);
  v->addWidget(Frameseleciona);

  Frameperiodo = nomeia(new QGroupBox(QStringLiteral("Selecione um Período"), painel), QStringLiteral("Frameperiodo"));
  auto* p = new QGridLayout(Frameperiodo);
  Label2 = nomeia(new QLabel(QStringLiteral("De:"), Frameperiodo), QStringLiteral("Label2"));
  Label3 = nomeia(new QLabel(QStringLiteral("Até:"), Frameperiodo), QStringLiteral("Label3"));
  // Row 0 holds the start date (De) and row 1 holds the end date (Até); dataperiodo reads them by
  // the same index.
  for (int i = 0; i < 2; ++i) {
    combodias[i] = nomeia(new QComboBox(Frameperiodo), indice("combodias", i));
    combomes[i] = nomeia(new QComboBox(Frameperiodo), indice("combomes", i));
    comboano[i] = nomeia(new QComboBox(Frameperiodo), indice("comboano", i));
    // Day and year may be typed too; the reports check what they receive.
    combodias[i]->setEditable(true);
    comboano[i]->setEditable(true);
    combodias[i]->setMinimumContentsLength(3);
    comboano[i]->setMinimumContentsLength(5);
    combomes[i]->setMinimumContentsLength(10);
    p->addWidget(i == 0 ? Label2 : Label3, i, 0);
    p->addWidget(combodias[i], i, 1);
    p->addWidget(combomes[i], i, 2);
    p->addWidget(comboano[i], i, 3);
  }
  p->setColumnStretch(4, 1);
  v->addWidget(Frameperiodo);

  chkverificasaida =
      nomeia(new QCheckBox(QStringLiteral("Verificar Saídas do Veículos"), painel), QStringLiteral("chkverificasaida"));
  v->addWidget(chkverificasaida);

  auto* comandos = new QHBoxLayout;
  cmdgerarelatorio =
      nomeia(new QPushButton(QStringLiteral("Gerar Relatório"), painel), QStringLiteral("cmdgerarelatorio"));
  // The button stays disabled until a type is chosen; opttiporelatorio_Click enables it.
  cmdgerarelatorio->setEnabled(false);
  cmdsair[1] = nomeia(new QPushButton(QStringLiteral("&Sair"), painel), indice("cmdsair", 1));
  comandos->addStretch();
  comandos->addWidget(cmdgerarelatorio);
  comandos->addWidget(cmdsair[1]);
  v->addLayout(comandos);
  v->addStretch();

  // Hidden until a type is chosen, keeping their room so nothing jumps.
  for (QWidget* w : {static_cast<QWidget*>(Frameseleciona), static_cast<QWidget*>(Frameperiodo),
                     static_cast<QWidget*>(chkverificasaida)}) {
    janelas::guardalugar(w);
    w->hide();
  }

  connect(cmdprocurar, &QPushButton::clicked, this, [this] {
    protegido([this] {
      funcoeslocaliza::abrelocaliza(kNomeJanela, 4, {kNomeJanela, funcoeslocaliza::escreve(txtcodigooperador, 4)});
    });
  });
  // Every edit checks the code again, so the name and the colours follow each keystroke as well as
  // a code written by the search.
  connect(txtcodigooperador, &QLineEdit::textChanged, this,
          [this] { protegido([this] { txtcodigooperador_Change(); }); });
  connect(cmdgerarelatorio, &QPushButton::clicked, this, [this] { protegido([this] { cmdgerarelatorio_Click(); }); });
  connect(cmdsair[1], &QPushButton::clicked, this, [this] { sair(); });
  return painel;
}

QWidget* Frmrelatorios::montadados() {
  auto* painel = nomeia(new QGroupBox(QStringLiteral("Relatório de Mensalistas Cadastrados"), Frameprincipal),
                        QStringLiteral("Framerelatoriodados"));
  auto* g = new QGridLayout(painel);

  Frame2 = nomeia(new QGroupBox(QStringLiteral("Filtro"), painel), QStringLiteral("Frame2"));
  auto* f = new QHBoxLayout(Frame2);
  static const char* const filtros[3] = {"&Todos", "&Ativos", "&Cancelados"};
  for (int i = 0; i < 3; ++i) {
    optfiltro[i] = nomeia(new QRadioButton(QString::fromUtf8(filtros[i]), Frame2), indice("optfiltro", i));
    f->addWidget(optfiltro[i]);
  }
  optfiltro[0]->setChecked(true);
  cmdfiltra = nomeia(new QPushButton(QStringLiteral("&Filtrar"), Frame2), QStringLiteral("cmdfiltra"));
  f->addWidget(cmdfiltra);
  f->addStretch();
  g->addWidget(Frame2, 0, 0, 1, 2);

  listamensalidades = nomeia(new QTreeWidget(painel), QStringLiteral("listamensalidades"));
  listamensalidades->setRootIsDecorated(false);
  listamensalidades->setHeaderLabels({QStringLiteral("Código"), QStringLiteral("Nome"), QStringLiteral("Vencimento"),
                                      QStringLiteral("Valor"), QStringLiteral("Data de Expiração"),
                                      QStringLiteral("Placa")});
  // The widths follow the order of the header labels above.
  const int larguras[] = {80, 220, 90, 80, 130, 90};
  for (int i = 0; i < 6; ++i) listamensalidades->setColumnWidth(i, larguras[i]);
  listamensalidades->setMinimumSize(700, 260);
  g->addWidget(listamensalidades, 1, 0);

  Frameopcoes = nomeia(new QGroupBox(QStringLiteral("Opções"), painel), QStringLiteral("Frameopcoes"));
  auto* o = new QVBoxLayout(Frameopcoes);
  static const char* const campos[6] = {"&Nome Cliente",     "&Valor", "&Vencimento", "&Data de Expiração",
                                        "&Dados do Veículo", "&Código"};
  for (int i = 0; i < 6; ++i) {
    chkopcoes[i] = nomeia(new QCheckBox(QString::fromUtf8(campos[i]), Frameopcoes), indice("chkopcoes", i));
    // Every field starts checked. relatoriodedados reads the boxes into campos in this same order.
    chkopcoes[i]->setChecked(true);
    o->addWidget(chkopcoes[i]);
  }
  o->addStretch();
  g->addWidget(Frameopcoes, 1, 1);

  auto* comandos = new QHBoxLayout;
  cmdgerarealtoriomensalista =
      nomeia(new QPushButton(QStringLiteral("Gerar Relatório"), painel), QStringLiteral("cmdgerarealtoriomensalista"));
  // The button stays disabled until carregalista has filled the list.
  cmdgerarealtoriomensalista->setEnabled(false);
  cmdsair[0] = nomeia(new QPushButton(QStringLiteral("&Sair"), painel), indice("cmdsair", 0));
  comandos->addStretch();
  comandos->addWidget(cmdgerarealtoriomensalista);
  comandos->addWidget(cmdsair[0]);
  g->addLayout(comandos, 2, 0, 1, 2);

  connect(cmdfiltra, &QPushButton::clicked, this, [this] { protegido([this] { cmdfiltra_Click(); }); });
  connect(cmdgerarealtoriomensalista, &QPushButton::clicked, this,
          [this] { protegido([this] { relatoriodedados(); }); });
  connect(cmdsair[0], &QPushButton::clicked, this, [this] { sair(); });
  return painel;
}

void Frmrelatorios::presetadatas() {
  // Fills both rows of date combos; the indexes set below need their items in place.
  funcoesgerais::preenchecombosdata(this, 2);
  const QDate hoje = datas::hoje();
  const QString ano = QString::number(hoje.year());
  // Index 0 is taken as day 1, so the period starts on the first of the month.
  combodias[0]->setCurrentIndex(0);
  // Up to yesterday: today's movements are still coming in.
  combodias[1]->setCurrentIndex(hoje.day() == 1 ? 0 : hoje.day() - 2);
  for (int i = 0; i < 2; ++i) {
    // Month indexes start at 0; dataperiodo adds the 1 back.
    combomes[i]->setCurrentIndex(hoje.month() - 1);
    comboano[i]->setCurrentText(ano);
  }
}

// Returns the index of the checked hidden radio, or -1 while no type has been chosen.
int Frmrelatorios::tiporelatorio() const {
  for (int i = 0; i < 3; ++i)
    if (opttiporelatorio[i]->isChecked()) return i;
  return -1;
}

void Frmrelatorios::opttiporelatorio_Click(int indice) {
  // Everything is hidden first so that only the parts of the newly chosen type remain. The period
  // is always shown, the operator row only for type 1 and the check box only for type 2.
  Frameperiodo->hide();
  Frameseleciona->hide();
  chkverificasaida->hide();
  Frameperiodo->show();
  if (indice == 1) Frameseleciona->show();
  if (indice == 2) chkverificasaida->show();
  cmdgerarelatorio->setEnabled(true);
}

void Frmrelatorios::txtcodigooperador_Change() {
  const QString codigo = txtcodigooperador->text();
  // An unknown or empty code clears both colours and the name, so no stale name stays next to a
  // changed code.
  if (funcoescadastrooperadores::registroexisteoperador(codigo)) {
    // A light blue background marks a code that is registered.
    const QColor azul(0xC0, 0xC0, 0xFF);
    corfundo(txtcodigooperador, azul);
    // The operator chosen in the search, of twins under one code the one
    // chosen.
    txtnomeoperador->setText(funcoeslocaliza::campodacaixa(txtcodigooperador, QStringLiteral("nome"))
                                 .value_or(funcoescadastrooperadores::retornanomeoperador(codigo)));
    corfundo(txtnomeoperador, azul);
  } else {
    corfundo(txtcodigooperador, QColor());
    corfundo(txtnomeoperador, QColor());
    txtnomeoperador->clear();
  }
}

QString Frmrelatorios::dataperiodo(int linha) const {
  // Day and year come as typed, and the month index is zero-padded: a day text "5" with month
  // index 2 gives "5/03/" followed by the year text.
  return combodias[linha]->currentText() + QLatin1Char('/') +
         QStringLiteral("%1").arg(combomes[linha]->currentIndex() + 1, 2, 10, QLatin1Char('0')) + QLatin1Char('/') +
         comboano[linha]->currentText();
}

void Frmrelatorios::cmdgerarelatorio_Click() {
  // Read before the switch, although only type 2 uses it.
  const bool verificasaida = chkverificasaida->isChecked();
  const QString inicio = dataperiodo(0), fim = dataperiodo(1);
  switch (tiporelatorio()) {
    // An empty operator asks for the cash flow of every operator.
    case 0: gerarelatoriorecebimentopordata(inicio, fim, QString()); break;
    // The typed code is passed as it stands; this step does not require it to be registered.
    case 1: gerarelatoriorecebimentopordata(inicio, fim, txtcodigooperador->text()); break;
    // The operator box is read although hidden: it names who the report is for.
    case 2: gerarelatorioacessosperiodo(inicio, fim, txtcodigooperador->text(), verificasaida); break;
    // -1, when no type is chosen, does nothing.
    default: break;
  }
}

bool Frmrelatorios::confereperiodo(const QString& datainicial, const QString& datafinal, QDate& inicio, QDate& fim) {
  // Both dates are parsed first so the message can name the bad one. When the start is invalid it
  // is the one named, even if the end is invalid too.
  const std::optional<QDate> a = relatorios::ledataperiodo(datainicial);
  const std::optional<QDate> b = relatorios::ledataperiodo(datafinal);
  if (!a || !b) {
    plataforma().mensagem(relatorios::textodatainvalida(a ? datafinal : datainicial), Icone::Exclamacao);
    return false;
  }
  // Equal dates pass, giving a one-day period.
  if (*b < *a) {
    plataforma().mensagem(relatorios::textodatainicialmaior(), Icone::Exclamacao);
    return false;
  }
  // The output dates are written only when both checks pass.
  inicio = *a;
  fim = *b;
  return true;
}

void Frmrelatorios::emite(int dias, const std::function<QString(const relatorios::Progresso&)>& monta) {
  QString texto;
  {
    // The guards close in reverse order when this scope ends (progress dialog, then main window,
    // then focus), all before the sheet is shown below.
    GuardaFoco foco;
    OcultaPrincipal oculta;
    EsperaCancelavel espera(dias, kLinhasComProgresso, kGerando);
    // Each step of the build passes its day and row count to the progress dialog, and the build
    // receives the dialog's answer back.
    texto = monta([&espera](int dia, qint64 linhas) { return espera.avanca(dia, linhas); });
  }
  // Cancelled: nothing is shown and the window stays as it was.
  if (texto.isNull()) return;
  mostranafolha(std::move(texto));
}

void Frmrelatorios::mostranafolha(QString texto) {
  funcoesgerais::mostrarelatorio(std::move(texto));
  // The success message comes before the sheet is raised, so the sheet gets the keyboard last.
  plataforma().mensagem(kSucesso, Icone::Informacao);
  if (Frmfolhaderelatorio* folha = frmfolhaderelatorioaberta()) {
    janelas::mostra(folha);
    // The main window was hidden while the text was built: it may come back
    // without the keyboard.
    folha->window()->activateWindow();
    folha->txtrelatorio->setFocus();
  }
}

void Frmrelatorios::gerarelatoriorecebimentopordata(const QString& datainicial, const QString& datafinal,
                                                    const QString& operador) {
  QDate inicio, fim;
  if (!confereperiodo(datainicial, datafinal, inicio, fim)) return;
  // The lambda captures inicio, fim and operador by reference. emite calls it before returning,
  // while they still live.
  emite(relatorios::diasperiodo(inicio, fim), [&](const relatorios::Progresso& progresso) {
    return relatorios::textofluxocaixa(inicio, fim, operador, progresso);
  });
}

void Frmrelatorios::gerarelatorioacessosperiodo(const QString& datainicial, const QString& datafinal,
                                                const QString& operador, bool verificasaida) {
  QDate inicio, fim;
  if (!confereperiodo(datainicial, datafinal, inicio, fim)) return;
  emite(relatorios::diasperiodo(inicio, fim), [&](const relatorios::Progresso& progresso) {
    return relatorios::textoacessos(inicio, fim, operador, verificasaida, progresso);
  });
}

// Hands straight over to the relatorios function of the same name.
QString Frmrelatorios::retornahorasaidaveiculo(const QString& placa, const QString& data) {
  return relatorios::retornahorasaidaveiculo(placa, data);
}

// Leaves the period panel for the monthly customers panel. Nothing is loaded until a filter is
// applied.
void Frmrelatorios::janelarelatoriomensalistas() {
  Frameprincipalrelatorios->hide();
  Framerelatoriodados->show();
}

void Frmrelatorios::carregalista(relatorios::Filtro filtro) {
  // The list is cleared before reading, so a load that fails does not leave the previous rows
  // behind.
  listamensalidades->clear();
  QList<relatorios::LinhaMensalista> linhas;
  {
    // The wait dialog has one step, which is advanced once all items are in the list.
    Aguarde espera(1);
    linhas = relatorios::filtra(relatorios::listamensalidades(), filtro);
    QList<QTreeWidgetItem*> itens;
    itens.reserve(linhas.size());
    for (const relatorios::LinhaMensalista& l : linhas) {
      auto* item = new QTreeWidgetItem({l.codigo, l.nome, l.vencimento, l.valor, l.expira, l.placa});
      // The check box in column 0 shows whether the customer is active. relatoriodedados reads
      // this state back, so a box the operator changes alters that row in the report.
      item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
      item->setCheckState(0, l.ativo ? Qt::Checked : Qt::Unchecked);
      itens.append(item);
    }
    // The items are added in one call rather than one row at a time.
    listamensalidades->addTopLevelItems(itens);
    espera.avanca();
  }
  // The report is enabled only once a list has been loaded, filtered or not.
  cmdgerarealtoriomensalista->setEnabled(true);
}

void Frmrelatorios::carregalistacompletamensalidades() { carregalista(relatorios::Filtro::Todos); }

void Frmrelatorios::cmdfiltra_Click() {
  relatorios::Filtro filtro = relatorios::Filtro::Todos;
  if (optfiltro[1]->isChecked()) filtro = relatorios::Filtro::Ativos;
  else if (optfiltro[2]->isChecked()) filtro = relatorios::Filtro::Cancelados;
  carregalista(filtro);
}

void Frmrelatorios::relatoriodedados() {
  QList<relatorios::LinhaMensalista> linhas;
  // The rows are taken from the list as shown, so the current filter and any changed check boxes
  // shape the report.
  linhas.reserve(listamensalidades->topLevelItemCount());
  for (int i = 0; i < listamensalidades->topLevelItemCount(); ++i) {
    const QTreeWidgetItem* it = listamensalidades->topLevelItem(i);
    linhas.append({it->text(0), it->text(1), it->text(2), it->text(3), it->text(4), it->text(5),
                   it->checkState(0) == Qt::Checked});
  }
  relatorios::Campos campos{};
  // campos follows the order of chkopcoes: name, value, due date, expiry, vehicle data, code.
  for (int i = 0; i < 6; ++i) campos[size_t(i)] = chkopcoes[i]->isChecked();
  QString texto;
  {
    GuardaFoco foco;
    // Here the progress extent is the row count, and unlike emite the main window is not hidden.
    EsperaCancelavel espera(int(linhas.size()), kLinhasComProgresso, kGerando);
    texto = relatorios::textomensalistas(linhas, campos,
                                         [&espera](int linha, qint64 n) { return espera.avanca(linha, n); });
  }
  // A null text means the operator cancelled, so no sheet is shown.
  if (texto.isNull()) return;
  mostranafolha(std::move(texto));
}

void Frmrelatorios::sair() {
  // The button bar comes back before the window is closed by its name.
  janelas::mostrabarrabotoes(true);
  janelas::fecha(kNomeJanela);
}
