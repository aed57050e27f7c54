/*
 * Keeps a new record's captured photos in a temporary folder of the window's own until the record
 * is stored. The photo window asks pequena() and grande() for paths, which make the folder on
 * first use. grava() then copies whatever files exist to the stored code's photo paths. Both
 * grava() and esquece() drop the folder and emit a signal, so the photo window stops writing into
 * it.
 */
#include "core/fotodonovo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "core/gerais.h"

namespace cadastro {

namespace {

const char* const kPequena = "pequena.jpg";
const char* const kGrande = "grande.jpg";

}  // namespace

QString textofotonaogravada(const QString& pasta) {
  return QStringLiteral("Não foi possível gravar a foto na pasta ") + QDir::toNativeSeparators(pasta) +
         QLatin1Char('.');
}

FotoDoNovo::FotoDoNovo(int tipo) : tipo_(tipo) {}

// Destroying the window emits esquecida, just as giving the record up does.
FotoDoNovo::~FotoDoNovo() { esquece(); }

QString FotoDoNovo::arquivo(const QString& nome) {
  // Made on the first capture: most new records take none.
  if (!pasta_) pasta_ = std::make_unique<QTemporaryDir>();
  // A folder that could not be made gives "" instead of a path into nothing.
  return pasta_->isValid() ? pasta_->filePath(nome) : QString();
}

QString FotoDoNovo::existente(const QString& nome) const {
  if (!pasta_ || !pasta_->isValid()) return QString();
  const QString caminho = pasta_->filePath(nome);
  return funcoesgerais::arquivoexiste(caminho) ? caminho : QString();
}

QString FotoDoNovo::pequena() { return arquivo(QLatin1String(kPequena)); }

QString FotoDoNovo::grande() { return arquivo(QLatin1String(kGrande)); }

QString FotoDoNovo::mostrada(const QString& codigo, bool guardado) const {
  if (!guardado) return existente(QLatin1String(kPequena));
  const QString caminho = funcoesgerais::fotopequena(tipo_, codigo);
  return !codigo.isEmpty() && funcoesgerais::arquivoexiste(caminho) ? caminho : QString();
}

QString FotoDoNovo::grava(const QString& codigo) {
  QString falha;
  const std::pair<QString, QString> arquivos[] = {
      {existente(QLatin1String(kPequena)), funcoesgerais::fotopequena(tipo_, codigo)},
      {existente(QLatin1String(kGrande)), funcoesgerais::fotogrande(tipo_, codigo)}};
  for (const auto& [guardada, destino] : arquivos) {
    // A capture never taken, or a record without a code, writes nothing and is not reported as a
    // failure.
    if (guardada.isEmpty() || destino.isEmpty() || codigo.isEmpty()) continue;
    QFile origem(guardada);
    QDir().mkpath(QFileInfo(destino).absolutePath());
    // Written whole under the name in one step: a reader never sees half a photo.
    if ((!origem.open(QIODevice::ReadOnly) || !funcoesgerais::gravaarquivo(destino, origem.readAll())) &&
        falha.isEmpty())
      falha = textofotonaogravada(QFileInfo(destino).absolutePath());
  }
  // Deleting the temporary folder removes the captures, so a second grava finds nothing to copy.
  pasta_.reset();
  // An empty code stores no photo, so the photo window is told the record was given up, not
  // stored.
  if (codigo.isEmpty()) emit esquecida();
  else emit gravada(codigo);
  return falha;
}

void FotoDoNovo::esquece() {
  pasta_.reset();
  emit esquecida();
}

}  // namespace cadastro
