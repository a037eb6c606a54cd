/*
 * Ties a property's numbered image slots to rows of 画像マスタ and to files below the program folder. A
 * slot becomes a kind and an order for the table, while the class, the HP flag and the member code
 * pick the folder. File names start with the code of the current kind, so SetSymbolIndex must run
 * before a path is built. Moving, copying or deleting files leaves the rows alone, yet the loops
 * over all slots take their upper end from those rows. File steps raise TvError; several row
 * methods turn it into a return value.
 */
#include "data/cImageObject.h"

#include "core/AppContext.h"
#include "core/Clock.h"
#include "core/Cp932.h"
#include "core/FileCase.h"
#include "core/FileCopy.h"
#include "core/IniFile.h"
#include "core/Prompt.h"
#include "core/TvError.h"
#include "core/cFileOperation.h"
#include "core/mWin32Api.h"
#include "data/SysLib.h"
#include "data/cDatabase.h"
#include "data/cRecordset.h"
#include "data/cTransaction.h"
#include "data/mShellTv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

#include <filesystem>
#include <system_error>

namespace {

// A function-local static, so one hook serves all instances and exists before its first use.
cImageObject::FileStepHook &Hook()
{
    static cImageObject::FileStepHook hook;
    return hook;
}

// These fragments are joined in the order select, slot condition, sort. The bound values must
// follow the same order: property number, kind, then order within the kind.
const QString kSelectRows = QStringLiteral("SELECT * FROM 画像マスタ WHERE 物件番号=?");
const QString kSlotWhere = QStringLiteral(" AND 種類=? AND 表示順=?");
const QString kOrder = QStringLiteral(" ORDER BY 種類 ASC,表示順 ASC");

QString Num(qint32 n)
{
    return QString::number(n);
}

QString SlotDir(qint32 slot)
{
    // Slot 10 is the one slot whose folder is not its number: its files lie in "a", while slot 9
    // gives "9".
    return slot == 10 ? QStringLiteral("a") : Num(slot);
}

void ShowDataError(const TvError &e)
{
    Prompt::MsgBox(Err::DataText(e), Mb::OKOnly | Mb::Exclamation);
}

[[noreturn]] void RaiseFile(long number, const QString &path)
{
    throw TvError(number, Err::StandardDescription(number), QStringLiteral("cImageObject"), path);
}

std::filesystem::path Fs(const QString &path)
{
    // Goes through UTF-16, so that Japanese characters in a path survive the conversion to the
    // platform's own form.
    return std::filesystem::path(path.toStdU16String());
}

// The file's stored form compared with a path we build: separators and letter case do not count.
QString Comparable(QString path)
{
    // For comparing only: "B_Jpeg\4\X.JPG" and "b_jpeg/4/x.jpg" give the same text, but the result
    // may not name a real file where letter case matters.
    path.replace(u'\\', u'/');
    return path.toLower();
}

void Stamp(const QString &path)
{
    cFileOperation op;
    op.setFilePath(path);
    op.TimeStumpChange();
}

// The extension of a source file from the last dot of its name, in lower case; none without a dot.
QString LowerExtension(const QString &source)
{
    QString name = source;
    name.replace(u'\\', u'/');
    // The folders are cut off first, so a dot in a folder name does not count: "C:\v1.2\clip" has
    // no extension, and "C:\v1.2\clip.MPG" gives ".mpg".
    name = name.mid(name.lastIndexOf(u'/') + 1);
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? QString() : name.mid(dot).toLower();
}

// Restores the catalogue's kind when a rename ends, however it ends.
struct KindGuard
{
    cImageObject &images;
    qint32 kind;
    // Runs on a normal return and on a thrown error alike; without it a failed rename would leave
    // the shared kind switched, and every later path would carry the wrong code.
    ~KindGuard() { images.SetSymbolIndex(kind); }
};

} // namespace

cImageObject &cImageObject::Program()
{
    // Built at the first call and kept until the program ends. Its kind and folders are shared
    // state: whoever changes them changes them for every user of this instance.
    static cImageObject instance;
    return instance;
}

// Takes gAppPath as it stands at construction; a later change reaches the object only through
// SetAPLSourcePath.
cImageObject::cImageObject() : m_apl(folder(gAppPath)) {}

void cImageObject::SetAPLSourcePath(const QString &path)
{
    m_apl = folder(path);
}

// Only the first path is absolute by its role; the others are relative, and the path builders put
// m_apl in front of them.
void cImageObject::SetProgramFolders(const QString &app)
{
    SetAPLSourcePath(app);
    SetDRAWSourcePath(QStringLiteral("B_Draw/"));
    SetJPEGSourcePath(QStringLiteral("B_Jpeg/"));
    SetHTMLSourcePath(QStringLiteral("B_Html/"));
    SetICONSourcePath(QStringLiteral("B_Icon/"));
    SetTEMPSourcePath(QStringLiteral("B_Temp/"));
    SetPLANSourcePath(QStringLiteral("B_plan/"));
    SetMEMBERSourcePath(QStringLiteral("B_Html/kaiin"));
}

// Sets the index and the code together. All generated names use the code, so setting one without
// the other would make Rename's guard restore a kind that does not match the names.
void cImageObject::SetSymbolIndex(qint32 index)
{
    m_symbolIndex = index;
    m_symbolString = SysLib::GetSyubetuCode(index);
}

QString cImageObject::folder(const QString &path)
{
    QString p = path;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Path builders join folder and name without a separator, so the slash at the end is required.
    // An empty path stays empty, since "/" would turn it into the root.
    if (!p.isEmpty() && !p.endsWith(QLatin1Char('/')))
        p += QLatin1Char('/');
    return p;
}

// ---------------------------------------------------------------------------------------------------------------
// Slot model

qint32 cImageObject::Photo_GroupGet(qint32 slot)
{
    // Slots of one kind are not all adjacent: kind 1 owns 1, 2, 11 and 12, and kind 2 owns 4 to 8
    // and everything from 13 up. A number not listed here, a negative one too, counts as kind 2.
    switch (slot) {
    case 0:
        return 0;
    case 1:
    case 2:
    case 11:
    case 12:
        return 1;
    case 3:
        return 3;
    case 9:
        return 4;
    case 10:
        return 5;
    default:
        return 2;
    }
}

// The position of the slot within its kind, counted from 1. With Photo_GroupGet it forms the table
// key: slot 5 is kind 2, order 2; slot 12 is kind 1, order 4; slot 13 is kind 2, order 6.
qint16 cImageObject::Photo_OrderNumber(qint32 slot)
{
    if (slot == 0 || slot == 3 || slot == 9 || slot == 10)
        return 1;
    if (slot == 1 || slot == 2)
        return qint16(slot);
    if (slot >= 4 && slot <= 8)
        return qint16(slot - 3);
    if (slot == 11 || slot == 12)
        return qint16(slot - 8);
    return qint16(slot - 7);
}

// The way back from kind and order to the slot, as text. Kind 1, order 3 gives "11" and kind 2,
// order 6 gives "13". It must stay the inverse of Photo_GroupGet and Photo_OrderNumber, or
// fillSlots files a row's flags under another slot. An unknown kind gives an empty text.
QString cImageObject::PictureFolder(qint32 kind, qint32 order)
{
    switch (kind) {
    case 0:
        return QStringLiteral("0");
    case 3:
        return QStringLiteral("3");
    case 4:
        return QStringLiteral("9");
    case 5:
        return QStringLiteral("10");
    case 1:
        return Num(order == 1 || order == 2 ? order : order + 8);
    case 2:
        return Num(order >= 1 && order <= 5 ? order + 3 : order + 7);
    default:
        return {};
    }
}

// The number in the label is the order within the kind, not the slot: slot 13 is kind 2, order 6
// and reads 写真6.
QString cImageObject::ImageNumberName(qint32 kind, qint32 order)
{
    switch (kind) {
    case 0:
        return QStringLiteral("原紙");
    case 3:
        return QStringLiteral("図面");
    case 4:
        return QStringLiteral("地図");
    case 5:
        return QStringLiteral("動画");
    case 1:
        return QStringLiteral("間取") + Num(order);
    case 2:
        return QStringLiteral("写真") + Num(order);
    default:
        return {};
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Names and paths

QString cImageObject::PublishFolder(qint32 cls, bool hp, qint32 member) const
{
    // Only class 0 with the HP flag set leaves the m_jpeg folder; the member code then chooses
    // between m_html (0) and m_member (anything else). With any other class the flag and the code
    // have no effect.
    if (cls != 0 || !hp)
        return m_jpeg;
    return member == 0 ? m_html : m_member;
}

// Fixed slots stay in m_jpeg whatever the class and flags are, which is why moveSlotFiles can skip
// them.
QString cImageObject::slotFolder(qint32 slot, qint32 cls, bool hp, qint32 member) const
{
    return IsFixedSlot(slot) ? m_jpeg : PublishFolder(cls, hp, member);
}

QString cImageObject::ImageName(qint32 no, qint32 slot) const
{
    return m_symbolString + Num(no) + u'p' + Num(slot) + QStringLiteral(".jpg");
}

// The slot appears twice, as the folder and in the name: property 12, slot 4 ends in "4/", the
// kind's code and "12p4.jpg". The file need not exist.
QString cImageObject::ImagePath(qint32 no, qint32 slot, qint32 cls, bool hp, qint32 member) const
{
    return m_apl + slotFolder(slot, cls, hp, member) + Num(slot) + u'/' + ImageName(no, slot);
}

QString cImageObject::PlanName(qint32 no, qint32 slot) const
{
    return m_symbolString + Num(no) + u'p' + Num(slot) + QStringLiteral(".zch");
}

QString cImageObject::PlanPath(qint32 no, qint32 slot) const
{
    return m_apl + m_plan + Num(slot) + u'/' + PlanName(no, slot);
}

QString cImageObject::DrawName(qint32 no) const
{
    return m_symbolString + Num(no) + QStringLiteral("p3.txt");
}

QString cImageObject::DrawPath(qint32 no) const
{
    return m_apl + m_draw + DrawName(no);
}

// The property number is ignored; the folder is shared by all properties, and names alone keep
// their files apart.
QString cImageObject::PhotoFolderPath(qint32, qint32 slot, qint32 cls, bool hp, qint32 member) const
{
    return m_apl + slotFolder(slot, cls, hp, member) + SlotDir(slot);
}

// The target name for a movie: the source gives only its extension, so "clip.MPG" for property 12
// becomes the kind's code and "12pa.mpg". MovieName later searches for this same stem.
QString cImageObject::MakeMoviePath(const QString &source, qint32 no, qint32 cls, bool hp, qint32 member) const
{
    return m_apl + PublishFolder(cls, hp, member) + QStringLiteral("a/") + m_symbolString + Num(no) +
           QStringLiteral("pa") + LowerExtension(source);
}

QString cImageObject::MovieName(qint32 no, qint32 cls, bool hp, qint32 member) const
{
    cFileOperation op;
    // The extension of a stored movie is not known beforehand, hence the search. The dot after
    // "pa" keeps the browse page out, whose stem is "pax".
    op.setFilePath(m_apl + PublishFolder(cls, hp, member) + QStringLiteral("a/") + m_symbolString + Num(no) +
                   QStringLiteral("pa.*"));
    return op.Find();
}

// Without a movie the name is empty and the result is just the folder with its slash. Test
// MovieName before using this as a file, or check that the path found is a file.
QString cImageObject::MoviePath(qint32 no, qint32 cls, bool hp, qint32 member) const
{
    return m_apl + PublishFolder(cls, hp, member) + QStringLiteral("a/") + MovieName(no, cls, hp, member);
}

QString cImageObject::MakeBrowsePath(const QString &source, qint32 no, qint32 cls, bool hp, qint32 member) const
{
    return m_apl + PublishFolder(cls, hp, member) + QStringLiteral("a/") + m_symbolString + Num(no) +
           QStringLiteral("pax") + LowerExtension(source);
}

QString cImageObject::BrowseName(qint32 no, qint32 cls, bool hp, qint32 member) const
{
    cFileOperation op;
    // The pattern takes in both ".htm" and ".html", as MakeBrowsePath keeps whichever extension
    // the source had.
    op.setFilePath(m_apl + PublishFolder(cls, hp, member) + QStringLiteral("a/") + m_symbolString + Num(no) +
                   QStringLiteral("pax.htm*"));
    return op.Find();
}

QString cImageObject::BrowsePath(qint32 no, qint32 cls, bool hp, qint32 member) const
{
    return m_apl + PublishFolder(cls, hp, member) + QStringLiteral("a/") + BrowseName(no, cls, hp, member);
}

// From 15 on the number drops by two, so slot 15 gives "p13" and slot 16 gives "p14", the same
// names as slots 13 and 14. MatchImagePath applies the same shift to the folder; both must change
// together.
QString cImageObject::MatchImageName(qint32 no, qint32 slot) const
{
    const qint32 n = slot < 15 ? slot : slot - 2;
    return m_symbolString + Num(no) + u'p' + Num(n) + QStringLiteral(".jpg");
}

QString cImageObject::MatchImagePath(qint32 no, qint32 slot, qint32 cls, bool hp, qint32 member) const
{
    const qint32 n = slot < 15 ? slot : slot - 2;
    return m_apl + slotFolder(slot, cls, hp, member) + Num(n) + u'/' + MatchImageName(no, slot);
}

// True means the file is missing, the same sense as Check. A missing movie makes the path a
// folder, which fails the isFile test and so counts as missing too.
bool cImageObject::MatchCheck(qint32 no, qint32 slot, qint32 cls, bool hp, qint32 member) const
{
    const QString path = slot == 3    ? DrawPath(no)
                         : slot == 10 ? MoviePath(no, cls, hp, member)
                                      : MatchImagePath(no, slot, cls, hp, member);
    if (path.isEmpty())
        return false;
    const QString found = Existing(path);
    return found.isEmpty() || !QFileInfo(found).isFile();
}

// Gives the path as found on disk, which may differ from the built one in letter case, or an empty
// text when there is none. Callers open, move and delete what this returns, not the built path.
QString cImageObject::Existing(const QString &path)
{
    return FileCase::Find(path);
}

// ---------------------------------------------------------------------------------------------------------------
// Rows of 画像マスタ

namespace {
cImageObject::ImageRow RowOf(const cRecordset &rs)
{
    cImageObject::ImageRow r;
    r.Kind = rs.Value(QStringLiteral("種類")).toInt();
    r.Order = rs.Value(QStringLiteral("表示順")).toInt();
    r.Hp = rs.Field(QStringLiteral("公開")).toInt() != 0;
    r.Member = rs.Field(QStringLiteral("画像公開")).toInt();
    r.Comment = rs.Text(QStringLiteral("コメント"));
    r.EasyComment = rs.Text(QStringLiteral("簡易コメント"));
    return r;
}
} // namespace

QList<cImageObject::ImageRow> cImageObject::KindRows(qint32 no, qint32 kind, qint32 first, qint32 last)
{
    QString sql = kSelectRows + QStringLiteral(" AND 種類=?");
    QVariantList params{no, kind};
    // The range applies only when last is above 0; otherwise first is ignored and all rows of the
    // kind come back.
    if (last > 0) {
        sql += QStringLiteral(" AND (表示順>=? AND 表示順<=?)");
        params << first << last;
    }
    cDatabase db;
    mShellTv::OpenMainDatabase(db);
    QList<ImageRow> rows;
    for (cRecordset rs = db.OpenRecordset(sql + kOrder, params); !rs.Eof(); rs.MoveNext())
        rows << RowOf(rs);
    return rows;
}

// No row gives nullopt, while a database error goes up to the caller. Where the table holds two
// rows for the slot, the first one delivered is used.
std::optional<cImageObject::ImageRow> cImageObject::OrderRow(qint32 no, qint32 kind, qint32 order)
{
    cDatabase db;
    mShellTv::OpenMainDatabase(db);
    const cRecordset rs = db.OpenRecordset(kSelectRows + kSlotWhere + kOrder, {no, kind, order});
    if (rs.Eof())
        return std::nullopt;
    return RowOf(rs);
}

std::optional<qint32> cImageObject::HighestOrder(const cDatabase &db, qint32 no, qint32 kind)
{
    const QVariant top =
        db.Scalar(QStringLiteral("SELECT MAX(表示順) FROM 画像マスタ WHERE 物件番号=? AND 種類=?"), {no, kind});
    // MAX over no rows still yields one row holding NULL; that is how "none yet" is told from a
    // highest order of 0.
    if (top.isNull())
        return std::nullopt;
    return top.toInt();
}

std::optional<qint32> cImageObject::HighestOrder(qint32 no, qint32 kind)
{
    cDatabase db;
    mShellTv::OpenMainDatabase(db);
    return HighestOrder(db, no, kind);
}

// Tells whether at least one image has code 0 (general) and at least one has code 1 (members);
// both can be true. The return value is true even after a failed query, which leaves both flags
// false, so it carries no error.
bool cImageObject::Photo_KokaiReturn(const cDatabase &db, qint32 no, bool &general, bool &members) const
{
    general = members = false;
    try {
        general = !db.Scalar(QStringLiteral("SELECT 1 FROM 画像マスタ WHERE 物件番号=? AND 画像公開=0"), {no}).isNull();
        members = !db.Scalar(QStringLiteral("SELECT 1 FROM 画像マスタ WHERE 物件番号=? AND 画像公開=1"), {no}).isNull();
    } catch (const TvError &) {
        general = members = false;
    }
    return true;
}

// False without a row, but hp and member then hold the defaults true and 0. After a database error
// it is false as well and both keep the caller's values, because they are assigned only once the
// row has been read.
bool cImageObject::Photo_SelectDataReturn(qint32 no, qint32 slot, bool &hp, qint32 &member) const
{
    try {
        const std::optional<ImageRow> row = OrderRow(no, Photo_GroupGet(slot), qint32(Photo_OrderNumber(slot)));
        hp = row ? row->Hp : true;
        member = row ? row->Member : 0;
        return row.has_value();
    } catch (const TvError &) {
        return false;
    }
}

// Gives the highest slot number to visit, not a number of rows. It is at least 27 for a readable
// table, and 0 when the read fails.
qint32 cImageObject::Photo_CountRecord(qint32 no) const
{
    try {
        cDatabase db;
        mShellTv::OpenMainDatabase(db);
        cRecordset rs = db.OpenRecordset(kSelectRows + kOrder, {no});
        if (rs.Eof())
            return 27;
        qint32 top = 0;
        for (; !rs.Eof(); rs.MoveNext()) {
            const qint32 order = rs.Field(QStringLiteral("表示順")).toInt();
            // Only the open-ended part of kind 2 can push the limit up; the other kinds have their
            // places below 27.
            if (rs.Field(QStringLiteral("種類")).toInt() == 2 && order >= 6 && order > top)
                top = order;
        }
        // Order 20 is slot 27, so from there the highest order plus 7 is the last slot: order 22
        // gives 29. A highest order of 19 still gives 27.
        return top >= 20 ? top + 7 : 27;
    } catch (const TvError &) {
        return 0;
    }
}

// Defaults from B_物件, then each row's own values; true when the property has rows.
bool cImageObject::fillSlots(qint32 no, SlotFlags &hp, SlotCodes &member)
{
    m_maxImageCount = Photo_CountRecord(no);
    cDatabase db;
    mShellTv::OpenMainDatabase(db);
    bool defHp = true;
    qint32 defMember = 0;
    {
        cRecordset p =
            db.OpenRecordset(QStringLiteral("SELECT 公開オプション,HP公開 FROM B_物件 WHERE 物件番号=?"), {no});
        if (!p.Eof()) {
            defMember = p.Value(QStringLiteral("公開オプション")).toInt();
            defHp = p.Value(QStringLiteral("HP公開")).toInt() != 0;
        }
    }
    // One entry more than the highest slot number, since slots count from 0: a limit of 27 needs
    // 28 entries. Slots without a row keep the property's defaults, or true and 0 when B_物件 has no
    // row for it.
    hp = SlotFlags(m_maxImageCount + 1, defHp);
    member = SlotCodes(m_maxImageCount + 1, defMember);
    cRecordset rs = db.OpenRecordset(kSelectRows + kOrder, {no});
    bool any = false;
    for (; !rs.Eof(); rs.MoveNext()) {
        any = true;
        const qint32 kind = rs.Value(QStringLiteral("種類")).toInt();
        const QString slotText = PictureFolder(kind, rs.Value(QStringLiteral("表示順")).toInt());
        // A kind outside 0 to 5 has no slot; the whole read stops with an error instead of
        // dropping the row.
        if (slotText.isEmpty())
            Err::Raise(13);
        const qint32 slot = slotText.toInt();
        const bool flag = rs.Value(QStringLiteral("公開")).toInt() != 0;
        const qint32 code = rs.Field(QStringLiteral("画像公開")).toInt();
        // A known kind can still carry an order beyond the arrays: kind 1, order 20 maps to 28,
        // while the arrays may end at 27. Such a row is passed over, though it still counts as a
        // row for the return value.
        if (slot < 0 || slot >= hp.size())
            continue;
        hp[slot] = flag;
        member[slot] = code;
    }
    return any;
}

bool cImageObject::Photo_DataReturn(qint32 no, SlotFlags &hp, SlotCodes &member)
{
    try {
        // Read into locals first, so the caller's arrays change only when the property has rows
        // and the read succeeded.
        SlotFlags h;
        SlotCodes m;
        if (!fillSlots(no, h, m))
            return false;
        hp = h;
        member = m;
        return true;
    } catch (const TvError &e) {
        Prompt::MsgBox(e.Description(), Mb::OKOnly);
        return false;
    }
}

// Unlike Photo_DataReturn, it lets errors through and hands over the filled defaults even when it
// returns false for a property without rows.
bool cImageObject::Photo_ReadSlots(qint32 no, SlotFlags &hp, SlotCodes &member)
{
    return fillSlots(no, hp, member);
}

// Swallows the error without a message. False can therefore mean no rows, with the defaults filled
// in, or a failed read, with the arrays in whatever state it reached.
bool cImageObject::Photo_KokaiDataSet(qint32 no, SlotFlags &hp, SlotCodes &member)
{
    try {
        return fillSlots(no, hp, member);
    } catch (const TvError &) {
        return false;
    }
}

bool cImageObject::Photo_DataFind(qint32 no, qint32 kind, qint32 order) const
{
    try {
        cDatabase db;
        mShellTv::OpenMainDatabase(db);
        return !db.OpenRecordset(kSelectRows + kSlotWhere, {no, kind, order}).Eof();
    } catch (const TvError &) {
        return false;
    }
}

bool cImageObject::Photo_DataOneFind(qint32 no) const
{
    try {
        cDatabase db;
        mShellTv::OpenMainDatabase(db);
        return !db.OpenRecordset(QStringLiteral("SELECT 物件番号 FROM 画像マスタ WHERE 物件番号=?"), {no}).Eof();
    } catch (const TvError &) {
        return false;
    }
}

// Updates existing rows only; a slot without a row matches nothing and gets none. The size of hp
// sets how many slots are written. Errors go up to the caller, and Photo_DBTroku_ALL is the
// variant that shows them.
void cImageObject::Photo_WriteAll(qint32 no, const SlotFlags &hp, const SlotCodes &member) const
{
    cDatabase db;
    mShellTv::OpenMainDatabase(db);
    for (qint32 slot = 0; slot < hp.size(); ++slot) {
        db.Execute(QStringLiteral("UPDATE 画像マスタ SET 公開=?, 画像公開=? WHERE 物件番号=?") + kSlotWhere,
                   {hp[slot] ? 1 : 0, member.value(slot) == 0 ? 0 : 1, no, Photo_GroupGet(slot),
                    qint32(Photo_OrderNumber(slot))});
    }
}

bool cImageObject::Photo_DBTroku_ALL(qint32 no, const SlotFlags &hp, const SlotCodes &member) const
{
    try {
        Photo_WriteAll(no, hp, member);
        return true;
    } catch (const TvError &e) {
        ShowDataError(e);
        return false;
    }
}

// Saves flags and comments of one slot, optionally only if the row still holds what the caller
// read. False has two meanings: a mismatch sets changed to true, a database error shows its
// message and leaves changed alone. The caller must therefore clear changed beforehand.
bool cImageObject::PhotoData_DBEditTroku(qint32 no, qint32 slot, const QString &comment, const QString &shortComment,
                                         bool hp, qint32 member, const PhotoRowAsRead *asRead, bool *changed) const
{
    // Line breaks are removed, not replaced by a space: "a\r\nb" is stored as "ab".
    auto oneLine = [](QString s) {
        s.remove(u'\r');
        s.remove(u'\n');
        return s;
    };
    try {
        cDatabase db;
        mShellTv::OpenMainDatabase(db);
        // The comparison and the update share one transaction, so the row that was compared is the
        // row that gets written.
        cTransaction tx(db);
        if (asRead) {
            cRecordset rs =
                db.OpenRecordset(kSelectRows + kSlotWhere, {no, Photo_GroupGet(slot), qint32(Photo_OrderNumber(slot))});
            // A row deleted in the meantime counts as changed too, since there is nothing left to
            // update.
            const bool same = !rs.Eof() && (rs.Value(QStringLiteral("公開")).toInt() != 0) == asRead->hp &&
                              rs.Value(QStringLiteral("画像公開")).toInt() == asRead->member &&
                              rs.Text(QStringLiteral("コメント")) == asRead->comment &&
                              rs.Text(QStringLiteral("簡易コメント")) == asRead->shortComment;
            rs.Close();
            if (!same) {
                if (changed)
                    *changed = true;
                return false;
            }
        }
        db.Execute(QStringLiteral("UPDATE 画像マスタ SET 公開=?, 画像公開=?, コメント=?, 簡易コメント=? "
                                  "WHERE 物件番号=?") +
                       kSlotWhere,
                   {hp ? 1 : 0, member, oneLine(comment), oneLine(shortComment), no, Photo_GroupGet(slot),
                    qint32(Photo_OrderNumber(slot))});
        tx.Commit();
        return true;
    } catch (const TvError &e) {
        ShowDataError(e);
        return false;
    }
}

// Offers to create the row for a file that has none. Mb::Yes means the row was inserted and Mb::No
// that the user declined; 0 means the row was found or a database error was shown.
int cImageObject::PhotoRecord_Check(qint32 no, bool hp, qint32 member, qint32 slot) const
{
    // Indexed by kind, so the order must follow the values of Photo_GroupGet, 0 to 5.
    static const char16_t *const kNames[] = {u"原紙", u"間取", u"写真", u"図面", u"地図", u"動画"};
    try {
        const qint32 kind = Photo_GroupGet(slot);
        if (Photo_DataFind(no, kind, Photo_OrderNumber(slot)))
            return 0;
        const int answer = Prompt::MsgBox(QStringLiteral("この") + QString::fromUtf16(kNames[kind]) +
                                              QStringLiteral("ファイルは現在Tavroに割付られていません\r\nTavroに割付を"
                                                             "行う場合は、「はい」を押してください"),
                                          Mb::YesNo | Mb::Question, QStringLiteral("未登録ファイル"));
        if (answer != Mb::Yes)
            return Mb::No;
        cDatabase db;
        mShellTv::OpenMainDatabase(db);
        db.Execute(QStringLiteral("INSERT INTO 画像マスタ (物件番号, 種類, 表示順, 公開, 画像公開, コメント, "
                                  "簡易コメント) VALUES (?, ?, ?, ?, ?, '', '')"),
                   {no, kind, qint32(Photo_OrderNumber(slot)), hp ? 1 : 0, member == 0 ? 0 : 1});
        return Mb::Yes;
    } catch (const TvError &e) {
        ShowDataError(e);
        return 0;
    }
}

// Adds the slot's row without asking. An existing row is left exactly as it is, also when its
// flags differ from those passed, and that counts as success.
bool cImageObject::PhotoData_DBTroku(qint32 no, bool hp, qint32 member, qint32 slot) const
{
    try {
        const qint32 kind = Photo_GroupGet(slot);
        cDatabase db;
        mShellTv::OpenMainDatabase(db);
        if (!db.OpenRecordset(kSelectRows + kSlotWhere, {no, kind, qint32(Photo_OrderNumber(slot))}).Eof())
            return true;
        // Only kinds 1 and 2 have default short comments; the slots skipped in
        // PhotoData_EasyCommentSet are those of the other kinds.
        const QString easy = kind == 1 || kind == 2 ? EasyComment(slot) : QString();
        db.Execute(QStringLiteral("INSERT INTO 画像マスタ (物件番号, 種類, 表示順, 公開, 画像公開, コメント, "
                                  "簡易コメント) VALUES (?, ?, ?, ?, ?, '', ?)"),
                   {no, kind, qint32(Photo_OrderNumber(slot)), hp ? 1 : 0, member == 0 ? 0 : 1, easy});
        return true;
    } catch (const TvError &e) {
        ShowDataError(e);
        return false;
    }
}

// Loads the default short comments of the selected number's ini file. Until it has run,
// EasyComment gives empty texts, and PhotoData_DBTroku stores them as such.
void cImageObject::PhotoData_EasyCommentSet()
{
    const QString ini =
        m_apl + QStringLiteral("B_system/B_SysDat") + AppContext::SelectNumber() + QStringLiteral(".ini");
    m_easyComments = QStringList(29);
    for (qint32 slot = 0; slot <= 28; ++slot) {
        if (slot == 0 || slot == 3 || slot == 9 || slot == 10)
            continue;
        m_easyComments[slot] =
            IniFile::ReadString(ini, QStringLiteral("DefaultEasyComment"), QStringLiteral("ImageDef") + Num(slot), {});
    }
}

QString cImageObject::EasyComment(qint32 slot) const
{
    if (m_easyComments.isEmpty() || slot < 0)
        return {};
    // Defaults exist up to slot 28; every higher slot shares the last one, so slot 35 gets the
    // text of ImageDef28.
    return m_easyComments.value(qMin(slot, 28));
}

// Removes the rows of a whole kind, not of one slot, and leaves their files in place.
bool cImageObject::PhotoData_SelectALLDelete(qint32 no, qint32 kind) const
{
    try {
        cDatabase db;
        mShellTv::OpenMainDatabase(db);
        db.Execute(QStringLiteral("DELETE FROM 画像マスタ WHERE 物件番号=? AND 種類=?"), {no, kind});
        return true;
    } catch (const TvError &e) {
        ShowDataError(e);
        return false;
    }
}

bool cImageObject::PhotoData_DBDelete(qint32 no, qint32 slot) const
{
    try {
        cDatabase db;
        mShellTv::OpenMainDatabase(db);
        // One row only, also where the table holds two for the slot.
        db.Execute(QStringLiteral("DELETE FROM 画像マスタ WHERE rowid = (SELECT rowid FROM 画像マスタ WHERE "
                                  "物件番号=?") +
                       kSlotWhere + QStringLiteral(" ORDER BY rowid LIMIT 1)"),
                   {no, Photo_GroupGet(slot), qint32(Photo_OrderNumber(slot))});
        return true;
    } catch (const TvError &e) {
        ShowDataError(e);
        return false;
    }
}

// Copies rows only; the files are Copy's work. Rows the target already has are neither looked for
// nor removed. Missing comments are stored as empty texts.
bool cImageObject::PhotoData_DBCopy(qint32 source, qint32 target) const
{
    try {
        cDatabase db;
        mShellTv::OpenMainDatabase(db);
        db.Execute(
            QStringLiteral("INSERT INTO 画像マスタ (物件番号, 種類, 表示順, 公開, 画像公開, コメント, 簡易コメント) "
                           "SELECT ?, 種類, 表示順, 公開, 画像公開, IFNULL(コメント, ''), IFNULL(簡易コメント, '') "
                           "FROM 画像マスタ WHERE 物件番号=? ORDER BY 種類, 表示順"),
            {target, source});
        return true;
    } catch (const TvError &) {
        return false;
    }
}

// The next free order after the highest one; gaps are not filled, so orders 1 and 3 give 4. It
// sets cancelled only to true, so the caller must start with false.
qint32 cImageObject::PhotoIndexSrch(const cDatabase &db, qint32 no, qint32 kind, bool &cancelled) const
{
    const qint32 top = HighestOrder(db, no, kind).value_or(0);
    // Kind 1 has four places, slots 1, 2, 11 and 12. A highest order of 3 still gives 4, while 4
    // stops here, even if a lower place is empty.
    if (kind == 1 && top > 3) {
        cancelled = true;
        Prompt::MsgBox(
            QStringLiteral("画像の登録数が限界に達しているか、最大数まで登録されています\r\n画像登録箇所に歯抜"
                           "けがある場合は、物件マスタから登録してください"),
            Mb::OKOnly | Mb::Critical, QStringLiteral("画像保存"));
        return 0;
    }
    return top + 1;
}

// ---------------------------------------------------------------------------------------------------------------
// File steps

void cImageObject::SetFileStepHook(FileStepHook hook)
{
    Hook() = std::move(hook);
}

// Called before each step touches the disk. A hook that returns true makes the step fail with
// error 75, so a failure at any point of a sequence can be produced on purpose.
void cImageObject::FileStep(const QString &step, const QString &path)
{
    if (Hook() && Hook()(step, path))
        RaiseFile(75, path);
}

void cImageObject::MakeFolder(const QString &path)
{
    if (QFileInfo(path).isDir())
        return;
    FileStep(QStringLiteral("mkdir"), path);
    // Creates missing parent folders too.
    if (!QDir().mkpath(path))
        RaiseFile(76, path);
}

// A file that does not exist is an error here, so callers check for it first.
void cImageObject::RemoveFile(const QString &path)
{
    FileStep(QStringLiteral("remove"), path);
    QFile f(path);
    // Read-only files go too, as the Windows program forced them.
    f.setPermissions(f.permissions() | QFile::WriteOwner);
    if (!f.remove())
        RaiseFile(75, path);
}

// Copies under a temporary name beside the target and then renames. The target is thus either the
// old file or the complete new one, never a part, and being in the same folder keeps the rename on
// one file system.
void cImageObject::PlaceCopy(const QString &source, const QString &target)
{
    const QString temp = target + QStringLiteral(".part~");
    FileStep(QStringLiteral("copy"), temp);
    // A remnant of an interrupted copy is cleared away before the new one is written.
    QFile::remove(temp);
    // The stored copy is the program's own file: none of the outside file's mode bits come with it.
    if (!FileCopy::CopyAsNew(source, temp))
        RaiseFile(75, target);
    QFile(temp).setPermissions(QFile(temp).permissions() | QFile::WriteOwner);
    // A failure at this point must not leave the temporary file behind; the error itself goes on
    // to the caller.
    try {
        FileStep(QStringLiteral("rename"), target);
    } catch (...) {
        QFile::remove(temp);
        throw;
    }
    std::error_code ec;
    std::filesystem::rename(Fs(temp), Fs(target), ec);
    if (ec) {
        QFile::remove(temp);
        RaiseFile(75, target);
    }
}

void cImageObject::PlaceMove(const QString &source, const QString &target)
{
    FileStep(QStringLiteral("rename"), target);
    std::error_code ec;
    // One rename puts the file in place and takes it from its old name at once.
    std::filesystem::rename(Fs(source), Fs(target), ec);
    if (!ec)
        return;
    // Only a move to another file system is worth a second try by copying. For other errors the
    // source stays where it is.
    if (ec != std::errc::cross_device_link)
        RaiseFile(75, target);
    PlaceCopy(source, target);
    // The source goes only after its copy is in place; if the copy fails, the error leaves before
    // this line.
    RemoveFile(source);
}

// The target of a generated name: an existing file of another letter case goes once the new one stands.
static void MoveReplacing(const QString &source, const QString &target)
{
    // Looked up before the move, since afterwards the search could return the new file instead of
    // the old one.
    const QString old = cImageObject::Existing(target);
    cImageObject::PlaceMove(source, target);
    // On a file system that ignores letter case, old and target are one file under two spellings.
    // The canonical paths show this; without that test the file just moved would be deleted.
    // Symbolic links are left standing.
    if (!old.isEmpty() && old != target && QFileInfo(old).isFile() && !QFileInfo(old).isSymLink() &&
        QFileInfo(old).canonicalFilePath() != QFileInfo(target).canonicalFilePath())
        cImageObject::RemoveFile(old);
}

// The same replacement as MoveReplacing, but the source stays.
static void CopyReplacing(const QString &source, const QString &target)
{
    const QString old = cImageObject::Existing(target);
    cImageObject::PlaceCopy(source, target);
    if (!old.isEmpty() && old != target && QFileInfo(old).isFile() &&
        QFileInfo(old).canonicalFilePath() != QFileInfo(target).canonicalFilePath())
        cImageObject::RemoveFile(old);
}

// ---------------------------------------------------------------------------------------------------------------
// Files

bool cImageObject::Check(qint32 no, qint32 slot, qint32 cls, bool hp, qint32 member) const
{
    // True means the file is missing. Slot 3 is judged by its drawing, not by its jpg, and slot 10
    // by its movie, not by its browse page.
    const QString path = slot == 3    ? DrawPath(no)
                         : slot == 10 ? MoviePath(no, cls, hp, member)
                                      : ImagePath(no, slot, cls, hp, member);
    if (path.isEmpty())
        return false;
    const QString found = Existing(path);
    return found.isEmpty() || !QFileInfo(found).isFile();
}

// An empty text means that no such file exists; the same file stands for the slot as in Check.
QString cImageObject::GetUpdateTime(qint32 no, qint32 slot, qint32 cls, bool hp, qint32 member) const
{
    const QString path = slot == 3    ? DrawPath(no)
                         : slot == 10 ? MoviePath(no, cls, hp, member)
                                      : ImagePath(no, slot, cls, hp, member);
    const QString found = Existing(path);
    const QFileInfo fi(found);
    if (found.isEmpty() || !fi.isFile())
        return {};
    return Clock::Stamp(fi.lastModified());
}

// Deletes the rows of slots whose file is gone. The flags passed in decide which folder is
// searched, so they must be the stored ones, or a file lying in its proper place counts as
// missing.
void cImageObject::ImageRecord_Check(qint32 no, qint32 cls, const SlotFlags &hp, const SlotCodes &member)
{
    m_maxImageCount = Photo_CountRecord(no);
    for (qint32 slot = 0; slot <= m_maxImageCount; ++slot) {
        const bool h = hp.value(slot);
        const qint32 m = member.value(slot);
        if (!Check(no, slot, cls, h, m))
            continue;
        // A folder that cannot be reached (an unplugged share) says nothing about the file: the row stays.
        const QString dir = slot == 3    ? m_apl + m_draw
                            : slot == 10 ? m_apl + PublishFolder(cls, h, m) + QStringLiteral("a")
                                         : PhotoFolderPath(no, slot, cls, h, m);
        const QString found = Existing(dir);
        if (found.isEmpty() || !QFileInfo(found).isDir())
            continue;
        PhotoData_DBDelete(no, slot);
    }
}

// The drawing keeps image paths relative to the program folder. After an image has moved, the
// entry naming the old path is set to the new one; without a drawing file there is nothing to do.
void cImageObject::UpdateDrawingImageRef(qint32 no, const QString &oldPath, const QString &newPath) const
{
    const QString draw = Existing(DrawPath(no));
    if (draw.isEmpty() || !QFileInfo(draw).isFile())
        return;
    auto relative = [this](QString p) {
        if (p.startsWith(m_apl))
            p = p.mid(m_apl.size());
        return p;
    };
    // Both sides lose the program folder, separators and case before comparison. A stored
    // "\B_Html\4\x.jpg" is compared as "b_html/4/x.jpg" and, for a move to m_jpeg, written back as
    // "\B_Jpeg\4\x.jpg".
    const QString oldRel = Comparable(relative(oldPath));
    const QString newRel = relative(newPath);
    const int count = IniFile::ReadInt(draw, QStringLiteral("Global"), QStringLiteral("Count"), 0);
    for (int i = 1; i <= count; ++i) {
        const QString section = QStringLiteral("Object-") + Num(i);
        const QString stored = IniFile::ReadString(draw, section, QStringLiteral("File"), {});
        const bool lead = stored.startsWith(u'\\');
        const QString value = lead ? stored.mid(1) : stored;
        if (value.isEmpty() || Comparable(value) != oldRel)
            continue;
        // Written back as the drawing stores its paths: Windows separators, the leading one kept.
        QString out = newRel;
        // A path stored with forward slashes only keeps them; one without any separator gets the
        // Windows form.
        if (value.contains(u'\\') || !value.contains(u'/'))
            out.replace(u'/', u'\\');
        if (!IniFile::WriteString(draw, section, QStringLiteral("File"), lead ? u'\\' + out : out))
            RaiseFile(75, draw);
        // Stops at the first match; a further object with the same file would keep its old path.
        return;
    }
}

// Moves one slot's files between the folders that the old and the new publishing state select. The
// rows are not touched, so both states must come from the caller.
void cImageObject::moveSlotFiles(qint32 no, qint32 slot, qint32 oldCls, bool oldHp, qint32 oldMember, qint32 newCls,
                                 bool newHp, qint32 newMember, bool stamp)
{
    if (IsFixedSlot(slot))
        return;
    // Files are stamped only on the change from class 3 to class 0, and only when the caller asks
    // for it.
    const bool touch = stamp && oldCls == 3 && newCls == 0;
    if (slot == 10) {
        // Movie and browse page are handled separately, as either may exist alone. The name is
        // tested first because the path without a movie is only the folder.
        if (!MovieName(no, oldCls, oldHp, oldMember).isEmpty()) {
            const QString from = MoviePath(no, oldCls, oldHp, oldMember);
            const QString to = MakeMoviePath(from, no, newCls, newHp, newMember);
            if (Comparable(from) != Comparable(to)) {
                MoveReplacing(from, to);
                if (touch)
                    Stamp(to);
            }
        }
        if (!BrowseName(no, oldCls, oldHp, oldMember).isEmpty()) {
            const QString from = BrowsePath(no, oldCls, oldHp, oldMember);
            const QString to = MakeBrowsePath(from, no, newCls, newHp, newMember);
            if (Comparable(from) != Comparable(to)) {
                MoveReplacing(from, to);
                if (touch)
                    Stamp(to);
            }
        }
        return;
    }
    const QString from = Existing(ImagePath(no, slot, oldCls, oldHp, oldMember));
    const QString to = ImagePath(no, slot, newCls, newHp, newMember);
    // Many changes of state lead to the same folder, such as class 1 to class 2, both m_jpeg; the
    // file then stays put.
    if (from.isEmpty() || !QFileInfo(from).isFile() || Comparable(from) == Comparable(to))
        return;
    // A rename does not create folders, so the target's must exist beforehand.
    MakeFolder(QFileInfo(to).path());
    MoveReplacing(from, to);
    if (touch)
        Stamp(to);
    // Comes after the move, so the drawing does not point to a place the file has not reached.
    UpdateDrawingImageRef(no, from, to);
}

void cImageObject::Move(qint32 no, qint32 slot, qint32 oldCls, qint32 newCls, const SlotFlags &oldHp,
                        const SlotFlags &newHp, const SlotCodes &oldMember, const SlotCodes &newMember)
{
    // The limit comes from the table, so the property's rows must still be there. A negative slot
    // means all slots from 0 to that limit.
    m_maxImageCount = Photo_CountRecord(no);
    const qint32 first = slot < 0 ? 0 : slot;
    const qint32 last = slot < 0 ? m_maxImageCount : slot;
    for (qint32 s = first; s <= last; ++s)
        moveSlotFiles(no, s, oldCls, oldHp.value(s), oldMember.value(s), newCls, newHp.value(s), newMember.value(s),
                      true);
}

// For a change of the flags within one class: the class is the same on both sides, and no file is
// stamped.
void cImageObject::MovingThumsData(qint32 no, qint32 slot, qint32 cls, bool newHp, qint32 newMember, bool oldHp,
                                   qint32 oldMember)
{
    moveSlotFiles(no, slot, cls, oldHp, oldMember, cls, newHp, newMember, false);
}

// Copies files from one property to another, while both use the current kind's code in their
// names. Each side has its own class and flags, so the copies may land in other folders than the
// sources.
void cImageObject::Copy(qint32 source, qint32 target, qint32 sourceCls, qint32 targetCls, const SlotFlags &sourceHp,
                        const SlotFlags &targetHp, const SlotCodes &sourceMember, const SlotCodes &targetMember)
{
    // The drawing goes first because the loop below edits the target's copy of it, once for each
    // image copied.
    const QString draw = Existing(DrawPath(source));
    if (!draw.isEmpty() && QFileInfo(draw).isFile()) {
        CopyReplacing(draw, DrawPath(target));
        Stamp(DrawPath(target));
    }
    m_maxImageCount = Photo_CountRecord(source);
    for (qint32 s = 0; s <= m_maxImageCount; ++s) {
        const bool sh = sourceHp.value(s), th = targetHp.value(s);
        const qint32 sm = sourceMember.value(s), tm = targetMember.value(s);
        if (s == 10) {
            if (!MovieName(source, sourceCls, sh, sm).isEmpty()) {
                const QString from = MoviePath(source, sourceCls, sh, sm);
                const QString to = MakeMoviePath(from, target, targetCls, th, tm);
                CopyReplacing(from, to);
                Stamp(to);
            }
            if (!BrowseName(source, sourceCls, sh, sm).isEmpty()) {
                const QString from = BrowsePath(source, sourceCls, sh, sm);
                const QString to = MakeBrowsePath(from, target, targetCls, th, tm);
                CopyReplacing(from, to);
                Stamp(to);
                // Runs after the movie was copied, because the album entry takes the name of the
                // movie found in the target's folder.
                RewriteBrowseAlbum(target, targetCls, th, to, tm);
            }
            continue;
        }
        const QString from = Existing(ImagePath(source, s, sourceCls, sh, sm));
        if (!from.isEmpty() && QFileInfo(from).isFile()) {
            const QString to = ImagePath(target, s, targetCls, th, tm);
            MakeFolder(QFileInfo(to).path());
            CopyReplacing(from, to);
            Stamp(to);
            // The target's drawing still names the source's images at this point; the built source
            // path is the one to look for in it.
            UpdateDrawingImageRef(target, ImagePath(source, s, sourceCls, sh, sm), to);
        }
        if (HasPlan(s)) {
            const QString plan = Existing(PlanPath(source, s));
            if (!plan.isEmpty() && QFileInfo(plan).isFile()) {
                CopyReplacing(plan, PlanPath(target, s));
                Stamp(PlanPath(target, s));
            }
        }
    }
}

void cImageObject::deleteSlotFiles(qint32 no, qint32 slot, qint32 cls, bool hp, qint32 member)
{
    auto drop = [](const QString &path) {
        const QString found = Existing(path);
        // Missing files are skipped, as RemoveFile would raise an error for them.
        if (!found.isEmpty() && QFileInfo(found).isFile())
            RemoveFile(found);
    };
    if (slot == 10) {
        if (!MovieName(no, cls, hp, member).isEmpty())
            drop(MoviePath(no, cls, hp, member));
        if (!BrowseName(no, cls, hp, member).isEmpty())
            drop(BrowsePath(no, cls, hp, member));
        return;
    }
    if (HasPlan(slot))
        drop(PlanPath(no, slot));
    // No return here: slot 3 can have a jpg besides its drawing, and both go.
    if (slot == 3)
        drop(DrawPath(no));
    drop(ImagePath(no, slot, cls, hp, member));
}

// Deletes files only. It must run before the rows are removed: an image of order 25 lies in slot
// 32, and without rows the limit falls back to 27 and its file would stay.
void cImageObject::Delete(qint32 no, qint32 slot, qint32 cls, const SlotFlags &hp, const SlotCodes &member)
{
    m_maxImageCount = Photo_CountRecord(no);
    const qint32 first = slot < 0 ? 0 : slot;
    const qint32 last = slot < 0 ? m_maxImageCount : slot;
    for (qint32 s = first; s <= last; ++s)
        deleteSlotFiles(no, s, cls, hp.value(s), member.value(s));
}

// Gives a property's files the code of another kind. Class and flags stay the same, so only the
// names change, not the folders.
void cImageObject::Rename(qint32 no, qint32 cls, const SlotFlags &hp, const SlotCodes &member, qint32 oldKind,
                          qint32 newKind)
{
    // The same letter on both sides: every file is already where it belongs.
    if (SysLib::GetSyubetuCode(oldKind) == SysLib::GetSyubetuCode(newKind))
        return;
    // Must be created before the first switch, as it keeps the kind that is current at this
    // moment.
    KindGuard guard{*this, m_symbolIndex};
    auto renameOne = [](const QString &from, const QString &to) {
        MoveReplacing(from, to);
        Stamp(to);
    };
    // Path builders read the current kind, so the old path is built under the old kind and the new
    // one after the switch. The drawing comes first: UpdateDrawingImageRef below looks for it
    // under its new name.
    SetSymbolIndex(oldKind);
    const QString drawFrom = Existing(DrawPath(no));
    SetSymbolIndex(newKind);
    if (!drawFrom.isEmpty() && QFileInfo(drawFrom).isFile())
        renameOne(drawFrom, DrawPath(no));

    m_maxImageCount = Photo_CountRecord(no);
    for (qint32 s = 0; s <= m_maxImageCount; ++s) {
        const bool h = hp.value(s);
        const qint32 m = member.value(s);
        SetSymbolIndex(oldKind);
        if (s == 10) {
            // All old names are gathered before the switch; afterwards MovieName and BrowseName
            // would search for the new code.
            const bool movie = !MovieName(no, cls, h, m).isEmpty();
            const QString movieFrom = MoviePath(no, cls, h, m);
            const bool page = !BrowseName(no, cls, h, m).isEmpty();
            const QString pageFrom = BrowsePath(no, cls, h, m);
            SetSymbolIndex(newKind);
            if (movie)
                renameOne(movieFrom, MakeMoviePath(movieFrom, no, cls, h, m));
            if (page) {
                const QString to = MakeBrowsePath(pageFrom, no, cls, h, m);
                renameOne(pageFrom, to);
                // By now the movie has its new name and the new kind is current, so the lookup
                // inside finds it.
                RewriteBrowseAlbum(no, cls, h, to, m);
            }
            continue;
        }
        const QString imageFrom = Existing(ImagePath(no, s, cls, h, m));
        // The built path is kept beside the one found, because the drawing's entry is compared
        // with it after the file has been renamed.
        const QString imageOld = ImagePath(no, s, cls, h, m);
        const QString planFrom = HasPlan(s) ? Existing(PlanPath(no, s)) : QString();
        SetSymbolIndex(newKind);
        if (!imageFrom.isEmpty() && QFileInfo(imageFrom).isFile()) {
            const QString to = ImagePath(no, s, cls, h, m);
            renameOne(imageFrom, to);
            UpdateDrawingImageRef(no, imageOld, to);
        }
        if (!planFrom.isEmpty() && QFileInfo(planFrom).isFile())
            renameOne(planFrom, PlanPath(no, s));
    }
}

// Points the Album parameter of a browse page to the movie now stored for the property; without a
// movie the value becomes empty. The page is looked for again inside, so its letter case does not
// matter.
void cImageObject::RewriteBrowseAlbum(qint32 no, qint32 cls, bool hp, const QString &page, qint32 member) const
{
    const QString movie = MovieName(no, cls, hp, member);
    QString text;
    if (ReadTextStream(page, text) != 0)
        return;
    // Matches a param tag whose first attribute is the name Album, quoted or not, in any letter
    // case. The rest of the tag may not contain "!", "/" or ">", so a tag whose value is "x/y.mpg"
    // stays unchanged.
    static const QRegularExpression re(QStringLiteral("<param\\s+name\\s?=\\s?[\"']?Album[\"']?\\s+[^!/>]*?>"),
                                       QRegularExpression::CaseInsensitiveOption);
    text.replace(re, QStringLiteral("<param name=\"Album\" value=\"") + movie + QStringLiteral("\">"));
    WriteTextStream(page, text, false);
}

// Returns 0 or, after showing the message itself, -1; text is then unchanged. The bytes are
// decoded as CP932, and WriteTextStream encodes the same way, so a page keeps its encoding.
int cImageObject::ReadTextStream(const QString &path, QString &text)
{
    const QString found = Existing(path);
    QFile f(found.isEmpty() ? path : found);
    if (!f.open(QIODevice::ReadOnly)) {
        const long n = f.exists() ? 75 : 53;
        Prompt::MsgBox(Num(n) + QStringLiteral("\r\n") + Err::StandardDescription(n), Mb::OKOnly | Mb::Critical);
        return -1;
    }
    text = Cp932::Decode(f.readAll());
    return 0;
}

// Replaces the whole content. Without create, a missing file is reported as an error and not made.
int cImageObject::WriteTextStream(const QString &path, const QString &text, bool create)
{
    const QString found = Existing(path);
    const QString target = found.isEmpty() ? path : found;
    long n = 0;
    if (!create && !QFileInfo(target).isFile()) {
        n = 53;
    } else {
        // QSaveFile writes to a temporary file and replaces the target only at commit, so a failed
        // write leaves the old page intact.
        QSaveFile f(target);
        if (!f.open(QIODevice::WriteOnly) || f.write(Cp932::Encode(text)) < 0 || !f.commit())
            n = 75;
    }
    if (n == 0)
        return 0;
    Prompt::MsgBox(Num(n) + QStringLiteral("\r\n") + Err::StandardDescription(n), Mb::OKOnly | Mb::Critical);
    return -1;
}
