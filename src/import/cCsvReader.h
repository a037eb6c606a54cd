#pragma once
#include "import/cLineNotice.h"

#include <QString>
#include <QStringList>

class cReinsList;
namespace Cp932 {
class LineReader;
}

// Reads a CSV file of properties or brokers, as the program's own export writes it (every field quoted, the
// first line the column names, line breaks as "|CRLF|" markers), into the CSV import list: column 0 the
// sequence number, column 1 the first field, column 2 the check cell "  □", the other fields from column 3,
// every CSV column keyed by its header name.
class cCsvReader
{
public:
    explicit cCsvReader(cReinsList &list);

    // 1 before a file was read, 0 a property file, 4 a broker file.
    short CsvDataKind = 1;

    // Reads the file into the list. The notice of what it skipped or cut comes after the read, unless the caller
    // shows it itself (ShowNotice) once the list is on the screen.
    void ReadCsvFile(const QString &path, bool showNotice = true);
    // The notice of the last read, when it noted anything and did not stop with an error.
    void ShowNotice() const;
    void SetupCsvListColumns(const QStringList &names);
    // The count label "0件" and the list down to its header row.
    void ClearCsvList();

    // The cleaning of a cell by its header name.
    static QString ConvertCsvCell(const QString &header, const QString &value);
    // "y/m/d" as "YY/MM/DD" (or "YYYY/MM/DD"); one blank or empty unchanged; fewer than three parts raise 9.
    static QString FormatSlashDate(const QString &text, bool fourDigitYear);
    // A text holding a double quote loses its first and last character.
    static QString StripEnclosingQuotes(const QString &text);
    // "Mar-85" as "1985/03".
    static QString ConvertMonthYear(const QString &text);
    // The first n fields of a line of more than n comma pieces, re-joined where the surplus comes from commas inside
    // quoted values. *lost is set when pieces were left over after the joins. The pieces are taken from the line
    // one at a time, so a line of millions of commas costs no more than the line.
    static QStringList JoinQuotedPieces(QStringView line, int n, bool *lost = nullptr);
    // The characters a memo (or any column without a text size) takes from a file.
    static constexpr int kMemoChars = 65535;

    // What the last read skipped or cut, shown to the user after it.
    const cLineNotice &Notice() const { return m_notice; }

private:
    bool readLines(Cp932::LineReader &in);
    cReinsList &m_list;
    cLineNotice m_notice;
    bool m_readDone = false;
};
