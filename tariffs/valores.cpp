/*
 * Maps the single tariff row of the table valores to and from a Valores record, and limits a save
 * to the fields the chosen mode uses. Fields are reached by name through campo and defineCampo,
 * with indicetabela turning "tabela01".."tabela18" into array slots. nomescampos lists every name
 * and camposdomodo the subset for one mode. carregavalores reads the first row into every field.
 * salvavalores checks the mode, keeps only that mode's fields through somentecamposdomodo and
 * swaps the row inside one transaction.
 */
#include "tariffs/valores.h"

#include <QRegularExpression>
#include <QVariantMap>

#include "core/banco.h"

namespace funcoescadastrovalores {

namespace {

// arg with width 2 and fill '0' gives "tabela07" for 7 and "tabela18" for 18.
QString nometabela(int n) { return QStringLiteral("tabela%1").arg(n, 2, 10, QLatin1Char('0')); }

// The index in tabela of a name "tabelaNN", or -1.
int indicetabela(const QString& nome) {
  static const QRegularExpression re(QStringLiteral("^tabela(\\d\\d)$"));
  const auto m = re.match(nome);
  if (!m.hasMatch()) return -1;
  const int n = m.captured(1).toInt();
  // Two digits outside 1..18, such as "tabela00" or "tabela19", are not fields of the row and give
  // -1.
  return (n >= 1 && n <= 18) ? n - 1 : -1;
}

QString texto(const QVariantMap& linha, const QString& campo) {
  const QVariant v = linha.value(campo);
  // A database NULL becomes the empty text, so a field with no value reads the same as one stored
  // empty.
  return v.isNull() ? QString() : v.toString();
}

}  // namespace

int Valores::modo() const {
  // At most nine digits keeps toInt within int. For example, " +5 " trims to "+5" and gives 5,
  // "-3" matches but yields -1, and "5,0" does not match at all.
  static const QRegularExpression re(QStringLiteral("^[+-]?\\d{1,9}$"));
  const QString t = tipo.trimmed();
  if (!re.match(t).hasMatch()) return -1;
  const int m = t.toInt();
  return m < 0 ? -1 : m;
}

QString Valores::campo(const QString& nome) const {
  // Names compare in lower case, so "VALORHORA" and "Tabela07" reach the same fields as their
  // lower-case forms.
  const QString n = nome.toLower();
  if (n == QLatin1String("valorhora")) return valorhora;
  if (n == QLatin1String("pernoite")) return pernoite;
  if (n == QLatin1String("iniciopernoite")) return iniciopernoite;
  if (n == QLatin1String("fimpernoite")) return fimpernoite;
  const int i = indicetabela(n);
  return i >= 0 ? tabela[static_cast<size_t>(i)] : QString();
}

bool Valores::defineCampo(const QString& nome, const QString& t) {
  const QString n = nome.toLower();
  if (n == QLatin1String("valorhora")) valorhora = t;
  else if (n == QLatin1String("pernoite")) pernoite = t;
  else if (n == QLatin1String("iniciopernoite")) iniciopernoite = t;
  else if (n == QLatin1String("fimpernoite")) fimpernoite = t;
  else {
    const int i = indicetabela(n);
    // An unknown name, "tipo" among them, returns false before any field is touched.
    if (i < 0) return false;
    tabela[static_cast<size_t>(i)] = t;
  }
  return true;
}

bool Valores::operator==(const Valores& o) const {
  return tipo == o.tipo && valorhora == o.valorhora && pernoite == o.pernoite &&
         iniciopernoite == o.iniciopernoite && fimpernoite == o.fimpernoite && tabela == o.tabela;
}

QStringList nomescampos() {
  QStringList l{QStringLiteral("valorhora"), QStringLiteral("pernoite"), QStringLiteral("iniciopernoite"),
                QStringLiteral("fimpernoite")};
  for (int n = 1; n <= 18; ++n) l << nometabela(n);
  return l;
}

QStringList camposdomodo(int modo) {
  QStringList l;
  // Appends tabela01 up to tabelaNN for NN = ate, in ascending order.
  auto tabelas = [&l](int ate) {
    for (int n = 1; n <= ate; ++n) l << nometabela(n);
  };
  switch (modo) {
    case 0:
    case 1:
      l << QStringLiteral("valorhora") << QStringLiteral("pernoite") << QStringLiteral("iniciopernoite")
        << QStringLiteral("fimpernoite");
      tabelas(14);
      break;
    case 2:
    case 5:
    case 7:
      tabelas(5);
      break;
    case 3:
      tabelas(18);
      // For the DIF + TAB grid, pernoite holds the 60-minute price of type 4 and valorhora the
      // further-30-minute price of type 0, so both are kept with the eighteen table fields.
      l << QStringLiteral("pernoite") << QStringLiteral("valorhora");
      break;
    case 4:
    case 6:
      tabelas(4);
      break;
    // Any other mode lists no field, so somentecamposdomodo then returns a record with only tipo
    // set.
    default:
      break;
  }
  return l;
}

Valores somentecamposdomodo(const Valores& v, int modo) {
  Valores r;
  r.tipo = QString::number(modo);
  // Starting from an empty Valores is what empties every field the mode does not list.
  for (const QString& nome : camposdomodo(modo)) r.defineCampo(nome, v.campo(nome));
  return r;
}

std::optional<Valores> carregavalores() {
  const QSqlDatabase db = funcoesconexao::abreconexaovalores();
  const QVariantMap l = banco::linha(db, QStringLiteral("SELECT * FROM valores ORDER BY rowid LIMIT 1"));
  // An empty table gives nullopt rather than a record with every field empty.
  if (l.isEmpty()) return std::nullopt;
  Valores v;
  v.tipo = texto(l, QStringLiteral("tipo"));
  for (const QString& nome : nomescampos()) v.defineCampo(nome, texto(l, nome));
  return v;
}

void salvavalores(const Valores& v) {
  const int modo = v.modo();
  // Checked before any connection is opened, so a refused mode reaches no table.
  if (modo < 0 || modo > 7)
    throw ErroBanco(QStringLiteral("Tipo de cobrança inválido: escolha um dos oito tipos de cobrança."));
  const Valores novo = somentecamposdomodo(v, modo);
  QVariantMap campos;
  // Each row this function adds carries sobra "1", the mark the delete below looks for on the next
  // save.
  campos.insert(QStringLiteral("sobra"), QStringLiteral("1"));
  campos.insert(QStringLiteral("tipo"), novo.tipo);
  for (const QString& nome : nomescampos()) campos.insert(nome, banco::textoounulo(novo.campo(nome)));

  const QSqlDatabase db = funcoesconexao::abreconexaovalores();
  // Delete and add together: a failed add leaves the old tariff in place,
  // so the counter never finds the table without a row.
  banco::Transacao t(db);
  // At most one row is deleted: the first with sobra "1" by rowid; other rows are left as they
  // are.
  banco::executa(db, QStringLiteral("DELETE FROM valores WHERE rowid = "
                                    "(SELECT rowid FROM valores WHERE sobra = :sobra ORDER BY rowid LIMIT 1)"),
                 {{QStringLiteral(":sobra"), QStringLiteral("1")}});
  banco::insere(db, QStringLiteral("valores"), campos);
  // confirma is the last step, so an exception from either statement skips the commit.
  t.confirma();
}

}  // namespace funcoescadastrovalores
