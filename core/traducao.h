#pragma once
// Qt's own dialogs and standard buttons (OK/Cancel, the print and file
// dialogs) speak Portuguese whatever the machine's language is.
class QCoreApplication;

namespace traducao {

// Installs Qt's Brazilian Portuguese catalogue on the application, once.
// False when the catalogue is not on this machine: the dialogs then stay in
// English, which is no reason to stop the program.
bool carrega(QCoreApplication& app);

}  // namespace traducao
