#pragma once
#include "data/cDatabase.h"
#include "import/cDupCandidates.h"
#include "import/cMsgBocEx.h"
#include "import/cReinsRailway.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>

class cReinsList;

// The CSV import's duplicate rules (重複処理マスタ, use 1): the property kinds 0 to 4, and brokers. The import
// window loads them; the rule editor keeps them current.
extern QStringList gCsvDupRules;
extern QString gCsvGyosyaDupRule;

// The duplicate check of one CSV row: stored properties of the row's kind, or stored brokers, alike under the
// rule, decided by the standing choice (ComJyufuku) or the user's answer in the choice box.
class cCsvDuplicate : public IDupHandBack
{
public:
    // Outcomes: 1 skip, 2 overwrite, 3 new, 4 stop the run, 5 the row cannot be compared.
    enum : short { Skip = 1, Overwrite = 2, New = 3, Stop = 4, Failed = 5 };

    // One condition: a whitelisted column, its comparison and the bound value.
    struct Condition
    {
        enum Kind { Text, Number, YesNo };
        QString column;
        Kind kind = Text;
        QVariant value;
    };

    cCsvDuplicate(const cDatabase &db, cReinsList &list);

    short CsvDataKind = 0;
    // The property list query ("lst0").
    QString Lst0;
    // ComJyufuku: 0 skip all, 1 overwrite all, 2 all new, 3 ask; the "all" answers change it.
    int Setting = 0;
    // Handed back by the choice box and the duplicate view.
    qint32 BukkenNo = -1;
    qint32 BukkenBunrui = 0;
    int BunruiSwitch = 0;
    // The stored property or broker an overwrite replaces.
    qint32 Target = -1;
    // The railway match of the row's first access, for the duplicate view.
    RailMatch MatchedLine, MatchedStation;
    cMsgBocEx *Box = nullptr;
    // What the choice box hands its answers back to; this check when none is set.
    IDupHandBack *BoxOwner = nullptr;
    // Just before and after each choice box (the run commits, hides its progress window).
    std::function<void()> BeforeBox, AfterBox;

    short CheckCsvDuplicate(int row);
    // The conditions of a row under a rule, in item order. Every item must be a column of the type source (1 the
    // property list, 3 業者マスタ): one that is none raises 3265 before any query. offending is the list column of
    // the last value that does not fit its column's type.
    QList<Condition> BuildCsvCondition(int row, const QString &items, int &offending, int typeSource) const;
    // The candidate query of a property row of the kind or of a broker row, as SQL with its values.
    QString CandidateSql(const QList<Condition> &conditions, int kind, QVariantList &params) const;

    void SetReinsBukkenNo(qint32) override {}
    void SetBukkenBunrui(qint32 bunrui) override { BukkenBunrui = bunrui; }
    void SetCsvBukkenNo(qint32 no) override { BukkenNo = no; }
    void SetBunruiSwitch(int on) override { BunruiSwitch = on; }

private:
    short check(int row, int &offending);
    short decide(int row, const QList<qint32> &candidates, bool broker);

    cDatabase m_db;
    cReinsList &m_list;
    // The stored records by the rule's key values, made at the first query.
    std::unique_ptr<cDupCandidates> m_candidates;
    // The last candidate query's text and what it was made of: every row of a rule asks the same one.
    mutable QString m_sql, m_sqlLst0;
    mutable QStringList m_sqlColumns;
    mutable short m_sqlKind = -1;
};
