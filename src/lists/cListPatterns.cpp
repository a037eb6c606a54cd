/*
 * Reads stored print patterns and turns the chosen one into the item list and settings a report is
 * built from. LoadPatternList supplies the combo's entries, ChooseEntry settles which of them is
 * selected, and LoadPrintPattern reads that entry's row into the context. SetReportContext fills
 * in the remaining fields from the program's global settings. Listing and reading filter by the
 * same list code, paper and, for property lists, kind, so a pattern number has a meaning only
 * together with these.
 */
#include "lists/cListPatterns.h"

#include "core/Prompt.h"
#include "core/SysFile.h"
#include "core/TvFile.h"
#include "data/MainDb.h"
#include "data/cDatabase.h"
#include "lists/mListQueries.h"

ListReportContext gListReportContext;

namespace cListPatterns {
namespace {
constexpr int kReportPlacement = 20;

QString paperCondition(int paperIndex)
{
    // 印刷モード is a Yes/No column: -1 for Ｂ４.
    return paperIndex <= 0 ? QStringLiteral("印刷モード=0") : QStringLiteral("印刷モード<>0");
}
} // namespace

QList<Entry> LoadPatternList(int code, int paperIndex, int kindIndex)
{
    return LoadPatternList(cDatabase(MainDb::Acquire()), code, paperIndex, kindIndex);
}

QList<Entry> LoadPatternList(const cDatabase &db, int code, int paperIndex, int kindIndex)
{
    QString sql =
        QStringLiteral("SELECT パターン名, パターン FROM 一覧表マスタ WHERE 区分=? AND ") + paperCondition(paperIndex);
    QVariantList params{code};
    if (mListQueries::IsPropertyKind(code)) {
        sql += QStringLiteral(" AND 種別=?");
        params << kindIndex;
    }
    // Both the list print and the print-settings window list a group in this order: an index names one pattern.
    sql += QStringLiteral(" ORDER BY rowid");
    QList<Entry> entries;
    for (cRecordset rs = db.OpenRecordset(sql, params); !rs.Eof(); rs.MoveNext())
        entries << Entry{rs.Text(QStringLiteral("パターン名")),
                         qint32(rs.Value(QStringLiteral("パターン")).toLongLong())};
    // The result is never empty, so index 0, the fallback of ChooseEntry, can be used on it.
    if (entries.isEmpty())
        entries << Entry{QStringLiteral("デフォルト"), 0};
    return entries;
}

int ChooseEntry(int count, int patternIndex)
{
    // With 3 entries, index 2 stays 2, index 3 falls back to 0 and -1 stays -1; with a single
    // entry even -1 becomes 0.
    if (count > 1 && patternIndex < count)
        return patternIndex;
    return 0;
}

bool IsWalkItem(const QString &item)
{
    static const QStringList walk = {QStringLiteral("バス"),  QStringLiteral("徒歩"),  QStringLiteral("車"),
                                     QStringLiteral("バス2"), QStringLiteral("徒歩2"), QStringLiteral("車2"),
                                     QStringLiteral("バス3"), QStringLiteral("徒歩3"), QStringLiteral("車3")};
    return walk.contains(item);
}

bool LoadPrintPattern(const cDatabase &db, ListReportContext &context, int code, int kindIndex, int paperIndex,
                      int pattern, short walkMode)
{
    if (pattern < 0) {
        Prompt::MsgBox(QStringLiteral("パターンが設定されていません。"), Mb::Critical,
                       QStringLiteral("パターン未設定"));
        return false;
    }
    QString sql =
        QStringLiteral("SELECT * FROM 一覧表マスタ WHERE 区分=? AND パターン=? AND ") + paperCondition(paperIndex);
    QVariantList params{code, pattern < 1 ? 0 : pattern};
    if (mListQueries::IsPropertyKind(code)) {
        sql += QStringLiteral(" AND 種別=?");
        params << kindIndex;
    }
    cRecordset rs = db.OpenRecordset(sql, params);
    if (rs.Eof()) {
        Prompt::MsgBox(QStringLiteral("印刷設定が見つかりません。"), Mb::Critical,
                       QStringLiteral("印刷設定読み込みエラー"));
        return false;
    }
    // The context is untouched up to here, so a failure above leaves the items of the previous
    // pattern in it.
    const QString items = rs.Text(QStringLiteral("設定項目"));
    const QString noItems = QStringLiteral("印刷項目が１つも設定されていません。");
    if (items.isEmpty()) {
        Prompt::MsgBox(noItems, Mb::Critical, QStringLiteral("印刷項目無し"));
        return false;
    }
    context.PaperMode = rs.Value(QStringLiteral("印刷モード")).toLongLong() != 0;
    // The four texts are parallel comma lists, matched by position. A shorter list does no harm,
    // as value(i) gives an empty string past its end.
    const QStringList names = items.split(u',');
    const QStringList captions = rs.Text(QStringLiteral("設定項目表示名")).split(u',');
    const QStringList widths = rs.Text(QStringLiteral("設定項目幅")).split(u',');
    const QStringList positions = rs.Text(QStringLiteral("設定項目位置")).split(u',');
    context.PrintItems.clear();
    for (int i = 0; i < names.size(); ++i) {
        // A skipped item still uses up its position i, so the captions, widths and alignments of
        // the later items stay matched.
        if (walkMode != 0 && IsWalkItem(names[i]))
            continue;
        context.PrintItems << ListPrintItem{names[i], captions.value(i), widths.value(i), positions.value(i)};
    }
    // Reached when the walk mode has removed the whole pattern, for instance one made of "バス,徒歩"
    // only, or when the first name is blank, as in ",住所". The context has already been changed by
    // then, so it must not be printed after a false.
    if (context.PrintItems.isEmpty() || context.PrintItems.first().FieldName.isEmpty()) {
        Prompt::MsgBox(noItems, Mb::Critical, QStringLiteral("印刷項目無し"));
        return false;
    }
    return true;
}

void SetReportContext(ListReportContext &c, int code, const QString &kindText, const QString &title, int paperIndex)
{
    c.KindText = code == 3 || code == 4 ? QString() : kindText;
    c.WalkMode = gWalkMode;
    c.BCodeMode = gBCodeMode;
    c.TrainCaption = gTrainName;
    c.StationCaption = gStationName;
    c.CompanyName = gCompanyName;
    c.CompanyAddress = gCompanyAddress;
    c.CompanyTel = gCompanyTel;
    c.CompanyFax = gCompanyFax;
    c.CompanyEmail = gCompanyEmail;
    c.CompanyUrl = gCompanyUrl;
    c.SoftMode = QStringLiteral("B");
    // LoadPrintPattern sets this field too, from the stored row; whichever of the two runs last
    // decides the paper.
    c.PaperMode = paperIndex != 0;
    // The placement is copied as it stands now; a later change to the global reaches the context
    // only with another call.
    const WindowPlacement &p = gWindowPlacements[kReportPlacement];
    c.ReportLeft = p.Left;
    c.ReportTop = p.Top;
    c.ReportWidth = p.Width;
    c.ReportHeight = p.Height;
    c.ReportState = p.State;
    c.Title = title;
}
} // namespace cListPatterns
