#pragma once
#include "core/Prompt.h"
#include "import/IReinsView.h"

// The duplicate view until it is built: both import windows' uses of it say so.
class RepeatConfirmStandIn : public IRepeatConfirm
{
public:
    void SetMode(int) override {}
    void SetReinsArea(short) override {}
    void SetAppearMode(int) override {}
    void SetTavroNo(const QString &) override {}
    QString SubLoad() override
    {
        Prompt::MsgBox(QStringLiteral("未実装"), Mb::Information, QStringLiteral("重複処理設定"));
        return {};
    }
    static RepeatConfirmStandIn &Instance()
    {
        static RepeatConfirmStandIn standIn;
        return standIn;
    }
};
