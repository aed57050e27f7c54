#pragma once
#include <QString>

namespace Funcoesencriptar {

// Keys of the two scrambled texts of the system.
inline const QString kChaveSenha = QStringLiteral("QJV");
inline const QString kChaveOperador = QStringLiteral("PRAVELT");

// Mode 1 scrambles, mode 2 unscrambles; any other mode answers "". Works on
// the Windows-1252 bytes of the text; the arithmetic wraps by 255 and the
// key's last character is never used, as stored values depend on it.
QString encriptar(const QString& chave, const QString& texto, double modo);

}  // namespace Funcoesencriptar
