#pragma once
// The 57 permissions of each operator: the table acesso (one row per
// operator), the loads into the main window and the operator window, and the
// test every guarded command calls.
#include <QSqlDatabase>
#include <QString>
#include <array>
#include <optional>

class QWidget;

namespace funcoesacesso {

// Permission n at index n (1 to 57); index 0 is never stored.
using Permissoes = std::array<bool, 58>;
constexpr int kTotalPermissoes = 57;

// Caption of permission n (0 to 57) on the operator window, "" outside.
QString legendapermissao(int n);

// The stored row of codigo, or nothing when the operator has no row.
std::optional<Permissoes> lepermissoesbanco(const QString& codigo);
// Replaces the row of codigo by one holding p, in one transaction: one
// operator, one row.
void gravapermissoesbanco(const QString& codigo, const Permissoes& p);
// The same on a connection whose transaction the caller holds.
void gravapermissoesbanco(const QSqlDatabase& db, const QString& codigo, const Permissoes& p);
// Deletes the row of codigo (the caller holds the transaction).
void excluipermissoesbanco(const QSqlDatabase& db, const QString& codigo);

// Stores the operator window's boxes chkopcao_1 .. chkopcao_57 under codigo.
void gravapermissoes(const QString& codigo);
// The boxes chkopcao_1 .. chkopcao_57 of the operator window as permissions
// (a box counts only when ticked).
Permissoes permissoesdajanela(QWidget* form);
// Fills the main window's permission list from the row of codigo; with no
// row the list stays empty.
void carregapermissoes(const QString& codigo);
// Fills the main window's permission list with every permission granted:
// the master sign-in of a new installation.
void carregatodaspermissoes();
// Sets the boxes chkopcao_1 .. chkopcao_57 of form from the row of codigo;
// with no row the boxes keep their values.
void lepermissoes(QWidget* form, const QString& codigo);

// Whether the signed-in operator holds permission n (1 to 57), read from the
// main window's permission list; False for anything else.
bool verificapermissao(int n);

}  // namespace funcoesacesso
