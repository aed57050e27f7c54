/*
 * Turns operator passwords into libsodium password-hash strings with interactive limits, and
 * checks typed passwords against those strings. Each entry point first makes sure libsodium is
 * initialised. The clear text is copied into a UTF-8 buffer that is zeroed when the call returns
 * or throws. The master password is read from the textopadrao settings, with a built-in fallback.
 */
#include "operators/senhas.h"

#include <sodium.h>

#include <QByteArray>
#include <stdexcept>

#include "core/registro.h"

namespace senhas {

namespace {

void iniciaSodium() {
  // The static is set once, on the first call. A failed initialisation is remembered, so every
  // later call throws.
  static const bool pronto = sodium_init() >= 0;
  if (!pronto) throw std::runtime_error("libsodium não pôde ser iniciada");
}

// Wipes the clear password's bytes when they go out of scope.
struct BytesSenha {
  QByteArray bytes;
  explicit BytesSenha(const QString& s) : bytes(s.toUtf8()) {}
  ~BytesSenha() {
    if (!bytes.isEmpty()) sodium_memzero(bytes.data(), size_t(bytes.size()));
  }
};

}  // namespace

QString geraHash(const QString& senha) {
  iniciaSodium();
  BytesSenha b(senha);
  char saida[crypto_pwhash_STRBYTES];
  if (crypto_pwhash_str(saida, b.bytes.constData(), static_cast<unsigned long long>(b.bytes.size()),
                        crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
    throw std::runtime_error("memória insuficiente para gerar a senha");
  return QString::fromLatin1(saida);
}

bool confere(const QString& hash, const QString& senha) {
  if (hash.isEmpty()) return false;
  iniciaSodium();
  const QByteArray h = hash.toLatin1();
  // A string that fills the whole buffer leaves no room for the terminator libsodium expects, so
  // it is refused before the library reads it.
  if (h.size() >= crypto_pwhash_STRBYTES) return false;
  BytesSenha b(senha);
  return crypto_pwhash_str_verify(h.constData(), b.bytes.constData(),
                                  static_cast<unsigned long long>(b.bytes.size())) == 0;
}

bool utilizavel(const QString& hash) {
  if (hash.isEmpty()) return false;
  iniciaSodium();
  const QByteArray h = hash.toLatin1();
  // Converting back from Latin-1 catches characters that toLatin1 could not keep, which would
  // otherwise give a different string.
  if (h.size() >= crypto_pwhash_STRBYTES || QString::fromLatin1(h) != hash) return false;
  // Reads the string's algorithm and limits without the cost of a check.
  return crypto_pwhash_str_needs_rehash(h.constData(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                                        crypto_pwhash_MEMLIMIT_INTERACTIVE) >= 0;
}

QString senhamestre() {
  const QString s = funcoesregistro::letextopadrao(QStringLiteral("senhamestre"));
  return s.isEmpty() ? QStringLiteral("qtrn40") : s;
}

}  // namespace senhas
