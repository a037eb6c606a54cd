// The new REINS reader over a made-up file of 10,000 full records against a bare loop that decodes the same bytes
// through the core codec and splits every line at ",".
// Usage: bench_NewReinsRead [records]
#include "core/Cp932.h"
#include "core/SysFile.h"
#include "import/cNewReins.h"
#include "import/cReinsReaders.h"
#include "support/BenchSupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace {

// Elapsed nanoseconds are divided by 1e9, so 250,000,000 ns gives 0.25; every figure printed below
// is in seconds.
double Seconds(const QElapsedTimer &t)
{
    return double(t.nsecsElapsed()) / 1e9;
}

// One listing with its codes, addresses, roads and rooms filled, as an export carries them.
QString Record(int i)
{
    // All 195 fields start empty, and those not set below still get their comma, so the column
    // positions hold and a record splits into at least 195 pieces.
    QStringList f(195);
    const auto set = [&f](int k, const QString &v) { f[k] = v; };
    set(0, QString::number(100000000 + i));
    set(2, QString::number(1 + i % 5));
    set(3, QString::number(1 + i % 3));
    set(4, QStringLiteral("東都不動産株式会社"));
    set(5, QStringLiteral("03-1234-5678"));
    set(6, QStringLiteral("山田太郎"));
    set(7, QStringLiteral("090-1111-2222"));
    set(14, QStringLiteral("東京都"));
    set(15, i % 7 ? QStringLiteral("港区") : QStringLiteral("\"港区,芝\""));
    set(16, QStringLiteral("芝公園一丁目"));
    set(17, QString::number(i % 40) + QStringLiteral("-1"));
    set(18, QStringLiteral("パークハウス芝"));
    set(22, QStringLiteral("ＪＲ山手線"));
    set(23, QStringLiteral("浜松町"));
    set(24, QString::number(i % 20));
    // The codes vary from 1 to 4 with both record and field: in record 0, field 35 gets 1 + 35 % 4
    // = 4 and field 37 gets 2.
    for (int k : {35, 37, 39, 42, 51, 78, 79, 80, 81, 82, 83, 88, 94, 95, 97, 98, 100, 165, 172, 182})
        set(k, QString::number(1 + (i + k) % 4));
    set(38, QStringLiteral("202604"));
    set(46, QString::number(1000 + i % 9000));
    set(52, QStringLiteral("120.55"));
    set(56, QStringLiteral("85.20"));
    set(62, QStringLiteral("0"));
    set(74, QStringLiteral("2006"));
    set(75, QStringLiteral("204512"));
    set(85, QStringLiteral("60"));
    set(86, QStringLiteral("200"));
    set(101, QStringLiteral("12000"));
    set(103, QStringLiteral("8000"));
    // Four groups of five fields, starting at 111, 116, 121 and 126; the fourth field of each runs
    // 1, 3, 5, 7.
    for (int r = 0; r < 4; ++r) {
        set(111 + 5 * r, QStringLiteral("1"));
        set(112 + 5 * r, QStringLiteral("10.5"));
        set(113 + 5 * r, QStringLiteral("2"));
        set(114 + 5 * r, QString::number(1 + r * 2));
        set(115 + 5 * r, QStringLiteral("6.0"));
    }
    set(132, QStringLiteral("5"));
    set(133, QStringLiteral("3"));
    // Three groups of four fields, starting at 136, 140 and 144.
    for (int b = 0; b < 3; ++b) {
        set(136 + 4 * b, QString::number(1 + b));
        set(137 + 4 * b, QString::number(1 + b));
        set(138 + 4 * b, QStringLiteral("6"));
        set(139 + 4 * b, QStringLiteral("1"));
    }
    set(175, QStringLiteral("10"));
    set(177, QStringLiteral("5"));
    set(178, QStringLiteral("200503"));
    set(180, QStringLiteral("50"));
    set(193, QStringLiteral("南向き、角部屋。"));
    // The join adds no quotes. Field 15 brings its own in every seventh record, where the comma
    // inside them makes 196 pieces in a plain split.
    return f.join(u',');
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // An argument that is not a number becomes 0, which leaves a file of the header line alone.
    const int records = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 10000;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("reins.csv"));
    {
        QStringList header;
        for (int k = 0; k < 195; ++k)
            header << QStringLiteral("項目%1").arg(k);
        QByteArray bytes = Cp932::Encode(header.join(u',')) + "\r\n";
        for (int i = 0; i < records; ++i)
            bytes += Cp932::Encode(Record(i)) + "\r\n";
        // The file closes at the end of this block, so its buffered bytes are written out before
        // the first timed read.
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            return 1;
    }

    // Best of three runs each, taken in turns, so neither pays alone for the first touch of fresh memory.
    long pieces = 0;
    const auto bareRun = [&path, &pieces] {
        // Reset on each run, so the count checked at the end is that of the last run and not the
        // sum of three.
        pieces = 0;
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            return;
        for (const QString &line : Cp932::SplitLines(Cp932::Decode(f.readAll())))
            pieces += long(line.split(u',').size());
    };
    gReinsArea = 5;
    cReinsReaders readers;
    readers.List().SetupReinsListColumns();
    // Start values far above any real run, so the first std::min takes the measured time.
    double bare = 1e9, fileOnly = 1e9, ours = 1e9;
    for (int run = 0; run < 3; ++run) {
        QElapsedTimer t;
        t.start();
        bareRun();
        bare = std::min(bare, Seconds(t));
        t.restart();
        {
            // The inner block destroys the object before the clock is read, so the figure includes
            // releasing its records.
            cNewReins file;
            file.ReinsDataRead(path);
        }
        fileOnly = std::min(fileOnly, Seconds(t));
        t.restart();
        // The same readers object serves all three runs, yet the check below expects the records
        // once: each read has to replace the list, not add to it.
        readers.ReadNewReinsFile(path);
        ours = std::min(ours, Seconds(t));
    }

    std::printf("%d records, %ld pieces in the bare split; list %s\n", records, pieces,
                qPrintable(readers.List().CountText()));
    // The figures are those of the whole file: the reader listed every record, the bare loop split them all.
    if (readers.List().Rows() - 1 != records || pieces < long(records) * 195)
        BenchSupport::SetUpFailed(QStringLiteral("the list holds %1 rows and the bare split %2 pieces, not %3 records")
                                      .arg(readers.List().Rows() - 1)
                                      .arg(pieces)
                                      .arg(records));
    std::printf("bare decode + split at \",\"  : %.3f s\n", bare);
    std::printf("records read into cNewReins  : %.3f s\n", fileOnly);
    // The goal is only printed: a ratio above 3 leaves the exit code at 0.
    std::printf("ReadNewReinsFile             : %.3f s  (ratio %.2f, goal 3; %.0f rows/s)\n", ours, ours / bare,
                records / ours);
    return 0;
}
