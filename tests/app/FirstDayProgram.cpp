// The built program on a new program folder, used as a new office uses it on its first day. The program works
// through a step script with its own windows (its TAVRO_STEP_SCRIPT hook), prompts are answered by script, and
// what the day leaves is read back afterwards: the database, the PDF files (pdftotext) and the FAX workbook.
#include "brokers/cOoxmlPackage.h"
#include "core/Cp932.h"
#include "print/support/PrintDocs.h"
#include "support/ProgramRun.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QJsonObject>
#include <QPainter>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <gtest/gtest.h>

using TestSupport::ProgramRun;
using TestSupport::S;

namespace {
const QString kFirstDayProgram = TestSupport::BinaryPath(QStringLiteral("tavro-mizen"));

const QString kName = QStringLiteral("中野坂上ハイツ");
const QString kAddress = QStringLiteral("東京都中野区本町");
const QString kPrice = QStringLiteral("4,980");
const QString kBroker = QStringLiteral("中野不動産株式会社");

// A step script built line by line: each step's fields joined by tabs.
class Steps
{
public:
    Steps &operator()(const QString &verb, const QString &a = {}, const QString &b = {}, const QString &c = {},
                      const QString &d = {})
    {
        QStringList f{verb, a};
        for (const QString *x : {&b, &c, &d})
            if (!x->isNull())
                f << *x;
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

// The text of a cell of the workbook's first sheet, through its shared strings.
QString xlsxCell(const QString &path, const QString &ref)
{
    cOoxmlPackage book;
    if (!book.Read(path))
        return QStringLiteral("<unreadable>");
    QStringList shared;
    static const QRegularExpression si(QStringLiteral("<si>(.*?)</si>"),
                                       QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression t(QStringLiteral("<t[^>]*>([^<]*)</t>"));
    for (auto m = si.globalMatch(QString::fromUtf8(book.Part(QStringLiteral("xl/sharedStrings.xml")))); m.hasNext();) {
        QString text;
        for (auto n = t.globalMatch(m.next().captured(1)); n.hasNext();)
            text += n.next().captured(1);
        shared << text;
    }
    // A cell holds a shared string's index or its text inline.
    const QRegularExpression cell(QStringLiteral("<c r=\"%1\"([^>]*)>(.*?)</c>").arg(ref));
    const auto m = cell.match(QString::fromUtf8(book.Part(QStringLiteral("xl/worksheets/sheet1.xml"))));
    if (!m.hasMatch())
        return {};
    QString text;
    for (auto n = t.globalMatch(m.captured(2)); n.hasNext();)
        text += n.next().captured(1);
    static const QRegularExpression v(QStringLiteral("<v>([^<]*)</v>"));
    const auto value = v.match(m.captured(2));
    if (m.captured(1).contains(QStringLiteral("t=\"s\"")) && value.hasMatch())
        return shared.value(value.captured(1).toInt());
    return value.hasMatch() ? value.captured(1) : text;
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
        ASSERT_TRUE(QFileInfo(kFirstDayProgram).isExecutable())
            << "build tavro-mizen first: " << kFirstDayProgram.toStdString();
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
        return TestSupport::RunSteps(kFirstDayProgram, home, steps.Text(), prompts, TestSupport::AppDir());
    }
    static void Exit(Steps &s)
    {
        s("window", S("fMainMnu"))("click", S("pbClose"))("window", S("dExitBox"))("click", S("cmdOk"));
    }
    QString home, in, out;
};

// The day's steps wait for what the user would wait for (a count, a prompt, a written file) and answer each
// prompt and file chooser as it comes; the checks of what the day left follow once the program has ended.
TEST_F(FirstDayProgram, AnOfficesFirstDayEndsCleanlyAndTheNextStartFindsItsWork)
{
    const QString csv = in + S("bukken.csv");
    TestSupport::WriteBytes(csv, Cp932::Encode(S("\"物件番号\",\"種別\",\"物件名\",\"住所1\",\"価格\"\r\n"
                                                 "\"\",\"0\",\"取込一号邸\",\"東京都杉並区高円寺南\",\"3280\"\r\n"
                                                 "\"\",\"0\",\"取込二号邸\",\"東京都杉並区阿佐谷北\",\"2990\"\r\n")));
    const QString tel = S("03-3380-1234"), fax = S("03-3380-1235");
    const QString saveAs = S("ファイル名を指定してください");
    Steps s;
    // The listing broker.
    s("window", S("fMainMnu"))("click", S("pbAgent"))("window", S("fAgentMastEx"));
    s("set", S("txtGyosyaName"), kBroker)("set", S("txtTel(0)"), tel)("set", S("txtFax(0)"), fax);
    s("tick", S("chkSyubetu(0)"), S("1"))("click", S("pbComd(2)"));
    // The registration lets events run while it reloads the list: the window is closed only after it.
    s("idle")("expect", S("lblSrchCnt"), S("1社"));
    s("click", S("pbClose"))("gone", S("fAgentMastEx"));

    // The property, with that broker, a photo dragged from the desktop onto the first photo box and saved by the
    // picture editor, and its drawing: the editor for the empty drawing box, then the viewer, saved as a PDF. The
    // list shows the new property under 通常 at once.
    s("window", S("fMainMnu"))("click", S("pbEstMast"))("window", S("fEstMastEx"))("click", S("pbOperator(0)"));
    s("set", S("txtBukken"), kName)("set", S("txtAddress1"), kAddress)("set", S("txtKakaku"), S("4980"));
    s("set", S("txtGyousya(0)"), kBroker)("set", S("txtGyouTel(0)"), tel)("set", S("txtGyouFax(0)"), fax);
    s("click", S("pbOperator(4)"))("expect", S("pnCount"), S("1件"));
    s("cell", S("VSFlexGrid1"), S("0"), S("2"), S("double"));
    s("expect", S("txtBukken"), kName)("click", S("pbOperator(1)"));
    s("drop", S("picGazou(4)"), in + S("front.jpg"))("window", S("dImageViewEx"))("click", S("ID_Save"));
    s("gone", S("dImageViewEx"))("window", S("fEstMastEx"))("click", S("picGazou(3)"));
    // The editor's save closes it and shows the viewer.
    s("window", S("dDrawEdit"))("click", S("ID_Save"))("gone", S("dDrawEdit"));
    s("window", S("dDrawView"))("answer", saveAs, out + S("drawing.pdf"))("click", S("ID_AsSave"));
    s("file", out + S("drawing.pdf"))("click", S("ID_Close"))("gone", S("dDrawView"));
    s("window", S("fEstMastEx"))("click", S("pbOperator(9)"))("gone", S("fEstMastEx"));

    // The search finds it by its address; the main menu's search is left through the operator password.
    s("window", S("fMainMnu"))("click", S("pbSerch"))("window", S("fEstSrchEx"));
    s("set", S("txtAddress"), S("中野区本町"))("click", S("pbSearch"))("expect", S("pnCount"), S("1件"));
    s("click", S("pbClose"))("window", S("dPassInp"))("click", S("cmdOK"))("gone", S("fEstSrchEx"));

    // The property list of the shipped default pattern, every row marked, saved as a PDF from its preview.
    s("window", S("fMainMnu"))("click", S("pbPrint"))("window", S("fEstPrnt"))("expect", S("SSPanel2"), S("1件"));
    s("click", S("pbPreView"))("window", S("fEstRept"))("answer", S("PDFファイルを保存"), out + S("list.pdf"));
    s("click", S("ID_SAVE"))("file", out + S("list.pdf"))("click", S("ID_CLOSE"))("gone", S("fEstRept"));
    s("window", S("fEstPrnt"))("click", S("pbClose"))("gone", S("fEstPrnt"));

    // A flyer of the built-in two-place page with the property's name shown; the Return reads the property into
    // its place.
    s("window", S("fMainMnu"))("click", S("pbChirashi"))("window", S("fAdvPrint"));
    s("choose", S("TabStrip1"), S("２コマ"))("tick", S("optAdvMode(0)"), S("1"));
    s("set", S("txtBukken2(0)"), S("1"))("key", S("txtBukken2(0)"), S("Return"))("idle");
    s("tick", S("chkBukken2(0)"), S("1"));
    s("click", S("pbCommand(1)"))("window", S("fAdvView"));
    s("answer", saveAs, out + S("flyer.pdf"))("click", S("ID_Export"))("file", out + S("flyer.pdf"));
    s("click", S("ID_Close"))("window", S("fAdvPrint"))("click", S("pbClose"))("gone", S("fAdvPrint"));

    // The broker's FAX sheet of its properties.
    s("window", S("fMainMnu"))("click", S("pbAgent"))("window", S("fAgentMastEx"));
    s("cell", S("VSFlexGrid1"), S("0"), S("1"), S("double"))("expect", S("txtGyosyaName"), kBroker);
    s("expect", S("lblBukkenCnt"), S("1件"))("click", S("pbFax"))("idle");
    s("file", home + S("B_Temp/*_FAX.xlsx"));
    s("click", S("pbClose"))("gone", S("fAgentMastEx"));

    // Two properties from a CSV file, its full path typed in.
    s("window", S("fMainMnu"))("click", S("pbPrint"))("window", S("fEstPrnt"))("click", S("pbCsvIn"));
    s("window", S("fCsvGet"))("set", S("TxFileNm"), csv)("key", S("TxFileNm"), S("Return"));
    s("expect", S("TxReinsCnt"), S("2件"))("click", S("ChkGet"));
    s("answer", S("重複設定無し"), S("OK"))("answer", S("2件の物件データを取り込みます"), S("OK"));
    s("click", S("pbDataGet"))("asked", S("2件の新規取込を正常に行いました"))("idle");
    s("click", S("pbBack"))("window", S("fEstPrnt"))("click", S("pbClose"))("gone", S("fEstPrnt"));

    // A bulk edit: all three properties marked, the first shown taken out again by a click in its 選択 cell, the
    // other two put to 商談中. The summary is answered only when it counts two.
    s("window", S("fMainMnu"))("click", S("pbDataMainte"))("window", S("fDBDel"));
    s("choose", S("SSActiveTabs1"), S("物件情報"))("expect", S("lbSearchCount(0)"), S("3件"));
    s("click", S("rbnOperationMode(1)"))("tick", S("chkSetup(0)"), S("1"))("choose", S("cmbHide"), S("商談中"));
    s("click", S("rbnSelect(0)"))("expect", S("rbnSelect(0)"), S("全解除"))("cell", S("VSFlexGrid1"), S("0"), S("0"));
    s("answer", S("2件の物件情報を"), S("OK"))("click", S("pbDel(0)"))("asked", S("2件の物件情報を"))("idle");
    s("expect", S("lbSearchCount(0)"), S("1件"))("click", S("pbEnd"))("gone", S("fDBDel"));
    Exit(s);

    const ProgramRun day = Run(s, QString());
    EXPECT_EQ(day.exitCode, 0) << describe(day);
    ASSERT_TRUE(day.output.contains(S("steps done"))) << describe(day);

    EXPECT_EQ(
        scalar(home, S("SELECT 物件名 || '|' || 住所1 || '|' || 元付業者No FROM B_物件 WHERE 物件番号=1")).toString(),
        kName + u'|' + kAddress + S("|1"));
    EXPECT_EQ(scalar(home, S("SELECT COUNT(*) FROM B_物件 WHERE 物件名 LIKE '取込%'")).toInt(), 2);
    EXPECT_EQ(scalar(home, S("SELECT GROUP_CONCAT(物件分類) FROM (SELECT 物件分類 FROM B_物件 ORDER BY 物件分類)"))
                  .toString(),
              S("0,1,1"));
    EXPECT_EQ(scalar(home, S("SELECT 業者名 FROM 業者マスタ WHERE 業者No=1")).toString(), kBroker);
    EXPECT_FALSE(QImage(home + S("B_Html/4/k1p4.jpg")).isNull());
    for (const char *pdf : {"drawing.pdf", "list.pdf", "flyer.pdf"}) {
        const QString text = PrintDocs::PdfText(out + S(pdf)).remove(u' ').remove(u'\n');
        EXPECT_TRUE(text.contains(kAddress)) << pdf;
        EXPECT_TRUE(text.contains(kPrice)) << pdf;
    }
    EXPECT_TRUE(PrintDocs::PdfText(out + S("flyer.pdf")).contains(kName));
    const QStringList sheets = QDir(home + S("B_Temp")).entryList({S("*_FAX.xlsx")});
    ASSERT_EQ(sheets.size(), 1);
    EXPECT_EQ(xlsxCell(home + S("B_Temp/") + sheets[0], S("B4")), kBroker + S("　御中"));

    // The next start finds the day's work in the property master's full list.
    Steps next;
    next("window", S("fMainMnu"))("click", S("pbEstMast"))("window", S("fEstMastEx"));
    next("click", S("pbChange(2)"))("expect", S("pnCount"), S("3件"))("click", S("pbOperator(9)"))("gone",
                                                                                                   S("fEstMastEx"));
    Exit(next);
    const ProgramRun again = Run(next, QString());
    EXPECT_EQ(again.exitCode, 0) << describe(again);
    EXPECT_TRUE(again.output.contains(S("steps done"))) << describe(again);
}

} // namespace
