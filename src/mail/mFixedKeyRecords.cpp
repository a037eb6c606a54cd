#include "mail/mFixedKeyRecords.h"

#include "core/Prompt.h"
#include "core/VbCompat.h"
#include "data/MainDb.h"
#include "data/cDatabase.h"
#include "data/cRowStamp.h"
#include "data/cTransaction.h"
#include "mail/cFixedKey.h"

namespace mFixedKeyRecords {
namespace {
const QString kForbidden = QStringLiteral("[]!:;/\\\"#$&%~()|`{}*<>?'^+");

// A record number as the table holds it; 0 for a text that is none.
qint64 Number(const QString &autoNo)
{
    bool ok = false;
    const qint64 n = autoNo.trimmed().toLongLong(&ok);
    return ok ? n : 0;
}

enum class Outcome { Stored, Taken, Missing, Changed };
} // namespace

QString KeyText(const QString &name)
{
    return QStringLiteral("[[ %") + name + QStringLiteral("% ]]");
}

QString StripForbidden(const QString &name)
{
    QString out;
    out.reserve(name.size());
    for (QChar c : name)
        if (!kForbidden.contains(c))
            out += c;
    return out;
}

bool FixedKeyExists(const cDatabase &db, const QString &keyText, const QString &autoNo)
{
    const QVariant found = db.Scalar(
        QStringLiteral("SELECT オートNo FROM 固定キーマスタ WHERE 固定キー=? COLLATE NOCASE ORDER BY オートNo"),
        {keyText});
    if (!found.isNull())
        return found.toString() != autoNo.trimmed();
    for (int i = 0; i <= 18; ++i)
        if (keyText == cFixedKey::BuiltInKey(i))
            return true;
    const cRecordset rs = db.OpenRecordset(QStringLiteral("SELECT * FROM B_物件 WHERE 物件番号=0"));
    for (int i = 0; i < rs.FieldCount(); ++i)
        if (keyText == KeyText(rs.FieldName(i)))
            return true;
    return false;
}

void RenameKeyInDefinitions(const cDatabase &db, const QString &oldText, const QString &newText)
{
    if (oldText.isEmpty())
        return;
    // Read in C++ rather than with LIKE, whose wildcards the brackets and percent signs of a key would be.
    QList<QPair<qint64, QString>> changed;
    {
        cRecordset rs = db.OpenRecordset(QStringLiteral("SELECT オートNo, 固定キー定義 FROM 固定キーマスタ"));
        for (; !rs.Eof(); rs.MoveNext()) {
            QString definition = rs.Text(QStringLiteral("固定キー定義"));
            if (!definition.contains(oldText))
                continue;
            definition.replace(oldText, newText);
            changed.append({rs.Field(QStringLiteral("オートNo")).toLongLong(), definition});
        }
    }
    for (const auto &row : changed)
        db.Execute(QStringLiteral("UPDATE 固定キーマスタ SET 固定キー定義=? WHERE オートNo=?"),
                   {row.second, row.first});
}

int SaveFixedKey(cFixedKeyDraft &draft, bool *stored)
{
    if (stored)
        *stored = false;
    const QString keyText = KeyText(draft.FixedKey);
    const bool editing = !draft.AutoNo.isEmpty();
    Outcome outcome = Outcome::Stored;
    qint64 number = 0;
    try {
        cDatabase db(MainDb::Acquire());
        cTransaction tx(db);
        if (FixedKeyExists(db, keyText, draft.AutoNo)) {
            outcome = Outcome::Taken;
        } else if (editing) {
            number = Number(draft.AutoNo);
            QString oldText;
            {
                cRecordset rs =
                    db.OpenRecordset(QStringLiteral("SELECT * FROM 固定キーマスタ WHERE オートNo=?"), {number});
                if (rs.Eof())
                    outcome = Outcome::Missing;
                else
                    oldText = rs.Text(QStringLiteral("固定キー"));
                // The whole row goes back: another computer's save since the read would be lost.
                for (auto it = draft.Read.cbegin(); outcome == Outcome::Stored && it != draft.Read.cend(); ++it)
                    if (rs.Text(it.key()) != it.value())
                        outcome = Outcome::Changed;
            }
            if (outcome == Outcome::Stored) {
                db.Execute(
                    QStringLiteral("UPDATE 固定キーマスタ SET 固定キー名称=?, 固定キー=?, モード=?, 固定キー定義=? "
                                   "WHERE オートNo=?"),
                    {draft.KeyName, keyText, draft.Mode, draft.Definition, number});
                if (oldText != keyText)
                    RenameKeyInDefinitions(db, Vb::Trim(oldText), keyText);
            }
        } else {
            db.Execute(QStringLiteral("INSERT INTO 固定キーマスタ (固定キー名称, 固定キー, モード, 固定キー定義) "
                                      "VALUES (?, ?, ?, ?)"),
                       {draft.KeyName, keyText, draft.Mode, draft.Definition});
            number = db.Scalar(QStringLiteral("SELECT last_insert_rowid()")).toLongLong();
        }
        if (outcome == Outcome::Stored)
            tx.Commit();
    } catch (const std::exception &) {
        Prompt::MsgBox(QStringLiteral("固定キーの生成に失敗しました。"), Mb::Critical,
                       QStringLiteral("固定キー生成失敗"));
        return -1;
    }
    switch (outcome) {
    case Outcome::Taken:
        Prompt::MsgBox(QStringLiteral("既に同じ名前の固定キーが生成されています。\r\n固定キーを変更してください。"),
                       Mb::Exclamation, QStringLiteral("固定キー重複"));
        return -1;
    case Outcome::Changed:
        Prompt::MsgBox(cRowStamp::ChangedText(QStringLiteral("この固定キー"), QStringLiteral("登録"),
                                              QStringLiteral("固定キーマスタを開き直して")),
                       Mb::OKOnly | Mb::Exclamation, QStringLiteral("固定キー編集"));
        return -1;
    case Outcome::Missing:
        Prompt::MsgBox(QStringLiteral("選択した固定キーが見つかりません。"), Mb::Critical,
                       QStringLiteral("固定キー未検出"));
        return 0;
    case Outcome::Stored:
        break;
    }
    draft.AutoNo = QString::number(number);
    draft.Read = {{QStringLiteral("固定キー名称"), draft.KeyName},
                  {QStringLiteral("固定キー"), keyText},
                  {QStringLiteral("モード"), QString::number(draft.Mode)},
                  {QStringLiteral("固定キー定義"), draft.Definition}};
    if (stored)
        *stored = true;
    const QString verb = editing ? QStringLiteral("編集") : QStringLiteral("生成");
    Prompt::MsgBox(QStringLiteral("固定キーを") + verb + QStringLiteral("しました。"), Mb::Information,
                   QStringLiteral("固定キー") + verb + QStringLiteral("完了"));
    return 0;
}

bool DeleteFixedKey(const QString &autoNo)
{
    if (autoNo.isEmpty())
        return false;
    const qint64 number = Number(autoNo);
    try {
        cDatabase db(MainDb::Acquire());
        if (db.Scalar(QStringLiteral("SELECT 1 FROM 固定キーマスタ WHERE オートNo=?"), {number}).isNull()) {
            Prompt::MsgBox(QStringLiteral("選択固定キーが見つかりません。"), Mb::Critical,
                           QStringLiteral("固定キー未検出"));
            return false;
        }
        if (Prompt::MsgBox(QStringLiteral("選択固定キーを削除します。\r\nよろしいですか？"),
                           Mb::OKCancel | Mb::Exclamation | Mb::DefaultButton2,
                           QStringLiteral("固定キー削除確認")) != Mb::OK)
            return false;
        db.Execute(QStringLiteral("DELETE FROM 固定キーマスタ WHERE オートNo=?"), {number});
        return true;
    } catch (const std::exception &) {
        Prompt::MsgBox(QStringLiteral("固定キーの削除に失敗しました。"), Mb::Critical,
                       QStringLiteral("固定キー削除失敗"));
        return false;
    }
}

} // namespace mFixedKeyRecords
