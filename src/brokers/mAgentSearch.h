#pragma once
#include "brokers/mAgentQuery.h"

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

} // namespace mAgentSearch
