#pragma once
// Small fixtures shared by the operator tests: rows written straight into the
// tables, hashes computed once per password, and the windows closed between
// test functions.
#include <QCoreApplication>
#include <QEvent>
#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include "core/banco.h"
#include "core/janelas.h"
#include "operators/funcoesacesso.h"
#include "operators/senhas.h"

namespace apoio {

// Argon2 is slow on purpose: each password is hashed once per test program.
inline QString hash(const QString& senha) {
  static QHash<QString, QString> cache;
  auto it = cache.find(senha);
  if (it == cache.end()) it = cache.insert(senha, senhas::geraHash(senha));
  return *it;
}

inline void insereOperador(QSqlDatabase db, const QString& codigo, const QString& nome, bool ativo = true,
                           const QString& senha = QString(), const QVariant& nivel = QVariant()) {
  QVariantMap campos{{QStringLiteral("codigo"), codigo},
                     {QStringLiteral("nome"), nome},
                     {QStringLiteral("ativo"), ativo ? 1 : 0},
                     {QStringLiteral("sexo"), QStringLiteral("M")}};
  if (!senha.isEmpty()) campos.insert(QStringLiteral("senha"), hash(senha));
  if (nivel.isValid()) campos.insert(QStringLiteral("niveldeacesso"), nivel);
  banco::insere(db, QStringLiteral("operadores"), campos);
}

inline funcoesacesso::Permissoes permissoes(std::initializer_list<int> numeros) {
  funcoesacesso::Permissoes p{};
  for (int n : numeros) p[size_t(n)] = true;
  return p;
}

// One more acesso row for codigo, beside any it has: older data, saved before
// a save replaced the code's rows, can hold several.
inline void insereLinhaAcesso(QSqlDatabase db, const QString& codigo, const funcoesacesso::Permissoes& p) {
  QVariantMap campos{{QStringLiteral("codigo"), codigo}};
  for (int n = 1; n <= funcoesacesso::kTotalPermissoes; ++n)
    campos.insert(QStringLiteral("permissao%1").arg(n, 2, 10, QLatin1Char('0')), p[size_t(n)] ? 1 : 0);
  banco::insere(db, QStringLiteral("acesso"), campos);
}

inline funcoesacesso::Permissoes todasMenos44() {
  funcoesacesso::Permissoes p;
  p.fill(true);
  p[0] = false;
  p[44] = false;
  return p;
}

inline void processaExclusoes() {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Ticks "Operadores" and "Ajustar Permissões de Acesso" on the permission
// page of the operator window w shows, and saves the page.
template <class Janela>
inline void concedeGestao(Janela* w) {
  w->cmddefinesenha->click();
  w->cmdpermissoes->click();
  w->chkopcao[4]->setChecked(true);
  w->chkopcao[35]->setChecked(true);
  w->cmdoksenha->click();
}

inline void fechaJanelas() {
  for (const char* nome : {"frmcadastrooperadores", "frmsenha", "frmprincipal", "frmaguarde"})
    janelas::fecha(QString::fromLatin1(nome));
  processaExclusoes();
}

inline int contaLinhas(QSqlDatabase db, const QString& sql, const QVariantMap& valores = {}) {
  return banco::valor(db, sql, valores).toInt();
}

}  // namespace apoio
