// The program's own start-up on a new program folder, then an office's main database (100,000 properties all of one
// kind and class, then spread over 5 kinds x 4 classes; 3,000 brokers; a building for every tenth property with its
// members; no statistics), and what an office waits for there:
// - each window of the main menu, from its command to the end of the window's first paint, against a bare window of
//   its own (WindowPeers below) that reads what that window reads to open, in bare SQL written against the tables
//   (its boxes' master rows, its counts, its list with the joins the window shows) to a QTableView's first paint;
// - the property search as a user runs it (a condition typed, 検索 pressed, the result list with its joins painted)
//   against the bare SELECT of the same condition with its COUNT(*) in the bare window;
// - saving one new property in the property master (登録, the list refreshed) against a bare INSERT of its row and
//   side rows with the list's COUNT(*) and first rows read again.
// Beside each ratio the whole wait: until the window's lists have read their whole order and no pass of the event
// loop has held it for a while (a modal window is closed only then), with the longest hold after the first paint.
// Medians of 3 runs; windows that another one replaces are closed between runs. The broker master's list pauses
// 0.1 s to show its busy notice: its ratio is taken with the pause passing, the wait with it printed beside.
//   bench_OfficeWindows [properties] [one|spread]   both set-ups of 100,000 properties, or those named
#include "app/TvMain.h"
#include "app/fMainMnu.h"
#include "app/mAppSetup.h"
#include "app/mFeatureWindows.h"
#include "brokers/windows/fAgentMastEx.h"
#include "core/AppContext.h"
#include "core/Clock.h"
#include "core/Prompt.h"
#include "core/TvError.h"
#include "core/TvFile.h"
#include "data/MainDb.h"
#include "data/SqlFunctions.h"
#include "data/cDatabase.h"
#include "data/cTransaction.h"
#include "support/BenchSupport.h"
#include "support/SettleWatch.h"
#include "ui/cGridView.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QHash>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <cstdio>

namespace {
constexpr int kRuns = 3;
constexpr int kWaitMs = 60000;

// An office's database: the properties all of one kind and class (an office's stock is mostly of one kind), or
// spread over 5 kinds x 4 classes; its brokers; its buildings, each with members.
struct SetUp
{
    int properties = 100000;
    bool spread = false;
    int brokers = 3000;
    int members = 5; // properties per building; a building for every tenth property
    int Buildings() const { return properties / 10; }
    // The properties of kind 0 and class 0, which the lists of kind 0 show.
    qint64 Shown() const { return spread ? -1 : properties; }
    QString Text() const
    {
        return QStringLiteral("%1 properties %2, %3 brokers, %4 buildings of %5 members, no statistics")
            .arg(properties)
            .arg(spread ? QStringLiteral("over 5 kinds x 4 classes") : QStringLiteral("of one kind and class"))
            .arg(brokers)
            .arg(Buildings())
            .arg(members);
    }
};
SetUp gSetUp;

double ms(const QElapsedTimer &t)
{
    return double(t.nsecsElapsed()) / 1e6;
}

bool fill()
{
    const SetUp &s = gSetUp;
    try {
        cDatabase db(MainDb::Acquire());
        cTransaction tx(db);
        for (const char *table : {"B_物件", "B_物件接道", "諸費用マスタ", "業者マスタ", "棟マスタ", "棟物件"})
            db.Execute(QStringLiteral("DELETE FROM ") + QString::fromUtf8(table));
        // Built by concatenation: the statement's own printf('%0200d') must not meet QString::arg.
        const QString n = QString::number(s.properties), brokers = QString::number(s.brokers);
        db.Execute(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<") + n +
                   QStringLiteral(") INSERT INTO B_物件 (物件番号, 物件コード, 物件分類, 種別, 物件名, 住所1, 価格, "
                                  "土地面積, 建物面積, 沿線, 駅名, 元付業者No, 客付業者No, オーナーNo, 特選コード, "
                                  "特色コード, 登録日, 編集日) SELECT i, 'K'||i, ") +
                   (s.spread ? QStringLiteral("i%4, i%5") : QStringLiteral("0, 0")) +
                   QStringLiteral(", 'サンプルマンション'||i, '東京都千代田区'||(i%9)||'丁目', 3000+(i*7919)%5000, "
                                  "120.5, 98.25, 'ＪＲ山手線', '東京', 1+i%") +
                   brokers + QStringLiteral(", 1+(i*7)%") + brokers + QStringLiteral(", 1+(i*13)%") + brokers +
                   QStringLiteral(", substr(printf('%0200d',0),1,200), substr(printf('%0200d',0),1,200), "
                                  "'24/05/01', '24/05/01' FROM n"));
        BenchSupport::AddSideRows(db);
        db.Execute(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<%1) "
                                  "INSERT INTO 業者マスタ (業者No, 業者種別, 業者名) SELECT i, CASE i%3 WHEN 0 THEN 1 "
                                  "WHEN 1 THEN 3 ELSE 2 END, '株式会社サンプル'||i FROM n")
                       .arg(s.brokers));
        // A building for every tenth property, of that property's kind, its members that property and those before.
        db.Execute(
            QStringLiteral("INSERT INTO 棟マスタ (棟番号, 種別, 棟物件名, 住所1, 登録日) SELECT 物件番号/10, "
                           "種別, 'サンプル棟'||物件番号/10, 住所1, '24/05/01' FROM B_物件 WHERE 物件番号%10=0"));
        db.Execute(QStringLiteral("INSERT INTO 棟物件 (棟番号, 物件番号) SELECT p.物件番号/10, p.物件番号-m.k FROM "
                                  "B_物件 p, (WITH RECURSIVE k(k) AS (SELECT 0 UNION ALL SELECT k+1 FROM k WHERE "
                                  "k<%1) SELECT k FROM k) m WHERE p.物件番号%10=0")
                       .arg(s.members - 1));
        // New properties take their numbers after the ones made here, as in an office that entered them.
        db.Execute(QStringLiteral("UPDATE 共通定義マスタ SET 物件番号=%1").arg(s.properties + 1));
        tx.Commit();
    } catch (const TvError &e) {
        std::fprintf(stderr, "set-up failed: %s\n", qPrintable(e.Description()));
        return false;
    }
    // What the figures claim is what was made, and the planner has only the statistics the program keeps.
    const auto expect = [](const char *sql, qint64 n) { BenchSupport::ExpectRows(sql, n); };
    expect("SELECT COUNT(*) FROM B_物件", s.properties);
    expect("SELECT COUNT(*) FROM B_物件接道", 4LL * s.properties);
    expect("SELECT COUNT(*) FROM 業者マスタ", s.brokers);
    expect("SELECT COUNT(*) FROM 棟マスタ", s.Buildings());
    expect("SELECT COUNT(*) FROM (SELECT 棟番号 FROM 棟物件 GROUP BY 棟番号 HAVING COUNT(*)=5)", s.Buildings());
    if (!s.spread)
        expect("SELECT COUNT(*) FROM B_物件 WHERE 種別=0 AND 物件分類=0", s.properties);
    expect("SELECT COUNT(*) FROM sqlite_master WHERE name LIKE 'sqlite_stat%'", 0);
    return true;
}

// Each main-menu window's bare peer: the rows that window reads to open, as bare SQL against the tables (the joins
// written out here, not the program's views or list text), read by a plain window to its first paint.
namespace WindowPeers {
struct Peer
{
    QStringList lookups;    // master rows read whole into boxes
    QStringList counts;     // counts shown beside the list
    QString list;           // the list shown, read to its first paint; empty for a window without one
    qint64 firstCount = -1; // what the first count must be, when the set-up fixes it
    bool wholeList = false; // the window reads every row of its list to open, not only those painted first
};

// The property list as the lists show it: each property with its four costs, four roads and its three brokers.
QString JoinedList(const QString &where, const QString &order)
{
    QString columns = QStringLiteral("p.*");
    QString from = QStringLiteral("B_物件 p");
    for (int k = 1; k <= 4; ++k) {
        columns += QStringLiteral(", c%1.諸費用名 AS 諸費用名%1, c%1.諸費用額 AS 諸費用額%1, r%1.種別 AS 接道種別%1, "
                                  "r%1.位置指定 AS 位置指定%1, r%1.方向 AS 接道方向%1, r%1.幅員 AS 幅員%1, "
                                  "r%1.接面 AS 接面%1")
                       .arg(k);
        from += QStringLiteral(" LEFT JOIN 諸費用マスタ c%1 ON c%1.物件番号=p.物件番号 AND c%1.表示順=%2"
                               " LEFT JOIN B_物件接道 r%1 ON r%1.物件番号=p.物件番号 AND r%1.表示順=%2")
                    .arg(k)
                    .arg(k - 1);
    }
    const char *brokers[][2] = {{"元付業者", "元付業者No"}, {"客付業者", "客付業者No"}, {"オーナー", "オーナーNo"}};
    for (int b = 0; b < 3; ++b) {
        const QString name = QString::fromUtf8(brokers[b][0]);
        columns += QStringLiteral(", b%1.業者名 AS %2名, b%1.業者Tel AS %2Tel, b%1.業者Fax AS %2Fax, b%1.業者Email AS "
                                  "%2Email, b%1.URL AS %2URL, b%1.携帯電話 AS %2携帯電話")
                       .arg(b)
                       .arg(name);
        from +=
            QStringLiteral(" LEFT JOIN 業者マスタ b%1 ON b%1.業者No=p.%2").arg(b).arg(QString::fromUtf8(brokers[b][1]));
    }
    return QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM ") + from + QStringLiteral(" WHERE ") + where +
           (order.isEmpty() ? QString() : QStringLiteral(" ORDER BY ") + order);
}

QString JoinedCount(const QString &where)
{
    return QStringLiteral("SELECT COUNT(*) FROM (") + JoinedList(where, {}) + QStringLiteral(")");
}

// The boxes every property window fills: kinds, ranks, lines, features and specials.
QStringList PropertyBoxes(const QString &moreRanks = {})
{
    QStringList l{
        QStringLiteral("SELECT * FROM B_種別マスタ ORDER BY 種別番号"),
        QStringLiteral("SELECT * FROM ランクマスタ WHERE 切替フラグ IN (6,7,8,9,10) ORDER BY 切替フラグ, 表示順位"),
        QStringLiteral("SELECT * FROM 沿線マスタ ORDER BY 表示順位"),
        QStringLiteral("SELECT * FROM 特色マスタ WHERE 種別番号 BETWEEN 0 AND 4 ORDER BY 種別番号, 表示順番"),
        QStringLiteral("SELECT * FROM 特選マスタ WHERE 切替フラグ IN (0,1) ORDER BY 切替フラグ, 表示順番")};
    if (!moreRanks.isEmpty())
        l << QStringLiteral("SELECT * FROM ランクマスタ WHERE 切替フラグ IN (%1) ORDER BY 切替フラグ, 表示順位")
                 .arg(moreRanks);
    return l;
}

// shownCount: the properties of kind 0 and class 0 the set-up made; the joined list counts each once.
QHash<QString, Peer> All(qint64 shownCount)
{
    const QString shown = QStringLiteral("p.種別=0 AND p.物件分類=0");
    const QString byNumber = QStringLiteral("p.物件番号 LIMIT 100");
    QHash<QString, Peer> all;
    all.insert(QStringLiteral("pbEstMast"),
               {PropertyBoxes(QStringLiteral("0,29,31,32")),
                {JoinedCount(shown), QStringLiteral("SELECT 物件分類, HP公開, 公開オプション, COUNT(*) FROM B_物件 "
                                                    "WHERE 種別=0 GROUP BY 物件分類, HP公開, 公開オプション")},
                JoinedList(shown, byNumber),
                shownCount});
    all.insert(QStringLiteral("pbSerch"),
               {PropertyBoxes(QStringLiteral("0,18")), {JoinedCount(shown)}, {}, shownCount});
    all.insert(
        QStringLiteral("pbPrint"),
        {{QStringLiteral("SELECT ID, 履歴 FROM 履歴マスタ WHERE 切替フラグ=1 ORDER BY 使用頻度 DESC, ID"),
          QStringLiteral("SELECT パターン名, パターン FROM 一覧表マスタ WHERE 区分=0 AND 印刷モード=0 AND 種別=0")},
         {JoinedCount(shown)},
         JoinedList(shown, QStringLiteral("p.沿線番号, p.駅番号, p.価格, p.バス, p.徒歩, p.物件番号 LIMIT 100")),
         shownCount});
    all.insert(QStringLiteral("pbChirashi"),
               {PropertyBoxes(), {JoinedCount(shown)}, JoinedList(shown, byNumber), shownCount});
    all.insert(
        QStringLiteral("pbDataMainte"),
        {PropertyBoxes(QStringLiteral("13,14,29")), {JoinedCount(shown)}, JoinedList(shown, byNumber), shownCount});
    // The broker master: its brokers with their properties counted by class, the kinds' counts, and the property
    // list of the broker not yet chosen.
    QString brokers = QStringLiteral("SELECT a.*");
    QString from = QStringLiteral("業者マスタ a");
    for (int c = 0; c < 4; ++c) {
        brokers += QStringLiteral(", n%1.n AS 件数%1").arg(c);
        from += QStringLiteral(" LEFT JOIN (SELECT 元付業者No AS no, COUNT(*) AS n FROM B_物件 WHERE 物件分類=%1 "
                               "GROUP BY 元付業者No) n%1 ON n%1.no=a.業者No")
                    .arg(c);
    }
    // The window copies every broker into its grid to open (its rows are not read as they are scrolled to).
    all.insert(
        QStringLiteral("pbAgent"),
        {PropertyBoxes(),
         {QStringLiteral("SELECT COUNT(*) FROM 業者マスタ WHERE 業者種別 IN (1,3,5,7)"),
          QStringLiteral("SELECT COUNT(*) FROM 業者マスタ WHERE 業者No<>0"),
          QStringLiteral("SELECT COUNT(*) FROM 業者マスタ WHERE 業者種別=1"),
          QStringLiteral("SELECT COUNT(*) FROM 業者マスタ WHERE 業者種別=2"),
          QStringLiteral("SELECT COUNT(*) FROM 業者マスタ WHERE 業者種別=4"),
          QStringLiteral("SELECT COUNT(*) FROM (") +
              JoinedList(QStringLiteral("p.物件分類=0 AND p.元付業者No=-1"), byNumber) + QStringLiteral(")")},
         brokers + QStringLiteral(" FROM ") + from + QStringLiteral(" WHERE a.業者種別 IN (1,3,5,7) ORDER BY a.業者No"),
         -1,
         true});
    // The building master: the buildings of the kind, and the members of the one shown with their joins.
    all.insert(QStringLiteral("pbTouMast"),
               {PropertyBoxes() << QStringLiteral("SELECT * FROM 棟マスタ WHERE 棟番号=0")
                                << JoinedList(QStringLiteral("p.物件番号=0"), {}),
                {QStringLiteral("SELECT COUNT(*) FROM 棟マスタ WHERE 種別=0")},
                QStringLiteral("SELECT * FROM 棟マスタ WHERE 種別=0 ORDER BY 棟番号 LIMIT 100")});
    all.insert(
        QStringLiteral("ID_Tool_EnvironmentSet"),
        {{QStringLiteral("SELECT ID, 特色No, 特色名称, チラシ表示, 表示順番 FROM 特色マスタ WHERE 種別番号 BETWEEN 0 "
                         "AND 4 ORDER BY 種別番号, 表示順番, 特色No"),
          QStringLiteral("SELECT ID, 特選No, 特選名称, ファイル名, HP表示, 表示順番 FROM 特選マスタ WHERE "
                         "切替フラグ IN (0,1) ORDER BY 切替フラグ, 表示順番, 特選No"),
          QStringLiteral("SELECT ファイル名 FROM 検索条件マスタ"),
          QStringLiteral("SELECT 種別番号, 種別 FROM B_種別マスタ WHERE 種別番号 BETWEEN 0 AND 4")},
         {QStringLiteral("SELECT MAX(沿線番号) FROM 沿線マスタ"),
          QStringLiteral("SELECT 沿線オートNo FROM 共通定義マスタ LIMIT 1")},
         QStringLiteral("SELECT 沿線番号, 沿線名, 表示名, 表示順位, レインズ沿線番号, オートNo FROM 沿線マスタ "
                        "ORDER BY 表示順位, 沿線番号")});
    all.insert(QStringLiteral("ID_Tool_MailSet"),
               {{},
                {QStringLiteral("SELECT MAX(番号) FROM 雛形署名マスタ")},
                QStringLiteral(
                    "SELECT * FROM 雛形署名マスタ WHERE 切替フラグ=1 AND 動作=1 AND 携帯フラグ=1 ORDER BY 表示順")});
    // The template settings read nothing to open: the peer is a plain window's first paint.
    all.insert(QStringLiteral("ID_Tool_TemplateModelSet"), {});
    return all;
}
} // namespace WindowPeers

// Tells when a window other than the menu has finished a paint.
class PaintWatch : public QObject
{
public:
    QPointer<QWidget> menu;
    QPointer<QWidget> painted;
    // When set, only a paint of this widget (a list's viewport) counts.
    QPointer<QWidget> only;
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Paint && !painted) {
            auto *w = qobject_cast<QWidget *>(o);
            // The busy notice a window shows while it fills its lists is not the window opened.
            if (w && (only ? w == only
                           : w->window() != menu && w->window()->isVisible() && !w->window()->inherits("dAboutBox")))
                painted = w->window();
        }
        return false;
    }
};

PaintWatch *gWatch = nullptr;

// Runs events until a window has painted (the paint ends inside the event loop call that delivered it).
bool waitForPaint(const QElapsedTimer &since)
{
    while (!gWatch->painted && since.elapsed() < kWaitMs)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    return gWatch->painted;
}

void putAway(const QList<QWidget *> &keep)
{
    // A window closed here may delete others on its way out.
    QList<QPointer<QWidget>> all;
    for (QWidget *w : QApplication::topLevelWidgets())
        all << w;
    for (const QPointer<QWidget> &w : all) {
        if (!w || !w->isVisible() || keep.contains(w))
            continue;
        const QPointer<QWidget> still(w);
        if (auto *d = qobject_cast<QDialog *>(w))
            d->reject();
        else
            w->close();
        QApplication::processEvents();
        if (still && still->isVisible())
            still->hide();
    }
    QApplication::processEvents();
}

// A bare window: its boxes filled from the lookups, the counts beside its table and the list in it, shown to its
// first paint; -1, with a line, when a statement fails or a list that must show rows shows none.
double bareWindow(const WindowPeers::Peer &peer, bool mustList)
{
    QElapsedTimer t;
    t.start();
    gWatch->painted = nullptr;
    QSqlDatabase db = QSqlDatabase::database(QStringLiteral("bare"));
    auto *w = new QWidget;
    auto *lay = new QVBoxLayout(w);
    QStringList failed;
    QSqlQuery q(db);
    for (const QString &sql : peer.lookups) {
        auto *box = new QComboBox(w);
        if (!q.exec(sql))
            failed << q.lastError().text();
        while (q.next())
            box->addItem(q.value(0).toString());
        lay->addWidget(box);
    }
    QStringList counts;
    for (const QString &sql : peer.counts) {
        if (!q.exec(sql) || !q.next())
            failed << q.lastError().text();
        const qint64 n = q.value(0).toLongLong();
        if (counts.isEmpty() && peer.firstCount >= 0 && n != peer.firstCount)
            failed << QStringLiteral("counted %1, not %2").arg(n).arg(peer.firstCount);
        counts << QStringLiteral("%1件").arg(n);
    }
    q.finish();
    auto *label = new QLabel(counts.join(u' '), w);
    lay->addWidget(label);
    auto *view = new QTableView(w);
    auto *model = new QSqlQueryModel(w);
    if (!peer.list.isEmpty()) {
        model->setQuery(peer.list, db);
        if (model->lastError().isValid())
            failed << model->lastError().text();
        while (peer.wholeList && model->canFetchMore())
            model->fetchMore();
        view->setModel(model);
    }
    lay->addWidget(view);
    w->resize(1000, 700);
    w->show();
    const bool ok = waitForPaint(t);
    const double v = ms(t);
    const bool listed = !mustList || model->rowCount() > 0;
    delete w;
    if (!ok || !listed || !failed.isEmpty())
        std::fprintf(stderr, "the bare window %s\n",
                     !failed.isEmpty() ? qPrintable(failed.join(u" / ")) : (ok ? "listed nothing" : "did not paint"));
    return ok && listed && failed.isEmpty() ? v : -1;
}

// The bare list window of a query and its count.
double bareWindow(const QString &select, const QString &count)
{
    return bareWindow({{}, {count}, select}, true);
}

struct Row
{
    QString what;
    double program = 0, bare = 0;
    double wait = -1;  // what a user waits, when the window pauses and the program figure passes the pause
    double whole = -1; // until the window takes input again: the paint and every hold after it
    double hold = -1;  // the longest hold after the first paint
};

struct Opened
{
    double paint = -1, whole = -1, hold = -1;
};

// One main-menu command to the first paint of what it opened, and on until it settles; a modal window is closed
// then.
Opened openCommand(const QString &command, QWidget *menu, bool *failed)
{
    const QList<QWidget *> before{menu};
    gWatch->painted = nullptr;
    QElapsedTimer t;
    t.start();
    BenchSupport::SettleWatch settle(t);
    QTimer modal;
    modal.setInterval(1);
    bool closed = false;
    QObject::connect(&modal, &QTimer::timeout, [&] {
        if (gWatch->painted)
            settle.Painted(gWatch->painted, ms(t));
        if (settle.Settled() && gWatch->painted && gWatch->painted->isModal() && !closed) {
            closed = true;
            putAway(before);
        }
    });
    modal.start();
    try {
        MainMenuWindows::Find(command)(menu);
    } catch (const TvError &e) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(command), qPrintable(e.Description()));
        *failed = true;
    }
    while (!settle.Settled() && t.elapsed() < kWaitMs)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    modal.stop();
    // The broker master opens on its 元付業者 list: every broker the set-up made, its count beside it.
    if (command == u"pbAgent") {
        // The busy notice may paint first: the master itself is looked at.
        QWidget *w = cSingleWindow<fAgentMastEx>::Existing();
        auto *count = w ? w->findChild<QLabel *>(QStringLiteral("lblSrchCnt")) : nullptr;
        auto *list = w ? w->findChild<cGridView *>(QStringLiteral("VSFlexGrid1")) : nullptr;
        const int listed = cDatabase(MainDb::Acquire())
                               .Scalar(QStringLiteral("SELECT COUNT(*) FROM 業者マスタ WHERE 業者種別 IN (1,3,5,7)"))
                               .toInt();
        if (!count || !list || count->text() != QStringLiteral("%1社").arg(listed) || list->Rows() - 1 != listed) {
            std::fprintf(stderr, "pbAgent: the broker list shows %s and %d rows, not %d\n",
                         count ? qPrintable(count->text()) : "no count", list ? list->Rows() - 1 : -1, listed);
            *failed = true;
        }
    }
    if (settle.Paint() < 0 || !settle.Settled()) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(command),
                     settle.Paint() < 0 ? "no window painted" : "the window did not settle");
        *failed = true;
    }
    return {settle.Paint(), settle.Whole(), settle.LongestHold()};
}

QWidget *openedWindow(const QString &command, QWidget *menu)
{
    gWatch->painted = nullptr;
    QWidget *w = MainMenuWindows::Find(command)(menu);
    QElapsedTimer t;
    t.start();
    waitForPaint(t);
    return w ? w : gWatch->painted.data();
}

void commitText(QLineEdit *box, const QString &text)
{
    box->setFocus();
    box->selectAll();
    QInputMethodEvent e;
    e.setCommitString(text);
    QApplication::sendEvent(box, &e);
    QTest::keyClick(box, Qt::Key_Tab);
}
// One office's set-up, then every figure of it printed; false when a step failed.
bool runCase(QWidget *menu, ScriptedPrompt &prompt)
{
    if (!fill())
        return false;
    std::printf("%s\n", qPrintable(gSetUp.Text()));
    std::fflush(stdout);
    const QString listSelect = QStringLiteral("SELECT 物件番号, 物件名, 住所1, 価格, 土地面積, 建物面積, 沿線, 駅名 "
                                              "FROM B_物件 WHERE 種別=0 ORDER BY 物件番号");
    const QString listCount = QStringLiteral("SELECT COUNT(*) FROM B_物件 WHERE 種別=0");
    bool failed = false;
    QList<Row> rows;
    const qint64 shownCount = cDatabase(MainDb::Acquire())
                                  .Scalar(QStringLiteral("SELECT COUNT(*) FROM B_物件 WHERE 種別=0 AND 物件分類=0"))
                                  .toLongLong();
    if (shownCount <= 0) {
        std::fprintf(stderr, "set-up failed: no property of kind 0 and class 0\n");
        return false;
    }
    const QHash<QString, WindowPeers::Peer> peers = WindowPeers::All(shownCount);
    for (const QString &command : MainMenuWindows::Commands()) {
        if (!peers.contains(command)) {
            std::fprintf(stderr, "%s: no bare peer\n", qPrintable(command));
            failed = true;
            continue;
        }
        const WindowPeers::Peer &peer = peers[command];
        // The lists of properties and brokers the set-up made must show rows; the others may be empty.
        const bool mustList =
            peer.list.contains(QStringLiteral("B_物件")) || peer.list.contains(QStringLiteral("業者マスタ"));
        const double bare = BenchSupport::Median(kRuns, [&] {
            const double v = bareWindow(peer, mustList);
            failed |= v < 0;
            return v;
        });
        // The broker list pauses 0.1 s before its rows so that its busy notice shows: a wait, not work. The
        // broker master's ratio is taken with pauses passing at once (the events the pause lets through still
        // run), and the wait a user meets, pause and all, is printed beside it.
        const bool pauses = command == u"pbAgent";
        const auto open = [&](bool pausesPass) {
            gCurrentSyubetu = 0;
            Clock::SetPausesPass(pausesPass);
            QList<Opened> runs;
            for (int i = 0; i < kRuns; ++i) {
                runs << openCommand(command, menu, &failed);
                putAway({menu});
                if (menu)
                    menu->show();
            }
            Clock::SetPausesPass(false);
            const auto median = [&](double Opened::*f) {
                QList<double> v;
                for (const Opened &o : runs)
                    v << o.*f;
                std::sort(v.begin(), v.end());
                return v[v.size() / 2];
            };
            return Opened{median(&Opened::paint), median(&Opened::whole), median(&Opened::hold)};
        };
        const Opened v = open(pauses);
        rows << Row{QStringLiteral("open ") + command, v.paint, bare, pauses ? open(false).whole : -1, v.whole, v.hold};
    }

    // The search: the address condition of one ninth of the kind.
    {
        gCurrentSyubetu = 0;
        QWidget *w = openedWindow(QStringLiteral("pbSerch"), menu);
        auto *address = w ? w->findChild<QLineEdit *>(QStringLiteral("txtAddress")) : nullptr;
        auto *search = w ? w->findChild<QPushButton *>(QStringLiteral("pbSearch")) : nullptr;
        auto *list = w ? w->findChild<QTableView *>(QStringLiteral("VSFlexGrid1")) : nullptr;
        auto *count = w ? w->findChild<QLabel *>(QStringLiteral("pnCount")) : nullptr;
        if (!address || !search || !list || !count) {
            std::fprintf(stderr, "the search window has no address box, search button, list or count\n");
            return false;
        }
        gWatch->only = list->viewport();
        // The search's class box starts on 通常 (物件分類 0).
        const QString where = QStringLiteral("WHERE 種別=0 AND 物件分類=0 AND 住所1 LIKE '%千代田区3丁目%'");
        const qint64 expected =
            cDatabase(MainDb::Acquire()).Scalar(QStringLiteral("SELECT COUNT(*) FROM B_物件 ") + where).toLongLong();
        QList<double> paints, wholes, holds;
        for (int i = 0; i < kRuns; ++i) {
            commitText(address, QStringLiteral("千代田区3丁目"));
            QApplication::processEvents();
            gWatch->painted = nullptr;
            QElapsedTimer t;
            t.start();
            BenchSupport::SettleWatch settle(t);
            QTest::mouseClick(search, Qt::LeftButton);
            while (!settle.Settled() && t.elapsed() < kWaitMs) {
                QApplication::processEvents(QEventLoop::AllEvents, 5);
                if (gWatch->painted)
                    settle.Painted(w, ms(t));
            }
            if (!settle.Settled()) {
                std::fprintf(stderr, "the search list did not paint and settle\n");
                failed = true;
            }
            paints << settle.Paint();
            wholes << settle.Whole();
            holds << settle.LongestHold();
            if (count->text() != QStringLiteral("%1件").arg(expected)) {
                std::fprintf(stderr, "the search found %s\n", qPrintable(count->text()));
                failed = true;
            }
        }
        const auto median = [](QList<double> v) {
            std::sort(v.begin(), v.end());
            return v[v.size() / 2];
        };
        const double v = median(paints);
        gWatch->only = nullptr;
        const double b = BenchSupport::Median(kRuns, [&] {
            const double one = bareWindow(
                QStringLiteral("SELECT 物件番号, 物件名, 住所1, 価格, 土地面積, 建物面積, 沿線, 駅名 FROM B_物件 ") +
                    where + QStringLiteral(" ORDER BY 物件番号"),
                QStringLiteral("SELECT COUNT(*) FROM B_物件 ") + where);
            failed |= one < 0;
            return one;
        });
        rows << Row{QStringLiteral("search by address, list painted"), v, b, -1, median(wholes), median(holds)};
        putAway({menu});
        if (menu)
            menu->show();
    }

    // Saving one new property in the property master.
    {
        gCurrentSyubetu = 0;
        QWidget *w = openedWindow(QStringLiteral("pbEstMast"), menu);
        auto *name = w ? w->findChild<QLineEdit *>(QStringLiteral("txtBukken")) : nullptr;
        auto *address = w ? w->findChild<QLineEdit *>(QStringLiteral("txtAddress1")) : nullptr;
        auto *price = w ? w->findChild<QLineEdit *>(QStringLiteral("txtKakaku")) : nullptr;
        auto *save = w ? w->findChild<QPushButton *>(QStringLiteral("pbOperator(4)")) : nullptr;
        if (!name || !address || !price || !save) {
            std::fprintf(stderr, "the property master has no name, address or price box or no 登録 button\n");
            return false;
        }
        cDatabase db(MainDb::Acquire());
        const auto count = [&] { return db.Scalar(QStringLiteral("SELECT COUNT(*) FROM B_物件")).toLongLong(); };
        const double v = BenchSupport::Median(kRuns, [&] {
            const qint64 before = count();
            commitText(name, QStringLiteral("中野ハイツ"));
            commitText(address, QStringLiteral("東京都中野区中野1-1"));
            commitText(price, QStringLiteral("1980"));
            QApplication::processEvents();
            QElapsedTimer t;
            t.start();
            QTest::mouseClick(save, Qt::LeftButton);
            QApplication::processEvents();
            const double one = ms(t);
            if (count() != before + 1) {
                std::fprintf(stderr, "the property was not saved: %s\n", qPrintable(prompt.Texts().join(u" | ")));
                failed = true;
            }
            return one;
        });
        QSqlDatabase bare = QSqlDatabase::database(QStringLiteral("bare"));
        qint64 next = 10LL * gSetUp.properties; // far above the numbers the program gave
        const double b = BenchSupport::Median(kRuns, [&] {
            QElapsedTimer t;
            t.start();
            QSqlQuery q(bare);
            QStringList why;
            const auto step = [&](bool done, const char *what) {
                if (!done)
                    why << QString::fromUtf8(what) + u' ' + q.lastError().text() + bare.lastError().text();
            };
            step(bare.transaction(), "BEGIN");
            q.prepare(
                QStringLiteral("INSERT INTO B_物件 (物件番号, 種別, 物件分類, 物件名, 住所1, 価格, 登録日, 編集日) "
                               "VALUES (?, 0, 0, ?, ?, 1980, '24/05/01', '24/05/01')"));
            q.addBindValue(++next);
            q.addBindValue(QStringLiteral("中野ハイツ"));
            q.addBindValue(QStringLiteral("東京都中野区中野1-1"));
            step(q.exec(), "INSERT");
            for (int k = 0; k < 4; ++k) {
                step(q.exec(
                         QStringLiteral("INSERT INTO B_物件接道 (物件番号, 表示順) VALUES (%1, %2)").arg(next).arg(k)),
                     "road");
                step(
                    q.exec(
                        QStringLiteral("INSERT INTO 諸費用マスタ (物件番号, 表示順) VALUES (%1, %2)").arg(next).arg(k)),
                    "cost");
            }
            q.finish();
            step(bare.commit(), "COMMIT");
            step(q.exec(listCount) && q.next(), "COUNT");
            step(q.exec(listSelect), "SELECT");
            for (int i = 0; i < 100 && q.next(); ++i)
                q.value(0);
            const bool ok = why.isEmpty();
            if (!ok) {
                std::fprintf(stderr, "the bare save failed: %s\n", qPrintable(why.join(u" / ")));
                failed = true;
            }
            return ms(t);
        });
        rows << Row{QStringLiteral("save a new property, list refreshed"), v, b};
        putAway({menu});
    }
    if (failed) {
        std::fprintf(stderr, "a step failed: the figures mean nothing\n");
        return false;
    }
    std::printf("%-44s %10s %10s %7s %12s %10s\n", "median of 3 runs", "program", "bare", "ratio", "whole wait",
                "hold");
    for (const Row &r : rows) {
        std::printf("%-44s %7.0f ms %7.0f ms %7.2f", qPrintable(r.what), r.program, r.bare, r.program / r.bare);
        if (r.whole >= 0)
            std::printf(" %9.0f ms %7.0f ms", r.whole, r.hold);
        if (r.wait >= 0)
            std::printf("   a user waits %.0f ms, the 0.1 s pause included", r.wait);
        std::printf("\n");
    }
    std::fflush(stdout);
    return true;
}
} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir home;
    qputenv("TAVRO_HOME", home.path().toUtf8());
    ScriptedPrompt prompt; // every box takes its default answer
    Prompt::Set(&prompt);
    mAppSetup::ApplyApplicationFont();
    mFeatureWindows::Register();
    TvMain::SetMainMenuFactory(&CreateMainMenu);
    if (TvMain::Start({}) != TvMain::StartResult::MainMenu || !cSingleWindow<fMainMnu>::Existing()) {
        std::fprintf(stderr, "the program did not start\n");
        return 1;
    }
    QPointer<QWidget> menu = cSingleWindow<fMainMnu>::Existing();
    PaintWatch watch;
    watch.menu = menu;
    gWatch = &watch;
    app.installEventFilter(&watch);
    {
        QSqlDatabase bare = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bare"));
        bare.setDatabaseName(MainDb::MainDbPath());
        bare.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
        if (!bare.open()) {
            std::fprintf(stderr, "the bare connection did not open\n");
            return 1;
        }
        // The text columns' collation, which the indexes of the tables written name.
        const QVariant h = bare.driver()->handle();
        SqlFunctions::Register(*static_cast<sqlite3 *const *>(h.constData()));
    }
    // With no arguments both set-ups at 100,000 properties: of one kind, then spread; a size (1000000) and
    // "spread" or "one" choose.
    QList<SetUp> cases;
    SetUp one;
    for (int i = 1; i < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        bool number = false;
        const int n = a.toInt(&number);
        if (number && n >= 10)
            one.properties = n;
        else if (a == u"spread" || a == u"one")
            cases << SetUp{one.properties, a == u"spread"};
        else {
            std::fprintf(stderr, "usage: bench_OfficeWindows [properties] [one|spread]\n");
            return 2;
        }
    }
    for (SetUp &c : cases)
        c.properties = one.properties;
    if (cases.isEmpty())
        cases << SetUp{one.properties, false} << SetUp{one.properties, true};
    for (const SetUp &c : cases) {
        gSetUp = c;
        if (!runCase(menu, prompt))
            return 1;
    }
    return 0;
}
