// libfprint, opened on first use, comes first: Qt's keyword macros would break GLib's.
#include "subscribers/carregafprint.h"

#include "subscribers/cachedigitais.h"

#include <sqlite3.h>

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QSet>
#include <QtDebug>
#include <algorithm>
#include <cstring>
#include <functional>

#include "core/impressoesdigitais.h"
#include "subscribers/sdksuprema.h"

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace cachedigitais {

namespace {

struct Galeria {
  GPtrArray* prints = nullptr;  // owned reference
  QList<int> posicoes;
  FpDevice* dispositivo = nullptr;  // owned reference: whose prints these are
  int emuso = 0;  // handed out by galeria() and not yet given back
  bool soclientes = false;  // made of the clients' list: no operator's print
};

// The file as the system knows it: a file put in place of the old one (a
// restored copy) is another file, which the open connection would not see.
struct Identidade {
  quint64 dispositivo = 0;
  quint64 no = 0;
  bool operator==(const Identidade& o) const { return dispositivo == o.dispositivo && no == o.no; }
};

bool identidade(const QString& arquivo, Identidade* id) {
#ifdef Q_OS_UNIX
  struct stat st {};
  if (::stat(QFile::encodeName(arquivo).constData(), &st) != 0) return false;
  id->dispositivo = static_cast<quint64>(st.st_dev);
  id->no = static_cast<quint64>(st.st_ino);
  return true;
#else
  return QFileInfo::exists(arquivo);
#endif
}

struct Estado {
  QString arquivo;
  Identidade id;
  sqlite3* db = nullptr;
  bool lido = false;
  qint64 versao = -1;
  QList<QByteArray> modelos;
  QList<int> tamanhos;
  QList<int> seriais;
  QList<bool> operadores;  // whether each row is an operator's print
  // The clients' list handed out: modelos with the operators' rows empty,
  // made again after a read or a write (clientesfeitos false).
  QList<QByteArray> modelosclientes;
  QList<int> tamanhosclientes;
  bool clientesfeitos = false;
  QHash<QString, Galeria> galerias;  // by the reader's driver and device id, and the list's kind
  // The read before this one, while a gallery of it is kept: the prints of a
  // row whose serial and template are unchanged are taken over, not
  // deserialised again (a write adds or removes a few rows of thousands).
  QList<QByteArray> modelosanteriores;
  QList<int> seriaisanteriores;
  QHash<QString, Galeria> galeriasanteriores;
  // Rows of this file found not to be prints, not yet handed out.
  QList<int> danificadas;

  static void solta(QHash<QString, Galeria>& g) {
    for (const Galeria& x : std::as_const(g)) {
      g_ptr_array_unref(x.prints);
      if (x.dispositivo) g_object_unref(x.dispositivo);
    }
    g.clear();
  }
  void soltagalerias() {
    solta(galerias);
    solta(galeriasanteriores);
    modelosanteriores.clear();
    seriaisanteriores.clear();
  }
  // The galleries of the read kept so far become those of the read before;
  // a read that made none leaves the ones before it.
  void guardaanteriores() {
    if (galerias.isEmpty()) return;
    solta(galeriasanteriores);
    galeriasanteriores = galerias;
    galerias.clear();
    modelosanteriores = modelos;
    seriaisanteriores = seriais;
  }
  void fecha() {
    soltagalerias();
    if (db) sqlite3_close(db);
    db = nullptr;
    lido = false;
    versao = -1;
    modelos.clear();
    tamanhos.clear();
    seriais.clear();
    operadores.clear();
    modelosclientes.clear();
    tamanhosclientes.clear();
    clientesfeitos = false;
    danificadas.clear();
  }
};

QMutex g_trava;
Estado g_estado;

// The data version: it changes whenever another connection, in this process
// or in another, changed the file. -1 when it cannot be read.
qint64 versao(sqlite3* db) {
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, "PRAGMA data_version", -1, &st, nullptr) != SQLITE_OK) return -1;
  qint64 v = -1;
  if (sqlite3_step(st) == SQLITE_ROW) v = sqlite3_column_int64(st, 0);
  sqlite3_finalize(st);
  return v;
}

bool abre(Estado& e, const QString& arquivo) {
  const QByteArray nome = QFile::encodeName(arquivo);
  // Read-write for this program's own writes (and so that a file in WAL mode
  // can be read). Every use is under g_trava: SQLite's own lock around each
  // call would cost more than the read of a whole table's rows.
  if (sqlite3_open_v2(nome.constData(), &e.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
    sqlite3_close(e.db);
    e.db = nullptr;
    if (sqlite3_open_v2(nome.constData(), &e.db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
      sqlite3_close(e.db);
      e.db = nullptr;
      return false;
    }
  }
  sqlite3_busy_timeout(e.db, 5000);
  // The prints this program stores go through this connection, as safely as
  // the store's own.
  sqlite3_exec(e.db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
  return true;
}

// Reads the whole table in one read transaction, with the data version of
// what was read.
bool le(Estado& e) {
  if (sqlite3_exec(e.db, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK) return false;
  sqlite3_stmt* st = nullptr;
  bool ok = sqlite3_prepare_v2(e.db, "SELECT Serial, Template1, UserID FROM fingerprints ORDER BY Serial", -1, &st,
                               nullptr) == SQLITE_OK;
  QList<QByteArray> m;
  QList<int> t, s;
  QList<bool> o;
  m.reserve(e.modelos.size() + 1);
  t.reserve(e.modelos.size() + 1);
  s.reserve(e.modelos.size() + 1);
  o.reserve(e.modelos.size() + 1);
  int r = SQLITE_DONE;
  // Both reads go by serial: an unchanged row shares the bytes read before.
  int j = 0;
  while (ok && (r = sqlite3_step(st)) == SQLITE_ROW) {
    const int serial = sqlite3_column_int(st, 0);
    s.append(serial);
    const void* dados = sqlite3_column_blob(st, 1);
    const int n = sqlite3_column_bytes(st, 1);
    while (j < e.seriais.size() && e.seriais.at(j) < serial) ++j;
    const bool igual = dados && j < e.seriais.size() && e.seriais.at(j) == serial && e.modelos.at(j).size() == n &&
                       std::memcmp(e.modelos.at(j).constData(), dados, static_cast<size_t>(n)) == 0;
    if (igual) m.append(e.modelos.at(j));
    else m.append(dados ? QByteArray(static_cast<const char*>(dados), n) : QByteArray());
    t.append(static_cast<int>(m.last().size()));
    const char* usuario = reinterpret_cast<const char*>(sqlite3_column_text(st, 2));
    o.append(impressoesdigitais::ehoperador(QString::fromUtf8(usuario, sqlite3_column_bytes(st, 2))));
  }
  ok = ok && r == SQLITE_DONE;
  sqlite3_finalize(st);
  const qint64 v = ok ? versao(e.db) : -1;
  sqlite3_exec(e.db, "COMMIT", nullptr, nullptr, nullptr);
  if (!ok || v < 0) return false;
  e.guardaanteriores();
  e.modelos = m;
  e.tamanhos = t;
  e.seriais = s;
  e.operadores = o;
  e.clientesfeitos = false;
  e.versao = v;
  e.lido = true;
  return true;
}

// Whether libfprint can read modelo without asserting: more than the 3
// bytes of its mark and, in the form of this version of libfprint ("FP3"
// and a GVariant), a print's data where its reading takes it for granted
// (a raw print's data inside a container, the minutiae's arrays of a NBIS
// one). Any other form is libfprint's to refuse, which it does with an error.
bool formadeimpressao(const QByteArray& m) {
  if (m.size() <= 3) return false;
  if (std::memcmp(m.constData(), "FP3", 3) != 0) return true;
  // Copied, as libfprint does, so that the GVariant's data are aligned;
  // read as untrusted data, every value read is one of its type.
  GBytes* b = g_bytes_new(m.constData() + 3, static_cast<gsize>(m.size() - 3));
  GVariant* v = g_variant_ref_sink(g_variant_new_from_bytes(G_VARIANT_TYPE("(issbymsmsia{sv}v)"), b, FALSE));
  g_bytes_unref(b);
  GVariant* tipo = g_variant_get_child_value(v, 0);
  GVariant* caixa = g_variant_get_child_value(v, 9);
  GVariant* dados = g_variant_get_variant(caixa);
  bool ok = false;
  switch (g_variant_get_int32(tipo)) {
    case 1: ok = g_variant_is_container(dados) && g_variant_n_children(dados) > 0; break;  // raw
    case 2: ok = g_variant_is_of_type(dados, G_VARIANT_TYPE("(a(aiaiai))")); break;        // NBIS minutiae
    default: break;  // no kind of print libfprint reads
  }
  g_variant_unref(dados);
  g_variant_unref(caixa);
  g_variant_unref(tipo);
  g_variant_unref(v);
  return ok;
}

// Told once per row and file for as long as the program runs.
void avisadanificada(Estado& e, int serial) {
  static QSet<QString> avisadas;
  const QString chave = e.arquivo + QLatin1Char('#') + QString::number(serial);
  if (avisadas.contains(chave)) return;
  avisadas.insert(chave);
  e.danificadas.append(serial);
  qWarning("Banco de impressões %s: a linha de Serial %d não guarda uma impressão digital; ela é ignorada "
           "na identificação e no cadastro, e fica como está.",
           qUtf8Printable(e.arquivo), serial);
}

// guardado (when given) answers a new reference to a print already made of
// the template at place i, or nullptr; recusado (when given) hears of each
// template that is no print.
GPtrArray* montagaleria(FpDevice* dispositivo, const QList<QByteArray>& modelos, QList<int>* posicoes,
                        const std::function<FpPrint*(int i)>& guardado = {},
                        const std::function<void(int i)>& recusado = {}) {
  GPtrArray* prints = g_ptr_array_new_with_free_func(g_object_unref);
  posicoes->clear();
  for (int i = 0; i < modelos.size(); ++i) {
    const QByteArray& m = modelos.at(i);
    if (m.isEmpty()) continue;
    if (FpPrint* p = guardado ? guardado(i) : nullptr) {
      g_ptr_array_add(prints, p);
      posicoes->append(i);
      continue;
    }
    FpPrint* p = desserializa(m);
    if (!p) {
      if (recusado) recusado(i);
      continue;
    }
    if (!fp_print_compatible(p, dispositivo)) {
      g_object_unref(p);
      continue;
    }
    g_ptr_array_add(prints, p);
    posicoes->append(i);
  }
  return prints;
}

// The connection to arquivo, opened again when the file is another.
bool prepara(Estado& e, const QString& arquivo) {
  const QString caminho = QFileInfo(arquivo).absoluteFilePath();
  Identidade id;
  if (!identidade(caminho, &id)) {
    e.fecha();
    return false;
  }
  if (e.db && (caminho != e.arquivo || !(id == e.id))) e.fecha();
  if (!e.db) {
    if (!abre(e, caminho)) return false;
    e.arquivo = caminho;
    e.id = id;
  }
  return true;
}

// A copy of g's array, whose own it is, with the print at place k left out
// (k < 0: none) and novo (a new reference, or nullptr) put in at place n.
GPtrArray* copia(GPtrArray* g, int k, FpPrint* novo, int n) {
  GPtrArray* c = g_ptr_array_new_full(g->len + 1, g_object_unref);
  for (guint i = 0; i <= g->len; ++i) {
    if (novo && static_cast<int>(i) == n) g_ptr_array_add(c, novo);
    if (i < g->len && static_cast<int>(i) != k) g_ptr_array_add(c, g_object_ref(g_ptr_array_index(g, i)));
  }
  return c;
}

// g's prints with the one at place k left out (k < 0: none) and novo (a new
// reference, or nullptr) put in at place n: in place while no one holds the
// array, else in a copy of g's own, the holder keeping the one it was given.
void muda(Galeria& g, int k, FpPrint* novo, int n) {
  if (g.emuso > 0) {
    GPtrArray* c = copia(g.prints, k, novo, n);
    g_ptr_array_unref(g.prints);
    g.prints = c;
    g.emuso = 0;
    return;
  }
  if (k >= 0) g_ptr_array_remove_index(g.prints, static_cast<guint>(k));
  if (novo) g_ptr_array_insert(g.prints, n, novo);
}

// Runs escreve in a write transaction of the kept connection. When no other
// connection wrote since the table was read (the data version is the one of
// that read, and this connection's own writes leave it as it is), *atual
// says so and the caller brings what is kept up to date in place; otherwise
// the table is read again at the next call.
int escrevenobanco(Estado& e, const QString& arquivo, const std::function<bool()>& escreve, bool* atual) {
  *atual = false;
  if (!prepara(e, arquivo)) return suprema::ErroBaseAbertura;
  if (sqlite3_exec(e.db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return suprema::ErroBaseGravacao;
  const qint64 antes = versao(e.db);
  const bool ok = antes >= 0 && escreve();
  if (!ok || sqlite3_exec(e.db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
    sqlite3_exec(e.db, "ROLLBACK", nullptr, nullptr, nullptr);
    e.lido = false;
    return suprema::ErroBaseGravacao;
  }
  *atual = e.lido && antes == e.versao;
  if (!*atual) e.lido = false;
  return suprema::OK;
}

}  // namespace

FpPrint* desserializa(const QByteArray& modelo) {
  if (!formadeimpressao(modelo)) return nullptr;
  return fp_print_deserialize(reinterpret_cast<const guchar*>(modelo.constData()), static_cast<gsize>(modelo.size()),
                              nullptr);
}

QList<int> danificadasnovas(const QString& arquivo) {
  QMutexLocker trava(&g_trava);
  Estado& e = g_estado;
  if (e.danificadas.isEmpty() || e.arquivo != QFileInfo(arquivo).absoluteFilePath()) return {};
  QList<int> l;
  l.swap(e.danificadas);
  return l;
}

int insere(const QString& arquivo, const QString& usuario, int dedo, const QByteArray& modelo,
           const QByteArray& modelo2, const QString& memo) {
  QMutexLocker trava(&g_trava);
  Estado& e = g_estado;
  int serial = 0;
  bool atual = false;
  const int st = escrevenobanco(
      e, arquivo,
      [&] {
        sqlite3_stmt* q = nullptr;
        if (sqlite3_prepare_v2(e.db,
                               "INSERT INTO fingerprints (UserID, FingerIndex, Template1, Template2, Memo) "
                               "VALUES (?1, ?2, ?3, ?4, ?5)",
                               -1, &q, nullptr) != SQLITE_OK)
          return false;
        const QByteArray u = usuario.toUtf8(), m = memo.toUtf8();
        sqlite3_bind_text(q, 1, u.constData(), int(u.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int(q, 2, dedo);
        sqlite3_bind_blob(q, 3, modelo.constData(), int(modelo.size()), SQLITE_TRANSIENT);
        if (modelo2.isEmpty()) sqlite3_bind_null(q, 4);
        else sqlite3_bind_blob(q, 4, modelo2.constData(), int(modelo2.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(q, 5, m.constData(), int(m.size()), SQLITE_TRANSIENT);
        const bool ok = sqlite3_step(q) == SQLITE_DONE;
        sqlite3_finalize(q);
        serial = static_cast<int>(sqlite3_last_insert_rowid(e.db));
        return ok;
      },
      &atual);
  if (st != suprema::OK || !atual) return st;
  // The row joins the kept list at its serial's place, and the print the
  // kept galleries of a reader it belongs to (in place, or in a copy while
  // an identification under way holds the array it was given).
  const int n = int(std::lower_bound(e.seriais.cbegin(), e.seriais.cend(), serial) - e.seriais.cbegin());
  if (n < e.seriais.size() && e.seriais.at(n) == serial) {
    e.lido = false;
    return st;
  }
  const bool operador = impressoesdigitais::ehoperador(usuario);
  e.modelos.insert(n, modelo);
  e.tamanhos.insert(n, int(modelo.size()));
  e.seriais.insert(n, serial);
  e.operadores.insert(n, operador);
  e.clientesfeitos = false;
  if (e.galerias.isEmpty()) return st;
  FpPrint* p = desserializa(modelo);
  for (Galeria& g : e.galerias) {
    int k = 0;
    while (k < g.posicoes.size() && g.posicoes.at(k) < n) ++k;
    for (int i = k; i < g.posicoes.size(); ++i) ++g.posicoes[i];
    if (!p || (g.soclientes && operador) || !fp_print_compatible(p, g.dispositivo)) continue;
    muda(g, -1, FP_PRINT(g_object_ref(p)), k);
    g.posicoes.insert(k, n);
  }
  if (p) g_object_unref(p);
  return st;
}

int remove(const QString& arquivo, const QString& usuario) {
  QMutexLocker trava(&g_trava);
  Estado& e = g_estado;
  QList<int> apagados;
  bool atual = false;
  const int st = escrevenobanco(
      e, arquivo,
      [&] {
        const QByteArray u = usuario.toUtf8();
        bool ok = true;
        for (const char* sql : {"SELECT Serial FROM fingerprints WHERE UserID = ?1 ORDER BY Serial",
                                "DELETE FROM fingerprints WHERE UserID = ?1"}) {
          sqlite3_stmt* q = nullptr;
          ok = ok && sqlite3_prepare_v2(e.db, sql, -1, &q, nullptr) == SQLITE_OK;
          if (ok) sqlite3_bind_text(q, 1, u.constData(), int(u.size()), SQLITE_TRANSIENT);
          int r = SQLITE_DONE;
          while (ok && (r = sqlite3_step(q)) == SQLITE_ROW) apagados.append(sqlite3_column_int(q, 0));
          ok = ok && r == SQLITE_DONE;
          sqlite3_finalize(q);
        }
        return ok;
      },
      &atual);
  if (st != suprema::OK || !atual) return st;
  // The rows leave the kept list, and their prints the kept galleries (as
  // above), from the last so that the places before stay as they are.
  for (auto it = apagados.crbegin(); it != apagados.crend(); ++it) {
    const auto s = std::lower_bound(e.seriais.cbegin(), e.seriais.cend(), *it);
    if (s == e.seriais.cend() || *s != *it) continue;
    const int n = int(s - e.seriais.cbegin());
    e.modelos.removeAt(n);
    e.tamanhos.removeAt(n);
    e.seriais.removeAt(n);
    e.operadores.removeAt(n);
    e.clientesfeitos = false;
    for (Galeria& g : e.galerias) {
      int k = 0;
      while (k < g.posicoes.size() && g.posicoes.at(k) < n) ++k;
      const bool tinha = k < g.posicoes.size() && g.posicoes.at(k) == n;
      for (int i = k; i < g.posicoes.size(); ++i) --g.posicoes[i];
      if (!tinha) continue;
      muda(g, k, nullptr, -1);
      g.posicoes.removeAt(k);
    }
  }
  return st;
}

int lista(const QString& arquivo, QList<QByteArray>* modelos, QList<int>* tamanhos, QList<int>* seriais,
          bool soclientes) {
  QMutexLocker trava(&g_trava);
  Estado& e = g_estado;
  if (!prepara(e, arquivo)) return suprema::ErroBaseAbertura;
  const qint64 agora = versao(e.db);
  if (agora < 0) {
    e.fecha();
    return suprema::ErroBaseAbertura;
  }
  if (!e.lido || agora != e.versao) {
    if (!le(e)) {
      e.fecha();
      return suprema::ErroBaseAbertura;
    }
  }
  if (soclientes && !e.clientesfeitos) {
    // A list of its own even when no row is an operator's: galeria() tells
    // the two lists apart by their data.
    e.modelosclientes = QList<QByteArray>();
    e.tamanhosclientes = QList<int>();
    e.modelosclientes.reserve(e.modelos.size());
    e.tamanhosclientes.reserve(e.modelos.size());
    for (qsizetype i = 0; i < e.modelos.size(); ++i) {
      const bool cliente = !e.operadores.at(i);
      e.modelosclientes.append(cliente ? e.modelos.at(i) : QByteArray());
      e.tamanhosclientes.append(cliente ? e.tamanhos.at(i) : 0);
    }
    e.clientesfeitos = true;
  }
  if (modelos) *modelos = soclientes ? e.modelosclientes : e.modelos;
  if (tamanhos) *tamanhos = soclientes ? e.tamanhosclientes : e.tamanhos;
  if (seriais) *seriais = e.seriais;
  return suprema::OK;
}

GPtrArray* galeria(FpDevice* dispositivo, const QList<QByteArray>& modelos, QList<int>* posicoes) {
  QMutexLocker trava(&g_trava);
  Estado& e = g_estado;
  // The same list, shared, is the one kept: its data cannot have changed.
  const auto mesma = [&modelos](const QList<QByteArray>& l) {
    return modelos.constData() == l.constData() && modelos.size() == l.size();
  };
  const bool soclientes = e.clientesfeitos && mesma(e.modelosclientes);
  if (!e.lido || modelos.isEmpty() || !(soclientes || mesma(e.modelos)))
    return montagaleria(dispositivo, modelos, posicoes);
  const QString chave = QString::fromUtf8(fp_device_get_driver(dispositivo)) + QLatin1Char('\n') +
                        QString::fromUtf8(fp_device_get_device_id(dispositivo)) +
                        (soclientes ? QStringLiteral("\nclientes") : QString());
  auto it = e.galerias.find(chave);
  if (it == e.galerias.end()) {
    Galeria g;
    g.dispositivo = FP_DEVICE(g_object_ref(dispositivo));
    g.soclientes = soclientes;
    const auto anterior = e.galeriasanteriores.constFind(chave);
    const auto recusado = [&e](int i) { avisadanificada(e, e.seriais.at(i)); };
    if (anterior == e.galeriasanteriores.constEnd()) {
      g.prints = montagaleria(dispositivo, modelos, &g.posicoes, {}, recusado);
    } else {
      // Both galleries go by serial: k walks the one before as i walks this one.
      // When no one holds the one before, its references move over as they are.
      const bool move = anterior->emuso == 0;
      QList<bool> movido(move ? int(anterior->prints->len) : 0, false);
      int k = 0;
      g.prints = montagaleria(dispositivo, modelos, &g.posicoes, [&](int i) -> FpPrint* {
        const int serial = e.seriais.at(i);
        const auto serialde = [&](int x) { return e.seriaisanteriores.at(anterior->posicoes.at(x)); };
        while (k < anterior->posicoes.size() && serialde(k) < serial) ++k;
        if (k >= anterior->posicoes.size() || serialde(k) != serial) return nullptr;
        const QByteArray& antes = e.modelosanteriores.at(anterior->posicoes.at(k));
        const bool mesmo = antes.constData() == modelos.at(i).constData() && antes.size() == modelos.at(i).size();
        if (!mesmo && antes != modelos.at(i)) return nullptr;
        FpPrint* p = FP_PRINT(g_ptr_array_index(anterior->prints, static_cast<guint>(k)));
        if (!move) return FP_PRINT(g_object_ref(p));
        movido[k] = true;
        return p;
      }, recusado);
      if (move) {
        for (guint x = 0; x < anterior->prints->len; ++x)
          if (!movido.at(int(x))) g_object_unref(g_ptr_array_index(anterior->prints, x));
        g_ptr_array_set_free_func(anterior->prints, nullptr);
      }
      g_ptr_array_unref(anterior->prints);
      if (anterior->dispositivo) g_object_unref(anterior->dispositivo);
      e.galeriasanteriores.erase(anterior);
      if (e.galeriasanteriores.isEmpty()) {
        e.modelosanteriores.clear();
        e.seriaisanteriores.clear();
      }
    }
    it = e.galerias.insert(chave, g);
  }
  *posicoes = it->posicoes;
  ++it->emuso;
  return g_ptr_array_ref(it->prints);
}

void devolve(GPtrArray* prints) {
  if (!prints) return;
  QMutexLocker trava(&g_trava);
  for (auto* h : {&g_estado.galerias, &g_estado.galeriasanteriores}) {
    for (Galeria& g : *h) {
      if (g.prints == prints && g.emuso > 0) {
        --g.emuso;
        break;
      }
    }
  }
  g_ptr_array_unref(prints);
}

void esvazia() {
  QMutexLocker trava(&g_trava);
  g_estado.fecha();
}

}  // namespace cachedigitais
