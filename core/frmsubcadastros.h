#pragma once
#include <QList>
#include <QWidget>

#include "core/subcadastros.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

// The small-list editor: adds, changes, deletes and browses the entries of
// one small list (core/subcadastros.h). The main window shows it and then
// calls carregasubcadastro with the list kind.
class Frmsubcadastros : public QWidget {
  Q_OBJECT
 public:
  Frmsubcadastros();

  QGroupBox* Frameprincipal;
  QWidget* picstatus;
  QLabel* lblstatus;
  QGroupBox* framelistadados;
  QTreeWidget* Listadados;
  QGroupBox* framedados;
  QCheckBox* chkcodigo;
  QLineEdit* txtdado[3];
  QLabel* lbldado[3];
  QLineEdit* txttipo;
  QGroupBox* frameferramentas;
  QPushButton* cmdnovo;
  QPushButton* cmdsalvar;
  QPushButton* cmdmodificar;
  QPushButton* cmdexcluir;
  QPushButton* Cmdvoltar;
  QPushButton* cmdavancar;
  QPushButton* cmdvisitar;
  QPushButton* cmdenviarmail;
  QPushButton* cmdsair;

  // 1-based index of the entry shown in the boxes.
  int posicao() const { return posicao_; }

  // Removes the entry at the current position (asking first when
  // confirmar) from the file as it stands.
  Q_INVOKABLE void excluircadastro(bool confirmar);
  // Prepares the editor for list kind tipo and loads the list.
  Q_INVOKABLE void carregasubcadastro(int tipo);
  // Fills lista from the file of kind tipo (created empty when missing).
  void carregalista(QTreeWidget* lista, int tipo);
  // Adds an entry at the end of the list file as it stands. No road of the
  // program calls it any more: a save or a delete goes through
  // gravarlistadados, which hands subcadastros::aplica the shown entry by its
  // own code.
  Q_INVOKABLE bool incluirdados(const QString& codigo, const QString& nome, const QString& obs, int tipo);
  // Shows entry indice (from 1) read-only.
  Q_INVOKABLE void visualizarcadastro(int indice);
  // Makes one change to the file of the kind in txttipo as it stands (never
  // writes back the list the window read, which another counter may have
  // outdated) and shows the list as written; false (after telling the
  // operator) when nothing was written. codigogravado receives the code the
  // new entry was stored under.
  bool gravarlistadados(const subcadastros::Mudanca& mudanca, QString* codigogravado = nullptr);
  // The automatic code from the list file as it stands ("" when a code is
  // not a number).
  Q_INVOKABLE QString retornacodigoauto();
  // Starts a new entry.
  Q_INVOKABLE void novocadastro();

  // The window centres its main frame itself: its natural size is the
  // frame's with a margin around it.
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void resizeEvent(QResizeEvent* e) override;

 private:
  void salvarcadastro(const QString& proposto, const QString& gravado);
  void salvar();
  void excluir();
  void modificar();
  void voltar();
  void avancar();
  void visitar();
  void sair();
  void clicalista();
  void ativado();
  bool estaativa() const;
  void copia(int indice);
  void pintacaixas(bool somenteleitura);
  static void pinta(QLineEdit* caixa, bool somenteleitura);
  // Whether the boxes hold a change of the shown entry ("Modificando Registro").
  bool modificando() const;
  // Highlights entry indice (from 0) and makes it the current position.
  void destaca(int indice);
  int tipo() const;
  void mostralista(const QList<subcadastros::Registro>& registros);
  std::optional<subcadastros::Registro> registroem(int indice) const;
  void propoecodigo();

  int posicao_ = 0;
  // The automatic code the window put in the code box, while the box may
  // still hold it: a new entry saved with it takes the next code of the file
  // when another counter used it meanwhile. Emptied whenever the box receives
  // a stored entry's code; a change never looks at it.
  QString codigoproposto_;
  bool ativacaopendente_ = true;
};

// The small-list editor's single instance.
Frmsubcadastros* frmsubcadastros();
