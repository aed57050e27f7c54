// The payables record without its window: codes, steps, add under a code
// taken meanwhile, change and delete with the cash-closing guard, the
// instalment plan and its all-or-none generation, the overview's limit,
// states, supplier texts and total, and the multiple settlement.
#include <QtTest>
#include <memory>

#include "core/banco.h"
#include "core/datas.h"
#include "payables/contasapagar.h"
#include "payables/fornecedores.h"
#include "payables/pagamentos.h"
#include "tests/cashbox/outrobalcao.h"
#include "tests/support/ambiente.h"
#include "tests/support/passos.h"

namespace fc = funcoescadastrocontasapagar;

namespace {

// Builds the form from text as typed; the supplier is a single space, the blank item that the list
// shows as "Fornecedor não selecionado".
fc::FormConta form(const QString& codigo, const QString& descricao, const QString& valor = QStringLiteral("10,00"),
                   const QString& vencimento = QString()) {
  fc::FormConta f;
  f.txtcodigo = codigo;
  f.txtdescricao = descricao;
  f.txtvalor = valor;
  f.txtvencimento = vencimento;
  f.Combofornecedores = QStringLiteral(" ");
  return f;
}

// A failing QCOMPARE here returns only from this helper: the test is marked failed but the caller
// goes on.
void insere(const fc::FormConta& f) {
  QCOMPARE(fc::adicionacontasapagar(f, true, false).desfecho, cadastro::Desfecho::Inserido);
}

// Leaves 00003 and 00004 free, the gap the step and next-code tests rely on.
void insereTres() {
  for (const char* c : {"00001", "00002", "00005"})
    insere(form(QString::fromLatin1(c), QStringLiteral("Conta ") + QLatin1String(c)));
}

// Answers yes to every confirmation question.
bool sim(const QString&) { return true; }

// Sets the cash-closing mark straight in the table, outside any guarded path, so the guard can be
// checked.
void marcacaixa(const QString& codigo) {
  banco::executa(funcoesconexao::abreconexaoapagar(), QStringLiteral("UPDATE apagar SET caixa = 1 WHERE codigo = :c"),
                 {{QStringLiteral(":c"), codigo}});
}

}  // namespace

class TesteContasAPagar : public QObject {
  Q_OBJECT
  std::unique_ptr<AmbienteTeste> amb;

 private slots:
  void init() {
    amb = std::make_unique<AmbienteTeste>();
    // Fixes the platform clock so "today" for states, limits and settlements is the same in every
    // run.
    amb->plataforma.relogio = QDateTime(QDate(2026, 11, 10), QTime(10, 0));
  }
  void cleanup() { amb.reset(); }

  // The settlement's question names the bill by its description and its
  // amount as the money helper writes it; an amount it cannot read is shown
  // as stored.
  void textobaixa_data() {
    QTest::addColumn<QString>("descricao");
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QString>("pergunta");
    QTest::newRow("descrição e valor") << "Luz"
                                       << "30"
                                       << "Deseja efetuar a baixa da conta : Luz (R$ 30,00) ?";
    // The thousands dot is dropped and the cents padded: 1.234,5 becomes 1234,50.
    QTest::newRow("valor formatado") << "Luz"
                                     << "1.234,5"
                                     << "Deseja efetuar a baixa da conta : Luz (R$ 1234,50) ?";
    QTest::newRow("sem descrição") << ""
                                   << "30,00"
                                   << "Deseja efetuar a baixa da conta :  (R$ 30,00) ?";
    // An amount that cannot be read is shown exactly as stored.
    QTest::newRow("valor que não se lê") << "Luz"
                                         << "trinta"
                                         << "Deseja efetuar a baixa da conta : Luz (R$ trinta) ?";
  }
  void textobaixa() {
    QFETCH(QString, descricao);
    QFETCH(QString, valor);
    QFETCH(QString, pergunta);
    // Only the description and the amount feed the question.
    fc::Conta c;
    c.descricao = descricao;
    c.valor = valor;
    QCOMPARE(fc::textobaixa(c), pergunta);
  }

  void passos_data() {
    QTest::addColumn<bool>("proximo");
    QTest::addColumn<QString>("de");
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("mensagem");
    // With 00001, 00002 and 00005 stored, a step skips the gap: next of 00002 is 00005 and
    // previous of 00005 is 00002.
    QTest::newRow("próximo de 00002") << true << "00002"
                                      << "00005"
                                      << "";
    QTest::newRow("anterior de 00005") << false << "00005"
                                       << "00002"
                                       << "";
    QTest::newRow("próximo de 00005") << true << "00005"
                                      << ""
                                      << "Último Registro";
    QTest::newRow("anterior de 00001") << false << "00001"
                                       << ""
                                       << "Primeiro Registro";
    // 00006 is the code a new record would get: stepping back reaches the last stored code,
    // stepping forward is refused with the new-record message.
    QTest::newRow("anterior do novo 00006") << false << "00006"
                                            << "00005"
                                            << "";
    QTest::newRow("próximo do novo 00006") << true << "00006"
                                           << ""
                                           << "Você não pode avançar quando está cadastrando um contasapagar!";
    // Text, or a number below the smallest stored code, has nothing before it and ends at
    // "Primeiro Registro".
    QTest::newRow("anterior de texto") << false << "abc"
                                       << ""
                                       << "Primeiro Registro";
    QTest::newRow("anterior abaixo do menor") << false << "00000"
                                              << ""
                                              << "Primeiro Registro";
  }
  void passos() {
    QFETCH(bool, proximo);
    QFETCH(QString, de);
    QFETCH(QString, codigo);
    QFETCH(QString, mensagem);
    insereTres();
    const fc::Passo p = proximo ? fc::proximoregistrocontasapagar(de) : fc::registroanteriorcontasapagar(de);
    // An empty conta is compared as an empty code, so the rows that only expect a message still
    // check that no account came back.
    QCOMPARE(p.conta ? p.conta->codigo : QString(), codigo);
    QCOMPARE(p.mensagem, mensagem);
  }

  // Steps through every code of a table, forwards and backwards: only the
  // codes in the "0000#" form are shown, by their number, and each end is told.
  void passosPorTodaATabela_data() { tabeladepassos(); }
  void passosPorTodaATabela() {
    QFETCH(QStringList, guardados);
    QFETCH(QStringList, ordem);
    // Rows go in straight through banco::insere so codes outside the usual form can be stored.
    for (const QString& c : guardados)
      banco::insere(funcoesconexao::abreconexaoapagar(), QStringLiteral("apagar"),
                    {{QStringLiteral("codigo"), c}, {QStringLiteral("descricao"), QStringLiteral("Conta ") + c}});
    // Adapts both step functions to the shared checker, which walks the table both ways and
    // compares codes and end messages.
    confirmapassos(ordem, [](bool adiante, const QString& de, QString* mensagem) {
      const fc::Passo p = adiante ? fc::proximoregistrocontasapagar(de) : fc::registroanteriorcontasapagar(de);
      *mensagem = p.mensagem;
      return p.conta ? p.conta->codigo : QString();
    });
  }

  void codigos() {
    QCOMPARE(fc::proximocodigocontasapagar(), QStringLiteral("00001"));
    QCOMPARE(fc::registroanteriorcontasapagar(QStringLiteral("00001")).mensagem, QStringLiteral("Primeiro Registro"));
    insereTres();
    // The next code is one past the highest stored: 00005 gives 00006.
    QCOMPARE(fc::proximocodigocontasapagar(), QStringLiteral("00006"));
    QCOMPARE(fc::excluircontasapagar(QStringLiteral("00005"), false, sim).desfecho, cadastro::Desfecho::Excluido);
    // Once 00005 is deleted the highest is 00002, so the next is 00003; the gap below a higher
    // code is never offered.
    QCOMPARE(fc::proximocodigocontasapagar(), QStringLiteral("00003"));
  }

  // In a new record a code taken meanwhile gives way to the next free one;
  // in any other mode the add is refused and nothing is written.
  void codigoTomadoEntretanto() {
    insereTres();
    // In a new record the taken 00002 gives way to 00006, and the stored 00002 keeps its own
    // description.
    const auto r = fc::adicionacontasapagar(form(QStringLiteral("00002"), QStringLiteral("Luz")), true, true);
    QCOMPARE(r.desfecho, cadastro::Desfecho::Inserido);
    QCOMPARE(r.codigo, QStringLiteral("00006"));
    QCOMPARE(r.mensagem, QStringLiteral("Conta a Pagar : (Luz) cadastrada com sucesso !"));
    QCOMPARE(fc::leconta(QStringLiteral("00002"))->descricao, QStringLiteral("Conta 00002"));
    // Outside a new record the same clash is refused instead.
    const auto recusa = fc::adicionacontasapagar(form(QStringLiteral("00002"), QStringLiteral("Água")), false, true);
    QCOMPARE(recusa.desfecho, cadastro::Desfecho::Recusado);
    QCOMPARE(recusa.mensagem, QStringLiteral("Já existe conta cadastrada com este código, tente modificar !"));
    // 00007 proves that only 00006 was written; the refused add left nothing.
    QCOMPARE(fc::proximocodigocontasapagar(), QStringLiteral("00007"));
  }

  // A change keeps the code, takes every field from the form, loses banco and
  // leaves funcionario empty; the supplier is the code of the listed item.
  void alteraETextosDoFornecedor() {
    funcoescadastrofornecedores::FormFornecedor fornecedor;
    fornecedor.txtcodigo = QStringLiteral("00007");
    fornecedor.txtrazaosocial = QStringLiteral("D'Ávila Ltda");
    QCOMPARE(funcoescadastrofornecedores::adicionafornecedor(fornecedor.txtcodigo, fornecedor).desfecho,
             cadastro::Desfecho::Inserido);
    insere(form(QStringLiteral("00001"), QStringLiteral("Aluguel")));
    // Filled in so the change can be seen to clear banco and funcionario.
    banco::executa(funcoesconexao::abreconexaoapagar(),
                   QStringLiteral("UPDATE apagar SET banco = 'Itaú', funcionario = 'x' WHERE codigo = '00001'"));
    fc::FormConta f = form(QStringLiteral("00001"), QStringLiteral("Aluguel de dezembro"), QStringLiteral("1500,00"));
    // The listed item reads "name - code"; only the code is stored.
    f.Combofornecedores = QStringLiteral("D'Ávila Ltda - 00007");
    const auto r = fc::alteracontasapagar(f, nullptr);
    QCOMPARE(r.desfecho, cadastro::Desfecho::Alterado);
    QVERIFY(r.mensagem.isEmpty());
    const QVariantMap linha = banco::linha(funcoesconexao::abreconexaoapagar(),
                                           QStringLiteral("SELECT * FROM apagar WHERE codigo = '00001'"));
    QCOMPARE(linha.value("descricao").toString(), QStringLiteral("Aluguel de dezembro"));
    QCOMPARE(linha.value("codigofornecedor").toString(), QStringLiteral("00007"));
    QVERIFY(linha.value("banco").isNull());
    QVERIFY(linha.value("funcionario").isNull());
    // Still one row: the change updated the account instead of adding one.
    QCOMPARE(banco::valor(funcoesconexao::abreconexaoapagar(), QStringLiteral("SELECT COUNT(*) FROM apagar")).toInt(),
             1);

    // Loading writes the supplier back as "name - code", or the blank item;
    // a supplier deleted since has no name.
    banco::executa(funcoesconexao::abreconexaofornecedores(), QStringLiteral("DELETE FROM fornecedores"));
    fc::FormConta carregado;
    fc::carregacamposcontasapagar(*fc::leconta(QStringLiteral("00001")), carregado);
    // The supplier is gone, so its name is empty and only the code is shown.
    QCOMPARE(carregado.Combofornecedores, QStringLiteral(" - 00007"));

    // An account stored without a supplier loads none, not the supplier the
    // form showed for the account before.
    banco::executa(funcoesconexao::abreconexaoapagar(),
                   QStringLiteral("UPDATE apagar SET codigofornecedor = NULL WHERE codigo = '00001'"));
    fc::carregacamposcontasapagar(*fc::leconta(QStringLiteral("00001")), carregado);
    // The form still held a supplier from the previous load; a stored NULL must overwrite it with
    // an empty text.
    QCOMPARE(carregado.Combofornecedores, QString());
  }

  void caixaFechadoCongelaAConta() {
    insere(form(QStringLiteral("00001"), QStringLiteral("Aluguel")));
    marcacaixa(QStringLiteral("00001"));
    fc::FormConta f = form(QStringLiteral("00001"), QStringLiteral("Outro"));
    // The form's own box is set too, so change and delete must both refuse; the settlement is
    // refused with ErroBanco instead.
    f.chkcaixafechado = true;
    QCOMPARE(fc::alteracontasapagar(f, nullptr).mensagem, fc::textocaixafechado());
    QCOMPARE(fc::excluircontasapagar(QStringLiteral("00001"), true, sim).mensagem, fc::textocaixafechado());
    QVERIFY_THROWS_EXCEPTION(ErroBanco,
                             fc::baixamultipla({{QStringLiteral("00001"), std::nullopt}}, QDate(2026, 11, 10)));
    const auto c = fc::leconta(QStringLiteral("00001"));
    QCOMPARE(c->descricao, QStringLiteral("Aluguel"));
    QVERIFY(!c->baixado);
  }

  void parcelas_data() {
    QTest::addColumn<QString>("total");
    QTest::addColumn<int>("n");
    QTest::addColumn<QStringList>("valores");
    // Each instalment is the total divided and cut to cents; the last takes what is left, so the
    // sum stays exact: 100,00 in 3 gives 33,33 + 33,33 + 33,34.
    QTest::newRow("100 em 3") << "100,00" << 3 << QStringList{"33,33", "33,33", "33,34"};
    QTest::newRow("10 em 4") << "10,00" << 4 << QStringList{"2,50", "2,50", "2,50", "2,50"};
    // 0,05 in 3: one cent each, with the last taking 0,05 − 0,02 = 0,03.
    QTest::newRow("0,05 em 3") << "0,05" << 3 << QStringList{"0,01", "0,01", "0,03"};
    // Zero instalments are read as one holding the whole amount.
    QTest::newRow("nenhuma vira uma") << "7,00" << 0 << QStringList{"7,00"};
  }
  void parcelas() {
    QFETCH(QString, total);
    QFETCH(int, n);
    QFETCH(QStringList, valores);
    // After the total: the base date, the count, the days to the first due date, the days between
    // them and the payment type text.
    const auto p =
        fc::montaparcelas(*Dinheiro::le(total), QDate(2026, 1, 31), n, 30, 30, QStringLiteral("Boleto - 0002"));
    QStringList lidos;
    for (const auto& x : p) lidos << x.valor;
    QCOMPARE(lidos, valores);
  }

  // Three instalments of 100,00: dates from the base, keys, descriptions and
  // consecutive codes, past a code already taken.
  void geracao() {
    insere(form(QStringLiteral("00002"), QStringLiteral("Outra")));
    const auto p = fc::montaparcelas(*Dinheiro::le(QStringLiteral("100,00")), QDate(2026, 11, 10), 3, 10, 30,
                                     QStringLiteral("Depósito Bancário - 003"));
    // The first due date is 10 days after the base and each later one 30 days after the one
    // before; chave is that date written as year, month and day with no separators.
    QCOMPARE(p.at(0).vencimento, QStringLiteral("20/11/2026"));
    QCOMPARE(p.at(1).vencimento, QStringLiteral("20/12/2026"));
    QCOMPARE(p.at(2).chave, QStringLiteral("20270119"));
    const fc::Geracao g =
        fc::geracontas(form(QStringLiteral("00001"), QStringLiteral("Reforma")), p, fc::lecondicao("0001"));
    QVERIFY(!g.mudou);
    const QStringList codigos = g.codigos;
    // The form's 00001 is used first, the taken 00002 is skipped, so the three codes run 00001,
    // 00003, 00004.
    QCOMPARE(codigos, (QStringList{"00001", "00003", "00004"}));
    const QStringList descricoes{"Reforma (Parcela 01/03)", "Reforma (Parcela 02/03)", "Reforma (Parcela 03/03)"};
    for (int i = 0; i < 3; ++i) {
      const auto c = fc::leconta(codigos.at(i));
      QCOMPARE(c->descricao, descricoes.at(i));
      QCOMPARE(c->valor, p.at(i).valor);
      QCOMPARE(c->vencimento, p.at(i).vencimento);
      QCOMPARE(c->tipopagamento, QStringLiteral("Depósito Bancário - 003"));
      QVERIFY(!c->baixado);
    }
  }

  // No bill records a payment method, so none keeps one from being deleted:
  // not even a bill whose payment type ends in the method's code, as bills
  // stored by earlier versions do.
  void formaDePagamentoExcluidaComContas() {
    fp_insere();
    fc::FormConta f = form(QStringLiteral("00001"), QStringLiteral("Reforma (Parcela 01/03)"));
    f.combo0 = QStringLiteral("Boleto 3x - 0002");
    insere(f);
    QStringList perguntas;
    const cadastro::Confirmacao conta = [&](const QString& q) {
      perguntas << q;
      return true;
    };
    const auto r = funcoescadastropagamentos::excluirpagamento(QStringLiteral("0002"), conta);
    QCOMPARE(perguntas, QStringList{QStringLiteral("Deseja realmente excluir a Forma de Pagamento (Boleto 3x) ?")});
    QCOMPARE(r.desfecho, cadastro::Desfecho::Excluido);
    QVERIFY(!funcoescadastropagamentos::existepagamento(QStringLiteral("0002")));
    QVERIFY(fc::existecontasapagar(QStringLiteral("00001")));
  }

  void geracaoQueFalhaNaoGravaNenhuma() {
    // The trigger aborts only the insert of the third instalment, after two inserts have already
    // succeeded.
    banco::executa(funcoesconexao::abreconexaoapagar(),
                   QStringLiteral("CREATE TRIGGER falha BEFORE INSERT ON apagar WHEN NEW.descricao LIKE '%03/03)' "
                                  "BEGIN SELECT RAISE(ABORT, 'disco cheio'); END"));
    const auto p = fc::montaparcelas(*Dinheiro::le(QStringLiteral("90,00")), QDate(2026, 11, 10), 3, 0, 30, QString());
    try {
      fc::geracontas(form(QStringLiteral("00001"), QStringLiteral("Reforma")), p, fc::lecondicao("0001"));
      QFAIL("a geração deveria falhar");
    } catch (const ErroBanco& e) {
      // The error text names the instalment that failed.
      QVERIFY2(e.texto().contains(QStringLiteral("Reforma (Parcela 03/03)")), qPrintable(e.texto()));
    }
    // No rows at all: the two earlier inserts were undone with the failed one.
    QCOMPARE(banco::valor(funcoesconexao::abreconexaoapagar(), QStringLiteral("SELECT COUNT(*) FROM apagar")).toInt(),
             0);
  }

  // The plan a method gives, read from its stored row: a method in cash is
  // one bill whatever instalment texts it kept; numbers by their digits.
  void condicao_data() {
    QTest::addColumn<QString>("comando");
    QTest::addColumn<bool>("cadastrada");
    QTest::addColumn<int>("parcelas");
    QTest::addColumn<int>("diasprimeira");
    QTest::addColumn<int>("diasentre");
    // The method as metodoTres stored it: 3 instalments, the first 10 days out, then every 30.
    QTest::newRow("como gravada") << QString() << true << 3 << 10 << 30;
    // A method marked as cash is one bill due on the day, whatever instalment fields it kept.
    QTest::newRow("à vista com parcelas") << "UPDATE pagamentos SET avista = 1" << true << 1 << 0 << 0;
    // Numbers are read from their digits: " 4 " gives 4 and "15x" gives 15.
    QTest::newRow("números com espaço") << "UPDATE pagamentos SET numparcelas = ' 4 ', diasparcelas = '15x'" << true
                                        << 4 << 10 << 15;
    // "00" instalments is read as one, with the day fields kept.
    QTest::newRow("nenhuma parcela") << "UPDATE pagamentos SET numparcelas = '00'" << true << 1 << 10 << 30;
    // A deleted method is reported as not registered, with a plan of one bill due on the day.
    QTest::newRow("excluída") << "DELETE FROM pagamentos" << false << 1 << 0 << 0;
  }
  void condicao() {
    QFETCH(QString, comando);
    metodoTres();
    // An empty command leaves the row as metodoTres stored it.
    if (!comando.isEmpty())
      banco::executa(funcoesconexao::abreconexaopagamentos(), comando + QStringLiteral(" WHERE codigo = '0002'"));
    const fc::Condicao c = fc::lecondicao(QStringLiteral("0002"));
    QCOMPARE(c.codigo, QStringLiteral("0002"));
    QTEST(c.cadastrada, "cadastrada");
    QTEST(c.parcelas, "parcelas");
    QTEST(c.diasprimeira, "diasprimeira");
    QTEST(c.diasentre, "diasentre");
  }

  // The method changed at another counter after the rows were built from it:
  // nothing is stored, and the answer is the method as stored now. A change
  // that leaves the plan as it was (its name) stores the rows.
  void geracaoComCondicaoMudada_data() {
    QTest::addColumn<QString>("antes");  // the method's row as an older version left it
    QTest::addColumn<QString>("outro");
    QTest::addColumn<bool>("grava");
    QTest::addColumn<int>("parcelasagora");
    QTest::newRow("quatro parcelas") << ""
                                     << "UPDATE pagamentos SET numparcelas = '04'" << false << 4;
    QTest::newRow("dias entre parcelas") << ""
                                         << "UPDATE pagamentos SET diasparcelas = '15'" << false << 3;
    QTest::newRow("à vista") << ""
                             << "UPDATE pagamentos SET avista = 1" << false << 1;
    QTest::newRow("excluída") << ""
                              << "DELETE FROM pagamentos" << false << 1;
    // Gone already when the rows were built: they read as the plan stored now.
    QTest::newRow("excluída antes das parcelas") << "DELETE FROM pagamentos"
                                                 << "UPDATE pagamentos SET descricao = 'Boleto em 3'" << false << 1;
    QTest::newRow("só o nome") << ""
                               << "UPDATE pagamentos SET descricao = 'Boleto em 3'" << true << 3;
    QTest::newRow("campos vazios, só o nome")
        << "UPDATE pagamentos SET numparcelas = NULL, diasparaparcela1 = NULL, diasparcelas = NULL"
        << "UPDATE pagamentos SET descricao = 'Boleto em 3'" << true << 1;
  }
  void geracaoComCondicaoMudada() {
    QFETCH(QString, antes);
    QFETCH(QString, outro);
    QFETCH(bool, grava);
    QFETCH(int, parcelasagora);
    metodoTres();
    if (!antes.isEmpty())
      banco::executa(funcoesconexao::abreconexaopagamentos(), antes + QStringLiteral(" WHERE codigo = '0002'"));
    // The method is read once, before the rows are built, and that read is what geracontas
    // compares with the table.
    const fc::Condicao lida = fc::lecondicao(QStringLiteral("0002"));
    const auto p = fc::montaparcelas(*Dinheiro::le(QStringLiteral("300,00")), QDate(2026, 11, 10), lida, QString());
    // A method deleted beforehand reads as a single bill, so only one row is built.
    QCOMPARE(p.size(), antes.isEmpty() ? 3 : 1);
    // The change is made at another counter after the rows were built, so only the compare inside
    // geracontas can see it.
    outrobalcao(amb->caminho(QStringLiteral("cadastros.mdb")), {outro + QStringLiteral(" WHERE codigo = '0002'")});
    const fc::Geracao g = fc::geracontas(form(QStringLiteral("00001"), QStringLiteral("Reforma")), p, lida);
    const int gravadas =
        banco::valor(funcoesconexao::abreconexaoapagar(), QStringLiteral("SELECT COUNT(*) FROM apagar")).toInt();
    if (grava) {
      QVERIFY(!g.mudou);
      QCOMPARE(g.codigos.size(), parcelasagora);
      QCOMPARE(gravadas, parcelasagora);
      return;
    }
    QVERIFY(g.mudou);
    QVERIFY(g.codigos.isEmpty());
    QCOMPARE(gravadas, 0);
    // On a refusal, mudou carries the plan stored now, so the operator is told the current count.
    QCOMPARE(g.mudou->parcelas, parcelasagora);
    // Registered unless either step deleted the method.
    QCOMPARE(g.mudou->cadastrada,
             !outro.startsWith(QStringLiteral("DELETE")) && !antes.startsWith(QStringLiteral("DELETE")));
  }

  void limitepadrao_data() {
    QTest::addColumn<QDate>("hoje");
    QTest::addColumn<QString>("meses");
    QTest::addColumn<QDate>("limite");
    // An empty number of months leaves the limit at today.
    QTest::newRow("vazio") << QDate(2026, 11, 10) << "" << QDate(2026, 11, 10);
    QTest::newRow("2 meses") << QDate(2026, 11, 10) << "2" << QDate(2027, 1, 10);
    // Adding months that land on a day the month lacks falls back to its last day: day 31 plus one
    // month gives day 30.
    QTest::newRow("dia 31") << QDate(2026, 10, 31) << "1" << QDate(2026, 11, 30);
    QTest::newRow("29 de fevereiro") << QDate(2028, 1, 29) << "13" << QDate(2029, 2, 28);
  }
  void limitepadrao() {
    QFETCH(QDate, hoje);
    QFETCH(QString, meses);
    QTEST(fc::limitepadrao(hoje, meses), "limite");
  }

  void limitelista() {
    QCOMPARE(*fc::limitelista(QStringLiteral("10/06/2026")), QDate(2026, 6, 30));
    QCOMPARE(*fc::limitelista(QStringLiteral("10/07/2026")), QDate(2026, 7, 10));
    // A date that does not exist gives no limit at all.
    QVERIFY(!fc::limitelista(QStringLiteral("31/06/2026")));
  }

  // States by calendar date, supplier texts, amounts and the exact total;
  // the list runs by due date, then code.
  void lista() {
    // Supplier 00003 must exist for its name to appear in the list.
    ff_insere();
    const auto poe = [](const char* codigo, const char* descricao, const char* valor, const char* vencimento,
                        const char* fornecedor) {
      fc::FormConta f = form(QLatin1String(codigo), QString::fromUtf8(descricao), QString::fromUtf8(valor),
                             QString::fromUtf8(vencimento));
      f.Combofornecedores = QString::fromUtf8(fornecedor);
      insere(f);
    };
    poe("00004", "amanhã", "10,00", "11/11/2026", "");
    poe("00001", "hoje", "20,50", "10/11/2026", "Posto D'Ávila - 00003");
    // An empty amount is listed as 0,00 and adds nothing to the total.
    poe("00002", "ontem", "", "09/11/2026", " ");
    // A supplier deleted since the account was stored.
    banco::executa(funcoesconexao::abreconexaoapagar(),
                   QStringLiteral("UPDATE apagar SET codigofornecedor = '00009' WHERE codigo = '00002'"));
    // An account with no due date sorts and rates as due today.
    poe("00003", "sem data", "0,10", "", " ");
    // Due after the limit, so it is left out; the paid 00006 is left out as well.
    poe("00005", "depois do limite", "99,00", "01/12/2026", " ");
    fc::FormConta paga =
        form(QStringLiteral("00006"), QStringLiteral("paga"), QStringLiteral("5,00"), QStringLiteral("10/11/2026"));
    paga.paga = true;
    insere(paga);
    // The list limit comes first, then the day the states are judged against.
    const fc::Lista l = fc::carregalistaapagar(QDate(2026, 11, 30), QDate(2026, 11, 10));
    QStringList linhas;
    for (const auto& x : l.linhas)
      linhas << QStringList{x.codigo, x.chave, x.vencimento, x.fornecedor, x.valor, x.situacao}.join('|');
    // Before today is Vencida, today is Aguardando, after today is À vencer; a deleted supplier
    // shows only its code and a blank one the fixed text.
    QCOMPARE(linhas, (QStringList{"00002|20261109|09/11/2026|00009|0,00|Vencida",
                                  "00001|20261110|10/11/2026|00003-Posto D'Ávila|20,50|Aguardando",
                                  "00003|20261110|10/11/2026|Fornecedor não selecionado|0,10|Aguardando",
                                  "00004|20261111|11/11/2026|Fornecedor não selecionado|10,00|À vencer"}));
    // 0,00 + 20,50 + 0,10 + 10,00 = 30,60, added in exact cents.
    QCOMPARE(l.total.formata(), QStringLiteral("30,60"));
  }

  void baixamultiplaTudoOuNada() {
    insereTres();
    // No amount keeps the stored one; a given amount replaces it and is stored with two decimals,
    // so 12,5 becomes 12,50.
    fc::baixamultipla(
        {{QStringLiteral("00001"), std::nullopt}, {QStringLiteral("00002"), *Dinheiro::le(QStringLiteral("12,5"))}},
        QDate(2026, 11, 10));
    const auto a = fc::leconta(QStringLiteral("00001"));
    QVERIFY(a->baixado);
    QCOMPARE(a->datapagamento, QStringLiteral("10/11/2026"));
    QCOMPARE(a->valor, QStringLiteral("10,00"));
    QCOMPARE(fc::leconta(QStringLiteral("00002"))->valor, QStringLiteral("12,50"));
    // One that went away stops the whole settlement: nothing is settled.
    QVERIFY_THROWS_EXCEPTION(
        ErroBanco, fc::baixamultipla({{QStringLiteral("00005"), std::nullopt}, {QStringLiteral("00009"), std::nullopt}},
                                     QDate(2026, 11, 10)));
    // 00005 exists and 00009 does not, so the whole batch is refused and 00005 stays open.
    QVERIFY(!fc::leconta(QStringLiteral("00005"))->baixado);
  }

  // The listed accounts held to the table before a batch is asked about:
  // the first one no longer stored open as listed gives the batch's refusal,
  // naming it; all as listed, nothing.
  void conferelistadas_data() {
    QTest::addColumn<QString>("mudanca");
    QTest::addColumn<QString>("recusada");  // "" when all pass
    // The paid flag, amount, description and due date are each held against the listed row, as is
    // the row's presence.
    QTest::newRow("como listadas") << ""
                                   << "";
    QTest::newRow("paga") << "UPDATE apagar SET baixado = 1 WHERE codigo = '00002'"
                          << "00002";
    QTest::newRow("valor") << "UPDATE apagar SET valor = '11,00' WHERE codigo = '00005'"
                           << "00005";
    QTest::newRow("descrição") << "UPDATE apagar SET descricao = 'Outra' WHERE codigo = '00002'"
                               << "00002";
    QTest::newRow("vencimento") << "UPDATE apagar SET vencimento = '12/11/2026' WHERE codigo = '00005'"
                                << "00005";
    QTest::newRow("excluída") << "DELETE FROM apagar WHERE codigo = '00002'"
                              << "00002";
  }
  void conferelistadas() {
    QFETCH(QString, mudanca);
    QFETCH(QString, recusada);
    for (const char* c : {"00001", "00002", "00005"})
      insere(form(QString::fromLatin1(c), QStringLiteral("Conta ") + QLatin1String(c), QStringLiteral("10,00"),
                  QStringLiteral("11/11/2026")));
    const fc::Lista lista = fc::carregalistaapagar(QDate(2026, 11, 30), QDate(2026, 11, 10));
    QCOMPARE(lista.linhas.size(), 3);
    // The change goes straight to the table after the list was loaded, as another counter would
    // make it.
    if (!mudanca.isEmpty()) banco::executa(funcoesconexao::abreconexaoapagar(), mudanca);
    const auto r = fc::conferelistadas(lista.linhas);
    QCOMPARE(bool(r), !recusada.isEmpty());
    if (r) {
      QCOMPARE(r->desfecho, cadastro::Desfecho::Mudou);
      QCOMPARE(r->codigo, recusada);
      // The refusal names the account by its stored description and its code in parentheses.
      QVERIFY2(r->mensagem.startsWith(QStringLiteral("Nenhuma conta foi baixada: a conta Conta ") + recusada +
                                      QStringLiteral(" (") + recusada + QStringLiteral(")")),
               qPrintable(r->mensagem));
    }
    // Nothing was settled by the check.
    QCOMPARE(banco::valor(funcoesconexao::abreconexaoapagar(),
                          QStringLiteral("SELECT COUNT(*) FROM apagar WHERE baixado <> 0"))
                 .toInt(),
             mudanca.contains(QLatin1String("baixado")) ? 1 : 0);
  }

  // A refusal names the box by the caption the operator reads beside it,
  // never by the control's internal name; the form right in every box passes.
  void recusaNomeiaACaixaPelaLegenda_data() {
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QString>("vencimento");
    QTest::addColumn<QString>("fornecedor");
    QTest::addColumn<QString>("caixa");
    QTest::addColumn<QString>("legenda");
    // Three decimal places are refused.
    QTest::newRow("valor") << "12,345"
                           << ""
                           << " "
                           << "txtvalor"
                           << "Valor Total";
    // A date that does not exist is refused.
    QTest::newRow("vencimento") << "10,00"
                                << "31/02/2026"
                                << " "
                                << "txtvencimento"
                                << "Vencimento";
    // A supplier code with no stored supplier is refused.
    QTest::newRow("fornecedor") << "10,00"
                                << ""
                                << "Ninguém - 00077"
                                << "Combofornecedores"
                                << "Fornecedor";
    QTest::newRow("tudo certo") << "10,00"
                                << "28/02/2026"
                                << "Posto D'Ávila - 00003"
                                << ""
                                << "";
  }
  void recusaNomeiaACaixaPelaLegenda() {
    QFETCH(QString, caixa);
    QFETCH(QString, legenda);
    // Stores supplier 00003 so the last row can pass.
    ff_insere();
    fc::FormConta f = form(QStringLiteral("00001"), QStringLiteral("Luz"));
    QFETCH(QString, valor);
    QFETCH(QString, vencimento);
    QFETCH(QString, fornecedor);
    f.txtvalor = valor;
    f.txtvencimento = vencimento;
    f.Combofornecedores = fornecedor;
    const auto r = fc::validaconta(f);
    QCOMPARE(bool(r), !caixa.isEmpty());
    if (!r) return;
    QCOMPARE(r->caixa, caixa);
    QVERIFY2(r->mensagem.contains(QStringLiteral(" da caixa ") + legenda + QStringLiteral(" n")),
             qPrintable(r->mensagem));
    // The control's own name must not appear in any letter case.
    QVERIFY2(!r->mensagem.contains(caixa, Qt::CaseInsensitive), qPrintable(r->mensagem));
  }

 private:
  // Method 0002: three instalments, the first 10 days after the due date,
  // then every 30 days.
  static void metodoTres() {
    funcoescadastropagamentos::FormPagamento f;
    f.txtcodigo = QStringLiteral("0002");
    f.txtdescricao = QStringLiteral("Boleto 3x");
    f.optavista = false;
    f.txtnumparcelas = QStringLiteral("03");
    f.txtdiasparcela1 = QStringLiteral("10");
    f.txtdiasparcelas = QStringLiteral("30");
    QCOMPARE(funcoescadastropagamentos::adicionapagamento(f).desfecho, cadastro::Desfecho::Inserido);
  }
  // Only a code and a name, enough for a method to exist and be deleted.
  static void fp_insere() {
    funcoescadastropagamentos::FormPagamento f;
    f.txtcodigo = QStringLiteral("0002");
    f.txtdescricao = QStringLiteral("Boleto 3x");
    QCOMPARE(funcoescadastropagamentos::adicionapagamento(f).desfecho, cadastro::Desfecho::Inserido);
  }
  static void ff_insere() {
    funcoescadastrofornecedores::FormFornecedor f;
    f.txtcodigo = QStringLiteral("00003");
    f.txtrazaosocial = QStringLiteral("Posto D'Ávila");
    QCOMPARE(funcoescadastrofornecedores::adicionafornecedor(f.txtcodigo, f).desfecho, cadastro::Desfecho::Inserido);
  }
};

// Nothing here opens a window, so the tests run without a GUI application.
QTEST_GUILESS_MAIN(TesteContasAPagar)
#include "test_contasapagar.moc"
