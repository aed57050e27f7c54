// The payment-method record: its four-digit codes, the bounded steps, the
// protected first method, the refused deletes, the texts cut to the field
// limits and the combo items.
#include <QtTest>
#include <memory>

#include "core/banco.h"
#include "payables/pagamentos.h"
#include "tests/support/ambiente.h"

namespace fp = funcoescadastropagamentos;

namespace {

// Stores a method through the same call the window uses, with only code and description set, and
// fails the running case unless the outcome is Inserido; every other field keeps the FormPagamento
// default.
void insere(const QString& codigo, const QString& descricao = QStringLiteral("Dinheiro Á Vista")) {
  fp::FormPagamento f;
  f.txtcodigo = codigo;
  f.txtdescricao = descricao;
  QCOMPARE(fp::adicionapagamento(f).desfecho, cadastro::Desfecho::Inserido);
}

// Deletes the row straight from the table, past excluirpagamento, so the protection of 0001 and
// the confirmation play no part; the cases use it to remove the highest code or the lowest one.
void apaga(const QString& codigo) {
  banco::exclui(funcoesconexao::abreconexaopagamentos(), QStringLiteral("pagamentos"), QStringLiteral("codigo"), codigo);
}

// Answers Yes to any question, so save and delete run to their outcome without stopping at a
// prompt.
const cadastro::Confirmacao sim = [](const QString&) { return true; };

}  // namespace

class TestePagamentos : public QObject {
  Q_OBJECT
  std::unique_ptr<AmbienteTeste> amb;

 private slots:
  void init() {
    // A fresh environment for each case, so codes stored by one case never reach the next.
    amb = std::make_unique<AmbienteTeste>();
    // These cases start from an empty table, without the method every new
    // data folder starts with.
    banco::executa(amb->cadastros(), QStringLiteral("DELETE FROM pagamentos"));
  }
  void cleanup() { amb.reset(); }

  // codes stored, codes deleted afterwards, then: the next code, the lowest,
  // and the steps (from, previous answer, next answer).
  void codigos_data() {
    QTest::addColumn<QStringList>("guardados");
    QTest::addColumn<QStringList>("apagados");
    QTest::addColumn<QString>("proximo");
    QTest::addColumn<QString>("menor");
    QTest::addColumn<QString>("de");
    QTest::addColumn<QString>("anterior");
    QTest::addColumn<QString>("seguinte");
    // On an empty table the next and lowest codes are both 0001, and each step answers with its
    // message, since there is no record to land on.
    QTest::newRow("tabela vazia") << QStringList() << QStringList() << "0001" << "0001" << "0001"
                                  << "Primeiro Registro" << "Último Registro";
    // With 0001, 0002 and 0005 stored, the next code is 0005 + 1 = 0006: the gap 0003–0004 is not
    // filled, and a step from 0002 skips the gap to 0005.
    QTest::newRow("lacuna, de 0002") << QStringList{"0001", "0002", "0005"} << QStringList() << "0006" << "0001"
                                     << "0002" << "0001" << "0005";
    QTest::newRow("lacuna, do último") << QStringList{"0001", "0002", "0005"} << QStringList() << "0006" << "0001"
                                       << "0005" << "0002" << "Último Registro";
    QTest::newRow("código novo") << QStringList{"0001", "0002", "0005"} << QStringList() << "0006" << "0001"
                                 << "0006" << "0005" << "Último Registro";
    // Once 0005 is deleted, the highest code is 0002, so the next code becomes 0002 + 1 = 0003.
    QTest::newRow("maior apagado") << QStringList{"0001", "0002", "0005"} << QStringList{"0005"} << "0003"
                                   << "0001" << "0003" << "0002" << "Último Registro";
    // Deleting 0001 makes 0002 the lowest code, so a step back from it reports the first record.
    QTest::newRow("outro apagado") << QStringList{"0001", "0002", "0005"} << QStringList{"0001"} << "0006"
                                   << "0002" << "0002" << "Primeiro Registro" << "0005";
    QTest::newRow("caixa sem número") << QStringList{"0001", "0002"} << QStringList() << "0003" << "0001"
                                      << "" << "Primeiro Registro" << "Último Registro";
    // From 0099, which is above every stored code, the previous answer is the highest stored code,
    // 0002, not 0098.
    QTest::newRow("acima do maior") << QStringList{"0001", "0002"} << QStringList() << "0003" << "0001"
                                    << "0099" << "0002" << "Último Registro";
  }
  void codigos() {
    QFETCH(QStringList, guardados);
    QFETCH(QStringList, apagados);
    QFETCH(QString, de);
    for (const QString& c : guardados) insere(c);
    for (const QString& c : apagados) apaga(c);
    QTEST(fp::proximocodigopagamento(), "proximo");
    QTEST(fp::menorcodigopagamento(), "menor");
    // A Passo carries either a record or a message, so both kinds of answer compare as one string
    // column.
    const auto resposta = [](const fp::Passo& p) { return p.pagamento ? p.pagamento->codigo : p.mensagem; };
    QTEST(resposta(fp::registroanteriorpagamento(de)), "anterior");
    QTEST(resposta(fp::proximoregistropagamento(de)), "seguinte");
  }

  // A name with an apostrophe is stored and found; longer texts are cut to
  // the window's limits; the combo items skip rows without a code.
  void gravaEcorta() {
    fp::FormPagamento f;
    f.txtcodigo = QStringLiteral("0001");
    // Eight characters plus 100 gives 108, and only the first 80 are kept.
    f.txtdescricao = QStringLiteral("D'Ávila ") + QString(100, QLatin1Char('x'));
    f.optavista = false;
    // The texts 123, 1000 and 456 come back as 12, 100 and 45, and the 150-character combo comes
    // back as 100 characters.
    f.txtnumparcelas = QStringLiteral("123");
    f.txtdesconto = QStringLiteral("1000");
    f.txtdiasparcelas = QStringLiteral("456");
    f.combo = QString(150, QLatin1Char('k'));
    QCOMPARE(fp::salvarpagamento(f, false, false, sim).desfecho, cadastro::Desfecho::Inserido);
    const auto p = fp::lepagamento(QStringLiteral("0001"));
    QVERIFY(p);
    QCOMPARE(p->descricao, f.txtdescricao.left(80));
    QCOMPARE(p->numparcelas, QStringLiteral("12"));
    QCOMPARE(p->desconto, QStringLiteral("100"));
    QCOMPARE(p->diasparcelas, QStringLiteral("45"));
    QCOMPARE(p->tiporecebimento.size(), 100);
    // A field the form never filled is stored as null, not as an empty text.
    QVERIFY(p->diasparaparcela1.isNull());
    QVERIFY(fp::verificapagamentoparcelado(QStringLiteral("0001")));
    // A code that is not stored counts as not instalment.
    QVERIFY(!fp::verificapagamentoparcelado(QStringLiteral("0009")));
    // A row with a null code, written directly, must be left out of the combo items, which read as
    // "description - code".
    banco::insere(funcoesconexao::abreconexaopagamentos(), QStringLiteral("pagamentos"),
                  {{QStringLiteral("codigo"), QString()}, {QStringLiteral("descricao"), QStringLiteral("Sem código")}});
    QCOMPARE(fp::itenscombopagamentos(), QStringList{p->descricao + QStringLiteral(" - 0001")});
  }

  // Save refusals and the change of a shown method.
  void salvar() {
    fp::FormPagamento f;
    f.txtcodigo = QStringLiteral("0002");
    QCOMPARE(fp::salvarpagamento(f, false, false, sim).mensagem,
             QStringLiteral("Você deve digitar a descrição do pagamento para continuar."));
    f.txtdescricao = QStringLiteral("Cheque Parcelado");
    QCOMPARE(fp::salvarpagamento(f, false, false, sim).desfecho, cadastro::Desfecho::Inserido);
    // Saving the same code a second time with the first flag set and the second clear is refused
    // as already saved; with both flags set it alters the row.
    QCOMPARE(fp::salvarpagamento(f, true, false, sim).mensagem,
             QStringLiteral("Esse registro já foi salvo, tente modificar !"));
    f.txtdescricao = QStringLiteral("Cheque");
    const auto r = fp::salvarpagamento(f, true, true, sim);
    QCOMPARE(r.desfecho, cadastro::Desfecho::Alterado);
    QCOMPARE(r.mensagem, QStringLiteral("Forma de Pagamento : (Cheque) , alterada com sucesso ."));
    QCOMPARE(fp::lepagamento(QStringLiteral("0002"))->descricao, QStringLiteral("Cheque"));
  }

  // Method 0001 stays; a missing one is reported; any other goes after Yes.
  void excluir_data() {
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<int>("desfecho");
    QTest::addColumn<bool>("fica");
    QTest::newRow("protegido") << "0001" << int(cadastro::Desfecho::Recusado) << true;
    QTest::newRow("inexistente") << "0007" << int(cadastro::Desfecho::NaoEncontrado) << false;
    QTest::newRow("outro") << "0002" << int(cadastro::Desfecho::Excluido) << false;
  }
  void excluir() {
    QFETCH(QString, codigo);
    insere(QStringLiteral("0001"));
    insere(QStringLiteral("0002"));
    // With the confirmation always Yes, only the code decides the outcome, and each outcome
    // carries a message.
    const auto r = fp::excluirpagamento(codigo, sim);
    QTEST(int(r.desfecho), "desfecho");
    QVERIFY(!r.mensagem.isEmpty());
    // fica tells whether the code is still stored after the delete.
    QTEST(fp::existepagamento(codigo), "fica");
  }
};

QTEST_GUILESS_MAIN(TestePagamentos)
#include "test_pagamentos.moc"
