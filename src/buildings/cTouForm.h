#pragma once
#include "data/BuildingAggregates.h"

#include <QHash>
#include <QString>
#include <QVariant>
#include <array>
#include <functional>

// The building record as the window shows it, without widgets: the box texts and Tags by control name
// ("txtTrain(0)"), the item combo's text, the kind combo's position, the modes and the photo flags.
struct cTouForm
{
    QHash<QString, QString> texts;
    QHash<QString, QString> tags;
    QString syumoku;                              // cmbSyumoku
    int kindCombo = 0;                            // cmbSyubetu's list position
    QString saitaCount = QStringLiteral("(0戸)"); // lblSaitaCount

    int mSyubetu = 0;
    bool mSyubetuChange = false;
    bool mFromTou = false;
    int mInputMode = 0;
    int mCurrentMode = 0;
    bool mNoRecordShown = true;
    bool mFocusBukkenNoOnLoad = false;
    std::array<bool, 5> mPhotoKokaiRecord{};
    std::array<bool, 5> mPhotoKokai{};

    QString Text(const QString &control) const { return texts.value(control); }
    void SetText(const QString &control, const QString &text) { texts.insert(control, text); }
    QString Tag(const QString &control) const { return tags.value(control); }
    void SetTag(const QString &control, const QString &tag) { tags.insert(control, tag); }
};

// A row's column by name (raises 3265 for a column the row lacks).
using TouRow = std::function<QVariant(const QString &column)>;

namespace TouRecord {
// The boxes of the record from a 棟マスタ row (isTou) or a property row of B_物件 form, by the window's kind.
void ShowTouRecord(cTouForm &form, const TouRow &row, bool isTou);
// The member figures into their boxes (those of the window's kind).
void ShowTouSummary(cTouForm &form, const TouSummary &figures);
// Every text box and Tag emptied, the item combo too; the kind combo stays.
void ClearTouFields(cTouForm &form);

// Display forms of the column table.
QString TrimmedText(const QVariant &v);
QString DisplayTag(const QVariant &v);   // stored number + 1 ("1" for no value)
QString MinutesText(const QVariant &v);  // "" for no value, else the number
QString NonZeroText(const QVariant &v);  // "" for 0
QString PositiveText(const QVariant &v); // "" unless above 0
// 和暦築年月 into year and month: both empty unless the trimmed text is longer than five characters.
void SplitBuiltDate(const QVariant &v, QString &year, QString &month);
} // namespace TouRecord
