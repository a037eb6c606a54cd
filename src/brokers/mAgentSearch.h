#pragma once
#include "brokers/mAgentQuery.h"
#include "data/mQuery.h"

#include <QString>

// The broker search's conditions: their checks and the list statement they make, every value bound.
namespace mAgentSearch {

struct DateParts
{
    QString yy, mm, dd;
};

struct Conditions
{
    QString noFrom, noTo, name, tel, yubin, address, rankFrom, rankTo, memo;
    DateParts mailFrom, mailTo, faxFrom, faxTo;
};

// The message of the first incomplete or impossible date end ("メール送信日の月を入力してください。",
// "FAX作成日が間違っています。"); "" when every end is empty or a valid date.
QString CheckDateConditions(const Conditions &c);

// The broker list of kind 1 (元付), 2 (客付) or 3 (オーナー) narrowed by the filled conditions. Texts match as
// patterns where * ? # keep their wildcard meaning; dates compare as yyyy/mm/dd.
mAgentQuery::BoundSql BuildSearchSQL(int kind, const Conditions &c);

// The list statement with its values as list printing and data maintenance keep it.
ListQuery SelectQueryOf(const mAgentQuery::BoundSql &sql, const QString &order, const QString &items);
mAgentQuery::BoundSql StatementOf(const ListQuery &query);

// A result column's key: the header text, but 業者メモ is keyed メモ and FAX送信日 Fax送信日, as the broker list keys
// them, so both lists share one stored layout.
QString ResultColumnKey(const QString &header);
// The home columns, shown for owners (kind 3) alone.
bool IsHomeColumn(const QString &key);

} // namespace mAgentSearch

// The broker list of list printing and data maintenance: the search reads it when one of them opens it and
// writes it when it hands its result back.
extern ListQuery gGyosyaSelectQuery;
