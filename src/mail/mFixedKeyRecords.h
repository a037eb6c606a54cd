#pragma once
#include <QHash>
#include <QString>

class cDatabase;

// The user keys of 固定キーマスタ as the fixed-key master saves, renames and deletes them.
struct cFixedKeyDraft
{
    QString AutoNo;     // empty for a new key; the new number once a new key is stored
    QString KeyName;    // 固定キー名称
    QString FixedKey;   // the bare key name, without "[[ %" and "% ]]"
    int Mode = 0;       // 0 search, 1 formula, 2 text
    QString Definition; // 固定キー定義
    // The edited row as the window read it (column, text): its save checks it is still stored so. Empty for a new
    // key.
    QHash<QString, QString> Read = {};
};

namespace mFixedKeyRecords {
// "[[ %" + name + "% ]]".
QString KeyText(const QString &name);
// The name without the characters a key name cannot hold.
QString StripForbidden(const QString &name);
// Whether the key text is taken: by another user key (letter case ignored), by a built-in key or by a column of
// B_物件 (both exactly).
bool FixedKeyExists(const cDatabase &db, const QString &keyText, const QString &autoNo);
// Replaces the old key text by the new one in every definition.
void RenameKeyInDefinitions(const cDatabase &db, const QString &oldText, const QString &newText);
// Stores the draft: the duplicate check, the row and a rename into the other definitions in one transaction, the
// messages after it. 0 when the wizard is done (stored, or the edited row is gone), -1 when it stays. stored
// says whether the row was written; draft.AutoNo and draft.Read (the row as written) change only then. An edited
// row another computer saved since draft.Read was taken is left as it is, with a message (-1).
int SaveFixedKey(cFixedKeyDraft &draft, bool *stored = nullptr);
// Asks and deletes the row; the search profile stays. True when deleted.
bool DeleteFixedKey(const QString &autoNo);
} // namespace mFixedKeyRecords
