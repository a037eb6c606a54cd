/*
 * Runs the CSV import window: it reads a file into a list, shows it in a grid where lines are
 * marked and cells corrected, and hands the list to a cCsvRun. m_list holds the data and the grid
 * is a copy of it, so each change of a mark, a text or a colour goes to both; list row r is model
 * row r - 1, because list row 0 holds the headings. During a run the window serves as the run's
 * view and receives its results, progress and state through the ICsvRunView methods at the end.
 * Settings, rules and database are loaded in opening() and put away once in closing().
 */
#include "import/windows/fCsvGet.h"

#include "core/AppContext.h"
#include "core/BgrColor.h"
#include "core/Clock.h"
#include "core/Cp932.h"
#include "core/Prompt.h"
#include "core/SysFile.h"
#include "core/TvError.h"
#include "core/Utf8Text.h"
#include "core/cPrivateProfile.h"
#include "core/cWaitCursor.h"
#include "data/cSQLStringX.h"
#include "data/mDupRules.h"
#include "data/mShellTv.h"
#include "import/IReinsView.h"
#include "import/cCsvDuplicate.h"
#include "import/windows/fRepeatConfirm.h"
#include "import/windows/mImportRunView.h"
#include "ui/ButtonKeys.h"
#include "ui/SysLibForms.h"
#include "ui/UiCursors.h"
#include "ui/cGridView.h"
#include "ui/dMsgBoxEx.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QSaveFile>
#include <QTabWidget>
#include <QTimer>

namespace {

// The marks are compared as whole texts, so the two leading blanks belong to the value.
const QString kChecked = QStringLiteral("  ■");
const QString kUnchecked = QStringLiteral("  □");
// Colours are written blue, green, red from the high byte down, so 0x0000FF is red; BgrColor()
// turns them into what the grid model takes.
constexpr quint32 kRed = 0x0000FF;
constexpr quint32 kWhite = 0xFFFFFF;

// The placement while the program runs; not saved.
struct Placement
{
    // Empty until a window has closed in its normal state; opening() then makes it 1000 by 700 at
    // the top left corner.
    QRect rect;
    Qt::WindowStates state;
} gPlacement;

using Utf8Text::S;

QString OutputFolder()
{
    return gAppPath + S("B_Output/");
}

} // namespace

// Keeps a single window: one that is already open gets the new callback and comes to the front,
// with its list untouched. The window deletes itself on closing, so a caller must not use the
// pointer after that.
fCsvGet *fCsvGet::Open(std::function<void()> backToOwner)
{
    if (fCsvGet *open = cSingleWindow<fCsvGet>::Existing()) {
        open->m_back = std::move(backToOwner);
        open->show();
        open->raise();
        return open;
    }
    auto *w = new fCsvGet(std::move(backToOwner));
    cSingleWindow<fCsvGet>::Adopt(w);
    w->opening();
    return w;
}

fCsvGet::fCsvGet(std::function<void()> backToOwner) : QWidget(nullptr, Qt::Window), m_back(std::move(backToOwner))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(S("fCsvGet"));
    setWindowTitle(S("CSV取込"));
    setMinimumSize(1000, 700);
    build();
    // Enter presses the focused button, as Space does.
    ButtonKeys::FocusOnly(this);
    SetRepeatConfirm(new fRepeatConfirm(this));
}

// Covers a window destroyed without a close event. After a normal close m_closing is already set
// and the settings are not written a second time.
fCsvGet::~fCsvGet()
{
    if (!m_closing)
        closing();
}

// The settings button uses m_confirm and a run uses the pointer inside m_box; both are set here so
// that they reach the same view. Nothing in this class deletes it explicitly.
void fCsvGet::SetRepeatConfirm(IRepeatConfirm *confirm)
{
    m_confirm = confirm;
    m_box.Confirm = confirm;
}

// The file depends on the selected number. opening() reads the last folder from it and closing()
// writes it back.
QString fCsvGet::settingsFile() const
{
    return gAppPath + S("B_system/B_SysDat") + AppContext::SelectNumber() + S(".ini");
}

// Creates the controls, connects them and sets the positions that do not depend on the window
// size. The tab pages, the result list and the buttons above that list get their final place in
// resizeEvent().
void fCsvGet::build()
{
    const auto button = [this](const char *name, const char *caption) {
        auto *b = new QPushButton(S(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };
    const auto label = [this](const char *name, const char *caption) {
        auto *l = new QLabel(S(caption), this);
        l->setObjectName(S(name));
        return l;
    };
    m_labCsv = label("LabCSV", "CSVファイル");
    m_txFileNm = new QLineEdit(this);
    m_txFileNm->setObjectName(S("TxFileNm"));
    m_txFileNm->setAccessibleName(S("CSVファイル名"));
    m_txFileNm->installEventFilter(this);
    m_pbFileSel = button("pbFileSel", "参照");
    m_labJyufuku = label("Lab重複", "重複処理");
    m_comJyufuku = new QComboBox(this);
    m_comJyufuku->setObjectName(S("ComJyufuku"));
    m_comJyufuku->addItems({S("全て読み飛ばし"), S("全て上書"), S("全て新規登録"), S("上書、新規登録確認をする")});
    m_pbSet = button("pbSet", "重複処理設定");
    m_txReinsCnt = label("TxReinsCnt", "0件");
    m_chkGet = button("ChkGet", "全件取込");
    m_chkGet->setCheckable(true);
    m_chkGet->setIcon(QIcon(S(":/import/ALL_ON.png")));
    m_pbDataGet = button("pbDataGet", "取込開始");
    m_pbAppearReport = button("pbAppearReport", "エラーレポート表示");
    m_pbAppearReport->hide();
    m_pbLog = button("pbLog", "ログ保存");
    m_pbLog->setToolTip(S("取込結果をテキストファイルに保存します。"));
    m_pbBack = button("pbBack", "閉じる");
    m_label1 = label("Label1", "オートサイズが完了しました。");
    m_label1->hide();
    m_timerLabel = new QTimer(this);
    m_timerLabel->setObjectName(S("TimerLabel"));
    m_timerLabel->setSingleShot(true);
    connect(m_timerLabel, &QTimer::timeout, this, [this] { m_label1->hide(); });

    m_ssat = new QTabWidget(this);
    m_ssat->setObjectName(S("ssat"));
    m_vsCsv = new cGridView();
    m_vsCsv->setObjectName(S("VsCsv"));
    m_vsCsv->setAccessibleName(S("取込データ"));
    // Sorting must stay off: marks, edits and colours find their line by position, and a reordered
    // grid would send them to the wrong line of m_list.
    m_vsCsv->SetHeaderSort(false);
    m_vsCsv->SetAlignMenu(false);
    m_vsCsv->SetHeaderPointer(UiCursors::DownArrow());
    m_vsCsv->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_vsCsv->verticalHeader()->hide();
    // Mouse presses on cells arrive at the viewport, not at the grid itself, so the filter has to
    // sit there.
    m_vsCsv->viewport()->installEventFilter(this);
    m_vsCsv->setProperty("tabKey", S("DATA_LIST"));
    m_vsErr = new cGridView();
    m_vsErr->setObjectName(S("VsErr"));
    m_vsErr->setAccessibleName(S("エラー情報"));
    m_vsErr->SetHeaderSort(false);
    m_vsErr->SetAlignMenu(false);
    m_vsErr->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_vsErr->verticalHeader()->hide();
    m_vsErr->setProperty("tabKey", S("ERR_INFO"));
    // Lays the headings, so the error page has its columns before the first run.
    layErrors({});
    m_ssat->addTab(m_vsCsv, S("取込データ"));
    m_ssat->addTab(m_vsErr, S("エラー情報"));
    // One shared field is laid over the cell being edited, as the grid's own editing is switched
    // off. Being a child of the viewport, it can take the cell's rectangle unchanged.
    m_edit = new QLineEdit(m_vsCsv->viewport());
    m_edit->setObjectName(S("VsCsvEdit"));
    m_edit->hide();
    connect(m_edit, &QLineEdit::editingFinished, this, [this] {
        if (m_editRow < 0)
            return;
        // The cell is copied and the members reset before the field is hidden, because hiding it
        // takes the focus away and can raise this signal again; the test for a negative row then
        // ends the second call.
        const int row = m_editRow, col = m_editCol;
        m_editRow = m_editCol = -1;
        m_edit->hide();
        VsCsv_AfterEdit(row, col, m_edit->text());
    });
    m_lvwKekka = new QListWidget(this);
    m_lvwKekka->setObjectName(S("LvwKekka"));
    m_lvwKekka->setAccessibleName(S("取込結果"));

    const int m = 8;
    m_labCsv->setGeometry(m, m + 4, 90, 20);
    m_txFileNm->setGeometry(m + 94, m, 300, 24);
    m_pbFileSel->setGeometry(m + 398, m, 70, 24);
    // The first row ends clear of 閉じる, which stands at the right edge of the narrowest window.
    m_labJyufuku->setGeometry(m + 480, m + 4, 60, 20);
    m_comJyufuku->setGeometry(m + 540, m, 200, 24);
    m_pbSet->setGeometry(m + 750, m, 110, 24);
    m_chkGet->setGeometry(m, m + 34, 110, 26);
    m_txReinsCnt->setGeometry(m + 120, m + 38, 100, 20);
    m_label1->setGeometry(m + 230, m + 38, 220, 20);
    m_ssat->move(m, m + 68);
    m_lvwKekka->setGeometry(0, m + 68, 320, 100);
    m_pbDataGet->resize(100, 26);
    m_pbAppearReport->resize(140, 26);
    m_pbLog->resize(100, 26);
    m_pbBack->resize(100, 26);

    connect(m_pbFileSel, &QPushButton::clicked, this, [this] { pbFileSel_Click(); });
    connect(m_pbSet, &QPushButton::clicked, this, [this] { pbSet_Click(); });
    connect(m_chkGet, &QPushButton::clicked, this, [this] { ChkGet_Click(); });
    connect(m_pbDataGet, &QPushButton::clicked, this, [this] { pbDataGet_Click(); });
    connect(m_pbAppearReport, &QPushButton::clicked, this, [this] { pbAppearReport_Click(); });
    connect(m_pbLog, &QPushButton::clicked, this, [this] { pbLog_Click(); });
    connect(m_pbBack, &QPushButton::clicked, this, [this] { pbBack_Click(); });
    connect(m_lvwKekka, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { LvwKekka_ItemClick(m_lvwKekka->row(item)); });
    // Model rows count from 0 and list rows from 1, hence the added 1; columns are the same in
    // both.
    connect(m_vsCsv, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex &i) { startEdit(i.row() + 1, i.column()); });
    connect(m_vsErr, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex &i) { VsErr_DblClick(i.row() + 1, i.column()); });

    // Tab leaves the lists for the next control, in the order of the window's controls; the lists' cells are walked
    // by the arrows.
    m_vsCsv->setTabKeyNavigation(false);
    m_vsErr->setTabKeyNavigation(false);
    const QList<QWidget *> order = {m_txFileNm,  m_pbFileSel, m_comJyufuku,     m_pbSet, m_ssat,  m_chkGet,
                                    m_pbDataGet, m_lvwKekka,  m_pbAppearReport, m_pbLog, m_pbBack};
    // setTabOrder() links two widgets at a time, so the chain is built pair by pair from the
    // front.
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

// Runs once for a new window, after Open() has registered it. The database must be open before the
// rules are read, and the rules go into program-wide variables rather than into the window.
void fCsvGet::opening()
{
    const QRect r = gPlacement.rect;
    // Negative positions are pulled to 0 and the size is held to at least 1000 by 700.
    SysLib::PlaceWindow(this, QRect(qMax(r.left(), 0), qMax(r.top(), 0), qMax(r.width(), 1000), qMax(r.height(), 700)));
    cPrivateProfile ini;
    ini.SetFileName(settingsFile());
    ini.SetSectionName(S("CsvGetFolder"));
    ini.SetKeyName(S("CsvGetFld"));
    ini.SetDefault(QString());
    m_lastFolder = ini.GetString();
    m_box.Box = [](const MsgBoxRequest &request) { return dMsgBoxEx::ShowBox(request); };
    mShellTv::OpenMainDatabase(m_db);
    m_comJyufuku->setCurrentIndex(0);
    m_reader.ClearCsvList();
    showList();
    const mDupRules::CsvRules rules = mDupRules::ReadCsvRules(m_db);
    // A row emptied (or Null) empties its rule; only a kind without a row keeps the rule it had.
    for (int k = 0; k < 5; ++k)
        if (rules.kinds[size_t(k)])
            gCsvDupRules[k] = *rules.kinds[size_t(k)];
    if (rules.broker)
        gCsvGyosyaDupRule = *rules.broker;
    // The normal rectangle is set above even for a maximized window, so restoring it has a size to
    // go back to.
    if (gPlacement.state.testFlag(Qt::WindowMaximized))
        showMaximized();
    else
        show();
    m_txFileNm->setFocus();
}

// Rebuilds the whole grid from m_list, so anything held only in the grid is lost. A list with one
// row has headings and no data.
void fCsvGet::showList()
{
    cGridModel *model = m_vsCsv->GridModel();
    model->Clear();
    m_vsCsv->SetCols(m_list.Cols() + 1);
    QList<cGridView::ColumnSpec> columns;
    for (int c = 0; c < m_list.Cols(); ++c)
        columns << cGridView::ColumnSpec{m_list.ColKey(c), m_list.TextMatrix(0, c), m_list.ColWidth(c)};
    m_vsCsv->SetColumns(columns);
    QList<QList<QVariant>> rows;
    rows.reserve(m_list.Rows());
    for (int r = 1; r < m_list.Rows(); ++r) {
        QList<QVariant> cells;
        cells.reserve(m_list.Cols());
        for (const QString &t : m_list.RowTexts(r))
            cells << t;
        rows << cells;
    }
    m_vsCsv->AddRows(rows);
    showColours();
    m_txReinsCnt->setText(m_list.CountText());
    // setChecked() does not emit clicked, so ChkGet_Click() does not run and the marks of the list
    // just shown stay as they are.
    m_chkGet->setChecked(false);
    m_chkGet->setText(S("全件取込"));
    m_chkGet->setIcon(QIcon(S(":/import/ALL_ON.png")));
}

// A negative colour means the cell has none of its own, and the grid's cell is then left alone.
// The signed 64-bit type leaves room for that beside every 32-bit colour.
void fCsvGet::showColours()
{
    cGridModel *model = m_vsCsv->GridModel();
    for (int r = 1; r < m_list.Rows(); ++r)
        for (int c = 0; c < m_list.Cols(); ++c)
            if (const qint64 colour = m_list.CellBackColor(r, c); colour >= 0)
                model->SetBackColor(r - 1, c, BgrColor(quint32(colour)));
}

// Reads a file and shows it. The grid is disabled and not redrawn while it is refilled, and both
// are undone before the notice, as is the wait cursor, so the user can work with the message and
// the list.
void fCsvGet::ReadFile(const QString &path, bool askAutoSize)
{
    cWaitCursor wait;
    m_vsCsv->setEnabled(false);
    m_vsCsv->SetRedraw(false);
    m_reader.ReadCsvFile(path, false);
    showList();
    m_vsCsv->SetRedraw(true);
    m_vsCsv->setEnabled(true);
    wait.Release();
    // Told with the list in view, so the user can find the lines it names.
    m_reader.ShowNotice();
    // With the headings alone there is nothing to size.
    if (!askAutoSize || m_list.Rows() <= 1)
        return;
    // Rows() includes the headings, so the question comes from 99 data lines on; a shorter list is
    // sized without asking.
    if (m_list.Rows() >= 100 &&
        Prompt::MsgBox(S("処理に時間がかかると思われますが、一覧のオートサイズを行いますか？\r\n\r\n"
                         "オートサイズを行わなくていい場合はキャンセルをクリックしてください。"),
                       Mb::OKCancel | Mb::Information, S("オートサイズ確認")) != Mb::OK)
        return;
    autoSize();
}

void fCsvGet::autoSize()
{
    m_label1->setText(S("オートサイズ中..."));
    m_label1->show();
    cWaitCursor wait;
    for (int c = 2; c <= m_vsCsv->Cols(); ++c)
        m_vsCsv->AutoSizeCol(c);
    wait.Release();
    m_label1->setText(S("オートサイズが完了しました。"));
    // The finished text stays for five seconds; sizing again within that time starts the count
    // anew.
    m_timerLabel->start(5000);
}

void fCsvGet::pbFileSel_Click()
{
    const QString start = m_lastFolder.isEmpty() ? OutputFolder() : m_lastFolder;
    const QString path = Prompt::Get()->ChooseOpenFile(
        QString(), start, S("ＣＳＶファイル (*.csv)|*.csv|テキストファイル (*.txt)|*.txt|すべてのファイル (*.*)|*.*|"));
    if (path.isEmpty())
        return;
    // For C:/data/list.csv the field shows list.csv and the folder becomes C:/data/ with its
    // closing slash. The next dialog starts in that folder, and closing() saves it.
    const qsizetype slash = path.lastIndexOf(u'/');
    m_txFileNm->setText(path.mid(slash + 1));
    m_lastFolder = path.left(slash + 1);
    if (!m_txFileNm->text().isEmpty())
        ReadFile(path, true);
}

// Reached through eventFilter() when Enter is pressed in the name field. Unlike the file dialog,
// this way never sizes the columns.
void fCsvGet::TxFileNm_Enter()
{
    if (m_txFileNm->text().isEmpty())
        return;
    // A bare name is looked for in B_Output/; a full path typed in is taken as it stands.
    const QString name = m_txFileNm->text();
    ReadFile(QDir::isAbsolutePath(name) ? name : OutputFolder() + name, false);
}

// Writes a mark to the list and to the grid together. The run is given m_list, so a mark set only
// in the grid would have no effect on it.
void fCsvGet::setMark(int row, const QString &mark)
{
    m_list.SetTextMatrix(row, 2, mark);
    m_vsCsv->GridModel()->SetCell(row - 1, 2, mark);
}

void fCsvGet::VsCsv_MouseDown(int row, int col)
{
    if (row < 1 || col == 0 || m_list.Rows() <= 1)
        return;
    // Remembers the line where a press in the mark column began; a press in a later or earlier
    // data column empties it, and the release is then ignored.
    m_listTag = col == 2 ? QString::number(row) : QString();
}

void fCsvGet::VsCsv_MouseUp(int row, int col)
{
    if (row < 1 || col != 2 || m_listTag.isEmpty())
        return;
    const int from = m_listTag.toInt();
    for (int r = qMin(from, row); r <= qMax(from, row) && r < m_list.Rows(); ++r)
        setMark(r, m_list.TextMatrix(r, 2) == kUnchecked ? kChecked : kUnchecked);
}

void fCsvGet::ChkGet_Click()
{
    // The click has already pressed the button, so with no data it has to be released again and
    // given its first caption and picture.
    if (m_list.Rows() <= 1) {
        m_chkGet->setChecked(false);
        m_chkGet->setText(S("全件取込"));
        m_chkGet->setIcon(QIcon(S(":/import/ALL_ON.png")));
        return;
    }
    // The button has changed state before clicked arrives, so this is the new state: pressed marks
    // every line and offers the release of all.
    const bool on = m_chkGet->isChecked();
    m_chkGet->setText(on ? S("全件解除") : S("全件取込"));
    m_chkGet->setIcon(QIcon(on ? S(":/import/ALL_OFF.png") : S(":/import/ALL_ON.png")));
    m_vsCsv->SetRedraw(false);
    for (int r = 1; r < m_list.Rows(); ++r)
        setMark(r, on ? kChecked : kUnchecked);
    m_vsCsv->SetRedraw(true);
    m_vsCsv->SetCurrentCell(1, 1);
}

// Opens the edit field over a cell. Column 0 cannot be edited, and column 2 holds the mark, which
// the mouse flips instead.
void fCsvGet::startEdit(int row, int col)
{
    if (row < 1 || col <= 0 || col == 2 || row >= m_list.Rows())
        return;
    const QRect cell = m_vsCsv->visualRect(m_vsCsv->GridModel()->index(row - 1, col));
    // The editingFinished handler learns from these two members which cell to store; -1 means no
    // edit is open.
    m_editRow = row;
    m_editCol = col;
    m_edit->setGeometry(cell);
    m_edit->setText(m_list.TextMatrix(row, col));
    m_edit->show();
    m_edit->setFocus();
}

void fCsvGet::VsCsv_AfterEdit(int row, int col, const QString &text)
{
    // The text goes to the list for the run and to the grid for the eye.
    m_list.SetTextMatrix(row, col, text);
    m_vsCsv->GridModel()->SetCell(row - 1, col, text);
    if (m_list.CellBackColor(row, col) != qint64(kRed))
        return;
    // The error mark gives way to the colour of the cell beside it.
    const qint64 beside = m_list.CellBackColor(row, col <= 1 ? col + 1 : col - 1);
    // The neighbour is the cell to the left, except that column 1 takes column 2: a red cell in
    // column 5 gets the colour of column 4. Without a colour there, the cell turns white.
    const quint32 colour = beside >= 0 ? quint32(beside) : kWhite;
    m_list.SetCellBackColor(row, col, colour);
    m_vsCsv->GridModel()->SetBackColor(row - 1, col, BgrColor(colour));
}

void fCsvGet::pbSet_Click()
{
    BukkenNo = -1;
    if (!m_confirm)
        return;
    // Everything the view depends on is set before SubLoad(), which is called last; its answer is
    // not used here.
    m_confirm->SetTavroNo(QString());
    m_confirm->SetMode(1);
    // Data kind 4 is the broker list, which the view shows in mode 3; every other kind is shown as
    // properties in mode 1.
    m_confirm->SetAppearMode(m_reader.CsvDataKind == 4 ? 3 : 1);
    m_confirm->SetOwner(this);
    m_confirm->SubLoad();
}

void fCsvGet::pbDataGet_Click()
{
    BunruiSwitch = 0;
    // The run lives only in this method and works on the window's own database and list, calling
    // back into the window as its view.
    cCsvRun run(m_db, m_list, *this);
    run.FileName = m_txFileNm->text();
    run.CsvDataKind = m_reader.CsvDataKind;
    run.Lst0 = cSQLStringX().SourceQuery(S("lst0"));
    run.Setting = m_comJyufuku->currentIndex();
    run.Box = &m_box;
    run.BoxOwner = this;
    run.Images = m_images;
    // Lets the three setters below reach the run while it is under way. It has to be cleared
    // before the method ends, or they would use a run that no longer exists.
    m_run = &run;
    run.pbDataGet_Click();
    m_run = nullptr;
    // The run may have changed the duplicate handling, so the box is set to what it ended with.
    m_comJyufuku->setCurrentIndex(run.Setting);
    // m_running is set by SetRunning(true). If it is still false, the run ended before it really
    // started, and the errors of an earlier run stay on view.
    if (!m_running)
        return;
    m_running = false;
    layErrors(run.ErrorRows);
    // Carries the cell colours held in m_list over to the grid after the run.
    showColours();
    m_pbAppearReport->setVisible(!run.ErrorRows.isEmpty());
}

// Rebuilds the error grid, headings included; an empty list leaves the headings alone. Each error
// brings three texts: line number, content and detail.
void fCsvGet::layErrors(const QList<QStringList> &errors)
{
    cGridModel *model = m_vsErr->GridModel();
    model->Clear();
    const struct
    {
        const char *key;
        int twips, align;
    } cols[] = {
        {"No", 405, 4}, {"エラー行数", 1065, 4}, {"エラー内容", 1200, 1}, {"エラー詳細", 2655, 1}, {"", 900, 9}};
    for (const auto &c : cols) {
        const int col = m_vsErr->AddColumn(S(c.key), S(c.key));
        m_vsErr->SetColWidth(col, c.twips);
        m_vsErr->SetColAlignment(col, c.align);
    }
    QList<QList<QVariant>> rows;
    for (qsizetype i = 0; i < errors.size(); ++i) {
        const QStringList &e = errors.at(i);
        // value() gives an empty text when an error has fewer than three parts, where at() would
        // fail. The first column numbers the errors from 1.
        rows << QList<QVariant>{QString::number(i + 1), e.value(0), e.value(1), e.value(2), QString()};
    }
    m_vsErr->AddRows(rows);
}

// Like the two setters after it, keeps the value in the window and passes it on to the duplicate
// check of the current run. Outside a run, or while the run has no such check, only the window's
// copy changes.
void fCsvGet::SetCsvBukkenNo(qint32 no)
{
    BukkenNo = no;
    if (cCsvDuplicate *dup = m_run ? m_run->Duplicate() : nullptr)
        dup->SetCsvBukkenNo(no);
}

void fCsvGet::SetBukkenBunrui(qint32 bunrui)
{
    BukkenBunrui = bunrui;
    if (cCsvDuplicate *dup = m_run ? m_run->Duplicate() : nullptr)
        dup->SetBukkenBunrui(bunrui);
}

void fCsvGet::SetBunruiSwitch(int on)
{
    BunruiSwitch = on;
    if (cCsvDuplicate *dup = m_run ? m_run->Duplicate() : nullptr)
        dup->SetBunruiSwitch(on);
}

// Switches to and fro: from the data page to the errors, and from the errors back.
void fCsvGet::pbAppearReport_Click()
{
    m_ssat->setCurrentIndex(m_ssat->currentIndex() == 0 ? 1 : 0);
}

void fCsvGet::LvwKekka_ItemClick(int index)
{
    if (m_lvwKekka->count() == 0 || index < 0)
        return;
    // The tag holds the number of the record a result line is about; lines without one do not
    // react to a click.
    const QString tag = m_lvwKekka->item(index)->data(Qt::UserRole).toString();
    if (tag.isEmpty())
        return;
    // Brokers are looked up by 業者No and properties by 物件番号. If the list lacks that column, column
    // 0 is searched.
    int col = m_list.ColIndex(m_reader.CsvDataKind == 4 ? S("業者No") : S("物件番号"));
    if (col < 0)
        col = 0;
    // The first line with that number is selected, so of several equal numbers only the topmost is
    // reached. The message below appears when none matches.
    for (int r = 1; r < m_list.Rows(); ++r) {
        if (m_list.TextMatrix(r, col) == tag) {
            m_vsCsv->SetCurrentCell(r, 1);
            m_vsCsv->ShowCell(r, 1);
            return;
        }
    }
    Prompt::MsgBox(S("左の表に一致するデータがありません。"), Mb::Critical, S("エラー情報"));
}

void fCsvGet::VsErr_DblClick(int row, int col)
{
    if (row <= 0 || col <= 0 || m_vsErr->GridModel()->rowCount() == 0)
        return;
    m_ssat->setCurrentIndex(0);
    // Column 1 of the error grid holds the line number, which is also the row in m_list: 7 selects
    // list row 7. A text that is no number reads as 0 and is turned away by the range test, after
    // the page has already changed.
    const int target = m_vsErr->GridModel()->data(m_vsErr->GridModel()->index(row - 1, 1)).toInt();
    if (target < 1 || target >= m_list.Rows())
        return;
    m_vsCsv->SetCurrentCell(target, 1);
    m_vsCsv->SetTopRow(target);
}

void fCsvGet::pbLog_Click()
{
    if (m_lvwKekka->count() == 0)
        return;
    const QString proposed = OutputFolder() + Clock::Now().toString(S("yyyyMMddHHmmss")) + S("CSVGet.txt");
    const QString path =
        Prompt::Get()->ChooseSaveFile(S("取込ログファイルを保存"), proposed, S("テキストファイル（*.txt)|*.txt|"));
    if (path.isEmpty())
        return;
    QByteArray bytes;
    // Starts at 1, so the first entry of the result list is not written. Each line is encoded in
    // code page 932 and ends with a carriage return and line feed.
    for (int i = 1; i < m_lvwKekka->count(); ++i)
        bytes += Cp932::Encode(m_lvwKekka->item(i)->text() + S("\r\n"));
    // Written beside the target and renamed into place, so a failure leaves an earlier file whole.
    QSaveFile file(path);
    // The tests run from left to right, so commit() is reached only after every byte was accepted;
    // a failure at any of the three steps gives the same message.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        Prompt::MsgBox(S("ErrNo:75\r\n ErrDescription : ") + file.errorString(), Mb::Critical, S("エラー情報"));
    }
}

void fCsvGet::pbBack_Click()
{
    close();
}

void fCsvGet::closeEvent(QCloseEvent *event)
{
    // The owner is called while the window still exists and its database is open. The window is
    // deleted only after the event has been accepted.
    if (m_back)
        m_back();
    closing();
    event->accept();
}

void fCsvGet::closing()
{
    // Set first, so that the destructor does not run this again.
    m_closing = true;
    cPrivateProfile ini;
    ini.SetFileName(settingsFile());
    ini.SetSectionName(S("CsvGetFolder"));
    ini.SetKeyName(S("CsvGetFld"));
    ini.SetString(m_lastFolder);
    // A maximized or minimized window does not overwrite the rectangle, so the last normal size is
    // kept for the next opening.
    if (!isMaximized() && !isMinimized())
        gPlacement.rect = SysLib::WindowPlace(this);
    // The minimized flag is dropped while the maximized one stays, so a window minimized from full
    // size opens maximized again.
    gPlacement.state = windowState() & ~Qt::WindowMinimized;
    m_db.Close();
}

// The order counts: the result list takes its height from the resized tab pages, and the buttons
// take their place from the moved list. At 1000 by 700 the pages become 652 by 604, and the list,
// 320 wide, starts at 660 with a height of 599.
void fCsvGet::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int m = 20;
    const int w = width(), h = height();
    m_ssat->resize(qMax(100, w - (m_ssat->x() + m_lvwKekka->width() + m)), qMax(100, h - (m_ssat->y() + m)));
    m_lvwKekka->setGeometry(w - (m_lvwKekka->width() + m), m_lvwKekka->y(), m_lvwKekka->width(),
                            qMax(50, m_ssat->height() - 5));
    m_pbBack->move(w - (m_pbBack->width() + m), 8);
    m_pbLog->move(m_pbBack->x() + m_pbBack->width() - m_pbLog->width(), 42);
    m_pbDataGet->move(m_lvwKekka->x(), 42);
    m_pbAppearReport->move(m_lvwKekka->x() + m_pbDataGet->width() + 6, 42);
}

bool fCsvGet::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_txFileNm && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            TxFileNm_Enter();
            // The key is consumed, so Enter in the name field does nothing beyond reading the
            // file.
            return true;
        }
        return false;
    }
    if (watched == m_vsCsv->viewport() &&
        (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease)) {
        auto *me = static_cast<QMouseEvent *>(event);
        const QModelIndex i = m_vsCsv->indexAt(me->position().toPoint());
        // Outside the cells the row is -1, which both mouse handlers ignore. The event itself is
        // passed on below, so the grid still selects the cell as usual.
        const int row = i.isValid() ? i.row() + 1 : -1;
        const int col = i.isValid() ? i.column() : -1;
        if (event->type() == QEvent::MouseButtonPress)
            VsCsv_MouseDown(row, col);
        else
            VsCsv_MouseUp(row, col);
    }
    return QWidget::eventFilter(watched, event);
}

// ---- ICsvRunView ----

void fCsvGet::SetRunning(bool on)
{
    // The wait cursor stays for the whole run; its messages set it aside while they are up.
    if (on) {
        // Not cleared when the run stops: pbDataGet_Click() needs it afterwards to tell that a run
        // took place, and resets it there.
        m_running = true;
        // A second start without a stop keeps the wait cursor already held, so one reset() is
        // enough to end it.
        if (!m_runWait)
            m_runWait.emplace();
        layErrors({});
    } else {
        m_runWait.reset();
    }
    m_vsCsv->setEnabled(!on);
}

void fCsvGet::ClearRunResults()
{
    m_lvwKekka->clear();
}

// LvwKekka_ItemClick() uses the tag to find the record's line in the data list.
void fCsvGet::AddRunResult(const QString &text, const QString &tag)
{
    mImportRunView::AddResult(*m_lvwKekka, text, tag);
}

void fCsvGet::SetRunResult(int index, const QString &text)
{
    mImportRunView::SetResult(*m_lvwKekka, index, text);
}

// Only this call names the window; the progress calls that follow pass no window, so the state of
// the display is kept by mImportRunView and not here.
void fCsvGet::OpenProgress(const QString &message, int maximum, const QString &caption)
{
    mImportRunView::OpenProgress(this, message, maximum, caption);
}

void fCsvGet::ShowProgress(int value)
{
    mImportRunView::ShowProgress(value);
}

// The run has to ask for this itself; the window only passes the answer on and does not stop the
// run.
bool fCsvGet::ProgressAborted() const
{
    return mImportRunView::ProgressAborted();
}

void fCsvGet::CloseProgress()
{
    mImportRunView::CloseProgress();
}

void fCsvGet::HideProgress()
{
    mImportRunView::HideProgress();
}
