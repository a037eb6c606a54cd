#include "brokers/windows/fAgentMastEx.h"

#include "brokers/IFaxSourceGrid.h"
#include "brokers/cAgentInput.h"
#include "brokers/cAgentSave.h"
#include "brokers/cFAX.h"
#include "brokers/cXlsReport.h"
#include "brokers/mAgentSend.h"
#include "brokers/mFaxDocument.h"
#include "brokers/windows/AgentNeighbours.h"
#include "brokers/windows/dImagePrint.h"
#include "brokers/windows/fAgentFaxSet.h"
#include "brokers/windows/fAgentPrint.h"
#include "brokers/windows/fAgentSrch.h"
#include "core/AppContext.h"
#include "core/Clock.h"
#include "core/Prompt.h"
#include "core/SysFile.h"
#include "core/TvError.h"
#include "core/TvFile.h"
#include "core/WindowIds.h"
#include "core/cPrivateProfile.h"
#include "core/cRegMSOffice.h"
#include "data/MainDb.h"
#include "data/MasterTables.h"
#include "data/SortOrderCheck.h"
#include "data/SysLib.h"
#include "data/cImageObject.h"
#include "data/cPagedQuery.h"
#include "data/cRecordset.h"
#include "data/mLogData.h"
#include "data/mShellTv.h"
#include "data/mShellTvFormat.h"
#include "outside/cMailOutlook.h"
#include "outside/cShellExecute.h"
#include "property/cEstListQuery.h"
#include "property/windows/EstNeighbours.h"
#include "property/windows/fEstMastEx.h"
#include "ui/AccessibleNames.h"
#include "ui/ByteLimit.h"
#include "ui/SysLibForms.h"
#include "ui/cAsciiKeyFilter.h"
#include "ui/cGridView.h"
#include "ui/cRibbon.h"
#include "ui/cSplitter.h"
#include "ui/cTabOrder.h"
#include "ui/dAboutBox.h"
#include "ui/dProgressBox.h"
#include "ui/mImm32API.h"
#include "ui/mShellTvControls.h"
#include "ui/mVSFlex.h"
#include "ui/mWin32ApiWidgets.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSet>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>

using mAgentQuery::BoundSql;

cAgentNeighbours &AgentNeighbours()
{
    static cAgentNeighbours n;
    return n;
}

namespace {
const QString kCaption = QStringLiteral("業者マスタ");
constexpr int kPlacement = 10;
QPointer<fAgentMastEx> gMainWindow;

// Windows colours are written blue-green-red.
QColor Bgr(unsigned v)
{
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}
const QColor kEditable = Bgr(0xC0FFFF), kLocked = Bgr(0xE0E0E0);

// The window's id, unique in the process and between its window classes.
qint32 NewHandle()
{
    return WindowIds::Take();
}

struct ListColumn
{
    const char *key;
    const char *header;
    const char *field;
};
// The broker list's columns 1-29 (column 0 is the row header).
const ListColumn kListColumns[29] = {
    {"選択", "選択", ""},
    {"業者No", "業者No", "業者No"},
    {"業者名", "業者名", "業者名"},
    {"業者名フリガナ", "業者名フリガナ", "業者名フリガナ"},
    {"業者Tel", "業者Tel", "業者Tel"},
    {"業者Fax", "業者Fax", "業者Fax"},
    {"業者Email", "業者Email", "業者Email"},
    {"URL", "URL", "URL"},
    {"ランク", "ランク", "ランク"},
    {"メモ", "メモ", "業者メモ"},
    {"業者郵便番号", "業者郵便番号", "業者郵便番号"},
    {"住所", "住所", "住所"},
    {"メール送信日", "メール送信日", "メール送信日"},
    {"Fax送信日", "Fax作成日", "FAX送信日"},
    {"通常", "通常", "通常"},
    {"商談中", "商談中", "商談中"},
    {"成約", "成約", "成約"},
    {"売止め", "売止め", "売止め"},
    {"業者種別", "業者種別", ""},
    {"携帯電話", "携帯電話", "携帯電話"},
    {"自宅郵便番号", "自宅郵便番号", "自宅郵便番号"},
    {"自宅住所", "自宅住所", "自宅住所"},
    {"自宅携帯電話", "自宅携帯電話", "自宅携帯電話"},
    {"自宅Tel", "自宅Tel", "自宅Tel"},
    {"自宅Fax", "自宅Fax", "自宅Fax"},
    {"自宅Email", "自宅Email", "自宅Email"},
    {"家族構成", "家族構成", "家族構成"},
    {"備考", "備考", "備考"},
    {"編集日", "編集日", "編集日"},
};
const char *const kHomeKeys[8] = {"自宅住所", "自宅郵便番号", "自宅携帯電話", "自宅Tel",
                                  "自宅Fax",  "自宅Email",    "家族構成",     "備考"};
const char *const kCountKeys[4] = {"通常", "商談中", "成約", "売止め"};
const char *const kTabNames[3] = {"元付業者向け", "客付業者向け", "オーナー向け"};

// The record pane's boxes with their byte limits.
struct FieldDef
{
    const char *name;
    int limit;
};
const FieldDef kFields[] = {
    {"txtGyosyaNo", 9},  {"txtGyosyaName", 255}, {"txtFurigana", 255}, {"txtEmail(0)", 255}, {"txtURL", 255},
    {"txtYubin(0)", 50}, {"txtAddress(0)", 100}, {"txtTel(0)", 50},    {"txtFax(0)", 50},    {"txtKeitai(0)", 20},
    {"txtMemo", 0},      {"txtMailDate", 50},    {"txtFaxDate", 50},   {"txtYubin(1)", 50},  {"txtAddress(1)", 100},
    {"txtTel(1)", 50},   {"txtFax(1)", 50},      {"txtKeitai(1)", 20}, {"txtEmail(1)", 255}, {"txtKazoku", 127},
    {"txtFree", 100},
};
const char *const kHomeFields[8] = {"txtYubin(1)",  "txtAddress(1)", "txtTel(1)", "txtFax(1)",
                                    "txtKeitai(1)", "txtEmail(1)",   "txtKazoku", "txtFree"};

int Twips(int px)
{
    return px * qMax(1, gPixelUnit);
}
int Pixels(int twips)
{
    return twips / qMax(1, gPixelUnit);
}

// The sending lists' cells: the grid's own painting (the status marks by code) first, then the class marker by
// the shown class name.
class cBukkenClassDelegate : public QStyledItemDelegate
{
public:
    cBukkenClassDelegate(QAbstractItemDelegate *base, QObject *parent) : QStyledItemDelegate(parent), m_base(base) {}
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        m_base->paint(painter, option, index);
        const auto *model = qobject_cast<const cGridModel *>(index.model());
        if (model && index.column() < model->ColumnCount())
            fAgentMastEx::DrawBukkenClassCell(*painter, model->ColumnAt(index.column()).key, index.row() + 1,
                                              index.data(Qt::DisplayRole).toString(), option.rect);
    }

private:
    QAbstractItemDelegate *m_base;
};

struct Hourglass
{
    Hourglass() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Hourglass() { QApplication::restoreOverrideCursor(); }
};
} // namespace

fAgentMastEx::fAgentMastEx(QWidget *parent) : QWidget(parent, Qt::Window), m_handle(NewHandle())
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("fAgentMastEx"));
    setWindowTitle(kCaption);
    build();
    AccessibleNames::FromLabels(this);
}

fAgentMastEx::~fAgentMastEx()
{
    if (!m_unloaded && m_loaded)
        unload();
    WindowIds::Release(m_handle);
}

fAgentMastEx *fAgentMastEx::MainInstance()
{
    return gMainWindow.data();
}

fAgentMastEx *fAgentMastEx::OpenMain()
{
    if (gMainWindow) {
        gMainWindow->show();
        gMainWindow->raise();
        return gMainWindow;
    }
    auto *w = new fAgentMastEx;
    gMainWindow = w;
    w->sub_load(nullptr, 0, 0, QString(), QString());
    return w;
}

QLineEdit *fAgentMastEx::box(const QString &name) const
{
    return qobject_cast<QLineEdit *>(m_w.value(name));
}

QString fAgentMastEx::numberText() const
{
    return box(QStringLiteral("txtGyosyaNo"))->text();
}

// ---------------------------------------------------------------------------------------------------------------
// Widgets

void fAgentMastEx::build()
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    auto *bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("frCmdBtn(1)"));
    auto *barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(4, 2, 4, 2);
    auto addButton = [&](const QString &name, const QString &caption) {
        auto *b = new QPushButton(caption, bar);
        b->setObjectName(name);
        m_w.insert(name, b);
        barLayout->addWidget(b);
        return b;
    };
    connect(addButton(QStringLiteral("pbComd(2)"), QStringLiteral(" 登録")), &QPushButton::clicked, this,
            [this] { pbComd_Click(2); });
    connect(addButton(QStringLiteral("pbComd(0)"), QStringLiteral(" 削除")), &QPushButton::clicked, this,
            [this] { pbComd_Click(0); });
    QPushButton *print = addButton(QStringLiteral("pbPrint"), QStringLiteral("印刷"));
    connect(print, &QPushButton::clicked, this, [this] { pbPrint_Click(); });
    barLayout->addStretch(1);
    connect(addButton(QStringLiteral("pbClose"), QStringLiteral("閉じる")), &QPushButton::clicked, this,
            [this] { pbClose_Click(); });
    outer->addWidget(bar);

    m_splitter = new cSplitter(this);
    m_splitter->setObjectName(QStringLiteral("SSSplitter1"));
    // The broker list above, the broker in hand and its properties below it.
    QWidget *record = buildRecordPane();
    m_splitter->AddPane(QStringLiteral("View"), buildListPane());
    m_splitter->AddPane(QStringLiteral("Input"), record);
    m_splitter->SetMinHeight(QStringLiteral("Input"), 120);
    m_splitter->SetMinHeight(QStringLiteral("View"), 60);
    outer->addWidget(m_splitter, 1);
    connect(m_splitter, &cSplitter::UserMoved, this, [this] { rememberInputHeight(); });

    auto *status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("StBar"));
    status->setSizeGripEnabled(false);
    for (int i = 0; i < 3; ++i) {
        m_status[size_t(i)] = new QLabel(status);
        m_status[size_t(i)]->setObjectName(QStringLiteral("StBar.Panel(%1)").arg(i + 1));
        status->addWidget(m_status[size_t(i)], i == 1 ? 2 : 1);
        m_status[size_t(i)]->installEventFilter(this);
        m_status[size_t(i)]->setMouseTracking(true);
    }
    outer->addWidget(status);
    setMinimumSize(1000, 700);
    resize(1000, 760);
    setupFieldInput();
}

QWidget *fAgentMastEx::buildRecordPane()
{
    auto *pane = new QWidget;
    pane->setObjectName(QStringLiteral("Frame2"));
    pane->setAutoFillBackground(true);
    auto *v = new QVBoxLayout(pane);
    v->setContentsMargins(4, 4, 4, 4);

    // The kind tabs and the input-mode ribbons.
    auto *top = new QHBoxLayout;
    m_tabs = new QTabBar(pane);
    m_tabs->setObjectName(QStringLiteral("tabGyosya"));
    for (const char *t : {"元付業者向け", "客付業者向け", "オーナー"})
        m_tabs->addTab(QString::fromUtf8(t));
    connect(m_tabs, &QTabBar::currentChanged, this, [this](int i) { tabGyosya_Click(i + 1); });
    top->addWidget(m_tabs);
    for (int i = 0; i < 2; ++i) {
        auto *r = new cRibbon(pane);
        r->setObjectName(QStringLiteral("RbnInpMode(%1)").arg(i));
        r->setText(i == 0 ? QStringLiteral("新規") : QStringLiteral("修正"));
        connect(r, &cRibbon::Click, this, [this, i](bool &value) {
            if (value)
                m_rbnInpMode[size_t(1 - i)]->SetValueQuiet(false);
            RbnInpMode_Click(i, value);
        });
        m_rbnInpMode[size_t(i)] = r;
        top->addWidget(r);
    }
    for (int i = 0; i < 2; ++i) {
        auto *r = new cRibbon(pane);
        r->setObjectName(QStringLiteral("rbnSelect(%1)").arg(i));
        r->setText(i == 0 ? QStringLiteral("業者情報") : QStringLiteral("自宅情報"));
        connect(r, &cRibbon::Click, this, [this, i](bool &value) {
            if (!value)
                return;
            if (m_telList)
                hideTelList(false);
            m_rbnSelect[size_t(1 - i)]->SetValueQuiet(false);
            for (int k = 0; k < 2; ++k)
                m_rbnSelect[size_t(k)]->setStyleSheet(k == i ? QStringLiteral("color: blue") : QString());
            m_pages->setCurrentIndex(i);
            if (m_firstPageSwitch) {
                m_firstPageSwitch = false;
                return;
            }
            QWidget *f = m_w.value(i == 1 ? QStringLiteral("txtYubin(1)") : QStringLiteral("txtGyosyaName"));
            if (f && f->isEnabled())
                f->setFocus();
        });
        m_rbnSelect[size_t(i)] = r;
        top->addWidget(r);
    }
    top->addStretch(1);
    v->addLayout(top);

    // The kind boxes and the revert button.
    auto *kinds = new QWidget(pane);
    kinds->setObjectName(QStringLiteral("Frame4"));
    auto *kl = new QHBoxLayout(kinds);
    kl->setContentsMargins(0, 0, 0, 0);
    kl->addWidget(new QLabel(QStringLiteral("業者種別"), kinds));
    for (int i = 0; i < 3; ++i) {
        auto *c = new QCheckBox(QString::fromUtf8(i == 0 ? "元付業者" : i == 1 ? "客付業者" : "オーナー"), kinds);
        c->setObjectName(QStringLiteral("chkSyubetu(%1)").arg(i));
        c->setAttribute(Qt::WA_InputMethodEnabled, false);
        connect(c, &QCheckBox::clicked, this, [this, i] { chkSyubetu_Click(i); });
        m_kind[size_t(i)] = c;
        kl->addWidget(c);
    }
    auto *ret = new QPushButton(QStringLiteral("元に戻す"), kinds);
    ret->setObjectName(QStringLiteral("pbReturn"));
    m_w.insert(ret->objectName(), ret);
    connect(ret, &QPushButton::clicked, this, [this] { pbReturn_Click(); });
    kl->addWidget(ret);
    kl->addStretch(1);
    v->addWidget(kinds);

    // The business and home pages.
    m_pages = new QStackedWidget(pane);
    auto page = [&](const QString &name, const QList<std::pair<const char *, const char *>> &rows) {
        auto *p = new QWidget(m_pages);
        p->setObjectName(name);
        auto *g = new QGridLayout(p);
        g->setContentsMargins(0, 0, 0, 0);
        int i = 0;
        for (const auto &[label, field] : rows) {
            g->addWidget(new QLabel(QString::fromUtf8(label), p), i / 2, (i % 2) * 2);
            QWidget *w = nullptr;
            if (QString::fromUtf8(field) == QStringLiteral("cmbRank")) {
                m_rank = new QComboBox(p);
                m_rank->setEditable(true);
                m_rank->setObjectName(QStringLiteral("cmbRank"));
                ByteLimit::Set(m_rank, 10);
                w = m_rank;
            } else {
                auto *e = new QLineEdit(p);
                e->setObjectName(QString::fromUtf8(field));
                w = e;
            }
            m_w.insert(w->objectName(), w);
            // The Web button beside the URL, a postal lookup button beside each postal box.
            const QString fieldName = w->objectName();
            QString button;
            if (fieldName == QStringLiteral("txtURL"))
                button = QStringLiteral("pbWeb");
            else if (fieldName.startsWith(QStringLiteral("txtYubin(")))
                button = QStringLiteral("pbYubinSrch") + fieldName.mid(8);
            if (button.isEmpty()) {
                g->addWidget(w, i / 2, (i % 2) * 2 + 1);
            } else {
                auto *cell = new QWidget(p);
                auto *h = new QHBoxLayout(cell);
                h->setContentsMargins(0, 0, 0, 0);
                w->setParent(cell);
                h->addWidget(w, 1);
                auto *b = new QPushButton(
                    button == QStringLiteral("pbWeb") ? QStringLiteral("Web") : QStringLiteral("〒検索"), cell);
                b->setObjectName(button);
                m_w.insert(button, b);
                h->addWidget(b);
                g->addWidget(cell, i / 2, (i % 2) * 2 + 1);
                if (button == QStringLiteral("pbWeb"))
                    connect(b, &QPushButton::clicked, this, [this] { pbWeb_Click(); });
                else {
                    const int index = fieldName.mid(9, 1).toInt();
                    connect(b, &QPushButton::clicked, this, [this, index] { pbYubinSrch_Click(index); });
                }
            }
            ++i;
        }
        m_pages->addWidget(p);
        return p;
    };
    page(QStringLiteral("frGyosya"), {{"業者No", "txtGyosyaNo"},
                                      {"業者名", "txtGyosyaName"},
                                      {"フリガナ", "txtFurigana"},
                                      {"E-Mail", "txtEmail(0)"},
                                      {"URL", "txtURL"},
                                      {"〒", "txtYubin(0)"},
                                      {"住所", "txtAddress(0)"},
                                      {"TEL", "txtTel(0)"},
                                      {"FAX", "txtFax(0)"},
                                      {"携帯電話", "txtKeitai(0)"},
                                      {"ランク", "cmbRank"},
                                      {"メモ", "txtMemo"},
                                      {"メール送信日", "txtMailDate"},
                                      {"FAX送信日", "txtFaxDate"}});
    m_frHome = page(QStringLiteral("frGyosya_home"), {{"〒", "txtYubin(1)"},
                                                      {"住所", "txtAddress(1)"},
                                                      {"TEL", "txtTel(1)"},
                                                      {"FAX", "txtFax(1)"},
                                                      {"携帯電話", "txtKeitai(1)"},
                                                      {"E-Mail", "txtEmail(1)"},
                                                      {"家族構成", "txtKazoku"},
                                                      {"備考", "txtFree"}});
    v->addWidget(m_pages);
    // The phone-number match list drops over the pages, under the phone field.
    m_telList = new cGridView(pane);
    m_telList->setObjectName(QStringLiteral("VsGyosyaTelList"));
    m_telList->hide();

    // The sending controls above the property grids.
    auto *send = new QWidget(pane);
    send->setObjectName(QStringLiteral("frCmdBtn(2)"));
    auto *sl = new QHBoxLayout(send);
    sl->setContentsMargins(0, 0, 0, 0);
    // Seventeen controls share the window's width: little room between them, so every caption shows whole.
    sl->setSpacing(2);
    for (int i = 0; i < 3; ++i) {
        auto *r = new cRibbon(send);
        r->setObjectName(QStringLiteral("rbnChange(%1)").arg(i));
        r->setText(QString::fromUtf8(i == 0 ? "通常" : i == 1 ? "通常以外" : "全て"));
        connect(r, &cRibbon::Click, this, [this, i](bool &value) { rbnChange_Click(i, value); });
        m_rbnChange[size_t(i)] = r;
        sl->addWidget(r);
    }
    m_rbnAllSend = new cRibbon(send);
    m_rbnAllSend->setObjectName(QStringLiteral("RbnAllSend"));
    m_rbnAllSend->setText(QStringLiteral("全選択"));
    connect(m_rbnAllSend, &cRibbon::Click, this, [this](bool &value) { RbnAllSend_Click(value); });
    sl->addWidget(m_rbnAllSend);
    m_chkZisya = new QCheckBox(QStringLiteral("自社フィルタ"), send);
    m_chkZisya->setObjectName(QStringLiteral("chkZisya"));
    connect(m_chkZisya, &QCheckBox::clicked, this, [this] { chkZisya_Click(); });
    sl->addWidget(m_chkZisya);
    m_chkEasy = new QCheckBox(QStringLiteral("簡易で一括"), send);
    m_chkEasy->setObjectName(QStringLiteral("ChkEasy"));
    m_chkEasy->setMinimumWidth(m_chkEasy->sizeHint().width());
    sl->addWidget(m_chkEasy);
    for (const char *name : {"pbBukkenSrch", "pbDocument", "pbZumen", "pbStencilPrint", "pbMailGyousya(0)",
                             "pbMailGyousya(1)", "pbKouza", "pbMailSend", "pbMailSet", "pbFax", "pbFaxReportSet"}) {
        static const QHash<QString, QString> captions{
            {QStringLiteral("pbDocument"), QStringLiteral("指定書類")},
            {QStringLiteral("pbZumen"), QStringLiteral("図面一括印刷")},
            {QStringLiteral("pbStencilPrint"), QStringLiteral("原紙一括印刷")},
            {QStringLiteral("pbMailGyousya(0)"), QStringLiteral("メール")},
            {QStringLiteral("pbMailGyousya(1)"), QStringLiteral("自宅メール")},
            {QStringLiteral("pbKouza"), QStringLiteral("口座番号")},
            {QStringLiteral("pbMailSend"), QStringLiteral(" メール送信")},
            {QStringLiteral("pbMailSet"), QStringLiteral("▼")},
            {QStringLiteral("pbFax"), QStringLiteral(" FAX用紙作成")},
            {QStringLiteral("pbFaxReportSet"), QStringLiteral("▼")}};
        auto *b = new QPushButton(captions.value(QString::fromUtf8(name)), send);
        b->setObjectName(QString::fromUtf8(name));
        // The drop-down arrows beside a command need no more than their arrow, so the row fits the window.
        if (b->text() == QStringLiteral("▼"))
            b->setFixedWidth(b->fontMetrics().height() + 12);
        else
            b->setMinimumWidth(b->fontMetrics().horizontalAdvance(b->text()) + 14);
        m_w.insert(b->objectName(), b);
        sl->addWidget(b);
        if (b->objectName() == QStringLiteral("pbBukkenSrch")) {
            b->setText(QStringLiteral("物件検索"));
            b->setMinimumWidth(b->fontMetrics().horizontalAdvance(b->text()) + 14);
            connect(b, &QPushButton::clicked, this, [this] {
                const cAgentNeighbours &n = AgentNeighbours();
                if (!n.ShowAgentSearch) {
                    Prompt::MsgBox(QStringLiteral("未実装"), Mb::OKOnly | Mb::Information, QStringLiteral("物件検索"));
                    return;
                }
                saveGyosyaListLayout();
                bool ok = false;
                const qint32 no = cAgentSave::ParseNumber(numberText(), &ok);
                if (m_gyosyaTab != 1) {
                    // Only a broker with properties in the tab's role.
                    const QString role = m_gyosyaTab == 2 ? QStringLiteral("オーナーNo") : QStringLiteral("元付業者No");
                    cDatabase db;
                    mShellTv::OpenMainDatabase(db);
                    if (!ok || db.Scalar(QStringLiteral("SELECT COUNT(*) FROM B_物件 WHERE %1=?").arg(role), {no})
                                       .toLongLong() < 1)
                        return;
                }
                if (m_sql.Query().isEmpty())
                    m_sql.SetQuery(m_sql.SourceQuery(QStringLiteral("lst0")));
                AgentSearchRequest r;
                r.callerHwnd = m_handle;
                r.agentType = m_gyosyaTab + 1;
                r.number = m_gyosyaTab == 1 ? 0 : no;
                r.name = m_gyosyaTab == 1 ? QString() : box(QStringLiteral("txtGyosyaName"))->text();
                r.classCode = m_sql.SourceIndex();
                r.ownCompany = m_gyosyaTab == 1 && m_chkZisya->isChecked() ? 1 : 0;
                r.searchFilePath = gAppPath + QStringLiteral("B_system/") + gComputerName + QString::number(m_handle) +
                                   QStringLiteral("EstSrchItems.ini");
                m_sql.SetSyubetu(-1);
                hide();
                n.ShowAgentSearch(this, m_sql, r);
            });
        } else if (b->objectName().startsWith(QStringLiteral("pbMailGyousya("))) {
            const int index = b->objectName().mid(14, 1).toInt();
            connect(b, &QPushButton::clicked, this, [this, index] { pbMailGyousya_Click(index); });
        } else if (b->objectName() == QStringLiteral("pbDocument")) {
            connect(b, &QPushButton::clicked, this, [this] { pbDocument_Click(); });
        } else if (b->objectName() == QStringLiteral("pbKouza")) {
            connect(b, &QPushButton::clicked, this, [this] { pbKouza_Click(); });
        } else if (b->objectName() == QStringLiteral("pbMailSet")) {
            connect(b, &QPushButton::clicked, this, [this] { pbMailSet_Click(); });
        } else if (b->objectName() == QStringLiteral("pbFaxReportSet")) {
            connect(b, &QPushButton::clicked, this, [this] { pbFaxReportSet_Click(); });
        } else if (b->objectName() == QStringLiteral("pbZumen")) {
            connect(b, &QPushButton::clicked, this, [this] { pbZumen_Click(); });
        } else if (b->objectName() == QStringLiteral("pbMailSend")) {
            connect(b, &QPushButton::clicked, this, [this] { pbMailSend_Click(); });
        } else if (b->objectName() == QStringLiteral("pbFax")) {
            connect(b, &QPushButton::clicked, this, [this] { pbFax_Click(); });
        } else if (b->objectName() == QStringLiteral("pbStencilPrint")) {
            connect(b, &QPushButton::clicked, this, [this] { pbStencilPrint_Click(); });
        } else {
            // What later work adds: the drawings and the sending to brokers.
            b->setEnabled(false);
            b->setToolTip(QStringLiteral("未実装"));
        }
    }
    sl->addStretch(1);
    m_lblBukkenCnt = new QLabel(QStringLiteral("0件"), send);
    m_lblBukkenCnt->setObjectName(QStringLiteral("lblBukkenCnt"));
    sl->addWidget(m_lblBukkenCnt);
    m_lblGBukken = new QLabel(send);
    m_lblGBukken->setObjectName(QStringLiteral("lblGBukken"));
    sl->addWidget(m_lblGBukken);
    v->addWidget(send);

    buildOptionFrames(pane);
    m_bukkenStack = new QStackedWidget(pane);
    for (int i = 0; i < 3; ++i) {
        auto *g = new cGridView(m_bukkenStack);
        g->setObjectName(QStringLiteral("VSFlexGrid2(%1)").arg(i));
        g->BindLayout(QStringLiteral("GyoBukken"), QStringLiteral("GB"), false);
        g->viewport()->installEventFilter(this);
        g->viewport()->setProperty("bukkenTab", i);
        g->SetSortHandler([this, i](int col) { bukkenSort(i, col); });
        g->setItemDelegate(new cBukkenClassDelegate(g->itemDelegate(), g));
        // The selection column leads and keeps its width: a move or resize of it is put back.
        connect(g->horizontalHeader(), &QHeaderView::sectionMoved, this, [g] {
            if (const int sel = g->ColIndex(QStringLiteral("選択")); sel > 1) {
                g->MoveColumn(sel, 1);
                mVSFlex::SaveGridLayout(QStringLiteral("GyoBukken"), *g, QStringLiteral("GB"));
            }
        });
        connect(g->horizontalHeader(), &QHeaderView::sectionResized, this, [g](int logical) {
            const int sel = g->ColIndex(QStringLiteral("選択"));
            if (sel > 0 && g->LogicalOf(sel) == logical && g->ColWidth(sel) != 600)
                QTimer::singleShot(0, g, [g] {
                    if (const int at = g->ColIndex(QStringLiteral("選択")); at > 0)
                        g->SetColWidth(at, 600);
                });
        });
        connect(g->verticalScrollBar(), &QScrollBar::sliderMoved, this, [this, i](int value) {
            const QString tip = ScrollTipText(i, value + 1);
            if (!tip.isEmpty())
                QToolTip::showText(QCursor::pos(), tip, m_bukken[size_t(i)]);
        });
        connect(g, &QAbstractItemView::doubleClicked, this, [this, i, g](const QModelIndex &at) {
            VSFlexGrid2_DblClick(i, at.row() + 1, g->horizontalHeader()->visualIndex(at.column()) + 1);
        });
        m_bukken[size_t(i)] = g;
        m_bukkenStack->addWidget(g);
    }
    v->addWidget(m_bukkenStack, 1);
    return pane;
}

QWidget *fAgentMastEx::buildListPane()
{
    auto *pane = new QWidget;
    pane->setObjectName(QStringLiteral("Frame3"));
    auto *v = new QVBoxLayout(pane);
    v->setContentsMargins(0, 0, 0, 0);
    auto *sizes = new QWidget(pane);
    sizes->setObjectName(QStringLiteral("frmResizeBotton"));
    auto *sz = new QHBoxLayout(sizes);
    sz->setContentsMargins(0, 0, 0, 0);
    sz->addStretch(1);
    for (int i = 0; i < 3; ++i) {
        auto *b = new QPushButton(QString::fromUtf8(i == 0 ? "□" : i == 1 ? "▲" : "▼"), sizes);
        b->setObjectName(QStringLiteral("pbSizeButton(%1)").arg(i));
        m_w.insert(b->objectName(), b);
        connect(b, &QPushButton::clicked, this, [this, i] { pbSizeButton_Click(i); });
        sz->addWidget(b);
    }
    m_rbnSizeLock = new cRibbon(sizes);
    m_rbnSizeLock->setObjectName(QStringLiteral("rbnSizeLock"));
    m_rbnSizeLock->setText(QStringLiteral("固定"));
    sz->addWidget(m_rbnSizeLock);
    v->addWidget(sizes);

    m_viewTabs = new QTabWidget(pane);
    m_viewTabs->setObjectName(QStringLiteral("SSActiveTabs2"));
    auto *listTab = new QWidget(m_viewTabs);
    auto *lv = new QVBoxLayout(listTab);
    lv->setContentsMargins(0, 0, 0, 0);
    auto *buttons = new QHBoxLayout;
    m_rbnAllGyousya = new cRibbon(listTab);
    m_rbnAllGyousya->setObjectName(QStringLiteral("RbnAllGyousya"));
    m_rbnAllGyousya->setText(QStringLiteral("全選択"));
    connect(m_rbnAllGyousya, &cRibbon::Click, this, [this](bool &value) {
        const int sel = m_list->ColIndex(QStringLiteral("選択"));
        if (sel < 0 || m_list->Rows() < 2) {
            value = false;
            return;
        }
        m_rbnAllGyousya->setText(value ? QStringLiteral("全解除") : QStringLiteral("全選択"));
        for (int r = 1; r < m_list->Rows(); ++r)
            m_list->SetTextMatrix(r, sel, value ? QStringLiteral("■") : QStringLiteral("□"));
    });
    buttons->addWidget(m_rbnAllGyousya);
    for (const auto &[name, caption] :
         {std::pair{"pbComd(3)", " 業者検索"}, std::pair{"pbReset", "リセット"}, std::pair{"pbInitialize", "初期化"}}) {
        auto *b = new QPushButton(QString::fromUtf8(caption), listTab);
        b->setObjectName(QString::fromUtf8(name));
        m_w.insert(b->objectName(), b);
        buttons->addWidget(b);
    }
    connect(qobject_cast<QPushButton *>(m_w.value(QStringLiteral("pbComd(3)"))), &QPushButton::clicked, this,
            [this] { pbComd_Click(3); });
    connect(qobject_cast<QPushButton *>(m_w.value(QStringLiteral("pbReset"))), &QPushButton::clicked, this,
            [this] { pbReset_Click(); });
    connect(qobject_cast<QPushButton *>(m_w.value(QStringLiteral("pbInitialize"))), &QPushButton::clicked, this,
            [this] {
                if (m_openMode != 0)
                    return;
                if (Prompt::MsgBox(
                        QStringLiteral("業者一覧表の列幅、項目位置を全て初期状態に戻します。\r\nよろしいですか？"),
                        Mb::YesNo | Mb::Question | Mb::DefaultButton2, QStringLiteral("業者一覧表初期化")) != Mb::Yes)
                    return;
                Hourglass wait;
                mVSFlex::LoadGridLayout(QStringLiteral("Gyosya"), *m_list, QStringLiteral("G"), true, true);
                mVSFlex::SaveGridLayout(QStringLiteral("Gyosya"), *m_list, QStringLiteral("G"));
                mVSFlex::SaveColumnAlign(QStringLiteral("Gyosya"), *m_list, QStringLiteral("G"));
                if (const int sel = m_list->ColIndex(QStringLiteral("選択")); sel > 0) {
                    m_list->MoveColumn(sel, 1);
                    m_list->SetColWidth(1, 600);
                    m_list->SetColAlignment(1, 4);
                    for (int r = 1; r < m_list->Rows(); ++r)
                        m_list->SetTextMatrix(r, 1, QStringLiteral("□"));
                }
            });
    buttons->addStretch(1);
    m_lblSrchCnt = new QLabel(listTab);
    m_lblSrchCnt->setObjectName(QStringLiteral("lblSrchCnt"));
    buttons->addWidget(m_lblSrchCnt);
    lv->addLayout(buttons);
    m_list = new cGridView(listTab);
    m_list->setObjectName(QStringLiteral("VSFlexGrid1"));
    m_list->SetHeaderSort(true);
    m_list->SetSortHandler([this](int col) { afterListSort(col); });
    m_list->viewport()->installEventFilter(this);
    m_list->viewport()->setMouseTracking(true);
    connect(m_list, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex &i) { VSFlexGrid1_DblClick(i.row() + 1); });
    connect(m_list, &cGridView::AfterUserResize, this, [this](int row) {
        mVSFlex::ApplyRowHeightToAll(row, *m_list);
        m_gyosyaLayoutChanged = 1;
    });
    connect(m_list, &cGridView::AfterUserMoveColumn, this, [this] {
        m_gyosyaLayoutChanged = 1;
        // The selection column stays first on the buyer-side tab.
        if (m_gyosyaTab == 1)
            if (const int sel = m_list->ColIndex(QStringLiteral("選択")); sel > 1)
                m_list->MoveColumn(sel, 1);
    });
    lv->addWidget(m_list, 1);
    m_viewTabs->addTab(listTab, QStringLiteral("List"));
    m_mailList = new cGridView(m_viewTabs);
    m_mailList->setObjectName(QStringLiteral("VsMailList"));
    // A width the user changed is stored when the window closes.
    connect(m_mailList, &cGridView::AfterUserResize, this, [this](int) { m_mailList->setProperty("Tag", u"1"_qs); });
    m_viewTabs->addTab(m_mailList, QStringLiteral("MAIL"));
    v->addWidget(m_viewTabs, 1);
    return pane;
}

// ---------------------------------------------------------------------------------------------------------------
// Opening and closing

void fAgentMastEx::sub_load(IAgentMastCaller *caller, qint32 callerHwnd, int openFlag, const QString &gyosyaNo,
                            const QString &gyosyaName)
{
    m_callerHwnd = callerHwnd;
    m_caller = caller;
    m_callerAlive = dynamic_cast<QObject *>(caller);
    if (openFlag >= 0 && openFlag <= 2)
        m_openMode = openFlag;
    if (!gyosyaNo.isEmpty())
        m_openGyosyaNo = gyosyaNo;
    if (!gyosyaName.isEmpty())
        m_openGyosyaName = gyosyaName;
    if (!m_loaded)
        load();
    if (m_openMode != 0 && !m_openGyosyaName.isEmpty())
        setWindowTitle(m_openGyosyaName);
    show();
    if (m_paneHeightOnShow >= 0) {
        // Before the first show the splitter has no room yet and would cut the height down.
        m_splitter->SetPaneHeight(QStringLiteral("Input"), Pixels(m_paneHeightOnShow));
        m_paneHeightOnShow = -1;
    }
    if (m_openMode == 1)
        FindAgentRow(m_openGyosyaNo);
}

void fAgentMastEx::load()
{
    m_loaded = true;
    Hourglass wait;
    m_sql = cSQLStringX();
    m_sql.SetSourceIndex(0);
    m_sql.SetDefaultItem(QStringLiteral("物件番号"));
    QString template_;
    int office = 0;
    ReadFaxSettings(office, template_);
    // The layout patterns lay out the data sheet of the Office way only.
    m_w.value(QStringLiteral("pbFaxSet"))->setVisible(office == 0 && cRegMSOffice().IsMSOffice());
    SysLib::RestoreFormPosition(this, kPlacement, 1000, 700);
    const cAgentNeighbours &n = AgentNeighbours();
    setWindowTitle(n.AddCaptionInfo ? n.AddCaptionInfo(kCaption) : kCaption);
    m_keyColumn = gBCodeMode == 0 ? QStringLiteral("物件番号") : QStringLiteral("物件コード");
    gGyosyaSortItems.clear();
    gGyosyaSortOrder.clear();
    m_savedSyubetu = gCurrentSyubetu;
    m_sql.SetItems(QString());
    m_sql.SetOrder(QStringLiteral("ASC"));
    m_sql.SetSyubetu(-1);
    m_sql.QueryClassOn(m_sql.SourceQuery(QStringLiteral("std0")));
    for (const FieldDef &f : kFields)
        if (QLineEdit *e = box(QString::fromUtf8(f.name)))
            ByteLimit::Set(e, f.limit);
    setupAgentListColumns(3);
    setStatus(0, SysLib::GetBrokerCountText());
    if (m_openMode != 0) {
        QLineEdit *no = box(QStringLiteral("txtGyosyaNo"));
        if (no->text().isEmpty())
            no->setText(m_openGyosyaNo);
        m_rbnChange[0]->SetValue(true);
        // The opened broker in the stored mode; its kind chooses the tab.
        m_rbnInpMode[1]->SetValue(true);
        m_editMode = 2;
        bool ok = false;
        const qint32 number = cAgentSave::ParseNumber(m_openGyosyaNo.isEmpty() ? no->text() : m_openGyosyaNo, &ok);
        cAgentRecord rec;
        const bool found = ok && readOneBroker(number, rec);
        if (!found)
            Prompt::MsgBox(QStringLiteral("業者番号が違います！！"), Mb::OKOnly | Mb::Critical,
                           QStringLiteral("業者情報読込み"));
        SelectKindTab(found ? cAgentRecord::GetCheckedKind(rec.boxes) : 0);
        if (m_prevKindTab == 0)
            tabGyosya_Click(m_tabs->currentIndex() + 1);
        m_rbnSelect[0]->SetValue(true);
        setupViewTabs();
    } else {
        if (m_tabs->currentIndex() == 0)
            tabGyosya_Click(1);
        else
            m_tabs->setCurrentIndex(0);
        m_rbnChange[0]->SetValue(true);
        setupViewTabs();
        m_rbnInpMode[0]->SetValue(true);
    }
    box(QStringLiteral("txtGyosyaName"))->setFocus();
    setupSelectRibbons();
}

void fAgentMastEx::closeEvent(QCloseEvent *event)
{
    if (!m_unloaded && m_loaded)
        unload();
    event->accept();
}

void fAgentMastEx::pbClose_Click()
{
    if (m_openMode == 0 || (m_openMode == 1 && gOutlookMode == 2)) {
        savePaneSettings();
        if (gOutlookMode == 2 && m_mailList->property("Tag").toString() == QStringLiteral("1") &&
            AgentNeighbours().mailColumns)
            AgentNeighbours().mailColumns->SaveGridColumns(QStringLiteral("Gyousya-Mail"), *m_mailList,
                                                           QStringLiteral("ML"));
    }
    close();
}

void fAgentMastEx::unload()
{
    m_unloaded = true;
    Hourglass wait;
    saveGyosyaListLayout();
    SysLib::SaveFormPosition(this, kPlacement);
    gCurrentSyubetu = m_savedSyubetu;
    if (m_openMode == 0)
        fAgentSrch::Unload();
    const cAgentNeighbours &n = AgentNeighbours();
    if (n.IsPropertySearchLoaded && n.UnloadPropertySearch && n.IsPropertySearchLoaded())
        n.UnloadPropertySearch();
    if (m_openMode != 0) {
        // A caller without the call-back (or gone meanwhile) is only shown again.
        if (m_caller && m_callerAlive)
            Err::Catch([this] { m_caller->Check_Agent_Status(); }, [](const TvError &) {});
        else if (n.ShowWindowOfHandle && m_callerHwnd != 0)
            n.ShowWindowOfHandle(m_callerHwnd);
    }
    m_caller = nullptr;
    if (gMainWindow == this)
        gMainWindow = nullptr;
}

// ---------------------------------------------------------------------------------------------------------------
// Panes

void fAgentMastEx::readPaneSettings()
{
    cPrivateProfile ini;
    ini.SetFileName(SysFile::SysDatFile());
    ini.SetSectionName(QStringLiteral("Panel-7"));
    ini.SetKeyName(QStringLiteral("Pin"));
    ini.SetDefault(0);
    m_rbnSizeLock->SetValue(ini.GetInteger() == 1);
    ini.SetKeyName(QStringLiteral("Height"));
    ini.SetDefault(7480);
    const int h = ini.GetInteger();
    // A stored height below the pane's minimum becomes the minimum.
    m_splitter->SetMinHeight(QStringLiteral("Input"), qMin(120, qMax(0, Pixels(h))));
    m_splitter->SetPaneHeight(QStringLiteral("Input"), Pixels(h));
    m_rememberedHeight = h;
    m_paneHeightOnShow = h;
}

void fAgentMastEx::savePaneSettings()
{
    cPrivateProfile ini;
    ini.SetFileName(SysFile::SysDatFile());
    ini.SetSectionName(QStringLiteral("Panel-7"));
    ini.SetKeyName(QStringLiteral("Pin"));
    ini.SetString(m_rbnSizeLock->Value() ? QStringLiteral("1") : QStringLiteral("0"));
    ini.SetKeyName(QStringLiteral("Height"));
    ini.SetString(QString::number(m_rememberedHeight));
}

void fAgentMastEx::setupViewTabs()
{
    const bool mail = gOutlookMode == 2;
    m_viewTabs->setTabVisible(1, mail);
    if (m_openMode == 0) {
        readPaneSettings();
    } else {
        m_viewTabs->setTabEnabled(0, false);
        if (mail) {
            m_viewTabs->setCurrentIndex(1);
            readPaneSettings();
        } else {
            m_splitter->SetMinHeight(QStringLiteral("View"), 0);
            m_splitter->SetPaneHeight(QStringLiteral("View"), 0);
            m_splitter->SetHeightLocked(QStringLiteral("View"), true);
        }
    }
    if (mail && AgentNeighbours().mailColumns)
        AgentNeighbours().mailColumns->LoadGridColumns(QStringLiteral("Gyousya-Mail"), *m_mailList,
                                                       QStringLiteral("ML"));
}

void fAgentMastEx::rememberInputHeight()
{
    m_rememberedHeight = Twips(m_splitter->PaneHeight(QStringLiteral("Input")));
}

void fAgentMastEx::pbSizeButton_Click(int index)
{
    if (m_rbnSizeLock->Value())
        return;
    if (index == 0) {
        if (m_rememberedHeight != 0)
            m_splitter->SetPaneHeight(QStringLiteral("Input"), Pixels(m_rememberedHeight));
    } else if (index == 1) {
        m_splitter->SetPaneHeight(QStringLiteral("View"), m_splitter->MinHeight(QStringLiteral("View")));
    } else if (index == 2) {
        m_splitter->SetPaneHeight(QStringLiteral("Input"), m_splitter->MinHeight(QStringLiteral("Input")));
    }
}

void fAgentMastEx::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (isMinimized())
        rememberInputHeight();
}

void fAgentMastEx::setStatus(int panel, const QString &text)
{
    m_status[size_t(panel)]->setText(text);
    m_status[size_t(panel)]->setToolTip(text);
}

// ---------------------------------------------------------------------------------------------------------------
// Queries

void fAgentMastEx::showListError(const TvError &e)
{
    setEnabled(true);
    dAboutBox::CloseWindow();
    Prompt::MsgBox(QStringLiteral("エラー番号：%1\r\nエラー詳細：%2").arg(e.Number()).arg(e.Description()),
                   Mb::OKOnly | Mb::Exclamation, windowTitle());
}

long fAgentMastEx::DBQuery_Search_G(const BoundSql &sql, const QString &items, const QString &order)
{
    long count = m_listCount;
    setEnabled(false);
    const bool ok = Err::Catch(
        [&] {
            cDatabase db;
            mShellTv::OpenMainDatabase(db);
            // The order completes the statement as it will be listed; the count needs none.
            (void)mAgentQuery::OrderBy(items, order.isEmpty() ? QStringLiteral("ASC") : order, m_gyosyaTab + 1);
            count = long(db.Scalar(mAgentQuery::CountSql(sql.sql), sql.params).toLongLong());
        },
        [this](const TvError &e) { showListError(e); });
    setEnabled(true);
    if (!ok)
        return -1;
    m_listCount = count;
    m_lblSrchCnt->setText(QString::number(count) + QStringLiteral("社"));
    return count;
}

void fAgentMastEx::rerunList()
{
    DBQuery_Search_G(gGyosyaListSQL, gGyosyaSortItems, gGyosyaSortOrder);
}

bool fAgentMastEx::readOneBroker(qint32 no, cAgentRecord &out)
{
    const BoundSql one{QStringLiteral("SELECT * FROM 業者マスタ WHERE 業者No=?"), {no}};
    if (DBQuery_Search_G(one, QString(), QStringLiteral("ASC")) <= 0)
        return false;
    cDatabase db;
    mShellTv::OpenMainDatabase(db);
    cRecordset rs = db.OpenRecordset(one.sql, one.params);
    if (rs.Eof())
        return false;
    out = cAgentRecord::FromRecord(rs, m_gyosyaTab);
    return true;
}

void fAgentMastEx::setupAgentListColumns(int mode)
{
    if (m_openMode == 0)
        m_mailList->SetRows(1);
    if (mode == 1 || mode == 3) {
        cGridView *g = m_bukken[size_t(m_gyosyaTab)];
        if (g->Rows() <= 1)
            return;
        for (size_t i = 0; i < 3; ++i)
            if (mode == 3 || int(i) == m_gyosyaTab)
                m_bukken[i]->GridModel()->Clear();
        return;
    }
    // The selection column is the buyer-side tab's alone.
    const int first = m_gyosyaTab == 1 ? 0 : 1;
    m_list->SetRows(1);
    m_list->SetCols(1);
    m_list->SetCols(30 - first);
    for (int c = 1; c < 30 - first; ++c) {
        m_list->SetTextMatrix(0, c, QString::fromUtf8(kListColumns[c - 1 + first].header));
        m_list->SetColKey(c, QString::fromUtf8(kListColumns[c - 1 + first].key));
    }
    if (first == 0)
        m_list->SetColAlignment(1, 4);
    if (m_rbnAllGyousya->Value())
        m_rbnAllGyousya->SetValue(false);
}

void fAgentMastEx::GyosyaList_Get(const BoundSql &sql)
{
    m_list->SetRedraw(false);
    setupAgentListColumns(2);
    const int tab = m_gyosyaTab;
    const bool ok = Err::Catch(
        [&] {
            cDatabase db;
            mShellTv::OpenMainDatabase(db);
            cRecordset rs = db.OpenRecordset(
                sql.sql + mAgentQuery::OrderBy(gGyosyaSortItems, gGyosyaSortOrder, tab + 1), sql.params);
            if (rs.Eof())
                return;
            dAboutBox::ShowWindow(QStringLiteral("業者一覧を更新中・・・"), kCaption, 3);
            mShellTv::WaitSeconds(0.1f);
            QList<QList<QVariant>> rows;
            const bool counts = tab != 1 && rs.HasField(QStringLiteral("通常"));
            for (; !rs.Eof(); rs.MoveNext()) {
                QList<QVariant> cells;
                cells.reserve(29);
                for (const ListColumn &c : kListColumns) {
                    if (tab != 1 && &c == &kListColumns[0])
                        continue;
                    const QString field = QString::fromUtf8(c.field);
                    const QString key = QString::fromUtf8(c.key);
                    const bool countKey = std::any_of(std::begin(kCountKeys), std::end(kCountKeys),
                                                      [&](const char *k) { return key == QString::fromUtf8(k); });
                    if (key == QStringLiteral("選択"))
                        cells << QStringLiteral("□");
                    else if (field.isEmpty() || (!counts && countKey))
                        cells << QString();
                    else if (tab != 2 && key.startsWith(QStringLiteral("自宅")))
                        cells << QString();
                    else
                        cells << rs.Text(field);
                }
                rows << cells;
            }
            m_list->AddRows(rows);
            // The columns the tab hides keep their widths: fitting them would only cost time.
            for (int c = 1; c < m_list->Cols(); ++c) {
                const QString key = m_list->ColKey(c);
                const bool hidden =
                    key == QStringLiteral("業者種別") ||
                    (tab != 2 && std::any_of(std::begin(kHomeKeys), std::end(kHomeKeys),
                                             [&](const char *k) { return key == QString::fromUtf8(k); })) ||
                    (tab == 1 && std::any_of(std::begin(kCountKeys), std::end(kCountKeys),
                                             [&](const char *k) { return key == QString::fromUtf8(k); }));
                if (!hidden)
                    m_list->AutoSizeCol(c);
            }
            dAboutBox::CloseWindow();
        },
        [this](const TvError &e) { showListError(e); });
    m_list->SetColHidden(m_list->ColIndex(QStringLiteral("業者種別")), true);
    for (const char *k : kCountKeys)
        m_list->SetColHidden(m_list->ColIndex(QString::fromUtf8(k)), tab == 1);
    for (const char *k : kHomeKeys)
        m_list->SetColHidden(m_list->ColIndex(QString::fromUtf8(k)), tab != 2);
    mVSFlex::LoadGridLayout(QStringLiteral("Gyosya"), *m_list, QStringLiteral("G"), true);
    if (tab == 1 && m_list->FrozenCols() != m_list->Cols())
        m_list->SetFrozenCols(m_list->FrozenCols() + 1);
    if (m_list->FrozenCols() < 0)
        m_list->SetFrozenCols(0);
    if (tab != 1) {
        m_list->SetLeftCol(1);
        m_list->setProperty("Tag", -1);
        mVSFlex::SaveGridLayout(QStringLiteral("Gyosya"), *m_list, QStringLiteral("G"));
    } else if (const int sel = m_list->ColIndex(QStringLiteral("選択")); sel > 0) {
        m_list->MoveColumn(sel, 1);
        m_list->SetColAlignment(1, 4);
    }
    m_list->SetRedraw(true);
    if (m_rbnAllGyousya->Value())
        m_rbnAllGyousya->SetValue(false);
    (void)ok;
}

void fAgentMastEx::saveGyosyaListLayout()
{
    if (m_gyosyaLayoutChanged != 1)
        return;
    // The layout is stored without the buyer-side tab's own selection column and its frozen place.
    // The buyer-side list's selection column is frozen in front of the stored ones, whatever the user changed:
    // stored with it, the frozen count would grow by one at every refill.
    const int frozen = m_list->FrozenCols();
    const int sel = m_list->ColIndex(QStringLiteral("選択"));
    if (m_gyosyaTab == 1 && sel > 0 && frozen > 0)
        m_list->SetFrozenCols(frozen - 1);
    m_gyosyaFrozenChanged = 0;
    if (sel > 0) {
        m_list->MoveColumn(sel, m_list->Cols() - 1);
        m_list->SetColHidden(m_list->Cols() - 1, true);
        m_list->SetColKey(m_list->Cols() - 1, QString());
    }
    mVSFlex::SaveGridLayout(QStringLiteral("Gyosya"), *m_list, QStringLiteral("G"));
    if (sel > 0) {
        m_list->SetColKey(m_list->Cols() - 1, QStringLiteral("選択"));
        m_list->SetColHidden(m_list->Cols() - 1, false);
        m_list->MoveColumn(m_list->Cols() - 1, 1);
    }
    m_list->SetFrozenCols(frozen);
    m_gyosyaLayoutChanged = 0;
}

void fAgentMastEx::DBQuery_Search(const QString &sql)
{
    cGridView *g = m_bukken[size_t(m_gyosyaTab)];
    const int left = g->LeftCol();
    setEnabled(false);
    if (m_gyosyaTab == 1) {
        m_zisyaSetting = true;
        m_chkZisya->setChecked(m_agentZisya != 0);
        m_zisyaSetting = false;
    }
    const mAgentQuery::QueryParts p = mAgentQuery::SplitPropertyQuery(mAgentQuery::ToSqlite(sql));
    Err::Catch(
        [&] {
            QString base = p.select;
            RefreshBukkenList(m_gyosyaTab, QString(), base, p.condition, p.order);
            // RefreshBukkenList took the base as given: the query keeps its condition.
        },
        [this](const TvError &e) { showListError(e); });
    DBQuery_Change(m_sql.SourceClass());
    g->SetLeftCol(left);
    setEnabled(true);
}

void fAgentMastEx::DBQuery_Change(int cls)
{
    for (int i = 0; i < 3; ++i) {
        m_rbnChange[size_t(i)]->SetBackColor(i == cls ? Bgr(0x9CFAFC) : Bgr(0xE0E0E0));
        m_rbnChange[size_t(i)]->SetValueQuiet(i == cls);
    }
}

void fAgentMastEx::rbnChange_Click(int index, bool &value)
{
    if (!value) {
        // A ribbon stays down until another one is pressed.
        if (m_sql.SourceClass() == index)
            value = true;
        return;
    }
    hideOptionFrames();
    DBQuery_Change(index);
    if (m_gyosyaTab != 1 && m_bukken[size_t(m_gyosyaTab)]->Rows() <= 1 && numberText().isEmpty())
        return;
    // The list already shows what the ribbon asks for: 通常以外 covers every single class but 通常.
    const int shown = m_sql.SourceIndex();
    if (index == 0 ? shown == 0 : index == 1 ? shown >= 1 && shown <= 4 : shown == 5)
        return;
    static const int kIndex[3] = {0, 4, 5};
    m_sql.SetSourceIndex(kIndex[index]);
    m_sql.QueryClassOn(m_sql.Query().isEmpty() ? m_sql.SourceQuery(QStringLiteral("lst0")) : m_sql.Query());
    if (m_prevKindTab != 0)
        DBQuery_Search(m_sql.MakeQuery());
    DBQuery_Change(index);
    ResetSelectAllButton();
    activateWindow();
}

void fAgentMastEx::chkZisya_Click()
{
    if (m_zisyaSetting)
        return;
    m_chkZisya->setEnabled(false);
    m_agentZisya = m_chkZisya->isChecked() ? 1 : 0;
    const QString q = mAgentQuery::WithOwnCompany(m_sql.Query(), m_agentZisya != 0);
    const int pressed = m_rbnChange[0]->Value() ? 0 : m_rbnChange[1]->Value() ? 4 : 5;
    m_sql.SetSourceIndex(pressed);
    m_sql.QueryClassOn(q);
    DBQuery_Search(m_sql.MakeQuery());
    m_chkZisya->setEnabled(true);
}

void fAgentMastEx::RefreshBukkenList(int tab, const QString &number, QString &base, const QString &condition,
                                     const QString &order)
{
    const bool wait = number != QStringLiteral("-1") && number != QStringLiteral("0");
    if (wait) {
        dAboutBox::ShowWindow(QStringLiteral("物件一覧を更新中・・・"), kCaption, 3);
        mShellTv::WaitSeconds(0.1f);
    }
    m_sql.SetQuery(QString());
    if (base.isEmpty()) {
        if (m_rbnChange[0]->Value())
            m_sql.SetSourceIndex(0);
        else if (m_rbnChange[1]->Value())
            m_sql.SetSourceIndex(4);
        else if (m_rbnChange[2]->Value())
            m_sql.SetSourceIndex(5);
        m_sql.SetSyubetu(-1);
        m_sql.QueryClassOn(m_sql.SourceQuery(QStringLiteral("lst0")));
        base = m_sql.Query();
    }
    QString cond = condition;
    if (!number.isEmpty() && tab != 1) {
        bool ok = false;
        const qint32 n = cAgentSave::ParseNumber(number, &ok);
        if (!ok) {
            dAboutBox::CloseWindow();
            Err::Raise(13, QStringLiteral("型が一致しません。"), QStringLiteral("RefreshBukkenList"));
        }
        cond = (tab == 2 ? QStringLiteral(" オーナーNo=") : QStringLiteral(" 元付業者No=")) + QString::number(n);
    }
    if (!cond.isEmpty())
        base += (base.contains(QStringLiteral("WHERE")) ? QStringLiteral(" AND") : QStringLiteral(" WHERE")) + cond;
    m_sql.SetQuery(base);
    // The sort items come from the settings and the headers: only result columns and ASC or DESC pass.
    const QString checkedOrder =
        order.isEmpty() ? QString() : SortOrderCheck::OrderBy(base, SortOrderCheck::ResultColumns(base), order);
    base += QStringLiteral(" ORDER BY ") + (checkedOrder.isEmpty() ? QStringLiteral("物件番号") : checkedOrder);

    cGridView *g = m_bukken[size_t(tab)];
    g->SetRedraw(false);
    // Every fill starts unselected: the marks of the grid's own column would otherwise follow the rows over.
    g->GridModel()->Clear();
    const cEstListQuery::Parts parts = cEstListQuery::Split(base);
    auto q = std::make_unique<cPagedQuery>();
    mShellTv::ConnectDataControl(*q);
    q->SetSource(parts.source);
    // The kind and class show as names: the list reads them so from the statement itself.
    const QStringList fields = q->Fields();
    if (fields.contains(QStringLiteral("種別")) && fields.contains(QStringLiteral("物件分類")) &&
        QStringList(fields).removeDuplicates() == 0) {
        QStringList select;
        QVariantList params;
        for (const QString &f : fields) {
            const QString name = MainDb::QuoteName(f);
            if (f == QStringLiteral("種別")) {
                QString e = QStringLiteral("CASE ") + name;
                for (int k = 0; k <= 4; ++k) {
                    e += QStringLiteral(" WHEN %1 THEN ?").arg(k);
                    params << (k < gKindTable.size() ? gKindTable.at(k).種別 : QString());
                }
                select << e + QStringLiteral(" ELSE ") + name + QStringLiteral(" END AS ") + name;
            } else if (f == QStringLiteral("物件分類")) {
                select << QStringLiteral("CASE WHEN %1 IN (0,1,2,3) AND typeof(%1)='integer' THEN (CASE %1 WHEN 0 "
                                         "THEN '通常' WHEN 1 THEN '商談中' WHEN 2 THEN '成約' ELSE '売止め' END) ELSE "
                                         "'その他' END AS %1")
                              .arg(name);
            } else {
                select << name;
            }
        }
        q->SetSource(QStringLiteral("SELECT ") + select.join(QStringLiteral(", ")) + QStringLiteral(" FROM (") +
                         parts.source + QStringLiteral(") AS q"),
                     params);
    }
    q->SetKeyField(QStringLiteral("物件番号"));
    q->SetOrder(parts.terms);
    // Marks put back by key need the whole order: read it now, and the length with it.
    q->SetOrderAtOpen(m_agentBukkenSave);
    g->SetQuery(std::move(q));
    const long count = g->Query()->Complete() ? g->Query()->KnownRows() : g->Query()->TotalCount();
    m_lblBukkenCnt->setText(QString::number(count) + QStringLiteral("件"));
    const int sel = g->AddColumn(QStringLiteral("選択"), QStringLiteral("選択"));
    g->GridModel()->ColumnRef(g->LogicalOf(sel)).select = true;
    g->MoveColumn(sel, 1);
    g->SetColWidth(1, 600);
    g->SetColAlignment(1, 4);
    g->SetRedraw(true);
    mVSFlex::LoadGridLayout(QStringLiteral("GyoBukken"), *g, QStringLiteral("GB"), true);
    mVSFlex::SetPropertyGridColumns(*g, true, -1, true, false);
    // The selection column leads whatever the stored layout says.
    if (const int at = g->ColIndex(QStringLiteral("選択")); at > 1)
        g->MoveColumn(at, 1);
    ResetSelectAllButton();
    if (wait)
        dAboutBox::CloseWindow();
}

void fAgentMastEx::ClearBukkenSelection()
{
    cGridView *g = m_bukken[size_t(m_gyosyaTab)];
    const int sel = g->ColIndex(QStringLiteral("選択"));
    for (int r = 1; sel > 0 && r < g->Rows(); ++r)
        g->SetCellValue(r, sel, QStringLiteral("False"));
}

void fAgentMastEx::presetBukkenSelection()
{
    cGridView *g = m_bukken[size_t(m_gyosyaTab)];
    const int sel = g->ColIndex(QStringLiteral("選択"));
    if (sel < 0)
        return;
    if (g->Query())
        g->Query()->LoadAll();
    const QString v = m_gyosyaTab == 1 ? QStringLiteral("False") : QStringLiteral("True");
    for (int r = 1; r < g->Rows(); ++r)
        g->SetCellValue(r, sel, v);
}

void fAgentMastEx::RbnAllSend_Click(bool &value)
{
    cGridView *g = m_bukken[size_t(m_gyosyaTab)];
    if (g->Query())
        g->Query()->LoadAll();
    if (g->Rows() <= 1) {
        value = false;
        return;
    }
    m_rbnAllSend->setText(value ? QStringLiteral("全解除") : QStringLiteral("全選択"));
    const int sel = g->ColIndex(QStringLiteral("選択"));
    for (int r = 1; sel > 0 && r < g->Rows(); ++r)
        g->SetCellValue(r, sel, value ? QStringLiteral("True") : QStringLiteral("False"));
}

void fAgentMastEx::ResetSelectAllButton()
{
    if (m_rbnAllSend->Value()) {
        m_rbnAllSend->setText(QStringLiteral("全選択"));
        m_rbnAllSend->SetValueQuiet(false);
    }
}

namespace {
// The ticked rows of a sending list (from 1) with their 物件番号 texts, in row order. A list over the database
// is asked by key, so rows never scrolled to are not read.
struct TickedRow
{
    int row;
    QString key;
};
QList<TickedRow> tickedRows(cGridView *g)
{
    QList<TickedRow> out;
    const int sel = g->ColIndex(QStringLiteral("選択")), key = g->ColIndex(QStringLiteral("物件番号"));
    if (sel < 1)
        return out;
    if (cPagedQuery *q = g->Query()) {
        const QStringList keys = g->GridModel()->OwnKeys(g->LogicalOf(sel), QStringLiteral("True"));
        const QList<long> rows = q->RowsOfKeys(keys);
        for (qsizetype i = 0; i < keys.size(); ++i)
            if (rows[i] >= 0)
                out << TickedRow{int(rows[i]) + 1, keys[i]};
        std::sort(out.begin(), out.end(), [](const TickedRow &x, const TickedRow &y) { return x.row < y.row; });
        return out;
    }
    for (int r = 1; r < g->Rows(); ++r)
        if (g->CellValue(r, sel).toString() == QStringLiteral("True"))
            out << TickedRow{r, key > 0 ? g->TextMatrix(r, key) : QString()};
    return out;
}
} // namespace

QString fAgentMastEx::ScrollTipText(int tab, int row) const
{
    cGridView *g = m_bukken[size_t(tab)];
    if (row < 1 || row >= g->Rows())
        return {};
    const int key = g->ColIndex(gBCodeMode == 0 ? QStringLiteral("物件番号") : QStringLiteral("物件コード"));
    const int name = g->ColIndex(QStringLiteral("物件名"));
    return QString::number(row) + QStringLiteral("行目 : ") + (key > 0 ? g->TextMatrix(row, key) : QString()) +
           QStringLiteral(" [ ") + (name > 0 ? g->TextMatrix(row, name) : QString()) + QStringLiteral(" ]");
}

int fAgentMastEx::CountSelectedBukken() const
{
    return int(tickedRows(m_bukken[size_t(m_gyosyaTab)]).size());
}

void fAgentMastEx::Check_Est_Status()
{
    const int source = m_sql.SourceIndex();
    cGridView *g = m_bukken[size_t(m_gyosyaTab)];
    if (m_agentBukkenSave) {
        // The marks by key as they stand: the list's order is read once, after the refill.
        const int selBefore = g->ColIndex(QStringLiteral("選択"));
        QStringList keys;
        if (selBefore > 0 && g->Query())
            keys = g->GridModel()->OwnKeys(g->LogicalOf(selBefore), QStringLiteral("True"));
        else
            for (const TickedRow &m : tickedRows(g))
                keys << m.key;
        const int top = g->TopRow();
        m_sql.SetSourceIndex(0);
        setupAgentListColumns(1);
        ResetSelectAllButton();
        // Read again from the list query with the pressed ribbon: a search's narrowing is not kept.
        QString base;
        const QString order = m_sql.Items().isEmpty() ? QString() : m_sql.Items() + u' ' + m_sql.Order();
        Err::Catch(
            [&] { RefreshBukkenList(m_gyosyaTab, m_gyosyaTab == 1 ? QString() : numberText(), base, {}, order); },
            [this](const TvError &e) { showListError(e); });
        g->SetTopRow(top);
        const int sel = g->ColIndex(QStringLiteral("選択"));
        if (sel > 0 && !keys.isEmpty()) {
            // Marks of rows that left the list are dropped; the last one still there becomes the current cell.
            int last = -1;
            if (cPagedQuery *q = g->Query()) {
                const QList<long> rows = q->RowsOfKeys(keys);
                for (qsizetype i = 0; i < keys.size(); ++i)
                    if (rows[i] >= 0) {
                        g->GridModel()->SetOwnCellByKey(g->LogicalOf(sel), keys[i], QStringLiteral("True"));
                        last = std::max(last, int(rows[i]) + 1);
                    }
            }
            if (last > 0)
                g->SetCurrentCell(last, sel);
        }
    }
    m_agentBukkenSave = false;
    m_sql.SetSourceIndex(source);
}

bool fAgentMastEx::CheckBukkenData(qint32 number, qint32 &bunrui, QString &checkDate, bool &hpPublic, qint32 &syubetu)
{
    mAgentSend::BukkenCheck c{bunrui, checkDate, hpPublic, syubetu};
    const bool gone = mAgentSend::CheckBukkenData(m_sql.SourceQuery(QStringLiteral("lst0")), number, c);
    if (!gone) {
        bunrui = c.bunrui;
        checkDate = c.checkDate;
        hpPublic = c.hpPublic;
        syubetu = c.syubetu;
    }
    return gone;
}

void fAgentMastEx::VSFlexGrid2_DblClick(int tab, int row, int col)
{
    cGridView *g = m_bukken[size_t(tab)];
    if (g->Rows() <= 1 || row < 1 || col < 1)
        return;
    const QString key = g->ColKey(col);
    if (key != QStringLiteral("物件番号") && key != QStringLiteral("物件コード"))
        return;
    bool ok = false;
    const qint32 number = g->TextMatrix(row, g->ColIndex(QStringLiteral("物件番号"))).toInt(&ok);
    qint32 bunrui = 0, syubetu = -1;
    QString checkDate;
    bool hp = false;
    bool gone = true;
    if (!Err::Catch([&] { gone = !ok || CheckBukkenData(number, bunrui, checkDate, hp, syubetu); },
                    [this](const TvError &e) { showListError(e); }))
        return;
    if (gone) {
        const int shown = g->ColIndex(gBCodeMode == 0 ? QStringLiteral("物件番号") : QStringLiteral("物件コード"));
        Prompt::MsgBox(m_keyColumn + QStringLiteral("：") + (shown > 0 ? g->TextMatrix(row, shown) : QString()) +
                           QStringLiteral("は「削除」されています！！"),
                       Mb::Critical, QStringLiteral("物件データチェック"));
        return;
    }
    if (syubetu < 0 || syubetu > 4) {
        Prompt::MsgBox(QStringLiteral("「種別」データが異常です！！"), Mb::Critical,
                       QStringLiteral("物件データチェック"));
        return;
    }
    qint32 id = -1;
    {
        Hourglass wait;
        setEnabled(false);
        if (const auto &open = AgentNeighbours().ShowSingle)
            id = open(number, m_openMode == 2, this);
        else
            id = (new fEstMastEx)->ShowSingle(number, m_openMode == 2, this);
        setEnabled(true);
    }
    // A property that could not be shown leaves this window in view.
    if (id != -1)
        hide();
}

void fAgentMastEx::bukkenSort(int tab, int col)
{
    cGridView *g = m_bukken[size_t(tab)];
    const int logical = g->LogicalOf(col);
    const QList<cGridModel::SortTerm> &terms = g->GridModel()->SortTerms();
    const bool descending = !terms.isEmpty() && terms.first().column == logical && !terms.first().descending;
    if (g->TextMatrix(0, col) == QStringLiteral("選択")) {
        // The marks live on screen alone: the list is not read again for them and the next query keeps its sort.
        return;
    }
    const QString key = g->ColKey(col);
    if (key.isEmpty())
        return;
    m_sql.SetItems(key);
    m_sql.SetOrder(descending ? QStringLiteral("DESC") : QStringLiteral("ASC"));
    // 物件分類 and 種別 are read as their names, so the database sorts those columns by name.
    Err::Catch(
        [&] {
            g->GridModel()->Sort({cGridModel::SortTerm{logical, descending}});
        },
        [this](const TvError &e) { showListError(e); });
    emit g->Sorted();
}

void fAgentMastEx::DrawBukkenClassCell(QPainter &painter, const QString &columnKey, int row, const QString &text,
                                       const QRect &cell)
{
    if (row < 1 || columnKey != QStringLiteral("物件分類"))
        return;
    const QColor colour = mAgentSend::ClassMarkerColour(text);
    if (!colour.isValid())
        return;
    const QRect mark(cell.x() + 3, cell.y() + 2, 13, cell.height() - 5);
    if (mark.width() <= 0 || mark.height() <= 0)
        return;
    painter.save();
    painter.fillRect(mark, colour);
    painter.setPen(QPen(Qt::black, 0));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(mark.adjusted(0, 0, -1, -1));
    painter.restore();
}

// ---------------------------------------------------------------------------------------------------------------
// FAX data sheet

bool fAgentMastEx::ExportFaxSheet()
{
    cFAX fax;
    cDatabase db;
    mShellTv::OpenMainDatabase(db);
    fax.SetSourceDatabase(db);
    fax.SetSelectMode(qint16(m_gyosyaTab == 2 ? 3 : m_gyosyaTab));
    fax.SetWalkMode(gWalkMode);
    fax.SetBCodeMode(gBCodeMode);
    fax.GetFaxParameters();
    fax.SetLineFeedCode(QStringLiteral("\r"));
    fax.SetEdition_Symbol(QStringLiteral("B"));
    if (fax.SplitItem().isEmpty())
        return true;
    Hourglass wait;
    QList<qint32> numbers;
    cGridView *g = m_bukken[size_t(m_gyosyaTab)];
    const int key = g->ColIndex(QStringLiteral("物件番号"));
    for (const TickedRow &t : tickedRows(g))
        numbers << (key > 0 ? g->TextMatrix(t.row, key) : t.key).toInt();
    m_faxDataSheet = mFaxDataSheet::BuildSheet(fax, m_sql.SourceQuery(QStringLiteral("lst0")), numbers, m_gyosyaTab);
    auto *colour = findChild<QCheckBox *>(QStringLiteral("chkFaxColor"));
    m_faxDataSheet.colour = colour && colour->isChecked();
    mFaxDataSheet::WriteSheet(gAppPath + QStringLiteral("B_Temp/export.xlsx"), m_faxDataSheet,
                              [](const QString &face) { return mWin32Api::IsFontInstalled(face); });
    return false;
}

// ---------------------------------------------------------------------------------------------------------------
// FAX sending

namespace {
const QString kFaxTitle = QStringLiteral(" FAX用紙作成");

// The sending list as the FAX sheet reads it: the ticks as the road found them, and the cells of the ticked rows
// only, so no block of rows is read for the rest.
class TickedListGrid : public IFaxSourceGrid
{
public:
    TickedListGrid(cGridView *grid, const QList<int> &ticked) : m_grid(grid), m_ticked(ticked.begin(), ticked.end()) {}
    int RowCount() const override { return m_grid->Rows(); }
    QString CellText(int row, const QString &key) const override
    {
        if (key == u"選択")
            return m_ticked.contains(row) ? QStringLiteral("True") : QStringLiteral("False");
        if (!m_ticked.contains(row))
            return {};
        const int c = m_grid->ColIndex(key);
        return c > 0 ? m_grid->TextMatrix(row, c) : QString();
    }

private:
    cGridView *m_grid;
    QSet<int> m_ticked;
};

void ShowFaxError(const TvError &e)
{
    Prompt::MsgBox(QStringLiteral("ErrNumer：") + QString::number(e.Number()) + QStringLiteral("\r\nErrDescription：") +
                       e.Description(),
                   Mb::OKOnly | Mb::Critical, QStringLiteral("エラー情報"));
}
} // namespace

void fAgentMastEx::pbFax_Click()
{
    hideOptionFrames();
    Hourglass wait;
    cGridView *g = m_bukken[size_t(m_gyosyaTab)];
    if (g->Rows() <= 1) {
        Prompt::MsgBox(QStringLiteral("FAXする物件データがありません！！"), Mb::OKOnly | Mb::Critical, kFaxTitle);
        return;
    }
    const QList<TickedRow> ticked = tickedRows(g);
    if (ticked.isEmpty()) {
        Prompt::MsgBox(QStringLiteral("FAXする物件を選択してください！！"), Mb::OKOnly | Mb::Critical, kFaxTitle);
        return;
    }
    // Properties another user deleted since the list was read lose their ticks; the rest waits for a new press.
    if (untickDeletedRows(g, kFaxTitle, ShowFaxError))
        return;
    QList<int> rows;
    for (const TickedRow &t : ticked)
        rows << t.row;
    int officeUseMode = 0;
    QString templateName;
    ReadFaxSettings(officeUseMode, templateName);
    auto missing = [](const QString &name, const QString &path) {
        if (!name.isEmpty() && QFileInfo(path).isFile())
            return false;
        Prompt::MsgBox(QStringLiteral("FAX用紙がありません。"), Mb::OKOnly | Mb::Critical, kFaxTitle);
        return true;
    };
    cRegMSOffice office;
    if (office.IsMSOffice() && officeUseMode == 0) {
        // The Office way: the data sheet, then the Word document from the tab's template.
        static const qint32 kTemplateKinds[3] = {0, 1, 7};
        const QString name =
            SysLib::GetFaxTemplateFile(kTemplateKinds[m_gyosyaTab >= 0 && m_gyosyaTab <= 2 ? m_gyosyaTab : 0]);
        const QString wordTemplate = gAppPath + QStringLiteral("B_Temp/") + name;
        if (missing(name, wordTemplate))
            return;
        dAboutBox::ShowWindow(QStringLiteral("物件データをFAX用紙に出力しています。"), kFaxTitle, 3);
        mShellTv::WaitSeconds(0.1f);
        if (m_editMode == 2 && m_list->Row() > 0)
            m_gyosyaListRow = m_list->Row();
        bool noItems = false;
        // A sheet that could not be made ends the road: nothing is stamped and the ticks stay.
        const bool made = Err::Catch([&] { noItems = ExportFaxSheet(); }, ShowFaxError) && !noItems &&
                          Err::Catch([&] { MakeFaxDocument(wordTemplate); }, ShowFaxError);
        dAboutBox::CloseWindow();
        if (noItems)
            Prompt::MsgBox(QStringLiteral("FAX用紙印刷設定が見つかりません。"), Mb::OKOnly | Mb::Critical, kFaxTitle);
        if (!made)
            return;
    } else {
        const QString path = gAppPath + QStringLiteral("B_Temp/") + templateName;
        if (missing(templateName, path))
            return;
        if (!Err::Catch([&] { MakeFaxReport(g, rows, path); }, ShowFaxError))
            return;
    }
    auto *originals = findChild<QCheckBox *>(QStringLiteral("chkStencilPrint"));
    if (m_gyosyaTab == 1 && originals && originals->isChecked())
        Err::Catch([&] { PrintOriginals(); }, ShowFaxError);
    Err::Catch([&] { StampSendDate(2); }, ShowFaxError);

    if (m_gyosyaTab == 0 || m_gyosyaTab == 2)
        Err::Catch([&] { GyosyaList_Get(gGyosyaListSQL); }, ShowFaxError);
    if (m_gyosyaListRow > 0 && m_gyosyaListRow < m_list->Rows())
        m_list->SetTopRow(m_gyosyaListRow);
    refreshBukkenAfterSending(ShowFaxError);
    if (m_gyosyaTab == 1 && m_rbnAllGyousya->Value())
        m_rbnAllGyousya->SetValue(false);
    ClearBukkenSelection();
    ResetSelectAllButton();
    // The finished document goes to the desktop's word processor, which the user prints or faxes it from.
    if (!m_faxDocument.isEmpty()) {
        openFaxFile(m_faxDocument);
        m_faxDocument.clear();
    }
}

// After a sending: the property list read again as its tab shows it, and the broker's send history.
void fAgentMastEx::refreshBukkenAfterSending(const std::function<void(const TvError &)> &onError)
{
    Err::Catch(
        [&] {
            if (m_gyosyaTab == 1) {
                m_sql.QueryClassOn(m_sql.Query().isEmpty() ? m_sql.SourceQuery(QStringLiteral("lst0")) : m_sql.Query());
                DBQuery_Search(m_sql.MakeQuery());
            } else {
                QString base;
                RefreshBukkenList(m_gyosyaTab, numberText(), base, {}, {});
            }
        },
        onError);
    if (!numberText().isEmpty())
        setStatus(1, ShowSendHistory(numberText()));
}

bool fAgentMastEx::untickDeletedRows(cGridView *g, const QString &title,
                                     const std::function<void(const TvError &)> &onError)
{
    const int sel = g->ColIndex(QStringLiteral("選択"));
    const int noColumn = g->ColIndex(QStringLiteral("物件番号")),
              codeColumn = g->ColIndex(QStringLiteral("物件コード"));
    bool deleted = false;
    for (const TickedRow &t : tickedRows(g)) {
        const QString number = noColumn > 0 ? g->TextMatrix(t.row, noColumn) : t.key;
        bool gone = true;
        Err::Catch(
            [&] {
                qint32 bunrui = 0, syubetu = 0;
                QString checkDate;
                bool hp = false;
                gone = CheckBukkenData(number.toInt(), bunrui, checkDate, hp, syubetu);
            },
            onError);
        if (gone) {
            const QString key = gBCodeMode == 0 || codeColumn <= 0 ? number : g->TextMatrix(t.row, codeColumn);
            Prompt::MsgBox(m_keyColumn + QStringLiteral("：") + key + QStringLiteral("は「削除」されています！！"),
                           Mb::OKOnly | Mb::Critical, title);
            g->SetCellValue(t.row, sel, QStringLiteral("False"));
            deleted = true;
        }
    }
    return deleted;
}

void fAgentMastEx::openFaxFile(const QString &path)
{
    if (const auto &open = AgentNeighbours().OpenFaxSheet) {
        open(path);
        return;
    }
    cShellExecute shell;
    if (shell.Execute(0, 2, path))
        Prompt::MsgBox(shell.ErrorMessage(), Mb::OKOnly | Mb::Critical, kFaxTitle);
}

void fAgentMastEx::MakeFaxDocument(const QString &templatePath)
{
    const int tab = m_gyosyaTab >= 0 && m_gyosyaTab <= 2 ? m_gyosyaTab : 0;
    const QString path = mFaxDocument::DocumentFile();
    mFaxDocument::Make(templatePath,
                       mFaxDocument::Bookmarks(tab, box(QStringLiteral("txtGyosyaName"))->text(),
                                               box(QStringLiteral("txtTel(0)"))->text(),
                                               box(QStringLiteral("txtFax(0)"))->text()),
                       m_faxDataSheet, path);
    m_faxDocument = path;
}

void fAgentMastEx::MakeFaxReport(cGridView *list, const QList<int> &tickedRows, const QString &templatePath)
{
    cDatabase db;
    mShellTv::OpenMainDatabase(db);
    cXlsReport report;
    report.SetOpener([this](const QString &path) { openFaxFile(path); });
    const TickedListGrid grid(list, tickedRows);
    const int tab = m_gyosyaTab >= 0 && m_gyosyaTab <= 2 ? m_gyosyaTab : 0;
    static const qint16 kSheetKinds[3] = {0, 1, 3};
    static const char16_t *const kRequirements[3] = {u"物件確認のお願い", u"物件のご案内", u"成約状況の報告"};
    cFAX fax;
    fax.SetSourceXlsReport(&report);
    fax.SetSourceDatabase(db);
    fax.SetSourceFlexGrid(&grid);
    fax.SetFileName(templatePath);
    fax.SetViewCaption(windowTitle());
    const WindowPlacement &place = gWindowPlacements[size_t(kPlacement)];
    const double unit = gPixelUnit > 0 ? gPixelUnit : 15;
    fax.SetViewLeft(qRound(place.Left / unit));
    fax.SetViewTop(qRound(place.Top / unit));
    fax.SetViewWidth(qRound(place.Width / unit));
    fax.SetViewHeight(qRound(place.Height / unit));
    fax.SetOperationMode(kSheetKinds[tab]);
    fax.SetSelectMode(kSheetKinds[tab]);
    fax.SetSheetName(GetFaxSheetName());
    fax.SetWalkMode(gWalkMode);
    fax.SetBCodeMode(gBCodeMode);
    fax.SetFromAddress(gCompanyAddress);
    fax.SetFromTel(gCompanyTel);
    fax.SetFromFax(gCompanyFax);
    fax.SetFromName(gCompanyName);
    fax.SetRequirement(QString::fromUtf16(kRequirements[tab]));
    if (tab == 1) {
        // One destination per broker marked in the broker list, in list order.
        QList<FaxDestination> destinations;
        const int mark = m_list->ColIndex(QStringLiteral("選択"));
        const int name = m_list->ColIndex(QStringLiteral("業者名")), tel = m_list->ColIndex(QStringLiteral("業者Tel")),
                  faxNo = m_list->ColIndex(QStringLiteral("業者Fax"));
        auto cell = [this](int r, int c) { return c > 0 ? m_list->TextMatrix(r, c) : QString(); };
        for (int r = 1; mark > 0 && r < m_list->Rows(); ++r)
            if (m_list->TextMatrix(r, mark) == u"■")
                destinations << FaxDestination{cell(r, name), cell(r, tel), cell(r, faxNo)};
        fax.SetDestinationList(destinations);
    } else {
        fax.SetToAddress(box(QStringLiteral("txtGyosyaName"))->text() + QStringLiteral("　御中"));
        fax.SetToTel(box(QStringLiteral("txtTel(0)"))->text());
        fax.SetToFax(box(QStringLiteral("txtFax(0)"))->text());
    }
    fax.SetSQLString(m_sql.SourceQuery(QStringLiteral("lst0")));
    fax.SetEdition_Symbol(QStringLiteral("B"));
    fax.SetLineFeedCode(QStringLiteral("\r\n"));
    fax.CreateXlsReport();
}

void fAgentMastEx::StampSendDate(int mode)
{
    const QString date = Clock::Today().toString(QStringLiteral("yyyy/MM/dd"));
    QList<qint32> numbers;
    if (m_gyosyaTab == 1 && m_openMode == 0) {
        const int mark = m_list->ColIndex(QStringLiteral("選択")), no = m_list->ColIndex(QStringLiteral("業者No"));
        for (int r = 1; mark > 0 && no > 0 && r < m_list->Rows(); ++r)
            if (m_list->TextMatrix(r, mark) == u"■")
                numbers << m_list->TextMatrix(r, no).toInt();
    } else {
        // The owner tab stores its date at once too, as the listing-broker tab does.
        bool ok = false;
        const qint32 n = cAgentSave::ParseNumber(numberText(), &ok);
        if (ok)
            numbers << n;
    }
    if (!numbers.isEmpty())
        cAgentSave::StampSendDates(numbers, mode, date);
    if (m_editMode == 2)
        box(mode == 1 ? QStringLiteral("txtMailDate") : QStringLiteral("txtFaxDate"))->setText(date);
}

// ---------------------------------------------------------------------------------------------------------------
// Drawing and 原紙 prints

void fAgentMastEx::DeleteDrawingTempDocs()
{
    mAgentSend::DeleteDrawingTempDocs();
}

void fAgentMastEx::pbZumen_Click()
{
    hideOptionFrames();
    const QString title = QStringLiteral("図面一括印刷");
    if (m_bukken[size_t(m_gyosyaTab)]->Rows() <= 1) {
        Prompt::MsgBox(QStringLiteral("印刷する物件データがありません！！"), Mb::Critical, title);
        return;
    }
    if (CountSelectedBukken() == 0) {
        Prompt::MsgBox(QStringLiteral("印刷する物件を選択してください！！"), Mb::Critical, title);
        return;
    }
    Hourglass wait;
    PrintDrawings();
    requeryAfterPrint(true);
}

void fAgentMastEx::pbStencilPrint_Click()
{
    hideOptionFrames();
    const QString title = QStringLiteral("原紙一括印刷");
    if (m_bukken[size_t(m_gyosyaTab)]->Rows() <= 1) {
        Prompt::MsgBox(QStringLiteral("印刷する物件データがありません！！"), Mb::Critical, title);
        return;
    }
    int ticked = 0;
    {
        Hourglass wait;
        ticked = CountSelectedBukken();
    }
    if (ticked == 0) {
        Prompt::MsgBox(QStringLiteral("印刷する物件を選択してください！！"), Mb::Critical, title);
        return;
    }
    Hourglass wait;
    PrintOriginals();
    requeryAfterPrint(false);
}

void fAgentMastEx::requeryAfterPrint(bool untick)
{
    m_sql.QueryClassOn(m_sql.Query().isEmpty() ? m_sql.SourceQuery(QStringLiteral("lst0")) : m_sql.Query());
    DBQuery_Search(m_sql.MakeQuery());
    if (m_rbnAllGyousya->Value())
        m_rbnAllGyousya->SetValue(false);
    ResetSelectAllButton();
    if (untick) {
        cGridView *g = m_bukken[size_t(m_gyosyaTab)];
        const QString v = m_rbnAllSend->Value() ? QStringLiteral("True") : QStringLiteral("False");
        const int sel = g->ColIndex(QStringLiteral("選択"));
        if (g->Query())
            g->Query()->LoadAll();
        for (int r = 1; sel > 0 && r < g->Rows(); ++r)
            g->SetCellValue(r, sel, v);
    }
    raise();
    activateWindow();
}

namespace {
// The cells a print reads of one ticked row.
struct PrintRow
{
    QString kind, cls, code;
    qint32 number = 0;
};
PrintRow printRow(cGridView *g, int row)
{
    auto cell = [&](const char *key) {
        const int c = g->ColIndex(QString::fromUtf8(key));
        return c > 0 ? g->TextMatrix(row, c) : QString();
    };
    return {cell("種別"), cell("物件分類"), cell("物件コード"), cell("物件番号").toInt()};
}
} // namespace

void fAgentMastEx::PrintDrawings()
{
    DeleteDrawingTempDocs();
    cGridView *g = m_bukken[size_t(m_gyosyaTab)];
    dImagePrint &preview = dImagePrint::Program();
    cImageObject &images = cImageObject::Program();
    IAgentDrawView *viewer = AgentNeighbours().drawView;
    if (!viewer)
        viewer = &DefaultDrawView();
    const QString sel = AppContext::SelectNumber();
    for (const TickedRow &t : tickedRows(g)) {
        const PrintRow r = printRow(g, t.row);
        const qint32 kind = mAgentSend::LookupSyubetuNumber(r.kind);
        images.SetSymbolIndex(mAgentSend::GetSyubetuIndex(r.kind));
        const QString path = mAgentSend::DrawingTempDocPath(images.SymbolString(), r.number);
        const int cls = mAgentSend::GetBukkenClassCode(r.cls).value_or(0);
        if (images.Check(r.number, 3, 0, true, 0))
            continue;
        const mAgentSend::PrintCaption c = mAgentSend::MakePrintCaption(r.code, r.kind, r.number, false);
        cEstDrawMembers m;
        m.Number = r.number;
        m.symbol = kind;
        m.Class = cls;
        m.Edition = QStringLiteral("B");
        m.SystemFile = gAppPath + QStringLiteral("B_system/B_SysCfg") + sel + QStringLiteral(".ini");
        m.ColorFile = gAppPath + QStringLiteral("B_system/B_SysInf.ini");
        m.SearchSettingFile = gAppPath + QStringLiteral("B_system/B_SysDat") + sel + QStringLiteral(".ini");
        m.DeadlineDate = Clock::Today().addDays(gDeadLine).toString(QStringLiteral("yyyy/MM/dd"));
        viewer->SaveDoc(m, m_chkEasy->isChecked() ? 1 : 0, path);
        preview.ImageItems().Add(QString(), path, c.code, c.name);
    }
    if (preview.ImageItems().Count() == 0) {
        Prompt::MsgBox(QStringLiteral("印刷できる図面が見つかりませんでした。"), Mb::Exclamation,
                       QStringLiteral("図面印刷"));
    } else {
        preview.SetPrintType(3);
        preview.SetZumenType(1);
        preview.ViewDlg(m_handle);
    }
    DeleteDrawingTempDocs();
}

void fAgentMastEx::PrintOriginals()
{
    cGridView *g = m_bukken[size_t(m_gyosyaTab)];
    dImagePrint &preview = dImagePrint::Program();
    cImageObject &images = cImageObject::Program();
    for (const TickedRow &t : tickedRows(g)) {
        const PrintRow r = printRow(g, t.row);
        images.SetSymbolIndex(mAgentSend::GetSyubetuIndex(r.kind));
        const QString path = images.ImagePath(r.number, 0, 0, true, 0);
        if (images.Check(r.number, 0, 0, true, 0))
            continue;
        const mAgentSend::PrintCaption c = mAgentSend::MakePrintCaption(r.code, r.kind, r.number, true);
        preview.ImageItems().Add(
            QString(), cImageObject::Existing(path).isEmpty() ? path : cImageObject::Existing(path), c.code, c.name);
    }
    if (preview.ImageItems().Count() == 0) {
        Prompt::MsgBox(QStringLiteral("印刷できる原紙が見つかりませんでした。"), Mb::Exclamation,
                       QStringLiteral("原紙印刷"));
        return;
    }
    preview.SetPrintType(0);
    preview.ViewDlg(m_handle);
}

// ---------------------------------------------------------------------------------------------------------------
// Mail sending

namespace {
const QString kMailTitle = QStringLiteral("メール送信");

void MailMessage(const QString &text)
{
    Prompt::MsgBox(text, Mb::OKOnly | Mb::Critical, kMailTitle);
}

void ShowMailError(const TvError &e)
{
    MailMessage(QStringLiteral("メール送信エラー\r\nErrNo : ") + QString::number(e.Number()) + u' ' + e.Description());
}

// The chooser's subject and body; a cancelled choice leaves no subject and the contents to add as the body.
void ChooseMailText(int action, const QString &contents, QString &subject, QString &body)
{
    subject.clear();
    body = contents;
    IEstMail *chooser = AgentNeighbours().mailTemplates;
    if (chooser && !chooser->ChooseTemplateAndSign(action, 1, subject, body, contents, {}, 0, false, -1, -1)) {
        subject.clear();
        body = contents;
    }
}

// A walk of a list under a progress window that lets pending events run at each row.
class ProgressWalk
{
public:
    ProgressWalk(QWidget *owner, const QString &message, int rows, const QString &title)
    {
        dProgressBox::Program().OpenWindow(owner, message, qMax(rows, 1), title, false);
    }
    ~ProgressWalk() { dProgressBox::Program().CloseWindow(); }
    void Step(int row)
    {
        dProgressBox::Program().ShowWindow(row);
        QCoreApplication::processEvents();
    }
};
} // namespace

QString fAgentMastEx::MailPageFile()
{
    return gAppPath + QStringLiteral("B_Temp/") + gComputerName + QStringLiteral("/bukken") +
           AppContext::SelectNumber() + QStringLiteral(".html");
}

QList<qint32> fAgentMastEx::CollectMailBukken() const
{
    cGridView *g = m_bukken[size_t(m_gyosyaTab)];
    const int no = g->ColIndex(QStringLiteral("物件番号"));
    QList<qint32> out;
    for (const TickedRow &t : tickedRows(g))
        out << (no > 0 ? g->TextMatrix(t.row, no) : t.key).toInt();
    return out;
}

void fAgentMastEx::pbMailSend_Click()
{
    if (m_ssfFax)
        m_ssfFax->hide();
    cGridView *g = m_bukken[size_t(m_gyosyaTab)];
    if (g->Rows() <= 1) {
        MailMessage(QStringLiteral("送信する物件データがありません！！"));
        return;
    }
    if (m_list->Rows() <= 1) {
        MailMessage(QStringLiteral("送信する業者がありません！！"));
        return;
    }
    Hourglass wait;
    if (m_gyosyaTab != 1 || m_openMode != 0) {
        if (box(QStringLiteral("txtEmail(0)"))->text().isEmpty()) {
            MailMessage(QStringLiteral("メールアドレスが未設定です！！"));
            return;
        }
    } else {
        // A marked broker without an address loses its mark before the count.
        const int mark = m_list->ColIndex(QStringLiteral("選択")), mail = m_list->ColIndex(QStringLiteral("業者Email"));
        int marked = 0;
        {
            ProgressWalk walk(this, QStringLiteral("アドレスチェック中・・・"), m_list->Rows() - 1, kMailTitle);
            for (int r = 1; mark > 0 && r < m_list->Rows(); ++r) {
                walk.Step(r);
                if (m_list->TextMatrix(r, mark) == u"■" &&
                    (mail <= 0 || m_list->TextMatrix(r, mail).trimmed().isEmpty()))
                    m_list->SetTextMatrix(r, mark, QStringLiteral("□"));
            }
        }
        {
            ProgressWalk walk(this, QStringLiteral("送信業者チェック中・・・"), m_list->Rows() - 1, kMailTitle);
            for (int r = 1; mark > 0 && r < m_list->Rows(); ++r) {
                walk.Step(r);
                marked += m_list->TextMatrix(r, mark) == u"■" ? 1 : 0;
            }
        }
        if (marked == 0) {
            MailMessage(QStringLiteral("送信する業者を選択してください！！"));
            if (m_rbnAllGyousya->Value())
                m_rbnAllGyousya->SetValue(false);
            return;
        }
    }
    {
        ProgressWalk walk(this, QStringLiteral("物件検索中・・・"), g->Rows() - 1, QStringLiteral("物件有無"));
        walk.Step(1);
        untickDeletedRows(g, kMailTitle, ShowMailError);
    }
    if (CountSelectedBukken() == 0) {
        MailMessage(QStringLiteral("送信する物件を選択してください！！"));
        ResetSelectAllButton();
        return;
    }
    const bool stencil = findChild<QRadioButton *>(QStringLiteral("optGyoMail(0)"))->isChecked();
    QStringList attachments;
    if (stencil) {
        // Only the properties with a 原紙 image take part; their images travel in list order.
        ProgressWalk walk(this, QStringLiteral("原紙データ検索中・・・"), g->Rows() - 1, QStringLiteral("原紙有無"));
        cImageObject &images = cImageObject::Program();
        const int sel = g->ColIndex(QStringLiteral("選択"));
        for (const TickedRow &t : tickedRows(g)) {
            walk.Step(t.row);
            const PrintRow r = printRow(g, t.row);
            images.SetSymbolIndex(mAgentSend::GetSyubetuIndex(r.kind));
            const QString path = images.ImagePath(r.number, 0, 0, true, 0);
            if (images.Check(r.number, 0, 0, true, 0)) {
                g->SetCellValue(t.row, sel, QStringLiteral("False"));
                continue;
            }
            attachments << (cImageObject::Existing(path).isEmpty() ? path : cImageObject::Existing(path));
        }
        if (attachments.isEmpty()) {
            MailMessage(QStringLiteral("原紙が登録されている物件を選択してください！！"));
            ResetSelectAllButton();
            return;
        }
    }
    const QList<qint32> numbers = CollectMailBukken();
    if (m_list->Row() > 0 && m_editMode == 2)
        m_gyosyaListRow = m_list->Row();
    const bool failed = stencil                           ? SendStencilMail(attachments)
                        : m_mailType->currentIndex() == 0 ? SendTextMail(numbers)
                                                          : SendHtmlMail(numbers);
    QDir::setCurrent(gAppPath);
    if (failed)
        return;

    setEnabled(false);
    Err::Catch([&] { StampSendDate(1); }, ShowMailError);
    Err::Catch([&] { GyosyaList_Get(gGyosyaListSQL); }, ShowMailError);
    if (m_gyosyaListRow > 0 && m_gyosyaListRow < m_list->Rows())
        m_list->SetTopRow(m_gyosyaListRow);
    if ((m_gyosyaTab == 0 || m_gyosyaTab == 2) && FindAgentRow(numberText()))
        VSFlexGrid1_Click();
    refreshBukkenAfterSending(ShowMailError);
    if (m_rbnAllGyousya->Value())
        m_rbnAllGyousya->SetValue(false);
    ResetSelectAllButton();
    setEnabled(true);
    // The mail program's window stays in front.
    lower();
}

namespace {
// The chooser's action and the templates' style of a broker tab.
int MailAction(int tab)
{
    return tab == 1 ? 7 : tab == 2 ? 13 : 6;
}
int MailStyle(int tab)
{
    return tab == 1 ? 5 : tab == 2 ? 6 : 4;
}
} // namespace

bool fAgentMastEx::SendTextMail(const QList<qint32> &numbers)
{
    IAgentMatchingMail *bodies = AgentNeighbours().matchingMail;
    if (!bodies) {
        Prompt::MsgBox(QStringLiteral("未実装"), Mb::OKOnly | Mb::Information, kMailTitle);
        return true;
    }
    QString text;
    dAboutBox::ShowWindow(QStringLiteral("メールソフトを起動中．．．しばらくお待ちください"), kMailTitle, 8);
    const bool read = Err::Catch(
        [&] {
            text = bodies->ReadMatchingTextBody(numbers, {}, QStringLiteral("0"), QStringLiteral("0"), true,
                                                MailStyle(m_gyosyaTab));
        },
        ShowMailError);
    dAboutBox::CloseWindow();
    if (!read)
        return true;
    QString subject, body;
    ChooseMailText(MailAction(m_gyosyaTab), text, subject, body);
    return SendAgentMail(subject, body, 0, false, {});
}

bool fAgentMastEx::SendHtmlMail(const QList<qint32> &numbers)
{
    IAgentMatchingMail *bodies = AgentNeighbours().matchingMail;
    if (!bodies) {
        Prompt::MsgBox(QStringLiteral("未実装"), Mb::OKOnly | Mb::Information, kMailTitle);
        return true;
    }
    const QString page = MailPageFile();
    QString pageText;
    dAboutBox::ShowWindow(QStringLiteral("メールソフトを起動中．．．しばらくお待ちください"), kMailTitle, 8);
    const bool written = Err::Catch(
        [&] {
            QDir().mkpath(QFileInfo(page).path());
            QFile::remove(page);
            pageText = bodies->WriteMatchingHtmlBody(
                page, numbers, {}, QStringLiteral("0"), QStringLiteral("0"), true, MailStyle(m_gyosyaTab),
                m_gyosyaTab == 1 ? QString() : box(QStringLiteral("txtEmail(0)"))->text(), gOutlookMode);
        },
        ShowMailError);
    dAboutBox::CloseWindow();
    if (!written)
        return true;
    QString subject, body;
    ChooseMailText(MailAction(m_gyosyaTab), {}, subject, body);
    if (gOutlookMode == 0)
        return SendAgentMail(subject, body, 1, true, {page});
    QString lines = body;
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("<br>"));
    return SendAgentMail(subject, pageText + QStringLiteral("<br>") + lines, 1, false, {});
}

bool fAgentMastEx::SendStencilMail(const QStringList &attachments)
{
    QString subject, body;
    ChooseMailText(MailAction(m_gyosyaTab), {}, subject, body);
    return SendAgentMail(subject, body, 0, true, attachments);
}

bool fAgentMastEx::SendAgentMail(const QString &subject, const QString &body, int bodyType, bool attach,
                                 const QStringList &attachments)
{
    // A route this computer has no mail program for hands nothing over, and the run stamps nothing.
    if (gOutlookMode != 0 && gOutlookMode != 1)
        return true;
    bool failed = false;
    Err::Catch(
        [&] {
            cMailOutlook mail;
            const QString address = box(QStringLiteral("txtEmail(0)"))->text();
            if (m_gyosyaTab == 1) {
                mail.AddToRecip(QString(), gCompanyEmail, gCompanyName);
                if (m_openMode != 0) {
                    mail.AddBccRecip(QString(), address, QString());
                } else {
                    const int mark = m_list->ColIndex(QStringLiteral("選択")),
                              email = m_list->ColIndex(QStringLiteral("業者Email"));
                    for (int r = 1; mark > 0 && email > 0 && r < m_list->Rows(); ++r)
                        if (m_list->TextMatrix(r, mark) == u"■")
                            mail.AddBccRecip(QString(), m_list->TextMatrix(r, email), QString());
                }
            } else {
                mail.AddToRecip(QString(), address, QString());
            }
            mail.SetSubject(subject);
            mail.SetBodyType(bodyType);
            mail.SetBody(body);
            for (const QString &path : attach ? attachments : QStringList())
                if (!path.isEmpty())
                    mail.AddAttachment(QString(), path);
            mail.SetOutlookType(gOutlookMode);
            const auto &handOver = AgentNeighbours().HandOverMail;
            // The mail program's own failure is told there; the run then stamps nothing.
            failed = !(handOver ? handOver(mail) : mail.Send());
        },
        [&failed](const TvError &e) {
            // 32001, a cancel in the mail program, counts as handed over.
            if (e.Number() != 0 && e.Number() != 32001) {
                ShowMailError(e);
                failed = true;
            }
        });
    return failed;
}

// ---------------------------------------------------------------------------------------------------------------
// Kind tabs and input modes

void fAgentMastEx::SelectKindTab(int kind)
{
    if (m_openMode == 0)
        return;
    int tab = m_gyosyaTab + 1;
    bool lock = false;
    switch (kind) {
    case 1:
        tab = 1, lock = true;
        break;
    case 2:
        tab = 2, lock = true;
        break;
    case 4:
        tab = 3, lock = true;
        break;
    case 3:
        tab = m_gyosyaTab != 0 ? 1 : 2;
        break;
    case 5:
        tab = 1;
        break;
    case 6:
        tab = 2;
        break;
    default:
        break;
    }
    if (m_tabs->currentIndex() == tab - 1)
        tabGyosya_Click(tab);
    else
        m_tabs->setCurrentIndex(tab - 1);
    m_tabs->setEnabled(!lock);
    if (lock)
        m_gyosyaTab = tab - 1;
}

void fAgentMastEx::setTabSwitchEnabled(bool on)
{
    m_tabs->setEnabled(on);
    m_list->setEnabled(on);
    for (cGridView *g : m_bukken)
        g->setEnabled(on);
    if (m_openMode == 2) {
        m_w.value(QStringLiteral("pbReturn"))->parentWidget()->setEnabled(false);
        for (const FieldDef &f : kFields)
            if (QLineEdit *e = box(QString::fromUtf8(f.name)))
                e->setReadOnly(true);
        m_rank->setEnabled(false);
    }
    if (m_openMode != 0) {
        m_lblSrchCnt->hide();
        for (cRibbon *r : m_rbnInpMode)
            r->hide();
        for (const char *n : {"pbComd(0)", "pbComd(3)", "pbReset", "pbPrint"})
            m_w.value(QString::fromUtf8(n))->hide();
        if (m_openMode == 2)
            for (const char *n : {"pbComd(2)", "pbReturn", "pbFaxSet"})
                m_w.value(QString::fromUtf8(n))->hide();
    }
}

void fAgentMastEx::setPaneBackColor(const QColor &colour)
{
    for (QWidget *w : {m_splitter->Content(QStringLiteral("Input")), m_splitter->Content(QStringLiteral("View"))}) {
        QPalette p = w->palette();
        p.setColor(QPalette::Window, colour);
        w->setPalette(p);
        w->setAutoFillBackground(true);
    }
}

void fAgentMastEx::showKindTabControls()
{
    m_chkZisya->setChecked(false);
    const bool all = m_rbnChange[2]->Value();
    m_chkZisya->setVisible(m_gyosyaTab == 1);
    m_w.value(QStringLiteral("pbBukkenSrch"))->setVisible(m_gyosyaTab == 1 || !all);
    m_rbnAllGyousya->setVisible(m_gyosyaTab == 1);
    m_w.value(QStringLiteral("pbStencilPrint"))->setVisible(m_gyosyaTab == 1);
    m_w.value(QStringLiteral("pbZumen"))->setVisible(m_gyosyaTab != 2);
    m_chkEasy->setVisible(m_gyosyaTab != 2);
    m_w.value(QStringLiteral("pbPrint"))->setVisible(m_gyosyaTab != 2 && m_openMode == 0);
}

void fAgentMastEx::setupSelectRibbons()
{
    if (m_gyosyaTab == 2) {
        m_rbnSelect[1]->setEnabled(true);
    } else {
        m_rbnSelect[0]->SetValue(true);
        m_rbnSelect[1]->setEnabled(false);
    }
}

void fAgentMastEx::tabGyosya_Click(int tabNumber)
{
    if (m_skipTabClick) {
        m_skipTabClick = false;
        return;
    }
    setTabSwitchEnabled(false);
    m_switching = true;
    saveGyosyaListLayout();
    bool ok = false;
    const qint32 opened = cAgentSave::ParseNumber(numberText(), &ok);
    auto back = [&] {
        m_skipTabClick = true;
        m_tabs->setCurrentIndex(qMax(1, m_prevKindTab) - 1);
        m_skipTabClick = false;
        setTabSwitchEnabled(true);
        m_switching = false;
    };
    if (m_openMode != 0) {
        const int kind = cAgentSave::GetStoredGyosyaKind(m_openGyosyaNo).toInt();
        const bool refused = ((kind >= 1 && kind <= 3) && tabNumber == 3) || (kind == 4 && tabNumber != 3) ||
                             (kind == 5 && tabNumber == 2) || (kind == 6 && tabNumber == 1);
        if (refused && m_prevKindTab != 0) {
            back();
            return;
        }
    }
    if (!m_notOwnerPass && !m_ownerPassOK && tabNumber == 3 && tabNumber != m_prevKindTab) {
        const cAgentNeighbours &n = AgentNeighbours();
        if ((n.ShowPasswordInput ? n.ShowPasswordInput(1) : 0) == -1) {
            m_ownerPassOK = true;
        } else {
            if (box(QStringLiteral("txtGyosyaNo"))->isEnabled())
                box(QStringLiteral("txtGyosyaNo"))->clear();
            back();
            presetBukkenSelection();
            return;
        }
    }
    if (tabNumber != m_prevKindTab) {
        Hourglass wait;
        hideTelList(true);
        m_agentZisya = 0;
        m_gyosyaTab = tabNumber - 1;
        setPaneBackColor(tabNumber == 3 ? Bgr(0xFFDFBF) : Bgr(0xC0E0FF));
        if (m_openMode == 0 && !numberText().isEmpty())
            m_rbnInpMode[0]->SetValue(true);
        if (m_openMode == 0)
            fAgentSrch::Unload();
        showKindTabControls();
        applyInputMode();
        setupSelectRibbons();
        gGyosyaListSQL = {mAgentQuery::TabSelect(m_gyosyaTab), {}};
        m_rbnChange[0]->SetValueQuiet(true);
        m_rbnChange[1]->SetValueQuiet(false);
        m_rbnChange[2]->SetValueQuiet(false);
        m_sql.SetSourceIndex(0);
        DBQuery_Change(0);
        m_bukkenStack->setCurrentIndex(m_gyosyaTab);
        Err::Catch(
            [&] {
                QString base;
                if (m_openMode != 0) {
                    if (m_gyosyaTab == 1)
                        RefreshBukkenList(1, QString(), base, QString(), QString());
                    else
                        clearBukkenLists();
                } else {
                    rerunList();
                    GyosyaList_Get(gGyosyaListSQL);
                    clearGyosyaFields();
                    RefreshBukkenList(m_gyosyaTab, m_gyosyaTab == 1 ? QString() : QStringLiteral("-1"), base, QString(),
                                      QString());
                }
            },
            [this](const TvError &e) { showListError(e); });
    }
    m_switching = false;
    if (m_openMode != 0) {
        if (m_openGyosyaNo.isEmpty() && ok)
            m_openGyosyaNo = QString::number(opened);
        bool numberOk = false;
        const qint32 n = cAgentSave::ParseNumber(m_openGyosyaNo, &numberOk);
        if (numberOk) {
            gGyosyaListSQL = mAgentQuery::NarrowToBroker(gGyosyaListSQL, n);
            showOpenedGyosya();
            GyosyaList_Get(gGyosyaListSQL);
        }
    }
    if (tabNumber != m_prevKindTab) {
        m_lblBukkenCnt->setText(QString::number(qMax(0, m_bukken[size_t(m_gyosyaTab)]->Rows() - 1)) +
                                QStringLiteral("件"));
        ResetSelectAllButton();
    }
    m_prevKindTab = tabNumber;
    presetBukkenSelection();
    m_lblGBukken->clear();
    bool haveNo = false;
    const qint32 shown = cAgentSave::ParseNumber(numberText(), &haveNo);
    if (m_gyosyaTab != 1 && haveNo && !(m_openMode == 0 && m_viewTabs->currentIndex() == 1))
        m_lblGBukken->setText(SysLib::GetBrokerPropertyCountText(shown, m_gyosyaTab == 2 ? 4 : 1));
    setTabSwitchEnabled(true);
    if (m_gyosyaLayoutChanged == 1) {
        mVSFlex::SaveGridLayout(QStringLiteral("Gyosya"), *m_list, QStringLiteral("G"));
        m_gyosyaLayoutChanged = 0;
    }
}

void fAgentMastEx::RbnInpMode_Click(int index, bool value)
{
    if (!value)
        return;
    m_focusLock = true;
    m_switching = true;
    for (int i = 0; i < 2; ++i)
        m_rbnInpMode[size_t(i)]->setStyleSheet(i == index ? QStringLiteral("color: #0000FF; font-size: 12pt")
                                                          : QStringLiteral("color: black; font-size: 11pt"));
    m_editMode = index == 0 ? 1 : 2;
    hideTelList(false);
    applyInputMode();
    UpdateDocumentButton();
    m_switching = false;
    m_focusLock = false;
}

void fAgentMastEx::applyInputMode()
{
    m_w.value(QStringLiteral("pbComd(0)"))->setEnabled(false);
    QLineEdit *no = box(QStringLiteral("txtGyosyaNo"));
    auto paint = [](QWidget *w, const QColor &c, bool enabled) {
        QPalette p = w->palette();
        p.setColor(QPalette::Base, c);
        w->setPalette(p);
        w->setEnabled(enabled);
    };
    if (m_editMode == 1) {
        setInputEnabled(0);
        clearGyosyaFields();
        paint(no, kLocked, false);
        if (m_openMode == 0) {
            box(QStringLiteral("txtGyosyaName"))->setFocus();
            setStatus(1, QString());
        }
    } else if (!no->text().isEmpty()) {
        setInputEnabled(0);
        paint(no, kLocked, false);
        m_w.value(QStringLiteral("pbComd(0)"))->setEnabled(true);
    } else {
        setInputEnabled(1);
        paint(no, kEditable, true);
        paint(box(QStringLiteral("txtTel(0)")), kEditable, true);
        no->setFocus();
    }
}

void fAgentMastEx::setInputEnabled(int flag)
{
    const bool on = flag == 0;
    const QColor c = on ? kEditable : kLocked;
    QStringList home;
    for (const char *h : kHomeFields)
        home << QString::fromUtf8(h);
    for (const FieldDef &f : kFields) {
        const QString name = QString::fromUtf8(f.name);
        if (name == QStringLiteral("txtMailDate") || name == QStringLiteral("txtFaxDate"))
            continue;
        QLineEdit *e = box(name);
        const bool enabled = home.contains(name) ? on && m_gyosyaTab == 2 : on;
        QPalette p = e->palette();
        p.setColor(QPalette::Base, enabled ? kEditable : kLocked);
        e->setPalette(p);
        e->setEnabled(enabled);
    }
    QPalette p = m_rank->palette();
    p.setColor(QPalette::Base, c);
    m_rank->setPalette(p);
    m_rank->setEnabled(on);
    for (QCheckBox *k : m_kind)
        k->setEnabled(on);
    m_chkZisya->setEnabled(on);
    m_chkEasy->setEnabled(on);
    for (const char *n : {"pbComd(2)", "pbReturn"})
        m_w.value(QString::fromUtf8(n))->setEnabled(on);
}

void fAgentMastEx::clearGyosyaFields()
{
    for (const FieldDef &f : kFields)
        box(QString::fromUtf8(f.name))->clear();
    m_rank->setCurrentText(QString());
    const bool was = m_switching;
    m_switching = true;
    for (int k = 0; k < 3; ++k)
        m_kind[size_t(k)]->setChecked(k == m_gyosyaTab);
    m_switching = was;
    clearBukkenLists();
    if (m_gyosyaTab != 1)
        m_lblGBukken->clear();
    UpdateDocumentButton();
}

void fAgentMastEx::clearBukkenLists()
{
    if (m_gyosyaTab == 1)
        return;
    setupAgentListColumns(1);
    m_lblBukkenCnt->setText(QStringLiteral("0件"));
}

void fAgentMastEx::lockStoredGyosyaNo()
{
    if (m_editMode != 2)
        return;
    setInputEnabled(0);
    QLineEdit *no = box(QStringLiteral("txtGyosyaNo"));
    QPalette p = no->palette();
    p.setColor(QPalette::Base, kLocked);
    no->setPalette(p);
    no->setEnabled(false);
}

// ---------------------------------------------------------------------------------------------------------------
// The record pane

cAgentRecord fAgentMastEx::Record() const
{
    cAgentRecord r;
    auto t = [this](const char *n) { return box(QString::fromUtf8(n))->text(); };
    r.no = t("txtGyosyaNo");
    r.name = t("txtGyosyaName");
    r.furigana = t("txtFurigana");
    r.tel = t("txtTel(0)");
    r.fax = t("txtFax(0)");
    r.email = t("txtEmail(0)");
    r.url = t("txtURL");
    r.rank = m_rank->currentText();
    r.memo = t("txtMemo");
    r.yubin = t("txtYubin(0)");
    r.address = t("txtAddress(0)");
    r.mailDate = t("txtMailDate");
    r.faxDate = t("txtFaxDate");
    r.keitai = t("txtKeitai(0)");
    r.homeYubin = t("txtYubin(1)");
    r.homeAddress = t("txtAddress(1)");
    r.homeTel = t("txtTel(1)");
    r.homeFax = t("txtFax(1)");
    r.homeKeitai = t("txtKeitai(1)");
    r.homeEmail = t("txtEmail(1)");
    r.kazoku = t("txtKazoku");
    r.free = t("txtFree");
    for (size_t i = 0; i < 3; ++i)
        r.boxes[i] = m_kind[i]->isChecked() ? 1 : 0;
    return r;
}

void fAgentMastEx::setKindBoxes(const std::array<int, 3> &boxes)
{
    const bool was = m_switching;
    m_switching = true;
    for (size_t i = 0; i < 3; ++i)
        m_kind[i]->setChecked(boxes[i] == 1);
    m_switching = was;
}

void fAgentMastEx::showRecord(const cAgentRecord &r)
{
    box(QStringLiteral("txtGyosyaNo"))->setText(r.no);
    const QList<std::pair<const char *, const QString *>> texts{{"txtGyosyaName", &r.name},
                                                                {"txtFurigana", &r.furigana},
                                                                {"txtTel(0)", &r.tel},
                                                                {"txtFax(0)", &r.fax},
                                                                {"txtEmail(0)", &r.email},
                                                                {"txtURL", &r.url},
                                                                {"txtMemo", &r.memo},
                                                                {"txtYubin(0)", &r.yubin},
                                                                {"txtAddress(0)", &r.address},
                                                                {"txtMailDate", &r.mailDate},
                                                                {"txtFaxDate", &r.faxDate},
                                                                {"txtKeitai(0)", &r.keitai},
                                                                {"txtYubin(1)", &r.homeYubin},
                                                                {"txtAddress(1)", &r.homeAddress},
                                                                {"txtTel(1)", &r.homeTel},
                                                                {"txtFax(1)", &r.homeFax},
                                                                {"txtKeitai(1)", &r.homeKeitai},
                                                                {"txtEmail(1)", &r.homeEmail},
                                                                {"txtKazoku", &r.kazoku},
                                                                {"txtFree", &r.free}};
    for (const auto &[name, text] : texts)
        box(QString::fromUtf8(name))->setText(*text);
    m_rank->setCurrentText(r.rank);
    setKindBoxes(r.boxes);
    UpdateDocumentButton();
}

void fAgentMastEx::showGyosyaRecord(qint32 no)
{
    cAgentRecord rec;
    if (!readOneBroker(no, rec)) {
        Prompt::MsgBox(QStringLiteral("業者番号が違います！！"), Mb::OKOnly | Mb::Critical,
                       QStringLiteral("業者情報読込み"));
        clearGyosyaFields();
        return;
    }
    showRecord(rec);
    if (m_gyosyaTab == 1)
        return;
    m_sql.SetSourceIndex(0);
    setupAgentListColumns(1);
    QString base;
    Err::Catch([&] { RefreshBukkenList(m_gyosyaTab, rec.no, base, QString(), QString()); },
               [this](const TvError &e) { showListError(e); });
    ResetSelectAllButton();
    if (m_bukken[size_t(m_gyosyaTab)]->Rows() > 1)
        m_rbnAllSend->SetValue(true);
}

void fAgentMastEx::showOpenedGyosya()
{
    m_rbnInpMode[1]->SetValueQuiet(true);
    bool ok = false;
    const qint32 n = cAgentSave::ParseNumber(m_openGyosyaNo, &ok);
    cAgentRecord rec;
    if (!ok || !readOneBroker(n, rec)) {
        clearGyosyaFields();
        return;
    }
    showRecord(rec);
    m_sql.SetSourceIndex(m_gyosyaTab == 2 ? 4 : 0);
    setupAgentListColumns(1);
    QString base;
    Err::Catch([&] { RefreshBukkenList(m_gyosyaTab, rec.no, base, QString(), QString()); },
               [this](const TvError &e) { showListError(e); });
    ResetSelectAllButton();
    if (m_bukken[size_t(m_gyosyaTab)]->Rows() > 1)
        m_rbnAllSend->SetValue(true);
    m_editMode = 2;
    lockStoredGyosyaNo();
}

void fAgentMastEx::chkSyubetu_Click(int index)
{
    if (m_switching)
        return;
    for (QCheckBox *k : m_kind)
        if (k->isChecked())
            return;
    Prompt::MsgBox(
        QStringLiteral("全ての種別を外す事はできません！\r\n元付、客付、オーナー、どれかにチェックを付けてください。"),
        Mb::OKOnly | Mb::Exclamation, QStringLiteral("業者種別チェック"));
    m_kind[size_t(index)]->setChecked(true);
}

void fAgentMastEx::pbReturn_Click()
{
    QWidget *b = m_w.value(QStringLiteral("pbReturn"));
    b->setEnabled(false);
    Err::Catch(
        [&] {
            if (numberText().isEmpty() || m_editMode == 1 || box(QStringLiteral("txtGyosyaNo"))->isEnabled())
                return;
            const int current = cAgentRecord::GetCheckedKind(Record().boxes);
            const int stored = cAgentSave::GetStoredGyosyaKind(numberText()).toInt();
            if (current == stored)
                return;
            if (Prompt::MsgBox(QStringLiteral("業者種別を変更前に元に戻します。\r\nよろしいですか？\r\n※ "
                                              "変更後は、登録ボタンを押して再登録を行ってください。"),
                               Mb::YesNo | Mb::Question | Mb::DefaultButton2,
                               QStringLiteral("業者種別変更")) != Mb::Yes)
                return;
            setKindBoxes(cAgentRecord::KindBoxes(stored, m_gyosyaTab));
        },
        [](const TvError &) {});
    b->setEnabled(true);
}

// ---------------------------------------------------------------------------------------------------------------
// Registration and deletion

void fAgentMastEx::log(const QString &action, const QString &tabText)
{
    mLogData::WriteLog(gLoggingEnabled, action, QStringLiteral("業者マスタ"), tabText,
                       QStringLiteral("業者No-") + numberText(), box(QStringLiteral("txtGyosyaName"))->text());
}

void fAgentMastEx::pbComd_Click(int index)
{
    if (m_gyosyaLayoutChanged == 1) {
        const int changed = m_gyosyaLayoutChanged, frozen = m_gyosyaFrozenChanged;
        saveGyosyaListLayout();
        m_gyosyaLayoutChanged = changed == 1 ? 0 : changed;
        m_gyosyaFrozenChanged = frozen == 1 && m_gyosyaTab != 1 ? frozen : 0;
    }
    if (index == 0 || index == 2) {
        const cAgentNeighbours &n = AgentNeighbours();
        if (n.CheckFormAccessAuthority && !n.CheckFormAccessAuthority()) {
            Prompt::MsgBox(index == 0 ? QStringLiteral("削除する権限がありません。")
                                      : QStringLiteral("登録する権限がありません。"),
                           Mb::OKOnly | Mb::Critical,
                           index == 0 ? QStringLiteral("業者情報削除") : QStringLiteral("業者情報登録"));
            return;
        }
    }
    if (index == 0)
        deleteBroker();
    else if (index == 2)
        registerBroker();
    else if (index == 3) {
        Hourglass wait;
        fAgentSrch::Instance()->Initial_Load(nullptr, 1, 0);
        hide();
    }
}

void fAgentMastEx::registerBroker()
{
    const QString title = QStringLiteral("業者情報登録");
    const QString tabText = QString::fromUtf8(kTabNames[m_gyosyaTab]);
    const cAgentRecord rec = Record();
    if (rec.IsEmpty()) {
        Prompt::MsgBox(QStringLiteral("業者データが入力されていません！"), Mb::OKOnly | Mb::Critical, title);
        return;
    }
    if (m_editMode == 2 && rec.no.isEmpty()) {
        Prompt::MsgBox(QStringLiteral("業者番号が未設定です！！"), Mb::OKOnly | Mb::Critical, title);
        return;
    }
    bool duplicate = false;
    if (!Err::Catch(
            [&] {
                cDatabase db;
                mShellTv::OpenMainDatabase(db);
                duplicate = rec.IsDuplicate(db, m_editMode);
            },
            [this](const TvError &e) { showListError(e); }))
        return;
    if (duplicate) {
        rerunList();
        Prompt::MsgBox(rec.name + QStringLiteral("は既に登録済みです。"), Mb::OKOnly, title);
        return;
    }
    QWidget *button = m_w.value(QStringLiteral("pbComd(2)"));
    button->setEnabled(false);
    auto notFound = [&] {
        Prompt::MsgBox(QStringLiteral("業者番号が違います！！"), Mb::OKOnly | Mb::Critical, title);
        rerunList();
        button->setEnabled(true);
        m_rbnInpMode[0]->SetValue(true);
    };
    if (m_editMode == 2) {
        const QString stored = cAgentSave::GetStoredGyosyaKind(rec.no);
        bool ok = false;
        cAgentSave::ParseNumber(rec.no, &ok);
        cDatabase db;
        mShellTv::OpenMainDatabase(db);
        if (!ok ||
            db.Scalar(QStringLiteral("SELECT COUNT(*) FROM 業者マスタ WHERE 業者No=?"), {rec.no.toInt()}).toLongLong() <
                1) {
            notFound();
            return;
        }
        const QString line = cAgentRecord::KindChangeLine(qint16(stored.toInt()), rec.GetCheckedKind());
        if (!line.isEmpty()) {
            const cAgentNeighbours &n = AgentNeighbours();
            if (Prompt::MsgBox(line + QStringLiteral("\r\n変更を続行する場合は、パスワードを入力してください。"),
                               Mb::OKCancel | Mb::Exclamation, QStringLiteral("業者種別変更登録")) != Mb::OK ||
                (n.ShowPasswordInput ? n.ShowPasswordInput(1) : 0) != -1) {
                button->setEnabled(true);
                return;
            }
            m_ownerPassOK = true;
        }
    }
    if (m_editMode == 2 && m_list->Row() != 0)
        m_gyosyaListRow = m_list->TopRow();
    cAgentSave::Outcome out;
    Hourglass wait;
    if (m_editMode == 1)
        dAboutBox::ShowWindow(QStringLiteral("業者番号取得中・・・"), title, 3);
    const bool saved = Err::Catch(
        [&] { out = cAgentSave::SaveGyosyaRecord(rec, m_editMode, m_gyosyaTab); },
        [&](const TvError &e) {
            dAboutBox::CloseWindow();
            Prompt::MsgBox(QStringLiteral("エラー番号：%1\r\nエラー詳細：%2\r\n").arg(e.Number()).arg(e.Description()),
                           Mb::OKOnly | Mb::Information, Prompt::AppTitle());
        });
    dAboutBox::CloseWindow();
    if (!saved) {
        // Nothing was stored: the typed fields stay for another try.
        button->setEnabled(true);
        return;
    }
    if (!out.found) {
        notFound();
        return;
    }
    if (m_editMode == 1) {
        box(QStringLiteral("txtGyosyaNo"))->setText(QString::number(out.number));
        log(QStringLiteral("登録"), tabText);
        RbnInpMode_Click(0, true);
    } else {
        log(QStringLiteral("修正"), tabText);
        if (m_openMode != 0 && out.storedKind != out.newKind) {
            const int k = out.newKind;
            if (k >= 5) {
                m_tabs->setEnabled(true);
                if ((k == 6 && m_gyosyaTab == 0) || (k == 5 && m_gyosyaTab == 1))
                    SelectKindTab(k);
            } else {
                m_tabs->setEnabled(false);
                const bool fits =
                    (m_gyosyaTab == 0 && k == 1) || (m_gyosyaTab == 1 && k == 2) || (m_gyosyaTab == 2 && k == 4);
                if (!fits)
                    SelectKindTab(k);
            }
        }
    }
    rerunList();
    GyosyaList_Get(gGyosyaListSQL);
    restoreGyosyaListPosition();
    setStatus(0, SysLib::GetBrokerCountText());
    button->setEnabled(true);
}

void fAgentMastEx::deleteBroker()
{
    const QString title = QStringLiteral("業者情報削除");
    const QString tabText = QString::fromUtf8(kTabNames[m_gyosyaTab]);
    if (numberText().isEmpty()) {
        Prompt::MsgBox(QStringLiteral("業者番号が未設定です！！"), Mb::OKOnly | Mb::Critical, title);
        return;
    }
    if (Prompt::MsgBox(QStringLiteral("選択された業者情報を削除します｡\r\nよろしいですか？"),
                       Mb::OKCancel | Mb::Exclamation, title) != Mb::OK)
        return;
    if (m_deletePassword != 1) {
        const cAgentNeighbours &n = AgentNeighbours();
        if ((n.ShowPasswordInput ? n.ShowPasswordInput(0) : 0) != -1)
            return;
    }
    Hourglass wait;
    QWidget *button = m_w.value(QStringLiteral("pbComd(0)"));
    button->setEnabled(false);
    m_gyosyaListRow = m_list->Row();
    bool ok = false;
    const qint32 n = cAgentSave::ParseNumber(numberText(), &ok);
    bool deleted = false;
    const bool ran = Err::Catch([&] { deleted = ok && cAgentSave::DeleteGyosya(n); },
                                [this](const TvError &e) { showListError(e); });
    if (!ran) {
        button->setEnabled(true);
        return;
    }
    if (!deleted) {
        Prompt::MsgBox(QStringLiteral("業者番号が違います！！"), Mb::OKOnly | Mb::Critical, title);
    } else {
        log(QStringLiteral("削除"), tabText);
        rerunList();
        if (m_gyosyaTab == 1) {
            m_sql.QueryClassOn(m_sql.Query());
            DBQuery_Search(m_sql.MakeQuery());
        }
    }
    GyosyaList_Get(gGyosyaListSQL);
    restoreGyosyaListPosition();
    m_rbnInpMode[0]->SetValue(true);
    RbnInpMode_Click(0, true);
    if (!deleted)
        button->setEnabled(true);
}

void fAgentMastEx::restoreGyosyaListPosition()
{
    const int rows = m_list->Rows();
    if (m_editMode == 1) {
        if (!gGyosyaSortItems.isEmpty() && gGyosyaSortItems != QStringLiteral("業者No")) {
            if (m_gyosyaListRow > 0 && m_gyosyaListRow < rows)
                m_list->SetTopRow(m_gyosyaListRow);
        } else {
            m_list->SetTopRow(gGyosyaSortOrder == QStringLiteral("ASC") ? qMax(1, rows - 1) : 1);
        }
        return;
    }
    if (m_gyosyaListRow > 0 && m_gyosyaListRow <= rows)
        m_list->SetTopRow(qMin(m_gyosyaListRow, rows - 1));
    if (FindAgentRow(numberText()))
        VSFlexGrid1_Click(true);
}

// ---------------------------------------------------------------------------------------------------------------
// The broker list

void fAgentMastEx::pbReset_Click()
{
    Hourglass wait;
    fAgentSrch::Unload();
    gGyosyaListSQL = {mAgentQuery::TabSelect(m_gyosyaTab), {}};
    gGyosyaSortItems = QStringLiteral("業者No");
    gGyosyaSortOrder = QStringLiteral("ASC");
    rerunList();
    GyosyaList_Get(gGyosyaListSQL);
}

bool fAgentMastEx::FindAgentRow(const QString &number)
{
    const int col = m_list->ColIndex(QStringLiteral("業者No"));
    if (col < 0 || number.isEmpty())
        return false;
    const long row = m_list->FindRowFrom(number, 1, col, false, true);
    if (row < 1)
        return false;
    m_list->ShowCell(int(row), m_list->LeftCol());
    m_list->SetCurrentCell(int(row), m_list->LeftCol());
    return true;
}

void fAgentMastEx::VSFlexGrid1_Click(bool fromCode)
{
    const int row = fromCode ? m_list->Row() : m_mouseRow;
    if (row < 1 || m_list->Rows() < 2)
        return;
    const int sel = m_list->ColIndex(QStringLiteral("選択"));
    if (!fromCode && sel > 0 && m_mouseCol == sel) {
        const bool on = m_list->TextMatrix(row, sel) == QStringLiteral("□");
        m_list->SetTextMatrix(row, sel, on ? QStringLiteral("■") : QStringLiteral("□"));
        if (m_gyosyaTab == 1)
            m_gyosyaListRow = row;
        return;
    }
    const int left = m_list->LeftCol();
    m_list->SelectRow(row);
    m_list->SetLeftCol(left);
}

void fAgentMastEx::VSFlexGrid1_DblClick(int row)
{
    if (row < 1 || row >= m_list->Rows())
        return;
    bool ok = false;
    const qint32 no = cAgentSave::ParseNumber(m_list->TextMatrix(row, m_list->ColIndex(QStringLiteral("業者No"))), &ok);
    if (!ok)
        return;
    box(QStringLiteral("txtGyosyaNo"))->setText(QString::number(no));
    showGyosyaRecord(no);
    if (m_rbnInpMode[1]->Value())
        RbnInpMode_Click(1, true);
    else
        m_rbnInpMode[1]->SetValue(true);
    rerunList();
    setStatus(0, SysLib::GetBrokerCountText());
    setStatus(1, ShowSendHistory(QString::number(no)));
    m_lblGBukken->setText(m_gyosyaTab == 1 ? QString()
                                           : SysLib::GetBrokerPropertyCountText(no, m_gyosyaTab == 2 ? 4 : 1));
}

void fAgentMastEx::afterListSort(int col)
{
    if (m_list->Rows() < 2)
        return;
    const QString caption = m_list->TextMatrix(0, col);
    if (caption == QStringLiteral("メモ") || caption == QStringLiteral("選択"))
        return;
    const bool descending =
        gGyosyaSortItems == (caption == QStringLiteral("Fax作成日") ? QStringLiteral("FAX送信日") : caption) &&
        gGyosyaSortOrder == QStringLiteral("ASC");
    gGyosyaSortItems = caption == QStringLiteral("Fax作成日") ? QStringLiteral("FAX送信日") : caption;
    gGyosyaSortOrder = descending ? QStringLiteral("DESC") : QStringLiteral("ASC");
    rerunList();
    // The rows follow the stored sort; their marks stay with them.
    QHash<QString, QString> marks;
    const int sel = m_list->ColIndex(QStringLiteral("選択")), key = m_list->ColIndex(QStringLiteral("業者No"));
    for (int r = 1; sel > 0 && r < m_list->Rows(); ++r)
        marks.insert(m_list->TextMatrix(r, key), m_list->TextMatrix(r, sel));
    GyosyaList_Get(gGyosyaListSQL);
    const int sel2 = m_list->ColIndex(QStringLiteral("選択")), key2 = m_list->ColIndex(QStringLiteral("業者No"));
    for (int r = 1; sel2 > 0 && r < m_list->Rows(); ++r)
        m_list->SetTextMatrix(r, sel2, marks.value(m_list->TextMatrix(r, key2), QStringLiteral("□")));
}

void fAgentMastEx::listMouseRelease(int tab, int row, int col)
{
    cGridView *g = m_bukken[size_t(tab)];
    if (row < 1 || col != g->ColIndex(QStringLiteral("選択")))
        return;
    const mAgentQuery::RowRange range = mAgentQuery::ToggleRange(m_anchor[size_t(tab)], row);
    for (int r = range.from; r <= range.to; ++r)
        g->SetCellValue(r, col,
                        cGridModel::Truthy(g->CellValue(r, col)) &&
                                g->CellValue(r, col).toString() == QStringLiteral("True")
                            ? QStringLiteral("False")
                            : QStringLiteral("True"));
}

bool fAgentMastEx::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type t = event->type();
    if (!m_list || !m_loaded)
        return QWidget::eventFilter(watched, event);
    if (watched == m_w.value(QStringLiteral("txtGyosyaName")) &&
        (t == QEvent::KeyPress || t == QEvent::KeyRelease || t == QEvent::InputMethod))
        return readingKey(event);
    if (t == QEvent::FocusIn && qobject_cast<QLineEdit *>(watched)) {
        fieldFocused(static_cast<QWidget *>(watched));
        return false;
    }
    if (watched == m_telList) {
        if (t == QEvent::FocusOut) {
            const Qt::FocusReason why = static_cast<QFocusEvent *>(event)->reason();
            if (why != Qt::ActiveWindowFocusReason && why != Qt::PopupFocusReason)
                hideTelList(false);
        } else if (t == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                VsGyosyaTelList_DblClick();
                return true;
            }
        }
        return false;
    }
    if (watched == m_list->viewport() &&
        (t == QEvent::MouseButtonPress || t == QEvent::MouseMove || t == QEvent::MouseButtonRelease)) {
        const auto *me = static_cast<QMouseEvent *>(event);
        const QModelIndex i = m_list->indexAt(me->position().toPoint());
        m_mouseRow = i.isValid() ? i.row() + 1 : 0;
        m_mouseCol = i.isValid() ? m_list->horizontalHeader()->visualIndex(i.column()) + 1 : 0;
        if (t == QEvent::MouseButtonRelease && me->button() == Qt::LeftButton)
            VSFlexGrid1_Click(false);
        return false;
    }
    const QVariant tab = watched->property("bukkenTab");
    if (tab.isValid() && (t == QEvent::MouseButtonPress || t == QEvent::MouseButtonRelease)) {
        const int k = tab.toInt();
        cGridView *g = m_bukken[size_t(k)];
        const auto *me = static_cast<QMouseEvent *>(event);
        const QModelIndex i = g->indexAt(me->position().toPoint());
        const int row = i.isValid() ? i.row() + 1 : -1;
        const int col = i.isValid() ? g->horizontalHeader()->visualIndex(i.column()) + 1 : 0;
        const int sel = g->ColIndex(QStringLiteral("選択"));
        if (t == QEvent::MouseButtonPress) {
            if (col == sel && sel > 0)
                m_anchor[size_t(k)] = row;
            return false;
        }
        if (col == sel && sel > 0) {
            listMouseRelease(k, row, col);
            return true; // the grid's own toggle would undo the range
        }
        return false;
    }
    for (size_t i = 0; i < 3; ++i)
        if (watched == m_status[i] && t == QEvent::Enter)
            m_status[i]->parentWidget()->setToolTip(m_status[i]->text());
    return QWidget::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------------------------------------
// Send history and FAX settings

QString fAgentMastEx::ShowSendHistory(const QString &number) const
{
    return cAgentSave::ShowSendHistory(number);
}

void fAgentMastEx::ReadFaxSettings(int &officeUseMode, QString &templateName)
{
    const cAgentSave::FaxSettings s = cAgentSave::ReadFaxSettings(m_gyosyaTab);
    officeUseMode = s.officeUseMode;
    templateName = s.templateName;
    m_deletePassword = s.deletePassword;
}

QString fAgentMastEx::GetFaxSheetName() const
{
    return cAgentSave::GetFaxSheetName(m_gyosyaTab);
}

// ---------------------------------------------------------------------------------------------------------------
// Field input

void fAgentMastEx::setupFieldInput()
{
    m_tabOrder = new cTabOrder(this);
    m_tabOrder->SetTargetForm(this);
    m_tabOrder->SetEnterFilter(false);
    for (int i = 0; i < 3; ++i)
        m_tabOrder->AddTab(m_kind[size_t(i)]);
    for (const char *n :
         {"txtGyosyaNo", "txtGyosyaName", "txtFurigana",  "txtEmail(0)", "txtURL",    "txtYubin(0)", "txtAddress(0)",
          "txtTel(0)",   "txtFax(0)",     "txtKeitai(0)", "cmbRank",     "txtMemo",   "txtYubin(1)", "txtAddress(1)",
          "txtTel(1)",   "txtFax(1)",     "txtKeitai(1)", "txtEmail(1)", "txtKazoku", "txtFree"})
        m_tabOrder->AddTab(m_w.value(QString::fromUtf8(n)));

    using namespace mImm32API;
    const int hiragana = IME_CMODE_NATIVE | IME_CMODE_FULLSHAPE;
    const QHash<QString, int> ime{{QStringLiteral("txtGyosyaName"), hiragana},
                                  {QStringLiteral("txtFurigana"), IME_CMODE_NATIVE | IME_CMODE_KATAKANA},
                                  {QStringLiteral("txtAddress(0)"), hiragana},
                                  {QStringLiteral("txtAddress(1)"), hiragana},
                                  {QStringLiteral("txtMemo"), hiragana},
                                  {QStringLiteral("txtKazoku"), hiragana},
                                  {QStringLiteral("txtFree"), hiragana}};
    for (const FieldDef &f : kFields) {
        const QString name = QString::fromUtf8(f.name);
        QLineEdit *e = box(name);
        if (name == QStringLiteral("txtMailDate") || name == QStringLiteral("txtFaxDate"))
            continue;
        const bool mail = name.startsWith(QStringLiteral("txtEmail("));
        const bool noIme = mail || name == QStringLiteral("txtURL") || name.startsWith(QStringLiteral("txtYubin("));
        if (noIme)
            e->setAttribute(Qt::WA_InputMethodEnabled, false);
        else
            SetImeMode(e, ime.value(name, IME_CMODE_ALPHANUMERIC));
        const bool phone = name.startsWith(QStringLiteral("txtTel(")) || name.startsWith(QStringLiteral("txtFax(")) ||
                           name.startsWith(QStringLiteral("txtKeitai("));
        auto *filter = new cAsciiKeyFilter(e, [name, mail, phone](cAsciiCode &a) {
            if (name == QStringLiteral("txtGyosyaNo")) {
                a.SetPressChar(QStringLiteral("[0-9]"));
                a.SetCtrlAccept(false);
            } else if (name == QStringLiteral("txtGyosyaName")) {
                a.SetMaxLength(127);
            } else if (mail) {
                a.SetField(AsciiField::MailAddress);
                a.SetMaxLength(127);
            } else if (name == QStringLiteral("txtURL")) {
                a.SetMaxLength(128);
            } else if (name.startsWith(QStringLiteral("txtYubin("))) {
                a.SetField(AsciiField::PostalCode);
            } else if (phone) {
                a.SetPressChar(QStringLiteral("[-0-9]"));
                a.SetMaxLength(25);
            }
        });
        connect(filter, &cAsciiKeyFilter::EnterPressed, this, [this](QWidget *field) { fieldEnter(field); });
        if (mail) {
            connect(e, &QLineEdit::textChanged, this, [e](const QString &text) {
                const QString clean = mShellTv::StripSymbols(text);
                if (clean == text)
                    return;
                const int caret = e->cursorPosition() - int(text.size() - clean.size());
                e->setText(clean);
                e->setCursorPosition(qBound(0, caret, int(clean.size())));
            });
        } else if (name != QStringLiteral("txtURL")) {
            const int tel = name == QStringLiteral("txtTel(0)") ? 0 : name == QStringLiteral("txtTel(1)") ? 1 : -1;
            connect(e, &QLineEdit::textChanged, this, [this, e, tel] {
                QString none;
                mShellTv::StripForbiddenInControl(e, none, 0);
                if (tel >= 0)
                    txtTel_Change(tel);
            });
        }
        e->installEventFilter(this);
    }
    auto *rank = new cAsciiKeyFilter(m_rank, [](cAsciiCode &a) { a.SetMaxLength(5); });
    connect(rank, &cAsciiKeyFilter::EnterPressed, this, [this](QWidget *field) { fieldEnter(field); });
    connect(m_rank, &QComboBox::editTextChanged, this, [this] {
        QString none;
        mShellTv::StripForbiddenInControl(m_rank, none, 0);
    });
    m_rank->addItems({QString(), QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D"),
                      QStringLiteral("E"), QStringLiteral("F"), QStringLiteral("G"), QStringLiteral("H"),
                      QStringLiteral("I"), QStringLiteral("J")});
    m_rank->setMaxVisibleItems(16);
    mWin32Api::TrackImeReading(box(QStringLiteral("txtGyosyaName")));

    m_telList->SetCols(6);
    m_telList->SetRows(1);
    const struct
    {
        const char *key;
        int twips;
        int align;
    } cols[] = {
        {"業者No", 900, 4}, {"業者種別", 1005, 4}, {"業者名", 4200, 4}, {"業者Tel", 1770, 1}, {"業者Email", 1200, 1}};
    int width = 0;
    for (int c = 1; c <= 5; ++c) {
        m_telList->SetColKey(c, QString::fromUtf8(cols[c - 1].key));
        m_telList->SetTextMatrix(0, c, QString::fromUtf8(cols[c - 1].key));
        m_telList->SetColWidth(c, cols[c - 1].twips);
        m_telList->SetColAlignment(c, cols[c - 1].align);
        width += Pixels(cols[c - 1].twips);
    }
    m_telList->SetColWidth(0, 0);
    m_telList->resize(width + 24, Pixels(1400));
    m_telList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_telList->installEventFilter(this);
    connect(m_telList, &QAbstractItemView::doubleClicked, this, [this] { VsGyosyaTelList_DblClick(); });
}

void fAgentMastEx::fieldEnter(QWidget *field)
{
    const QString name = field->objectName();
    if (name == QStringLiteral("txtGyosyaNo")) {
        txtGyosyaNo_Enter();
    } else if (name.startsWith(QStringLiteral("txtYubin("))) {
        pbYubinSrch_Click(name.mid(9, 1).toInt());
    } else if (name == QStringLiteral("txtMemo") && !box(QStringLiteral("txtYubin(1)"))->isEnabled()) {
        box(QStringLiteral("txtGyosyaName"))->setFocus();
    } else {
        m_tabOrder->NextSetFocus(field);
    }
}

void fAgentMastEx::fieldFocused(QWidget *field)
{
    const QString name = field->objectName();
    if (name == QStringLiteral("txtGyosyaNo")) {
        hideTelList(false);
        hideOptionFrames();
        m_rbnSelect[0]->SetValue(true);
    } else if (name == QStringLiteral("txtGyosyaName") && !m_focusLock) {
        m_rbnSelect[0]->SetValue(true);
    } else if (name == QStringLiteral("txtYubin(1)") && field->isEnabled() && !m_focusLock) {
        m_rbnSelect[1]->SetValue(true);
    }
}

// The reading follows the name as it is typed: an input-method commit adds the reading of what it committed,
// a plain key (the input method off) the character itself.
bool fAgentMastEx::readingKey(QEvent *event)
{
    QLineEdit *name = box(QStringLiteral("txtGyosyaName"));
    QLineEdit *reading = box(QStringLiteral("txtFurigana"));
    if (event->type() == QEvent::InputMethod) {
        if (!static_cast<QInputMethodEvent *>(event)->commitString().isEmpty())
            QMetaObject::invokeMethod(
                this,
                [name, reading] {
                    if (!reading->isHidden())
                        reading->insert(mWin32Api::GetImeReadingString(name));
                },
                Qt::QueuedConnection);
        return false;
    }
    const auto *ke = static_cast<QKeyEvent *>(event);
    const int key = ke->key();
    const bool erase = key == Qt::Key_Backspace || key == Qt::Key_Delete;
    if (event->type() == QEvent::KeyRelease) {
        if (erase && name->text().isEmpty())
            reading->clear();
        return false;
    }
    if (erase) {
        if (name->text().isEmpty())
            reading->clear();
        return false;
    }
    const QString typed = ke->text();
    if (typed.isEmpty() || !typed.at(0).isPrint() || (ke->modifiers() & Qt::ControlModifier))
        return false;
    if (name->text().size() >= 127)
        return false; // the name refuses it
    reading->setText(reading->text() + typed);
    return false;
}

void fAgentMastEx::txtGyosyaNo_Enter()
{
    QLineEdit *no = box(QStringLiteral("txtGyosyaNo"));
    const QString title = QStringLiteral("業者情報読込み");
    auto refuse = [&](const QString &message, bool empty) {
        Prompt::MsgBox(message, Mb::OKOnly | Mb::Critical, title);
        if (empty)
            no->clear();
        no->setFocus();
    };
    qint32 n = 0;
    const cAgentInput::NumberEntry entry = cAgentInput::CheckNumberEntry(no->text(), &n);
    switch (entry) {
    case cAgentInput::NumberEntry::Empty:
        return refuse(QStringLiteral("業者番号を入力してください！！"), false);
    case cAgentInput::NumberEntry::NotNumber:
        return refuse(QStringLiteral("業者番号を入力する際は、数値で入力してください"), false);
    case cAgentInput::NumberEntry::Zero:
        return refuse(QStringLiteral("業者番号が違います！！"), true);
    default:
        break;
    }
    bool failed = false;
    const auto stored = [&]() -> int {
        if (entry != cAgentInput::NumberEntry::Look)
            return 0;
        int kind = 0;
        failed = !Err::Catch(
            [&] {
                cDatabase db;
                mShellTv::OpenMainDatabase(db);
                cRecordset rs = db.OpenRecordset(QStringLiteral("SELECT 業者種別 FROM 業者マスタ WHERE 業者No=?"), {n});
                kind = rs.Eof() ? 0 : qMax(1, rs.Value(QStringLiteral("業者種別")).toInt());
            },
            [this](const TvError &e) { showListError(e); });
        return kind;
    }();
    if (failed)
        return;
    if (stored == 0) {
        refuse(QStringLiteral("業者番号が違います！！"), true);
    } else {
        const int tab = cAgentInput::TabForKind(stored, m_gyosyaTab);
        if (tab != m_gyosyaTab)
            m_tabs->setCurrentIndex(tab);
        no->setText(QString::number(n));
        if (m_rbnInpMode[1]->Value())
            RbnInpMode_Click(1, true);
        else
            m_rbnInpMode[1]->SetValue(true);
        m_editMode = 2;
        showGyosyaRecord(n);
        lockStoredGyosyaNo();
        rerunList();
        setStatus(0, SysLib::GetBrokerCountText());
        setStatus(1, ShowSendHistory(QString::number(n)));
        m_lblGBukken->setText(m_gyosyaTab == 1 ? QString()
                                               : SysLib::GetBrokerPropertyCountText(n, m_gyosyaTab == 2 ? 4 : 1));
    }
    rerunList();
    if (m_telList->isVisible())
        hideTelList(true);
}

void fAgentMastEx::pbYubinSrch_Click(int index)
{
    m_focusLock = true;
    hideOptionFrames();
    QLineEdit *postal = box(QStringLiteral("txtYubin(%1)").arg(index));
    QLineEdit *name = box(QStringLiteral("txtGyosyaName"));
    const Qt::InputMethodHints hints = name->inputMethodHints();
    Err::Catch(
        [&] {
            SysLib::PostalCodeSearch(this, postal, box(QStringLiteral("txtAddress(%1)").arg(index)),
                                     m_w.value(QStringLiteral("pbYubinSrch(%1)").arg(index)), 50, 203, false, 1, false);
        },
        [this](const TvError &e) { showListError(e); });
    name->setInputMethodHints(hints);
    postal->setFocus();
    m_focusLock = false;
}

void fAgentMastEx::pbWeb_Click()
{
    const QString url = cAgentInput::WebAddress(box(QStringLiteral("txtURL"))->text());
    if (url.isEmpty())
        return;
    const cAgentNeighbours &n = AgentNeighbours();
    if (n.OpenWebAddress) {
        n.OpenWebAddress(url);
        return;
    }
    cShellExecute shell;
    (void)shell.Execute(m_handle, 2, url);
}

void fAgentMastEx::hideTelList(bool empty)
{
    if (empty)
        m_telList->SetRows(1);
    m_telList->hide();
}

void fAgentMastEx::txtTel_Change(int index)
{
    if (!m_telList)
        return;
    if (!numberText().isEmpty() || m_editMode != 2) {
        hideTelList(false);
        return;
    }
    QLineEdit *field = box(QStringLiteral("txtTel(%1)").arg(index));
    if (!m_telList->isVisible()) {
        QWidget *pane = m_telList->parentWidget();
        const QPoint under = field->mapTo(pane, QPoint(0, field->height()));
        const QPoint left = box(QStringLiteral("txtTel(0)"))->mapTo(pane, QPoint(0, 0));
        m_telList->move(left.x(), under.y());
        m_telList->raise();
    }
    ShowTelMatches(field->text());
}

void fAgentMastEx::ShowTelMatches(const QString &text)
{
    if (text.isEmpty())
        return;
    QList<cAgentInput::TelMatch> rows;
    if (!Err::Catch([&] { rows = cAgentInput::TelMatches(text, m_gyosyaTab); },
                    [this](const TvError &e) {
                        hideTelList(false);
                        showListError(e);
                    }))
        return;
    m_telList->SetRows(1 + int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        const cAgentInput::TelMatch &m = rows[r];
        const QString cells[5] = {m.no, m.kind, m.name, m.tel, m.email};
        for (int c = 0; c < 5; ++c)
            m_telList->SetTextMatrix(r + 1, c + 1, cells[c]);
    }
    m_telList->show();
}

void fAgentMastEx::VsGyosyaTelList_DblClick()
{
    const int row = m_telList->Row();
    if (row < 1 || row >= m_telList->Rows())
        return;
    bool ok = false;
    const qint32 n = cAgentSave::ParseNumber(m_telList->TextMatrix(row, 1), &ok);
    if (!ok)
        return;
    QLineEdit *no = box(QStringLiteral("txtGyosyaNo"));
    no->setText(QString::number(n));
    cAgentRecord rec;
    if (readOneBroker(n, rec)) {
        showGyosyaRecord(n);
        if (m_editMode == 2) {
            RbnInpMode_Click(1, true);
            lockStoredGyosyaNo();
            if (FindAgentRow(QString::number(n)))
                VSFlexGrid1_Click(true);
        }
    } else {
        Prompt::MsgBox(QStringLiteral("業者Noが見つかりませんでした！！"), Mb::OKOnly | Mb::Critical,
                       QStringLiteral("業者情報読み込み"));
        no->clear();
        m_telList->setFocus();
    }
    rerunList();
}

// ---------------------------------------------------------------------------------------------------------------
// Mail, FAX and print controls

QWidget *fAgentMastEx::buildOptionFrames(QWidget *pane)
{
    m_ssfMail = new QFrame(pane);
    m_ssfMail->setObjectName(QStringLiteral("ssfMail"));
    static_cast<QFrame *>(m_ssfMail)->setFrameShape(QFrame::Panel);
    m_ssfMail->setAutoFillBackground(true);
    auto *ml = new QVBoxLayout(m_ssfMail);
    auto *typeRow = new QHBoxLayout;
    typeRow->addWidget(new QLabel(QStringLiteral("メール形式"), m_ssfMail));
    m_mailType = new QComboBox(m_ssfMail);
    m_mailType->setObjectName(QStringLiteral("cmbMailType"));
    m_mailType->addItems({QStringLiteral("TEXT形式"), QStringLiteral("HTML形式")});
    typeRow->addWidget(m_mailType);
    ml->addLayout(typeRow);
    for (int i = 0; i < 3; ++i) {
        auto *o = new QRadioButton(QString::fromUtf8(i == 0   ? "原紙送信"
                                                     : i == 1 ? "帯情報送信"
                                                              : "パスワード送信"),
                                   m_ssfMail);
        o->setObjectName(QStringLiteral("optGyoMail(%1)").arg(i));
        o->setChecked(i == 1);
        connect(o, &QRadioButton::clicked, this, [this, i] { optGyoMail_Click(i); });
        ml->addWidget(o);
    }
    m_ssfMail->adjustSize();
    m_ssfMail->hide();

    m_ssfFax = new QFrame(pane);
    m_ssfFax->setObjectName(QStringLiteral("ssfFax"));
    static_cast<QFrame *>(m_ssfFax)->setFrameShape(QFrame::Panel);
    m_ssfFax->setAutoFillBackground(true);
    auto *fl = new QVBoxLayout(m_ssfFax);
    for (const auto &[name, caption] :
         {std::pair{"chkFaxColor", "色を付ける"}, std::pair{"chkStencilPrint", "原紙も印刷"}}) {
        auto *c = new QCheckBox(QString::fromUtf8(caption), m_ssfFax);
        c->setObjectName(QString::fromUtf8(name));
        m_w.insert(c->objectName(), c);
        fl->addWidget(c);
    }
    auto *set = new QPushButton(QStringLiteral("印刷設定"), m_ssfFax);
    set->setObjectName(QStringLiteral("pbFaxSet"));
    m_w.insert(set->objectName(), set);
    connect(set, &QPushButton::clicked, this, [this] { pbFaxSet_Click(); });
    fl->addWidget(set);
    m_ssfFax->adjustSize();
    m_ssfFax->hide();
    return m_ssfMail;
}

void fAgentMastEx::hideOptionFrames()
{
    if (m_ssfMail)
        m_ssfMail->hide();
    if (m_ssfFax)
        m_ssfFax->hide();
}

void fAgentMastEx::toggleFrame(QWidget *frame, QWidget *other, QWidget *under)
{
    other->hide();
    if (!frame->isHidden()) {
        frame->hide();
        return;
    }
    const QPoint below = under->mapTo(frame->parentWidget(), QPoint(0, under->height()));
    frame->move(below);
    frame->show();
    frame->raise();
}

void fAgentMastEx::pbMailSet_Click()
{
    toggleFrame(m_ssfMail, m_ssfFax, m_w.value(QStringLiteral("pbMailSend")));
}

void fAgentMastEx::pbFaxReportSet_Click()
{
    toggleFrame(m_ssfFax, m_ssfMail, m_w.value(QStringLiteral("pbFax")));
}

void fAgentMastEx::optGyoMail_Click(int index)
{
    if (index == 2)
        m_mailType->setCurrentIndex(0);
    m_mailType->setEnabled(index != 2);
}

void fAgentMastEx::pbMailGyousya_Click(int index)
{
    hideOptionFrames();
    QLineEdit *mail = box(QStringLiteral("txtEmail(%1)").arg(index));
    if (numberText().isEmpty())
        Prompt::MsgBox(QStringLiteral("業者が選択されていません！！"), Mb::OKOnly | Mb::Critical,
                       QStringLiteral("業者未選択"));
    else if (mail->text().isEmpty())
        Prompt::MsgBox(QStringLiteral("Emailが空欄です！！"), Mb::OKOnly | Mb::Critical, QStringLiteral("Email空欄"));
    else
        SendMailToBroker(index);
    mail->setFocus();
}

void fAgentMastEx::SendMailToBroker(int index)
{
    gMailToAddress = box(QStringLiteral("txtEmail(%1)").arg(index))->text();
    gMailToName = box(QStringLiteral("txtGyosyaName"))->text();
    if (gMailToAddress.isEmpty()) {
        Prompt::MsgBox(QStringLiteral("メールアドレスが未設定です！！"), Mb::OKOnly | Mb::Critical,
                       QStringLiteral("メール送信"));
        return;
    }
    (void)ComposeBrokerMail();
}

bool fAgentMastEx::ComposeBrokerMail()
{
    const cAgentNeighbours &n = AgentNeighbours();
    QString subject, body;
    if (!gMailToAddress.isEmpty() && n.mailTemplates &&
        !n.mailTemplates->ChooseTemplateAndSign(1, 1, subject, body, {}, {}, 0, false, -1, -1)) {
        subject.clear();
        body.clear();
    }
    if (gOutlookMode != 0 && gOutlookMode != 1)
        return false;
    return Err::Catch(
        [&] {
            cMailOutlook mail;
            mail.SetOutlookType(gOutlookMode);
            mail.SetBodyType(0);
            mail.AddToRecip(QString(), gMailToAddress, gMailToName);
            mail.SetSubject(subject);
            mail.SetBody(body);
            if (n.HandOverMail)
                n.HandOverMail(mail);
            else
                mail.Send();
        },
        [](const TvError &e) {
            Prompt::MsgBox(QStringLiteral("メール送信エラー\r\nErrNo : %1 %2").arg(e.Number()).arg(e.Description()),
                           Mb::OKOnly | Mb::Critical, QStringLiteral("メール送信"));
        });
}

void fAgentMastEx::pbKouza_Click()
{
    hideOptionFrames();
    QLineEdit *no = box(QStringLiteral("txtGyosyaNo"));
    if (no->text().isEmpty() || m_editMode == 1 || (m_editMode == 2 && no->isEnabled()))
        return;
    bool ok = false;
    const qint32 n = cAgentSave::ParseNumber(no->text(), &ok);
    const cAgentNeighbours &nb = AgentNeighbours();
    if (!ok)
        return;
    if (!nb.ShowAccounts) {
        Prompt::MsgBox(QStringLiteral("未実装"), Mb::OKOnly | Mb::Information, QStringLiteral("口座番号"));
        return;
    }
    nb.ShowAccounts(n, m_openMode == 2 ? 1 : 0);
}

void fAgentMastEx::pbFaxSet_Click()
{
    const cAgentNeighbours &n = AgentNeighbours();
    IAgentFaxSet &faxSet = n.faxSet ? *n.faxSet : DefaultAgentFaxSet();
    Hourglass wait;
    setEnabled(false);
    faxSet.Show(this, m_gyosyaTab == 2 ? 7 : m_gyosyaTab);
}

void fAgentMastEx::pbPrint_Click()
{
    hideOptionFrames();
    // The buyer-side marks survive the layout's save.
    QList<bool> marks;
    int selWidth = 0, frozen = 0;
    if (m_gyosyaTab == 1) {
        const int sel = m_list->ColIndex(QStringLiteral("選択"));
        if (sel > 0) {
            selWidth = m_list->ColWidth(sel);
            for (int r = 1; r < m_list->Rows(); ++r)
                marks << (m_list->TextMatrix(r, sel) == QStringLiteral("■"));
        }
        frozen = m_list->FrozenCols();
    }
    saveGyosyaListLayout();
    if (m_gyosyaTab == 1 && m_list->ColIndex(QStringLiteral("選択")) < 1) {
        const int c = m_list->Cols();
        m_list->SetCols(c + 1);
        m_list->SetColKey(c, QStringLiteral("選択"));
        m_list->SetTextMatrix(0, c, QStringLiteral("選択"));
        m_list->MoveColumn(c, 1);
        m_list->SetColAlignment(1, 4);
        if (selWidth > 0)
            m_list->SetColWidth(1, selWidth);
        m_list->SetFrozenCols(frozen);
        m_gyosyaFrozenChanged = 1;
    }
    if (m_gyosyaTab == 1) {
        const int sel = m_list->ColIndex(QStringLiteral("選択"));
        for (int r = 1; r < m_list->Rows() && r <= marks.size(); ++r)
            m_list->SetTextMatrix(r, sel, marks[r - 1] ? QStringLiteral("■") : QStringLiteral("□"));
    }
    if (m_listCount <= 0) {
        Prompt::MsgBox(QStringLiteral("印刷するデータがありません。"), Mb::OKOnly | Mb::Critical,
                       QStringLiteral("業者一覧印刷"));
        return;
    }
    const cAgentNeighbours &n = AgentNeighbours();
    IAgentPrint &print = n.print ? *n.print : DefaultAgentPrint();
    Hourglass wait;
    QWidget *button = m_w.value(QStringLiteral("pbPrint"));
    button->setEnabled(false);
    mAgentQuery::BoundSql data1 = gGyosyaListSQL;
    data1.sql += mAgentQuery::OrderBy(gGyosyaSortItems, gGyosyaSortOrder, m_gyosyaTab + 1);
    print.Document_Print(data1, m_gyosyaTab);
    button->setEnabled(true);
}

// ---------------------------------------------------------------------------------------------------------------
// Documents

void fAgentMastEx::UpdateDocumentButton()
{
    QWidget *b = m_w.value(QStringLiteral("pbDocument"));
    const QString no = numberText();
    const int count = no.isEmpty() ? 0 : cAgentInput::CountBrokerDocuments(no);
    b->setStyleSheet(count > 0 ? QStringLiteral("background-color: #FFFF00") : QString());
    b->setToolTip(no.isEmpty() ? QString()
                  : count > 0 ? QString::number(count) + QStringLiteral("個のファイルが保存されています")
                              : QStringLiteral("ファイルが保存されていません"));
}

void fAgentMastEx::SetDocumentMailTarget()
{
    const QString business = box(QStringLiteral("txtEmail(0)"))->text();
    gMailToAddress = !business.isEmpty() ? business : box(QStringLiteral("txtEmail(1)"))->text();
    gMailToName = box(QStringLiteral("txtGyosyaName"))->text();
}

void fAgentMastEx::pbDocument_Click()
{
    bool ok = false;
    const qint32 n = cAgentSave::ParseNumber(numberText(), &ok);
    if (!ok || n <= 0)
        return;
    const cAgentNeighbours &nb = AgentNeighbours();
    if (!nb.documents) {
        Prompt::MsgBox(QStringLiteral("未実装"), Mb::OKOnly | Mb::Information, QStringLiteral("指定書類"));
        return;
    }
    SetDocumentMailTarget();
    const int mailed = nb.documents->sub_load(n, m_openMode, 1);
    UpdateDocumentButton();
    if (mailed != -1)
        return;
    GyosyaList_Get(gGyosyaListSQL);
    restoreGyosyaListPosition();
    if (m_gyosyaTab != 1 && FindAgentRow(QString::number(n)))
        VSFlexGrid1_Click(true);
    QString base;
    Err::Catch(
        [&] {
            if (m_gyosyaTab != 1) {
                RefreshBukkenList(m_gyosyaTab, QString::number(n), base, QString(), QString());
            } else {
                m_sql.QueryClassOn(m_sql.Query());
                DBQuery_Search(m_sql.MakeQuery());
            }
        },
        [this](const TvError &e) { showListError(e); });
    if (!numberText().isEmpty())
        setStatus(1, ShowSendHistory(numberText()));
}
