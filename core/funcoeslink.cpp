#include "core/funcoeslink.h"

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QUrl>

#include "core/plataforma.h"

namespace funcoeslink {

void abrelink(const QString& endereco) {
  const QString texto = endereco.trimmed();
  if (texto.isEmpty()) return;
  const QFileInfo arquivo(texto);
  const QUrl url = arquivo.exists() ? QUrl::fromLocalFile(arquivo.absoluteFilePath()) : QUrl::fromUserInput(texto);
  // A kind of address that is refused is not opened; one that nothing on
  // the machine can open is said.
  if (enderecoPermitido(url) && !plataforma().abreEndereco(url))
    plataforma().mensagem(QStringLiteral("Não foi possível abrir o endereço ") + texto + QLatin1Char('.'),
                          Icone::Exclamacao);
}

void copiaparacolar(const QString& texto, const QString& aviso) {
  QGuiApplication::clipboard()->setText(texto);
  plataforma().mensagem(aviso, Icone::Informacao);
}

}  // namespace funcoeslink
