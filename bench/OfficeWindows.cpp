// The program's own start-up on a new program folder, then a main database of 100,000 properties, and what an office
// waits for there:
// - each window of the main menu, from its command to the end of the window's first paint, against a bare window
//   that lists the same properties (QTableView over QSqlQueryModel, its first rows and COUNT(*)) to its first paint;
// - the property search as a user runs it (a condition typed, 検索 pressed, the result list with its joins painted)
//   against the bare SELECT of the same condition with its COUNT(*) in the bare window;
// - saving one new property in the property master (登録, the list refreshed) against a bare INSERT of its row and
//   side rows with the list's COUNT(*) and first rows read again.
// Medians of 3 runs; windows that another one replaces are closed between runs.
//   bench_OfficeWindows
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
#include "ui/cGridView.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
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
constexpr int kProperties = 100000;
constexpr int kRuns = 3;
constexpr int kWaitMs = 60000;
constexpr int kBrokers = 1000;

double ms(const QElapsedTimer &t)
{
    return double(t.nsecsElapsed()) / 1e6;
}

bool fill()
{
    try {
        cDatabase db(MainDb::Acquire());
        cTransaction tx(db);
        db.Execute(
            QStringLiteral(
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<%1) "
                "INSERT INTO B_物件 (物件番号, 物件コード, 物件分類, 種別, 物件名, 住所1, 価格, 土地面積, 建物面積, "
                "沿線, 駅名, 元付業者No, 特選コード, 特色コード, 登録日, 編集日) SELECT i, 'K'||i, i%4, i%5, "
                "'サンプルマンション'||i, '東京都千代田区'||(i%9)||'丁目', 3000+i%5000, 120.5, 98.25, 'ＪＲ山手線', "
                "'東京', "
                "1+i%1000, substr(printf('%0200d',0),1,200), substr(printf('%0200d',0),1,200), '24/05/01', '24/05/01' "
                "FROM n")
                .arg(kProperties));
        BenchSupport::AddSideRows(db);
        db.Execute(
            QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<%1) "
                           "INSERT INTO 業者マスタ (業者No, 業者種別, 業者名) SELECT i, 1, '株式会社サンプル'||i "
                           "FROM n")
                .arg(kBrokers));
        // New properties take their numbers after the ones made here, as in an office that entered them.
        db.Execute(QStringLiteral("UPDATE 共通定義マスタ SET 物件番号=%1").arg(kProperties + 1));
        tx.Commit();
        return db.Scalar(QStringLiteral("SELECT COUNT(*) FROM B_物件")).toLongLong() == kProperties;
    } catch (const TvError &e) {
        std::fprintf(stderr, "set-up failed: %s\n", qPrintable(e.Description()));
        return false;
    }
}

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

// The bare window: a table of the given query and its count, shown to its first paint.
double bareWindow(const QString &select, const QString &count)
{
    QElapsedTimer t;
    t.start();
    gWatch->painted = nullptr;
    QSqlDatabase db = QSqlDatabase::database(QStringLiteral("bare"));
    auto *w = new QWidget;
    auto *lay = new QVBoxLayout(w);
    auto *label = new QLabel(w);
    auto *view = new QTableView(w);
    auto *model = new QSqlQueryModel(w);
    lay->addWidget(label);
    lay->addWidget(view);
    QSqlQuery q(db);
    q.exec(count);
    q.next();
    label->setText(QStringLiteral("%1件").arg(q.value(0).toLongLong()));
    model->setQuery(select, db);
    view->setModel(model);
    w->resize(1000, 700);
    w->show();
    const bool ok = waitForPaint(t);
    const double v = ms(t);
    const bool listed = model->rowCount() > 0;
    delete w;
    if (!ok || !listed)
        std::fprintf(stderr, "the bare window %s\n", ok ? "listed nothing" : "did not paint");
    return ok && listed ? v : -1;
}

struct Row
{
    QString what;
    double program = 0, bare = 0;
};

// One main-menu command to the first paint of what it opened; a modal window is closed once painted.
double openCommand(const QString &command, QWidget *menu, bool *failed)
{
    const QList<QWidget *> before{menu};
    gWatch->painted = nullptr;
    QElapsedTimer t;
    t.start();
    double v = -1;
    QTimer modal;
    modal.setInterval(1);
    QObject::connect(&modal, &QTimer::timeout, [&] {
        if (gWatch->painted && gWatch->painted->isModal()) {
            if (v < 0)
                v = ms(t);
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
    if (v < 0 && waitForPaint(t))
        v = ms(t);
    modal.stop();
    // The broker master opens on its 元付業者 list: every broker the set-up made, its count beside it.
    if (command == u"pbAgent") {
        // The busy notice may paint first: the master itself is looked at.
        QWidget *w = cSingleWindow<fAgentMastEx>::Existing();
        auto *count = w ? w->findChild<QLabel *>(QStringLiteral("lblSrchCnt")) : nullptr;
        auto *list = w ? w->findChild<cGridView *>(QStringLiteral("VSFlexGrid1")) : nullptr;
        if (!count || !list || count->text() != QStringLiteral("%1社").arg(kBrokers) || list->Rows() - 1 != kBrokers) {
            std::fprintf(stderr, "pbAgent: the broker list shows %s and %d rows, not %d\n",
                         count ? qPrintable(count->text()) : "no count", list ? list->Rows() - 1 : -1, kBrokers);
            *failed = true;
        }
    }
    if (v < 0) {
        std::fprintf(stderr, "%s: no window painted\n", qPrintable(command));
        *failed = true;
    }
    return v;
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
    if (!fill())
        return 1;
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
    const QString listSelect = QStringLiteral("SELECT 物件番号, 物件名, 住所1, 価格, 土地面積, 建物面積, 沿線, 駅名 "
                                              "FROM B_物件 WHERE 種別=0 ORDER BY 物件番号");
    const QString listCount = QStringLiteral("SELECT COUNT(*) FROM B_物件 WHERE 種別=0");
    bool failed = false;
    QList<Row> rows;
    const double bareList = BenchSupport::Median(kRuns, [&] {
        const double v = bareWindow(listSelect, listCount);
        failed |= v < 0;
        return v;
    });

    for (const QString &command : MainMenuWindows::Commands()) {
        gCurrentSyubetu = 0;
        const double v = BenchSupport::Median(kRuns, [&] {
            const double one = openCommand(command, menu, &failed);
            putAway({menu});
            if (menu)
                menu->show();
            return one;
        });
        rows << Row{QStringLiteral("open ") + command, v, bareList};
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
            return 1;
        }
        gWatch->only = list->viewport();
        // The search's class box starts on 通常 (物件分類 0).
        const QString where = QStringLiteral("WHERE 種別=0 AND 物件分類=0 AND 住所1 LIKE '%千代田区3丁目%'");
        const qint64 expected =
            cDatabase(MainDb::Acquire()).Scalar(QStringLiteral("SELECT COUNT(*) FROM B_物件 ") + where).toLongLong();
        const double v = BenchSupport::Median(kRuns, [&] {
            commitText(address, QStringLiteral("千代田区3丁目"));
            QApplication::processEvents();
            gWatch->painted = nullptr;
            QElapsedTimer t;
            t.start();
            QTest::mouseClick(search, Qt::LeftButton);
            if (!waitForPaint(t)) {
                std::fprintf(stderr, "the search list did not paint\n");
                failed = true;
            }
            const double one = ms(t);
            if (count->text() != QStringLiteral("%1件").arg(expected)) {
                std::fprintf(stderr, "the search found %s\n", qPrintable(count->text()));
                failed = true;
            }
            return one;
        });
        gWatch->only = nullptr;
        const double b = BenchSupport::Median(kRuns, [&] {
            const double one = bareWindow(
                QStringLiteral("SELECT 物件番号, 物件名, 住所1, 価格, 土地面積, 建物面積, 沿線, 駅名 FROM B_物件 ") +
                    where + QStringLiteral(" ORDER BY 物件番号"),
                QStringLiteral("SELECT COUNT(*) FROM B_物件 ") + where);
            failed |= one < 0;
            return one;
        });
        rows << Row{QStringLiteral("search by address, list painted"), v, b};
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
            return 1;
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
        qint64 next = 900000; // far above the numbers the program gave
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
        return 1;
    }
    std::printf("%d properties\n%-44s %10s %10s %7s\n", kProperties, "median of 3 runs", "program", "bare", "ratio");
    for (const Row &r : rows)
        std::printf("%-44s %7.0f ms %7.0f ms %7.2f\n", qPrintable(r.what), r.program, r.bare, r.program / r.bare);
    return 0;
}
