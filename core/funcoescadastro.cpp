/*
 * Shared helpers for the record windows: a coloured status caption per editing mode, walks over a
 * window's own child controls that clear, lock, unlock or show and hide them, combo boxes and
 * length-limited boxes that keep the value the record really holds, phone formatting, code-list
 * lookups, the decision of whether a save is a new record, a lazily read proposed code, frame
 * centring, and an eleven-slot toolbar. Keys F1 to F8 reach a window through RoteadorTeclas, which
 * ligateclasatalho installs once on the application, or through FiltroTeclas. Both hand them to
 * teclasatalho. It triggers the toolbar action of the same slot, so a key and a click run the same
 * routine through the same permission check in acionabarra.
 */
#include "core/protegido.h"
#include "core/funcoescadastro.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <cmath>

#include "core/banco.h"
#include "core/consultas.h"
#include "core/datas.h"
#include "core/encriptar.h"
#include "core/funcoeslocaliza.h"
#include "core/gerais.h"
#include "core/janelas.h"
#include "core/plataforma.h"

namespace funcoesgerais {

namespace {

// Background and text colour pair for the status label.
struct Cores {
  QColor fundo;
  QColor texto;
};

// Any mode other than the three listed, ExcluindoRegistro included, falls to the default red pair.
Cores coresstatus(int modo) {
  switch (modo) {
    case NovoRegistro: return {QColor(192, 255, 192), QColor(0, 128, 0)};
    case SomenteLeitura: return {QColor(192, 192, 255), QColor(0, 0, 128)};
    case ModificandoRegistro: return {QColor(255, 255, 192), QColor(0, 192, 0)};
    default: return {QColor(255, 192, 192), QColor(192, 0, 0)};
  }
}

// Qt names its own helper widgets with a "qt_" prefix; they are left out so the walks touch only
// the window's own controls.
bool interno(const QWidget* w) { return w->objectName().startsWith(QLatin1String("qt_")); }

void varre(QWidget* form, const std::function<void(QWidget*)>& acao) {
  const QList<QWidget*> lista = controles(form);
  // Starts at 1, so the first control that controles returns is never passed to acao.
  for (int i = 1; i < lista.size(); ++i) acao(lista.at(i));
}

// Only line edits and plain text boxes have a read-only state here; any other widget is left as it
// is.
void defineleitura(QWidget* w, bool somenteleitura) {
  if (auto* l = qobject_cast<QLineEdit*>(w)) l->setReadOnly(somenteleitura);
  else if (auto* p = qobject_cast<QPlainTextEdit*>(w)) p->setReadOnly(somenteleitura);
}

// Tries the Brazilian format first ("1.234,5" gives 1234.5), then the C format ("1234.5"); text
// neither accepts, empty text included, gives 0.
double numero(const QString& texto) {
  const QString t = texto.trimmed();
  bool ok = false;
  double v = QLocale(QLocale::Portuguese, QLocale::Brazil).toDouble(t, &ok);
  if (!ok) v = QLocale::c().toDouble(t, &ok);
  return ok ? v : 0.0;
}

// The sizes arrive in units escala times smaller than a pixel and the frame is measured in them,
// then the position is converted back. With escala 15, largura 9000 and a 400-pixel frame: 4500 -
// 3000 = 1500, and 1500 / 15 = 100 pixels.
void centraliza(QWidget* form, const QString& nome, double largura, double altura, double escala) {
  if (!form) return;
  QWidget* frame = form->findChild<QWidget*>(nome);
  if (!frame) return;
  const int esquerda = posicaocentralizada(largura, frame->width() * escala);
  const int topo = posicaocentralizada(altura, frame->height() * escala);
  frame->move(int(std::floor(esquerda / escala)), int(std::floor(topo / escala)));
}

// A registration window: one that hands its keys to the router, or one that
// offers the record routines with the standard toolbar.
bool ehjanelacadastro(QWidget* w) {
  if (!w) return false;
  if (w->property("teclasatalho").toBool()) return true;
  // The toolbar must carry the object name criabarraferramentas gives it.
  return qobject_cast<JanelaCadastro*>(w) && w->findChild<QToolBar*>(QStringLiteral("Barraferramentas"));
}

// The registration window that is active now: the active window of the main
// window's work area, or the active top-level window.
QWidget* janelacadastroativa() {
  // A child window active in the work area wins over whatever top-level window is active.
  if (QMdiArea* area = janelas::areamdi())
    if (QMdiSubWindow* sub = area->activeSubWindow())
      if (ehjanelacadastro(sub->widget())) return sub->widget();
  QWidget* w = QApplication::activeWindow();
  return ehjanelacadastro(w) ? w : nullptr;
}

// The registration window whose keys these are: the one around the control
// that received them, else the active window of the work area when the key
// reached the main window outside any child window (the focus left on the
// main window after a save, say).
QWidget* janeladasteclas(QWidget* w) {
  // Climbs only up to the first top-level window, so a key typed in a separate dialog is never
  // given to the window behind it.
  for (QWidget* p = w; p; p = p->parentWidget()) {
    if (ehjanelacadastro(p)) return p;
    if (p->isWindow()) break;
  }
  QMdiArea* area = janelas::areamdi();
  // The work-area fallback applies only when the control sits in the same top-level window as the
  // work area.
  if (!w || !area || area->window() != w->window()) return nullptr;
  QMdiSubWindow* sub = area->activeSubWindow();
  return sub && ehjanelacadastro(sub->widget()) ? sub->widget() : nullptr;
}

// F8: the window closes without its exit question.
void fechasempergunta(QWidget* form) {
  const QString nome = form->objectName();
  // A window kept in the registry under its name is closed through the registry; any other closes
  // directly.
  if (janelas::existente(nome) == form) janelas::fecha(nome);
  else form->close();
}

// The toolbar button of the active registration window, as a click on it.
void acionaativa(int botao) {
  QWidget* form = janelacadastroativa();
  if (!form) return;
  // Slot 11 (Sair) closes the window directly instead of triggering its action.
  if (botao == 11) {
    fechasempergunta(form);
    return;
  }
  QAction* b = botaobarra(form, botao);
  // A disabled action means the routine is not offered in the window's current state, so nothing
  // runs.
  if (b && b->isEnabled()) protegido([b] { b->trigger(); });
}

// One filter for the whole program: F1 to F8 belong to the registration
// window they were typed in, in every state and whatever control has the
// focus, before any control or the main menu's shortcuts see them.
class RoteadorTeclas : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* o, QEvent* e) override {
    // ShortcutOverride comes before the key press whenever a shortcut could match, so both events
    // must be taken to keep the key from a menu shortcut.
    if (e->type() != QEvent::KeyPress && e->type() != QEvent::ShortcutOverride) return false;
    const int k = static_cast<QKeyEvent*>(e)->key();
    if (k < Qt::Key_F1 || k > Qt::Key_F8) return false;
    auto* w = qobject_cast<QWidget*>(o);
    // An open popup keeps its keys; a key taken here goes no further.
    if (!w || QApplication::activePopupWidget()) return false;
    QWidget* form = janeladasteclas(w);
    // A key typed outside any registration window passes on untouched.
    if (!form) return false;
    if (e->type() == QEvent::ShortcutOverride) {
      // Accepted here, the key comes back as a key press instead of firing
      // the shortcut of the window around.
      e->accept();
      return true;
    }
    teclasatalho(form, k);
    return true;
  }
};

// Selects the whole text of a box as it takes the focus.
class FiltroSelecao : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::FocusIn) {
      // After the click that gave the focus, or the click would undo the selection.
      QPointer<QObject> alvo(o);
      // Deferred to the event loop; the QPointer drops the work when the box is destroyed first.
      QTimer::singleShot(0, this, [alvo] {
        // Only when the box still holds the focus once the click is over.
        if (alvo && QApplication::focusWidget() == alvo) selecionatexto();
      });
    }
    return false;
  }
};

// Per-window variant of the router: handles only keys sent to the window itself or to a control
// inside it. form_ is a QPointer, so the filter does nothing once the window is gone.
class FiltroTeclas : public QObject {
 public:
  explicit FiltroTeclas(QWidget* form) : QObject(form), form_(form) {}
  bool eventFilter(QObject* o, QEvent* e) override {
    if ((e->type() != QEvent::KeyPress && e->type() != QEvent::ShortcutOverride) || !form_) return false;
    auto* w = qobject_cast<QWidget*>(o);
    if (!w || (w != form_ && !form_->isAncestorOf(w))) return false;
    const int k = static_cast<QKeyEvent*>(e)->key();
    if (k < Qt::Key_F1 || k > Qt::Key_F8) return false;
    if (e->type() == QEvent::ShortcutOverride) {
      // The main menu carries some of these keys as shortcuts; inside this
      // window the keys are the window's, so the shortcut must not fire.
      e->accept();
      return true;
    }
    teclasatalho(form_, k);
    return true;
  }

 private:
  QPointer<QWidget> form_;
};

// Runs acao each time the window becomes active: as a top-level window through WindowActivate, or
// inside the work area through its sub-window's state change.
class FiltroAtivacao : public QObject {
 public:
  FiltroAtivacao(QWidget* form, std::function<void()> acao) : QObject(form), form_(form), acao_(std::move(acao)) {
    ligasub();
  }
  bool eventFilter(QObject*, QEvent* e) override {
    // Inside the work area the form is not a window itself; the sub-window connection covers that
    // case.
    if (e->type() == QEvent::WindowActivate && form_ && form_->isWindow()) acao_();
    else if (e->type() == QEvent::ParentChange) ligasub();
    return false;
  }

 private:
  void ligasub() {
    auto* sub = form_ ? qobject_cast<QMdiSubWindow*>(form_->parentWidget()) : nullptr;
    // The same sub-window is never connected twice, which would run acao twice per activation.
    if (!sub || sub == sub_) return;
    sub_ = sub;
    connect(sub, &QMdiSubWindow::windowStateChanged, this, [this](Qt::WindowStates antes, Qt::WindowStates agora) {
      // Only the change from inactive to active counts, not every other state change.
      if (!(antes & Qt::WindowActive) && (agora & Qt::WindowActive)) acao_();
    });
  }

  QPointer<QWidget> form_;
  QPointer<QMdiSubWindow> sub_;
  std::function<void()> acao_;
};

}  // namespace

// statusregistro reads these captions back, so callers test the mode by comparing captions.
QString legendastatus(int modo) {
  switch (modo) {
    case NovoRegistro: return QStringLiteral("Novo Registro");
    case SomenteLeitura: return QStringLiteral("Somente Leitura");
    case ModificandoRegistro: return QStringLiteral("Modificando Registro");
    case ExcluindoRegistro: return QStringLiteral("Excluindo Registro");
    default: return {};
  }
}

void definestatusregistro(QWidget* form, int modo) {
  // Out-of-range modes and a missing form are ignored, and the label must be named "lblstatus".
  if (modo < NovoRegistro || modo > ExcluindoRegistro || !form) return;
  auto* l = form->findChild<QLabel*>(QStringLiteral("lblstatus"));
  if (!l) return;
  l->setText(legendastatus(modo));
  const Cores c = coresstatus(modo);
  QPalette p = l->palette();
  p.setColor(QPalette::Window, c.fundo);
  p.setColor(QPalette::WindowText, c.texto);
  // Without auto-fill a QLabel does not paint its Window colour, and the background would not
  // change.
  l->setAutoFillBackground(true);
  l->setPalette(p);
}

QString statusregistro(QWidget* form) {
  auto* l = form ? form->findChild<QLabel*>(QStringLiteral("lblstatus")) : nullptr;
  return l ? l->text() : QString();
}

// Takes every descendant at any depth, not just direct children.
QList<QWidget*> controles(QWidget* form) {
  QList<QWidget*> lista;
  if (!form) return lista;
  for (QWidget* w : form->findChildren<QWidget*>())
    if (!interno(w)) lista << w;
  return lista;
}

// Plain text boxes always count. A line edit counts only when it is not internal, not the editor
// inside a combo or spin box, and carries neither an input mask nor the "mascara" property, so
// masked boxes are never cleared, locked or selected by these helpers.
bool ehcaixadetexto(const QWidget* w) {
  if (!w) return false;
  if (qobject_cast<const QPlainTextEdit*>(w)) return true;
  auto* l = qobject_cast<const QLineEdit*>(w);
  if (!l || interno(l)) return false;
  QObject* pai = l->parent();
  if (qobject_cast<QComboBox*>(pai) || qobject_cast<QAbstractSpinBox*>(pai)) return false;
  return l->inputMask().isEmpty() && !l->property("mascara").toBool();
}

bool ehframe(const QWidget* w) { return qobject_cast<const QGroupBox*>(w) != nullptr; }

namespace {

// Property in which TextosInteiros keeps a box's whole text together with the text it was cut to.
const char* const kTextoInteiro = "textointeiro";

}  // namespace

void limpatextos(QWidget* form) {
  varre(form, [](QWidget* w) {
    if (!ehcaixadetexto(w)) return;
    if (auto* l = qobject_cast<QLineEdit*>(w)) {
      l->setText(QString());
      // The stored pair is dropped too, or texto() could return the previous record's whole text.
      l->setProperty(kTextoInteiro, QVariant());
    } else if (auto* p = qobject_cast<QPlainTextEdit*>(w)) p->setPlainText(QString());
  });
}

void bloqueiatextos(QWidget* form) {
  varre(form, [](QWidget* w) {
    if (ehcaixadetexto(w)) defineleitura(w, true);
  });
}

void desbloqueiatextos(QWidget* form) {
  varre(form, [](QWidget* w) {
    if (ehcaixadetexto(w)) defineleitura(w, false);
  });
}

void desbloqueiaparamodificar(QWidget* form) {
  desbloqueiatextos(form);
  // txtcodigo stays read-only while every other text box unlocks.
  if (auto* c = form ? form->findChild<QLineEdit*>(QStringLiteral("txtcodigo")) : nullptr) c->setReadOnly(true);
}

void mostraescolha(QComboBox* caixa, const QString& valor, const QString& registro) {
  int i = caixa->findText(valor);
  // When the value is blank and not found, the first item whose text is blank is taken; the loop
  // stops at the first match.
  for (int j = 0; i < 0 && valor.trimmed().isEmpty() && j < caixa->count(); ++j)
    if (caixa->itemText(j).trimmed().isEmpty()) i = j;
  mostraescolha(caixa, i, valor, registro);
}

void mostraescolha(QComboBox* caixa, int entrada, const QString& valor, const QString& registro) {
  caixa->setCurrentIndex(entrada);
  // Index -1 leaves nothing chosen; an editable box then shows the value as its edit text.
  if (caixa->currentIndex() < 0 && caixa->isEditable()) caixa->setEditText(valor);
  // The value is remembered with the record it belongs to, so escolha can return it while nothing
  // is chosen.
  caixa->setProperty("escolhaguardada", QStringList{registro, valor});
}

// Answers only for a non-editable box with nothing chosen and a value remembered for this same
// record. With {"12", "X"} stored, asking for record "13" gives nullopt.
std::optional<QString> escolhaguardada(const QComboBox* caixa, const QString& registro) {
  if (caixa->currentIndex() >= 0 || caixa->isEditable()) return std::nullopt;
  const QStringList guardada = caixa->property("escolhaguardada").toStringList();
  if (guardada.size() != 2 || guardada[0] != registro) return std::nullopt;
  return guardada[1];
}

QString escolha(const QComboBox* caixa, const QString& registro) {
  if (caixa->currentIndex() >= 0 || caixa->isEditable()) return caixa->currentText();
  // Nothing chosen since the record was shown: the value it has, unchanged.
  return escolhaguardada(caixa, registro).value_or(QString());
}

// While alive, the length limits of the window's line edits are lifted, so text set into them
// keeps its whole length.
TextosInteiros::TextosInteiros(QWidget* form) : TextosInteiros(form->findChildren<QLineEdit*>()) {}

TextosInteiros::TextosInteiros(const QList<QLineEdit*>& caixas) {
  for (QLineEdit* l : caixas) {
    // A masked box's length is its mask's; a box inside a list box is not a record's.
    if (!l->inputMask().isEmpty() || l->maxLength() >= 32767 || qobject_cast<QComboBox*>(l->parentWidget())) continue;
    maximos_.append({l, l->maxLength()});
    l->setProperty(kTextoInteiro, QVariant());
    l->setMaxLength(32767);
  }
}

TextosInteiros::~TextosInteiros() {
  for (const auto& [l, maximo] : maximos_) {
    const QString inteiro = l->text();
    {
      // The handlers saw the whole text while the record was shown.
      const QSignalBlocker bloqueio(l);
      l->setMaxLength(maximo);
    }
    // The pair is stored only when the restored limit actually cut the text.
    if (l->text() != inteiro) l->setProperty(kTextoInteiro, QStringList{inteiro, l->text()});
  }
}

// While the box shows exactly the cut text, the whole text is returned. With "ABCDEFG" cut to
// "ABCDE" the answer is "ABCDEFG"; once the operator edits the box, its own text wins.
QString texto(const QLineEdit* caixa) {
  const QStringList guardado = caixa->property(kTextoInteiro).toStringList();
  if (guardado.size() == 2 && caixa->text() == guardado[1]) return guardado[0];
  return caixa->text();
}

// Keeps at most 11 digits. "11987654321" gives "(11) 98765-4321", "1133334444" gives "(11)
// 3333-4444", "119" gives "(11) 9" and "1" gives "(1".
QString formatacelular(const QString& texto) {
  QString d;
  for (const QChar c : texto)
    if (c.isDigit() && d.size() < 11) d += c;
  if (d.size() <= 2) return d.isEmpty() ? QString() : QStringLiteral("(") + d;
  const QString ddd = QStringLiteral("(") + d.left(2) + QStringLiteral(") ");
  const QString numero = d.mid(2);
  if (numero.size() <= 4) return ddd + numero;
  // A nine-digit number splits 5 + 4; shorter ones split after four digits.
  const int antes = numero.size() == 9 ? 5 : 4;
  return ddd + numero.left(antes) + QLatin1Char('-') + numero.mid(antes);
}

void ligacelular(QLineEdit* caixa) {
  if (!caixa) return;
  // The mask is removed because the formatting is done here instead.
  caixa->setInputMask(QString());
  // textEdited fires only for the operator's edits, not for setText, so the rewrite below does not
  // call itself again.
  QObject::connect(caixa, &QLineEdit::textEdited, caixa, [caixa](const QString& t) {
    const QString f = formatacelular(t);
    if (f == t) return;
    caixa->setText(f);
    caixa->setCursorPosition(f.size());
  });
}

void escondeframes(QWidget* form) {
  varre(form, [](QWidget* w) {
    if (ehframe(w)) w->setVisible(false);
  });
}

// Same as escondeframes.
void ocultaframes(QWidget* form) { escondeframes(form); }

void mostraframes(QWidget* form) {
  varre(form, [](QWidget* w) {
    if (ehframe(w)) w->setVisible(true);
  });
}

namespace {

QListWidget* listadecodigos(QWidget* form, const QString& lista) {
  return form ? form->findChild<QListWidget*>(lista) : nullptr;
}

}  // namespace

void carregalistadecodigos(QWidget* form, const QStringList& codigos, const QString& lista) {
  auto* l = listadecodigos(form, lista);
  if (!l) return;
  l->clear();
  l->addItems(codigos);
  // No row is selected after loading.
  l->setCurrentRow(-1);
}

bool codigonalista(QWidget* form, const QString& codigo, const QString& lista) {
  auto* l = listadecodigos(form, lista);
  if (!l) return false;
  for (int i = 0; i < l->count(); ++i)
    if (l->item(i)->text() == codigo) return true;
  return false;
}

// Empty code: no record. The code of the loaded record: a record, without asking the table. A new
// record keeping the proposed code: no record. Any other code is looked up through natabela, and a
// missing natabela means none. With nothing loaded and "8" proposed, "8" gives false and "5" gives
// natabela("5").
bool registroexiste(const QString& codigo, const std::optional<QString>& carregado, const QString& proposto,
                    const std::function<bool(const QString&)>& natabela) {
  if (codigo.isEmpty()) return false;
  if (carregado && *carregado == codigo) return true;
  if (!carregado && codigo == proposto) return false;
  return natabela && natabela(codigo);
}

Salvamento salvamento(const QString& codigo, const std::optional<QString>& carregado, const QString& proposto,
                      const std::function<bool(const QString&)>& natabela) {
  Salvamento s;
  s.existe = registroexiste(codigo, carregado, proposto, natabela);
  s.pedido.codigo = codigo;
  // True only for a new record that kept the code the window proposed.
  s.pedido.proposta = !carregado && !codigo.isEmpty() && codigo == proposto;
  return s;
}

CodigoProposto::CodigoProposto(std::function<QString()> le) : le_(std::move(le)) {}

// Only an ErroBanco of type Ocupada is absorbed: the box is emptied, the read is owed to the save,
// and the operator is told. Any other error propagates.
QString CodigoProposto::propoe(QLineEdit* caixa) {
  codigo_.clear();
  devendo_ = false;
  try {
    codigo_ = le_();
  } catch (const ErroBanco& e) {
    if (e.tipo() != ErroBanco::Tipo::Ocupada) throw;
    devendo_ = true;
    caixa->clear();
    plataforma().mensagem(
        e.texto() +
            QStringLiteral("\nNão foi possível ler o código do novo registro; ele será lido novamente ao salvar."),
        Icone::Critico);
    return QString();
  }
  caixa->setText(codigo_);
  return codigo_;
}

void CodigoProposto::cobra(QLineEdit* caixa, bool novo) {
  // The owed read is made only for a new record whose code box is still blank. If le_ throws,
  // devendo_ stays set and the error reaches the save.
  if (!devendo_ || !novo || !caixa->text().trimmed().isEmpty()) return;
  codigo_ = le_();
  devendo_ = false;
  caixa->setText(codigo_);
}

// Adopts a code from outside and cancels any owed read.
void CodigoProposto::define(const QString& codigo) {
  codigo_ = codigo;
  devendo_ = false;
}

// Half the difference, rounded down, and negative when the item is larger than the space. Total
// 800 and size 300 give 250; total 300 and size 301 give -1.
int posicaocentralizada(double total, double tamanho) {
  return int(std::floor(total / 2.0 - tamanho / 2.0));
}

// Text sizes are read as numbers in units fifteen times smaller than a pixel.
void centralizaframe(QWidget* form, const QString& largura, const QString& altura) {
  centraliza(form, QStringLiteral("Frameprincipal"), numero(largura), numero(altura), 15.0);
}

void centralizaframe2(QWidget* form, const QString& largura, const QString& altura) {
  centraliza(form, QStringLiteral("frameprincipal2"), numero(largura), numero(altura), 15.0);
}

// Integer sizes are already in pixels.
void centralizaframe(QWidget* form, int largura, int altura) {
  centraliza(form, QStringLiteral("Frameprincipal"), largura, altura, 1.0);
}

void centralizaframe2(QWidget* form, int largura, int altura) {
  centraliza(form, QStringLiteral("frameprincipal2"), largura, altura, 1.0);
}

void selecionatexto() {
  QWidget* w = QApplication::focusWidget();
  if (!ehcaixadetexto(w)) return;
  if (auto* l = qobject_cast<QLineEdit*>(w)) l->setSelection(0, int(l->text().size()));
  else if (auto* p = qobject_cast<QPlainTextEdit*>(w)) p->selectAll();
}

void ligaselecionatexto(QWidget* form) {
  if (!form) return;
  // A single filter object, owned by the form, serves every box.
  auto* filtro = new FiltroSelecao(form);
  for (QWidget* w : controles(form)) {
    if (!ehcaixadetexto(w)) continue;
    w->installEventFilter(filtro);
    // What is typed or pasted into a single-line box stays on one line, as
    // the record stores and prints it.
    if (auto* l = qobject_cast<QLineEdit*>(w))
      QObject::connect(l, &QLineEdit::textEdited, l, [l](const QString& t) {
        // Only text that holds control characters is rewritten.
        if (!temcontrole(t)) return;
        // The cursor goes after the converted form of the text that stood before it, so it stays
        // at the same typed character.
        const int cursor = int(umalinha(t.left(l->cursorPosition())).size());
        l->setText(umalinha(t));
        l->setCursorPosition(cursor);
      });
  }
}

// Slot numbers follow criabarraferramentas: 1 Novo, 3 Voltar, 4 Avançar, 5 Localizar, 7 Salvar, 8
// Excluir, 9 Modificar, 11 Sair. Any other number runs nothing.
void acionabarra(JanelaCadastro& janela, int botao, const QString& codigo, const std::function<void()>& localizar,
                 const std::function<void()>& sair) {
  // Asked at each press, so that a window opened under one operator, or
  // reached from another window, never works with rights the operator at
  // the counter now does not hold. Leaving asks nothing.
  if (botao != 11) {
    auto* w = dynamic_cast<QWidget*>(&janela);
    if (w && !consultas::acesso().permite(w->objectName())) return;
  }
  protegido([&] {
    switch (botao) {
      case 1: janela.novoregistro(); break;
      case 3: janela.registroanterior(); break;
      case 4: janela.proximoregistro(); break;
      case 5: localizar(); break;
      case 7: janela.salvaregistro(); break;
      case 8: janela.excluiregistro(codigo); break;
      case 9: janela.modificaregistro(); break;
      case 11: sair(); break;
      default: break;
    }
  });
}

QToolBar* criabarraferramentas(QWidget* form, std::function<void(int)> aoclicar) {
  auto* barra = new QToolBar(form);
  barra->setObjectName(QStringLiteral("Barraferramentas"));
  barra->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  // Small icons: the bar takes little of the height a counter screen has.
  barra->setIconSize(QSize(20, 20));
  barra->setMovable(false);
  struct Botao {
    const char* texto;
    QStyle::StandardPixmap icone;
  };
  // Position in this array, from 1 and counting separators, is the slot number, so slots 2, 6 and
  // 10 are separators.
  const Botao botoes[] = {
      {"Novo (F1)", QStyle::SP_FileIcon},
      {nullptr, QStyle::SP_CustomBase},
      {"Voltar (F2)", QStyle::SP_ArrowBack},
      {"Avançar (F3)", QStyle::SP_ArrowForward},
      {"Localizar(F4)", QStyle::SP_FileDialogContentsView},
      {nullptr, QStyle::SP_CustomBase},
      {"Salvar (F5)", QStyle::SP_DialogSaveButton},
      {"Excluir (F6)", QStyle::SP_TrashIcon},
      {"Modificar (F7)", QStyle::SP_FileDialogDetailedView},
      {nullptr, QStyle::SP_CustomBase},
      {"Sair (F8)", QStyle::SP_DialogCloseButton},
  };
  int n = 0;
  for (const Botao& b : botoes) {
    ++n;
    QAction* a = nullptr;
    if (b.texto) {
      const QString texto = QString::fromUtf8(b.texto);
      a = barra->addAction(barra->style()->standardIcon(b.icone), texto);
      a->setToolTip(texto);
    } else {
      a = barra->addSeparator();
    }
    // Every action, separators included, gets a numbered object name.
    a->setObjectName(QStringLiteral("Barraferramentas_%1").arg(n));
  }
  // Every button in sight: the window is never narrower than the bar.
  barra->setMinimumWidth(barra->sizeHint().width());
  if (aoclicar) {
    QObject::connect(barra, &QToolBar::actionTriggered, barra, [barra, aoclicar](QAction* a) {
      // The action's index plus one is its slot number, the numbering botaobarra uses.
      const int i = int(barra->actions().indexOf(a));
      if (i >= 0) aoclicar(i + 1);
    });
  }
  return barra;
}

QAction* botaobarra(QWidget* form, int n) {
  auto* barra = form ? form->findChild<QToolBar*>(QStringLiteral("Barraferramentas")) : nullptr;
  // Slots start at 1; a number past the last action gives nullptr.
  if (!barra || n < 1) return nullptr;
  const QList<QAction*> acoes = barra->actions();
  return n <= acoes.size() ? acoes.at(n - 1) : nullptr;
}

void aoativar(QWidget* form, std::function<void()> acao) {
  if (!form || !acao) return;
  // The filter is a child of the form and goes with it.
  form->installEventFilter(new FiltroAtivacao(form, std::move(acao)));
}

void teclasatalho(QWidget* form, int tecla) {
  int n = 0;
  // Both 112 to 119 and Qt's F1 to F8 key codes give 1 to 8; any other key is ignored.
  if (tecla >= 112 && tecla <= 119) n = tecla - 111;
  else if (tecla >= Qt::Key_F1 && tecla <= Qt::Key_F8) n = tecla - Qt::Key_F1 + 1;
  if (n == 0 || !form) return;
  if (n == 8) {
    fechasempergunta(form);
    return;
  }
  // F1 to F7 map to slots 1, 3, 4, 5, 7, 8 and 9. Qt::Key_F5 gives 5, then slot 7, Salvar.
  static const int botoes[] = {1, 3, 4, 5, 7, 8, 9};
  QAction* b = botaobarra(form, botoes[n - 1]);
  if (!b || !b->isEnabled()) return;
  // A bar the window has put away offers nothing, to the keys either.
  auto* barra = form->findChild<QToolBar*>(QStringLiteral("Barraferramentas"));
  // isVisibleTo reports whether the window has hidden the bar, wherever the window itself stands.
  if (barra && !barra->isVisibleTo(form)) return;
  // The key is the button: the same routine, asking the same permission.
  protegido([b] { b->trigger(); });
}

void instalaroteador() {
  // Static, so one router serves the whole application; if it is destroyed, the next call installs
  // a new one.
  static QPointer<RoteadorTeclas> roteador;
  QCoreApplication* app = QCoreApplication::instance();
  if (roteador || !app) return;
  roteador = new RoteadorTeclas(app);
  app->installEventFilter(roteador);
}

void ligateclasatalho(QWidget* form) {
  if (!form) return;
  // The property alone makes ehjanelacadastro accept the window, toolbar or not.
  form->setProperty("teclasatalho", true);
  instalaroteador();
}

// Each acts on whichever registration window is active, as a click on that slot.
void barranovo() { acionaativa(1); }
void barraanterior() { acionaativa(3); }
void barraproximo() { acionaativa(4); }
void barralocalizar() { acionaativa(5); }
void barrasalvar() { acionaativa(7); }
void barraexcluir() { acionaativa(8); }
void barraalterar() { acionaativa(9); }
void barrasair() { acionaativa(11); }

}  // namespace funcoesgerais
