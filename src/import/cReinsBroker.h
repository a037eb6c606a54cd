#pragma once
#include <QDateTime>
#include <QString>
#include <optional>

class cDatabase;

// The listing broker of a REINS row, found among the stored brokers or added to them.
class cReinsBroker
{
public:
    // 業者No of the broker found by one key (telephone, else fax, e-mail, name; exact match) or of the one added;
    // -1 when neither telephone nor name is given. A found broker becomes a listing broker and gets its empty
    // contact fields from the row. 業者No is 16-bit: beyond 32767 raises 6. Call it inside the run's transaction
    // so the new number stays ours until the row is stored.
    // A run that holds the write lock over many rows keeps the highest 業者No in maxNo (empty: not read yet),
    // so it is read once per transaction, and passes the clock of the row in hand in now (invalid: read it).
    static qint32 FindOrAddListingBroker(const cDatabase &db, const QString &name, const QString &tel,
                                         const QString &email, const QString &memo, const QString &fax,
                                         const QString &address, std::optional<qint32> *maxNo = nullptr,
                                         const QDateTime &now = {});

    // A structure code or short word as its full name ("4" and "ＲＣ" give "鉄筋ｺﾝｸﾘｰﾄ造"); others unchanged.
    static QString MapStructureCode(const QString &text);
    // A date text as "YYYY/MM"; the empty text stays empty.
    static QString FormatYearMonthText(const QString &text);
};
