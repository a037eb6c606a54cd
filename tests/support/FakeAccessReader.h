#pragma once
// Stands in for the sibling products' Access files, which no tool here can write. Only tests that link the data
// library include it.
#include "core/TvError.h"
#include "data/IAccessReader.h"

#include <QFile>

class FakeAccessReader : public IAccessReader
{
public:
    static inline QList<AccessTable> tables;
    void Open(const QString &path) override
    {
        if (!QFile::exists(path))
            throw TvError(3024, QStringLiteral("missing"));
    }
    void Close() override {}
    QStringList TableNames() override
    {
        QStringList names;
        for (const AccessTable &t : tables)
            names << t.name;
        return names;
    }
    AccessTable ReadTable(const QString &name) override
    {
        for (const AccessTable &t : tables)
            if (t.name.compare(name, Qt::CaseInsensitive) == 0)
                return t;
        throw TvError(3078, name);
    }
};
