/*
 * Reads and writes the table veiculos for the vehicle window, the yard and the counter windows.
 * Rows travel as QVariantMap and become Veiculo through deLinha and paraLinha, both driven by the
 * column list campos() and the member map membro(). Inserts and rewrites each run in one
 * banco::Transacao and check the code and the plate before writing. Plates are matched in every
 * spelling through placa::qualquergrafia, and the single-plate look-ups share leveiculoplaca. Code
 * stepping, twin handling and loaded-row checks are left to the cadastro and banco helpers.
 */
#include "clients/veiculos.h"

#include <QRegularExpression>
#include <QSqlDatabase>
#include <QVariantMap>

#include "core/banco.h"
#include "core/cadastro.h"
#include "core/gerais.h"
#include "core/placa.h"
#include "core/registro.h"

namespace funcoescadastroveiculos {

namespace {

// Each call asks funcoesconexao for the vehicles connection; nothing is cached here.
QSqlDatabase veiculos() { return funcoesconexao::abreconexaoveiculos(); }

// deLinha and paraLinha walk exactly these names, so a column left out here is neither read nor
// written.
const QStringList& campos() {
  static const QStringList nomes{QStringLiteral("codigo"),   QStringLiteral("placa"),   QStringLiteral("datacadastro"),
                                 QStringLiteral("codcliente"), QStringLiteral("combustivel"), QStringLiteral("oleo"),
                                 QStringLiteral("ltsoleo"),  QStringLiteral("fabricante"), QStringLiteral("marca"),
                                 QStringLiteral("ano"),      QStringLiteral("potencia"), QStringLiteral("cor"),
                                 QStringLiteral("tipo")};
  return nomes;
}

// A name missing from the map gives nullptr, so every name in campos() must have an entry here.
QString Veiculo::*membro(const QString& nome) {
  static const QHash<QString, QString Veiculo::*> mapa{
      {QStringLiteral("codigo"), &Veiculo::codigo},         {QStringLiteral("placa"), &Veiculo::placa},
      {QStringLiteral("datacadastro"), &Veiculo::datacadastro}, {QStringLiteral("codcliente"), &Veiculo::codcliente},
      {QStringLiteral("combustivel"), &Veiculo::combustivel}, {QStringLiteral("oleo"), &Veiculo::oleo},
      {QStringLiteral("ltsoleo"), &Veiculo::ltsoleo},       {QStringLiteral("fabricante"), &Veiculo::fabricante},
      {QStringLiteral("marca"), &Veiculo::marca},           {QStringLiteral("ano"), &Veiculo::ano},
      {QStringLiteral("potencia"), &Veiculo::potencia},     {QStringLiteral("cor"), &Veiculo::cor},
      {QStringLiteral("tipo"), &Veiculo::tipo}};
  return mapa.value(nome, nullptr);
}

Veiculo deLinha(const QVariantMap& r) {
  Veiculo v;
  for (const QString& nome : campos()) {
    const QVariant valor = r.value(nome);
    // A SQL NULL becomes a null QString, keeping "no value" apart from an empty text; other values
    // go through toString, so a stored integer 3 becomes "3".
    v.*membro(nome) = valor.isNull() ? QString() : valor.toString();
  }
  return v;
}

QVariantMap paraLinha(const Veiculo& v) {
  QVariantMap m;
  for (const QString& nome : campos()) {
    const QString valor = v.*membro(nome);
    // A null text goes out as a typed null QVariant (SQL NULL), and an empty but non-null text as
    // ''. A round trip through deLinha therefore keeps the two apart.
    m.insert(nome, valor.isNull() ? QVariant(QMetaType::fromType<QString>()) : QVariant(valor));
  }
  return m;
}

// A one-entry bind map: valor(":c", "00012") gives {":c": "00012"}.
QVariantMap valor(const char* marca, const QString& texto) { return {{QLatin1String(marca), texto}}; }

// The first row (table order) whose campo equals the value.
std::optional<Veiculo> primeira(const char* campo, const QString& texto) {
  // campo is pasted into the SQL text, so only fixed column names belong here; the value is bound
  // as :v. Among twins the lowest rowid wins.
  const QVariantMap r = banco::linha(
      veiculos(),
      QStringLiteral("SELECT * FROM veiculos WHERE %1 = :v ORDER BY rowid LIMIT 1").arg(QLatin1String(campo)),
      valor(":v", texto));
  if (r.isEmpty()) return std::nullopt;
  return deLinha(r);
}

// A row holds the plate in any spelling (older rows hold plates with a
// separator or in small letters, and they are the same plates): any row, or
// one other than the row of codigo.
bool placatomada(const QSqlDatabase& db, const QString& placa) {
  // qualquergrafia supplies a WHERE condition plus its bound values. Only whether a row exists
  // matters, so a valid QVariant from SELECT 1 means the plate is taken.
  const placa::Grafias g = placa::qualquergrafia(QStringLiteral("placa"), placa);
  return banco::valor(db, QStringLiteral("SELECT 1 FROM veiculos WHERE %1 LIMIT 1").arg(g.condicao), g.valores)
      .isValid();
}
bool placadeoutro(const QSqlDatabase& db, const QString& placa, const QString& codigo) {
  placa::Grafias g = placa::qualquergrafia(QStringLiteral("placa"), placa);
  g.valores.insert(QStringLiteral(":c"), codigo);
  // IS NOT rather than <>, so a row whose codigo is NULL still counts as another vehicle.
  return banco::valor(db, QStringLiteral("SELECT 1 FROM veiculos WHERE %1 AND codigo IS NOT :c LIMIT 1").arg(g.condicao),
                      g.valores)
      .isValid();
}

bool codigoexiste(const QSqlDatabase& db, const QString& codigo) {
  // Exact match on the code; a hit answers 1, which makes the QVariant valid.
  return banco::valor(db, QStringLiteral("SELECT 1 FROM veiculos WHERE codigo = :c"), valor(":c", codigo)).isValid();
}

int numerotipo(const QString& tipo) {
  bool ok = false;
  const int n = tipo.trimmed().toInt(&ok);
  // Only 0..4 after trimming pass: " 3" gives 3, while "5", "-1" or "" give -1, which callers
  // treat as no type.
  return ok && n >= 0 && n <= 4 ? n : -1;
}

QString campoPlaca(const QString& placa, QString Veiculo::*m) {
  const std::optional<Veiculo> v = leveiculoplaca(placa);
  // Reads one member, such as &Veiculo::cor, of the vehicle leveiculoplaca finds; no vehicle gives
  // a null text.
  return v ? (*v).*m : QString();
}

}  // namespace

QStringList nomestiposveiculo(bool aluguel) {
  // The position in each list is the stored type code, so the order must not change: code 2 is
  // "Caminhão" normally and "Outro" in rental mode.
  if (aluguel)
    return {QStringLiteral("Bebê"), QStringLiteral("Duplo"), QStringLiteral("Outro"), QStringLiteral("Simples"),
            QStringLiteral("Temático")};
  return {QStringLiteral("Carro"), QStringLiteral("Caminhonete"), QStringLiteral("Caminhão"), QStringLiteral("Moto"),
          QStringLiteral("Outro")};
}

// Option 11 is read on every call, so a change of mode shows at the next look-up.
QStringList nomestiposveiculo() { return nomestiposveiculo(funcoesregistro::leopcao(QStringLiteral("11"))); }

QString nometipoveiculo(const QString& tipo) {
  const int n = numerotipo(tipo);
  // numerotipo limits n to 0..4, the size of both lists, so at(n) stays in range.
  return n < 0 ? QString() : nomestiposveiculo().at(n);
}

// indexOf gives -1 for a name outside the current mode's list, such as "Moto" in rental mode.
int codigotipoveiculo(const QString& nome) { return static_cast<int>(nomestiposveiculo().indexOf(nome)); }

QStringList combustiveis() {
  // Position 0 is a blank entry, so combustivel "0" shows an empty box.
  return {QStringLiteral(" "),         QStringLiteral("Gasolina"),   QStringLiteral("Álcool"), QStringLiteral("Diesel"),
          QStringLiteral("Bio-Diesel"), QStringLiteral("Total Flex"), QStringLiteral("Outro")};
}

bool placacompleta(const QString& letras, const QString& caracteres) {
  static const QRegularExpression l(QStringLiteral("^[A-Za-z]{3}$"));
  static const QRegularExpression c(QStringLiteral("^[A-Za-z0-9]{4}$"));
  // Each part must match as a whole: "abc" with "1d23" passes, while "AB" or "12345" fail. Case is
  // left to juntaplaca.
  return l.match(letras).hasMatch() && c.match(caracteres).hasMatch();
}

// No checks here; callers test placacompleta first. "abc" with "1d23" gives "ABC1D23".
QString juntaplaca(const QString& letras, const QString& caracteres) { return (letras + caracteres).toUpper(); }

bool veiculorepetido(const QString& codigo) {
  return cadastro::repetido(veiculos(), QStringLiteral("veiculos"), codigo);
}

// Among twins sharing the code, the lowest rowid is returned.
std::optional<Veiculo> leveiculo(const QString& codigo) { return primeira("codigo", codigo); }

std::optional<Veiculo> leveiculoplaca(const QString& placa) {
  // The same row the yard list joins to the plate: the exact spelling
  // first, else the first in any spelling an older build stored.
  const QVariantMap r = banco::linha(
      veiculos(),
      QStringLiteral("SELECT * FROM veiculos WHERE rowid = ") +
          placa::primeiralinha(QStringLiteral("veiculos"), QStringLiteral("placa"), QStringLiteral(":p"),
                               QStringLiteral(":gp")),
      {{QStringLiteral(":p"), placa}, {QStringLiteral(":gp"), placa::armazena(placa)}});
  if (r.isEmpty()) return std::nullopt;
  return deLinha(r);
}

Gravacao insereveiculo(const Veiculo& v) {
  cadastro::CodigoEscolhido escolhido;
  // v.codigo is taken as given (not a proposal), and the chosen code is dropped.
  return insereveiculo(v, false, escolhido);
}

Gravacao insereveiculo(const Veiculo& v, bool proposta, cadastro::CodigoEscolhido& escolhido) {
  const QSqlDatabase db = veiculos();
  // The code check, the plate check and the insert share this transaction; an early return leaves
  // it unconfirmed.
  banco::Transacao t(db);
  // escolhecodigo gets v.codigo, the proposal flag, a test that asks this same connection whether
  // a code is held, and proximocodigoveiculos to draw another. Its choice stays in escolhido for
  // the caller, even when refused.
  escolhido = cadastro::escolhecodigo(
      {v.codigo, proposta}, [&db](const QString& codigo) { return codigoexiste(db, codigo); }, proximocodigoveiculos);
  if (escolhido.recusado()) return Gravacao::CodigoExistente;
  // Checked after the code, so a clash on both reports CodigoExistente.
  if (placatomada(db, v.placa)) return Gravacao::PlacaExistente;
  Veiculo novo = v;
  // The row goes in under the chosen code, which may differ from v.codigo.
  novo.codigo = escolhido.codigo;
  banco::insere(db, QStringLiteral("veiculos"), paraLinha(novo));
  t.confirma();
  return Gravacao::Gravado;
}

namespace {

// A stored row in the form a vehicle is written, to compare with a loaded one.
QVariantMap forma(const QVariantMap& linha) { return paraLinha(deLinha(linha)); }

std::optional<QVariantMap> linhade(const std::optional<Veiculo>& v) {
  // No loaded vehicle stays nullopt, which cadastro::lida and excluiseigual receive as no loaded
  // row.
  if (!v) return std::nullopt;
  return paraLinha(*v);
}

}  // namespace

// Passes no loaded vehicle.
Gravacao reescreveveiculo(const Veiculo& v) { return reescreveveiculo(v, std::nullopt); }

Gravacao reescreveveiculo(const Veiculo& v, const std::optional<Veiculo>& carregado) {
  const QSqlDatabase db = veiculos();
  banco::Transacao t(db);
  // lida finds the row by codigo and carries the loaded row together with forma. The stored row is
  // put through deLinha and paraLinha before the comparison, so both sides have the same shape.
  const banco::Lida lida = cadastro::lida(QStringLiteral("codigo"), v.codigo, linhade(carregado), forma);
  const banco::Achada achada = banco::procura(db, QStringLiteral("veiculos"), lida);
  if (achada.mesmachave == 0) return Gravacao::NaoEncontrado;
  // mesmachave counts the rows holding the code. An empty linha means none of them is still the
  // loaded one: Alterado for one row, Repetido when twins share the code.
  if (achada.linha.isEmpty()) return achada.mesmachave > 1 ? Gravacao::Repetido : Gravacao::Alterado;
  const QString guardada = achada.linha.value(QStringLiteral("placa")).toString();
  // Only a plate that placa::mesma finds changed must be free of other codes, so twins that
  // already share a plate can still be saved.
  if (!placa::mesma(guardada, v.placa) && placadeoutro(db, v.placa, v.codigo)) return Gravacao::PlacaExistente;
  // Every column of campos() is written from v to the row lida found.
  banco::reescreve(db, QStringLiteral("veiculos"), lida, paraLinha(v));
  t.confirma();
  return Gravacao::Gravado;
}

Veiculo veiculogravado(const Veiculo& escrito) {
  // cadastro::gravado gets the written row in forma's shape, plus deLinha to turn a stored row
  // back into a Veiculo.
  return cadastro::gravado<Veiculo>(veiculos(), QStringLiteral("veiculos"),
                                    cadastro::lida(QStringLiteral("codigo"), escrito.codigo, paraLinha(escrito), forma),
                                    escrito, deLinha);
}

bool excluiveiculo(const QString& codigo) {
  // True when banco::exclui reports at least one deleted row.
  return banco::exclui(veiculos(), QStringLiteral("veiculos"), QStringLiteral("codigo"), codigo) > 0;
}

cadastro::Conferencia excluiveiculo(const QString& codigo, const std::optional<Veiculo>& carregado) {
  // The loaded vehicle is compared in forma's shape, as in the rewrite.
  return cadastro::excluiseigual(veiculos(), QStringLiteral("veiculos"), QStringLiteral("codigo"), codigo,
                                 linhade(carregado), forma);
}

// Code stepping lives in banco and cadastro; these functions only name the table.
QString proximocodigoveiculos() { return banco::proximoCodigo(veiculos(), QStringLiteral("veiculos")); }

QString primeirocodigoveiculos() { return cadastro::primeiro(veiculos(), QStringLiteral("veiculos")); }

QString registroanteriorcodigoveiculos(const QString& codigo) {
  return cadastro::anterior(veiculos(), QStringLiteral("veiculos"), codigo);
}

QString proximoregistrocodigoveiculos(const QString& codigo) {
  return cadastro::seguinte(veiculos(), QStringLiteral("veiculos"), codigo);
}

bool veiculoexiste(const QString& codigo) { return codigoexiste(veiculos(), codigo); }

QString retornaplacaveiculo(const QString& codigo) {
  const std::optional<Veiculo> v = leveiculo(codigo);
  return v ? v->placa : QString();
}

// Goes through leveiculoplaca, so the exact spelling wins over older ones.
QString retornacodigoveiculo(const QString& placa) { return campoPlaca(placa, &Veiculo::codigo); }
QString outroveiculocomplaca(const QString& placa, const QString& codigo) {
  // Unlike the campoPlaca look-ups, every spelling counts equally, and the lowest rowid among
  // other codes wins. No match gives an invalid QVariant, whose toString is empty.
  placa::Grafias g = placa::qualquergrafia(QStringLiteral("placa"), placa);
  g.valores.insert(QStringLiteral(":c"), codigo);
  return banco::valor(
             veiculos(),
             QStringLiteral("SELECT codigo FROM veiculos WHERE %1 AND codigo IS NOT :c ORDER BY rowid LIMIT 1").arg(g.condicao),
             g.valores)
      .toString();
}
QString retornaclienteveiculo(const QString& placa) { return campoPlaca(placa, &Veiculo::codcliente); }
QString retornatipoveiculo(const QString& placa) { return campoPlaca(placa, &Veiculo::tipo); }
QString retornafabricanteveiculo(const QString& placa) { return campoPlaca(placa, &Veiculo::fabricante); }
QString retornamarcaveiculo(const QString& placa) { return campoPlaca(placa, &Veiculo::marca); }
QString retornacorveiculo(const QString& placa) { return campoPlaca(placa, &Veiculo::cor); }

int quantidadeveiculoscliente(const QString& codcliente) {
  // COUNT(*) always returns one row, so a client without vehicles gives 0.
  return banco::valor(veiculos(), QStringLiteral("SELECT COUNT(*) FROM veiculos WHERE codcliente = :c"),
                      valor(":c", codcliente))
      .toInt();
}

QString retornaplacacliente(const QString& codcliente) {
  // Among the client's vehicles, the lowest rowid gives the plate.
  const std::optional<Veiculo> v = primeira("codcliente", codcliente);
  return v ? v->placa : QString();
}

QString descricaoveiculo(const Veiculo& v) {
  const QString texto = funcoesgerais::descricaoveiculo(v.fabricante, v.marca, v.ano, v.potencia);
  // When fabricante, marca, ano and potencia leave only blanks, the type name stands in. If the
  // type is outside 0..4 as well, the blank text is returned untrimmed.
  if (!texto.trimmed().isEmpty()) return texto;
  const QString nome = nometipoveiculo(v.tipo);
  return nome.isEmpty() ? texto : nome;
}

QString descricaoveiculocodigo(const QString& codigo) {
  const std::optional<Veiculo> v = leveiculo(codigo);
  const QString texto = v ? descricaoveiculo(*v) : QString();
  // Only this look-up turns a missing or blank description into the fixed text.
  return texto.trimmed().isEmpty() ? QStringLiteral("Sem Descrição Cadastrada") : texto;
}

QString descricaoveiculoplaca(const QString& placa) {
  const std::optional<Veiculo> v = leveiculoplaca(placa);
  return v ? descricaoveiculo(*v) : QString();
}

std::optional<Veiculo> leveiculoescolhido(const consultaslocaliza::Escolhida& escolhida) {
  // Any kind other than 1 gives nullopt, as does a row that guardada no longer finds.
  if (escolhida.tipo() != 1) return std::nullopt;
  const std::optional<QVariantMap> r = escolhida.guardada();
  if (!r) return std::nullopt;
  // The row comes from the search rather than a fresh read by code, so among twins the chosen one
  // is kept.
  return deLinha(*r);
}

// A plain read by code: among twins, the lowest rowid.
std::optional<Veiculo> carregaveiculocodigo(const QString& codigo) { return leveiculo(codigo); }

}  // namespace funcoescadastroveiculos
