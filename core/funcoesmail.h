#pragma once
// Mail with attached files, handed silently to the computer's mail program:
// the message is built here (MIME, attachments in base64) and given to the
// system's `sendmail -t -i`, which reads the recipients from the headers.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace funcoesmail {

// Result codes of a send, as the mail programs have always answered them.
enum : int {
  EMAIL_ENVIADO = 0,
  EMAIL_FALHA = 2,                   // the mail program refused or failed
  EMAIL_ANEXO_NAO_ENCONTRADO = 11,
  EMAIL_ANEXO_ILEGIVEL = 12,
  EMAIL_DESTINATARIO_DESCONHECIDO = 14,
  EMAIL_SEM_PROGRAMA = 48,           // no mail program on this computer
};

// Lists are single texts with the items separated by one character.
// The number of items: 0 for the empty list; a separator at the very end
// does not start a further item.
int contaitenslista(const QString& lista, QChar separador);
// The first item without its surrounding blanks; the list keeps the rest
// (not trimmed), or becomes empty when there was no separator.
QString retiraprimeiroitem(QString& lista, QChar separador);
// Fills every element of vetor, in order, with the successive items of the
// list; elements beyond the last item receive the empty text.
void dividelista(QStringList& vetor, QString lista, QChar separador);

// Sends a message to the ";"-separated To, Cc and Bcc lists with the
// ";"-separated attachment files (full paths). Answers EMAIL_ENVIADO when the
// mail program accepted it, another code of the list above when it did not,
// EMAIL_SEM_PROGRAMA without a message when there is no mail program, and
// nothing after any other failure (lists without a single recipient), which
// is shown to the operator.
std::optional<int> enviaemail(const QString& assunto, const QString& para, const QString& copia,
                              const QString& copiaoculta, const QString& anexos, const QString& mensagem);

// What the operator is told when a send answered that code.
QString textoerro(int codigo);

// The mail program: the one set by defineprogramaenvio, else `sendmail` found
// in the program path or in /usr/sbin, /usr/lib, /sbin; empty when none.
QString programaenvio();
// Points the sends at another program (tests use a stand-in); the empty
// text goes back to the system's.
void defineprogramaenvio(const QString& caminho);

}  // namespace funcoesmail
