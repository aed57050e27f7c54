#pragma once
// The tariff of the car park: the one row of the table `valores`.
//
// The row holds the charging mode (`tipo`, 0 to 7) and twenty-two texts whose
// meaning depends on the mode. Prices are kept exactly as the manager typed
// them ("5,00"); nothing here converts or checks them (the charge reads them
// with Dinheiro::leOuZero).
//
// Which field a mode uses (tabelaNN is tabela[NN - 1]):
//   0 "Hora ou Fração"      valorhora; and, shared with mode 1, the hour table
//                           tabela01..14 and the overnight fields
//   1 "Tabelada"            tabela01..tabela14 (1 to 12 hours, each hour beyond
//                           12, one day); valorhora; overnight fields
//   2 "Diferenciada (FIXA)" tabela01..05, one price per vehicle type 0..4
//   3 "DIF + TAB"           a grid of vehicle types 0..4 by four columns:
//                           15 min tabela01..05, 30 min tabela06..10,
//                           60 min tabela11..14 and pernoite (type 4),
//                           each further 30 min valorhora (type 0), tabela15..18
//   4 "A cada 30 Minutos"   tabela01..04 (15, 30, 60 min, each further 30 min)
//   5 "A cada 15 Minutos"   tabela01..05 (15, 30, 45, 60 min, each further 15)
//   6 "A cada 60 Minutos"   tabela01..04 (15, 30, 60 min, each further 60 min)
//   7 "A cada 10 Minutos"   tabela01..05 (10, 20, 30, 40 min, each further 10)
// The overnight fields (pernoite, iniciopernoite, fimpernoite) are stored and
// loaded only; no charge reads them as an overnight service.
//
// No widget header here: the tariff page copies its boxes into a Valores and
// back, and calls carregavalores / salvavalores for the database work.
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace funcoescadastrovalores {

struct Valores {
  // As stored; readers trim it (" 5" is mode 5). salvavalores stores the
  // mode number.
  QString tipo;
  QString valorhora;
  QString pernoite;
  QString iniciopernoite;  // "hh:mm"
  QString fimpernoite;     // "hh:mm"
  std::array<QString, 18> tabela;  // tabela[0] is the field tabela01

  // The mode: tipo without surrounding blanks as a whole number; -1 when tipo
  // is empty or not a whole number.
  int modo() const;

  // A field by its name in the table ("valorhora", "tabela07", ...); the
  // empty text for a name that is not a field of the row.
  QString campo(const QString& nome) const;
  // Sets a field by name; answers false (and changes nothing) for a name that
  // is not a field of the row ("tipo" included: set it directly).
  bool defineCampo(const QString& nome, const QString& texto);

  bool operator==(const Valores& o) const;
  bool operator!=(const Valores& o) const { return !(*this == o); }
};

// The names of the price fields, in table order: valorhora, pernoite,
// iniciopernoite, fimpernoite, tabela01 .. tabela18.
QStringList nomescampos();

// The fields a save in mode stores (names as in nomescampos()). Modes 0 and 1
// share one layout: valorhora, pernoite, iniciopernoite, fimpernoite and
// tabela01..tabela14, so switching between them loses nothing. Empty for a
// mode outside 0..7.
QStringList camposdomodo(int modo);

// The row as a save in mode would store it: tipo becomes the mode number and
// every field the mode does not use is emptied.
Valores somentecamposdomodo(const Valores& v, int modo);

// The tariff row: the first row of the whole table (whatever its `sobra`);
// nullopt when the table holds no row. A field with no value reads as the
// empty text. Throws ErroBanco when the table cannot be read.
std::optional<Valores> carregavalores();

// Replaces the stored row by v in ONE transaction: the first row whose
// `sobra` is "1" is deleted (only that one; a row with another `sobra` is
// never touched) and a new row is added with `sobra` "1", `tipo` the mode
// number of v.modo() and only the fields that mode uses (camposdomodo);
// every other field of the new row is empty (no value). When anything fails
// the stored row stays as it was and ErroBanco is thrown; a mode outside
// 0..7 is refused with ErroBanco before anything is touched.
void salvavalores(const Valores& v);

}  // namespace funcoescadastrovalores
