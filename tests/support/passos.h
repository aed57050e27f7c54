#pragma once
// The record steps ("Voltar"/"Avançar") walked through a whole table, the
// same way for every registration that has them.
#include <QString>
#include <QStringList>
#include <QtTest>
#include <functional>

// The table of a walk: the codes stored (guardados) and those the steps show,
// in their order (ordem). It holds gaps, older codes (four digits, other
// zeros, no zeros), a code with letters and codes longer than the window's
// box: only the codes in the "0000#" form are shown, by their number.
inline void tabeladepassos() {
  QTest::addColumn<QStringList>("guardados");
  QTest::addColumn<QStringList>("ordem");
  QTest::newRow("lacunas") << QStringList{"00005", "00001", "00002", "00009"}
                           << QStringList{"00001", "00002", "00005", "00009"};
  QTest::newRow("antigos e longos")
      << QStringList{"00001", "0004", "00007", "12", "000015", "00020", "123456", "99999999", "123456789", "ABC"}
      << QStringList{"00001", "00007", "00020", "123456", "99999999", "123456789"};
  QTest::newRow("um só") << QStringList{"00003", "3"} << QStringList{"00003"};
}

// Walks forwards from the lowest code and backwards from the highest, each
// end told by its message. passo(adiante, de) answers the record shown next
// (what the test makes of it: its code) or "" with the message in *mensagem.
inline void confirmapassos(const QStringList& ordem,
                           const std::function<QString(bool adiante, const QString& de, QString* mensagem)>& passo) {
  const auto percorre = [&](bool adiante) {
    QStringList vistos{adiante ? ordem.first() : ordem.last()};
    for (int i = 0; i <= ordem.size(); ++i) {
      QString mensagem;
      const QString visto = passo(adiante, vistos.last(), &mensagem);
      if (visto.isEmpty()) {
        vistos << mensagem;
        break;
      }
      vistos << visto;
    }
    return vistos;
  };
  QCOMPARE(percorre(true), ordem + QStringList{QStringLiteral("Último Registro")});
  QCOMPARE(percorre(false), QStringList(ordem.crbegin(), ordem.crend()) << QStringLiteral("Primeiro Registro"));
}
