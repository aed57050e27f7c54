// Fills a new data folder with the traffic of a busy lot, so that the counter
// can be measured on years of data:
//   parvela-geradados PASTA (--anos=N | --entradas=N) [--pordia=300] [--semente=1]
//                     [--veiculos=N] [--antigas=N] [--clientes=N] [--assinantes=N]
//                     [--mensais=N]
// About pordia entries a day up to today, exits for all but 2% of them (the
// entries an operator never finished), clients, vehicles, one tariff,
// subscribers with their monthly payments, and a cash box opened and closed
// every day. One operator "00001", password "bench", with every permission.
// --veiculos sets the number of vehicles instead of the one the traffic
// gives; --antigas=N stores one plate in N as an older build did ("abc-1234").
// --clientes and --assinantes set the number of clients and of contracts the
// same way; --mensais=N keeps about N monthly payments, those of the last
// months (a counter that has cleaned its older payments away, or contracts
// signed lately), instead of every month since the first day.
// Rows go in through prepared statements in one transaction per month.
#include <sqlite3.h>

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "core/pastadados.h"
#include "operators/senhas.h"

namespace {

[[noreturn]] void falha(const QString& texto) {
  std::fprintf(stderr, "parvela-geradados: %s\n", qPrintable(texto));
  std::exit(1);
}

class Base {
 public:
  explicit Base(const QString& arquivo) {
    if (sqlite3_open_v2(arquivo.toUtf8().constData(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
      falha(QStringLiteral("não abriu %1").arg(arquivo));
    // Speed over durability while the folder is built: nobody uses it yet.
    exec("PRAGMA synchronous=OFF");
    exec("PRAGMA cache_size=-200000");
  }
  ~Base() { sqlite3_close(db_); }
  void exec(const char* sql) {
    char* erro = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &erro) != SQLITE_OK) falha(QString::fromUtf8(erro));
  }
  sqlite3* db() const { return db_; }

 private:
  sqlite3* db_ = nullptr;
};

// One prepared INSERT whose values are bound by position, all as text except
// where an integer is given.
class Insercao {
 public:
  Insercao(sqlite3* db, const char* sql) {
    if (sqlite3_prepare_v2(db, sql, -1, &st_, nullptr) != SQLITE_OK) falha(QString::fromUtf8(sqlite3_errmsg(db)));
  }
  ~Insercao() { sqlite3_finalize(st_); }
  Insercao& t(const QString& v) {
    if (v.isNull()) sqlite3_bind_null(st_, ++i_);
    else {
      const QByteArray b = v.toUtf8();
      sqlite3_bind_text(st_, ++i_, b.constData(), int(b.size()), SQLITE_TRANSIENT);
    }
    return *this;
  }
  Insercao& n(qint64 v) {
    sqlite3_bind_int64(st_, ++i_, v);
    return *this;
  }
  void grava() {
    if (sqlite3_step(st_) != SQLITE_DONE) falha(QString::fromUtf8(sqlite3_errmsg(sqlite3_db_handle(st_))));
    sqlite3_reset(st_);
    i_ = 0;
  }

 private:
  sqlite3_stmt* st_ = nullptr;
  int i_ = 0;
};

QRandomGenerator aleatorio;

int sorteio(int limite) { return int(aleatorio.bounded(limite)); }

QString placaaleatoria() {
  QString p;
  for (int i = 0; i < 3; ++i) p += QChar('A' + sorteio(26));
  p += QChar('0' + sorteio(10));
  // Half of the plates in the newer pattern, a letter in the fifth place.
  p += sorteio(2) ? QChar('A' + sorteio(26)) : QChar('0' + sorteio(10));
  for (int i = 0; i < 2; ++i) p += QChar('0' + sorteio(10));
  return p;
}

QString codigo(qint64 n, int digitos) { return QString::number(n).rightJustified(digitos, QLatin1Char('0')); }
QString data(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }
QString hora(int segundos) {
  return QStringLiteral("%1:%2:%3")
      .arg(segundos / 3600, 2, 10, QLatin1Char('0'))
      .arg(segundos / 60 % 60, 2, 10, QLatin1Char('0'))
      .arg(segundos % 60, 2, 10, QLatin1Char('0'));
}
QString dinheiro(int centavos) {
  return QStringLiteral("%1,%2").arg(centavos / 100).arg(centavos % 100, 2, 10, QLatin1Char('0'));
}

const char* const kNomes[] = {"Ana", "Bruno", "Carla", "Daniel", "Érica", "Fábio", "Gustavo", "Helena",
                              "Igor", "Júlia", "Lucas", "Marta", "Nélson", "Otávio", "Paula", "Renata"};
const char* const kSobrenomes[] = {"Silva", "Souza", "Oliveira", "Santos", "Pereira", "Lima", "Carvalho",
                                   "Gomes", "Araújo", "Ribeiro", "Almeida", "Conceição"};
const char* const kFabricantes[][3] = {{"Fiat", "Uno", "Palio"},        {"Volkswagen", "Gol", "Fox"},
                                       {"Chevrolet", "Onix", "Celta"},  {"Ford", "Ka", "Fiesta"},
                                       {"Renault", "Sandero", "Kwid"},  {"Honda", "Civic", "CG 160"},
                                       {"Toyota", "Corolla", "Hilux"}, {"Hyundai", "HB20", "Creta"}};

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QStringList args = app.arguments().mid(1);
  QString pasta;
  int anos = 0;
  qint64 alvo = 0;
  int pordia = 300;
  quint32 semente = 1;
  int veiculos = 0;
  int antigas = 0;
  int clientes = 0;
  int contratos = 0;
  qint64 mensais = 0;
  for (const QString& a : args) {
    if (a.startsWith(QLatin1String("--anos="))) anos = a.mid(7).toInt();
    else if (a.startsWith(QLatin1String("--entradas="))) alvo = a.mid(11).toLongLong();
    else if (a.startsWith(QLatin1String("--pordia="))) pordia = a.mid(9).toInt();
    else if (a.startsWith(QLatin1String("--semente="))) semente = a.mid(10).toUInt();
    else if (a.startsWith(QLatin1String("--veiculos="))) veiculos = a.mid(11).toInt();
    else if (a.startsWith(QLatin1String("--antigas="))) antigas = a.mid(10).toInt();
    else if (a.startsWith(QLatin1String("--clientes="))) clientes = a.mid(11).toInt();
    else if (a.startsWith(QLatin1String("--assinantes="))) contratos = a.mid(13).toInt();
    else if (a.startsWith(QLatin1String("--mensais="))) mensais = a.mid(10).toLongLong();
    else if (!a.startsWith(QLatin1String("--"))) pasta = a;
  }
  if (pasta.isEmpty() || (anos <= 0 && alvo <= 0) || pordia <= 0 || veiculos < 0 || antigas < 0 || clientes < 0 ||
      contratos < 0 || mensais < 0) {
    std::fprintf(stderr,
                 "uso: parvela-geradados PASTA (--anos=N | --entradas=N) [--pordia=300] [--semente=1] "
                 "[--veiculos=N] [--antigas=N] [--clientes=N] [--assinantes=N] [--mensais=N]\n");
    return 2;
  }
  aleatorio.seed(semente);
  if (!pasta.endsWith(QLatin1Char('/'))) pasta += QLatin1Char('/');
  if (QFile::exists(pasta + QStringLiteral("cadastros.mdb"))) falha(QStringLiteral("%1 já tem dados").arg(pasta));
  QString erro;
  if (!pastadados::cria(pasta, &erro)) falha(erro);

  const QDate hoje = QDate::currentDate();
  const qint64 dias = alvo > 0 ? (alvo + pordia - 1) / pordia : qint64(anos) * 365;
  const qint64 total = alvo > 0 ? alvo : dias * pordia;
  const QDate inicio = hoje.addDays(-(dias - 1));
  const double fracaoanos = double(dias) / 365.0;

  QElapsedTimer relogio;
  relogio.start();
  Base b(pasta + QStringLiteral("cadastros.mdb"));
  b.exec("BEGIN");

  // The operator and the shop.
  Insercao(b.db(), "INSERT INTO operadores (codigo, nome, datacadastro, ativo, senha, sobra) VALUES (?,?,?,1,?,1)")
      .t(QStringLiteral("00001"))
      .t(QStringLiteral("Operador de Teste"))
      .t(data(inicio))
      .t(senhas::geraHash(QStringLiteral("bench")))
      .grava();
  {
    QString sql = QStringLiteral("INSERT INTO acesso VALUES ('00001'");
    for (int i = 0; i < 57; ++i) sql += QStringLiteral(",1");
    b.exec((sql + QStringLiteral(")")).toUtf8().constData());
  }
  // The tariff a new folder starts with gives way to the bench's own.
  b.exec("DELETE FROM valores");
  b.exec("INSERT INTO valores (sobra, tipo, valorhora, pernoite, iniciopernoite, fimpernoite, tabela01, tabela02, "
         "tabela03) VALUES ('1','0','8,00','30,00','20:00','08:00','5,00','8,00','12,00')");
  b.exec("INSERT INTO estacionamento (sobra, razaosocial, fantasia, cidade, estado) "
         "VALUES ('1','Estacionamento Central Ltda','Central','São Paulo','SP')");

  // Clients and their vehicles: a few thousand clients and eleven thousand
  // vehicles a year of traffic.
  const int nclientes = clientes > 0 ? clientes : qMax(200, int(2000 * fracaoanos));
  const int nveiculos = veiculos > 0 ? veiculos : qMax(1000, int(11000 * fracaoanos));
  {
    Insercao cli(b.db(), "INSERT INTO clientes (codigo, razaosocial, cidade, estado, tel, cnpj, versao, datacadastro, "
                         "tipopessoa) VALUES (?,?,?,?,?,?,?,?,?)");
    for (int i = 1; i <= nclientes; ++i) {
      const QString nome = QString::fromUtf8(kNomes[sorteio(16)]) + QLatin1Char(' ') +
                           QString::fromUtf8(kSobrenomes[sorteio(12)]) + QLatin1Char(' ') + QString::number(i);
      cli.t(codigo(i, 5))
          .t(nome)
          .t(QStringLiteral("São Paulo"))
          .t(QStringLiteral("SP"))
          .t(QStringLiteral("11 9%1").arg(sorteio(100000000), 8, 10, QLatin1Char('0')))
          .t(QString::number(10000000000LL + aleatorio.bounded(89999999999LL)))
          .t(data(QDate(1950 + sorteio(50), 1 + sorteio(12), 1 + sorteio(28))))
          .t(data(inicio.addDays(sorteio(int(dias)))))
          .n(sorteio(5) == 0 ? 1 : 0)
          .grava();
    }
  }
  std::vector<QString> placas;
  placas.reserve(size_t(nveiculos));
  {
    Insercao vei(b.db(), "INSERT INTO veiculos (codigo, placa, datacadastro, codcliente, combustivel, fabricante, "
                         "marca, ano, potencia, cor, tipo) VALUES (?,?,?,?,?,?,?,?,?,?,?)");
    for (int i = 1; i <= nveiculos; ++i) {
      const QString placa = placaaleatoria();
      placas.push_back(placa);
      const auto& f = kFabricantes[sorteio(8)];
      // The traffic and the contracts name the plate as typed at the counter.
      const QString guardada =
          antigas > 0 && i % antigas == 0 ? (placa.left(3) + QLatin1Char('-') + placa.mid(3)).toLower() : placa;
      vei.t(codigo(i, 5))
          .t(guardada)
          .t(data(inicio.addDays(sorteio(int(dias)))))
          .t(sorteio(3) ? codigo(1 + sorteio(nclientes), 5) : QString())
          .t(QString::number(sorteio(4)))
          .t(QString::fromUtf8(f[0]))
          .t(QString::fromUtf8(f[1 + sorteio(2)]))
          .t(QString::number(1995 + sorteio(31)))
          .t(sorteio(2) ? QStringLiteral("1.0") : QStringLiteral("1.6"))
          .t(QStringLiteral("Prata"))
          .t(QString::number(sorteio(10) == 0 ? 3 : 0))
          .grava();
    }
  }
  // Subscribers: one contract for one client in twenty, paid every month.
  const int nassinantes = contratos > 0 ? contratos : qMax(10, nclientes / 20);
  struct Assinante {
    QString codigo, cliente, placa, vencimento;
  };
  std::vector<Assinante> assinantes;
  {
    Insercao men(b.db(), "INSERT INTO mensalidades (codigo, serial, datacadastro, codigocliente, nomecliente, expira, "
                         "valor, vencimento, confirmado) VALUES (?,?,?,?,?,?,?,?,1)");
    for (int i = 1; i <= nassinantes; ++i) {
      Assinante a{codigo(i, 4), codigo(1 + sorteio(nclientes), 5), placas[size_t(sorteio(nveiculos))],
                  codigo(1 + sorteio(28), 2)};
      men.t(a.codigo)
          .t(a.placa)
          .t(data(inicio))
          .t(a.cliente)
          .t(QStringLiteral("Cliente %1").arg(a.cliente))
          .t(data(hoje.addYears(1)))
          .t(QStringLiteral("250,00"))
          .t(a.vencimento)
          .grava();
      assinantes.push_back(a);
    }
  }

  Insercao ent(b.db(), "INSERT INTO entrada (codigo, data, hora, placa, operador, tipo, finalizado, sinal, "
                       "codigocliente, codigodebarras) VALUES (?,?,?,?,?,?,?,?,?,?)");
  Insercao sai(b.db(), "INSERT INTO saida (codigo, data, hora, placa, valor, operador, codigodebarras, pagamento, "
                       "fechado) VALUES (?,?,?,?,?,?,?,?,?)");
  Insercao caixa(b.db(), "INSERT INTO injecao (codigo, operador, valor, tipo, data, descricao, fechado) "
                         "VALUES (?,'00001','100,00',0,?,'Abertura',?)");
  Insercao fecha(b.db(), "INSERT INTO sangria (codigo, operador, valor, tipo, data, descricao, fechado) "
                         "VALUES (?,'00001',?,0,?,'Fechamento',?)");
  Insercao pag(b.db(), "INSERT INTO mensal (codigo, operador, codigocliente, datapagamento, diavencimento, valorpago, "
                       "valornormal, refmesano, codigoservico, placa, fechado) VALUES (?,'00001',?,?,?,?,?,?,?,?,?)");

  // With --mensais the payments start that many contracts' months before this
  // month; without it, on the first day.
  QDate iniciopagamentos = inicio;
  if (mensais > 0) {
    const qint64 meses = qMax<qint64>(1, (mensais + nassinantes - 1) / nassinantes);
    iniciopagamentos = qMax(inicio, QDate(hoje.year(), hoje.month(), 1).addMonths(-int(meses - 1)));
  }
  qint64 pagamentos = 0;
  qint64 feitas = 0;
  qint64 abertas = 0;
  int ano = -1;
  qint64 seqentrada = 0, seqcaixa = 0, seqmensal = 0;
  qint64 barras = 100000000000LL;
  for (QDate d = inicio; d <= hoje && feitas < total; d = d.addDays(1)) {
    if (d.year() != ano) {
      ano = d.year();
      seqentrada = seqcaixa = seqmensal = 0;
    }
    const QString yy = QStringLiteral("/%1").arg(ano % 100, 2, 10, QLatin1Char('0'));
    const QString dia = data(d);
    const bool dehoje = d == hoje;
    ++seqcaixa;
    caixa.t(codigo(seqcaixa, 5) + yy).t(dia).n(dehoje ? 0 : 1).grava();
    if (!dehoje) fecha.t(codigo(seqcaixa, 5) + yy).t(dinheiro(150000 + sorteio(100000))).t(dia).n(1).grava();
    if (d >= iniciopagamentos && (d.day() == 1 || d == iniciopagamentos)) {
      for (const Assinante& a : assinantes) {
        ++seqmensal;
        ++pagamentos;
        pag.t(codigo(seqmensal, 5) + yy)
            .t(a.cliente)
            .t(dia)
            .t(a.vencimento)
            .t(QStringLiteral("250,00"))
            .t(QStringLiteral("250,00"))
            .t(d.toString(QStringLiteral("MMyyyy")))
            .t(a.codigo)
            .t(a.placa)
            .n(dehoje ? 0 : 1)
            .grava();
      }
    }
    // The day's entries in time order, between 6:00 and 23:00.
    const int n = int(qMin<qint64>(pordia, total - feitas));
    std::vector<int> horarios(static_cast<size_t>(n));
    for (int& h : horarios) h = 6 * 3600 + sorteio(17 * 3600);
    std::sort(horarios.begin(), horarios.end());
    for (int h : horarios) {
      ++seqentrada;
      ++feitas;
      const QString cod = codigo(seqentrada, 5) + yy;
      // Six in ten come back in a registered vehicle.
      const QString placa = sorteio(10) < 6 ? placas[size_t(sorteio(nveiculos))] : placaaleatoria();
      const bool assinante = sorteio(20) == 0;
      const QString cliente = assinante ? assinantes[size_t(sorteio(nassinantes))].cliente : QStringLiteral("0000");
      const QString externo = QString::number(++barras);
      // The entries of today still in the yard, and 2% never finished.
      const bool aberta = sorteio(50) == 0 || (dehoje && h > 14 * 3600);
      abertas += aberta;
      ent.t(cod)
          .t(dia)
          .t(hora(h))
          .t(placa)
          .t(QStringLiteral("00001"))
          .t(QString::number(sorteio(8) == 0 ? 3 : 0))
          .n(aberta ? 0 : 1)
          .t(QStringLiteral("0,00"))
          .t(cliente)
          .t(externo)
          .grava();
      if (aberta) continue;
      const int saidah = qMin(h + 600 + sorteio(6 * 3600), 86399);
      sai.t(cod)
          .t(dia)
          .t(hora(saidah))
          .t(placa)
          .t(dinheiro(assinante ? 0 : 500 + 100 * sorteio(40)))
          .t(QStringLiteral("00001"))
          .t(externo)
          .t(sorteio(3) ? QStringLiteral("Dinheiro") : QStringLiteral("Cartão"))
          .n(dehoje ? 0 : 1)
          .grava();
    }
    if (d.day() == d.daysInMonth()) {
      b.exec("COMMIT");
      b.exec("BEGIN");
    }
  }
  b.exec("COMMIT");
  b.exec("PRAGMA wal_checkpoint(TRUNCATE)");
  std::printf("%s: %lld entradas (%lld abertas), %d clientes, %d veículos, %d assinantes, %lld mensalidades, "
              "%lld dias em %.1f s\n",
              qPrintable(pasta), feitas, abertas, nclientes, nveiculos, nassinantes, pagamentos, dias,
              double(relogio.elapsed()) / 1000.0);
  return 0;
}
