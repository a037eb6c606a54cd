// The FAX sheet of 100 ticked properties to a listing broker, from the shipped template, as the broker master makes
// it (the template read, the header filled, one row per property through the property list query with every
// field's text rule, the workbook written), against a bare run of the same work: the template read, the same
// items of the same rows SELECTed, their raw texts written with libxlsxwriter into a new workbook, without the
// template's merge (the figure says so). Medians of 5 runs.
//   bench_FaxWorkbook
#include "support/BenchSupport.h"

#include "brokers/IFaxSourceGrid.h"
#include "brokers/cFAX.h"
#include "brokers/cOoxmlPackage.h"
#include "brokers/cXlsReport.h"
#include "core/AppContext.h"
#include "core/TvError.h"
#include "data/MainDb.h"
#include "data/MasterTables.h"
#include "data/cDatabase.h"
#include "data/cRecordset.h"
#include "data/cSQLStringX.h"
#include "data/cTransaction.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <cstdio>
#include <xlsxwriter.h>

namespace {
constexpr int kProperties = 100;
constexpr int kRuns = 5;

class Ticked : public IFaxSourceGrid
{
public:
    int RowCount() const override { return kProperties + 1; }
    QString CellText(int row, const QString &key) const override
    {
        if (key == u"選択")
            return QStringLiteral("True");
        return key == u"物件番号" ? QString::number(row) : QString();
    }
};

bool fill(const cDatabase &db)
{
    try {
        cTransaction tx(db);
        db.Execute(
            QStringLiteral(
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<%1) "
                "INSERT INTO B_物件 (物件番号, 物件コード, 物件分類, 種別, 物件名, 住所1, 住所2, 価格, 土地面積, "
                "建物面積, "
                "沿線, 駅名, 徒歩, 間取, 部屋数, 西暦築年月, 特選コード, 特色コード, 登録日, 編集日) SELECT i, 'K'||i, "
                "0, "
                "i%5, 'サンプルマンション'||i, '東京都千代田区', i||'-1', 3000+i, 120.5, 98.25, 'ＪＲ山手線', '東京', "
                "5+i%10, 'LDK', 3, '2001/04', substr(printf('%0200d',0),1,200), substr(printf('%0200d',0),1,200), "
                "'24/05/01', '24/05/01' FROM n")
                .arg(kProperties));
        BenchSupport::AddSideRows(db);
        tx.Commit();
        mShellTv::LoadKindMaster(db);
        return db.Scalar(QStringLiteral("SELECT COUNT(*) FROM B_物件")).toLongLong() == kProperties;
    } catch (const TvError &e) {
        std::fprintf(stderr, "set-up failed: %s\n", qPrintable(e.Description()));
        return false;
    }
}

// The distinct property names (サンプルマンションN) the workbook's sheets hold, shared or inline: one per row
// the sheet was given. -1 when the file is no workbook.
long namesInWorkbook(const QString &path)
{
    cOoxmlPackage package;
    if (!package.Read(path))
        return -1;
    const auto workbook = XmlTree::Parse(package.Part(QStringLiteral("xl/workbook.xml")));
    const auto rels = XmlTree::Parse(package.Part(QStringLiteral("xl/_rels/workbook.xml.rels")));
    if (!workbook || !rels || !workbook->Child(QStringLiteral("sheets")))
        return -1;
    QStringList shared;
    if (const auto sst = XmlTree::Parse(package.Part(QStringLiteral("xl/sharedStrings.xml"))))
        for (const XmlNode *si : sst->Elements(QStringLiteral("si")))
            shared << si->InnerText();
    const QRegularExpression name(QStringLiteral("^サンプルマンション[0-9]+$"));
    QSet<QString> found;
    for (const XmlNode *sheet : workbook->Child(QStringLiteral("sheets"))->Elements(QStringLiteral("sheet"))) {
        QString part;
        for (const XmlNode *r : rels->Elements(QStringLiteral("Relationship")))
            if (r->Attr(QStringLiteral("Id")) == sheet->Attr(QStringLiteral("r:id")))
                part = cOoxmlPackage::Resolve(QStringLiteral("xl/workbook.xml"), r->Attr(QStringLiteral("Target")));
        const auto tree = XmlTree::Parse(package.Part(part));
        const XmlNode *data = tree ? tree->Child(QStringLiteral("sheetData")) : nullptr;
        if (!data)
            return -1;
        for (const XmlNode *row : data->Elements(QStringLiteral("row")))
            for (const XmlNode *c : row->Elements(QStringLiteral("c"))) {
                QString text;
                if (c->Attr(QStringLiteral("t")) == u"s" && c->Child(QStringLiteral("v")))
                    text = shared.value(c->Child(QStringLiteral("v"))->InnerText().toInt());
                else if (const XmlNode *is = c->Child(QStringLiteral("is")))
                    text = is->InnerText();
                else if (const XmlNode *v = c->Child(QStringLiteral("v")))
                    text = v->InnerText();
                if (name.match(text).hasMatch())
                    found.insert(text);
            }
    }
    return long(found.size());
}

double ms(const QElapsedTimer &t)
{
    return double(t.nsecsElapsed()) / 1e6;
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    BenchSupport::TempHome home;
    cDatabase db(MainDb::Acquire());
    if (!fill(db))
        return 1;
    QDir().mkpath(gAppPath + QStringLiteral("B_Temp"));
    const QString templ = gAppPath + QStringLiteral("B_Temp/Fax_Template.xlsx");
    if (!QFile::copy(QStringLiteral(TAVRO_BENCH_SOURCE_DIR "/resources/B_Temp/Fax_Template.xlsx"), templ)) {
        std::fprintf(stderr, "the shipped FAX template cannot be copied\n");
        return 1;
    }
    const QString listSql = cSQLStringX().SourceQuery(QStringLiteral("lst0"));
    Ticked grid;
    cXlsReport report;
    report.SetOpener([](const QString &) {});
    QStringList items;
    bool failed = false;
    const double program = BenchSupport::Median(kRuns, [&] {
        QFile::remove(cXlsReport::ViewFile());
        QElapsedTimer t;
        t.start();
        try {
            cFAX fax;
            fax.SetSourceXlsReport(&report);
            fax.SetSourceDatabase(db);
            fax.SetSourceFlexGrid(&grid);
            fax.SetFileName(templ);
            fax.SetViewCaption(QStringLiteral("業者マスタ"));
            fax.SetOperationMode(0);
            fax.SetSelectMode(0);
            fax.SetSheetName(QStringLiteral("元付業者向け"));
            fax.SetFromName(QStringLiteral("サンプル不動産"));
            fax.SetToAddress(QStringLiteral("中野不動産株式会社　御中"));
            fax.SetRequirement(QStringLiteral("物件確認のお願い"));
            fax.SetSQLString(listSql);
            fax.SetEdition_Symbol(QStringLiteral("B"));
            fax.SetLineFeedCode(QStringLiteral("\r\n"));
            fax.CreateXlsReport();
            items = fax.SplitItem();
        } catch (const TvError &e) {
            std::fprintf(stderr, "the FAX sheet failed: %s\n", qPrintable(e.Description()));
            failed = true;
        }
        const double v = ms(t);
        failed |= !QFileInfo::exists(cXlsReport::ViewFile());
        return v;
    });
    if (failed || items.isEmpty()) {
        std::fprintf(stderr, "no FAX sheet, or its template names no item: the figures mean nothing\n");
        return 1;
    }
    // The program's sheet must carry a row for every ticked property, as the bare run writes one.
    if (!items.contains(QStringLiteral("物件名")))
        BenchSupport::SetUpFailed(QStringLiteral("the template names no 物件名, so its rows cannot be counted"));
    if (const long rows = namesInWorkbook(cXlsReport::ViewFile()); rows != kProperties)
        BenchSupport::SetUpFailed(
            QStringLiteral("the program's workbook holds %1 of the %2 properties").arg(rows).arg(kProperties));

    const QByteArray bareFile = QFile::encodeName(gAppPath + QStringLiteral("bare.xlsx"));
    const double bare = BenchSupport::Median(kRuns, [&] {
        QElapsedTimer t;
        t.start();
        QFile in(templ);
        failed |= !in.open(QIODevice::ReadOnly) || in.readAll().isEmpty();
        lxw_workbook *book = workbook_new(bareFile.constData());
        lxw_worksheet *sheet = workbook_add_worksheet(book, "元付業者向け");
        cRecordset rs =
            db.OpenRecordset(QStringLiteral("SELECT * FROM (%1) WHERE 物件番号 BETWEEN 1 AND %2 ORDER BY 物件番号")
                                 .arg(listSql)
                                 .arg(kProperties));
        int row = 4;
        for (; !rs.Eof(); rs.MoveNext(), ++row)
            for (int c = 0; c < items.size(); ++c)
                worksheet_write_string(sheet, lxw_row_t(row), lxw_col_t(c),
                                       rs.HasField(items[c]) ? rs.Text(items[c]).toUtf8().constData() : "", nullptr);
        failed |= workbook_close(book) != LXW_NO_ERROR || row != 4 + kProperties;
        return ms(t);
    });
    if (failed) {
        std::fprintf(stderr, "the bare run failed: the figures mean nothing\n");
        return 1;
    }
    std::printf("%d ticked properties, %lld items a row\n", kProperties, static_cast<long long>(items.size()));
    std::printf("%-40s %10s %10s %7s\n", "median of 5 runs", "program", "bare", "ratio");
    // The bare run writes the raw cells into a new workbook: it does not merge them into the template's sheet (its
    // header, styles and layout), which the program's sheet carries, so the ratio counts that merge against it.
    std::printf("%-40s %7.1f ms %7.1f ms %7.2f  (bare: raw cells, no template merge)\n",
                "FAX workbook to a listing broker", program, bare, program / bare);
    return 0;
}
