#pragma once
// Another program that takes a database file to itself, reads included, until
// it lets it go: its own connection in exclusive locking mode, and a write.
#include <QString>
#include <sqlite3.h>

class OutroPrograma {
 public:
  explicit OutroPrograma(const QString& arquivo) {
    tomou_ = sqlite3_open(arquivo.toUtf8().constData(), &h_) == SQLITE_OK;
    for (const char* sql :
         {"PRAGMA locking_mode=EXCLUSIVE", "BEGIN IMMEDIATE", "UPDATE versaoesquema SET versao = versao", "COMMIT"})
      tomou_ = tomou_ && sqlite3_exec(h_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
  }
  ~OutroPrograma() { solta(); }
  OutroPrograma(const OutroPrograma&) = delete;
  OutroPrograma& operator=(const OutroPrograma&) = delete;
  bool tomou() const { return tomou_; }
  void solta() {
    if (h_) sqlite3_close(h_);
    h_ = nullptr;
  }

 private:
  sqlite3* h_ = nullptr;
  bool tomou_ = false;
};
