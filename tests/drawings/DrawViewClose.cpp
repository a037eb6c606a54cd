// What the drawing viewer's sheet writes when the window closes or deletes the drawing: the display settings,
// the identifier choice, the company band with its backup, and the delete that never leaves half a drawing.
#include "DrawViewKit.h"
#include "core/AppContext.h"
#include "core/SysFile.h"
#include "core/TvError.h"
#include "drawings/IDrawViewOwner.h"
#include "drawings/cDrawViewSheet.h"
#include "support/LogTest.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
using TestSupport::S;

QString readIni(const QString &file, const QString &section, const QString &key)
{
    return IniFile::ReadString(file, section, key, QStringLiteral("<none>"));
}

// Records the notices about picture changes, so a test can see both that the owner was told and
// that it was not.
struct Owner : IDrawViewOwner
{
    QStringList calls;
    void UpdateGazouCode(qint32 no, qint32 slot, qint32 cls, const QString &bit, const QString &act) override
    {
        // One line per call, in argument order: property 1234, slot 3, class 0, bit "0" and the
        // action give "1234 3 0 0 図面削除".
        calls << QStringLiteral("%1 %2 %3 %4 %5").arg(no).arg(slot).arg(cls).arg(bit, act);
    }
    void MailMessage(const QString &) override {}
    bool IsPropertyMaster() const override { return true; }
};

struct DrawViewClose : DrawViewKit::Fixture
{
    cDrawViewSheet sheet;
    QString band, dmy;

    void SetUp() override
    {
        // The base set-up has to come first, since the paths below are built from app and the
        // property row goes into the fixture's database.
        DrawViewKit::Fixture::SetUp();
        SetProps(sheet.Props);
        band = app + QStringLiteral("B_Draw/DrawCompany.dcf");
        dmy = app + QStringLiteral("B_Draw/dmy.txt");
        addProperty(1234);
    }
    // The fault is static and would carry over into the next test if it were not cleared here.
    void TearDown() override { cDrawViewSheet::SetDeleteFault({}); }
    void open()
    {
        // A failed ASSERT leaves this helper only; the calling test goes on with a sheet that was
        // not loaded.
        ASSERT_TRUE(sheet.Load(0));
        sheet.CreateDrawDoc(0);
    }
    void writeBand(const QString &face)
    {
        // The face goes into the File key of the text object, which is where a text item keeps its
        // font. The picture object comes second, so that the text is item 1 for bandFace().
        TestSupport::WriteBytes(band, Cp932::Encode(QStringLiteral("[Global]\r\nOption=0\r\nCount=2\r\n"
                                                                   "[Object-1]\r\nOrder=1\r\nObjectType=1\r\nLeft=0\r\n"
                                                                   "Top=0\r\nWidth=100\r\nHeight=100\r\nFile=%1\r\n"
                                                                   "Flags=False\r\nSize=9\r\nText=Company\r\n"
                                                                   "[Object-2]\r\nOrder=2\r\nObjectType=0\r\nLeft=0\r\n"
                                                                   "Top=0\r\nWidth=10\r\nHeight=10\r\n"
                                                                   "File=B_Jpeg\\Drw\\logo.jpg\r\nName=logo\r\n"
                                                                   "Number=1\r\n")
                                                        .arg(face)));
    }
    QString bandFace() const
    {
        // Reads the band from disk with a new object, so the checks see what was really written
        // and not what the sheet holds in memory. A band without objects gives an empty string
        // instead of a call to Item(1).
        cDrawObject d;
        d.SetAPLSourcePath(app);
        d.SetFileName(band);
        d.ReadDrawFile(false);
        return d.Count() ? d.Item(1)->Path() : QString();
    }
    QString imagePath() const { return app + QStringLiteral("B_Jpeg/3/k1234p3.jpg"); }
};

TEST_F(DrawViewClose, DisplaySettingsAreWrittenInOrderAndTheDeadlineBitApart)
{
    // Logging has to be on before the save, or the log row checked further down is not written.
    gLoggingEnabled = true;
    open();
    IDrawDoc &d = *sheet.Renderer();
    // The value is 13. Bit 4 is the deadline bit and goes to the search settings as
    // ForceNotDeadline=1; the rest, 13 - 4 = 9, is what ContentsStyle gets.
    d.SetExtend(4 + 8 + 1);
    d.SetFrameColor(255);
    d.SetCompanyFont(S("会社体"));
    d.SetTokusyokuAlign(3);
    sheet.EasySelect2 = 13;
    sheet.SaveDisplaySettings();
    const QString color = sheet.Props.ColorFile;
    const QString text = Cp932::Decode(TestSupport::ReadBytes(color));
    EXPECT_EQ(readIni(color, QStringLiteral("EXTEND"), QStringLiteral("ContentsStyle")), QStringLiteral("9"));
    EXPECT_EQ(readIni(color, QStringLiteral("COLOR"), QStringLiteral("DrawBack")), QStringLiteral("255"));
    EXPECT_EQ(readIni(color, QStringLiteral("FONT"), QStringLiteral("Company")), S("会社体"));
    EXPECT_EQ(readIni(color, QStringLiteral("EXTEND"), QStringLiteral("TokusyokuAlign")), QStringLiteral("3"));
    EXPECT_EQ(readIni(color, QStringLiteral("IMAGE"), QStringLiteral("EasySelect2")), QStringLiteral("13"));
    EXPECT_EQ(
        readIni(sheet.Props.SearchSettingFile, QStringLiteral("SrchSetting-0"), QStringLiteral("ForceNotDeadline")),
        QStringLiteral("1"));
    // The table's order: colours, fonts, options, pictures.
    const QStringList keys = {QStringLiteral("DrawBack="),      QStringLiteral("Rent="),
                              QStringLiteral("Contents="),      QStringLiteral("Company="),
                              QStringLiteral("ContentsStyle="), QStringLiteral("TokusyokuAlign="),
                              QStringLiteral("EasySelect2=")};
    qsizetype at = -1;
    for (const QString &k : keys) {
        // Each search starts behind the previous hit, so a key in the wrong place is not found and
        // gives -1, which fails the check. The "=" in the keys keeps "Contents=" from matching
        // "ContentsStyle=".
        const qsizetype next = text.indexOf(k, at + 1);
        EXPECT_GT(next, at) << k.toStdString();
        at = next;
    }
    EXPECT_EQ(TestSupport::LogRows().value(0), S("保存|物件マスタ|図面表示"));
    // 27 is 16 + 8 + 2 + 1, without bit 4, so ContentsStyle keeps the full 27 and the deadline
    // flag goes back to 0.
    d.SetExtend(27);
    sheet.SaveDisplaySettings();
    EXPECT_EQ(
        readIni(sheet.Props.SearchSettingFile, QStringLiteral("SrchSetting-0"), QStringLiteral("ForceNotDeadline")),
        QStringLiteral("0"));
    EXPECT_EQ(readIni(color, QStringLiteral("EXTEND"), QStringLiteral("ContentsStyle")), QStringLiteral("27"));
    gLoggingEnabled = false;

    // SaveBukkenDiscernment is static and takes no arguments: the value comes from this global,
    // and the select number becomes part of the file name, here B_SysCfg3.ini.
    gBukkenDiscernment = 1;
    AppContext::SetSelectNumber(QStringLiteral("3"));
    cDrawViewSheet::SaveBukkenDiscernment();
    AppContext::SetSelectNumber(QString());
    EXPECT_EQ(readIni(app + QStringLiteral("B_system/B_SysCfg3.ini"), QStringLiteral("Option"),
                      QStringLiteral("BukkenDiscernment")),
              QStringLiteral("1"));
    // Globals outlive the test, so the discernment is put back by hand, like the logging flag and
    // the select number above.
    gBukkenDiscernment = 0;
}

TEST_F(DrawViewClose, TheBandComesBackFromTheViewersOwnBackupAndTheEditorsWorkFileStays)
{
    writeBand(S("元体"));
    // The work file of the band editor gets known content, so that any use of it as a backup would
    // show.
    TestSupport::WriteBytes(dmy, QByteArray("the band editor's"));
    open();
    sheet.ApplyCompanyFontToBand(S("一体"));
    const QString backup = sheet.CompanyBandBackup();
    EXPECT_TRUE(backup.startsWith(app + QStringLiteral("B_Temp/")));
    // The second change must not take a new backup. That one would already hold 一体, and the
    // restore below could no longer bring back 元体.
    sheet.ApplyCompanyFontToBand(S("二体"));
    EXPECT_EQ(sheet.CompanyBandBackup(), backup);
    EXPECT_EQ(bandFace(), S("二体"));
    // No: the band as it was before the opening's first change.
    sheet.SettleCompanyBand(true);
    // The restore skips both changes, 二体 and 一体, and the backup file is removed with it.
    EXPECT_EQ(bandFace(), S("元体"));
    EXPECT_FALSE(QFileInfo::exists(backup));
    EXPECT_EQ(TestSupport::ReadBytes(dmy), QByteArray("the band editor's"));
    // Yes: the band keeps the font and the backup goes; so does the saving of the settings.
    sheet.ApplyCompanyFontToBand(S("三体"));
    // The first backup was used up by the restore, so this change made its own; its path is kept
    // because the save below settles the band.
    const QString second = sheet.CompanyBandBackup();
    sheet.SaveDisplaySettings();
    EXPECT_EQ(bandFace(), S("三体"));
    EXPECT_FALSE(QFileInfo::exists(second));
    EXPECT_TRUE(QFileInfo::exists(dmy));
    // Without a band file nothing is copied or written.
    QFile::remove(band);
    sheet.ApplyCompanyFontToBand(S("四体"));
    // The empty path shows that no backup was taken, and the next check that the font change did
    // not create a band file.
    EXPECT_TRUE(sheet.CompanyBandBackup().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(band));
}

// Runs the delete twice on the same sheet, first with a fault and then without, and checks file,
// image, row and notice after each.
TEST_F(DrawViewClose, DeleteTakesFileImageAndRowOrNothing)
{
    drawing(QStringLiteral("Count=0\r\n"), 5);
    QDir().mkpath(app + QStringLiteral("B_Jpeg/3"));
    TestSupport::WriteBytes(imagePath(), QByteArray("jpeg"));
    // The type and order are computed from slot 3, the same slot as in the names k1234p3.jpg and
    // k1234p3.txt, so that the delete finds this row.
    db.Execute(S("INSERT INTO 画像マスタ (物件番号, 種類, 表示順, 公開, 画像公開) VALUES (1234, ?, ?, 0, 0)"),
               {cImageObject::Photo_GroupGet(3), qint32(cImageObject::Photo_OrderNumber(3))});
    // Queries the table at every call, so it gives the count before and after each delete.
    const auto rowCount = [this] {
        return db.Scalar(S("SELECT COUNT(*) FROM 画像マスタ WHERE 物件番号=1234")).toInt();
    };
    Owner owner;
    open();
    // Changes the options after loading, so that Unload at the end has something it might save.
    sheet.SheetOptions = 7;
    // After the exception the image must have its old bytes, the drawing file and the row must
    // still be there, and the owner must not have been told.
    cDrawViewSheet::SetDeleteFault([] { throw TvError(3051, S("削除できません"), QString()); });
    EXPECT_THROW(sheet.DeleteDrawing(&owner), TvError);
    EXPECT_EQ(TestSupport::ReadBytes(imagePath()), QByteArray("jpeg"));
    EXPECT_TRUE(QFileInfo::exists(app + QStringLiteral("B_Draw/k1234p3.txt")));
    EXPECT_EQ(rowCount(), 1);
    EXPECT_TRUE(owner.calls.isEmpty());
    // The full listing also shows that the failed delete left no temporary copy beside the
    // drawing.
    EXPECT_EQ(QDir(app + QStringLiteral("B_Draw")).entryList(QDir::Files), QStringList({S("k1234p3.txt")}));

    cDrawViewSheet::SetDeleteFault({});
    // The same sheet object is used again, which shows that a failed delete can be repeated
    // without loading anew.
    sheet.DeleteDrawing(&owner);
    EXPECT_FALSE(QFileInfo::exists(imagePath()));
    EXPECT_EQ(rowCount(), 0);
    // Exactly one notice in total: the failed attempt added none, and the successful one reports
    // the property and its slot.
    EXPECT_EQ(owner.calls, QStringList({S("1234 3 0 0 図面削除")}));
    EXPECT_TRUE(QDir(app + QStringLiteral("B_Draw")).entryList(QDir::Files).isEmpty());
    // The changed options do not bring the drawing back.
    sheet.Unload();
    EXPECT_FALSE(QFileInfo::exists(app + QStringLiteral("B_Draw/k1234p3.txt")));
}
} // namespace
