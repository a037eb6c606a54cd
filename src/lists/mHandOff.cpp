/*
 * Turns property records into the CSV files handed to two sibling products and finds, from the
 * upload records those products keep, which properties must be withdrawn or updated. The ordered
 * column lists drive everything: each header, property row and delete row is made by walking the
 * same list, so cells line up by position. A cell is chosen by column name, from the record, from
 * a look-up or as a constant. The passes only collect numbers or finished lines; separate
 * functions then write them. Folders must be prepared before the writers run, and a missing image,
 * feature or coordinate gives an empty or "0" cell, not an error.
 */
#include "lists/mHandOff.h"

#include "core/Clock.h"
#include "core/FileLock.h"
#include "core/Prompt.h"
#include "core/SysFile.h"
#include "core/TvError.h"
#include "core/VbCompat.h"
#include "core/cPrivateProfile.h"
#include "data/MainDb.h"
#include "data/Schema.h"
#include "data/SqlFunctions.h"
#include "data/SysLib.h"
#include "data/cDatabase.h"
#include "data/cImageObject.h"
#include "data/mShellTvText.h"
#include "lists/mCsvOutput.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QXmlStreamReader>

namespace mHandOff {
namespace {
// Suffix that marks an image column of the Oxley list. The cell rules, the record field list and
// the slot calculation recognise image columns by it, so a new image column must end with it.
const QString kFileName = QStringLiteral("ファイル名");
const QString kSoft = QStringLiteral("B");
const QString kVersion = QStringLiteral("Version1.14");

// Columns in which a value of zero or less is written as "-1". The delete rows write "-1" here
// too, so a name added to this list changes property rows and delete rows together.
const QStringList &busWalkColumns()
{
    static const QStringList c = {QStringLiteral("バス"),  QStringLiteral("徒歩"),  QStringLiteral("バス2"),
                                  QStringLiteral("徒歩2"), QStringLiteral("バス3"), QStringLiteral("徒歩3")};
    return c;
}

// The feature columns both lists take from 特色マスタ (Oxley's also 新築).
const QStringList &featureColumns()
{
    // The order matters: both column lists split this one after the fourth name and put 新築 there,
    // between デザイナーズ and 楽器可. A name inserted among the first four would move 新築 and shift the
    // file's columns.
    static const QStringList c = {QStringLiteral("ペット可"),
                                  QStringLiteral("バイク置場有り"),
                                  QStringLiteral("分譲マンション"),
                                  QStringLiteral("デザイナーズ"),
                                  QStringLiteral("楽器可"),
                                  QStringLiteral("SOHO利用相談"),
                                  QStringLiteral("キャンペーン対応物件")};
    return c;
}

// Columns 1 to 65, the head both lists share.
QStringList commonHead()
{
    return QString::fromUtf16(
               u"物件番号,種別,価格,沿線,駅名,バス,徒歩,沿線2,駅名2,バス2,徒歩2,沿線3,駅名3,バス3,徒歩3,住所1,住所2,"
               u"物件名,号室,部屋数,間取,間取詳細,建物面積,計測方法,バルコニ面積,建物構造,地上階,地下階,階建,"
               u"棟総戸数,西暦築年月,方向,管理形態,管理会社,管理人状況,管理費,修繕積立費,土地権利,土地面積,私道面積,"
               u"建ぺい率1,容積率1,用途地域1,地目,国土法届出,都市計画,現況,接道方向1,接道種別1,幅員1,接道方向2,"
               u"接道種別2,幅員2,接道方向3,接道種別3,幅員3,接道方向4,接道種別4,幅員4,駐車場,小学校区,中学校区,特色,"
               u"引渡時期,取引態様")
        .split(u',');
}

// Reads the first LockTime element and gives its time in local time. The errors name
// IsSiblingLocked as their source because that is the function callers know. A file that
// disappears between the caller's existence test and the open here raises 75.
QDateTime readLockTime(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        Err::Raise(75, QStringLiteral("パス名が無効です。: ") + path, QStringLiteral("IsSiblingLocked"));
    QXmlStreamReader xml(&file);
    QString text;
    bool found = false;
    // Malformed XML ends the loop through Invalid or atEnd. A LockTime with child elements makes
    // readElementText set an error, so found stays false and the text is refused below.
    while (!found && xml.readNext() != QXmlStreamReader::Invalid && !xml.atEnd()) {
        if (xml.isStartElement() && xml.name() == QLatin1String("LockTime")) {
            text = xml.readElementText().trimmed();
            found = !xml.hasError();
        }
    }
    QDateTime t = QDateTime::fromString(text, Clock::StampFormat());
    if (!t.isValid())
        t = QDateTime::fromString(text, Qt::ISODate);
    if (!found || !t.isValid())
        Err::Raise(13, QStringLiteral("型が一致しません。"), QStringLiteral("IsSiblingLocked"));
    // An ISO stamp may carry Z or an offset. It must become local time here, because toMinute
    // rebuilds the value from its bare date and time and drops the zone.
    return t.toLocalTime();
}

// Cuts the seconds off, so that the difference of two results divided by 60 counts minute
// boundaries and not full elapsed minutes.
QDateTime toMinute(const QDateTime &t)
{
    return QDateTime(t.date(), QTime(t.time().hour(), t.time().minute()));
}

// Yes/no fields are recognised by the schema of B_物件, so a record passed here must use that
// table's field names.
QString valueText(const cRecordset &rs, const QString &field)
{
    return mCsvOutput::ValueText(rs.Field(field), Schema::IsYesNo(QStringLiteral("B_物件"), field));
}

// The zero-padded form sorts as text in date order, which is what the >= comparisons in the upload
// passes rely on.
QString yyyymmdd(const QString &date)
{
    return SqlFunctions::FormatDateText(date, QStringLiteral("yyyy/mm/dd"));
}
} // namespace

bool IsSiblingLocked(const QString &path)
{
    if (!QFile::exists(path))
        return false;
    const QDateTime lock = readLockTime(path);
    // Minute boundaries crossed: 10:00:59 to 10:11:00 counts 11.
    const qint64 minutes = toMinute(lock).secsTo(toMinute(Clock::Now())) / 60;
    if (minutes <= 10)
        return true;
    // Windows refuses to delete a read-only file, so the owner's write permission is added first.
    // If the delete still fails, error 70 is raised and the lock is not reported as free.
    QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::WriteOwner);
    if (!QFile::remove(path))
        Err::Raise(70, QStringLiteral("書き込みできません。: ") + path, QStringLiteral("IsSiblingLocked"));
    return false;
}

QStringList OxleyColumns()
{
    QStringList c = commonHead();
    c << QString::fromUtf16(u"Webコメント,登録日,物件分類,特記事項,利回り,年間収入,種目,レインズ番号,元付業者名,"
                            u"元付業者Tel,セットバック,間取1ファイル名,間取2ファイル名,写真1ファイル名")
             .split(u',');
    // 写真1ファイル名 already closes the list above, so the loop starts at 2. With it there are 29 photo
    // columns, against 30 in the portal's list.
    for (int n = 2; n <= 29; ++n)
        c << QStringLiteral("写真%1ファイル名").arg(n);
    c << featureColumns().mid(0, 4) << QStringLiteral("新築") << featureColumns().mid(4);
    c << QStringLiteral("緯度") << QStringLiteral("経度") << QStringLiteral("Soft") << QStringLiteral("Version");
    return c;
}

QString BuildOxleyColumnList()
{
    return OxleyColumns().join(u',');
}

QStringList HulvekColumns()
{
    QStringList c = commonHead();
    // Here the photos come before the two floor plans, the reverse of the Oxley list. The names
    // also lack the ファイル名 suffix, which is why the portal has its own slot function.
    for (int n = 1; n <= 30; ++n)
        c << QStringLiteral("写真%1").arg(n);
    c << QString::fromUtf16(u"間取1,間取2,Webコメント,登録日,物件分類,特記事項,利回り,年間収入,種目,レインズ番号,"
                            u"元付業者名,元付業者Tel,バス停種別,バス停名,バス停手段,バス停時間,最寄施設距離,HP公開,"
                            u"公開オプション,削除物件,成約日,諸費用名1,諸費用額1,諸費用名2,諸費用額2,諸費用名3,"
                            u"諸費用額3,諸費用名4,諸費用額4,セットバック")
             .split(u',');
    c << featureColumns().mid(0, 4) << QStringLiteral("新築") << featureColumns().mid(4);
    c << QStringLiteral("緯度") << QStringLiteral("経度") << QStringLiteral("Soft") << QStringLiteral("Version");
    return c;
}

// The image master has no slot column, so cImageObject translates the slot into a kind and a
// display order. The return value tells a missing row from a stored 0, as koukai is 0 in both
// cases.
bool GetImageKoukai(const cDatabase &db, qint32 no, qint32 slot, qint32 &koukai)
{
    cRecordset rs =
        db.OpenRecordset(QStringLiteral("SELECT 画像公開 FROM 画像マスタ WHERE 物件番号=? AND 種類=? AND 表示順=?"),
                         {no, cImageObject::Photo_GroupGet(slot), cImageObject::Photo_OrderNumber(slot)});
    koukai = rs.Eof() ? 0 : qint32(Vb::Val(rs.Text(QStringLiteral("画像公開"))));
    return !rs.Eof();
}

// 特色コード is a string of flags, one character per feature. The master row for the kind and feature
// name gives the position, so the same feature may sit at different places for different kinds. A
// database error is swallowed and counts as "feature not set".
int HasTokusyoku(const QString &name, const QString &code, const QString &syubetu, const cDatabase &db)
{
    int result = 0;
    Err::Catch(
        [&] {
            const QVariant order = db.Scalar(
                QStringLiteral("SELECT 表示順番 FROM 特色マスタ WHERE 種別番号=? AND 特色名称=? ORDER BY rowid"),
                {qint64(Vb::Val(syubetu)), name});
            if (order.isNull())
                return;
            const qint64 at = order.toLongLong(); // the code's character 表示順番 + 1, counted from 1
            // 表示順番 serves directly as a zero-based index: with 3 and the code "0001" the fourth
            // character is "1" and the result is 1. With the code "000" the index is past the end
            // and the result stays 0.
            if (at >= 0 && at < code.size() && code.at(at) == u'1')
                result = 1;
        },
        [](const TvError &) {});
    return result;
}

QString GetLatLngValue(const QString &column, qint32 no, const cDatabase &db)
{
    // The column name is part of the statement: only the two it may be.
    if ((column != QStringLiteral("緯度") && column != QStringLiteral("経度")) || no <= 0)
        return {};
    QString value;
    // A failing query is swallowed and leaves the value empty, so one property without readable
    // coordinates does not stop an export.
    Err::Catch(
        [&] {
            const QVariant v = db.Scalar(QStringLiteral("SELECT ") + MainDb::QuoteName(column) +
                                             QStringLiteral(" FROM 緯度経度マスタ WHERE 物件ID=? ORDER BY rowid"),
                                         {no});
            if (!v.isNull())
                value = Vb::CStr(v);
        },
        [](const TvError &) {});
    return value;
}

// ImagePath and Check both depend on the symbol index held in the shared image object, so it is
// set to this property's kind before the two calls and put back after them. Check answers true
// when the file is missing.
QString GetExistingImagePath(cImageObject &images, qint32 no, qint32 cls, qint32 slot, const QString &syubetu)
{
    if (slot == 0)
        return {};
    const qint32 before = images.SymbolIndex();
    images.SetSymbolIndex(qint32(Vb::Val(syubetu)));
    const QString path = images.ImagePath(no, slot, cls, true, 0);
    const bool missing = images.Check(no, slot, cls, true, 0);
    images.SetSymbolIndex(before);
    return missing ? QString() : path;
}

// Takes the number between the two-character prefix and the suffix. For 写真6ファイル名 the suffix starts
// at 3, so the number is "6". Plain 間取 and 間取詳細 have no suffix and give 0.
int OxleyImageSlot(const QString &column)
{
    const qsizetype at = column.indexOf(kFileName);
    if (at < 2 || !(column.startsWith(QStringLiteral("写真")) || column.startsWith(QStringLiteral("間取"))))
        return 0;
    const int n = int(Vb::Val(column.mid(2, at - 2)));
    if (column.startsWith(QStringLiteral("間取")))
        return n;
    // Photos 1 to 5 take slots 4 to 8 and later ones start at 13, so 写真5 gives 8, 写真6 gives 13 and
    // 写真29 gives 36. Slots 9 to 12 belong to no photo column. HulvekImageSlot must keep the same
    // mapping, since both read the same image store.
    return n <= 0 ? 0 : n <= 5 ? n + 3 : n + 7;
}

int HulvekImageSlot(const QString &column)
{
    // The pattern is anchored at both ends and needs a digit, so the shared columns 間取 and 間取詳細 do
    // not pass as images.
    static const QRegularExpression form(QStringLiteral("^(写真|間取)([0-9]+)$"));
    const QRegularExpressionMatch m = form.match(column);
    if (!m.hasMatch())
        return 0;
    const int n = m.captured(2).toInt();
    if (m.captured(1) == QStringLiteral("間取"))
        return n;
    return n <= 0 ? 0 : n <= 5 ? n + 3 : n + 7;
}

QString QuoteSafe(const QString &text)
{
    QString t = text;
    t.replace(u'"', QStringLiteral("|\\\\|"));
    return mShellTv::StripLineBreaks(t, true);
}

QString PositiveOrMinusOne(const QString &text)
{
    return Vb::Val(text) > 0 ? text : QStringLiteral("-1");
}

QString IsNewBuilding(const QString &yearMonth)
{
    // Anchored at the start only, so a day or other text after the month is ignored.
    static const QRegularExpression form(QStringLiteral("^\\s*([0-9]{4})/([0-9]{1,2})"));
    const QRegularExpressionMatch m = form.match(yearMonth);
    if (!m.hasMatch())
        return QStringLiteral("0");
    const int month = qMax(1, m.captured(2).toInt());
    if (month > 12)
        return QStringLiteral("0");
    const QDate built(m.captured(1).toInt(), month, 1);
    // Counts month boundaries, not days. With today in May 2024, "2023/06" is 11 back and gives
    // "1", while "2023/05" is 12 back and gives "0". A future month gives a negative count and so
    // "1".
    return Vb::DateDiff(QStringLiteral("m"), built, Clock::Today()) < 12 ? QStringLiteral("1") : QStringLiteral("0");
}

// Both arguments are kept as references and must outlive this object. The image object is changed
// for a moment and restored during the const cell methods, so it must not be used elsewhere at the
// same time.
cHandOffCells::cHandOffCells(const cDatabase &db, cImageObject &images) : m_db(db), m_images(images) {}

QString cHandOffCells::text(const cRecordset &rs, const QString &field) const
{
    return valueText(rs, field);
}

// A path comes out only when each test passes: a real slot, a publication option other than 2
// where that is tested, an image master row whose 画像公開 is 0, and a file that exists. The cheap
// tests come first, before the database and the file system are asked.
QString cHandOffCells::image(const cRecordset &rs, qint32 slot, bool publicationTested) const
{
    if (slot == 0)
        return {};
    if (publicationTested && Vb::Val(text(rs, QStringLiteral("公開オプション"))) == 2)
        return {};
    const qint32 no = qint32(Vb::Val(text(rs, QStringLiteral("物件番号"))));
    qint32 koukai = 0;
    if (!GetImageKoukai(m_db, no, slot, koukai) || koukai != 0)
        return {};
    return GetExistingImagePath(m_images, no, qint32(Vb::Val(text(rs, QStringLiteral("物件分類")))), slot,
                                text(rs, QStringLiteral("種別")));
}

// The first matching rule gives the cell, and a column without a rule falls through to the
// record's text with its line breaks removed. A new column that is looked up or computed needs a
// rule here and an exclusion in OxleyRecordFields, or the statement would ask for a field of that
// name.
QString cHandOffCells::Oxley(const QString &column, const cRecordset &rs) const
{
    if (column == QStringLiteral("レインズ番号") || column == QStringLiteral("西暦築年月"))
        return mCsvOutput::Cell(column, rs.Field(column), false);
    if (column == QStringLiteral("住所2"))
        return QStringLiteral("住所2") + QuoteSafe(text(rs, column));
    if (column == QStringLiteral("特色") || column == QStringLiteral("Webコメント") ||
        column == QStringLiteral("特記事項"))
        return QuoteSafe(text(rs, column));
    if (busWalkColumns().contains(column))
        return PositiveOrMinusOne(text(rs, column));
    // セットバック is not read as a field of its own; the text is built from the kind, area and distance
    // fields, which OxleyRecordFields adds for this purpose.
    if (column == QStringLiteral("セットバック"))
        return SysLib::FormatSetback(text(rs, QStringLiteral("セットバック区分")),
                                     float(Vb::Val(text(rs, QStringLiteral("セットバック面積")))),
                                     float(Vb::Val(text(rs, QStringLiteral("セットバック距離")))), false);
    if (column.endsWith(kFileName))
        return image(rs, OxleyImageSlot(column),
                     column == QStringLiteral("間取1ファイル名") || column == QStringLiteral("写真1ファイル名"));
    if (featureColumns().contains(column) || column == QStringLiteral("新築"))
        return HasTokusyoku(column, text(rs, QStringLiteral("特色コード")), text(rs, QStringLiteral("種別")), m_db)
                   ? QStringLiteral("1")
                   : QStringLiteral("0");
    if (column == QStringLiteral("緯度") || column == QStringLiteral("経度"))
        return GetLatLngValue(column, qint32(Vb::Val(text(rs, QStringLiteral("物件番号")))), m_db);
    if (column == QStringLiteral("Soft"))
        return kSoft;
    if (column == QStringLiteral("Version"))
        return kVersion;
    return mShellTv::StripLineBreaks(text(rs, column), true);
}

// Works like Oxley, with the first matching rule winning. contractDate is worked out by the
// caller, because it depends on the class history and not on the record alone.
QString cHandOffCells::Hulvek(const QString &column, const cRecordset &rs, const QString &contractDate) const
{
    if (column == QStringLiteral("レインズ番号") || column == QStringLiteral("西暦築年月"))
        return mCsvOutput::Cell(column, rs.Field(column), false);
    if (column == QStringLiteral("住所2"))
        return QStringLiteral("住所2") + QuoteSafe(text(rs, column));
    // The portal derives 新築 from the completion month, whereas the Oxley list reads it from 特色コード.
    // The two files can therefore differ for the same property.
    if (column == QStringLiteral("新築"))
        return IsNewBuilding(text(rs, QStringLiteral("西暦築年月")));
    if (featureColumns().contains(column))
        return HasTokusyoku(column, text(rs, QStringLiteral("特色コード")), text(rs, QStringLiteral("種別")), m_db)
                   ? QStringLiteral("1")
                   : QStringLiteral("0");
    // Slot 0 means "not an image column", so the test both recognises the column and supplies the
    // slot. Here the publication option applies to each image, not just to the first photo and
    // floor plan as in the Oxley list.
    if (const int slot = HulvekImageSlot(column))
        return image(rs, slot, true);
    if (column == QStringLiteral("緯度") || column == QStringLiteral("経度"))
        return GetLatLngValue(column, qint32(Vb::Val(text(rs, QStringLiteral("物件番号")))), m_db);
    if (column == QStringLiteral("Soft"))
        return kSoft;
    if (column == QStringLiteral("Version"))
        return kVersion;
    if (column == QStringLiteral("Webコメント") || column == QStringLiteral("特記事項") ||
        column == QStringLiteral("特色"))
        return QuoteSafe(text(rs, column));
    // Rows built here describe properties that still exist; the "True" counterpart is written by
    // HulvekDeleteRow.
    if (column == QStringLiteral("削除物件"))
        return QStringLiteral("False");
    if (column == QStringLiteral("成約日"))
        return contractDate;
    if (busWalkColumns().contains(column) || column == QStringLiteral("バス停時間"))
        return PositiveOrMinusOne(text(rs, column));
    if (column == QStringLiteral("セットバック"))
        return Oxley(column, rs);
    if (column == QStringLiteral("HP公開"))
        // The column carries the portal flag.
        return Vb::Val(text(rs, QStringLiteral("ポータル公開"))) != 0 ||
                       text(rs, QStringLiteral("ポータル公開")) == QStringLiteral("True")
                   ? QStringLiteral("True")
                   : QStringLiteral("False");
    return mShellTv::StripLineBreaks(text(rs, column), true);
}

// Derived from the column list so that an ordinary new column reaches the statement by itself.
// Looked-up, computed and constant columns are taken out, and the fields their rules read are
// added at the end.
QStringList cHandOffCells::OxleyRecordFields()
{
    QStringList fields;
    for (const QString &c : OxleyColumns())
        if (!c.endsWith(kFileName) && !featureColumns().contains(c) &&
            !QStringList{QStringLiteral("新築"), QStringLiteral("緯度"), QStringLiteral("経度"), QStringLiteral("Soft"),
                         QStringLiteral("Version"), QStringLiteral("セットバック")}
                 .contains(c))
            fields << c;
    fields << QStringLiteral("公開オプション") << QStringLiteral("特色コード") << QStringLiteral("セットバック区分")
           << QStringLiteral("セットバック面積") << QStringLiteral("セットバック距離");
    return fields;
}

// HP公開 is left out because its cell is filled from ポータル公開. 公開オプション need not be added as in the
// Oxley variant, since it is already one of the portal's columns.
QStringList cHandOffCells::HulvekRecordFields()
{
    QStringList fields;
    for (const QString &c : HulvekColumns())
        if (!HulvekImageSlot(c) && !featureColumns().contains(c) &&
            !QStringList{QStringLiteral("新築"), QStringLiteral("緯度"), QStringLiteral("経度"), QStringLiteral("Soft"),
                         QStringLiteral("Version"), QStringLiteral("セットバック"), QStringLiteral("削除物件"),
                         QStringLiteral("成約日"), QStringLiteral("HP公開")}
                 .contains(c))
            fields << c;
    fields << QStringLiteral("ポータル公開") << QStringLiteral("特色コード") << QStringLiteral("セットバック区分")
           << QStringLiteral("セットバック面積") << QStringLiteral("セットバック距離");
    return fields;
}

// Walks the full column list so that a withdrawal row has as many cells, in the same order, as a
// property row under the same header.
QStringList OxleyDeleteRow(qint64 no)
{
    QStringList cells;
    for (const QString &c : OxleyColumns()) {
        if (c == QStringLiteral("物件番号"))
            cells << QString::number(no);
        else if (busWalkColumns().contains(c))
            cells << QStringLiteral("-1");
        else if (c == QStringLiteral("Soft"))
            cells << kSoft;
        else if (c == QStringLiteral("Version"))
            cells << kVersion;
        else
            cells << QString();
    }
    return cells;
}

// Takes the number as text because the update pass hands over BUKKEN_NO just as it is stored.
// Unlike the Oxley row, Soft and Version stay empty.
QStringList HulvekDeleteRow(const QString &no)
{
    QStringList cells;
    for (const QString &c : HulvekColumns()) {
        if (c == QStringLiteral("物件番号"))
            cells << mShellTv::StripLineBreaks(no, true);
        else if (busWalkColumns().contains(c))
            cells << QStringLiteral("-1");
        else if (c == QStringLiteral("削除物件"))
            cells << QStringLiteral("True");
        else
            cells << QString();
    }
    return cells;
}

int UploadTableNumber(const QString &table)
{
    // RECORD_TABLE is 12 characters long, so RECORD_TABLE3 leaves "3" and gives 3, and the bare
    // name gives 0. The digit test comes before Val, so a rest such as "-2" or "_2" also gives 0.
    const QString rest = table.mid(12);
    return rest.isEmpty() || !rest.at(0).isDigit() ? 0 : int(Vb::Val(rest));
}

namespace {
struct UploadRow
{
    // Kept as the stored variant, so it is bound to the later queries with its own type and turned
    // into a number or text only for output.
    QVariant no;
    QString day; // RECORD_DATE as "yyyy/mm/dd"
};

// Reads the whole table into memory and closes the record set before the main database is asked
// about each row. The list's size also gives the total for the progress calls. The table name
// cannot be a bound parameter, so it is quoted.
QList<UploadRow> uploadRows(const cDatabase &sibling, const QString &table)
{
    QList<UploadRow> rows;
    cRecordset rs = sibling.OpenRecordset(QStringLiteral("SELECT BUKKEN_NO, RECORD_DATE FROM ") +
                                          MainDb::QuoteName(table) + QStringLiteral(" WHERE SOFT_ID = 2"));
    for (; !rs.Eof(); rs.MoveNext())
        rows << UploadRow{rs.Field(QStringLiteral("BUKKEN_NO")), yyyymmdd(rs.Text(QStringLiteral("RECORD_DATE")))};
    rs.Close();
    return rows;
}

// One entry in the deletion history is enough. Both passes ask this first, because a deleted
// property is decided without looking in B_物件.
bool deletedProperty(const cDatabase &main, const QVariant &no)
{
    return main.Scalar(QStringLiteral("SELECT COUNT(*) FROM 物件削除履歴 WHERE 物件番号=?"), {no}).toLongLong() > 0;
}
} // namespace

// Collects the matching table names, then decides row by row: a number in the deletion history is
// withdrawn at once, another one only if it was edited on or after its upload day and no longer
// qualifies.
Withdrawals OxleyWithdrawals(const cDatabase &main, const cDatabase &sibling,
                             const std::function<void(int, int)> &progress)
{
    Withdrawals out;
    QStringList tables;
    {
        cRecordset rs =
            sibling.OpenRecordset(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY rowid"));
        for (; !rs.Eof(); rs.MoveNext())
            if (rs.Text(QStringLiteral("name")).contains(QStringLiteral("RECORD_TABLE"), Qt::CaseInsensitive))
                tables << rs.Text(QStringLiteral("name"));
    }
    for (const QString &table : tables) {
        const QList<UploadRow> rows = uploadRows(sibling, table);
        // No entry is made for such a table, so WriteOxleyWithdrawals leaves its earlier file
        // alone.
        if (rows.isEmpty())
            continue;
        const int k = UploadTableNumber(table);
        if (!out.tables.contains(k))
            out.tables << k;
        // The index operator creates the entry even if no number follows. The reference stays
        // valid through the loop because nothing else is inserted into the hash meanwhile.
        QList<qint64> &numbers = out.numbers[k];
        numbers.clear(); // a later table of the same number replaces the file, as it would on disk
        int done = 0;
        for (const UploadRow &row : rows) {
            if (deletedProperty(main, row.no)) {
                numbers << row.no.toLongLong();
            } else {
                // Days are compared, not times: for an upload on 2024/03/05, an edit at any hour
                // of that day counts. A property not edited since then returns no row and is not
                // withdrawn, whatever its present state.
                cRecordset rs = main.OpenRecordset(
                    QStringLiteral("SELECT 物件番号,編集日,物件分類,HP公開,公開オプション FROM B_物件 WHERE 物件番号=? "
                                   "AND FORMAT(編集日,'yyyy/mm/dd') >= ?"),
                    {row.no, row.day});
                // Edited since its upload day and no longer 通常, published and of option 0.
                if (!rs.Eof() && (Vb::Val(rs.Text(QStringLiteral("物件分類"))) != 0 ||
                                  Vb::Val(rs.Text(QStringLiteral("HP公開"))) == 0 ||
                                  Vb::Val(rs.Text(QStringLiteral("公開オプション"))) != 0))
                    numbers << row.no.toLongLong();
            }
            if (progress)
                progress(++done, int(rows.size()));
        }
    }
    return out;
}

// Sends each uploaded property to the delete lines, the update lines or neither. lst0 must end
// before any WHERE, since the condition is appended to it, and must name B_物件. It must also
// deliver HP公開, which is read below although HulvekRecordFields leaves it out.
PortalChanges HulvekUpdatePass(const cDatabase &main, const cDatabase &portal, cImageObject &images,
                               const QString &lst0, const std::function<bool(qint64)> &inFullFile,
                               const std::function<void(int, int)> &progress)
{
    PortalChanges out;
    const QList<UploadRow> rows = uploadRows(portal, QStringLiteral("RECORD_TABLE"));
    const QString header = mCsvOutput::Line(HulvekColumns());
    const QStringList columns = HulvekColumns();
    const cHandOffCells cells(main, images);
    int done = 0;
    for (const UploadRow &row : rows) {
        const auto step = [&] {
            if (progress)
                progress(++done, int(rows.size()));
        };
        // Tested before inFullFile, so a deleted property gets its delete line in any case. The
        // header goes in just ahead of the first such line, which keeps an empty list meaning "no
        // file".
        if (deletedProperty(main, row.no)) {
            if (out.deleteLines.isEmpty())
                out.deleteLines << header;
            out.deleteLines << mCsvOutput::Line(HulvekDeleteRow(Vb::CStr(row.no)));
            step();
            continue;
        }
        // The upload day compared with the edit day by their "yyyy/mm/dd" forms: a plain RECORD_DATE text with a
        // time would miss an edit on the upload day.
        cRecordset rs = main.OpenRecordset(lst0 + QStringLiteral(" WHERE B_物件.物件番号 = ? AND "
                                                                 "FORMAT(B_物件.編集日,'yyyy/mm/dd') >= ?"),
                                           {row.no, row.day});
        // No row means no edit since the upload day. A property already in the full file is
        // skipped too, so it is not handed over twice.
        if (rs.Eof() || (inFullFile && inFullFile(row.no.toLongLong()))) {
            step();
            continue;
        }
        if (out.updateLines.isEmpty())
            out.updateLines << header;
        const int cls = int(Vb::Val(rs.Text(QStringLiteral("物件分類"))));
        QString contract;
        if (cls == 0) {
            // Still published on the home page with option 0: nothing to change on the portal.
            if (Vb::Val(rs.Text(QStringLiteral("HP公開"))) != 0 &&
                Vb::Val(rs.Text(QStringLiteral("公開オプション"))) == 0)
                continue;
        } else if (cls == 1) {
            // Class 1 takes today's date without a look at the change history. Qt writes the month
            // as MM, unlike the mm in the SQL FORMAT patterns of this pass.
            contract = Clock::Today().toString(QStringLiteral("yyyy/MM/dd"));
        } else {
            // The latest change into that class on or after the upload day.
            const QVariant d = main.Scalar(
                QStringLiteral("SELECT 日付 FROM 物件分類変更履歴 WHERE 物件番号=? AND 分類=? AND "
                               "FORMAT(日付,'yyyy/mm/dd') >= ? ORDER BY FORMAT(日付,'yyyy/mm/dd hh:nn:ss') DESC"),
                {row.no, cls, row.day});
            // Without a recorded change into the class since the upload day, 成約日 stays empty but
            // the update row is still written.
            contract = d.isNull() ? QString() : Vb::CStr(d);
        }
        QStringList line;
        line.reserve(columns.size());
        for (const QString &c : columns)
            line << cells.Hulvek(c, rs, contract);
        out.updateLines << mCsvOutput::Line(line);
        step();
    }
    return out;
}
QString RootFolder(const QString &installRoot)
{
    // For example "C:\App" becomes "C:/App/". The functions that take root append folder names
    // directly, so they depend on the closing slash.
    QString root = installRoot;
    root.replace(u'\\', u'/');
    if (!root.endsWith(u'/'))
        root += u'/';
    return root;
}

QString OxleyRefusedRows()
{
    return QStringLiteral("HP公開 = 0 OR 物件分類 IN (1, 2, 3) OR 公開オプション IN (1, 2, 3)");
}

QString HulvekRefusedRows()
{
    // COALESCE is needed because a null compared with 0 is neither true nor false in SQL, so a
    // property without a flag value would not be refused.
    return QStringLiteral("COALESCE(ポータル公開, 0) = 0 OR 物件分類 IN (1, 2, 3)");
}

QString PrepareOxleyFile(const QString &root, const QString &appPath)
{
    QString folder = root + QStringLiteral("tavrocsv");
    // mkpath also succeeds when the folder already exists, so the fallback is used only when the
    // folder cannot be made. appPath must end with a separator, as the name is appended directly.
    if (!QDir().mkpath(folder)) {
        folder = appPath + QStringLiteral("B_Temp/tavrocsv");
        QDir().mkpath(folder);
    }
    // Made under root even when the main file went to the fallback folder, because
    // WriteOxleyWithdrawals writes below root.
    QDir().mkpath(root + QStringLiteral("tavrocsv/delbukken"));
    return folder + QStringLiteral("/B_Oxley.csv");
}

void WriteOxleyWithdrawals(const QString &root, const Withdrawals &w,
                           const std::function<void(const TvError &)> &failed)
{
    const QString header = mCsvOutput::Line(OxleyColumns());
    for (int k : w.tables) {
        const QString path = root + QStringLiteral("tavrocsv/delbukken/B_OxleyDel%1.csv").arg(k);
        // The old file goes before the numbers are looked at, so an empty list ends with no file
        // and earlier withdrawals are not handed over again. If it cannot be removed, this table
        // is reported and the loop goes on with the next.
        if (QFile::exists(path) && !QFile::remove(path)) {
            failed(TvError(70, QStringLiteral("書き込みできません。: ") + path, QStringLiteral("fEstPrnt")));
            continue;
        }
        const QList<qint64> numbers = w.numbers.value(k);
        if (numbers.isEmpty())
            continue;
        // The catch surrounds a single file, so an error in one does not stop the others. Commit
        // comes after the last row; an error before it leaves the file uncommitted.
        Err::Catch(
            [&] {
                mCsvOutput::CsvFile file(path);
                file.Put(header);
                for (qint64 no : numbers)
                    file.Put(mCsvOutput::Line(OxleyDeleteRow(no)));
                file.Commit();
            },
            failed);
    }
}

QString PreparePortalFile(const QString &appPath)
{
    const QString folder = appPath + QStringLiteral("hulvek");
    // This test must come before mkpath, which would create the hulvek folder itself and hide that
    // it was absent.
    if (!QFileInfo(folder).isDir())
        return {};
    QDir().mkpath(folder + QStringLiteral("/updbukken"));
    return folder + QStringLiteral("/B_HulvekPortal.csv");
}

// Must run before WritePortalChanges, which skips an empty list without touching the disk and
// would leave the earlier run's file in place. A file that is not there is no error, as the result
// of remove is ignored.
void RemovePortalChanges(const QString &appPath)
{
    for (const char *name : {"hulvek/updbukken/HulvekUpdate.csv", "hulvek/updbukken/HulvekDel.csv"})
        QFile::remove(appPath + QString::fromUtf8(name));
}

void WritePortalChanges(const QString &appPath, const PortalChanges &changes,
                        const std::function<void(const TvError &)> &failed)
{
    const QString folder = appPath + QStringLiteral("hulvek/updbukken/");
    // Each file name is paired with a pointer to its lines, so the lists are not copied and one
    // loop body serves both files.
    for (const auto &[name, lines] : {std::pair{QStringLiteral("HulvekUpdate.csv"), &changes.updateLines},
                                      std::pair{QStringLiteral("HulvekDel.csv"), &changes.deleteLines}}) {
        if (lines->isEmpty())
            continue;
        Err::Catch(
            [&] {
                mCsvOutput::CsvFile file(folder + name);
                for (const QString &line : *lines)
                    file.Put(line);
                file.Commit();
            },
            failed);
    }
}

// The file, section and key are set first because SetString stores its value at the place they
// name.
void SetPortalNoticeShown()
{
    cPrivateProfile ini;
    ini.SetFileName(SysFile::SysDatFile());
    ini.SetSectionName(QStringLiteral("HulvekSet"));
    ini.SetKeyName(QStringLiteral("HulvekDispMsg"));
    ini.SetString(QStringLiteral("1"));
}

bool WithHandOffLock(const QString &file, const std::function<void()> &work)
{
    // The lock object stays in scope until work has returned or thrown, so the whole of work runs
    // under it. Callers must check the result, since false means that nothing was written.
    const FileLock lock(file, kHandOffWaitMs, kHandOffStaleMs);
    if (!lock.IsLocked()) {
        Prompt::MsgBox(
            QStringLiteral(
                "他のコンピュータが受渡しデータを出力中です。\r\nしばらくしてからもう一度実行してください。"),
            Mb::Exclamation, QStringLiteral("出力中"));
        return false;
    }
    work();
    return true;
}

} // namespace mHandOff
