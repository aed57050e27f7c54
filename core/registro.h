#pragma once
// Settings of the system, in an INI file in place of the old registry keys,
// kept in the encoding it has (UTF-8 when valid, else Windows-1252) with its
// comments and every line not changed.
// Every read sees what another window or program wrote a moment ago: the
// parsed file is reused while the file itself is unchanged and was last
// modified long enough before that a later change shows as other times (2
// seconds on volumes that keep whole seconds and on network volumes, a
// tenth of a second on the others); a file changed more recently is read again at every read (its
// parse reused while its bytes are the same), and every write drops it.
// Value names match without regard to case.
#include <QString>
#include <QVariant>

namespace funcoesregistro {

// The settings file: $PARVELA_SETTINGS, else TolvanePV/TolvanePV.ini in the
// user's configuration folder.
QString arquivoconfiguracoes();

// Key paths are the old registry paths ("Software\TolvanePV\opcoes"); one
// leading backslash is ignored. Answers whether the value reached the file; a
// refused write leaves no trace, now or later. Texts of any length read back
// whole.
bool gravavalorregistro(const QString& chave, const QString& nome, const QVariant& valor);
// Why a write did not reach the file, naming it; a file that is not a
// settings file at all is read as empty and never written over.
QString textofalhagravacao();
// An invalid QVariant when the value is absent.
QVariant levalorregistro(const QString& chave, const QString& nome);
bool existechaveregistro(const QString& chave);
void criacaminhoregistro(const QString& chave);

bool gravatextopadrao(const QString& nome, const QString& texto);
QString letextopadrao(const QString& nome);
bool gravaopcao(const QString& nome, bool valor);
bool leopcao(const QString& nome);
// The signed-in operator's code, stored scrambled for what reads the
// settings outside the program. Any program on the computer may write it, so
// the program itself takes the signed-in operator from sessao() only.
bool gravaoperadoratual(const QString& codigo);
QString leoperadoratual();

// Conversion of a stored value to a Boolean: True/False in any case, or a
// number other than 0. Any other text reads False.
bool paraBooleano(const QVariant& valor);

}  // namespace funcoesregistro
