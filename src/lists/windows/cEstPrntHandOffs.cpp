#include "lists/windows/cEstPrntHandOffs.h"

#include "core/AppContext.h"
#include "core/Prompt.h"
#include "core/TvError.h"
#include "core/cLogger.h"
#include "data/cImageObject.h"
#include "data/cPagedQuery.h"
#include "data/mLogData.h"
#include "data/mShellTv.h"
#include "data/mSiblingDb.h"
#include "lists/mCsvOutput.h"
#include "lists/mHandOff.h"
#include "lists/windows/cExportProgress.h"
#include "lists/windows/fEstPrnt.h"
#include "outside/OutsideProgram.h"
#include "ui/cGridView.h"
#include "ui/mQueryGrid.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <optional>

namespace {
const QString kSelect = QStringLiteral("選択");
} // namespace

void cEstPrntHandOffs::startSibling(const QString &program, const QStringList &args)
{
    const auto &start = ListWinNeighbours().startProgram;
    const bool started = start ? start(program, args) : OutsideProgram::StartDetached(program, args).started;
    if (!started)
        Err::Raise(53, QStringLiteral("ファイルが見つかりません。: ") + program, QStringLiteral("fEstPrnt"));
}

void cEstPrntHandOffs::Zandor()
{
    if (!m_w.exportAllowed())
        return;
    if (m_w.m_zandorRoot.isEmpty())
        return;
    const int kind = m_w.listingDown() ? 6 : 7;
    const QString startOnly = QStringLiteral("\r\nデータの受渡しをせずにTavro-Zandorを起動しますか？");
    Err::Catch(
        [&] {
            if (m_w.m_grid->Rows() <= 1) {
                if (Prompt::MsgBox(QStringLiteral("データがありません。") + startOnly, Mb::YesNo | Mb::Information,
                                   QStringLiteral("出力データ０件")) == Mb::Yes)
                    startSibling(m_w.zandorProgram(), {});
                return;
            }
            if (m_w.CountCheckedRows() == 0) {
                if (Prompt::MsgBox(QStringLiteral("データの選択欄にチェックがありません。") + startOnly,
                                   Mb::YesNo | Mb::Information, QStringLiteral("選択データなし")) == Mb::Yes)
                    startSibling(m_w.zandorProgram(), {});
                return;
            }
            if (Prompt::MsgBox(QStringLiteral("受渡しデータを出力しTavro-Zandorを起動します。\r\nよろしいですか？"),
                               Mb::OKCancel | Mb::Information, QStringLiteral("起動確認")) != Mb::OK)
                return;
            const QString path = gAppPath + QStringLiteral("B_Temp/Zandor.csv");
            QDir().mkpath(gAppPath + QStringLiteral("B_Temp"));
            m_w.setCursor(Qt::WaitCursor);
            const cListWorkTables::Source data = m_w.csvDataQuery(kind);
            const long records = m_w.work().Count(data);
            if (records == 0) {
                startSibling(m_w.zandorProgram(), {});
            } else {
                // Zandor.csv is one name for every computer, the name Zandor reads: one computer at a time
                // writes it and starts Zandor on it.
                mHandOff::WithHandOffLock(path, [&] {
                    if (!m_w.WriteCsvData(kind, path, data, true, false))
                        return; // told; Zandor is not started on a file that is not there
                    mLogData::WriteLog(gLoggingEnabled, QStringLiteral("Zandor起動"), QStringLiteral("一覧表印刷"),
                                       path);
                    startSibling(m_w.zandorProgram(), {QStringLiteral("-r"), path});
                });
            }
            m_w.unsetCursor();
        },
        [this](const TvError &e) {
            m_w.unsetCursor();
            Prompt::MsgBox(ErrNoText(e), Mb::Critical, QStringLiteral("エラー情報"));
        });
}

long cEstPrntHandOffs::unmarkRefused(const cListWorkTables::Source &data, const QString &refused)
{
    const int col = m_w.m_grid->ColIndex(kSelect);
    if (col < 1)
        return 0;
    // The list's own values decide, as its cells show them; only marked rows change.
    const cListWorkTables::Marks marks = m_w.Marks();
    const int logical = m_w.m_grid->LogicalOf(col);
    for (const QString &key : m_w.work().Keys(data, QStringLiteral("物件番号"), refused))
        if (marks.IsMarked(key))
            m_w.m_grid->GridModel()->SetOwnCellByKey(logical, key, false);
    m_w.UpdateCheckedCount();
    return m_w.CountCheckedRows();
}

long cEstPrntHandOffs::FilterOxleyRows()
{
    // Only 通常 properties published on the home page with publication option 0 (or outside 1-3).
    return unmarkRefused(m_w.csvDataQuery(0), mHandOff::OxleyRefusedRows());
}

long cEstPrntHandOffs::FilterHulvekRows()
{
    // Only 通常 properties published on the portal; a portal flag without a value counts as off.
    const long marked = unmarkRefused(m_w.csvDataQuery(0), mHandOff::HulvekRefusedRows());
    cLogger::Program().InfoOut(QStringLiteral("VSitirandeta"));
    return marked;
}

void cEstPrntHandOffs::writeOxleyWithdrawals(const QString &root)
{
    cDatabase sibling;
    mShellTv::OpenSiblingDatabase(root + QStringLiteral("db/OxleyDB.mdb"), sibling, {QStringLiteral("*RECORD_TABLE*")});
    std::optional<cExportProgress> progress;
    const mHandOff::Withdrawals w =
        mHandOff::OxleyWithdrawals(m_w.work().Database(), sibling, [&](int done, int count) {
            if (!progress)
                progress.emplace(&m_w, QStringLiteral("履歴からCSVデータ作成中・・・"), count);
            progress->Show(done, count);
        });
    progress.reset();
    sibling.Close();
    mHandOff::WriteOxleyWithdrawals(root, w, CsvWriteFailed);
}

void cEstPrntHandOffs::Oxley()
{
    if (!m_w.exportAllowed())
        return;
    if (!m_w.hasListRows())
        return;
    const QString root = mHandOff::RootFolder(m_w.m_oxleyRoot);
    const QString lock = root + QStringLiteral("Oxley_LockFile.xml");
    const QString title = QStringLiteral("Tavro-Oxley 連携ソフト 出力中");
    const QString busy = QStringLiteral("現在連携ソフト側がデータの出力中です。\r\n");
    Err::Catch(
        [&] {
            if (mHandOff::IsSiblingLocked(lock)) {
                Prompt::MsgBox(busy + QStringLiteral("連携ソフト側が出力中の場合、CSVデータを出力する事はできません。"),
                               Mb::Critical, title);
                return;
            }
            if (Prompt::MsgBox(QStringLiteral("Tavro-Oxley用のＣＳＶファイルを出力します。\r\nよろしいですか？\r\n\r\n"
                                              "※ 売止物件、HP未公開物件は出力できません。"),
                               Mb::OKCancel | Mb::Exclamation, QStringLiteral("ＣＳＶファイル出力")) != Mb::OK)
                return;
            if (FilterOxleyRows() == 0) {
                Prompt::MsgBox(QStringLiteral("CSV出力するデータの選択欄にチェックを付けてください。"), Mb::Critical,
                               QStringLiteral("選択データなし"));
                return;
            }
            const QString file = mHandOff::PrepareOxleyFile(root, gAppPath);
            const QString converter = root + QStringLiteral("OxleyConv");
            const auto logRow = [&] {
                mLogData::WriteLog(gLoggingEnabled, QStringLiteral("Oxley起動"), QStringLiteral("一覧表印刷"), file);
            };
            m_w.setCursor(Qt::WaitCursor);
            const cListWorkTables::Source data = m_w.csvDataQuery(0);
            const long records = m_w.work().Count(data);
            if (records == 0) {
                logRow();
                startSibling(converter, {});
            } else {
                // B_Oxley.csv and the withdrawal files keep the names the converter reads: one computer at a time
                // writes them and starts it.
                mHandOff::WithHandOffLock(file, [&] {
                    if (!m_w.WriteCsvData(0, file, data, false, true))
                        return; // told: no withdrawal files, no converter on a file that is not there
                    if (QFile::exists(root + QStringLiteral("db/OxleyDB.mdb")))
                        writeOxleyWithdrawals(root);
                    if (mHandOff::IsSiblingLocked(lock)) {
                        Prompt::MsgBox(busy + QStringLiteral("出力終了後、直接ソフトを起動してください。"),
                                       Mb::Critical, title);
                    } else {
                        logRow();
                        startSibling(converter, {QStringLiteral("売買版"), file, QStringLiteral("/ac:0")});
                    }
                });
            }
            m_w.unsetCursor();
        },
        [this](const TvError &e) {
            cLogger::Program().WarnOut(gComputerName + QStringLiteral(".fEstPrnt.pbOxley_Click"), e);
            m_w.unsetCursor();
            Prompt::MsgBox(ErrNoText(e), Mb::Critical, QStringLiteral("エラー情報"));
        });
}

void cEstPrntHandOffs::writeHulvekChanges(const cListWorkTables::Source &data)
{
    cDatabase portal;
    mShellTv::OpenPortalDatabase(mShellTv::PortalDatabasePath(), portal, {QStringLiteral("RECORD_TABLE")});
    // A property marked in the list is in the full file already.
    QSet<qint64> inFull;
    {
        const cListWorkTables::Marks marks = m_w.Marks();
        for (const QString &key : m_w.work().Keys(data, QStringLiteral("物件番号")))
            if (marks.IsMarked(key))
                inFull.insert(key.toLongLong());
    }
    std::optional<cExportProgress> progress;
    const mHandOff::PortalChanges changes = mHandOff::HulvekUpdatePass(
        m_w.work().Database(), portal, cImageObject::Program(), m_w.m_listSQL.SourceQuery(QStringLiteral("lst0")),
        [&](qint64 no) { return inFull.contains(no); },
        [&](int done, int count) {
            if (!progress)
                progress.emplace(&m_w, QStringLiteral("履歴からCSVデータ作成中・・・"), count);
            progress->Show(done, count);
        });
    progress.reset();
    portal.Close();
    mHandOff::WritePortalChanges(gAppPath, changes, CsvWriteFailed);
}

void cEstPrntHandOffs::Hulvek()
{
    if (!m_w.exportAllowed())
        return;
    if (!m_w.hasListRows())
        return;
    const QString lock = gAppPath + QStringLiteral("Hulvek_LockFile.xml");
    const QString title = QStringLiteral("Tavro-HulvekPortal 連携ソフト 出力中");
    const QString busy = QStringLiteral("現在連携ソフト側がデータの出力中です。\r\n");
    const QString program = mShellTv::PortalProgramPath();
    cLogger &log = cLogger::Program();
    Err::Catch(
        [&] {
            const bool locked = mHandOff::IsSiblingLocked(lock);
            log.InfoOut(QStringLiteral("Oxley_GetXmlFile"));
            if (locked) {
                Prompt::MsgBox(busy + QStringLiteral("連携ソフト側が出力中の場合、ポータル出力を行う事はできません。"),
                               Mb::Critical, title);
                return;
            }
            if (Prompt::MsgBox(
                    QStringLiteral("物件データの出力を行います。よろしいですか？\r\n"
                                   "※ 商談中物件、成約済み物件、売止物件、ポータル未公開物件は\r\n選択出来ません。"),
                    Mb::OKCancel | Mb::Exclamation, QStringLiteral("ハルヴェク.Portal出力")) != Mb::OK)
                return;
            if (FilterHulvekRows() == 0) {
                log.InfoOut(QStringLiteral("HulvekDataCheck"));
                Prompt::MsgBox(QStringLiteral("CSV出力するデータの選択欄にチェックを付けてください。"), Mb::Critical,
                               QStringLiteral("選択データなし"));
                return;
            }
            // Without the portal's folder the full file has no name: its write fails and the export stops there.
            const QString full = mHandOff::PreparePortalFile(gAppPath);
            const auto logRow = [&] {
                mLogData::WriteLog(gLoggingEnabled, QStringLiteral("HulvekPortal起動"), QStringLiteral("一覧表印刷"),
                                   full);
            };
            m_w.setCursor(Qt::WaitCursor);
            const cListWorkTables::Source data = m_w.csvDataQuery(0);
            const long records = m_w.work().Count(data);
            if (records == 0) {
                logRow();
                startSibling(program, {});
            } else {
                mHandOff::RemovePortalChanges(gAppPath);
                std::optional<mHandOff::cHandOffCells> cells;
                const bool written = m_w.writeMarkedRows(
                    0, full, data,
                    [&](mCsvOutput::Export &run) {
                        cells.emplace(m_w.work().Database(), cImageObject::Program());
                        run.columns = mHandOff::HulvekColumns();
                        run.recordFields = mHandOff::cHandOffCells::HulvekRecordFields();
                        run.cell = [&](const QString &column, const cRecordset &rs) {
                            return cells->Hulvek(column, rs, QString());
                        };
                    },
                    false);
                if (!written) {
                    // Told by the writer: nothing started, no log row, the notice switch as it was.
                    m_w.unsetCursor();
                    return;
                }
                if (QFile::exists(mShellTv::PortalDatabasePath()))
                    writeHulvekChanges(data);
                log.InfoOut(QStringLiteral("Func_HulvekCsv"));
                const bool lockedNow = mHandOff::IsSiblingLocked(lock);
                log.InfoOut(QStringLiteral("Oxley_GetXmlFile"));
                if (lockedNow) {
                    Prompt::MsgBox(busy + QStringLiteral("出力終了後、直接ソフトを起動してください。"), Mb::Critical,
                                   title);
                } else {
                    logRow();
                    startSibling(program, {QStringLiteral("be"), full});
                }
            }
            mHandOff::SetPortalNoticeShown();
            m_w.unsetCursor();
        },
        [&](const TvError &e) {
            m_w.unsetCursor();
            Prompt::MsgBox(ErrNoText(e), Mb::Critical, QStringLiteral("エラー情報"));
            log.WarnOut(QStringLiteral("pbHulvek_Click"));
        });
}
