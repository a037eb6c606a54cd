#pragma once
#include <QString>
#include <QtGlobal>

// The postal-code search window as SysLib::PostalCodeSearch calls it; the postal master implements it and
// registers it with SysLib::SetPostalSearch at start-up.
class IPostalSearch
{
public:
    virtual ~IPostalSearch() = default;
    // Shows the search modally on the table ("郵便番号" or "郵便番号_顧客") with the code or address given. After a
    // choice the two texts hold the chosen code and address and the result is 0; the window's close button gives
    // 1, its close box 0 with the texts as they were. left and top (twips) are the suggested place; customerTable
    // is -1 or 0.
    virtual qint32 PostSearch(QString &postalCode, QString &address, const QString &tableName, qint32 left, qint32 top,
                              qint16 callType, qint16 customerTable) = 0;
};
