#pragma once
#include "data/cDatabase.h"
#include "data/cItemStruct.h"
#include "masters/mEstRail.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

// Carrying a changed special-selection or feature list into the code strings stored with properties, wishes,
// the deletion history, saved searches and fixed keys. A code string holds one "0"/"1" per entry of a list in
// display order; stored codes are 200 characters long.
namespace mCodeRewrite {

constexpr int kCodeLength = 200;

// Where each entry of the old list (in its order) stands in the new list, found by Key; -1 when it was deleted.
class cCodeMap
{
public:
    cCodeMap(const cSubItemsPtr &oldList, const cSubItemsPtr &newList);

    // The code mapped from the old list onto the new one: 200 characters, or one per new entry when raw. The
    // names of the deleted entries the code had set are joined by "・" into removed.
    QString RewriteCode(const QString &code, QString *removed = nullptr, bool raw = false) const;
    // A stored pattern of "1", "0", "#" and a final "*" ("0" makes it a NOT pattern).
    QString RewritePattern(const QString &pattern) const;
    // Every condition "<column> LIKE '<pattern>'" or "<column>='<pattern>'" of a stored text, rewritten.
    QString RewriteConditions(const QString &text, const QString &column) const;
    // Nothing moved, nothing deleted and nothing added: every code stays as it is.
    bool IsIdentity() const;

private:
    std::vector<int> m_newPos;
    QStringList m_names;
    int m_newCount = 0;
};

// The name list 特色 of a property without the removed names ("・" between them): each takes out the first
// element ("、" between them) equal to it.
QString RemoveFeatureNames(const QString &names, const QString &removed);

struct Context
{
    qint32 dataSetCount = 0;
    QString appPath; // ends with '/'
};

// One carrying run. The profile keys it decides are collected, not written.
class cCodeRewrite
{
public:
    cCodeRewrite(const cDatabase &db, const Context &context);

    // Special selections: lists 0 (kinds 0-2) and 1 (kinds 3-4).
    void RewriteTokusen(const cItemStructPtr &loaded, const cItemStructPtr &saved);
    // Features: one list per kind 0-4.
    void RewriteTokusyoku(const cItemStructPtr &loaded, const cItemStructPtr &saved);
    const QList<mEstRail::ProfileWrite> &PendingProfiles() const { return m_profiles; }

private:
    void properties(const cCodeMap &map, const QString &where, bool features);
    void wishes(const cCodeMap &map, const QString &suffix, const QString &where, bool features);
    void deletionHistory(const cCodeMap &map, const QString &where);
    void stationList(const cSubItemsPtr &oldList, const cSubItemsPtr &newList, qint32 number);
    void searches(const cCodeMap &map, const QString &suffix, const QString &where, bool propertyMode, bool features);
    void fixedKeys(const cCodeMap &map, const QString &where, bool features);
    void profile(const cCodeMap &map, const QString &path, const QString &key);

    cDatabase m_db;
    Context m_ctx;
    QString m_now;
    QList<mEstRail::ProfileWrite> m_profiles;
};

} // namespace mCodeRewrite
