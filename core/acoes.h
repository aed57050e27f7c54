#pragma once
// Named actions: how a routine of the core reaches a routine of a subsystem
// that the core cannot link (the function-key router and the search
// hand-back call the client, vehicle, operator, subscriber and yard
// routines). A subsystem registers its routines under the names the system
// has always used ("modulo.rotina"), usually with PARVELA_ACAO in its .cpp;
// the core calls them by name and does nothing when a name is not
// registered yet.
//
// Also here: calling a public procedure of a window by its name at run time
// (the window side of the same problem).
//
// Names the core calls, and the arguments it passes:
//   funcoescadastrooperadores.registroanterior / proximoregistro /
//     salvaroperador / modificarregistro           ()
//   funcoescadastrooperadores.excluiroperador      (codigo)
//   funcoescadastrooperadores.carregaoperadorcodigo (codigo): shows that
//     operator read-only in the operator window (the search hand-back)
//   funcoescadastroclientes.registroanteriorclientes / proximoregistroclientes /
//     salvaregistroclientes / modificaregistroclientes   ()
//   funcoescadastroclientes.excluiregistroclientes (codigo)
//   funcoescadastroclientes.carregaclientecodigo   (codigo)
//   funcoescadastroclientes.retornarazaosocialcliente (codigo) -> QString
//   funcoescadastroveiculos.registroanteriorveiculos / proximoregistroveiculos /
//     salvaregistroveiculos / modificaregistroveiculos   ()
//   funcoescadastroveiculos.excluiregistroveiculos (codigo)
//   funcoescadastroveiculos.carregaveiculocodigo   (codigo)
//   funcoescadastroveiculos.retornaplacaveiculo    (codigo) -> QString (7 characters)
//   funcoesentrada.verificaplacanopatio            (placa) -> bool
//   funcoesentrada.alteraplacaentrada              (codigo, placa) -> bool
//   funcoesentrada.carregalistatemporeal           ()
//   funcoescadastromensalidades.retornacodigoclientemensalidade (codigo) -> QString
//   funcoescadastromensalidades.retornaplacamensalidade (codigo) -> QString
//   funcoescadastromensalidades.coloremesespagos   (QObject* janela, int ano)
//   funcoescadastromensalidades.carregamensalidade (codigo)
// Those that work on one window (the router's targets and the loaders)
// may instead be public procedures of that window with the routine's name
// (see chamarotina). An action may throw ErroBanco or ProgramaEncerrado;
// the window slot that started the chain catches them.
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <functional>

class QObject;

namespace acoes {

using Acao = std::function<QVariant(const QVariantList& argumentos)>;

// Registers (or replaces) the action of that name. Names match exactly.
void registra(const QString& nome, Acao acao);
// The shorter form for an action without arguments and without a result.
void registra(const QString& nome, std::function<void()> acao);
// Takes an action out (tests use it to stand in for a subsystem).
void remove(const QString& nome);
bool registrada(const QString& nome);

// Runs the action; an invalid QVariant when no action has that name (or it
// answers nothing).
QVariant chama(const QString& nome, const QVariantList& argumentos = {});
// The same, with the result as text or Boolean ("" and false when absent).
QString chamatexto(const QString& nome, const QVariantList& argumentos = {});
bool chamabooleano(const QString& nome, const QVariantList& argumentos = {});

// Calls the public procedure metodo of objeto by its name, without regard
// to case (the window declares it Q_INVOKABLE or as a slot). The arguments
// are converted to the procedure's parameter types. ok says whether a
// procedure of that name and number of parameters was found and ran.
QVariant chamametodo(QObject* objeto, const QString& metodo, const QVariantList& argumentos = {},
                     bool* ok = nullptr);
// The same on the window of that name, only while it is open.
QVariant chamajanela(const QString& janela, const QString& metodo, const QVariantList& argumentos = {},
                     bool* ok = nullptr);
// Whether objeto has a public procedure of that name (any case) and arity.
bool temprocedimento(const QObject* objeto, const QString& metodo, int aridade);

// A module routine that works on one window may be offered either way: as
// the named action nome ("modulo.rotina"), or as a public procedure "rotina"
// of that window. The action wins when both exist; ok says whether either ran.
QVariant chamarotina(const QString& nome, const QString& janela, const QVariantList& argumentos = {},
                     bool* ok = nullptr);
// Whether chamarotina would find something to run now.
bool rotinadisponivel(const QString& nome, const QString& janela, int aridade);

}  // namespace acoes

#define PARVELA_ACAO_CONCAT2(a, b) a##b
#define PARVELA_ACAO_CONCAT(a, b) PARVELA_ACAO_CONCAT2(a, b)
// Registers a routine when the program loads, e.g.
//   PARVELA_ACAO("funcoescadastroclientes.registroanteriorclientes",
//                std::function<void()>(registroanteriorclientes))
#define PARVELA_ACAO(nome, funcao)                                                          \
  namespace {                                                                               \
  const bool PARVELA_ACAO_CONCAT(acaoRegistrada_, __LINE__) =                               \
      (acoes::registra(QStringLiteral(nome), funcao), true);                                \
  }
