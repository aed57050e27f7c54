#pragma once
// How every registration window shows and changes a record: the mode label,
// the toolbar with its fixed button positions, the keys F1 to F8, the text
// boxes cleared, locked and unlocked together, the frames hidden and shown
// together, the hidden list of codes, the code of a new record and the main
// frame kept in the middle.
//
// Every routine takes the window and finds its controls by objectName:
//   lblstatus         QLabel       the mode label
//   Barraferramentas  QToolBar     buttons numbered from 1 (separators count),
//                                  made by criabarraferramentas
//   listadecodigos    QListWidget  the hidden code list
//   Frameprincipal    QWidget      the frame that holds the window's content
//   frameprincipal2   QWidget      the main window's second frame
//   txtcodigo         QLineEdit    the code of the shown record
//
// The controls collection is the window's child widgets in the order in
// which the window creates them (findChildren order, Qt's own helpers left
// out). The sweeps never touch its first control: create Frameprincipal
// first, as a direct child of the window.
//
// A "text box" is a plain QLineEdit (no input mask and no dynamic property
// "mascara" set to true: those are masked-edit boxes) or a QPlainTextEdit
// (several lines). Combo boxes, spin and date boxes, list views, labels
// and QTextEdit (the rich-text box) are never text boxes. A "frame" is a
// QGroupBox.
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "core/cadastro.h"

class QAction;
class QComboBox;
class QLineEdit;
class QToolBar;
class QWidget;

class JanelaCadastro;

namespace funcoesgerais {

// Record modes: the caption of lblstatus is the window's state.
enum ModoRegistro { NovoRegistro = 0, SomenteLeitura = 1, ModificandoRegistro = 2, ExcluindoRegistro = 3 };
// "Novo Registro", "Somente Leitura", "Modificando Registro",
// "Excluindo Registro"; "" for any other mode.
QString legendastatus(int modo);
// Caption and colours of lblstatus; a mode outside 0 to 3 changes nothing.
void definestatusregistro(QWidget* form, int modo);
// The caption of lblstatus ("" when the window has none).
QString statusregistro(QWidget* form);

// The controls collection; position 0 is the window's first control.
QList<QWidget*> controles(QWidget* form);
bool ehcaixadetexto(const QWidget* w);
bool ehframe(const QWidget* w);

// The sweeps, over positions 1 to count - 1 of the controls collection.
void limpatextos(QWidget* form);        // every text box emptied
void bloqueiatextos(QWidget* form);     // every text box read-only
void desbloqueiatextos(QWidget* form);  // every text box editable
// The modify command: every text box editable but the code box txtcodigo,
// which names the row the save rewrites and so stays read-only.
void desbloqueiaparamodificar(QWidget* form);

// A list box showing a stored record's value: the entry that holds it, or no
// choice when the value is empty or no longer listed (the blank entry of a
// list that has one, else no entry; an editable box shows the value as its
// text). The value stays with the box for the record of that code, so that a
// save of that record without a new choice writes what was stored.
void mostraescolha(QComboBox* caixa, const QString& valor, const QString& registro);
// The same for a box whose entries are not the stored values: entrada is the
// entry found for the value (-1: none).
void mostraescolha(QComboBox* caixa, int entrada, const QString& valor, const QString& registro);
// What a save of the record of that code takes from the box: the entry
// chosen (an editable box's text), or with no choice the value it showed.
QString escolha(const QComboBox* caixa, const QString& registro);
// The stored value a box showed for the record of that code while nothing is
// chosen in it; none once an entry is chosen or for another record.
std::optional<QString> escolhaguardada(const QComboBox* caixa, const QString& registro);

// Stored texts longer than their boxes (older data, another tool): a box
// cuts a text at its maximum length, and a save that did not edit the box
// must write the text as stored, not its cut. Made while a record is shown:
// meanwhile every plain text box of form takes a text of any length; at the
// end each takes its maximum back, and a box whose text it cut keeps the
// whole text for texto(). Clearing the boxes (limpatextos) forgets it.
class TextosInteiros {
 public:
  explicit TextosInteiros(QWidget* form);
  // The same for those boxes only, for a write into them while the rest of
  // the window keeps what it shows.
  explicit TextosInteiros(const QList<QLineEdit*>& caixas);
  ~TextosInteiros();
  TextosInteiros(const TextosInteiros&) = delete;
  TextosInteiros& operator=(const TextosInteiros&) = delete;

 private:
  QList<QPair<QLineEdit*, int>> maximos_;
};
// What a save takes from a text box: the whole stored text while the box
// still shows the cut it was shown with, else the box's text.
QString texto(const QLineEdit* caixa);

// A mobile-phone box: the digits typed, up to eleven, shown as "(99)
// 9999-9999" with eight digits after the area code, as such numbers have
// always been stored, or as "(99) 99999-9999" with nine.
QString formatacelular(const QString& texto);
// Makes caixa format what the operator types with formatacelular. The box
// keeps no input mask, so a stored number shows as it was stored.
void ligacelular(QLineEdit* caixa);
void escondeframes(QWidget* form);      // every frame hidden
void ocultaframes(QWidget* form);       // the same, under the fingerprint window's name
void mostraframes(QWidget* form);       // every frame shown

// Fills the code list (lista names it; the operator window's is
// Listacodigosfuncionarios) with codigos in their order, no item selected.
// The codes of a table come from codigosdatabela (core/codigos.h). Only the
// operator window's record steps walk such a list; no save decides by it.
void carregalistadecodigos(QWidget* form, const QStringList& codigos,
                           const QString& lista = QStringLiteral("listadecodigos"));
// True when an item of the code list equals codigo exactly.
bool codigonalista(QWidget* form, const QString& codigo,
                   const QString& lista = QStringLiteral("listadecodigos"));

// Whether a save of the record a registration window shows changes a stored
// row (true) or adds one (false), so that every window decides it alike:
//   codigo     the code the save acts on (the window's code box, whole);
//   carregado  the code of the stored record the window shows, as it loaded
//              it; none while it shows a new record;
//   proposto   the code the window proposed for its new record;
//   natabela   one read of a code in the window's table.
// The record the window loaded is a stored one, also when another counter
// removed it since (the change then finds that out and says so); an empty
// code is none; the code the window proposed is a new record's (when another
// counter took it meanwhile, the insert moves the record on: see
// salvamento). Any other code (typed over the proposal, or set while no
// record of that code is loaded) is read in the table. Never decided by the
// hidden list of codes: another counter adds rows it does not hold. The mode
// label then chooses between a change and "Esse registro já foi salvo".
bool registroexiste(const QString& codigo, const std::optional<QString>& carregado, const QString& proposto,
                    const std::function<bool(const QString& codigo)>& natabela);

// What a registration window's save acts on, alike in every window, from
// the same four as registroexiste: whether it changes a stored row (existe),
// and else the code its new record asks the insert for. While the window
// shows a new record (nothing carregado) whose code box still holds its own
// proposal, the code is a proposal: the insert takes it when free and, when
// another counter stored a row under it meanwhile, the next free code
// instead (cadastro::escolhecodigo, decided under the insert's write lock,
// after every question of the save). A code the operator typed is his
// choice, refused when taken.
struct Salvamento {
  bool existe = false;
  cadastro::CodigoPedido pedido;
  // Whether a new record stored under gravado went under another code than
  // its box asked for: the window then shows it under that code, told with
  // cadastro::textocodigotomado.
  bool trocado(const QString& gravado) const { return !gravado.isEmpty() && gravado != pedido.codigo; }
};
Salvamento salvamento(const QString& codigo, const std::optional<QString>& carregado, const QString& proposto,
                      const std::function<bool(const QString& codigo)>& natabela);

// The code a registration window proposes for its new record (le: the
// table's next code), read when the window shows a new record and written
// into its code box; the proposal its saves hand to salvamento. A read that
// meets the file held by another program past the wait is owed instead of
// lost: the box stays empty, the operator is told that the code will be read
// at the save, and the save reads it first (cobra), so a new record is never
// refused for a code the window itself could not give. "Novo" reads it again
// in any case. Any other failure of the read is thrown on, as before.
class CodigoProposto {
 public:
  explicit CodigoProposto(std::function<QString()> le);
  // Reads the next code and writes it into caixa; answers it ("" when no
  // code is free, or when the read is owed: devendo()).
  QString propoe(QLineEdit* caixa);
  // At a save of a new record (novo: the window shows no stored record): an
  // owed code is read now and written into caixa, while the box is still
  // empty (a code the operator typed is his). A read that fails again throws
  // as any read, and stays owed.
  void cobra(QLineEdit* caixa, bool novo);
  bool devendo() const { return devendo_; }
  // The proposal made ("" while owed or none was free).
  const QString& codigo() const { return codigo_; }
  // A save that stored the new record under another code proposes that one.
  void define(const QString& codigo);

 private:
  std::function<QString()> le_;
  QString codigo_;
  bool devendo_ = false;
};

// floor(total / 2 - tamanho / 2): negative when the frame is the larger.
int posicaocentralizada(double total, double tamanho);
// Centres Frameprincipal (centralizaframe2: frameprincipal2) in a window of
// largura x altura, given as texts in twips (pt-BR decimals) as the windows
// have always passed them, or as whole pixels. The frame keeps its size;
// the window places it without a layout.
void centralizaframe(QWidget* form, const QString& largura, const QString& altura);
void centralizaframe2(QWidget* form, const QString& largura, const QString& altura);
void centralizaframe(QWidget* form, int largura, int altura);
void centralizaframe2(QWidget* form, int largura, int altura);

// Selects the whole text of the focused text box; anything else is left alone.
void selecionatexto();
// Makes every text box of the window select its whole text when it gets
// the focus (the windows call this once, after creating their controls),
// and keeps what is typed or pasted into a single-line box on one line
// (funcoesgerais::umalinha).
void ligaselecionatexto(QWidget* form);

// The standard toolbar Barraferramentas of a registration window: buttons
// 1 "Novo (F1)", 3 "Voltar (F2)", 4 "Avançar (F3)", 5 "Localizar(F4)",
// 7 "Salvar (F5)", 8 "Excluir (F6)", 9 "Modificar (F7)", 11 "Sair (F8)";
// 2, 6 and 10 are separators. aoclicar receives the button's number. The
// window places the toolbar.
QToolBar* criabarraferramentas(QWidget* form, std::function<void(int botao)> aoclicar);
// What a button of that toolbar does in a registration window: the record
// commands of its interface (Delete on the code shown, codigo), and the
// search and the exit the window gives. Every button but the exit first asks
// consultas::acesso() for the window (the permission of its menu), at each
// press; database failures are told to the operator here.
void acionabarra(JanelaCadastro& janela, int botao, const QString& codigo, const std::function<void()>& localizar,
                 const std::function<void()>& sair);
// Button n of Barraferramentas (n from 1), nullptr when there is none.
QAction* botaobarra(QWidget* form, int n);

// Runs acao each time the window becomes the active window: the active MDI
// child inside the main window, or the active top-level window. The
// registration windows put the main window's button bar away here.
void aoativar(QWidget* form, std::function<void()> acao);

// The function-key router. tecla is the key-down code 112 to 119 (F1 to
// F8) or Qt::Key_F1 to Qt::Key_F8; anything else does nothing. F1 to F7
// press button 1, 3, 4, 5, 7, 8 or 9 of form's Barraferramentas, as a
// click does (the same routine and the same permission), and only while
// that button is enabled and the bar is not put away; F8 closes form
// without the exit question.
void teclasatalho(QWidget* form, int tecla);
// Marks form as a registration window whose F1 to F8 go to the router, and
// makes sure the router runs (the windows call this once). A window that
// offers JanelaCadastro with the standard toolbar is one without asking.
void ligateclasatalho(QWidget* form);
// The router for the whole program: F1 to F8 typed anywhere in a
// registration window, or in the main window while one is the active window
// of its work area, go to that window in every state, before the focused
// control or the main menu's shortcuts see them. Installed once, at the
// program's start (and by the first ligateclasatalho).
void instalaroteador();

// The router's eight actions on the active registration window (the active
// window of the work area, else the active top-level window): its toolbar
// button 1, 3, 4, 5, 7, 8 or 9 while enabled; barrasair closes it without
// the exit question.
void barranovo();
void barraanterior();
void barraproximo();
void barralocalizar();
void barrasalvar();
void barraexcluir();
void barraalterar();
void barrasair();

}  // namespace funcoesgerais
