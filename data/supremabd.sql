-- Fingerprint templates of supremabd.mdb (a SQLite 3 file despite its name),
-- shared by the enrolment and reception windows and the companion program.

-- Schema version of this data folder, one row written by the installer and
-- raised by the upgrade steps.
CREATE TABLE IF NOT EXISTS versaoesquema (
    versao INTEGER NOT NULL
);

-- One enrolled finger per row. Serial is the row's own number, handed back
-- with the template list and mapped to UserID after a match. UserID is the
-- five-digit code of the client or operator, FingerIndex the finger 0-9,
-- Template1 the extracted template (its length is the template size),
-- Template2 an optional second template, Memo the person's name.
-- A person's finger is enrolled once.
CREATE TABLE IF NOT EXISTS fingerprints (
    Serial      INTEGER PRIMARY KEY AUTOINCREMENT,
    UserID      TEXT NOT NULL,
    FingerIndex INTEGER NOT NULL,
    Template1   BLOB NOT NULL,
    Template2   BLOB,
    Memo        TEXT
);
CREATE UNIQUE INDEX IF NOT EXISTS fingerprints_usuario_dedo ON fingerprints(UserID, FingerIndex);
