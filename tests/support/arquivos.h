#pragma once
// Whole-file reads and writes for tests that check bytes on disk.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QtTest>

#include "core/codec.h"
#include "core/subcadastros.h"

// The file's bytes, or nothing when it cannot be read.
inline QByteArray conteudo(const QString& caminho) {
  QFile f(caminho);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline void grava(const QString& caminho, const QByteArray& bytes) {
  QFile f(caminho);
  QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  QCOMPARE(f.write(bytes), bytes.size());
}

// A small list written whole, as another counter's program leaves it
// (Windows-1252, CR LF), without the lock or the checks of a save.
inline bool gravalista(const QString& caminho, const QList<subcadastros::Registro>& registros) {
  QStringList linhas;
  for (const subcadastros::Registro& r : registros) linhas << subcadastros::linha(r);
  return codec::gravaLinhas(caminho, linhas);
}
