#pragma once
// The overview of the bills still to pay: every open account due up to a
// limit date with its state and the total, the accounts due today beside
// them, and their settlement one at a time (through the payables window) or
// several at once.
#include <QWidget>

#include "core/janelas.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class Frmdetalhesapagar : public QWidget, public JanelaRelida {
  Q_OBJECT
  Q_INTERFACES(JanelaRelida)
 public:
  Frmdetalhesapagar();

  // Brought back by its menu: the bills and the total as stored now, the
  // limit typed and the ticks kept.
  void relelistas() override;

  QLineEdit* txtdatalimite = nullptr;
  QPushButton* cmdvisualizar = nullptr;
  QTreeWidget* listacontasapagar = nullptr;
  QLabel* lbltotal = nullptr;
  QPushButton* cmddetalhesareceber = nullptr;
  QPushButton* cmdmultiplasbaixas = nullptr;
  QPushButton* cmdentrada = nullptr;
  QPushButton* cmdpagamentosdodia = nullptr;
  QCheckBox* chkinicializacomsistema = nullptr;
  QPushButton* cmdsairareceber = nullptr;
  QGroupBox* Frame1 = nullptr;
  QTreeWidget* listapagamentos = nullptr;

  void verificapagamentosdodia(bool exibemensagem);
  void carregalistaapagar();
  void verificanomefornecedor();
  void verificaselecionados();
  bool possuimaisdeumselecionado() const;

  void cmddetalhesareceber_Click();
  void cmdmultiplasbaixas_Click();
  void cmdentrada_Click();

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void montajanela();
  void carrega();
  // The list read again under the limit shown, the accounts ticked (by code)
  // and the current one kept where they are still listed.
  void relista();
  // "Efetuar Baixa" after the list was filled.
  void habilitabaixa();
  // The ticked rows, top to bottom, as the list shows them.
  QList<QTreeWidgetItem*> marcados() const;
};

// Opens the overview when the start-with-system option is ticked; called
// once an operator has signed in.
void abrecontasapagarcomsistema();
