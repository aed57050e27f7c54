#include "companion/acompanhante.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QLockFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QThread>

#include "core/banco.h"
#include "subscribers/leitorsuprema.h"

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif
#ifdef Q_OS_LINUX
#include <sys/prctl.h>

#include <csignal>
#endif

namespace acompanhante {

namespace {
#ifdef Q_OS_UNIX
pid_t g_pai = 0;
#endif
}  // namespace

QString arquivotrava() { return leitorsuprema::pastaimpressao() + QStringLiteral("tolvanesup.lock"); }

bool paraestranho(int espera) {
  QLockFile trava(arquivotrava());
  // A lock whose companion died is taken over at once; only a live one stops us.
  trava.setStaleLockTime(0);
  if (trava.tryLock(0)) {
    trava.unlock();
    return true;
  }
  if (trava.error() != QLockFile::LockFailedError) return true;
  leitorsuprema::gravalinha(leitorsuprema::arquivoparada(), QStringLiteral("1"));
  QDeadlineTimer prazo(espera);
  while (!prazo.hasExpired()) {
    if (trava.tryLock(0)) {
      trava.unlock();
      return true;
    }
    QThread::msleep(50);
  }
  return false;
}

Aviso avisobanco(const QString& arquivo) {
  const QFileInfo f(arquivo);
  if (!f.isFile() || f.size() == 0)
    return {
        QStringLiteral("Banco de dados de impressão digital Suprema não encontrado! (") + arquivo + QStringLiteral(")"),
        Icone::Exclamacao};
  const QString nome = QStringLiteral("acompanhante_avisobanco");
  int n = -1;
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nome);
    db.setDatabaseName(arquivo);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000;QSQLITE_OPEN_READONLY"));
    if (db.open()) {
      QSqlQuery q(db);
      if (q.exec(QStringLiteral("SELECT COUNT(*) FROM fingerprints")) && q.next()) n = q.value(0).toInt();
    }
    db.close();
  }
  QSqlDatabase::removeDatabase(nome);
  // A damaged file, or one of another kind, is no empty database: it is
  // named as parvela names a data file it cannot open.
  if (n < 0) return {banco::textoDoErro(ErroBanco::Tipo::NaoEBase, arquivo), Icone::Exclamacao};
  if (n == 0)
    return {QStringLiteral("O banco de dados de impressão digital Suprema está vazio! (") + arquivo +
                QStringLiteral(")") + QLatin1Char('\r') +
                QStringLiteral("Capture ao menos uma impressão para iniciar a busca.O leitor será desligado!"),
            Icone::Informacao};
  return {};
}

void vigiapai() {
#ifdef Q_OS_UNIX
  g_pai = ::getppid();
#endif
#ifdef Q_OS_LINUX
  // The system ends the companion with its parent; the check of the pid
  // covers the moment before this call and the systems without it.
  ::prctl(PR_SET_PDEATHSIG, SIGTERM);
#endif
}

bool paiausente() {
#ifdef Q_OS_UNIX
  // A parent that is gone hands its children to another process; a companion
  // started from the system's first process has no parent to outlive.
  return g_pai > 1 && ::getppid() != g_pai;
#else
  return false;
#endif
}

}  // namespace acompanhante
