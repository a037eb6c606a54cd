/*
 * Runs the import of the list's checked rows into the database, from the first question to the
 * summary box. pbDataGet_Click turns away a run that can't start, then calls rows() inside an
 * error catch and reports the outcome. For each checked row rows() matches the railway cells of a
 * property, asks cCsvDuplicate what to do and lets cCsvWriter store the row, with cCsvWriteContext
 * carrying the matches, the target number and the transaction between them. m_lines and the three
 * counters are shared by both methods, so they are reset before rows() starts.
 */
#include "import/cCsvRun.h"

#include "core/Prompt.h"
#include "core/SysFile.h"
#include "core/TvError.h"
#include "core/Utf8Text.h"
#include "core/VbCompat.h"
#include "data/cDatabase.h"
#include "data/cStatement.h"
#include "data/mLogData.h"
#include "import/cCsvDuplicate.h"
#include "import/cCsvWriter.h"
#include "import/cGetGyosya.h"
#include "import/cReinsList.h"

#include <QHash>
#include <array>
#include <optional>

bool cCsvRun::PropertyWarned = false;
bool cCsvRun::BrokerWarned = false;

namespace {

// Compared as a whole, leading spaces included, so a cell with any other text counts as unchecked.
const QString kChecked = QStringLiteral("  ■");
const QString kTitle = QStringLiteral("ＣＳＶ取込");
const QString kFailStatus = QStringLiteral(" 異常 ");
const QString kFailDetail = QStringLiteral(" 取込を中止しました。");

using Utf8Text::S;

// Pads the number to seven places: 12 gets five spaces before it, while a number of eight digits
// is not cut.
QString CountLine(const QString &label, qint32 count)
{
    return label + QString::number(count).rightJustified(7, u' ') + S("件");
}

// The first row a lookup of (number, 表示順位, name) returns; nullopt when there is none.
std::optional<RailMatch> Lookup(const cDatabase &db, const QString &sql, const QVariantList &params)
{
    cStatement q(*db.Connection(), sql, params);
    if (!q.Next())
        return std::nullopt;
    RailMatch m;
    m.Number = Vb::CLng(q.Value(0));
    // A NULL order becomes -1, the same value an unmatched line or station carries.
    m.Order = q.Value(1).isNull() ? -1 : Vb::CLng(q.Value(1));
    m.Name = q.Value(2).toString();
    q.Reset();
    return m;
}

// The cells a row's railway access is matched by: what the match depends on besides the masters.
struct RailCells
{
    qint32 line, station;
    QString lineText, stationText;
    bool operator==(const RailCells &) const = default;
};

// Has to take in the same four fields that == compares, or equal cells could miss each other in
// the QHash.
size_t qHash(const RailCells &k, size_t seed = 0)
{
    return qHashMulti(seed, k.line, k.station, k.lineText, k.stationText);
}

struct RailMatches
{
    RailMatch line, station;
};

} // namespace

void cCsvRun::SetCommitFailsForTest(bool fails)
{
    cRunLines::SetCommitFailsForTest(fails);
}

cCsvRun::cCsvRun(const cDatabase &db, cReinsList &list, ICsvRunView &view)
    : m_db(db), m_list(list), m_view(view), m_pending(view)
{}

// Row 0 is left out, as in the loop of rows(). Both must test the rows alike, because this count
// is the total the progress window is opened with.
qint32 cCsvRun::CountCheckedRows(const cReinsList &list)
{
    qint32 n = 0;
    for (int r = 1; r < list.Rows(); ++r)
        if (list.TextMatrix(r, 2) == kChecked)
            ++n;
    return n;
}

void cCsvRun::MatchCsvRailway(const cDatabase &db, qint32 line, qint32 station, const QString &lineText,
                              const QString &stationText, RailMatch &lineMatch, RailMatch &stationMatch)
{
    static const QString lineByNo = S("SELECT 沿線番号, 表示順位, 沿線名 FROM 沿線マスタ WHERE 沿線番号=?");
    static const QString stationByNo = S("SELECT 駅番号, 表示順位, 駅名 FROM 駅名マスタ WHERE 沿線番号=? AND 駅番号=?");
    static const QString lineByName = S("SELECT 沿線番号, 表示順位, 沿線名 FROM 沿線マスタ WHERE 沿線名=? OR 表示名=?");
    static const QString stationByName =
        S("SELECT 駅番号, 表示順位, 駅名 FROM 駅名マスタ WHERE 沿線番号=? AND (駅名=? OR 表示名=?)");
    // What stays when nothing matches: number and order -1 with the cell's own text as name. An
    // empty text leaves an empty name, which the property writer takes as nothing to store.
    lineMatch = {-1, -1, lineText};
    stationMatch = {-1, -1, stationText};
    bool stationFound = false;
    if (line >= 0 && station >= 0) {
        if (const auto l = Lookup(db, lineByNo, {line})) {
            lineMatch = *l;
            if (const auto s = Lookup(db, stationByNo, {line, station})) {
                stationMatch = *s;
                stationFound = true;
            }
        }
    }
    if (stationFound)
        return;
    if (!lineText.isEmpty())
        if (const auto l = Lookup(db, lineByName, {lineText, lineText}))
            lineMatch = *l;
    // Searched within the line settled above, whether it came by number or by name; with no line
    // matched that number is -1.
    if (!stationText.isEmpty())
        if (const auto s = Lookup(db, stationByName, {lineMatch.Number, stationText, stationText}))
            stationMatch = *s;
}

void cCsvRun::commit(cCsvWriteContext &ctx)
{
    m_pending.CommitRun(ctx);
}

// Every refusal returns before SetRunning(true). From there on the method runs to its end, where
// Setting is put back and SetRunning(false) is called, so a new early return below that point
// would skip both.
void cCsvRun::pbDataGet_Click()
{
    const bool broker = CsvDataKind == 4;
    if (FileName.isEmpty()) {
        Prompt::MsgBox(S("ファイル名が設定されていません。"), Mb::Critical, kTitle);
        return;
    }
    if (m_list.Rows() <= 1) {
        Prompt::MsgBox(S("ＣＳＶデータがありません！！"), Mb::Critical, kTitle);
        return;
    }
    bool &warned = broker ? BrokerWarned : PropertyWarned;
    // For properties, four rules count as missing, and so do five with an empty one among them.
    const bool missing =
        broker ? gCsvGyosyaDupRule.isEmpty() : gCsvDupRules.size() < 5 || gCsvDupRules.contains(QString());
    if (missing && !warned) {
        const QString line =
            broker ? S("重複処理設定が未設定の場合、全ての業者データを新規業者として取り込みを行います。")
                   : S("重複処理設定が未設定の場合、全ての物件データを新規物件として取り込みを行います。");
        const int answer =
            Prompt::MsgBox(S("重複処理設定が未設定です。\r\n\r\n") + line +
                               S("\r\n重複処理設定を行う場合は 『 重複処理設定 』 から設定を行ってください。"
                                 "\r\n\r\nこのまま重複処理設定無しで取り込みを行いますか？"),
                           Mb::OKCancel | Mb::Exclamation | Mb::DefaultButton2, S("重複設定無し"));
        // Set before the answer is looked at, so Cancel uses up the warning too and the next click
        // goes straight on to the row count.
        warned = true;
        if (answer == Mb::Cancel)
            return;
    }
    const QString noun = broker ? S("業者") : S("物件");
    const qint32 checked = CountCheckedRows(m_list);
    if (checked == 0) {
        Prompt::MsgBox(S("取り込みを行う") + noun + S("データを選択してください！！"), Mb::Critical, kTitle);
        return;
    }
    if (Prompt::MsgBox(QString::number(checked) + S("件の") + noun +
                           S("データを取り込みます。\r\n\r\nよろしいですか？"),
                       Mb::OKCancel | Mb::Exclamation, kTitle) == Mb::Cancel)
        return;

    m_view.SetRunning(true);
    ErrorRows.clear();
    const int savedSetting = Setting;
    m_view.ClearRunResults();
    m_view.AddRunResult(QString(), QString());
    // Counts the blank line just added. It must grow with each result line, because rows() passes
    // it to AddRowLine.
    m_lines = 1;
    m_pending.Clear();
    m_view.OpenProgress(S("CSV取込中・・・"), checked, S("CSV取込中"));
    Overwritten = Added = Skipped = 0;

    cCsvWriteContext ctx(m_db, m_list);
    ctx.Images = Images;
    const bool done =
        Err::Catch([&] { rows(ctx); },
                   [&](const TvError &e) {
                       // The row in hand is already rolled back; what the run holds is kept.
                       Err::Catch([&] { commit(ctx); }, [](const TvError &) {});
                       // Comes after the commit, since before it the rows to be kept would be
                       // lost. An error of that commit is swallowed, so the box below shows the
                       // one that ended the run.
                       ctx.RollbackRun();
                       ErrorRows = ctx.ErrorRows;
                       m_view.CloseProgress();
                       Prompt::MsgBox(S("ファイルが異常です。\r\nErrorNo.") + QString::number(e.Number()) +
                                          S("\r\nErrorInfo：") + e.Description(),
                                      Mb::Critical, kTitle);
                   });
    ErrorRows = ctx.ErrorRows;
    // A run stopped by the user also counts as done and gets its count lines and log row; only a
    // raised error skips them.
    if (done) {
        for (const auto &[label, count] :
             {std::pair{S("上書      ："), Overwritten}, std::pair{S("新規登録  ："), Added},
              std::pair{S("読み飛ばし："), Skipped}}) {
            m_view.AddRunResult(CountLine(label, count), QString());
            ++m_lines;
        }
        m_view.CloseProgress();
        mLogData::WriteLog(gLoggingEnabled, S("ＣＳＶ取込"), S("一覧表印刷"), FileName,
                           S("新規登録：") + QString::number(Added) + S("件"),
                           S("上書登録：") + QString::number(Overwritten) + S("件"));
        // With 3 added and 2 overwritten the box shows both phrases with a blank line between;
        // with neither it does not open.
        QString text = Added > 0 ? QString::number(Added) + S("件の新規取込") : QString();
        if (Overwritten > 0)
            text += (text.isEmpty() ? QString() : S("\r\n\r\n")) + QString::number(Overwritten) + S("件の上書き登録");
        if (!text.isEmpty())
            Prompt::MsgBox(text + S("を正常に行いました。"), Mb::Information, S("取込件数"));
    }
    Setting = savedSetting;
    m_view.SetRunning(false);
}

void cCsvRun::rows(cCsvWriteContext &ctx)
{
    const bool property = CsvDataKind == 0;
    cGetGyosya matcher;
    matcher.GyosyaName = S("元付業者名");
    matcher.GyosyaTel = S("元付業者Tel");
    matcher.GyosyaFax = S("元付業者Fax");
    matcher.GyosyaEmail = S("元付業者Email");
    matcher.GyosyaURL = S("元付業者URL");
    matcher.GyosyaKeitai = S("元付業者携帯電話");
    matcher.KyakuGyosyaName = S("客付業者名");
    matcher.KyakuGyosyaTel = S("客付業者Tel");
    matcher.KyakuGyosyaFax = S("客付業者Fax");
    matcher.KyakuGyosyaEmail = S("客付業者Email");
    matcher.KyakuGyosyaURL = S("客付業者URL");
    matcher.KyakuGyosyaKeitai = S("客付業者携帯電話");
    ctx.GyosyaMatcher = &matcher;

    cCsvDuplicate dup(m_db, m_list);
    dup.CsvDataKind = CsvDataKind;
    dup.Lst0 = Lst0;
    dup.Setting = Setting;
    dup.Box = Box;
    dup.BoxOwner = BoxOwner;
    m_dup = &dup;
    // Clears m_dup on every way out of rows(), a thrown error included. Declared after dup, it is
    // destroyed first, so Duplicate() never returns the address of a destroyed object.
    struct Release
    {
        cCsvDuplicate *&dup;
        ~Release() { dup = nullptr; }
    } release{m_dup};
    dup.BunruiSwitch = 0;
    // No box while the run holds the write lock; a commit that fails there is the run's, not the row's.
    std::optional<TvError> boxCommitError;
    dup.BeforeBox = [&] {
        Err::Catch([&] { commit(ctx); }, [&](const TvError &e) { boxCommitError = e; });
        m_view.HideProgress();
    };
    dup.AfterBox = [&] { ctx.BeginRun(); };

    const int keyCol = m_list.ColIndex(property ? S("物件番号") : S("業者No"));
    int current = 0;
    // Gives -1 for an absent column or an empty cell, which MatchCsvRailway reads as not given; 0
    // counts as given. It reads the row held in current, so current must be set first.
    const auto number = [&](int col) -> qint32 {
        if (col < 0 || m_list.TextMatrix(current, col).isEmpty())
            return -1;
        return Vb::CLng(Vb::Val(m_list.TextMatrix(current, col)));
    };
    const auto text = [&](int col) { return col < 0 ? QString() : m_list.TextMatrix(current, col); };
    // The list's railway columns of the three accesses, found once: 沿線番号, 駅番号, 沿線, 駅名.
    std::array<std::array<int, 4>, 3> railCols{};
    for (int s = 0; s < 3; ++s) {
        const QString suffix = s == 0 ? QString() : QString::number(s + 1);
        railCols[size_t(s)] = {m_list.ColIndex(S("沿線番号") + suffix), m_list.ColIndex(S("駅番号") + suffix),
                               m_list.ColIndex(S("沿線") + suffix), m_list.ColIndex(S("駅名") + suffix)};
    }
    // While the run holds the write lock without a break no other computer can change the railway masters, so
    // cells matched once are answered from memory; a new hold forgets them.
    QHash<RailCells, RailMatches> railKept;
    qint64 railScope = -1;
    bool stop = false;
    qint32 position = 0;
    m_pending.BeginRun(ctx);
    const int rowCount = m_list.Rows();
    for (int row = 1; row < rowCount; ++row) {
        // Looked at between rows only, so a row answered with code 4 still gets its own result
        // line before the loop ends here.
        if (m_view.ProgressAborted() || stop) {
            m_view.AddRunResult(S("ＣＳＶ取込が中止されました。"), QString());
            ++m_lines;
            break;
        }
        if (m_list.TextMatrix(row, 2) != kChecked)
            continue;
        m_view.ShowProgress(++position);
        current = row;
        if (property) {
            // A changed serial, say 4 to 5 after a commit, empties the memory. With no run active
            // the scope is -1, and then nothing is looked up in it or added to it.
            const qint64 scope = ctx.RunActive() ? ctx.RunSerial() : -1;
            if (scope != railScope) {
                railKept.clear();
                railScope = scope;
            }
            for (int s = 0; s < 3; ++s) {
                const std::array<int, 4> &cols = railCols[size_t(s)];
                const RailCells cells{number(cols[0]), number(cols[1]), text(cols[2]), text(cols[3])};
                RailMatch &line = ctx.MatchedLines[s];
                RailMatch &station = ctx.MatchedStations[s];
                // The key holds the cells alone, so access 1 of one row and access 2 of a later
                // row share a match.
                if (const auto it = railKept.constFind(cells); scope >= 0 && it != railKept.cend()) {
                    line = it->line;
                    station = it->station;
                    continue;
                }
                MatchCsvRailway(m_db, cells.line, cells.station, cells.lineText, cells.stationText, line, station);
                if (scope >= 0)
                    railKept.insert(cells, {line, station});
            }
            dup.MatchedLine = ctx.MatchedLines[0];
            dup.MatchedStation = ctx.MatchedStations[0];
        }
        short code = dup.CheckCsvDuplicate(row);
        dup.BunruiSwitch = 0;
        // The error kept by BeforeBox is raised once the check has returned, before the row is
        // written, and reaches pbDataGet_Click as the end of the run.
        if (boxCommitError) {
            const TvError e = *boxCommitError;
            throw e;
        }
        bool written = false;
        if (code == cCsvDuplicate::Overwrite || code == cCsvDuplicate::New) {
            ctx.OverwriteNo = dup.Target;
            // The check's code is replaced by the writer's: 2 or 3 when the row was stored, 5 when
            // it was refused, which lands in the default case below.
            code = cCsvWriter::WriteCsvRecord(ctx, row, CsvDataKind, code);
            written = code == 2 || code == 3;
        }
        QString status, message;
        switch (code) {
        case 1:
            ++Skipped;
            status = S(" 類似重複 ");
            message = S(" 重複登録を行いませんでした。");
            break;
        case 2:
            ++Overwritten;
            status = S(" 重複上書 ");
            message = S(" 上書登録しました。");
            break;
        case 3:
            ++Added;
            status = S(" OK ");
            message = S(" 新規登録しました。");
            break;
        case 4:
            ++Skipped;
            stop = true;
            status = S(" 中止 ");
            message = S(" CSV取込を中止しました。");
            break;
        default:
            ++Skipped;
            status = kFailStatus;
            message = kFailDetail;
            break;
        }
        // A list without the number column is identified by the text of its column 0 instead.
        const QString key = keyCol >= 0 ? m_list.TextMatrix(row, keyCol) : m_list.TextMatrix(row, 0);
        m_pending.AddRowLine(m_lines, m_lines, status, key, message, written, kFailStatus, kFailDetail);
        ++m_lines;
        m_pending.RowDone(ctx);
    }
    // Also reached after a break, so rows written before a stop are kept.
    commit(ctx);
}
