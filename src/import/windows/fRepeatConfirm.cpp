/*
 * Shows an incoming REINS or CSV record beside the stored records it may duplicate, and edits the
 * list of fields by which duplicates are judged. SubLoad lays the window out through Load and
 * formLoad, runs it modally and returns the number closeStep kept; without candidate numbers it
 * shows the rule editor alone. Paging runs from moveTo to showStoredRecord, which can switch the
 * property kind and so load another rule. The field list must be built before loadRule fills the
 * eight boxes. Widget tags carry the editor's state, while m_loading and m_settingField keep
 * changes made by code from counting as the user's.
 */
#include "import/windows/fRepeatConfirm.h"

#include "core/AppContext.h"
#include "core/Prompt.h"
#include "core/ScreenTwips.h"
#include "core/SysFile.h"
#include "core/TvError.h"
#include "core/Utf8Text.h"
#include "data/CodeValues.h"
#include "data/MasterTables.h"
#include "data/cDatabase.h"
#include "data/cSQLStringX.h"
#include "data/cStatement.h"
#include "data/mDupRules.h"
#include "data/mLogData.h"
#include "data/mShellTv.h"
#include "import/IncomingRecord.h"
#include "import/cCsvDuplicate.h"
#include "import/cMsgBocEx.h"
#include "import/mRepeatRows.h"
#include "import/mRuleFields.h"
#include "ui/ButtonKeys.h"
#include "ui/TypedText.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTableWidget>
#include <QWindow>

namespace {
using Utf8Text::S;
QRect Twips(int left, int top, int width, int height)
{
    return {ScreenTwips::ToPixels(left), ScreenTwips::ToPixels(top), ScreenTwips::ToPixels(width),
            ScreenTwips::ToPixels(height)};
}
// The tags hold text: on m_pbSave "1" means unsaved changes, on m_ssAdd the index of the last box
// in use, on m_combSyubetu the index of the kind on view, and on a field box the name it falls
// back to. An object without the property gives an empty string.
QString Tag(const QObject *o)
{
    return o->property("tag").toString();
}
void SetTag(QObject *o, const QString &tag)
{
    o->setProperty("tag", tag);
}

// The match mark: a yellow exclamation mark.
QIcon MatchMark()
{
    // The icon is drawn on the first call and kept, since markMatchingRows asks for it again for
    // each matching row.
    static const QIcon icon = [] {
        QPixmap pm(16, 16);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(120, 90, 0), 1));
        p.setBrush(QColor(255, 215, 0));
        // The half-pixel inset centres the one-pixel outline on the pixels: from 0.5 to 15.5 it
        // covers 0 to 16 and is not clipped at the edge.
        p.drawEllipse(QRectF(0.5, 0.5, 15, 15));
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        p.drawRect(QRectF(7, 3, 2, 7));
        p.drawRect(QRectF(7, 11.5, 2, 2));
        return QIcon(pm);
    }();
    return icon;
}

// Both comparison grids come from here, so they share one shape: column 0 is the caption, which
// also carries the bare field name, and column 1 is the value. The cells are for reading only.
QTableWidget *MakeGrid(QWidget *parent, const char *name)
{
    auto *g = new QTableWidget(parent);
    g->setObjectName(S(name));
    g->setColumnCount(2);
    g->horizontalHeader()->hide();
    g->verticalHeader()->hide();
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    // Tab leaves the grid for the next control; its rows are walked by the arrows.
    g->setTabKeyNavigation(false);
    return g;
}

// Looks a row up by the bare name that setRow stores in the caption's user role, because the
// visible text has a suffix. The first match wins; an empty name or no match gives -1, which the
// callers take as "no partner row".
int FindRow(const QTableWidget *grid, const QString &name)
{
    if (name.isEmpty())
        return -1;
    for (int r = 0; r < grid->rowCount(); ++r)
        if (grid->item(r, 0) && grid->item(r, 0)->data(Qt::UserRole).toString() == name)
            return r;
    return -1;
}
} // namespace

fRepeatConfirm::fRepeatConfirm(QWidget *importForm) : QDialog(importForm), m_importForm(importForm)
{
    setObjectName(S("fRepeatConfirm"));
    setWindowTitle(S("重複物件確認"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setModal(true);
    build();
    // A button reacts to Return only while it has the focus; none is the default.
    ButtonKeys::FocusOnly(this);
}

fRepeatConfirm::~fRepeatConfirm() = default;

// Creates the widgets and their connections once, from the constructor. The positions of the rule
// frame, the close button and the window itself are only starting values, as Load sets them again
// at each opening.
void fRepeatConfirm::build()
{
    const auto frame = [this](const char *name, const QString &caption, const QRect &at) {
        auto *f = new QGroupBox(caption, this);
        f->setObjectName(S(name));
        f->setGeometry(at);
        return f;
    };
    const auto button = [](QWidget *parent, const QString &name, const QString &caption, const QRect &at) {
        auto *b = new QPushButton(caption, parent);
        b->setObjectName(name);
        b->setGeometry(at);
        return b;
    };
    resize(ScreenTwips::ToPixels(12720), ScreenTwips::ToPixels(11415));

    m_frmtavro = frame("frmtavro", S("TavroData"), Twips(240, 120, 5595, 7305));
    m_pnlSyubetu = new QLabel(m_frmtavro);
    m_pnlSyubetu->setObjectName(S("pnlSyubetu"));
    m_pnlSyubetu->setFrameShape(QFrame::Panel);
    m_pnlSyubetu->setAlignment(Qt::AlignCenter);
    m_pnlSyubetu->setGeometry(Twips(120, 300, 5355, 360));
    m_vsTavro = MakeGrid(m_frmtavro, "VStavro");
    m_vsTavro->setGeometry(Twips(120, 720, 5355, 6465));
    m_frmReins = frame("frmReins", QString(), Twips(6060, 120, 5595, 7305));
    m_vsReins = MakeGrid(m_frmReins, "VsReins");
    m_vsReins->setGeometry(Twips(120, 720, 5355, 6465));
    // Mouse presses in an item view arrive at its viewport, so the filter has to sit there and not
    // on the grid.
    m_vsTavro->viewport()->installEventFilter(this);
    m_vsReins->viewport()->installEventFilter(this);

    m_frmRecord = frame("frmRecord", QString(), Twips(225, 7425, 5640, 390));
    m_pbDashBack = button(m_frmRecord, S("pbDashBack"), S("|◀"), Twips(60, 30, 600, 330));
    m_pbBack = button(m_frmRecord, S("pbBack"), S("◀"), Twips(700, 30, 600, 330));
    m_lbSearchCount = new QLabel(m_frmRecord);
    m_lbSearchCount->setObjectName(S("lbSearchCount"));
    m_lbSearchCount->setAlignment(Qt::AlignCenter);
    m_lbSearchCount->setGeometry(Twips(1400, 30, 2840, 330));
    m_pbFor = button(m_frmRecord, S("pbFor"), S("▶"), Twips(4340, 30, 600, 330));
    m_pbDashFor = button(m_frmRecord, S("pbDashFor"), S("▶|"), Twips(4980, 30, 600, 330));
    connect(m_pbDashBack, &QPushButton::clicked, this, [this] { moveTo(1); });
    // Positions count from 1. The bounds keep the back button at the first candidate and the
    // forward button at the last; pressing past an end reads the same record again.
    connect(m_pbBack, &QPushButton::clicked, this, [this] { moveTo(qMax(1, m_candidatePos - 1)); });
    connect(m_pbFor, &QPushButton::clicked, this,
            [this] { moveTo(qMin(int(m_candidates.size()), m_candidatePos + 1)); });
    connect(m_pbDashFor, &QPushButton::clicked, this, [this] { moveTo(int(m_candidates.size())); });

    m_lblChange = new QLabel(S("物件/業者切替"), this);
    m_lblChange->setObjectName(S("lblChange"));
    m_lblChange->setGeometry(Twips(5520, 8205, 2200, 300));
    m_lblChange->hide();
    m_cmbChange = new QComboBox(this);
    m_cmbChange->setObjectName(S("cmbChange"));
    m_cmbChange->setGeometry(Twips(7800, 8160, 2895, 330));
    m_cmbChange->hide();
    connect(m_cmbChange, &QComboBox::currentIndexChanged, this, [this] { cmbChange_Click(); });

    m_frmRepeat = frame("frmRepeat", S("重複判定"), Twips(225, 8595, 10500, 2625));
    m_lblSyubetu = new QLabel(S("種別"), m_frmRepeat);
    m_lblSyubetu->setObjectName(S("lblSyubetu"));
    m_lblSyubetu->setGeometry(Twips(120, 300, 600, 330));
    m_combSyubetu = new QComboBox(m_frmRepeat);
    m_combSyubetu->setObjectName(S("CombSyubetu"));
    m_combSyubetu->setGeometry(Twips(720, 270, 1800, 330));
    connect(m_combSyubetu, &QComboBox::currentIndexChanged, this, [this] { combSyubetu_Click(); });
    m_lblFileds = new QLabel(S("重複判定項目"), m_frmRepeat);
    m_lblFileds->setObjectName(S("lblFileds"));
    m_lblFileds->setGeometry(Twips(120, 720, 2000, 300));
    for (int i = 0; i < 8; ++i) {
        // Four boxes to a row. Box 5 has column 5 % 4 = 1 and row 5 / 4 = 1, so left is 120 + 1950
        // = 2070 and top is 1080 + 540 = 1620; its delete button follows at 3570.
        const int left = 120 + (i % 4) * 1950, top = 1080 + (i / 4) * 540;
        auto *c = new QComboBox(m_frmRepeat);
        c->setObjectName(QStringLiteral("CombField(%1)").arg(i));
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert);
        c->setGeometry(Twips(left, top, 1500, 330));
        // Keys reach the combo, which hands them to its line edit without passing that edit's filters.
        c->installEventFilter(this);
        c->lineEdit()->installEventFilter(this);
        c->hide();
        // The activated signal comes only from a choice by the user, so filling the boxes from
        // code does not mark the rule as changed.
        connect(c, &QComboBox::activated, this, [this] { SetTag(m_pbSave, S("1")); });
        // This signal also comes when code sets the text; m_settingField is what tells
        // combField_Change to ignore those cases.
        connect(c, &QComboBox::editTextChanged, this, [this, i] { combField_Change(i); });
        m_combField[size_t(i)] = c;
        auto *d = button(m_frmRepeat, QStringLiteral("ssDelete(%1)").arg(i), S("×"), Twips(left + 1500, top, 360, 330));
        d->setToolTip(S("削除"));
        d->hide();
        connect(d, &QPushButton::clicked, this, [this, i] { ssDelete_Click(i); });
        m_ssDelete[size_t(i)] = d;
    }
    m_ssAdd = button(m_frmRepeat, S("ssAdd"), S("◀ 追加"), Twips(7860, 1080, 960, 400));
    connect(m_ssAdd, &QPushButton::clicked, this, [this] { ssAdd_Click(); });
    m_lstFields = new QListWidget(m_frmRepeat);
    m_lstFields->setObjectName(S("lstFields"));
    m_lstFields->setGeometry(Twips(8880, 270, 1500, 1800));
    connect(m_lstFields, &QListWidget::itemDoubleClicked, this, [this] { ssAdd_Click(); });
    m_pbSave = button(m_frmRepeat, S("pbSave"), S("保存"), Twips(8880, 2130, 1500, 400));
    connect(m_pbSave, &QPushButton::clicked, this, [this] { saveRule(); });

    m_pbClose = button(this, S("pbClose"), S("閉じる"), Twips(10920, 10560, 1575, 615));
    connect(m_pbClose, &QPushButton::clicked, this, [this] { closeStep(); });
    // A field is picked in the list, then added.
    setTabOrder(m_lstFields, m_ssAdd);
    setTabOrder(m_ssAdd, m_pbSave);
}

cDatabase fRepeatConfirm::OpenDb() const
{
    cDatabase db;
    mShellTv::OpenMainDatabase(db);
    return db;
}

// Blocks in exec until the window is closed, then returns m_result. closeStep writes that value in
// the comparison layout only. Load has to come first, because it picks the layout and fills the
// window before it appears.
QString fRepeatConfirm::SubLoad()
{
    Load();
    // Over the choice box of a run, the progress window keeps the import window, its parent, disabled: a window
    // of its own, this one takes input all the same.
    setEnabled(true);
    // Opened from a modal window (the choice box, itself kept above the others), this one belongs to that window, so
    // that the window manager keeps it above the box; opened otherwise, it belongs to the import window.
    QWidget *opener = QApplication::activeModalWidget();
    if (!opener || opener == this)
        opener = parentWidget() ? parentWidget()->window() : nullptr;
    // Asking for the id creates the native window. Without that, windowHandle would be null for a
    // dialog not yet shown, and the transient parent could not be set before exec shows it.
    winId();
    if (QWindow *own = windowHandle())
        own->setTransientParent(opener ? opener->windowHandle() : nullptr);
    exec();
    return m_result;
}

// Prepares the window for one opening. It can run again on the same object, so it first restores
// the comparison layout in full and only then reduces it for the settings layout.
void fRepeatConfirm::Load()
{
    m_closed = false;
    // The comma-separated candidate numbers select the layout: "12,15" gives two candidates and
    // the counter "1/2", while an empty string means the settings layout.
    m_compare = !m_tavroNo.isEmpty();
    if (m_compare) {
        m_candidates = m_tavroNo.split(QLatin1Char(','));
        m_candidatePos = 1;
    }
    // The frames come back in the comparison layout; the settings layout hides them again below.
    m_frmtavro->show();
    m_frmReins->show();
    m_frmRecord->show();
    m_lblChange->hide();
    m_cmbChange->hide();
    m_frmRepeat->move(ScreenTwips::ToPixels(225), ScreenTwips::ToPixels(8595));
    m_pbClose->move(ScreenTwips::ToPixels(10920), ScreenTwips::ToPixels(10560));
    resize(ScreenTwips::ToPixels(12720), ScreenTwips::ToPixels(11415));
    formLoad();
    if (m_compare) {
        m_lbSearchCount->setText(QStringLiteral("1/") + QString::number(m_candidates.size()));
        // A single candidate leaves nothing to page through, so the navigation bar is hidden.
        m_frmRecord->setVisible(m_candidates.size() != 1);
    } else {
        fillKindSwitch();
        m_frmReins->hide();
        m_frmtavro->hide();
        m_frmRecord->hide();
        m_lblChange->move(m_lblChange->x(), ScreenTwips::ToPixels(220));
        m_cmbChange->move(m_cmbChange->x(), ScreenTwips::ToPixels(120));
        m_frmRepeat->move(ScreenTwips::ToPixels(240), ScreenTwips::ToPixels(620));
        // The button is aligned with the bottom edge of the rule frame, so the frame must have
        // been moved before this.
        m_pbClose->move(m_pbClose->x(), m_frmRepeat->y() + m_frmRepeat->height() - m_pbClose->height());
        resize(width(), ScreenTwips::ToPixels(4000));
        if (m_mode == 1) {
            m_lblChange->show();
            m_cmbChange->show();
            // The switch stores m_appearMode - 1 as its data: mode 1 finds the property entry with
            // 0, mode 3 the broker entry with 2.
            const int at = m_cmbChange->findData(m_appearMode - 1);
            // The selection is set silently and the handler called once by hand, so it runs
            // exactly once whether or not the index changed.
            m_cmbChange->blockSignals(true);
            m_cmbChange->setCurrentIndex(at);
            m_cmbChange->blockSignals(false);
            cmbChange_Click();
        }
    }
    m_frmReins->setTitle(m_mode == 0 ? (gReinsArea == 3 ? S("FreinsData") : S("ReinsData")) : S("CSVData"));
    if (m_importForm) {
        // Centres the window on the import window, and so must follow the last resize. With the
        // form at left 100 and 1000 wide, a window 800 wide goes to 100 + 500 - 400 = 200.
        const QRect f = m_importForm->frameGeometry();
        move(f.left() + f.width() / 2 - width() / 2, f.top() + f.height() / 2 - height() / 2);
    }
}

bool fRepeatConfirm::event(QEvent *e)
{
    // Every activation brings the window above the others again.
    if (e->type() == QEvent::WindowActivate)
        raise();
    return QDialog::event(e);
}

// Fills the rule panel and, when comparing, both grids. setupRulePanel comes first because
// loadRule places only names found in the field list, and the captions come before the values
// because the values are written into cells the captions created.
void fRepeatConfirm::formLoad()
{
    setupRulePanel();
    // While this is set, combSyubetu_Click returns at once, so the rule is not loaded a second
    // time from the combo's signal.
    m_loading = true;
    loadRule(m_mode == 1 && m_appearMode == 3 ? mDupRules::kBrokerKind : 0, ruleUse());
    // The kind letter matters for property records of mode 1 only; the other modes pass an empty
    // one. Captions and values must get the same letter, since they are paired by position.
    const QString letter = m_appearMode == 1 ? gIncomingRecord.KindLetter : QString();
    layIncomingCaptions(letter);
    m_loading = false;
    if (m_compare) {
        fillIncomingValues(letter);
        // Comes after m_loading is cleared, so when the stored record's kind differs from the
        // selected one, the combo's signal loads the rule of that kind.
        showStoredRecord(m_candidates.value(0));
    }
    if (m_mode == 1)
        setWindowTitle(m_appearMode == 3 ? S("重複業者設定") : S("重複物件確認"));
    // What was loaded counts as unchanged; from here on a tag of "1" comes from the user's edits.
    SetTag(m_pbSave, QString());
}

void fRepeatConfirm::fillKindSwitch()
{
    // Clearing and filling the combo would move its index and call cmbChange_Click for each move,
    // hence the blocked signals. It ends with no entry selected, and Load picks the right one.
    m_cmbChange->blockSignals(true);
    m_cmbChange->clear();
    m_cmbChange->addItem(S("物件情報"), 0);
    m_cmbChange->addItem(S("業者情報"), 2);
    m_cmbChange->setCurrentIndex(-1);
    m_cmbChange->blockSignals(false);
}

void fRepeatConfirm::cmbChange_Click()
{
    const int data = m_cmbChange->currentData().toInt();
    // With no selection the data converts to 0, which is also the property entry's value, so the
    // index has to be tested as well. Choosing the kind already shown does nothing.
    if (m_cmbChange->currentIndex() < 0 || data == m_shownKind)
        return;
    // True means the user wants to keep the edits: the switch goes back to the kind on view,
    // silently, so that this handler is not entered again.
    if (confirmDiscardRuleChanges()) {
        m_cmbChange->blockSignals(true);
        m_cmbChange->setCurrentIndex(m_cmbChange->findData(m_shownKind));
        m_cmbChange->blockSignals(false);
        return;
    }
    hideFieldCombos();
    m_appearMode = data + 1;
    buildTableFieldList();
    formLoad();
    m_shownKind = data;
}

// ---- rule editor

int fRepeatConfirm::ruleKind() const
{
    // Brokers have one rule under a fixed kind. For properties the combo index is the kind, and an
    // index of -1 counts as 0.
    return m_appearMode == 3 ? mDupRules::kBrokerKind : qMax(0, m_combSyubetu->currentIndex());
}

// The index of the last box in use, or -1 when there is none. The tag is empty when no rule row
// was found, and the failed conversion then gives the same -1 as a stored "-1".
int fRepeatConfirm::fieldTag() const
{
    bool ok = false;
    const int n = Tag(m_ssAdd).toInt(&ok);
    return ok ? n : -1;
}

void fRepeatConfirm::setupRulePanel()
{
    for (QComboBox *c : findChildren<QComboBox *>())
        c->setMaxVisibleItems(16);
    m_loading = true;
    m_combSyubetu->clear();
    // The rules are per property kind: the all-kinds entry after them is no kind of its own.
    for (int k = 0; k < gKindTable.size() && k < Code::kSyubetuCount; ++k)
        if (gKindTable.at(k).種別 != S("物件"))
            m_combSyubetu->addItem(gKindTable.at(k).種別);
    // With an empty kind table the captions of kinds 0 to 4 stand in, so the combo still has an
    // entry to select.
    if (m_combSyubetu->count() == 0)
        for (int k = 0; k <= 4; ++k)
            m_combSyubetu->addItem(mRepeatRows::KindCaption(k));
    m_combSyubetu->setCurrentIndex(0);
    // The tag names the kind on view: a kept-back choice returns to it, and the save writes to the kind shown.
    SetTag(m_combSyubetu, QStringLiteral("0"));
    m_loading = false;
    // A window kept for the next opening starts without the boxes of the rule it showed last.
    hideFieldCombos();
    SetTag(m_ssAdd, QString());
    m_vsReins->setColumnCount(2);
    m_vsReins->setRowCount(m_appearMode == 3 ? mRepeatRows::kBrokerRows : mRepeatRows::kPropertyRows);
    buildFieldLists();
}

// Fills the list of selectable fields and gives each box the same entries. The names depend on the
// selected kind, so this runs again whenever the kind changes. It also empties the boxes, which
// loadRule must then fill.
void fRepeatConfirm::buildFieldLists()
{
    m_lstFields->clear();
    if (m_mode == 1)
        buildTableFieldList();
    else
        m_lstFields->addItems(mRuleFields::FromReinsKeys(m_reinsKeys ? m_reinsKeys() : QStringList(),
                                                         qMax(0, m_combSyubetu->currentIndex()), gReinsArea, gTrainName,
                                                         gStationName));
    QStringList entries;
    for (int i = 0; i < m_lstFields->count(); ++i)
        entries << m_lstFields->item(i)->text();
    m_settingField = true;
    for (QComboBox *c : m_combField) {
        c->clear();
        c->addItems(entries);
        // Adding entries to an empty combo selects the first one, so the selection is taken back
        // and the text cleared; otherwise unused boxes would hold a field name.
        c->setCurrentIndex(-1);
        c->setEditText(QString());
    }
    m_settingField = false;
}

void fRepeatConfirm::buildTableFieldList()
{
    const bool broker = m_appearMode == 3;
    // Declared before the statement, so it is destroyed after it and the connection outlives its
    // use.
    const cDatabase db = OpenDb();
    const QString sql =
        broker ? S("SELECT * FROM 業者マスタ")
               : QStringLiteral("SELECT * FROM (") + cSQLStringX().SourceQuery(S("lst0")) + QStringLiteral(")");
    // LIMIT 0 keeps rows from being read; the statement is needed only for the names of its
    // columns.
    cStatement q(*db.Connection(), sql + QStringLiteral(" LIMIT 0"));
    QStringList columns;
    for (int i = 0; i < q.ColumnCount(); ++i)
        columns << q.ColumnName(i);
    m_lstFields->clear();
    m_lstFields->addItems(mRuleFields::FromTableColumns(columns, broker, qMax(0, m_combSyubetu->currentIndex()),
                                                        gTrainName, gStationName, gWalkMode, gBCodeMode));
}

void fRepeatConfirm::hideFieldCombos()
{
    for (int i = 0; i < 8; ++i) {
        m_combField[size_t(i)]->hide();
        m_ssDelete[size_t(i)]->hide();
    }
}

// Places the stored rule in the boxes from 0 upwards without gaps. It shows boxes but hides none,
// so callers run hideFieldCombos first, and the field list must already match the kind.
void fRepeatConfirm::loadRule(int kind, int use)
{
    SetTag(m_ssAdd, QString());
    const cDatabase db = OpenDb();
    const QVariant row =
        db.Scalar(QStringLiteral("SELECT rowid FROM 重複処理マスタ WHERE 種別=? AND モード=? ORDER BY rowid LIMIT 1"),
                  {kind, use});
    // Without a stored row no box is shown and the empty tag stays, so ssAdd_Click starts at box
    // 0.
    if (row.isNull())
        return;
    const QString items = mDupRules::ReadItems(db, kind, use);
    int placed = 0;
    m_settingField = true;
    for (const QString &stored : items.split(QLatin1Char(','))) {
        // The panel holds eight fields; a longer list is cut there and the next save stores what is shown.
        if (placed == 8)
            break;
        const QString name = mDupRules::ShownName(stored, use, gReinsArea, gTrainName, gStationName);
        // A name the field list lacks takes no box, and the next one moves up. Of three stored
        // names with the second unknown, boxes 0 and 1 are filled and the tag becomes "1".
        if (m_lstFields->findItems(name, Qt::MatchExactly | Qt::MatchCaseSensitive).isEmpty())
            continue;
        QComboBox *c = m_combField[size_t(placed)];
        c->setEditText(name);
        SetTag(c, name);
        c->show();
        m_ssDelete[size_t(placed)]->show();
        ++placed;
    }
    m_settingField = false;
    SetTag(m_ssAdd, QString::number(placed - 1));
}

// Runs for the user's choice and also when showStoredRecord selects the kind of another candidate,
// so paging with unsaved changes can bring up the question too.
void fRepeatConfirm::combSyubetu_Click()
{
    if (m_loading)
        return;
    if (confirmDiscardRuleChanges()) {
        m_loading = true;
        // Returns to the kind whose rule is still on view; m_loading stops the signal of this very
        // change from asking again.
        m_combSyubetu->setCurrentIndex(Tag(m_combSyubetu).toInt());
        m_loading = false;
        return;
    }
    buildFieldLists();
    hideFieldCombos();
    loadRule(ruleKind(), ruleUse());
    // The tag moves only now, after the new rule is loaded, so it names the kind whose boxes are
    // visible.
    SetTag(m_combSyubetu, QString::number(m_combSyubetu->currentIndex()));
    SetTag(m_pbSave, QString());
}

// Keeps the text of a box to an entry of its list or empty. Other text is replaced by the name in
// the box's tag, under m_settingField so that the replacement does not call this method again.
void fRepeatConfirm::combField_Change(int index)
{
    if (m_settingField)
        return;
    QComboBox *c = m_combField[size_t(index)];
    const QString text = c->currentText();
    const bool entry = c->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive) >= 0;
    if (entry || text.isEmpty())
        return;
    m_settingField = true;
    c->setEditText(Tag(c));
    m_settingField = false;
}

bool fRepeatConfirm::eventFilter(QObject *watched, QEvent *e)
{
    // The field combos take no commit of the input method either.
    if (e->type() == QEvent::InputMethod)
        for (QComboBox *c : m_combField)
            if ((watched == c || watched == c->lineEdit()) &&
                TypedText::JudgeCommit(watched, e, [](QChar) { return false; }))
                return true;
    if (e->type() == QEvent::KeyPress) {
        for (QComboBox *c : m_combField)
            if (watched == c || watched == c->lineEdit()) {
                const auto *k = static_cast<QKeyEvent *>(e);
                // The field combos take no typing; Delete and Backspace empty them. Enter is a typed key too, not
                // a choice. Tab, Escape and the arrows keep their work.
                if (k->key() == Qt::Key_Delete || k->key() == Qt::Key_Backspace) {
                    c->setEditText(QString());
                    return true;
                }
                if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)
                    return true;
                // True swallows a key that yields text; a key without text gets false and goes on
                // to the widget.
                return !TypedText::OfKey(k).isEmpty();
            }
    }
    if (e->type() == QEvent::MouseButtonPress) {
        if (watched == m_vsTavro->viewport()) {
            // The filter sees the press before the grid does, so the grid's current row is still
            // the earlier one; the row under the pointer is taken from the position instead. A
            // press below the last row gives an invalid index and is ignored.
            const QModelIndex at = m_vsTavro->indexAt(static_cast<QMouseEvent *>(e)->position().toPoint());
            if (at.isValid())
                follow(m_vsTavro, at.row(), m_vsReins, true);
        } else if (watched == m_vsReins->viewport()) {
            // The incoming grid follows its current row at the press, as the original did.
            if (m_vsReins->currentRow() >= 0)
                follow(m_vsReins, m_vsReins->currentRow(), m_vsTavro, false);
        }
    }
    return QDialog::eventFilter(watched, e);
}

void fRepeatConfirm::ssAdd_Click()
{
    QListWidgetItem *selected = m_lstFields->currentItem();
    if (!selected || !selected->isSelected())
        return;
    // The tag is the last used index, so "7" means all eight boxes are taken.
    if (Tag(m_ssAdd) == QLatin1String("7")) {
        Prompt::MsgBox(S("これ以上追加できません。"), Mb::Critical, S("重複処理追加数オーバー"));
        return;
    }
    for (int i = 0; i < 8; ++i) {
        QComboBox *c = m_combField[size_t(i)];
        // isHidden reads the box's own flag. isVisible would also be false for a box in use
        // whenever the window itself is not on screen.
        if (!c->isHidden())
            continue;
        c->show();
        m_ssDelete[size_t(i)]->show();
        m_settingField = true;
        c->setEditText(selected->text());
        m_settingField = false;
        SetTag(c, selected->text());
        SetTag(m_ssAdd, QString::number(i));
        break;
    }
    SetTag(m_pbSave, S("1"));
}

// Closes the gap by moving the later names down one box, then hides the last one. With A, B, C in
// boxes 0 to 2 and k = 0, boxes 0 and 1 become B and C, box 2 is hidden and the tag goes from "2"
// to "1".
void fRepeatConfirm::ssDelete_Click(int k)
{
    m_settingField = true;
    for (int i = k; i <= 6; ++i) {
        QComboBox *next = m_combField[size_t(i + 1)];
        m_combField[size_t(i)]->setEditText(next->currentText());
        SetTag(m_combField[size_t(i)], next->currentText());
    }
    m_settingField = false;
    const int n = fieldTag();
    if (n >= 0) {
        m_combField[size_t(n)]->hide();
        SetTag(m_combField[size_t(n)], QString());
        m_ssDelete[size_t(n)]->hide();
    }
    SetTag(m_ssAdd, QString::number(n - 1));
    SetTag(m_pbSave, S("1"));
}

// True tells the caller to stop, because the user answered No and keeps the edits. False means
// there was nothing unsaved or the user accepts losing it. No is the default button, so a plain
// Return discards nothing.
bool fRepeatConfirm::confirmDiscardRuleChanges()
{
    if (Tag(m_pbSave) != QLatin1String("1"))
        return false;
    const QString text = S("重複項目が変更されています。\r\nこのまま操作を続行すると変更した情報は失われます。\r\n\r\n"
                           "操作を中止する場合は「いいえ」をクリックしてください。");
    return Prompt::MsgBox(text, Mb::YesNo | Mb::Exclamation | Mb::DefaultButton2, S("変更内容未登録")) == Mb::No;
}

void fRepeatConfirm::saveRule()
{
    const bool broker = m_appearMode == 3;
    const int kind = ruleKind();
    const int use = broker ? 1 : ruleUse();
    QStringList chosen;
    // Reads the boxes in use only: tag "2" gives boxes 0, 1 and 2, and with no box in use the
    // choice is empty. Hidden boxes may still hold old text, which must not be stored.
    for (int i = 0; i <= fieldTag() && i < 8; ++i)
        chosen << m_combField[size_t(i)]->currentText();
    const mRuleFields::StoredList list = mRuleFields::BuildStored(chosen, broker, gTrainName, gStationName);
    const QString title = S("重複判定項目保存");
    const bool saved = Err::Catch(
        [&] {
            const cDatabase db = OpenDb();
            mDupRules::WriteItems(db, kind, use, list.items);
        },
        [&](const TvError &e) {
            Prompt::MsgBox(S("重複判定項目を保存できませんでした。\r\n") + e.Description(), Mb::Critical, title);
        });
    // After a failed write the handler has shown its message and the method ends here, with the
    // in-memory rules untouched and the save tag as it was, so unsaved edits are still asked about
    // on closing.
    if (!saved)
        return;
    // The CSV rules are also held in globals, which have to follow the table so that both carry
    // the same list. The index test covers a kind outside the list of rules.
    if (m_mode == 1) {
        if (broker)
            gCsvGyosyaDupRule = list.items;
        else if (kind >= 0 && kind < gCsvDupRules.size())
            gCsvDupRules[kind] = list.items;
    }
    const QString kindName = m_combSyubetu->currentText();
    if (list.repeats) {
        // The panel again from the table, the rule just saved. The window stays as it is otherwise: a load of the
        // whole window would show the first candidate under the counter of the one on view, and its kind's choice
        // would ask about the changes just saved.
        m_loading = true;
        // The boxes are hidden before the reload because the shortened rule needs fewer of them,
        // and loadRule would leave the surplus ones showing.
        hideFieldCombos();
        buildFieldLists();
        loadRule(kind, use);
        m_loading = false;
        m_combSyubetu->update();
    }
    QString text;
    if (broker)
        text = list.repeats ? S("同じ項目を削除し、[ 重複業者設定 ] の重複判定項目を保存しました。")
                            : S("重複判定項目を保存しました。");
    else
        text = (list.repeats ? S("同じ項目を削除し、[ ") : S("[ ")) + kindName + S(" ] の重複判定項目を保存しました。");
    Prompt::MsgBox(text, Mb::Information, title);
    SetTag(m_pbSave, QString());
    if (m_mode == 0)
        mLogData::WriteLog(gLoggingEnabled, S("重複項目保存"), S("物件マスタ"),
                           gReinsArea == 3 ? S("ふれんず") : S("レインズ"));
    else
        mLogData::WriteLog(gLoggingEnabled, S("重複項目保存"), S("一覧表印刷"), S("ＣＳＶ取込"),
                           broker ? S("業者マスタ") : S("物件マスタ"));
}

// ---- comparison

void fRepeatConfirm::setRow(QTableWidget *grid, int row, const QString &name, const QString &value)
{
    // The table takes ownership of the items and deletes those it replaces. The bare name goes
    // into the user role, where FindRow and follow read it without the display suffix.
    auto *caption = new QTableWidgetItem(name + mRepeatRows::CaptionSuffix());
    caption->setData(Qt::UserRole, name);
    grid->setItem(row, 0, caption);
    grid->setItem(row, 1, new QTableWidgetItem(value));
}

void fRepeatConfirm::finishGrid(QTableWidget *grid, int spare)
{
    QFont bold = grid->font();
    bold.setPointSize(10);
    bold.setBold(true);
    for (int r = 0; r < grid->rowCount(); ++r)
        for (int c = 0; c < 2; ++c) {
            // Gives each empty cell an item, so the alignment and font calls below have something
            // to work on.
            if (!grid->item(r, c))
                grid->setItem(r, c, new QTableWidgetItem);
            grid->item(r, c)->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            if (c == 0)
                grid->item(r, c)->setFont(bold);
        }
    // The width is measured after the bold font is set, as bold captions need more room. The value
    // column gets the grid's width less spare: 300 with a spare of 50 gives 250, and never less
    // than 20.
    grid->resizeColumnToContents(0);
    grid->setColumnWidth(1, qMax(20, grid->width() - spare));
}

void fRepeatConfirm::layIncomingCaptions(const QString &letter)
{
    const bool property = m_appearMode != 3;
    m_combSyubetu->setVisible(property);
    m_lblSyubetu->setVisible(property);
    m_pnlSyubetu->setVisible(property);
    const QStringList names = mRepeatRows::IncomingNames(m_appearMode, letter);
    m_vsReins->setRowCount(int(names.size()));
    for (int r = 0; r < names.size(); ++r)
        setRow(m_vsReins, r, names.at(r), QString());
}

void fRepeatConfirm::fillIncomingValues(const QString &letter)
{
    const QStringList values = mRepeatRows::IncomingValues(gIncomingRecord, m_appearMode, letter);
    for (int r = 0; r < m_vsReins->rowCount() && r < values.size(); ++r)
        m_vsReins->item(r, 1)->setText(values.at(r));
    finishGrid(m_vsReins, 50);
}

// Shows one stored record and makes its number the one closeStep returns. A broker that is not
// found leaves the previous grid and number in place, while the counter moves on in either case.
void fRepeatConfirm::showStoredRecord(const QString &number)
{
    const bool broker = m_appearMode == 3;
    mRepeatRows::StoredRecord rec;
    const cDatabase db = OpenDb();
    if (broker)
        rec = mRepeatRows::ReadStoredBroker(db, number);
    else
        rec = mRepeatRows::ReadStoredProperty(db, cSQLStringX().SourceQuery(S("lst0")), number,
                                              {gTrainName, gStationName, gWalkMode, gDispMode, gBCodeMode});
    if (rec.found || !broker) {
        // A property deleted since the search shows nothing, and its number stays the one on show.
        m_vsTavro->clearContents();
        m_vsTavro->setRowCount(int(rec.rows.size()));
        for (int r = 0; r < rec.rows.size(); ++r) {
            setRow(m_vsTavro, r, rec.rows.at(r).name, rec.rows.at(r).value);
            m_vsTavro->setRowHidden(r, rec.rows.at(r).hidden);
        }
        finishGrid(m_vsTavro, 100);
        m_shownNumber = rec.shownNumber;
    }
    if (!broker && rec.found) {
        // A new index fires combSyubetu_Click, which loads the rule of this record's kind. A kind
        // outside the combo's range leaves the selection alone.
        if (rec.kind >= 0 && rec.kind < m_combSyubetu->count())
            m_combSyubetu->setCurrentIndex(rec.kind);
        if (!mRepeatRows::KindCaption(rec.kind).isEmpty())
            m_pnlSyubetu->setText(mRepeatRows::KindCaption(rec.kind));
    }
    m_lbSearchCount->setText(QString::number(m_candidatePos) + QLatin1Char('/') + QString::number(m_candidates.size()));
    markMatchingRows();
}

// Compares the two grids by field name, not by row, as their rows need not line up. It must run
// after both are filled; an incoming field with no stored partner is passed over.
void fRepeatConfirm::markMatchingRows()
{
    for (int r = 0; r < m_vsReins->rowCount(); ++r) {
        const QTableWidgetItem *name = m_vsReins->item(r, 0);
        const QTableWidgetItem *value = m_vsReins->item(r, 1);
        if (!name)
            continue;
        const int pair =
            FindRow(m_vsTavro, mRepeatRows::ToStoredName(name->data(Qt::UserRole).toString(), m_appearMode));
        if (pair < 0)
            continue;
        const QString stored = m_vsTavro->item(pair, 1) ? m_vsTavro->item(pair, 1)->text() : QString();
        // The empty icon takes away a mark when the values differ, so the result does not depend
        // on what the cell showed before.
        m_vsTavro->item(pair, 0)->setIcon(mRepeatRows::Matches(value ? value->text() : QString(), stored) ? MatchMark()
                                                                                                          : QIcon());
    }
}

// Selects and scrolls to the partner of a row in the other grid. The two grids may name a field
// differently, so the name is translated in the direction of travel; without a partner the other
// grid stays as it is.
void fRepeatConfirm::follow(QTableWidget *from, int row, QTableWidget *to, bool toIncoming)
{
    const QTableWidgetItem *item = from->item(row, 0);
    if (!item)
        return;
    const QString name = item->data(Qt::UserRole).toString();
    const int pair = FindRow(to, toIncoming ? mRepeatRows::ToIncomingName(name, m_appearMode)
                                            : mRepeatRows::ToStoredName(name, m_appearMode));
    if (pair < 0)
        return;
    to->setCurrentCell(pair, 0);
    to->scrollToItem(to->item(pair, 0));
}

void fRepeatConfirm::moveTo(int position)
{
    m_candidatePos = qMax(1, position);
    // The position counts from 1 and the list from 0, so position 2 reads entry 1. Beyond the end,
    // value gives an empty number instead of failing.
    showStoredRecord(m_candidates.value(m_candidatePos - 1));
}

// ---- closing

bool fRepeatConfirm::closeStep()
{
    if (confirmDiscardRuleChanges())
        return false;
    if (m_compare) {
        m_result = mRepeatRows::LeadingNumberText(m_shownNumber);
        if (m_owner) {
            m_owner->SetBukkenBunrui(m_result.toInt());
            if (m_mode == 1)
                m_owner->SetBunruiSwitch(1);
        }
    }
    // Set before done, so that a reject or close event arriving while the dialog shuts down
    // neither asks again nor reports the number twice.
    m_closed = true;
    done(QDialog::Accepted);
    return true;
}

// QDialog calls this on Escape. It goes through closeStep in place of the base method, so Escape
// asks about unsaved edits and reports the number just as the close button does.
void fRepeatConfirm::reject()
{
    if (!m_closed)
        closeStep();
}

void fRepeatConfirm::closeEvent(QCloseEvent *e)
{
    // Once closeStep has finished, a further close event is simply accepted. Ignoring the event
    // keeps the window open when the user answered No.
    if (m_closed || closeStep())
        e->accept();
    else
        e->ignore();
}
