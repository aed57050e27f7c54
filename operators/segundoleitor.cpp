// The operator window's second fingerprint reader: the enrolment and the
// index of templates beside the data folder. Part of Frmcadastrooperadores.
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTreeWidget>

#include "core/protegido.h"
#include "core/gerais.h"
#include "core/plataforma.h"
#include "operators/frmcadastrooperadores.h"
#include "operators/operadores.h"

// Creates the reader and a fresh index, then fills the list and the index from disk.
// capturarimpressaonitgen calls this when either is missing.
void Frmcadastrooperadores::inicialeitornitgen() {
  leitornitgen_ = nitgen::crialeitor();
  buscanitgen_ = std::make_unique<nitgen::Indice>();
  carregarbancodeimpressao();
}

// Clears the list and the index before reading, so a failed read leaves both empty. indicelido_ is
// cleared only when an existing file fails to load.
void Frmcadastrooperadores::carregarbancodeimpressao() {
  if (!buscanitgen_) buscanitgen_ = std::make_unique<nitgen::Indice>();
  ListSearchDB->clear();
  buscanitgen_->limpa();
  indicelido_ = true;
  // A missing index file counts as read: the empty index may later be saved.
  if (!funcoesgerais::arquivoexiste(nitgen::arquivoindice())) return;
  if (buscanitgen_->carrega(nitgen::arquivoindice()) != 0) {
    indicelido_ = false;
    plataforma().mensagem(
        buscanitgen_->textoerro() + QStringLiteral(" [") + QString::number(buscanitgen_->codigoerro()) + QStringLiteral("]"),
        Icone::Nenhum, QStringLiteral("Error"));
    return;
  }
  ListSearchDB->clear();
  // Without its side file the list is rebuilt from the index itself.
  const QList<nitgen::Entrada> entradas = QFile::exists(nitgen::arquivolateral()) ? nitgen::lelateral()
                                                                                  : buscanitgen_->entradas();
  // The columns are id, finger and sample as text. The lookups below read column 0 back as the id.
  for (const nitgen::Entrada& e : entradas) {
    auto* item = new QTreeWidgetItem(ListSearchDB);
    item->setText(0, QString::number(e.id));
    item->setText(1, QString::number(e.dedo));
    item->setText(2, QString::number(e.amostra));
  }
}

// Writes the index, then the side file rebuilt from the list rows, so the list must mirror the
// index. Each failure shows its message and skips the later steps.
void Frmcadastrooperadores::salvaimpressaoemarquivo() {
  if (!buscanitgen_) return;
  if (!indicelido_) {
    // The file holds templates that could not be read: an empty index must not replace them.
    plataforma().mensagem(QStringLiteral("O banco de impressões digitais não pôde ser lido [%1]")
                              .arg(nitgen::kArquivoIlegivel),
                          Icone::Nenhum, QStringLiteral("Error"));
    return;
  }
  if (buscanitgen_->salva(nitgen::arquivoindice()) != 0) {
    plataforma().mensagem(
        buscanitgen_->textoerro() + QStringLiteral(" [") + QString::number(buscanitgen_->codigoerro()) + QStringLiteral("]"),
        Icone::Nenhum, QStringLiteral("Error"));
    return;
  }
  QList<nitgen::Entrada> entradas;
  for (int i = 0; i < ListSearchDB->topLevelItemCount(); ++i) {
    const QTreeWidgetItem* it = ListSearchDB->topLevelItem(i);
    // Each text column goes back through toLongLong; text that is not a number becomes 0.
    entradas.append({it->text(0).toLongLong(), it->text(1).toLongLong(), it->text(2).toLongLong()});
  }
  if (!nitgen::gravalateral(entradas)) {
    plataforma().mensagem(QStringLiteral("Não foi possível gravar o arquivo ") + nitgen::arquivolateral(),
                          Icone::Critico);
    return;
  }
  plataforma().mensagem(QStringLiteral("Banco de dados de impressões digitais atualizado com sucesso!!!"),
                        Icone::Informacao, QString());
}

// The comparison is numeric: "0900012" matches a row showing 900012, and an id that is not a
// number compares as 0.
bool Frmcadastrooperadores::verificaseexisteimpressao(const QString& id) {
  const qint64 valor = id.toLongLong();
  for (int i = 0; i < ListSearchDB->topLevelItemCount(); ++i) {
    if (ListSearchDB->topLevelItem(i)->text(0).toLongLong() == valor) return true;
  }
  return false;
}

// Removes every row of the id from both the list and the index, then saves once.
void Frmcadastrooperadores::excluirimpressao(const QString& id) {
  if (!buscanitgen_) inicialeitornitgen();
  const qint64 valor = id.toLongLong();
  for (;;) {
    QTreeWidgetItem* achado = nullptr;
    // The search starts over after each delete, since deleting an item shifts the positions of the
    // rest.
    for (int i = 0; i < ListSearchDB->topLevelItemCount() && !achado; ++i) {
      if (ListSearchDB->topLevelItem(i)->text(0).toLongLong() == valor) achado = ListSearchDB->topLevelItem(i);
    }
    if (!achado) break;
    buscanitgen_->remove(achado->text(0).toLongLong(), achado->text(1).toLongLong(), achado->text(2).toLongLong());
    delete achado;
  }
  // When the index was not read, this only shows the error and writes nothing.
  salvaimpressaoemarquivo();
}

void Frmcadastrooperadores::capturarimpressaonitgen(const QString& id) {
  protegido([this, id]() {
    // One finger at a time: a press while the reader waits starts nothing.
    if (leitornitgen_ && leitornitgen_->aguardando()) return;
    if (!leitornitgen_ || !buscanitgen_) inicialeitornitgen();
    else if (!indicelido_) carregarbancodeimpressao();  // the file may be readable now
    // An enrolment would end by writing the index over a file it could not read.
    if (!indicelido_) return;
    bool numerico = false;
    // This only checks that id parses; the value is converted again where it is used.
    id.toLongLong(&numerico);
    if (!numerico) {
      plataforma().mensagem(QStringLiteral("O código deve ser númerico "), Icone::Exclamacao, QString());
      return;
    }
    if (verificaseexisteimpressao(id)) {
      if (plataforma().pergunta(QStringLiteral("Já existe impressão cadastrada com este código, deseja apaga-la ?"),
                                Botoes::SimNao, Icone::Pergunta, Resposta::Sim, QString()) != Resposta::Sim) {
        plataforma().mensagem(QStringLiteral("Captura de impressão cancelada!"), Icone::Exclamacao, QString());
        return;
      }
      // The old entries are removed and saved before the new capture begins.
      excluirimpressao(id);
    }
    leitornitgen_->definemensagemcancelar(QStringLiteral("Deseja realmente cancelar a captura de impressão?"));
    // The finger is the operator's shown now, whatever the window shows when it comes.
    const QString operador = codigomostrado();
    const QString dedo = txtqualdedo->text();
    const int codigo = leitornitgen_->abre(nitgen::kDispositivo);
    // A nonzero open result goes straight to fiminscricaonitgen, which reports it and closes the
    // device.
    if (codigo != 0) return fiminscricaonitgen(id, codigo, QByteArray(), operador, dedo);
    // The finger is awaited apart: the counter goes on while the reader waits.
    const QPointer<Frmcadastrooperadores> janela(this);
    leitornitgen_->iniciainscricao([janela, id, operador, dedo](int codigo, const QByteArray& modelo) {
      if (janela) janela->fiminscricaonitgen(id, codigo, modelo, operador, dedo);
    });
  });
}

// operador and dedo are the ones captured when enrolment began, not the ones shown now.
void Frmcadastrooperadores::fiminscricaonitgen(const QString& id, int codigo, const QByteArray& modelo,
                                               const QString& operador, const QString& dedo) {
  protegido([this, id, codigo, modelo, operador, dedo]() {
    // Any nonzero result shows a message and closes the device; nothing is added.
    if (codigo != 0) {
      if (codigo == nitgen::kNaoConectado)
        plataforma().mensagem(QStringLiteral("Sensor Nitgen não conectado!"), Icone::Informacao, QString());
      else if (codigo == nitgen::kCancelado)
        plataforma().mensagem(QStringLiteral("Captura Cancelada!"), Icone::Informacao, QString());
      else
        plataforma().mensagem(leitornitgen_->textoerro(codigo) + QStringLiteral(" [") + QString::number(codigo) +
                                  QStringLiteral("]"),
                              Icone::Nenhum);
      leitornitgen_->fecha(nitgen::kDispositivo);
      return;
    }
    leitornitgen_->fecha(nitgen::kDispositivo);
    const qint64 valor = id.toLongLong();
    QList<nitgen::Entrada> novas;
    // adiciona fills novas with the entries it stored. They reach the list only on 0, so the list
    // matches the index before saving.
    const int resultado = buscanitgen_->adiciona(modelo, valor, &novas);
    if (resultado == 0) {
      for (const nitgen::Entrada& e : novas) {
        auto* item = new QTreeWidgetItem(ListSearchDB);
        item->setText(0, QString::number(e.id));
        item->setText(1, QString::number(e.dedo));
        item->setText(2, QString::number(e.amostra));
      }
      funcoescadastrooperadores::atualizaimpressaooperador(operador, true, dedo);
      // The record was updated for the captured operator; the radio button is ticked only if the
      // window still shows him.
      if (operador == codigomostrado()) optimpressaosim->setChecked(true);
      salvaimpressaoemarquivo();
    } else if (resultado == nitgen::kJaCadastrado) {
      plataforma().mensagem(QStringLiteral("Já havia impressão cadastrada com o código: ") + id +
                                QStringLiteral(".Tente remove-la!"),
                            Icone::Informacao, QStringLiteral("Captura não realizada!"));
    } else {
      plataforma().mensagem(buscanitgen_->textoerro() + QStringLiteral(" [") + QString::number(resultado) +
                                QStringLiteral("]"),
                            Icone::Nenhum);
    }
  });
}
