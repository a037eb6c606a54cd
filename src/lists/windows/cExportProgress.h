#pragma once
#include <QElapsedTimer>
#include <QProgressDialog>
#include <QString>

class TvError;

// The progress window of the list window's exports, which disables the window while it is shown. The bar and
// pending events are taken a few times a second, not once per record: a long list would spend most of its time
// drawing the bar.
class cExportProgress
{
public:
    cExportProgress(QWidget *owner, const QString &message, int maximum);
    ~cExportProgress();
    cExportProgress(const cExportProgress &) = delete;
    cExportProgress &operator=(const cExportProgress &) = delete;
    void Show(long value, long maximum = -1);

private:
    QWidget *m_owner;
    QProgressDialog m_dialog;
    QElapsedTimer m_shown;
};

// The message of a failed CSV write (title "Csv出力エラー").
void CsvWriteFailed(const TvError &e);
// The body of the export's and hand-offs' error message (title "エラー情報").
QString ErrNoText(const TvError &e);
