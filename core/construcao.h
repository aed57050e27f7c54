#pragma once
// Small makers for the controls every window builds by hand, each named as
// the window's routines and tests find it, and the two message forms every
// window asks the operator with.
#include <QString>

class QFont;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace construcao {

// A text box; tamanho > 0 limits what the operator can type.
QLineEdit* caixa(const QString& nome, QWidget* pai, int tamanho = 0);
QGroupBox* quadro(const QString& nome, const QString& legenda, QWidget* pai);
QPushButton* botaonovo(const QString& nome, const QString& legenda, QWidget* pai);
// A button Enter does not press when it has the focus: on the counter
// windows Enter goes to the window's default button.
QPushButton* botaosempadrao(const QString& nome, const QString& legenda, QWidget* pai);
// The window's face at a size in points, bold unless told otherwise.
QFont fonte(int pontos, bool negrito = true);
// The record-mode panel picstatus of a registration window, its caption
// lblstatus (returned in status) on the right.
QWidget* painelstatus(QWidget* pai, QLabel*& status);
// A caption; nome may stay empty for captions nothing reads.
QLabel* rotulo(const QString& texto, QWidget* pai, const QString& nome = QString());

// A grid that keeps quadro in its middle whatever size it is given: on
// janela when given, else to be nested in another layout.
QGridLayout* nomeio(QWidget* quadro, QWidget* janela = nullptr);

// A registration window's face: its toolbar across the top and quadro in
// the middle of the room below.
void barraequadro(QWidget* janela, QWidget* barra, QWidget* quadro);

// An information message titled as every message of the program.
void informa(const QString& texto);
// A Yes/No question; true for Yes.
bool pergunta(const QString& texto);

}  // namespace construcao
