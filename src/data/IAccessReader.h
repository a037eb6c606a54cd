#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>

// One column of an Access table, with the kind of value it holds.
struct AccessColumn
{
    enum Kind { Boolean, Integer, Real, DateTime, Text, Binary };
    QString name;
    Kind kind = Text;
};

// A whole Access table read into memory. Values: a null QVariant for Null, qint64 for Integer, -1/0 for Boolean,
// double for Real, QDateTime for DateTime, QString for Text, QByteArray for Binary.
struct AccessTable
{
    QString name;
    QList<AccessColumn> columns;
    QList<QVariantList> rows;
};

// Read-only access to an Access (Jet) file written by another program. Failures raise TvError:
// 3024 for a missing file, 3343 for a file that is not an Access database, 3078 for a missing table.
class IAccessReader
{
public:
    virtual ~IAccessReader() = default;
    virtual void Open(const QString &path) = 0;
    virtual void Close() = 0;
    // The user tables in catalogue order.
    virtual QStringList TableNames() = 0;
    // The table of that name (compared regardless of case).
    virtual AccessTable ReadTable(const QString &name) = 0;
};

namespace AccessReader {
using Factory = std::function<std::unique_ptr<IAccessReader>()>;
// A new reader: the mdbtools one unless a test installed its own factory.
std::unique_ptr<IAccessReader> Create();
// An empty factory restores the mdbtools reader.
void SetFactory(Factory factory);
} // namespace AccessReader
