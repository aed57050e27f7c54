// One identification against thousands of stored prints, on libfprint's
// virtual reader with the finger scripted through its socket:
//   /programa  the identification the reception window and the companion
//              make (LeitorSuprema::identifica: count, template list, match
//              on the reader, user id of the serial found);
//   /frio      the same with nothing kept from the identification before, as
//              every identification was before the prints were kept;
//   /chao      the matching work alone: the same finger read by the same
//              reader against the same prints, deserialised beforehand,
//              through libfprint directly.
// The finger matches the last print, so the reader compares it with all.
//   inscricao/programa  an enrolment as the enrolment window stores it
//              (LeitorSuprema::adicionamodelo) of a finger no stored print
//              matches, beside the others; what it adds is deleted again
//              outside the timing, so that each round finds the same folder,
//              by the reader layer's own removal, as a client's delete does.
//   inscricao/aposoutroprograma  the same, deleted by another program (a
//              connection of its own), so that each round the kept prints
//              read the table again.
//   parvela-bench-identificacao [--impressoes=5000] [benchmark options]
// libfprint's headers come first: Qt's keyword macros would break GLib's.
#include <fprint.h>
#include <sqlite3.h>

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <future>

#include "core/pastadados.h"
#include "core/registro.h"
#include "subscribers/cachedigitais.h"
#include "subscribers/leitorsuprema.h"
#include "tests/subscribers/dedovirtual.h"
#include "bench/silencio.h"

namespace {

int g_impressoes = 5000;
DedoVirtual* g_dedo = nullptr;
QList<QByteArray> g_modelos;
QByteArray g_modelo;  // the finger enrolled, named nomededo(0)
QString g_usuario;  // the user id of the last print

[[noreturn]] void falha(const char* texto) {
  std::fprintf(stderr, "parvela-bench-identificacao: %s\n", texto);
  std::exit(1);
}

QByteArray nomededo(int i) { return QByteArray("dedo") + QByteArray::number(i).rightJustified(5, '0'); }
QString usuario(int i) { return QString::number(i).rightJustified(5, QLatin1Char('0')); }

// Enrols one finger as the enrolment window does and makes the other prints
// from it: the same serialised print with its finger's name changed, so each
// is a print of its own that the reader tells apart.
void preenche() {
  QByteArray modelo;
  {
    leitorsuprema::LeitorSuprema l(leitorsuprema::Textos{QStringLiteral("pronto"), QStringLiteral("falhou")});
    if (!l.inicializaleitorsuprema()) falha("o leitor virtual não iniciou");
    g_dedo->envia(DedoVirtual::toques(QString::fromLatin1(nomededo(0))));
    int tamanho = 0;
    if (!l.ExtractTemplateSuprema(&modelo, &tamanho)) falha("a captura falhou");
    g_dedo->aguarda();
    l.finalizasensorsuprema();
  }
  if (modelo.count(nomededo(0)) != 1) falha("o nome do dedo não está uma vez só no modelo");
  g_modelo = modelo;
  sqlite3* db = nullptr;
  if (sqlite3_open(QFile::encodeName(leitorsuprema::arquivobanco()).constData(), &db) != SQLITE_OK)
    falha("a base de impressões não abriu");
  sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db,
                     "INSERT INTO fingerprints (UserID, FingerIndex, Template1, Memo) VALUES (?1, 6, ?2, 'Cliente')",
                     -1, &st, nullptr);
  for (int i = 0; i < g_impressoes; ++i) {
    QByteArray m = modelo;
    m.replace(nomededo(0), nomededo(i));
    const QByteArray u = usuario(i).toLatin1();
    sqlite3_bind_text(st, 1, u.constData(), int(u.size()), SQLITE_TRANSIENT);
    sqlite3_bind_blob(st, 2, m.constData(), int(m.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(st) != SQLITE_DONE) falha(sqlite3_errmsg(db));
    sqlite3_reset(st);
    g_modelos.append(m);
  }
  sqlite3_finalize(st);
  sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(db);
  g_usuario = usuario(g_impressoes - 1);
}

QStringList ultimodedo() { return {QStringLiteral("SCAN ") + QString::fromLatin1(nomededo(g_impressoes - 1))}; }

void identifica(benchmark::State& state, bool frio) {
  leitorsuprema::LeitorSuprema l(leitorsuprema::Textos{QStringLiteral("pronto"), QStringLiteral("falhou")});
  if (!l.inicializaleitorsuprema()) {
    state.SkipWithError("o leitor virtual não iniciou");
    return;
  }
  const QStringList dedo = ultimodedo();
  for (auto _ : state) {
    if (frio) cachedigitais::esvazia();
    g_dedo->envia(dedo);
    QString u;
    const auto r = l.identifica(&u);
    g_dedo->aguarda();
    if (r != leitorsuprema::LeitorSuprema::Resultado::Localizado || u != g_usuario) {
      state.SkipWithError("o dedo não foi identificado");
      break;
    }
  }
  l.finalizasensorsuprema();
  state.counters["impressoes"] = g_impressoes;
}

void programa(benchmark::State& state) { identifica(state, false); }
void frio(benchmark::State& state) { identifica(state, true); }

void inscricao(benchmark::State& state, bool outroprograma) {
  leitorsuprema::LeitorSuprema l(leitorsuprema::Textos{QStringLiteral("pronto"), QStringLiteral("falhou")});
  if (!l.inicializaleitorsuprema()) {
    state.SkipWithError("o leitor virtual não iniciou");
    return;
  }
  QByteArray modelo = g_modelo;
  modelo.replace(nomededo(0), nomededo(g_impressoes));
  const QString novo = usuario(g_impressoes);
  sqlite3* db = nullptr;
  if (sqlite3_open(QFile::encodeName(leitorsuprema::arquivobanco()).constData(), &db) != SQLITE_OK) {
    sqlite3_close(db);
    state.SkipWithError("a base de impressões não abriu");
    return;
  }
  sqlite3_busy_timeout(db, 5000);
  sqlite3_stmt* apaga = nullptr;
  sqlite3_prepare_v2(db, "DELETE FROM fingerprints WHERE UserID = ?1", -1, &apaga, nullptr);
  const QByteArray u = novo.toLatin1();
  sqlite3_bind_text(apaga, 1, u.constData(), int(u.size()), SQLITE_TRANSIENT);
  for (auto _ : state) {
    const int st = l.adicionamodelo(novo, 6, modelo, int(modelo.size()), QStringLiteral("Cliente"));
    state.PauseTiming();
    bool apagou = false;
    if (outroprograma) {
      apagou = sqlite3_step(apaga) == SQLITE_DONE && sqlite3_changes(db) == 1;
      sqlite3_reset(apaga);
    } else {
      apagou = leitorsuprema::temimpressao(novo) && leitorsuprema::removeimpressoes(novo);
    }
    state.ResumeTiming();
    if (st != 0 || !apagou) {
      state.SkipWithError("o dedo não foi inscrito");
      break;
    }
  }
  sqlite3_finalize(apaga);
  sqlite3_close(db);
  l.finalizasensorsuprema();
  state.counters["impressoes"] = g_impressoes;
}

void inscricaoprograma(benchmark::State& state) { inscricao(state, false); }
void inscricaooutro(benchmark::State& state) { inscricao(state, true); }

// The reader layer's thread turns GLib's default context; a libfprint call
// made from here would wait for a context it can never own. The floor's
// calls run where the layer's run, handed over the same way.
void nocontexto(const std::function<void()>& f) {
  struct Pedido {
    const std::function<void()>* f;
    std::promise<void> feito;
  } pedido{&f, {}};
  std::future<void> fim = pedido.feito.get_future();
  g_main_context_invoke(
      nullptr,
      [](gpointer dados) -> gboolean {
        auto* p = static_cast<Pedido*>(dados);
        (*p->f)();
        p->feito.set_value();
        return G_SOURCE_REMOVE;
      },
      &pedido);
  fim.wait();
}

void chao(benchmark::State& state) {
  FpContext* contexto = nullptr;
  FpDevice* d = nullptr;
  bool aberto = false;
  nocontexto([&] {
    contexto = fp_context_new();
    GPtrArray* lista = fp_context_get_devices(contexto);
    if (!lista || lista->len == 0) return;
    d = FP_DEVICE(g_ptr_array_index(lista, 0));
    aberto = fp_device_open_sync(d, nullptr, nullptr);
  });
  if (!d || !aberto) {
    nocontexto([&] { g_object_unref(contexto); });
    state.SkipWithError(d ? "o leitor virtual não abriu" : "sem leitor virtual");
    return;
  }
  GPtrArray* prints = g_ptr_array_new_with_free_func(g_object_unref);
  for (const QByteArray& m : std::as_const(g_modelos))
    g_ptr_array_add(prints, fp_print_deserialize(reinterpret_cast<const guchar*>(m.constData()), m.size(), nullptr));
  FpPrint* esperado = FP_PRINT(g_ptr_array_index(prints, prints->len - 1));
  const QStringList dedo = ultimodedo();
  // The reader's own identification where it has one; otherwise, as the
  // reader layer does, one read verified against the first print and the
  // print read compared with the others.
  const bool identifica = fp_device_has_feature(d, FP_DEVICE_FEATURE_IDENTIFY);
  for (auto _ : state) {
    g_dedo->envia(dedo);
    FpPrint* achado = nullptr;
    FpPrint* lido = nullptr;
    bool ok = false;
    nocontexto([&] {
      if (identifica) {
        ok = fp_device_identify_sync(d, prints, nullptr, nullptr, nullptr, &achado, &lido, nullptr);
      } else {
        gboolean igual = FALSE;
        ok = fp_device_verify_sync(d, FP_PRINT(g_ptr_array_index(prints, 0)), nullptr, nullptr, nullptr, &igual,
                                   &lido, nullptr);
        if (ok && igual) achado = FP_PRINT(g_object_ref(g_ptr_array_index(prints, 0)));
        for (guint i = 1; ok && !achado && lido && i < prints->len; ++i)
          if (fp_print_equal(FP_PRINT(g_ptr_array_index(prints, i)), lido))
            achado = FP_PRINT(g_object_ref(g_ptr_array_index(prints, i)));
      }
    });
    g_dedo->aguarda();
    const bool certo = ok && achado && fp_print_equal(achado, esperado);
    if (achado) g_object_unref(achado);
    if (lido) g_object_unref(lido);
    if (!certo) {
      state.SkipWithError("o dedo não foi identificado");
      break;
    }
  }
  g_ptr_array_unref(prints);
  nocontexto([&] {
    fp_device_close_sync(d, nullptr, nullptr);
    g_object_unref(contexto);
  });
  state.counters["impressoes"] = g_impressoes;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<char*> resto{argv[0]};
  for (int i = 1; i < argc; ++i) {
    const QByteArray a(argv[i]);
    if (a.startsWith("--impressoes=")) g_impressoes = qMax(1, a.mid(13).toInt());
    else resto.push_back(argv[i]);
  }
  qputenv("QT_NO_GLIB", "1");
  qInstallMessageHandler(silencio);
  int n = int(resto.size());
  QCoreApplication app(n, resto.data());
  QTemporaryDir dir;
  qputenv("PARVELA_SETTINGS", QFile::encodeName(dir.filePath(QStringLiteral("TolvanePV.ini"))));
  const QString pasta = dir.filePath(QStringLiteral("dados/"));
  QString erro;
  if (!pastadados::cria(pasta, &erro)) falha(qPrintable(erro));
  funcoesregistro::gravatextopadrao(QStringLiteral("caminhopadrao"), pasta);
  funcoesregistro::gravatextopadrao(QStringLiteral("caminhoimpressao"), pasta);
  DedoVirtual dedo;
  g_dedo = &dedo;
  suprema::definetempos(5000, 5000);
  preenche();

  for (auto [nome, f] : {std::pair{"identificacao/programa", &programa}, std::pair{"identificacao/frio", &frio},
                         std::pair{"identificacao/chao", &chao}, std::pair{"inscricao/programa", &inscricaoprograma},
                         std::pair{"inscricao/aposoutroprograma", &inscricaooutro}})
    benchmark::RegisterBenchmark(nome, f)->Unit(benchmark::kMillisecond)->UseRealTime();

  int m = int(resto.size());
  benchmark::Initialize(&m, resto.data());
  if (benchmark::ReportUnrecognizedArguments(m, resto.data())) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
