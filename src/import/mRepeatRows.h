#pragma once
#include <QList>
#include <QString>
#include <QStringList>

class cDatabase;
struct IncomingRecord;

// The rows of the duplicate view: the incoming record beside one stored candidate, paired by row name. The view
// is 1 (properties) or 3 (brokers); a property's rows 5-14 follow a kind letter (k m t z i).
namespace mRepeatRows {
inline constexpr int kPropertyView = 1;
inline constexpr int kBrokerView = 3;
inline constexpr int kPropertyRows = 15;
inline constexpr int kBrokerRows = 8;

// The separator after every caption: a blank, the full-width colon, a blank.
QString CaptionSuffix();

// The names of the comparison rows: 15 for a property, 8 for a broker. Rows 5-14 of a letter that is none of the
// five stay empty.
QStringList IncomingNames(int view, const QString &letter);
QStringList StoredNames(int view, const QString &letter);
// The incoming record's texts for those rows (the address in half-width form).
QStringList IncomingValues(const IncomingRecord &record, int view, const QString &letter);

// A row name carried over to the other grid.
QString ToStoredName(const QString &incoming, int view);
QString ToIncomingName(const QString &stored, int view);
// Whether a stored value bears the match mark: the incoming value is not empty and both read the same once
// blanks at either end are gone, "％" is "%" and the digit-group commas of numbers are dropped.
bool Matches(const QString &incoming, const QString &stored);

// The kind letter of a property kind 0-4; "" for any other.
QString KindLetter(int kind);
// The kind panel's caption of a kind 0-4; "" for any other.
QString KindCaption(int kind);
// "###,##0".
QString GroupDigits(qint64 value);

struct Row
{
    QString name; // the caption without the separator
    QString value;
    bool hidden = false;
};

// One stored record as the view shows it: the fixed rows, then one row for every further field.
struct StoredRecord
{
    bool found = false;
    QString shownNumber; // 物件番号 as a plain number, the stored 業者No text, or the number asked for when none
    int kind = -1;       // a property's 種別
    QList<Row> rows;
};

// The settings the property display reads.
struct DisplaySettings
{
    QString trainName;
    QString stationName;
    int walkMode = 0;
    int dispMode = 0;
    int bCodeMode = 0;
};

// The stored property of the number through the property list query lst0, its captions following its own kind.
// A number no property has gives found false and no rows.
StoredRecord ReadStoredProperty(const cDatabase &db, const QString &lst0, const QString &number,
                                const DisplaySettings &settings);
// The stored broker of the number in 業者マスタ.
StoredRecord ReadStoredBroker(const cDatabase &db, const QString &number);

// The leading decimal number of a text as text; "0" when there is none.
QString LeadingNumberText(const QString &text);
} // namespace mRepeatRows
