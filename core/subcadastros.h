#pragma once
// The small lists of the data folder's dados/ (manufacturers, injection
// reasons, withdrawal reasons, payment kinds): one record per line, three
// quoted fields separated by commas (code, name, remark), Windows-1252
// with CR LF. The format has no escape, so a field can never hold a '"'.
#include <QList>
#include <QString>
#include <QStringList>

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
// Rewrites the file with the records in order (atomically); false when it
// cannot be written. Fields holding '"' are refused (false, nothing written).
// While the open windows hold another data folder than the one set now,
// nothing is written and ErroBanco::Tipo::PastaTrocada is thrown.
bool grava(const QString& caminho, const QList<Registro>& registros);
// A field the format can hold: no double quote.
bool campovalido(const QString& campo);

// Makes the list's folder and an empty file when they are missing; false
// when they cannot be made (or caminho is "").
bool garantearquivo(const QString& caminho);

// The automatic code of a list: "001" for an empty list; otherwise the
// largest code plus one, at least three digits ("008", "042", "1000").
// "" when any code is not a number.
QString codigoautomatico(const QStringList& codigos);

// The items of a combo filled from list tipo, after its leading blank item:
// "code - name" (invertido: "name - code"), the code alone when the name is
// empty. Creates a missing folder and file; an unreadable file gives none.
QStringList itenscombo(int tipo, bool invertido);

}  // namespace subcadastros
