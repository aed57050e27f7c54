/*
 * A small window with the product name, the tagline and a version built from the compile-time
 * version numbers. A double click on its frame closes it. frmAbout() hands out the window through
 * janelas::instancia.
 */
#include "core/frmabout.h"

#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

#include "core/janelas.h"

FrmAbout::FrmAbout() {
  setObjectName(QStringLiteral("frmAbout"));
  setWindowTitle(QStringLiteral("Sobre o Sistema"));
  Frameprincipal = new QGroupBox(this);
  Frameprincipal->setObjectName(QStringLiteral("Frameprincipal"));
  Label9 = new QLabel(QStringLiteral("Parvela"), Frameprincipal);
  Label9->setObjectName(QStringLiteral("Label9"));
  QFont f = Label9->font();
  f.setPointSize(20);
  f.setBold(true);
  Label9->setFont(f);
  lblVersion = new QLabel(Frameprincipal);
  lblVersion->setObjectName(QStringLiteral("lblVersion"));
  // The three parts come from the PARVELA_VERSAO_* macros, given at build time.
  lblVersion->setText(textoversao(PARVELA_VERSAO_MAIOR, PARVELA_VERSAO_MENOR, PARVELA_VERSAO_REVISAO));
  auto* texto = new QLabel(QStringLiteral("Controle de estacionamento"), Frameprincipal);
  auto* l1 = new QVBoxLayout(Frameprincipal);
  l1->addWidget(Label9, 0, Qt::AlignHCenter);
  l1->addWidget(texto, 0, Qt::AlignHCenter);
  l1->addWidget(lblVersion, 0, Qt::AlignHCenter);
  auto* l = new QVBoxLayout(this);
  l->addWidget(Frameprincipal);
  // The labels sit inside the frame, so the window watches the frame's events through eventFilter
  // to catch its double click.
  Frameprincipal->installEventFilter(this);
  resize(360, 200);
}

QString FrmAbout::textoversao(int maior, int menor, int revisao) {
  // The numbers are formatted as plain integers, so 2, 3 and 14 give "2.3.14" whatever padding the
  // source values were written with.
  return QStringLiteral("%1.%2.%3").arg(maior).arg(menor).arg(revisao);
}

bool FrmAbout::eventFilter(QObject* alvo, QEvent* evento) {
  if (alvo == Frameprincipal && evento->type() == QEvent::MouseButtonDblClick) {
    close();
    // Returning true consumes the double click, so the frame never sees it.
    return true;
  }
  return QWidget::eventFilter(alvo, evento);
}

// Uses the same object name the constructor sets, "frmAbout".
FrmAbout* frmAbout() { return janelas::instancia<FrmAbout>(QStringLiteral("frmAbout")); }
