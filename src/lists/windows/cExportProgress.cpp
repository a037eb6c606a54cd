#include "lists/windows/cExportProgress.h"

#include "core/Prompt.h"
#include "core/TvError.h"

#include <QCoreApplication>

cExportProgress::cExportProgress(QWidget *owner, const QString &message, int maximum)
    : m_owner(owner), m_dialog(message, QString(), 0, maximum, owner)
{
    m_dialog.setWindowTitle(QStringLiteral("CSVデータ作成"));
    m_dialog.setCancelButton(nullptr);
    m_dialog.setMinimumDuration(0);
    m_owner->setEnabled(false);
    m_shown.start();
}

cExportProgress::~cExportProgress()
{
    m_owner->setEnabled(true);
}

void cExportProgress::Show(long value, long maximum)
{
    if (m_shown.elapsed() < 50)
        return;
    if (maximum >= 0)
        m_dialog.setMaximum(int(maximum));
    m_dialog.setValue(int(qMin<long>(value, m_dialog.maximum())));
    QCoreApplication::processEvents();
    m_shown.restart();
}

void CsvWriteFailed(const TvError &e)
{
    Prompt::MsgBox(
        QStringLiteral("Csv出力中に予期せぬエラーが発生しました。\r\nErrNumber：%1\r\nErrDescription：%2\r\n")
            .arg(e.Number())
            .arg(e.Description()),
        Mb::Critical, QStringLiteral("Csv出力エラー"));
}

QString ErrNoText(const TvError &e)
{
    return QStringLiteral("ErrNo：%1\r\nErrDescription：%2").arg(e.Number()).arg(e.Description());
}
