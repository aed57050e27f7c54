/*
 * Picks which Plataforma the rest of the program calls and supplies the one that needs no windows.
 * plataforma() answers a test's installed implementation first, then the real one set at start-up,
 * then a function-local PlataformaSemJanelas made on first use; neither installed pointer is
 * owned. PlataformaSemJanelas writes dialogs to the log and runs other programs through QProcess
 * with fixed time limits.
 */
#include "core/plataforma.h"

#include <QProcess>
#include <QtGlobal>

#include <cstdlib>

namespace {
Plataforma* g_instalada = nullptr;
Plataforma* g_real = nullptr;
}  // namespace

Plataforma& plataforma() {
  if (g_instalada) return *g_instalada;
  if (g_real) return *g_real;
  // Built only on the first call that finds neither pointer set.
  static PlataformaSemJanelas semjanelas;
  return semjanelas;
}

// Answering the previous one lets a test put it back when done; nullptr makes plataforma() fall
// back to g_real.
Plataforma* instalaPlataforma(Plataforma* p) {
  Plataforma* anterior = g_instalada;
  g_instalada = p;
  return anterior;
}

void instalaPlataformaReal(Plataforma* p) { g_real = p; }

bool enderecoPermitido(const QUrl& url) {
  const QString esquema = url.scheme().toLower();
  return url.isValid() &&
         (esquema == QLatin1String("http") || esquema == QLatin1String("https") ||
          esquema == QLatin1String("mailto") || esquema == QLatin1String("file"));
}

void PlataformaSemJanelas::mensagem(const QString& texto, Icone, const QString& titulo) {
  qWarning("%s: %s", qUtf8Printable(titulo), qUtf8Printable(texto));
}

Resposta PlataformaSemJanelas::pergunta(const QString& texto, Botoes botoes, Icone, Resposta, const QString& titulo) {
  qWarning("%s: %s", qUtf8Printable(titulo), qUtf8Printable(texto));
  // Only boxes with a Cancel button answer Cancelar; a yes/no question answers Nao.
  switch (botoes) {
    case Botoes::Ok: return Resposta::Ok;
    case Botoes::SimNao: return Resposta::Nao;
    case Botoes::OkCancelar:
    case Botoes::SimNaoCancelar: break;
  }
  return Resposta::Cancelar;
}

QString PlataformaSemJanelas::entrada(const QString&, const QString&, const QString&, bool) { return QString(); }

void PlataformaSemJanelas::mensagemTemporizada(const QString& texto, int, const QString& titulo, Icone icone) {
  mensagem(texto, icone, titulo);
}

void PlataformaSemJanelas::espera(const QString&, int, const TrabalhoComPassos& trabalho) {
  // The work runs at once; avanca does nothing, as there is no wait to move on.
  trabalho([] {});
}

QString PlataformaSemJanelas::arquivoAbrir(const QString&, const QString&, const QString&) { return QString(); }

QString PlataformaSemJanelas::arquivoSalvar(const QString&, const QString&, const QString&) { return QString(); }

void PlataformaSemJanelas::encerraPrograma(int codigo) { std::exit(codigo); }

QDateTime PlataformaSemJanelas::agora() { return QDateTime::currentDateTime(); }

bool PlataformaSemJanelas::iniciaPrograma(const QString& programa, const QStringList& argumentos,
                                          const QString& pastaTrabalho) {
  return QProcess::startDetached(programa, argumentos, pastaTrabalho);
}

int PlataformaSemJanelas::executaPrograma(const QString& programa, const QStringList& argumentos,
                                          const QByteArray& entradaPadrao) {
  QProcess p;
  p.start(programa, argumentos);
  if (!p.waitForStarted(5000)) return -1;
  if (!entradaPadrao.isEmpty()) p.write(entradaPadrao);
  // Closed even with no input, so a program reading its input to the end is not left waiting.
  p.closeWriteChannel();
  // After 30 seconds the program is killed and given one more second to end; either way the answer
  // is -1.
  if (!p.waitForFinished(30000)) {
    p.kill();
    p.waitForFinished(1000);
    return -1;
  }
  // A crash answers -1, like a program that never started.
  return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

bool PlataformaSemJanelas::abreEndereco(const QUrl&) { return false; }
