#pragma once
// The window check: what a person sees of a window in one state. A window
// passes when it is not collapsed, shows at least one frame with content,
// every caption (label, button, check box, radio button, tab, group-box
// title) shows whole, no two visible sibling widgets overlap, and it lies
// inside the screen's available area (inside the work area for a window of
// the main window, with no other window of the work area lying over it). A widget with the property "fundo" is a
// background that others may lie over; one with "textoajustado" fits its caption itself.
//
// A test shows the window as the program does, brings it to a state with
// the window's own commands, and calls PARVELA_VERIFICA_JANELA(janela,
// "state name"); percorre() then visits the pages, modes and panels that the
// window's own tabs, options and check boxes switch. With PARVELA_GALERIA
// naming a folder, every state checked is also saved there as a picture.
#include <QHash>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>

class QAbstractButton;
class QWidget;

namespace verificajanela {

// Before the application exists: under the offscreen platform the screen
// takes the size in PARVELA_TELA ("1366x768" when unset, "1920x1080" ...).
void configuratela();
// The size in use, as "1366x768".
QString tela();
// Shows a window maximized, also where no window manager does it (a bare
// virtual display): then it takes the screen's available area itself.
void maximiza(QWidget* janela);

// What is wrong with the window as shown now, one line per fault, each
// naming window, state and widget. Empty when the window passes.
QStringList problemas(QWidget* janela, const QString& estado);

// Checks the window (and saves its picture for the gallery); a failure
// fails the running test with every fault found. False on failure.
bool confere(QWidget* janela, const QString& estado);

// Checks every page of the window's tab bars, every option of its radio
// groups and every check box switched on and back, as a person clicking
// them would; what was selected is selected again at the end. False on the
// first state that fails.
bool percorre(QWidget* janela, const QString& estado);

// A command that switches a page or a panel of the window (acao, pressing
// its button as a person does): the window is checked after it, and it must
// keep its size and leave in place every button that stays on screen.
bool muda(QWidget* janela, const QString& estado, const std::function<void()>& acao);

// A registration window driven by its toolbar, checked after each command:
// New, then preenche() types a record, Save, New, Back (to the record just
// saved), Modify, Save, Delete. The answers to the window's questions are
// the test's to queue. False on the first state that fails.
bool percorrecadastro(QWidget* janela, const std::function<void()>& preenche);

// Where the window's visible buttons are, in the window's coordinates, and
// its size: taken before a command, compared after it by parado().
struct Retrato {
  QSize tamanho;
  QHash<QAbstractButton*, QRect> botoes;
};
Retrato retrata(QWidget* janela);
// Fails the running test when the window changed size or a button seen in
// both states moved since antes. False on failure.
bool parado(QWidget* janela, const Retrato& antes, const QString& estado);

}  // namespace verificajanela

// In a test function: fails and returns when the window fails the check.
#define PARVELA_VERIFICA_JANELA(janela, estado)                      \
  do {                                                              \
    if (!verificajanela::confere((janela), (estado))) return;        \
  } while (0)

#define PARVELA_PERCORRE_CADASTRO(janela, preenche)                   \
  do {                                                              \
    if (!verificajanela::percorrecadastro((janela), (preenche))) return; \
  } while (0)

#define PARVELA_MUDA_JANELA(janela, estado, acao)                  \
  do {                                                             \
    if (!verificajanela::muda((janela), (estado), (acao))) return; \
  } while (0)

// Fails and returns when a button moved or the window changed size since antes.
#define PARVELA_VERIFICA_PARADO(janela, antes, estado)                \
  do {                                                                \
    if (!verificajanela::parado((janela), (antes), (estado))) return; \
  } while (0)

#define PARVELA_PERCORRE_JANELA(janela, estado)                      \
  do {                                                              \
    if (!verificajanela::percorre((janela), (estado))) return;       \
  } while (0)

// The main of a test of windows: the same as QTEST_MAIN, with the screen of
// PARVELA_TELA. The test command runs such a test at 1366x768 and 1920x1080.
#define PARVELA_TESTE_TELA(Classe)                                   \
  int main(int argc, char** argv) {                                 \
    verificajanela::configuratela();                                \
    QApplication app(argc, argv);                                   \
    app.setAttribute(Qt::AA_Use96Dpi, true);                        \
    QTEST_DISABLE_KEYPAD_NAVIGATION                                 \
    Classe teste;                                                   \
    QTEST_SET_MAIN_SOURCE_PATH                                      \
    return QTest::qExec(&teste, argc, argv);                        \
  }
