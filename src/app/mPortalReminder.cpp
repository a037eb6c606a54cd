/*
 * Compares the newest upload date in the portal database with today's date and asks the user
 * whether the warning should go on. The on/off switch and the lead time come from one settings
 * section, and a refusal is written back there, so it also holds at later starts. The database is
 * opened only once the file and the switch have been tested.
 */
#include "app/mPortalReminder.h"

#include "core/AppContext.h"
#include "core/Clock.h"
#include "core/SysFile.h"
#include "core/TvError.h"
#include "core/cLogger.h"
#include "core/cPrivateProfile.h"
#include "data/mShellTv.h"
#include "data/mSiblingDb.h"
#include "ui/dMsgBoxEx.h"

#include <QFileInfo>

namespace mPortalReminder {

const QString kMessage =
    QStringLiteral("ハルヴェク.Portalに出力した物件の掲載期日が過ぎているか、掲載期日が迫っています。 \n"
                   "一覧表印刷画面より再度物件を出力し直してください。\n\n"
                   "掲載期限が迫っている場合、再度このメッセージを出力しますか？");

namespace {
const QString kSection = QStringLiteral("HulvekSet");

qint32 readInt(const QString &key, qint32 def)
{
    cPrivateProfile ini;
    ini.SetFileName(SysFile::SysDatFile());
    ini.SetSectionName(kSection);
    ini.SetKeyName(key);
    ini.SetDefault(def);
    return ini.GetInteger();
}

// Takes a date-time, a date or text. Text counts by its first ten characters, so a time after them
// is ignored; any other form gives an invalid date, which the caller treats as no upload.
QDate dateOf(const QVariant &v)
{
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    const QString text = v.toString().trimmed();
    return QDate::fromString(text.left(10), QStringLiteral("yyyy/MM/dd"));
}
} // namespace

bool IsPortalDeadlineNear()
{
    const QString path = mShellTv::PortalDatabasePath();
    if (!QFileInfo(path).isFile())
        return false;
    const qint32 disp = readInt(QStringLiteral("HulvekDispMsg"), 1);
    const qint32 interval = readInt(QStringLiteral("HulvekIntervalMsg"), 0);
    if (disp == 0)
        return false;
    bool near = false;
    cDatabase db;
    cRecordset rs;
    // A portal database whose upload table cannot be read gives no warning; the reason goes to the text log.
    Err::Catch(
        [&] {
            mShellTv::OpenPortalDatabase(path, db, {QStringLiteral("RECORD_TABLE")});
            rs = db.OpenRecordset(
                QStringLiteral("SELECT MAX(RECORD_DATE) AS UPLOAD_DATE FROM RECORD_TABLE WHERE SOFT_ID=2"));
            if (rs.Eof())
                return;
            // MAX over no matching rows still yields one row, holding null, so a missing upload is
            // caught here and not by Eof.
            const QVariant upload = rs.Value(QStringLiteral("UPLOAD_DATE"));
            if (upload.isNull())
                return;
            const QDate date = dateOf(upload);
            if (!date.isValid())
                return;
            // With an interval of 3 the warning begins 11 days after the upload. It has no upper
            // end, so a period already over is covered too.
            near = Clock::Today() >= date.addDays(14 - interval);
        },
        [&](const TvError &e) {
            cLogger::Program().WarnOut(QStringLiteral("IsPortalDeadlineNear"), e);
            near = false;
        });
    // The returns above leave only the lambda, so the objects are closed after them as well.
    mShellTv::CloseDaoObjects(&db, &rs);
    return near;
}

void CheckAtStart()
{
    const bool program = QFileInfo(mShellTv::PortalProgramPath()).isFile();
    const bool ready = mShellTv::IsHulvekPortalReady();
    if (!program || !ready || !IsPortalDeadlineNear())
        return;
    const int answer = dMsgBoxEx::ShowBox(kMessage, 6, 1, QStringLiteral("ハルヴェク.Portal"), 0,
                                          {QStringLiteral("はい"), QStringLiteral("いいえ")}, QString(), 1, true);
    // 1 is the second caption, counted from 0; the stored 0 is what IsPortalDeadlineNear reads as
    // switched off.
    if (answer == 1) {
        cPrivateProfile ini;
        ini.SetFileName(SysFile::SysDatFile());
        ini.SetSectionName(kSection);
        ini.SetKeyName(QStringLiteral("HulvekDispMsg"));
        ini.SetString(QStringLiteral("0"));
    }
}

} // namespace mPortalReminder
