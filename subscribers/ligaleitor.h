#pragma once
// A fingerprint window's side of its reader: the status caption, the image
// box, and the message for a missing template database, which also turns
// off the button that would start a capture.
#include <QLabel>
#include <QPushButton>

#include "core/plataforma.h"
#include "core/quadroimagem.h"
#include "subscribers/leitorsuprema.h"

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
