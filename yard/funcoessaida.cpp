#include "yard/funcoessaida.h"

#include <QDir>
#include <QStandardPaths>
#include <QTemporaryFile>

#include "core/codec.h"
#include "core/datas.h"
#include "core/impressora.h"
#include "core/plataforma.h"
#include "core/registro.h"
#include "yard/funcoesentrada.h"

namespace funcoessaida {

namespace {

QVariantMap saidaporcodigo(const QSqlDatabase& db, const QString& codigo) {
  return banco::linha(db, QStringLiteral("SELECT * FROM saida WHERE codigo = :c ORDER BY rowid"),
                      {{QStringLiteral(":c"), codigo}});
}

// The exit's statements, kept prepared through banco::valor: the counter
// runs them all day.
const QString kSaidaGravada = QStringLiteral("SELECT 1 FROM saida WHERE codigo = :c");
const QString kInsereSaida = QStringLiteral(
    "INSERT INTO saida (codigo, data, hora, placa, valor, operador, codigodebarras, pagamento, fechado) "
    "VALUES (:codigo, :data, :hora, :placa, :valor, :operador, :codigodebarras, :pagamento, 0)");

}  // namespace

namespace {

// The exit row, on the connection of both tables (one file), inside the
// caller's transaction. Each opening of a connection reads the settings file
// for the data folder: the exit opens each table once.
void grava(const QSqlDatabase& db, const QString& codigo, const QString& placa, const Dinheiro& valor,
           const QString& pagamento, const QDateTime& momento) {
  const QDateTime quando = momento.isValid() ? momento : datas::agora();
  const QString data = datas::formataData(quando.date());
  const QString hora = datas::formataHora(quando.time());
  // One read of the entry: whether it is still open, and its external code,
  // read before the entry is finished.
  const std::optional<QString> codigodebarras = funcoesentrada::codigodebarrasentradaaberta(db, codigo);
  if (!codigodebarras)
    throw SaidaRecusada(QStringLiteral("A entrada %1 não está no pátio: a saída deste veículo já foi registrada "
                                       "ou a entrada não existe. Nada foi gravado.")
                            .arg(codigo));
  if (banco::valor(db, kSaidaGravada, {{QStringLiteral(":c"), codigo}}).isValid())
    throw SaidaRecusada(QStringLiteral("A saída da entrada %1 já foi registrada. Nada foi gravado.").arg(codigo));
  // An external code or payment of blanks alone is stored as none.
  const auto ounada = [](const QString& s) { return s.trimmed().isEmpty() ? QVariant() : QVariant(s); };
  banco::valor(db, kInsereSaida,
               {{QStringLiteral(":codigo"), codigo},
                {QStringLiteral(":data"), data},
                {QStringLiteral(":hora"), hora},
                {QStringLiteral(":placa"), placa.toUpper()},
                {QStringLiteral(":valor"), valor.formata()},
                {QStringLiteral(":operador"), funcoesregistro::leoperadoratual()},
                {QStringLiteral(":codigodebarras"), ounada(*codigodebarras)},
                {QStringLiteral(":pagamento"), ounada(pagamento)}});
}

// Both tables, checked to be there as each opening checks its own.
QSqlDatabase abretabelas() {
  const QSqlDatabase db = funcoesconexao::abreconexaosaida();
  funcoesconexao::abreconexaoentrada();
  return db;
}

}  // namespace

void gravasaida(const QString& codigo, const QString& placa, const Dinheiro& valor, const QString& pagamento,
                const QDateTime& momento) {
  const QSqlDatabase db = abretabelas();
  banco::Transacao t(db);
  grava(db, codigo, placa, valor, pagamento, momento);
  t.confirma();
}

bool registrasaida(const QString& codigo, const QString& placa, const Dinheiro& valor, const QString& pagamento,
                   const QDateTime& momento) {
  // Both tables live in one file: one transaction, one durable commit.
  const QSqlDatabase db = abretabelas();
  banco::Transacao t(db);
  grava(db, codigo, placa, valor, pagamento, momento);
  funcoesentrada::finalizaentrada(db, codigo);
  t.confirma();
  return true;
}

void fechasaida(const QString& codigo) {
  const QSqlDatabase db = funcoesconexao::abreconexaosaida();
  banco::Transacao t(db);
  QVariantMap campos = saidaporcodigo(db, codigo);
  if (campos.isEmpty()) return;
  // The payment kind and the external code stay for the reports.
  campos.insert(QStringLiteral("fechado"), 1);
  banco::reescreve(db, QStringLiteral("saida"), QStringLiteral("codigo"), codigo, campos);
  t.confirma();
}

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

}  // namespace funcoessaida
