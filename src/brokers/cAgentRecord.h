#pragma once
#include "data/cRowStamp.h"

#include <QString>
#include <array>

class cDatabase;
class cRecordset;

// The broker record pane as texts, without the widgets: what a stored 業者マスタ row shows and the form in which
// registration stores each field again.
struct cAgentRecord
{
    QString no; // 業者No
    QString name, furigana, tel, fax, email, url, rank, memo, yubin, address, mailDate, faxDate, keitai;
    // The home page.
    QString homeYubin, homeAddress, homeTel, homeFax, homeKeitai, homeEmail, kazoku, free;
    // The kind boxes 元付業者, 客付業者, オーナー: 1 on, 0 off.
    std::array<int, 3> boxes{0, 0, 0};
    // The stored row as it was read (under StampKey of its number); empty for a record typed in.
    cRowStamp read = Stamp();
    static QString StampKey(qint32 no);
    // An empty copy of a broker's row. The send dates take no part in its check: a sending stamps them, also from
    // another window of this computer, and a save keeps the stored ones unless the user changed the box.
    static cRowStamp Stamp();

    // The record of the current row of a 業者マスタ record set. kindTab (0-2) gives the box of a row without
    // kind.
    static cAgentRecord FromRecord(const cRecordset &rs, int kindTab);
    // The boxes of a stored kind; a kind outside 1-7 ticks the box of the kind tab alone.
    static std::array<int, 3> KindBoxes(int kind, int kindTab);
    // The kind of the boxes (1-7); 0 when none is on or a box holds anything but 0 or 1.
    static qint16 GetCheckedKind(const std::array<int, 3> &boxes);
    qint16 GetCheckedKind() const { return GetCheckedKind(boxes); }
    // True when name, office phone, fax, e-mail and mobile phone are all empty.
    bool IsEmpty() const;

    // Line breaks removed, then blanks trimmed (names, phones, addresses of the web); trimmed only.
    static QString Cleaned(const QString &text);
    static QString Trimmed(const QString &text);
    // The kind registration stores: the boxes' kind; with no box on the stored kind when it is not 0, else the
    // kind tab's bit.
    static qint16 KindToStore(qint16 checked, qint16 stored, int kindTab);
    // The first line of the kind-change confirmation, empty when the change needs none.
    static QString KindChangeLine(qint16 stored, qint16 next);

    // Whether another stored broker has the same stored forms: a new broker (editMode 1) by name, office phone,
    // fax, e-mail and mobile phone, a stored one (2) by name and office phone other than its own row.
    bool IsDuplicate(const cDatabase &db, int editMode) const;
};
