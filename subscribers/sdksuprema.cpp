// libfprint's headers come first: Qt's keyword macros would break GLib's.
#include <fprint.h>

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
#include <memory>

namespace suprema {

namespace {

int tempoCaptura = 10000;
int tempoOperacao = 10000;
std::function<bool()> interrupcao;
// Set by a touch of an enrolment: the wait for the next finger starts anew.
bool renovar = false;
// A call was abandoned: its answer may still come and reach its reader, so
// the readers of this start are never freed.
bool abandonada = false;

// One reader: its device, the last print and image it gave, and who hears
// its capture notices.
struct Scanner {
  FpDevice* dispositivo = nullptr;  // owned by the context
  FpPrint* ultimo = nullptr;        // owned
  QImage imagem;
  Aviso aviso;
};

struct Estado {
  FpContext* contexto = nullptr;
  QHash<Handle, Scanner*> scanners;  // by handle; index i has handle i + 1
  QHash<Handle, bool> matchers;
  Handle proximoMatcher = 1;
};

Estado& estado() {
  static Estado e;
  return e;
}

Scanner* scanner(Handle h) { return estado().scanners.value(h, nullptr); }

// Waits for an asynchronous libfprint call. The reader's sources live on
// GLib's default context, which this loop turns until the answer comes or
// the time limit passes; then the call is cancelled and given a moment to
// end. A call that still does not end is abandoned: its answer, when it
// comes, is dropped.
struct Espera {
  GAsyncResult* resultado = nullptr;
  bool abandonada = false;
};

void pronto(GObject*, GAsyncResult* res, gpointer dados) {
  auto* e = static_cast<Espera*>(dados);
  if (e->abandonada) {
    delete e;
    return;
  }
  e->resultado = G_ASYNC_RESULT(g_object_ref(res));
}

gboolean acorda(gpointer) { return G_SOURCE_CONTINUE; }

// Answers the result (owned by the caller) or nullptr when the time ran out.
GAsyncResult* aguarda(Espera* e, GCancellable* cancelamento, int limite) {
  QElapsedTimer t;
  t.start();
  const guint fonte = g_timeout_add(20, acorda, nullptr);
  bool cancelado = false;
  renovar = false;
  while (!e->resultado) {
    if (renovar && !cancelado) {
      renovar = false;
      t.restart();
    }
    if (!cancelado && (t.elapsed() >= limite || (interrupcao && interrupcao()))) {
      limite = static_cast<int>(t.elapsed());
      g_cancellable_cancel(cancelamento);
      cancelado = true;
    }
    if (cancelado && t.elapsed() >= limite + 2000) {
      e->abandonada = true;
      abandonada = true;
      g_source_remove(fonte);
      return nullptr;
    }
    g_main_context_iteration(nullptr, TRUE);
  }
  g_source_remove(fonte);
  GAsyncResult* r = e->resultado;
  delete e;
  return r;
}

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

// Opens the device of s once; later calls find it open.
int abre(Scanner* s) {
  if (fp_device_is_open(s->dispositivo)) return OK;
  GCancellable* c = g_cancellable_new();
  auto* e = new Espera;
  fp_device_open(s->dispositivo, c, pronto, e);
  GAsyncResult* r = aguarda(e, c, tempoOperacao);
  g_object_unref(c);
  if (!r) return ErroTempo;
  GError* erro = nullptr;
  const gboolean ok = fp_device_open_finish(s->dispositivo, r, &erro);
  g_object_unref(r);
  if (ok) return OK;
  int st = statusDoErro(erro);
  if (st == ErroCaptura) st = ErroAbertura;
  g_error_free(erro);
  return st;
}

void fecha(Scanner* s) {
  if (!s->dispositivo || !fp_device_is_open(s->dispositivo)) return;
  GCancellable* c = g_cancellable_new();
  auto* e = new Espera;
  fp_device_close(s->dispositivo, c, pronto, e);
  GAsyncResult* r = aguarda(e, c, tempoOperacao);
  g_object_unref(c);
  if (!r) return;
  fp_device_close_finish(s->dispositivo, r, nullptr);
  g_object_unref(r);
}

void avisa(Scanner* s, const QString& texto, int status) {
  if (s && s->aviso) s->aviso({texto, status});
}

void progresso(FpDevice* dispositivo, gint etapas, FpPrint*, gpointer dados, GError* erro) {
  auto* s = static_cast<Scanner*>(dados);
  renovar = true;
  if (erro) {
    const int st = statusDoErro(erro);
    QString texto;
    UFS_GetErrorString_B(st, &texto);
    avisa(s, texto, st);
    return;
  }
  const int total = fp_device_get_nr_enroll_stages(dispositivo);
  if (etapas < total)
    avisa(s, QStringLiteral("Coloque o dedo no leitor novamente (%1 de %2)").arg(etapas + 1).arg(total), OK);
}

// The prints of the gallery that this reader can match, with their places.
struct Galeria {
  GPtrArray* prints = nullptr;
  QList<int> posicoes;
  ~Galeria() {
    if (prints) g_ptr_array_unref(prints);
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
  if (e.contexto) return OK;
  e.contexto = fp_context_new();
  if (!e.contexto) return ErroIniciacao;
  // The devices are listed once, as the reader module has always done at start.
  GPtrArray* lista = fp_context_get_devices(e.contexto);
  for (guint i = 0; lista && i < lista->len; ++i) {
    auto* s = new Scanner;
    s->dispositivo = FP_DEVICE(g_ptr_array_index(lista, i));
    e.scanners.insert(static_cast<Handle>(i + 1), s);
  }
  return OK;
}

int UFS_GetScannerNumber(int* numero) {
  if (!estado().contexto) return ErroNaoIniciado;
  if (numero) *numero = static_cast<int>(estado().scanners.size());
  return OK;
}

int UFS_GetScannerHandle(int indice, Handle* h) {
  if (!estado().contexto) return ErroNaoIniciado;
  Scanner* s = scanner(indice + 1);
  if (!s) return ErroIndice;
  const int st = abre(s);
  if (st != OK) return st;
  if (h) *h = indice + 1;
  return OK;
}

int UFS_ClearCaptureImageBuffer(Handle h) {
  Scanner* s = scanner(h);
  if (!s) return ErroHandle;
  if (s->ultimo) g_clear_object(&s->ultimo);
  s->imagem = QImage();
  return OK;
}

void UFS_SetCaptureNotice(Handle h, Aviso aviso) {
  if (Scanner* s = scanner(h)) s->aviso = std::move(aviso);
}

int UFS_CaptureSingleImage(Handle h) {
  Scanner* s = scanner(h);
  if (!s) return ErroHandle;
  UFS_ClearCaptureImageBuffer(h);
  if (!fp_device_is_open(s->dispositivo)) return ErroNaoIniciado;
  FpPrint* modelo = fp_print_new(s->dispositivo);
  fp_print_set_finger(modelo, FP_FINGER_UNKNOWN);
  GCancellable* c = g_cancellable_new();
  auto* e = new Espera;
  fp_device_enroll(s->dispositivo, modelo, c, progresso, s, nullptr, pronto, e);
  // Every touch of an enrolment may take the whole wait for a finger.
  GAsyncResult* r = aguarda(e, c, tempoCaptura);
  g_object_unref(c);
  if (!r) return ErroTempo;
  GError* erro = nullptr;
  FpPrint* print = fp_device_enroll_finish(s->dispositivo, r, &erro);
  g_object_unref(r);
  if (!print) {
    const int st = statusDoErro(erro);
    if (erro) g_error_free(erro);
    return st == OK ? ErroCaptura : st;
  }
  s->ultimo = print;
  s->imagem = imagemDe(print);
  return OK;
}

int UFS_Extract(Handle h, QByteArray* modelo, int* tamanho, int* qualidade) {
  Scanner* s = scanner(h);
  if (!s) return ErroHandle;
  if (!s->ultimo) return ErroSemCaptura;
  guchar* dados = nullptr;
  gsize n = 0;
  if (!fp_print_serialize(s->ultimo, &dados, &n, nullptr)) return ErroModelo;
  const QByteArray m(reinterpret_cast<const char*>(dados), static_cast<int>(n));
  g_free(dados);
  if (modelo) *modelo = m;
  if (tamanho) *tamanho = m.size();
  if (qualidade) *qualidade = 100;
  return OK;
}

int UFS_DrawCaptureImageBuffer(Handle h, QPainter* pintor, int esquerda, int topo, int direita, int base, bool) {
  Scanner* s = scanner(h);
  if (!s) return ErroHandle;
  if (pintor && !s->imagem.isNull())
    pintor->drawImage(QRect(QPoint(esquerda, topo), QPoint(direita - 1, base - 1)), s->imagem);
  return OK;
}

QImage UFS_LastImage(Handle h) {
  Scanner* s = scanner(h);
  return s ? s->imagem : QImage();
}

int UFS_Uninit() {
  Estado& e = estado();
  if (!e.contexto) return ErroNaoIniciado;
  if (abandonada) {
    for (Scanner* s : std::as_const(e.scanners)) s->aviso = nullptr;
  } else {
    for (Scanner* s : std::as_const(e.scanners)) {
      fecha(s);
      if (s->ultimo) g_object_unref(s->ultimo);
      delete s;
    }
    g_object_unref(e.contexto);
  }
  abandonada = false;
  e.scanners.clear();
  e.contexto = nullptr;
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
    default:
      if (status >= ErroBaseArquivo) return UFD_GetErrorString_B(status, texto);
      t = QStringLiteral("Erro desconhecido (%1)").arg(status);
  }
  if (texto) *texto = t;
  return OK;
}

int UFM_Create(Handle* matcher) {
  Estado& e = estado();
  const Handle h = e.proximoMatcher++;
  e.matchers.insert(h, true);
  if (matcher) *matcher = h;
  return OK;
}

int UFM_Delete(Handle matcher) { return estado().matchers.remove(matcher) ? OK : ErroHandle; }

int UFM_GetErrorString_B(int status, QString* texto) { return UFS_GetErrorString_B(status, texto); }

namespace {

struct Identificacao {
  FpPrint* achado = nullptr;    // owned
  FpPrint* scaneado = nullptr;  // owned
};

int identificaNoLeitor(Scanner* s, const Galeria& g, int tempo, Identificacao* saida) {
  GCancellable* c = g_cancellable_new();
  auto* e = new Espera;
  const bool identifica = fp_device_has_feature(s->dispositivo, FP_DEVICE_FEATURE_IDENTIFY);
  if (identifica) fp_device_identify(s->dispositivo, g.prints, c, nullptr, nullptr, nullptr, pronto, e);
  else
    fp_device_verify(s->dispositivo, FP_PRINT(g_ptr_array_index(g.prints, 0)), c, nullptr, nullptr, nullptr, pronto, e);
  GAsyncResult* r = aguarda(e, c, tempo);
  g_object_unref(c);
  if (!r) return ErroTempo;
  GError* erro = nullptr;
  bool ok = false;
  if (identifica) {
    ok = fp_device_identify_finish(s->dispositivo, r, &saida->achado, &saida->scaneado, &erro);
  } else {
    gboolean igual = FALSE;
    ok = fp_device_verify_finish(s->dispositivo, r, &igual, &saida->scaneado, &erro);
    // A reader that only verifies reads the finger once against the first
    // print; the print it read is then compared with the others.
    if (ok && igual) {
      saida->achado = FP_PRINT(g_object_ref(g_ptr_array_index(g.prints, 0)));
    } else if (ok && saida->scaneado) {
      for (guint i = 1; i < g.prints->len; ++i) {
        FpPrint* p = FP_PRINT(g_ptr_array_index(g.prints, i));
        if (fp_print_equal(p, saida->scaneado)) {
          saida->achado = FP_PRINT(g_object_ref(p));
          break;
        }
      }
    }
  }
  g_object_unref(r);
  if (!ok) {
    const int st = statusDoErro(erro);
    if (erro) g_error_free(erro);
    return st == OK ? ErroCaptura : st;
  }
  return OK;
}

}  // namespace

int UFM_Identify(Handle matcher, Handle h, const QList<QByteArray>& modelos, int tempo, int* indice) {
  if (indice) *indice = -1;
  if (!estado().matchers.contains(matcher)) return ErroHandle;
  Scanner* s = scanner(h);
  if (!s) return ErroHandle;
  if (!fp_device_is_open(s->dispositivo)) return ErroNaoIniciado;
  UFS_ClearCaptureImageBuffer(h);
  Galeria g;
  monta(&g, s->dispositivo, modelos);
  if (g.prints->len == 0) return ErroModelo;
  Identificacao id;
  // libfprint matches while it reads the finger, so the wait for the finger
  // bounds both; the matcher's own time has no separate step to limit.
  Q_UNUSED(tempo);
  const int st = identificaNoLeitor(s, g, tempoCaptura, &id);
  if (id.scaneado) {
    s->imagem = imagemDe(id.scaneado);
    g_object_unref(id.scaneado);
  }
  if (st != OK) {
    if (id.achado) g_object_unref(id.achado);
    return st;
  }
  if (id.achado) {
    for (guint i = 0; i < g.prints->len; ++i) {
      if (g_ptr_array_index(g.prints, i) == id.achado ||
          fp_print_equal(FP_PRINT(g_ptr_array_index(g.prints, i)), id.achado)) {
        if (indice) *indice = g.posicoes.at(static_cast<int>(i));
        break;
      }
    }
    g_object_unref(id.achado);
  }
  return OK;
}

int UFD_Open_B(const QString& conexao, const QString&, const QString&, Handle* h) {
  const QString arquivo = arquivoDaConexao(conexao);
  const QFileInfo info(arquivo);
  if (arquivo.isEmpty() || !info.isFile() || info.size() == 0) return ErroBaseArquivo;
  const Handle novo = proximaBase++;
  const QString nome = QStringLiteral("suprema_ufd_%1").arg(novo);
  int st = OK;
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nome);
    db.setDatabaseName(info.absoluteFilePath());
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
    if (!db.open() || !QSqlQuery(db).exec(QStringLiteral("PRAGMA synchronous=FULL"))) st = ErroBaseAbertura;
    else if (!db.tables().contains(QStringLiteral("fingerprints"))) st = ErroBaseTabela;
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

int UFD_AddData_B(Handle h, const QString& usuario, int dedo, const QByteArray& modelo, int tamanho,
                  const QByteArray& modelo2, int tamanho2, const QString& memo) {
  QSqlDatabase db;
  if (!base(h, &db)) return ErroBaseHandle;
  if (usuario.trimmed().isEmpty() || dedo < 0 || dedo > 9 || tamanho <= 0 || tamanho > modelo.size())
    return ErroBaseParametro;
  QSqlQuery existe(db);
  existe.prepare(QStringLiteral("SELECT 1 FROM fingerprints WHERE UserID = :u AND FingerIndex = :d"));
  existe.bindValue(QStringLiteral(":u"), usuario);
  existe.bindValue(QStringLiteral(":d"), dedo);
  if (!existe.exec()) return ErroBaseAbertura;
  if (existe.next()) return ErroBaseDuplicado;
  QSqlQuery q(db);
  q.prepare(
      QStringLiteral("INSERT INTO fingerprints (UserID, FingerIndex, Template1, Template2, Memo) "
                     "VALUES (:u, :d, :t1, :t2, :m)"));
  q.bindValue(QStringLiteral(":u"), usuario);
  q.bindValue(QStringLiteral(":d"), dedo);
  q.bindValue(QStringLiteral(":t1"), modelo.left(tamanho));
  q.bindValue(QStringLiteral(":t2"),
              tamanho2 > 0 ? QVariant(modelo2.left(tamanho2)) : QVariant(QMetaType::fromType<QByteArray>()));
  q.bindValue(QStringLiteral(":m"), memo);
  if (!q.exec()) return ErroBaseGravacao;
  return OK;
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
    default: t = QStringLiteral("Erro desconhecido (%1)").arg(status);
  }
  if (texto) *texto = t;
  return OK;
}

}  // namespace suprema
