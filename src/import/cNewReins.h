#pragma once
#include "import/cLineNotice.h"

#include <QList>
#include <QString>
#include <QStringList>

// One new REINS CSV export read into memory, record by record, with the code converters of that layout.
// An object serves one file: the sold-records mark is only ever set.
class cNewReins
{
public:
    // True when the file holds sold records (its header's 8th field is 成約年月日).
    bool SaledData() const { return m_saled; }
    // The last record index (0 both for one record and for none). Counts are 32-bit, so files past 32,767
    // records read whole.
    qint32 SplitCount() const { return m_slots - 1; }
    // A field of a record; "" outside the records or fields.
    QString GetSplitData(qint32 row, qint32 col) const;
    // The same field as a view into the stored record, valid while this object is and reads no other file.
    QStringView Field(qint32 row, qint32 col) const;
    // Reads the file; true when at least one record was stored. A failure shows its own message.
    bool ReinsDataRead(const QString &strFilePath);
    // What the last read skipped or cut, shown to the user after it.
    const cLineNotice &Notice() const { return m_notice; }

    // Code converters. A code 0 gives "", an unknown code "不明", unless noted.
    // enmSoft: 2 sale words, 1 rental words. blnShortName: the short word.
    static QString FunBukkenSyubetu(short intValue, short enmSoft);
    static QString FunBukkenType(short intSyubetu, short intValue, short enmSoft);
    // The kind is a text read as a strict number (13 when it is not one).
    static QString FunNowCondition(const QString &intSyubetu, short intValue);
    // The kind is compared as text: "1", "2" and "4" are the land-and-house kinds.
    static QString FunMeasureWay(const QString &intSyubetu, short intValue);
    static QString FunIntoSeason(short intValue, short enmSoft);
    static QString FunInSyun(short intValue);
    static QString FunRoomType(short intValue);
    static QString FunRoomLayoutType(short intValue);
    static QString FunUseArea(short intValue, bool blnShortName);
    static QString FunCityPlan(short intValue, bool blnShortName);
    static QString FunTradeState(short intValue, bool blnShortName);
    static QString FunRoadState(short intValue);
    static QString FunDirection(short intValue);
    static QString FunRoadPosition(short intValue);
    static QString FunRoadType(short intValue);
    static QString FunBuildStructure(short intValue);
    static QString FunLandState(short intValue);
    static QString FunParkingState(short intValue, const QString &strSyubetu);
    static QString FunLandRight(short intValue);
    static QString FunContoryLaw(short intValue);
    static QString FunNewOldFlg(short intValue);
    static QString FunControlForm(short intValue);
    // The text itself when its number has no word.
    static QString FunManagerState(const QString &strValue);
    static QString FunChiseiState(const QString &strValue);
    // "" for an empty text and for numbers without a word.
    static QString FunSetBack(const QString &strValue);
    static QString FunUpdateType(short intValue);
    static QString FunBuildingCondition(short intValue);
    // Up to seven room blocks of floor, layout code, size and count from field intStart on. A layout code that is
    // not a number raises 13.
    static QString FunRoomDetails(const QStringList &strSplit, qint32 intStart);
    QString FunRoomDetailsEx(qint32 intRow, qint32 intStart) const;

private:
    // The surplus left after the joins: pieces lost at the record's end.
    static qint32 RejoinQuotedFields(QStringList &fields, qint32 surplus);
    static QString RoomDetailsText(const QString &floor, const QString &code, const QString &size, short count);
    static QString Unquote(const QString &text);
    template <typename FieldAt> static QString roomDetails(FieldAt field, qint32 start);

    // A field as a part of its record's text; a size below 0 marks a field the line did not have.
    struct Span
    {
        qint32 from = 0;
        qint32 size = -1;
    };
    // Stores a record of m_width fields; a stored record is its line (or its joined fields) and one span a field.
    void storeRecord(QString text, const QList<Span> &spans);

    QStringList m_texts;
    QList<Span> m_spans;
    qsizetype m_width = 0;
    // Record slots, stored or not: a record that fails while it is read keeps its empty slot.
    qint32 m_slots = 1;
    bool m_saled = false;
    cLineNotice m_notice;
};
