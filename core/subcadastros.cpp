#include "core/subcadastros.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <cmath>

#include "core/banco.h"
#include "core/codec.h"
#include "core/gerais.h"
#include "core/pastajanelas.h"

namespace funcoesgerais {

QString retornaarquivodados(int tipo) {
  const char* arquivo = nullptr;
  switch (tipo) {
    case 0: arquivo = "dados/fabricantes.dat"; break;
    case 1: arquivo = "dados/injecao.dat"; break;
    case 2: arquivo = "dados/sangria.dat"; break;
    case 3: arquivo = "dados/recebimentos.dat"; break;
    default: return {};
  }
  return retornacaminhopadrao() + QLatin1String(arquivo);
}

}  // namespace funcoesgerais

namespace subcadastros {

namespace {
bool ehbranco(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); }
bool ehfimdelinha(QChar c) { return c == QLatin1Char('\r') || c == QLatin1Char('\n'); }

// Reads one field from i and consumes its delimiter.
QString campo(const QString& t, qsizetype& i) {
  const qsizetype n = t.size();
  while (i < n && ehbranco(t[i])) ++i;
  QString v;
  if (i < n && t[i] == QLatin1Char('"')) {
    ++i;
    qsizetype f = t.indexOf(QLatin1Char('"'), i);
    if (f < 0) f = n;
    v = t.mid(i, f - i);
    i = qMin(f + 1, n);
    while (i < n && t[i] != QLatin1Char(',') && !ehfimdelinha(t[i])) ++i;
  } else {
    const qsizetype s = i;
    while (i < n && t[i] != QLatin1Char(',') && !ehfimdelinha(t[i])) ++i;
    v = t.mid(s, i - s).trimmed();
  }
  if (i < n && t[i] == QLatin1Char(',')) {
    ++i;
  } else if (i < n && t[i] == QLatin1Char('\r')) {
    ++i;
    if (i < n && t[i] == QLatin1Char('\n')) ++i;
  } else if (i < n && t[i] == QLatin1Char('\n')) {
    ++i;
  }
  return v;
}
}  // namespace

QList<Registro> interpreta(const QString& t) {
  QList<Registro> registros;
  qsizetype i = 0;
  const qsizetype n = t.size();
  for (;;) {
    while (i < n && (ehbranco(t[i]) || ehfimdelinha(t[i]))) ++i;
    if (i >= n) break;
    Registro r;
    r.codigo = campo(t, i);
    r.nome = campo(t, i);
    r.obs = campo(t, i);
    registros << r;
  }
  return registros;
}

QList<Registro> le(const QString& caminho, bool* ok) {
  bool lido = false;
  const QString texto = caminho.isEmpty() ? QString() : codec::leArquivo(caminho, &lido);
  if (ok) *ok = lido;
  return lido ? interpreta(texto) : QList<Registro>();
}

QString linha(const Registro& r) {
  const QString aspas(QLatin1Char('"'));
  return aspas + r.codigo + aspas + QLatin1Char(',') + aspas + r.nome + aspas + QLatin1Char(',') + aspas + r.obs +
         aspas;
}

bool campovalido(const QString& c) { return !c.contains(QLatin1Char('"')); }

bool grava(const QString& caminho, const QList<Registro>& registros) {
  if (caminho.isEmpty()) return false;
  // The list the window shows came from the folder its windows hold.
  funcoesconexao::conferepasta();
  QStringList linhas;
  for (const Registro& r : registros) {
    if (!campovalido(r.codigo) || !campovalido(r.nome) || !campovalido(r.obs)) return false;
    linhas << linha(r);
  }
  if (!QDir().mkpath(QFileInfo(caminho).absolutePath())) return false;
  return codec::gravaLinhas(caminho, linhas);
}

bool garantearquivo(const QString& caminho) {
  if (caminho.isEmpty()) return false;
  const QFileInfo f(caminho);
  if (f.isFile()) return true;
  if (f.exists()) return false;
  if (!QDir().mkpath(f.absolutePath())) return false;
  return codec::gravaArquivo(caminho, QString());
}

QString codigoautomatico(const QStringList& codigos) {
  if (codigos.isEmpty()) return QStringLiteral("001");
  qint64 maior = 0;
  for (const QString& c : codigos) {
    const QString t = c.trimmed();
    bool ok = false;
    qint64 v = t.toLongLong(&ok);
    if (!ok) {
      const double d = QLocale(QLocale::Portuguese, QLocale::Brazil).toDouble(t, &ok);
      if (!ok || !std::isfinite(d) || std::fabs(d) > 1e15) return {};
      v = qint64(std::llround(d));
    }
    if (v > maior) maior = v;
  }
  return QStringLiteral("%1").arg(maior + 1, 3, 10, QLatin1Char('0'));
}

QStringList itenscombo(int tipo, bool invertido) {
  const QString caminho = funcoesgerais::retornaarquivodados(tipo);
  QStringList itens;
  if (!garantearquivo(caminho)) return itens;
  for (const Registro& r : le(caminho)) {
    if (r.nome.isEmpty()) itens << r.codigo;
    else if (invertido) itens << r.nome + QStringLiteral(" - ") + r.codigo;
    else itens << r.codigo + QStringLiteral(" - ") + r.nome;
  }
  return itens;
}

}  // namespace subcadastros
