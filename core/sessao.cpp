/*
 * Keeps the sign-in state in one function-local static Sessao: entra sets the operator with no
 * permissions, concede fills them with index 0 forced off, and permite reads only within 1 to 57.
 */
#include "core/sessao.h"

void Sessao::entra(const QString& codigo, const QString& nome) {
  conectado_ = true;
  codigo_ = codigo;
  nome_ = nome;
  permissoes_.fill(false);
}

void Sessao::concede(const Permissoes& p) {
  permissoes_ = p;
  // 0 is the code's place in the stored row, never a permission.
  permissoes_[0] = false;
}

void Sessao::revoga() { permissoes_.fill(false); }

void Sessao::sai() {
  conectado_ = false;
  codigo_.clear();
  nome_.clear();
  permissoes_.fill(false);
}

bool Sessao::permite(int n) const {
  if (n < 1 || n > kTotalPermissoes) return false;
  return permissoes_[size_t(n)];
}

Sessao& sessao() {
  static Sessao s;
  return s;
}
