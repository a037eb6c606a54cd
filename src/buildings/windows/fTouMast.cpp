#include "buildings/windows/fTouMast.h"

#include "buildings/TouChanged.h"
#include "buildings/TouDelete.h"
#include "buildings/TouInputs.h"
#include "buildings/TouSave.h"
#include "buildings/TouTables.h"
#include "buildings/TouWorkTable.h"
#include "buildings/windows/TouNeighbours.h"
#include "buildings/windows/cTouFieldEditors.h"
#include "buildings/windows/cTouPhotoSlots.h"
#include "core/AppContext.h"
#include "core/Clock.h"
#include "core/Prompt.h"
#include "core/SysFile.h"
#include "core/TvError.h"
#include "core/TvFile.h"
#include "core/cLogger.h"
#include "data/MainDb.h"
#include "data/MasterTables.h"
#include "data/RecordFields.h"
#include "data/cDatabase.h"
#include "data/cTransaction.h"
#include "data/mDbUtilities.h"
#include "data/mShellTv.h"
#include "property/cEstListQuery.h"
#include "property/windows/fEstMastEx.h"
#include "search/cSrchCall.h"
#include "ui/ByteLimit.h"
#include "ui/SysLibForms.h"
#include "ui/UiCursors.h"
#include "ui/cAsciiCode.h"
#include "ui/cGridView.h"
#include "ui/cOFTextHelper.h"
#include "ui/cRailNotice.h"
#include "ui/cRibbon.h"
#include "ui/cSplitter.h"
#include "ui/cTabOrder.h"
#include "ui/cViewPort.h"
#include "ui/mShellTvControls.h"
#include "ui/mVSFlex.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QStatusBar>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

TouListQuery gTouListQuery;

namespace {
QPointer<fTouMast> s_instance;

const QString kCaption = QStringLiteral("棟マスタ");
const QString kNotBuilt = QStringLiteral("未実装");
constexpr int kPlacement = 62;

QString idx(const QString &name, int i)
{
    return name + u'(' + QString::number(i) + u')';
}

QColor Vb(quint32 bgr)
{
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

const QColor kEditable(255, 255, 192);
const QColor kReadOnly(224, 224, 224);
const QColor kModeOn(252, 250, 156);
const QColor kFrame(192, 255, 255);

QString ErrText(const TvError &e)
{
    return QStringLiteral("ErrNumber：%1\nErrDescription：%2").arg(e.Number()).arg(e.Description());
}

// The "ErrNumber：" box and the warning line of an operation.
void ShowError(const TvError &e, const QString &source, const QString &title = {})
{
    Prompt::MsgBox(ErrText(e), Mb::Critical, title);
    cLogger::Program().WarnOut(source, e);
}

struct Hourglass
{
    Hourglass() { QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
    ~Hourglass() { QGuiApplication::restoreOverrideCursor(); }
    Hourglass(const Hourglass &) = delete;
    Hourglass &operator=(const Hourglass &) = delete;
};

void Paint(QWidget *w, const QColor &back, const QColor &text)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Base, back);
    p.setColor(QPalette::Window, back);
    p.setColor(QPalette::Text, text);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

QString BoxText(QWidget *w)
{
    if (auto *e = qobject_cast<QLineEdit *>(w))
        return e->text();
    if (auto *p = qobject_cast<QPlainTextEdit *>(w))
        return p->toPlainText();
    return {};
}

void SetBoxText(QWidget *w, const QString &text)
{
    if (auto *e = qobject_cast<QLineEdit *>(w)) {
        if (e->text() != text)
            e->setText(text);
    } else if (auto *p = qobject_cast<QPlainTextEdit *>(w)) {
        if (p->toPlainText() != text)
            p->setPlainText(text);
    }
}

// The class names of the member list with a coloured mark in front (通常 green, 商談中 yellow, 成約 blue, 売止め
// red, anything else black).
class ClassMarkDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem text(option);
        text.rect.setLeft(option.rect.left() + 18);
        QStyledItemDelegate::paint(painter, text, index);
        const QString name = index.data(Qt::DisplayRole).toString();
        const quint32 bgr = name == u"通常"     ? 0xFF00
                            : name == u"商談中" ? 0xFFFF
                            : name == u"成約"   ? 0xFF0000
                            : name == u"売止め" ? 0xFF
                                                : 0;
        const QRect r = option.rect;
        mVSFlex::FillCellRect(*painter, QRect(QPoint(r.left() + 3, r.top() + 2), QPoint(r.left() + 16, r.bottom() - 3)),
                              Vb(bgr));
    }
};

bool IsMultiLine(const QString &name)
{
    return name.startsWith(u"txtOF");
}
} // namespace

cTouNeighbours &TouNeighbours()
{
    static cTouNeighbours n;
    return n;
}

fTouMast *fTouMast::Instance()
{
    return s_instance.data();
}

fTouMast::fTouMast() : QWidget(nullptr)
{
    setObjectName(QStringLiteral("fTouMast"));
    setAttribute(Qt::WA_DeleteOnClose);
    build();
    m_slots = new cTouPhotoSlots(*this);
    connect(As<QCheckBox>(QStringLiteral("chkButtonImage")), &QCheckBox::toggled, m_slots,
            &cTouPhotoSlots::chkButtonImage_Click);
}

fTouMast::~fTouMast()
{
    if (s_instance == this)
        s_instance = nullptr;
}

// ---------------------------------------------------------------------------------------------------------------
// Construction

void fTouMast::build()
{
    auto reg = [this](QWidget *w, const QString &name) {
        w->setObjectName(name);
        m_w.insert(name, w);
        return w;
    };
    auto frame = [&](const QString &name, QWidget *parent) {
        auto *f = new QFrame(parent);
        reg(f, name);
        Paint(f, kFrame, Qt::black);
        return f;
    };
    auto label = [&](const QString &name, const QString &text, QWidget *parent) {
        auto *l = new QLabel(text, parent);
        reg(l, name);
        return l;
    };
    auto box = [&](const QString &name, QWidget *parent) -> QWidget * {
        QWidget *w = IsMultiLine(name) ? static_cast<QWidget *>(new QPlainTextEdit(parent))
                                       : static_cast<QWidget *>(new QLineEdit(parent));
        return reg(w, name);
    };
    auto button = [&](const QString &name, const QString &text, QWidget *parent) {
        auto *b = new QPushButton(text, parent);
        reg(b, name);
        return b;
    };
    auto ribbon = [&](const QString &name, const QString &text, QWidget *parent) {
        auto *r = new cRibbon(parent);
        r->setText(text);
        reg(r, name);
        return r;
    };
    auto combo = [&](const QString &name, bool editable, QWidget *parent) {
        auto *c = new QComboBox(parent);
        c->setEditable(editable);
        reg(c, name);
        return c;
    };

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    m_splitter = new cSplitter(this);
    m_splitter->setObjectName(QStringLiteral("SSSplitter1"));
    outer->addWidget(m_splitter, 1);
    m_statusBar = new QStatusBar(this);
    m_statusBar->setObjectName(QStringLiteral("StBar"));
    outer->addWidget(m_statusBar);

    // The operator bar.
    auto *bar = frame(QStringLiteral("SSPanel1"), nullptr);
    auto *barLay = new QHBoxLayout(bar);
    const QStringList ops{QStringLiteral(" 新規"), QStringLiteral(" 編集"),   QStringLiteral(" 登録"),
                          QStringLiteral(" 削除"), QStringLiteral(" 閉じる"), QStringLiteral("詳細確認")};
    for (int i = 0; i < ops.size(); ++i) {
        QPushButton *b = button(idx(QStringLiteral("pbOperator"), i), ops.at(i), bar);
        if (i == 4)
            barLay->addStretch(1);
        barLay->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, i] { pbOperator_Click(i); });
    }
    m_splitter->AddPane(QStringLiteral("top"), bar);
    // The operator bar keeps the height of its buttons; the panes below share the rest.
    m_splitter->SetFixedPaneHeight(QStringLiteral("top"), bar->sizeHint().height());

    // The main pane: the record area in the viewport, the member bar and the member list.
    auto *main = new QWidget;
    auto *mainLay = new QVBoxLayout(main);
    mainLay->setContentsMargins(0, 0, 0, 0);
    m_viewport = new cViewPort(main);
    m_viewport->setObjectName(QStringLiteral("VSViewPort1"));
    mainLay->addWidget(m_viewport, 2);
    auto *shape = frame(QStringLiteral("Shape1"), nullptr);
    auto *shapeLay = new QVBoxLayout(shape);
    auto *head = new QHBoxLayout;
    shapeLay->addLayout(head);
    head->addWidget(label(QStringLiteral("lab種別"), QStringLiteral("種別"), shape));
    head->addWidget(combo(QStringLiteral("cmbSyubetu"), false, shape));
    head->addWidget(label(QStringLiteral("lab棟番号"), QStringLiteral("棟番号"), shape));
    head->addWidget(box(QStringLiteral("txtTouNo"), shape));
    head->addWidget(label(QStringLiteral("lab種目"), QStringLiteral("種目"), shape));
    head->addWidget(combo(QStringLiteral("cmbSyumoku"), true, shape));
    head->addWidget(button(QStringLiteral("pbCustom(0)"), QStringLiteral("..."), shape));
    head->addWidget(ribbon(QStringLiteral("rbnSelect(0)"), QStringLiteral("　項目１"), shape));
    head->addWidget(ribbon(QStringLiteral("rbnSelect(1)"), QStringLiteral("　項目２"), shape));
    head->addStretch(1);
    for (int i = 4; i <= 8; ++i) {
        auto *slot = new QVBoxLayout;
        auto *pic = label(idx(QStringLiteral("picGazou"), i), QString(), shape);
        pic->setFixedSize(64, 48);
        pic->setFrameShape(QFrame::Box);
        slot->addWidget(pic);
        slot->addWidget(ribbon(idx(QStringLiteral("spHP"), i), QStringLiteral("HP"), shape));
        auto *focus = box(idx(QStringLiteral("txtDmyFocus"), i), shape);
        focus->setFixedSize(1, 1);
        slot->addWidget(focus);
        head->addLayout(slot);
    }
    combo(QStringLiteral("cmbDropDown"), true, shape)->hide();

    // Page 0.
    auto *page0 = frame(QStringLiteral("frTou(0)"), shape);
    auto *g0 = new QGridLayout(page0);
    int r = 0;
    g0->addWidget(label(QStringLiteral("lab沿線"), gTrainName, page0), r, 0);
    g0->addWidget(label(QStringLiteral("lab駅名"), gStationName, page0), r, 2);
    for (int i = 0; i < 3; ++i) {
        ++r;
        g0->addWidget(box(idx(QStringLiteral("txtTrain"), i), page0), r, 0, 1, 2);
        g0->addWidget(box(idx(QStringLiteral("txtStation"), i), page0), r, 2, 1, 2);
        int c = 4;
        // Captioned as the property master captions its transport boxes.
        const QList<std::pair<const char *, const char *>> means{
            {"txtBus", "バス"}, {"txtWalk", "徒歩"}, {"txtCar", "車"}};
        for (const auto &[n, caption] : means) {
            g0->addWidget(label(idx(QStringLiteral("lab交通"), (c - 4) + i * 6), QString::fromUtf8(caption), page0), r,
                          c);
            g0->addWidget(box(idx(QString::fromUtf8(n), i), page0), r, c + 1);
            c += 2;
        }
    }
    for (const char *n : {"cobTrain", "cobStation", "cobBus", "cobWalk", "cobCar"})
        combo(QString::fromUtf8(n), true, page0)->hide();
    g0->addWidget(new cRailNotice(page0), ++r, 0, 1, 10);
    ++r;
    int c = 0;
    for (const char *n : {"txtBusStpSyu", "txtBusStpNm", "txtBusStp", "txtBusStpTm", "txtBusStpDs"}) {
        g0->addWidget(box(QString::fromUtf8(n), page0), r, c++);
        if (c == 1)
            g0->addWidget(button(QStringLiteral("pbCustom(1)"), QStringLiteral("..."), page0), r, c++);
    }
    auto pairRow = [&](QGridLayout *g, int row, const QString &caption, const QStringList &names, QWidget *parent) {
        g->addWidget(new QLabel(caption, parent), row, 0);
        int col = 1;
        for (const QString &n : names)
            g->addWidget(box(n, parent), row, col++, 1, names.size() == 1 ? 5 : 1);
    };
    pairRow(g0, ++r, QStringLiteral("棟物件名"), {QStringLiteral("txtBukkenName")}, page0);
    pairRow(g0, ++r, QStringLiteral("フリガナ"), {QStringLiteral("txtFuri")}, page0);
    // The postal code box takes one column, its search button the next.
    g0->addWidget(new QLabel(QStringLiteral("〒"), page0), ++r, 0);
    g0->addWidget(box(QStringLiteral("txtYubin"), page0), r, 1);
    g0->addWidget(button(QStringLiteral("pbYubin"), QStringLiteral("郵便番号"), page0), r, 2);
    pairRow(g0, ++r, QStringLiteral("住所"), {QStringLiteral("txtAddress1"), QStringLiteral("txtAddress2")}, page0);
    pairRow(g0, ++r, QStringLiteral("価格"), {QStringLiteral("txtKakaku(0)"), QStringLiteral("txtKakaku(1)")}, page0);
    g0->addWidget(label(QStringLiteral("lb間取"), QStringLiteral("間取"), page0), ++r, 0);
    g0->addWidget(box(QStringLiteral("txtMadori(0)"), page0), r, 1);
    g0->addWidget(label(QStringLiteral("lb間取1"), QStringLiteral("～"), page0), r, 2);
    g0->addWidget(box(QStringLiteral("txtMadori(1)"), page0), r, 3);
    g0->addWidget(box(QStringLiteral("txtSaitaKakaku"), page0), ++r, 1);
    g0->addWidget(new QLabel(QStringLiteral("万円台"), page0), r, 2);
    g0->addWidget(label(QStringLiteral("lblSaitaCount"), QStringLiteral("(0戸)"), page0), r, 3);
    ++r;
    c = 0;
    const QList<std::pair<const char *, const char *>> areas{{"frTochiMen", "txtTochiMen"},
                                                             {"frTateMen", "txtTateMen"},
                                                             {"frSenyuMen", "txtSenyuuMenseki"},
                                                             {"frBaru", "txtBaruMen"}};
    for (const auto &[fr, tx] : areas) {
        auto *f = frame(QString::fromUtf8(fr), page0);
        auto *l = new QHBoxLayout(f);
        const QString tsubo = qstrcmp(tx, "txtTochiMen") == 0        ? QStringLiteral("lblTochiMenTubo")
                              : qstrcmp(tx, "txtTateMen") == 0       ? QStringLiteral("lblTateMenTubo")
                              : qstrcmp(tx, "txtSenyuuMenseki") == 0 ? QStringLiteral("lbSenyuuTubo")
                                                                     : QString();
        for (int i = 0; i < 2; ++i) {
            l->addWidget(box(idx(QString::fromUtf8(tx), i), f));
            if (!tsubo.isEmpty())
                l->addWidget(label(idx(tsubo, i), QStringLiteral("（0.00坪）"), f));
        }
        g0->addWidget(f, r, c, 1, 2);
        c += 2;
    }
    shapeLay->addWidget(page0);

    // Page 1.
    auto *page1 = frame(QStringLiteral("frTou(1)"), shape);
    auto *g1 = new QGridLayout(page1);
    r = 0;
    auto labelled = [&](int row, int col, int labNo, const QString &caption, const QString &name) {
        g1->addWidget(label(idx(QStringLiteral("lab棟"), labNo), caption, page1), row, col);
        g1->addWidget(box(name, page1), row, col + 1);
    };
    g1->addWidget(new QLabel(QStringLiteral("国土法届"), page1), r, 0);
    g1->addWidget(box(QStringLiteral("txtKokudo"), page1), r, 1);
    labelled(r, 2, 31, QStringLiteral("都市計画"), QStringLiteral("txtToshiplan"));
    labelled(r, 4, 32, QStringLiteral("地目"), QStringLiteral("txtTimoku"));
    ++r;
    g1->addWidget(new QLabel(QStringLiteral("建築確認番号"), page1), r, 0);
    g1->addWidget(box(QStringLiteral("txtKenchikuNo"), page1), r, 1);
    g1->addWidget(box(QStringLiteral("txtYouto(0)"), page1), r, 3);
    g1->addWidget(box(QStringLiteral("txtYouto(1)"), page1), r, 5);
    ++r;
    g1->addWidget(new QLabel(QStringLiteral("土地権利"), page1), r, 0);
    g1->addWidget(box(QStringLiteral("txtKenri"), page1), r, 1);
    g1->addWidget(button(QStringLiteral("pbCustom(3)"), QStringLiteral("..."), page1), r, 2);
    g1->addWidget(box(QStringLiteral("txtKouzou"), page1), r, 3);
    g1->addWidget(button(QStringLiteral("pbCustom(2)"), QStringLiteral("..."), page1), r, 4);
    ++r;
    labelled(r, 0, 39, QStringLiteral("築"), QStringLiteral("txtTikuY"));
    labelled(r, 2, 40, QStringLiteral("年"), QStringLiteral("txtTikuM"));
    g1->addWidget(label(QStringLiteral("lab棟(41)"), QStringLiteral("月"), page1), r, 4);
    {
        auto *f = frame(QStringLiteral("frKaidate"), page1);
        auto *l = new QHBoxLayout(f);
        l->addWidget(box(QStringLiteral("txtKaidate"), f));
        l->addWidget(new QLabel(QStringLiteral("階建"), f));
        l->addWidget(box(QStringLiteral("txtTouKosuu"), f));
        l->addWidget(new QLabel(QStringLiteral("戸"), f));
        g1->addWidget(f, r, 5);
    }
    ++r;
    const QList<std::pair<int, const char *>> ratioLabels{
        {60, "建ぺい率1"}, {42, "建ぺい率2"}, {56, "容積率1"}, {44, "容積率2"}};
    for (int i = 0; i < 2; ++i) {
        for (const char *kind : {"frKenpei", "frYouseki"}) {
            auto *f = frame(idx(QString::fromUtf8(kind), i), page1);
            auto *l = new QHBoxLayout(f);
            const QString boxName =
                QString::fromUtf8(kind) == u"frKenpei" ? QStringLiteral("txtKenpei") : QStringLiteral("txtYouseki");
            l->addWidget(box(idx(boxName, i * 2), f));
            l->addWidget(box(idx(boxName, i * 2 + 1), f));
            g1->addWidget(f, r, QString::fromUtf8(kind) == u"frKenpei" ? 1 : 3);
        }
        ++r;
    }
    for (const auto &[no, text] : ratioLabels)
        g1->addWidget(label(idx(QStringLiteral("lab棟"), no), QString::fromUtf8(text), page1),
                      4 + (no == 42 || no == 44), no == 56 || no == 44 ? 2 : 0);
    labelled(r, 0, 50, QStringLiteral("管理組合"), QStringLiteral("txtKumiai"));
    labelled(r, 2, 51, QStringLiteral("管理形態"), QStringLiteral("txtKanriKei"));
    labelled(r, 4, 57, QStringLiteral("管理人状況"), QStringLiteral("txtKanriNin"));
    ++r;
    labelled(r, 0, 52, QStringLiteral("管理会社"), QStringLiteral("txtKanriCorp"));
    g1->addWidget(new QLabel(QStringLiteral("取引態様"), page1), r, 2);
    g1->addWidget(box(QStringLiteral("txtTorihiki"), page1), r, 3);
    ++r;
    g1->addWidget(new QLabel(QStringLiteral("備考"), page1), r, 0);
    g1->addWidget(box(QStringLiteral("txtBikou"), page1), r, 1, 1, 2);
    g1->addWidget(new QLabel(QStringLiteral("メモ"), page1), r, 3);
    g1->addWidget(box(QStringLiteral("txtMemo"), page1), r, 4, 1, 2);
    ++r;
    // The web comment pair has no use here: never shown, always saved empty.
    label(QStringLiteral("lblWeb"), QStringLiteral("Web"), page1)->hide();
    box(QStringLiteral("txtWeb"), page1)->hide();
    g1->addWidget(button(QStringLiteral("pbTagCall(0)"), QStringLiteral("タグキー"), page1), r, 5);
    shapeLay->addWidget(page1);
    page1->hide();
    // The pop-out editors and the auto-complete lists float over the record.
    for (const char *n : {"txtOFBikou", "txtOFMemo", "txtOFWeb"})
        box(QString::fromUtf8(n), shape)->hide();
    for (const char *n : {"lvwBukken", "lvwAddress", "lvwKanri"}) {
        auto *t = new QTreeWidget(shape);
        reg(t, QString::fromUtf8(n));
        t->setHeaderHidden(true);
        t->hide();
    }
    m_viewport->SetContent(shape);
    {
        // The viewport scrolls over the record frame at its designed size (the larger of its two pages) rather
        // than squeezing the fields into the visible part.
        // It is as wide as the fields need at least (wider when the window is) and never higher than the frame.
        const int first = shape->sizeHint().height(), firstWidth = shape->minimumSizeHint().width();
        page0->hide();
        page1->show();
        const int second = shape->sizeHint().height(), secondWidth = shape->minimumSizeHint().width();
        page1->hide();
        page0->show();
        m_viewport->SetVirtualSize(qMax(firstWidth, secondWidth), qMax(first, second));
        m_viewport->setMaximumHeight(qMax(first, second) + 2 * m_viewport->frameWidth());
    }

    // The member bar and list.
    auto *fb0 = frame(QStringLiteral("frButton(0)"), main);
    auto *fb0Lay = new QHBoxLayout(fb0);
    fb0Lay->setContentsMargins(4, 2, 4, 2);
    fb0Lay->addWidget(new QLabel(QStringLiteral("物件番号"), fb0));
    fb0Lay->addWidget(box(QStringLiteral("txtBukkenNo"), fb0));
    auto *add = frame(QStringLiteral("frmBukkenAdd"), fb0);
    auto *addLay = new QHBoxLayout(add);
    addLay->setContentsMargins(0, 0, 0, 0);
    addLay->addWidget(button(QStringLiteral("pbBukkenAdd"), QStringLiteral("追加"), add));
    addLay->addWidget(button(QStringLiteral("pbSearch"), QStringLiteral("物件検索"), add));
    addLay->addWidget(button(QStringLiteral("pbBukkenOut"), QStringLiteral("除外"), add));
    fb0Lay->addWidget(add);
    const QStringList classes{QStringLiteral("通常"), QStringLiteral("通常以外"), QStringLiteral("全て")};
    for (int i = 0; i < 3; ++i) {
        cRibbon *rb = ribbon(idx(QStringLiteral("rbnChange"), i), classes.at(i), fb0);
        fb0Lay->addWidget(rb);
        connect(rb, &cRibbon::Click, this, [this, i](bool &value) {
            value = true;
            rbnChange_Click(i);
        });
    }
    fb0Lay->addWidget(label(QStringLiteral("pnCount"), QStringLiteral("件"), fb0));
    fb0Lay->addStretch(1);
    auto *clear = frame(QStringLiteral("frmBuuknlistClear"), fb0);
    auto *clearLay = new QHBoxLayout(clear);
    clearLay->setContentsMargins(0, 0, 0, 0);
    cRibbon *all = ribbon(QStringLiteral("RbnAllSend"), QStringLiteral("全選択"), clear);
    connect(all, &cRibbon::Click, this, [this](bool &value) { RbnAllSend_Click(value); });
    clearLay->addWidget(all);
    QPushButton *init1 = button(QStringLiteral("pbInitialize(1)"), QStringLiteral("初期化"), clear);
    init1->setToolTip(QStringLiteral("一覧表を初期の状態に戻します。"));
    connect(init1, &QPushButton::clicked, this, [this] { pbInitialize_Click(1); });
    clearLay->addWidget(init1);
    fb0Lay->addWidget(clear);
    fb0->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    mainLay->addWidget(fb0);
    m_members = new cGridView(main);
    m_members->setObjectName(QStringLiteral("VSFlexGrid1"));
    m_members->SetAlignMenu(false);
    m_members->setEditTriggers(QAbstractItemView::NoEditTriggers);
    mainLay->addWidget(m_members, 1);
    m_splitter->AddPane(QStringLiteral("main"), main);

    // The footer: the building list.
    auto *footer = frame(QStringLiteral("SSPanel2"), nullptr);
    auto *footLay = new QVBoxLayout(footer);
    footLay->setContentsMargins(0, 0, 0, 0);
    auto *fb1 = frame(QStringLiteral("frButton(1)"), footer);
    auto *fb1Lay = new QHBoxLayout(fb1);
    fb1Lay->setContentsMargins(4, 2, 4, 2);
    fb1Lay->addWidget(new QLabel(QStringLiteral("棟物件名検索"), fb1));
    fb1Lay->addWidget(box(QStringLiteral("txtSearch"), fb1));
    QPushButton *find = button(QStringLiteral("pbSearchName"), QStringLiteral("検索"), fb1);
    connect(find, &QPushButton::clicked, this, [this] { pbSearchName_Click(); });
    fb1Lay->addWidget(find);
    fb1Lay->addWidget(label(QStringLiteral("pnTouCount"), QStringLiteral("件"), fb1));
    auto *check = new QCheckBox(QStringLiteral("アイコン"), fb1);
    reg(check, QStringLiteral("chkButtonImage"));
    fb1Lay->addWidget(check);
    fb1Lay->addStretch(1);
    QPushButton *init0 = button(QStringLiteral("pbInitialize(0)"), QStringLiteral("初期化"), fb1);
    init0->setToolTip(QStringLiteral("一覧表を初期の状態に戻します。"));
    connect(init0, &QPushButton::clicked, this, [this] { pbInitialize_Click(0); });
    fb1Lay->addWidget(init0);
    auto *sizes = frame(QStringLiteral("frmResizeButton"), fb1);
    auto *sizesLay = new QHBoxLayout(sizes);
    sizesLay->setContentsMargins(0, 0, 0, 0);
    const QStringList tips{QStringLiteral("パネルを通常に戻します"), QStringLiteral("パネルを最小化します"),
                           QStringLiteral("パネルを最大化します")};
    for (int i = 0; i < 3; ++i) {
        QPushButton *b = button(idx(QStringLiteral("pbSizeButton"), i), QStringList{"□", "_", "■"}.at(i), sizes);
        b->setToolTip(tips.at(i));
        b->setAccessibleName(tips.at(i));
        connect(b, &QPushButton::clicked, this, [this, i] { pbSizeButton_Click(i); });
        sizesLay->addWidget(b);
    }
    cRibbon *lock = ribbon(QStringLiteral("rbnSizeLock"), QStringLiteral("固定"), sizes);
    lock->setAccessibleName(QStringLiteral("サイズ固定"));
    sizesLay->addWidget(lock);
    fb1Lay->addWidget(sizes);
    footLay->addWidget(fb1);
    m_list = new cGridView(footer);
    m_list->setObjectName(QStringLiteral("VSFlexGrid2"));
    m_list->SetAlignMenu(false);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    // At the footer's minimum only the bar stays: the list gives up its room first.
    fb1->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_list->setMinimumSize(m_list->minimumSizeHint().width(), 1);
    footLay->addWidget(m_list, 1);
    m_splitter->AddPane(QStringLiteral("footer"), footer);
    m_splitter->SetGrowPane(QStringLiteral("main"));

    // The building list's column menu.
    m_alignMenu = new QMenu(this);
    m_alignMenu->setObjectName(QStringLiteral("mnu_TouAlign"));
    struct Entry
    {
        const char *name, *text;
        int code;
    };
    for (const Entry &e : {Entry{"mnu_TouAlign_Left", "左寄せ", 1}, Entry{"mnu_TouAlign_Center", "中央寄せ", 4},
                           Entry{"mnu_TouAlign_Right", "右寄せ", 7}, Entry{"mnu_TouAlign_Auto", "自動", 9}}) {
        QAction *a = m_alignMenu->addAction(QString::fromUtf8(e.text));
        a->setObjectName(QString::fromUtf8(e.name));
        a->setCheckable(true);
        const int code = e.code;
        connect(a, &QAction::triggered, this, [this, code] { SetTouColumnAlign(code); });
    }
    QAction *frozen = m_alignMenu->addAction(QStringLiteral("固定列にする"));
    frozen->setObjectName(QStringLiteral("mnu_TouAlign_Frozen"));
    connect(frozen, &QAction::triggered, this, [this] {
        const QString tag = m_alignMenu->property("Tag").toString();
        if (tag.isEmpty())
            return;
        m_list->SetFrozenCols(tag.toInt());
        mVSFlex::SaveGridLayout(Section(false), *m_list, Code(false));
    });
    QAction *fit = m_alignMenu->addAction(QStringLiteral("列幅を最適化"));
    fit->setObjectName(QStringLiteral("mnu_TouAlign_Colautosize"));
    connect(fit, &QAction::triggered, this, [this] {
        const QString tag = m_alignMenu->property("Tag").toString();
        if (tag.isEmpty())
            return;
        m_list->AutoSizeCol(tag.toInt());
        mVSFlex::SaveGridLayout(Section(false), *m_list, Code(false));
    });
    QAction *fitAll = m_alignMenu->addAction(QStringLiteral("全ての列幅を最適化"));
    fitAll->setObjectName(QStringLiteral("mnu_TouAlign_Allcolautosize"));
    connect(fitAll, &QAction::triggered, this, [this] {
        if (m_alignMenu->property("Tag").toString().isEmpty())
            return;
        for (int col = 1; col < m_list->Cols(); ++col)
            m_list->AutoSizeCol(col);
        mVSFlex::SaveGridLayout(Section(false), *m_list, Code(false));
    });

    // The member list's column menu.
    m_memberMenu = new QMenu(this);
    m_memberMenu->setObjectName(QStringLiteral("mnu_TouBukkenAlign"));
    for (const Entry &e :
         {Entry{"mnu_TouBukkenAlign_Left", "左寄せ", 1}, Entry{"mnu_TouBukkenAlign_Center", "中央寄せ", 4},
          Entry{"mnu_TouBukkenAlign_Right", "右寄せ", 7}, Entry{"mnu_TouBukkenAlign_Auto", "自動", 9}}) {
        QAction *a = m_memberMenu->addAction(QString::fromUtf8(e.text));
        a->setObjectName(QString::fromUtf8(e.name));
        a->setCheckable(true);
        const int code = e.code;
        connect(a, &QAction::triggered, this, [this, code] {
            const QString tag = m_memberMenu->property("Tag").toString();
            if (tag.isEmpty())
                return;
            Hourglass wait;
            m_members->SetColAlignment(tag.toInt(), code);
            m_members->SetFixedAlignment(tag.toInt(), code);
            mVSFlex::SaveColumnAlign(Section(true), *m_members, Code(true));
        });
    }
    m_memberMenu->addSeparator()->setObjectName(QStringLiteral("mnu_TouBukkenAligspace"));
    auto memberCommand = [this](const char *name, const char *text, std::function<void(int col)> act) {
        QAction *a = m_memberMenu->addAction(QString::fromUtf8(text));
        a->setObjectName(QString::fromUtf8(name));
        connect(a, &QAction::triggered, this, [this, act] {
            const QString tag = m_memberMenu->property("Tag").toString();
            if (tag.isEmpty())
                return;
            act(tag.toInt());
            SaveMemberLayout(-1);
        });
    };
    memberCommand("mnu_TouBukkenAlign_Frozen", "固定列にする", [this](int col) { m_members->SetFrozenCols(col); });
    memberCommand("mnu_TouBukkenAlign_Colautosize", "列幅を最適化", [this](int col) { m_members->AutoSizeCol(col); });
    memberCommand("mnu_TouBukkenAlign_Allcolautosize", "全ての列幅を最適化", [this](int) {
        for (int col = 1; col < m_members->Cols(); ++col)
            m_members->AutoSizeCol(col);
    });
    m_members->horizontalHeader()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_members->horizontalHeader(), &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        const int logical = m_members->horizontalHeader()->logicalIndexAt(pos);
        if (logical < 0)
            return;
        const int col = m_members->horizontalHeader()->visualIndex(logical) + 1;
        if (m_members->ColKey(col) == u"選択")
            return;
        ShowBukkenAlignMenu(col, m_members->horizontalHeader()->mapToGlobal(pos));
    });
    m_members->SetSortHandler([this](int col) {
        const QString key = m_members->ColKey(col);
        if (key == u"Webコメント" || key == u"メモ" || key == u"携帯Webコメント" || key == u"選択")
            return;
        const int logical = m_members->LogicalOf(col);
        bool descending = false;
        const auto &terms = m_members->GridModel()->SortTerms();
        if (!terms.isEmpty() && terms.first().column == logical)
            descending = !terms.first().descending;
        m_members->GridModel()->Sort({cGridModel::SortTerm{logical, descending}});
        m_sql.SetItems(key);
        m_sql.SetOrder(descending ? QStringLiteral("DESC") : QStringLiteral("ASC"));
        MastSortSetting &stored = gTouSortSettings.at(std::size_t(m_form.mSyubetu));
        stored.Items = m_sql.Items();
        stored.Order = m_sql.Order();
    });
    connect(m_members, &cGridView::AfterUserMoveColumn, this, [this] {
        // The select column stays first; a column dropped in its place lands after it.
        const int sel = m_members->ColIndex(QStringLiteral("選択"));
        if (sel > 1)
            m_members->MoveColumn(sel, 1);
        // The drag scrolled the list; it goes back to where it was before.
        const int left = m_members->property("Tag").toInt();
        m_members->SetLeftCol(left > 0 ? left : 1);
        SaveMemberLayout(-1);
    });
    // The grid's Tag keeps the left-most column from before the latest scroll.
    connect(m_members->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        m_members->setProperty("Tag", QString::number(m_memberLeft));
        m_memberLeft = m_members->LeftCol();
    });
    m_members->viewport()->setMouseTracking(true);
    m_members->viewport()->installEventFilter(this);
    m_members->horizontalHeader()->setMouseTracking(true);
    m_members->horizontalHeader()->setCursor(UiCursors::DownArrow());
    connect(m_members, &cGridView::AfterUserResize, this, [this](int row) { SaveMemberLayout(row); });

    // Reactions.
    m_list->horizontalHeader()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_list->horizontalHeader(), &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        const int logical = m_list->horizontalHeader()->logicalIndexAt(pos);
        if (logical < 0)
            return;
        ShowTouAlignMenu(m_list->horizontalHeader()->visualIndex(logical) + 1,
                         m_list->horizontalHeader()->mapToGlobal(pos));
    });
    m_list->SetSortHandler([this](int col) {
        if (TouTables::IsSortRefused(m_list->ColKey(col)))
            return;
        const int logical = m_list->LogicalOf(col);
        bool descending = false;
        const auto &terms = m_list->GridModel()->SortTerms();
        if (!terms.isEmpty() && terms.first().column == logical)
            descending = !terms.first().descending;
        Err::Catch(
            [&] {
                m_list->GridModel()->Sort({cGridModel::SortTerm{logical, descending}});
            },
            [](const TvError &e) { Prompt::MsgBox(Err::InfoText(e), Mb::Exclamation); });
    });
    connect(m_list, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex &i) { VSFlexGrid2_DblClick(i.isValid() ? i.row() + 1 : 0); });
    connect(m_list, &cGridView::AfterUserMoveColumn, this,
            [this] { mVSFlex::SaveGridLayout(Section(false), *m_list, Code(false)); });
    connect(m_list, &cGridView::AfterUserResize, this, [this](int row) {
        mVSFlex::ApplyRowHeightToAll(row, *m_list);
        mVSFlex::SaveGridLayout(Section(false), *m_list, Code(false));
    });
    connect(m_members, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &i) {
        if (i.isValid())
            VSFlexGrid1_DblClick(i.row() + 1, m_members->horizontalHeader()->visualIndex(i.column()) + 1);
    });
    connect(m_members, &cGridView::SelectToggled, this, [this](int row, bool on) {
        Err::Catch(
            [&] {
                cDatabase db;
                mShellTv::OpenMainDatabase(db);
                const int c = m_members->ColIndex(QStringLiteral("物件番号"));
                TouWork::SetSelectFlag(db, m_workTable, qint64(RecordFields::NumberOf(m_members->CellValue(row, c))),
                                       on ? 1 : 0);
            },
            [](const TvError &e) { ShowError(e, QStringLiteral("VSFlexGrid1_Click")); });
    });
    auto *kind = As<QComboBox>(QStringLiteral("cmbSyubetu"));
    connect(kind, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (!m_kindLock && i >= 0)
            cmbSyubetu_Click(i);
    });
    connect(As<QLineEdit>(QStringLiteral("txtSearch")), &QLineEdit::returnPressed, this,
            [this] { pbSearchName_Click(); });
    connect(As<QLineEdit>(QStringLiteral("txtTouNo")), &QLineEdit::returnPressed, this, [this] {
        if (ReadTouByNumber()) {
            As<QLineEdit>(QStringLiteral("txtTouNo"))->clear();
            W(QStringLiteral("txtTouNo"))->setFocus();
        }
    });
    for (int i = 0; i < 2; ++i)
        connect(As<cRibbon>(idx(QStringLiteral("rbnSelect"), i)), &cRibbon::Click, this, [this, i](bool &value) {
            // The pressed page stays pressed; pressing one releases the other.
            if (!value) {
                value = true;
                return;
            }
            rbnSelect_Click(i, true);
        });
    // The number boxes take digits only and lose the forbidden characters of a paste.
    for (const char *n : {"txtTouNo", "txtBukkenNo"}) {
        auto *e = As<QLineEdit>(QString::fromUtf8(n));
        e->installEventFilter(this);
        connect(e, &QLineEdit::textChanged, this, [e] {
            QString none;
            mShellTv::StripForbiddenInControl(e, none, 0);
        });
    }
    // Boxes that lose "|", "'" and "[" as soon as they are typed or set.
    for (const char *n : {"txtBusStpNm", "txtKenchikuNo"}) {
        auto *e = As<QLineEdit>(QString::fromUtf8(n));
        connect(e, &QLineEdit::textChanged, this, [e] {
            QString none;
            mShellTv::StripForbiddenInControl(e, none, 0);
        });
    }
    auto *syumoku = As<QComboBox>(QStringLiteral("cmbSyumoku"));
    connect(syumoku, &QComboBox::editTextChanged, this, [syumoku] {
        QString none;
        mShellTv::StripForbiddenInControl(syumoku, none, 0);
    });
    syumoku->installEventFilter(this);
    for (const char *n : {"txtTouKosuu", "txtBusStpDs", "txtYubin"})
        W(QString::fromUtf8(n))->installEventFilter(this);
    connect(As<QPushButton>(QStringLiteral("pbSearch")), &QPushButton::clicked, this, [this] { pbSearch_Click(); });
    connect(As<QPushButton>(QStringLiteral("pbBukkenAdd")), &QPushButton::clicked, this,
            [this] { pbBukkenAdd_Click(); });
    connect(As<QPushButton>(QStringLiteral("pbBukkenOut")), &QPushButton::clicked, this,
            [this] { pbBukkenOut_Click(); });
    for (int i = 0; i < 4; ++i)
        connect(As<QPushButton>(idx(QStringLiteral("pbCustom"), i)), &QPushButton::clicked, this, [this, i] {
            if (m_editors)
                m_editors->pbCustom_Click(i);
        });
    connect(m_splitter, &cSplitter::UserMoved, this, [this] {
        m_footerNormalHeight = m_splitter->PaneHeight(QStringLiteral("footer")) * gPixelUnit;
        m_footerState = 0;
    });
    connect(m_splitter, &cSplitter::Resized, this, [this] { LayoutPanes(); });
    connect(m_viewport, &cViewPort::ContentMoved, this, [this] {
        if (m_editors)
            m_editors->OFText().HideAll();
        W(QStringLiteral("txtOFWeb"))->hide();
    });
    // Ctrl alone with the page keys: Shift or Alt with them do nothing.
    auto *down = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_PageDown), this);
    connect(down, &QShortcut::activated, this, [this] {
        const bool page0 = W(QStringLiteral("frTou(0)"))->isVisibleTo(this);
        As<cRibbon>(idx(QStringLiteral("rbnSelect"), page0 ? 1 : 0))->SetValue(true);
    });
    auto *up = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_PageUp), this);
    connect(up, &QShortcut::activated, this, [this] {
        auto *r0 = As<cRibbon>(QStringLiteral("rbnSelect(0)"));
        r0->SetValueQuiet(false);
        r0->SetValue(true);
    });
}

void fTouMast::NotBuilt(const QString &caption)
{
    Prompt::MsgBox(kNotBuilt, Mb::OKOnly | Mb::Information, caption.trimmed());
}

bool fTouMast::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        // The item combo moves on with or without Shift.
        if (enter && watched == W(QStringLiteral("cmbSyumoku"))) {
            m_tabOrder->NextSetFocus(W(QStringLiteral("cmbSyumoku")));
            return true;
        }
        if (!enter && (watched == W(QStringLiteral("txtTouKosuu")) || watched == W(QStringLiteral("txtBusStpDs"))) &&
            k->text().size() == 1) {
            cAsciiCode filter;
            filter.StyleReset();
            filter.SetPressChar(QStringLiteral("[0-9]"));
            int code = k->text().at(0).unicode();
            filter.KeyAsciiConv(code, true);
            if (code == 0)
                return true;
        }
        if (watched == W(QStringLiteral("txtYubin"))) {
            auto *yubin = As<QLineEdit>(QStringLiteral("txtYubin"));
            if (enter) {
                yubin->setText(TouInputs::PostalCodeLeft(yubin->text()));
                As<QPushButton>(QStringLiteral("pbYubin"))->click();
                return true;
            }
            if (k->text().size() == 1) {
                cAsciiCode filter;
                filter.StyleReset();
                filter.SetText(yubin->text());
                filter.SetPressChar(QStringLiteral("[-0-9]"));
                filter.SetWatchChar(QStringLiteral("[-]"));
                filter.SetWatchCount(1);
                int code = k->text().at(0).unicode();
                filter.KeyAsciiConv(code, true);
                if (code == 0)
                    return true;
            }
        }
    }
    if (event->type() == QEvent::FocusOut && watched == W(QStringLiteral("txtYubin"))) {
        auto *yubin = As<QLineEdit>(QStringLiteral("txtYubin"));
        yubin->setText(TouInputs::PostalCodeLeft(yubin->text()));
    }
    if (event->type() == QEvent::MouseMove && watched == m_members->viewport()) {
        // A hand where a double-click opens the property.
        const QPoint pos = static_cast<QMouseEvent *>(event)->position().toPoint();
        const int logical = m_members->columnAt(pos.x());
        bool opener = false;
        for (const char *key : {"物件コード", "物件番号"}) {
            const int c = m_members->ColIndex(QString::fromUtf8(key));
            opener = opener || (c > 0 && m_members->LogicalOf(c) == logical);
        }
        if (!opener)
            m_members->viewport()->unsetCursor();
        else if (m_members->rowAt(pos.y()) >= 0)
            m_members->viewport()->setCursor(Qt::PointingHandCursor);
        return false;
    }
    if (event->type() == QEvent::KeyPress &&
        (watched == W(QStringLiteral("txtTouNo")) || watched == W(QStringLiteral("txtBukkenNo")))) {
        auto *k = static_cast<QKeyEvent *>(event);
        const int key = k->key();
        if (key == Qt::Key_Backspace || key == Qt::Key_Tab || key == Qt::Key_Return || key == Qt::Key_Enter)
            return false;
        if (k->matches(QKeySequence::Paste) || k->matches(QKeySequence::Copy) || k->matches(QKeySequence::Cut))
            return true;
        const QString t = k->text();
        if (!t.isEmpty() && !(t.size() == 1 && t.at(0) >= u'0' && t.at(0) <= u'9'))
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

void fTouMast::rbnSelect_Click(int index, bool value)
{
    if (!value)
        return;
    ShowPage(index);
}

void fTouMast::ShowPage(int index)
{
    for (int i = 0; i < 2; ++i) {
        auto *r = As<cRibbon>(idx(QStringLiteral("rbnSelect"), i));
        QPalette p = r->palette();
        p.setColor(QPalette::ButtonText, i == index ? QColor(0, 0, 255) : QColor(Qt::black));
        r->setPalette(p);
    }
    W(QStringLiteral("frTou(0)"))->setVisible(index == 0);
    W(QStringLiteral("frTou(1)"))->setVisible(index == 1);
    As<cRibbon>(QStringLiteral("rbnSelect(0)"))->SetValueQuiet(index == 0);
    As<cRibbon>(QStringLiteral("rbnSelect(1)"))->SetValueQuiet(index == 1);
    const QString tag = m_tag;
    m_tag.clear();
    QWidget *focus = nullptr;
    if (tag == u"Bukken_NewAdd")
        focus = W(QStringLiteral("txtBukkenNo"));
    else if (tag == u"Bukken_EditAdd")
        focus = W(QStringLiteral("txtTouNo"));
    else if (tag.isEmpty())
        focus = W(index == 0 ? QStringLiteral("txtTrain(0)") : QStringLiteral("txtKokudo"));
    if (focus && focus->isEnabled()) {
        focus->setFocus();
        if (auto *e = qobject_cast<QLineEdit *>(focus); e && tag == u"Bukken_NewAdd")
            e->end(false);
    }
}

// ---------------------------------------------------------------------------------------------------------------
// The form state and the widgets

void fTouMast::Collect()
{
    for (const QString &name : TouTables::TextBoxes())
        if (QWidget *w = W(name)) {
            m_form.SetText(name, BoxText(w));
            m_form.SetTag(name, w->property("Tag").toString());
        }
    m_form.syumoku = As<QComboBox>(QStringLiteral("cmbSyumoku"))->currentText();
    m_form.kindCombo = As<QComboBox>(QStringLiteral("cmbSyubetu"))->currentIndex();
}

cTouForm &fTouMast::Form()
{
    Collect();
    return m_form;
}

void fTouMast::Refresh()
{
    for (const QString &name : TouTables::TextBoxes())
        if (QWidget *w = W(name)) {
            SetBoxText(w, m_form.Text(name));
            w->setProperty("Tag", m_form.Tag(name));
        }
    As<QComboBox>(QStringLiteral("cmbSyumoku"))->setEditText(m_form.syumoku);
    As<QLabel>(QStringLiteral("lblSaitaCount"))->setText(m_form.saitaCount);
}

// ---------------------------------------------------------------------------------------------------------------
// Opening

fTouMast *fTouMast::SubLoad(ITouCaller *caller, qint32 &bukkenNo, qint32 &touNo, int mode, const QString &sql)
{
    if (fTouMast *open = Instance()) {
        open->show();
        open->raise();
        open->activateWindow();
        bukkenNo = 0;
        touNo = 0;
        return open;
    }
    auto *w = new fTouMast;
    s_instance = w;
    w->m_caller = caller;
    w->m_callerSql = sql;
    const qint32 b = bukkenNo, t = touNo;
    bukkenNo = 0;
    touNo = 0;
    bool ok = false;
    {
        Hourglass wait;
        ok = Err::Catch([&] { w->Load(b, t, mode); },
                        [](const TvError &e) { ShowError(e, QStringLiteral("Form_Load")); });
    }
    if (ok)
        return w;
    // Not shown: the window goes, and the caller, which hides itself as this returns, comes back.
    if (w->isVisible()) {
        w->m_loaded = true;
        return w;
    }
    cDatabase db;
    Err::Catch(
        [&] {
            mShellTv::OpenMainDatabase(db);
            TouWork::DropWorkTables(db, w->m_workTable, w->m_workPrefix);
        },
        [](const TvError &) {});
    w->m_unloaded = true;
    s_instance = nullptr;
    w->deleteLater();
    if (caller)
        QTimer::singleShot(0, qApp, [caller] { caller->ShowCaller(); });
    return nullptr;
}

void fTouMast::Load(qint32 bukkenNo, qint32 touNo, int mode)
{
    cTouForm &f = m_form;
    f.mSyubetu = gCurrentSyubetu;
    if (f.mSyubetu < 0 || f.mSyubetu > 4) {
        const QString kind0 = gKindTable.isEmpty() ? QString() : gKindTable.first().種別;
        Prompt::MsgBox(QStringLiteral("種別データが異常です。『") + kind0 + QStringLiteral("』で表示します。"),
                       Mb::Information, kCaption);
        f.mSyubetu = 0;
    }
    const MastSortSetting &sort = gTouSortSettings.at(std::size_t(f.mSyubetu));
    m_sql.SetItems(sort.Items);
    m_sql.SetOrder(sort.Order);
    m_sql.SetSyubetu(f.mSyubetu);
    m_sql.SetSourceIndex(0);
    f.mFocusBukkenNoOnLoad = false;
    for (const char *folder : {"B_Html/g/", "B_Jpeg/g/"})
        QDir().mkpath(gAppPath + QString::fromUtf8(folder));

    m_workPrefix = TouWork::MakeWorkTablePrefix(gComputerName);
    m_workTable = TouWork::WorkTableName(m_workPrefix, Clock::Now().time());
    {
        cDatabase db;
        mShellTv::OpenMainDatabase(db);
        TouWork::DropWorkTables(db, m_workTable, m_workPrefix);
        Err::Catch([&] { TouWork::MakeDmyTable(db, m_workTable); },
                   [](const TvError &e) { ShowError(e, QStringLiteral("MakeDmyTable")); });
    }
    Err::Catch([] { mShellTv::LoadMasterTables(); }, [](const TvError &) {});

    SysLib::RestoreFormPosition(this, qint16(kPlacement), 1000, 700);
    setWindowIcon(QIcon(QStringLiteral(":/property/B.png")));
    ITouSession *session = TouNeighbours().session;
    setWindowTitle(session ? session->AddCaptionInfo(kCaption) : kCaption);
    RegisterTabOrder();
    m_editors = std::make_unique<cTouFieldEditors>(*this);
    m_settings = cTouSettings::Paths();
    SetupFieldLimits();
    m_splitter->SetMinHeight(QStringLiteral("main"), MainMinimum());
    m_splitter->SetMinHeight(QStringLiteral("footer"), FooterMinimum());
    m_footerState = 0;
    ReadWindowOptions();
    RefreshPhotoSlots();

    f.mInputMode = 0;
    ApplyTouMode(true, true);
    m_tag = QStringLiteral("Load");
    if (touNo > 0) {
        f.mInputMode = 1;
        qint32 n = touNo;
        RefreshBukkenList(n);
        gTouListQuery.SQL = TouTables::TouListSql(f.mSyubetu);
        DBQuery_SearchTou(QString(), QString(), QString());
        LoadTouData(touNo);
        LocateTouInList();
        ApplyTouMode(false, false);
        const int c = m_members->ColIndex(QStringLiteral("物件番号"));
        if (c > 0 && bukkenNo > 0) {
            const int row = m_members->FindRow(QString::number(bukkenNo), 1, c, false, true);
            if (row > 0)
                m_members->SetCurrentCell(row, c);
        }
    } else if (bukkenNo > 0 && mode == 0) {
        As<QLineEdit>(QStringLiteral("txtBukkenNo"))->setText(QString::number(bukkenNo));
        m_tag = QStringLiteral("Bukken_NewAdd");
    }
    QCoreApplication::processEvents();
    show();
    if (mode == 1) {
        As<QLineEdit>(QStringLiteral("txtBukkenNo"))->setText(QString::number(bukkenNo));
        m_tag = QStringLiteral("Bukken_EditAdd");
        f.mInputMode = 1;
        ApplyTouMode(false, true);
        f.mFocusBukkenNoOnLoad = true;
    }
    RestorePaneLayout();
    auto *r0 = As<cRibbon>(QStringLiteral("rbnSelect(0)"));
    r0->SetValueQuiet(false);
    r0->SetValue(true);
    m_loaded = true;
}

void fTouMast::ReadWindowOptions()
{
    m_settings.Read();
    As<QCheckBox>(QStringLiteral("chkButtonImage"))->setChecked(m_settings.DispImageMode);
    m_slots->chkButtonImage_Click();
    DBQuery_Change(0);
    As<cRibbon>(QStringLiteral("rbnChange(0)"))->SetValueQuiet(true);
    if (gWalkMode == 1) {
        for (const char *n : {"txtBus", "txtWalk", "txtCar"})
            for (int i = 0; i < 3; ++i)
                W(idx(QString::fromUtf8(n), i))->hide();
        for (int i = 0; i < 18; ++i)
            if (QWidget *l = W(idx(QStringLiteral("lab交通"), i)))
                l->hide();
    }
    // Each entry keeps its table position, so a table with gaps keeps its numbers.
    auto *train = As<QComboBox>(QStringLiteral("cobTrain"));
    {
        const QSignalBlocker block(train);
        train->clear();
        train->addItem(QString());
        for (int p = 0; p < gRailLines.size(); ++p)
            if (!gRailLines.at(p).沿線名.isEmpty())
                train->addItem(gRailLines.at(p).沿線名, p);
    }
    auto *kind = As<QComboBox>(QStringLiteral("cmbSyubetu"));
    m_kindLock = true;
    kind->clear();
    for (int k = 0; k < 5; ++k) {
        const QString name = k < gKindTable.size() ? gKindTable.at(k).種別 : QString();
        if (name != u"物件")
            kind->addItem(name.isEmpty() ? QString::number(k) : name);
    }
    kind->setCurrentIndex(m_form.mSyubetu);
    m_kindLock = false;
    As<QLabel>(QStringLiteral("lab沿線"))->setText(gTrainName);
    As<QLabel>(QStringLiteral("lab駅名"))->setText(gStationName);
}

void fTouMast::RegisterTabOrder()
{
    m_tabOrder = std::make_unique<cTabOrder>();
    m_tabOrder->SetTargetForm(this);
    m_tabOrder->ControlTabs(false);
    for (const QString &name : TouTables::FocusOrder())
        if (QWidget *w = W(name))
            m_tabOrder->AddTab(w);
    // The item combo's and the postal box's own Enter rules go ahead of the order's.
    for (const char *n : {"cmbSyumoku", "txtYubin"}) {
        QWidget *w = W(QString::fromUtf8(n));
        w->removeEventFilter(this);
        w->installEventFilter(this);
    }
}

void fTouMast::SetupFieldLimits()
{
    for (auto it = m_w.cbegin(); it != m_w.cend(); ++it) {
        if (auto *e = qobject_cast<QLineEdit *>(it.value())) {
            e->setMaxLength(32767);
            ByteLimit::Set(e, TouTables::TextByteLimit(it.key()));
        } else if (auto *p = qobject_cast<QPlainTextEdit *>(it.value())) {
            ByteLimit::Set(p, TouTables::TextByteLimit(it.key()));
        } else if (auto *c = qobject_cast<QComboBox *>(it.value())) {
            c->setMaxVisibleItems(16);
            ByteLimit::Set(c, TouTables::ComboByteLimit(it.key()));
        }
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Closing

void fTouMast::pbOperator_Click(int index)
{
    cTouForm &f = m_form;
    switch (index) {
    case 0:
        f.mInputMode = 0;
        ChangeTouMode(false, true);
        break;
    case 1:
        f.mInputMode = 1;
        ChangeTouMode(false, true);
        break;
    case 2:
        pbSave_Click();
        break;
    case 3:
        pbDelete_Click();
        break;
    case 4:
        CloseTouWindow();
        break;
    default:
        break;
    }
}

void fTouMast::CloseTouWindow()
{
    if (IsTouChanged(m_form.mInputMode != 0)) {
        show();
        raise();
        if (!TouChanged::AskDiscard(QStringLiteral("棟物件情報が変更されています。"))) {
            W(QStringLiteral("pbOperator(4)"))->setProperty("Tag", QStringLiteral("終了してはいけない"));
            return;
        }
    }
    m_closing = true;
    close();
}

void fTouMast::closeEvent(QCloseEvent *event)
{
    if (m_unloaded) {
        event->accept();
        return;
    }
    // The frame's close asks as the Close button does.
    if (!m_closing && m_loaded && IsTouChanged(m_form.mInputMode != 0) &&
        !TouChanged::AskDiscard(QStringLiteral("棟物件情報が変更されています。"))) {
        event->ignore();
        return;
    }
    m_closing = false;
    Unload();
    event->accept();
}

void fTouMast::Unload()
{
    Hourglass wait;
    m_unloaded = true;
    m_slots->Stop();
    Err::Catch([&] { SysLib::SaveFormPosition(this, qint16(kPlacement)); }, [](const TvError &) {});
    const int kind = m_form.mSyubetu;
    Err::Catch(
        [&] {
            if (m_list->Cols() > 1)
                mVSFlex::SaveGridLayout(Section(false), *m_list, Code(false));
            RemoveFlagColumns();
            if (m_members->Cols() > 1)
                mVSFlex::SaveGridLayout(Section(true), *m_members, Code(true));
        },
        [](const TvError &e) { ShowError(e, QStringLiteral("Form_Unload")); });
    m_members->SetRows(1);
    Err::Catch(
        [&] {
            cDatabase db;
            mShellTv::OpenMainDatabase(db);
            TouWork::DropWorkTables(db, m_workTable, m_workPrefix);
        },
        [](const TvError &) {});
    gCurrentSyubetu = kind;
    gTouSortSettings.at(std::size_t(kind)).Items = m_sql.Items();
    gTouSortSettings.at(std::size_t(kind)).Order = m_sql.Order();
    m_settings.DispImageMode = As<QCheckBox>(QStringLiteral("chkButtonImage"))->isChecked();
    m_settings.WriteImageMode();
    m_settings.WritePanel(m_footerState == 0, m_splitter->PaneHeight(QStringLiteral("footer")) * gPixelUnit,
                          As<cRibbon>(QStringLiteral("rbnSizeLock"))->Value());
    const cEstNeighbours &n = EstNeighbours();
    if (n.search && n.search->IsLoaded())
        n.search->Unload();
    if (n.sideWindows)
        n.sideWindows->UnloadIfLoaded(QStringLiteral("dTagSupport"));
    if (ITouCaller *caller = m_caller) {
        if (caller->IsPropertyMaster()) {
            m_form.mFromTou = true;
            Err::Catch(
                [&] {
                    if (m_form.mSyubetuChange) {
                        int sourceClass = 0;
                        const QString query = TouCallerListQuery(kind, gMastListSource, sourceClass);
                        caller->DBQuery_Search(query);
                        caller->DBQuery_Change(sourceClass);
                    } else {
                        caller->DBQuery_Search(m_callerSql);
                    }
                },
                [](const TvError &e) { ShowError(e, QStringLiteral("Form_Unload")); });
        }
        caller->ShowCaller();
    }
    m_caller = nullptr;
    s_instance = nullptr;
}

void fTouMast::ShowBukkenAlignMenu(int col, const QPoint &at)
{
    if (col < 1)
        return;
    m_memberMenu->setProperty("Tag", QString::number(col));
    const int code = m_members->ColAlignment(col);
    for (QAction *a : m_memberMenu->actions())
        if (a->isCheckable()) {
            const QString n = a->objectName();
            const int c = n.endsWith(u"Left") ? 1 : n.endsWith(u"Center") ? 4 : n.endsWith(u"Right") ? 7 : 9;
            a->setChecked(c == code);
        }
    m_memberMenu->popup(at);
}

void fTouMast::SaveMemberLayout(int resizedRow)
{
    Hourglass wait;
    if (resizedRow >= 0)
        mVSFlex::ApplyRowHeightToAll(resizedRow, *m_members);
    RemoveFlagColumns();
    mVSFlex::SaveGridLayout(Section(true), *m_members, Code(true));
}

void fTouMast::RemoveFlagColumns()
{
    // The flags are the list's last columns as the work table's are.
    for (;;) {
        cGridModel *model = m_members->GridModel();
        const int last = model->ColumnCount() - 1;
        if (last < 0)
            return;
        const QString key = model->ColumnAt(last).key;
        if (key != u"選択フラグ" && key != u"削除フラグ")
            return;
        m_members->SetCols(m_members->Cols() - 1);
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Modes and the change check

bool fTouMast::IsTouChanged(bool storedMode)
{
    Collect();
    return TouChanged::IsTouChanged(m_form, storedMode, m_settings.Kumiai, m_workTable,
                                    [] { return SysLib::IsCtrlKeyDown(); });
}

void fTouMast::EnableModeButtons(bool enabled)
{
    W(QStringLiteral("pbOperator(0)"))->setEnabled(enabled);
    W(QStringLiteral("pbOperator(1)"))->setEnabled(enabled);
}

void fTouMast::ChangeTouMode(bool restorePane, bool setFocus)
{
    cTouForm &f = m_form;
    const bool check = (f.mInputMode != f.mCurrentMode || f.mInputMode == 0) &&
                       (f.mCurrentMode == 0 || (f.mCurrentMode == 1 && !f.mNoRecordShown));
    if (check && IsTouChanged(f.mCurrentMode != 0)) {
        setEnabled(false);
        const bool go = TouChanged::AskDiscard(QStringLiteral("棟物件情報が変更されています。"));
        setEnabled(true);
        if (!go) {
            f.mInputMode = f.mCurrentMode;
            activateWindow();
            return;
        }
    }
    EnableModeButtons(false);
    ApplyTouMode(restorePane, setFocus);
    EnableModeButtons(true);
}

void fTouMast::ApplyTouMode(bool restorePane, bool setFocus)
{
    cTouForm &f = m_form;
    for (int i = 4; i <= 8; ++i)
        W(idx(QStringLiteral("picGazou"), i))->setProperty("Tag", QString());
    Paint(W(QStringLiteral("pbOperator(0)")), kReadOnly, Qt::black);
    Paint(W(QStringLiteral("pbOperator(1)")), kReadOnly, Qt::black);
    W(QStringLiteral("pbOperator(2)"))->setEnabled(false);
    W(QStringLiteral("pbOperator(3)"))->setEnabled(false);
    auto *all = As<cRibbon>(QStringLiteral("RbnAllSend"));
    all->SetValueQuiet(false);
    all->setText(QStringLiteral("全選択"));
    auto *touNo = As<QLineEdit>(QStringLiteral("txtTouNo"));
    auto focusTo = [](QWidget *w) {
        if (w && w->isEnabled())
            w->setFocus();
    };
    if (f.mInputMode == 0) {
        f.mFocusBukkenNoOnLoad = false;
        Paint(W(QStringLiteral("pbOperator(0)")), kModeOn, Qt::black);
        W(QStringLiteral("pbOperator(2)"))->setEnabled(true);
        ClearTouFields();
        SetInputState(0);
        Paint(touNo, kReadOnly, palette().color(QPalette::Disabled, QPalette::Text));
        touNo->setEnabled(false);
        for (int i = 0; i < 3; ++i) {
            QWidget *s = W(idx(QStringLiteral("txtStation"), i));
            Paint(s, kReadOnly, palette().color(QPalette::Disabled, QPalette::Text));
            s->setEnabled(false);
        }
        pbSizeButton_Click(restorePane ? 0 : 1);
        if (setFocus)
            focusTo(W(QStringLiteral("cmbSyumoku")));
        ApplyKind();
        f.mCurrentMode = 0;
        f.mNoRecordShown = true;
        return;
    }
    Paint(W(QStringLiteral("pbOperator(1)")), kModeOn, Qt::black);
    const cEstNeighbours &n = EstNeighbours();
    if (n.sideWindows)
        n.sideWindows->UnloadIfLoaded(QStringLiteral("dTagSupport"));
    if (!touNo->text().isEmpty()) {
        SetInputState(0);
        for (int i = 0; i < 3; ++i) {
            auto *s = As<QLineEdit>(idx(QStringLiteral("txtStation"), i));
            if (s->text().isEmpty()) {
                Paint(s, kReadOnly, palette().color(QPalette::Disabled, QPalette::Text));
                s->setEnabled(false);
            }
        }
        Paint(touNo, kReadOnly, palette().color(QPalette::Disabled, QPalette::Text));
        touNo->setEnabled(false);
        pbSizeButton_Click(0);
        if (f.mFocusBukkenNoOnLoad) {
            auto *no = As<QLineEdit>(QStringLiteral("txtBukkenNo"));
            if (no->isEnabled()) {
                no->setFocus();
                no->end(false);
            }
            f.mFocusBukkenNoOnLoad = false;
        } else if (setFocus) {
            focusTo(W(QStringLiteral("cmbSyumoku")));
        }
        W(QStringLiteral("pbOperator(2)"))->setEnabled(true);
        W(QStringLiteral("pbOperator(3)"))->setEnabled(true);
    } else {
        SetInputState(1);
        pbSizeButton_Click(2);
        Paint(touNo, kEditable, palette().color(QPalette::Active, QPalette::Text));
        touNo->setEnabled(true);
        if (setFocus)
            focusTo(touNo);
    }
    f.mCurrentMode = 1;
}

void fTouMast::SetInputState(int state)
{
    const bool on = state == 0;
    const QColor text =
        on ? palette().color(QPalette::Active, QPalette::Text) : palette().color(QPalette::Disabled, QPalette::Text);
    const QStringList &figures = TouTables::FigureBoxes();
    static const QStringList buttons{QStringLiteral("pbTagCall(0)"), QStringLiteral("pbSearchName"),
                                     QStringLiteral("pbYubin"),      QStringLiteral("pbBukkenOut"),
                                     QStringLiteral("pbSearch"),     QStringLiteral("pbBukkenAdd")};
    for (auto it = m_w.cbegin(); it != m_w.cend(); ++it) {
        const QString &name = it.key();
        QWidget *w = it.value();
        if (name.startsWith(u"txtDmyFocus")) {
            Paint(w, m_viewport->palette().color(QPalette::Window), Qt::black);
            w->setEnabled(true);
        } else if (figures.contains(name)) {
            Paint(w, kReadOnly, Qt::black);
            if (auto *e = qobject_cast<QLineEdit *>(w))
                e->setReadOnly(true);
        } else if (qobject_cast<QLineEdit *>(w) || qobject_cast<QPlainTextEdit *>(w) || qobject_cast<QComboBox *>(w)) {
            Paint(w, on ? kEditable : kReadOnly, text);
            w->setEnabled(on);
        } else if (name.startsWith(u"picGazou")) {
            w->setEnabled(on);
        } else if (qobject_cast<QPushButton *>(w)) {
            if (buttons.contains(name))
                w->setEnabled(on);
        } else if (qobject_cast<cRibbon *>(w)) {
            if (!name.startsWith(u"rbnSelect") && name != u"rbnSizeLock")
                w->setEnabled(on);
        }
    }
}

void fTouMast::ClearTouFields()
{
    LockFieldEvents(true);
    TouRecord::ClearTouFields(m_form);
    Refresh();
    for (auto it = m_w.cbegin(); it != m_w.cend(); ++it) {
        if (auto *c = qobject_cast<QComboBox *>(it.value())) {
            if (it.key() == u"cmbSyubetu")
                continue;
            if (c->isEditable())
                c->setEditText(QString());
            else
                c->setCurrentIndex(c->count() > 0 ? 0 : -1);
        } else if (auto *r = qobject_cast<cRibbon *>(it.value())) {
            if (!it.key().startsWith(u"spHP") && it.key() != u"rbnSizeLock")
                r->SetValueQuiet(false);
        }
    }
    LockFieldEvents(false);
}

void fTouMast::LockFieldEvents(bool locked)
{
    m_locked = locked;
    if (m_editors)
        m_editors->LockFieldEvents(locked);
}

void fTouMast::ApplyKind()
{
    Hourglass wait;
    ShowKindFields();
    ReloadTouList();
    qint32 none = 0;
    RefreshBukkenList(none);
    auto *item = As<QComboBox>(QStringLiteral("cmbSyumoku"));
    const QString text = item->currentText();
    item->clear();
    item->addItem(QString());
    if (m_form.mSyubetu < gKindTable.size())
        item->addItems(gKindTable.at(m_form.mSyubetu).ランク名称);
    item->setEditText(text);
}

void fTouMast::ShowKindFields()
{
    for (const QString &fr : TouTables::KindDependentFrames())
        W(fr)->hide();
    for (const QString &g : {QStringLiteral("CityPlan"), QStringLiteral("Building"), QStringLiteral("Management"),
                             QStringLiteral("Madori"), QStringLiteral("Ratio")})
        for (const QString &m : TouTables::GroupMembers(g))
            if (QWidget *w = W(m))
                w->hide();
    for (const QString &fr : TouTables::KindFrames(m_form.mSyubetu))
        W(fr)->show();
    for (const QString &g : TouTables::KindGroups(m_form.mSyubetu))
        for (const QString &m : TouTables::GroupMembers(g))
            if (QWidget *w = W(m))
                w->show();
    update();
}

// ---------------------------------------------------------------------------------------------------------------
// The record

bool fTouMast::ReadTouByNumber()
{
    auto *box = As<QLineEdit>(QStringLiteral("txtTouNo"));
    if (box->text().isEmpty()) {
        Prompt::MsgBox(QStringLiteral("棟番号を入力してください！！"), Mb::Exclamation, QStringLiteral("棟情報読込み"));
        return true;
    }
    const qint64 touNo = qint64(RecordFields::NumberOf(box->text()));
    bool failed = true;
    Err::Catch(
        [&] {
            cDatabase db;
            mShellTv::OpenMainDatabase(db);
            QHash<QString, QVariant> values;
            QStringList columns;
            {
                cRecordset rs = db.OpenRecordset(QStringLiteral("SELECT * FROM 棟マスタ WHERE 棟番号=?"), {touNo});
                if (rs.Eof()) {
                    rs.Close();
                    Prompt::MsgBox(QStringLiteral("棟番号が違います。"), Mb::Exclamation,
                                   QStringLiteral("棟情報読込み"));
                    return;
                }
                for (int i = 0; i < rs.FieldCount(); ++i) {
                    columns << rs.FieldName(i);
                    values.insert(rs.FieldName(i), rs.Field(rs.FieldName(i)));
                }
            }
            const double kind = RecordFields::NumberOf(values.value(QStringLiteral("種別")));
            if (kind < 0 || kind > 4) {
                Prompt::MsgBox(QStringLiteral("「種別」データが異常です！！"), Mb::Critical,
                               QStringLiteral("棟データチェック"));
                return;
            }
            const int before = m_form.mSyubetu;
            m_form.mSyubetu = int(kind);
            m_kindLock = true;
            As<QComboBox>(QStringLiteral("cmbSyubetu"))->setCurrentIndex(m_form.mSyubetu);
            m_kindLock = false;
            if (m_form.mSyubetu != before) {
                m_sql.SetSyubetu(m_form.mSyubetu);
                ApplyKind();
                ReloadTouList();
            }
            const TouSummary figures = mShellTv::GetTouSummary(qint32(touNo));
            Collect();
            const TouRow row = [&values, &columns](const QString &c) {
                if (!columns.contains(c))
                    Err::Raise(3265, QStringLiteral("コレクションに項目がありません。"), c);
                return values.value(c);
            };
            LockFieldEvents(true);
            m_form.mNoRecordShown =
                !Err::Catch([&] { TouRecord::ShowTouRecord(m_form, row, true); },
                            [](const TvError &e) { Prompt::MsgBox(Err::DataText(e), Mb::Exclamation); });
            TouRecord::ShowTouSummary(m_form, figures);
            Refresh();
            LockFieldEvents(false);
            qint32 n = qint32(touNo);
            RefreshBukkenList(n);
            m_form.mInputMode = 1;
            ApplyTouMode(false, true);
            SelectTouRow(qint32(touNo), true);
            failed = false;
        },
        [](const TvError &e) { ShowError(e, QStringLiteral("ReadTouByNumber"), QStringLiteral("エラー情報")); });
    return failed;
}

void fTouMast::LoadTouData(qint32 touNo)
{
    Err::Catch(
        [&] {
            cDatabase db;
            mShellTv::OpenMainDatabase(db);
            LockFieldEvents(true);
            QHash<QString, QVariant> values;
            QStringList columns;
            {
                cRecordset rs = db.OpenRecordset(QStringLiteral("SELECT * FROM 棟マスタ WHERE 棟番号=?"), {touNo});
                if (rs.Eof()) {
                    LockFieldEvents(false);
                    Prompt::MsgBox(QStringLiteral("指定の棟データが見つかりません。"), Mb::Critical,
                                   QStringLiteral("棟検索エラー"));
                    return;
                }
                for (int i = 0; i < rs.FieldCount(); ++i) {
                    columns << rs.FieldName(i);
                    values.insert(rs.FieldName(i), rs.Field(rs.FieldName(i)));
                }
            }
            Collect();
            m_form.SetText(QStringLiteral("txtTouNo"), QString::number(touNo));
            const TouSummary figures = mShellTv::GetTouSummary(touNo);
            const TouRow row = [&values, &columns](const QString &c) {
                if (!columns.contains(c))
                    Err::Raise(3265, QStringLiteral("コレクションに項目がありません。"), c);
                return values.value(c);
            };
            m_form.mNoRecordShown =
                !Err::Catch([&] { TouRecord::ShowTouRecord(m_form, row, true); },
                            [](const TvError &e) { Prompt::MsgBox(Err::DataText(e), Mb::Exclamation); });
            TouRecord::ShowTouSummary(m_form, figures);
            Refresh();
            RefreshPhotoSlots();
            LockFieldEvents(false);
        },
        [this](const TvError &e) {
            LockFieldEvents(false);
            ShowError(e, QStringLiteral("LoadTouData"), QStringLiteral("エラー情報"));
        });
}

long fTouMast::SelectTouRow(qint32 touNo, bool toTop)
{
    const int c = m_list->ColIndex(QStringLiteral("棟番号"));
    if (c <= 0)
        return -1;
    const long row = m_list->FindRow(QString::number(touNo), 1, c, false, true);
    if (row <= 0)
        return -1;
    const int left = std::max(1, m_list->LeftCol());
    m_list->ShowCell(int(row), left);
    m_list->SetCurrentCell(int(row), left);
    if (toTop)
        m_list->SetTopRow(int(row));
    return row;
}

void fTouMast::pbDelete_Click()
{
    const QString title = QStringLiteral("棟情報削除");
    ITouSession *session = TouNeighbours().session;
    if (session && !session->CheckFormAccessAuthority()) {
        Prompt::MsgBox(QStringLiteral("削除する権限がありません。"), Mb::Critical, title);
        return;
    }
    const QString touText = As<QLineEdit>(QStringLiteral("txtTouNo"))->text();
    if (touText.isEmpty()) {
        Prompt::MsgBox(QStringLiteral("棟番号が未設定です！！"), Mb::Critical, title);
        return;
    }
    if (Prompt::MsgBox(QStringLiteral("選択された棟情報を削除します。\nよろしいですか？"),
                       Mb::YesNo | Mb::Exclamation | Mb::DefaultButton2, title) != Mb::Yes)
        return;
    if (m_settings.DeletePassword != 1 && session && !session->ShowPasswordInput(0))
        return;
    Hourglass wait;
    const qint32 touNo = qint32(RecordFields::NumberOf(touText));
    Err::Catch(
        [&] {
            cDatabase db;
            mShellTv::OpenMainDatabase(db);
            {
                cTransaction tx(db);
                m_touListRow = m_list->Row();
                if (db.Scalar(QStringLiteral("SELECT 棟番号 FROM 棟マスタ WHERE 棟番号=?"), {touNo}).isNull()) {
                    Prompt::MsgBox(QStringLiteral("棟番号が違います！！"), Mb::Critical, title);
                    return;
                }
                if (TouDelete::Database_Delete(db, touNo, Clock::Now()) != 0)
                    return;
                tx.Commit();
            }
            db.Close();
            TouDelete::DeleteTouPhotoFiles(touNo, m_form.mPhotoKokaiRecord);
            for (int i = 4; i <= 8; ++i)
                W(idx(QStringLiteral("picGazou"), i))->setEnabled(false);
            m_form.mInputMode = 0;
            StoreCursorPosition(0);
            ChangeTouMode(true, true);
            RestoreCursorPosition(0);
        },
        [](const TvError &e) { ShowError(e, QStringLiteral("pbDelete_Click")); });
}

void fTouMast::pbSave_Click()
{
    // Every way out enables the button again.
    struct Reenable
    {
        QWidget *button;
        ~Reenable() { button->setEnabled(true); }
    } reenable{W(QStringLiteral("pbOperator(2)"))};
    reenable.button->setEnabled(false);
    ITouSession *session = TouNeighbours().session;
    if (session && !session->CheckFormAccessAuthority()) {
        Prompt::MsgBox(QStringLiteral("登録する権限がありません。"), Mb::Critical, QStringLiteral("棟管理情報"));
        return;
    }
    Collect();
    const int dateCheck = TouSave::CheckBuiltDate(m_form, true);
    for (const char *box : {"txtTikuY", "txtTikuM"})
        SetBoxText(W(QLatin1String(box)), m_form.Text(QLatin1String(box)));
    if (dateCheck == -1)
        return;
    Hourglass wait;
    const bool isNew = m_form.mInputMode == 0;
    const QString numberBox = QStringLiteral("txtTouNo");
    if (isNew) {
        const cEstNeighbours &n = EstNeighbours();
        if (n.sideWindows)
            n.sideWindows->UnloadIfLoaded(QStringLiteral("dTagSupport"));
    }
    if (isNew || !m_form.Text(numberBox).isEmpty())
        m_touListRow = m_list->Row();
    std::array<bool, 5> ribbons{};
    for (int i = 4; i <= 8; ++i)
        ribbons[std::size_t(i - 4)] = As<cRibbon>(idx(QStringLiteral("spHP"), i))->Value();
    int result = -1;
    Err::Catch([&] { result = TouSave::Register(m_form, m_workTable, ribbons, Clock::Now()); },
               [](const TvError &e) { ShowError(e, QStringLiteral("pbSave_Click")); });
    SetBoxText(W(numberBox), m_form.Text(numberBox));
    if (result == -2)
        ReloadTouList();
    if (result != 0)
        return;
    // The data is saved; an error from here on leaves it in place.
    Err::Catch(
        [&] {
            qint32 touNo = qint32(RecordFields::NumberOf(m_form.Text(numberBox)));
            RefreshBukkenList(touNo);
            Collect();
            TouRecord::ShowTouSummary(m_form, mShellTv::GetTouSummary(touNo));
            LockFieldEvents(true);
            Refresh();
            LockFieldEvents(false);
            const int mode = isNew ? 1 : 2;
            StoreCursorPosition(mode);
            if (isNew)
                ApplyTouMode(true, true);
            else
                ReloadTouList();
            RestoreCursorPosition(mode);
        },
        [](const TvError &e) { ShowError(e, QStringLiteral("pbSave_Click")); });
}

void fTouMast::UpdateDate(qint32 touNo, qint32 imageNo, const QString &action)
{
    TouSave::StampTou(touNo, imageNo, action, Clock::Now());
    StoreCursorPosition(2);
    LoadTouData(touNo);
    RefreshBukkenList(touNo);
    RestoreCursorPosition(2);
}

void fTouMast::RefreshPhotoSlots()
{
    m_slots->RefreshPhotoSlots();
}

// ---------------------------------------------------------------------------------------------------------------
// The building list

QString fTouMast::Section(bool members) const
{
    return (members ? QStringLiteral("TouBukken") : QStringLiteral("Tou")) + QString::number(m_form.mSyubetu);
}

QString fTouMast::Code(bool members) const
{
    return (members ? QStringLiteral("TB") : QStringLiteral("T")) + QString::number(m_form.mSyubetu);
}

void fTouMast::DBQuery_SearchTou(const QString &number, const QString &condition, const QString &order)
{
    setEnabled(false);
    const int left = m_list->LeftCol();
    Err::Catch(
        [&] {
            gTouListQuery.SQL = TouTables::CompleteTouListSql(gTouListQuery.SQL, number, condition, order);
            m_list->SetRedraw(false);
            const cEstListQuery::Parts parts = cEstListQuery::Split(gTouListQuery.SQL);
            auto q = std::make_unique<cPagedQuery>();
            mShellTv::ConnectDataControl(*q);
            q->SetSource(parts.source);
            q->SetKeyField(QStringLiteral("棟番号"));
            q->SetOrder(parts.terms);
            m_list->SetQuery(std::move(q));
            As<QLabel>(QStringLiteral("pnTouCount"))
                ->setText(QString::number(m_list->Query()->TotalCount()) + QStringLiteral("件"));
            m_list->SetLeftCol(left);
            mVSFlex::LoadGridLayout(Section(false), *m_list, Code(false), true,
                                    !QFile::exists(mVSFlex::LayoutFile(Code(false), false)));
            // The column set-up.
            m_list->SetColWidth(0, 300);
            auto caption = [this](const QString &key, const QString &text) {
                if (const int c = m_list->ColIndex(key); c > 0)
                    m_list->SetTextMatrix(0, c, text);
            };
            caption(QStringLiteral("沿線"), gTrainName);
            caption(QStringLiteral("駅名"), gStationName);
            caption(QStringLiteral("建物面積"),
                    m_form.mSyubetu == 1 ? QStringLiteral("専有面積") : QStringLiteral("建物面積"));
            for (int c = 1; c < m_list->Cols(); ++c)
                m_list->SetColHidden(c, false);
            for (const QString &key : TouTables::HiddenListColumns(m_form.mSyubetu, gWalkMode, gDispMode))
                if (const int c = m_list->ColIndex(key); c > 0)
                    m_list->SetColHidden(c, true);
            m_list->SetAlternateRowColor(mVSFlex::KindRowColor(m_form.mSyubetu));
            m_list->SetRedraw(true);
        },
        [this](const TvError &e) {
            m_list->SetRedraw(true);
            ShowError(e, QStringLiteral("DBQuery_SearchTou"), QStringLiteral("エラー情報"));
        });
    setEnabled(true);
}

void fTouMast::ReloadTouList()
{
    Hourglass wait;
    gTouListQuery.SQL = TouTables::TouListSql(m_form.mSyubetu);
    gTouListQuery.Where.clear();
    gTouListQuery.Order = QStringLiteral("棟番号 ASC");
    DBQuery_SearchTou(QString(), QString(), gTouListQuery.Order);
}

void fTouMast::cmbSyubetu_Click(int index)
{
    if (index == m_form.mSyubetu)
        return;
    if (IsTouChanged(m_form.mInputMode != 0)) {
        show();
        raise();
        if (!TouChanged::AskDiscard(QStringLiteral("物件情報が変更されています。"))) {
            m_kindLock = true;
            As<QComboBox>(QStringLiteral("cmbSyubetu"))->setCurrentIndex(m_form.mSyubetu);
            m_kindLock = false;
            return;
        }
    }
    m_form.mSyubetuChange = true;
    m_form.mSyubetu = index;
    m_sql.SetSyubetu(index);
    gTouListQuery.SQL = TouTables::TouListSql(index);
    DBQuery_SearchTou(QString(), QString(), QString());
    m_form.mInputMode = 0;
    ApplyTouMode(false, true);
}

void fTouMast::VSFlexGrid2_DblClick(int row)
{
    if (!m_list->Query() || m_list->Rows() <= 1 || row < 1 || row >= m_list->Rows())
        return;
    Err::Catch(
        [&] {
            const int c = m_list->ColIndex(QStringLiteral("棟番号"));
            const qint32 touNo = qint32(RecordFields::NumberOf(m_list->CellValue(row, c)));
            cTouForm &f = m_form;
            if ((f.mInputMode == 0 || !f.mNoRecordShown) && IsTouChanged(f.mInputMode != 0) &&
                !TouChanged::AskDiscard(QStringLiteral("棟物件情報が変更されています。"))) {
                SelectTouRow(qint32(RecordFields::NumberOf(As<QLineEdit>(QStringLiteral("txtTouNo"))->text())), false);
                return;
            }
            LoadTouData(touNo);
            cDatabase db;
            mShellTv::OpenMainDatabase(db);
            TouWork::RefillMembers(db, m_workTable, touNo);
            ApplyFilterFromRibbons();
            DBQuery_Search(TouWork::MemberQuery(m_sql, m_workTable, false), m_sql.Items(), m_sql.Order());
            f.mInputMode = 1;
            ApplyTouMode(false, true);
        },
        [](const TvError &e) { ShowError(e, QStringLiteral("VSFlexGrid2_DblClick")); });
}

void fTouMast::LocateTouInList()
{
    if (m_touListRow > 0 && m_touListRow < m_list->Rows())
        m_list->SetTopRow(int(m_touListRow));
    const int c = m_list->ColIndex(QStringLiteral("棟番号"));
    if (c <= 0)
        return;
    const long row = m_list->FindRow(As<QLineEdit>(QStringLiteral("txtTouNo"))->text(), 1, c, false, true);
    if (row > 0) {
        const int left = std::max(1, m_list->LeftCol());
        m_list->SetCurrentCell(int(row), left);
        m_list->ShowCell(int(row), left);
    }
}

void fTouMast::pbSearchName_Click()
{
    const QString text = As<QLineEdit>(QStringLiteral("txtSearch"))->text().trimmed();
    if (text.isEmpty())
        return;
    const int c = m_list->ColIndex(QStringLiteral("棟物件名"));
    const int last = m_list->Rows() - 1;
    if (c <= 0 || last < 1)
        return;
    int start = m_searchRow + 1;
    if (start > last)
        start = 1;
    for (int row = start; row <= last; ++row) {
        if (m_list->TextMatrix(row, c).contains(text, Qt::CaseInsensitive)) {
            m_searchRow = row;
            m_list->ShowCell(row, 0);
            m_list->SetCurrentCell(row, std::max(1, m_list->LeftCol()));
            return;
        }
    }
    m_searchRow = 0;
}

void fTouMast::ShowTouAlignMenu(int col, const QPoint &at)
{
    if (col < 1)
        return;
    m_alignMenu->setProperty("Tag", QString::number(col));
    const int code = m_list->ColAlignment(col);
    for (QAction *a : m_alignMenu->actions())
        if (a->isCheckable()) {
            const QString n = a->objectName();
            const int c = n.endsWith(u"Left") ? 1 : n.endsWith(u"Center") ? 4 : n.endsWith(u"Right") ? 7 : 9;
            a->setChecked(c == code);
        }
    m_alignMenu->popup(at);
}

void fTouMast::SetTouColumnAlign(int code)
{
    const QString tag = m_alignMenu->property("Tag").toString();
    if (tag.isEmpty())
        return;
    Hourglass wait;
    const int col = tag.toInt();
    m_list->SetColAlignment(col, code);
    m_list->SetFixedAlignment(col, code);
    mVSFlex::SaveColumnAlign(Section(false), *m_list, Code(false));
}

void fTouMast::StoreCursorPosition(int mode)
{
    mVSFlex::StoreGridPosition(*m_list, EstGridPosition(), QStringLiteral("棟番号"),
                               As<QLineEdit>(QStringLiteral("txtTouNo"))->text(), mode);
}

void fTouMast::RestoreCursorPosition(int mode)
{
    mVSFlex::RestoreGridPosition(*m_list, EstGridPosition(), QStringLiteral("棟番号"), mode);
}

void fTouMast::popMenu_Refresh()
{
    StoreCursorPosition(1);
    ReloadTouList();
    if (m_members->Rows() <= 1 || m_members->Row() < 1) {
        RestoreCursorPosition(1);
        return;
    }
    Err::Catch(
        [&] {
            cDatabase db;
            mShellTv::OpenMainDatabase(db);
            TouWork::TakeListNames(db, m_workTable);
            db.Close();
            // Every row of the work table, excluded members and hidden classes too, until the list is next loaded.
            m_sql.SetQuery(QStringLiteral("SELECT * FROM ") + MainDb::QuoteName(m_workTable));
            DBQuery_Search(m_sql.Query(), m_sql.Items(), m_sql.Order());
            RestoreCursorPosition(1);
        },
        [](const TvError &e) { ShowError(e, QStringLiteral("popMenu_Refresh")); });
}

// ---------------------------------------------------------------------------------------------------------------
// The member list

void fTouMast::ApplyFilterFromRibbons()
{
    for (int i = 0; i < 3; ++i)
        if (As<cRibbon>(idx(QStringLiteral("rbnChange"), i))->Value()) {
            m_sql.SetSourceIndex(TouWork::FilterIndexOfRibbon(i));
            return;
        }
}

void fTouMast::RefreshBukkenList(qint32 &touNo)
{
    if (touNo == 0) {
        const QString t = As<QLineEdit>(QStringLiteral("txtTouNo"))->text();
        touNo = t.isEmpty() ? 0 : qint32(RecordFields::NumberOf(t));
    }
    Err::Catch(
        [&] {
            Hourglass wait;
            cDatabase db;
            mShellTv::OpenMainDatabase(db);
            TouWork::RefillMembers(db, m_workTable, touNo);
            db.Close();
            ApplyFilterFromRibbons();
            DBQuery_Search(TouWork::MemberQuery(m_sql, m_workTable, false), m_sql.Items(), m_sql.Order());
        },
        [](const TvError &e) { ShowError(e, QStringLiteral("RefreshBukkenList"), QStringLiteral("エラー情報")); });
    SelectTouRow(touNo, false);
}

long fTouMast::DBQuery_Search(const QString &query, const QString &items, const QString &order)
{
    const int left = m_members->LeftCol();
    setEnabled(false);
    Err::Catch(
        [&] {
            cDatabase db;
            mShellTv::OpenMainDatabase(db);
            cRecordset rs = db.OpenRecordset(TouWork::WithMemberOrder(db, query, items, order));
            const long count = rs.Eof() ? 0 : rs.RecordCount();
            As<QLabel>(QStringLiteral("pnCount"))->setText(QString::number(count) + QStringLiteral("件"));
            m_members->SetRedraw(false);
            m_members->SetRows(1);
            m_members->SetCols(1);
            // 選択 leads the model's columns, so the work table's flags stay its last ones.
            m_members->SetCols(rs.FieldCount() + 2);
            m_members->SetColKey(1, QStringLiteral("選択"));
            m_members->GridModel()->ColumnRef(0).select = true;
            for (int i = 0; i < rs.FieldCount(); ++i) {
                m_members->SetColKey(i + 2, rs.FieldName(i));
                m_members->SetTextMatrix(0, i + 2, rs.FieldName(i));
            }
            QStringList names;
            for (int i = 0; i < rs.FieldCount(); ++i)
                names << rs.FieldName(i);
            QList<QList<QVariant>> rows;
            while (!rs.Eof()) {
                QList<QVariant> cells;
                cells.reserve(names.size() + 1);
                cells << false;
                for (const QString &n : names)
                    cells << rs.Field(n);
                rows << cells;
                rs.MoveNext();
            }
            rs.Close();
            m_members->AddRows(rows);
            m_members->SetLeftCol(left);
            mVSFlex::LoadGridLayout(Section(true), *m_members, Code(true), true, false);
            mVSFlex::SetPropertyGridColumns(*m_members, false, m_form.mSyubetu, false, true);
            if (const int c = m_members->ColIndex(QStringLiteral("選択フラグ")); c > 0) {
                m_members->SetColHidden(c, true);
                if (const int d = m_members->ColIndex(QStringLiteral("削除フラグ")); d > 0)
                    m_members->SetColHidden(d, true);
            }
            for (int r = 1; r < m_members->Rows(); ++r)
                for (const char *key : {"物件番号", "物件コード"})
                    if (const int c = m_members->ColIndex(QString::fromUtf8(key)); c > 0)
                        m_members->SetCellBackColor(r, c, Vb(0x8080FF));
            m_members->SetAlternateRowColor(Vb(0xC0C0FF));
            AddSelectColumn();
            ShowSelectionMarks();
        },
        [this](const TvError &e) {
            m_members->SetRedraw(true);
            ShowError(e, QStringLiteral("DBQuery_Search"), QStringLiteral("エラー情報"));
        });
    setEnabled(true);
    return 0;
}

void fTouMast::AddSelectColumn()
{
    m_members->MoveColumn(m_members->ColIndex(QStringLiteral("選択")), 1);
    m_members->SetTextMatrix(0, 1, QStringLiteral("選択"));
    m_members->SetColWidth(1, 600);
    m_members->SetColAlignment(1, 4);
    m_members->SetColBoolean(1, true);
    if (const int k = m_members->ColIndex(QStringLiteral("物件分類")); k > 0) {
        for (int r = 1; r < m_members->Rows(); ++r)
            m_members->SetCellValue(r, k, TouTables::BukkenBunruiName(m_members->CellValue(r, k)));
        auto *marks = m_members->findChild<ClassMarkDelegate *>();
        if (!marks)
            marks = new ClassMarkDelegate(m_members);
        m_members->setItemDelegateForColumn(m_members->LogicalOf(k), marks);
    }
    m_members->SetRedraw(true);
}

void fTouMast::ShowSelectionMarks()
{
    cDatabase db;
    mShellTv::OpenMainDatabase(db);
    const int key = m_members->ColIndex(QStringLiteral("物件番号"));
    const int sel = m_members->ColIndex(QStringLiteral("選択"));
    for (int r = 1; r < m_members->Rows(); ++r) {
        const qint64 n = qint64(RecordFields::NumberOf(m_members->CellValue(r, key)));
        m_members->SetCellValue(r, sel, TouWork::SelectFlag(db, m_workTable, n) == 1);
    }
}

void fTouMast::DBQuery_Change(int index)
{
    for (int i = 0; i < 3; ++i) {
        auto *r = As<cRibbon>(idx(QStringLiteral("rbnChange"), i));
        r->SetBackColor(Vb(i == index ? 0x9CFAFC : 0xE0E0E0));
        r->SetValueQuiet(i == index);
    }
}

void fTouMast::rbnChange_Click(int index)
{
    if (!TouWork::RibbonChangesFilter(index, m_sql.SourceIndex())) {
        DBQuery_Change(index);
        return;
    }
    Hourglass wait;
    m_sql.SetSourceIndex(TouWork::FilterIndexOfRibbon(index));
    DBQuery_Search(TouWork::MemberQuery(m_sql, m_workTable, true), m_sql.Items(), m_sql.Order());
    DBQuery_Change(index);
}

void fTouMast::RbnAllSend_Click(bool down)
{
    auto *all = As<cRibbon>(QStringLiteral("RbnAllSend"));
    if (m_members->Rows() <= 1) {
        all->SetValueQuiet(false);
        return;
    }
    all->setText(down ? QStringLiteral("全解除") : QStringLiteral("全選択"));
    Err::Catch(
        [&] {
            Hourglass wait;
            cDatabase db;
            mShellTv::OpenMainDatabase(db);
            const int key = m_members->ColIndex(QStringLiteral("物件番号"));
            const int sel = m_members->ColIndex(QStringLiteral("選択"));
            for (int r = 1; r < m_members->Rows(); ++r) {
                m_members->SetCellValue(r, sel, down);
                TouWork::SetSelectFlag(db, m_workTable, qint64(RecordFields::NumberOf(m_members->CellValue(r, key))),
                                       down ? 1 : 0);
            }
        },
        [](const TvError &e) { ShowError(e, QStringLiteral("RbnAllSend_Click")); });
}

void fTouMast::VSFlexGrid1_DblClick(int row, int col)
{
    if (m_members->Rows() <= 1 || row < 1 || row >= m_members->Rows())
        return;
    const QString key = m_members->ColKey(col);
    if (key == u"選択" || (key != u"物件コード" && key != u"物件番号"))
        return;
    const qint64 n =
        qint64(RecordFields::NumberOf(m_members->CellValue(row, m_members->ColIndex(QStringLiteral("物件番号")))));
    m_openedBukkenNo = n;
    TouWork::BukkenStatus status;
    if (!Err::Catch(
            [&] {
                cDatabase db;
                mShellTv::OpenMainDatabase(db);
                status = TouWork::ReadBukkenStatus(db, n);
            },
            [](const TvError &e) { ShowError(e, QStringLiteral("VSFlexGrid1_DblClick")); }))
        return;
    if (!status.found) {
        const int c = m_members->ColIndex(gBCodeMode == 0 ? QStringLiteral("物件番号") : QStringLiteral("物件コード"));
        Prompt::MsgBox(m_members->TextMatrix(row, c) + QStringLiteral("は「削除」されています！！"), Mb::Critical,
                       QStringLiteral("物件データチェック"));
        return;
    }
    if (status.syubetu < 0 || status.syubetu > 4) {
        Prompt::MsgBox(QStringLiteral("「種別」データが異常です！！"), Mb::Critical,
                       QStringLiteral("物件データチェック"));
        return;
    }
    qint32 id = -1;
    {
        Hourglass wait;
        setEnabled(false);
        if (const auto &show = TouNeighbours().ShowSingle)
            id = show(qint32(n), this);
        else
            id = (new fEstMastEx)->ShowSingle(qint32(n), false, this);
        setEnabled(true);
    }
    // A property that could not be shown leaves this window in view.
    if (id != -1)
        hide();
}

void fTouMast::ReloadMembers()
{
    ApplyFilterFromRibbons();
    DBQuery_Search(TouWork::MemberQuery(m_sql, m_workTable, true), m_sql.Items(), m_sql.Order());
}

bool fTouMast::AddBukkenToTou()
{
    const QString text = As<QLineEdit>(QStringLiteral("txtBukkenNo"))->text();
    if (text.isEmpty()) {
        Prompt::MsgBox(QStringLiteral("物件番号を入力してください！！"), Mb::Exclamation,
                       QStringLiteral("物件情報読込み"));
        return false;
    }
    const QString title = QStringLiteral("物件追加");
    const qint64 n = qint64(RecordFields::NumberOf(text));
    bool added = false;
    Err::Catch(
        [&] {
            cDatabase db;
            mShellTv::OpenMainDatabase(db);
            const QVariant kind =
                db.Scalar(QStringLiteral("SELECT 種別 FROM (") + cSQLStringX().SourceQuery(QStringLiteral("lst0")) +
                              QStringLiteral(" WHERE B_物件.物件番号=?)"),
                          {n});
            if (kind.isNull()) {
                Prompt::MsgBox(QStringLiteral("物件番号が違います！！"), Mb::Exclamation, title);
                return;
            }
            if (int(RecordFields::NumberOf(kind)) != m_form.mSyubetu) {
                Prompt::MsgBox(QStringLiteral("物件の種別が違うため追加出来ません。"), Mb::Exclamation, title);
                return;
            }
            qint32 tou = 0;
            const qint32 shown = qint32(RecordFields::NumberOf(As<QLineEdit>(QStringLiteral("txtTouNo"))->text()));
            if (mDbUtilities::GetTouOfBukken(qint32(n), tou, db) > 0 && tou != shown) {
                Prompt::MsgBox(QStringLiteral("この物件は既に【棟番号=") + QString::number(tou) +
                                   QStringLiteral("】に含まれているため、追加出来ません。"),
                               Mb::Exclamation, title);
                return;
            }
            TouWork::IncludeMember(db, m_workTable, n, false);
            db.Close();
            ReloadMembers();
            added = true;
        },
        // A failure is told and logged rather than passed over in silence.
        [](const TvError &e) { ShowError(e, QStringLiteral("AddBukkenToTou")); });
    return added;
}

void fTouMast::pbBukkenAdd_Click()
{
    auto *box = As<QLineEdit>(QStringLiteral("txtBukkenNo"));
    if (AddBukkenToTou()) {
        const int c = m_members->ColIndex(QStringLiteral("物件番号"));
        const int row =
            c > 0 ? m_members->FindRow(QString::number(qint64(RecordFields::NumberOf(box->text()))), 1, c, false, true)
                  : -1;
        if (row > 0) {
            m_members->SelectRow(row);
            m_members->SetTopRow(row);
        }
        box->clear();
    }
    box->setFocus();
}

void fTouMast::pbBukkenOut_Click()
{
    if (m_members->Rows() > 1)
        DelBukken();
}

void fTouMast::DelBukken()
{
    const QString title = QStringLiteral("物件除外");
    Err::Catch(
        [&] {
            cDatabase db;
            mShellTv::OpenMainDatabase(db);
            const QList<qint64> ticked = TouWork::SelectedMembers(db, m_workTable);
            if (ticked.isEmpty()) {
                Prompt::MsgBox(QStringLiteral("一覧から除外する物件を選択してください。"), Mb::Information, title);
                return;
            }
            if (Prompt::MsgBox(QStringLiteral("選択チェックの付いている物件を一覧から除外します。\nよろしいですか?"),
                               Mb::YesNo | Mb::Question | Mb::DefaultButton2, title) != Mb::Yes)
                return;
            Hourglass wait;
            for (qint64 n : ticked)
                TouWork::ExcludeMember(db, m_workTable, n);
            db.Close();
            ReloadMembers();
        },
        [](const TvError &e) { ShowError(e, QStringLiteral("DelBukken")); });
}

void fTouMast::pbSearch_Click()
{
    const auto &showSearch = TouNeighbours().ShowSearch;
    if (!showSearch) {
        NotBuilt(As<QPushButton>(QStringLiteral("pbSearch"))->text());
        return;
    }
    Err::Catch(
        [&] {
            {
                Hourglass wait;
                // The search lists its hits in the member list's layout.
                RemoveFlagColumns();
                mVSFlex::SaveGridLayout(Section(true), *m_members, Code(true));
                m_sql.SetSyubetu(m_form.mSyubetu);
                m_sql.SetSourceIndex(0);
                m_sql.SetDefaultItem(QStringLiteral("物件番号"));
                m_sql.QueryClassOn(m_sql.SourceQuery(QStringLiteral("lst0")));
                IEstSearchWindow::Request r;
                r.callerHandle = qint32(winId());
                r.sourceIndex = m_sql.SourceIndex();
                r.syubetu = m_form.mSyubetu;
                r.query = &m_sql;
                r.controlChanged = IsTouChanged(m_form.mInputMode != 0);
                r.messagePrompt = QStringLiteral("物件情報が変更されています。\r\n"
                                                 "このまま操作を続行すると変更した情報は失われます。\r\n\r\n"
                                                 "操作を中止する場合は「いいえ」をクリックしてください。");
                r.messageTitle = QStringLiteral("変更内容未登録");
                showSearch(r);
            }
            // The search's close shows the window again (ShowCaller).
            hide();
        },
        [](const TvError &e) { ShowError(e, QStringLiteral("pbSearch_Click")); });
}

void fTouMast::ShowCaller()
{
    show();
    raise();
    activateWindow();
}

void fTouMast::AppendBukken(const QList<qint32> &numbers)
{
    Err::Catch(
        [&] {
            int kind = 0;
            if (IEstSearchWindow *search = EstNeighbours().search; search && search->TakeSyubetuChange(kind)) {
                m_form.mSyubetu = kind;
                m_sql.SetSyubetu(kind);
                m_kindLock = true;
                As<QComboBox>(QStringLiteral("cmbSyubetu"))->setCurrentIndex(kind);
                m_kindLock = false;
                ApplyKind();
                m_form.mInputMode = 0;
                ApplyTouMode(false, true);
            }
            cDatabase db;
            mShellTv::OpenMainDatabase(db);
            const qint32 shown = qint32(RecordFields::NumberOf(As<QLineEdit>(QStringLiteral("txtTouNo"))->text()));
            int taken = 0;
            for (qint32 n : numbers) {
                qint32 tou = 0;
                if (mDbUtilities::GetTouOfBukken(n, tou, db) > 0 && tou != shown)
                    continue;
                TouWork::IncludeMember(db, m_workTable, n, true);
                ++taken;
            }
            db.Close();
            if (!numbers.isEmpty() && taken == 0)
                Prompt::MsgBox(QStringLiteral("選択した物件は、他の棟に追加されているため\n追加出来ませんでした。"),
                               Mb::Exclamation, QStringLiteral("物件追加"));
            const MastSortSetting &s = gTouSortSettings.at(std::size_t(m_form.mSyubetu));
            m_sql.SetItems(s.Items);
            m_sql.SetOrder(s.Order);
            ReloadMembers();
        },
        [](const TvError &e) { ShowError(e, QStringLiteral("AppendBukken")); });
}

void fTouMast::popMenu_ReflectTou_Click()
{
    if (m_members->Rows() <= 1)
        return;
    Err::Catch(
        [&] {
            const int row = std::max(1, m_members->Row());
            const qint64 n = qint64(
                RecordFields::NumberOf(m_members->CellValue(row, m_members->ColIndex(QStringLiteral("物件番号")))));
            if (m_form.mInputMode == 1 &&
                Prompt::MsgBox(
                    QStringLiteral("物件番号【") + QString::number(n) +
                        QStringLiteral("】のデータを棟のデータとして反映させます。\n"
                                       "棟データが既に入力済みの場合は上書きされてしまいます。\nよろしいですか？"),
                    Mb::YesNo | Mb::Exclamation | Mb::DefaultButton2, QStringLiteral("棟データ変更確認")) != Mb::Yes)
                return;
            cDatabase db;
            mShellTv::OpenMainDatabase(db);
            QHash<QString, QVariant> values;
            QStringList columns;
            {
                cRecordset rs = db.OpenRecordset(QStringLiteral("SELECT * FROM ") + MainDb::QuoteName(m_workTable) +
                                                     QStringLiteral(" WHERE 物件番号=?"),
                                                 {n});
                if (rs.Eof())
                    return;
                for (int i = 0; i < rs.FieldCount(); ++i) {
                    columns << rs.FieldName(i);
                    values.insert(rs.FieldName(i), rs.Field(rs.FieldName(i)));
                }
            }
            Collect();
            const TouRow rowOf = [&values, &columns](const QString &c) {
                if (!columns.contains(c))
                    Err::Raise(3265, QStringLiteral("コレクションに項目がありません。"), c);
                return values.value(c);
            };
            LockFieldEvents(true);
            Err::Catch([&] { TouRecord::ShowTouRecord(m_form, rowOf, false); },
                       [](const TvError &e) { Prompt::MsgBox(Err::DataText(e), Mb::Exclamation); });
            Refresh();
            LockFieldEvents(false);
            SetInputState(0);
            for (int i = 0; i < 3; ++i) {
                auto *s = As<QLineEdit>(idx(QStringLiteral("txtStation"), i));
                if (s->text().isEmpty()) {
                    Paint(s, kReadOnly, palette().color(QPalette::Disabled, QPalette::Text));
                    s->setEnabled(false);
                }
            }
        },
        [](const TvError &e) { ShowError(e, QStringLiteral("popMenuBukken_Click")); });
}

void fTouMast::Check_Est_Status()
{
    Err::Catch(
        [&] {
            cDatabase db;
            mShellTv::OpenMainDatabase(db);
            TouWork::ReplaceMember(db, m_workTable, m_openedBukkenNo,
                                   As<QComboBox>(QStringLiteral("cmbSyubetu"))->currentIndex());
            db.Close();
            ApplyFilterFromRibbons();
            const MastSortSetting &s = gTouSortSettings.at(std::size_t(m_form.mSyubetu));
            m_sql.SetItems(s.Items);
            m_sql.SetOrder(s.Order);
            DBQuery_Search(TouWork::MemberQuery(m_sql, m_workTable, true), m_sql.Items(), m_sql.Order());
            Collect();
            TouRecord::ShowTouSummary(m_form, mShellTv::GetTouSummary(qint32(
                                                  RecordFields::NumberOf(m_form.Text(QStringLiteral("txtTouNo"))))));
            Refresh();
            const int c = m_members->ColIndex(QStringLiteral("物件番号"));
            const int row = c > 0 ? m_members->FindRow(QString::number(m_openedBukkenNo), 1, c, false, true) : -1;
            if (row > 0) {
                m_members->SelectRow(row);
                m_members->SetTopRow(row);
            }
        },
        [](const TvError &e) { ShowError(e, QStringLiteral("Check_Est_Status")); });
}

// ---------------------------------------------------------------------------------------------------------------
// Panes

int fTouMast::FooterMinimum() const
{
    return W(QStringLiteral("frButton(1)"))->sizeHint().height();
}

int fTouMast::MainMinimum() const
{
    QWidget *kind = W(QStringLiteral("cmbSyubetu"));
    return kind->geometry().bottom() + 2 + W(QStringLiteral("frButton(0)"))->sizeHint().height();
}

void fTouMast::pbSizeButton_Click(int index)
{
    if (As<cRibbon>(QStringLiteral("rbnSizeLock"))->Value())
        return;
    switch (index) {
    case 2:
        m_splitter->SetPaneHeight(QStringLiteral("main"), MainMinimum());
        m_footerState = 2;
        break;
    case 1:
        m_splitter->SetPaneHeight(QStringLiteral("footer"), FooterMinimum());
        m_footerState = 1;
        break;
    case 0:
        if (m_footerNormalHeight == 0)
            return;
        m_splitter->SetPaneHeight(QStringLiteral("footer"), m_footerNormalHeight / std::max<int>(1, gPixelUnit));
        m_footerState = 0;
        break;
    default:
        break;
    }
}

void fTouMast::RestorePaneLayout()
{
    const int minimum = FooterMinimum() * gPixelUnit;
    m_footerNormalHeight = m_settings.PanelHeight > minimum ? m_settings.PanelHeight : minimum;
    As<cRibbon>(QStringLiteral("rbnSizeLock"))->SetValueQuiet(m_settings.PanelPin);
    m_splitter->SetPaneHeight(QStringLiteral("footer"), m_footerNormalHeight / std::max<int>(1, gPixelUnit));
}

void fTouMast::LayoutPanes()
{
    // The bars lay their contents out themselves; the pop-out boxes follow the record.
    if (QWidget *close = W(QStringLiteral("pbOperator(4)")))
        close->raise();
}

void fTouMast::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (!m_loaded || m_unloaded)
        return;
    m_footerNormalHeight = m_splitter->PaneHeight(QStringLiteral("footer")) * gPixelUnit;
}

void fTouMast::pbInitialize_Click(int index)
{
    const QString what = index == 0 ? QStringLiteral("棟") : QStringLiteral("物件");
    if (Prompt::MsgBox(what + QStringLiteral("一覧の列幅、項目位置を全て初期状態に戻します。\nよろしいですか？"),
                       Mb::YesNo | Mb::Question | Mb::DefaultButton2, what + QStringLiteral("一覧初期化")) != Mb::Yes)
        return;
    Hourglass wait;
    Err::Catch(
        [&] {
            cGridView &grid = index == 0 ? *m_list : *m_members;
            const bool members = index != 0;
            mVSFlex::LoadGridLayout(Section(members), grid, Code(members), true, true);
            if (members)
                RemoveFlagColumns();
            mVSFlex::SaveGridLayout(Section(members), grid, Code(members));
            mVSFlex::SaveColumnAlign(Section(members), grid, Code(members));
            if (members)
                if (const int c = grid.ColIndex(QStringLiteral("選択")); c > 0)
                    grid.MoveColumn(c, 1);
        },
        [](const TvError &e) { ShowError(e, QStringLiteral("pbInitialize_Click")); });
}
