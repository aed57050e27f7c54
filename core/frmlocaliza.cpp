/*
 * Builds the shared search window: a search box, five option buttons choosing the query, a
 * ListaLocaliza of results, and buttons to pick a row, leave, or open a registration window.
 * buscar reads the checked option, the search text and the kind number from the hidden lbltipo,
 * and runs one carregalistapor… inside protegido. Each of these sets the third column and passes a
 * consultaslocaliza::Busca to preenche, which sorts it by the remembered column and fills the list
 * in batches sized by lote. A pick (button, double-click or Enter) calls
 * funcoeslocaliza::retornaregistroselecionado with the kind. The event filter moves Enter's
 * target, padrao_, as the focus passes between the search box and the list.
 */
#include "core/protegido.h"
#include "core/frmlocaliza.h"

#include "core/consultas.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include <QButtonGroup>
#include <QCoreApplication>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/banco.h"
#include "core/funcoeslocaliza.h"
#include "core/janelas.h"
#include "core/memoria.h"
#include "core/ordemcolacao.h"
#include "core/plataforma.h"

namespace {
QLabel* rotulo(const QString& texto, const char* nome, QWidget* pai) {
  auto* l = new QLabel(texto, pai);
  l->setObjectName(QLatin1String(nome));
  return l;
}

QPushButton* botao(const QString& texto, const char* nome, QWidget* pai) {
  auto* b = new QPushButton(texto, pai);
  b->setObjectName(QLatin1String(nome));
  return b;
}

}  // namespace

Frmlocaliza::Frmlocaliza() {
  memoria::guardaliberada();
  setObjectName(QStringLiteral("frmlocaliza"));
  setWindowTitle(QStringLiteral("Localizador Parvela"));

  lbltitulo = rotulo(QStringLiteral("Buscar ..."), "lbltitulo", this);
  // Without auto-fill, the label would not paint the blue Window colour set below.
  lbltitulo->setAutoFillBackground(true);
  QPalette p = lbltitulo->palette();
  p.setColor(QPalette::Window, QColor(0, 0, 160));
  p.setColor(QPalette::WindowText, Qt::white);
  lbltitulo->setPalette(p);
  QFont f = lbltitulo->font();
  f.setPointSize(16);
  f.setBold(true);
  lbltitulo->setFont(f);
  lbltitulo->setContentsMargins(8, 6, 8, 6);

  Label1 = rotulo(QStringLiteral("Janela de Destino:"), "Label1", this);
  lbldestino = rotulo(QStringLiteral("Janela de Destino"), "lbldestino", this);
  QFont fd = lbldestino->font();
  fd.setBold(true);
  lbldestino->setFont(fd);

  txtnome = new QLineEdit(this);
  txtnome->setObjectName(QStringLiteral("txtnome"));
  cmdbuscar = botao(QStringLiteral("Buscar"), "cmdbuscar", this);

  auto* opcoes = new QGroupBox(this);
  opcoes->setObjectName(QStringLiteral("Frameopcoes"));
  auto* grupo = new QButtonGroup(this);
  auto* linhaopcoes = new QHBoxLayout(opcoes);
  // Five exclusive radio buttons with ids 0 to 4, the same indexes that buscar switches on.
  for (int i = 0; i < 5; ++i) {
    optopcao[i] = new QRadioButton(opcoes);
    optopcao[i]->setObjectName(QStringLiteral("optopcao_%1").arg(i));
    grupo->addButton(optopcao[i], i);
    linhaopcoes->addWidget(optopcao[i]);
  }
  linhaopcoes->addStretch();
  optopcao[0]->setChecked(true);

  lista = new ListaLocaliza(this);
  lista->setObjectName(QStringLiteral("lista"));
  lista->setColumnWidth(0, 160);
  lista->setColumnWidth(1, 60);
  // Header clicks must stay enabled for sectionClicked to reach ordena; the sort indicator stays
  // hidden.
  lista->header()->setSectionsClickable(true);
  lista->header()->setSortIndicatorShown(false);
  opcoesdotipo();

  cmdselecionado = botao(QStringLiteral("&Selecionado"), "cmdselecionado", this);
  cmdsair = botao(QStringLiteral("S&air"), "cmdsair", this);
  cmdnovocadastro = botao(QStringLiteral("&Novo Cadastro"), "cmdnovocadastro", this);
  // Nothing in this file shows the button again; Enter and Escape pass it over while it is hidden.
  cmdnovocadastro->hide();

  // The hidden labels carry the caller's context; lbltipo starts as "1", which tipo reads as kind
  // 1.
  lblnomedoform = rotulo(QStringLiteral("1"), "lblnomedoform", this);
  lbltipo = rotulo(QStringLiteral("1"), "lbltipo", this);
  lblcodigorecibo = rotulo(QStringLiteral("000"), "lblcodigorecibo", this);
  lblnomedoform->hide();
  lbltipo->hide();
  lblcodigorecibo->hide();

  auto* geral = new QVBoxLayout(this);
  geral->addWidget(lbltitulo);
  auto* destino = new QHBoxLayout;
  destino->addWidget(Label1);
  destino->addWidget(lbldestino, 1);
  geral->addLayout(destino);
  auto* busca = new QHBoxLayout;
  busca->addWidget(txtnome, 1);
  busca->addWidget(cmdbuscar);
  geral->addLayout(busca);
  geral->addWidget(opcoes);
  geral->addWidget(lista, 1);
  auto* botoes = new QHBoxLayout;
  botoes->addWidget(cmdnovocadastro);
  botoes->addStretch();
  botoes->addWidget(cmdselecionado);
  botoes->addWidget(cmdsair);
  geral->addLayout(botoes);
  resize(560, 420);

  setTabOrder(txtnome, cmdbuscar);
  txtnome->setFocus();
  // cmdselecionado is the default until a watched widget gets the focus or a click.
  definepadrao(cmdselecionado);

  txtnome->installEventFilter(this);
  lista->installEventFilter(this);
  // Mouse presses go to the viewport, not to the view, so the viewport needs its own filter.
  lista->viewport()->installEventFilter(this);

  connect(cmdbuscar, &QPushButton::clicked, this, [this] { buscar(); });
  connect(cmdselecionado, &QPushButton::clicked, this, [this] { selecionado(); });
  connect(lista, &QTreeView::doubleClicked, this, [this] { selecionado(); });
  connect(cmdsair, &QPushButton::clicked, this, [] { janelas::fecha(QStringLiteral("frmlocaliza")); });
  connect(cmdnovocadastro, &QPushButton::clicked, this, [this] { novocadastro(); });
  // Sorting runs inside protegido, as the other database work in this window does.
  connect(lista->header(), &QHeaderView::sectionClicked, this, [this](int c) { protegido([&] { ordena(c); }); });
}

bool Frmlocaliza::listacompleta() const { return lista->completa(); }

// Reads an optional sign and then leading digits, and ignores the rest: " 52abc" gives 52, "-3"
// gives -3, "x" gives 0. Digits stop being read once the value reaches 1,000,000, so "12345678"
// gives 1234567 and the result always fits in an int.
int Frmlocaliza::tipo() const {
  // The number the text begins with, as the old Val read it.
  const QString t = lbltipo->text().trimmed();
  int i = 0;
  bool negativo = false;
  if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+'))) negativo = t[i++] == QLatin1Char('-');
  qint64 v = 0;
  while (i < t.size() && t[i].isDigit() && v < 1000000) v = v * 10 + t[i++].digitValue();
  return int(negativo ? -v : v);
}

void Frmlocaliza::definepadrao(QPushButton* b) {
  // The old button loses its default flag first, so only one button is the default.
  if (padrao_) padrao_->setDefault(false);
  padrao_ = b;
  if (padrao_) padrao_->setDefault(true);
}

bool Frmlocaliza::eventFilter(QObject* o, QEvent* e) {
  // Only while the list has rows; otherwise the search box keeps its keys.
  if (o == txtnome && e->type() == QEvent::KeyPress && lista->linhas() > 0) {
    // The arrows move through the rows from the search box: the list takes
    // them, and the focus, so that Enter then picks the row.
    auto* k = static_cast<QKeyEvent*>(e);
    switch (k->key()) {
      case Qt::Key_Up:
      case Qt::Key_Down:
      case Qt::Key_PageUp:
      case Qt::Key_PageDown: {
        const bool tinha = lista->linhaatual() >= 0;
        lista->setFocus(Qt::TabFocusReason);
        if (!tinha) {
          // The first arrow lands on the first row.
          lista->escolhe(0);
          return true;
        }
        // The key is sent again to the list, as a copy, so the list moves its current row as it
        // would for its own key press; returning true keeps the search box from handling it.
        QKeyEvent copia(k->type(), k->key(), k->modifiers(), k->text(), k->isAutoRepeat(), ushort(k->count()));
        QCoreApplication::sendEvent(lista, &copia);
        return true;
      }
      default: break;
    }
  }
  // Focus in the search box makes Buscar the default; focus in the list, or a click on it, makes
  // Selecionado the default.
  if (o == txtnome && e->type() == QEvent::FocusIn) definepadrao(cmdbuscar);
  else if (o == lista && e->type() == QEvent::FocusIn) definepadrao(cmdselecionado);
  else if (o == lista->viewport() && e->type() == QEvent::MouseButtonPress) definepadrao(cmdselecionado);
  return QWidget::eventFilter(o, e);
}

void Frmlocaliza::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
    // A focused button answers Enter itself; otherwise the default button does.
    auto* focado = qobject_cast<QPushButton*>(focusWidget());
    // For example, with the focus on Sair, Enter clicks Sair; with the focus in the search box, it
    // clicks padrao_.
    QPushButton* b = focado && focado->isEnabled() ? focado : padrao_;
    // A hidden or disabled target ignores Enter.
    if (b && b->isEnabled() && !b->isHidden()) b->click();
    return;
  }
  if (e->key() == Qt::Key_Escape) {
    // Escape only clicks Novo Cadastro when that button is shown and enabled; either way the key
    // goes no further.
    if (!cmdnovocadastro->isHidden() && cmdnovocadastro->isEnabled()) cmdnovocadastro->click();
    return;
  }
  QWidget::keyPressEvent(e);
}

void Frmlocaliza::buscar() {
  // The list is emptied before the query, so a failed or skipped search leaves it empty.
  lista->limpa();
  int opcao = 0;
  for (int i = 0; i < 5; ++i)
    if (optopcao[i]->isChecked()) opcao = i;
  const QString texto = txtnome->text();
  const int k = tipo();
  protegido([&] {
    switch (opcao) {
      case 0: carregalistaporpartedonome(texto, k); break;
      case 1: carregalistaporcodigo(texto, k); break;
      case 2: carregalistaporcodigodebarras(texto, k); break;
      case 3: carregalistaportelefone(texto, k); break;
      case 4: carregalistaporpis(texto, k); break;
    }
  });
}

void Frmlocaliza::recomeca() {
  coluna_ = -1;
  lista->limpa();
  removeterceira();
  optopcao[0]->setChecked(true);
}

void Frmlocaliza::opcoesdotipo() {
  static const char* const legendas[5] = {"Parte do &Nome", "&Código", "Código de &Barras", "&Telefone",
                                          "&Data de Nascimento"};
  for (int i = 0; i < 5; ++i) {
    optopcao[i]->setText(QString::fromUtf8(legendas[i]));
    optopcao[i]->show();
  }
  // Only the first column's title is set here; the third column belongs to each search.
  lista->modelo()->definecabecalho(0, QStringLiteral("Nome"));
}

void Frmlocaliza::removeterceira() {
  // With three or more columns the list goes back to two; with fewer it is left alone.
  if (lista->colunas() >= 3) lista->modelo()->definecolunas(2);
}

void Frmlocaliza::adicionaterceira(const QString& titulo) {
  lista->modelo()->definecolunas(3);
  lista->modelo()->definecabecalho(2, titulo);
}

int Frmlocaliza::lote() const {
  // Two screens of the list: the first read fills it, and each next one
  // comes a screen ahead of the operator, read when the list is scrolled to
  // its end.
  const int medida = lista->linhas() > 0 ? lista->sizeHintForRow(0) : 0;
  // The height of the first row, or else the font's height plus 2; never below 1, so the division
  // below never divides by zero.
  const int linha = std::max(medida > 0 ? medida : lista->fontMetrics().height() + 2, 1);
  // For example, a 300-pixel viewport with 20-pixel rows gives 2 × (15 + 1) = 32, and a 600-pixel
  // one gives 62; a batch is never smaller than 32.
  return std::max(2 * (lista->viewport()->height() / linha + 1), 32);
}

consultaslocaliza::Compara Frmlocaliza::compara() {
  // The order of the list's own sort (ordemcolacao), as the locale is now.
  auto c = std::make_shared<ordemcolacao::Comparador>();
  // Each call makes a new Comparador, which every copy of the returned function shares, so it
  // lives as long as any copy does.
  return [c](QByteArrayView a, QByteArrayView b) { return c->compara(a, b); };
}

void Frmlocaliza::preenche(consultaslocaliza::Busca busca) {
  // With no sort column, an empty Compara is passed.
  busca.ordena(coluna_, coluna_ >= 0 ? compara() : consultaslocaliza::Compara(), ordemcolacao::ordena);
  lista->preenche(std::move(busca), lote());
}

void Frmlocaliza::ordena(int coluna) {
  // Always ascending: a second click on the same header keeps the order.
  coluna_ = coluna;
  lista->ordena(coluna, compara(), ordemcolacao::ordena);
}

void Frmlocaliza::carregalistaporpartedonome(const QString& texto, int tipo) {
  removeterceira();
  // For kinds 5 and 52 the list is also emptied here, as buscar does before every search.
  if (tipo == 5 || tipo == 52) lista->limpa();
  preenche(consultaslocaliza::porpartedonome(texto, tipo));
}

void Frmlocaliza::carregalistaporcodigo(const QString& texto, int tipo) {
  removeterceira();
  preenche(consultaslocaliza::porcodigo(texto, tipo));
}

void Frmlocaliza::carregalistaporcodigodebarras(const QString& texto, int tipo) {
  // The third column's title depends on the kind: 1 barcode, 2 CPF, 5 or 52 due date. Any other
  // kind returns without a query and leaves the list as it was.
  QString titulo;
  if (tipo == 1) titulo = QStringLiteral("Barras");
  else if (tipo == 2) titulo = QStringLiteral("CPF");
  else if (tipo == 5 || tipo == 52) titulo = QStringLiteral("Vencimento");
  else return;
  removeterceira();
  adicionaterceira(titulo);
  preenche(consultaslocaliza::porcodigodebarras(texto, tipo));
}

void Frmlocaliza::carregalistaportelefone(const QString& texto, int tipo) {
  removeterceira();
  adicionaterceira(QStringLiteral("Telefone"));
  preenche(consultaslocaliza::portelefone(texto, tipo));
}

void Frmlocaliza::carregalistaporpis(const QString& texto, int tipo) {
  // Kind 1 adds its PIS column after the list is filled, kind 2 adds its birth-date column before;
  // any other kind does nothing.
  if (tipo == 1) {
    removeterceira();
    preenche(consultaslocaliza::porpis(texto, tipo));
    adicionaterceira(QStringLiteral("PIS"));
  } else if (tipo == 2) {
    removeterceira();
    adicionaterceira(QStringLiteral("Nascimento"));
    preenche(consultaslocaliza::porpis(texto, tipo));
  }
}

void Frmlocaliza::selecionado() {
  // Nothing happens without rows and a chosen row.
  if (lista->linhas() == 0 || !lista->escolhida()) return;
  protegido([this] { funcoeslocaliza::retornaregistroselecionado(tipo()); });
}

void Frmlocaliza::novocadastro() {
  QString pergunta;
  QString janela;
  const QString t = lbltipo->text();
  // The exact texts "1" and "2" are compared, not tipo(), so a text such as " 1" opens nothing.
  if (t == QLatin1String("1")) {
    pergunta = QStringLiteral("Deseja Cadastrar um Novo Veículo ?");
    janela = janelas::nomede<JanelaVeiculos>();
  } else if (t == QLatin1String("2")) {
    pergunta = QStringLiteral("Deseja Cadastrar um Novo Cliente ?");
    janela = janelas::nomede<JanelaClientes>();
  } else {
    return;
  }
  if (plataforma().pergunta(pergunta, Botoes::SimNao, Icone::Pergunta) != Resposta::Sim) return;
  // Registering there is the work of that window's menu.
  if (!consultas::acesso().permite(janela)) return;
  bool aberta = false;
  // protegido gives false on a failure; the search window closes only when the target window was
  // created and shown.
  if (!protegido([&] {
        QWidget* w = janelas::instancia(janela);
        if (!w) return;
        janelas::mostra(w);
        w->setFocus();
        aberta = true;
      }) ||
      !aberta)
    return;
  janelas::fecha(QStringLiteral("frmlocaliza"));
}

Frmlocaliza* frmlocaliza() { return janelas::instancia<Frmlocaliza>(QStringLiteral("frmlocaliza")); }
