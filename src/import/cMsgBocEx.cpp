/*
 * Turns a button set number into captions and hands the box function a filled request, with
 * callbacks that lead from the box back to the duplicate view and the importing window. ButtonSet
 * depends on its arguments alone; ShowWith puts its result into the request before the box is
 * called.
 */
#include "import/cMsgBocEx.h"

#include "import/IReinsView.h"

int cMsgBocEx::ButtonSet(int buttons, bool similar, short recordKind, QStringList &captions)
{
    const QString info = recordKind == 3   ? QStringLiteral("業者情報表示")
                         : recordKind == 2 ? QStringLiteral("顧客情報表示")
                                           : QStringLiteral("物件情報表示");
    const QString skip = QStringLiteral("読み飛ばし"), over = QStringLiteral("上書"), add = QStringLiteral("新規登録"),
                  skipAll = QStringLiteral("全て読み飛ばし"), overAll = QStringLiteral("全て上書"),
                  addAll = QStringLiteral("全て新規登録"), stop = QStringLiteral("中止");
    switch (buttons) {
    case 2:
        captions = {QStringLiteral("今すぐ確認"), QStringLiteral("後で確認")};
        return 2;
    case 4:
        // Empty entries hold a position of their own: here the stop answer is index 5 and the view
        // button index 6, the value returned below.
        captions = {skip, add, QString(), skipAll, addAll, stop, info};
        break;
    case 5:
        captions = similar ? QStringList{skip, over, add, skipAll, QString(), addAll, stop, info}
                           : QStringList{skip, over, QString(), skipAll, overAll, stop, info};
        break;
    case 6:
        captions = {skip, over, add, skipAll, overAll, addAll, QString(), stop, info};
        break;
    default:
        captions.clear();
        return 0;
    }
    return int(captions.size()) - 1;
}

int cMsgBocEx::ShowWith(const QString &prompt, int buttons, int icon, const QString &title, int defaultButton,
                        const QString &candidates, short recordKind, bool similar, IDupHandBack *owner)
{
    MsgBoxRequest r;
    r.prompt = prompt;
    r.buttons = ButtonSet(buttons, similar, recordKind, r.captions);
    r.icon = icon;
    r.title = title;
    r.defaultButton = defaultButton;
    r.candidates = candidates;
    r.appearMode = recordKind;
    // The lambda holds this and owner as plain pointers, so both must live as long as the box can
    // call it. Confirm is read again at each press, and its values are set before SubLoad runs.
    if (Confirm)
        r.info = [this, owner](int mode, const QString &numbers, short appearMode) {
            Confirm->SetMode(mode);
            Confirm->SetAppearMode(appearMode);
            Confirm->SetTavroNo(numbers);
            Confirm->SetOwner(owner);
            return Confirm->SubLoad();
        };
    if (owner) {
        r.reinsNumber = [owner](qint32 no) { owner->SetReinsBukkenNo(no); };
        r.csvNumber = [owner](qint32 no) { owner->SetCsvBukkenNo(no); };
    }
    return Box ? Box(r) : 0;
}
