#include "app/mSupportMail.h"

#include "core/AppContext.h"
#include "core/Prompt.h"
#include "core/SysFile.h"
#include "core/TvError.h"
#include "core/cPrivateProfile.h"
#include "data/MainDb.h"
#include "outside/cMailOutlook.h"

#include <QDir>

namespace {
QString gSupportAddress = QStringLiteral("support@corvane.example");
}

namespace mSupportMail {

QString SupportAddress()
{
    return gSupportAddress;
}

void SetSupportAddress(const QString &address)
{
    gSupportAddress = address;
}

QString Body(bool withOfficeLines)
{
    const QString stars(51, u'*');
    const QStringList lines{QStringLiteral("会社名、担当者名、電話番号、Emailアドレス"),
                            QStringLiteral("を入力の上、送信ボタンを押してください。"),
                            stars,
                            QStringLiteral("会社名：") + (withOfficeLines ? gCompanyName : QString()),
                            QStringLiteral("担当者名："),
                            QStringLiteral("電話番号：") + (withOfficeLines ? gCompanyTel : QString()),
                            QStringLiteral("Email：") + (withOfficeLines ? gCompanyEmail : QString()),
                            stars};
    return lines.join(QStringLiteral("\r\n"));
}

void SendDatabase(bool withOfficeLines, const std::function<void()> &reachMailControls)
{
    Err::Catch(
        [&] {
            cPrivateProfile ini;
            ini.SetFileName(gAppPath + QStringLiteral("B_system/") + gComputerName + QStringLiteral("B_SysEnv.ini"));
            ini.SetSectionName(QStringLiteral("Mailer"));
            ini.SetKeyName(QStringLiteral("OutlookMode"));
            ini.SetDefault(0);
            gOutlookMode = short(ini.GetInteger());
            if (gOutlookMode > 1)
                return;
            if (reachMailControls)
                reachMailControls();
            cMailOutlook mail;
            mail.AddToRecip(QString(), QString(), SupportAddress());
            mail.SetSubject(kSubject);
            mail.SetBody(Body(withOfficeLines));
            mail.AddAttachment(QString(), MainDb::MainDbPath());
            mail.SetOutlookType(gOutlookMode);
            mail.Send();
        },
        [](const TvError &e) {
            if (e.Number() != 0 && e.Number() != 32001)
                Prompt::MsgBox(QStringLiteral("メール送信エラー\nErrNo : ") + QString::number(e.Number()) + u' ' +
                                   e.Description(),
                               Mb::Critical, QStringLiteral("メール送信"));
        });
    // The mail program may have moved the working folder.
    QDir::setCurrent(gAppPath);
}

} // namespace mSupportMail
