#pragma once
// The text reports of the reports window: the cash flow by period, the
// vehicle accesses by period and the subscriber data sheet. No widget here:
// each builder reads the tables and answers the whole text; the window
// hides and shows, asks and tells.
#include <QDate>
#include <QList>
#include <QString>
#include <array>
#include <QStringView>
#include <functional>
#include <initializer_list>
#include <optional>

namespace relatorios {

// Called at the start of each day of a period with the day's number counted
// from 0 and the lines written so far (the subscriber sheet: the row's number
// and the blocks written, every few hundred rows), so that the caller can show
// its progress. Answering false stops the report, which then answers a null
// text: the operator cancelled it.
using Progresso = std::function<bool(int passo, qint64 linhas)>;

// A field of a line of a text report in its column: on one line, cut between
// whole characters to the column's width and padded with blanks after it
// (Esquerda) or before it (Direita). A width below 0 writes the field whole
// (the last column of a line). Every line of the text reports is written
// through escrevecolunas, so that a field of any length (an empty operator, a
// long name, an older plate) keeps the columns after it under their heading.
// A code (codigo: an operator's, a client's, a plate) is never cut into
// another code: one longer than its column keeps the column's places but
// its last, which shows the mark of the cut (marcacorte).
enum class Alinha { Esquerda, Direita };
struct Coluna {
  QStringView texto;
  qsizetype largura = -1;
  Alinha alinha = Alinha::Esquerda;
  bool codigo = false;
};
inline constexpr QChar marcacorte{u'\u2026'};  // "…"
void escrevecolunas(QString& destino, std::initializer_list<Coluna> colunas);
QString colunas(std::initializer_list<Coluna> colunas);

// "Parvela - <site> - DATA EMISSÃO: <today in long form with the weekday>".
QString rodape();

// A date of the period boxes: "dd/mm/yyyy" naming a day that exists.
// nullopt for anything else (31/02/2026, an empty or non-numeric day or year).
std::optional<QDate> ledataperiodo(const QString& texto);
// What the operator is told about a date text that ledataperiodo refuses.
QString textodatainvalida(const QString& texto);
// The text of a start after the end.
QString textodatainicialmaior();
// The number of days the progress bar counts: from inicio to fim, 0 when equal.
int diasperiodo(const QDate& inicio, const QDate& fim);

// The name of an operator code for the report lines; the code itself when
// no operator has it.
QString nomeoperador(const QString& codigo);

// The cash flow by period: every movement of injecao, saida, sangria and
// mensal whose date text is the day, day by day, with the totals.
// operador only adds the heading line naming who the report is for. The
// operator column holds the row's code filled to five places, and to the ten
// an operator's code takes when some row of the period holds a longer one
// (a longer one still is cut with its mark); a row stored without one (the
// master's sign-in) is blank there. The description's column widens the
// same way for a client's code that its five places after the words cannot
// hold; a plate that cannot show whole there is cut with its mark.
QString textofluxocaixa(const QDate& inicio, const QDate& fim, const QString& operador,
                        const Progresso& progresso = {});

// The vehicle accesses by period: every entry whose date text is the day,
// with the type column when option "10" is on and, with verificasaida, the
// exit of that entry (the exit row of its code) when it is of the same day.
// The operator's name is filled to its column (15, longer names cut; a code
// without a name shows as a code, see Coluna), the plate to its 10.
QString textoacessos(const QDate& inicio, const QDate& fim, const QString& operador, bool verificasaida,
                     const Progresso& progresso = {});
// The exit columns of a plate (7 characters, as stored) on a day
// "dd/mm/yyyy": the first exit of that plate on that day, or the "not in the
// yard" text.
QString retornahorasaidaveiculo(const QString& placa, const QString& data);
// The type name of an entry's stored tipo (null or empty: no value).
QString nometipoacesso(const QString& tipo, bool semvalor);

// One contract as the subscriber list shows it.
struct LinhaMensalista {
  QString codigo;
  QString nome;
  QString vencimento;
  QString valor;
  QString expira;
  QString placa;      // serial, as stored
  bool ativo = true;  // the row's check mark: not cancelled
};

// Which rows the filter keeps.
enum class Filtro { Todos = 0, Ativos = 1, Cancelados = 2 };

// Every contract in the table's order.
QList<LinhaMensalista> listamensalidades();
// The rows the filter keeps, by their check marks.
QList<LinhaMensalista> filtra(const QList<LinhaMensalista>& linhas, Filtro filtro);

// The field options in the order of their boxes: nome, valor, vencimento,
// expiração, veículo, código.
enum Campo { CampoNome = 0, CampoValor, CampoVencimento, CampoExpira, CampoVeiculo, CampoCodigo };
using Campos = std::array<bool, 6>;

// The subscriber data sheet of these rows, one block each. The vehicles of
// the rows' plates are read at once, each plate in any spelling.
QString textomensalistas(const QList<LinhaMensalista>& linhas, const Campos& campos,
                         const Progresso& progresso = {});

}  // namespace relatorios
