#pragma once
#include "import/cCsvFields.h"
#include "import/cImportWriteContext.h"
#include "import/cReinsRailway.h"

#include <QList>
#include <QStringList>
#include <array>

class cGetGyosya;
class cReinsList;

// What the CSV record writer reads of the import window, and the run's transaction it writes in: a new number is
// taken in the run's transaction and stays used; the rest of each row is a savepoint.
class cCsvWriteContext : public cImportWriteContext
{
public:
    cCsvWriteContext(const cDatabase &db, cReinsList &list);
    cReinsList &List() const { return m_list; }

    // The railway matches of accesses 1 to 3 of the row in hand.
    std::array<RailMatch, 3> MatchedLines, MatchedStations;
    // The broker matcher of the run; not owned.
    const cGetGyosya *GyosyaMatcher = nullptr;
    // The stored property or broker an overwrite replaces.
    qint32 OverwriteNo = -1;
    // The error list's rows: エラー行数, エラー内容, エラー詳細 (the number is the position).
    QList<QStringList> ErrorRows;

    // A cell that caused an error: red in the list, one line in the error list.
    void ReportCell(int row, int col, const QString &detail, const QString &content = QStringLiteral("登録エラー"));

    // A list column a row of a kind is written from, with its header.
    struct FieldColumn
    {
        int col;
        QString key;
    };
    // The columns left to right, the check column and headers naming no column of the kind left out; found once,
    // as the list's headers stay as they are through a run.
    const QList<FieldColumn> &FieldColumns(short kind);

protected:
    void ShowMoveError(const TvError &e) const override;

private:
    cReinsList &m_list;
    short m_fieldsKind = -1;
    QList<FieldColumn> m_fields;
};

// One checked row of the CSV list into B_物件 (property file, kind 0) or 業者マスタ (broker file, kind 4), new
// (code 3) or over the stored record the duplicate check chose (code 2): the code when stored, 5 when a value of
// the row was refused (its cell is marked and the error listed) or no number could be taken. Any other failure
// raises to the run; in every failure nothing of the row stays.
namespace cCsvWriter {
short WriteCsvRecord(cCsvWriteContext &ctx, int row, short kind, short code);
// Whether a header names a column the writer may take: of B_物件 and the property list (kind 0), of 業者マスタ (4).
bool HasField(short kind, const QString &name);
// The name of a column type in the error line ("Yes/No型", "数値" ...).
QString TypeName(const QString &type);
} // namespace cCsvWriter
