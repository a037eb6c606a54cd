#pragma once
#include "data/IAccessReader.h"

#include <QDateTime>

// IAccessReader over Debian's mdbtools library. Fixed-size values (numbers, dates) are read from the row's stored
// bytes, not from the library's text form, which loses the years outside 1900-2099.
class cMdbReader : public IAccessReader
{
public:
    cMdbReader() = default;
    ~cMdbReader() override;
    cMdbReader(const cMdbReader &) = delete;
    cMdbReader &operator=(const cMdbReader &) = delete;

    void Open(const QString &path) override;
    void Close() override;
    QStringList TableNames() override;
    AccessTable ReadTable(const QString &name) override;

private:
    void *m_mdb = nullptr; // the library's MdbHandle, an unnamed struct it does not let us declare
    QString m_path;
};

namespace AccessReader {
// An Access date (days since 1899-12-30; for negative values the integer part counts days before and the
// fraction is the time after midnight), to the second.
QDateTime DateFromDouble(double value);
} // namespace AccessReader
