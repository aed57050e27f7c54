// libfprint, opened on first use, comes first: Qt's keyword macros would break GLib's.
#include "subscribers/carregafprint.h"

#include "subscribers/sdksuprema.h"

#include "subscribers/cachedigitais.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QHash>
#include <QPainter>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <future>
#include <memory>
#include <mutex>
#include <thread>

namespace suprema {

// What one wait on the reader shares between the reader's thread and the
// thread that asked for it.
struct Operacao {
  // The cancellable lives exactly as long as the operation. The operation is shared through
  // shared_ptr among the caller, any Espera, and the references held by libfprint's callbacks, so
  // whichever holder goes last frees it.
  Operacao() : cancelamento(g_cancellable_new()) {}
  ~Operacao() { g_object_unref(cancelamento); }
  Handle scanner = 0;
  // In milliseconds. Zero or less arms no timer at all.
  int limite = 0;  // without a finger or an answer
  GCancellable* cancelamento;
  // The reader's thread only.
  GSource* tempo = nullptr;
  // The templates to identify against. iniciaidentificacao builds the gallery from them and then
  // clears them.
  QList<QByteArray> modelos;
  // Guarded by m.
  std::mutex m;
  std::condition_variable cv;
  // terminada is set once, by termina. expirou is set by expira, and cancelada by Espera::cancela;
  // termina uses these two to tell a time-out from a cancellation.
  bool terminada = false;
  bool expirou = false;
  bool cancelada = false;
  bool bloqueante = false;
  int status = OK;
  int indice = -1;
  // Notices are queued only when bloqueante is set, and espera drains them. Signal callers get
  // them through destino instead.
  std::deque<AvisoCaptura> avisos;  // for a blocking caller, in order
  Espera* destino = nullptr;        // for a caller that hears by signals
};

namespace {

// Default limits of 10000 ms each; definetempos replaces them for operations created afterwards.
int tempoCaptura = 10000;
int tempoOperacao = 10000;
// When set, espera polls it about every 20 ms; a true answer cancels the wait.
std::function<bool()> interrupcao;
// A blocking call gave up on an answer that may still come: the readers of
// this start are never freed.
std::atomic<bool> abandonada{false};

// The thread that owns libfprint's work: every device call runs there,
// and the thread turns GLib's default main context for ever, so the callers'
// event loops never wait on the reader. It is the default context, not one
// of the thread's own, because libfprint lists its devices and its drivers
// keep some of their timers there. Qt must then leave that context alone:
// its own dispatcher is asked for before any application object exists. The
// thread lives as long as the process.
const bool qtsemglib = [] {
  // Runs during the static initialisation of this file, before main can create any Qt application
  // object.
  qputenv("QT_NO_GLIB", "1");
  return true;
}();

class Fio {
 public:
  static Fio& fio() {
    // Created on first use and never deleted: its thread and context stay for the whole process.
    static Fio* f = new Fio;
    return *f;
  }
  GMainContext* contexto() const { return contexto_; }
  // True only on the reader's thread itself.
  bool aqui() const { return std::this_thread::get_id() == id_; }
  void executa(std::function<void()> f) {
    // A heap copy of f goes to GLib: roda calls it once and apaga deletes it afterwards.
    // g_main_context_invoke_full runs f at once when the calling thread owns the context;
    // otherwise it queues f on that context.
    g_main_context_invoke_full(contexto_, G_PRIORITY_DEFAULT, roda, new std::function<void()>(std::move(f)), apaga);
  }
  // Runs f on the reader's thread and waits for its answer; f never waits
  // on the reader itself.
  template <typename F>
  auto aguarda(F f) -> decltype(f()) {
    // On the reader's thread, f runs inline. Queuing it there and then waiting would block the
    // very loop that has to run it.
    if (aqui()) return f();
    std::packaged_task<decltype(f())()> t(std::move(f));
    auto resposta = t.get_future();
    // Capturing t by reference works because this frame stays alive until get returns, which
    // happens only after the task has run.
    executa([&t] { t(); });
    return resposta.get();
  }

 private:
  // The new thread acquires the default context so that it owns it, then runs its loop there. The
  // constructor waits on pronto, so the thread has taken ownership before any work is queued.
  Fio() : contexto_(g_main_context_default()) {
    Q_UNUSED(qtsemglib);
    std::promise<void> pronto;
    std::thread t([this, &pronto] {
      g_main_context_acquire(contexto_);
      GMainLoop* laco = g_main_loop_new(contexto_, FALSE);
      pronto.set_value();
      g_main_loop_run(laco);
    });
    id_ = t.get_id();
    t.detach();
    pronto.get_future().wait();
  }
  // Returning G_SOURCE_REMOVE makes each queued function run exactly once.
  static gboolean roda(gpointer f) {
    (*static_cast<std::function<void()>*>(f))();
    return G_SOURCE_REMOVE;
  }
  static void apaga(gpointer f) { delete static_cast<std::function<void()>*>(f); }
  GMainContext* contexto_;
  std::thread::id id_;
};

// One reader: its device (used on the reader's thread only) and what its
// last read left for the callers.
struct Scanner {
  FpDevice* dispositivo = nullptr;  // owned by the context
  QList<std::shared_ptr<Operacao>> ativas;  // the reader's thread only
};

struct Estado {
  FpContext* contexto = nullptr;
  // Handle 0 is never given out, which is why the async starters treat h == 0 as no reader.
  QHash<Handle, Scanner*> scanners;  // by handle; index i has handle i + 1
  QHash<Handle, bool> matchers;
  // Matcher handles count up from 1 and are never reused.
  Handle proximoMatcher = 1;
};

Estado& estado() {
  static Estado e;
  return e;
}

// Returns null for an unknown handle; every caller checks for that.
Scanner* scanner(Handle h) { return estado().scanners.value(h, nullptr); }

// The template and image of each reader's last read, written by the
// reader's thread, read by the callers.
struct Ultimo {
  QByteArray modelo;
  QImage imagem;
};
std::mutex mutexUltimos;
// One entry per reader. Each read replaces the earlier one, and an identification leaves an image
// with an empty template.
QHash<Handle, Ultimo>& ultimos() {
  static QHash<Handle, Ultimo> u;
  return u;
}

std::mutex mutexAvisos;
QHash<Handle, Aviso>& avisosDosLeitores() {
  static QHash<Handle, Aviso> a;
  return a;
}

// The time limit of a wait, on the reader's thread: when it passes without
// a touch, the call is cancelled as a time-out.
gboolean expira(gpointer dados) {
  // expirou is set under the lock before the cancellation, so when the cancelled call reaches
  // termina, the time-out is already marked and keeps its ErroTempo.
  auto* op = static_cast<Operacao*>(dados);
  {
    std::lock_guard<std::mutex> l(op->m);
    op->expirou = true;
  }
  g_cancellable_cancel(op->cancelamento);
  return G_SOURCE_REMOVE;
}

// armatempo holds the reference returned by g_timeout_source_new, so the source is both destroyed
// and unreferenced here.
void paratempo(Operacao* op) {
  if (!op->tempo) return;
  g_source_destroy(op->tempo);
  g_source_unref(op->tempo);
  op->tempo = nullptr;
}

// Restarts the limit from now and replaces any earlier timer. With limite 10000, expira fires 10 s
// after the last call unless paratempo stops it first.
void armatempo(Operacao* op) {
  paratempo(op);
  if (op->limite <= 0) return;
  op->tempo = g_timeout_source_new(static_cast<guint>(op->limite));
  g_source_set_callback(op->tempo, expira, op, nullptr);
  g_source_attach(op->tempo, Fio::fio().contexto());
}

// A blocking caller gets the notice through the queue and the condition variable. A signal caller
// gets it emitted on its Espera's thread. destino is read under the lock that the Espera
// destructor takes to clear it.
void avisa(Operacao* op, const AvisoCaptura& a) {
  std::lock_guard<std::mutex> l(op->m);
  if (op->bloqueante) op->avisos.push_back(a);
  if (Espera* e = op->destino)
    QMetaObject::invokeMethod(
        e, [e, a] { emit e->aviso(a); }, Qt::QueuedConnection);
  op->cv.notify_all();
}

// Ends a wait, on the reader's thread.
void termina(const std::shared_ptr<Operacao>& op, int st, int indice = -1) {
  // Leaving ativas here is what UFS_Uninit counts while it waits for running operations to end.
  paratempo(op.get());
  if (Scanner* s = scanner(op->scanner)) s->ativas.removeAll(op);
  std::lock_guard<std::mutex> l(op->m);
  // Cancellation and time-out both come out of statusDoErro as ErroTempo. If Espera::cancela asked
  // for it and the timer did not fire, the result becomes ErroCancelado. An interruption through
  // espera sets no cancelada, so it stays ErroTempo.
  if (st == ErroTempo && op->cancelada && !op->expirou) st = ErroCancelado;
  op->status = st;
  op->indice = indice;
  op->terminada = true;
  if (Espera* e = op->destino)
    QMetaObject::invokeMethod(
        e, [e, st] { emit e->terminou(st); }, Qt::QueuedConnection);
  op->cv.notify_all();
}

// Waits, in the caller's thread, for a wait started on the reader's thread:
// tells its notices as they come, obeys the interruption, and gives up on a
// call that does not end soon after it was cancelled.
int espera(const std::shared_ptr<Operacao>& op, const Aviso& aviso) {
  QElapsedTimer cancelado;
  std::unique_lock<std::mutex> l(op->m);
  // Notices are told with the lock released, so the reader's thread can go on queuing while they
  // are handled. The loop wakes at least every 20 ms. Trace: cancelled at time t with no termina
  // by t + 2000 ms, the call returns ErroTempo and marks the readers abandoned.
  for (;;) {
    while (!op->avisos.empty()) {
      const AvisoCaptura a = op->avisos.front();
      op->avisos.pop_front();
      l.unlock();
      if (aviso) aviso(a);
      l.lock();
    }
    if (op->terminada) return op->status;
    if (!cancelado.isValid()) {
      // A time-out already seen counts as an interruption here as well: the call is cancelled and
      // the 2000 ms grace starts.
      bool interrompe = op->expirou;
      if (!interrompe && interrupcao) {
        l.unlock();
        interrompe = interrupcao();
        l.lock();
      }
      if (interrompe) {
        g_cancellable_cancel(op->cancelamento);
        cancelado.start();
      }
    } else if (cancelado.elapsed() > 2000) {
      abandonada = true;
      return ErroTempo;
    }
    op->cv.wait_for(l, std::chrono::milliseconds(20));
  }
}

std::shared_ptr<Operacao> novaoperacao(Handle h, int limite, bool bloqueante) {
  auto op = std::make_shared<Operacao>();
  op->scanner = h;
  op->limite = limite;
  op->bloqueante = bloqueante;
  return op;
}

// The callbacks of libfprint hold the operation through one of these.
using Ref = std::shared_ptr<Operacao>;

// Null gives OK. The retry domain gives the four statuses that repetir recognises. Cancellation
// and time-out both give ErroTempo, which termina tells apart afterwards. Anything else unknown
// becomes ErroCaptura.
int statusDoErro(const GError* erro) {
  if (!erro) return OK;
  if (erro->domain == FP_DEVICE_RETRY) {
    switch (erro->code) {
      case FP_DEVICE_RETRY_TOO_SHORT: return ErroCurto;
      case FP_DEVICE_RETRY_CENTER_FINGER: return ErroCentralizar;
      case FP_DEVICE_RETRY_REMOVE_FINGER: return ErroRetirar;
      default: return ErroRepetir;
    }
  }
  if (erro->domain == FP_DEVICE_ERROR) {
    switch (erro->code) {
      case FP_DEVICE_ERROR_NOT_SUPPORTED: return ErroNaoSuportado;
      case FP_DEVICE_ERROR_BUSY:
      case FP_DEVICE_ERROR_ALREADY_OPEN: return ErroOcupado;
      case FP_DEVICE_ERROR_REMOVED: return ErroDesconectado;
      case FP_DEVICE_ERROR_DATA_INVALID: return ErroModelo;
      default: return ErroCaptura;
    }
  }
  if (g_error_matches(erro, G_IO_ERROR, G_IO_ERROR_TIMED_OUT) ||
      g_error_matches(erro, G_IO_ERROR, G_IO_ERROR_CANCELLED))
    return ErroTempo;
  return ErroCaptura;
}

// Copies the 8-bit grey pixels row by row, assuming rows packed at exactly width bytes, so the
// QImage owns its data apart from the print. A buffer shorter than width times height gives a null
// image; for example, 256 by 288 needs at least 73728 bytes.
QImage imagemDe(FpPrint* print) {
  if (!print) return QImage();
  FpImage* img = fp_print_get_image(print);
  if (!img) return QImage();
  const int largura = static_cast<int>(fp_image_get_width(img));
  const int altura = static_cast<int>(fp_image_get_height(img));
  gsize tamanho = 0;
  const guchar* dados = fp_image_get_data(img, &tamanho);
  if (!dados || largura <= 0 || altura <= 0 || tamanho < static_cast<gsize>(largura) * altura) return QImage();
  QImage q(largura, altura, QImage::Format_Grayscale8);
  for (int y = 0; y < altura; ++y) memcpy(q.scanLine(y), dados + static_cast<gsize>(y) * largura, largura);
  return q;
}

void prontoAbertura(GObject* origem, GAsyncResult* r, gpointer dados) {
  // Taking the heap Ref into a unique_ptr frees it when the callback returns. The operation itself
  // lives on as long as the caller holds it.
  std::unique_ptr<Ref> op(static_cast<Ref*>(dados));
  GError* erro = nullptr;
  int st = OK;
  if (!fp_device_open_finish(FP_DEVICE(origem), r, &erro)) {
    st = statusDoErro(erro);
    // A generic failure while opening is reported as an open failure rather than as a read
    // failure.
    if (st == ErroCaptura) st = ErroAbertura;
  }
  if (erro) g_error_free(erro);
  termina(*op, st);
}

void prontoFechamento(GObject* origem, GAsyncResult* r, gpointer dados) {
  std::unique_ptr<Ref> op(static_cast<Ref*>(dados));
  // An error on closing is ignored, and the close ends OK.
  fp_device_close_finish(FP_DEVICE(origem), r, nullptr);
  termina(*op, OK);
}

// Opens the device of h once; later calls find it open.
int abre(Handle h) {
  // Blocking, bounded by tempoOperacao, and with no notices.
  auto op = novaoperacao(h, tempoOperacao, true);
  Fio::fio().executa([op] {
    Scanner* s = scanner(op->scanner);
    if (!s) return termina(op, ErroHandle);
    if (fp_device_is_open(s->dispositivo)) return termina(op, OK);
    armatempo(op.get());
    fp_device_open(s->dispositivo, op->cancelamento, prontoAbertura, new Ref(op));
  });
  return espera(op, {});
}

void fecha(Handle h) {
  auto op = novaoperacao(h, tempoOperacao, true);
  Fio::fio().executa([op] {
    Scanner* s = scanner(op->scanner);
    // A missing or already closed device has nothing to close and ends OK at once.
    if (!s || !s->dispositivo || !fp_device_is_open(s->dispositivo)) return termina(op, OK);
    armatempo(op.get());
    fp_device_close(s->dispositivo, op->cancelamento, prontoFechamento, new Ref(op));
  });
  espera(op, {});
}

// Called once per enrolment stage, so each touch restarts the finger timer. A retry error becomes
// a notice and does not end the capture. Stages below the total ask for the next touch; for
// example, total 5 and etapas 2 gives "(3 de 5)". The last stage tells nothing here, because
// prontoCaptura ends the operation.
void progresso(FpDevice* dispositivo, gint etapas, FpPrint*, gpointer dados, GError* erro) {
  Operacao* op = static_cast<Ref*>(dados)->get();
  // A touch taken: the wait for the next finger starts anew.
  armatempo(op);
  if (erro) {
    const int st = statusDoErro(erro);
    QString texto;
    UFS_GetErrorString_B(st, &texto);
    avisa(op, {texto, st});
    return;
  }
  const int total = fp_device_get_nr_enroll_stages(dispositivo);
  if (etapas < total)
    avisa(op, {QStringLiteral("Coloque o dedo no leitor novamente (%1 de %2)").arg(etapas + 1).arg(total), OK, etapas,
               total});
}

// The image is replaced on every call. The template is kept only when modelo is true, so after an
// identification UFS_Extract finds no template and returns ErroSemCaptura.
void guardaultimo(Handle h, FpPrint* print, bool modelo) {
  Ultimo u;
  u.imagem = imagemDe(print);
  if (modelo && print) {
    guchar* dados = nullptr;
    gsize n = 0;
    if (fp_print_serialize(print, &dados, &n, nullptr)) {
      u.modelo = QByteArray(reinterpret_cast<const char*>(dados), static_cast<int>(n));
      g_free(dados);
    }
  }
  std::lock_guard<std::mutex> l(mutexUltimos);
  ultimos().insert(h, u);
}

void prontoCaptura(GObject* origem, GAsyncResult* r, gpointer dados) {
  std::unique_ptr<Ref> op(static_cast<Ref*>(dados));
  GError* erro = nullptr;
  FpPrint* print = fp_device_enroll_finish(FP_DEVICE(origem), r, &erro);
  if (!print) {
    const int st = statusDoErro(erro);
    if (erro) g_error_free(erro);
    // A missing print without an error still fails, so an OK capture always leaves a stored
    // template.
    return termina(*op, st == OK ? ErroCaptura : st);
  }
  guardaultimo((*op)->scanner, print, true);
  g_object_unref(print);
  termina(*op, OK);
}

// Starts an enrolment on the reader's thread.
void iniciacaptura(const std::shared_ptr<Operacao>& op) {
  Fio::fio().executa([op] {
    Scanner* s = scanner(op->scanner);
    if (!s) return termina(op, ErroHandle);
    if (!fp_device_is_open(s->dispositivo)) return termina(op, ErroNaoIniciado);
    // Entered in ativas before the device starts, so UFS_Uninit can cancel it. The same Ref is
    // passed as the data for both progress and completion, and prontoCaptura is the one that
    // deletes it.
    s->ativas.append(op);
    FpPrint* modelo = fp_print_new(s->dispositivo);
    fp_print_set_finger(modelo, FP_FINGER_UNKNOWN);
    // Every touch of an enrolment may take the whole wait for a finger.
    armatempo(op.get());
    auto* ref = new Ref(op);
    fp_device_enroll(s->dispositivo, modelo, op->cancelamento, progresso, ref, nullptr, prontoCaptura, ref);
  });
}

// The prints of the gallery that this reader can match, with their places.
struct Galeria {
  GPtrArray* prints = nullptr;
  QList<int> posicoes;
  ~Galeria() {
    if (prints) cachedigitais::devolve(prints);
  }
};

void monta(Galeria* g, FpDevice* dispositivo, const QList<QByteArray>& modelos) {
  g->prints = cachedigitais::galeria(dispositivo, modelos, &g->posicoes);
}

struct Base {
  QString conexao;  // Qt connection name
};

QHash<Handle, Base>& bases() {
  static QHash<Handle, Base> b;
  return b;
}

Handle proximaBase = 1;

// Finds "data source=" regardless of case and takes the text up to the next ';', trimmed. For
// example, "Provider=X;Data Source=C:\b.db;Pwd=1" gives "C:\b.db". No key gives an empty name,
// which UFD_Open_B refuses.
QString arquivoDaConexao(const QString& conexao) {
  const QString chave = QStringLiteral("data source=");
  const int i = conexao.toLower().indexOf(chave);
  if (i < 0) return QString();
  QString resto = conexao.mid(i + chave.size());
  const int fim = resto.indexOf(QLatin1Char(';'));
  if (fim >= 0) resto = resto.left(fim);
  return resto.trimmed();
}

}  // namespace

// True for exactly the four statuses that statusDoErro derives from the retry domain, all of which
// ask for another touch.
bool repetir(int status) {
  return status == ErroRepetir || status == ErroCurto || status == ErroCentralizar || status == ErroRetirar;
}

void definetempos(int captura, int operacao) {
  tempoCaptura = captura;
  tempoOperacao = operacao;
}

int tempocaptura() { return tempoCaptura; }

void defineinterrupcao(std::function<bool()> interrompe) { interrupcao = std::move(interrompe); }

int UFS_Init() {
  Estado& e = estado();
  // The devices are listed once, as the reader module has always done at start.
  return Fio::fio().aguarda([&e] {
    if (e.contexto) return int(OK);
    if (!carregafprint::carrega()) return int(ErroIniciacao);
    e.contexto = fp_context_new();
    if (!e.contexto) return int(ErroIniciacao);
    GPtrArray* lista = fp_context_get_devices(e.contexto);
    for (guint i = 0; lista && i < lista->len; ++i) {
      auto* s = new Scanner;
      s->dispositivo = FP_DEVICE(g_ptr_array_index(lista, i));
      e.scanners.insert(static_cast<Handle>(i + 1), s);
    }
    return int(OK);
  });
}

int UFS_GetScannerNumber(int* numero) {
  // -1 stands for "not initialised" between the lambda and its caller, and is never returned to
  // the caller.
  const int n = Fio::fio().aguarda([] { return estado().contexto ? static_cast<int>(estado().scanners.size()) : -1; });
  if (n < 0) return ErroNaoIniciado;
  if (numero) *numero = n;
  return OK;
}

// The index is checked on the reader's thread, then the device is opened before the handle is
// given out. If the open fails, its status is returned and *h is left untouched.
int UFS_GetScannerHandle(int indice, Handle* h) {
  const int st = Fio::fio().aguarda([indice] {
    if (!estado().contexto) return int(ErroNaoIniciado);
    return scanner(indice + 1) ? int(OK) : int(ErroIndice);
  });
  if (st != OK) return st;
  const int aberto = abre(indice + 1);
  if (aberto != OK) return aberto;
  if (h) *h = indice + 1;
  return OK;
}

namespace {
bool existe(Handle h) {
  return Fio::fio().aguarda([h] { return scanner(h) != nullptr; });
}
}  // namespace

int UFS_ClearCaptureImageBuffer(Handle h) {
  if (!existe(h)) return ErroHandle;
  std::lock_guard<std::mutex> l(mutexUltimos);
  ultimos().remove(h);
  return OK;
}

void UFS_SetCaptureNotice(Handle h, Aviso aviso) {
  std::lock_guard<std::mutex> l(mutexAvisos);
  if (aviso) avisosDosLeitores().insert(h, std::move(aviso));
  else avisosDosLeitores().remove(h);
}

namespace {
Aviso avisodoleitor(Handle h) {
  std::lock_guard<std::mutex> l(mutexAvisos);
  return avisosDosLeitores().value(h);
}
}  // namespace

int UFS_CaptureSingleImage(Handle h) {
  if (!existe(h)) return ErroHandle;
  // The previous read is cleared first, so a failed capture leaves nothing stale for UFS_Extract
  // or the image box.
  UFS_ClearCaptureImageBuffer(h);
  auto op = novaoperacao(h, tempoCaptura, true);
  iniciacaptura(op);
  return espera(op, avisodoleitor(h));
}

// The Espera is built before the capture starts, so destino is set before any notice can come. The
// call returns at once. With h == 0, iniciacaptura ends with ErroHandle, delivered through
// terminou.
Espera* UFS_CaptureAsync(Handle h, QObject* pai) {
  auto op = novaoperacao(h, tempoCaptura, false);
  auto* e = new Espera(op, pai);
  if (h) UFS_ClearCaptureImageBuffer(h);
  iniciacaptura(op);
  return e;
}

int UFS_Extract(Handle h, QByteArray* modelo, int* tamanho, int* qualidade) {
  if (!existe(h)) return ErroHandle;
  QByteArray m;
  {
    std::lock_guard<std::mutex> l(mutexUltimos);
    if (!ultimos().contains(h) || ultimos().value(h).modelo.isEmpty()) return ErroSemCaptura;
    m = ultimos().value(h).modelo;
  }
  if (modelo) *modelo = m;
  if (tamanho) *tamanho = m.size();
  // Quality is not measured; it is fixed at 100.
  if (qualidade) *qualidade = 100;
  return OK;
}

// The edges right and base are exclusive, while QRect built from two points is inclusive, hence
// the -1. For example, 0, 0, 200, 300 gives a 200 by 300 rectangle. The last parameter is not
// used.
int UFS_DrawCaptureImageBuffer(Handle h, QPainter* pintor, int esquerda, int topo, int direita, int base, bool) {
  const QImage imagem = UFS_LastImage(h);
  if (pintor && !imagem.isNull())
    pintor->drawImage(QRect(QPoint(esquerda, topo), QPoint(direita - 1, base - 1)), imagem);
  return OK;
}

QImage UFS_LastImage(Handle h) {
  std::lock_guard<std::mutex> l(mutexUltimos);
  return ultimos().value(h).imagem;
}

int UFS_Uninit() {
  Estado& e = estado();
  // Waits still running are cancelled and given the time of an operation
  // to end; the devices are then closed and freed.
  const QList<Handle> handles = Fio::fio().aguarda([&e] {
    QList<Handle> l;
    if (!e.contexto) return l;
    for (auto i = e.scanners.cbegin(); i != e.scanners.cend(); ++i) {
      for (const auto& op : std::as_const(i.value()->ativas)) g_cancellable_cancel(op->cancelamento);
      l.append(i.key());
    }
    return l;
  });
  // With no context, the first step collected nothing and this returns ErroNaoIniciado.
  if (!Fio::fio().aguarda([&e] { return e.contexto != nullptr; })) return ErroNaoIniciado;
  QElapsedTimer t;
  t.start();
  auto pendentes = [&e] {
    return Fio::fio().aguarda([&e] {
      int n = 0;
      for (Scanner* s : std::as_const(e.scanners)) n += static_cast<int>(s->ativas.size());
      return n;
    });
  };
  while (pendentes() > 0 && t.elapsed() < 2000) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  if (pendentes() > 0) abandonada = true;
  if (!abandonada)
    for (Handle h : handles) fecha(h);
  FpContext* contexto = Fio::fio().aguarda([&e] {
    FpContext* c = e.contexto;
    if (!abandonada) qDeleteAll(e.scanners);
    e.scanners.clear();
    e.contexto = nullptr;
    return c;
  });
  if (!abandonada)
    Fio::fio().aguarda([contexto] {
      g_object_unref(contexto);
      return 0;
    });
  // Reset, so a later UFS_Init starts with a clean flag.
  abandonada = false;
  {
    std::lock_guard<std::mutex> l(mutexUltimos);
    ultimos().clear();
  }
  {
    std::lock_guard<std::mutex> l(mutexAvisos);
    avisosDosLeitores().clear();
  }
  return OK;
}

int UFS_GetErrorString_B(int status, QString* texto) {
  QString t;
  switch (status) {
    case OK: t = QStringLiteral("Sem erro"); break;
    case ErroNaoIniciado: t = QStringLiteral("Módulo do leitor não iniciado"); break;
    case ErroIniciacao: t = QStringLiteral("Não foi possível iniciar o módulo do leitor"); break;
    case ErroIndice: t = QStringLiteral("Nenhum leitor neste índice"); break;
    case ErroHandle: t = QStringLiteral("Leitor inválido"); break;
    case ErroAbertura: t = QStringLiteral("Não foi possível abrir o leitor"); break;
    case ErroOcupado: t = QStringLiteral("Leitor ocupado"); break;
    case ErroDesconectado: t = QStringLiteral("Leitor desconectado"); break;
    case ErroTempo: t = QStringLiteral("Tempo esgotado sem dedo no leitor"); break;
    case ErroCaptura: t = QStringLiteral("Falha na leitura do dedo"); break;
    case ErroSemCaptura: t = QStringLiteral("Nenhuma imagem capturada"); break;
    case ErroNaoSuportado: t = QStringLiteral("Operação não suportada por este leitor"); break;
    case ErroModelo: t = QStringLiteral("Modelo de impressão inválido"); break;
    case ErroRepetir: t = QStringLiteral("Leitura ruim, coloque o dedo novamente"); break;
    case ErroCurto: t = QStringLiteral("Passagem curta demais, coloque o dedo novamente"); break;
    case ErroCentralizar: t = QStringLiteral("Centralize o dedo no leitor"); break;
    case ErroRetirar: t = QStringLiteral("Retire o dedo e coloque novamente"); break;
    case ErroCancelado: t = QStringLiteral("Leitura cancelada"); break;
    default:
      // Codes at or above ErroBaseArquivo belong to the template database and get their text from
      // its table.
      if (status >= ErroBaseArquivo) return UFD_GetErrorString_B(status, texto);
      t = QStringLiteral("Erro desconhecido (%1)").arg(status);
  }
  if (texto) *texto = t;
  return OK;
}

int UFM_Create(Handle* matcher) {
  Estado& e = estado();
  // Runs on the calling thread. Handles 1, 2 and so on mark a matcher as existing; nothing else is
  // stored for it.
  const Handle h = e.proximoMatcher++;
  e.matchers.insert(h, true);
  if (matcher) *matcher = h;
  return OK;
}

int UFM_Delete(Handle matcher) { return estado().matchers.remove(matcher) ? OK : ErroHandle; }

int UFM_GetErrorString_B(int status, QString* texto) { return UFS_GetErrorString_B(status, texto); }

namespace {

struct Identificacao {
  std::shared_ptr<Operacao> op;
  Galeria galeria;
  bool identifica = false;
};

// When the device identifies, it returns the matching print itself. When it only verifies, a match
// means the first print matched; otherwise the print read is compared with each of the others from
// index 1. The image read is stored even when the call failed.
void prontoIdentificacao(GObject* origem, GAsyncResult* r, gpointer dados) {
  std::unique_ptr<Identificacao> id(static_cast<Identificacao*>(dados));
  FpDevice* dispositivo = FP_DEVICE(origem);
  const Galeria& g = id->galeria;
  GError* erro = nullptr;
  FpPrint* achado = nullptr;
  FpPrint* scaneado = nullptr;
  bool ok = false;
  if (id->identifica) {
    ok = fp_device_identify_finish(dispositivo, r, &achado, &scaneado, &erro);
  } else {
    gboolean igual = FALSE;
    ok = fp_device_verify_finish(dispositivo, r, &igual, &scaneado, &erro);
    // A reader that only verifies reads the finger once against the first
    // print; the print it read is then compared with the others.
    if (ok && igual) {
      achado = FP_PRINT(g_object_ref(g_ptr_array_index(g.prints, 0)));
    } else if (ok && scaneado) {
      for (guint i = 1; i < g.prints->len; ++i) {
        FpPrint* p = FP_PRINT(g_ptr_array_index(g.prints, i));
        if (fp_print_equal(p, scaneado)) {
          achado = FP_PRINT(g_object_ref(p));
          break;
        }
      }
    }
  }
  if (scaneado) {
    guardaultimo(id->op->scanner, scaneado, false);
    g_object_unref(scaneado);
  }
  if (!ok) {
    const int st = statusDoErro(erro);
    if (erro) g_error_free(erro);
    if (achado) g_object_unref(achado);
    return termina(id->op, st == OK ? ErroCaptura : st);
  }
  // -1 with status OK means the finger was read but matched no template.
  int indice = -1;
  if (achado) {
    for (guint i = 0; i < g.prints->len; ++i) {
      if (g_ptr_array_index(g.prints, i) == achado ||
          fp_print_equal(FP_PRINT(g_ptr_array_index(g.prints, i)), achado)) {
        indice = g.posicoes.at(static_cast<int>(i));
        break;
      }
    }
    g_object_unref(achado);
  }
  termina(id->op, OK, indice);
}

// Reads the finger against the templates, on the reader's thread: the one
// identification that both the blocking and the signalling forms run.
// libfprint matches while it reads the finger, so the wait for the finger
// bounds both; the matcher's own time has no separate step to limit.
void iniciaidentificacao(const std::shared_ptr<Operacao>& op, Handle matcher) {
  // Matcher validity is checked on the calling thread before the work is queued to the reader's
  // thread.
  const bool matcherValido = estado().matchers.contains(matcher);
  Fio::fio().executa([op, matcherValido] {
    if (!matcherValido) return termina(op, ErroHandle);
    Scanner* s = scanner(op->scanner);
    if (!s) return termina(op, ErroHandle);
    if (!fp_device_is_open(s->dispositivo)) return termina(op, ErroNaoIniciado);
    auto* id = new Identificacao;
    id->op = op;
    monta(&id->galeria, s->dispositivo, op->modelos);
    op->modelos.clear();
    // An empty gallery ends with ErroModelo before the operation enters ativas or any timer is
    // armed.
    if (id->galeria.prints->len == 0) {
      delete id;
      return termina(op, ErroModelo);
    }
    s->ativas.append(op);
    armatempo(op.get());
    id->identifica = fp_device_has_feature(s->dispositivo, FP_DEVICE_FEATURE_IDENTIFY);
    if (id->identifica)
      fp_device_identify(s->dispositivo, id->galeria.prints, op->cancelamento, nullptr, nullptr, nullptr,
                         prontoIdentificacao, id);
    else
      fp_device_verify(s->dispositivo, FP_PRINT(g_ptr_array_index(id->galeria.prints, 0)), op->cancelamento, nullptr,
                       nullptr, nullptr, prontoIdentificacao, id);
  });
}

}  // namespace

// Starts at -1 so that every failure leaves -1. The gallery index of the match is copied only when
// the status is OK.
int UFM_Identify(Handle matcher, Handle h, const QList<QByteArray>& modelos, int tempo, int* indice) {
  Q_UNUSED(tempo);
  if (indice) *indice = -1;
  if (!estado().matchers.contains(matcher) || !existe(h)) return ErroHandle;
  UFS_ClearCaptureImageBuffer(h);
  auto op = novaoperacao(h, tempoCaptura, true);
  op->modelos = modelos;
  iniciaidentificacao(op, matcher);
  const int st = espera(op, avisodoleitor(h));
  if (st == OK && indice) {
    std::lock_guard<std::mutex> l(op->m);
    *indice = op->indice;
  }
  return st;
}

Espera* UFM_IdentifyAsync(Handle matcher, Handle h, const QList<QByteArray>& modelos, QObject* pai) {
  auto op = novaoperacao(h, tempoCaptura, false);
  op->modelos = modelos;
  auto* e = new Espera(op, pai);
  if (h) UFS_ClearCaptureImageBuffer(h);
  iniciaidentificacao(op, matcher);
  return e;
}

// No finger is read: the given template is compared with each stored print, and every match is
// appended, so one template can yield several positions. An unreadable template gives ErroModelo.
int UFM_IdentifyTemplate(Handle matcher, Handle h, const QByteArray& modelo, const QList<QByteArray>& modelos,
                         QList<int>* indices) {
  if (indices) indices->clear();
  if (!estado().matchers.contains(matcher)) return ErroHandle;
  return Fio::fio().aguarda([&]() -> int {
    Scanner* s = scanner(h);
    if (!s) return ErroHandle;
    FpPrint* novo = cachedigitais::desserializa(modelo);
    if (!novo) return ErroModelo;
    // The same comparison the identification makes of the print read: the
    // stored prints come from the kept gallery, so no print is read again.
    Galeria g;
    monta(&g, s->dispositivo, modelos);
    for (guint i = 0; g.prints && i < g.prints->len; ++i) {
      if (fp_print_equal(FP_PRINT(g_ptr_array_index(g.prints, i)), novo) && indices)
        indices->append(g.posicoes.at(static_cast<int>(i)));
    }
    g_object_unref(novo);
    return OK;
  });
}

Espera::Espera(std::shared_ptr<Operacao> op, QObject* pai) : QObject(pai), op_(std::move(op)) {
  std::lock_guard<std::mutex> l(op_->m);
  op_->destino = this;
}

// destino is cleared first, so no notice or end is queued to an object being destroyed. An
// operation still running is then cancelled.
Espera::~Espera() {
  {
    std::lock_guard<std::mutex> l(op_->m);
    op_->destino = nullptr;
  }
  cancela();
}

void Espera::cancela() {
  {
    std::lock_guard<std::mutex> l(op_->m);
    // Does nothing after the end. Otherwise cancelada makes the coming time-out status read as
    // ErroCancelado.
    if (op_->terminada) return;
    op_->cancelada = true;
  }
  g_cancellable_cancel(op_->cancelamento);
}

bool Espera::terminada() const {
  std::lock_guard<std::mutex> l(op_->m);
  return op_->terminada;
}

int Espera::status() const {
  std::lock_guard<std::mutex> l(op_->m);
  return op_->status;
}

int Espera::indice() const {
  std::lock_guard<std::mutex> l(op_->m);
  return op_->indice;
}

// The user and password parameters are not used. The file must exist and be non-empty. Each open
// gets its own connection name, waits up to 5000 ms on a busy file, and needs the fingerprints
// table.
int UFD_Open_B(const QString& conexao, const QString&, const QString&, Handle* h) {
  const QString arquivo = arquivoDaConexao(conexao);
  const QFileInfo info(arquivo);
  if (arquivo.isEmpty() || !info.isFile() || info.size() == 0) return ErroBaseArquivo;
  // The counter advances even when the open then fails, so a failed open uses up a handle number.
  const Handle novo = proximaBase++;
  const QString nome = QStringLiteral("suprema_ufd_%1").arg(novo);
  int st = OK;
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nome);
    db.setDatabaseName(info.absoluteFilePath());
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
    if (!db.open() || !QSqlQuery(db).exec(QStringLiteral("PRAGMA synchronous=FULL"))) st = ErroBaseAbertura;
    else if (!db.tables().contains(QStringLiteral("fingerprints"))) st = ErroBaseTabela;
    // The QSqlDatabase copy is scoped, so it is gone before removeDatabase drops the named
    // connection.
    if (st != OK) db.close();
  }
  if (st != OK) {
    QSqlDatabase::removeDatabase(nome);
    return st;
  }
  bases().insert(novo, {nome});
  if (h) *h = novo;
  return OK;
}

int UFD_Close(Handle h) {
  if (!bases().contains(h)) return ErroBaseHandle;
  const QString nome = bases().take(h).conexao;
  {
    QSqlDatabase db = QSqlDatabase::database(nome, false);
    db.close();
  }
  QSqlDatabase::removeDatabase(nome);
  return OK;
}

namespace {
// False for an unknown handle or a connection that is no longer open.
bool base(Handle h, QSqlDatabase* db) {
  if (!bases().contains(h)) return false;
  *db = QSqlDatabase::database(bases().value(h).conexao);
  return db->isOpen();
}
}  // namespace

int UFD_GetTemplateNumber(Handle h, int* numero) {
  QSqlDatabase db;
  if (!base(h, &db)) return ErroBaseHandle;
  QSqlQuery q(db);
  if (!q.exec(QStringLiteral("SELECT COUNT(*) FROM fingerprints")) || !q.next()) return ErroBaseAbertura;
  if (numero) *numero = q.value(0).toInt();
  return OK;
}

int UFD_GetTemplateListWithSerial(Handle h, QList<QByteArray>* modelos, QList<int>* tamanhos, QList<int>* seriais) {
  QSqlDatabase db;
  if (!base(h, &db)) return ErroBaseHandle;
  return cachedigitais::lista(db.databaseName(), modelos, tamanhos, seriais);
}

int UFD_GetClientTemplateListWithSerial(Handle h, QList<QByteArray>* modelos, QList<int>* tamanhos,
                                        QList<int>* seriais) {
  QSqlDatabase db;
  if (!base(h, &db)) return ErroBaseHandle;
  return cachedigitais::lista(db.databaseName(), modelos, tamanhos, seriais, true);
}

int UFD_AddData_B(Handle h, const QString& usuario, int dedo, const QByteArray& modelo, int tamanho,
                  const QByteArray& modelo2, int tamanho2, const QString& memo) {
  QSqlDatabase db;
  if (!base(h, &db)) return ErroBaseHandle;
  // Refused: a blank user, a finger outside 0 to 9, or a size that is zero or larger than the
  // template. Only the first tamanho bytes are stored, and the second template only when tamanho2
  // is positive.
  if (usuario.trimmed().isEmpty() || dedo < 0 || dedo > 9 || tamanho <= 0 || tamanho > modelo.size())
    return ErroBaseParametro;
  QSqlQuery existe(db);
  existe.prepare(QStringLiteral("SELECT 1 FROM fingerprints WHERE UserID = :u AND FingerIndex = :d"));
  existe.bindValue(QStringLiteral(":u"), usuario);
  existe.bindValue(QStringLiteral(":d"), dedo);
  if (!existe.exec()) return ErroBaseAbertura;
  if (existe.next()) return ErroBaseDuplicado;
  // Through the kept prints' connection: they take the new row in place.
  const int st = cachedigitais::insere(db.databaseName(), usuario, dedo, modelo.left(tamanho),
                                       tamanho2 > 0 ? modelo2.left(tamanho2) : QByteArray(), memo);
  // A read failure from the insertion is reported as a write failure.
  return st == ErroBaseAbertura ? ErroBaseGravacao : st;
}

int UFD_GetErrorString_B(int status, QString* texto) {
  QString t;
  switch (status) {
    case OK: t = QStringLiteral("Sem erro"); break;
    case ErroBaseArquivo: t = QStringLiteral("Arquivo do banco de impressões não encontrado"); break;
    case ErroBaseAbertura: t = QStringLiteral("Não foi possível ler o banco de impressões"); break;
    case ErroBaseTabela: t = QStringLiteral("Tabela fingerprints ausente do banco de impressões"); break;
    case ErroBaseHandle: t = QStringLiteral("Banco de impressões não aberto"); break;
    case ErroBaseGravacao: t = QStringLiteral("Não foi possível gravar no banco de impressões"); break;
    // Callers have always recognised a repeated enrolment by this text's start.
    case ErroBaseDuplicado: t = QStringLiteral("ERROR: Same user id and finger index already stored"); break;
    case ErroBaseParametro: t = QStringLiteral("Dados inválidos para o banco de impressões"); break;
    case ErroBaseOutroUsuario: t = QStringLiteral("Impressão digital já cadastrada para outra pessoa"); break;
    default: t = QStringLiteral("Erro desconhecido (%1)").arg(status);
  }
  if (texto) *texto = t;
  return OK;
}

}  // namespace suprema
