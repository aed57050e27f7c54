#include "core/plataformareal.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

namespace {
QMessageBox::Icon iconeQt(Icone i) {
  switch (i) {
    case Icone::Critico: return QMessageBox::Critical;
    case Icone::Pergunta: return QMessageBox::Question;
    case Icone::Exclamacao: return QMessageBox::Warning;
    case Icone::Informacao: return QMessageBox::Information;
    case Icone::Nenhum: break;
  }
  return QMessageBox::NoIcon;
}

QWidget* janelaAtiva() { return QApplication::activeWindow(); }
}  // namespace

void instalaplataformareal() {
  static PlataformaReal real;
  instalaPlataformaReal(&real);
}

void PlataformaReal::mensagem(const QString& texto, Icone icone, const QString& titulo) {
  QMessageBox caixa(iconeQt(icone), titulo, texto, QMessageBox::Ok, janelaAtiva());
  caixa.exec();
}

Resposta PlataformaReal::pergunta(const QString& texto, Botoes botoes, Icone icone, Resposta padrao,
                                  const QString& titulo) {
  QMessageBox::StandardButtons b;
  switch (botoes) {
    case Botoes::Ok: b = QMessageBox::Ok; break;
    case Botoes::OkCancelar: b = QMessageBox::Ok | QMessageBox::Cancel; break;
    case Botoes::SimNao: b = QMessageBox::Yes | QMessageBox::No; break;
    case Botoes::SimNaoCancelar: b = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel; break;
  }
  QMessageBox caixa(iconeQt(icone), titulo, texto, b, janelaAtiva());
  if (auto* b = caixa.button(QMessageBox::Yes)) b->setText(QStringLiteral("&Sim"));
  if (auto* b = caixa.button(QMessageBox::No)) b->setText(QStringLiteral("&Não"));
  if (auto* b = caixa.button(QMessageBox::Cancel)) b->setText(QStringLiteral("Cancelar"));
  switch (padrao) {
    case Resposta::Ok: caixa.setDefaultButton(QMessageBox::Ok); break;
    case Resposta::Cancelar: caixa.setDefaultButton(QMessageBox::Cancel); break;
    case Resposta::Sim: caixa.setDefaultButton(QMessageBox::Yes); break;
    case Resposta::Nao: caixa.setDefaultButton(QMessageBox::No); break;
  }
  switch (caixa.exec()) {
    case QMessageBox::Ok: return Resposta::Ok;
    case QMessageBox::Yes: return Resposta::Sim;
    case QMessageBox::No: return Resposta::Nao;
    default: return Resposta::Cancelar;
  }
}

QString PlataformaReal::entrada(const QString& texto, const QString& titulo, const QString& padrao, bool senha) {
  bool ok = false;
  const QString r =
      QInputDialog::getText(janelaAtiva(), titulo, texto, senha ? QLineEdit::Password : QLineEdit::Normal, padrao, &ok);
  return ok ? r : QString();
}

void PlataformaReal::mensagemTemporizada(const QString& texto, int segundos, const QString& titulo, Icone icone) {
  QMessageBox caixa(iconeQt(icone), titulo, texto, QMessageBox::Ok, janelaAtiva());
  if (segundos > 0) QTimer::singleShot(segundos * 1000, &caixa, &QMessageBox::accept);
  caixa.exec();
}

QString PlataformaReal::arquivoAbrir(const QString& titulo, const QString& pasta, const QString& filtro) {
  return QFileDialog::getOpenFileName(janelaAtiva(), titulo, pasta, filtro);
}

QString PlataformaReal::arquivoSalvar(const QString& titulo, const QString& caminho, const QString& filtro) {
  return QFileDialog::getSaveFileName(janelaAtiva(), titulo, caminho, filtro);
}

bool PlataformaReal::abreEndereco(const QUrl& url) {
  if (!enderecoPermitido(url)) return false;
  return QDesktopServices::openUrl(url);
}
