#pragma once
// General routines that fill or prepare a window's controls. They take the
// window and find its controls by their names, so any window with a control
// of that name can be passed.
#include <QString>

#include "core/plataforma.h"

namespace cadastro {
class FotoDoNovo;
}

class QLabel;
class QWidget;

namespace funcoesgerais {

// "COM1" to "COM9", the entries of every serial-port combo, and the serial
// devices found.
QStringList portasseriais();
// Fills comboportaserial with COM1 to COM9 and selects the stored port.
void carregaportasseriais(QWidget* form);
// Adds days, months and years to the combo arrays combodias_N, combomes_N
// and comboano_N, N from 0 to quantidade - 1.
void preenchecombosdata(QWidget* form, int quantidade);
void carregaestados(QWidget* form);      // cbestado
void carregaestadocivil(QWidget* form);  // cbestadocivil
void carregatiposveiculo(QWidget* form); // Combotipo
// Fills listaveiculos with the client's vehicles.
void carregaveiculoscliente(QWidget* form, const QString& codcliente);
void carregaveiculosclienteplaca(QWidget* form, const QString& codcliente);
// Prepares and shows the photo window for one person (tipo 1 operator, 2 client).
void abrecapturafoto(QWidget* form, int tipo, const QString& codigo, const QString& nome);
// The same from a registration window for the record it shows: a stored one
// (guardado) as above; a new one keeps its photo apart in novo until its save.
void abrecapturafoto(QWidget* form, const QString& codigo, const QString& nome, cadastro::FotoDoNovo& novo,
                     bool guardado);
// The picture of arquivo on imagem, or none when the file is not there.
void mostrafoto(QLabel* imagem, const QString& arquivo);
// A message that closes by itself after segundos, or at the first key
// typed, which goes on where it was typed (see Plataforma).
void mensagemtemporizada(const QString& texto, int segundos, const QString& titulo, Icone icone = Icone::Informacao);

}  // namespace funcoesgerais
