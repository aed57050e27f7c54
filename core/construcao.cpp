#include "core/construcao.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/plataforma.h"

namespace construcao {

QLineEdit* caixa(const QString& nome, QWidget* pai, int tamanho) {
  auto* c = new QLineEdit(pai);
  c->setObjectName(nome);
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

QLabel* rotulo(const QString& texto, QWidget* pai, const QString& nome) {
  auto* l = new QLabel(texto, pai);
  if (!nome.isEmpty()) l->setObjectName(nome);
  return l;
}

void informa(const QString& texto) { plataforma().mensagem(texto, Icone::Informacao); }

bool pergunta(const QString& texto) {
  return plataforma().pergunta(texto, Botoes::SimNao, Icone::Pergunta) == Resposta::Sim;
}

}  // namespace construcao
