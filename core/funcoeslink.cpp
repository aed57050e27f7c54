#include "core/funcoeslink.h"

#include <QFileInfo>
#include <QUrl>

#include "core/plataforma.h"

namespace funcoeslink {

void abrelink(const QString& endereco) {
  const QString texto = endereco.trimmed();
  if (texto.isEmpty()) return;
  const QFileInfo arquivo(texto);
  const QUrl url = arquivo.exists() ? QUrl::fromLocalFile(arquivo.absoluteFilePath()) : QUrl::fromUserInput(texto);
  // The answer is not looked at: an address nothing can open is simply not opened.
  plataforma().abreEndereco(url);
}

}  // namespace funcoeslink
