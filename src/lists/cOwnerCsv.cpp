/*
 * Builds the owner CSV and decides whether its button shows. Write runs the fixed query, takes the
 * header from the record set's own columns, and sends each value through Cell and Line into a
 * CsvFile of mCsvOutput. The header does not go through Line, which is why it stays unquoted.
 */
#include "lists/cOwnerCsv.h"

#include "core/SysFile.h"
#include "core/TvError.h"
#include "core/VbCompat.h"
#include "core/cPrivateProfile.h"
#include "data/Schema.h"
#include "data/cDatabase.h"
#include "data/mShellTvFormat.h"
#include "lists/mCsvOutput.h"

namespace cOwnerCsv {

QString Query()
{
    return QStringLiteral(
        "SELECT * FROM 業者マスタ WHERE 業者No>0 AND 業者種別>=4 ORDER BY 業者名フリガナ ASC,業者No ASC");
}

QString Cell(const QString &column, const QVariant &value)
{
    // Handled before the null test, so a null date also goes through Vb::Format.
    if (column == QStringLiteral("編集日"))
        return Vb::Format(value, QStringLiteral("yyyy/mm/dd hh:nn:ss"));
    if (value.isNull())
        return {};
    if (Schema::IsYesNo(QStringLiteral("業者マスタ"), column))
        return value.toLongLong() != 0 ? QStringLiteral("True") : QStringLiteral("False");
    QString text = mShellTv::EncodeLineBreaks(value.toString());
    // Cuts only the plain space; a full-width space or a tab at the end stays.
    while (text.endsWith(u' '))
        text.chop(1);
    return text;
}

QString Line(const QStringList &cells)
{
    return mCsvOutput::Line(cells);
}

long Write(const cDatabase &db, const QString &path, const std::function<void(long, long)> &progress)
{
    cRecordset rs = db.OpenRecordset(Query());
    // Leaves before the CsvFile exists, so an earlier file at path is kept.
    if (rs.Eof())
        return 0;
    const long total = rs.RecordCount();
    QStringList header;
    for (int i = 0; i < rs.FieldCount(); ++i)
        header << rs.FieldName(i);
    mCsvOutput::CsvFile file(path);
    file.Put(header.join(u','));
    long done = 0;
    for (; !rs.Eof(); rs.MoveNext()) {
        QStringList cells;
        for (const QString &column : std::as_const(header))
            cells << Cell(column, rs.Field(column));
        file.Put(Line(cells));
        ++done;
        if (progress)
            progress(done, total);
    }
    rs.Close();
    file.Commit();
    return done;
}

bool ButtonShown()
{
    cPrivateProfile ini;
    ini.SetFileName(SysFile::SysDatFile());
    ini.SetSectionName(QStringLiteral("OutPutCSV"));
    ini.SetKeyName(QStringLiteral("OwnerOutPut"));
    ini.SetDefault(0);
    // Any number other than 1 hides the button, and so does a missing key, through the default 0.
    return ini.GetInteger() == 1;
}
} // namespace cOwnerCsv
