#pragma once
#include "brokers/cAgentRecord.h"
#include "data/StoreResults.h"

#include <QDate>
#include <QString>
#include <functional>

class cDatabase;

// Registration and deletion of a broker and what they carry into the properties, as steps inside the transaction
// the broker's store opens (IMMEDIATE, on the main database): a failure raises TvError, which rolls every row back.
namespace cAgentSave {

struct Outcome
{
    // Done; No when the stored broker's row is not there (never for a new broker); Changed when another computer
    // saved the broker after the record was read: nothing written.
    Store::Saved saved = Store::Saved::Done;
    qint32 number = 0;     // the broker's number (a new broker's new number)
    qint16 storedKind = 0; // the kind before this registration (0 for a new broker)
    qint16 newKind = 0;    // the kind stored now
    // The row as this save stored it, for the record shown from now on.
    cRowStamp stored = cAgentRecord::Stamp();
};

// Writes the record inside the caller's transaction on db: a new broker (editMode 1) under the highest number plus
// one, a stored one (2) over its row (nothing written when the outcome is No or Changed). A kind change of a stored
// broker is carried into the properties in the same transaction. 編集日 is now by the program clock.
Outcome WriteGyosyaRecord(cDatabase &db, const cAgentRecord &record, int editMode, int kindTab);

// Moves broker n between the role columns of its properties for the change from oldKind to newKind and notes
// every broker it displaces in メモ (dated today). Inside the caller's transaction; errors reach the caller.
void CarryGyosyaKindChange(const cDatabase &db, qint32 n, qint16 oldKind, qint16 newKind, const QDate &today);
// The change note of one displaced broker of a role (0 元付, 1 客付, 2 オーナー).
QString ChangeNote(int role, const QString &name, qint32 number, const QDate &today);

// A property's three broker roles (元付, 客付, オーナー) and its メモ, as a broker change rewrites them.
struct LinkRow
{
    qint32 bukken = 0;
    QString memo;
    qint32 ids[3] = {0, 0, 0};
    QString names[3];
};
// The properties the maintenance statement finds under where (bound by params), read whole before any is rewritten.
QList<LinkRow> ReadLinkRows(const cDatabase &db, const QString &where, const QVariantList &params);

// Broker n's number out of every property's role columns, its bank accounts and its row, inside the caller's
// transaction on db. False (nothing changed) when the broker is not there.
bool DeleteGyosyaRows(cDatabase &db, qint32 n);
// Removes B_Agent/<n> under the program folder with its contents; a number text that is not a positive whole
// number removes nothing. A symbolic link there goes as a link. True when nothing of it is left.
bool DeleteGyosyaFolder(const QString &numberText);

struct FaxSettings
{
    int officeUseMode = 0;
    QString templateName;
    int deletePassword = 1;
};
// The FAX settings of a kind tab: the office mode, the template name (by default the workbooks B_Temp ships) and
// the delete-password switch.
FaxSettings ReadFaxSettings(int kindTab);
// The FAX sheet's name of a kind tab.
QString GetFaxSheetName(int kindTab);

// The send date of a sending (mode 1 メール送信日, 2 FAX送信日) on the brokers given, in one transaction: a broker
// no longer stored is passed over; a failed write stamps none and raises. Returns the brokers stamped.
int StampSendDates(const QList<qint32> &numbers, int mode, const QString &date);

// A strict whole number of a number field ("12", " 12 "); ok false for anything else.
qint32 ParseNumber(const QString &text, bool *ok);

// Tests stop an operation at a named step ("broker-write", "broker-delete", "stamp") by raising in the hook.
void SetFaultHook(std::function<void(const QString &step)> hook);
} // namespace cAgentSave
