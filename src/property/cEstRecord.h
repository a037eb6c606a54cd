#pragma once
#include <QString>
#include <QVariant>
#include <functional>

class cDatabase;
class cEstFormState;
class cRecordset;
class cRowStamp;
namespace RecordFields {
class cStoredRow;
}

// The record side of the property master fEstMastEx: moves one property between its B_物件 row (with four
// road-contact rows, four other-cost rows, three broker blocks and the image-slot state) and the form state.
//
// A field whose state is as the last read left it writes back the value it was read from, so a read followed by a
// save without an edit keeps every stored value the save does not itself recompute (編集日, 物件情報更新, the
// derived line and station numbers, 西暦築年月 and 間取番号 follow from what is written).
class cEstRecord
{
public:
    explicit cEstRecord(cEstFormState &form);

    // Fills the form from the current row of rswk (a B_物件 query joined with the three broker queries). 0 read,
    // -1 when an error stopped it (shown).
    qint16 Database_Read(cRecordset &rswk);
    // The same from a row kept once its statement was closed.
    qint16 Database_Read(const RecordFields::cStoredRow &row);
    // Writes the form into a new row (blnAddNew) or the current row of rsBukken, with the side rows and the
    // brokers, under a savepoint of the caller's transaction that is rolled back on failure. intSyubetuChange:
    // 0 no kind change, 1 within a kind group, 2 across the groups. 0 stored, -1 failed (shown).
    // scratch writes the duplicate check's row: the side rows go to the TEMP tables 重複チェック接道 and
    // 重複チェック諸費用 (which the caller prepares), brokers are only looked up and no building is stamped, so the
    // stored property, its side rows and 業者マスタ keep their content; an empty number box writes number 0.
    qint16 Database_Write(cRecordset &rsBukken, bool blnAddNew, qint16 intSyubetuChange, bool scratch = false);

    // Whether the property's stored rows are still those the form's last read found: its row (row, read inside
    // the save's transaction) and the side rows the read took. A form that read nothing finds them unchanged.
    static bool StoredAsRead(const cEstFormState &form, const cDatabase &db, qint32 bukkenNo, const cRecordset &row);
    // The property's rows as they are stored now, as a read would keep them (inside the save's transaction, once
    // everything is written).
    static cRowStamp StoredRows(const cEstFormState &form, const cDatabase &db, qint32 bukkenNo);

    // The publication flags the save writes into the property's image rows: a slot whose flags the user left as
    // read (origin) takes what its row holds now, so another computer's change of it stands; changed slots keep
    // the window's flags. False when a slot the user changed was changed by another computer too since the read
    // (its row holds neither the origin nor the window's flags): the save must be refused, not win without a word.
    static bool KeepStoredPublication(const cDatabase &db, qint32 bukkenNo, const QList<bool> &originHp,
                                      const QList<qint32> &originMember, QList<bool> &hp, QList<qint32> &member);

    // A new 物件番号 from the counter row of 共通定義マスタ, committed at once; -1 when none could be taken
    // (an empty table is reported, other failures are not).
    static qint32 GetNewBukkenNo();

    // 沿線番号 of a line display number, 駅番号 of a station display number on it, the station's area number;
    // -1 outside the railway table.
    static qint32 GetTrainNo(qint32 lineDispNo);
    static qint32 GetStationNo(qint32 lineDispNo, qint32 stationDispNo);
    static qint32 GetAreaNo(qint32 &lngTdispNo, qint32 &lngSdispNo);

    // The 業者No of the broker with this name and phone (rows numbered 0 never match), registered or updated
    // unless lookUpOnly; kind 0 listing broker, 1 buyer-side broker, 3 owner. 0 for an all-empty block or, with
    // lookUpOnly, for a broker not found. kindBits receives the row's 業者種別 when a row matched. A new broker is
    // numbered the highest 業者No plus one (1 in an empty table) under the write lock. A database failure gives 0
    // with lookUpOnly and raises otherwise, so that a save fails instead of dropping the broker.
    static qint32 RegisterAgent(qint16 kind, const QString &name, const QString &tel, const QString &fax,
                                const QString &email, const QString &mobile, bool lookUpOnly, qint32 &kindBits);
    // The stored URL of the broker with this name and phone; "" when none, when both are empty or on failure.
    static QString GetAgentUrl(qint16 kind, const QString &name, const QString &tel);

    // "H17/04" -> "2005/04" (S 1925, H 1988, anything else 2018); "" for ""; a year that is no number raises 13.
    static QString EraToWesternYearMonth(const QString &era);
    // Whether 画像マスタ holds the slot's row of the property; false on any error.
    static bool ImageRecordExists(const cDatabase &db, int slot, qint32 bukkenNo);

    // The value rule of the field tables: plain decimal, up to 15 significant digits.
    static QString ShownAsNumber(double v);
    // Reading rules 1-7: the text a field shows for a stored value.
    static QString ReadRule(int rule, const QVariant &stored);
    // Writing rules 10-13, 15 and 16: the value stored for a field's text.
    static QVariant WriteRule(int rule, const QString &text);
    // An amount typed with separators ("1,980.5") as the number it stands for; another text by its number.
    static double AmountOf(const QString &text);

private:
    qint16 Read(const std::function<RecordFields::cStoredRow()> &take);
    struct Reader;
    struct Writer;
    cEstFormState &f;
};
