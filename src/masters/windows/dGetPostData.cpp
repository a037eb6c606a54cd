/*
 * Loads a postal-code CSV file into a list, lets the user tick rows there and writes the ticked
 * ones to a postal table. Both the file choice and the keyword button go through ReadPostalFile,
 * which takes the path from the Tag property of txtFileName and the options from the controls.
 * Tick marks exist only as text in the 取込 column, which the mouse filter and AllCheck write and
 * the import reads. SetTable has to come before ShowDlg, since the import goes into m_table.
 * Reading and importing disable the window, because their progress callbacks process events.
 */
#include "masters/windows/dGetPostData.h"

#include "core/AppContext.h"
#include "core/Prompt.h"
#include "core/TvError.h"
#include "core/cWaitCursor.h"
#include "data/mShellTv.h"
#include "masters/mPostalData.h"
#include "masters/mPostalFile.h"
#include "ui/ButtonKeys.h"
#include "ui/UiCursors.h"
#include "ui/cGridView.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
// The tick state of a row is this exact text, leading space included: counting, toggling and
// importing compare whole cells with it, so a mark written any other way would not count as
// ticked.
const QString kOff = QStringLiteral(" □");
const QString kOn = QStringLiteral(" ■");
const QString kImportTitle = QStringLiteral("郵便番号取込");
constexpr qint64 kEventsMs = 30; // how long a long read or import goes between processing events

QPushButton *Button(QWidget *parent, const char *name, const QString &caption)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}
} // namespace

dGetPostData::dGetPostData(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("dGetPostData"));
    setWindowTitle(QStringLiteral("郵便番号取得"));
    // Kept above the other windows; only an X11 window manager honours it (Wayland has no such request).
    setWindowFlag(Qt::WindowStaysOnTopHint);

    pbGetPostData = Button(this, "pbGetPostData", QStringLiteral(" 郵便番号データ読込"));
    txtFileName = new QLineEdit(this);
    txtFileName->setObjectName(QStringLiteral("txtFileName"));
    txtFileName->setReadOnly(true);
    txtFileName->setAccessibleName(QStringLiteral("ファイル名"));

    frmKen = new QGroupBox(QStringLiteral("読込ｵﾌﾟｼｮﾝ"), this);
    frmKen->setObjectName(QStringLiteral("frmKen"));
    OpPost[0] = new QRadioButton(QStringLiteral("都道府県名を含める"), frmKen);
    OpPost[1] = new QRadioButton(QStringLiteral("都道府県名を含めない"), frmKen);
    auto *post = new QButtonGroup(this);
    for (int i = 0; i < 2; ++i) {
        OpPost[i]->setObjectName(QStringLiteral("OpPost(%1)").arg(i));
        post->addButton(OpPost[i], i);
    }
    OpPost[0]->setChecked(true);
    auto *lblSrch = new QLabel(QStringLiteral("キーワードで絞込み"), frmKen);
    lblSrch->setObjectName(QStringLiteral("lblSrch"));
    txKeyWord = new QLineEdit(frmKen);
    txKeyWord->setObjectName(QStringLiteral("txKeyWord"));
    txKeyWord->setAccessibleName(lblSrch->text());
    OpSelect[0] = new QRadioButton(QStringLiteral("OR"), frmKen);
    OpSelect[1] = new QRadioButton(QStringLiteral("AND"), frmKen);
    auto *select = new QButtonGroup(this);
    for (int i = 0; i < 2; ++i) {
        OpSelect[i]->setObjectName(QStringLiteral("OpSelect(%1)").arg(i));
        select->addButton(OpSelect[i], i);
    }
    OpSelect[1]->setChecked(true);
    pbYubinSrch = Button(frmKen, "pbYubinSrch", QStringLiteral("絞込み"));
    auto *ken = new QGridLayout(frmKen);
    ken->addWidget(OpPost[0], 0, 0);
    ken->addWidget(OpPost[1], 0, 1);
    ken->addWidget(lblSrch, 1, 0);
    ken->addWidget(txKeyWord, 1, 1, 1, 2);
    ken->addWidget(OpSelect[0], 2, 0);
    ken->addWidget(OpSelect[1], 2, 1);
    ken->addWidget(pbYubinSrch, 2, 2);

    AllCheck = Button(this, "AllCheck", QStringLiteral("全件取込"));
    AllCheck->setCheckable(true);
    lblSrchCnt = new QLabel(QStringLiteral("0件"), this);
    lblSrchCnt->setObjectName(QStringLiteral("lblSrchCnt"));
    pnlprogless = new QProgressBar(this);
    pnlprogless->setObjectName(QStringLiteral("pnlprogless"));
    pnlprogless->setRange(0, 100);
    pnlprogless->hide();
    pbAdd = Button(this, "pbAdd", QStringLiteral(" 取込"));
    pbClose = Button(this, "pbClose", QStringLiteral(" 閉じる"));

    VsPost = new cGridView(this);
    VsPost->setObjectName(QStringLiteral("VsPost"));
    VsPost->setAccessibleName(QStringLiteral("郵便番号データ"));
    VsPost->SetHeaderSort(false);
    VsPost->SetAlignMenu(false);
    VsPost->setSelectionMode(QAbstractItemView::SingleSelection);
    VsPost->setEditTriggers(QAbstractItemView::NoEditTriggers);
    VsPost->verticalHeader()->hide();
    VsPost->horizontalHeader()->setSectionsMovable(false);
    // Tab leaves the list for the next control instead of moving through its cells.
    VsPost->setTabKeyNavigation(false);
    // Alignment 4 centred, 1 left.
    const QList<cGridView::ColumnSpec> columns = {
        {u"No"_qs, u"No"_qs, 645, 4},
        {u"取込"_qs, u"取込"_qs, 690, 4},
        {u"郵便番号"_qs, u"郵便番号"_qs, 1005, 4},
        {u"住所"_qs, u"住所"_qs, 5850, 1},
        {u"都道府県"_qs, u"都道府県"_qs, 900, 1, true},
        {u"住所1"_qs, u"住所1"_qs, 900, 1, true},
    };
    // SetCols counts the leading column 0 as well, hence 1 + 6 = 7; the columns described here are
    // grid columns 1 to 6. SetRows also counts the header as row 0, so 1 means an empty list. The
    // last two columns keep the parts from which RewriteAddresses builds 住所 again.
    VsPost->SetCols(1 + int(columns.size()));
    VsPost->SetRows(1);
    VsPost->SetColumns(columns);
    VsPost->SetFrozenCols(1);
    VsPost->SetRowHeightMin(300);
    VsPost->setStyleSheet(QStringLiteral("QHeaderView::section { background: rgb(255, 224, 192); }"));
    VsPost->SetAlternateRowColor(QColor(192, 255, 255));
    VsPost->SetHeaderPointer(UiCursors::DownArrow());
    // An item view receives its mouse events on the viewport, so a filter on the list itself would
    // miss the presses and releases that eventFilter needs.
    VsPost->viewport()->installEventFilter(this);

    auto *file = new QHBoxLayout;
    file->addWidget(pbGetPostData);
    file->addWidget(txtFileName, 1);
    auto *commands = new QHBoxLayout;
    commands->addWidget(AllCheck);
    commands->addWidget(lblSrchCnt);
    commands->addWidget(pnlprogless, 1);
    commands->addStretch();
    commands->addWidget(pbAdd);
    commands->addWidget(pbClose);
    auto *lay = new QVBoxLayout(this);
    lay->addLayout(file);
    lay->addWidget(frmKen);
    lay->addWidget(VsPost, 1);
    lay->addLayout(commands);
    resize(720, 520);
    // The keys go down the window as it is laid out: the list comes between the options and the commands.
    QWidget::setTabOrder(pbYubinSrch, VsPost);
    QWidget::setTabOrder(VsPost, AllCheck);

    connect(pbGetPostData, &QPushButton::clicked, this, &dGetPostData::pbGetPostData_Click);
    connect(pbYubinSrch, &QPushButton::clicked, this, &dGetPostData::pbYubinSrch_Click);
    connect(AllCheck, &QPushButton::toggled, this, &dGetPostData::AllCheck_Toggled);
    // Enter on a focused button presses it.
    ButtonKeys::FocusOnly(this);
    connect(pbAdd, &QPushButton::clicked, this, &dGetPostData::pbAdd_Click);
    connect(pbClose, &QPushButton::clicked, this, &dGetPostData::pbClose_Click);
    // A change of option toggles two buttons, one off and one on; acting only on the one switched
    // on rewrites the list once.
    connect(post, &QButtonGroup::idToggled, this, [this](int, bool on) {
        if (on && isVisible())
            RewriteAddresses();
    });
}

dGetPostData::~dGetPostData() = default;

QString &dGetPostData::RememberedFolder()
{
    static QString folder;
    return folder;
}

void dGetPostData::SetTable(const QString &table)
{
    // Checked before it is stored: when the check raises an error, m_table keeps its earlier
    // value.
    mPostalData::CheckTable(table);
    m_table = table;
}

bool dGetPostData::ShowDlg()
{
    m_closedByButton = false;
    exec();
    return m_closedByButton;
}

// Clamps the value to the bar's 0 to 100 and processes events so the bar is repainted during long
// work. Pending clicks are delivered here too, which is why the callers disable the window first.
void dGetPostData::ShowProgress(int percent)
{
    pnlprogless->setValue(qBound(0, percent, 100));
    QApplication::processEvents();
}

void dGetPostData::pbGetPostData_Click()
{
    const QString start = RememberedFolder().isEmpty() ? gAppPath + QStringLiteral("B_Temp/") : RememberedFolder();
    const QString path = Prompt::Get()->ChooseOpenFile(QStringLiteral("郵便番号データ読込"), start,
                                                       QStringLiteral("ＣＳＶファイル (*.csv)|*.csv|"));
    if (path.isEmpty())
        return;
    QDir::setCurrent(gAppPath);
    mShellTv::WaitSeconds(0.2f);
    txtFileName->setText(QFileInfo(path).fileName());
    // The box shows only the file name; the full path travels in this property, and ReadPostalFile
    // and pbYubinSrch_Click look for it there.
    txtFileName->setProperty("Tag", path);
    // Keeps the final slash: /data/post/ken.csv gives /data/post/. A path without a slash gives -1
    // + 1 = 0 characters, so the folder is empty and the next choice starts in B_Temp again.
    RememberedFolder() = path.left(path.lastIndexOf(QLatin1Char('/')) + 1);
    const cWaitCursor wait;
    ReadPostalFile();
    mShellTv::WaitSeconds(0.5f);
}

// Narrowing reads the file again with the present options instead of filtering the rows in the
// list, so rows dropped by an earlier keyword can come back and all ticks start off.
void dGetPostData::pbYubinSrch_Click()
{
    if (txtFileName->property("Tag").toString().isEmpty())
        return;
    const cWaitCursor wait;
    ReadPostalFile();
}

void dGetPostData::ReadPostalFile()
{
    VsPost->SetRedraw(false);
    VsPost->SetRows(1);
    {
        // Without the blocker, setChecked(false) would emit toggled and run AllCheck_Toggled; the
        // caption is therefore set by hand here.
        const QSignalBlocker quiet(AllCheck);
        AllCheck->setChecked(false);
        AllCheck->setText(QStringLiteral("全件取込"));
    }
    // A widget disabled on its own stays disabled when its parent is enabled again, so finish has
    // to enable the list and the window separately.
    VsPost->setEnabled(false);
    setEnabled(false);
    mPostalFile::Options options;
    options.withPrefecture = OpPost[0]->isChecked();
    options.keywords = txKeyWord->text();
    options.all = OpSelect[1]->isChecked();
    pnlprogless->show();
    // Number of the next row, shared by the callbacks below. It starts at 1, so after 250 rows it
    // is 251 and the count shown is r - 1 = 250.
    int r = 1;
    const QString path = txtFileName->property("Tag").toString();
    // Rows reach the list in batches, each time the window catches up with its events (every few dozen
    // milliseconds rather than every line), so the national list reads in seconds and stays responsive.
    QList<QList<QVariant>> batch;
    QElapsedTimer sinceEvents;
    sinceEvents.start();
    auto flush = [&] {
        VsPost->AddRows(batch);
        batch.clear();
    };
    // Runs on success and on failure alike. Its flush brings in rows gathered since the last
    // progress call, so after an error the rows read so far stay in the list and are counted.
    auto finish = [&] {
        flush();
        pnlprogless->hide();
        lblSrchCnt->setText(QString::number(r - 1) + QStringLiteral("件"));
        VsPost->SetRowHeight(-1, 300);
        VsPost->SetRedraw(true);
        setEnabled(true);
        VsPost->setEnabled(true);
    };
    try {
        mPostalFile::Read(
            path, options,
            [&](const mPostalFile::Row &row) {
                batch.append({r, kOff, row.code, row.address, row.prefecture, row.address1});
                ++r;
            },
            [&](qint64 done, qint64 total) {
                // Calls that come within 30 ms are skipped, except the one where done reaches
                // total: it goes through so the bar ends at 100.
                if (sinceEvents.elapsed() < kEventsMs && done < total)
                    return;
                flush();
                // With 512 of 2048 done this gives 25; a total of 0 counts as 100, which avoids
                // dividing by zero.
                ShowProgress(total > 0 ? int(done * 100 / total) : 100);
                sinceEvents.restart();
            });
    } catch (const TvError &e) {
        finish();
        if (e.Number() == 53)
            Prompt::MsgBox(QStringLiteral("ErrNo：%1\nErrDescription：%2").arg(e.Number()).arg(e.Description()),
                           Mb::Critical, QStringLiteral("エラー情報"));
        else
            Prompt::MsgBox(QStringLiteral("郵便番号データの読込中にエラーが発生しました。\n\nErrNumber：%1\n"
                                          "ErrDescription：%2")
                               .arg(e.Number())
                               .arg(e.Description()),
                           Mb::Critical, QStringLiteral("読込エラー"));
        return;
    }
    finish();
}

// Builds 住所 anew from the prefecture and 住所1 kept in each row, so switching the option needs no
// second read and leaves the ticks alone. The import takes 住所 as it then stands, so the option
// also decides what is written to the table.
void dGetPostData::RewriteAddresses()
{
    const cWaitCursor wait;
    const bool with = OpPost[0]->isChecked();
    const int addr = VsPost->ColIndex(QStringLiteral("住所"));
    const int pref = VsPost->ColIndex(QStringLiteral("都道府県"));
    const int addr1 = VsPost->ColIndex(QStringLiteral("住所1"));
    for (int r = 1; r < VsPost->Rows(); ++r)
        VsPost->SetTextMatrix(
            r, addr, mPostalFile::JoinAddress(VsPost->TextMatrix(r, pref), VsPost->TextMatrix(r, addr1), with));
}

void dGetPostData::AllCheck_Toggled(bool down)
{
    AllCheck->setText(down ? QStringLiteral("全件解除") : QStringLiteral("全件取込"));
    if (VsPost->Rows() < 2)
        return;
    const cWaitCursor wait;
    const int tick = VsPost->ColIndex(QStringLiteral("取込"));
    for (int r = 1; r < VsPost->Rows(); ++r)
        VsPost->SetTextMatrix(r, tick, down ? kOn : kOff);
}

int dGetPostData::CountTicked() const
{
    const int tick = VsPost->ColIndex(QStringLiteral("取込"));
    int n = 0;
    for (int r = 1; r < VsPost->Rows(); ++r)
        n += VsPost->TextMatrix(r, tick) == kOn ? 1 : 0;
    return n;
}

// Flips each row of the dragged range on its own, so a mixed range stays mixed. The ends may come
// in either order: a drag from row 7 up to row 4 flips 4, 5, 6 and 7.
void dGetPostData::ToggleRows(int from, int to)
{
    const int tick = VsPost->ColIndex(QStringLiteral("取込"));
    for (int r = qMin(from, to); r <= qMax(from, to); ++r)
        VsPost->SetTextMatrix(r, tick, VsPost->TextMatrix(r, tick) == kOff ? kOn : kOff);
}

bool dGetPostData::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == VsPost->viewport() &&
        (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease)) {
        const auto *me = static_cast<QMouseEvent *>(event);
        const QModelIndex at = VsPost->indexAt(me->position().toPoint());
        // The model counts from 0 while the grid counts the header as row 0, hence the + 1; 0
        // stands for a point outside the cells.
        const int row = at.isValid() ? at.row() + 1 : 0;
        const int col = at.isValid() ? VsPost->horizontalHeader()->visualIndex(at.column()) + 1 : 0;
        const bool onData = row > 0 && col > 1;
        if (event->type() == QEvent::MouseButtonPress) {
            // Each press on the list sets this afresh; one outside the 取込 column stores 0, so the
            // release after it toggles nothing.
            m_pressedRow = (onData && col == VsPost->ColIndex(QStringLiteral("取込"))) ? row : 0;
        } else if (m_pressedRow > 0 && onData) {
            // The press made the tick column current, so the release may land on any data cell beside it.
            ToggleRows(m_pressedRow, row);
            m_pressedRow = 0;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void dGetPostData::pbAdd_Click()
{
    const int n = CountTicked();
    if (n == 0)
        return;
    if (Prompt::MsgBox(QString::number(n) + QStringLiteral("件の郵便番号データを取り込みます。\n\nよろしいですか？"),
                       Mb::OKCancel | Mb::Exclamation, kImportTitle) != Mb::OK)
        return;
    const int tick = VsPost->ColIndex(QStringLiteral("取込"));
    const int code = VsPost->ColIndex(QStringLiteral("郵便番号"));
    const int addr = VsPost->ColIndex(QStringLiteral("住所"));
    QList<mPostalData::Pair> pairs;
    for (int r = 1; r < VsPost->Rows(); ++r)
        if (VsPost->TextMatrix(r, tick) == kOn)
            pairs.append({VsPost->TextMatrix(r, code), VsPost->TextMatrix(r, addr)});
    cWaitCursor wait;
    pnlprogless->show();
    setEnabled(false);
    // Called before either message box, since the waiting pointer and the disabled window would
    // otherwise last while the message is up.
    auto restore = [this, &wait] {
        pnlprogless->hide();
        wait.Release();
        setEnabled(true);
    };
    try {
        QElapsedTimer sinceEvents;
        sinceEvents.start();
        mPostalFile::Import(m_table, pairs, [&](int k) {
            if (sinceEvents.elapsed() < kEventsMs && k < n)
                return;
            // qint64 because k * 100 passes the range of a 32-bit int above 21,474,836 rows; n is
            // at least 1 here, as zero ticked rows returned earlier. With k = 30 of n = 120 the
            // bar shows 25.
            ShowProgress(int(qint64(k) * 100 / n));
            sinceEvents.restart();
        });
    } catch (const TvError &e) {
        restore();
        Prompt::MsgBox(
            QStringLiteral("データ取込中に予期せぬエラーが発生しました。\nErrNumber：%1\nErrDescription：%2\n")
                .arg(e.Number())
                .arg(e.Description()),
            Mb::Critical, QStringLiteral("データ取込エラー"));
        return;
    }
    restore();
    Prompt::MsgBox(QString::number(n) + QStringLiteral("件の郵便番号データ取得が正常に終了しました。"), Mb::Information,
                   QStringLiteral("郵便番号取得完了"));
}

void dGetPostData::pbClose_Click()
{
    // ShowDlg returns this flag rather than the dialog result, whether or not any rows were
    // imported.
    m_closedByButton = true;
    done(QDialog::Accepted);
}
