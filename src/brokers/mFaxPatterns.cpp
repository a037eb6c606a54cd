/*
 * Reads and writes the layout rows of the two FAX tables, turning their "|" columns into parallel
 * string lists and back. LoadPattern reads a row through ReadRow and takes out the columns that
 * the office's modes hide. To notice changes from another computer, a caller runs KeepRow after
 * loading and hands the same stamp to SavePattern, which compares, writes and refreshes it inside
 * one transaction. The railway captions are held in globals and are swapped for the stored names
 * on saving.
 */
#include "brokers/mFaxPatterns.h"

#include "core/SysFile.h"
#include "core/TvError.h"
#include "core/VbCompat.h"
#include "data/Numbering.h"
#include "data/cDatabase.h"
#include "data/cRecordset.h"
#include "data/cRowStamp.h"
#include "data/cTransaction.h"

namespace mFaxPatterns {
namespace {
const QString kList = QString::fromUtf8(kPatternTable);
const QString kFactory = QString::fromUtf8(kFactoryTable);

// A "|" left in a heading would read back as two entries and shift every later heading against its
// item: "A|B" is stored as "AB".
QString Stripped(QString text)
{
    for (QChar c : {u'|', u'\'', u'['})
        text.remove(c);
    return text;
}
} // namespace

ListSource PatternListSource(qint16 kind)
{
    return {u"SELECT * FROM 業者FAXリスト WHERE 区分=?"_qs, {kind}};
}

QStringList SplitList(const QString &text)
{
    return text.isEmpty() ? QStringList() : text.split(u'|');
}

QString JoinList(const QStringList &items)
{
    return items.join(u'|');
}

void DropItems(QStringList &items, QStringList &positions, QStringList &widths, QStringList &names,
               const std::function<bool(const QString &)> &drop)
{
    // Checked before the loop, which indexes all four lists by the item's position. Longer lists
    // pass, and their surplus entries are dropped.
    if (positions.size() < items.size() || widths.size() < items.size() || names.size() < items.size())
        Err::Raise(9);
    // The results are gathered apart and assigned at the end, so the caller's lists stay whole if
    // drop throws.
    QStringList i2, p2, w2, n2;
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (items[i].isEmpty() || drop(items[i]))
            continue;
        i2 << items[i];
        p2 << positions[i];
        w2 << widths[i];
        n2 << names[i];
    }
    items = i2;
    positions = p2;
    widths = w2;
    names = n2;
}

FaxPattern ReadRow(const cRecordset &rs)
{
    FaxPattern p;
    p.kind = qint16(Vb::Val(rs.Text(u"区分"_qs)));
    p.pattern = qint32(Vb::Val(rs.Text(u"パターン"_qs)));
    p.name = rs.Text(u"パターン名"_qs);
    p.isDefault = Vb::Val(rs.Text(u"既定"_qs)) != 0;
    p.titleFont = rs.Text(u"タイトルフォント"_qs);
    p.titleFontSize = rs.Text(u"タイトルフォントサイズ"_qs);
    p.bukkenFont = rs.Text(u"物件フォント"_qs);
    p.bukkenFontSize = rs.Text(u"物件フォントサイズ"_qs);
    p.items = SplitList(rs.Text(u"設定項目"_qs));
    p.names = SplitList(rs.Text(u"設定項目名"_qs));
    p.positions = SplitList(rs.Text(u"設定項目位置"_qs));
    p.widths = SplitList(rs.Text(u"設定項目幅"_qs));
    return p;
}

// The pattern number counts for Source::One alone. Items come back under their stored names, so a
// caller that shows them applies ShownFieldName itself.
std::optional<FaxPattern> LoadPattern(const cDatabase &db, Source source, qint16 kind, qint32 pattern)
{
    cRecordset rs;
    switch (source) {
    case Source::Default:
        rs = db.OpenRecordset(u"SELECT * FROM 業者FAXリスト WHERE 区分=? AND 既定<>0"_qs, {kind});
        break;
    case Source::One:
        rs = db.OpenRecordset(u"SELECT * FROM 業者FAXリスト WHERE パターン=? AND 区分=?"_qs, {pattern, kind});
        break;
    case Source::Factory:
        rs = db.OpenRecordset(u"SELECT * FROM 業者FAXマスタ WHERE 区分=?"_qs, {kind});
        break;
    }
    if (rs.Eof())
        return std::nullopt;
    FaxPattern p = ReadRow(rs);
    rs.Close();
    if (gBCodeMode == 0)
        DropItems(p.items, p.positions, p.widths, p.names, [](const QString &f) { return f == u"物件コード"_qs; });
    if (gWalkMode == 1)
        DropItems(p.items, p.positions, p.widths, p.names,
                  [](const QString &f) { return f == u"バス"_qs || f == u"徒歩"_qs; });
    return p;
}

// Numbers run per kind and gaps are not refilled: patterns 1, 2 and 5 give 6.
qint32 NextPatternNo(const cDatabase &db, qint16 kind)
{
    return Numbering::MaxPlusOne(db, kList, u"パターン"_qs, u"区分=?"_qs, {kind});
}

namespace {
// KeepRow and the check in SavePattern both read the row through here, so the same columns are
// compared.
cRecordset StoredRow(const cDatabase &db, qint16 kind, qint32 pattern)
{
    return db.OpenRecordset(u"SELECT * FROM 業者FAXリスト WHERE 区分=? AND パターン=?"_qs, {kind, pattern});
}
} // namespace

void KeepRow(const cDatabase &db, qint16 kind, qint32 pattern, cRowStamp &read)
{
    read.Clear();
    read.Keep(QString::number(pattern), StoredRow(db, kind, pattern));
}

qint32 SavePattern(const cDatabase &db, const FaxPattern &p, cRowStamp *read, bool *changed)
{
    QStringList items;
    for (const QString &f : p.items)
        items << StoredFieldName(f);
    QStringList names;
    for (const QString &n : p.names)
        names << Stripped(n);

    // Opened before the comparison, so the check, the choice of number and the write belong
    // together.
    cTransaction tx(db);
    // The check needs a stamp that holds this very number; a new pattern or a call without a stamp
    // goes straight to the write.
    if (read && p.pattern > 0 && read->Has(QString::number(p.pattern)) &&
        !read->Same(QString::number(p.pattern), StoredRow(db, p.kind, p.pattern))) {
        if (changed)
            *changed = true;
        // The number returned is the one passed in, as after a good save, so the caller has to
        // look at changed.
        return p.pattern;
    }
    // Comes after the check because it already alters rows. It may clear this pattern's own flag
    // too, which the write below sets again.
    if (p.isDefault)
        db.Execute(u"UPDATE 業者FAXリスト SET 既定=0 WHERE 区分=? AND 既定<>0"_qs, {p.kind});
    const qint32 no = p.pattern > 0 ? p.pattern : NextPatternNo(db, p.kind);
    // One value list serves both statements: kind and number stand last, where the UPDATE has its
    // WHERE and the INSERT its last two columns. A column added to one statement must be added to
    // the other in the same place.
    const QVariantList values{p.isDefault ? -1 : 0, Stripped(p.name), p.titleFont,     p.bukkenFont,
                              p.titleFontSize,      p.bukkenFontSize, JoinList(items), JoinList(p.positions),
                              JoinList(p.widths),   JoinList(names),  p.kind,          no};
    // A number above 0 does not prove that the row is still there; without it the pattern is
    // inserted under that number.
    const bool exists =
        db.Scalar(u"SELECT COUNT(*) FROM 業者FAXリスト WHERE 区分=? AND パターン=?"_qs, {p.kind, no}).toInt() > 0;
    if (exists)
        db.Execute(u"UPDATE 業者FAXリスト SET 既定=?, パターン名=?, タイトルフォント=?, 物件フォント=?, "
                   u"タイトルフォントサイズ=?, 物件フォントサイズ=?, 設定項目=?, 設定項目位置=?, 設定項目幅=?, "
                   u"設定項目名=? WHERE 区分=? AND パターン=?"_qs,
                   values);
    else
        db.Execute(u"INSERT INTO 業者FAXリスト (既定, パターン名, タイトルフォント, 物件フォント, "
                   u"タイトルフォントサイズ, 物件フォントサイズ, 設定項目, 設定項目位置, 設定項目幅, 設定項目名, 区分, "
                   u"パターン) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_qs,
                   values);
    // Read back before the commit, so that the next save from the same editor compares with what
    // this one wrote.
    if (read)
        KeepRow(db, p.kind, no, *read);
    tx.Commit();
    return no;
}

// Deleting the default pattern passes the flag to no other row.
void DeletePattern(const cDatabase &db, qint16 kind, qint32 pattern)
{
    db.Execute(u"DELETE FROM 業者FAXリスト WHERE 区分=? AND パターン=?"_qs, {kind, pattern});
}

QString StoredFieldName(const QString &shown)
{
    // The test for an empty caption keeps an empty field name from turning into 沿線.
    if (!gTrainName.isEmpty() && shown == gTrainName)
        return u"沿線"_qs;
    if (!gStationName.isEmpty() && shown == gStationName)
        return u"駅名"_qs;
    return shown;
}

QString ShownFieldName(const QString &stored)
{
    // An office that set no caption sees the fields under their own names.
    if (stored == u"沿線"_qs && !gTrainName.isEmpty())
        return gTrainName;
    if (stored == u"駅名"_qs && !gStationName.isEmpty())
        return gStationName;
    return stored;
}
} // namespace mFaxPatterns
