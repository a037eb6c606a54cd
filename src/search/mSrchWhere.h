#pragma once
#include <QString>
#include <QVariantList>

class cSrchFormState;

// The search conditions as one WHERE clause over the property list, in two forms from one walk: the stored
// text (the engine dialect the saved conditions keep, with True/False, FORMAT, DATEDIFF and NOW + n, which is
// what the limits are counted on and what 検索条件マスタ stores, and is never run) and the SQLite form with every
// typed value bound, which is what runs.
struct cSrchWhere
{
    QString Text;
    QString Sql;
    QVariantList Params;
    // The class filter for the query set: 0-3 that class, 4 every class but 0, 5 none.
    int ClassCode = 5;
    // Too long or too complex: both forms are empty and the search must not go on.
    bool Refused = false;
};

namespace mSrchWhere {
// Reads the conditions of the active tab. A refused clause shows "検索条件が複雑すぎます！" first.
cSrchWhere BuildSearchWhere(cSrchFormState &form);
// At most 30000 characters and fewer than 99 "AND" outside the first "((" ... "))".
bool WithinLimits(const QString &text);
// A typed text as a LIKE pattern that matches it literally: * ? # and [ are bracketed.
QString LiteralPattern(const QString &text);
} // namespace mSrchWhere
