/*
 * The companion's hidden window runs the fingerprint reader and reports through the hand-over
 * files. Two timers start identification cycles, and identificarsuprema writes the status, still
 * picture and result of each one, while emciclo_ keeps a timer that fires during a cycle from
 * starting another. A 500 ms watch and the reader's interruption hook both test for the stop file
 * or a vanished parent, and encerra then releases the lock taken by instanciaunica and exits at
 * once.
 */
#include "companion/frmprincipal.h"

#include <unistd.h>

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QVBoxLayout>
#include <QVariant>

#include "companion/acompanhante.h"
#include "core/gerais.h"
#include "core/plataforma.h"
#include "core/quadroimagem.h"

namespace tolvanesup {

namespace funcoessuprema {

QString retornacaminhoimpressao() { return leitorsuprema::pastaimpressao(); }

// An empty path gives false before the file is looked at.
bool verificaarquivo(const QString& caminho) {
  const QFileInfo f(caminho);
  return !caminho.isEmpty() && f.isFile() && f.size() != 0;
}

}  // namespace funcoessuprema

namespace {

const QString kTitulo = QStringLiteral("Zaleno");
const QString kColoque = QStringLiteral("Coloque o dedo no Leitor");

// The fixed still picture the companion hands over: a finger's ridges.
QPixmap figurafixa() {
  // 157 by 136 pixels, the same as the minimum size of pbImageFrame.
  QImage img(157, 136, QImage::Format_RGB32);
  img.fill(Qt::white);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(0x30, 0x30, 0x60), 3));
  const QPointF centro(78.5, 78);
  // Seven concentric arcs, radius 8 to 56 in steps of 8; Qt counts angles in sixteenths of a
  // degree, so each arc starts at 20 degrees and spans 140.
  for (int r = 8; r <= 56; r += 8) p.drawArc(QRectF(centro.x() - r, centro.y() - r, 2 * r, 2 * r), 20 * 16, 140 * 16);
  p.end();
  return QPixmap::fromImage(img);
}

}  // namespace

Frmprincipal::Frmprincipal()
    : leitor_(leitorsuprema::Textos{kColoque, kColoque, kColoque, QStringLiteral("Erro ao desligar Leitor")}) {
  setObjectName(QStringLiteral("frmprincipal"));
  setWindowTitle(QStringLiteral("Parvela - Leitor de Impressões"));
  auto* l = new QVBoxLayout(this);
  lblstatus = new QLabel(QStringLiteral("Coloque o dedo no sensor"), this);
  lblstatus->setObjectName(QStringLiteral("lblstatus"));
  pbImageFrame = new QuadroImagem(this);
  pbImageFrame->setObjectName(QStringLiteral("pbImageFrame"));
  pbImageFrame->setMinimumSize(157, 136);
  pic2 = new QLabel(this);
  pic2->setObjectName(QStringLiteral("pic2"));
  pic2->setPixmap(figurafixa());
  l->addWidget(lblstatus);
  l->addWidget(pbImageFrame);
  l->addWidget(pic2);
  reiniciasuprema = new QTimer(this);
  reiniciasuprema->setObjectName(QStringLiteral("reiniciasuprema"));
  reiniciasuprema->setInterval(1000);
  // Restarted at the top of every cycle and stopped only on the not-found path, so it starts a
  // cycle 7 s after one that ended any other way, unless something restarts it first.
  reiniciasuprema2 = new QTimer(this);
  reiniciasuprema2->setObjectName(QStringLiteral("reiniciasuprema2"));
  reiniciasuprema2->setInterval(7000);
  // Between cycles the next timer may be seconds away; the stop file is
  // looked for meanwhile too, so that parvela's wait for the end is short.
  auto* vigia = new QTimer(this);
  vigia->setInterval(500);
  // The same watch ends a companion whose program is gone.
  connect(vigia, &QTimer::timeout, this, [this] {
    // Inside a cycle the loop and each escrevestatus make the same check, so the watch stays out
    // of the way.
    if (!emciclo_ && paradapedida()) encerra();
  });
  vigia->start();
  connect(reiniciasuprema, &QTimer::timeout, this, &Frmprincipal::reiniciasuprema_Timer);
  connect(reiniciasuprema2, &QTimer::timeout, this, &Frmprincipal::reiniciasuprema2_Timer);
  // Every status the reader gives passes through escrevestatus, so each one also checks for a stop
  // and updates the status file.
  leitor_.status = [this](const QString& t) { escrevestatus(t); };
  leitor_.repinta = [this]() { pbImageFrame->update(); };
  // The frame draws nothing of its own; the reader paints into it, and repinta asks for that
  // painting.
  pbImageFrame->pinta = [this](QPainter* p, const QRect& r) { leitor_.pinta(p, r); };
  // A stop file, or the end of the program that started the companion, ends
  // a wait for a finger at once; the next status obeys it.
  suprema::defineinterrupcao(
      [] { return acompanhante::paiausente() || funcoessuprema::verificaarquivo(leitorsuprema::arquivoparada()); });
}

Frmprincipal::~Frmprincipal() { finalizasensorsuprema(); }

bool Frmprincipal::instanciaunica() {
  trava_ = std::make_unique<QLockFile>(acompanhante::arquivotrava());
  // A lock left by a companion that died is taken over at once.
  trava_->setStaleLockTime(0);
  if (trava_->tryLock(0)) return true;
  // Dropped on failure, so encerra never unlocks a lock this process does not hold.
  trava_.reset();
  return false;
}

void Frmprincipal::encerra() {
  // ::_exit runs no destructors, neither the lock's nor this window's (finalizasensorsuprema is
  // skipped), so the lock is released by hand first.
  if (trava_) trava_->unlock();
  ::_exit(0);
}

bool Frmprincipal::paradapedida() {
  // With the program that started it gone nobody would ever stop it.
  if (acompanhante::paiausente()) return true;
  const QString parada = leitorsuprema::arquivoparada();
  if (!funcoessuprema::verificaarquivo(parada)) return false;
  // The request is consumed: removing the file keeps a later companion from stopping on the same
  // file.
  QFile::remove(parada);
  return true;
}

void Frmprincipal::escrevestatus(const QString& texto) {
  lblstatus->setText(texto);
  // A requested stop ends the process before texto reaches the status file.
  if (paradapedida()) encerra();
  leitorsuprema::gravalinha(leitorsuprema::arquivostatus(), texto);
}

bool Frmprincipal::salvaimagemimpressao(bool apagar) {
  const QString arquivo = leitorsuprema::arquivofigura();
  if (apagar) {
    // Nothing to delete counts as success.
    if (QFile::exists(arquivo)) return QFile::remove(arquivo);
    return true;
  }
  // The picture is encoded as BMP in memory and written in one call to gravaarquivo; a pixmap that
  // cannot be saved gives false without touching the file.
  QByteArray bmp;
  QBuffer b(&bmp);
  b.open(QIODevice::WriteOnly);
  if (!pic2->pixmap().save(&b, "BMP")) return false;
  return funcoesgerais::gravaarquivo(arquivo, bmp);
}

void Frmprincipal::inicializaleitorsuprema() {
  const acompanhante::Aviso aviso =
      acompanhante::avisobanco(funcoessuprema::retornacaminhoimpressao() + QStringLiteral("supremabd.mdb"));
  // encerra does not return, so the reader is started only when avisobanco finds nothing wrong.
  if (!aviso.texto.isEmpty()) {
    plataforma().mensagem(aviso.texto, aviso.icone, kTitulo);
    encerra();
  }
  // The old picture file is removed only after the reader started.
  if (leitor_.inicializaleitorsuprema()) salvaimagemimpressao(true);
}

void Frmprincipal::finalizasensorsuprema() {
  // The shut-down writes the label alone, never the hand-over files.
  leitor_.status = [this](const QString& t) { lblstatus->setText(t); };
  leitor_.finalizasensorsuprema();
  // Restored so that the cycles report through the files again.
  leitor_.status = [this](const QString& t) { escrevestatus(t); };
}

// Each pass checks for a stop, announces, deletes the old picture and waits on the reader. No
// templates ends the process; a failed capture schedules a retry 1 s later; not found stores the
// picture, reports and goes round again at once; found stores the picture, schedules a retry, and
// writes the name to the status and result files. Any other result just leaves the loop.
void Frmprincipal::identificarsuprema() {
  // The reader waits inside a cycle; a timer that fires meanwhile must not
  // start another.
  if (emciclo_) return;
  emciclo_ = true;
  for (;;) {
    if (paradapedida()) {
      reiniciasuprema2->stop();
      encerra();
    }
    reiniciasuprema2->start();
    escrevestatus(kColoque);
    salvaimagemimpressao(true);
    QString usuario, descricao;
    const auto r = leitor_.identifica(&usuario, &descricao);
    using R = leitorsuprema::LeitorSuprema::Resultado;
    if (r == R::SemModelos) {
      escrevestatus(QStringLiteral("Leitor Inativo! ") + descricao);
      encerra();
    }
    if (r == R::CapturaFalhou) {
      salvaimagemimpressao(true);
      reiniciasuprema->start();
      break;
    }
    if (r == R::NaoLocalizado) {
      reiniciasuprema2->stop();
      if (!salvaimagemimpressao(false)) {
        escrevestatus(QStringLiteral("Leitor Inativo! Não foi possível gravar ") + leitorsuprema::arquivofigura());
        encerra();
      }
      escrevestatus(QStringLiteral("Impressão não localizada!"));
      continue;
    }
    if (r == R::Localizado) {
      if (!salvaimagemimpressao(false)) {
        escrevestatus(QStringLiteral("Leitor Inativo! Não foi possível gravar ") + leitorsuprema::arquivofigura());
        encerra();
      }
      reiniciasuprema->start();
      const QString texto = QStringLiteral("Funcionário localizado: ") + usuario;
      lblstatus->setText(texto);
      escrevestatus(texto);
      // The result file is written last, after the status, and a failed write ends the process.
      if (!leitorsuprema::gravalinha(leitorsuprema::arquivoresultado(), usuario)) {
        escrevestatus(QStringLiteral("Leitor Inativo! Não foi possível gravar ") + leitorsuprema::arquivoresultado());
        encerra();
      }
    }
    break;
  }
  emciclo_ = false;
}

void Frmprincipal::reiniciasuprema_Timer() {
  if (emciclo_) return;
  if (paradapedida()) encerra();
  reiniciasuprema2->start();
  identificarsuprema();
  // This also cancels any retry the cycle scheduled on this timer, leaving reiniciasuprema2 to
  // start the next cycle.
  reiniciasuprema->stop();
}

// It stays running, so it starts a cycle every 7 s unless a cycle stops or restarts it; the
// picture written here is deleted again at the cycle's start.
void Frmprincipal::reiniciasuprema2_Timer() {
  if (emciclo_) return;
  if (paradapedida()) encerra();
  pbImageFrame->update();
  salvaimagemimpressao(false);
  identificarsuprema();
}

}  // namespace tolvanesup
