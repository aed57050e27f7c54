#pragma once
// The window of the car park's own company data. It always edits the one
// row; the record work is in tariffs/estacionamento.h. While it is open the
// main window's button bar is hidden.
#include <QWidget>

#include "tariffs/estacionamento.h"

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

class Frmcadastroestacionamento : public QWidget {
  Q_OBJECT
 public:
  Frmcadastroestacionamento();

  QGroupBox* Frameprincipal = nullptr;
  QGroupBox* frameendereco = nullptr;
  QGroupBox* Framecontato = nullptr;
  QLineEdit* txtrazaosocial = nullptr;
  QLineEdit* txtfantasia = nullptr;
  QLineEdit* txtcnpj = nullptr;
  QLineEdit* txtresponsavel = nullptr;
  QLineEdit* txtrua = nullptr;
  QLineEdit* txtbairro = nullptr;
  QLineEdit* txtcidade = nullptr;
  QComboBox* cbestado = nullptr;
  QLineEdit* txtcep = nullptr;
  QLineEdit* txttel = nullptr;
  QLineEdit* txtfax = nullptr;
  QLineEdit* txtemail = nullptr;
  QLineEdit* txtsite = nullptr;
  // Hidden: the logo path (setting caminhologo) as it was when the window opened.
  QLineEdit* txtcaminho = nullptr;
  QPushButton* cmdsalvar = nullptr;
  QPushButton* Cmdvoltar = nullptr;

  // Copies the stored row into the boxes; an empty field leaves its box as it is.
  void carregadadosestacionamento();
  // The boxes as a record.
  funcoescadastroestacionamento::Estacionamento dadosdajanela() const;
  // Stores the boxes, says so and stores the logo path; false when nothing
  // was stored (the operator has been told why).
  bool salvadadosestacionamento();

 protected:
  void closeEvent(QCloseEvent* e) override;

 private slots:
  void cmdsalvar_Click();
  void Cmdvoltar_Click();
};

// The window's single instance, created (and loaded) when needed.
Frmcadastroestacionamento* frmcadastroestacionamento();
