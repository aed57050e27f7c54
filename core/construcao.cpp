/*
 * Builds the widgets and layouts the windows share. Each widget gets the object name its window's
 * routines look it up by, and is parented to pai, which owns it under Qt when given. nomeio
 * centres one widget in a three-by-three grid, and barraequadro stacks a toolbar over such a grid.
 * informa and pergunta pass their text to plataforma() as an information message or a Yes/No
 * question.
 */
#include "core/construcao.h"

#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/plataforma.h"

namespace construcao {

QLineEdit* caixa(const QString& nome, QWidget* pai, int tamanho) {
  auto* c = new QLineEdit(pai);
  c->setObjectName(nome);
  // A tamanho of 0 or less leaves the length limit at the QLineEdit default.
  if (tamanho > 0) c->setMaxLength(tamanho);
  return c;
}

QGroupBox* quadro(const QString& nome, const QString& legenda, QWidget* pai) {
  auto* g = new QGroupBox(legenda, pai);
  g->setObjectName(nome);
  return g;
}

QPushButton* botaonovo(const QString& nome, const QString& legenda, QWidget* pai) {
  auto* b = new QPushButton(legenda, pai);
  b->setObjectName(nome);
  return b;
}

QPushButton* botaosempadrao(const QString& nome, const QString& legenda, QWidget* pai) {
  QPushButton* b = botaonovo(nome, legenda, pai);
  b->setAutoDefault(false);
  return b;
}

QFont fonte(int pontos, bool negrito) {
  QFont f;
  f.setPointSize(pontos);
  f.setBold(negrito);
  return f;
}

QWidget* painelstatus(QWidget* pai, QLabel*& status) {
  auto* painel = new QWidget(pai);
  painel->setObjectName(QStringLiteral("picstatus"));
  status = new QLabel(painel);
  status->setObjectName(QStringLiteral("lblstatus"));
  status->setAlignment(Qt::AlignCenter);
  // The minimum width keeps the caption from shrinking to its text.
  status->setMinimumWidth(180);
  auto* h = new QHBoxLayout(painel);
  h->setContentsMargins(0, 0, 0, 0);
  // The stretch before the caption takes the spare width, pushing the caption to the panel's right
  // end.
  h->addStretch(1);
  h->addWidget(status);
  return painel;
}

QLabel* rotulo(const QString& texto, QWidget* pai, const QString& nome) {
  auto* l = new QLabel(texto, pai);
  if (!nome.isEmpty()) l->setObjectName(nome);
  return l;
}

QGridLayout* nomeio(QWidget* quadro, QWidget* janela) {
  // Without janela the grid has no widget, so the caller must nest it with addLayout, as
  // barraequadro does.
  auto* g = janela ? new QGridLayout(janela) : new QGridLayout;
  g->addWidget(quadro, 1, 1);
  // Rows 0 and 2 and columns 0 and 2 stay empty and share the spare room equally, keeping cell
  // (1,1) centred.
  g->setRowStretch(0, 1);
  g->setRowStretch(2, 1);
  g->setColumnStretch(0, 1);
  g->setColumnStretch(2, 1);
  return g;
}

void barraequadro(QWidget* janela, QWidget* barra, QWidget* quadro) {
  auto* coluna = new QVBoxLayout(janela);
  coluna->setContentsMargins(0, 0, 0, 0);
  coluna->setSpacing(2);
  coluna->addWidget(barra);
  QGridLayout* meio = nomeio(quadro);
  // The grid has no top margin: the column's spacing of 2 is all that separates it from the bar.
  meio->setContentsMargins(9, 0, 9, 9);
  coluna->addLayout(meio, 1);
}

void informa(const QString& texto) { plataforma().mensagem(texto, Icone::Informacao); }

bool pergunta(const QString& texto) {
  // Only Sim gives true; any other answer counts as No.
  return plataforma().pergunta(texto, Botoes::SimNao, Icone::Pergunta) == Resposta::Sim;
}

}  // namespace construcao
