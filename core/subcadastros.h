#pragma once
// The small lists of the data folder's dados/ (manufacturers, injection
// reasons, withdrawal reasons, payment kinds): one record per line, three
// quoted fields separated by commas (code, name, remark), Windows-1252
// with CR LF. The format has no escape, so a field can never hold a '"'.
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "core/cadastro.h"

namespace funcoesgerais {

// The file of a list kind: 0 dados/fabricantes.dat, 1 dados/injecao.dat,
// 2 dados/sangria.dat, 3 dados/recebimentos.dat, under the data folder;
// "" for any other kind.
QString retornaarquivodados(int tipo);

}  // namespace funcoesgerais

namespace subcadastros {

struct Registro {
  QString codigo;
  QString nome;
  QString obs;
  bool operator==(const Registro& o) const { return codigo == o.codigo && nome == o.nome && obs == o.obs; }
};

// Reads the records field by field, as the lists have always been read: a
// quoted field runs to its closing quote, an unquoted one to the next comma
// or line end (blanks around it dropped); three fields make a record, lines
// or not. Blank lines between records are skipped; a record cut short by
// the end of the file keeps its missing fields empty.
QList<Registro> interpreta(const QString& texto);
// The file's records; ok false when it cannot be read.
QList<Registro> le(const QString& caminho, bool* ok = nullptr);
// One line: "code","name","remark".
QString linha(const Registro& r);
// A character of a field the list's file cannot hold, "" when it holds them
// all: a double quote (the format has no escape), a line end (one entry per
// line; a lone LF would come back as CR LF) or a character Windows-1252
// lacks (it would be stored as "?"). Either way the entry the window shows
// would no longer be the one stored.
QString caractererecusado(const QString& campo);

// Makes the list's folder and an empty file when they are missing; false
// when they cannot be made (or caminho is "").
bool garantearquivo(const QString& caminho);

// The lock every program sharing the data folder takes on a list before it
// reads the list to change it, so that no counter writes back a list that
// lacks another counter's lines: a file beside the list's own.
QString arquivotrava(const QString& caminho);

// One change to a list. The window's copy of the list can be stale (another
// counter may have written since it was read), so the change is made on the
// file as it stands when it is saved.
struct Mudanca {
  // The record the window shows, for a change or a delete: found in the file
  // by its code and acted on only while it is still stored as shown.
  std::optional<Registro> mostrado;
  // Its place in the window's list (from 0): of several lines alike, the one
  // there is the one meant.
  int posicao = -1;
  // The record added at the end of the list (an addition, or a change, which
  // moves the record to the end). A change is stored under the shown
  // record's own code, whatever code novo carries: other files keep an
  // entry by its code, and a change must not move them to another entry.
  std::optional<Registro> novo;
  // The code of a new record (no mostrado) is the one the window proposed:
  // when a line of the file as it stands holds it already (another counter
  // took it), the record takes the next automatic code of the file instead
  // (when every code there is a number). Without it, a new record whose code
  // a line holds is refused (CodigoEmUso).
  bool codigoautomatico = false;
};

enum class Situacao {
  Gravada,
  Ocupada,      // another program held the list's lock for longer than the wait
  Mudou,        // the shown record was changed or removed meanwhile
  Invalida,     // a field holds a character the file cannot hold
  CodigoEmUso,  // a line of the file holds the new record's code already
  NaoLida,      // the file is there but cannot be read
  NaoGravada,   // the folder, the lock or the file cannot be written
};

struct Resultado {
  Situacao situacao = Situacao::NaoGravada;
  // What became of the shown record (Mudou).
  cadastro::Conferencia conferencia = cadastro::Conferencia::Igual;
  // The list as written (Gravada) or as it stands (Mudou); empty otherwise.
  QList<Registro> registros;
  // In registros: the record written (-1 after a delete); after Mudou, the
  // line holding the shown code now (-1 when none does); after CodigoEmUso,
  // the line holding the new record's code.
  int indice = -1;
  // Invalida: the character refused.
  QString caractere;
};

// Applies m to the list file under the list's lock: reads the file as it
// stands (a missing file is an empty list), refuses when the shown record is
// no longer stored as shown or when a new record's code is held by a line
// (the same text, or the same number: "1" for "001"), and writes the whole
// list back. Nothing is
// written unless the answer is Gravada; the lock is never held on return.
// The wait for the lock is bounded, and a lock left by a program that ended
// without releasing it is taken over. The only writer of the lists: every
// road that changes one comes here. While the open windows hold another data
// folder than the one set now, nothing is written and
// ErroBanco::Tipo::PastaTrocada is thrown.
Resultado aplica(const QString& caminho, const Mudanca& m);
// What the operator is told when nothing was written, and with which icon.
QString textoresultado(const Resultado& r, const QString& caminho);
Icone iconeresultado(const Resultado& r);

// The line of registros holding codigo (the same text first, else the same
// number), -1 when none does.
int linhadocodigo(const QList<Registro>& registros, const QString& codigo);

// The automatic code of a list: "001" for an empty list; otherwise the
// largest code plus one, at least three digits ("008", "042", "1000").
// "" when any code is not a number.
QString codigoautomatico(const QStringList& codigos);

// The items of a combo filled from list tipo, after its leading blank item:
// "code - name" (invertido: "name - code"), the code alone when the name is
// empty. Creates a missing folder and file; an unreadable file gives none.
QStringList itenscombo(int tipo, bool invertido);
// The entry's code in such an item ("code - name", or "name - code" when
// invertido); the whole text when it has no name.
QString codigodoitem(const QString& item, bool invertido);

}  // namespace subcadastros
