#pragma once
// The two movement tables of the cash box, `injecao` (openings and capital
// injections) and `sangria` (closings and capital withdrawals): same fields,
// same yearly codes, same add and close. The twin modules below only name
// their table.
#include <QString>

#include "core/banco.h"

namespace movimentos {

enum class Tabela { Injecao, Sangria };

QString nometabela(Tabela t);
QSqlDatabase conexao(Tabela t);

// The next yearly code "0000#/yy" of the table, closed rows counted.
QString proximocodigo(Tabela t);
// Stores an open row under codigo (today's date, the signed-in operator),
// replacing any row of that code, in one transaction. A closing of the box
// (sangria, tipo 0) is always described "Fechamento de Caixa".
void adiciona(Tabela t, const QString& codigo, const QString& valor, int tipo, const QString& descricao);
// Takes the next code and stores the row under one write lock, so that two
// counters never share a code; answers the code.
QString adicionanovo(Tabela t, const QString& valor, int tipo, const QString& descricao);
// Marks the row closed keeping every other field; a code without a row
// changes nothing.
void fecha(Tabela t, const QString& codigo);

}  // namespace movimentos

namespace funcoesinjecao {
QString proximocodigoinjecao();
void adicionainjecao(const QString& codigo, const QString& valor, int tipo, const QString& descricao);
void fechainjecao(const QString& codigo);
}  // namespace funcoesinjecao

namespace funcoessangria {
QString proximocodigosangria();
void adicionasangria(const QString& codigo, const QString& valor, int tipo, const QString& descricao);
void fechasangria(const QString& codigo);
}  // namespace funcoessangria
