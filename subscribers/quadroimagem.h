#pragma once
// The reader's image box: a frame whose content the owner's reader routine
// paints into (pbImageFrame of the fingerprint windows and the companion).
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <functional>

#include "core/plataforma.h"
#include "subscribers/leitorsuprema.h"

class QuadroImagem : public QFrame {
 public:
  explicit QuadroImagem(QWidget* pai = nullptr) : QFrame(pai) {
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
  }
  std::function<void(QPainter*, const QRect&)> pinta;

 protected:
  void paintEvent(QPaintEvent* e) override {
    QFrame::paintEvent(e);
    if (!pinta) return;
    QPainter p(this);
    pinta(&p, contentsRect());
  }
};

// A fingerprint window's side of its reader: the status caption, the image
// box, and the message for a missing template database, which also turns
// off the button that would start a capture.
inline void ligaleitor(leitorsuprema::LeitorSuprema& leitor, QLabel* status, QuadroImagem* quadro,
                       QPushButton* iniciar) {
  leitor.status = [status](const QString& t) { status->setText(t); };
  leitor.bancoausente = [iniciar](const QString& arquivo) {
    plataforma().mensagem(
        QStringLiteral("Banco de dados de impressão digital Suprema não encontrado! (") + arquivo + QStringLiteral(")"),
        Icone::Exclamacao, QStringLiteral("Zaleno"));
    iniciar->setEnabled(false);
  };
  leitor.repinta = [quadro]() { quadro->update(); };
  quadro->pinta = [&leitor](QPainter* p, const QRect& r) { leitor.pinta(p, r); };
}
