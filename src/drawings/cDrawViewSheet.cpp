/*
 * Draws the sheet of one property onto the page document m_page and saves the result as JPEG, PDF,
 * picture or page document. Load opens the database and reads the drawing file and the property's
 * row, CreateDrawDoc builds m_doc from the settings files, DrawSheet draws into m_page, a save
 * method exports it, and Unload writes changed options back and closes the database. ConvJPEG and
 * SaveDoc run that whole chain; callers that take the steps singly must keep the order and pass
 * the same type to Load and CreateDrawDoc. The company band file is edited in place, with a backup
 * held until SettleCompanyBand keeps or undoes the edit.
 */
#include "drawings/cDrawViewSheet.h"

#include "core/AppContext.h"
#include "core/FileCase.h"
#include "core/Prompt.h"
#include "core/ScreenTwips.h"
#include "core/SysFile.h"
#include "core/TvError.h"
#include "core/VbCompat.h"
#include "core/cPrivateProfile.h"
#include "core/mGuid.h"
#include "data/RecordFields.h"
#include "data/cImageObject.h"
#include "data/cSQLStringX.h"
#include "data/cTransaction.h"
#include "data/mLogData.h"
#include "data/mShellTv.h"
#include "data/mShellTvFormat.h"
#include "drawings/IDrawViewOwner.h"
#include "drawings/cBandItemDrawer.h"
#include "drawings/cDrawDocBE.h"
#include "drawings/cDrawDocBS.h"
#include "drawings/cDrawPatternBook.h"
#include "drawings/mDrawSheet.h"
#include "paint/JpegWriter.h"
#include "paint/mWin32ApiPaint.h"
#include "print/cPageRenderer.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QMutex>
#include <QPolygonF>
#include <QSaveFile>
#include <cmath>

namespace {
// A function-local static, so one hook serves every sheet in the process. While it is empty,
// SavePageAsJpeg writes the bytes itself.
cDrawViewSheet::JpegWriter &jpegHook()
{
    static cDrawViewSheet::JpegWriter hook;
    return hook;
}

float mm(double v)
{
    return mShellTv::MmToTwips(v);
}

// The pictures of the last sheets, decoded: the company band's pictures recur on every sheet, which a bulk
// conversion draws a hundred times over. A file is known by its path, time and size, so a changed file is read
// again; a few pictures are kept, 64 MiB at most.
QImage cachedPicture(const QString &file)
{
    struct Entry
    {
        QString path;
        QDateTime modified;
        qint64 size = 0;
        QImage image;
    };
    constexpr qsizetype kEntries = 8;
    constexpr qint64 kBytes = qint64(64) << 20;
    static QMutex lock;
    static QList<Entry> recent; // the last used first
    const QFileInfo info(file);
    const QDateTime modified = info.lastModified();
    const qint64 size = info.size();
    {
        // The lock covers the lookup and, further down, the insertion, but not the decoding, so a
        // slow read does not hold up other threads.
        const QMutexLocker locked(&lock);
        for (qsizetype i = 0; i < recent.size(); ++i)
            if (recent[i].path == file && recent[i].size == size && recent[i].modified == modified) {
                // Moving the hit to the front keeps the list in order of last use, which the
                // trimming below relies on when it cuts from the end.
                recent.move(i, 0);
                return recent.first().image;
            }
    }
    QImageReader reader(file);
    reader.setAutoTransform(true);
    const QImage image = reader.read();
    // A picture above the byte limit is returned without being kept. If it were put in front, the
    // trimming below would pass the limit at index 0 and empty the whole list.
    if (image.isNull() || image.sizeInBytes() > kBytes)
        return image;
    const QMutexLocker locked(&lock);
    recent.prepend(Entry{file, modified, size, image});
    qint64 bytes = 0;
    // Walks from the newest entry and cuts the list at the first one that is the ninth or takes
    // the sum past the limit, dropping everything older with it. Sizes of 30, 20 and 20 MiB add up
    // to 30, 50 and 70, so the third goes and two stay.
    for (qsizetype i = 0; i < recent.size(); ++i) {
        bytes += recent[i].image.sizeInBytes();
        if (i >= kEntries || bytes > kBytes) {
            recent.resize(i);
            break;
        }
    }
    return image;
}

QString iniText(const QString &file, const QString &section, const QString &key, const QVariant &def)
{
    cPrivateProfile p;
    p.SetFileName(file);
    p.SetSectionName(section);
    p.SetKeyName(key);
    p.SetDefault(def);
    return p.GetString();
}

qint32 iniNumber(const QString &file, const QString &section, const QString &key, qint32 def)
{
    cPrivateProfile p;
    p.SetFileName(file);
    p.SetSectionName(section);
    p.SetKeyName(key);
    p.SetDefault(def);
    return p.GetInteger();
}

// A setting read as text that must hold a number; anything else is the default.
qint32 iniTextNumber(const QString &file, const QString &section, const QString &key, qint32 def)
{
    bool ok = false;
    const double v = iniText(file, section, key, def).trimmed().toDouble(&ok);
    return ok && std::isfinite(v) ? qint32(v) : def;
}

void iniWrite(const QString &file, const QString &section, const QString &key, const QString &value)
{
    cPrivateProfile p;
    p.SetFileName(file);
    p.SetSectionName(section);
    p.SetKeyName(key);
    p.SetString(value);
}

// Shared by the whole process. When set, DeleteDrawing calls it after the DELETE and before the
// commit, so an exception thrown from it takes the same way back as a failing database call.
std::function<void()> &deleteFault()
{
    static std::function<void()> fault;
    return fault;
}

QString bandFile()
{
    return gAppPath + QStringLiteral("B_Draw/DrawCompany.dcf");
}

// The empty text is handled apart because split would turn it into a list holding one empty item
// instead of an empty list.
QStringList splitItems(const QString &text)
{
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('|'));
}

// Only the first break counts: "A|B||C|D" gives "C|D". Text without a break gives an empty string,
// which splitItems turns into an empty list.
QString partAfterBreak(const QString &text)
{
    const qsizetype at = text.indexOf(QLatin1String("||"));
    return at < 0 ? QString() : text.mid(at + 2);
}
} // namespace

// The property number, the class and the settings file paths are left alone. What is cleared here
// has to be set again before the next sheet is loaded.
void cDrawViewProps::ResetOnUnload()
{
    DispCode.clear();
    Edition.clear();
    DeadlineDate.clear();
    symbol = -1;
    ForceNotDeadline = false;
}

cDrawViewSheet::cDrawViewSheet()
{
    m_kit.SetDispErr(false);
}

cDrawViewSheet::~cDrawViewSheet() = default;

void cDrawViewSheet::SetJpegWriteHook(JpegWriter hook)
{
    jpegHook() = std::move(hook);
}

QImage cDrawViewSheet::NothingImage()
{
    return cBandItemDrawer::NothingImage();
}

QString cDrawViewSheet::NoImageFile()
{
    return gAppPath + cImageObject::Program().JPEGSourcePath() + QStringLiteral("noimage.bmp");
}

// Returns false when the property has no row. The drawing file has been read and the database is
// open by then, so Unload is still due after a false result.
bool cDrawViewSheet::Load(int types)
{
    if (m_loaded)
        Unload();
    mShellTv::OpenMainDatabase(m_db);
    SheetType = types;
    cImageObject &img = cImageObject::Program();
    img.SetSymbolIndex(Props.symbol);
    m_drawing = cDrawObject();
    m_drawing.SetAPLSourcePath(gAppPath);
    m_drawing.SetFileName(img.DrawPath(Props.Number));
    m_drawing.ReadDrawFile(false);
    SheetOptions = m_drawing.Options();
    // The options as they stood in the file, against which Unload decides whether the drawing must
    // be written back.
    m_openedOptions = SheetOptions;
    const cSQLStringX sql;
    const QString base = sql.SourceQuery(Props.Class == 0 ? QStringLiteral("lst0") : QStringLiteral("lst1"));
    const cRecordset rs = m_db.OpenRecordset(base + QStringLiteral(" WHERE 物件番号=?"), {Props.Number});
    // Set before the test for a row, so that Unload also closes the database when no row was
    // found.
    m_loaded = true;
    if (rs.Eof())
        return false;
    m_row = cDrawRow::FromRecordset(rs);
    return true;
}

void cDrawViewSheet::Unload()
{
    if (!m_loaded)
        return;
    Props.ResetOnUnload();
    // The drawing file is rewritten only if SheetOptions was changed since Load. This has to come
    // before m_drawing is replaced below, since the write needs the loaded object.
    if (SheetOptions != m_openedOptions) {
        m_drawing.SetOptions(SheetOptions);
        m_drawing.WriteDrawFile();
    }
    // The document was handed pointers to m_db and m_row by DrawSheet, so it goes before the row
    // is emptied and the database closed.
    m_doc.reset();
    m_drawing = cDrawObject();
    m_row = cDrawRow();
    m_db.Close();
    m_loaded = false;
}

// The counterpart of CreateDrawDoc: it writes the document's values under the same sections and
// keys that method reads. It dereferences m_doc without a test, so CreateDrawDoc must have run.
void cDrawViewSheet::SaveDisplaySettings()
{
    IDrawDoc &d = *m_doc;
    const auto num = [](qint32 v) { return QString::number(v); };
    // Bit 4 of Extend carries the ForceNotDeadline switch, which is stored in the search settings
    // and not with the other style bits.
    iniWrite(Props.SearchSettingFile, QStringLiteral("SrchSetting-0"), QStringLiteral("ForceNotDeadline"),
             (d.Extend() & 4) != 0 ? QStringLiteral("1") : QStringLiteral("0"));
    const QString &f = Props.ColorFile;
    const QString C = QStringLiteral("COLOR"), F = QStringLiteral("FONT"), E = QStringLiteral("EXTEND");
    iniWrite(f, C, QStringLiteral("DrawBack"), num(d.FrameColor()));
    iniWrite(f, C, QStringLiteral("DrawTitle"), num(d.BigContentsColor()));
    iniWrite(f, C, QStringLiteral("DrawItem"), num(d.ContentsNameColor()));
    iniWrite(f, C, QStringLiteral("DrawContents"), num(d.ContentsBodyColor()));
    iniWrite(f, C, QStringLiteral("Company"), num(d.CompanyColor()));
    iniWrite(f, C, QStringLiteral("Item"), num(d.ItemColor()));
    iniWrite(f, C, QStringLiteral("Rent"), num(d.RentColor()));
    iniWrite(f, F, QStringLiteral("Contents"), d.ContentsFont());
    iniWrite(f, F, QStringLiteral("Item"), d.ItemFont());
    iniWrite(f, F, QStringLiteral("Rent"), d.RentFont());
    iniWrite(f, F, QStringLiteral("Company"), d.CompanyFont());
    // The mask 27 is 16 + 8 + 2 + 1 and leaves out bit 4, so that CreateDrawDoc can add 4 again
    // without counting it twice. An Extend of 13 is stored as 9 here and as "1" above, and reads
    // back as 9 + 4 = 13.
    iniWrite(f, E, QStringLiteral("ContentsStyle"), num(d.Extend() & 27));
    iniWrite(f, E, QStringLiteral("ToksyokSign"), d.ToksyokSign());
    iniWrite(f, E, QStringLiteral("TokusyokuAlign"), num(d.TokusyokuAlign()));
    iniWrite(f, QStringLiteral("IMAGE"), QStringLiteral("EasySelect1"), num(EasySelect1));
    iniWrite(f, QStringLiteral("IMAGE"), QStringLiteral("EasySelect2"), num(EasySelect2));
    // Saving accepts the fonts already written into the band file, so the backup is discarded and
    // not copied back.
    SettleCompanyBand(false);
    mLogData::WriteLog(gLoggingEnabled, QStringLiteral("保存"), QStringLiteral("物件マスタ"),
                       QStringLiteral("図面表示"), QStringLiteral("色およびフォント"));
}

void cDrawViewSheet::SaveBukkenDiscernment()
{
    iniWrite(gAppPath + QStringLiteral("B_system/B_SysCfg") + AppContext::SelectNumber() + QStringLiteral(".ini"),
             QStringLiteral("Option"), QStringLiteral("BukkenDiscernment"), QString::number(gBukkenDiscernment));
}

// Changes the band file on disk at once, not just in memory; SettleCompanyBand must follow to keep
// the change or take it back. Without a band file nothing happens.
void cDrawViewSheet::ApplyCompanyFontToBand(const QString &fontName)
{
    const QString band = FileCase::Find(bandFile());
    if (band.isEmpty())
        return;
    // Only the first change since the last settling makes a backup. Later font changes keep it, so
    // a restore goes back to the state before the first of them and not to the previous font.
    if (m_bandBackup.isEmpty()) {
        QDir().mkpath(gAppPath + QStringLiteral("B_Temp"));
        const QString backup = gAppPath + QStringLiteral("B_Temp/") + gComputerName + QStringLiteral("_DrawCompany") +
                               mGuid::CreateGuidString() + QStringLiteral(".dcf");
        // The name is recorded only after a successful copy. If the copy fails, the error is
        // raised before the band has been touched.
        if (!QFile::copy(band, backup))
            throw TvError(75, QStringLiteral("会社帯ファイルを複写できません。"), backup);
        m_bandBackup = backup;
    }
    cDrawObject doc;
    doc.SetAPLSourcePath(gAppPath);
    doc.SetFileName(band);
    doc.ReadDrawFile(false);
    // Items are counted from 1. In an item of type 1, a text, the path holds the font name,
    // whereas in type 0 it holds the picture file, so only type 1 may be changed here.
    for (qint32 k = 1; k <= doc.Count(); ++k)
        if (const cDrawObject::ItemPtr item = doc.Item(k); item->ObjectType() == 1)
            item->SetPath(fontName);
    doc.WriteDrawFile();
}

// With restore the backup replaces the band file; without it the band stays as edited. In both
// cases the backup is removed, and with no backup on record the call does nothing.
void cDrawViewSheet::SettleCompanyBand(bool restore)
{
    if (m_bandBackup.isEmpty())
        return;
    const QString backup = m_bandBackup;
    // Forgotten before the work starts, so a second call has no effect and the next font change
    // takes a fresh backup.
    m_bandBackup.clear();
    if (!QFileInfo::exists(backup))
        return;
    if (restore) {
        // Copied beside the band and renamed in, so a failed copy leaves the band as it is.
        const QString band = bandFile();
        const QString work = band + QStringLiteral(".restore");
        // QFile::copy does not overwrite, so a work file left from an earlier run would make the
        // copy fail. The band is removed before the rename below for the same reason.
        QFile::remove(work);
        if (QFile::copy(backup, work)) {
            QFile::remove(band);
            QFile::rename(work, band);
        }
    }
    QFile::remove(backup);
}

void cDrawViewSheet::SetDeleteFault(std::function<void()> fault)
{
    deleteFault() = std::move(fault);
}

// Files and database change together: the files are first renamed aside, then the image record is
// deleted in a transaction, and only after the commit are the renamed files erased. Until then
// each failure can be undone by renaming them back.
void cDrawViewSheet::DeleteDrawing(IDrawViewOwner *owner)
{
    cImageObject &img = cImageObject::Program();
    struct Moved
    {
        QString from, aside;
    };
    QList<Moved> moved;
    // Captures the list by reference, so it undoes just the renames made up to the moment it is
    // called. The original name is cleared first because QFile::rename does not replace an
    // existing file.
    const auto putBack = [&moved] {
        for (const Moved &m : moved) {
            QFile::remove(m.from);
            QFile::rename(m.aside, m.from);
        }
    };
    const QString tag = QStringLiteral(".del") + mGuid::CreateGuidString();
    // Covers the drawing file and the picture ConvJPEG exports from it. One that does not exist is
    // skipped, so a drawing that was never exported can be deleted too.
    for (const QString &path : {img.DrawPath(Props.Number), exportTarget()}) {
        const QString found = FileCase::Find(path);
        if (found.isEmpty() || !QFileInfo(found).isFile())
            continue;
        const QString aside = found + tag;
        // If the second file cannot be renamed, the first gets its name back before the error is
        // raised, and the database has not been touched yet.
        if (!QFile::rename(found, aside)) {
            putBack();
            throw TvError(75, QStringLiteral("図面ファイルを削除できません。"), found);
        }
        moved.append({found, aside});
    }
    try {
        cTransaction t(m_db);
        m_db.Execute(QStringLiteral("DELETE FROM 画像マスタ WHERE 物件番号=? AND 種類=? AND 表示順=?"),
                     {Props.Number, cImageObject::Photo_GroupGet(3), qint32(cImageObject::Photo_OrderNumber(3))});
        if (deleteFault())
            deleteFault()();
        t.Commit();
    } catch (...) {
        // Catches everything, whatever its type, so the files return to their names in each case;
        // the rethrow then hands the original error to the caller.
        putBack();
        throw;
    }
    for (const Moved &m : moved) {
        // Windows refuses to delete a read-only file, so write permission is given first. The
        // result of the removal is not checked, as the record is already gone and there is nothing
        // left to undo.
        QFile(m.aside).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        QFile::remove(m.aside);
    }
    // The unloading must not write the deleted drawing's options back.
    m_openedOptions = SheetOptions;
    if (owner)
        owner->UpdateGazouCode(Props.Number, 3, Props.Class, QStringLiteral("0"), QStringLiteral("図面削除"));
}

bool cDrawViewSheet::ChangeDefaultPattern(const QString &name)
{
    return cDrawPatternBook::SetDefaultPattern(m_db, PatternSyubetu, name);
}

// Must run after Load and before DrawSheet, because drawImagesEasy looks up its picture paths with
// these flags. When Creatflg is set, the flags already in Props are kept.
void cDrawViewSheet::ReadImagePublishFlags()
{
    if (Props.Creatflg)
        return;
    const bool published = Vb::NumberOf(m_row.Field(QStringLiteral("HP公開"))) != 0;
    const qint32 member = Vb::NumberOf(m_row.Field(QStringLiteral("公開オプション"))) == 2 ? 1 : 0;
    // Every slot starts with the property's own setting; the image records read below then
    // override the slots they name.
    Props.CreatMadori = QList<bool>(4, published);
    Props.CreatMadoriKaiin = QList<qint32>(4, member);
    Props.CreatGazo = QList<bool>(20, published);
    Props.CreatGazoKaiin = QList<qint32>(20, member);
    const auto readKind = [this](int kind, QList<bool> &pub, QList<qint32> &mem) {
        struct Slot
        {
            qint32 order;
            bool pub;
            qint32 member;
        };
        // All rows are gathered before a slot is changed, so an error while reading leaves this
        // kind's slots at the property's values.
        QList<Slot> rows;
        cRecordset rs =
            m_db.OpenRecordset(QStringLiteral("SELECT * FROM 画像マスタ WHERE 物件番号=? AND 種類=? ORDER BY 表示順"),
                               {Props.Number, kind});
        for (; !rs.Eof(); rs.MoveNext())
            rows.append({qint32(Vb::NumberOf(rs.Field(QStringLiteral("表示順")))),
                         Vb::NumberOf(rs.Field(QStringLiteral("公開"))) != 0,
                         qint32(Vb::NumberOf(rs.Field(QStringLiteral("画像公開"))))});
        // Index i stands for display order i + 1. The rows are sorted by that order, so the search
        // ends once it has been passed: with orders 1 and 3, slot index 1 looks for 2, meets 3 and
        // keeps its starting value. If an order occurs twice, the first row read wins.
        for (qsizetype i = 0; i < pub.size(); ++i) {
            for (const Slot &s : rows) {
                if (s.order == i + 1) {
                    pub[i] = s.pub;
                    mem[i] = s.member;
                    break;
                }
                if (s.order > i + 1)
                    break;
            }
        }
    };
    try {
        readKind(1, Props.CreatMadori, Props.CreatMadoriKaiin);
        readKind(2, Props.CreatGazo, Props.CreatGazoKaiin);
    } catch (const TvError &) {
        // The slots not read keep the row's values.
    }
}

// A database error is shown to the user and goes no further, so the caller can carry on. The owner
// is told only when the check answers Yes, and may be null.
void cDrawViewSheet::CheckDrawingRecord(IDrawViewOwner *owner)
{
    try {
        if (cImageObject::Program().PhotoRecord_Check(Props.Number, false, 0, 3) == Mb::Yes && owner)
            owner->UpdateGazouCode(Props.Number, 3, Props.Class, QStringLiteral("0"),
                                   QStringLiteral("図面レコード更新"));
    } catch (const TvError &e) {
        Prompt::MsgBox(QStringLiteral("エラー番号：%1\r\nエラー詳細：%2").arg(e.Number()).arg(e.Description()),
                       Mb::Exclamation);
    }
}

// Reads the settings files once into a new document; later changes to the files show only after
// another call. Type 0 makes the document for the standard layout, any other type the one for the
// easy picture layout, matching the branch DrawSheet takes on SheetType.
void cDrawViewSheet::CreateDrawDoc(int types)
{
    m_doc.reset();
    if (types == 0)
        m_doc = std::make_unique<cDrawDocBS>();
    else
        m_doc = std::make_unique<cDrawDocBE>();
    IDrawDoc &d = *m_doc;
    // The document keeps working with this sheet and its page while drawing, so both must stay in
    // place as long as it is in use; m_doc being owned by the sheet sees to that.
    d.SetSourceForm(this);
    d.SetSourceVSPrinter(&m_page);
    const QString &sys = Props.SystemFile;
    const QString &color = Props.ColorFile;
    const QString P = QStringLiteral("Printer");
    d.SetBCodeMode(iniNumber(sys, QStringLiteral("Option"), QStringLiteral("BCodeMode"), 0));
    d.SetWalkMode(iniNumber(sys, QStringLiteral("Area"), QStringLiteral("WalkMode"), 0));
    d.SetTrainName(iniText(sys, QStringLiteral("Area"), QStringLiteral("TrainNm"), QString()));
    d.SetStationName(iniText(sys, QStringLiteral("Area"), QStringLiteral("StationNm"), QString()));
    d.SetCompanyName(iniText(sys, P, QStringLiteral("Company"), QString()));
    d.SetAddress(iniText(sys, P, QStringLiteral("Address"), QString()));
    d.SetTEL(iniText(sys, P, QStringLiteral("Tel"), QString()));
    d.SetFAX(iniText(sys, P, QStringLiteral("Fax"), QString()));
    d.SetURL(iniText(sys, P, QStringLiteral("URL"), QString()));
    d.SetEmail(iniText(sys, P, QStringLiteral("Email"), QString()));
    d.SetLicense(iniText(sys, P, QStringLiteral("License"), QString()));
    d.SetMember1(iniText(sys, P, QStringLiteral("Member1"), QString()));
    d.SetMember2(iniText(sys, P, QStringLiteral("Member2"), QString()));
    d.SetMember3(iniText(sys, P, QStringLiteral("Member3"), QString()));
    // The default of 1 means that a settings file without this key switches the bit on in Extend
    // below.
    const qint32 forceNotDeadline =
        iniNumber(Props.SearchSettingFile, QStringLiteral("SrchSetting-0"), QStringLiteral("ForceNotDeadline"), 1);
    const QString C = QStringLiteral("COLOR");
    d.SetFrameColor(iniNumber(color, C, QStringLiteral("DrawBack"), 16777215));
    d.SetBigContentsColor(iniNumber(color, C, QStringLiteral("DrawTitle"), 16777215));
    d.SetContentsNameColor(iniNumber(color, C, QStringLiteral("DrawItem"), 16777215));
    d.SetContentsBodyColor(iniNumber(color, C, QStringLiteral("DrawContents"), 16777215));
    d.SetCompanyColor(iniNumber(color, C, QStringLiteral("Company"), 16777215));
    d.SetItemColor(iniNumber(color, C, QStringLiteral("Item"), 0));
    d.SetRentColor(iniNumber(color, C, QStringLiteral("Rent"), 0));
    const QString pageFace = m_page.FontName();
    // A face that is named in the settings but not installed on this machine is replaced by the
    // page's current font.
    const auto installedOr = [&pageFace](const QString &face) {
        return mWin32Api::IsFontInstalled(face) ? face : pageFace;
    };
    const QString F = QStringLiteral("FONT");
    const QString contents = installedOr(iniText(color, F, QStringLiteral("Contents"), pageFace));
    // A setting that reads as empty text follows the contents font. A missing key does not, since
    // the default handed over for it is the page's own face.
    const auto orContents = [&](const QString &key) {
        const QString v = iniText(color, F, key, pageFace);
        return installedOr(v.isEmpty() ? contents : v);
    };
    d.SetContentsFont(contents);
    d.SetItemFont(orContents(QStringLiteral("Item")));
    d.SetRentFont(orContents(QStringLiteral("Rent")));
    d.SetCompanyFont(installedOr(iniText(color, F, QStringLiteral("Company"), pageFace)));
    const QString E = QStringLiteral("EXTEND");
    // Adding 4 works as setting the bit because SaveDisplaySettings stores ContentsStyle without
    // it.
    d.SetExtend(iniNumber(color, E, QStringLiteral("ContentsStyle"), 0) + (forceNotDeadline != 0 ? 4 : 0));
    d.SetToksyokSign(iniText(color, E, QStringLiteral("ToksyokSign"), QStringLiteral("■")));
    d.SetTokusyokuAlign(iniTextNumber(color, E, QStringLiteral("TokusyokuAlign"), 6));
    d.SetCompanyRectFame(iniTextNumber(color, E, QStringLiteral("CompanyRectFame"), 0));
    // The two picture slots for drawImagesEasy. In the slot map of GetSlotPublishFlag the default
    // 1 leads to the first entry of CreatMadori and the default 4 to the first of CreatGazo.
    EasySelect1 = iniTextNumber(color, QStringLiteral("IMAGE"), QStringLiteral("EasySelect1"), 1);
    EasySelect2 = iniTextNumber(color, QStringLiteral("IMAGE"), QStringLiteral("EasySelect2"), 4);
}

// Looks first among the patterns with マスタ=0 and only if none is marked as default there among the
// others, so a default of the first group hides one of the second. Within a group the lowest パターン
// wins. Props.symbol selects the kind, so it must be set beforehand.
std::optional<cRecordset> cDrawViewSheet::defaultPattern()
{
    for (const char *master : {"マスタ=0", "マスタ<>0"}) {
        cRecordset rs =
            m_db.OpenRecordset(QStringLiteral("SELECT * FROM 図面マスタ WHERE ") + QString::fromUtf8(master) +
                                   QStringLiteral(" AND 既定<>0 AND 種別=? ORDER BY パターン"),
                               {Props.symbol});
        if (!rs.Eof())
            return rs;
    }
    return std::nullopt;
}

// Without a default pattern the position is 0, which puts the drawing on the left, and the item
// split is 1.
void cDrawViewSheet::ReadPatternLayout(qint32 &prevPosition, qint32 &shareItems)
{
    const std::optional<cRecordset> rs = defaultPattern();
    prevPosition = rs ? qint32(Vb::NumberOf(rs->Field(QStringLiteral("表示位置")))) : 0;
    shareItems = rs ? qint32(Vb::NumberOf(rs->Field(QStringLiteral("項目分割")))) : 1;
}

// List 0 is the big contents, 1 the small contents and any other value the display names of the
// small contents. For "A|B||C|D" list 0 is A and B, list 1 is C and D. Each call looks up the
// default pattern again, and no pattern gives an empty list.
QStringList cDrawViewSheet::ReadPatternItems(int list)
{
    const std::optional<cRecordset> rs = defaultPattern();
    if (!rs)
        return {};
    const QString items = rs->Text(QStringLiteral("設定項目"));
    switch (list) {
    case 0: {
        // A value without the break is the big contents whole.
        const qsizetype at = items.indexOf(QLatin1String("||"));
        return splitItems(at < 0 ? items : items.left(at));
    }
    case 1:
        return splitItems(partAfterBreak(items));
    default:
        // The display names stand in a column of their own, built with the same break; only the
        // part after the break is used.
        return splitItems(partAfterBreak(rs->Text(QStringLiteral("設定項目表示名"))));
    }
}

// Called before the drawing starts, again by the picture steps and once more at the end, so that
// pen, border and margin changes of one step do not carry over into the next.
void cDrawViewSheet::ResetPrinterMargin()
{
    m_page.SetMarginLeft(QStringLiteral("5mm"));
    m_page.SetMarginTop(QStringLiteral("7.5mm"));
    m_page.SetMarginRight(QStringLiteral("5mm"));
    m_page.SetMarginBottom(QStringLiteral("7.5mm"));
    m_page.SetTextAlign(0);
    m_page.SetTableBorder(7);
    m_page.SetPenWidth(1);
    m_page.SetPenStyle(0);
    m_page.SetPenColor(0);
}

// Needs Load and CreateDrawDoc to have run; a missing document raises error 91. The drawing or the
// pictures go onto the page first, then the document's contents, its number and the company part.
void cDrawViewSheet::DrawSheet()
{
    if (!m_doc)
        throw TvError(91, QStringLiteral("オブジェクト変数が設定されていません。"), Caption());
    qint32 prevPosition = 0, shareItems = 1;
    ReadPatternLayout(prevPosition, shareItems);
    m_page.SetPaperSize(9);
    m_page.SetOrientation(1);
    m_page.SetZoom(100);
    ResetPrinterMargin();
    m_page.StartDoc();
    // These edges come from the margins that ResetPrinterMargin has just set, so that call has to
    // stay ahead of them. All positions below are in twips.
    const float L = float(m_page.MarginLeft());
    const float T = float(m_page.MarginTop());
    const float R = float(m_page.PageWidth() - m_page.MarginRight());
    // Taken from the left margin and not from m_area, which lies at the right-hand side of the
    // page in two of the three layouts.
    const float companyLeft = L + mm(2.5);
    if (SheetType != 0) {
        // The order is left, top, right, bottom, width, height, and the edges must agree with the
        // size: from 92.5 mm to 12.5 mm before the right margin is a width of 80 mm. A change to
        // one value needs the matching change in the others.
        m_area = {R - mm(92.5), T + mm(32.5), R - mm(12.5), T + mm(32.5) + mm(120), mm(80), mm(120)};
        drawImagesEasy();
    } else if (prevPosition != 0) {
        // The same 196 by 155 mm as the left-hand layout below, but measured back from the right
        // margin.
        m_area = {R - mm(2.5) - mm(196), T + mm(2.5), R - mm(2.5), T + mm(2.5) + mm(155), mm(196), mm(155)};
        drawStdItems(true);
    } else {
        m_area = {L + mm(2.5), T + mm(2.5), L + mm(2.5) + mm(196), T + mm(2.5) + mm(155), mm(196), mm(155)};
        drawStdItems(false);
    }
    IDrawDoc &d = *m_doc;
    // The document gets pointers to the sheet's own database and row, so neither may be closed or
    // replaced before the drawing calls below are done.
    d.SetSourceDatabase(&m_db);
    d.SetSourceRecordset(&m_row);
    d.SetOptions(SheetOptions);
    d.SetTax(TaxSwitch);
    cImageObject &img = cImageObject::Program();
    d.SetEditionSymbol(Props.Edition + img.SymbolString());
    d.Setsymbol(Props.symbol);
    d.SetPrevPosition(prevPosition);
    // ForceNotDeadline hides the deadline from this sheet by passing an empty date; the date in
    // Props is kept.
    d.SetDeadlineDate(Props.ForceNotDeadline ? QString() : Props.DeadlineDate);
    d.SetLogoFile(gAppPath + img.ICONSourcePath() + QStringLiteral("logo.bmp"));
    d.SetShareItems(shareItems);
    d.SetLeft(m_area.left);
    d.SetTop(m_area.top);
    d.SetRight(m_area.right);
    d.SetBottom(m_area.bottom);
    d.SetWidth(m_area.width);
    d.SetHeight(m_area.height);
    d.SetBigContents(ReadPatternItems(0));
    d.SetSmallContents(ReadPatternItems(1));
    d.SetSmallContentsDisp(ReadPatternItems(2));
    d.DrawContents();
    d.DrawContentsNumber();
    // Only the left edge is moved for the company part. It has to come after the contents have
    // been drawn, because they use the left edge of m_area.
    d.SetLeft(companyLeft);
    d.DrawCompany();
    ResetPrinterMargin();
    m_page.EndDoc();
}

void cDrawViewSheet::drawStdItems(bool rightHand)
{
    ResetPrinterMargin();
    // The frame is 80 twips wider than the area, at the left for a right-hand drawing and at the
    // right otherwise. Item positions count from the frame's left edge, so a right-hand drawing
    // starts 80 twips before m_area.left.
    const float left = rightHand ? m_area.left - 80 : m_area.left;
    const float right = rightHand ? m_area.right : m_area.right + 80;
    const float top = m_area.top, bottom = m_area.bottom;
    const qint32 frame = m_doc->FrameColor();
    m_page.SetBrushStyle(frame > 0 ? 0 : 1);
    m_page.SetBrushColor(frame);
    m_page.SetPenWidth(23);
    m_page.DrawPolygon(
        QPolygonF({QPointF(left, top), QPointF(left, bottom), QPointF(right, bottom), QPointF(right, top)}), true);
    float baseX = left, baseY = top;
    // A drawing without items shows the "no image" picture 11 mm inside the frame. If that file
    // cannot be read either, the frame stays empty.
    if (m_drawing.Count() == 0) {
        const QImage none = mDrawSheet::LoadPicture(NoImageFile());
        if (!none.isNull())
            m_page.DrawPictureScaled(none, double(left) + mm(11), double(top) + mm(11), QStringLiteral("150%"));
        return;
    }
    // Runs from the last item to the first, so item 1 is drawn last and lies on top where items
    // overlap.
    for (qint32 k = m_drawing.Count(); k >= 1; --k) {
        const cDrawObject::ItemPtr item = m_drawing.Item(k);
        if (item->ObjectType() == 0) {
            const QString file = FileCase::Find(item->Path());
            // A file that cannot be found gets the placeholder, while one that is found but cannot
            // be decoded leaves its place empty.
            if (!file.isEmpty())
                DrawImageStdLocate(baseX, baseY, file, item->dstLeft(), item->dstTop(), item->dstWidth(),
                                   item->dstHeight());
            else
                DrawImageStdNothing(baseX, baseY, item->dstLeft(), item->dstTop(), item->dstWidth(), item->dstHeight());
        } else if (item->ObjectType() == 1) {
            DrawTextStdLocate(baseX, baseY, *item, false);
        }
    }
}

// Translates a picture slot into an index of the two flag lists. Slots 2, 11 and 12 are
// CreatMadori 1, 2 and 3; slots 4 to 8 are CreatGazo 0 to 4 and slots 13 to 27 are CreatGazo 5 to
// 19, so slot 13 gives 13 - 8 = 5. Any other slot falls back to CreatMadori 0. A list too short
// for the index, such as one not filled yet, counts as not published.
bool cDrawViewSheet::GetSlotPublishFlag(qint32 slot) const
{
    const auto at = [](const QList<bool> &l, qsizetype i) { return i < l.size() ? l[i] : false; };
    if (slot == 2 || slot == 11 || slot == 12)
        return at(Props.CreatMadori, slot == 2 ? 1 : slot - 9);
    if (slot >= 4 && slot <= 8)
        return at(Props.CreatGazo, slot - 4);
    if (slot >= 13 && slot <= 27)
        return at(Props.CreatGazo, slot - 8);
    return at(Props.CreatMadori, 0);
}

// Uses the same slot map as GetSlotPublishFlag. The two must be changed together, since
// drawImagesEasy combines their answers for one slot into one path.
bool cDrawViewSheet::GetSlotMemberFlag(qint32 slot) const
{
    const auto at = [](const QList<qint32> &l, qsizetype i) { return i < l.size() ? l[i] != 0 : false; };
    if (slot == 2 || slot == 11 || slot == 12)
        return at(Props.CreatMadoriKaiin, slot == 2 ? 1 : slot - 9);
    if (slot >= 4 && slot <= 8)
        return at(Props.CreatGazoKaiin, slot - 4);
    if (slot >= 13 && slot <= 27)
        return at(Props.CreatGazoKaiin, slot - 8);
    return at(Props.CreatMadoriKaiin, 0);
}

// Two pictures found share the area, one above the other in equal halves; a single one gets the
// whole area, whichever setting it came from. With neither, the "no image" picture is centred at
// its natural size and shifted by 1 mm each way.
void cDrawViewSheet::drawImagesEasy()
{
    ResetPrinterMargin();
    const cImageObject &img = cImageObject::Program();
    const auto pathOf = [&](qint32 slot) {
        return FileCase::Find(
            img.ImagePath(Props.Number, slot, Props.Class, GetSlotPublishFlag(slot), GetSlotMemberFlag(slot) ? 1 : 0));
    };
    const QString path1 = pathOf(EasySelect1);
    const QString path2 = pathOf(EasySelect2);
    const float w = m_area.width, h = m_area.height;
    if (!path1.isEmpty() && !path2.isEmpty()) {
        drawImageEasyLocate(path1, 0, 0, w, h / 2);
        drawImageEasyLocate(path2, 0, h / 2, w, h / 2);
    } else if (!path1.isEmpty()) {
        drawImageEasyLocate(path1, 0, 0, w, h);
    } else if (!path2.isEmpty()) {
        drawImageEasyLocate(path2, 0, 0, w, h);
    } else {
        const QImage none = mDrawSheet::LoadPicture(NoImageFile());
        if (none.isNull())
            return;
        const QSizeF n = cPrintDoc::NaturalSize(none);
        m_page.DrawPictureScaled(none, double(m_area.left) + (m_area.width - n.width()) / 2 + mm(1),
                                 double(m_area.top) + (m_area.height - n.height()) / 2 + mm(1), QStringLiteral("100%"));
    }
}

// The offsets count from the corner of m_area. A file whose size cannot be read, or which cannot
// be decoded, is passed over without an error and its box stays empty.
void cDrawViewSheet::drawImageEasyLocate(const QString &file, float offLeft, float offTop, float width, float height)
{
    qint32 pw = 0, ph = 0, bits = 0;
    if (m_kit.GetPropFromFile(file, pw, ph, bits) != 0 || pw <= 0 || ph <= 0)
        return;
    const QImage image = mDrawSheet::LoadPicture(file);
    if (image.isNull())
        return;
    // The fitting works in whole screen pixels and the result is turned back into twips. With a
    // unit of 15, a width of 4535 twips becomes 302 pixels, so the box offered is 4530 twips wide.
    const int unit = ScreenTwips::Unit();
    const QSize fit =
        cImageKit::FitSize(pw, ph, qint32(std::lround(width)) / unit, qint32(std::lround(height)) / unit, true);
    if (fit.isEmpty())
        return;
    // The fitted picture stands at the top left of its box.
    m_page.DrawPicture(image, double(m_area.left) + offLeft, double(m_area.top) + offTop, double(fit.width()) * unit,
                       double(fit.height()) * unit);
}

// The position is an offset from baseX and baseY, which this method reads and leaves unchanged
// although they are passed by reference.
void cDrawViewSheet::DrawImageStdLocate(float &baseX, float &baseY, const QString &file, float left, float top,
                                        float width, float height)
{
    // As the band drawer's viewer rules have it: an unreadable picture draws nothing.
    const QImage image = cachedPicture(file);
    if (!image.isNull())
        m_page.DrawPicture(image, double(baseX) + left, double(baseY) + top, double(width), double(height));
}

// The work is done by a band drawer made for this one call on the same page, with the viewer rules
// switched on before it draws, just as for texts below.
void cDrawViewSheet::DrawImageStdNothing(float &baseX, float &baseY, float left, float top, float width, float height)
{
    cBandItemDrawer drawer(m_page, Props.SystemFile);
    drawer.SetViewerRules(true);
    drawer.DrawImageStdNothing(baseX, baseY, left, top, width, height);
}

void cDrawViewSheet::DrawTextStdLocate(float &baseX, float &baseY, cDrawItem &item, bool expandKeys)
{
    cBandItemDrawer drawer(m_page, Props.SystemFile);
    drawer.SetViewerRules(true);
    drawer.DrawTextStdLocate(baseX, baseY, item, 0, expandKeys);
}

// An empty key returns at once, so a missing settings file raises error 17 only when there is a
// key to look up. The second argument has no effect here.
QString cDrawViewSheet::PseudoFixedKey(const QString &keyName, bool)
{
    if (keyName.isEmpty())
        return QString();
    if (Props.SystemFile.isEmpty())
        throw TvError(17, QStringLiteral("ファイル名が指定されていません。"), Caption());
    return cBandItemDrawer::PseudoFixedKey(keyName, 0, Props.SystemFile);
}

// Saves the last page only. Each failure, from a document without pages to a disk error, is
// reported by an empty string and not by an exception; success returns the path.
QString cDrawViewSheet::SavePageAsJpeg(const QString &path, qint32 width, qint32 height)
{
    if (m_page.PageCount() == 0)
        return {};
    // The size asked for counts only when both values are positive; with 800 by 0 the page's own
    // pixel size is used.
    const QSize size =
        width > 0 && height > 0 ? QSize(width, height) : cPageRenderer::OwnPixelSize(m_page, m_page.PageCount() - 1);
    const QImage image = cPageRenderer::PageImage(m_page, m_page.PageCount() - 1, size);
    if (image.isNull())
        return {};
    // Written as the imaging kit writes every page and window it saves: quality 100, colour not subsampled.
    const QByteArray bytes = ::JpegWriter::Encode(image.convertToFormat(QImage::Format_RGB888), 100, 2, false);
    if (bytes.isEmpty())
        return {};
    QDir().mkpath(QFileInfo(path).absolutePath());
    // QSaveFile writes to a temporary file and puts it in place of the target on commit, so a
    // picture already there survives a failed write.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    // A hook that is set takes over the writing completely, and its false result cancels the file
    // like a short write does.
    const bool written = jpegHook() ? jpegHook()(file, bytes) : file.write(bytes) == bytes.size();
    if (!written) {
        file.cancelWriting();
        return {};
    }
    return file.commit() ? path : QString();
}

// Raises error 75 on failure, unlike SavePageAsJpeg, so callers have to be ready for an exception
// here and for an empty string there.
QString cDrawViewSheet::SavePageAsPdf(const QString &path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (!cPageRenderer::ExportPdf(m_page, path))
        throw TvError(75, QStringLiteral("PDFファイルを書き込めません。"), path);
    return path;
}

// Takes the last page, as the JPEG does. The width and height are accepted but not used.
QString cDrawViewSheet::SavePageAsPicture(const QString &path, qint32, qint32)
{
    if (!cPageRenderer::ExportEmf(m_page, m_page.PageCount() - 1, path))
        throw TvError(75, QStringLiteral("ファイルを書き込めません。"), path);
    return path;
}

// The publish flags are fixed at false and 0, so the path does not depend on what
// ReadImagePublishFlags found. ConvJPEG writes to this path and DeleteDrawing removes it, which
// holds together only while both ask here.
QString cDrawViewSheet::exportTarget() const
{
    return cImageObject::Program().ImagePath(Props.Number, 3, Props.Class, false, 0);
}

// Returns the path written, or an empty string when the property has no row or the JPEG could not
// be saved; a failed PDF raises. The pixel sizes matter for the JPEG only.
QString cDrawViewSheet::ConvJPEG(int types, qint32 widthPixel, qint32 heightPixel, bool convPdf)
{
    // The destructor unloads on every way out, including the early return and an exception, so the
    // database does not stay open and the per-sheet properties are reset.
    struct Unloader
    {
        cDrawViewSheet &s;
        ~Unloader() { s.Unload(); }
    } unloader{*this};
    if (!Load(types))
        return {};
    // The order is fixed: the flags need the row and database from Load, and DrawSheet needs both
    // the flags and the document.
    ReadImagePublishFlags();
    CreateDrawDoc(types);
    DrawSheet();
    const QString target = exportTarget();
    if (convPdf) {
        // The PDF goes beside the JPEG target and only the last suffix is replaced: "a.b.jpg"
        // becomes "a.b.pdf".
        const QFileInfo info(target);
        return SavePageAsPdf(info.path() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral(".pdf"));
    }
    return SavePageAsJpeg(target, widthPixel, heightPixel);
}

// Saves the page document itself rather than a picture of it. A property without a row gives an
// empty string, while a failed write raises error 75.
QString cDrawViewSheet::SaveDoc(int types, const QString &fileName)
{
    struct Unloader
    {
        cDrawViewSheet &s;
        ~Unloader() { s.Unload(); }
    } unloader{*this};
    if (!Load(types))
        return {};
    // Built after Load, which sets the symbol index on the shared image object. For computer PC1,
    // symbol text X and number 12 the name is PC1_X12p3.vp, so saving the same property again on
    // that computer uses the same file.
    const QString name = fileName.isEmpty() ? gAppPath + QStringLiteral("B_Temp/") + gComputerName + QLatin1Char('_') +
                                                  cImageObject::Program().SymbolString() +
                                                  QString::number(Props.Number) + QStringLiteral("p3.vp")
                                            : fileName;
    ReadImagePublishFlags();
    CreateDrawDoc(types);
    DrawSheet();
    QDir().mkpath(QFileInfo(name).absolutePath());
    if (!m_page.SaveDoc(name))
        throw TvError(75, QStringLiteral("ファイルを書き込めません。"), name);
    return name;
}
