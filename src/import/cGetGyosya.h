#pragma once
#include <QString>

class cDatabase;
class cReinsList;

// The broker matcher of the CSV import: the listing (元付) or client (客付) broker of a property row, found in
// 業者マスタ by the first non-empty of its telephone, name, fax, e-mail and mobile cells, or added there.
class cGetGyosya
{
public:
    // The list's column keys of each side's cells.
    QString GyosyaName, GyosyaTel, GyosyaFax, GyosyaEmail, GyosyaURL, GyosyaKeitai;
    QString KyakuGyosyaName, KyakuGyosyaTel, KyakuGyosyaFax, KyakuGyosyaEmail, KyakuGyosyaURL, KyakuGyosyaKeitai;

    // The 業者No for the side's 元付業者No or 客付業者No: the first broker found, else the one added (業者種別 1
    // for a listing broker, 2 for a client one); -1 when the row gives nothing to search by. New numbers are
    // 16-bit: beyond 32767 raises 6. Call it inside the caller's transaction.
    qint32 GetGyosya(const cDatabase &db, const cReinsList &list, int row, bool moto) const;
};
