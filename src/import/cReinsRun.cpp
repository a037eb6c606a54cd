#include "import/cReinsRun.h"

#include "core/Prompt.h"
#include "core/SysFile.h"
#include "core/TvError.h"
#include "data/mLogData.h"
#include "import/cReinsDuplicate.h"
#include "import/cReinsList.h"
#include "import/cReinsRailway.h"
#include "import/cReinsWriteContext.h"
#include "import/cReinsWriter.h"

bool cReinsRun::NoticeShown = false;

namespace {

const QString kChecked = QStringLiteral("  ■");

QString CountLine(const QString &label, qint32 count)
{
    return label + QString::number(count).rightJustified(7, u' ') + QStringLiteral("件");
}

const QString kFailStatus = QStringLiteral(" 異常 ");
const QString kFailDetail = QStringLiteral(" 登録中にエラーが発生しました。");

} // namespace

void cReinsRun::SetCommitFailsForTest(bool fails)
{
    cRunLines::SetCommitFailsForTest(fails);
}

cReinsRun::cReinsRun(const cDatabase &db, const cReinsList &list, cReinsRailway &rail, IReinsRunView &view)
    : m_db(db), m_list(list), m_rail(rail), m_view(view), m_pending(view)
{}

QString cReinsRun::label() const
{
    return gReinsArea == 3 ? QStringLiteral("ふれんず") : QStringLiteral("レインズ");
}

short cReinsRun::CountCheckedRows(const cReinsList &list)
{
    const int col = list.ColIndex(QStringLiteral("取込"));
    short n = 0;
    for (int r = 1; r < list.Rows(); ++r)
        if (list.TextMatrix(r, col) == kChecked)
            ++n;
    return n;
}

void cReinsRun::commit(cReinsWriteContext &ctx)
{
    m_pending.CommitRun(ctx);
}

void cReinsRun::pbDataGet_Click()
{
    const QString title = label() + QStringLiteral("取込");
    if (FileName.isEmpty()) {
        Prompt::MsgBox(QStringLiteral("ファイル名が設定されていません。"), Mb::Critical, title);
        return;
    }
    if (m_list.Rows() <= 1) {
        Prompt::MsgBox(QStringLiteral("レインズデータがありません！！"), Mb::Critical, title);
        return;
    }
    const short checked = CountCheckedRows(m_list);
    if (checked == 0) {
        Prompt::MsgBox(QStringLiteral("取り込みを行う物件を選択してください！！"), Mb::Critical, title);
        return;
    }
    if (!NoticeShown && gReinsArea != 3) {
        Prompt::MsgBox(QStringLiteral("※ 注意 ※\r\nレインズデータをホームページに掲載する際には会員間取引規程細則"
                                      "により、\r\n元付け業者の承諾が必要です。違反した場合は処分対象になります。"),
                       Mb::Exclamation, QStringLiteral("レインズ取込"));
        NoticeShown = true;
    }
    if (Prompt::MsgBox(QString::number(checked) + QStringLiteral("件の物件を取り込みます。\r\n\r\nよろしいですか？"),
                       Mb::OKCancel | Mb::Exclamation, title) == Mb::Cancel)
        return;

    m_view.SetRunning(true);
    mLogData::WriteLog(gLoggingEnabled, QStringLiteral("取込開始"), QStringLiteral("物件マスタ"), label());
    Processed = Overwritten = SoldOverwritten = Added = Skipped = 0;
    m_view.OpenProgress(QStringLiteral("取込中・・・"), checked, label() + QStringLiteral("取込中"));
    m_view.ClearRunResults();
    m_view.AddRunResult(QString(), QString());
    m_lines = 1;
    m_pending.Clear();

    cReinsWriteContext ctx(m_db, m_list);
    ctx.Std0 = Std0;
    ctx.ShumokuOverwrite = ShumokuOverwrite;
    ctx.ReportCommitErrors = false;
    const bool done =
        Err::Catch([&] { rows(ctx); },
                   [&](const TvError &e) {
                       // The row in hand is already rolled back; what the run holds is kept.
                       Err::Catch([&] { commit(ctx); }, [](const TvError &) {});
                       ctx.RollbackRun();
                       Prompt::MsgBox(QStringLiteral("データ取込中に予期せぬエラーが発生しました。\r\n"
                                                     "ErrNumber：") +
                                          QString::number(e.Number()) + QStringLiteral("\r\nErrDescription：") +
                                          e.Description() + QStringLiteral("\r\n"),
                                      Mb::Critical, QStringLiteral("データ取込エラー"));
                   });
    m_rail.SetMatchScope(-1);
    if (done) {
        const auto add = [&](const QString &text) {
            m_view.AddRunResult(text, QString());
            ++m_lines;
        };
        add(CountLine(QStringLiteral("上書      ："), Overwritten));
        add(CountLine(QStringLiteral("成約済上書："), SoldOverwritten));
        add(CountLine(QStringLiteral("新規登録  ："), Added));
        add(CountLine(QStringLiteral("読み飛ばし："), Skipped));
        mLogData::WriteLog(gLoggingEnabled, QStringLiteral("取込終了"), QStringLiteral("物件マスタ"), label(),
                           QString::number(Processed) + QStringLiteral("件"));
    }
    m_view.CloseProgress();
    m_view.SetRunning(false);
}

void cReinsRun::rows(cReinsWriteContext &ctx)
{
    cReinsDuplicate dup(m_db, m_list);
    dup.Std0 = Std0;
    dup.Lst0 = Lst0;
    dup.ReinsSetting = ReinsSetting;
    dup.SimilarSetting = SimilarSetting;
    dup.Box = Box;
    // No box while the run holds the write lock: what it holds is committed first, and the run goes on in a
    // transaction of its own after the answer.
    dup.BeforeBox = [&] { commit(ctx); };
    dup.AfterBox = [&] { ctx.BeginRun(); };

    const int checkCol = m_list.ColIndex(QStringLiteral("取込"));
    const int noCol = m_list.ColIndex(QStringLiteral("物件番号"));
    const bool codes = gReinsArea <= 1;
    const QString lineKey = codes ? QStringLiteral("沿線番号") : cReinsList::kLineKey;
    const QString stationKey = codes ? QStringLiteral("駅番号") : cReinsList::kStationKey;
    bool stop = false;
    m_pending.BeginRun(ctx);

    const int rowCount = m_list.Rows();
    for (int row = 1; row < rowCount; ++row) {
        if (m_view.ProgressAborted() || stop) {
            m_view.AddRunResult(label() + QStringLiteral("取込が中止されました。"), QString());
            ++m_lines;
            break;
        }
        if (m_list.TextMatrix(row, checkCol) != kChecked)
            continue;
        ++Processed;
        m_view.ShowProgress(Processed);
        const QString reinsNo = m_list.TextMatrix(row, noCol);

        QString status, detail;
        bool written = false;
        m_rail.SetMatchScope(ctx.RunActive() ? ctx.RunSerial() : -1);
        dup.SetRuleScope(ctx.RunActive() ? ctx.RunSerial() : -1);
        if (!m_rail.MatchReinsRailway(m_db, m_list.GetReinsCell(row, lineKey), m_list.GetReinsCell(row, stationKey))) {
            status = QStringLiteral("未登録");
            detail = QStringLiteral("　一致する沿線番号、駅番号が見つかりません。");
        } else {
            dup.MatchedLine = m_rail.MatchedLine;
            dup.MatchedStation = m_rail.MatchedStation;
            const short code = dup.CheckReinsDuplicate(row, reinsNo);
            ctx.MatchedLine = m_rail.MatchedLine;
            ctx.MatchedStation = m_rail.MatchedStation;
            ctx.OverwriteBukkenNo = dup.OverwriteTarget;
            const auto write = [&](bool overwrite, qint32 &counter, const char *okStatus, const char *okDetail) {
                ctx.BeginRun();
                const bool ok = gReinsArea == 5 ? cReinsWriter::WriteNewReinsRecord(ctx, row, overwrite)
                                                : cReinsWriter::WriteReinsRecord(ctx, row, overwrite);
                if (ctx.CommitError) {
                    // The row's failure committed what the run held and that commit failed: those rows are lost.
                    const TvError e = *ctx.CommitError;
                    ctx.CommitError.reset();
                    m_pending.Lose();
                    throw e;
                }
                if (ok) {
                    ++counter;
                    status = QString::fromUtf8(okStatus);
                    detail = QString::fromUtf8(okDetail);
                    written = true;
                } else {
                    // The failure committed the rows before it. Nothing of the row was stored: it counts as skipped.
                    m_pending.Clear();
                    ++Skipped;
                    status = kFailStatus;
                    detail = kFailDetail;
                }
            };
            switch (code) {
            case 0:
            case 3:
                status = QStringLiteral(" レインズ重複 ");
                detail = QStringLiteral(" 重複登録を行いませんでした。");
                ++Skipped;
                break;
            case 10:
            case 13:
                status = QStringLiteral(" 類似重複 ");
                detail = QStringLiteral(" 重複登録を行いませんでした。");
                ++Skipped;
                break;
            case 1:
            case 4:
                write(true, Overwritten, " 重複上書 ", " 上書登録しました。");
                break;
            case 99:
                write(true, SoldOverwritten, " 成約済上書 ", " 成約済登録しました。");
                break;
            case 11:
            case 14:
                write(false, Added, " OK ", " 新規登録しました。");
                break;
            case 5:
                stop = true;
                status = QStringLiteral(" 中止 ");
                detail = QStringLiteral(" レインズ取込を中止しました。");
                ++Skipped;
                break;
            case 100:
                status = QStringLiteral(" 成約済読み飛ばし ");
                detail = QStringLiteral(" 重複物件が存在しません。 ");
                ++Skipped;
                break;
            default:
                status = kFailStatus;
                detail = QStringLiteral(" 登録を行いませんでした。");
                ++Skipped;
                break;
            }
        }
        m_pending.AddRowLine(m_lines, Processed, status, reinsNo, detail, written, kFailStatus, kFailDetail);
        ++m_lines;
        m_pending.RowDone(ctx);
    }
    commit(ctx);
}
