/*
 * Turns the choices made for a flyer into their stored and printed forms. List positions become
 * image labels, catalogue slots and setting keys, and a label in turn becomes the type and order
 * that find an image row in the main database. A selection is encoded to bytes and saved through a
 * temporary file that takes the target's place; reading it back takes the section name from the
 * first line and then fetches key by key through the ini reader. The rename hook is the one piece
 * of changeable state kept here between calls.
 */
#include "flyers/mAdvPrint.h"

#include "core/Cp932.h"
#include "core/IniFile.h"
#include "core/TvError.h"
#include "core/VbCompat.h"
#include "data/MainDb.h"
#include "data/cDatabase.h"
#include "data/cRecordset.h"
#include "data/cSQLStringX.h"
#include "data/mShellTv.h"
#include "data/mShellTvText.h"
#include "property/cEstContext.h"
#include "property/cEstFormState.h"

#include <QFile>
#include <QFileInfo>
#include <cmath>
#include <cstdio>

namespace mAdvPrint {
namespace {
// One hook for the whole program, created empty on first use; empty means that saving goes
// straight to the rename.
std::function<bool(const QString &)> &renameHook()
{
    static std::function<bool(const QString &)> hook;
    return hook;
}

// Shows the file name without its folder.
QString fileError(const QString &path)
{
    return QStringLiteral("ファイルに書き込めません: ") + QFileInfo(path).fileName();
}
} // namespace

RecordFields::cStoredRow ReadProperty(const cSQLStringX &sql, const QString &column, const QVariant &value)
{
    cDatabase db;
    mShellTv::OpenMainDatabase(db);
    // The condition is put directly behind the lst0 query, so that query must end where a WHERE
    // may follow. The column name becomes part of the SQL and is quoted for that; the value is
    // bound to the placeholder.
    cRecordset rs = db.OpenRecordset(sql.SourceQuery(QStringLiteral("lst0")) + QStringLiteral(" WHERE ") +
                                         MainDb::QuoteName(column) + QStringLiteral("=?"),
                                     {value});
    // The row is built while the recordset is still open, so this has to stay ahead of
    // CloseObjects. If several rows match, the first one counts.
    const RecordFields::cStoredRow row = rs.Eof() ? RecordFields::cStoredRow() : RecordFields::cStoredRow(rs);
    mShellTv::CloseObjects(db, rs);
    return row;
}

cEstStore::Loaded LoadProperty(cSQLStringX &sql, Store::Key number)
{
    // The store reads through a property window's query set; the flyer list's statement is its list statement.
    cEstFormState form;
    cEstContext ctx(form);
    // The context only points at the caller's statements; form and ctx end with this call.
    ctx.mSQLString = &sql;
    return cEstStore::Load(ctx, number);
}

// Numbers restart at 1 within each kind: 0 gives 間取1, 3 gives 間取4, 4 gives 写真1 and 23 gives 写真20.
// A position outside 0 to 25 gives an empty text, and so does the -1 that StoredImageChoice lets
// through.
QString ImageChoiceLabel(int position)
{
    if (position >= 0 && position <= 3)
        return QStringLiteral("間取") + QString::number(position + 1);
    if (position >= 4 && position <= 23)
        return QStringLiteral("写真") + QString::number(position - 3);
    if (position == 24)
        return QStringLiteral("地図");
    if (position == kNoImageChoice)
        return QStringLiteral("画像なし");
    return {};
}

qint32 ImageChoiceSlot(int position)
{
    // Slots do not follow the list order: the third and fourth plans are in 11 and 12, and the map
    // is in 9, between the two runs of photos.
    static const int plans[] = {1, 2, 11, 12};
    if (position >= 0 && position <= 3)
        return plans[position];
    if (position >= 4 && position <= 8)
        return position; // 写真1-5: slots 4-8
    if (position >= 9 && position <= 23)
        return position + 4; // 写真6-20: slots 13-27
    if (position == 24)
        return 9;
    // Reached by the no-image choice 25 and by any position outside the list, such as -1.
    return 28;
}

QString ImageKey(int group, int place, bool second)
{
    QString key = QStringLiteral("AgentSelect%1_%2").arg(group).arg(place);
    // Group 9 has no second choice, so its keys carry no suffix and second is ignored:
    // AgentSelect9_3, but AgentSelect2_0u and AgentSelect2_0d.
    if (group != 9)
        key += second ? u'd' : u'u';
    return key;
}

int ImageDefault(int group, bool second)
{
    if (!second || group == 9)
        return 0;
    // The second choice starts at 写真1 (position 4), except in group 4, where it starts without an
    // image.
    return group == 4 ? kNoImageChoice : 4;
}

int StoredImageChoice(int value, int group, bool second)
{
    // -1 is kept as it is. For the second choice of group 2, a stored 26 or -2 becomes 4.
    return value < -1 || value > kNoImageChoice ? ImageDefault(group, second) : value;
}

void ImageRecordOf(const QString &label, int &kind, int &order)
{
    kind = label.contains(QStringLiteral("写真")) ? 2 : 1;
    // The number starts behind the two-character word, so "写真12" leaves "12". 地図 leaves nothing
    // and gives kind 1, order 0.
    order = int(Vb::Val(label.mid(2)));
}

bool GetComaImageKokai(const cDatabase &db, qint32 number, const QString &label, bool &kokai, qint32 &imageKokai)
{
    int kind = 0, order = 0;
    ImageRecordOf(label, kind, order);
    bool found = false;
    Err::Catch(
        [&] {
            cRecordset rs =
                db.OpenRecordset(QStringLiteral("SELECT * FROM 画像マスタ WHERE 物件番号=? AND 種類=? AND 表示順=?"),
                                 {number, kind, order});
            // No row and an empty 公開 are treated alike: the caller's two values stay untouched.
            if (rs.Eof() || rs.IsNull(QStringLiteral("公開")))
                return;
            kokai = Vb::Val(rs.Text(QStringLiteral("公開"))) != 0;
            imageKokai = qint32(Vb::Val(rs.Text(QStringLiteral("画像公開"))));
            // Set last, so an error in the query or in either column still returns false.
            found = true;
        },
        [](const TvError &) {});
    return found;
}

bool GetComaImageKokai(qint32 number, const QString &label, bool &kokai, qint32 &imageKokai)
{
    cDatabase db;
    Err::Catch([&] { mShellTv::OpenMainDatabase(db); }, [](const TvError &) {});
    // A failed opening was swallowed above, so IsOpen is what keeps the query from running on a
    // closed connection.
    return db.IsOpen() && GetComaImageKokai(db, number, label, kokai, imageKokai);
}

QStringList BuildContents(bool templateMode, int tab, const QList<ContentPlace> &places, bool address2, bool tax)
{
    const auto flag = [](bool on) { return on ? QStringLiteral("True") : QStringLiteral("False"); };
    QStringList out;
    for (const ContentPlace &p : places) {
        // The part behind the first comma: "2,1234" gives "1234". An empty key and a key without a
        // comma both give an empty text.
        const QString number = p.comaKey.section(u',', 1, 1);
        if (number.isEmpty()) {
            // The empty element keeps the index in the result equal to the index of the place.
            out << QString();
            continue;
        }
        // For 1234, template mode on tab 4 gives "1234,False,False,False"; standard mode with name
        // and tax on gives "1234,True,False,True". The name flag belongs to the place, the other
        // two apply to the whole page.
        if (templateMode)
            out << number + (tab == 4 ? QStringLiteral(",False,False,False") : QStringLiteral(",0,0,0"));
        else
            out << number + u',' + flag(p.name) + u',' + flag(address2) + u',' + flag(tax);
    }
    return out;
}

int GetKindFromQuery(const QString &query)
{
    // The blank is part of the search text, so a longer column name that merely ends in 種別 does
    // not match. From there the scan skips operators and brackets up to the first digit: " 種別=3"
    // gives 3.
    const int at = query.indexOf(QStringLiteral(" 種別"));
    if (at < 0)
        return 0;
    for (int i = at; i < query.size(); ++i)
        if (query.at(i) >= u'0' && query.at(i) <= u'9')
            return query.at(i).unicode() - u'0';
    return 0;
}

QRectF FitImage(double w, double h, const QRectF &target)
{
    // Also keeps the divisions below from dividing by zero; the result is an empty rectangle.
    if (w <= 0 || h <= 0)
        return {};
    double s = 0;
    // The longer side sets the scale unless the other side would then overflow. 400 x 300 in a 200
    // x 100 box: 0.5 gives a height of 150, so the scale becomes 1/3 and the result is 133 x 100,
    // placed 33 from the left. Small images are enlarged in the same way.
    if (w >= h) {
        s = target.width() / w;
        if (std::round(h * s) > target.height())
            s = target.height() / h;
    } else {
        s = target.height() / h;
        if (std::round(w * s) > target.width())
            s = target.width() / w;
    }
    const double dw = std::round(w * s), dh = std::round(h * s);
    return {target.left() + std::floor((target.width() - dw) / 2),
            target.top() + std::floor((target.height() - dh) / 2), dw, dh};
}

QByteArray SelectionBytes(const Selection &s)
{
    QStringList lines;
    // The place count is stored only in the section name, such as [ADV4], where ReadSelection
    // looks for it.
    lines << QStringLiteral("[ADV%1]").arg(s.places);
    const auto key = [&lines](const QString &k, const QString &v) { lines << k + u'=' + v; };
    key(QStringLiteral("Category"), QString::number(s.category));
    // A value has to fit on one line, so line breaks are removed. With fewer than 4 places the key
    // is still written, but empty.
    key(QStringLiteral("Title"), s.places >= 4 ? mShellTv::StripLineBreaks(s.title, false) : QString());
    for (int i = 0; i < s.items.size(); ++i) {
        const SelectionPlace &p = s.items.at(i);
        const QString n = QString::number(i);
        key(QStringLiteral("Number") + n, p.number);
        key(QStringLiteral("Code") + n, p.code);
        // Without these keys ReadSelection gets 0 for Disp and both images.
        if (!s.standard)
            continue;
        key(QStringLiteral("Disp") + n, QString::number(p.disp));
        key(QStringLiteral("Image1") + n, QString::number(p.image1));
        if (s.secondImage)
            key(QStringLiteral("Image2") + n, QString::number(p.image2));
    }
    key(QStringLiteral("Address2"), QString::number(s.address2));
    key(QStringLiteral("AdvMode"), QString::number(s.advMode));
    key(QStringLiteral("Template"), s.advMode != 0 ? s.templateName : QString());
    return Cp932::Encode(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

void WriteSelection(const QString &path, const Selection &s)
{
    const QByteArray bytes = SelectionBytes(s);
    const QString temp = path + QStringLiteral(".tmp");
    QFile f(temp);
    // A short write counts as a failure, and flush brings out errors still held back by buffering,
    // all before the old file is touched.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size() || !f.flush()) {
        f.close();
        QFile::remove(temp);
        throw TvError(75, fileError(path));
    }
    f.close();
    // The hook runs first, and its false skips the rename. QFile::rename would refuse a target
    // that already exists.
    if ((renameHook() && !renameHook()(temp)) ||
        std::rename(QFile::encodeName(temp).constData(), QFile::encodeName(path).constData()) != 0) {
        QFile::remove(temp);
        throw TvError(75, fileError(path));
    }
}

Selection ReadSelection(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw TvError(53, QStringLiteral("ファイルが見つかりません。"));
    // Only the section line is read here; the keys are fetched later by path, after this handle is
    // closed.
    QByteArray first = f.readLine();
    f.close();
    while (first.endsWith('\n') || first.endsWith('\r'))
        first.chop(1);
    const QString line = Cp932::Decode(first);
    // In "[ADV4]" the next-to-last character is the 4. The size test comes first because the index
    // needs at least two characters.
    if (line.size() < 2 || !line.at(line.size() - 2).isDigit())
        throw TvError(13, QStringLiteral("型が一致しません。"));
    // "[ADV4]" gives the section "ADV4", whose last character sets the number of places read
    // below.
    const QString section = line.mid(1, line.size() - 2);
    Selection s;
    s.places = section.right(1).toInt();
    const auto text = [&](const QString &k) { return IniFile::ReadString(path, section, k, QString()); };
    const auto number = [&](const QString &k) { return IniFile::ReadInt(path, section, k, 0); };
    for (int i = 0; i < s.places; ++i) {
        const QString n = QString::number(i);
        SelectionPlace p;
        p.number = text(QStringLiteral("Number") + n);
        p.code = text(QStringLiteral("Code") + n);
        p.disp = number(QStringLiteral("Disp") + n);
        p.image1 = number(QStringLiteral("Image1") + n);
        p.image2 = number(QStringLiteral("Image2") + n);
        s.items << p;
    }
    s.title = mShellTv::StripLineBreaks(text(QStringLiteral("Title")), false);
    s.category = number(QStringLiteral("Category"));
    s.address2 = number(QStringLiteral("Address2"));
    s.advMode = number(QStringLiteral("AdvMode"));
    // Derived from the mode and not stored as a key of its own; secondImage keeps its initial true
    // whatever the file holds.
    s.standard = s.advMode == 0;
    s.templateName = text(QStringLiteral("Template"));
    if (s.category != 0 && s.category != 1)
        throw TvError(5, QStringLiteral("プロシージャの呼び出し、または引数が不正です。"));
    return s;
}

// The hook stays in force for later saves until it is replaced; an empty function switches it off.
void SetBeforeRenameHook(std::function<bool(const QString &tempPath)> hook)
{
    renameHook() = std::move(hook);
}

} // namespace mAdvPrint
