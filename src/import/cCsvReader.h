#pragma once
#include <QString>
#include <QStringList>

class cReinsList;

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

    void ReadCsvFile(const QString &path);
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
    // The pieces of a line re-joined where the surplus over n comes from commas inside quoted values.
    static QStringList JoinQuotedPieces(QStringList pieces, int n);

private:
    void readLines(const QStringList &lines);
    cReinsList &m_list;
};
