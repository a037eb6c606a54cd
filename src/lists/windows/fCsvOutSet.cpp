#include "lists/windows/fCsvOutSet.h"

#include "core/AppContext.h"
#include "core/Prompt.h"
#include "core/TvError.h"
#include "data/mLogData.h"
#include "lists/mCsvOutput.h"
#include "ui/ButtonKeys.h"
#include "ui/cComboDownKey.h"
#include "ui/cGridView.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString kCaption = QStringLiteral("CSV出力設定");

QString errorBody(const TvError &e, const char *number = "ErrNumber：")
{
    return QString::fromUtf8(number) + QString::number(e.Number()) + QStringLiteral("\r\nErrDescription：") +
           e.Description();
}
} // namespace

// Not a child of the caller: the caller is disabled while this window is open.
fCsvOutSet::fCsvOutSet(ICsvOutSetCaller *caller, QWidget *callerWindow)
    : QWidget(nullptr, Qt::Window), m_caller(caller), m_callerWindow(callerWindow)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("fCsvOutSet"));
    setWindowTitle(kCaption);
    setWindowModality(Qt::ApplicationModal);
    build();
    // Enter presses the focused button, as Space does.
    ButtonKeys::FocusOnly(this);
}

fCsvOutSet::~fCsvOutSet() = default;

void fCsvOutSet::build()
{
    auto *root = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    m_tableLabel = new QLabel(this);
    m_tableLabel->setObjectName(QStringLiteral("pnlTableName"));
    top->addWidget(m_tableLabel, 1);
    auto *change = new QPushButton(QStringLiteral("⇔"), this);
    change->setObjectName(QStringLiteral("pbChangeTable"));
    change->setAccessibleName(QStringLiteral("テーブル切替"));
    connect(change, &QPushButton::clicked, this, &fCsvOutSet::pbChangeTable_Click);
    top->addWidget(change);
    root->addLayout(top);

    m_path = new QLineEdit(this);
    m_path->setObjectName(QStringLiteral("txtFilePath"));
    m_path->setAccessibleName(QStringLiteral("設定ファイル"));
    m_path->setReadOnly(true);
    // The tool tip shows the whole path, which the box may cut.
    connect(m_path, &QLineEdit::textChanged, this, [this](const QString &t) { m_path->setToolTip(t); });
    root->addWidget(m_path);
    m_regulations = new QCheckBox(QStringLiteral("このファイルを既定ファイルに設定"), this);
    m_regulations->setObjectName(QStringLiteral("chkRegulations"));
    connect(m_regulations, &QCheckBox::toggled, this, &fCsvOutSet::chkRegulations_Changed);
    root->addWidget(m_regulations);

    auto *choice = new QHBoxLayout;
    auto *label = new QLabel(QStringLiteral("追加項目"), this);
    label->setObjectName(QStringLiteral("lblFields"));
    choice->addWidget(label);
    m_fields = new QComboBox(this);
    m_fields->setObjectName(QStringLiteral("cmbFields"));
    m_fields->setAccessibleName(QStringLiteral("追加項目"));
    m_fields->setMaxVisibleItems(16);
    cComboDownKey::Install(m_fields, cComboDownKey::Typing::Dropped);
    label->setBuddy(m_fields);
    choice->addWidget(m_fields, 1);
    root->addLayout(choice);

    auto *body = new QHBoxLayout;
    m_grid = new cGridView(this);
    m_grid->setObjectName(QStringLiteral("VsFields"));
    m_grid->setAccessibleName(QStringLiteral("出力項目"));
    m_grid->SetPickList(QAbstractItemView::ExtendedSelection);
    for (const char *key : {"No", "出力項目", "フィールドIndex"})
        m_grid->AddColumn(QString::fromUtf8(key), QString::fromUtf8(key));
    m_grid->SetColWidth(1, 585);
    m_grid->SetColAlignment(1, 4);
    m_grid->SetColWidth(2, 1590);
    m_grid->SetColAlignment(2, 1);
    m_grid->SetColWidth(3, 1290);
    m_grid->SetColHidden(3, true);
    body->addWidget(m_grid, 1);
    auto *buttons = new QVBoxLayout;
    auto addButton = [&](const char *name, const QString &caption, const QString &accessible, auto slot) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        if (!accessible.isEmpty())
            b->setAccessibleName(accessible);
        connect(b, &QPushButton::clicked, this, slot);
        buttons->addWidget(b);
        return b;
    };
    addButton("pbOpen", QStringLiteral("　呼出"), QString(), [this] { pbOpen_Click(); });
    addButton("pbSave", QStringLiteral("　保存"), QString(), [this] { pbSave_Click(); });
    addButton("pbAdd", QStringLiteral("　追加"), QString(), [this] { pbAdd_Click(); });
    addButton("pbDelete", QStringLiteral("　削除"), QString(), [this] { pbDelete_Click(); });
    addButton("pbUp", QStringLiteral("▲"), QStringLiteral("上へ"), [this] { MoveField(currentRow(), -1); });
    addButton("pbDown", QStringLiteral("▼"), QStringLiteral("下へ"), [this] { MoveField(currentRow(), 1); });
    addButton("pbClear", QStringLiteral(" クリア"), QString(), [this] { pbClear_Click(); });
    buttons->addStretch();
    m_count = new QLabel(this);
    m_count->setObjectName(QStringLiteral("pnlCount"));
    m_count->setAccessibleName(QStringLiteral("項目数"));
    buttons->addWidget(m_count);
    body->addLayout(buttons);
    root->addLayout(body, 1);
    auto *back = new QPushButton(QStringLiteral("　現在のファイルでCSV出力"), this);
    back->setObjectName(QStringLiteral("pbBack"));
    connect(back, &QPushButton::clicked, this, &fCsvOutSet::pbBack_Click);
    root->addWidget(back);
    resize(480, 560);
}

QString fCsvOutSet::iniPath() const
{
    return SysFolderPath + SysDatFilePath;
}

QString fCsvOutSet::outputFolder() const
{
    const QString folder = SysFolderPath + QStringLiteral("output/");
    QDir().mkpath(folder);
    return folder;
}

QString fCsvOutSet::withExtension(const QString &path) const
{
    const QString ext = mCsvOutput::SetFileExtension(m_table);
    return QFileInfo(path).suffix().isEmpty() ? path + u'.' + ext : path;
}

void fCsvOutSet::setFilePath(const QString &path)
{
    m_path->setText(path);
    m_path->setCursorPosition(int(path.size()));
}

void fCsvOutSet::Start()
{
    initialise();
    show();
    raise();
}

void fCsvOutSet::initialise()
{
    if (m_callerWindow)
        m_callerWindow->setEnabled(false);
    InitFieldList(true);
    if (!PreSetFileName.isEmpty()) {
        setFilePath(PreSetFileName);
        CheckRegulationsFile();
        LoadSetFile(PreSetFileName);
    } else {
        m_path->clear();
        {
            const QSignalBlocker block(m_regulations);
            m_regulations->setChecked(false);
        }
        InitFieldList(false);
    }
    SetButtonToolTips();
}

void fCsvOutSet::SetButtonToolTips()
{
    const std::pair<const char *, const char *> tips[] = {{"pbOpen", "設定ファイルを呼び出します。"},
                                                          {"pbSave", "出力設定を保存します。"},
                                                          {"pbAdd", "出力項目に追加します。"},
                                                          {"pbDelete", "選択出力項目を削除します。"},
                                                          {"pbClear", "出力設定をクリアします。"},
                                                          {"pbChangeTable", "クリックするとテーブルを切り替えます。"},
                                                          {"pbUp", "選択項目の出力順番を１つ前に移動します。"},
                                                          {"pbDown", "選択項目の出力順番を１つ後ろに移動します。"},
                                                          {"pbBack", "現在の設定でCSV出力を行います。"}};
    for (const auto &[name, tip] : tips)
        findChild<QPushButton *>(QString::fromLatin1(name))->setToolTip(QString::fromUtf8(tip));
}

void fCsvOutSet::InitFieldList(bool choiceList)
{
    if (ConfirmDiscardChanges())
        return;
    Err::Catch(
        [&] {
            const int number = mCsvOutput::TableNumber(TableName);
            if (number < 0)
                Err::Raise(3078, QStringLiteral("入力テーブルまたはクエリ '") + TableName +
                                     QStringLiteral("' が見つかりません。"));
            const QStringList names = mCsvOutput::FieldNames(number);
            m_tableLabel->setText(mCsvOutput::TableLabel(TableName));
            const QStringList hidden = mCsvOutput::HiddenFields(TableName);
            if (choiceList) {
                const QSignalBlocker block(m_fields);
                m_fields->clear();
                m_fields->addItem(QString(), -1);
            } else {
                m_rows.clear();
            }
            for (int j = 0; j < names.size(); ++j) {
                if (hidden.contains(names[j]))
                    continue;
                const QString caption = mCsvOutput::FieldCaption(names[j]);
                if (choiceList)
                    m_fields->addItem(caption, j);
                else
                    m_rows << Row{j, caption, j, false};
            }
            if (!choiceList)
                render(0);
            m_table = int(SelectTabels.split(u',').indexOf(TableName));
            m_changed = false;
        },
        [](const TvError &e) {
            Prompt::MsgBox(errorBody(e), Mb::Critical, QStringLiteral("指定テーブルクリアエラー"));
        });
}

void fCsvOutSet::LoadSetFile(const QString &path)
{
    m_rows.clear();
    Err::Catch(
        [&] {
            const QStringList names = mCsvOutput::FieldNames(qMax(0, mCsvOutput::TableNumber(TableName)));
            for (int n : mCsvOutput::ReadSetFile(path, 0, false)) {
                if (n < -1)
                    Err::Raise(9, QStringLiteral("インデックスが有効範囲にありません。"));
                Row r{n, QString(), n, false};
                if (n >= names.size()) {
                    r.caption = QStringLiteral("エラー");
                    r.error = true;
                } else if (n >= 0) {
                    r.caption = names[n];
                }
                m_rows << r;
            }
            m_changed = false;
        },
        [](const TvError &e) { Prompt::MsgBox(errorBody(e), Mb::Critical, QStringLiteral("出力設定読み込みエラー")); });
    // A failed load keeps the rows read so far.
    render(0);
}

void fCsvOutSet::render(int current)
{
    m_grid->SetRedraw(false);
    m_grid->SetRows(int(m_rows.size()) + 1);
    for (int i = 0; i < m_rows.size(); ++i) {
        const Row &r = m_rows[i];
        m_grid->SetTextMatrix(i + 1, 1, QString::number(i + 1));
        m_grid->SetTextMatrix(i + 1, 2, r.caption);
        m_grid->SetTextMatrix(i + 1, 3, QString::number(r.index));
        m_grid->SetCellForeColor(i + 1, 2, r.error ? QColor(255, 255, 0) : QColor());
        m_grid->SetCellBackColor(i + 1, 2, r.error ? QColor(255, 0, 0) : QColor());
    }
    m_grid->SetRedraw(true);
    if (current >= 1 && current <= m_rows.size())
        m_grid->SelectRow(current);
    m_count->setText(QString::number(m_rows.size()) + QStringLiteral("項目"));
}

int fCsvOutSet::currentRow() const
{
    const int r = m_grid->Row();
    return r >= 1 && r <= m_rows.size() ? r : 0;
}

QList<int> fCsvOutSet::selectedRows() const
{
    QList<int> rows;
    for (const QModelIndex &i : m_grid->selectionModel()->selectedRows())
        rows << i.row() + 1;
    std::sort(rows.begin(), rows.end());
    return rows;
}

QList<int> fCsvOutSet::Columns() const
{
    QList<int> out;
    for (const Row &r : m_rows)
        out << r.data;
    return out;
}

bool fCsvOutSet::ConfirmDiscardChanges()
{
    if (!m_changed)
        return false;
    return Prompt::MsgBox(QStringLiteral("このまま操作を続行すると、CSV出力設定変更の作業は中断されます。\r\n\r\n"
                                         "操作を中止する場合は「いいえ」をクリックし、\r\n"
                                         "『 保存 』ボタンで設定を保存してください。"),
                          Mb::YesNo | Mb::Exclamation | Mb::DefaultButton2,
                          QStringLiteral("CSV出力設定変更確認")) != Mb::Yes;
}

void fCsvOutSet::pbAdd_Click()
{
    Err::Catch(
        [&] {
            const int current = currentRow();
            const int p = m_rows.isEmpty() || current == 0 ? 1 : current;
            Row r;
            r.caption = m_fields->currentText();
            r.data = !r.caption.isEmpty() && m_fields->currentIndex() > 0 ? m_fields->currentData().toInt() : -1;
            r.index = r.data;
            m_rows.insert(p - 1, r);
            render(p);
            m_changed = true;
        },
        [](const TvError &e) { Prompt::MsgBox(errorBody(e), Mb::Critical, QStringLiteral("出力項目追加エラー")); });
}

void fCsvOutSet::pbDelete_Click()
{
    const QList<int> rows = selectedRows();
    if (rows.isEmpty() || currentRow() == 0) {
        Prompt::MsgBox(QStringLiteral("削除する項目を選択してください。"), Mb::Critical,
                       QStringLiteral("削除項目未選択"));
        return;
    }
    for (int r : rows) {
        if (m_rows[r - 1].caption == QStringLiteral("種別") &&
            Prompt::MsgBox(
                QStringLiteral("種別を削除するとCSV取込ができなくなります。\r\n\r\n削除してもよろしいですか？"),
                Mb::OKCancel | Mb::Exclamation | Mb::DefaultButton2, QStringLiteral("種別削除確認")) != Mb::OK)
            return;
    }
    for (auto it = rows.crbegin(); it != rows.crend(); ++it)
        m_rows.removeAt(*it - 1);
    // The rows that moved up into the removed places were never picked: only the row now at the lowest removed
    // place is selected, and it becomes the current row.
    m_grid->clearSelection();
    render(rows.first() <= m_rows.size() ? rows.first() : 0);
    m_changed = true;
}

void fCsvOutSet::MoveField(int row, int direction)
{
    if (row < 1 || row > m_rows.size()) {
        Prompt::MsgBox(QStringLiteral("移動させる項目を選択してください。"), Mb::Critical,
                       QStringLiteral("移動項目未選択"));
        return;
    }
    const int to = row + direction;
    if (to < 1 || to > m_rows.size()) {
        Prompt::MsgBox((direction < 0 ? QStringLiteral("最上位") : QStringLiteral("最下位")) + QStringLiteral("です。"),
                       Mb::Exclamation, QStringLiteral("範囲外"));
        return;
    }
    // The caption and the saved number change places; the hidden index stays with its row.
    Row &a = m_rows[row - 1];
    Row &b = m_rows[to - 1];
    std::swap(a.caption, b.caption);
    std::swap(a.data, b.data);
    std::swap(a.error, b.error);
    render(to);
    m_grid->ShowCell(to, 2);
}

void fCsvOutSet::pbClear_Click()
{
    InitFieldList(false);
}

void fCsvOutSet::pbOpen_Click()
{
    if (ConfirmDiscardChanges())
        return;
    const QString ext = mCsvOutput::SetFileExtension(m_table);
    const QString chosen =
        Prompt::Get()->ChooseOpenFile(QStringLiteral("出力設定ファイルを開く"), outputFolder(),
                                      ext + QStringLiteral("ファイル (*.") + ext + QStringLiteral(")|*.") + ext + u'|');
    if (chosen.isEmpty())
        return;
    Err::Catch(
        [&] {
            const QString path = withExtension(chosen);
            if (mCsvOutput::SetFileTable(path) != m_table) {
                Prompt::MsgBox(QStringLiteral("指定したファイルは") + mCsvOutput::TableLabel(TableName) +
                                   QStringLiteral("用ではありません"),
                               Mb::Critical, QStringLiteral("読込みエラー"));
                return;
            }
            {
                const QSignalBlocker block(m_regulations);
                m_regulations->setChecked(false);
            }
            setFilePath(path);
            CheckRegulationsFile();
            LoadSetFile(path);
        },
        [](const TvError &e) { Prompt::MsgBox(errorBody(e, "ErrNo："), Mb::Critical, QStringLiteral("エラー情報")); });
}

void fCsvOutSet::pbSave_Click()
{
    const QString ext = mCsvOutput::SetFileExtension(m_table);
    const QString current = m_path->text();
    const QString name = current.isEmpty() ? QString() : QFileInfo(current).completeBaseName();
    const QString chosen =
        Prompt::Get()->ChooseSaveFile(QStringLiteral("出力設定ファイルを保存"), outputFolder() + name,
                                      ext + QStringLiteral("ファイル (*.") + ext + QStringLiteral(")|*.") + ext + u'|');
    if (chosen.isEmpty())
        return;
    Err::Catch(
        [&] {
            const QString path = withExtension(chosen);
            setFilePath(path);
            if (!mCsvOutput::WriteSetFile(path, Columns(), m_table))
                Err::Raise(75, QStringLiteral("パス名が無効です。: ") + path);
            if (!PreSetFileName.isEmpty() && PreSetFileName != path) {
                const QSignalBlocker block(m_regulations);
                m_regulations->setChecked(false);
            } else if (PreSetFileName.isEmpty()) {
                // The table's first file becomes its default, also when the box was ticked already (for the
                // file shown before): a ticked box reports no change, so it is stored and confirmed here.
                if (m_regulations->isChecked())
                    chkRegulations_Changed(true);
                else
                    m_regulations->setChecked(true);
                PreSetFileName = path;
            }
            mLogData::WriteLog(gLoggingEnabled, QStringLiteral("設定保存"), QStringLiteral("ＣＳＶ出力設定"),
                               QFileInfo(path).fileName(), mCsvOutput::TableLabel(TableName));
            Prompt::MsgBox(QStringLiteral("出力設定ファイルを正常に保存しました。"), Mb::Information,
                           QStringLiteral("出力設定ファイル保存OK"));
            m_changed = false;
        },
        [](const TvError &e) { Prompt::MsgBox(errorBody(e), Mb::Critical, QStringLiteral("出力設定保存エラー")); });
}

void fCsvOutSet::chkRegulations_Changed(bool on)
{
    if (!on)
        return;
    const QString path = m_path->text();
    if (path.isEmpty()) {
        Prompt::MsgBox(QStringLiteral("既定ファイルが設定されていません。"), Mb::Exclamation,
                       QStringLiteral("既定ファイル無し"));
        const QSignalBlocker block(m_regulations);
        m_regulations->setChecked(false);
        return;
    }
    mCsvOutput::SetRegulationsFile(TableName, path, iniPath());
    if (!m_quiet)
        Prompt::MsgBox(mCsvOutput::TableLabel(TableName) + QStringLiteral("テーブルのＣＳＶ出力既定ファイルを『 ") +
                           QFileInfo(path).completeBaseName() + QStringLiteral(" 』 に設定しました。"),
                       Mb::Information, QStringLiteral("既定ファイル設定完了"));
}

void fCsvOutSet::CheckRegulationsFile()
{
    if (m_path->text() == mCsvOutput::RegulationsFile(TableName, iniPath())) {
        m_quiet = true;
        m_regulations->setChecked(true);
        m_quiet = false;
    } else {
        const QSignalBlocker block(m_regulations);
        m_regulations->setChecked(false);
    }
}

void fCsvOutSet::pbChangeTable_Click()
{
    if (ConfirmDiscardChanges())
        return;
    const QStringList tables = SelectTabels.split(u',');
    if (tables.isEmpty())
        return;
    const int next = (m_table + 1) % int(tables.size());
    TableName = tables[next];
    PreSetFileName = mCsvOutput::RegulationsFile(TableName, iniPath());
    m_changed = false;
    initialise();
    m_fields->setFocus();
}

void fCsvOutSet::pbBack_Click()
{
    const QString path = m_path->text();
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        Prompt::MsgBox(QStringLiteral("出力設定ファイルが設定されていません！"), Mb::Critical,
                       QStringLiteral("出力設定ファイル未選択"));
        return;
    }
    if (m_caller)
        m_caller->SetOutPutCSVFileName(path);
    m_byBack = true;
    close();
}

void fCsvOutSet::closeEvent(QCloseEvent *event)
{
    // Closed from the title bar: no file is handed back.
    if (!m_byBack && m_caller)
        m_caller->SetOutPutCSVFileName(QString());
    if (m_callerWindow)
        m_callerWindow->setEnabled(true);
    if (m_caller)
        m_caller->RefreshCSVSet(TableName);
    QWidget::closeEvent(event);
}
