// Receipts from templates: the stay text, the three receipts on the shipped
// templates, and what happens without a template or an entry. The tag
// replacement itself is tested with the core (tests/core/test_funcoesrecibo.cpp).
#include <QFile>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QtTest>
#include <memory>

#include "core/banco.h"
#include "core/consultas.h"
#include "core/frmfolhaderelatorio.h"
#include "core/janelas.h"
#include "core/registro.h"
#include "core/rtf.h"
#include "core/sessao.h"
#include "tests/support/ambiente.h"
#include "yard/funcoesentrada.h"
#include "yard/funcoesrecibo.h"
#include "yard/funcoessaida.h"

namespace {

// Tests how the entry, exit and monthly receipts are filled from the RTF templates in the
// environment's data folder and written into the report sheet's text box; the tag replacement
// itself is covered elsewhere. init builds each test from scratch: a fresh AmbienteTeste, a fixed
// clock, logged-in operator 00007, client 0042 and vehicle ABC1234, all stored through insere on
// the Cadastros connection. The emit functions return whether a receipt was filled. Tests then
// split the sheet's plain text into lines and look for whole lines, and check that no '[' is left
// over. cleanup closes the sheet, so no receipt text carries into the next test.
void insere(const QString& tabela, const QVariantMap& campos) {
  banco::insere(funcoesconexao::conexao(funcoesconexao::Base::Cadastros), tabela, campos);
}

// Plain text drops the RTF formatting, so the tag and width checks see only characters.
QString texto(const QTextDocument& doc) { return doc.toPlainText(); }

// The tags each shipped template must carry.
const QStringList kEntrada{"[dataentrada]", "[horaentrada]", "[placa]",      "[operador]",   "[descricaoveiculo]",
                           "[emissao]",     "[codrecibo]",   "[codcliente]", "[nomecliente]", "[cpfcliente]",
                           "[telcliente]",  "[rgcliente]",   "[celcliente]", "[sinal]",      "[fabricante]",
                           "[modelo]",      "[cor]"};
// Exit tags: unlike the entry list it adds exit date and time, amount paid and total time, and it
// has no RG, phone, mobile, deposit, maker, model or colour tags.
const QStringList kSaida{"[dataentrada]", "[horaentrada]", "[datasaida]",  "[horasaida]",   "[placa]",
                         "[operador]",    "[valorpago]",   "[descricaoveiculo]", "[emissao]", "[codrecibo]",
                         "[codcliente]",  "[nomecliente]", "[cpfcliente]", "[tempototal]"};
// Monthly tags: payment date, final value and reference month and year, with a single dadosveiculo
// tag instead of separate maker, model and colour tags.
const QStringList kMensal{"[codcliente]", "[nomecliente]", "[datapagamento]", "[placa]",
                          "[operador]",   "[dadosveiculo]", "[emissao]",      "[codrecibo]",
                          "[valorfinal]", "[mesreferencia]", "[anoreferencia]"};

}  // namespace

// One test slot per receipt path, most of them data-driven. init and cleanup run around every data
// row, so each row starts from the same database, clock and operator.
class TesteRecibo : public QObject {
  Q_OBJECT
  std::unique_ptr<AmbienteTeste> amb;

  // Stores an entry of type "0" at 22:00 on the day before the clock, with an optional client and
  // deposit, and returns the code adicionaregistroentrada assigns. With the clock at 06:00, every
  // exit receipt for it shows a stay of eight hours.
  QString entra(const QString& placa, const QString& cliente, const QString& sinal = QString()) {
    return funcoesentrada::adicionaregistroentrada(QStringLiteral("13/12/2026"), QStringLiteral("22:00:00"), placa,
                                                   QStringLiteral("0"), sinal, cliente, QString());
  }

 private slots:
  // The clock is set eight hours after entra's time. Operator 00007 is stored and logged in, and
  // entry and exit receipts print its name. The receipts print the client's cnpj field as
  // CPF/CNPJ, cgc as RG, tel as Tel. and fax as Cel.; the vehicle's marca is printed as its model.
  void init() {
    amb = std::make_unique<AmbienteTeste>();
    amb->plataforma.relogio = QDateTime(QDate(2026, 12, 14), QTime(6, 0, 0));
    insere(QStringLiteral("operadores"), {{"codigo", "00007"}, {"nome", "Maria Lima"}});
    sessao().entra(QStringLiteral("00007"), QString());
    insere(QStringLiteral("clientes"), {{"codigo", "0042"},
                                        {"razaosocial", "Ana Souza"},
                                        {"cnpj", "123.456.789-09"},
                                        {"cgc", "12.345.678-9"},
                                        {"tel", "(21) 2222-3333"},
                                        {"fax", "(21) 99999-8888"}});
    insere(QStringLiteral("veiculos"), {{"codigo", "00001"},
                                        {"placa", "ABC1234"},
                                        {"fabricante", "Fiat"},
                                        {"marca", "Uno"},
                                        {"ano", "2010"},
                                        {"cor", "Prata"}});
  }
  // Closes the report window and runs pending deleteLater calls before the environment is dropped,
  // so the sheet is deleted now rather than during a later test.
  void cleanup() {
    janelas::fecha(QStringLiteral("frmfolhaderelatorio"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    amb.reset();
  }

  // The seconds are dropped from both ends before subtracting: 08:15:59 to 10:40:01 counts as
  // 08:15 to 10:40, which is 02:25, not 02:24. 10:00 to 12:30 on the next day is 26h30, shown as
  // "1 dias 02:30 horas". A full day shows "1 dias 00:00 horas". An exit before the entry is
  // clamped to "00:00 horas".
  void tempopermanencia_data() {
    QTest::addColumn<QString>("data");
    QTest::addColumn<QString>("hora");
    QTest::addColumn<QDateTime>("saida");
    QTest::addColumn<QString>("esperado");
    const QDate d(2026, 12, 14);
    QTest::newRow("mesmo dia") << "14/12/2026" << "08:15:00" << QDateTime(d, QTime(10, 40)) << "02:25 horas";
    QTest::newRow("dia seguinte") << "13/12/2026" << "10:00:00" << QDateTime(d, QTime(12, 30)) << "1 dias 02:30 horas";
    QTest::newRow("pela madrugada") << "13/12/2026" << "22:00:00" << QDateTime(d, QTime(6, 0)) << "08:00 horas";
    QTest::newRow("segundos nao contam") << "14/12/2026" << "08:15:59" << QDateTime(d, QTime(10, 40, 1))
                                         << "02:25 horas";
    QTest::newRow("24 horas") << "13/12/2026" << "06:00:00" << QDateTime(d, QTime(6, 0)) << "1 dias 00:00 horas";
    // From 23:00 to 01:05 three calendar days later, across the year's end, gives two whole days
    // plus 02:05.
    QTest::newRow("virada do ano") << "30/12/2026" << "23:00:00" << QDateTime(QDate(2027, 1, 2), QTime(1, 5))
                                   << "2 dias 02:05 horas";
    QTest::newRow("relogio atrasado") << "14/12/2026" << "11:00:00" << QDateTime(d, QTime(10, 0)) << "00:00 horas";
  }
  // The entry's date and time come in as text (dd/MM/yyyy and hh:mm:ss); the exit comes in as a
  // QDateTime.
  void tempopermanencia() {
    QFETCH(QString, data);
    QFETCH(QString, hora);
    QFETCH(QDateTime, saida);
    QFETCH(QString, esperado);
    QCOMPARE(funcoesrecibo::tempopermanencia(data, hora, saida), esperado);
  }

  void modelosdistribuidos_data() {
    QTest::addColumn<QString>("arquivo");
    QTest::addColumn<QStringList>("marcas");
    QTest::newRow("entrada") << "reciboentrada.rtf" << kEntrada;
    QTest::newRow("saida") << "recibosaida.rtf" << kSaida;
    QTest::newRow("mensal") << "recibomensal.rtf" << kMensal;
  }
  void modelosdistribuidos() {
    QFETCH(QString, arquivo);
    QFETCH(QStringList, marcas);
    // A new data folder has the template, with every tag, laid out for a
    // 40-column mini printer.
    QTextDocument doc;
    // A false return from carregaarquivo fails the row before any text check runs.
    QVERIFY(rtf::carregaarquivo(amb->caminho(arquivo), &doc));
    const QString t = texto(doc);
    // QVERIFY2 prints the missing tag, or below it the line that is too long, so a failure names
    // the culprit.
    for (const QString& m : marcas) QVERIFY2(t.contains(m), qPrintable(m));
    for (const QString& linha : t.split(QLatin1Char('\n'))) QVERIFY2(linha.size() <= 40, qPrintable(linha));
    QVERIFY(t.contains(QLatin1String("RECIBO DE")));
  }

  // Without a client, the client line shows code 0000 and an empty name, and every other client or
  // vehicle-detail line ends right after its label. The tags are emptied, not left in place. With
  // client 0042 and dadosveiculo true, each line takes the matching stored field.
  void reciboentrada_data() {
    QTest::addColumn<QString>("cliente");
    QTest::addColumn<bool>("dadosveiculo");
    QTest::addColumn<QStringList>("linhas");
    QTest::newRow("sem cliente nem dados") << "" << false
                                           << QStringList{"Cliente: 0000 ", "CPF/CNPJ: ", "RG: ", "Tel.: ", "Cel.: ",
                                                          "Fabricante: ", "Modelo: ", "Cor: "};
    QTest::newRow("com cliente e dados") << "0042" << true
                                         << QStringList{"Cliente: 0042 Ana Souza", "CPF/CNPJ: 123.456.789-09",
                                                        "RG: 12.345.678-9", "Tel.: (21) 2222-3333",
                                                        "Cel.: (21) 99999-8888", "Fabricante: Fiat", "Modelo: Uno",
                                                        "Cor: Prata"};
  }
  void reciboentrada() {
    QFETCH(QString, cliente);
    QFETCH(bool, dadosveiculo);
    QFETCH(QStringList, linhas);
    // Option "12" is switched on before the entry is stored.
    funcoesregistro::gravaopcao(QStringLiteral("12"), true);
    const QString codigo = entra(QStringLiteral("ABC1234"), cliente, QStringLiteral("5,00"));
    QVERIFY(funcoesrecibo::emitereciboentrada(codigo, dadosveiculo));
    const QStringList t = frmfolhaderelatorio()->txtrelatorio->toPlainText().split(QLatin1Char('\n'));
    // These lines are expected in both rows. The "Veículo" line joins maker, model and year and is
    // printed even when dadosveiculo is false, unlike the Fabricante, Modelo and Cor lines. The
    // plate gets a hyphen after three letters, and the issue line shows the clock's time before
    // its date.
    linhas << "Recibo: " + codigo << "Entrada: 13/12/2026 22:00:00" << "Placa: ABC-1234" << "Veículo: Fiat Uno 2010"
           << "Sinal pago: R$ 5,00" << "Operador: Maria Lima" << "Emitido em 06:00:00 14/12/2026";
    for (const QString& l : linhas) QVERIFY2(t.contains(l), qPrintable(l + " em\n" + t.join('\n')));
    // Having no '[' anywhere shows that every tag was replaced, including the ones left empty.
    QVERIFY(!t.join('\n').contains(QLatin1Char('[')));
    // The receipt is built in the sheet without the sheet being shown.
    QVERIFY(!frmfolhaderelatorio()->isVisible());
  }

  // The tempo passed in as "02:00 horas" is overwritten with the stay worked out from the entry
  // time and the clock: 22:00 to 06:00 the next day gives "08:00 horas". Operator 00009 is logged
  // in before the receipt is issued.
  void recibosaida() {
    const QString codigo = entra(QStringLiteral("ABC1234"), QStringLiteral("0042"));
    sessao().entra(QStringLiteral("00009"), QString());
    QString tempo = QStringLiteral("02:00 horas");
    QVERIFY(funcoesrecibo::emiterecibosaida(codigo, QStringLiteral("25,00"), tempo));
    QCOMPARE(tempo, QStringLiteral("08:00 horas"));
    const QStringList t = frmfolhaderelatorio()->txtrelatorio->toPlainText().split(QLatin1Char('\n'));
    for (const QString& l : QStringList{"Recibo: " + codigo, "Placa: ABC-1234", "Veículo: Fiat Uno 2010",
                                        "Entrada: 13/12/2026 22:00:00", "Saída:   14/12/2026 06:00:00",
                                        "Permanência: 08:00 horas", "Cliente: 0042 Ana Souza",
                                        "CPF/CNPJ: 123.456.789-09", "VALOR PAGO: R$ 25,00",
                                        // the operator of the entry, not the one at the exit
                                        "Operador: Maria Lima"})
      QVERIFY2(t.contains(l), qPrintable(l + " em\n" + t.join('\n')));
    QVERIFY(!t.join('\n').contains(QLatin1Char('[')));
  }

  // An older folder's two entries under one code, AAA0001 (20:00, no
  // client) and BBB0002 (22:00, client 0042): the receipt of BBB0002's exit
  // prints BBB0002's entry and its own exit, whether AAA0001 is still open
  // or finished with an exit of its own stored first.
  void recibosaidadagemea_data() {
    QTest::addColumn<bool>("fechada");
    QTest::newRow("a primeira aberta") << false;
    QTest::newRow("a primeira fechada") << true;
  }
  void recibosaidadagemea() {
    QFETCH(bool, fechada);
    // Both rows share code 00001/26 and are inserted directly with finalizado 0, bypassing
    // adicionaregistroentrada.
    const auto gemea = [](const char* placa, const char* hora, const char* cliente) {
      insere(QStringLiteral("entrada"), {{"codigo", "00001/26"},
                                         {"data", "13/12/2026"},
                                         {"hora", hora},
                                         {"placa", placa},
                                         {"operador", "00007"},
                                         {"tipo", "0"},
                                         {"finalizado", 0},
                                         {"sinal", "0,00"},
                                         {"codigocliente", cliente}});
    };
    gemea("AAA0001", "20:00:00", "0000");
    gemea("BBB0002", "22:00:00", "0042");
    // When fechada, AAA0001 gets its exit at 23:00, stored before BBB0002's, so picking the first
    // exit row of the code would print the wrong one.
    if (fechada) {
      QVERIFY(funcoessaida::registrasaida(EntradaMostrada{"00001/26", "AAA-0001", "20:00:00", "13/12/2026"},
                                          QStringLiteral("AAA0001"), *Dinheiro::le(QStringLiteral("5,00")), QString(),
                                          QDateTime(QDate(2026, 12, 13), QTime(23, 0))));
    }
    const EntradaMostrada linha{"00001/26", "BBB-0002", "22:00:00", "13/12/2026"};
    QVERIFY(funcoessaida::registrasaida(linha, QStringLiteral("BBB0002"), *Dinheiro::le(QStringLiteral("25,00")),
                                        QString(), QDateTime(QDate(2026, 12, 14), QTime(6, 0))));
    QString tempo;
    // This overload takes the displayed row, with its plate and time, and picks BBB0002's entry
    // among the twins. tempo starts empty and receives 22:00 to 06:00, that is "08:00 horas".
    QVERIFY(funcoesrecibo::emiterecibosaida(linha, QStringLiteral("25,00"), tempo));
    QCOMPARE(tempo, QStringLiteral("08:00 horas"));
    const QStringList t = frmfolhaderelatorio()->txtrelatorio->toPlainText().split(QLatin1Char('\n'));
    for (const QString& l : QStringList{"Recibo: 00001/26", "Placa: BBB-0002", "Entrada: 13/12/2026 22:00:00",
                                        "Saída:   14/12/2026 06:00:00", "Permanência: 08:00 horas",
                                        "Cliente: 0042 Ana Souza", "VALOR PAGO: R$ 25,00"})
      QVERIFY2(t.contains(l), qPrintable(l + " em\n" + t.join('\n')));
    QVERIFY(!t.join('\n').contains(QLatin1Char('[')));
  }

  void recibomensal_data() {
    QTest::addColumn<bool>("dadosveiculo");
    QTest::addColumn<QString>("veiculo");
    QTest::newRow("com dados") << true << "Veículo: Fiat Uno Prata";
    // Without vehicle details the line is the label followed by three spaces.
    QTest::newRow("sem dados") << false << "Veículo:   ";
  }
  // Month 3 prints unpadded as "Mês: 3  Ano: 2026" and the payment date is the clock's date. The
  // client's name has a line of its own. "Operador:" shows the logged-in code 00007, where the
  // entry and exit receipts print a name.
  void recibomensal() {
    QFETCH(bool, dadosveiculo);
    QFETCH(QString, veiculo);
    QVERIFY(funcoesrecibo::emiterecibomensal(QStringLiteral("00003/26"), QStringLiteral("0042"),
                                             QStringLiteral("150,00"), 3, 2026, QStringLiteral("ABC1234"),
                                             dadosveiculo));
    const QStringList t = frmfolhaderelatorio()->txtrelatorio->toPlainText().split(QLatin1Char('\n'));
    for (const QString& l : QStringList{"Recibo: 00003/26", "Pagamento: 14/12/2026", "Mês: 3  Ano: 2026",
                                        "Cliente: 0042", "Ana Souza", "Placa: ABC-1234", veiculo,
                                        "VALOR: R$ 150,00", "Operador: 00007"})
      QVERIFY2(t.contains(l), qPrintable(l + " em\n" + t.join('\n')));
  }

  // A client whose name holds a tag is printed as stored: each tag of a
  // receipt is filled once, from the template only.
  void nomecommarcador_data() {
    QTest::addColumn<QString>("recibo");
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("linha");
    QTest::newRow("entrada") << "entrada"
                             << "José [TEMPOTOTAL] [COR]"
                             << "Cliente: 0043 José [TEMPOTOTAL] [COR]";
    QTest::newRow("saida") << "saida"
                           << "José [TEMPOTOTAL]"
                           << "Cliente: 0043 José [TEMPOTOTAL]";
    QTest::newRow("mensal") << "mensal"
                            << "José [TEMPOTOTAL] [PLACA]"
                            << "José [TEMPOTOTAL] [PLACA]";
  }
  void nomecommarcador() {
    QFETCH(QString, recibo);
    QFETCH(QString, nome);
    QFETCH(QString, linha);
    // Client 0043 has only a code and a name holding upper-case tags; nothing else about the
    // client is stored.
    insere(QStringLiteral("clientes"), {{"codigo", "0043"}, {"razaosocial", nome}});
    if (recibo == QLatin1String("mensal")) {
      QVERIFY(funcoesrecibo::emiterecibomensal(QStringLiteral("00003/26"), QStringLiteral("0043"),
                                               QStringLiteral("150,00"), 3, 2026, QStringLiteral("ABC1234"), true));
    } else {
      const QString codigo = entra(QStringLiteral("ABC1234"), QStringLiteral("0043"));
      QString tempo;
      // Only the entry and exit receipts need a stored entry; the monthly one is issued straight
      // from its arguments.
      QVERIFY(recibo == QLatin1String("entrada") ? funcoesrecibo::emitereciboentrada(codigo, true)
                                                 : funcoesrecibo::emiterecibosaida(codigo, "25,00", tempo));
    }
    const QStringList t = frmfolhaderelatorio()->txtrelatorio->toPlainText().split(QLatin1Char('\n'));
    QVERIFY2(t.contains(linha), qPrintable(linha + " em\n" + t.join('\n')));
    // The exit row also checks that the template's own total-time tag is still filled, so leaving
    // the name alone did not skip the real tag.
    if (recibo == QLatin1String("saida")) QVERIFY(t.contains(QStringLiteral("Permanência: 08:00 horas")));
  }

  void consultasdoscadastros() {
    // Once the client registry offers its lookups, the receipt uses them.
    struct Clientes : ConsultasClientes {
      bool disponivel() const override { return true; }
      QString retornarazaosocialcliente(const QString& c) override {
        return c == QLatin1String("0042") ? QStringLiteral("Ana Souza") : QString();
      }
      QString retornacnpjcliente(const QString& c) override { return QStringLiteral("cnpj de ") + c; }
    } clientes;
    // instala returns the lookup it replaces, which is put back right after the receipt. The local
    // object dies at the end of this slot, so it must not stay installed.
    ConsultasClientes* anterior = consultas::instala(&clientes);
    const QString codigo = entra(QStringLiteral("ABC1234"), QStringLiteral("0042"));
    QString tempo;
    QVERIFY(funcoesrecibo::emiterecibosaida(codigo, QStringLiteral("1,00"), tempo));
    consultas::instala(anterior);
    const QString t = frmfolhaderelatorio()->txtrelatorio->toPlainText();
    // The trailing '\n' makes each check match a whole line, not a prefix.
    QVERIFY2(t.contains(QLatin1String("CPF/CNPJ: cnpj de 0042\n")), qPrintable(t));
    QVERIFY2(t.contains(QLatin1String("Cliente: 0042 Ana Souza\n")), qPrintable(t));
  }

  // Six rows: each of the three templates is either removed or replaced by a zero-byte file.
  void semmodelo_data() {
    QTest::addColumn<QString>("arquivo");
    QTest::addColumn<bool>("vazio");
    for (const char* a : {"reciboentrada.rtf", "recibosaida.rtf", "recibomensal.rtf"}) {
      QTest::newRow(QByteArray(a) + " ausente") << QString::fromLatin1(a) << false;
      QTest::newRow(QByteArray(a) + " vazio") << QString::fromLatin1(a) << true;
    }
  }
  void semmodelo() {
    QFETCH(QString, arquivo);
    QFETCH(bool, vazio);
    const QString caminho = amb->caminho(arquivo);
    // A fresh environment holds every template, so the removal must succeed. Opening WriteOnly
    // then recreates the file empty.
    QVERIFY(QFile::remove(caminho));
    if (vazio) {
      QFile f(caminho);
      QVERIFY(f.open(QIODevice::WriteOnly));
    }
    // Text put in the sheet first shows that a failed receipt neither clears nor overwrites an
    // earlier one.
    frmfolhaderelatorio()->txtrelatorio->setPlainText(QStringLiteral("recibo do cliente anterior"));
    const QString codigo = entra(QStringLiteral("ABC1234"), QString());
    QString tempo = QStringLiteral("antes");
    bool preenchido = true;
    if (arquivo == QLatin1String("reciboentrada.rtf"))
      preenchido = funcoesrecibo::emitereciboentrada(codigo, true);
    else if (arquivo == QLatin1String("recibosaida.rtf"))
      preenchido = funcoesrecibo::emiterecibosaida(codigo, QStringLiteral("1,00"), tempo);
    else
      preenchido = funcoesrecibo::emiterecibomensal(QStringLiteral("00001/26"), QStringLiteral("0042"),
                                                    QStringLiteral("1,00"), 1, 2027, QStringLiteral("ABC1234"), true);
    // A missing template and an empty one give the same result: false, one exclamation message
    // naming the file, and the sheet and tempo left unchanged.
    QVERIFY(!preenchido);
    QCOMPARE(amb->plataforma.ultimaMensagem(), QStringLiteral("Arquivo para emissão do recibo não encontrado: ") + arquivo);
    QCOMPARE(amb->plataforma.mensagens.last().icone, Icone::Exclamacao);
    QCOMPARE(amb->plataforma.mensagens.last().titulo, QStringLiteral("Parvela"));
    QCOMPARE(frmfolhaderelatorio()->txtrelatorio->toPlainText(), QStringLiteral("recibo do cliente anterior"));
    QCOMPARE(tempo, QStringLiteral("antes"));
  }

  // For code 00099/26, which has no entry row, both receipts return false without showing any
  // message, unlike a missing template. The sheet and tempo are left as they were.
  void semlinhadeentrada() {
    frmfolhaderelatorio()->txtrelatorio->setPlainText(QStringLiteral("anterior"));
    QString tempo = QStringLiteral("antes");
    QVERIFY(!funcoesrecibo::emitereciboentrada(QStringLiteral("00099/26"), false));
    QVERIFY(!funcoesrecibo::emiterecibosaida(QStringLiteral("00099/26"), QStringLiteral("1,00"), tempo));
    QVERIFY(amb->plataforma.mensagens.isEmpty());
    QCOMPARE(frmfolhaderelatorio()->txtrelatorio->toPlainText(), QStringLiteral("anterior"));
    QCOMPARE(tempo, QStringLiteral("antes"));
  }
};

QTEST_MAIN(TesteRecibo)
#include "test_funcoesrecibo.moc"
