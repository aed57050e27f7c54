#include "yard/frmprincipal.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QPushButton>
#include <QStatusBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/janelas.h"

PARVELA_JANELA("frmprincipal", Frmprincipal)

Frmprincipal::Frmprincipal() {
  setObjectName(QStringLiteral("frmprincipal"));
  setWindowTitle(QStringLiteral("Parvela"));
  auto* central = new QWidget(this);
  auto* linha = new QHBoxLayout(central);
  picbotoes = new QWidget(central);
  picbotoes->setObjectName(QStringLiteral("picbotoes"));
  auto* botoes = new QVBoxLayout(picbotoes);
  frameprincipal2 = new QWidget(picbotoes);
  frameprincipal2->setObjectName(QStringLiteral("frameprincipal2"));
  cmdentrada = new QPushButton(QStringLiteral("ENTRADA DE VEÍCULOS "), frameprincipal2);
  cmdentrada->setObjectName(QStringLiteral("cmdentrada"));
  cmdsaida = new QPushButton(QStringLiteral("SAÍDA DE VEÍCULOS"), frameprincipal2);
  cmdsaida->setObjectName(QStringLiteral("cmdsaida"));
  listatemporeal = new QTreeWidget(picbotoes);
  listatemporeal->setObjectName(QStringLiteral("listatemporeal"));
  botoes->addWidget(frameprincipal2);
  botoes->addWidget(listatemporeal);
  comboportaserial = new QComboBox(picbotoes);
  comboportaserial->setObjectName(QStringLiteral("comboportaserial"));
  comboportaserial->hide();
  listapermissao = new QTreeWidget(picbotoes);
  listapermissao->setObjectName(QStringLiteral("listapermissao"));
  listapermissao->hide();
  areamdi = new QMdiArea(central);
  areamdi->setObjectName(QStringLiteral("areamdi"));
  fundologo = new QLabel(areamdi);
  fundologo->setObjectName(QStringLiteral("fundologo"));
  linha->addWidget(picbotoes);
  linha->addWidget(areamdi, 1);
  setCentralWidget(central);
  barrastatus = statusBar();
  barrastatus->setObjectName(QStringLiteral("barrastatus"));
  painelrelogio = new QLabel(barrastatus);
  painelrelogio->setObjectName(QStringLiteral("painelrelogio"));
  painelcaixa = new QLabel(barrastatus);
  painelcaixa->setObjectName(QStringLiteral("painelcaixa"));
  paineloperador = new QLabel(QStringLiteral("Funcionário Logado:"), barrastatus);
  paineloperador->setObjectName(QStringLiteral("paineloperador"));
  barrastatus->addWidget(painelrelogio);
  barrastatus->addWidget(painelcaixa);
  barrastatus->addWidget(paineloperador, 1);
  janelas::defineareamdi(areamdi);
  janelas::definebarrabotoes(picbotoes);
}

Frmprincipal* frmprincipal() { return janelas::instancia<Frmprincipal>(QStringLiteral("frmprincipal")); }
Frmprincipal* frmprincipalaberto() { return janelas::existente<Frmprincipal>(QStringLiteral("frmprincipal")); }
