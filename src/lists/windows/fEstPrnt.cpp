#include "lists/windows/fEstPrnt.h"

#include "brokers/mAgentSearch.h"
#include "core/AppContext.h"
#include "core/BgrColor.h"
#include "core/Clock.h"
#include "core/Prompt.h"
#include "core/SysFile.h"
#include "core/TvError.h"
#include "core/TvFile.h"
#include "core/VbCompat.h"
#include "core/WindowIds.h"
#include "core/cPrivateProfile.h"
#include "core/cRegistry.h"
#include "data/MasterTables.h"
#include "data/cImageObject.h"
#include "data/cPagedQuery.h"
#include "data/mLogData.h"
#include "data/mShellTv.h"
#include "data/mSiblingDb.h"
#include "lists/cListPatterns.h"
#include "lists/cOwnerCsv.h"
#include "lists/mCsvOutput.h"
#include "lists/mHandOff.h"
#include "lists/mListQueries.h"
#include "lists/windows/cEstPrntHandOffs.h"
#include "lists/windows/cEstPrntPanes.h"
#include "lists/windows/cExportProgress.h"
#include "ui/ButtonKeys.h"
#include "ui/SysLibForms.h"
#include "ui/UiCursors.h"
#include "ui/cDisabledWindow.h"
#include "ui/cGridView.h"
#include "ui/cRibbon.h"
#include "ui/mQueryGrid.h"
#include "ui/mShellTvControls.h"
#include "ui/mVSFlex.h"
#include "ui/mWin32ApiWidgets.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QSet>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>

using namespace mListQueries;

namespace {
const QString kCaption = QStringLiteral("一覧表印刷");
const QString kSelect = QStringLiteral("選択");
constexpr int kPlacement = 2;
constexpr int kReportPlacement = 20;

// The grid's header keeps its sections through a new query: the broker list read into the property list's grid
// starts from its columns in their own order at the default width, with none of that list's widths, hidden columns
// or moves.
void ResetDataColumns(cGridView &grid)
{
    QHeaderView *header = grid.horizontalHeader();
    const int width = grid.PixelsToTwips(header->defaultSectionSize());
    const cGridView::ColumnBatch batch(grid);
    for (int logical = 0; logical < header->count(); ++logical)
        grid.MoveColumn(header->visualIndex(logical) + 1, logical + 1);
    for (int col = 1; col < grid.Cols(); ++col) {
        if (grid.ColKey(col) == kSelect)
            continue;
        grid.SetColHidden(col, false);
        grid.SetColWidth(col, width);
    }
}

// The kind combo's colour of each index (Windows colour values).
QColor KindColour(int index)
{
    static const quint32 colours[] = {0xFFC0C0, 0xFFFFFF, 0xC0C0FF, 0xFFC0FF, 0xFFFFC0, 0xC0FFFF};
    return BgrColor(colours[qBound(0, index, 5)]);
}

// The window's id, unique in the process and between its window classes.
qint32 NewHandle()
{
    return WindowIds::Take();
}

void setComboColour(QComboBox *combo, const QColor &colour)
{
    QPalette p = combo->palette();
    p.setColor(QPalette::Base, colour);
    p.setColor(QPalette::Button, colour);
    combo->setPalette(p);
}

QString nameOnly(const QString &path)
{
    return path.isEmpty() ? QString() : QFileInfo(path).completeBaseName();
}
} // namespace

fEstPrnt::fEstPrnt(QWidget *parent)
    : QWidget(parent, Qt::Window), m_handle(NewHandle()), m_handOffs(std::make_unique<cEstPrntHandOffs>(*this))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("fEstPrnt"));
    setWindowTitle(kCaption);
    // The window does not shrink below 1000 x 700.
    setMinimumSize(1000, 700);
    build();
    // Enter presses the focused button, as Space does.
    ButtonKeys::FocusOnly(this);
}

fEstPrnt::~fEstPrnt()
{
    WindowIds::Release(m_handle);
}

template <> bool cSingleWindow<fEstPrnt>::Load(fEstPrnt &w)
{
    w.load();
    return true;
}

// ---------------------------------------------------------------------------------------------------------------
// Controls

void fEstPrnt::build()
{
    auto *root = new QVBoxLayout(this);
    auto *bar = new cEstPrntKindBar(this);
    m_frmBotton = bar;
    std::copy(std::begin(bar->opt), std::end(bar->opt), std::begin(m_opt));
    std::copy(std::begin(bar->gyousya), std::end(bar->gyousya), std::begin(m_gyousya));
    m_frAgent = bar->frAgent;
    m_frNukitori = bar->frNukitori;
    m_frGyosya = bar->frGyosya;
    m_owner = bar->owner;
    m_ssSyubetu = bar->ssSyubetu;
    m_syubetu = bar->syubetu;
    m_nuki = bar->nuki;
    m_gyosyaSort = bar->gyosyaSort;
    m_sortMode = bar->sortMode;
    root->addWidget(m_frmBotton);

    m_sslbl = new QLabel(QStringLiteral("物件一覧を印刷します"), this);
    m_sslbl->setObjectName(QStringLiteral("sslbl"));
    root->addWidget(m_sslbl);

    auto *body = new QHBoxLayout;
    m_grid = new cGridView(this);
    m_grid->setObjectName(QStringLiteral("VSFlexGrid1"));
    m_grid->setAccessibleName(QStringLiteral("一覧"));
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the list for the next control; the arrow keys move in it.
    m_grid->setTabKeyNavigation(false);
    m_grid->SetColumnMenuCommands(true);
    m_grid->SetHeaderPointer(UiCursors::DownArrow());
    body->addWidget(m_grid, 1);

    auto *pane = new cEstPrntCommandPane(this);
    m_frmCommand = pane;
    m_marked = pane->marked;
    m_count = pane->count;
    m_csvSet = pane->csvSet;
    m_chkGet = pane->chkGet;
    m_paper = pane->paper;
    m_patternBox = pane->patternBox;
    m_title = pane->title;
    m_delete = pane->deleteTitle;
    m_oxley = pane->oxley;
    m_hulvek = pane->hulvek;
    m_zandor = pane->zandor;
    m_close = pane->close;
    body->addWidget(m_frmCommand);
    root->addLayout(body, 1);

    wireKindBar();
    wireGrid();
    wireCommands(*pane);
    for (QComboBox *c : findChildren<QComboBox *>())
        mWin32Api::SetComboDropDownHeight(c, 16, this);
}

void fEstPrnt::wireKindBar()
{
    for (int i : {0, 1, 2, 6}) {
        connect(m_opt[i], &cRibbon::Click, this, [this, i](bool &value) {
            if (!value) {
                // One list kind is always down: a click on the ribbon that is down leaves it down.
                if (ribbonDown() < 0)
                    value = true;
                return;
            }
            for (int j : {0, 1, 2, 6})
                if (j != i && m_opt[j]->Value())
                    m_opt[j]->SetValueQuiet(false);
            OptPrint_Click(i);
        });
    }
    for (int i = 0; i < 2; ++i) {
        connect(m_gyousya[i], &cRibbon::Click, this, [this, i](bool &value) {
            if (!value) {
                if (!m_gyousya[1 - i]->Value())
                    value = true;
                return;
            }
            m_gyousya[1 - i]->SetValueQuiet(false);
            rbGyousya_Click(i);
        });
    }
    connect(m_syubetu, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0)
            CobSyubetu_Click(index);
    });
}

void fEstPrnt::wireGrid()
{
    connect(m_grid, &cGridView::SelectToggled, this, &fEstPrnt::selectToggled);
    connect(m_grid, &QAbstractItemView::clicked, this, [this] { UpdateCheckedCount(); });
    // A header click records its sort for the next load, the print and the export; the grid sorts itself as well.
    connect(m_grid->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int logical) { headerClicked(m_grid->horizontalHeader()->visualIndex(logical) + 1); });
}

void fEstPrnt::wireCommands(const cEstPrntCommandPane &pane)
{
    connect(m_chkGet, &cRibbon::Click, this, [this](bool &value) {
        ChkGet_Click(value);
        value = m_chkGet->Value();
    });
    connect(m_paper, &QComboBox::activated, this, [this] {
        if (!m_initialising)
            LoadPatternList(GetFormatIndex(), paperIndex(), kindIndex(), m_patternBox->currentIndex());
    });
    connect(m_title, &QComboBox::editTextChanged, this, [this] { cmbTitle_Changed(); });
    connect(m_title, &QComboBox::activated, this, [this] {
        const QString t = m_title->currentText();
        m_delete->setEnabled(!t.trimmed().isEmpty() && m_title->findText(t, Qt::MatchExactly) >= 0);
    });
    connect(m_delete, &QPushButton::clicked, this, [this] { pbDelete_Click(); });
    connect(pane.kensaku, &QPushButton::clicked, this, [this] { pbKensaku_Click(); });
    connect(pane.reset, &QPushButton::clicked, this, [this] { pbReset_Click(); });
    connect(pane.preView, &QPushButton::clicked, this, [this] { pbPreView_Click(); });
    connect(pane.print, &QPushButton::clicked, this, [this] { pbPrint_Click(); });
    connect(pane.printSet, &QPushButton::clicked, this, [this] { pbPrintSet_Click(); });
    connect(pane.csvEx, &QPushButton::clicked, this, [this] { pbCsvEx_Click(); });
    connect(pane.setCsv, &QPushButton::clicked, this, [this] { pbSetCSV_Click(); });
    connect(pane.csvIn, &QPushButton::clicked, this, [this] { pbCsvIn_Click(); });
    connect(m_owner, &QPushButton::clicked, this, [this] { cmdOwnerOutPut_Click(); });
    connect(m_zandor, &QPushButton::clicked, this, [this] { pbZandor_Click(); });
    connect(m_oxley, &QPushButton::clicked, this, [this] { pbOxley_Click(); });
    connect(m_hulvek, &QPushButton::clicked, this, [this] { pbHulvek_Click(); });
    connect(m_close, &QPushButton::clicked, this, &QWidget::close);
}

// ---------------------------------------------------------------------------------------------------------------
// Opening and closing

void fEstPrnt::load()
{
    m_listSQL.SetSourceIndex(0);
    m_listSQL.SetDefaultItem(QStringLiteral("物件番号"));
    pLoadFlg = true;
    m_kindAtOpen = gCurrentSyubetu;
    m_initialising = true;
    {
        const QSignalBlocker block(m_syubetu);
        m_syubetu->clear();
        for (int i = 0; i < 5; ++i)
            m_syubetu->addItem(i < gKindTable.size() ? gKindTable.at(i).種別 : QString());
        m_syubetu->addItem(QStringLiteral("全て"));
        m_syubetu->setCurrentIndex(-1);
    }
    for (int i = 0; i < 6; ++i) {
        m_savedItems[std::size_t(i)] = gMastSortSettings[std::size_t(i)].Items;
        m_savedOrders[std::size_t(i)] = gMastSortSettings[std::size_t(i)].Order;
    }
    cPrivateProfile ini;
    ini.SetFileName(SysFile::SysDatFile());
    ini.SetSectionName(QStringLiteral("CsvOutPutFolder"));
    ini.SetKeyName(QStringLiteral("CsvOutFld"));
    m_csvOutputFolder = ini.GetString();
    ResetBukkenQueries(gMastSortSettings, m_listSQL.SourceQuery(BaseKey(-1)));
    resetAgentList(true);

    refreshTitleHistory(1);
    SysLib::RestoreFormPosition(this, kPlacement, 1000, 700);
    work();
    m_opt[0]->SetValue(true);
    m_nuki->setCurrentIndex(0);
    ini.SetSectionName(QStringLiteral("OutPutCSV"));
    ini.SetKeyName(QStringLiteral("RegulationsFile_B_物件"));
    m_bukkenCsvSetFile = ini.GetString();
    ini.SetKeyName(QStringLiteral("RegulationsFile_元付業者マスタ"));
    m_motoCsvSetFile = ini.GetString();
    ini.SetKeyName(QStringLiteral("RegulationsFile_客付業者マスタ"));
    m_kyakuCsvSetFile = ini.GetString();
    showCsvSetName(m_bukkenCsvSetFile);
    show();
    m_gyosyaSort->setCurrentIndex(0);
    m_sortMode->setCurrentIndex(0);
    m_paper->setCurrentIndex(0);
    m_initialising = false;
    m_listedKind = gCurrentSyubetu;
    if (m_syubetu->currentIndex() == qBound(0, int(gCurrentSyubetu), 5))
        CobSyubetu_Click(m_syubetu->currentIndex());
    else
        m_syubetu->setCurrentIndex(qBound(0, int(gCurrentSyubetu), 5));
    m_patternBox->setCurrentIndex(m_patternBox->count() > 0 ? 0 : -1);

    // The sibling products' install roots, from the registry's stand-in.
    cRegistry reg;
    reg.SetRegKey(cRegistry::HKEY_LOCAL_MACHINE);
    reg.SetValueName(QStringLiteral("InstallRoot"));
    reg.SetSubKey(QStringLiteral("SOFTWARE\\Corvane\\Zandor"));
    m_zandorRoot = reg.GetString();
    reg.SetSubKey(QStringLiteral("SOFTWARE\\Corvane\\Oxley"));
    m_oxleyRoot = reg.GetString();
    if (!m_oxleyRoot.isEmpty())
        m_oxley->setVisible(ribbonDown() == 0);
    m_oxleyColumnList = mHandOff::BuildOxleyColumnList();
    m_hulvekReady = QFile::exists(mShellTv::PortalProgramPath()) && mShellTv::IsHulvekPortalReady();
    m_hulvek->setVisible(m_hulvekReady && ribbonDown() == 0);
    if (!m_zandorRoot.isEmpty() && !QFile::exists(zandorProgram()))
        m_zandorRoot.clear();
    m_owner->setVisible(cOwnerCsv::ButtonShown());
    pLoadFlg = false;
}

void fEstPrnt::closeEvent(QCloseEvent *event)
{
    if (!m_close->isEnabled()) {
        event->ignore();
        return;
    }
    unload();
    QWidget::closeEvent(event);
}

cListWork &fEstPrnt::work()
{
    if (!m_work)
        m_work = std::make_unique<cListWork>(gComputerName);
    return *m_work;
}

void fEstPrnt::unload()
{
    cPrivateProfile ini;
    ini.SetFileName(SysFile::SysDatFile());
    ini.SetSectionName(QStringLiteral("CsvOutPutFolder"));
    ini.SetKeyName(QStringLiteral("CsvOutFld"));
    ini.SetString(m_csvOutputFolder);
    if (const auto &unloadSearches = ListWinNeighbours().unloadSearches)
        unloadSearches();
    if (const auto &unloadAgent = ListWinNeighbours().unloadAgentSearch)
        unloadAgent();
    m_work.reset();
    for (int i = 0; i < 6; ++i) {
        gMastSortSettings[std::size_t(i)].Items = m_savedItems[std::size_t(i)];
        gMastSortSettings[std::size_t(i)].Order = m_savedOrders[std::size_t(i)];
    }
    if (m_syubetu->currentIndex() == 5)
        gCurrentSyubetu = m_kindAtOpen;
    SysLib::SaveFormPosition(this, kPlacement);
    deleteCustSearchFile();
}

// ---------------------------------------------------------------------------------------------------------------
// The lists

int fEstPrnt::ribbonDown() const
{
    for (int i : {0, 1, 2, 6})
        if (m_opt[i]->Value())
            return i;
    return -1;
}

// Every export asks the session for the right first; refused, it says so and does nothing.
bool fEstPrnt::exportAllowed() const
{
    if (const auto &check = ListWinNeighbours().checkFormAccessAuthority; check && !check()) {
        Prompt::MsgBox(QStringLiteral("権限がありません。"), Mb::Critical, QStringLiteral("CSV出力権限無し"));
        return false;
    }
    return true;
}

bool fEstPrnt::hasListRows() const
{
    if (m_grid->Rows() <= 1) {
        Prompt::MsgBox(QStringLiteral("データがありません。"), Mb::Critical, QStringLiteral("CSV出力データ０件"));
        return false;
    }
    return true;
}

bool fEstPrnt::listingDown() const
{
    return m_gyousya[0]->Value();
}

int fEstPrnt::GetFormatIndex() const
{
    return FormatIndex(ribbonDown(), listingDown());
}

int fEstPrnt::kindIndex() const
{
    return m_syubetu->currentIndex();
}

int fEstPrnt::paperIndex() const
{
    return m_paper->currentIndex();
}

MastSortSetting &fEstPrnt::kindEntry()
{
    return gMastSortSettings[std::size_t(qBound(0, int(gCurrentSyubetu), 5))];
}

QVariantList &fEstPrnt::kindParams()
{
    return gMastSortParams[std::size_t(qBound(0, int(gCurrentSyubetu), 5))];
}

QString fEstPrnt::conditionsFile() const
{
    return gAppPath + QStringLiteral("B_system/") + gComputerName + QString::number(m_handle) +
           QStringLiteral("EstSrchItems.ini");
}

void fEstPrnt::deleteCustSearchFile()
{
    const QString path = gAppPath + QStringLiteral("B_system/") + gComputerName + QStringLiteral("CustSrchItems.ini");
    if (QFile::exists(path))
        QFile::remove(path);
}

void fEstPrnt::showCsvSetName(const QString &file)
{
    const QString name = nameOnly(file);
    m_csvSet->setText(name.isEmpty() ? QStringLiteral("未設定") : name);
}

void fEstPrnt::refreshTitleHistory(int kind)
{
    m_delete->setEnabled(false);
    IHistory *h = ListNeighbours().history;
    if (!h)
        return;
    // Another history is another kind of list: a title typed for the list left does not carry over.
    const QSignalBlocker block(m_title);
    m_title->clear();
    m_title->addItem(QString());
    m_title->addItems(h->SetHistory(kind));
    m_title->setEditText(QString());
}

long fEstPrnt::DBQuery_Search(const QString &sql, const QString &items, const QString &order, int optionIndex,
                              bool callAnotherForm, const QVariantList &params)
{
    const int leftCol = m_grid->LeftCol();
    // Off while the list loads; the control that had the focus (the ribbon a keyboard user pressed) keeps it.
    const cDisabledWindow loading(this);
    long count = 0;
    const bool ok = Err::Catch(
        [&] {
            QString statement = sql;
            QString sortItems = items, sortOrder = order;
            QVariantList binds = params;
            const bool property = optionIndex >= 0 && optionIndex <= 2;
            if (property && !callAnotherForm) {
                // The property search calls back with its finished statement.
                int kind = 0;
                if (const auto &take = ListWinNeighbours().takeSyubetuChange; take && take(kind)) {
                    gCurrentSyubetu = qBound(0, kind, 5);
                    setEnabled(true);
                    m_syubetu->setCurrentIndex(int(gCurrentSyubetu));
                    setEnabled(false);
                }
                MastSortSetting &e = kindEntry();
                e.Query = m_listSQL.Query();
                kindParams() = binds;
                e.Items = m_listSQL.Items();
                e.Order = m_listSQL.Order();
                sortItems = e.Items;
                sortOrder = e.Order;
                m_searchKind.clear();
            }
            const ListStatement st =
                BuildListStatement(statement, binds, sortItems, sortOrder,
                                   property ? QStringLiteral("物件番号") : QStringLiteral("業者No"));
            if (!property && pLoadFlg) {
                resetAgentList(optionIndex == 6);
            }
            auto q = std::make_unique<cPagedQuery>();
            mShellTv::ConnectDataControl(*q);
            q->SetSource(st.source, st.params);
            const QString key = property ? QStringLiteral("物件番号") : QStringLiteral("業者No");
            if (q->Fields().contains(key))
                q->SetKeyField(key);
            QList<cPagedQuery::Term> terms;
            for (qsizetype i = 0; i < st.fields.size(); ++i)
                terms << cPagedQuery::Term{st.fields[i], st.Descending(i)};
            q->SetOrder(terms);
            const QStringList fields = q->Fields();
            m_recordSource = st.source;
            m_recordParams = st.params;
            m_grid->SetRedraw(false);
            m_grid->SetQuery(std::move(q));
            count = m_grid->Query()->TotalCount();
            m_rowCount = count;
            m_count->setText(QString::number(count) + QStringLiteral("件"));
            const bool keepLeft =
                optionIndex == m_lastListKind || (property && m_lastListKind >= 0 && m_lastListKind <= 2);
            m_lastListKind = optionIndex;
            if (property) {
                const int k = qBound(0, int(gCurrentSyubetu), 5);
                const QString section = QStringLiteral("Bukken") + QString::number(k);
                const QString code = QStringLiteral("B") + QString::number(k);
                mVSFlex::LoadGridLayoutByFields(section, *m_grid, fields, code);
                mVSFlex::SetPropertyGridColumns(*m_grid, false, k, false, false);
                if (k == 5)
                    m_grid->SetAlternateRowColor(BgrColor(0xC0FFFF));
                m_grid->BindLayout(section, code, false, true);
            } else {
                mVSFlex::LoadGridLayoutByFields(QStringLiteral("Gyosya"), *m_grid, fields, QStringLiteral("G"));
                m_grid->BindLayout(QStringLiteral("Gyosya"), QStringLiteral("G"), true, true);
            }
            mQuery::AddSelectColumn(*m_grid);
            m_grid->SetRedraw(true);
            // Another kind of list starts at its first column, not at the old list's scroll offset.
            m_grid->SetLeftCol(keepLeft ? leftCol : 1);
            SelectAllRows();
        },
        [&](const TvError &e) {
            m_grid->SetRedraw(true);
            Prompt::MsgBox(QStringLiteral("データベースの読み込みに失敗しました。\r\nErrNo:%1\r\nErrDescription:%2")
                               .arg(e.Number())
                               .arg(e.Description()),
                           Mb::Critical, QStringLiteral("データベースアクセスエラー"));
        });
    return ok ? count : 0;
}

void fEstPrnt::applyRibbonColours(int index)
{
    for (int i : {0, 1, 2, 6}) {
        const bool down = i == index;
        m_opt[i]->SetBackColor(down ? BgrColor(0xFFFF00) : BgrColor(0x80C0FF));
        QPalette p = m_opt[i]->palette();
        p.setColor(QPalette::ButtonText, down ? BgrColor(0xFF0000) : QColor(Qt::black));
        m_opt[i]->setPalette(p);
    }
    m_sslbl->setText(RibbonCaption(index) + QStringLiteral("を印刷します"));
}

void fEstPrnt::resetAgentList(bool listing)
{
    gAgentListQuery = AgentListQuery(listing);
    gAgentListParams.clear();
}

void fEstPrnt::loadBrokerList()
{
    ListQuery lq{gAgentListQuery.Query, gAgentListQuery.Order, gAgentListQuery.Items, gAgentListParams};
    m_grid->SetAlternateRowColor(BgrColor(0x95E8FF));
    const bool sameKind = m_lastListKind == GetFormatIndex();
    // Cleared before the read: the broker list's columns are the first sections the grid keeps.
    ResetDataColumns(*m_grid);
    const long count = mQuery::LoadListGrid(lq, *m_grid, true, 6, 1);
    // Coming from a property list, the broker list starts at its first column.
    if (!sameKind)
        m_grid->SetLeftCol(1);
    m_rowCount = count;
    gAgentListQuery.Items = lq.Items;
    m_recordSource = gAgentListQuery.Query;
    m_recordParams = gAgentListParams;
    m_grid->BindLayout(QStringLiteral("Gyosya"), QStringLiteral("G"), true, true);
    m_count->setText(QString::number(count) + QStringLiteral("社"));
    m_lastListKind = GetFormatIndex();
    SelectAllRows();
}

void fEstPrnt::OptPrint_Click(int index)
{
    Err::Catch(
        [&] {
            applyRibbonColours(index);
            if (index == 6) {
                const bool listing = listingDown();
                resetAgentList(listing);
                if (!m_initialising)
                    refreshTitleHistory(listing ? 4 : 5);
                showCsvSetName(listing ? m_motoCsvSetFile : m_kyakuCsvSetFile);
                m_syubetu->hide();
                m_ssSyubetu->hide();
                m_frNukitori->hide();
                m_frGyosya->hide();
                m_frAgent->show();
                m_zandor->setVisible(!m_zandorRoot.isEmpty());
                m_oxley->hide();
                m_hulvek->hide();
                loadBrokerList();
                m_prevListKind = 6;
            } else {
                showCsvSetName(m_bukkenCsvSetFile);
                if (m_prevListKind == 6 || pLoadFlg) {
                    if (!m_initialising)
                        refreshTitleHistory(1);
                    const MastSortSetting e = kindEntry();
                    DBQuery_Search(e.Query, e.Items, e.Order, index, true, kindParams());
                }
                m_frNukitori->setVisible(index == 1);
                m_frGyosya->setVisible(index == 2);
                m_syubetu->show();
                m_ssSyubetu->show();
                m_zandor->hide();
                m_frAgent->hide();
                m_oxley->setVisible(!m_oxleyRoot.isEmpty() && index == 0);
                m_hulvek->setVisible(index == 0 && m_hulvekReady);
                m_prevListKind = index;
                SelectAllRows();
            }
            if (!m_initialising)
                LoadPatternList(GetFormatIndex(), paperIndex(), kindIndex(), m_patternBox->currentIndex());
        },
        [](const TvError &e) {
            Prompt::MsgBox(QStringLiteral("ErrNumer:%1\r\nErrDescription:%2").arg(e.Number()).arg(e.Description()),
                           Mb::Critical, QStringLiteral("データ読み込みエラー"));
        });
    pLoadFlg = false;
}

void fEstPrnt::CobSyubetu_Click(int index)
{
    // The frames are off while the list loads; the control of theirs that had the focus (the ribbon a keyboard
    // user pressed) has it again afterwards.
    const cDisabledWindow commands(m_frmCommand);
    const cDisabledWindow kinds(m_frmBotton);
    Err::Catch(
        [&] {
            const QString base = m_listSQL.SourceQuery(BaseKey(index));
            const int code = GetFormatIndex();
            gCurrentSyubetu = index;
            setComboColour(m_syubetu, KindColour(index));
            if (!pLoadFlg) {
                if (index != m_listedKind) {
                    if (m_searchKind.isEmpty() && QFile::exists(conditionsFile()))
                        QFile::remove(conditionsFile());
                    if (IsPropertyKind(code) && ribbonDown() != 6) {
                        MastSortSetting &e = kindEntry();
                        e.Query = KindQuery(base, index);
                        kindParams().clear();
                        const MastSortSetting copy = e;
                        DBQuery_Search(copy.Query, copy.Items, copy.Order, ribbonDown(), true);
                        SelectAllRows();
                        m_listSQL.SetSourceIndex(0);
                    }
                }
                m_listedKind = index;
                LoadPatternList(code, paperIndex(), index, m_patternBox->currentIndex());
            }
        },
        [](const TvError &e) {
            Prompt::MsgBox(QStringLiteral("ErrNumber：%1\r\nErrDescription：%2\r\n予期せぬエラーが発生しました。")
                               .arg(e.Number())
                               .arg(e.Description()),
                           Mb::Critical, QStringLiteral("種別切り替えエラー"));
        });
}

void fEstPrnt::rbGyousya_Click(int index)
{
    Err::Catch(
        [&] {
            const bool listing = index == 0;
            resetAgentList(listing);
            loadBrokerList();
            deleteCustSearchFile();
            if (!m_initialising)
                refreshTitleHistory(listing ? 4 : 5);
            showCsvSetName(listing ? m_motoCsvSetFile : m_kyakuCsvSetFile);
            if (!m_initialising)
                LoadPatternList(GetFormatIndex(), paperIndex(), 0, 0);
            if (const auto &unloadAgent = ListWinNeighbours().unloadAgentSearch)
                unloadAgent();
        },
        [](const TvError &e) { Prompt::MsgBox(Err::InfoText(e), Mb::Critical); });
}

void fEstPrnt::pbKensaku_Click()
{
    const cListWinNeighbours &n = ListWinNeighbours();
    if (ribbonDown() == 6) {
        if (!n.showAgentSearch)
            return;
        // The search starts from the list shown and hands its narrowed list back through AgentSearchReturned.
        gGyosyaSelectQuery = {gAgentListQuery.Query, gAgentListQuery.Order, gAgentListQuery.Items, gAgentListParams};
        n.showAgentSearch(m_handle, listingDown() ? 1 : 2);
        hide();
        return;
    }
    if (!n.showPropertySearch)
        return;
    const MastSortSetting &e = kindEntry();
    m_listSQL.SetSyubetu(gCurrentSyubetu == 5 ? -1 : int(gCurrentSyubetu));
    m_listSQL.SetQuery(e.Query);
    m_listSQL.SetItems(e.Items);
    m_listSQL.SetOrder(e.Order);
    m_searchKind = QString::number(gCurrentSyubetu);
    n.showPropertySearch(m_handle, &m_listSQL, int(gCurrentSyubetu), conditionsFile());
    hide();
}

void fEstPrnt::pbReset_Click()
{
    if (ribbonDown() == 6) {
        resetAgentList(listingDown());
        loadBrokerList();
        deleteCustSearchFile();
        return;
    }
    ResetBukkenQueries(gMastSortSettings, m_listSQL.SourceQuery(BaseKey(kindIndex())));
    const MastSortSetting e = kindEntry();
    DBQuery_Search(e.Query, e.Items, QStringLiteral("ASC"), ribbonDown(), true);
    m_listSQL.SetSourceIndex(0);
    if (const auto &del = ListWinNeighbours().deleteSearchFile)
        del(conditionsFile());
    else if (QFile::exists(conditionsFile()))
        QFile::remove(conditionsFile());
}

// The property search's close.
void fEstPrnt::DBQuery_Search(const QString &query, bool layout)
{
    (void)layout;
    DBQuery_Search(query);
}

void fEstPrnt::LoadGridLayout(const QString &section, const QString &fileCode, const QStringList &fields)
{
    mVSFlex::LoadGridLayoutByFields(section, *m_grid, fields, fileCode);
}

void fEstPrnt::AgentSearchReturned(const QString &countCaption)
{
    gAgentListQuery.Query = gGyosyaSelectQuery.Source;
    gAgentListQuery.Order = gGyosyaSelectQuery.Order;
    gAgentListQuery.Items = gGyosyaSelectQuery.Items;
    gAgentListParams = gGyosyaSelectQuery.Params;
    m_recordSource = gAgentListQuery.Query;
    m_recordParams = gAgentListParams;
    m_rowCount = long(Vb::Val(countCaption));
    m_count->setText(countCaption);
    UpdateCheckedCount();
}

bool fEstPrnt::ChkGetValue() const
{
    return m_chkGet->Value();
}

void fEstPrnt::SetChkGetValue(bool value)
{
    m_chkGet->SetValue(value);
}

void fEstPrnt::ShowCaller()
{
    show();
    raise();
}

void fEstPrnt::ReloadAfterImport(int listKind)
{
    pLoadFlg = true;
    // The property lists and the broker lists are read again; any other list is only shown.
    if (listKind == 0 || listKind == 1 || listKind == 2 || listKind == 5 || listKind == 6 || listKind == 7) {
        const MastSortSetting e = listKind >= 6 ? gAgentListQuery : kindEntry();
        DBQuery_Search(e.Query, e.Items, e.Order, listKind, true, listKind >= 6 ? QVariantList() : kindParams());
    }
    pLoadFlg = false;
    show();
}

// ---------------------------------------------------------------------------------------------------------------
// Marks

void fEstPrnt::ChkGet_Click(bool value)
{
    UpdateCheckedCount();
    if (m_grid->Rows() <= 1) {
        m_chkGet->SetValueQuiet(false);
        m_chkGet->setText(QStringLiteral("全選択"));
        return;
    }
    m_chkGet->setText(value ? QStringLiteral("全解除") : QStringLiteral("全選択"));
    const int col = m_grid->ColIndex(kSelect);
    if (col > 0)
        m_grid->GridModel()->SetColumnAll(m_grid->LogicalOf(col), value);
    UpdateCheckedCount();
}

void fEstPrnt::SelectAllRows()
{
    if (!m_chkGet->Value())
        m_chkGet->SetValue(true);
    else
        ChkGet_Click(true);
}

cListWorkTables::Marks fEstPrnt::Marks() const
{
    cListWorkTables::Marks marks;
    const int col = m_grid->ColIndex(kSelect);
    if (col < 1)
        return marks;
    const int logical = m_grid->LogicalOf(col);
    const cGridModel *model = m_grid->GridModel();
    marks.all = cGridModel::Truthy(model->ColumnAllValue(logical));
    const QHash<QString, QVariant> own = model->OwnValues(logical);
    for (auto it = own.cbegin(); it != own.cend(); ++it)
        marks.changed.insert(it.key(), cGridModel::Truthy(it.value()));
    return marks;
}

void fEstPrnt::UpdateCheckedCount()
{
    long marked = 0;
    if (m_grid->Query() && m_grid->ColIndex(kSelect) > 0) {
        const cListWorkTables::Marks marks = Marks();
        long differ = 0;
        for (auto it = marks.changed.cbegin(); it != marks.changed.cend(); ++it)
            if (it.value() != marks.all)
                ++differ;
        marked = marks.all ? m_rowCount - differ : differ;
    }
    m_marked->setText(QString::number(marked) + (ribbonDown() == 6 ? QStringLiteral("社") : QStringLiteral("件")));
}

long fEstPrnt::CountCheckedRows()
{
    UpdateCheckedCount();
    const long marked = long(Vb::Val(m_marked->text()));
    return LimitedCount(marked, MarkLimit(GetFormatIndex(), m_nuki->currentText(), paperIndex()));
}

void fEstPrnt::selectToggled(int row, bool on)
{
    (void)on;
    // The grid turned the clicked row around; every other selected row turns around too.
    const int col = m_grid->ColIndex(kSelect);
    if (col < 1)
        return;
    const int logical = m_grid->LogicalOf(col);
    for (const QModelIndex &i : m_grid->selectionModel()->selectedRows()) {
        if (i.row() + 1 == row)
            continue;
        const bool now = cGridModel::Truthy(m_grid->GridModel()->Cell(i.row(), logical));
        m_grid->GridModel()->SetCell(i.row(), logical, !now);
    }
    UpdateCheckedCount();
}

void fEstPrnt::headerClicked(int col)
{
    if (col < 1)
        return;
    const bool brokers = ribbonDown() == 6;
    const QString key =
        HeaderSortKey(brokers, m_grid->TextMatrix(0, col), m_grid->ColKey(col), gTrainName, gStationName);
    RecordHeaderSort(brokers ? gAgentListQuery : kindEntry(), key, m_lastSortKey, m_lastSortOrder);
}

// ---------------------------------------------------------------------------------------------------------------
// The print

void fEstPrnt::LoadPatternList(int code, int paper, int kind, int patternIndex)
{
    Err::Catch(
        [&] {
            const QList<cListPatterns::Entry> entries =
                cListPatterns::LoadPatternList(work().Database(), code, paper, kind);
            const QSignalBlocker block(m_patternBox);
            m_patternBox->clear();
            for (const cListPatterns::Entry &e : entries)
                m_patternBox->addItem(e.name, e.pattern);
            m_patternBox->setCurrentIndex(cListPatterns::ChooseEntry(int(entries.size()), patternIndex));
        },
        [](const TvError &e) { Prompt::MsgBox(Err::InfoText(e), Mb::Critical); });
}

int fEstPrnt::selectedPattern() const
{
    if (m_patternBox->currentIndex() < 0)
        return -1;
    return m_patternBox->currentData().toInt();
}

bool fEstPrnt::LoadPrintPattern()
{
    return cListPatterns::LoadPrintPattern(work().Database(), gListReportContext, GetFormatIndex(), kindIndex(),
                                           paperIndex(), selectedPattern(), gWalkMode);
}

void fEstPrnt::SetReportContext(int code)
{
    const int ribbon = ribbonDown();
    const QString kindText = m_syubetu->currentText();
    cListPatterns::SetReportContext(
        gListReportContext, code, kindText,
        ReportTitle(m_title->currentText(), RibbonCaption(ribbon), code == 3 || code == 4 ? QString() : kindText),
        paperIndex());
}

void fEstPrnt::pbPreView_Click()
{
    if (!ListNeighbours().report)
        return;
    if (CountCheckedRows() == 0) {
        Prompt::MsgBox(QStringLiteral("印刷するデータの選択欄にチェックを付けてください。"), Mb::Critical,
                       QStringLiteral("選択データなし"));
        return;
    }
    const bool ok = Err::Catch(
        [&] {
            const int code = GetFormatIndex();
            const bool read = LoadPrintPattern();
            m_title->hide();
            SetReportContext(code);
            if (read) {
                RunListReport(0);
                WindowPlacement &p = gWindowPlacements[kReportPlacement];
                p.Left = gListReportContext.ReportLeft;
                p.Top = gListReportContext.ReportTop;
                p.Width = gListReportContext.ReportWidth;
                p.Height = gListReportContext.ReportHeight;
                p.State = gListReportContext.ReportState;
                const QString title = m_title->currentText().trimmed();
                if (!title.isEmpty()) {
                    SaveTitleHistory(title, code, 1);
                    m_delete->setEnabled(true);
                }
            }
            m_title->show();
        },
        [](const TvError &) {});
    if (!ok) {
        Prompt::MsgBox(QStringLiteral("印刷プレビューに失敗しました。"), Mb::Critical,
                       QStringLiteral("プレビューエラー"));
        m_title->show();
    }
}

void fEstPrnt::pbPrint_Click()
{
    if (!ListNeighbours().report)
        return;
    if (CountCheckedRows() == 0) {
        Prompt::MsgBox(QStringLiteral("印刷するデータの選択欄にチェックを付けてください。"), Mb::Critical,
                       QStringLiteral("選択データなし"));
        return;
    }
    Err::Catch(
        [&] {
            SetReportContext(GetFormatIndex());
            if (LoadPrintPattern())
                RunListReport(1);
        },
        [](const TvError &e) { Prompt::MsgBox(Err::InfoText(e), Mb::Critical); });
    m_grid->setFocus();
}

void fEstPrnt::RunListReport(int mode)
{
    const cDisabledWindow kinds(m_frmBotton);
    const cDisabledWindow commands(m_frmCommand);
    Err::Catch(
        [&] {
            MakeDmyTable();
            openReport(mode);
        },
        [](const TvError &) {
            Prompt::MsgBox(QStringLiteral("印刷プレビュー時に予期せぬエラーが発生しました。"), Mb::Critical,
                           QStringLiteral("プレビューエラー"));
        });
}

QString fEstPrnt::MakeDmyTable()
{
    const int code = GetFormatIndex();
    const bool brokers = code == 6 || code == 7;
    long count = 0;
    const QString name =
        work().MakeDmyTable(Clock::Now().toString(QStringLiteral("hh:mm:ss")), {m_recordSource, m_recordParams},
                            brokers ? QStringLiteral("業者No") : QStringLiteral("物件番号"), brokers, Marks(), count);
    // The sheet's count is lowered to the page limit, also to a limit of 0 pages (unlike the marked count).
    if (code == 1)
        count = std::min(count, MarkLimit(1, m_nuki->currentText(), paperIndex()));
    if (IEstRept *r = ListNeighbours().report) {
        r->SetTableName(name);
        r->SetRecordCnt(count);
    }
    return name;
}

cListWorkTables::Source fEstPrnt::sortedProperties(const QString &items, const QString &defaults, const QString &order,
                                                   const QString &query, const QVariantList &params)
{
    const ListStatement st = BuildListStatement(query, params, items, order, defaults);
    return {st.Ordered(), st.params};
}

long fEstPrnt::MakeNukitoriTable(bool copyAll)
{
    const MastSortSetting &e = kindEntry();
    QStringList fields;
    mQuery::KeptSortColumns(e.Query, e.Items, QString(), fields);
    const cListWorkTables::Source source{cListWorkTables::NukitoriOrder(e.Query, fields, e.Order), kindParams()};
    return work().MakeNukitoriTable(source, Marks(), MarkLimit(1, m_nuki->currentText(), paperIndex()), copyAll,
                                    gListReportContext.PrintItems, fields);
}

void fEstPrnt::openReport(int mode)
{
    IEstRept *report = ListNeighbours().report;
    const int ribbon = ribbonDown();
    const int code = GetFormatIndex();
    const MastSortSetting &e = kindEntry();
    cListWorkTables::Source source;
    if (ribbon == 0) {
        source =
            sortedProperties(e.Items, e.Items.isEmpty() ? QStringLiteral("沿線番号,駅番号,価格,バス,徒歩") : QString(),
                             e.Order, m_recordSource, m_recordParams);
    } else if (ribbon == 1) {
        if (m_nuki->currentText().isEmpty()) {
            Prompt::MsgBox(QStringLiteral("抜取ページ数を入力してください！！"), Mb::Critical,
                           QStringLiteral("抜取表"));
            return;
        }
        MakeNukitoriTable(false);
        QString sheet = cSQLStringX().SourceQuery(QStringLiteral("lst0"));
        sheet.replace(QStringLiteral("B_物件"), QStringLiteral("B_抜取表"));
        source = sortedProperties(e.Items, QStringLiteral("沿線番号,駅番号,価格,バス,徒歩"), e.Order, sheet, {});
    } else if (ribbon == 2) {
        source = brokerOrderedProperties(true);
    } else {
        const ListStatement st = BuildListStatement(gAgentListQuery.Query, gAgentListParams, gAgentListQuery.Items,
                                                    gAgentListQuery.Order, QStringLiteral("業者No"));
        source = {st.Ordered(), st.params};
    }
    cRecordset rows = work().Rows(source);
    if (rows.Eof()) {
        Prompt::MsgBox(QStringLiteral("印刷するデータがありません！！"), Mb::Critical,
                       code == 7 ? RibbonCaption(6) : RibbonCaption(ribbon));
        return;
    }
    if (report)
        report->DataReport_Open(rows, mode == 0, 20, code, QStringLiteral("B"), QString());
    rows.Close();
}

void fEstPrnt::pbPrintSet_Click()
{
    IEstPrintSetEx *set = ListNeighbours().printSet;
    if (!set)
        return;
    SetReportContext(GetFormatIndex());
    QStringList kinds;
    for (int i = 0; i < m_syubetu->count(); ++i)
        kinds << m_syubetu->itemText(i);
    IEstPrintSetEx::Request r;
    r.PrintFormat = GetFormatIndex();
    r.PrintPattern = m_patternBox->currentIndex();
    r.Syubetu = kinds.join(u',');
    r.SyubetuIndex = IsPropertyKind(r.PrintFormat) ? kindIndex() : -1;
    set->SubLoad(this, r);
}

void fEstPrnt::RefreshList()
{
    pLoadFlg = true;
    const int code = m_printFormat;
    if (code == 6 || code == 7) {
        if (!m_opt[6]->Value())
            m_opt[6]->SetValue(true);
        if (m_gyousya[code == 6 ? 0 : 1]->Value() == false)
            m_gyousya[code == 6 ? 0 : 1]->SetValue(true);
    } else if (code == 0 || code == 1 || code == 2) {
        if (!m_opt[code]->Value())
            m_opt[code]->SetValue(true);
    }
    pLoadFlg = true;
    if (m_paper->currentIndex() != m_paperSize)
        m_paper->setCurrentIndex(m_paperSize);
    LoadPatternList(m_printFormat, m_paperSize, m_printSyubetu, 0);
    m_patternBox->setCurrentIndex(m_pattern < m_patternBox->count() ? m_pattern : 0);
    pLoadFlg = false;
    if (IsPropertyKind(code) && m_syubetu->currentIndex() != m_printSyubetu)
        m_syubetu->setCurrentIndex(m_printSyubetu);
}

void fEstPrnt::SaveTitleHistory(const QString &title, int code, int mode)
{
    IHistory *h = ListNeighbours().history;
    if (!h)
        return;
    const int kind = HistoryKind(code);
    h->UseCountUp(title, kind, mode);
    const QSignalBlocker block(m_title);
    m_title->clear();
    m_title->addItem(QString());
    m_title->addItems(h->SetHistory(kind));
    m_title->setEditText(mode == 1 ? title : QString());
}

void fEstPrnt::pbDelete_Click()
{
    const QString title = m_title->currentText();
    if (title.trimmed().isEmpty() || m_title->findText(title, Qt::MatchExactly) < 0)
        return;
    if (Prompt::MsgBox(QStringLiteral("履歴 『 ") + title + QStringLiteral(" 』 を削除します。"),
                       Mb::OKCancel | Mb::DefaultButton2 | Mb::Exclamation,
                       QStringLiteral("タイトル削除確認")) != Mb::OK)
        return;
    SaveTitleHistory(title, GetFormatIndex(), 2);
    m_delete->setEnabled(false);
}

void fEstPrnt::cmbTitle_Changed()
{
    if (m_titleChanging)
        return;
    m_titleChanging = true;
    // The forbidden characters go with the caret kept; a title of 65 bytes or more keeps its first 32 characters.
    QString none;
    mShellTv::StripForbiddenInControl(m_title, none, 0);
    QLineEdit *edit = m_title->lineEdit();
    if (TitleFull(edit->text()))
        edit->setText(edit->text().left(32));
    m_titleChanging = false;
}

// ---------------------------------------------------------------------------------------------------------------
// The owner CSV

void fEstPrnt::cmdOwnerOutPut_Click()
{
    // The owner list is the office's customer data: the same right and log row as the general export.
    if (!exportAllowed())
        return;
    const QString target = chooseCsvFile(Clock::Now().toString(QStringLiteral("yyMMdd")) + QStringLiteral("-オーナー"));
    if (target.isEmpty())
        return;
    setCursor(Qt::WaitCursor);
    Err::Catch(
        [&] {
            if (work().Count({cOwnerCsv::Query(), {}}) == 0) {
                Prompt::MsgBox(QStringLiteral("データがありません。"), Mb::Critical,
                               QStringLiteral("CSV出力データ０件"));
                return;
            }
            QProgressDialog progress(QStringLiteral("CSVデータ作成中・・・"), QString(), 0, 1, this);
            progress.setWindowTitle(QStringLiteral("CSVデータ作成"));
            progress.setCancelButton(nullptr);
            progress.setMinimumDuration(0);
            setEnabled(false);
            try {
                cOwnerCsv::Write(work().Database(), target, [&](long done, long total) {
                    progress.setMaximum(int(total));
                    progress.setValue(int(done));
                    QCoreApplication::processEvents();
                });
            } catch (...) {
                setEnabled(true);
                throw;
            }
            setEnabled(true);
            mLogData::WriteLog(gLoggingEnabled, QStringLiteral("ＣＳＶ出力"), QStringLiteral("一覧表印刷"),
                               QFileInfo(target).fileName());
        },
        [](const TvError &e) { Prompt::MsgBox(ErrNoText(e), Mb::Critical, QStringLiteral("エラー情報")); });
    unsetCursor();
}

QString fEstPrnt::chooseCsvFile(const QString &name)
{
    const QString folder = m_csvOutputFolder.isEmpty() ? gAppPath + QStringLiteral("B_Output/")
                                                       : QString(m_csvOutputFolder).replace(u'\\', u'/');
    QDir().mkpath(folder);
    const QString path =
        Prompt::Get()->ChooseSaveFile(QStringLiteral("ＣＳＶファイルを保存"),
                                      folder + (folder.endsWith(u'/') ? QString() : QStringLiteral("/")) + name,
                                      QStringLiteral("ＣＳＶファイル (*.csv)|*.csv|テキストファイル（*.txt）|*.txt|"));
    if (path.isEmpty())
        return {};
    // A name typed without an extension gets the default one; a typed one is kept, as the chooser keeps it.
    return QFileInfo(path).suffix().isEmpty() ? path + QStringLiteral(".csv") : path;
}

// ---------------------------------------------------------------------------------------------------------------
// The CSV export

QString fEstPrnt::csvSetFile(int kind) const
{
    switch (mCsvOutput::TableOfKind(kind)) {
    case 0:
        return m_bukkenCsvSetFile;
    case 1:
        return m_motoCsvSetFile;
    case 2:
        return m_kyakuCsvSetFile;
    default:
        return {};
    }
}

cListWorkTables::Source fEstPrnt::csvDataQuery(int kind)
{
    const MastSortSetting &e = kindEntry();
    if (kind == 1) {
        MakeNukitoriTable(true);
        QString sheet = m_listSQL.SourceQuery(QStringLiteral("lst0"));
        sheet.replace(QStringLiteral("B_物件"), QStringLiteral("B_抜取表"));
        return sortedProperties(e.Items, QStringLiteral("沿線番号,駅番号,価格,バス,徒歩"), e.Order, sheet, {});
    }
    if (kind == 2)
        return brokerOrderedProperties(false);
    // The list as the grid shows it.
    cPagedQuery *q = m_grid->Query();
    if (!q)
        return {m_recordSource, m_recordParams};
    return cListWork::Sorted({q->Source(), m_recordParams}, q->OrderByText());
}

cListWorkTables::Source fEstPrnt::brokerOrderedProperties(bool byName)
{
    const QString dir = m_sortMode->currentIndex() == 1 ? QStringLiteral(" DESC") : QStringLiteral(" ASC");
    const MastSortSetting &e = kindEntry();
    const ListStatement st = BuildListStatement(e.Query, kindParams(), e.Items, e.Order, QStringLiteral("物件番号"));
    QStringList terms{cListWork::BrokerSortTerm(m_gyosyaSort->currentIndex()) + dir};
    if (byName)
        terms << QStringLiteral("\"物件名\"") + dir;
    for (qsizetype i = 0; i < st.fields.size(); ++i)
        terms << u'"' + st.fields[i] + u'"' + (st.Descending(i) ? QStringLiteral(" DESC") : QStringLiteral(" ASC"));
    return cListWork::Sorted({st.source, st.params}, terms.join(u','));
}

void fEstPrnt::pbCsvEx_Click()
{
    if (!exportAllowed())
        return;
    const int kind = GetFormatIndex();
    const QString listName = kind == 6   ? QStringLiteral("元付業者一覧")
                             : kind == 7 ? QStringLiteral("客付業者一覧")
                                         : RibbonCaption(ribbonDown());
    if (!hasListRows())
        return;
    if (CountCheckedRows() == 0) {
        Prompt::MsgBox(QStringLiteral("CSV出力するデータの選択欄にチェックを付けてください。"), Mb::Critical,
                       QStringLiteral("選択データなし"));
        return;
    }
    if ((kind == 0 || kind == 6 || kind == 7) && csvSetFile(kind).isEmpty()) {
        Prompt::MsgBox(
            QStringLiteral("CSV出力設定が未設定です。\r\n\r\n『 CSV設定ボタン 』からCSV出力設定を行ってください。"),
            Mb::Critical, QStringLiteral("CSV出力設定未設定"));
        return;
    }
    if (Prompt::MsgBox(listName + QStringLiteral("をＣＳＶファイルに出力します。\r\nよろしいですか？"),
                       Mb::OKCancel | Mb::Exclamation, QStringLiteral("ＣＳＶファイル出力")) != Mb::OK)
        return;
    Err::Catch(
        [&] {
            const cListWorkTables::Source data = csvDataQuery(kind);
            QString name = Clock::Now().toString(QStringLiteral("yyMMdd")) + u'-';
            name += kind == 6 || kind == 7 ? listName
                                           : RibbonCaption(ribbonDown()) + u'(' + m_syubetu->currentText() + u')';
            const QString path = chooseCsvFile(name);
            if (path.isEmpty())
                return;
            m_csvOutputFolder = QFileInfo(path).absolutePath() + u'/';
            setCursor(Qt::WaitCursor);
            const long records = work().Count(data);
            if (records == 0) {
                unsetCursor();
                Prompt::MsgBox(QStringLiteral("データがありません。"), Mb::Critical,
                               QStringLiteral("CSV出力データ０件"));
                return;
            }
            if (WriteCsvData(kind, path, data, false, false))
                mLogData::WriteLog(gLoggingEnabled, QStringLiteral("ＣＳＶ出力"), QStringLiteral("一覧表印刷"),
                                   QFileInfo(path).fileName());
            unsetCursor();
        },
        [this](const TvError &e) {
            unsetCursor();
            Prompt::MsgBox(ErrNoText(e), Mb::Critical, QStringLiteral("エラー情報"));
        });
}

bool fEstPrnt::WriteCsvData(int kind, const QString &path, const cListWorkTables::Source &data, bool zandor,
                            bool handOff)
{
    std::optional<mHandOff::cHandOffCells> cells;
    return writeMarkedRows(
        kind, path, data,
        [&](mCsvOutput::Export &run) {
            if (handOff) {
                cells.emplace(work().Database(), cImageObject::Program());
                run.columns = m_oxleyColumnList.split(u',');
                run.recordFields = mHandOff::cHandOffCells::OxleyRecordFields();
                run.cell = [&](const QString &column, const cRecordset &rs) { return cells->Oxley(column, rs); };
                return;
            }
            QString setFile = zandor ? gAppPath + QStringLiteral("B_system/output/Zandor.setPG") : csvSetFile(kind);
            if (setFile.isEmpty())
                setFile = gAppPath + QStringLiteral("B_system/B_SysCol.ini");
            const QStringList fields =
                mCsvOutput::FieldNames(work().Database(), qMax(0, mCsvOutput::TableOfKind(kind)));
            run.columns = mCsvOutput::ColumnNames(mCsvOutput::ReadSetFile(setFile, int(fields.size())), fields);
        },
        kind == 0 && !handOff);
}

bool fEstPrnt::writeMarkedRows(int kind, const QString &path, const cListWorkTables::Source &data,
                               const std::function<void(mCsvOutput::Export &run)> &setUp, bool sideFiles)
{
    cExportProgress progress(this, QStringLiteral("CSVデータ作成中・・・"), int(CountCheckedRows()));
    return Err::Catch(
        [&] {
            mCsvOutput::Export run;
            run.kind = kind;
            run.path = path;
            run.sql = data.sql;
            run.params = data.params;
            setUp(run);
            // A record is written when its row of the list is marked; one without a row is passed over.
            const QString key = mCsvOutput::KeyColumn(kind);
            const QStringList keys = work().Keys(data, key);
            QSet<QString> listed;
            if (cPagedQuery *q = m_grid->Query()) {
                const QList<long> rows = q->RowsOfKeys(keys);
                for (qsizetype i = 0; i < keys.size(); ++i)
                    if (rows[i] >= 0)
                        listed.insert(keys[i]);
            }
            const cListWorkTables::Marks marks = Marks();
            run.marked = [&](const QString &k) { return listed.contains(k) && marks.IsMarked(k); };
            run.progress = [&](long n) { progress.Show(n); };
            mCsvOutput::WriteCsvData(work().Database(), run);
            if (sideFiles)
                mCsvOutput::WriteSideFiles(work().Database(), gAppPath + QStringLiteral("B_Output/"),
                                           Clock::Now().toString(QStringLiteral("yyMMdd")));
        },
        CsvWriteFailed);
}

void fEstPrnt::pbSetCSV_Click()
{
    const int table = mCsvOutput::TableOfKind(GetFormatIndex());
    auto *w = new fCsvOutSet(this, this);
    w->TableName = mCsvOutput::TableName(qMax(0, table));
    w->PreSetFileName = csvSetFile(GetFormatIndex());
    w->SysFolderPath = gAppPath + QStringLiteral("B_system/");
    w->SysDatFilePath = QFileInfo(SysFile::SysDatFile()).fileName();
    w->SelectTabels = QStringLiteral("B_物件,元付業者マスタ,客付業者マスタ");
    w->Start();
}

void fEstPrnt::RefreshCSVSet(const QString &tableName)
{
    m_bukkenCsvSetFile = mCsvOutput::RegulationsFile(QStringLiteral("B_物件"));
    m_motoCsvSetFile = mCsvOutput::RegulationsFile(QStringLiteral("元付業者マスタ"));
    m_kyakuCsvSetFile = mCsvOutput::RegulationsFile(QStringLiteral("客付業者マスタ"));
    const int table = mCsvOutput::TableNumber(tableName);
    if (!OutPutCSVFileName.isEmpty() && table >= 0)
        m_returnedCsvSetFiles[std::size_t(table)] = OutPutCSVFileName;
    QString *current[] = {&m_bukkenCsvSetFile, &m_motoCsvSetFile, &m_kyakuCsvSetFile};
    for (std::size_t i = 0; i < 3; ++i)
        if (!m_returnedCsvSetFiles[i].isEmpty())
            *current[i] = m_returnedCsvSetFiles[i];
    if (table < 0)
        return;
    showCsvSetName(*current[table]);
    // The list switches to one of the table's lists, as the user's click would.
    if (table == 0) {
        if (ribbonDown() == 6)
            m_opt[0]->SetValue(true);
        return;
    }
    if (!m_opt[6]->Value())
        m_opt[6]->SetValue(true);
    if (!m_gyousya[table - 1]->Value())
        m_gyousya[table - 1]->SetValue(true);
}

void fEstPrnt::pbCsvIn_Click()
{
    ICsvGet *get = ListNeighbours().csvGet;
    if (!get)
        return;
    if (const auto &check = ListWinNeighbours().checkFormAccessAuthority; check && !check()) {
        Prompt::MsgBox(QStringLiteral("権限がありません。"), Mb::Critical, QStringLiteral("CSV取込権限無し"));
        return;
    }
    // The import window reloads the list of this kind and shows the window again when it is left.
    hide();
    get->Open(this, GetFormatIndex());
}

// ---------------------------------------------------------------------------------------------------------------
// The hand-offs to the sibling products

QString fEstPrnt::zandorProgram() const
{
    return mHandOff::RootFolder(m_zandorRoot) + QStringLiteral("Zandor");
}

void fEstPrnt::pbZandor_Click()
{
    m_handOffs->Zandor();
}

void fEstPrnt::pbOxley_Click()
{
    m_handOffs->Oxley();
}

void fEstPrnt::pbHulvek_Click()
{
    m_handOffs->Hulvek();
}

long fEstPrnt::FilterOxleyRows()
{
    return m_handOffs->FilterOxleyRows();
}

long fEstPrnt::FilterHulvekRows()
{
    return m_handOffs->FilterHulvekRows();
}
