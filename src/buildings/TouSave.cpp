/*
 * Saves a building: checks the built date, settles the number, then writes the 棟マスタ row, the
 * member links and the photo files as one unit. NumberToSave must run before Register, because the
 * written number is read back from the form's number box. Register compares the stored row with
 * the stamp KeepRead left, refuses members that cannot be added, writes, moves the photos and then
 * commits; the moves can be undone until the commit is through. Guarded turns an error into a
 * rollback, a box and false, in that order.
 */
#include "buildings/TouSave.h"

#include "buildings/TouFields.h"
#include "core/Clock.h"
#include "core/JapaneseEra.h"
#include "core/Prompt.h"
#include "core/TvError.h"
#include "core/VbCompat.h"
#include "data/BuildingAggregates.h"
#include "data/MainDb.h"
#include "data/MasterTables.h"
#include "data/Numbering.h"
#include "data/RecordFields.h"
#include "data/Schema.h"
#include "data/SysLib.h"
#include "data/cDatabase.h"
#include "data/cRecordset.h"
#include "data/cRowStamp.h"
#include "data/cTransaction.h"
#include "data/mLogData.h"
#include "data/mShellTv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace TouSave {
namespace {
const QString kDateTitle = QStringLiteral("物件情報登録");
const QString kTable = QStringLiteral("棟マスタ");

// A railway Tag holds the display position plus one; -1 for none.
qint32 DisplayPosition(const QString &tag)
{
    // Tag 3 gives position 2; Tag 0 and Tag -1 both give -1.
    const qint32 v = qint32(Vb::NumberOf(tag)) - 1;
    return v > -1 ? v : -1;
}

// The values a save writes, in the order of the fields; written only.
class cWrittenValues final : public RecordFields::IFieldRow
{
public:
    QList<std::pair<QString, QVariant>> values;
    QVariant Field(const QString &) const override { return {}; }
    void SetField(const QString &column, const QVariant &value) override { values.append({column, value}); }
};

QList<std::pair<QString, QVariant>> FieldValues(cTouForm &f, const std::array<bool, 5> &photos, const QDateTime &now)
{
    using namespace TouFields;
    const QString y = f.Text(TouCtl::txtTikuY).trimmed();
    const QString m = f.Text(TouCtl::txtTikuM).trimmed();
    const QString built = y.isEmpty() || m.isEmpty() ? QString() : y + QLatin1Char('/') + m;
    cWrittenValues out;
    // A field of another kind keeps its default.
    RecordFields::tFieldWalk<TouControlTag> walk(f, out, kTable, f.mSyubetu);
    walk.WriteAll(Fields(), [&](const Field &field) {
        const int i = field.index;
        QVariant x;
        switch (field.writeStep) {
        case TagStep:
            x = DisplayPosition(f.Tag(field.control));
            break;
        case RailLineStep:
            x = qint32(mShellTv::RailLineNumber(DisplayPosition(f.Tag(TouCtl::txtTrain(i)))));
            break;
        case RailStationStep:
            // A station's position counts only together with its line's, so both Tags of the row
            // are needed.
            x = qint32(mShellTv::RailStationNumber(DisplayPosition(f.Tag(TouCtl::txtTrain(i))),
                                                   DisplayPosition(f.Tag(TouCtl::txtStation(i)))));
            break;
        // A building without both parts of its built date keeps the defaults.
        case BuiltDateStep:
        case BuiltWesternStep:
            if (built.isEmpty()) {
                // The return skips SetField below, which would put an empty value over the
                // default.
                walk.Default(field.column);
                return;
            }
            // H5 and 03 are stored as H5/03 in 和暦築年月 and, converted, in 西暦築年月.
            x = field.writeStep == BuiltDateStep ? QVariant(built) : QVariant(EraToWesternYearMonth(built));
            break;
        case ItemStep:
            x = RecordFields::WriteValue(field.write, f.syumoku);
            break;
        case PhotoStep:
            x = photos[std::size_t(i)];
            break;
        case TouNoStep:
            // The number box must already hold the number, also for a new building; NumberToSave
            // fills it.
            x = qint32(Vb::NumberOf(f.Text(TouCtl::txtTouNo)));
            break;
        case KindStep:
            x = f.mSyubetu;
            break;
        case StampStep:
            x = Clock::Stamp(now);
            break;
        case ConstantStep:
            x = field.constant;
            break;
        default:
            break;
        }
        walk.row.SetField(field.column, x);
    });
    return out.values;
}

// The box comes after the rollback: a box left open must not hold every other computer's save.
bool Guarded(const std::function<void()> &step, cTransaction *tx)
{
    // ok turns true only after step has run to its end, so false tells the caller that the error
    // has been shown and tx, if given, told to roll back.
    bool ok = false;
    Err::Catch(
        [&] {
            step();
            ok = true;
        },
        [tx](const TvError &e) {
            // A failing rollback is swallowed, so the box still shows the first error.
            if (tx)
                Err::Catch([tx] { tx->Rollback(); }, [](const TvError &) {});
            Prompt::MsgBox(Err::DataText(e), Mb::Exclamation);
        });
    return ok;
}

QString ChangedText()
{
    return cRowStamp::ChangedText(QStringLiteral("この棟"), QStringLiteral("登録"),
                                  QStringLiteral("棟を読み込み直して"));
}

// The work table's members: number and whether it is excluded.
QList<std::pair<qint32, bool>> WorkMembers(const cDatabase &db, const QString &workTable)
{
    cRecordset rs = db.OpenRecordset(QStringLiteral("SELECT 物件番号,削除フラグ FROM ") + MainDb::QuoteName(workTable));
    QList<std::pair<qint32, bool>> rows;
    while (!rs.Eof()) {
        rows.append({qint32(Vb::NumberOf(rs.Value(QStringLiteral("物件番号")))),
                     Vb::NumberOf(rs.Value(QStringLiteral("削除フラグ"))) == 1});
        rs.MoveNext();
    }
    return rows;
}
} // namespace

int CheckFields(cTouForm &form, bool showMessages)
{
    for (const TouFields::Field &field : TouFields::Fields())
        if (field.check == TouFields::Check::BuiltDate && CheckBuiltDate(form, showMessages) == -1)
            return -1;
    return 0;
}

int CheckBuiltDate(cTouForm &form, bool showMessages)
{
    const TouCtl::Control yBox = TouCtl::txtTikuY;
    const TouCtl::Control mBox = TouCtl::txtTikuM;
    // 和暦築年月 must stay in the field table: its label is read through the pointer ByColumn returns.
    const QString &label = TouFields::ByColumn(QStringLiteral("和暦築年月"))->label;
    QString y = form.Text(yBox);
    const QString m = form.Text(mBox);
    if (y.isEmpty() && m.isEmpty())
        return 0;
    // A year alone is accepted: H5 is completed with month 00 and stored as H5/00.
    if (m.isEmpty()) {
        form.SetText(mBox, QStringLiteral("00"));
        return 0;
    }
    if (!y.isEmpty()) {
        // A Reiwa year is tested as its western year: R5 with month 04 becomes 2023/04. 05/01 is
        // the era's first day, so R1 falls inside it too. Only the local copy changes, not the
        // box.
        if (y.trimmed().startsWith(QLatin1Char('R')))
            y = SysLib::ReiwaToGregorian(y + QStringLiteral("/05/01"), QStringLiteral("yyyy"));
        // Month 00 is no calendar month, so it is let through before the date test.
        if (m == QStringLiteral("00") || Vb::IsDate(QString(y + QLatin1Char('/') + m)))
            return 0;
        if (showMessages)
            Prompt::MsgBox(label + QStringLiteral("が日付として認められません\r\n正しい") + label +
                               QStringLiteral("を指定してください"),
                           Mb::OKOnly | Mb::Critical, kDateTitle);
        return -1;
    }
    // Reached with a month but no year. Yes empties both boxes, No stops the save and is the
    // default button; without messages the boxes are emptied unasked.
    if (showMessages && Prompt::MsgBox(label + QStringLiteral("が全て入力されていません。\r\n") + label +
                                           QStringLiteral("を登録できませんがよろしいですか？"),
                                       Mb::YesNo | Mb::Exclamation | Mb::DefaultButton2, kDateTitle) != Mb::Yes)
        return -1;
    form.SetText(yBox, QString());
    form.SetText(mBox, QString());
    return 0;
}

QString EraToWesternYearMonth(const QString &eraYearMonth)
{
    return JapaneseEra::StoredToWesternYearMonth(eraYearMonth, u"SH", JapaneseEra::OtherLetter::Reiwa,
                                                 JapaneseEra::EraYearText::Leading)
        .value_or(QString());
}

qint32 NextTouNumber(const cDatabase &db)
{
    // n keeps -1 when the counter cannot be taken. The box below appears only if 共通定義マスタ has no
    // rows; otherwise the caller just gets -1.
    qint32 n = -1;
    Err::Catch([&] { n = Numbering::TakeCounter(db, QStringLiteral("棟番号")); }, [](const TvError &) {});
    if (n == -1 && db.IsOpen() && db.Scalar(QStringLiteral("SELECT COUNT(*) FROM 共通定義マスタ")).toInt() == 0)
        Prompt::MsgBox(QStringLiteral("共通定義マスタが異常です！！"), Mb::Critical, QStringLiteral("棟情報登録"));
    return n;
}

bool WriteTouFields(const cDatabase &db, cTouForm &form, bool isNew, const std::array<bool, 5> &photos,
                    const QDateTime &now, cTransaction *tx)
{
    return Guarded(
        [&] {
            auto values = FieldValues(form, photos, now);
            QStringList names;
            QVariantList params;
            // 登録日 is set on the first save alone; an update leaves the stored date as it is.
            if (isNew)
                values.prepend({QStringLiteral("登録日"), Clock::Stamp(now)});
            for (const auto &[name, value] : values) {
                names << name;
                params << value;
            }
            if (isNew) {
                db.Execute(
                    QStringLiteral("INSERT INTO 棟マスタ (%1) VALUES (%2)")
                        .arg(names.join(QLatin1Char(',')), QStringList(names.size(), QStringLiteral("?")).join(',')),
                    params);
                return;
            }
            // The row's own number selects it; the form's number is the same one.
            params << params.at(names.indexOf(QStringLiteral("棟番号")));
            // The names 棟番号 and 種別 would give 棟番号=?,種別=? because the join supplies every mark but
            // the last. No updated row means the building is gone, and the raise makes Guarded
            // roll back instead of reporting success.
            if (db.Execute(
                    QStringLiteral("UPDATE 棟マスタ SET %1=? WHERE 棟番号=?").arg(names.join(QStringLiteral("=?,"))),
                    params) == 0)
                Err::Raise(3021, QStringLiteral("カレント レコードがありません。"));
        },
        tx);
}

bool WriteTouMembers(const cDatabase &db, const QString &workTable, qint32 touNo, cTransaction *tx)
{
    return Guarded(
        [&] {
            for (const auto &[bukkenNo, excluded] : WorkMembers(db, workTable)) {
                // Only differences are written: a kept member without a link gets one, an excluded
                // member with a link loses it, and the other two cases stay untouched, so a second
                // save changes nothing.
                const bool linked =
                    !db.Scalar(QStringLiteral("SELECT 物件番号 FROM 棟物件 WHERE 棟番号=? AND 物件番号=?"),
                               {touNo, bukkenNo})
                         .isNull();
                if (!excluded && !linked)
                    db.Execute(QStringLiteral("INSERT INTO 棟物件 (物件番号, 棟番号) VALUES (?, ?)"),
                               {bukkenNo, touNo});
                else if (excluded && linked)
                    db.Execute(QStringLiteral("DELETE FROM 棟物件 WHERE 棟番号=? AND 物件番号=?"), {touNo, bukkenNo});
            }
        },
        tx);
}

QString MemberRefusal(const cDatabase &db, const QString &workTable, qint32 touNo)
{
    for (const auto &[bukkenNo, excluded] : WorkMembers(db, workTable)) {
        // A member already linked to this building is not examined again, nor is an excluded one,
        // since neither adds a link.
        if (excluded ||
            !db.Scalar(QStringLiteral("SELECT 物件番号 FROM 棟物件 WHERE 棟番号=? AND 物件番号=?"), {touNo, bukkenNo})
                 .isNull())
            continue;
        if (db.Scalar(QStringLiteral("SELECT 物件番号 FROM B_物件 WHERE 物件番号=?"), {bukkenNo}).isNull())
            return ChangedText();
        // MIN names one building when several hold the property: links to 7 and 12 report 7.
        const QVariant other = db.Scalar(
            QStringLiteral("SELECT MIN(棟番号) FROM 棟物件 WHERE 物件番号=? AND 棟番号<>?"), {bukkenNo, touNo});
        if (!other.isNull())
            return QStringLiteral("この物件は既に【棟番号=") + QString::number(other.toLongLong()) +
                   QStringLiteral("】に含まれているため、追加出来ません。");
    }
    return {};
}

QString StampKey(qint32 touNo)
{
    return kTable + u':' + QString::number(touNo);
}

void KeepRead(cTouForm &form, qint32 touNo, const QHash<QString, QVariant> &values)
{
    // Clearing first leaves the form with the stamp of the building read last and of no other.
    form.readRow.Clear();
    form.readRow.Keep(StampKey(touNo), values);
}

std::optional<qint32> NumberToSave(const cDatabase &db, cTouForm &form)
{
    const TouCtl::Control numberBox = TouCtl::txtTouNo;
    if (form.mInputMode != 0 && form.Text(numberBox).isEmpty()) {
        Prompt::MsgBox(QStringLiteral("棟番号が未設定です！！"), Mb::Critical, QStringLiteral("棟情報登録"));
        return std::nullopt;
    }
    if (form.mInputMode == 0) {
        const qint32 n = NextTouNumber(db);
        if (n == -1)
            return std::nullopt;
        form.SetText(numberBox, QString::number(n));
    }
    return qint32(Vb::NumberOf(form.Text(numberBox)));
}

// Answers 0 when saved, -1 when refused and -2 when a guarded step failed; in the last two the
// rollback and the box are already done. A failed photo move raises error 75 instead.
int Register(const cDatabase &db, cTransaction &tx, cTouForm &form, qint32 touNo, const QString &workTable,
             const std::array<bool, 5> &ribbons, const QDateTime &now)
{
    const bool isNew = form.mInputMode == 0;
    const std::array<bool, 5> photos = isNew ? form.mPhotoKokaiRecord : ribbons;
    const QString key = StampKey(touNo);
    const QString selectRow = QStringLiteral("SELECT * FROM 棟マスタ WHERE 棟番号=?");
    // The whole record goes back: a save another computer made after this window read it would be lost.
    if (!isNew && form.readRow.Has(key)) {
        const cRecordset stored = db.OpenRecordset(selectRow, {touNo});
        // A row that is gone passes here and is caught later, when the update finds nothing and
        // raises 3021.
        if (!stored.Eof() && !form.readRow.Same(key, stored)) {
            tx.Rollback();
            Prompt::MsgBox(ChangedText(), Mb::OKOnly | Mb::Exclamation, QStringLiteral("棟情報登録"));
            return -1;
        }
    }
    // The members were checked as they were added; another computer may have deleted one or put it into another
    // building since.
    QString refusal;
    if (!Guarded([&] { refusal = MemberRefusal(db, workTable, touNo); }, &tx))
        return -2;
    if (!refusal.isEmpty()) {
        tx.Rollback();
        Prompt::MsgBox(refusal, Mb::OKOnly | Mb::Exclamation, QStringLiteral("棟情報登録"));
        return -1;
    }
    if (!WriteTouFields(db, form, isNew, photos, now, &tx) || !WriteTouMembers(db, workTable, touNo, &tx))
        return -2;
    // Created after the writes and before the commit: if an exception leaves this method, its
    // destructor puts the files back.
    cPhotoMoves moves;
    if (!isNew && !moves.Move(touNo, form.mPhotoKokai, ribbons))
        Err::Raise(75, Err::StandardDescription(75));
    // What this save stored is what the window holds now (a new building's window is cleared after the save).
    cRowStamp saved = form.readRow;
    saved.Clear();
    // Read back before the commit, so that a failing read still leaves everything undoable. The
    // form gets the new stamp only after the commit.
    if (!isNew)
        saved.Keep(key, db.OpenRecordset(selectRow, {touNo}));
    tx.Commit();
    // Finish deletes the files set aside and cannot be undone, so it waits for the commit.
    moves.Finish();
    form.readRow = saved;
    // The next save compares the ribbons with these flags to find the photos to move.
    if (!isNew) {
        form.mPhotoKokai = ribbons;
        form.mPhotoKokaiRecord = ribbons;
    }
    return 0;
}

void StampTou(qint32 touNo, qint32 imageNo, const QString &action, const QDateTime &now)
{
    cDatabase db;
    mShellTv::OpenMainDatabase(db);
    db.Execute(QStringLiteral("UPDATE 棟マスタ SET 更新日時=? WHERE 棟番号=?"), {Clock::Stamp(now), touNo});
    db.Close();
    mLogData::WriteLog(gLoggingEnabled, action, kTable, QStringLiteral("画像No-%1").arg(imageNo),
                       QStringLiteral("棟No-%1").arg(touNo));
}

// Returned by reference, so a caller can put another function in its place. Move goes through it,
// while undoing calls QFile directly.
std::function<bool(const QString &, const QString &)> &RenameFile()
{
    static std::function<bool(const QString &, const QString &)> rename = [](const QString &from, const QString &to) {
        return QFile::rename(from, to);
    };
    return rename;
}

cPhotoMoves::~cPhotoMoves()
{
    Undo();
}

bool cPhotoMoves::Move(qint32 touNo, const std::array<bool, 5> &oldFlags, const std::array<bool, 5> &newFlags)
{
    for (int slot = 4; slot <= 8; ++slot) {
        const std::size_t i = std::size_t(slot - 4);
        const QString from = mShellTv::GetTouImagePath(touNo, slot, oldFlags[i]);
        const QString to = mShellTv::GetTouImagePath(touNo, slot, newFlags[i]);
        // Paths that differ in case alone can be one file on Windows: the target would seem to
        // exist, and the photo itself would be set aside.
        if (from == to || !QFileInfo::exists(from) || from.compare(to, Qt::CaseInsensitive) == 0)
            continue;
        QDir().mkpath(QFileInfo(to).absolutePath());
        Step step{from, to, {}};
        if (QFileInfo::exists(to)) {
            // QFile::rename does not overwrite, so an existing target makes way under .old, and an
            // older .old is removed before that.
            step.setAside = to + QStringLiteral(".old");
            QFile::remove(step.setAside);
            if (!RenameFile()(to, step.setAside)) {
                Undo();
                return false;
            }
        }
        if (!RenameFile()(from, to)) {
            // This step is not in m_done yet, so Undo would miss its set-aside file; it is put
            // back here.
            if (!step.setAside.isEmpty())
                QFile::rename(step.setAside, to);
            Undo();
            return false;
        }
        m_done.append(step);
    }
    return true;
}

void cPhotoMoves::Undo()
{
    // The last step goes back first. Taking each step off the list makes a second call, such as
    // the destructor's, do nothing.
    while (!m_done.isEmpty()) {
        const Step s = m_done.takeLast();
        // The photo must leave its new name before the set-aside file can take that name again.
        QFile::rename(s.to, s.from);
        if (!s.setAside.isEmpty())
            QFile::rename(s.setAside, s.to);
    }
}

void cPhotoMoves::Finish()
{
    for (const Step &s : std::as_const(m_done))
        if (!s.setAside.isEmpty())
            QFile::remove(s.setAside);
    m_done.clear();
}
} // namespace TouSave
