/*
 * Window helpers that find child controls of a form by object name and fill them: serial-port,
 * date, state, marital-status and vehicle-type combos, a client's vehicle tree, and photo labels.
 * The lists come from the windowless routines in gerais and from the settings, and each helper
 * returns without effect when the form or the named control is absent. The photo capture window is
 * given the person's photo paths: the fixed ones under the data folder for a saved record, or
 * those of a new record that is dropped when the program ends.
 */
#include "core/geraisjanelas.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QTreeWidget>

#include "core/banco.h"
#include "core/consultas.h"
#include "core/datas.h"
#include "core/dispositivosseriais.h"
#include "core/encerramento.h"
#include "core/fotodonovo.h"
#include "core/gerais.h"
#include "core/janelas.h"
#include "core/placa.h"
#include "core/plataforma.h"
#include "core/registro.h"

namespace funcoesgerais {

namespace {
// A null form gives null. findChild also searches nested children, so a control inside a group box
// is found too.
template <class T>
T* controle(QWidget* form, const QString& nome) {
  return form ? form->findChild<T*>(nome) : nullptr;
}

// The tree is cleared first. Each item is created with the tree as parent, so the tree owns it.
// With the plate, the columns are code, shown plate, description and stored plate; without it,
// they are code, description (or a placeholder when empty) and plate.
void preencheVeiculos(QWidget* form, const QString& codcliente, bool comPlaca) {
  auto* lista = controle<QTreeWidget>(form, QStringLiteral("listaveiculos"));
  if (!lista) return;
  lista->clear();
  for (const VeiculoDoCliente& v : veiculosdocliente(codcliente)) {
    auto* item = new QTreeWidgetItem(lista);
    item->setText(0, v.codigo);
    if (comPlaca) {
      item->setText(1, placa::mostra(v.placa));
      item->setText(2, v.descricao);
      item->setText(3, v.placa);
    } else {
      item->setText(1, v.descricao.isEmpty() ? QStringLiteral("Veículo SEM descrição") : v.descricao);
      item->setText(2, v.placa);
    }
  }
}

void mostraFoto(QLabel* imagem, const QString& arquivo) {
  if (!imagem) return;
  // A missing or empty file clears the label, so the previous person's photo is never left
  // showing.
  if (arquivoexiste(arquivo)) imagem->setPixmap(QPixmap(arquivo));
  else imagem->clear();
}
}  // namespace

// COM1 through COM9 always come first, followed by whatever dispositivosseriais::lista reports.
QStringList portasseriais() {
  QStringList p;
  for (int i = 1; i <= 9; ++i) p << QStringLiteral("COM%1").arg(i);
  // COM1-COM9 are Windows' names; elsewhere the board is one of the devices found.
  return p + dispositivosseriais::lista();
}

void carregaportasseriais(QWidget* form) {
  auto* combo = controle<QComboBox>(form, QStringLiteral("comboportaserial"));
  if (!combo) return;
  combo->clear();
  combo->addItems(portasseriais());
  // Index 0 is selected before the saved port is looked up, so the combo has a selection even when
  // nothing is saved.
  combo->setCurrentIndex(0);
  const QString porta = funcoesregistro::letextopadrao(QStringLiteral("portacom"));
  if (!porta.isEmpty()) {
    // Qt::MatchFixedString ignores case, so a saved "com3" selects "COM3". A saved name that does
    // not match and is neither handled below nor a path leaves COM1 selected.
    const int i = combo->findText(porta.trimmed(), Qt::MatchFixedString);
    if (i >= 0) {
      combo->setCurrentIndex(i);
    } else if (combo->isEditable()) {
      combo->setEditText(porta);
    } else if (porta.trimmed().startsWith(QLatin1Char('/'))) {
      // A device chosen earlier and unplugged now stays the chosen one, so
      // that the program never falls back on another port by itself.
      combo->addItem(porta.trimmed());
      combo->setCurrentIndex(combo->count() - 1);
    }
  }
}

// Controls are named with the suffix _0 through _(quantidade-1). Days are written "01".."31",
// months come from retornanomemes 10..21, and years run from 2005 to two years after the current
// one.
void preenchecombosdata(QWidget* form, int quantidade) {
  const int anoFinal = datas::hoje().year() + 2;
  for (int i = 0; i < quantidade; ++i) {
    if (auto* c = controle<QComboBox>(form, QStringLiteral("combodias_%1").arg(i)))
      for (int d = 1; d <= 31; ++d) c->addItem(QStringLiteral("%1").arg(d, 2, 10, QLatin1Char('0')));
    if (auto* c = controle<QComboBox>(form, QStringLiteral("combomes_%1").arg(i)))
      for (int m = 10; m <= 21; ++m) c->addItem(retornanomemes(m));
    if (auto* c = controle<QComboBox>(form, QStringLiteral("comboano_%1").arg(i)))
      for (int a = 2005; a <= anoFinal; ++a) c->addItem(QString::number(a));
  }
}

void carregaestados(QWidget* form) {
  if (auto* c = controle<QComboBox>(form, QStringLiteral("cbestado"))) {
    c->addItems(estados());
    // "RJ - Rio de Janeiro" is preselected when it is in the list.
    const int i = c->findText(QStringLiteral("RJ - Rio de Janeiro"));
    if (i >= 0) c->setCurrentIndex(i);
  }
}

void carregaestadocivil(QWidget* form) {
  if (auto* c = controle<QComboBox>(form, QStringLiteral("cbestadocivil"))) c->addItems(estadoscivis());
}

void carregatiposveiculo(QWidget* form) {
  if (auto* c = controle<QComboBox>(form, QStringLiteral("Combotipo"))) {
    c->clear();
    c->addItems(tiposveiculo());
    c->setCurrentIndex(0);
  }
}

void carregaveiculoscliente(QWidget* form, const QString& codcliente) { preencheVeiculos(form, codcliente, false); }

void carregaveiculosclienteplaca(QWidget* form, const QString& codcliente) { preencheVeiculos(form, codcliente, true); }

namespace {

void abrejanelafoto(const FotoPessoa& pessoa) {
  // If the window is not a JanelaCapturaFoto, the operator is told the feature is unavailable.
  // Otherwise the window is shown before preparafoto receives the person.
  QWidget* janela = janelas::janela<JanelaCapturaFoto>();
  auto* foto = qobject_cast<JanelaCapturaFoto*>(janela);
  if (!foto) {
    plataforma().mensagem(textoindisponivel(), Icone::Informacao);
    return;
  }
  janelas::mostra(janela);
  foto->preparafoto(pessoa);
}

}  // namespace

void abrecapturafoto(QWidget* form, int tipo, const QString& codigo, const QString& nome) {
  // The paths are the fixed ones from fotopequena and fotogrande, and no new record is attached
  // (null).
  abrejanelafoto({tipo, codigo, nome, form ? form->objectName() : QString(), fotopequena(tipo, codigo),
                  fotogrande(tipo, codigo), nullptr});
}

void abrecapturafoto(QWidget* form, const QString& codigo, const QString& nome, cadastro::FotoDoNovo& novo,
                     bool guardado) {
  // A saved record goes through the fixed paths under its tipo.
  if (guardado) {
    abrecapturafoto(form, novo.tipo(), codigo, nome);
    return;
  }
  // The capture's folder is made now. The program's end destroys no window,
  // so the new record is given up then as it would be by its window.
  static const char* const kEncerra = "parvela_esquecenoencerramento";
  // The dynamic property makes the shutdown handler register only once per FotoDoNovo, however
  // often the capture window is opened for it.
  if (!novo.property(kEncerra).toBool()) {
    novo.setProperty(kEncerra, true);
    encerramento::aoencerrar(&novo, [&novo]() { novo.esquece(); });
  }
  abrejanelafoto(
      {novo.tipo(), codigo, nome, form ? form->objectName() : QString(), novo.pequena(), novo.grande(), &novo});
}

void mostrafoto(QLabel* imagem, const QString& arquivo) { mostraFoto(imagem, arquivo); }

// Forwards the call to the platform unchanged.
void mensagemtemporizada(const QString& texto, int segundos, const QString& titulo, Icone icone) {
  plataforma().mensagemTemporizada(texto, segundos, titulo, icone);
}

}  // namespace funcoesgerais
