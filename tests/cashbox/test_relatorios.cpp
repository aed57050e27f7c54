// The text reports compared whole against small fixtures: the cash flow by
// period (all operators, one operator, an empty period, a negative balance),
// the vehicle accesses (with and without exit times and types) and the
// subscriber data sheet (each filter, each field choice), and the date check.
#include <QtTest>
#include <memory>

#include "cashbox/fluxocaixa.h"
#include "cashbox/impressaofluxo.h"
#include "cashbox/relatorios.h"
#include "core/banco.h"
#include "core/opcoes.h"
#include "core/registro.h"
#include "core/sessao.h"
#include "tests/support/ambiente.h"

namespace {

QSqlDatabase db() { return funcoesconexao::abreconexaoentrada(); }

QString texto(const QStringList& linhas) { return linhas.join(QStringLiteral("\r\n")); }

const QString kRegua = QString(98, QLatin1Char('-'));
const QString kRodape =
    QStringLiteral("Parvela - www.parvela.com.br - DATA EMISSÃO: Segunda-Feira, 14 de Dezembro de 2026");

// The report header of the company record, and the two empty lines before it.
QStringList cabeca() {
  return {"",
          "",
          "",
          kRegua,
          "estacionamento : Garagem Central",
          "Endereço       : Rua A ,Centro ,Niterói",
          "Tel            : 2222-3333",
          kRegua};
}

void movimento(const QString& tabela, const QString& codigo, const QString& data, int tipo, const QVariant& valor,
               const QVariant& descricao) {
  banco::insere(db(), tabela,
                {{"codigo", codigo},
                 {"operador", "00007"},
                 {"valor", valor},
                 {"tipo", tipo},
                 {"data", data},
                 {"descricao", descricao},
                 {"fechado", 1}});
}

void saida(const QString& codigo, const QString& data, const QString& hora, const QString& placa,
           const QString& operador, const QVariant& valor) {
  banco::insere(db(), "saida",
                {{"codigo", codigo},
                 {"data", data},
                 {"hora", hora},
                 {"placa", placa},
                 {"operador", operador},
                 {"valor", valor},
                 {"fechado", 0}});
}

void entrada(const QString& codigo, const QString& data, const QString& hora, const QString& placa,
             const QString& operador, const QVariant& tipo) {
  banco::insere(db(), "entrada",
                {{"codigo", codigo},
                 {"data", data},
                 {"hora", hora},
                 {"placa", placa},
                 {"operador", operador},
                 {"tipo", tipo},
                 {"finalizado", 0}});
}

// A cash day: an opening, an injection with a long reason, two exits (one
// without an amount, stored out of code order), a withdrawal without a
// reason, a closing, two monthly payments (one with an amount that is not a
// number), and a next day with an injection without a reason. A row whose
// date lacks the leading zeros, and one outside the period, are never listed.
void caixa() {
  const QVariant nulo(QMetaType::fromType<QString>());
  movimento("injecao", "00002/26", "10/12/2026", 1, "20,00", "Troco extra para o fim de semana prolongado");
  movimento("injecao", "00001/26", "10/12/2026", 0, "50,00", "Abertura de Caixa");
  movimento("injecao", "00003/26", "11/12/2026", 1, "5,00", nulo);
  movimento("injecao", "00004/26", "11/12/26", 1, "900,00", nulo);
  movimento("injecao", "00005/26", "12/12/2026", 1, "900,00", nulo);
  saida("00010/26", "10/12/2026", "09:00:00", "ABC1234", "00007", "12,50");
  saida("00009/26", "10/12/2026", "08:00:00", "XYZ9876", "00009", nulo);
  movimento("sangria", "00002/26", "10/12/2026", 0, "152,50", "Fechamento de Caixa");
  movimento("sangria", "00001/26", "10/12/2026", 1, "30,00", nulo);
  for (auto [codigo, cliente, valor] : {std::tuple{"00003/26", "00042", "150,00"}, {"00004/26", "00043", "abc"}})
    banco::insere(db(), "mensal",
                  {{"codigo", codigo},
                   {"operador", "00007"},
                   {"codigocliente", cliente},
                   {"datapagamento", "10/12/2026"},
                   {"valorpago", valor},
                   {"fechado", 1}});
}

QString fluxoesperado(const QString& linhaoperador, const QString& periodo, const QStringList& movimentos,
                      const QStringList& totais) {
  QStringList l = cabeca();
  l << "                    FLUXO DE CAIXA POR PERÍODO"
    << "";
  if (!linhaoperador.isEmpty()) l << linhaoperador << "";
  l << periodo << "" << kRegua
    << " DATA        DESCRICAO                               OPERADOR  C/D                VALOR  R$" << kRegua;
  l << movimentos << kRegua << totais << ""
    << "*Não Inclusos valores de abertura e fechamento de Caixa nos Totalizadores" << kRodape << kRegua;
  return texto(l);
}

const QStringList kMovimentos = {
    "10/12/2026    Abertura de Caixa Operador:00007          00007   C                  50,00",
    "10/12/2026    Injeção de Capital: Troco extra para o f  00007   C                  20,00",
    "10/12/2026    Estacionamento Veículo Placa XYZ9876      00009   C                   0,00",
    "10/12/2026    Estacionamento Veículo Placa ABC1234      00007   C                  12,50",
    "10/12/2026    Retirada de Capital                       00007   D                  30,00",
    "10/12/2026    Fechamento de Caixa Operador: 00007       00007   D                 152,50",
    "10/12/2026    Recebimento de Mensalidade-Cliente:00042  00007   C                 150,00",
    "10/12/2026    Recebimento de Mensalidade-Cliente:00043  00007   C                    abc",
    "11/12/2026    Injeção de Capital                        00007   C                   5,00",
};
const QStringList kTotais = {
    "                                                 Total de Recebimentos:  R$ 187,50",
    "                                                       Total de Débitos:  R$ 30,00",
    "                                                           Saldo Final:  R$ 157,50",
};
const QString kPeriodo = QStringLiteral("PERÍODO DE:  10 de Dezembro de 2026  ATÉ:  11 de Dezembro de 2026 ");

// Entries of two days: an unknown operator and an entry without a type, a
// plate that entered twice on a day (each line shows its own exit), a
// vehicle still in the yard, one that left the next day, a type code that is
// not a type; stored out of code order.
void acessos() {
  const QVariant nulo(QMetaType::fromType<QString>());
  entrada("00002/26", "10/12/2026", "08:00:00", "ABC1234", "00007", "0");
  entrada("00001/26", "10/12/2026", "07:30:00", "XYZ9876", "00009", nulo);
  entrada("00003/26", "10/12/2026", "09:15:00", "DEF5555", "00007", "3");
  entrada("00005/26", "10/12/2026", "12:00:00", "ABC1234", "00007", "2");
  entrada("00004/26", "10/12/2026", "22:00:00", "GHI7777", "00007", "7");
  entrada("00006/26", "11/12/2026", "10:00:00", "JKL1111", "00007", "4");
  entrada("00007/26", "12/12/2026", "10:00:00", "MNO2222", "00007", "0");
  saida("00005/26", "10/12/2026", "13:00:00", "ABC1234", "00007", "10,00");
  saida("00002/26", "10/12/2026", "08:45:00", "ABC1234", "00007", "10,00");
  saida("00001/26", "10/12/2026", "07:50:00", "XYZ9876", "00007", "10,00");
  saida("00004/26", "11/12/2026", "06:00:00", "GHI7777", "00007", "10,00");
  saida("00006/26", "11/12/2026", "10:30:00", "JKL1111", "00007", "10,00");
}

QString acessosesperado(const QString& linhaoperador, const QString& colunas, const QStringList& entradas,
                        const QString& total) {
  QStringList l = cabeca();
  l << "                    ACESSOS DE VEÍCULOS POR PERÍODO"
    << "";
  if (!linhaoperador.isEmpty()) l << linhaoperador << "";
  l << kPeriodo << "" << kRegua << colunas << kRegua << entradas << kRegua << "" << total << "" << kRodape;
  return texto(l);
}

void contratos() {
  const QVariant nulo(QMetaType::fromType<QString>());
  const auto contrato = [](const QString& codigo, const QString& placa, const QString& nome, const QString& venc,
                           const QString& valor, const QVariant& expira, int cancelado) {
    banco::insere(db(), "mensalidades",
                  {{"codigo", codigo},
                   {"serial", placa},
                   {"nomecliente", nome},
                   {"vencimento", venc},
                   {"valor", valor},
                   {"expira", expira},
                   {"cancelado", cancelado}});
  };
  contrato("0001", "ABC1234", "João da Silva", "10", "150,00", "31/12/2026", 0);
  contrato("0002", "XYZ9876", "Maria Lima", "05", "120,00", nulo, 1);
  contrato("0003", "DEF5555", "Pedro Alves", "15", "99,90", "01/06/2027", 0);
  banco::insere(db(), "veiculos",
                {{"codigo", "00001"},
                 {"placa", "ABC1234"},
                 {"fabricante", "Fiat"},
                 {"marca", "Uno"},
                 {"ano", "2010"},
                 {"potencia", "1.0"}});
}

// Contracts as years of use leave them: plates stored by older builds on
// either side ("def-5678", "abc-1234", "pqr 1111", small letters), a plate
// with two vehicles (the one spelled as the contract wins over an older
// spelling stored first), a contract without a vehicle, one with an empty
// plate, vehicles without description (the type's name, or the text for none).
void contratosantigos() {
  const QVariant nulo(QMetaType::fromType<QString>());
  int n = 0;
  const auto contrato = [&n](const QVariant& placa) {
    ++n;
    banco::insere(db(), "mensalidades",
                  {{"codigo", QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0'))},
                   {"serial", placa},
                   {"nomecliente", QStringLiteral("Cliente %1").arg(n)},
                   {"vencimento", "10"},
                   {"valor", "150,00"},
                   {"expira", "31/12/2026"},
                   {"cancelado", n % 3 == 0 ? 1 : 0}});
  };
  const auto veiculo = [](const QString& codigo, const QVariant& placa, const QVariant& fabricante,
                          const QVariant& marca, const QVariant& tipo) {
    banco::insere(db(), "veiculos",
                  {{"codigo", codigo},
                   {"placa", placa},
                   {"fabricante", fabricante},
                   {"marca", marca},
                   {"ano", fabricante.toString().isEmpty() ? QVariant() : QVariant("2015")},
                   {"potencia", fabricante.toString().isEmpty() ? QVariant() : QVariant("1.6")},
                   {"tipo", tipo}});
  };
  veiculo("00001", "abc-1234", "Fiat", "Uno", "0");
  veiculo("00002", "DEF5678", "Ford", "Ka", "0");
  veiculo("00003", "mno-7890", "VW", "Gol", "0");
  veiculo("00004", "MNO7890", "GM", "Onix", "0");
  veiculo("00005", "JKL3456", "", "", "3");
  veiculo("00006", "PQR-1111", "Honda", "Fit", "0");
  veiculo("00007", "STU2222", nulo, nulo, nulo);
  veiculo("00008", "VWX3333", "Renault", nulo, "1");
  contrato("ABC1234");
  contrato("def-5678");
  contrato("GHI9012");
  contrato("JKL3456");
  contrato("MNO7890");
  contrato("pqr 1111");
  contrato("stu2222");
  contrato("");
  contrato(nulo);
  contrato("VWX3333");
  contrato("ABC1234");
}

QStringList codigos(const QList<relatorios::LinhaMensalista>& linhas) {
  QStringList r;
  for (const auto& l : linhas) r << l.codigo + (l.ativo ? "+" : "-");
  return r;
}

}  // namespace

class TesteRelatorios : public QObject {
  Q_OBJECT
  std::unique_ptr<AmbienteTeste> amb;

 private slots:
  void init() {
    amb = std::make_unique<AmbienteTeste>();
    amb->plataforma.relogio = QDateTime(QDate(2026, 12, 14), QTime(10, 0, 0));
    banco::insere(db(), "operadores", {{"codigo", "00007"}, {"nome", "Ana Souza"}});
    banco::insere(db(), "estacionamento",
                  {{"fantasia", "Garagem Central"},
                   {"rua", "Rua A"},
                   {"bairro", "Centro"},
                   {"cidade", "Niterói"},
                   {"tel", "2222-3333"}});
  }
  void cleanup() { amb.reset(); }

  // Every movement of the period, whatever its state, day by day and table
  // by table in code order; openings and closings listed but not summed; an
  // amount that is not a number shown as stored and counted 0,00. The
  // operator only adds the heading (an unknown code shows as itself).
  void fluxo_data() {
    QTest::addColumn<QString>("operador");
    QTest::addColumn<QString>("linha");
    QTest::newRow("todos") << ""
                           << "";
    QTest::newRow("um operador") << "00007"
                                 << "OPERADOR: Ana Souza";
    QTest::newRow("operador desconhecido") << "00099"
                                           << "OPERADOR: 00099";
  }
  void fluxo() {
    QFETCH(QString, operador);
    QFETCH(QString, linha);
    caixa();
    QList<int> dias;
    const QString t =
        relatorios::textofluxocaixa(QDate(2026, 12, 10), QDate(2026, 12, 11), operador, [&dias](int d, qint64) {
          dias << d;
          return true;
        });
    QCOMPARE(t, fluxoesperado(linha, kPeriodo, kMovimentos, kTotais));
    QCOMPARE(dias, (QList<int>{0, 1}));
  }

  // Every line keeps its columns whatever the lengths of its fields: an
  // opening, an exit and a withdrawal stored without an operator (the
  // master's sign-in stores none), a short and a long operator code, short,
  // older and long plates; each beside a line of the usual lengths. No code
  // is printed as another one: an operator's code of up to the ten places
  // the program stores shows whole in a column widened for the report, a
  // longer one and a plate longer than its places end in the mark of the cut.
  void colunas_data() {
    QTest::addColumn<QString>("operador");
    QTest::addColumn<QString>("placa");
    QTest::addColumn<QString>("colunaoperador");
    QTest::addColumn<QString>("placanofluxo");     // the 11 places after "Placa "
    QTest::addColumn<QString>("placanosacessos");  // the 10 places of the plate
    QTest::newRow("sem operador") << ""
                                  << "ABC1234"
                                  << "     "
                                  << "ABC1234    "
                                  << "ABC1234   ";
    QTest::newRow("operador curto") << "7"
                                    << "ABC1234"
                                    << "7    "
                                    << "ABC1234    "
                                    << "ABC1234   ";
    QTest::newRow("operador longo") << "0000123456"
                                    << "ABC1234"
                                    << "0000123456"
                                    << "ABC1234    "
                                    << "ABC1234   ";
    QTest::newRow("operador de seis") << "000123"
                                      << "ABC1234"
                                      << "000123    "
                                      << "ABC1234    "
                                      << "ABC1234   ";
    QTest::newRow("operador além dos dez") << "000001234567"
                                           << "ABC1234"
                                           << "000001234…"
                                           << "ABC1234    "
                                           << "ABC1234   ";
    QTest::newRow("placa curta") << "00007"
                                 << "AB1"
                                 << "00007"
                                 << "AB1        "
                                 << "AB1       ";
    QTest::newRow("placa antiga") << "00007"
                                  << "abc-1234"
                                  << "00007"
                                  << "abc-1234   "
                                  << "abc-1234  ";
    QTest::newRow("placa longa") << "00007"
                                 << "ABCD-123456789"
                                 << "00007"
                                 << "ABCD-12345…"
                                 << "ABCD-1234…";
    QTest::newRow("operador com quebra") << "00\r\n7"
                                         << "ABC1234"
                                         << "00 7 "
                                         << "ABC1234    "
                                         << "ABC1234   ";
  }
  void colunas() {
    QFETCH(QString, operador);
    QFETCH(QString, placa);
    QFETCH(QString, colunaoperador);
    QFETCH(QString, placanofluxo);
    QFETCH(QString, placanosacessos);
    const QVariant nulo(QMetaType::fromType<QString>());
    banco::insere(db(), "operadores", {{"codigo", "00008"}, {"nome", "Maria Aparecida dos Santos Pereira"}});
    const auto injecao = [](const QString& codigo, const QString& op, int tipo) {
      banco::insere(db(), "injecao",
                    {{"codigo", codigo}, {"operador", op}, {"valor", "50,00"}, {"tipo", tipo}, {"data", "10/12/2026"}});
    };
    injecao("00001/26", operador, 0);
    injecao("00002/26", "00007", 0);
    saida("00001/26", "10/12/2026", "08:00:00", placa, operador, "1234,50");
    saida("00002/26", "10/12/2026", "09:00:00", "XYZ9876", "00007", "8,00");
    banco::insere(db(), "sangria",
                  {{"codigo", "00001/26"}, {"operador", operador}, {"valor", "3,00"}, {"tipo", 1}, {"data", "10/12/2026"},
                   {"descricao", nulo}});
    entrada("00001/26", "10/12/2026", "07:00:00", placa, operador, "0");
    entrada("00002/26", "10/12/2026", "07:30:00", "XYZ9876", "00008", "0");

    const QStringList fluxo =
        relatorios::textofluxocaixa(QDate(2026, 12, 10), QDate(2026, 12, 10), QString()).split("\r\n");
    const QString cabecafluxo = fluxo.at(fluxo.indexOf(QRegularExpression("^ DATA .*")));
    const QStringList movimentos = fluxo.filter(QRegularExpression("^10/12/2026 "));
    QCOMPARE(movimentos.size(), 5);
    for (const QString& l : movimentos) {
      QCOMPARE(l.size(), movimentos.last().size());
      // The mark under its heading's place, the amount ending the line.
      QCOMPARE(l.mid(cabecafluxo.indexOf("C/D") + 1, 1), l.contains("Retirada") ? QString("D") : QString("C"));
      QVERIFY2(l.endsWith(",00") || l.endsWith(",50"), qPrintable(l));
      QCOMPARE(l.mid(14, 40).trimmed().isEmpty(), false);
    }
    // The column as wide as its widest code, every operator under it.
    const QString largura = QString(colunaoperador.size(), ' ');
    QCOMPARE(movimentos.at(0).mid(56, colunaoperador.size()), colunaoperador);
    QCOMPARE(movimentos.at(1).mid(56, colunaoperador.size()), QString("00007" + largura).left(colunaoperador.size()));
    QCOMPARE(movimentos.at(2).mid(56, colunaoperador.size()), colunaoperador);
    QCOMPARE(movimentos.at(4).mid(56, colunaoperador.size()), colunaoperador);
    QCOMPARE(movimentos.at(2).left(54), "10/12/2026    Estacionamento Veículo Placa " + placanofluxo);

    for (bool comtipo : {false, true}) {
      QVERIFY(opcao::selecionatipo.grava(comtipo));
      const QStringList acessos =
          relatorios::textoacessos(QDate(2026, 12, 10), QDate(2026, 12, 10), QString(), true).split("\r\n");
      const QString cabeca = acessos.at(acessos.indexOf(QRegularExpression("^PLACA .*")));
      const int linha1 = int(acessos.indexOf(cabeca)) + 2;
      const QStringList entradas = acessos.mid(linha1, 2);
      QVERIFY2(entradas.at(1).startsWith("XYZ9876"), qPrintable(entradas.join('\n')));
      for (const QString& l : entradas) {
        QCOMPARE(l.indexOf("10/12/2026"), cabeca.indexOf("DATA ENTRADA"));
        QCOMPARE(l.size(), entradas.at(1).size());
      }
      QCOMPARE(entradas.at(0).left(10), placanosacessos);
    }

    // The cash box's printout, in both layouts.
    for (auto layout : {impressaofluxo::Layout::MiniImpressora, impressaofluxo::Layout::PapelComum}) {
      const QString curta = impressaofluxo::linha(layout, {"10/12/2026", "C", "Estacionamento " + placa, "8,00"});
      const QString longa = impressaofluxo::linha(
          layout, {"10/12/2026", "C", "Estacionamento Veículo Placa " + placa + " operador " + operador, "12345,50"});
      const QString vazia = impressaofluxo::linha(layout, {"10/12/2026", "D", "", ""});
      QCOMPARE(longa.size(), curta.size());
      QCOMPARE(vazia.size(), curta.size());
      QCOMPARE(curta.indexOf(" C "), longa.indexOf(" C "));
    }
  }

  // The heading and the lines as the operator reads them when a day holds a
  // client's code or an operator's code longer than the five places: the
  // column widens for the whole report, so that no code reads as another
  // one and the columns stay under their headings; a code longer than the
  // program stores ends in the mark of the cut.
  void codigoslongos_data() {
    QTest::addColumn<QString>("cliente");
    QTest::addColumn<QString>("operador");
    QTest::addColumn<QStringList>("linhas");  // the heading, the payment, the exit
    QTest::newRow("códigos de cinco") << "00042"
                                      << "00007"
                                      << QStringList{
                                             " DATA        DESCRICAO                               OPERADOR  C/D     "
                                             "           VALOR  R$",
                                             "10/12/2026    Recebimento de Mensalidade-Cliente:00042  00007   C      "
                                             "           150,00",
                                             "10/12/2026    Estacionamento Veículo Placa ABC1234      00007   C      "
                                             "            12,50"};
    QTest::newRow("cliente de oito") << "00001234"
                                     << "00007"
                                     << QStringList{
                                            " DATA        DESCRICAO                                  OPERADOR  C/D  "
                                            "              VALOR  R$",
                                            "10/12/2026    Recebimento de Mensalidade-Cliente:00001234  00007   C   "
                                            "              150,00",
                                            "10/12/2026    Estacionamento Veículo Placa ABC1234         00007   C   "
                                            "               12,50"};
    QTest::newRow("operador de dez") << "00042"
                                     << "0000123456"
                                     << QStringList{
                                            " DATA        DESCRICAO                               OPERADOR       C/D"
                                            "                VALOR  R$",
                                            "10/12/2026    Recebimento de Mensalidade-Cliente:00042  0000123456   C "
                                            "                150,00",
                                            "10/12/2026    Estacionamento Veículo Placa ABC1234      00007        C "
                                            "                 12,50"};
    QTest::newRow("cliente além dos oito") << "000000001234"
                                           << "00007"
                                           << QStringList{
                                                  " DATA        DESCRICAO                                  OPERADOR  "
                                                  "C/D                VALOR  R$",
                                                  "10/12/2026    Recebimento de Mensalidade-Cliente:0000000…  00007   "
                                                  "C                 150,00",
                                                  "10/12/2026    Estacionamento Veículo Placa ABC1234         00007   "
                                                  "C                  12,50"};
  }
  void codigoslongos() {
    QFETCH(QString, cliente);
    QFETCH(QString, operador);
    QFETCH(QStringList, linhas);
    banco::insere(db(), "mensal",
                  {{"codigo", "00001/26"},
                   {"operador", operador},
                   {"codigocliente", cliente},
                   {"datapagamento", "10/12/2026"},
                   {"valorpago", "150,00"},
                   {"fechado", 1}});
    saida("00001/26", "10/12/2026", "09:00:00", "ABC1234", "00007", "12,50");
    const QStringList t =
        relatorios::textofluxocaixa(QDate(2026, 12, 10), QDate(2026, 12, 10), QString()).split("\r\n");
    const QStringList mostradas = t.filter(QRegularExpression("^( DATA |10/12/2026 )"));
    QCOMPARE(mostradas, (QStringList{linhas.at(0), linhas.at(2), linhas.at(1)}));
  }

  // A period without movements: the head, the two rules, totals of 0,00,
  // the note and the footer.
  void fluxoVazio() {
    const QString t = relatorios::textofluxocaixa(QDate(2026, 1, 1), QDate(2026, 1, 1), QString());
    QCOMPARE(t, fluxoesperado("", "PERÍODO DE:  1 de Janeiro de 2026  ATÉ:  1 de Janeiro de 2026 ", {},
                              {"                                                   Total de Recebimentos:  R$ 0,00",
                               "                                                        Total de Débitos:  R$ 0,00",
                               "                                                             Saldo Final:  R$ 0,00"}));
  }

  // A reason pasted with a line break is stored on one line; a reason stored
  // with its breaks before, or with a character outside the basic plane at
  // the column's end, still prints on one line with its amount in its column.
  void motivoemumalinha() {
    sessao().entra(QStringLiteral("00007"), QString());
    fluxocaixa::injetacapital(QStringLiteral("20,00"), QStringLiteral("Troco\r\nextra"));
    QCOMPARE(banco::valor(db(), "SELECT descricao FROM injecao").toString(), QStringLiteral("Troco extra"));
    const QString nota = QString::fromUtf8("\xF0\x9D\x84\x9E");  // U+1D11E, two UTF-16 units
    movimento("sangria", "00001/26", "14/12/2026", 1, "5,00", QString(18, 'x') + nota + QStringLiteral("yz"));
    movimento("sangria", "00002/26", "14/12/2026", 1, "3,00", "Linha um\r\nlinha dois");
    const QString t = relatorios::textofluxocaixa(QDate(2026, 12, 14), QDate(2026, 12, 14), QString());
    QStringList linhas;
    for (const QString& l : t.split(QStringLiteral("\r\n")))
      if (l.contains(QLatin1String("00007"))) linhas << l;
    const auto linha = [](const QString& descricao, const QString& cd, const QString& valor) {
      return QStringLiteral("14/12/2026    ") + descricao + QStringLiteral("  00007   ") + cd + QLatin1Char(' ') +
             valor.rightJustified(22);
    };
    QCOMPARE(linhas, (QStringList{
                         linha(QStringLiteral("Injeção de Capital: Troco extra").leftJustified(40), "C", "20,00"),
                         linha(QStringLiteral("Retirada de Capital: ") + QString(18, 'x') + nota, "D", "5,00"),
                         linha(QStringLiteral("Retirada de Capital: Linha um linha dois"), "D", "3,00"),
                     }));
  }

  // More debits than receipts: the balance carries a minus sign; sums of
  // many cents stay exact.
  void fluxoSaldoNegativo() {
    for (int i = 0; i < 10; ++i)
      movimento("injecao", QStringLiteral("%1/26").arg(i + 1, 5, 10, QLatin1Char('0')), "10/12/2026", 1, "0,10",
                QVariant(QMetaType::fromType<QString>()));
    movimento("sangria", "00001/26", "10/12/2026", 1, "1.234,56", "Fornecedor");
    const QString t = relatorios::textofluxocaixa(QDate(2026, 12, 10), QDate(2026, 12, 10), QString());
    QVERIFY2(t.contains(QStringLiteral("Total de Recebimentos:  R$ 1,00\r\n")), qPrintable(t));
    QVERIFY(t.contains(QStringLiteral("Total de Débitos:  R$ 1234,56\r\n")));
    const QString saldo = QStringLiteral("Saldo Final:  R$ -1233,56");
    QVERIFY(t.contains(QStringLiteral("\r\n") + QString(82 - saldo.size(), ' ') + saldo + QStringLiteral("\r\n")));
  }

  // With and without the type column (option "10") and the exit columns.
  void acessosTexto_data() {
    QTest::addColumn<bool>("comtipo");
    QTest::addColumn<bool>("comsaida");
    QTest::addColumn<QString>("operador");
    QTest::addColumn<QString>("linha");
    QTest::addColumn<QString>("colunas");
    QTest::addColumn<QStringList>("entradas");
    QTest::newRow("tipo e saída")
        << true << true << "00007"
        << "EMITIDO PELO OPERADOR: Ana Souza"
        << "PLACA       TIPO              OPERADOR         DATA ENTRADA  HORA ENTRADA  DATA SAIDA   HORA SAIDA"
        << QStringList{
               "XYZ9876     CAMINHONETE      00009             10/12/2026    07:30:00     10/12/2026   07:50:00",
               "ABC1234     CARRO            Ana Souza         10/12/2026    08:00:00     10/12/2026   08:45:00",
               "DEF5555     MOTO             Ana Souza         10/12/2026    09:15:00        --  NO PATIO --",
               "GHI7777     CARRO            Ana Souza         10/12/2026    22:00:00        --  NO PATIO --",
               "ABC1234     CAMINHÃO         Ana Souza         10/12/2026    12:00:00     10/12/2026   13:00:00",
               "JKL1111     OUTRO            Ana Souza         11/12/2026    10:00:00     11/12/2026   10:30:00",
           };
    QTest::newRow("sem tipo nem saída") << false << false << ""
                                        << ""
                                        << "PLACA        OPERADOR         DATA ENTRADA  HORA ENTRADA"
                                        << QStringList{
                                               "XYZ9876     00009             10/12/2026    07:30:00",
                                               "ABC1234     Ana Souza         10/12/2026    08:00:00",
                                               "DEF5555     Ana Souza         10/12/2026    09:15:00",
                                               "GHI7777     Ana Souza         10/12/2026    22:00:00",
                                               "ABC1234     Ana Souza         10/12/2026    12:00:00",
                                               "JKL1111     Ana Souza         11/12/2026    10:00:00",
                                           };
  }
  void acessosTexto() {
    QFETCH(bool, comtipo);
    QFETCH(bool, comsaida);
    QFETCH(QString, operador);
    QFETCH(QString, linha);
    QFETCH(QString, colunas);
    QFETCH(QStringList, entradas);
    QVERIFY(opcao::selecionatipo.grava(comtipo));
    acessos();
    const QString t = relatorios::textoacessos(QDate(2026, 12, 10), QDate(2026, 12, 11), operador, comsaida);
    QCOMPARE(t, acessosesperado(linha, colunas, entradas, "Total de Veículos no Período: 06"));
  }

  // Operator names of any length keep the dates under their headings: an
  // entry without operator, a short name, a name longer than the column.
  void acessosColunas_data() {
    QTest::addColumn<bool>("comtipo");
    QTest::newRow("com tipo") << true;
    QTest::newRow("sem tipo") << false;
  }
  void acessosColunas() {
    QFETCH(bool, comtipo);
    QVERIFY(opcao::selecionatipo.grava(comtipo));
    banco::insere(db(), "operadores", {{"codigo", "00008"}, {"nome", "Al"}});
    banco::insere(db(), "operadores", {{"codigo", "00009"}, {"nome", "Maria Aparecida dos Santos"}});
    entrada("00001/26", "10/12/2026", "07:00:00", "AAA1111", "", "0");
    entrada("00002/26", "10/12/2026", "08:00:00", "BBB2222", "00008", "0");
    entrada("00003/26", "10/12/2026", "09:00:00", "CCC3333", "00009", "0");
    for (const char* c : {"00001/26", "00002/26", "00003/26"}) saida(c, "10/12/2026", "10:00:00", "X", "00007", "1,00");
    const QStringList linhas =
        relatorios::textoacessos(QDate(2026, 12, 10), QDate(2026, 12, 10), QString(), true).split("\r\n");
    const QString cabeca = linhas.at(linhas.indexOf(QRegularExpression("^PLACA .*")));
    const QStringList entradas = linhas.filter(QRegularExpression("^(AAA1111|BBB2222|CCC3333) "));
    QCOMPARE(entradas.size(), 3);
    for (const QString& l : entradas) {
      QCOMPARE(l.indexOf("10/12/2026"), cabeca.indexOf("DATA ENTRADA"));
      QCOMPARE(l.lastIndexOf("10/12/2026"), entradas.first().lastIndexOf("10/12/2026"));
    }
    QVERIFY(entradas.at(2).contains(" Maria Aparecida   10/12/2026"));
  }

  // A period without entries: the rules around nothing and the total 00.
  void acessosVazio() {
    const QString t = relatorios::textoacessos(QDate(2026, 12, 10), QDate(2026, 12, 11), QString(), true);
    QCOMPARE(t, acessosesperado("", "PLACA        OPERADOR         DATA ENTRADA  HORA ENTRADA  DATA SAIDA   HORA SAIDA",
                                {}, "Total de Veículos no Período: 00"));
  }

  // Codes compare by their number: a busy year passes 99999 entries.
  void ordemdocodigo() {
    entrada("100000/26", "10/12/2026", "23:00:00", "BBB2222", "00007", "0");
    entrada("99999/26", "10/12/2026", "22:00:00", "AAA1111", "00007", "0");
    const QString t = relatorios::textoacessos(QDate(2026, 12, 10), QDate(2026, 12, 10), QString(), false);
    QVERIFY(t.indexOf(QStringLiteral("AAA1111")) < t.indexOf(QStringLiteral("BBB2222")));
  }

  // The single exit lookup answers as the report's lines do.
  void horasaida_data() {
    QTest::addColumn<QString>("placa");
    QTest::addColumn<QString>("data");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("primeira do dia") << "ABC1234"
                                     << "10/12/2026"
                                     << "     10/12/2026   08:45:00";
    QTest::newRow("outro dia") << "GHI7777"
                               << "10/12/2026"
                               << "        --  NO PATIO --";
    // One plate in any spelling: asked as typed or printed, or stored by
    // an older build with a separator.
    QTest::newRow("minúsculas") << "abc1234"
                                << "10/12/2026"
                                << "     10/12/2026   08:45:00";
    QTest::newRow("com traço") << "ABC-1234"
                               << "10/12/2026"
                               << "     10/12/2026   08:45:00";
    QTest::newRow("com espaço") << "abc 1234"
                                << "10/12/2026"
                                << "     10/12/2026   08:45:00";
    QTest::newRow("saída guardada com traço") << "PQR3333"
                                              << "09/12/2026"
                                              << "     09/12/2026   18:00:00";
    QTest::newRow("saída guardada com traço, outra placa") << "PQR3334"
                                                           << "09/12/2026"
                                                           << "        --  NO PATIO --";
    QTest::newRow("dia sem saídas") << "ABC1234"
                                    << "01/12/2026"
                                    << "        --  NO PATIO --";
  }
  void horasaida() {
    QFETCH(QString, placa);
    QFETCH(QString, data);
    acessos();
    saida("00099/26", "09/12/2026", "18:00:00", "pqr-3333", "00007", "10,00");
    QTEST(relatorios::retornahorasaidaveiculo(placa, data), "esperado");
  }

  void tipos_data() {
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<bool>("semvalor");
    QTest::addColumn<QString>("nome");
    QTest::newRow("0") << "0" << false << "CARRO";
    QTest::newRow("1") << "1" << false << "CAMINHONETE";
    QTest::newRow("2") << "2" << false << "CAMINHÃO";
    QTest::newRow("3") << "3" << false << "MOTO";
    QTest::newRow("4") << "4" << false << "OUTRO";
    QTest::newRow("5") << "5" << false << "CARRO";
    QTest::newRow("texto") << "Moto" << false << "CARRO";
    QTest::newRow("04") << "04" << false << "CARRO";
    QTest::newRow("sem valor") << "" << true << "CAMINHONETE";
  }
  void tipos() {
    QFETCH(QString, tipo);
    QFETCH(bool, semvalor);
    QTEST(relatorios::nometipoacesso(tipo, semvalor), "nome");
  }

  // The filter keeps rows by their check marks (active = not cancelled),
  // in the table's order.
  void filtro_data() {
    QTest::addColumn<int>("filtro");
    QTest::addColumn<QStringList>("esperado");
    QTest::newRow("todos") << 0 << QStringList{"0001+", "0002-", "0003+"};
    QTest::newRow("ativos") << 1 << QStringList{"0001+", "0003+"};
    QTest::newRow("cancelados") << 2 << QStringList{"0002-"};
  }
  void filtro() {
    QFETCH(int, filtro);
    contratos();
    QTEST(codigos(relatorios::filtra(relatorios::listamensalidades(), relatorios::Filtro(filtro))), "esperado");
  }

  // The sheet: one block per row with the ticked fields in their fixed
  // order; a contract without expiry prints the caption alone; a plate with
  // no vehicle prints "Sem Descrição Cadastrada".
  void fichamensalistas_data() {
    QTest::addColumn<QList<bool>>("campos");
    QTest::addColumn<QStringList>("blocos");
    QTest::newRow("todos os campos") << QList<bool>{true, true, true, true, true, true}
                                     << QStringList{"0001",
                                                    "Nome Cliente :  João da Silva",
                                                    "Valor        : R$ 150,00",
                                                    "Vencimento   :  10",
                                                    "Expiração    :  31/12/2026",
                                                    "Dados do Veículo",
                                                    "Placa       :  ABC1234",
                                                    "Fiat Uno 2010 1.0",
                                                    "",
                                                    kRegua,
                                                    "",
                                                    "0002",
                                                    "Nome Cliente :  Maria Lima",
                                                    "Valor        : R$ 120,00",
                                                    "Vencimento   :  05",
                                                    "Expiração    :  ",
                                                    "Dados do Veículo",
                                                    "Placa       :  XYZ9876",
                                                    "Sem Descrição Cadastrada"};
    QTest::newRow("só o código") << QList<bool>{false, false, false, false, false, true}
                                 << QStringList{"0001", "", kRegua, "", "0002"};
    QTest::newRow("nome e expiração") << QList<bool>{true, false, false, true, false, false}
                                      << QStringList{"Nome Cliente :  João da Silva",
                                                     "Expiração    :  31/12/2026",
                                                     "",
                                                     kRegua,
                                                     "",
                                                     "Nome Cliente :  Maria Lima",
                                                     "Expiração    :  "};
    QTest::newRow("nenhum") << QList<bool>{false, false, false, false, false, false} << QStringList{"", kRegua, ""};
  }
  void fichamensalistas() {
    QFETCH(QList<bool>, campos);
    QFETCH(QStringList, blocos);
    contratos();
    QList<relatorios::LinhaMensalista> linhas = relatorios::listamensalidades().mid(0, 2);
    relatorios::Campos c{};
    for (int i = 0; i < 6; ++i) c[size_t(i)] = campos.at(i);
    QStringList l = cabeca();
    l << ""
      << "DADOS DE CADASTRO DE MENSALISTAS"
      << "" << kRegua << "" << blocos << kRegua << kRodape << kRegua;
    QCOMPARE(relatorios::textomensalistas(linhas, c), texto(l));
  }

  // The whole sheet over contracts as older builds stored them, as the
  // report wrote it when it looked up each contract's vehicle by itself
  // (captured from that build). The list on screen may also hold rows that
  // another counter changed since it was filtered: their plates are found too.
  void fichaantiga() {
    contratosantigos();
    QList<relatorios::LinhaMensalista> linhas = relatorios::listamensalidades();
    linhas.append({"0099", "Outro Balcão", "10", "150,00", "31/12/2026", "PQR-1111", true});
    linhas.append({"0098", "Outro Balcão", "10", "150,00", "31/12/2026", "ZZZ9999", false});
    linhas.append({"0097", "Outro Balcão", "10", "150,00", "31/12/2026", "vwx3333", true});
    const QString t = relatorios::textomensalistas(linhas, relatorios::Campos{true, true, true, true, true, true});
    const struct {
      const char *codigo, *nome, *placa, *descricao;
    } blocos[] = {
        {"0001", "Cliente 1", "ABC1234", "Fiat Uno 2015 1.6"},
        {"0002", "Cliente 2", "def-5678", "Ford Ka 2015 1.6"},
        {"0003", "Cliente 3", "GHI9012", "Sem Descrição Cadastrada"},
        {"0004", "Cliente 4", "JKL3456", "Moto"},
        {"0005", "Cliente 5", "MNO7890", "GM Onix 2015 1.6"},
        {"0006", "Cliente 6", "pqr 1111", "Honda Fit 2015 1.6"},
        {"0007", "Cliente 7", "stu2222", "Sem Descrição Cadastrada"},
        {"0008", "Cliente 8", "", "Sem Descrição Cadastrada"},
        {"0009", "Cliente 9", "", "Sem Descrição Cadastrada"},
        {"0010", "Cliente 10", "VWX3333", "Renault 2015 1.6"},
        {"0011", "Cliente 11", "ABC1234", "Fiat Uno 2015 1.6"},
        {"0099", "Outro Balcão", "PQR-1111", "Honda Fit 2015 1.6"},
        {"0098", "Outro Balcão", "ZZZ9999", "Sem Descrição Cadastrada"},
        {"0097", "Outro Balcão", "vwx3333", "Renault 2015 1.6"},
    };
    QStringList l = cabeca();
    l << ""
      << "DADOS DE CADASTRO DE MENSALISTAS";
    for (const auto& b : blocos)
      l << "" << kRegua << "" << QString::fromUtf8(b.codigo) << "Nome Cliente :  " + QString::fromUtf8(b.nome)
        << "Valor        : R$ 150,00"
        << "Vencimento   :  10"
        << "Expiração    :  31/12/2026"
        << "Dados do Veículo" << "Placa       :  " + QString::fromUtf8(b.placa) << QString::fromUtf8(b.descricao);
    l << kRegua << kRodape << kRegua;
    QCOMPARE(t, texto(l));
  }

  // An empty list: the head, a rule, the footer and the final rule.
  void fichaVazia() {
    QStringList l = cabeca();
    l << ""
      << "DADOS DE CADASTRO DE MENSALISTAS" << kRegua << kRodape << kRegua;
    QCOMPARE(relatorios::textomensalistas({}, relatorios::Campos{true, true, true, true, true, true}), texto(l));
  }

  // Dates of the period boxes: only a day that exists, written dd/mm/yyyy.
  void datas_data() {
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QDate>("data");
    QTest::newRow("válida") << "28/02/2026" << QDate(2026, 2, 28);
    QTest::newRow("bissexto") << "29/02/2028" << QDate(2028, 2, 29);
    QTest::newRow("31 de fevereiro") << "31/02/2026" << QDate();
    QTest::newRow("31 de abril") << "31/04/2026" << QDate();
    QTest::newRow("dia vazio") << "/02/2026" << QDate();
    QTest::newRow("dia não numérico") << "ab/02/2026" << QDate();
    QTest::newRow("ano vazio") << "01/02/" << QDate();
    QTest::newRow("ano não numérico") << "01/02/20x6" << QDate();
    QTest::newRow("dia zero") << "00/02/2026" << QDate();
    QTest::newRow("sinal") << "+1/02/2026" << QDate();
  }
  void datas() {
    QFETCH(QString, texto);
    QFETCH(QDate, data);
    const std::optional<QDate> lida = relatorios::ledataperiodo(texto);
    QCOMPARE(lida.value_or(QDate()), data);
  }
};

QTEST_MAIN(TesteRelatorios)
#include "test_relatorios.moc"
