/*
 * Stands in for the program's platform during tests and prepares each test's surroundings.
 * PlataformaTeste records every message, question, input, wait, file choice, program run and
 * address instead of showing or doing it, and answers from queues the test fills in advance
 * (respostas, entradas, arquivos), or with a default once a queue is empty. It installs itself on
 * construction and puts the previous platform back on destruction. AmbienteTeste sets the locale
 * and keyboard, points settings and data at a temporary folder, turns off serial devices and signs
 * out, undoing part of this when destroyed. Free helpers wait for timed messages, drain pending
 * events and type text into whichever widget has the focus.
 */
#include "tests/support/ambiente.h"

#include <QApplication>
#include <QDir>
#include <QLocale>
#include <QTimer>
#include <QtTest>

#include "core/banco.h"
#include "core/dispositivosseriais.h"
#include "core/gerais.h"
#include "core/pastadados.h"
#include "core/registro.h"
#include "core/sessao.h"
#include "core/teclado.h"

namespace {
// Calls instalaambiente once when the program loads; the comma turns the call into a usable
// initializer for a constant.
const bool instalado = (instalaambiente(), true);
}  // namespace

// The destructor hands anterior_, the value instalaPlataforma returned here, back to
// instalaPlataforma.
PlataformaTeste::PlataformaTeste()
    : relogio(QDate(2026, 12, 14), QTime(10, 0, 0)), anterior_(instalaPlataforma(this)) {}

PlataformaTeste::~PlataformaTeste() {
  instalaPlataforma(anterior_);
  // The real messages it showed go with it, not into the next test.
  if (mostraTemporizadas)
    while (QWidget* m = mensagemtemporizadaaberta()) delete m;
}

void PlataformaTeste::mensagem(const QString& texto, Icone icone, const QString& titulo) {
  mensagens.append({texto, icone, titulo, false, 0});
}

Resposta PlataformaTeste::pergunta(const QString& texto, Botoes botoes, Icone icone, Resposta padrao,
                                   const QString& titulo) {
  perguntas << texto;
  perguntasFeitas.append({texto, botoes, icone, padrao, titulo});
  if (aoPerguntar) aoPerguntar(texto);
  // When mostraPerguntas is set, the question is still recorded but answered on screen, and the
  // respostas queue is left untouched.
  if (mostraPerguntas) return PlataformaReal(msrespostaatrasada).pergunta(texto, botoes, icone, padrao, titulo);
  // Queued answers go one per question, in order: after respostas << Sim, the first question gets
  // Sim and a second one gets its default button.
  return respostas.isEmpty() ? padrao : respostas.takeFirst();
}

QString PlataformaTeste::entrada(const QString& texto, const QString&, const QString&, bool) {
  perguntas << texto;
  if (aoPerguntar) aoPerguntar(texto);
  return entradas.isEmpty() ? QString() : entradas.takeFirst();
}

void PlataformaTeste::mensagemTemporizada(const QString& texto, int segundos, const QString& titulo, Icone icone) {
  mensagens.append({texto, icone, titulo, true, segundos});
  // Recorded in both modes, so ultimaMensagem-style checks see it even when it is also shown.
  if (mostraTemporizadas) PlataformaReal(msrespostaatrasada).mensagemTemporizada(texto, segundos, titulo, icone);
}

QWidget* mensagemtemporizadaaberta() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == QLatin1String("mensagemtemporizada") && w->isVisible()) return w;
  return nullptr;
}

void comamensagemtemporizada(QObject* contexto, const std::function<void()>& acao) {
  // The zero delay lets the caller return to the event loop and open the message first; if none
  // appears within five seconds, the action is silently skipped.
  QTimer::singleShot(0, contexto, [acao] {
    if (QTest::qWaitFor([] { return mensagemtemporizadaaberta() != nullptr; }, 5000)) acao();
  });
}

// Deferred deletes are flushed both before and after, so widgets scheduled for deletion by the
// handlers just run are gone on return.
void processa() {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void digitanofoco(const QString& texto) {
  for (const QChar c : texto) {
    // A window going may leave the keyboard with none for a moment.
    if (!QApplication::focusWidget() && !QApplication::activeWindow())
      (void)QTest::qWaitFor([] { return QApplication::focusWidget() || QApplication::activeWindow(); }, 5000);
    QWidget* alvo = QApplication::focusWidget();
    if (!alvo) alvo = QApplication::activeWindow();
    if (!alvo) return;
    if (c == QLatin1Char('\r')) QTest::keyClick(alvo, Qt::Key_Return);
    else if (c == QLatin1Char('\x1b')) QTest::keyClick(alvo, Qt::Key_Escape);
    else QTest::keyClick(alvo, c.toLatin1());
  }
}

void PlataformaTeste::espera(const QString& legenda, int passos, const TrabalhoComPassos& trabalho) {
  esperas.append({legenda, passos, 0});
  // An index rather than a reference, because a nested espera appending to esperas may reallocate
  // it before the callback runs.
  const qsizetype i = esperas.size() - 1;
  trabalho([this, i] {
    ++esperas[i].feitos;
    if (aoAvancar) aoAvancar();
  });
}

QString PlataformaTeste::arquivoAbrir(const QString&, const QString&, const QString&) {
  return arquivos.isEmpty() ? QString() : arquivos.takeFirst();
}

QString PlataformaTeste::arquivoSalvar(const QString&, const QString&, const QString&) {
  return arquivos.isEmpty() ? QString() : arquivos.takeFirst();
}

void PlataformaTeste::encerraPrograma(int codigo) {
  ++encerramentos;
  codigoEncerramento = codigo;
  if (aoEncerrar) aoEncerrar();
}

bool PlataformaTeste::iniciaPrograma(const QString& programa, const QStringList& argumentos, const QString&) {
  programas.append({programa, argumentos});
  return programasIniciam;
}

int PlataformaTeste::executaPrograma(const QString& programa, const QStringList& argumentos,
                                     const QByteArray& entrada) {
  programas.append({programa, argumentos});
  entradasExecucao.append(entrada);
  return codigoExecucao;
}

bool PlataformaTeste::abreEndereco(const QUrl& url) {
  // The address is recorded only when it is both allowed and enderecosAbrem is set.
  if (!enderecoPermitido(url) || !enderecosAbrem) return false;
  enderecos.append(url);
  return true;
}

AmbienteTeste::AmbienteTeste(bool criaPasta) {
  QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
  // The keyboard behaves as in the program.
  teclado::instala();
  // Connections are closed before the settings file and default path change, so none opened later
  // keeps pointing at the previous test's folder.
  funcoesconexao::fechaconexoes();
  qputenv("PARVELA_SETTINGS", arquivoConfiguracoes().toLocal8Bit());
  const QString dados = dir_.path() + QStringLiteral("/TolvanePV");
  funcoesregistro::gravatextopadrao(QStringLiteral("caminhopadrao"), dados);
  // Windows a test left open hold nothing of the folder each test makes.
  if (!funcoesconexao::pastajanelas().isEmpty())
    funcoesconexao::definepastajanelas(funcoesgerais::retornacaminhopadrao());
  // No test reaches the machine's own serial devices.
  dispositivosseriais::definesistema([] { return QStringList(); });
  // Every test starts with no one signed in.
  sessao().sai();
  // Without criaPasta the folder is not created; a failure to create it stops the whole test run
  // through qFatal.
  if (criaPasta) {
    QString erro;
    if (!pastadados::cria(dados, &erro)) qFatal("%s", qPrintable(erro));
  }
}

// Undoes the constructor's global changes except the locale, keyboard and stored default path.
AmbienteTeste::~AmbienteTeste() {
  funcoesconexao::fechaconexoes();
  dispositivosseriais::definesistema({});
  sessao().sai();
  qunsetenv("PARVELA_SETTINGS");
}

// Ends with a slash, while the settings file sits beside this folder rather than inside it.
QString AmbienteTeste::pasta() const { return dir_.path() + QStringLiteral("/TolvanePV/"); }

QString AmbienteTeste::arquivoConfiguracoes() const { return dir_.path() + QStringLiteral("/TolvanePV.ini"); }

QSqlDatabase AmbienteTeste::cadastros() { return funcoesconexao::conexao(funcoesconexao::Base::Cadastros); }
QSqlDatabase AmbienteTeste::suprema() { return funcoesconexao::conexao(funcoesconexao::Base::Suprema); }
