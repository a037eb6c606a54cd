#include "ui/dMsgBoxEx.h"

#include "core/Prompt.h"

namespace dMsgBoxEx {

namespace {
int iconStyle(int icon)
{
    switch (icon) {
    case 2:
        return Mb::Critical;
    case 3:
        return Mb::Question;
    case 4:
        return Mb::Exclamation;
    case 5:
        return Mb::Information;
    default:
        return 0;
    }
}
} // namespace

int ShowBox(const QString &prompt, int buttons, int icon, const QString &title, int defaultButton,
            const QStringList &captions, const QString &, short, bool)
{
    if (captions.isEmpty())
        return Prompt::MsgBox(prompt, (buttons & 7) | iconStyle(icon) | ((defaultButton & 3) << 8), title);

    // Buttons left without a caption are hidden, so the box has one button per caption from the front.
    int shown = 0;
    while (shown < captions.size() && shown <= buttons && !captions.at(shown).isEmpty())
        ++shown;
    shown = qBound(1, shown, 3);
    const int set = shown == 1 ? Mb::OKOnly : shown == 2 ? Mb::YesNo : Mb::YesNoCancel;
    const int def = qBound(0, defaultButton, shown - 1);
    const int style = set | iconStyle(icon) | (def << 8);
    const int answer = Prompt::MsgBox(prompt, style, title);
    for (int i = 0; i < shown; ++i)
        if (Mb::ResultOfButton(style, i) == answer)
            return i;
    return def;
}

} // namespace dMsgBoxEx
