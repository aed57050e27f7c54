#include "core/impressora.h"

#include <QDir>
#include <QStandardPaths>
#include <QTemporaryFile>

#include "core/codec.h"
#include "core/plataforma.h"
#include "core/registro.h"

namespace {
Impressora* g_instalada = nullptr;
Impressora* g_real = nullptr;
}  // namespace

Impressora& impressora() {
  if (g_instalada) return *g_instalada;
  if (g_real) return *g_real;
  static ImpressoraNenhuma nenhuma;
  return nenhuma;
}

Impressora* instalaImpressora(Impressora* i) {
  Impressora* anterior = g_instalada;
  g_instalada = i;
  return anterior;
}

void instalaImpressoraReal(Impressora* i) { g_real = i; }

QString programaimpressao() { return QStandardPaths::findExecutable(QStringLiteral("lp")); }

Comprovante imprimecomprovante(const QString& texto) {
  const auto falha = [](const QString& motivo) { return Comprovante{false, motivo}; };
  const QString lp = programaimpressao();
  if (lp.isEmpty()) return falha(QStringLiteral("o programa de impressão \"lp\" não está instalado neste computador"));
  // A file of its own for each receipt, so that a receipt never prints
  // another's text; removed when lp has taken its copy.
  QTemporaryFile arquivo(QDir::tempPath() + QStringLiteral("/comprovanteXXXXXX.dat"));
  if (!arquivo.open())
    return falha(QStringLiteral("não foi possível criar o arquivo do recibo (%1)").arg(arquivo.errorString()));
  QString linhas = texto;
  linhas.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  linhas.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
  linhas += QStringLiteral("\r\n");
  const QByteArray bytes = codec::paraCp1252(linhas);
  if (arquivo.write(bytes) != bytes.size() || !arquivo.flush())
    return falha(QStringLiteral("não foi possível gravar o arquivo do recibo (%1)").arg(arquivo.errorString()));
  arquivo.close();
  // raw: the bytes reach the dot-matrix printer as they are. The receipt
  // printer is a queue of its own: the system's default is usually the
  // office printer, on which raw text comes out blank or garbled.
  QStringList argumentos{QStringLiteral("-s")};
  const QString fila = funcoesregistro::letextopadrao(QStringLiteral("impressorarecibo")).trimmed();
  if (!fila.isEmpty()) argumentos << QStringLiteral("-d") << fila;
  argumentos << QStringLiteral("-o") << QStringLiteral("raw") << arquivo.fileName();
  const int saida = plataforma().executaPrograma(lp, argumentos);
  if (saida == 0) return {true, QString()};
  if (saida < 0) return falha(QStringLiteral("o programa de impressão \"lp\" não pôde ser executado"));
  // lp says only that it failed; the printer service tells whether there
  // was a printer to take the job at all.
  if (fila.isEmpty() && !impressora().padrao())
    return falha(QStringLiteral("não há impressora padrão definida neste computador"));
  if (!fila.isEmpty() && !impressora().filas().contains(fila))
    return falha(QStringLiteral("a impressora do recibo \"%1\" não está instalada neste computador").arg(fila));
  return falha(
      QStringLiteral("a impressora recusou o recibo (o programa de impressão terminou com o código %1)").arg(saida));
}
