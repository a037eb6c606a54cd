#pragma once
#include <QString>
#include <QStringList>

// The custom message box: a prompt with buttons captioned by the caller, answered through the prompt service.
namespace dMsgBoxEx {
// Icons: 1 none, 2 error, 3 question, 4 warning, 5 information; out of range is none.
// With captions: the box has as many buttons as captions (one to three here), the default index takes Enter, and
// the result is the pressed button's index from 0. Without captions: a plain box of the button set, whose answer
// code (Mb::Result) is returned. The property number, appearance mode and portal flag only change the box's look.
int ShowBox(const QString &prompt, int buttons, int icon, const QString &title, int defaultButton,
            const QStringList &captions, const QString &bukkenNo = {}, short appearMode = 1, bool hulvek = false);
} // namespace dMsgBoxEx
