#pragma once
// What the three source files of the subscriber window share: the makers of
// its controls and the few steps that more than one page takes.
#include <QColor>
#include <QString>
#include <QStringList>

#include "clients/clientes.h"
#include "core/construcao.h"
#include "core/consultaslocaliza.h"

class ErroBanco;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QWidget;

namespace janelamensalidades {

using construcao::botaonovo;
using construcao::caixa;
using construcao::pergunta;
using construcao::quadro;
using construcao::rotulo;
QTreeWidget* lista(const QString& nome, const QStringList& colunas, QWidget* pai);

// The back colour of a box; an invalid colour gives back the window's own.
void corfundo(QWidget* w, const QColor& cor);
// The colour the client-name search gives the contract page's two boxes.
void aplicacorbusca(const funcoescadastroclientes::NomeCliente& n, QLineEdit* codigo, QLineEdit* nome);
// A refusal of the records, told to the operator; nothing was written.
void recusa(const ErroBanco& e);
// The client window on that client, read-only.
void mostracliente(const QString& codigo);
// The receiving panel of the subscriber window shows the contract chosen in
// the search, the very row chosen (of twins under its code, that one), and
// holds it (Frmcadastromensalidades::mostracontratopainel): its code, its
// client (which shows the client's payments) and the months paid. A row of
// another table is no contract: nothing is shown, and the operator is told.
// A window closed meanwhile receives nothing. False, with the operator told,
// when the contract is no longer stored as the list showed it: the search
// stays open.
bool painelrecebimento(QWidget* janela, const consultaslocaliza::Escolhida& escolhida);

}  // namespace janelamensalidades
