#pragma once
#include <QList>
#include <QString>
#include <functional>

// The bank accounts of a broker (口座番号マスタ). Each change is one row written with its log row in one
// transaction: a failure raises TvError, leaves the table as it was and logs nothing.
namespace cAgentAccounts {

struct Account
{
    QString id; // the row's ID as text; empty for an account not stored yet
    qint32 gyosyaNo = 0;
    QString bankCode;
    QString bankName;
    QString branchCode;
    QString branchName;
    qint16 kind = 0; // 0 普通, otherwise 当座
    QString accountName;
    QString accountFuri;
    QString number;
    bool operator==(const Account &) const = default;
};

// The broker's accounts in ID order; null texts read as "", null numbers as 0.
QList<Account> LoadAccounts(qint32 gyosyaNo);

// Whether 銀行名 holds more than blanks (the one required field).
bool HasBankName(const Account &account);

// Stores the account for the broker: a new row when id is empty, else over the broker's row of that ID.
// False (nothing written, nothing logged) when that row is not there. With asRead, a row that is no longer the one
// read (another computer saved it since) is left as it is: false, with changed set.
bool SaveAccount(qint32 gyosyaNo, const QString &id, const Account &account, const Account *asRead = nullptr,
                 bool *changed = nullptr);
// Deletes the broker's row of that ID; false (nothing changed) when it is not there.
bool DeleteAccount(qint32 gyosyaNo, const QString &id);

// Tests stop a change at a named step ("account-write", "account-delete") by raising in the hook.
void SetFaultHook(std::function<void(const QString &step)> hook);
} // namespace cAgentAccounts
