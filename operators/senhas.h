#pragma once
// Operator passwords are kept only as Argon2id hashes; the clear text lives
// no longer than the box the operator types it in.
#include <QString>

namespace senhas {

// The password a new operator gets when none is typed, and the one a reset
// gives back; the reset's message names it.
inline const QString kSenhaPadrao = QStringLiteral("947");

// Argon2id hash of senha (libsodium's string form, interactive limits).
// Throws std::runtime_error when libsodium cannot work (out of memory).
QString geraHash(const QString& senha);
// Whether senha matches hash; False for an empty or malformed hash.
bool confere(const QString& hash, const QString& senha);
// Whether some password can match hash: a well-formed Argon2 string, as
// geraHash writes them. False for an empty one (an operator saved through
// the fingerprint button has none).
bool utilizavel(const QString& hash);

// The manager's master password: the setting senhamestre of textopadrao,
// "qtrn40" while that setting is absent or empty.
QString senhamestre();

}  // namespace senhas
