// The stored prints kept between identifications: read once, read again as
// soon as the table or the file changes, a finger enrolled after an
// identification identified by the next one, and a row rewritten in place
// matched as it is now.
#include <cstdio>

#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>
#include <memory>

#include "subscribers/cachedigitais.h"
#include "subscribers/leitorsuprema.h"
#include "subscribers/sdksuprema.h"
#include "tests/subscribers/dedovirtual.h"
#include "core/banco.h"
#include "tests/support/ambiente.h"

using leitorsuprema::LeitorSuprema;
using Resultado = LeitorSuprema::Resultado;

class TestCacheDigitais : public QObject {
  Q_OBJECT

  std::unique_ptr<AmbienteTeste> amb;

  static void insere(QSqlDatabase db, const QString& usuario, const QByteArray& modelo) {
    QSqlQuery q(db);
    q.prepare(QStringLiteral("INSERT INTO fingerprints (UserID, FingerIndex, Template1) VALUES (:u, 6, :t)"));
    q.bindValue(QStringLiteral(":u"), usuario);
    q.bindValue(QStringLiteral(":t"), modelo);
    QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
  }

 private slots:
  void init() {
    amb = std::make_unique<AmbienteTeste>();
    cachedigitais::esvazia();
  }
  void cleanup() {
    cachedigitais::esvazia();
    amb.reset();
  }

  void lista_guardada_ate_a_tabela_mudar() {
    const QString arquivo = leitorsuprema::arquivobanco();
    insere(amb->suprema(), QStringLiteral("00001"), "um");
    insere(amb->suprema(), QStringLiteral("00002"), "dois");
    QList<QByteArray> antes, depois;
    QList<int> seriais;
    QCOMPARE(cachedigitais::lista(arquivo, &antes, nullptr, &seriais), int(suprema::OK));
    QCOMPARE(antes, QList<QByteArray>({"um", "dois"}));
    // Unchanged: the list kept, not read again.
    QCOMPARE(cachedigitais::lista(arquivo, &depois, nullptr, nullptr), int(suprema::OK));
    QVERIFY(depois.constData() == antes.constData());

    // A write by any other connection is seen at once.
    insere(amb->suprema(), QStringLiteral("00003"), "tres");
    QList<int> tamanhos;
    QCOMPARE(cachedigitais::lista(arquivo, &depois, &tamanhos, &seriais), int(suprema::OK));
    QCOMPARE(depois, QList<QByteArray>({"um", "dois", "tres"}));
    QCOMPARE(tamanhos, QList<int>({2, 4, 4}));
    QCOMPARE(seriais.size(), 3);
    QVERIFY(QSqlQuery(amb->suprema()).exec(QStringLiteral("DELETE FROM fingerprints WHERE UserID = '00001'")));
    QCOMPARE(cachedigitais::lista(arquivo, &depois, nullptr, nullptr), int(suprema::OK));
    QCOMPARE(depois, QList<QByteArray>({"dois", "tres"}));

    // Another file put in its place (a restored copy) is read as itself.
    const QString copia = amb->caminho(QStringLiteral("copia.mdb"));
    {
      QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("copia"));
      db.setDatabaseName(copia);
      QVERIFY(db.open());
      QVERIFY(
          QSqlQuery(db).exec(QStringLiteral("CREATE TABLE fingerprints (Serial INTEGER PRIMARY KEY, UserID TEXT, "
                                            "FingerIndex INTEGER, Template1 BLOB, Template2 BLOB, Memo TEXT)")));
      insere(db, QStringLiteral("00009"), "nove");
      db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("copia"));
    // A restored copy comes without the old file's write-ahead journal,
    // which SQLite would otherwise replay over it.
    funcoesconexao::fechaconexoes();
    QVERIFY(::rename(QFile::encodeName(copia).constData(), QFile::encodeName(arquivo).constData()) == 0);
    QFile::remove(arquivo + QStringLiteral("-wal"));
    QFile::remove(arquivo + QStringLiteral("-shm"));
    QCOMPARE(cachedigitais::lista(arquivo, &depois, nullptr, nullptr), int(suprema::OK));
    QCOMPARE(depois, QList<QByteArray>({"nove"}));

    // A file that is gone is no list.
    QVERIFY(QFile::remove(arquivo));
    QVERIFY(cachedigitais::lista(arquivo, &depois, nullptr, nullptr) != int(suprema::OK));
  }

  void dedo_inscrito_depois_e_identificado() {
    DedoVirtual dedo;
    suprema::definetempos(2000, 5000);
    LeitorSuprema l(leitorsuprema::Textos{QStringLiteral("pronto"), QStringLiteral("falhou")});
    QVERIFY(l.inicializaleitorsuprema());
    const auto inscreve = [&](const QString& nome, const QString& usuario) {
      dedo.envia(DedoVirtual::toques(nome));
      QByteArray modelo;
      int tamanho = 0;
      QVERIFY(l.ExtractTemplateSuprema(&modelo, &tamanho));
      dedo.aguarda();
      QCOMPARE(l.adicionamodelo(usuario, 6, modelo, tamanho, QStringLiteral("Nome")), int(suprema::OK));
    };
    const auto identifica = [&](const QString& nome) {
      dedo.envia({QStringLiteral("SCAN ") + nome});
      QString usuario;
      const Resultado r = l.identifica(&usuario);
      dedo.aguarda();
      return r == Resultado::Localizado ? usuario : QString();
    };
    inscreve(QStringLiteral("um"), QStringLiteral("00001"));
    QCOMPARE(identifica(QStringLiteral("um")), QStringLiteral("00001"));
    QCOMPARE(identifica(QStringLiteral("um")), QStringLiteral("00001"));
    // Enrolled through the reader's own database handle, after the prints
    // were kept: the next identification knows it.
    inscreve(QStringLiteral("dois"), QStringLiteral("00002"));
    QCOMPARE(identifica(QStringLiteral("dois")), QStringLiteral("00002"));
    QCOMPARE(identifica(QStringLiteral("um")), QStringLiteral("00001"));
    // A row rewritten in place, serial unchanged, is deserialised anew; the
    // rows beside it are still found.
    dedo.envia(DedoVirtual::toques(QStringLiteral("tres")));
    QByteArray tres;
    int tamanho = 0;
    QVERIFY(l.ExtractTemplateSuprema(&tres, &tamanho));
    dedo.aguarda();
    QSqlQuery q(amb->suprema());
    q.prepare(QStringLiteral("UPDATE fingerprints SET Template1 = :t WHERE UserID = '00001'"));
    q.bindValue(QStringLiteral(":t"), tres.left(tamanho));
    QVERIFY(q.exec());
    QCOMPARE(identifica(QStringLiteral("tres")), QStringLiteral("00001"));
    QCOMPARE(identifica(QStringLiteral("um")), QString());
    QCOMPARE(identifica(QStringLiteral("dois")), QStringLiteral("00002"));
    l.finalizasensorsuprema();
  }
};

QTEST_MAIN(TestCacheDigitais)
#include "test_cachedigitais.moc"
