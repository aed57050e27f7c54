#pragma once
// The stored prints kept between identifications. An identification matches
// a finger against every print of supremabd.mdb, and reading and
// deserialising thousands of them again each time cost far more than the
// match itself. They are read once and kept while the table stays as it was:
// at each identification SQLite's data version of the file (which any write
// by any connection changes) and the file's identity are looked at, which
// costs a few microseconds.
#include <QByteArray>
#include <QList>
#include <QString>

typedef struct _FpDevice FpDevice;
typedef struct _FpPrint FpPrint;
typedef struct _GPtrArray GPtrArray;

namespace cachedigitais {

// The templates of the fingerprints table of arquivo with their sizes and
// serials, in serial order, as UFD_GetTemplateListWithSerial answers them
// (a reader module status). Read again only when the table or the file
// changed since the last call; an unchanged table gives the same list, shared.
// soclientes: the same places, with the templates of operators' rows empty
// (size 0), so that a match can only name a client; kept as well.
int lista(const QString& arquivo, QList<QByteArray>* modelos, QList<int>* tamanhos, QList<int>* seriais,
          bool soclientes = false);

// The prints among modelos that dispositivo can match, with their places in
// modelos; a new reference to the array (devolve()). The lists that
// lista() handed out last (the whole one and the clients') are each
// deserialised once per kind of reader and kept; any other list is
// deserialised for this call alone.
GPtrArray* galeria(FpDevice* dispositivo, const QList<QByteArray>& modelos, QList<int>* posicoes);
// Gives back an array galeria() answered (in place of g_ptr_array_unref):
// a kept array no one holds any more is changed in place by a write.
void devolve(GPtrArray* prints);

// This program's own writes to the fingerprints table of arquivo go through
// the kept connection, so that what is kept follows them in place instead of
// the whole table being read again: a row stored (Template2 NULL when
// modelo2 is empty), and every row of a user id removed. A write by another
// connection in between is still seen: then the table is read again at the
// next call. Both answer a reader module status.
int insere(const QString& arquivo, const QString& usuario, int dedo, const QByteArray& modelo,
           const QByteArray& modelo2, const QString& memo);
int remove(const QString& arquivo, const QString& usuario);

// The print a stored template holds (a new reference), nullptr for a
// template that is no print. A damaged row (a few bytes, or a print's frame
// round something else) would make libfprint's own reading assert and end
// the program: its form is looked at before libfprint is handed it.
FpPrint* desserializa(const QByteArray& modelo);

// The serials of the rows of arquivo found, since the last call, not to
// be prints (each told once, in the log as well); those rows are skipped by
// every identification and enrolment and left as they are.
QList<int> danificadasnovas(const QString& arquivo);

// Drops everything kept and closes the file.
void esvazia();

}  // namespace cachedigitais
