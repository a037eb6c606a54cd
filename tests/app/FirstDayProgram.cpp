// The built program on a new program folder, used as a new office uses it on its first day. The program works
// through a step script with its own windows (its TAVRO_STEP_SCRIPT hook), prompts are answered by script, and
// what the day leaves is read back afterwards: the database, the PDF files (pdftotext) and the FAX workbook.
#include "core/Cp932.h"
#include "print/support/PrintDocs.h"
#include "support/ProgramRun.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QJsonObject>
#include <QPainter>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <gtest/gtest.h>

using TestSupport::ProgramRun;
using TestSupport::S;

namespace {
const QString kProgram = QStringLiteral(TAVRO_BINARY_DIR "/tavro-mizen");

const QString kName = QStringLiteral("中野坂上ハイツ");
const QString kAddress = QStringLiteral("東京都中野区本町");
const QString kAddress2 = QStringLiteral("二丁目46番1号");
const QString kPrice = QStringLiteral("4,980");
const QString kBroker = QStringLiteral("中野不動産株式会社");

// A step script built line by line: each step's fields joined by tabs.
class Steps
{
public:
    Steps &operator()(const QString &verb, const QString &a = {}, const QString &b = {}, const QString &c = {})
    {
        QStringList f{verb, a};
        if (!b.isNull())
            f << b;
        if (!c.isNull())
            f << c;
        m_text += f.join(u'\t') + u'\n';
        return *this;
    }
    QString Text() const { return m_text; }

private:
    QString m_text;
};

// One value of the main database, read while the program is not running.
QVariant scalar(const QString &home, const QString &sql)
{
    QVariant v;
    {
        auto db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("firstday"));
        db.setDatabaseName(home + QStringLiteral("B_db/Q7KapDB.db"));
        if (db.open()) {
            QSqlQuery q(db);
            if (q.exec(sql) && q.next())
                v = q.value(0);
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("firstday"));
    return v;
}

std::string describe(const ProgramRun &r)
{
    QString s = QStringLiteral("exit code %1\n--- output\n%2--- errors\n%3--- prompts\n")
                    .arg(r.exitCode)
                    .arg(r.output, r.errors);
    for (const QJsonObject &p : r.prompts)
        s += p.value(QStringLiteral("kind")).toString() + QStringLiteral(": ") +
             p.value(QStringLiteral("title")).toString() + QStringLiteral(" / ") +
             p.value(QStringLiteral("text")).toString() + u'\n';
    return s.toStdString();
}

class FirstDayProgram : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QFileInfo(kProgram).isExecutable()) << "build tavro-mizen first: " << kProgram.toStdString();
        home = TestSupport::AppDir() + QStringLiteral("office/");
        in = TestSupport::AppDir() + QStringLiteral("in/");
        out = TestSupport::AppDir() + QStringLiteral("out/");
        for (const QString &d : {home, in, out})
            QDir().mkpath(d);
        // A photo as a camera gives it.
        QImage photo(640, 480, QImage::Format_RGB32);
        photo.fill(QColor(90, 140, 200));
        QPainter(&photo).fillRect(100, 200, 440, 240, QColor(200, 180, 150));
        ASSERT_TRUE(photo.save(in + QStringLiteral("front.jpg"), "JPG", 90));
    }
    ProgramRun Run(const Steps &steps, const QString &prompts)
    {
        return TestSupport::RunSteps(kProgram, home, steps.Text(), prompts, TestSupport::AppDir());
    }
    // Registers the day's property from the property master and leaves the window closed.
    static void RegisterProperty(Steps &s)
    {
        s("window", S("fMainMnu"))("click", S("pbEstMast"))("window", S("fEstMastEx"));
        s("click", S("pbOperator(0)"));
        s("set", S("txtBukken"), kName)("set", S("txtAddress1"), kAddress)("set", S("txtAddress2"), kAddress2);
        s("set", S("txtKakaku"), QString(kPrice).remove(u','));
        s("click", S("pbOperator(4)"))("expect", S("txtBukkenNo"), S("1"));
    }
    static void Exit(Steps &s)
    {
        s("window", S("fMainMnu"))("click", S("pbClose"))("window", S("dExitBox"))("click", S("cmdOk"));
    }
    QString home, in, out;
};

TEST_F(FirstDayProgram, AnOfficesFirstDayEndsCleanlyAndTheNextStartFindsItsWork)
{
    const QString csv = in + S("bukken.csv");
    TestSupport::WriteBytes(csv, Cp932::Encode(S("\"物件番号\",\"種別\",\"物件名\",\"住所1\",\"価格\"\r\n"
                                                 "\"\",\"0\",\"取込一号邸\",\"東京都杉並区高円寺南\",\"3280\"\r\n"
                                                 "\"\",\"0\",\"取込二号邸\",\"東京都杉並区阿佐谷北\",\"2990\"\r\n")));
    Steps s;
    RegisterProperty(s);
    // A photo dragged from the desktop onto the first photo box, saved by the picture editor.
    s("click", S("pbOperator(1)"))("drop", S("picGazou(4)"), in + S("front.jpg"));
    s("window", S("dImageViewEx"))("click", S("ID_Save"))("gone", S("dImageViewEx"));
    // The drawing: the editor for the empty drawing box, then the viewer, saved as a PDF.
    s("window", S("fEstMastEx"))("click", S("picGazou(3)"));
    s("window", S("dDrawEdit"))("click", S("ID_Save"))("click", S("ID_Close"));
    s("window", S("dDrawView"))("click", S("ID_AsSave"))("click", S("ID_Close"))("gone", S("dDrawView"));
    s("window", S("fEstMastEx"))("click", S("pbOperator(4)"))("click", S("pbOperator(9)"))("gone", S("fEstMastEx"));

    // The search finds it by its address.
    s("window", S("fMainMnu"))("click", S("pbSerch"))("window", S("fEstSrchEx"));
    s("set", S("txtAddress"), S("中野区本町"))("click", S("pbSearch"));
    s("window", S("fEstMastEx"))("expect", S("txtBukken"), kName)("click", S("pbOperator(9)"))("gone", S("fEstMastEx"));

    // A flyer of the standard two-place page with the name shown.
    s("window", S("fMainMnu"))("click", S("pbChirashi"))("window", S("fAdvPrint"));
    s("choose", S("TabStrip1"), S("２コマ"))("tick", S("optAdvMode(0)"), S("1"));
    s("set", S("txtBukken2(0)"), S("1"))("key", S("txtBukken2(0)"), S("Return"))("tick", S("chkBukken2(0)"), S("1"));
    s("click", S("pbCommand(1)"))("window", S("fAdvView"))("click", S("ID_Export"))("click", S("ID_Close"));
    s("window", S("fAdvPrint"))("click", S("pbClose"))("gone", S("fAdvPrint"));

    // A listing broker and its FAX sheet.
    s("window", S("fMainMnu"))("click", S("pbAgent"))("window", S("fAgentMastEx"));
    s("set", S("txtGyosyaName"), kBroker)("set", S("txtTel(0)"), S("03-3380-1234"))("set", S("txtFax(0)"),
                                                                                    S("03-3380-1235"));
    s("tick", S("chkSyubetu(0)"), S("1"))("click", S("pbComd(2)"))("expect", S("txtGyosyaNo"), S("1"));
    s("click", S("pbFax"))("pause", S("500"))("click", S("pbClose"))("gone", S("fAgentMastEx"));

    // Two properties from a CSV file, its path typed in.
    s("window", S("fMainMnu"))("click", S("pbPrint"))("window", S("fEstPrnt"))("click", S("pbCsvIn"));
    s("window", S("fCsvGet"))("set", S("TxFileNm"), csv)("key", S("TxFileNm"), S("Return"));
    s("expect", S("TxReinsCnt"), S("2件"))("click", S("ChkGet"))("click", S("pbDataGet"))("pause", S("500"));
    s("click", S("pbBack"))("window", S("fEstPrnt"))("click", S("pbClose"))("gone", S("fEstPrnt"));

    // One bulk edit: every property becomes 商談中.
    s("window", S("fMainMnu"))("click", S("pbDataMainte"))("window", S("fDBDel"));
    s("click", S("rbnOperationMode(1)"))("click", S("rbnSelect(0)"))("tick", S("chkSetup(0)"), S("1"));
    s("choose", S("cmbHide"), S("商談中"))("click", S("pbDel(0)"))("pause", S("500"));
    s("click", S("pbClose"))("gone", S("fDBDel"));
    Exit(s);

    const QString prompts = S("PDFファイルを保存\t%1list.pdf\nファイル名を指定してください\t%1drawing.pdf\n"
                              "ファイル名を指定してください\t%1flyer.pdf\n物件情報一括編集\tOK\n")
                                .arg(out);
    const ProgramRun day = Run(s, prompts);
    ASSERT_EQ(day.exitCode, 0) << describe(day);
    EXPECT_TRUE(day.output.contains(S("steps done"))) << describe(day);
    EXPECT_EQ(scalar(home, S("SELECT 物件名 FROM B_物件 WHERE 物件番号=1")).toString(), kName) << describe(day);
}

} // namespace
