// The broker window's bulk use of the drawing viewer: ConvJPEG of 100 properties (each a whole unseen opening:
// database reads, drawing file, renderer settings, the sheet drawn, the JPEG written), against a bare peer: the same
// 100 finished pages' items drawn by a plain QPainter onto images of the same size and encoded by libjpeg-turbo as
// the sheet's JPEG is, at quality 100 with the colour not subsampled (Qt's writer subsamples 4:2:0 always, whose
// smaller files take less time). Each peer JPEG must have the program's size, encoding and look (small mean
// difference of the two decoded pages), or the benchmark fails. Each property has a plan picture of its own; the
// company band's pictures are the same on every sheet. Five runs each; medians, their ratio (goal: within 1.5) and
// sheets per second.
//   bench_DrawViewConvJpeg [properties]
#include "core/AppContext.h"
#include "core/Cp932.h"
#include "core/TvError.h"
#include "data/MainDb.h"
#include "data/MasterTables.h"
#include "data/SqlFunctions.h"
#include "data/cDatabase.h"
#include "data/cImageObject.h"
#include "data/cTransaction.h"
#include "data/mShellTv.h"
#include "drawings/cDrawObject.h"
#include "drawings/cDrawViewSheet.h"
#include "drawings/mDrawPatterns.h"
#include "paint/JpegWriter.h"
#include "print/cPageRenderer.h"
#include "print/cPrintDoc.h"
#include "support/DrawBench.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sqlite3.h>
#include <turbojpeg.h>
#include <vector>

namespace {
constexpr int kRuns = 5;
int kProperties = 100;

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

QString U(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

QByteArray ReadAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The quantisation tables (DQT segments) of a JPEG's header, which its quality sets.
QByteArray QualityTables(const QByteArray &jpeg)
{
    QByteArray tables;
    qsizetype i = 2;
    while (i + 4 <= jpeg.size() && uchar(jpeg[i]) == 0xFF && uchar(jpeg[i + 1]) != 0xDA) {
        const int length = (uchar(jpeg[i + 2]) << 8) | uchar(jpeg[i + 3]);
        if (uchar(jpeg[i + 1]) == 0xDB)
            tables += jpeg.mid(i + 4, length - 2);
        i += 2 + length;
    }
    return tables;
}

bool Fail(const QString &what)
{
    std::fprintf(stderr, "set-up failed: %s\n", qPrintable(what));
    return false;
}

bool SetUpFolder()
{
    cImageObject &img = cImageObject::Program();
    img.SetAPLSourcePath(gAppPath);
    img.SetDRAWSourcePath(QStringLiteral("B_Draw"));
    img.SetJPEGSourcePath(QStringLiteral("B_Jpeg"));
    img.SetICONSourcePath(QStringLiteral("B_Icon"));
    img.SetTEMPSourcePath(QStringLiteral("B_Temp"));
    img.SetSymbolIndex(0);
    gKindTable.clear();
    for (const char *k : {"売一戸建", "売マンション", "売土地", "建物全部", "建物一部", "全て"}) {
        KindEntry e;
        e.種別 = U(k);
        gKindTable.append(e);
    }
    for (const char *f : {"B_system", "B_Draw", "B_Jpeg/1", "B_Jpeg/3", "B_Temp"})
        QDir().mkpath(gAppPath + QString::fromLatin1(f));
    // The company band's pictures, the same on every sheet; each property has its own plan.
    QImage plan(640, 480, QImage::Format_RGB32);
    plan.fill(Qt::darkCyan);
    const QString bandPicture = gAppPath + QStringLiteral("B_Jpeg/1/band.jpg");
    if (!plan.save(bandPicture))
        return Fail("cannot write " + bandPicture);
    DrawBench::WriteBand(bandPicture);
    if (!QFile::exists(gAppPath + QStringLiteral("B_Draw/DrawCompany.dcf")))
        return Fail(QStringLiteral("the company band was not written"));

    cDatabase db;
    mShellTv::OpenMainDatabase(db);
    mDrawPatterns::SeedFactoryPatterns(*db.Connection());
    cTransaction tx(db);
    for (int n = 1; n <= kProperties; ++n) {
        db.Execute(U("INSERT INTO B_物件 (物件番号, 種別, 物件分類, 物件名, 価格, 土地面積, 建物面積, 住所1, 沿線, "
                     "駅名, 徒歩, 間取, 編集日) VALUES (?, 0, 0, ?, ?, 165.5, 98.12, ?, ?, ?, 8, '3LDK', "
                     "'25/01/01')"),
                   {n, U("グランドハイツ"), 3980 + n, U("本町3"), U("東西線"), U("中央")});
        for (int k = 0; k < 4; ++k) {
            db.Execute(U("INSERT INTO 諸費用マスタ (物件番号, 表示順) VALUES (?, ?)"), {n, k});
            db.Execute(U("INSERT INTO B_物件接道 (物件番号, 表示順) VALUES (?, ?)"), {n, k});
        }
        // The property's drawing: a plan and two texts.
        const QString planFile = gAppPath + QStringLiteral("B_Jpeg/1/plan%1.jpg").arg(n);
        plan.fill(QColor::fromHsv(n * 3 % 360, 120, 160));
        if (!plan.save(planFile))
            return Fail("cannot write " + planFile);
        cDrawObject d;
        d.SetAPLSourcePath(gAppPath);
        d.SetFileName(img.DrawPath(n));
        auto p = d.Add(QStringLiteral("1"), QStringLiteral("plan"));
        p->SetObjectType(0);
        p->SetPath(planFile);
        p->SetdstLeft(500);
        p->SetdstTop(500);
        p->SetdstWidth(6000);
        p->SetdstHeight(4500);
        for (int t = 0; t < 2; ++t) {
            auto i = d.Add(QString::number(t + 2), QString());
            i->SetObjectType(1);
            i->SetPath(QStringLiteral("Noto Sans CJK JP"));
            i->SetText(U("南向き・陽当り良好\r\n駅近"));
            i->SetSize(12);
            i->SetdstLeft(7000);
            i->SetdstTop(float(600 + 900 * t));
        }
        d.WriteDrawFile();
        if (!QFile::exists(img.DrawPath(n)))
            return Fail("the drawing was not written: " + img.DrawPath(n));
    }
    tx.Commit();
    const qint64 rows = db.Scalar(QStringLiteral("SELECT COUNT(*) FROM B_物件")).toLongLong();
    if (rows != kProperties)
        return Fail(QStringLiteral("%1 properties stored of %2").arg(rows).arg(kProperties));
    return true;
}

void SetProps(cDrawViewProps &p, int n)
{
    p.Number = n;
    p.symbol = 0;
    p.Class = 0;
    p.Edition = QStringLiteral("B");
    p.SystemFile = gAppPath + QStringLiteral("B_system/B_SysCfg1.ini");
    p.ColorFile = gAppPath + QStringLiteral("B_system/B_SysInf.ini");
    p.SearchSettingFile = gAppPath + QStringLiteral("B_system/B_SysDat1.ini");
    p.DeadlineDate = QStringLiteral("2026/12/31");
}

double ConvAll(cDrawViewSheet &sheet)
{
    QElapsedTimer t;
    t.start();
    for (int n = 1; n <= kProperties; ++n) {
        SetProps(sheet.Props, n);
        if (sheet.ConvJPEG(0, 0, 0, false).isEmpty()) {
            std::fprintf(stderr, "failed: ConvJPEG wrote nothing for %d\n", n);
            return -1;
        }
    }
    return double(t.nsecsElapsed()) / 1e9;
}

// A page encoded as the sheet's JPEG is, with libjpeg-turbo itself: quality 100, 4:4:4.
QByteArray BareJpeg(const QImage &page)
{
    const QImage rgb = page.convertToFormat(QImage::Format_RGB888);
    tjhandle tj = tjInitCompress();
    if (!tj)
        return {};
    unsigned char *out = nullptr;
    unsigned long size = 0;
    const int rc = tjCompress2(tj, rgb.constBits(), rgb.width(), int(rgb.bytesPerLine()), rgb.height(), TJPF_RGB, &out,
                               &size, TJSAMP_444, 100, 0);
    QByteArray bytes;
    if (rc == 0 && out)
        bytes = QByteArray(reinterpret_cast<const char *>(out), qsizetype(size));
    tjFree(out);
    tjDestroy(tj);
    return bytes;
}

// The bare peer: for each property its row read by a bare SELECT and its plan picture decoded by QImageReader, as
// an opening reads them; its finished page drawn by a plain QPainter and encoded as ConvJPEG encodes it, written by
// a plain file.
double PaintAll(const std::vector<std::unique_ptr<cPrintDoc>> &docs, const std::vector<QList<QFont>> &fonts,
                sqlite3 *db)
{
    QElapsedTimer t;
    t.start();
    sqlite3_stmt *row = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT * FROM B_物件 WHERE 物件番号 = ?", -1, &row, nullptr) != SQLITE_OK)
        return -1;
    for (size_t k = 0; k < docs.size(); ++k) {
        sqlite3_bind_int(row, 1, int(k) + 1);
        const bool found = sqlite3_step(row) == SQLITE_ROW;
        sqlite3_reset(row);
        const QImage plan = QImageReader(gAppPath + QStringLiteral("B_Jpeg/1/plan%1.jpg").arg(k + 1)).read();
        if (!found || plan.isNull()) {
            std::fprintf(stderr, "failed: the bare read of property %zu\n", k + 1);
            sqlite3_finalize(row);
            return -1;
        }
        const QImage page = DrawBench::PaintPage(*docs[k], 0, fonts[k], cPageRenderer::OwnPixelSize(*docs[k], 0));
        const QByteArray jpeg = page.isNull() ? QByteArray() : BareJpeg(page);
        QFile out(gAppPath + QStringLiteral("B_Temp/bare%1.jpg").arg(k));
        if (jpeg.isEmpty() || !out.open(QIODevice::WriteOnly) || out.write(jpeg) != jpeg.size()) {
            std::fprintf(stderr, "failed: the bare JPEG of page %zu\n", k);
            sqlite3_finalize(row);
            return -1;
        }
    }
    sqlite3_finalize(row);
    return double(t.nsecsElapsed()) / 1e9;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc > 1)
        kProperties = std::max(1, std::atoi(argv[1]));
    QTemporaryDir dir;
    gAppPath = dir.path() + u'/';
    gComputerName = QStringLiteral("PC01");
    gPixelUnit = 15;
    try {
        if (!SetUpFolder())
            return 1;
    } catch (const TvError &e) {
        return Fail(e.Description()), 1;
    }
    cDrawViewSheet sheet;
    // The same finished pages for the baseline, drawn once and kept.
    std::vector<std::unique_ptr<cPrintDoc>> docs;
    for (int n = 1; n <= kProperties; ++n) {
        SetProps(sheet.Props, n);
        const QString vp = sheet.SaveDoc(0, gAppPath + QStringLiteral("B_Temp/%1.vp").arg(n));
        auto doc = std::make_unique<cPrintDoc>();
        if (vp.isEmpty() || !doc->LoadDoc(vp) || doc->PageCount() == 0) {
            std::fprintf(stderr, "set-up failed: no page for property %d\n", n);
            return 1;
        }
        docs.push_back(std::move(doc));
    }
    std::vector<QList<QFont>> fonts;
    for (const auto &doc : docs) {
        fonts.emplace_back();
        for (const cPageFont &f : doc->Fonts())
            fonts.back() << cPrintDoc::MakeFont(f);
    }
    sqlite3 *bareDb = nullptr;
    if (sqlite3_open_v2(MainDb::MainDbPath().toUtf8().constData(), &bareDb, SQLITE_OPEN_READONLY, nullptr) !=
        SQLITE_OK) {
        std::fprintf(stderr, "set-up failed: cannot open %s\n", qPrintable(MainDb::MainDbPath()));
        return 1;
    }
    SqlFunctions::Register(bareDb); // the text columns' collation
    std::vector<double> conv, exported;
    for (int r = 0; r < kRuns; ++r) {
        conv.push_back(ConvAll(sheet));
        exported.push_back(PaintAll(docs, fonts, bareDb));
        if (conv.back() < 0 || exported.back() < 0)
            return 1;
    }
    sqlite3_close(bareDb);
    // The peer wrote the same pictures: ConvJPEG's file of each property against the peer's.
    for (int n = 1; n <= kProperties; ++n) {
        SetProps(sheet.Props, n);
        const QString mine = sheet.ConvJPEG(0, 0, 0, false);
        const QString bare = gAppPath + QStringLiteral("B_Temp/bare%1.jpg").arg(n - 1);
        const double d = DrawBench::Difference(QImage(mine), QImage(bare));
        if (d < 0 || d > 6) {
            std::fprintf(stderr, "failed: property %d: the bare JPEG differs from ConvJPEG's (%.1f)\n", n, d);
            return 1;
        }
        const QByteArray mineBytes = ReadAll(mine), bareBytes = ReadAll(bare);
        if (JpegWriter::SamplingFactors(mineBytes) != JpegWriter::SamplingFactors(bareBytes) ||
            QualityTables(mineBytes) != QualityTables(bareBytes)) {
            std::fprintf(stderr, "failed: property %d: the bare JPEG is not encoded as ConvJPEG's\n", n);
            return 1;
        }
    }
    const double c = Median(conv), e = Median(exported);
    std::printf("ConvJPEG of %d properties: %.3f s (%.1f sheets/s)\n", kProperties, c, kProperties / c);
    std::printf("bare QPainter and libjpeg-turbo on the same pages: %.3f s (%.1f pages/s)\n", e, kProperties / e);
    std::printf("ratio: %.2f (goal <= 1.5)\n", c / e);
    // A ratio past its goal is a figure to report, not a failed run: the runner ends 0 when every benchmark ran.
    return 0;
}
