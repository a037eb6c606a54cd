#pragma once
#include "data/cDatabase.h"
#include "import/cDupCandidates.h"
#include "import/cMsgBocEx.h"
#include "import/cReinsRailway.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>
#include <functional>

class cReinsList;

// The duplicate check of one REINS row during the import run: first a stored property with the row's REINS
// number, then stored properties alike under the similar-property rule of the row's kind. It answers what the
// run is to do with the row and, for an overwrite, the stored property to overwrite.
class cReinsDuplicate : public IDupHandBack
{
public:
    // Outcome codes.
    enum : short {
        SameSkip = 0,
        SameOverwrite = 1,
        SameSkipAll = 3,
        SameOverwriteAll = 4,
        Stop = 5,
        SimilarSkip = 10,
        SimilarNew = 11,
        SimilarSkipAll = 13,
        SimilarNewAll = 14,
        SoldOverwrite = 99,
        SoldWithoutStored = 100,
    };

    // One similar condition: a whitelisted target column, its comparison and the bound value.
    struct Condition
    {
        enum Kind { Text, TextNoCase, Number, Like };
        QString column;
        Kind kind = Text;
        QVariant value;
    };

    cReinsDuplicate(const cDatabase &db, const cReinsList &list);

    // The base queries of the window's query builder ("std0", "lst0").
    QString Std0 = QStringLiteral("SELECT * FROM B_物件");
    QString Lst0;
    // The two combos: same number 0 skip all, 1 overwrite all, 2 ask; similar 0 skip all, 1 all new, 2 ask.
    int ReinsSetting = 0;
    int SimilarSetting = 0;
    // The answers remembered for the rest of the run; the run sets both to 0 before its first row.
    short ReinsDupChoice = 0;
    short SimilarDupChoice = 0;
    // Handed back by the choice box and the duplicate view.
    qint32 ReinsBukkenNo = 0;
    qint32 BukkenBunrui = 0;
    // The stored property an overwrite outcome replaces; -1 otherwise.
    qint32 OverwriteTarget = -1;
    // The railway match of the row in hand, for the duplicate view.
    RailMatch MatchedLine;
    RailMatch MatchedStation;
    // The choice box; not owned.
    cMsgBocEx *Box = nullptr;
    // Called just before and after each choice box: the run commits its rows so no lock is held while it is up.
    std::function<void()> BeforeBox;
    std::function<void()> AfterBox;

    short CheckReinsDuplicate(int row, const QString &reinsNo);
    // While the caller holds the write lock without a break (scope: one number per unbroken hold, -1 for none),
    // no other computer can change the rules, so each kind's rule is read once; a new scope reads them again.
    void SetRuleScope(qint64 scope);

    // 重複項目 of the REINS rule of a kind; "" when none.
    QString ReadReinsDuplicateItems(int kind) const;
    // The conditions of a row under a rule's items, in item order. A target that is no column of the property
    // list raises 3265 before any query runs.
    QList<Condition> BuildSimilarCondition(int row, const QString &items) const;
    // The kind code of the row's 種別 cell (0 for any other word).
    short GetRowKindCode(int row) const;
    QString FindRailByReinsCode(int row, const QString &item) const;
    QString FindRailByName(int row, const QString &item) const;
    static QString ReplaceLongVowelMarks(const QString &text);
    static QString RemoveZenkakuSpaces(const QString &text);
    // The similar query: the property list of the kind under the conditions, as SQL with its values.
    QString SimilarSql(const QList<Condition> &conditions, QVariantList &params) const;

    void SetReinsBukkenNo(qint32 no) override { ReinsBukkenNo = no; }
    void SetBukkenBunrui(qint32 bunrui) override { BukkenBunrui = bunrui; }

private:
    short similarCheck(int row, int kind, const QString &items);
    int ask(int row, const QString &prompt, const QString &title, const QString &candidates, bool similar);
    QString label() const;
    QString ruleItems(int kind);

    cDatabase m_db;
    const cReinsList &m_list;
    // The stored properties by the rule's key values.
    cDupCandidates m_candidates;
    // The last similar-rule query's text and what it was made of.
    mutable QString m_sql, m_sqlShape, m_sqlLst0;
    qint64 m_ruleScope = -1;
    QHash<int, QString> m_rules;
};
