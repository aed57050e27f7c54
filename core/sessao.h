#pragma once
// The operator signed in at this counter and what they may do: filled by the
// sign-in, emptied when the operator is changed, read by every permission
// test. The only place that state lives; lists that show it (the main
// window's hidden permission list) are copies.
//
// The window the operator works in is not kept here: it is the active window
// of the main window's work area (janelas::janelaativa), asked when needed.
#include <QString>
#include <array>

class Sessao {
 public:
  // Permission n at index n (1 to 57); index 0 is never granted.
  using Permissoes = std::array<bool, 58>;
  static constexpr int kTotalPermissoes = 57;

  // The operator that has just signed in (codigo "" for the master sign-in of
  // a new installation); they hold no permission until concede.
  void entra(const QString& codigo, const QString& nome);
  // Replaces every permission of the signed-in operator.
  void concede(const Permissoes& p);
  // Takes every permission away; the operator stays.
  void revoga();
  // No operator and no permission: the operator was changed.
  void sai();

  bool conectado() const { return conectado_; }
  const QString& codigo() const { return codigo_; }
  const QString& nome() const { return nome_; }
  const Permissoes& permissoes() const { return permissoes_; }
  // Whether the signed-in operator holds permission n; false outside 1 to 57.
  bool permite(int n) const;

 private:
  bool conectado_ = false;
  QString codigo_;
  QString nome_;
  Permissoes permissoes_{};
};

// The program's one sign-in state.
Sessao& sessao();
