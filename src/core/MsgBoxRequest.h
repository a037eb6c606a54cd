#pragma once
#include <QString>
#include <QStringList>
#include <functional>

// One showing of the choice box: the caller's texts, the answer captions (an empty one keeps a free place in the
// rows of three) and the hooks the box calls back.
struct MsgBoxRequest
{
    QString prompt;
    int buttons = 0; // -1 to -6 a standard set; 0 or more the highest button index of a captioned set
    int icon = 1;
    QString title;
    int defaultButton = 0;
    QStringList captions;
    QString candidates; // stored numbers joined by ","
    short appearMode = 1;
    bool hulvek = false;
    // The information button: opens the duplicate view on the candidates and answers the number it showed last
    // ("" when it showed none).
    std::function<QString(int mode, const QString &candidates, short appearMode)> info;
    // The hand-back when an answer is pressed: a REINS similar box's number, a CSV box's number.
    std::function<void(qint32)> reinsNumber;
    std::function<void(qint32)> csvNumber;
};
