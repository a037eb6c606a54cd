/*
 * Builds a property panel and a broker panel of bulk-change conditions, opens and closes their
 * inputs with the check box of each row, and hands the entered values out as one
 * mDBDelBulk::BukkenEdit. The box numbers given to addBox tie the parts together: chkSetup_Click
 * switches inputs by them and BukkenSettings reports them. FillConditionLists creates the check
 * grids, so it has to run before FillCheckGrids and BukkenSettings. Name completion starts from
 * text changes or the Down key, while eventFilter steers keys, focus and double clicks. Two locks,
 * mBukkenCompletionLock and mHpUpLock, keep changes made by code from opening lists or messages.
 */
#include "maintenance/windows/cDBDelPanels.h"

#include "core/AppContext.h"
#include "core/Clock.h"
#include "core/Prompt.h"
#include "core/SysFile.h"
#include "core/TvError.h"
#include "core/TvFile.h"
#include "data/CodeValues.h"
#include "data/MasterTables.h"
#include "data/cGroupItems.h"
#include "maintenance/mDBDelCompletion.h"
#include "maintenance/mDBDelConditions.h"
#include "ui/cAsciiKeyFilter.h"
#include "ui/cGridView.h"
#include "ui/cRibbon.h"
#include "ui/cVFCheckGrid.h"
#include "ui/mShellTvControls.h"
#include "ui/mShellTvWindows.h"
#include "ui/mWin32ApiWidgets.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRadioButton>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>

namespace {
// Yellow marks an input open for entry, grey a closed one.
const QColor kYellow(255, 255, 192), kGrey(224, 224, 224);

// Gives the indexed form used for object names: "chkSetup" with 3 becomes "chkSetup(3)".
QString Indexed(const char *name, int i)
{
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i);
}

void tint(QWidget *w, bool yellow)
{
    w->setStyleSheet(QStringLiteral("background-color: %1;").arg((yellow ? kYellow : kGrey).name()));
}

// Enabled and coloured together, as the panel's inputs are.
void enableTinted(QWidget *w, bool on)
{
    w->setEnabled(on);
    tint(w, on);
}

void ribbonLook(cRibbon *r, bool pressed, const QString &down, const QString &up)
{
    // BukkenSettings reads this caption back as hpCaption or portalCaption, so a changed wording
    // also reaches the settings.
    r->setText(pressed ? down : up);
    r->SetBackColor(pressed ? QColor(255, 192, 192) : QColor(128, 255, 128));
}

// A combo box of the panels: a pick list, or typed text with one.
QComboBox *newCombo(const char *name, bool editable = false)
{
    auto *c = new QComboBox;
    c->setObjectName(QLatin1String(name));
    c->setEditable(editable);
    c->setMinimumWidth(140);
    return c;
}

QLineEdit *newEdit(const QString &name, int maxLength)
{
    auto *e = new QLineEdit;
    e->setObjectName(name);
    e->setMaxLength(maxLength);
    return e;
}

QString today()
{
    return Clock::Today().toString(QStringLiteral("yy/MM/dd"));
}
} // namespace

cDBDelPanels::cDBDelPanels(QGroupBox *propertyFrame, QGroupBox *brokerFrame, QComboBox *kindFilter, QWidget *window)
    : QObject(window), m_window(window), m_kindFilter(kindFilter)
{
    mSysDatPath = gAppPath + QStringLiteral("B_system/B_SysDat.ini");
    // The build order is the order on screen, since each row takes the next grid line. wireDate
    // needs the date box from buildStateRows, setFirstValues needs the inputs to exist, and
    // nameRowInputs comes last because it walks TabStops, which reads the pointers set by the
    // earlier steps.
    Rows rows{new QGridLayout(propertyFrame)};
    rows.g->setHorizontalSpacing(8);
    buildStateRows(rows);
    buildCheckGridRows(rows);
    buildStationRow(rows);
    buildNameRows(rows);
    buildOtherRows(rows);
    wireDate();
    buildCompletionLists(propertyFrame);
    buildBrokerPanel(brokerFrame);
    setFirstValues();
    nameRowInputs();
}

void cDBDelPanels::nameRowInputs()
{
    // Each box is told apart by its row's caption (the reading by its own label), not by the frame's title it would
    // read otherwise; the railway row is named as its captions are set.
    txtFuri->setAccessibleName(QStringLiteral("ﾌﾘｶﾞﾅ"));
    QString caption;
    // TabStops lists each row's check box ahead of its inputs, so the caption seen last belongs to
    // the inputs that follow. The reading box keeps the name it was given above, because a name
    // already set is left alone. Row 5 has no caption yet at this point.
    for (QWidget *w : TabStops(0)) {
        // The cast holds because m_box contains check boxes alone; its unused places are null and
        // match no widget.
        if (std::find(m_box.begin(), m_box.end(), w) != m_box.end())
            caption = static_cast<QCheckBox *>(w)->text();
        else if ((qobject_cast<QLineEdit *>(w) || qobject_cast<QComboBox *>(w)) && w->accessibleName().isEmpty())
            w->setAccessibleName(caption);
    }
}

QCheckBox *cDBDelPanels::addBox(Rows &rows, int index, const QString &caption)
{
    auto *b = new QCheckBox(caption);
    b->setObjectName(Indexed("chkSetup", index));
    // The index is the row's fixed number. Numbers 6 and 7 are not given out, so these places stay
    // null and loops over m_box have to test for it.
    m_box[std::size_t(index)] = b;
    // toggled also fires when code changes the box, so the unchecking in ResetConditions or
    // kindBoxRule closes the inputs just as a click does.
    connect(b, &QCheckBox::toggled, this, [this, index](bool on) { chkSetup_Click(index, on); });
    rows.g->addWidget(b, rows.row, 0, Qt::AlignTop);
    return b;
}

// Puts the input beside the box that addBox placed on the current grid line, then moves to the
// next line; addBox must therefore come first. The returned layout ends with a stretch, which is
// why callers insert further inputs at 1 and 2 instead of appending them.
QHBoxLayout *cDBDelPanels::addLine(Rows &rows, QWidget *w)
{
    auto *h = new QHBoxLayout;
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(w);
    h->addStretch();
    rows.g->addLayout(h, rows.row++, 1);
    return h;
}

// 物件分類, ＨＰ公開 and 確認日.
void cDBDelPanels::buildStateRows(Rows &rows)
{
    addBox(rows, 0, QStringLiteral("物件分類"));
    cmbHide = newCombo("cmbHide");
    cmbHide->addItems(Code::BunruiNames());
    addLine(rows, cmbHide);

    addBox(rows, 1, QStringLiteral("ＨＰ公開"));
    RbnHpUp = new cRibbon;
    RbnHpUp->setObjectName(QStringLiteral("RbnHpUp"));
    RbnHpUp->setMinimumWidth(100);
    connect(RbnHpUp, &cRibbon::Click, this, [this](bool &v) { RbnHpUp_Click(v); });
    addLine(rows, RbnHpUp);

    addBox(rows, 2, QStringLiteral("確認日"));
    cboDay = newCombo("cboDay");
    cboDay->addItems({QStringLiteral("確認日"), QStringLiteral("登録日")});
    txtDate = newEdit(QStringLiteral("txtDate"), 10);
    txtDate->setAlignment(Qt::AlignCenter);
    txtDate->setFixedWidth(90);
    addLine(rows, cboDay)->insertWidget(1, txtDate);
}

void cDBDelPanels::buildCheckGridRows(Rows &rows)
{
    // The check grids, each in its frame with the way its code meets the stored one.
    const char *const tips[2][3] = {
        {"チェックした特選を既存の種目に追加します。", "チェックした特選の状態に全て上書します。",
         "チェックした特選を既存の種目から削除します。"},
        {"チェックした特色を既存の特色に追加します。", "チェックした特色の状態に全て上書します。",
         "チェックした特色を既存の特色から削除します。"}};
    // Round 0 builds row 3 (特選), whose widgets are named Syubetu; round 1 builds row 4 (特色), whose
    // widgets are named Tokusyoku. The Syubetu of this row is not the kind combo cmbSyubetu of row
    // 13.
    for (int k = 0; k < 2; ++k) {
        addBox(rows, 3 + k, k == 0 ? QStringLiteral("特選") : QStringLiteral("特色"));
        // Radio buttons exclude each other among children of one parent, so a frame for each row
        // keeps the two sets of three independent.
        auto *frame = new QGroupBox;
        frame->setObjectName(k == 0 ? QStringLiteral("frSyubetu") : QStringLiteral("frTokusyoku"));
        auto *fv = new QVBoxLayout(frame);
        auto *opts = new QHBoxLayout;
        auto &group = k == 0 ? optSyubetu : optTokusyoku;
        const char *const names[] = {"追加", "コピー", "削除"};
        // Position 0 adds, 1 overwrites and 2 removes. BukkenSettings passes the position on as
        // tokusenOpt or tokusyokuOpt, so the order of names and tips must not change alone.
        for (int i = 0; i < 3; ++i) {
            auto *o = new QRadioButton(QString::fromUtf8(names[i]));
            o->setObjectName(Indexed(k == 0 ? "optSyubetu" : "optTokusyoku", i));
            o->setToolTip(QString::fromUtf8(tips[k][i]));
            group[std::size_t(i)] = o;
            opts->addWidget(o);
        }
        auto *warning = new QLabel(QStringLiteral("⚠"));
        warning->setObjectName(Indexed("imgWarning", k));
        warning->setAccessibleName(QStringLiteral("注意"));
        opts->addWidget(warning);
        auto *note = new QLabel(QStringLiteral("　　（下の状態に上書されます）"));
        note->setObjectName(Indexed("lblWarning", k));
        opts->addWidget(note);
        opts->addStretch();
        fv->addLayout(opts);
        auto *grid = new cGridView;
        grid->setObjectName(k == 0 ? QStringLiteral("fgSyubetu") : QStringLiteral("fgTokusyoku"));
        grid->setMinimumHeight(90);
        fv->addWidget(grid);
        (k == 0 ? fgSyubetu : fgTokusyoku) = grid;
        rows.g->addWidget(frame, rows.row++, 1);
    }
}

// The line and station of the chosen train class.
void cDBDelPanels::buildStationRow(Rows &rows)
{
    // The caption stays empty until FillConditionLists puts it together from gTrainName and
    // gStationName.
    addBox(rows, 5, QString());
    cboTrainClass = newCombo("cboTrainClass");
    cboTrainClass->addItems({QStringLiteral("１"), QStringLiteral("２"), QStringLiteral("３")});
    cboTrainClass->setMinimumWidth(50);
    cobTrain = newCombo("cobTrain", true);
    cobStation = newCombo("cobStation", true);
    for (QComboBox *c : {cobTrain, cobStation}) {
        c->lineEdit()->setMaxLength(50);
        // Picked from the list only; Backspace deletes.
        cAsciiKeyFilter::Install(c, AsciiField::PickOnly);
    }
    {
        QHBoxLayout *h = addLine(rows, cboTrainClass);
        h->insertWidget(1, cobTrain);
        h->insertWidget(2, cobStation);
    }
    // activated comes from the user's pick and not from a change by code, so filling the list does
    // not touch the station.
    connect(cobTrain, &QComboBox::activated, this, [this] { cobTrain_Click(); });
    // A pick is handled by activated; what matters here is an emptied box, which clears and closes
    // the station. The text is read a second time because stripForbidden may have just emptied the
    // box while t still holds the former text.
    connect(cobTrain, &QComboBox::editTextChanged, this, [this](const QString &t) {
        stripForbidden(cobTrain);
        if (t.isEmpty() || cobTrain->currentText().isEmpty())
            cobTrain_Click();
    });
    connect(cobStation, &QComboBox::editTextChanged, this, [this] { stripForbidden(cobStation); });
}

// The property name with its reading and the two broker names.
void cDBDelPanels::buildNameRows(Rows &rows)
{
    addBox(rows, 8, QStringLiteral("物件名"));
    txtBukken = newEdit(QStringLiteral("txtBukken"), 63);
    txtBukken->setMinimumWidth(200);
    txtFuri = newEdit(QStringLiteral("txtFuri"), 63);
    txtFuri->setMinimumWidth(160);
    cAsciiKeyFilter::InstallFreeText(txtFuri);
    connect(txtFuri, &QLineEdit::textChanged, this, [this] { stripForbidden(txtFuri); });
    connect(txtBukken, &QLineEdit::textChanged, this, [this] { txtBukken_Change(); });
    txtBukken->installEventFilter(this);
    // Belongs with GetImeReadingString in eventFilter, which asks for the reading of this same
    // box.
    mWin32Api::TrackImeReading(txtBukken);
    {
        QHBoxLayout *h = addLine(rows, txtBukken);
        h->insertWidget(1, new QLabel(QStringLiteral("ﾌﾘｶﾞﾅ")));
        h->insertWidget(2, txtFuri);
    }

    // Broker name 0 belongs to row 9 and name 1 to row 10; chkSetup_Click goes back from row to
    // name by subtracting 9.
    for (int i = 0; i < 2; ++i) {
        addBox(rows, 9 + i, i == 0 ? QStringLiteral("元付業者名") : QStringLiteral("客付業者名"));
        QLineEdit *e = newEdit(Indexed("txtGyosya", i), 63);
        e->setMinimumWidth(200);
        txtGyosya[std::size_t(i)] = e;
        connect(e, &QLineEdit::textChanged, this, [this, i] { txtGyosya_Change(i); });
        e->installEventFilter(this);
        addLine(rows, e);
    }
}

// School districts, kind, own property, the next check, the person in charge and the portal.
void cDBDelPanels::buildOtherRows(Rows &rows)
{
    addBox(rows, 11, QStringLiteral("小学校区"));
    cobSyougaku = newCombo("cobSyougaku", true);
    addLine(rows, cobSyougaku);
    addBox(rows, 12, QStringLiteral("中学校区"));
    cobChuugaku = newCombo("cobChuugaku", true);
    addLine(rows, cobChuugaku);
    addBox(rows, 13, QStringLiteral("種別"));
    cmbSyubetu = newCombo("cmbSyubetu");
    addLine(rows, cmbSyubetu);

    addBox(rows, 14, QStringLiteral("自社"));
    {
        // The two answers get a parent of their own, which makes them one exclusive pair, and
        // addLine takes a single widget.
        auto *pair = new QWidget;
        auto *h = new QHBoxLayout(pair);
        h->setContentsMargins(0, 0, 0, 0);
        for (int i = 0; i < 2; ++i) {
            auto *r = new QRadioButton(i == 0 ? QStringLiteral("はい") : QStringLiteral("いいえ"));
            r->setObjectName(Indexed("rbnJisya", i));
            rbnJisya[std::size_t(i)] = r;
            h->addWidget(r);
        }
        addLine(rows, pair);
    }

    addBox(rows, 15, QStringLiteral("確認予定日"));
    txtKakunin = newEdit(QStringLiteral("txtKakunin"), 2);
    txtKakunin->setFixedWidth(40);
    // Each change is cleaned first and then normalised, so the text in the box is already the form
    // that BukkenSettings hands out.
    connect(txtKakunin, &QLineEdit::textChanged, this, [this] {
        stripForbidden(txtKakunin);
        const QString n = mDBDelConditions::NormalizeDays(txtKakunin->text());
        if (n != txtKakunin->text()) {
            // Without the blocker, writing the normalised text would run this handler again for
            // its own change.
            QSignalBlocker block(txtKakunin);
            txtKakunin->setText(n);
        }
    });
    {
        auto *days = new QLabel(QStringLiteral("確認日から"));
        QHBoxLayout *h = addLine(rows, days);
        h->insertWidget(1, txtKakunin);
        h->insertWidget(2, new QLabel(QStringLiteral("日後")));
    }

    addBox(rows, 16, QStringLiteral("担当者"));
    cobTantousha = newCombo("cobTantousha", true);
    addLine(rows, cobTantousha);

    addBox(rows, 17, QStringLiteral("ポータル公開"));
    rbnPortalUp = new cRibbon;
    rbnPortalUp->setObjectName(QStringLiteral("rbnPortalUp"));
    rbnPortalUp->setMinimumWidth(100);
    connect(rbnPortalUp, &cRibbon::Click, this, [this](bool &v) { rbnPortalUp_Click(v); });
    addLine(rows, rbnPortalUp);
    rows.g->setColumnStretch(1, 1);
}

void cDBDelPanels::wireDate()
{
    // The date: digits, slashes (two at most) and the era letters; checked on leaving and on Enter.
    auto *dateKeys = cAsciiKeyFilter::Install(txtDate, AsciiField::EraDate);
    connect(dateKeys, &cAsciiKeyFilter::EnterPressed, this, [this] { txtDateValidate(); });
    // Checked at every leaving (see eventFilter), not only after a change: a refused date left a second time
    // unchanged is asked about again instead of slipping through.
    txtDate->installEventFilter(this);
}

void cDBDelPanels::buildCompletionLists(QGroupBox *propertyFrame)
{
    // The completion lists: the property names float over the window, the brokers lie in the frame.
    lvwBukken = new QTreeWidget(m_window);
    lvwBukken->setObjectName(QStringLiteral("lvwBukken"));
    lvwBukken->setColumnCount(2);
    lvwBukken->setHeaderHidden(true);
    lvwBukken->setRootIsDecorated(false);
    lvwBukken->hide();
    lvwBukken->installEventFilter(this);
    // The double click is the mouse's way to pick; Enter reaches the same method through
    // eventFilter.
    connect(lvwBukken, &QTreeWidget::itemDoubleClicked, this, [this] { pickPropertyName(); });
    VsGyosyaList = new cGridView(propertyFrame);
    VsGyosyaList->setObjectName(QStringLiteral("VsGyosyaList"));
    VsGyosyaList->SetPickList();
    VsGyosyaList->SetCols(6);
    VsGyosyaList->SetColumns({{u"業者No"_qs, u"業者No"_qs, 900, 1},
                              {u"業者種別"_qs, u"業者種別"_qs, 1005, 4},
                              {u"業者名"_qs, u"業者名"_qs, 2730, 1},
                              {u"業者Tel"_qs, u"業者Tel"_qs, 1770, 1},
                              {u"業者Email"_qs, u"業者Email"_qs, 1200, 1}});
    // One row means the header alone. openBrokers and ResetConditions return to this state to
    // empty the list.
    VsGyosyaList->SetRows(1);
    VsGyosyaList->resize(VsGyosyaList->TwipsToPixels(5535), VsGyosyaList->TwipsToPixels(2295));
    VsGyosyaList->hide();
    VsGyosyaList->installEventFilter(this);
    // A double click anywhere on the list picks, its header rows too: a list holding only its header has no cell.
    m_brokerListParts = {VsGyosyaList->viewport(), VsGyosyaList->horizontalHeader()->viewport(),
                         VsGyosyaList->verticalHeader()->viewport()};
    for (QObject *part : m_brokerListParts)
        part->installEventFilter(this);
}

// The order within a row matters beyond tabbing: nameRowInputs gives each input the caption of the
// box before it, so an input listed ahead of its box would take the previous row's name. A panel
// value other than 1 gives the property panel.
QList<QWidget *> cDBDelPanels::TabStops(int panel) const
{
    if (panel == 1)
        return {m_boxG, chkSyubetuG[0], chkSyubetuG[1], chkSyubetuG[2]};
    const auto row = [this](int box, std::initializer_list<QWidget *> inputs) {
        QList<QWidget *> out{m_box[std::size_t(box)]};
        out.append(QList<QWidget *>(inputs));
        return out;
    };
    return row(0, {cmbHide}) + row(1, {RbnHpUp}) + row(2, {cboDay, txtDate}) +
           row(3, {optSyubetu[0], optSyubetu[1], optSyubetu[2], fgSyubetu}) +
           row(4, {optTokusyoku[0], optTokusyoku[1], optTokusyoku[2], fgTokusyoku}) +
           row(5, {cboTrainClass, cobTrain, cobStation}) + row(8, {txtBukken, txtFuri}) + row(9, {txtGyosya[0]}) +
           row(10, {txtGyosya[1]}) + row(11, {cobSyougaku}) + row(12, {cobChuugaku}) + row(13, {cmbSyubetu}) +
           row(14, {rbnJisya[0], rbnJisya[1]}) + row(15, {txtKakunin}) + row(16, {cobTantousha}) +
           row(17, {rbnPortalUp});
}

void cDBDelPanels::buildBrokerPanel(QGroupBox *brokerFrame)
{
    // The broker panel.
    auto *bg = new QHBoxLayout(brokerFrame);
    // This panel's single setup box; it stands outside m_box and so does not pass through
    // chkSetup_Click.
    m_boxG = new QCheckBox(QStringLiteral("種別"));
    m_boxG->setObjectName(QStringLiteral("chkSetupG(0)"));
    bg->addWidget(m_boxG);
    const char *const kinds[] = {"元付業者", "客付業者", "オーナー"};
    // The position becomes the bit that GyosyaKind adds up, so the order of the captions fixes the
    // meaning of that number.
    for (int i = 0; i < 3; ++i) {
        auto *c = new QCheckBox(QString::fromUtf8(kinds[i]));
        c->setObjectName(Indexed("chkSyubetuG", i));
        chkSyubetuG[std::size_t(i)] = c;
        bg->addWidget(c);
    }
    bg->addStretch();
    connect(m_boxG, &QCheckBox::toggled, this, [this](bool on) {
        for (QCheckBox *c : chkSyubetuG)
            c->setEnabled(on);
    });
}

void cDBDelPanels::setFirstValues()
{
    // First values.
    cmbHide->setCurrentIndex(0);
    cboDay->setCurrentIndex(0);
    txtDate->setText(today());
    optSyubetu[0]->setChecked(true);
    optTokusyoku[0]->setChecked(true);
    cboTrainClass->setCurrentIndex(0);
    // The look is set directly because RbnHpUp_Click would also show its message unless mHpUpLock
    // is set.
    ribbonLook(RbnHpUp, false, QStringLiteral("ＨＰ公開"), QStringLiteral("ＨＰ未公開"));
    ribbonLook(rbnPortalUp, false, QStringLiteral("公開"), QStringLiteral("未公開"));
}

void cDBDelPanels::stripForbidden(QWidget *w)
{
    QString none;
    mShellTv::StripForbiddenInControl(w, none, 0);
}

void cDBDelPanels::FillKindCombo()
{
    cmbSyubetu->clear();
    // The list ends at five kinds or at the first one named 物件. Nothing is skipped in between, so
    // a position in the combo equals the position in gKindTable: with 物件 at position 3 the combo
    // holds kinds 0 to 2.
    for (int k = 0; k < gKindTable.size() && k < 5; ++k) {
        if (gKindTable.at(k).種別 == QStringLiteral("物件"))
            break;
        cmbSyubetu->addItem(gKindTable.at(k).種別);
    }
    // With an empty kind table there is nothing to select and the index stays at -1.
    cmbSyubetu->setCurrentIndex(0);
}

void cDBDelPanels::FillSchoolDistrictCombos()
{
    mShellTv::FillRankCombo(cobSyougaku, 13);
    mShellTv::FillRankCombo(cobChuugaku, 14);
}

void cDBDelPanels::fillTrains()
{
    // Clearing and refilling changes the box's text; unblocked, the handler for an emptied text
    // would run cobTrain_Click and clear and close the station box.
    QSignalBlocker block(cobTrain);
    cobTrain->clear();
    // Each line carries its place in the railway table: names left out never shift the pick.
    for (const mDBDelConditions::Entry &e : mDBDelConditions::TrainEntries(gRailLines))
        cobTrain->addItem(e.text, e.position);
    // Qt selects the first item added to an empty combo box, so the selection and the text are
    // taken back to leave no line chosen.
    cobTrain->setCurrentIndex(-1);
    cobTrain->setEditText(QString());
}

// linePosition is a place in gRailLines, with -1 for no line. The first station ends up selected,
// and the callers decide what to do with that: FillConditionLists clears the choice,
// cobTrain_Click may move it on.
void cDBDelPanels::fillStations(int linePosition)
{
    QSignalBlocker block(cobStation);
    cobStation->clear();
    for (const mDBDelConditions::Entry &e : mDBDelConditions::StationEntries(gRailLines, linePosition))
        cobStation->addItem(e.text, e.position);
}

void cDBDelPanels::FillConditionLists()
{
    fillTrains();
    // No line is chosen yet, but the stations of the first one are listed behind the closed box;
    // an empty railway table passes -1.
    fillStations(gRailLines.isEmpty() ? -1 : 0);
    cobStation->setCurrentIndex(-1);
    cobStation->setEditText(QString());
    m_box[5]->setText(gTrainName + QStringLiteral("・") + gStationName);
    // Told apart by their own names, not by the frame's title they would read otherwise.
    cboTrainClass->setAccessibleName(m_box[5]->text());
    cobTrain->setAccessibleName(gTrainName);
    cobStation->setAccessibleName(gStationName);
    // The check grids are made anew on each call while their views stay, so their items and checks
    // are lost and FillCheckGrids has to follow. Deleting a null pointer does nothing, so the
    // first call needs no test.
    delete m_tokusen;
    delete m_tokusyoku;
    m_tokusen = new cVFCheckGrid(this);
    m_tokusyoku = new cVFCheckGrid(this);
    for (auto [grid, view] : {std::pair{m_tokusen, fgSyubetu}, std::pair{m_tokusyoku, fgTokusyoku}}) {
        grid->SetSourceVSFlexGridL(view);
        grid->SetCodeCount(QStringLiteral("200"));
        grid->SetColorChange(true);
        grid->Refresh();
    }
    mShellTv::FillRankCombo(cobTantousha, 29);
}

void cDBDelPanels::FillCheckGrids(int kind)
{
    // Before the first FillConditionLists there are no check grids, and the call then leaves the
    // boxes as they are too.
    if (!m_tokusen || !m_tokusyoku)
        return;
    // The boxes are opened first because an earlier call may have closed rows 3 and 4 for a kind
    // without a 特選 group; the end of the method closes them again where needed.
    for (QCheckBox *b : m_box)
        if (b)
            b->setEnabled(true);
    m_boxG->setEnabled(true);
    for (QRadioButton *o : optSyubetu)
        o->setEnabled(true);
    for (QRadioButton *o : optTokusyoku)
        o->setEnabled(true);
    // The 特選 list goes by a group derived from the kind, whereas the 特色 list goes by the kind
    // itself. A negative group means that there is no list.
    const int group = mDBDelConditions::TokusenGroup(kind);
    auto fill = [](cVFCheckGrid *grid, const QList<MasterItem> &items, int columns) {
        auto list = std::make_shared<cGroupItems>();
        // The items are numbered from 1 in table order, so the third name gets the key "3".
        for (int i = 0; i < items.size(); ++i)
            list->Add(QString::number(i + 1), items.at(i).名称);
        grid->Reset();
        grid->SetCheckItems(list);
        grid->SetColumnCount(columns);
        grid->Refresh();
    };
    // A group outside the table gives an empty list, so the grid loses the former kind's items
    // instead of keeping them. The column count is looked up under a name such as "Syubetu2" for
    // group 2.
    fill(m_tokusen, group >= 0 && group < gTokusenTable.size() ? gTokusenTable.at(group) : QList<MasterItem>{},
         mDBDelConditions::CheckColumns(mSysDatPath, QStringLiteral("Syubetu") + QString::number(group)));
    // 特色 exist for kinds 0 to 4 at most and within the table's size; another kind empties the
    // grid.
    fill(m_tokusyoku,
         kind >= 0 && kind < 5 && kind < gKindTable.size() ? gKindTable.at(kind).特色 : QList<MasterItem>{},
         mDBDelConditions::CheckColumns(mSysDatPath, QStringLiteral("Tokusyoku") + QString::number(kind)));
    // Reopening follows the row's box, so newly filled grids of an unchecked row stay closed.
    m_tokusen->SetEnabled(m_box[3]->isChecked());
    m_tokusyoku->SetEnabled(m_box[4]->isChecked());
    if (group < 0) {
        // All kinds share no 特選 or 特色 list.
        for (int b : {3, 4}) {
            // Unchecking a checked box runs chkSetup_Click, which closes the grid; disabling the
            // box afterwards keeps it from being checked again.
            m_box[std::size_t(b)]->setChecked(false);
            m_box[std::size_t(b)]->setEnabled(false);
        }
        for (QRadioButton *o : optSyubetu)
            o->setEnabled(false);
        for (QRadioButton *o : optTokusyoku)
            o->setEnabled(false);
    }
}

// Opens or closes the inputs of one row to match its box. The cases are the numbers given to
// addBox, so a new row needs a case here; a number without one changes nothing.
void cDBDelPanels::chkSetup_Click(int index, bool on)
{
    switch (index) {
    case 0:
        cmbHide->setEnabled(on);
        break;
    case 1:
        RbnHpUp->setEnabled(on);
        // Turning the row on announces what the ribbon's present state will do; turning it off is
        // silent.
        if (on)
            Prompt::MsgBox(mDBDelConditions::PublishMessage(RbnHpUp->isChecked()), Mb::OKOnly | Mb::Information,
                           QStringLiteral("HP公開"));
        break;
    case 2:
        cboDay->setEnabled(on);
        txtDate->setEnabled(on);
        break;
    case 3:
        // The box exists from the constructor on, the check grid only after FillConditionLists.
        if (m_tokusen)
            m_tokusen->SetEnabled(on);
        break;
    case 4:
        if (m_tokusyoku)
            m_tokusyoku->SetEnabled(on);
        break;
    case 5:
        cboTrainClass->setEnabled(on);
        enableTinted(cobTrain, on);
        // A station needs a line: the box stays closed and grey while the line's text is empty,
        // and cobTrain_Click opens it after a pick.
        enableTinted(cobStation, on && !cobTrain->currentText().isEmpty());
        break;
    case 8:
        enableTinted(txtBukken, on);
        enableTinted(txtFuri, on);
        break;
    case 9:
    case 10:
        enableTinted(txtGyosya[std::size_t(index - 9)], on);
        break;
    case 11:
        enableTinted(cobSyougaku, on);
        break;
    case 12:
        enableTinted(cobChuugaku, on);
        break;
    case 13:
        // Runs for both directions: checking closes the 特選 and 特色 rows, unchecking may open them
        // again.
        kindBoxRule(on);
        enableTinted(cmbSyubetu, on);
        break;
    case 14:
        for (QRadioButton *r : rbnJisya)
            enableTinted(r, on);
        break;
    case 15:
        enableTinted(txtKakunin, on);
        break;
    case 16:
        enableTinted(cobTantousha, on);
        break;
    case 17:
        rbnPortalUp->setEnabled(on);
        break;
    default:
        break;
    }
}

// Switches the two rows as a whole, with their boxes, views and radio buttons, whereas
// chkSetup_Click switches just the check grid behind a box.
void cDBDelPanels::setGridSettingsEnabled(bool on)
{
    for (int b : {3, 4})
        m_box[std::size_t(b)]->setEnabled(on);
    fgSyubetu->setEnabled(on);
    fgTokusyoku->setEnabled(on);
    for (QRadioButton *o : optSyubetu)
        o->setEnabled(on);
    for (QRadioButton *o : optTokusyoku)
        o->setEnabled(on);
}

void cDBDelPanels::kindBoxRule(bool on)
{
    if (on) {
        // A kind change resets the 特選 and 特色 checks: they cannot be set with it.
        for (int b : {3, 4})
            m_box[std::size_t(b)]->setChecked(false);
        // Comes after the unchecking, whose toggled signals still run chkSetup_Click for the two
        // rows; from here on the boxes cannot be checked while the kind is being changed.
        setGridSettingsEnabled(false);
        Prompt::MsgBox(mDBDelConditions::KindChangeMessage(), Mb::OKOnly | Mb::Information, QStringLiteral("種別変更"));
    } else if (m_kindFilter->currentIndex() != 5) {
        // Not reached while the window's kind filter stands at position 5: the two rows then keep
        // their present state when the kind box is cleared.
        setGridSettingsEnabled(true);
    }
}

void cDBDelPanels::RbnHpUp_Click(bool pressed)
{
    ribbonLook(RbnHpUp, pressed, QStringLiteral("ＨＰ公開"), QStringLiteral("ＨＰ未公開"));
    // ResetConditions holds the lock while it puts the ribbon back, so the message appears for a
    // press by the user and not for a reset.
    if (!mHpUpLock)
        Prompt::MsgBox(mDBDelConditions::PublishRibbonMessage(pressed), Mb::OKOnly | Mb::Information,
                       QStringLiteral("HP公開"));
}

void cDBDelPanels::rbnPortalUp_Click(bool pressed)
{
    ribbonLook(rbnPortalUp, pressed, QStringLiteral("公開"), QStringLiteral("未公開"));
}

void cDBDelPanels::cobTrain_Click()
{
    // Three cases follow: an empty text clears and closes the station, a text that is no list
    // entry leaves the station as it is, and a known line refills the station list.
    if (cobTrain->currentText().isEmpty()) {
        cobStation->setEditText(QString());
        enableTinted(cobStation, false);
        return;
    }
    // The line is looked up by the text in the box, and its place comes from the item data, not
    // from the list index. If the line at place 2 of the table was left out, the entry at index 2
    // carries place 3, and 3 goes to fillStations.
    const int at = cobTrain->findText(cobTrain->currentText());
    const int position = at >= 0 ? cobTrain->itemData(at).toInt() : -1;
    if (position < 0)
        return;
    fillStations(position);
    enableTinted(cobStation, true);
    // With two or more entries the second one is chosen; a single entry keeps the selection that
    // filling the list gave it.
    if (cobStation->count() > 1)
        cobStation->setCurrentIndex(1);
}

void cDBDelPanels::txtDateValidate()
{
    // A refusal is still being handled, from its message until the focus is back in the box; a
    // second check in that time would show the message again.
    if (m_inValidate)
        return;
    const mDBDelConditions::DateCheck c = mDBDelConditions::ValidateDate(txtDate->text());
    if (c.ok) {
        // An accepted date is written back in the form that ValidateDate returns, which may differ
        // from what was typed.
        txtDate->setText(c.text);
        return;
    }
    m_inValidate = true;
    Prompt::MsgBox(c.message, Mb::OKOnly | Mb::Critical, QStringLiteral("入力エラー"));
    // The focus stays in the box with the text as typed.
    QTimer::singleShot(0, txtDate, [this] {
        // Done from the event loop, because the focus change that led here may still be under way
        // and would override a focus set at once. The guard falls only after the focus has
        // returned.
        txtDate->setFocus();
        m_inValidate = false;
    });
}

// Mode -1 covers both panels whatever panel says, mode 0 just the one given; another mode changes
// nothing. The check boxes of the rows themselves are not touched.
void cDBDelPanels::SetConditionInputsEnabled(bool enable, int mode, int panel)
{
    if (mode == -1 || (mode == 0 && panel == 0)) {
        for (QWidget *w :
             std::initializer_list<QWidget *>{cmbHide, cboDay, cboTrainClass, cobTrain, cobStation, cobSyougaku,
                                              cobChuugaku, cmbSyubetu, cobTantousha, RbnHpUp, rbnPortalUp, txtDate,
                                              txtBukken, txtFuri, txtGyosya[0], txtGyosya[1], rbnJisya[0], rbnJisya[1]})
            w->setEnabled(enable);
        if (m_tokusen)
            m_tokusen->SetEnabled(enable);
        if (m_tokusyoku)
            m_tokusyoku->SetEnabled(enable);
        // The colour goes to grey for either value of enable. Yellow comes back through
        // chkSetup_Click when a row's box is checked.
        for (QWidget *w :
             std::initializer_list<QWidget *>{cobTrain, cobStation, txtBukken, txtFuri, txtGyosya[0], txtGyosya[1],
                                              cobSyougaku, cobChuugaku, rbnJisya[0], rbnJisya[1], cobTantousha})
            tint(w, false);
        // Stays closed even when enable is true; box 15 opens it.
        enableTinted(txtKakunin, false);
    }
    if (mode == -1 || (mode == 0 && panel == 1)) {
        for (QCheckBox *c : chkSyubetuG)
            c->setEnabled(enable);
    }
}

// Puts the first values back and leaves the inputs closed. The inputs are opened, set and closed
// again, in that order, with the rows' boxes unchecked beforehand. A full reset widens the
// opening, the closing and the list refill, while the values set are still those of the given
// panel.
void cDBDelPanels::ResetConditions(int panel, bool full)
{
    const int mode = full ? -1 : 0;
    // Unchecking has to precede the closing at the end: each box that changes runs chkSetup_Click,
    // and clearing box 13 can open the 特選 and 特色 rows again.
    for (QCheckBox *b : m_box) {
        if (b && panel == 0)
            b->setChecked(false);
    }
    if (panel == 1)
        m_boxG->setChecked(false);
    SetConditionInputsEnabled(true, mode, panel);
    mHpUpLock = true;
    if (panel == 0) {
        cmbHide->setCurrentIndex(0);
        RbnHpUp->SetValue(false);
        cboDay->setCurrentIndex(0);
        txtDate->setText(today());
        cboTrainClass->setCurrentIndex(0);
        optSyubetu[0]->setChecked(true);
        optTokusyoku[0]->setChecked(true);
        // With the switch at 0, txtBukken_Change stops before the name lookup, so clearing the box
        // opens no list. The user's setting is put back right after.
        const int keep = mAutoCompleteBukken;
        mAutoCompleteBukken = 0;
        txtBukken->clear();
        txtFuri->clear();
        mAutoCompleteBukken = keep;
        // The lock stops txtGyosya_Change at its start, so clearing the broker names does not
        // query and open the broker list. It must be released again, or completion would stay off
        // for both kinds of names.
        mBukkenCompletionLock = true;
        for (QLineEdit *e : txtGyosya) {
            e->clear();
            // The tag goes with the name it was set for, so an emptied box must not keep it;
            // BukkenSettings would hand it out otherwise.
            e->setProperty("Tag", QString());
        }
        VsGyosyaList->SetRows(1);
        VsGyosyaList->hide();
        mBukkenCompletionLock = false;
        cmbSyubetu->setCurrentIndex(0);
        cobChuugaku->setCurrentIndex(0);
        cobSyougaku->setCurrentIndex(0);
        rbnJisya[0]->setChecked(true);
        txtKakunin->clear();
        cobTantousha->setEditText(QString());
    } else {
        // The broker panel starts with the first kind alone, for which GyosyaKind gives 1.
        chkSyubetuG[0]->setChecked(true);
        chkSyubetuG[1]->setChecked(false);
        chkSyubetuG[2]->setChecked(false);
    }
    // True for the property panel and for any full reset; resetting the broker panel alone leaves
    // the property lists untouched.
    if ((panel == 0 && !full) || full) {
        FillConditionLists();
        // Has to follow FillConditionLists, which has just replaced the check grids with empty
        // ones.
        FillCheckGrids(int(gCurrentSyubetu));
    }
    mHpUpLock = false;
    // Closes the inputs last, to match the unchecked boxes, since refilling the lists may have
    // changed their state.
    SetConditionInputsEnabled(false, mode, panel);
}

// ---------------------------------------------------------------------------------------------------------------
// Name completion

void cDBDelPanels::LoadAutoCompleteSettings()
{
    // The settings file is the computer's own: a computer named PC1 reads
    // B_system/PC1B_SysEnv.ini. A value of 0 switches the completion while typing off.
    const mDBDelCompletion::Switches s = mDBDelCompletion::LoadAutoCompleteSettings(
        gAppPath + QStringLiteral("B_system/") + gComputerName + QStringLiteral("B_SysEnv.ini"));
    mAutoCompleteBukken = s.bukken;
    mAutoCompleteGyousya = s.gyousya;
}

void cDBDelPanels::appendFurigana(const QString &text)
{
    const QString now = mDBDelCompletion::AppendFurigana(txtFuri->text(), text, txtFuri->maxLength());
    // Unchanged text, for instance when nothing could be added, is not set again, so the cursor
    // stays where the user left it.
    if (now != txtFuri->text()) {
        txtFuri->setText(now);
        txtFuri->setCursorPosition(int(now.size()));
    }
}

void cDBDelPanels::openPropertyNames(bool always)
{
    bool none = false;
    QList<mDBDelCompletion::PropertyName> names;
    // A failed lookup shows its message and leaves the list as it was, open or closed.
    if (!Err::Catch([&] { names = mDBDelCompletion::PropertyNames(txtBukken->text(), &none); },
                    [](const TvError &e) { Prompt::MsgBox(Err::DataText(e), Mb::OKOnly | Mb::Exclamation); }))
        return;
    lvwBukken->clear();
    for (const mDBDelCompletion::PropertyName &n : names)
        lvwBukken->addTopLevelItem(new QTreeWidgetItem(QStringList{n.name, n.reading}));
    // Under the box, as wide as it and a little more; the reading column is never shown.
    const QPoint at = txtBukken->mapTo(m_window, QPoint(0, txtBukken->height()));
    lvwBukken->setGeometry(at.x(), at.y(), txtBukken->width() + 20, 120);
    lvwBukken->setColumnWidth(0, txtBukken->width());
    lvwBukken->setColumnHidden(1, true);
    // none is the lookup's own report that nothing fitted. While typing, the list then disappears;
    // the Down key passes always and gets it shown even so.
    if (none && !always) {
        lvwBukken->hide();
        return;
    }
    lvwBukken->setProperty("Tag", txtBukken->objectName()); // the box the list serves
    lvwBukken->show();
    lvwBukken->raise();
}

void cDBDelPanels::txtBukken_Change()
{
    // pickPropertyName holds the lock while it writes the name, so a picked name neither starts a
    // new lookup nor passes through stripForbidden.
    if (mBukkenCompletionLock)
        return;
    stripForbidden(txtBukken);
    if (mAutoCompleteBukken == 0)
        return;
    openPropertyNames(false);
}

void cDBDelPanels::pickPropertyName()
{
    // An empty list has no current item; picking then empties both the name and the reading.
    QTreeWidgetItem *item = lvwBukken->currentItem();
    mBukkenCompletionLock = true;
    txtBukken->setText(item ? item->text(0) : QString());
    // The reading comes from the list's hidden second column and replaces what was gathered while
    // typing.
    txtFuri->setText(item ? item->text(1) : QString());
    txtBukken->setCursorPosition(int(txtBukken->text().size()));
    txtBukken->setFocus();
    mBukkenCompletionLock = false;
    lvwBukken->hide();
}

void cDBDelPanels::openBrokers(int index)
{
    QLineEdit *box = txtGyosya[std::size_t(index)];
    // The list is placed under the box just when it opens, so it does not move while further
    // typing refills it.
    if (VsGyosyaList->isHidden()) {
        const QPoint at = box->mapTo(VsGyosyaList->parentWidget(), QPoint(0, box->height()));
        VsGyosyaList->move(at);
    }
    // Remembered for PickBrokerFromList, as both broker boxes share this one list.
    mGyosyaInputIndex = index;
    QList<mDBDelCompletion::Broker> brokers;
    // After an error the broker list is still shown, holding just its header, because brokers
    // stays empty; openPropertyNames gives up instead.
    Err::Catch([&] { brokers = mDBDelCompletion::Brokers(box->text(), index); },
               [](const TvError &e) { Prompt::MsgBox(Err::DataText(e), Mb::OKOnly | Mb::Exclamation); });
    // Drops the former hits but keeps the header; the new rows follow in the column order set in
    // buildCompletionLists.
    VsGyosyaList->SetRows(1);
    QList<QList<QVariant>> rows;
    for (const mDBDelCompletion::Broker &b : brokers)
        rows << QList<QVariant>{b.number, b.kind, b.name, b.tel, b.email};
    VsGyosyaList->AddRows(rows);
    VsGyosyaList->show();
    VsGyosyaList->raise();
}

void cDBDelPanels::txtGyosya_Change(int index)
{
    if (mBukkenCompletionLock)
        return;
    // Cleaned before the lookup, so openBrokers reads the stripped text from the box.
    stripForbidden(txtGyosya[std::size_t(index)]);
    // The office's switch keeps the broker list closed, as Bukken does the property list.
    if (mAutoCompleteGyousya == 0)
        return;
    openBrokers(index);
}

void cDBDelPanels::PickBrokerFromList()
{
    // Row 0 is the header. With two brokers Rows() is 3, so rows 1 and 2 give a name, and any
    // other row empties the box.
    const int row = VsGyosyaList->Row();
    QLineEdit *box = txtGyosya[std::size_t(mGyosyaInputIndex)];
    box->setText(row >= 1 && row < VsGyosyaList->Rows()
                     ? VsGyosyaList->TextMatrix(row, VsGyosyaList->ColIndex(QStringLiteral("業者名")))
                     : QString());
    // Has to come after setText: the changed text runs txtGyosya_Change, which can refill the list
    // and show it again.
    VsGyosyaList->hide();
}

bool cDBDelPanels::eventFilter(QObject *watched, QEvent *event)
{
    // Returning true swallows the event before the widget sees it; false lets the widget handle it
    // as usual. The branches below therefore return true just for keys and double clicks they have
    // dealt with.
    const QEvent::Type type = event->type();
    // Sent while a list or box is deleted with the window, when it is half gone.
    if (type == QEvent::Destroy)
        return false;
    if (watched == txtDate && type == QEvent::FocusOut) {
        // Leaving for another control of the window; a message or another window taking the focus is no leaving.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            txtDateValidate();
        return false;
    }
    if (watched == txtBukken) {
        if (type == QEvent::KeyPress) {
            auto *k = static_cast<QKeyEvent *>(event);
            // Down is swallowed even with completion switched off, when it has no effect.
            if (k->key() == Qt::Key_Down) {
                if (mAutoCompleteBukken != 0) {
                    // Opened even without a hit, so that there is a list to move into. The focus
                    // moves before the delayed check of the box's FocusOut runs, which then finds
                    // the list focused and leaves it open.
                    openPropertyNames(true);
                    lvwBukken->setFocus();
                    lvwBukken->setCurrentItem(lvwBukken->topLevelItem(0));
                }
                return true;
            }
            if (k->key() == Qt::Key_Escape) {
                lvwBukken->hide();
                return true;
            }
            // Enter does not travel on to the window, and an apostrophe does not get into the name
            // by key.
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter || k->text() == QStringLiteral("'"))
                return true;
            // Empty for keys such as Shift alone. Keys pressed with Control are left out below, as
            // shortcuts such as paste are no typed reading. The delay lets the box take the
            // character first.
            const QString typed = k->text();
            // Delete carries U+007F on X11: a control character is no reading.
            if (!typed.isEmpty() && typed.at(0).category() != QChar::Other_Control &&
                !(k->modifiers() & Qt::ControlModifier)) {
                // Typed without the input method: the character is its own reading.
                QTimer::singleShot(0, this, [this, typed] { appendFurigana(typed); });
            }
        } else if (type == QEvent::KeyRelease) {
            auto *k = static_cast<QKeyEvent *>(event);
            // Looked at on release, when the box has already carried out the deletion; on the
            // press its last character would still be there. An emptied name takes its reading
            // with it.
            if ((k->key() == Qt::Key_Backspace || k->key() == Qt::Key_Delete) && txtBukken->text().isEmpty())
                txtFuri->clear();
        } else if (type == QEvent::InputMethod) {
            // Input method events also come while text is still being composed; a non-empty commit
            // string marks the finished part. The delay lets the name box take that text before
            // its length is read.
            if (!static_cast<QInputMethodEvent *>(event)->commitString().isEmpty())
                QTimer::singleShot(0, this, [this] {
                    // Reading and name together must stay below 50 characters: 30 and 19 make 49
                    // and the reading is added, 30 and 20 make 50 and it is not.
                    if (txtFuri->text().size() < 50 && txtFuri->text().size() + txtBukken->text().size() < 50)
                        appendFurigana(mWin32Api::GetImeReadingString(txtBukken));
                });
        } else if (type == QEvent::FocusOut) {
            QTimer::singleShot(0, this, [this] {
                // Asked later, once the new focus is settled: the list stays open if the focus
                // went into it and closes for any other widget.
                if (QApplication::focusWidget() != lvwBukken)
                    lvwBukken->hide();
            });
        }
        return false;
    }
    if (watched == lvwBukken) {
        if (type == QEvent::KeyPress) {
            auto *k = static_cast<QKeyEvent *>(event);
            // In an empty list both sides are null and count as equal, so Up leads back to the
            // name box there too.
            const bool first = lvwBukken->currentItem() == lvwBukken->topLevelItem(0);
            if (k->key() == Qt::Key_Escape || (k->key() == Qt::Key_Up && first)) {
                lvwBukken->hide();
                txtBukken->setFocus();
                return true;
            }
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                pickPropertyName();
                return true;
            }
        } else if (type == QEvent::FocusOut) {
            lvwBukken->hide();
        }
        return false;
    }
    for (int i = 0; i < 2; ++i) {
        if (watched != txtGyosya[std::size_t(i)])
            continue;
        if (type == QEvent::KeyPress) {
            auto *k = static_cast<QKeyEvent *>(event);
            // Set on any key press, so a pick from the list goes to the box that was typed in
            // last.
            mGyosyaInputIndex = i;
            if (k->key() == Qt::Key_Down) {
                stripForbidden(txtGyosya[std::size_t(i)]);
                // Down asks for the list directly and does not depend on mAutoCompleteGyousya,
                // which governs the opening while typing.
                openBrokers(i);
                VsGyosyaList->setFocus();
                return true;
            }
            if (k->key() == Qt::Key_Escape || k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                VsGyosyaList->hide();
                return true;
            }
            if (k->text() == QStringLiteral("'"))
                return true;
        } else if (type == QEvent::FocusOut) {
            QTimer::singleShot(0, this, [this] {
                // The same delayed question as for the property name: the list survives only if it
                // took the focus itself.
                if (QApplication::focusWidget() != VsGyosyaList)
                    VsGyosyaList->hide();
            });
        }
        return false;
    }
    // Kept from the start: while the list is deleted its events still come here after its headers are gone.
    if (std::find(m_brokerListParts.begin(), m_brokerListParts.end(), watched) != m_brokerListParts.end()) {
        if (type == QEvent::MouseButtonDblClick && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
            PickBrokerFromList();
            return true;
        }
        return false;
    }
    if (watched == VsGyosyaList) {
        if (type == QEvent::KeyPress) {
            auto *k = static_cast<QKeyEvent *>(event);
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                PickBrokerFromList();
                return true;
            }
        } else if (type == QEvent::FocusOut) {
            VsGyosyaList->hide();
        }
        return false;
    }
    return QObject::eventFilter(watched, event);
}

// Takes a snapshot of the property panel. Values are read whether or not their row is switched on,
// so the receiver has to look at box[] to know which of them count. FillConditionLists must have
// run before, since both check grids are used without a test.
mDBDelBulk::BukkenEdit cDBDelPanels::BukkenSettings() const
{
    mDBDelBulk::BukkenEdit s;
    // The unused places 6 and 7 hold null and are reported as false.
    for (std::size_t i = 0; i < m_box.size(); ++i)
        s.box[i] = m_box[i] && m_box[i]->isChecked();
    s.hideIndex = cmbHide->currentIndex();
    s.hideText = cmbHide->currentText();
    s.hpUp = RbnHpUp->Value();
    s.hpCaption = RbnHpUp->text();
    s.dayText = cboDay->currentText();
    s.date = txtDate->text();
    // Leaves index and caption at their former values if none of the three buttons is checked.
    const auto chosen = [](const std::array<QRadioButton *, 3> &opts, int &index, QString &caption) {
        for (int i = 0; i < 3; ++i)
            if (opts[std::size_t(i)]->isChecked()) {
                index = i;
                caption = opts[std::size_t(i)]->text();
                return;
            }
    };
    // A grid without items, as for a kind that has no list, yields the empty code instead of
    // asking the grid for one.
    if (m_tokusen->CheckItems() && m_tokusen->CheckItems()->Count() > 0) {
        s.tokusenCode = m_tokusen->CheckCode();
        s.tokusenNames = m_tokusen->CheckNameString(QStringLiteral("、"));
        s.tokusenItems = m_tokusen->CheckItems()->Count();
    } else {
        s.tokusenCode = mDBDelBulk::EmptyCode();
    }
    chosen(optSyubetu, s.tokusenOpt, s.tokusenOptCaption);
    if (m_tokusyoku->CheckItems() && m_tokusyoku->CheckItems()->Count() > 0) {
        s.tokusyokuCode = m_tokusyoku->CheckCode();
        s.tokusyokuNames = m_tokusyoku->CheckNameString(QStringLiteral("、"));
    } else {
        s.tokusyokuCode = mDBDelBulk::EmptyCode();
    }
    chosen(optTokusyoku, s.tokusyokuOpt, s.tokusyokuOptCaption);
    s.trainClassIndex = cboTrainClass->currentIndex();
    s.trainClassText = cboTrainClass->currentText();
    // Each entry carries its place in the railway table, which names left out of the list do not shift; a text
    // typed into the box that is no list entry has no place.
    const auto position = [](const QComboBox *box) {
        const int at = box->currentIndex();
        // The current index alone is not enough, since it can outlive an edit of the text. With
        // index 2 selected and the text altered to one that is not in the list, findText gives -1,
        // which differs from 2, and the position becomes -1.
        return at >= 0 && box->findText(box->currentText()) == at ? box->itemData(at).toInt() : -1;
    };
    s.trainPosition = position(cobTrain);
    s.trainText = cobTrain->currentText();
    s.stationPosition = position(cobStation);
    s.stationText = cobStation->currentText();
    s.bukken = txtBukken->text();
    s.furi = txtFuri->text();
    for (std::size_t i = 0; i < 2; ++i) {
        s.gyosya[i] = txtGyosya[i]->text();
        // An unset tag reads as an empty string.
        s.gyosyaTag[i] = txtGyosya[i]->property("Tag").toString();
    }
    s.syougaku = cobSyougaku->currentText();
    s.chuugaku = cobChuugaku->currentText();
    s.kindIndex = cmbSyubetu->currentIndex();
    s.kindText = cmbSyubetu->currentText();
    s.jisya = rbnJisya[0]->isChecked();
    // Whatever is not はい counts as いいえ, so a pair with neither button checked gives false and the
    // second caption.
    s.jisyaCaption = s.jisya ? rbnJisya[0]->text() : rbnJisya[1]->text();
    s.kakunin = txtKakunin->text();
    s.tantousha = cobTantousha->currentText();
    s.portalUp = rbnPortalUp->Value();
    s.portalCaption = rbnPortalUp->text();
    return s;
}

// Stores a tag beside each broker name for BukkenSettings to return as gyosyaTag. txtGyosya_Change
// does not alter it, so it outlasts an edit of the name until it is set anew or ResetConditions
// clears it.
void cDBDelPanels::SetGyosyaTags(const std::array<QString, 2> &tags)
{
    for (std::size_t i = 0; i < 2; ++i)
        txtGyosya[i]->setProperty("Tag", tags[i]);
}

qint32 cDBDelPanels::GyosyaKind() const
{
    // Each checked kind adds its own bit, 1, 2 or 4: the first and third together give 5, and no
    // check gives 0. The panel's setup box is not consulted.
    qint32 kind = 0;
    for (int i = 0; i < 3; ++i)
        if (chkSyubetuG[std::size_t(i)]->isChecked())
            kind += 1 << i;
    return kind;
}

QStringList cDBDelPanels::GyosyaKindCaptions() const
{
    // The captions come in the same order as the bits of GyosyaKind, so a kind of 5 goes with 元付業者
    // and オーナー; the list is empty when the kind is 0.
    QStringList out;
    for (QCheckBox *c : chkSyubetuG)
        if (c->isChecked())
            out << c->text();
    return out;
}
