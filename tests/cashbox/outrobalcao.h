#pragma once
// What another counter does on the same data folder, through its own
// connection to the file, for the cash box tests.
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>
#include <QtTest>

// Runs comandos in order on a connection of its own to arquivo, closed
// before it returns, so the program's connection sees another writer.
inline void outrobalcao(const QString& arquivo, const QStringList& comandos) {
  const QString nome = QStringLiteral("outrobalcao");
  {
    QSqlDatabase o = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nome);
    o.setDatabaseName(arquivo);
    o.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
    QVERIFY(o.open());
    for (const QString& c : comandos) QVERIFY2(QSqlQuery(o).exec(c), qPrintable(c));
    o.close();
  }
  QSqlDatabase::removeDatabase(nome);
}
