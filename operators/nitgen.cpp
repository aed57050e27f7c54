/*
 * Implements the fingerprint reader and the template index. LeitorDigital drives the suprema
 * layer: abre initialises it and takes the first scanner, inscreve captures while the caller
 * waits, and iniciainscricao captures through Espera objects, starting a new one each time a
 * status asks for a retry. Indice keeps entries and their samples in memory and saves them as a
 * header line followed by one tab-separated line per entry. removeusuario loads the index, drops
 * every entry of one id from it and from the side file, and writes back only the files that
 * changed.
 */
#include "operators/nitgen.h"

#include <algorithm>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include "core/codec.h"
#include "core/gerais.h"
#include "subscribers/sdksuprema.h"

namespace nitgen {

namespace {

// carrega refuses any file whose first line is not exactly this text.
const QString kCabecalho = QStringLiteral("TOLVANENIT 1");

// Blanks around the number are ignored; an empty or non-numeric text returns false.
bool leInteiro(const QString& texto, qint64* valor) {
  bool ok = false;
  *valor = texto.trimmed().toLongLong(&ok);
  return ok;
}

}  // namespace

QString Leitor::textoerro(int codigo) const {
  switch (codigo) {
    case 0: return QStringLiteral("Sem erro");
    case kNaoConectado: return QStringLiteral("Dispositivo não conectado");
    case kCancelado: return QStringLiteral("Captura cancelada pelo usuário");
    default: return QStringLiteral("Erro do leitor de impressões digitais");
  }
}

// The base reader calls the blocking inscreve, so fim runs once, before this returns.
void Leitor::iniciainscricao(FimInscricao fim) {
  QByteArray modelo;
  const int codigo = inscreve(&modelo);
  fim(codigo, modelo);
}

LeitorDigital::~LeitorDigital() {
  // The wait goes with its reader and reports to nobody.
  delete espera_.data();
  // Undoes the library start when abre succeeded; with no start it does nothing.
  fecha(kDispositivo);
}

int LeitorDigital::abre(int) {
  // A second abre succeeds without starting the library again.
  if (iniciado_) return 0;
  if (suprema::UFS_Init() != suprema::OK) return kNaoConectado;
  iniciado_ = true;
  int numero = 0;
  // No scanner counts as no reader; on any failure fecha undoes the start, so a later abre begins
  // afresh.
  if (suprema::UFS_GetScannerNumber(&numero) != suprema::OK || numero == 0 ||
      suprema::UFS_GetScannerHandle(0, &scanner_) != suprema::OK) {
    fecha(kDispositivo);
    return kNaoConectado;
  }
  return 0;
}

void LeitorDigital::fecha(int) {
  if (!iniciado_) return;
  delete espera_.data();
  suprema::UFS_Uninit();
  iniciado_ = false;
  scanner_ = 0;
}

int LeitorDigital::inscreve(QByteArray* modelo) {
  // Capturing needs a successful abre first.
  if (!iniciado_ || !scanner_) return kNaoConectado;
  int st = suprema::OK;
  do {
    st = suprema::UFS_CaptureSingleImage(scanner_);
  } while (suprema::repetir(st));
  // No finger within the reader's wait is a capture the user let go.
  if (st == suprema::ErroTempo) return kCancelado;
  if (st != suprema::OK) return kNaoConectado;
  QByteArray print;
  // A capture whose template cannot be extracted counts as cancelled, not as a missing reader.
  if (suprema::UFS_Extract(scanner_, &print, nullptr, nullptr) != suprema::OK) return kCancelado;
  // The index keeps a template as lines of text: the print goes as one.
  if (modelo) *modelo = print.toBase64();
  return 0;
}

void LeitorDigital::iniciainscricao(FimInscricao fim) {
  // Any wait still running is dropped before the new capture begins.
  delete espera_.data();
  // Without an open reader fim runs at once with kNaoConectado.
  if (!iniciado_ || !scanner_) return fim(kNaoConectado, QByteArray());
  capturaproxima(std::move(fim));
}

void LeitorDigital::capturaproxima(FimInscricao fim) {
  suprema::Espera* e = suprema::UFS_CaptureAsync(scanner_);
  espera_ = e;
  QObject::connect(e, &suprema::Espera::terminou, e, [this, e, fim](int st) {
    // Only the pointer to this wait is cleared, so a newer wait started meanwhile stays tracked.
    if (espera_ == e) espera_ = nullptr;
    // The wait is deleted later because this code runs inside its own signal.
    e->deleteLater();
    // A retry starts another wait with the same fim, which still runs only once overall.
    if (suprema::repetir(st)) return capturaproxima(fim);
    // No finger within the reader's wait is a capture the user let go.
    if (st == suprema::ErroTempo || st == suprema::ErroCancelado) return fim(kCancelado, QByteArray());
    if (st != suprema::OK) return fim(kNaoConectado, QByteArray());
    QByteArray print;
    if (suprema::UFS_Extract(scanner_, &print, nullptr, nullptr) != suprema::OK) return fim(kCancelado, QByteArray());
    fim(0, print.toBase64());
  });
}

// The wait then reports a cancel status, which the handler turns into kCancelado.
void LeitorDigital::cancela() {
  if (espera_) espera_->cancela();
}

std::unique_ptr<Leitor> crialeitor() { return std::make_unique<LeitorDigital>(); }

// A repeated id is refused before anything is added. Each non-blank line of modelo becomes one
// sample: "AAA\n\nBBB" gives (id,1,0) and (id,1,1); a single-line template from LeitorDigital
// gives one entry.
int Indice::adiciona(const QByteArray& modelo, qint64 id, QList<Entrada>* novas) {
  for (const Registro& r : registros_) {
    if (r.entrada.id == id) return erro_ = kJaCadastrado;
  }
  QList<QByteArray> amostras;
  for (const QByteArray& l : modelo.split('\n')) {
    if (!l.trimmed().isEmpty()) amostras << l.trimmed();
  }
  // An empty or blank-only template adds nothing.
  if (amostras.isEmpty()) return erro_ = kCancelado;
  qint64 n = 0;
  for (const QByteArray& a : amostras) {
    const Registro r{{id, 1, n++}, a};
    registros_.append(r);
    if (novas) novas->append(r.entrada);
  }
  return erro_ = 0;
}

// Only the first entry that matches all three numbers is removed.
int Indice::remove(qint64 id, qint64 dedo, qint64 amostra) {
  const Entrada alvo{id, dedo, amostra};
  for (int i = 0; i < registros_.size(); ++i) {
    if (registros_.at(i).entrada == alvo) {
      registros_.removeAt(i);
      return erro_ = 0;
    }
  }
  return erro_ = kNaoEncontrado;
}

// Each sample is base64-encoded on its line, and carrega decodes it back to the same bytes.
int Indice::salva(const QString& arquivo) {
  QStringList linhas{kCabecalho};
  for (const Registro& r : registros_) {
    linhas << QStringLiteral("%1\t%2\t%3\t%4")
                  .arg(r.entrada.id)
                  .arg(r.entrada.dedo)
                  .arg(r.entrada.amostra)
                  .arg(QString::fromLatin1(r.modelo.toBase64()));
  }
  return erro_ = codec::gravaLinhas(arquivo, linhas) ? 0 : kArquivoGravacao;
}

// Entries replace the index only when every line parses; one bad line leaves the index as it was.
// Blank lines are skipped.
int Indice::carrega(const QString& arquivo) {
  bool ok = false;
  const QStringList linhas = codec::leLinhas(arquivo, &ok);
  if (!ok || linhas.isEmpty() || linhas.first() != kCabecalho) return erro_ = kArquivoIlegivel;
  QList<Registro> lidos;
  for (int i = 1; i < linhas.size(); ++i) {
    if (linhas.at(i).isEmpty()) continue;
    const QStringList c = linhas.at(i).split(QLatin1Char('\t'));
    Registro r;
    if (c.size() != 4 || !leInteiro(c.at(0), &r.entrada.id) || !leInteiro(c.at(1), &r.entrada.dedo) ||
        !leInteiro(c.at(2), &r.entrada.amostra))
      return erro_ = kArquivoIlegivel;
    r.modelo = QByteArray::fromBase64(c.at(3).toLatin1());
    lidos.append(r);
  }
  registros_ = lidos;
  return erro_ = 0;
}

// A copy of the entries in stored order.
QList<Entrada> Indice::entradas() const {
  QList<Entrada> e;
  for (const Registro& r : registros_) e.append(r.entrada);
  return e;
}

// The default covers kNaoEncontrado and any other code.
QString Indice::textoerro() const {
  switch (erro_) {
    case 0: return QStringLiteral("Sem erro");
    case kJaCadastrado: return QStringLiteral("Este código já possui impressão no banco de impressões");
    case kArquivoIlegivel: return QStringLiteral("O banco de impressões digitais não pôde ser lido");
    case kArquivoGravacao: return QStringLiteral("O banco de impressões digitais não pôde ser gravado");
    case kCancelado: return QStringLiteral("Impressão digital vazia");
    default: return QStringLiteral("Impressão não encontrada no banco de impressões");
  }
}

QString arquivoindice() { return funcoesgerais::retornacaminhopadrao() + QStringLiteral("tolvanenit.dat"); }
QString arquivolateral() { return funcoesgerais::retornacaminhopadrao() + QStringLiteral("tolvanenit.fid"); }

// An unreadable file gives an empty list; columns beyond the third are ignored.
QList<Entrada> lelateral() {
  QList<Entrada> saida;
  bool ok = false;
  const QStringList linhas = codec::leLinhas(arquivolateral(), &ok);
  if (!ok) return saida;
  for (const QString& l : linhas) {
    if (l.isEmpty()) continue;
    const QStringList c = l.split(QLatin1Char('\t'));
    Entrada e;
    if (c.size() < 3 || !leInteiro(c.at(0), &e.id) || !leInteiro(c.at(1), &e.dedo) ||
        !leInteiro(c.at(2), &e.amostra))
      continue;
    saida.append(e);
  }
  return saida;
}

bool gravalateral(const QList<Entrada>& entradas) {
  QStringList linhas;
  for (const Entrada& e : entradas) linhas << QStringLiteral("%1\t%2\t%3").arg(e.id).arg(e.dedo).arg(e.amostra);
  return codec::gravaLinhas(arquivolateral(), linhas);
}

// With no index file it returns true without reading the side file.
bool removeusuario(qint64 id) {
  if (!funcoesgerais::arquivoexiste(arquivoindice())) return true;
  Indice indice;
  if (indice.carrega(arquivoindice()) != 0) return false;
  bool mudou = false;
  // The loop reads a copy from entradas(), so removing entries inside it is allowed.
  for (const Entrada& e : indice.entradas()) {
    if (e.id == id) {
      indice.remove(e.id, e.dedo, e.amostra);
      mudou = true;
    }
  }
  QList<Entrada> lateral = lelateral();
  const qsizetype antes = lateral.size();
  lateral.erase(std::remove_if(lateral.begin(), lateral.end(), [id](const Entrada& e) { return e.id == id; }),
                lateral.end());
  // Each file is written only when it lost an entry; the index is written first, and if that fails
  // the side file stays untouched.
  if (mudou && indice.salva(arquivoindice()) != 0) return false;
  if (lateral.size() != antes && !gravalateral(lateral)) return false;
  return true;
}

}  // namespace nitgen
