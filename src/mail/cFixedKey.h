#pragma once
#include "data/cDatabase.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <array>
#include <memory>

class QTextDocument;
struct cSrchQuery;

// Fills the keys "[[ %<name>% ]]" of boilerplates and signatures: the 19 built-in keys (office data, customer
// data, today, property counts), the user keys of 固定キーマスタ and, with a property chosen, the columns of its
// record. Each window keeps its own engine; counts and search-key values are computed once per engine.
class cFixedKey
{
public:
    cFixedKey();
    ~cFixedKey();
    cFixedKey(const cFixedKey &) = delete;
    cFixedKey &operator=(const cFixedKey &) = delete;

    QString SelectBukkenNo() const { return m_selectBukkenNo; }
    void SetSelectBukkenNo(const QString &value) { m_selectBukkenNo = value; }
    qint32 TodayStyle() const { return m_todayStyle; }
    void SetTodayStyle(qint32 value) { m_todayStyle = value; }
    void SetSoftMode(bool value) { m_softMode = value; }
    void SetTableName(const QString &value) { m_tableName = value; }
    void SetCompany(const QString &value) { m_company = value; }
    void SetEmail(const QString &value) { m_email = value; }
    void SetTEL(const QString &value) { m_tel = value; }
    void SetFAX(const QString &value) { m_fax = value; }
    void SetAddress(const QString &value) { m_address = value; }
    void SetURL(const QString &value) { m_url = value; }
    void SetCustName(const QString &value) { m_custName = value; }
    void SetTanto(const QString &value) { m_tanto = value; }
    void SetCustOffice(const QString &value) { m_custOffice = value; }
    void SetCustSection(const QString &value) { m_custSection = value; }
    void SetCustPost(const QString &value) { m_custPost = value; }

    // Shows every key of the document in blue bold type as it is typed; the text, caret, selection and scroll
    // stay as they are. True when the text holds a key.
    bool HighlightFixedKey(QTextDocument *box);
    // True when a line of the text holds a key as the colouring finds them.
    static bool HoldsKey(const QString &text);
    // The key text of built-in key 0-18; "" for any other index.
    QString GetFixedKey(int index) const { return BuiltInKey(index); }
    static QString BuiltInKey(int index);
    // The text with its keys expanded. selector only says what the caller expands; with noTextKeys the text keys
    // stay. Shows nothing and never fails: what cannot be filled stays (or, for an empty value, goes).
    QString ReplaceKey(const QString &text, int selector, bool noTextKeys);
    // The number of properties a search finds (mFixedKeySearch::Count); 0 for an empty search. countColumn is
    // not used. Raises when the search cannot run.
    long GetBukkenSearchData(const cSrchQuery &search, const QString &countColumn);
    // The statement without its ORDER BY, trimmed.
    static QString FuncMentananceSQL(const QString &statement);
    // Today in style TodayStyle.
    QString GetTodayStyle() const;
    // Stores the style in B_SysDat<n>.ini [CustomFixedProperty] TodayStyle and keeps it.
    void SetDayStyle(qint32 style);
    // TodayStyle = the stored style.
    void ReadDayStyle();
    // ReplaceKey for a text about a building: its record keys come from 棟マスタ.
    QString ReplaceKeyTou(const QString &text, long touNo, int selector, bool noTextKeys);

    // The name of a key: the text without "[", "]" and "%", ASCII spaces trimmed.
    static QString KeyName(const QString &key);
    // [CustomFixedProperty] InHPUp as read at creation; no count uses it.
    qint32 InHPUp() const { return m_inHPUp; }

private:
    struct Guard;
    bool ScanKeys(const QString &text);
    QString Expand(const QString &text, bool building, long touNo, bool noTextKeys);
    QString BuiltInValue(int number);
    QString ResolveUserKey(const QString &key, bool noTextKeys);
    QString LookupUserKey(const QString &item, int mode);
    long EvaluateFormula(const QString &formula);
    long SearchKeyCount(long autoNo, const QString &definition, bool &ok);
    QString FillRecordKeys(const QString &text);
    static QString KindLetter(long kind);
    QString CountProperties(int number);
    QString FillBuildingKeys(const QString &text, long touNo);
    cDatabase &Db();

    cDatabase m_db;
    QStringList m_keys;
    QString m_selectBukkenNo;
    bool m_softMode = true;
    QString m_tableName;
    qint32 m_todayStyle = 0;
    qint32 m_inHPUp = 0;
    int m_newDays = 1;
    QString m_company, m_email, m_tel, m_fax, m_address, m_url;
    QString m_custName, m_tanto, m_custOffice, m_custSection, m_custPost;
    std::array<QString, 7> m_counts;
    QList<QPair<QString, QString>> m_searchValues;
    // The keys under resolution, shared with the inner engines of text keys, so a key met again inside its own
    // resolution stays.
    std::shared_ptr<QStringList> m_resolving;
    // Text-key values of the expansion under way, shared with the engines made for text keys.
    std::shared_ptr<QHash<QString, QString>> m_textValues;
};
