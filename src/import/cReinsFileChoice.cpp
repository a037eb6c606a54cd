// The reading half's front door: the file button, drops onto the list, the reader of the area, the log button and
// the duplicate-rule button.
#include "core/AppContext.h"
#include "core/Clock.h"
#include "core/Cp932.h"
#include "core/Prompt.h"
#include "core/SysFile.h"
#include "core/TvError.h"
#include "data/mShellTv.h"
#include "import/IReinsView.h"
#include "import/cReinsReaders.h"

#include <QFileInfo>
#include <QMimeData>
#include <QSaveFile>
#include <QUrl>

namespace {

// Lets pbLog_Click fail after the bytes are written but before the commit, a point that is hard to
// reach otherwise. It stays set until it is cleared by another call.
bool gLogWriteFails = false;

constexpr quint32 kRed = 255;
// The answer of a chooser or box that the user cancelled.
constexpr long kCancelled = 32755;

} // namespace

void cReinsReaders::SetLogWriteFailsForTest(bool fails)
{
    gLogWriteFails = fails;
}

// Caption and pattern alternate, separated by bars. Areas below 3 are also offered *.re1 files.
QString cReinsReaders::FileChoiceFilter(short area)
{
    if (area < 3)
        return QStringLiteral(
            "すべてのファイル (*.*)|*.*|テキスト ファイル (*.txt; *.csv)|*.txt; *.csv|ビューワ ファイル "
            "(*.re1)|*.re1|");
    return QStringLiteral("csvファイル (*.csv)|*.csv|テキスト ファイル (*.txt)|*.txt|すべてのファイル (*.*)|*.*|");
}

// Areas 3 and 4 share a reader and pass the area along so it can tell them apart. An unknown area
// reads nothing and leaves the list with its columns only.
void cReinsReaders::runReader(const QString &path)
{
    switch (gReinsArea) {
    case 0:
    case 1:
        ReadEastReinsFile(path);
        break;
    case 2:
        ReadKinkiReinsFile(path);
        break;
    case 3:
    case 4:
        ReadFriendsWestReinsFile(path, gReinsArea);
        break;
    case 5:
        ReadNewReinsFile(path);
        break;
    default:
        break;
    }
}

// Colours the rows whose kind reads 不明 and sets their row data to 1, so the mark can be read
// without looking at colours. Row 0 and column 0 are left out.
void cReinsReaders::MarkUnknownKindRows()
{
    const int kindCol = m_list.ColIndex(QStringLiteral("種別"));
    if (kindCol < 0)
        return;
    for (int r = 1; r < m_list.Rows(); ++r) {
        if (m_list.TextMatrix(r, kindCol) != u"不明")
            continue;
        for (int c = 1; c < m_list.Cols(); ++c)
            m_list.SetCellBackColor(r, c, kRed);
        m_list.SetRowData(r, 1);
    }
}

// The order matters: the columns must exist before the reader fills them, and unknown kinds are
// marked after reading but before ShowList, so the view gets the colours too. Nothing is caught
// here; when a reader raises, the handlers of the two callers take the busy state off the view.
void cReinsReaders::LoadReinsFile(const QString &path)
{
    if (m_view)
        m_view->SetBusy(true);
    m_list.SetupReinsListColumns();
    runReader(path);
    MarkUnknownKindRows();
    if (m_view) {
        m_view->ShowList(m_list);
        m_view->LoadGridLayout(QStringLiteral("Reins") + QString::number(gReinsArea), QStringLiteral("RE"));
        m_view->FitColumns();
    }
    mShellTv::WaitSeconds(0.5f);
    if (m_view)
        m_view->SetBusy(false);
}

// The count is text, and empty means there is nothing to report. Both callers empty it before
// reading, so the count of an earlier file isn't shown again.
void cReinsReaders::addRentEntry()
{
    if (m_list.RentRowCount().isEmpty() || !m_view)
        return;
    m_view->AddResult(QStringLiteral("賃貸物件のデータが ") + m_list.RentRowCount() +
                      QStringLiteral("件 含まれていました。"));
    m_view->ScrollToLastResult();
}

void cReinsReaders::pbFileSel_Click(bool ctrlDown)
{
    // Runs only on an error or a cancel. The normal path resets the same flags itself, so a Ctrl
    // click affects one file and not the next.
    const auto restore = [this] {
        m_ignoreSaleStop = false;
        if (m_view)
            m_view->SetBusy(false);
        m_fileChoiceBusy = false;
    };
    Err::Catch(
        [&] {
            if (ctrlDown)
                m_ignoreSaleStop = true;
            m_list.SetRentRowCount(QString());
            if (m_view)
                m_view->ClearResults();
            m_fileChoiceBusy = true;
            const QString dir = m_reinsFolder.isEmpty() ? gAppPath + QStringLiteral("B_Reins/") : m_reinsFolder;
            const QString chosen = Prompt::Get()->ChooseOpenFile(QString(), dir, FileChoiceFilter(gReinsArea));
            // A cancel is raised like an error so that it leaves through the same handler, which
            // restores the state and shows no message.
            if (chosen.isEmpty())
                Err::Raise(kCancelled, {}, QStringLiteral("pbFileSel"));
            m_fileName = QFileInfo(chosen).fileName();
            // Keeps the closing slash: "C:/data/a.csv" gives "C:/data/", where the next chooser
            // opens. If the path had no slash the result would be empty, and the default folder
            // would be used again.
            m_reinsFolder = chosen.left(chosen.lastIndexOf(u'/') + 1);
            if (m_view)
                m_view->ShowFileName(m_fileName);
            mShellTv::WaitSeconds(0.1f);
            if (!m_fileName.isEmpty())
                LoadReinsFile(chosen);
            m_fileChoiceBusy = false;
            addRentEntry();
            m_ignoreSaleStop = false;
        },
        [&restore](const TvError &) { restore(); });
}

// Serves both the hover test and the drop itself. An effect of 0 refuses and 1 accepts; data
// without a local file leaves the effect as it came in. Only the first of several files counts.
void cReinsReaders::CheckDroppedFile(const QMimeData &data, int &effect, bool testOnly)
{
    const QList<QUrl> urls = data.urls();
    if (urls.isEmpty() || !urls.first().isLocalFile())
        return;
    const QFileInfo first(urls.first().toLocalFile());
    if (!first.isFile() || !first.fileName().contains(QStringLiteral(".csv"))) {
        effect = 0;
        return;
    }
    if (testOnly) {
        effect = 1;
        return;
    }
    ReadDroppedFile(first.filePath());
}

// Takes the same steps as the file button but leaves m_reinsFolder alone, so a drop doesn't move
// the folder the chooser opens in. Errors other than a cancel are shown, and the view is released
// in either case.
void cReinsReaders::ReadDroppedFile(const QString &path)
{
    Err::Catch(
        [&] {
            m_list.SetRentRowCount(QString());
            if (m_view)
                m_view->ClearResults();
            m_fileName = QFileInfo(path).fileName();
            if (m_view)
                m_view->ShowFileName(m_fileName);
            LoadReinsFile(path);
            addRentEntry();
        },
        [this](const TvError &e) {
            if (e.Number() != kCancelled)
                Prompt::MsgBox(QStringLiteral("ErrNumber：") + QString::number(e.Number()) +
                                   QStringLiteral("\r\nErrDescription：") + e.Description(),
                               Mb::Critical, QStringLiteral("添付ファイルドラッグ追加エラー"));
            if (m_view)
                m_view->SetBusy(false);
        });
}

void cReinsReaders::pbLog_Click()
{
    if (!m_view)
        return;
    const QStringList entries = m_view->Results();
    // Entry 0 is never written, so a list with one entry has nothing to save.
    if (entries.size() <= 1)
        return;
    const QString proposed = Clock::Now().toString(QStringLiteral("yyyyMMddHHmmss")) + QStringLiteral("Reinslog.txt");
    const QString path = Prompt::Get()->ChooseSaveFile(QStringLiteral("取込ログファイルを保存"),
                                                       gAppPath + QStringLiteral("B_Output/") + proposed,
                                                       QStringLiteral("テキストファイル（*.txt)|*.txt|"));
    if (path.isEmpty())
        return;
    Err::Catch(
        [&] {
            // The whole log is encoded before the file is opened, so an error in encoding happens
            // before anything is written.
            QByteArray bytes;
            for (qsizetype i = 1; i < entries.size(); ++i)
                bytes += Cp932::Encode(entries.at(i)) + QByteArrayLiteral("\r\n");
            // Written under a temporary name and renamed in, so a failed write leaves no partial log.
            QSaveFile file(path);
            // A short write counts as a failure too. cancelWriting drops the temporary file's
            // content, and the raise leads to the message below.
            if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
                file.cancelWriting();
                Err::Raise(75, Err::StandardDescription(75), QStringLiteral("pbLog"));
            }
            if (gLogWriteFails) {
                file.cancelWriting();
                Err::Raise(61, Err::StandardDescription(61), QStringLiteral("pbLog"));
            }
            if (!file.commit())
                Err::Raise(75, Err::StandardDescription(75), QStringLiteral("pbLog"));
        },
        [](const TvError &e) {
            Prompt::MsgBox(QStringLiteral("ErrNo:") + QString::number(e.Number()) +
                               QStringLiteral("\r\n ErrDescription : ") + e.Description(),
                           Mb::Critical, QStringLiteral("エラー情報"));
        });
}

// The window's mode, area and number are set first and SubLoad comes last. Without a window the
// button does nothing.
void cReinsReaders::pbSet_Click()
{
    if (!m_confirm)
        return;
    m_confirm->SetMode(0);
    m_confirm->SetReinsArea(gReinsArea);
    m_confirm->SetAppearMode(1);
    m_confirm->SetTavroNo(QString());
    m_confirm->SubLoad();
}
