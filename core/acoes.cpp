/*
 * A table shared by the whole process maps names to actions: registra inserts or replaces, and
 * chama runs a copy of the action it finds. chamametodo looks up a method or slot by name and
 * argument count through Qt's meta-object system, converts each argument to its parameter type and
 * invokes it directly, with at most ten arguments. chamarotina runs a registered action when there
 * is one, and otherwise calls the window's procedure named after the last dot.
 */
#include "core/acoes.h"

#include <QHash>
#include <QMetaMethod>
#include <QObject>
#include <vector>

#include "core/janelas.h"

namespace acoes {

namespace {
// Built on first use, so registrations made by PARVELA_ACAO during static initialization always
// find the table constructed.
QHash<QString, Acao>& tabela() {
  static QHash<QString, Acao> t;
  return t;
}

// The procedure of that name and arity: an exact match first, then one that
// differs only in case, as the old language did not tell them apart.
QMetaMethod procura(const QMetaObject* mo, const QString& nome, int aridade) {
  QMetaMethod semcaixa;
  for (int i = 0; i < mo->methodCount(); ++i) {
    const QMetaMethod m = mo->method(i);
    // Only ordinary methods and slots qualify: signals and constructors are skipped.
    if (m.methodType() != QMetaMethod::Method && m.methodType() != QMetaMethod::Slot) continue;
    if (m.parameterCount() != aridade) continue;
    const QString n = QString::fromLatin1(m.name());
    if (n == nome) return m;
    // An exact match returns at once; of the matches that differ only in case, the first one found
    // is kept. Asked for "Salvar", a method "salvar" is used only when there is no "Salvar".
    if (!semcaixa.isValid() && n.compare(nome, Qt::CaseInsensitive) == 0) semcaixa = m;
  }
  return semcaixa;
}
}  // namespace

void registra(const QString& nome, Acao acao) { tabela().insert(nome, std::move(acao)); }

void registra(const QString& nome, std::function<void()> acao) {
  registra(nome, Acao([acao](const QVariantList&) -> QVariant {
             acao();
             return {};
           }));
}

void remove(const QString& nome) { tabela().remove(nome); }

bool registrada(const QString& nome) { return tabela().contains(nome); }

QVariant chama(const QString& nome, const QVariantList& argumentos) {
  const auto it = tabela().constFind(nome);
  // A registered but empty std::function is treated as no action.
  if (it == tabela().cend() || !*it) return {};
  // A copy: the action may register or remove actions while it runs.
  const Acao acao = *it;
  return acao(argumentos);
}

QString chamatexto(const QString& nome, const QVariantList& argumentos) {
  return chama(nome, argumentos).toString();
}

bool chamabooleano(const QString& nome, const QVariantList& argumentos) {
  return chama(nome, argumentos).toBool();
}

QVariant chamametodo(QObject* objeto, const QString& metodo, const QVariantList& argumentos, bool* ok) {
  if (ok) *ok = false;
  // Ten is the number of generic arguments QMetaMethod::invoke accepts; more are refused before
  // any search.
  if (!objeto || argumentos.size() > 10) return {};
  const QMetaMethod m = procura(objeto->metaObject(), metodo, int(argumentos.size()));
  if (!m.isValid()) return {};

  const QList<QByteArray> tipos = m.parameterTypes();
  // Both vectors are sized once and never grow, so the addresses held in args stay valid until
  // invoke.
  std::vector<QVariant> valores(argumentos.size());
  std::vector<QObject*> ponteiros(argumentos.size(), nullptr);
  QGenericArgument args[10];
  for (int i = 0; i < argumentos.size(); ++i) {
    const QMetaType tipo = m.parameterMetaType(i);
    // A QObject pointer is passed by the address of its copy in ponteiros; null is allowed, but an
    // object of an unrelated class refuses the call.
    if (tipo.flags() & QMetaType::PointerToQObject) {
      QObject* o = argumentos.at(i).value<QObject*>();
      if (o && tipo.metaObject() && !o->metaObject()->inherits(tipo.metaObject())) return {};
      ponteiros[i] = o;
      args[i] = QGenericArgument(tipos.at(i).constData(), &ponteiros[i]);
      continue;
    }
    QVariant v = argumentos.at(i);
    // A value of another type is converted, so the text "12" can reach an int parameter; a
    // conversion that fails refuses the call with ok false.
    if (v.metaType() != tipo && !v.convert(tipo)) return {};
    valores[i] = v;
    args[i] = QGenericArgument(tipos.at(i).constData(), valores[i].constData());
  }

  QVariant resultado;
  QGenericReturnArgument retorno;
  const QMetaType tipoRetorno = m.returnMetaType();
  // For a void procedure retorno stays empty; otherwise resultado is built with the return type
  // and receives the value.
  if (tipoRetorno.isValid() && tipoRetorno.id() != QMetaType::Void) {
    resultado = QVariant(tipoRetorno);
    retorno = QGenericReturnArgument(m.typeName(), resultado.data());
  }
  const bool rodou = m.invoke(objeto, Qt::DirectConnection, retorno, args[0], args[1], args[2], args[3], args[4],
                              args[5], args[6], args[7], args[8], args[9]);
  if (ok) *ok = rodou;
  return rodou ? resultado : QVariant();
}

QVariant chamajanela(const QString& janela, const QString& metodo, const QVariantList& argumentos, bool* ok) {
  if (ok) *ok = false;
  QWidget* w = janelas::existente(janela);
  if (!w) return {};
  return chamametodo(w, metodo, argumentos, ok);
}

bool temprocedimento(const QObject* objeto, const QString& metodo, int aridade) {
  return objeto && procura(objeto->metaObject(), metodo, aridade).isValid();
}

namespace {
// "funcoescadastroclientes.carregaclientecodigo" gives "carregaclientecodigo"; a name without a
// dot is returned whole.
QString rotina(const QString& nome) { return nome.section(QLatin1Char('.'), -1); }
}  // namespace

QVariant chamarotina(const QString& nome, const QString& janela, const QVariantList& argumentos, bool* ok) {
  if (registrada(nome)) {
    // ok is true even when the action answers nothing.
    if (ok) *ok = true;
    return chama(nome, argumentos);
  }
  return chamajanela(janela, rotina(nome), argumentos, ok);
}

bool rotinadisponivel(const QString& nome, const QString& janela, int aridade) {
  return registrada(nome) || temprocedimento(janelas::existente(janela), rotina(nome), aridade);
}

}  // namespace acoes
