#pragma once
// The sign-in window: the program starts here and comes back here when the
// operator is changed.
#include <QWidget>

#include "operators/operadores.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

class Frmsenha : public QWidget {
  Q_OBJECT
 public:
  Frmsenha();

  QComboBox* Combooperadores;
  QLineEdit* txtsenha;
  QPushButton* cmdentrar;
  QPushButton* cmdsair;
  QLabel* picfoto;
  QTreeWidget* Listaoperadores;
  QLineEdit* txtnome;
  // Holds nothing: the password is checked against the stored hash.
  QLineEdit* txtdescripto;
  QLineEdit* txtniveloperador;
  QLineEdit* txttentativas;

  // The code of the chosen item: what follows the last "  -  ".
  QString retornacodigooperadorcombo() const;
  // Loads the chosen operator's name, level and large photo.
  void procuraregistrooperadores(const QString& codigo);

 public slots:
  void cmdentrar_Click();
  void cmdsair_Click();

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
  void showEvent(QShowEvent* e) override;

 private:
  void carrega();
  void carregalistaoperadores();
  void carregacombooperadores();
  void carregafotooperadorsenha(const QString& codigo);
  void Combooperadores_Click();
  void restaurapadroes();
  // The sign-in once the password was accepted.
  void entra(const QString& codigo, bool mestre);
  void entracomo(const funcoescadastrooperadores::Operador& o);
};

// The sign-in window's single instance.
Frmsenha* frmsenha();
