#include "core/banco.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlRecord>
#include <QUrl>

#include "core/gerais.h"
#include "core/plataforma.h"

namespace funcoesconexao {

namespace {

QString nomeConexao(Base b) {
  return b == Base::Cadastros ? QStringLiteral("parvela_cadastros") : QStringLiteral("parvela_supremabd");
}

bool ehBaseSqlite(const QString& caminho) {
  QFile f(caminho);
  if (!f.open(QIODevice::ReadOnly)) return false;
  return f.read(16) == QByteArray("SQLite format 3\0", 16);
}

[[noreturn]] void encerra(const QString& texto, Icone icone) {
  plataforma().mensagem(texto, icone);
  plataforma().encerraPrograma(1);
  throw ProgramaEncerrado{};
}

// What brings a file of version i to i + 1: the statements of each step, by
// file (the same statements as in its schema in data/).
QStringList passoAtualizacao(Base b, int de) {
  if (b == Base::Cadastros && de == 1)
    return {QStringLiteral("CREATE INDEX IF NOT EXISTS entrada_abertas ON entrada(placa) WHERE finalizado = 0")};
  return {};
}

// Ordered upgrade steps, each in its own transaction with the new version
// number, so that a failed step leaves the file at the version before it. The
// version is read under the write lock: of two programs opening an old file
// at once, the second finds the work done.
void atualizaEsquema(QSqlDatabase& db, Base b) {
  const QString sqlVersao = QStringLiteral("SELECT versao FROM versaoesquema");
  {
    QSqlQuery q(db);
    if (!q.exec(sqlVersao) || !q.next() || q.value(0).toInt() >= versaoEsquema()) return;
  }
  for (;;) {
    banco::Transacao t(db);
    const int versao = banco::valor(db, sqlVersao).toInt();
    if (versao >= versaoEsquema()) return;
    for (const QString& sql : passoAtualizacao(b, versao)) banco::executa(db, sql);
    banco::executa(db, QStringLiteral("UPDATE versaoesquema SET versao = :v"), {{QStringLiteral(":v"), versao + 1}});
    t.confirma();
  }
}

bool temTabela(const QSqlDatabase& db, const QString& tabela) {
  return banco::valor(db, QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = :n"),
                      {{QStringLiteral(":n"), tabela}})
      .isValid();
}

// The file each connection has open now.
QHash<Base, QString>& caminhos() {
  static QHash<Base, QString> c;
  return c;
}

enum class Guarda { Chamador, Fatal, Saida, Operadores };

QString mensagemAusencia(const QString& tabela) {
  QString nome = tabela;
  if (tabela == QLatin1String("acesso")) nome = QStringLiteral("ACESSO");
  else if (tabela == QLatin1String("apagar")) nome = QStringLiteral("\"apagar\"");
  return QStringLiteral("Erro Causado pela ausênsia da tabela %1!\nFavor Atualizar sua base de dados!\n"
                        "O sistema será fechado!")
      .arg(nome);
}

QSqlDatabase abre(Base base, const QString& tabela, Guarda guarda) {
  const QString pasta = funcoesgerais::retornacaminhopadrao();
  const bool faltaCadastros = !funcoesgerais::arquivoexiste(pasta + QStringLiteral("cadastros.mdb"));
  if (guarda == Guarda::Saida && faltaCadastros) {
    encerra(QStringLiteral("Não foi possível localizar a base de dados no Caminho Padrão do Sistema!\n"
                           "Caminho: %1\nO sistema será Finalizado!")
                .arg(pasta),
            Icone::Exclamacao);
  }
  if (guarda == Guarda::Operadores && faltaCadastros) {
    const Resposta r = plataforma().pergunta(
        QStringLiteral("O Banco de dados de cadastros não foi localizado: %1cadastros.mdb , deseja "
                       "restaurar as configurações padrão do sistema?")
            .arg(pasta),
        Botoes::SimNao, Icone::Pergunta, Resposta::Nao);
    if (r == Resposta::Sim) {
      funcoesgerais::restaurapadroes(false);
      encerra(QStringLiteral("Configurações restauradas com sucesso! Reinicialize o sistema !"), Icone::Informacao);
    }
    encerra(QStringLiteral("O Sistema será finalizado!"), Icone::Exclamacao);
  }
  try {
    QSqlDatabase db = conexao(base);
    if (!temTabela(db, tabela)) throw ErroBanco(QStringLiteral("A tabela %1 não existe na base de dados %2.")
                                                    .arg(tabela, db.databaseName()));
    return db;
  } catch (const ErroBanco&) {
    if (guarda == Guarda::Fatal) encerra(mensagemAusencia(tabela), Icone::Critico);
    throw;
  }
}

}  // namespace

QString nomeArquivo(Base b) {
  return b == Base::Cadastros ? QStringLiteral("cadastros.mdb") : QStringLiteral("supremabd.mdb");
}

int versaoEsquema() { return 2; }

QSqlDatabase conexao(Base b) {
  const QString pasta = funcoesgerais::retornacaminhopadrao();
  const QString caminho = pasta + nomeArquivo(b);
  const QString nome = nomeConexao(b);
  QSqlDatabase db = QSqlDatabase::contains(nome) ? QSqlDatabase::database(nome, false)
                                                 : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nome);
  QString& aberto = caminhos()[b];
  if (db.isOpen() && aberto == caminho) return db;
  aberto.clear();
  db.close();
  if (!funcoesgerais::arquivoexiste(caminho))
    throw ErroBanco(QStringLiteral("Não foi possível localizar a base de dados %1 na pasta %2.")
                        .arg(nomeArquivo(b), pasta));
  const QString naoAbre = QStringLiteral("O arquivo %1 da pasta %2 não é uma base de dados que o Parvela "
                                         "consiga abrir.\nVerifique a pasta de dados do sistema.\n"
                                         "O sistema será finalizado!")
                              .arg(nomeArquivo(b), pasta);
  // Checked before SQLite touches the file, so a foreign file stays as it was.
  if (!ehBaseSqlite(caminho)) encerra(naoAbre, Icone::Critico);
  // mode=rw: a file that vanished is reported, never created empty.
  db.setDatabaseName(QUrl::fromLocalFile(caminho).toString(QUrl::FullyEncoded) + QStringLiteral("?mode=rw"));
  db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=5000"));
  if (!db.open()) encerra(naoAbre, Icone::Critico);
  QSqlQuery q(db);
  if (!q.exec(QStringLiteral("PRAGMA journal_mode=WAL")) || !q.exec(QStringLiteral("PRAGMA synchronous=FULL"))) {
    db.close();
    encerra(naoAbre, Icone::Critico);
  }
  try {
    atualizaEsquema(db, b);
  } catch (const ErroBanco&) {
    db.close();
    throw;
  }
  aberto = caminho;
  return db;
}

void fechaconexoes() {
  for (Base b : {Base::Cadastros, Base::Suprema}) {
    const QString nome = nomeConexao(b);
    if (QSqlDatabase::contains(nome)) QSqlDatabase::database(nome, false).close();
  }
}

QSqlDatabase abreconexaopagamentos() { return abre(Base::Cadastros, QStringLiteral("pagamentos"), Guarda::Fatal); }
QSqlDatabase abreconexaofornecedores() { return abre(Base::Cadastros, QStringLiteral("fornecedores"), Guarda::Fatal); }
QSqlDatabase abreconexaoacesso() { return abre(Base::Cadastros, QStringLiteral("acesso"), Guarda::Fatal); }
QSqlDatabase abreconexaoapagar() { return abre(Base::Cadastros, QStringLiteral("apagar"), Guarda::Fatal); }
QSqlDatabase abreconexaofingerprints() { return abre(Base::Suprema, QStringLiteral("fingerprints"), Guarda::Chamador); }
QSqlDatabase abreconexaomensal() { return abre(Base::Cadastros, QStringLiteral("mensal"), Guarda::Chamador); }
QSqlDatabase abreconexaomensalidades() { return abre(Base::Cadastros, QStringLiteral("mensalidades"), Guarda::Chamador); }
QSqlDatabase abreconexaosangria() { return abre(Base::Cadastros, QStringLiteral("sangria"), Guarda::Chamador); }
QSqlDatabase abreconexaoinjecao() { return abre(Base::Cadastros, QStringLiteral("injecao"), Guarda::Chamador); }
QSqlDatabase abreconexaosaida() { return abre(Base::Cadastros, QStringLiteral("saida"), Guarda::Saida); }
QSqlDatabase abreconexaoclientes() { return abre(Base::Cadastros, QStringLiteral("clientes"), Guarda::Chamador); }
QSqlDatabase abreconexaoestacionamento() { return abre(Base::Cadastros, QStringLiteral("estacionamento"), Guarda::Chamador); }
QSqlDatabase abreconexaovalores() { return abre(Base::Cadastros, QStringLiteral("valores"), Guarda::Chamador); }
QSqlDatabase abreconexaoveiculos() { return abre(Base::Cadastros, QStringLiteral("veiculos"), Guarda::Chamador); }
QSqlDatabase abreconexaooperadores() { return abre(Base::Cadastros, QStringLiteral("operadores"), Guarda::Operadores); }
QSqlDatabase abreconexaoentrada() { return abre(Base::Cadastros, QStringLiteral("entrada"), Guarda::Chamador); }

}  // namespace funcoesconexao

namespace banco {

namespace {

void exigeIdentificador(const QString& nome) {
  static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
  if (!re.match(nome).hasMatch()) throw ErroBanco(QStringLiteral("Nome de campo inválido: %1").arg(nome));
}

struct EstadoTransacao {
  int profundidade = 0;
  bool falhou = false;
};
QHash<QString, EstadoTransacao>& transacoes() {
  static QHash<QString, EstadoTransacao> t;
  return t;
}

}  // namespace

QSqlQuery executa(const QSqlDatabase& db, const QString& sql, const QVariantMap& valores) {
  QSqlQuery q(db);
  q.setForwardOnly(true);
  if (!q.prepare(sql))
    throw ErroBanco(QStringLiteral("Erro na base de dados: %1").arg(q.lastError().text()));
  for (auto it = valores.cbegin(); it != valores.cend(); ++it) q.bindValue(it.key(), it.value());
  if (!q.exec()) throw ErroBanco(QStringLiteral("Erro na base de dados: %1").arg(q.lastError().text()));
  return q;
}

QVariant valor(const QSqlDatabase& db, const QString& sql, const QVariantMap& valores) {
  QSqlQuery q = executa(db, sql, valores);
  return q.next() ? q.value(0) : QVariant();
}

QList<QVariantMap> linhas(const QSqlDatabase& db, const QString& sql, const QVariantMap& valores) {
  QSqlQuery q = executa(db, sql, valores);
  QList<QVariantMap> saida;
  while (q.next()) {
    const QSqlRecord r = q.record();
    QVariantMap m;
    for (int i = 0; i < r.count(); ++i) m.insert(r.fieldName(i), r.value(i));
    saida.append(m);
  }
  return saida;
}

QVariantMap linha(const QSqlDatabase& db, const QString& sql, const QVariantMap& valores) {
  const QList<QVariantMap> l = linhas(db, sql, valores);
  return l.isEmpty() ? QVariantMap() : l.first();
}

void insere(const QSqlDatabase& db, const QString& tabela, const QVariantMap& campos) {
  exigeIdentificador(tabela);
  QStringList nomes, marcas;
  QVariantMap valores;
  int i = 0;
  for (auto it = campos.cbegin(); it != campos.cend(); ++it, ++i) {
    exigeIdentificador(it.key());
    nomes << it.key();
    const QString marca = QStringLiteral(":v%1").arg(i);
    marcas << marca;
    valores.insert(marca, it.value());
  }
  executa(db, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(tabela, nomes.join(QLatin1Char(',')),
                                                                   marcas.join(QLatin1Char(','))),
          valores);
}

int exclui(const QSqlDatabase& db, const QString& tabela, const QString& campo, const QVariant& valor) {
  exigeIdentificador(tabela);
  exigeIdentificador(campo);
  QSqlQuery q = executa(db, QStringLiteral("DELETE FROM %1 WHERE %2 = :chave").arg(tabela, campo),
                        {{QStringLiteral(":chave"), valor}});
  return q.numRowsAffected();
}

void reescreve(const QSqlDatabase& db, const QString& tabela, const QString& campoChave, const QVariant& chave,
               const QVariantMap& campos) {
  Transacao t(db);
  exclui(db, tabela, campoChave, chave);
  insere(db, tabela, campos);
  t.confirma();
}

Transacao::Transacao(const QSqlDatabase& db) : db_(db) {
  EstadoTransacao& e = transacoes()[db_.connectionName()];
  if (e.profundidade == 0) {
    e.falhou = false;
    QSqlQuery q(db_);
    // IMMEDIATE takes the write lock now, so two programs wait for each
    // other here instead of failing halfway through.
    if (!q.exec(QStringLiteral("BEGIN IMMEDIATE")))
      throw ErroBanco(QStringLiteral("Erro na base de dados: %1").arg(q.lastError().text()));
  }
  ++e.profundidade;
}

Transacao::~Transacao() {
  if (confirmada_) return;
  EstadoTransacao& e = transacoes()[db_.connectionName()];
  --e.profundidade;
  if (e.profundidade == 0) {
    QSqlQuery q(db_);
    q.exec(QStringLiteral("ROLLBACK"));
    e.falhou = false;
  } else {
    e.falhou = true;
  }
}

void Transacao::confirma() {
  if (confirmada_) return;
  EstadoTransacao& e = transacoes()[db_.connectionName()];
  confirmada_ = true;
  --e.profundidade;
  if (e.profundidade > 0) return;
  QSqlQuery q(db_);
  if (e.falhou) {
    q.exec(QStringLiteral("ROLLBACK"));
    e.falhou = false;
    throw ErroBanco(QStringLiteral("A operação foi desfeita: uma de suas etapas falhou."));
  }
  if (!q.exec(QStringLiteral("COMMIT"))) {
    const QString erro = q.lastError().text();
    QSqlQuery(db_).exec(QStringLiteral("ROLLBACK"));
    throw ErroBanco(QStringLiteral("Erro ao gravar na base de dados: %1").arg(erro));
  }
}

void emTransacao(const QSqlDatabase& db, const std::function<void()>& trabalho) {
  Transacao t(db);
  trabalho();
  t.confirma();
}

QString formataCodigo(qint64 numero, int digitos) {
  const QString s = QString::number(numero < 0 ? -numero : numero).rightJustified(digitos, QLatin1Char('0'));
  return numero < 0 ? QStringLiteral("-") + s : s;
}

qint64 valorCodigo(const QString& codigo) {
  static const QRegularExpression re(QStringLiteral("^\\s*(\\d+)"));
  const auto m = re.match(codigo);
  return m.hasMatch() ? m.captured(1).left(18).toLongLong() : 0;
}

QString proximoCodigo(const QSqlDatabase& db, const QString& tabela, int digitos) {
  exigeIdentificador(tabela);
  const QVariant maior = valor(db, QStringLiteral("SELECT MAX(CAST(codigo AS INTEGER)) FROM %1").arg(tabela));
  const qint64 n = maior.isNull() ? 0 : maior.toLongLong();
  return formataCodigo(n < 1 ? 1 : n + 1, digitos);
}

QString consultaCodigoAnual(const QString& tabela) {
  exigeIdentificador(tabela);
  // Same expressions as the table's <tabela>_seqano index, so SQLite answers
  // from the index instead of reading every row.
  return QStringLiteral("SELECT CAST(substr(codigo, 1, instr(codigo,'/')-1) AS INTEGER) AS n FROM %1 "
                        "WHERE substr(codigo, instr(codigo,'/')+1, 2) = :yy AND instr(codigo,'/') > 0 "
                        "ORDER BY n DESC LIMIT 1")
      .arg(tabela);
}

QString proximoCodigoAnual(const QSqlDatabase& db, const QString& tabela, const QDate& hoje) {
  const QString yy = QStringLiteral("%1").arg(hoje.year() % 100, 2, 10, QLatin1Char('0'));
  const QVariant maior = valor(db, consultaCodigoAnual(tabela), {{QStringLiteral(":yy"), yy}});
  const qint64 n = maior.isValid() ? maior.toLongLong() : 0;
  return formataCodigo(n < 1 ? 1 : n + 1) + QLatin1Char('/') + yy;
}

}  // namespace banco
