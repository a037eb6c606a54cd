#pragma once
#include <QString>

// The ranges over a building's live members (通常 and 商談中) that the building window shows; each field is
// empty when there is nothing to show (an aggregate that is not above zero included).
struct TouSummary
{
    QString MaxKakaku, MinKakaku;     // 価格, with group separators
    QString MaxMadori, MinMadori;     // layout texts of the highest and lowest 間取番号
    QString MaxTochiMen, MinTochiMen; // 土地面積
    QString MaxTateMen, MinTateMen;   // 建物面積
    QString MaxKenpei1, MinKenpei1;   // 建ぺい率1
    QString MaxKenpei2, MinKenpei2;   // 建ぺい率2
    QString MaxYouseki1, MinYouseki1; // 容積率1
    QString MaxYouseki2, MinYouseki2; // 容積率2
    QString MaxBaruMen, MinBaruMen;   // バルコニ面積
    QString SaitaKakaku, SaitaCount;  // the most common price band (its lower bound) and its member count
};

namespace mShellTv {
// The summary of building touNo. A failure is shown, logged as a warning and gives twenty empty fields.
TouSummary GetTouSummary(qint32 touNo);
// gAppPath + "B_Html/" (published) or "B_Jpeg/" + "g/<slot>/<棟番号>p<slot>.jpg", whether the file exists or not.
QString GetTouImagePath(qint32 touNo, qint32 slot, bool published);
bool TouImageExists(qint32 touNo, qint32 slot, bool published);
// The file's last-modified time "yyyy/mm/dd hh:mm:ss", or "" for an empty path or a missing file.
QString GetFileUpdateTime(const QString &path);
} // namespace mShellTv
