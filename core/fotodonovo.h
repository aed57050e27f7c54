#pragma once
// The photo a registration window takes for its new record before the save.
// Until the record is stored, its code is only the window's proposal: another
// counter may store its own record under that code meanwhile, photo included,
// and the save then moves this record to the next free code
// (cadastro::escolhecodigo); the photos a deleted record left under a code
// go at the save. A capture written under the proposal would stay with the
// other counter's record, or overwrite its photo, and the record stored here
// would lose it. So the capture is kept apart, in a folder of this window's
// own, and written as the photo of the code the record is stored under once
// its save stored it, whichever code that is.
//
// The photo window may stay open across the save or past the record: it
// follows the record through gravada and esquecida, so that a picture taken
// after the save goes under the code stored, and none is written for a
// record given up (nor into its folder, once removed).
#include <QObject>
#include <QString>
#include <memory>
#include <optional>

class QTemporaryDir;

namespace cadastro {

// What the operator is told when a photo could not be written in pasta.
QString textofotonaogravada(const QString& pasta);

class FotoDoNovo : public QObject {
  Q_OBJECT
 public:
  // tipo: 1 operator, 2 client, as funcoesgerais::fotopequena names them.
  explicit FotoDoNovo(int tipo);
  // The window goes: its new record with it.
  ~FotoDoNovo() override;
  FotoDoNovo(const FotoDoNovo&) = delete;
  FotoDoNovo& operator=(const FotoDoNovo&) = delete;

  int tipo() const { return tipo_; }

  // The files the photo window writes, shows and deletes for the new record
  // while it is not stored; "" when no folder of its own could be made.
  // The folder is made here; whoever asks makes sure esquece runs at the
  // program's end, which destroys no window (funcoesgerais::abrecapturafoto).
  QString pequena();
  QString grande();

  // The small photo a window shows: with guardado, the stored record's of
  // codigo; without, the new record's kept capture. "" when there is none
  // (no file, or an empty one).
  QString mostrada(const QString& codigo, bool guardado) const;

  // The new record was stored under codigo: the capture kept (what is left
  // of it) becomes its photo, over whatever lies under the code, and is
  // forgotten. The window calls it as soon as the record is stored, before
  // it tells the operator so: the program may end while that message is up,
  // and the photo must be stored with the record by then. Answers what the
  // operator is to be told after that message when a file could not be
  // written (the record stays stored); empty when all was written.
  [[nodiscard]] QString grava(const QString& codigo);

  // The new record is given up (another record shown, a new one started,
  // the window closed, the program ended): its capture goes with it.
  void esquece();

 signals:
  // The new record is stored under codigo: whatever is taken for it from
  // now on is that code's photo.
  void gravada(const QString& codigo);
  // The new record is given up: nothing more is taken for it.
  void esquecida();

 private:
  QString arquivo(const QString& nome);
  QString existente(const QString& nome) const;

  int tipo_;
  std::unique_ptr<QTemporaryDir> pasta_;
};

}  // namespace cadastro
