#include "core/subcadastros.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QLockFile>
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

QString caractererecusado(const QString& c) {
  for (const QChar x : {QLatin1Char('"'), QLatin1Char('\r'), QLatin1Char('\n')})
    if (c.contains(x)) return QString(x);
  return codec::foraDeCp1252(c);
}

namespace {

// A save holds the lock for the time of reading and writing a few lines, so
// a short wait covers any honest holder; longer, the counter would seem hung.
constexpr int kEsperaTrava = 3000;
// A lock older than this was left by a program that ended while holding it
// on another machine (on this one, a holder that is gone is seen at once).
constexpr int kTravaAbandonada = 10000;

enum class Trava { Obtida, Ocupada, Falhou };

Trava trava(QLockFile& f) {
  f.setStaleLockTime(kTravaAbandonada);
  if (f.tryLock(kEsperaTrava)) return Trava::Obtida;
  return f.error() == QLockFile::LockFailedError ? Trava::Ocupada : Trava::Falhou;
}

QString recusadoem(const Registro& r) {
  for (const QString* c : {&r.codigo, &r.nome, &r.obs}) {
    const QString recusado = caractererecusado(*c);
    if (!recusado.isEmpty()) return recusado;
  }
  return {};
}

bool criapasta(const QString& caminho) { return QDir().mkpath(QFileInfo(caminho).absolutePath()); }

// Only with the list's lock held.
bool escreve(const QString& caminho, const QList<Registro>& registros) {
  QStringList linhas;
  for (const Registro& r : registros) linhas << linha(r);
  return codec::gravaLinhas(caminho, linhas);
}

struct Achado {
  cadastro::Conferencia conferencia = cadastro::Conferencia::Removido;
  int indice = -1;
};

// The line of the shown record, by its code. Older lists and codes typed by
// hand can repeat a code: the line alike in every field is the one meant,
// the one at the shown place first.
Achado procura(const QList<Registro>& lista, const Registro& mostrado, int posicao) {
  const bool nolugar = posicao >= 0 && posicao < lista.size() && lista[posicao].codigo == mostrado.codigo;
  if (nolugar && lista[posicao] == mostrado) return {cadastro::Conferencia::Igual, posicao};
  int mesmocodigo = nolugar ? posicao : -1;
  for (int i = 0; i < lista.size(); ++i) {
    if (lista[i].codigo != mostrado.codigo) continue;
    if (lista[i] == mostrado) return {cadastro::Conferencia::Igual, i};
    if (mesmocodigo < 0) mesmocodigo = i;
  }
  if (mesmocodigo >= 0) return {cadastro::Conferencia::Alterado, mesmocodigo};
  return {};
}

}  // namespace

QString arquivotrava(const QString& caminho) { return caminho + QStringLiteral(".lock"); }

// An older list or a code typed by hand can write a number another way ("4"
// for "004"): both name the same entry for the operator and for the
// automatic code, so either is a code held.
int linhadocodigo(const QList<Registro>& registros, const QString& codigo) {
  const QString procurado = codigo.trimmed();
  for (int i = 0; i < registros.size(); ++i)
    if (registros[i].codigo.trimmed() == procurado) return i;
  bool numero = false;
  const qint64 valor = procurado.toLongLong(&numero);
  if (!numero) return -1;
  for (int i = 0; i < registros.size(); ++i) {
    bool ok = false;
    if (registros[i].codigo.trimmed().toLongLong(&ok) == valor && ok) return i;
  }
  return -1;
}

Resultado aplica(const QString& caminho, const Mudanca& m) {
  Resultado r;
  if (caminho.isEmpty()) return r;
  funcoesconexao::conferepasta();
  if (m.novo) {
    r.caractere = recusadoem(*m.novo);
    if (!r.caractere.isEmpty()) {
      r.situacao = Situacao::Invalida;
      return r;
    }
  }
  if (!criapasta(caminho)) return r;
  QLockFile f(arquivotrava(caminho));
  switch (trava(f)) {
    case Trava::Obtida: break;
    case Trava::Ocupada: r.situacao = Situacao::Ocupada; return r;
    case Trava::Falhou: return r;
  }
  QList<Registro> lista;
  if (QFileInfo::exists(caminho)) {
    bool ok = false;
    lista = le(caminho, &ok);
    if (!ok) {
      r.situacao = Situacao::NaoLida;
      return r;
    }
  }
  int alvo = -1;
  if (m.mostrado) {
    const Achado a = procura(lista, *m.mostrado, m.posicao);
    if (a.conferencia != cadastro::Conferencia::Igual) {
      r.situacao = Situacao::Mudou;
      r.conferencia = a.conferencia;
      r.registros = lista;
      r.indice = a.indice;
      return r;
    }
    alvo = a.indice;
  }
  std::optional<Registro> novo = m.novo;
  if (novo && m.mostrado) novo->codigo = m.mostrado->codigo;
  // A change keeps its code even where an older file repeats it: it makes no
  // new repetition, and refusing it would leave the entry unchangeable.
  if (novo && !m.mostrado) {
    int dono = linhadocodigo(lista, novo->codigo);
    if (dono >= 0 && m.codigoautomatico) {
      QStringList codigos;
      for (const Registro& x : lista) codigos << x.codigo;
      const QString codigo = codigoautomatico(codigos);
      if (!codigo.isEmpty()) {
        novo->codigo = codigo;
        dono = -1;
      }
    }
    if (dono >= 0) {
      r.situacao = Situacao::CodigoEmUso;
      r.registros = lista;
      r.indice = dono;
      return r;
    }
  }
  if (alvo >= 0) lista.removeAt(alvo);
  if (novo) lista.append(*novo);
  if (!escreve(caminho, lista)) return r;
  r.situacao = Situacao::Gravada;
  r.registros = lista;
  r.indice = novo ? int(lista.size()) - 1 : -1;
  return r;
}

QString textoresultado(const Resultado& r, const QString& caminho) {
  switch (r.situacao) {
    case Situacao::Gravada:
      return {};
    case Situacao::Ocupada:
      return QStringLiteral("O arquivo da lista %1 está em uso por outro programa e não ficou livre a tempo.\n"
                            "Nada foi alterado. Tente novamente em instantes.")
          .arg(caminho);
    case Situacao::Mudou:
      return cadastro::textoconferencia(r.conferencia);
    case Situacao::Invalida:
      if (r.caractere == QLatin1String("\""))
        return QStringLiteral(
            "O caractere \" (aspas) não pode ser usado nas listas.\n"
            "Retire as aspas do campo para salvar.");
    {
      // The code point too: a character pasted from elsewhere may not show,
      // and one that prints nothing is named by it alone.
      const char32_t c = r.caractere.toUcs4().value(0);
      const QString ponto = QStringLiteral("U+") + QString::number(c, 16).toUpper().rightJustified(4, QLatin1Char('0'));
      return QStringLiteral(
                 "O caractere %1 não pode ser usado nas listas.\n"
                 "Retire esse caractere do campo para salvar.")
          .arg(QChar::isPrint(c) ? r.caractere + QStringLiteral(" (") + ponto + QLatin1Char(')') : ponto);
    }
    case Situacao::CodigoEmUso: {
      const Registro dono = r.registros.value(r.indice);
      return QStringLiteral(
                 "Já existe registro cadastrado com este código nesta lista: %1.\n"
                 "Nada foi gravado. Digite outro código para salvar.")
          .arg(dono.nome.isEmpty() ? dono.codigo : dono.codigo + QStringLiteral(" - ") + dono.nome);
    }
    case Situacao::NaoLida:
      return QStringLiteral("Não foi possível ler o arquivo da lista:\n%1\nNada foi alterado.").arg(caminho);
    case Situacao::NaoGravada:
      break;
  }
  return QStringLiteral("Não foi possível gravar a lista no arquivo:\n%1\nNada foi alterado.").arg(caminho);
}

Icone iconeresultado(const Resultado& r) {
  switch (r.situacao) {
    case Situacao::Ocupada:
    case Situacao::Mudou:
    case Situacao::Invalida:
    case Situacao::CodigoEmUso: return Icone::Exclamacao;
    case Situacao::Gravada:
      return Icone::Informacao;
    case Situacao::NaoLida:
    case Situacao::NaoGravada:
      break;
  }
  return Icone::Critico;
}

bool garantearquivo(const QString& caminho) {
  if (caminho.isEmpty()) return false;
  const QFileInfo f(caminho);
  if (f.isFile()) return true;
  if (f.exists()) return false;
  if (!criapasta(caminho)) return false;
  // Another counter may be writing its first line into the list right now:
  // an empty file made without the lock could replace it.
  QLockFile t(arquivotrava(caminho));
  if (trava(t) != Trava::Obtida) return QFileInfo(caminho).isFile();
  if (QFileInfo(caminho).isFile()) return true;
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

QString codigodoitem(const QString& item, bool invertido) {
  const QString separador = QStringLiteral(" - ");
  const int i = invertido ? item.lastIndexOf(separador) : item.indexOf(separador);
  if (i < 0) return item.trimmed();
  return (invertido ? item.mid(i + separador.size()) : item.left(i)).trimmed();
}

}  // namespace subcadastros
