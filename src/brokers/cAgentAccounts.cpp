/*
 * Reads, stores and deletes a broker's rows of 口座番号マスタ; the broker number is bound in every
 * statement beside any row ID. Each load, save or delete opens the main database for itself. A
 * change keeps one order inside its transaction: look for the row where an ID is given, pass the
 * fault step, write, log, commit. Leaving before the commit, by return or by a raise, drops the
 * change together with its log row. The fault hook is the one state the calls share.
 */
#include "brokers/cAgentAccounts.h"

#include "data/cDatabase.h"
#include "data/cRecordset.h"
#include "data/cTransaction.h"
#include "data/mLogData.h"
#include "data/mShellTv.h"

#include <QRegularExpression>

namespace cAgentAccounts {
namespace {
// The static lives in the function and is handed out by reference, so SetFaultHook assigns the
// same object that step calls. It starts empty.
std::function<void(const QString &)> &faultHook()
{
    static std::function<void(const QString &)> hook;
    return hook;
}

// Called just before a write: a hook that raises leaves the caller with the transaction open and
// uncommitted. Without a hook nothing happens.
void step(const QString &name)
{
    if (faultHook())
        faultHook()(name);
}

cDatabase openMain()
{
    cDatabase db;
    mShellTv::OpenMainDatabase(db);
    return db;
}

// An ID text is a plain whole number; anything else names no row.
bool parseId(const QString &id, qint64 *out)
{
    // Eighteen digits at most always fit a qint64, so the conversion below cannot overflow. " 42 "
    // gives 42, while "", "-1" and "4a" are refused.
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,18}$"));
    if (!digits.match(id.trimmed()).hasMatch())
        return false;
    *out = id.trimmed().toLongLong();
    return true;
}

void writeLog(const QString &action, qint32 gyosyaNo)
{
    const QString no = QString::number(gyosyaNo);
    mLogData::WriteLog(gLoggingEnabled, action, QStringLiteral("業者マスタ"), QStringLiteral("口座番号"),
                       QStringLiteral("業者No-") + no, no);
}

Account readAccount(const cRecordset &rs)
{
    Account a;
    a.id = QString::number(rs.Value(QStringLiteral("ID")).toLongLong());
    a.gyosyaNo = rs.Value(QStringLiteral("業者No")).toInt();
    a.bankCode = rs.Text(QStringLiteral("銀行コード"));
    a.bankName = rs.Text(QStringLiteral("銀行名"));
    a.branchCode = rs.Text(QStringLiteral("支店コード"));
    a.branchName = rs.Text(QStringLiteral("支店名"));
    a.kind = qint16(rs.Value(QStringLiteral("口座種類")).toInt());
    a.accountName = rs.Text(QStringLiteral("口座名義人"));
    a.accountFuri = rs.Text(QStringLiteral("名義人フリガナ"));
    a.number = rs.Text(QStringLiteral("口座番号"));
    return a;
}

// Asks for the broker number too, so the ID of another broker's account counts as not there.
bool rowThere(const cDatabase &db, qint32 gyosyaNo, qint64 id)
{
    cRecordset rs =
        db.OpenRecordset(QStringLiteral("SELECT ID FROM 口座番号マスタ WHERE 業者No=? AND ID=?"), {gyosyaNo, id});
    return !rs.Eof();
}
} // namespace

void SetFaultHook(std::function<void(const QString &)> hook)
{
    faultHook() = std::move(hook);
}

QList<Account> LoadAccounts(qint32 gyosyaNo)
{
    QList<Account> out;
    cDatabase db = openMain();
    cRecordset rs =
        db.OpenRecordset(QStringLiteral("SELECT * FROM 口座番号マスタ WHERE 業者No=? ORDER BY ID"), {gyosyaNo});
    for (; !rs.Eof(); rs.MoveNext())
        out << readAccount(rs);
    return out;
}

bool HasBankName(const Account &account)
{
    return !account.bankName.trimmed().isEmpty();
}

bool SaveAccount(qint32 gyosyaNo, const QString &id, const Account &a, const Account *asRead, bool *changed)
{
    // The order matches both the column list of the INSERT and the SET list of the UPDATE, so a
    // change to one needs the same change in all three. Any kind other than 0 is stored as 1. The
    // number comes from the gyosyaNo argument; the id and gyosyaNo inside the account are not
    // used.
    const QVariantList values{gyosyaNo, a.bankCode,    a.bankName,   a.branchCode, a.branchName, qint16(a.kind ? 1 : 0),
                              a.number, a.accountName, a.accountFuri};
    cDatabase db = openMain();
    cTransaction trx(db);
    if (id.isEmpty()) {
        step(QStringLiteral("account-write"));
        db.Execute(QStringLiteral("INSERT INTO 口座番号マスタ (業者No, 銀行コード, 銀行名, 支店コード, 支店名, "
                                  "口座種類, 口座番号, 口座名義人, 名義人フリガナ) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   values);
    } else {
        qint64 n = 0;
        if (!parseId(id, &n) || !rowThere(db, gyosyaNo, n))
            return false;
        // The row is read again inside the transaction and compared with asRead in every member,
        // id included. changed is only ever set to true here, so the caller must start it at false
        // to tell this case from a missing row.
        if (asRead) {
            cRecordset stored =
                db.OpenRecordset(QStringLiteral("SELECT * FROM 口座番号マスタ WHERE 業者No=? AND ID=?"), {gyosyaNo, n});
            if (!(readAccount(stored) == *asRead)) {
                if (changed)
                    *changed = true;
                return false;
            }
        }
        step(QStringLiteral("account-write"));
        db.Execute(QStringLiteral("UPDATE 口座番号マスタ SET 業者No=?, 銀行コード=?, 銀行名=?, 支店コード=?, "
                                  "支店名=?, 口座種類=?, 口座番号=?, 口座名義人=?, 名義人フリガナ=? "
                                  "WHERE 業者No=? AND ID=?"),
                   values + QVariantList{gyosyaNo, n});
    }
    // Inside the transaction: the row is written after the commit, and not at all on a rollback.
    writeLog(QStringLiteral("口座情報追加"), gyosyaNo);
    trx.Commit();
    return true;
}

bool DeleteAccount(qint32 gyosyaNo, const QString &id)
{
    qint64 n = 0;
    // A text that is no ID is refused before a database is opened.
    if (!parseId(id, &n))
        return false;
    cDatabase db = openMain();
    cTransaction trx(db);
    if (!rowThere(db, gyosyaNo, n))
        return false;
    step(QStringLiteral("account-delete"));
    db.Execute(QStringLiteral("DELETE FROM 口座番号マスタ WHERE 業者No=? AND ID=?"), {gyosyaNo, n});
    writeLog(QStringLiteral("口座情報削除"), gyosyaNo);
    trx.Commit();
    return true;
}
} // namespace cAgentAccounts
