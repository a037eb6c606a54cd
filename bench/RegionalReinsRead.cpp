// The East-Japan, Kinki header and Friends/West readers, each over a made-up file of 10,000 records, against a bare
// loop that decodes the same bytes through the core codec and splits every line at ",".
// Usage: bench_RegionalReinsRead [records]
#include "core/AppContext.h"
#include "core/Cp932.h"
#include "core/SysFile.h"
#include "data/MainDb.h"
#include "data/cDatabase.h"
#include "data/mShellTv.h"
#include "import/cReinsReaders.h"
#include "support/BenchSupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

double Seconds(const QElapsedTimer &t)
{
    return double(t.nsecsElapsed()) / 1e9;
}

// Encodes each line on its own and ends it with CR LF, the last one too. The result is true only
// if the open succeeds and write takes every byte. The QFile is closed as the function returns, so
// the data is flushed before a reader opens the same path.
bool Write(const QString &path, const QStringList &lines)
{
    QByteArray bytes;
    for (const QString &l : lines)
        bytes += Cp932::Encode(l) + "\r\n";
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Builds one line of 101 fields. No value holds a comma, so a plain split at "," gives exactly 101
// pieces. Only field 1 is quoted: record 0 carries "100000" with its quotes, record 1 "100001".
QString EastRecord(int i)
{
    QStringList f(101);
    // Fills every field with a digit from 0 to 8 first, so that none is empty; the assignments
    // below then overwrite chosen positions and must come after this loop.
    for (int k = 0; k < 101; ++k)
        f[k] = QString::number((i + k) % 9);
    f[1] = QStringLiteral("\"%1\"").arg(100000 + i);
    f[3] = QStringLiteral("1");
    f[4] = QString::number(1 + i % 5);
    f[5] = QStringLiteral("02");
    f[6] = QStringLiteral("01500");
    f[12] = QStringLiteral("東京都港区芝公園");
    f[34] = f[50] = QStringLiteral("1703");
    f[27] = f[31] = f[33] = QStringLiteral("04.5");
    f[93] = QStringLiteral("2006");
    return f.join(u',');
}

// The header of the Kinki file. The 28 names stand in the same order as the values in KinkiRecord,
// so a name added, removed or moved here needs the same change there. The list is built once, on
// the first call.
const QStringList &KinkiNames()
{
    static const QStringList names = {u"物件番号"_qs,
                                      u"物件種別"_qs,
                                      u"物件種目"_qs,
                                      u"価格／賃料（万円）"_qs,
                                      u"土地面積（平米）"_qs,
                                      u"坪単価（万円）"_qs,
                                      u"建物面積／専有面積（平米）"_qs,
                                      u"沿線"_qs,
                                      u"駅"_qs,
                                      u"所在地"_qs,
                                      u"徒歩その１（分）"_qs,
                                      u"間取り"_qs,
                                      u"築年月"_qs,
                                      u"地目"_qs,
                                      u"都市計画"_qs,
                                      u"取引態様"_qs,
                                      u"マンション名"_qs,
                                      u"管理費（円）"_qs,
                                      u"会員名"_qs,
                                      u"ＴＥＬ"_qs,
                                      u"現況"_qs,
                                      u"引渡年月"_qs,
                                      u"接道方向幅員１"_qs,
                                      u"接道方向幅員２"_qs,
                                      u"構造材質"_qs,
                                      u"備考"_qs,
                                      u"データ種類"_qs,
                                      u"成約日付"_qs};
    return names;
}

QString KinkiRecord(int i)
{
    QStringList f = {QString::number(200000 + i),
                     u"マン"_qs,
                     u"中古"_qs,
                     QString::number(1000 + i % 900),
                     u"120.5"_qs,
                     u"55.2"_qs,
                     u"72.10"_qs,
                     u"阪急神戸線"_qs,
                     u"三宮"_qs,
                     u"兵庫県神戸市中央区"_qs,
                     QString::number(i % 20),
                     u"3LDK"_qs,
                     u"2005/03/01"_qs,
                     u"宅地"_qs,
                     u"市街化区域"_qs,
                     u"専任"_qs,
                     u"三宮ハイツ"_qs,
                     u"12000"_qs,
                     u"神戸不動産"_qs,
                     u"078-123-4567"_qs,
                     u"空家"_qs,
                     u"2026/04/01"_qs,
                     u"南6.0"_qs,
                     u"東4.0"_qs,
                     u"RC"_qs,
                     u"南向き"_qs,
                     u"売買物件"_qs,
                     QString()};
    // Quotes every value, the empty last one included, which becomes a pair of quotes. The header
    // line is joined from KinkiNames without quotes.
    for (QString &v : f)
        v = u'"' + v + u'"';
    return f.join(u',');
}

// The first 22 names match the values in FriendsRecord position by position; the rest only bring
// the header up to the width of the records.
QStringList FriendsNames()
{
    QStringList names = {u"物件番号"_qs,  u"種目"_qs,         u"価格"_qs,         u"土地面積"_qs, u"建物専有面積"_qs,
                         u"最寄沿線"_qs,  u"最寄駅"_qs,       u"所在地名１"_qs,   u"所在地２"_qs, u"番地"_qs,
                         u"間取り"_qs,    u"築年月（年）"_qs, u"築年月（月）"_qs, u"管理費"_qs,   u"共益費"_qs,
                         u"接道1"_qs,     u"接道状況"_qs,     u"建物構造"_qs,     u"地上階層"_qs, u"特記事項1"_qs,
                         u"特記事項2"_qs, u"成約価格"_qs};
    // Numbering goes on from the current size, so the padding runs from 予備22 to 予備100 and the
    // header ends with 101 names, none of them repeated.
    for (int k = qsizetype(names.size()); k < 101; ++k)
        names << QStringLiteral("予備%1").arg(k);
    return names;
}

QString FriendsRecord(int i)
{
    QStringList f(101);
    // These 22 values fill the front of the record and the other 79 fields stay empty. Where i is
    // a multiple of 7 the price is quoted with a comma inside: record 0 has "1,980" and splits
    // into 102 pieces at ",", while record 1 has 2981 and splits into 101.
    const QStringList v = {QString::number(300000 + i),
                           u"売マンション等　中古マンション"_qs,
                           i % 7 ? QString::number(2980 + i % 100) : u"\"1,980\""_qs,
                           u"120.50"_qs,
                           u"72.1"_qs,
                           u"ＪＲ線"_qs,
                           u"博多"_qs,
                           u"福岡県　福岡市"_qs,
                           u"博多区"_qs,
                           u"１－２－３"_qs,
                           u"３ＬＤＫ"_qs,
                           u"1998"_qs,
                           u"03"_qs,
                           u"10000"_qs,
                           u"3000"_qs,
                           u"南6.0m公道"_qs,
                           u"角地（東南）道路"_qs,
                           u"ＲＣ"_qs,
                           u"10"_qs,
                           u"南向き"_qs,
                           u"角部屋"_qs,
                           u"0"_qs};
    for (int k = 0; k < v.size(); ++k)
        f[k] = v[k];
    QString line = f.join(u',');
    return line;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int records = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 10000;
    QTemporaryDir dir;
    gAppPath = dir.path() + QStringLiteral("/");
    cDatabase db;
    mShellTv::OpenMainDatabase(db);
    db.Execute(QStringLiteral("DELETE FROM レインズ定義"));
    // Writes 71 rows, from 1 with 21 up to 71 with 91, in place of whatever the table held. The
    // largest number stays within the 101 fields of an EastRecord line.
    for (int c = 1; c < 72; ++c)
        db.Execute(QStringLiteral("INSERT INTO レインズ定義 (東部配列No, 東部取得配列) VALUES (?, ?)"), {c, c + 20});

    const QString east = dir.filePath(QStringLiteral("east.csv"));
    const QString kinki = dir.filePath(QStringLiteral("kinki.csv"));
    const QString friends = dir.filePath(QStringLiteral("friends.csv"));
    // The East-Japan list starts empty because its file has no header line; the other two start
    // with theirs.
    QStringList e, k{KinkiNames().join(u',')}, f{FriendsNames().join(u',')};
    for (int i = 0; i < records; ++i) {
        e << EastRecord(i);
        k << KinkiRecord(i);
        f << FriendsRecord(i);
    }
    if (!Write(east, e) || !Write(kinki, k) || !Write(friends, f))
        return 1;

    cReinsReaders readers;
    readers.SetDatabase(db);
    // Measures one reader against the bare loop on the same file. The area is set before the
    // list's columns are set up and stays in force for all three reads.
    const auto bench = [&readers, records](const char *label, short area, const QString &path,
                                           const std::function<void()> &read) {
        gReinsArea = area;
        readers.List().SetupReinsListColumns();
        // Starting far above any real time lets the first run replace both values.
        double bare = 1e9, ours = 1e9;
        long split = 0;
        // Best of three runs each, taken in turns.
        for (int run = 0; run < 3; ++run) {
            QElapsedTimer t;
            t.start();
            QFile file(path);
            // Counting the pieces gives the split a result that is checked afterwards. If the file
            // does not open, the count stays 0 and that check fails for any positive number of
            // records.
            long pieces = 0;
            if (file.open(QIODevice::ReadOnly))
                for (const QString &line : Cp932::SplitLines(Cp932::Decode(file.readAll())))
                    pieces += long(line.split(u',').size());
            bare = std::min(bare, Seconds(t));
            split = pieces;
            // Restarted after the bare time is taken, so the reader's time covers its call alone.
            t.restart();
            read();
            ours = std::min(ours, Seconds(t));
        }
        // Row 0 of the list is not a record. The columns are set up once but the file is read
        // three times, so the count matches only if each read replaces the rows of the one before;
        // appended reads of 10,000 records would give 30,000.
        const int rows = readers.List().Rows() - 1;
        // The figures are those of the whole file: the reader listed every record, the bare loop split them all.
        if (rows != records || split < records)
            BenchSupport::SetUpFailed(QStringLiteral("%1: the list holds %2 rows and the bare split %3 pieces, not %4 "
                                                     "records")
                                          .arg(QString::fromUtf8(label))
                                          .arg(rows)
                                          .arg(split)
                                          .arg(records));
        // The ratio is the reader's best time over the bare loop's best: 0.30 s against 0.10 s
        // prints 3.00. The two bests may come from different runs.
        std::printf("%-12s bare %.3f s, reader %.3f s (ratio %.2f, goal 3; %d rows, %.0f rows/s)\n", label, bare, ours,
                    ours / bare, rows, rows / ours);
    };
    bench("East-Japan", 0, east, [&] { readers.ReadEastReinsFile(east); });
    bench("Kinki", 2, kinki, [&] { readers.ReadKinkiReinsFile(kinki); });
    // The area goes in twice, through bench into the global and as the reader's own argument; keep
    // the two equal.
    bench("Friends/West", 3, friends, [&] { readers.ReadFriendsWestReinsFile(friends, 3); });
    // Gives up main's database handle before the connection is closed. The temporary folder is
    // removed later still, when dir is destroyed on leaving main.
    db = cDatabase();
    MainDb::CloseConnection();
    return 0;
}
