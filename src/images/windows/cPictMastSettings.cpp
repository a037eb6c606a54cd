/*
 * Builds a tab widget of five panels whose controls edit the image settings of an ini file,
 * between LoadImageSettings and SaveImageSettings. Most values live in the controls and are
 * gathered by collect at the save. The JPEG values differ: three sets sit in m_sets, one panel
 * shows the set of the pressed category, and edits are copied back into that set as they are made.
 * LoadImageSettings has to come first; until it has run there are no sets and a save writes
 * nothing. Button ids double as setting values, so their order matters.
 */
#include "images/windows/cPictMastSettings.h"

#include "core/Cp932.h"
#include "core/IniFile.h"
#include "core/VbCompat.h"
#include "images/processing/mImageSettings.h"
#include "ui/cSpinBox.h"
#include "ui/cUpDown.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSlider>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// Names of the panels, in the order in which the constructor adds them. ShowTab finds a panel by
// these names, so a panel added or moved needs the same change here.
const QString kTabs[] = {QStringLiteral("saveoption"), QStringLiteral("resize"), QStringLiteral("autoresize"),
                         QStringLiteral("secret"), QStringLiteral("autosecret")};
// The setting holds the position in this list, not the text, so an entry put in the middle would
// change what stored values mean. The limit of 6 in LoadImageSettings goes with these seven
// entries.
const char16_t *const kFixedSizes[] = {u"320 × 240",  u"640 × 480",   u"800 × 600",  u"1024 × 768",
                                       u"1152 × 864", u"1280 × 1024", u"1600 × 1200"};
const QColor kPressed(255, 255, 192);

// Slots by kind with their captions, in the panels' order.
struct SlotGroup
{
    QString caption;
    QList<int> numbers;
};
// Slots 3 and 10 belong to no group, so no box is made for them. The order of the numbers is also
// the order of the boxes and of the Tab key.
QList<SlotGroup> slotGroups()
{
    QList<int> photos{4, 5, 6, 7, 8};
    for (int s = 13; s <= 28; ++s)
        photos << s;
    return {{QStringLiteral("間取"), {1, 2, 11, 12}},
            {QStringLiteral("写真"), photos},
            {QStringLiteral("原紙"), {0}},
            {QStringLiteral("地図"), {9}}};
}
// The captions count on across the gaps in the slot numbers: slots 1, 2, 11 and 12 become 間取1 to
// 間取4, slots 4 to 8 become 写真1 to 写真5, and 13 to 27 go on as 写真6 to 写真20. Slot 28 stands for the
// rest.
QString slotCaption(int slot)
{
    switch (slot) {
    case 0:
        return QStringLiteral("原紙");
    case 9:
        return QStringLiteral("地図");
    case 1:
    case 2:
        return QStringLiteral("間取") + QString::number(slot);
    case 11:
    case 12:
        return QStringLiteral("間取") + QString::number(slot - 8);
    case 28:
        return QStringLiteral("写真21以降");
    default:
        return QStringLiteral("写真") + QString::number(slot <= 8 ? slot - 3 : slot - 7);
    }
}

// Makes one radio button for each caption, with the caption's position as its id and at the end of
// its object name. The id is what the settings store, so reordering the captions would change the
// meaning of stored values. The layout and the tab order list may each be null.
QButtonGroup *group(QWidget *parent, const QString &name, const QStringList &captions, QBoxLayout *into,
                    QList<QWidget *> *order)
{
    auto *g = new QButtonGroup(parent);
    for (int i = 0; i < captions.size(); ++i) {
        auto *b = new QRadioButton(captions[i], parent);
        b->setObjectName(name + QString::number(i));
        g->addButton(b, i);
        if (into)
            into->addWidget(b);
        if (order)
            *order << b;
    }
    return g;
}
// An id without a button changes nothing. setChecked does not send idClicked, so callers must
// enable or disable the dependent controls themselves.
void check(QButtonGroup *g, int id)
{
    if (QAbstractButton *b = g->button(id))
        b->setChecked(true);
}
} // namespace

cPictMastSettings::cPictMastSettings(QWidget *parent) : QTabWidget(parent)
{
    setObjectName(QStringLiteral("SSActiveTabs1"));
    // The tab row comes first on Tab's round through the panels, as it stands above them.
    m_tabOrder << tabBar();
    // Each builder appends its controls to m_tabOrder, so these calls fix the Tab order as well as
    // the order of the panels.
    addTab(buildSaveOption(), QStringLiteral("保存設定"));
    addTab(buildResize(), QStringLiteral("リサイズ"));
    addTab(buildSlots(0, QStringLiteral("新しい画像を開く時に自動リサイズします")), QStringLiteral("自動リサイズ"));
    addTab(buildSecret(), QStringLiteral("電子透かし"));
    addTab(buildSlots(100, QStringLiteral("新しい画像を開く時に電子透かしを付けます")), QStringLiteral("自動透かし"));
    for (int i = 0; i < count(); ++i)
        widget(i)->setObjectName(kTabs[i]);
    setFixedWidth(360);
}

cPictMastSettings::~cPictMastSettings() = default;

// Each panel gets its own button, and they share one object name. A click only sends
// CloseRequested; the closing itself is left to the receiver.
QPushButton *cPictMastSettings::closeButton(QWidget *parent)
{
    auto *b = new QPushButton(QStringLiteral("閉じる"), parent);
    b->setObjectName(QStringLiteral("pbToolsClose"));
    connect(b, &QPushButton::clicked, this, &cPictMastSettings::CloseRequested);
    return b;
}

// Hands back three things: the spin box object, the text box for its name and the Tab order, and
// the row widget, which the caller must put into a layout. The spin box object and its timers
// belong to this widget, the text box and arrows to the row. Range and format follow in
// LoadImageSettings.
cSpinBox *cPictMastSettings::makeSpin(QWidget *parent, QLineEdit *&box, QWidget *&row)
{
    row = new QWidget(parent);
    auto *h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(0);
    box = new QLineEdit(row);
    box->setAlignment(Qt::AlignRight);
    box->setFixedWidth(70);
    auto *up = new cUpDown(row);
    h->addWidget(box);
    h->addWidget(up);
    h->addStretch();
    auto *spin = new cSpinBox(this);
    spin->SetSourceTextBox(box);
    spin->SetSourceUpDown(up);
    spin->SetSourceTimer1(new QTimer(this));
    spin->SetSourceTimer2(new QTimer(this));
    spin->SetInterval1(200);
    spin->SetInterval2(20);
    spin->SetEnabled(true);
    return spin;
}

QWidget *cPictMastSettings::buildSaveOption()
{
    auto *page = new QWidget;
    auto *v = new QVBoxLayout(page);
    auto *bar = new QHBoxLayout;
    const QString tips[] = {{}, QStringLiteral("間取画像の保存設定です"), QStringLiteral("写真画像の保存設定です")};
    // The index is the category number itself, 1 or 2, as PressCategory and JpegParamsFor take it;
    // entry 0 gets no button.
    for (int k = 1; k <= 2; ++k) {
        m_category[k] = new QPushButton(k == 1 ? QStringLiteral("間取") : QStringLiteral("写真"), page);
        m_category[k]->setObjectName(QStringLiteral("rbtnSaveCategory%1").arg(k));
        m_category[k]->setCheckable(true);
        m_category[k]->setAutoFillBackground(true);
        m_category[k]->setToolTip(tips[k]);
        connect(m_category[k], &QPushButton::clicked, this, [this, k] { PressCategory(k); });
        bar->addWidget(m_category[k]);
    }
    v->addLayout(bar);
    m_description = new QLabel(page);
    m_description->setObjectName(QStringLiteral("labSaveDescription"));
    v->addWidget(m_description);

    auto *pri = new QVBoxLayout;
    m_savePriority = new QButtonGroup(page);
    auto *q = new QRadioButton(QStringLiteral("画質を優先"), page);
    q->setObjectName(QStringLiteral("optSavePriority0"));
    m_savePriority->addButton(q, 0);
    pri->addWidget(q);
    m_qualityFrame = new QGroupBox(page);
    m_qualityFrame->setObjectName(QStringLiteral("frJpegQuantum"));
    auto *qf = new QGridLayout(m_qualityFrame);
    m_quality = new QSlider(Qt::Horizontal, m_qualityFrame);
    m_quality->setObjectName(QStringLiteral("slidJpegQuantum"));
    m_quality->setRange(1, 100);
    m_quality->setTickInterval(10);
    m_quality->setTickPosition(QSlider::TicksBelow);
    m_qualityLabel = new QLabel(m_qualityFrame);
    m_qualityLabel->setObjectName(QStringLiteral("labJpegQuantum"));
    qf->addWidget(new QLabel(QStringLiteral("低品質\nサイズ小"), m_qualityFrame), 0, 0);
    qf->addWidget(m_quality, 0, 1);
    qf->addWidget(new QLabel(QStringLiteral("高品質\nサイズ大"), m_qualityFrame), 0, 2);
    qf->addWidget(m_qualityLabel, 1, 1, Qt::AlignHCenter);
    pri->addWidget(m_qualityFrame);
    auto *s = new QRadioButton(QStringLiteral("ファイルサイズを優先"), page);
    s->setObjectName(QStringLiteral("optSavePriority1"));
    m_savePriority->addButton(s, 1);
    pri->addWidget(s);
    auto *sizeRow = new QHBoxLayout;
    m_fileSize = new QLineEdit(page);
    m_fileSize->setObjectName(QStringLiteral("txtJpegFileSize"));
    m_fileSize->setAlignment(Qt::AlignRight);
    m_fileSize->setMaxLength(6);
    m_fileSize->setFixedWidth(70);
    m_fileSize->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,6}")), this));
    m_fileSize->setAttribute(Qt::WA_InputMethodEnabled, false);
    sizeRow->addWidget(m_fileSize);
    sizeRow->addWidget(new QLabel(QStringLiteral("KB（画質は自動調整）"), page));
    sizeRow->addStretch();
    pri->addLayout(sizeRow);
    v->addLayout(pri);
    m_progressive = new QCheckBox(QStringLiteral("プログレッシブJPEGとして保存"), page);
    m_progressive->setObjectName(QStringLiteral("chkJpegProgressive"));
    v->addWidget(m_progressive);
    auto *subFrame = new QGroupBox(QStringLiteral("YCrCb サブサンプリング"), page);
    auto *subRow = new QHBoxLayout(subFrame);
    QList<QWidget *> subOrder;
    m_subsamp =
        group(subFrame, QStringLiteral("optJpegSubsamp"),
              {QStringLiteral("4：1：1"), QStringLiteral("4：2：2"), QStringLiteral("4：4：4")}, subRow, &subOrder);
    v->addWidget(subFrame);
    v->addStretch();
    QPushButton *close = closeButton(page);
    v->addWidget(close, 0, Qt::AlignRight);
    // The category ribbons above the fields and the close button below them are worked by the keys too.
    m_tabOrder << m_category[1] << m_category[2] << q << m_quality << s << m_fileSize << m_progressive << subOrder
               << close;

    // Connected last, when the whole panel exists: jpegPanelChanged reads all of its controls,
    // whichever one called it. The setRange above has already moved the slider from 0 to 1, and
    // that change should reach no handler.
    connect(m_savePriority, &QButtonGroup::idClicked, this, [this](int i) {
        applyPriority(i);
        jpegPanelChanged();
    });
    // Unlike idClicked and clicked, valueChanged also comes when the program moves the slider;
    // m_fillingJpegPanel makes jpegPanelChanged return at once then.
    connect(m_quality, &QSlider::valueChanged, this, [this](int value) {
        m_qualityLabel->setText(QString::number(value));
        jpegPanelChanged();
    });
    // An emptied box turns into 1 at once. The setText calls this handler again, but with text, so
    // it ends there.
    connect(m_fileSize, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (text.isEmpty())
            m_fileSize->setText(QStringLiteral("1"));
    });
    // Called when the entry is finished, not at each key, so typing alone does not store a
    // half-written number.
    connect(m_fileSize, &QLineEdit::editingFinished, this, &cPictMastSettings::jpegPanelChanged);
    connect(m_progressive, &QCheckBox::clicked, this, &cPictMastSettings::jpegPanelChanged);
    connect(m_subsamp, &QButtonGroup::idClicked, this, [this] { jpegPanelChanged(); });
    return page;
}

// Spin boxes 0 and 1 are width and height, 2 is the ratio; applyResize, LoadImageSettings and
// collect use the same numbers.
QWidget *cPictMastSettings::buildResize()
{
    auto *page = new QWidget;
    auto *v = new QVBoxLayout(page);
    QList<QWidget *> aspectOrder;
    m_aspect = new QButtonGroup(page);
    auto *fit = new QRadioButton(QStringLiteral("次のサイズに画像を収める"), page);
    auto *stretch = new QRadioButton(QStringLiteral("次のサイズに画像を合わせる（変形）"), page);
    m_aspect->addButton(fit, 0);
    m_aspect->addButton(stretch, 1);
    fit->setObjectName(QStringLiteral("optAspectResize0"));
    stretch->setObjectName(QStringLiteral("optAspectResize1"));
    m_notResize = new QCheckBox(QStringLiteral("指定サイズ以下の画像はリサイズを行わない"), page);
    m_notResize->setObjectName(QStringLiteral("chkNotResize"));
    v->addWidget(fit);
    v->addWidget(m_notResize);
    v->addWidget(stretch);

    m_selectResize = new QButtonGroup(page);
    auto *fixed = new QRadioButton(QStringLiteral("定型サイズ"), page);
    auto *spec = new QRadioButton(QStringLiteral("指定サイズ"), page);
    auto *ratio = new QRadioButton(QStringLiteral("倍率"), page);
    // These ids are the values of SelectResize and the index that applyResize receives.
    m_selectResize->addButton(fixed, 0);
    m_selectResize->addButton(spec, 1);
    m_selectResize->addButton(ratio, 2);
    for (QAbstractButton *b : m_selectResize->buttons())
        b->setObjectName(QStringLiteral("optSelectResize%1").arg(m_selectResize->id(b)));
    m_fixedSize = new QComboBox(page);
    m_fixedSize->setObjectName(QStringLiteral("cobFixedSize"));
    auto *grid = new QGridLayout;
    grid->addWidget(fixed, 0, 0, 1, 2);
    grid->addWidget(m_fixedSize, 1, 1);
    grid->addWidget(spec, 2, 0, 1, 2);
    QWidget *rows[6] = {};
    m_spin[0] = makeSpin(page, m_spinBox[0], rows[0]);
    m_spin[1] = makeSpin(page, m_spinBox[1], rows[1]);
    grid->addWidget(new QLabel(QStringLiteral("横幅"), page), 3, 0, Qt::AlignRight);
    grid->addWidget(rows[0], 3, 1);
    grid->addWidget(new QLabel(QStringLiteral("縦幅"), page), 4, 0, Qt::AlignRight);
    grid->addWidget(rows[1], 4, 1);
    grid->addWidget(ratio, 5, 0, 1, 2);
    m_spin[2] = makeSpin(page, m_spinBox[2], rows[2]);
    grid->addWidget(rows[2], 6, 1);
    v->addLayout(grid);
    m_autoResize = new QCheckBox(QStringLiteral("新しい画像を開くときは自動的にリサイズする"), page);
    m_autoResize->setObjectName(QStringLiteral("chkAutoResize"));
    v->addWidget(m_autoResize);
    v->addStretch();
    QPushButton *close = closeButton(page);
    v->addWidget(close, 0, Qt::AlignRight);
    m_spinBox[0]->setObjectName(QStringLiteral("txtSpecWidth"));
    m_spinBox[1]->setObjectName(QStringLiteral("txtSpecHeight"));
    m_spinBox[2]->setObjectName(QStringLiteral("txtRatioSize"));
    m_tabOrder << fit << m_notResize << stretch << fixed << m_fixedSize << spec << m_spinBox[0] << m_spinBox[1] << ratio
               << m_spinBox[2] << m_autoResize << close;
    connect(m_selectResize, &QButtonGroup::idClicked, this, &cPictMastSettings::applyResize);
    return page;
}

// Makes one check box for each slot, keyed base + slot: with base 100, slot 9 becomes key 109.
// LoadImageSettings and collect take the key apart again with % 100 and >= 100, which works as
// long as slot numbers stay below 100.
QWidget *cPictMastSettings::buildSlots(int base, const QString &caption)
{
    auto *page = new QWidget;
    auto *v = new QVBoxLayout(page);
    v->addWidget(new QLabel(caption, page));
    for (const SlotGroup &g : slotGroups()) {
        auto *frame = new QGroupBox(g.caption, page);
        auto *grid = new QGridLayout(frame);
        int i = 0;
        for (int slot : g.numbers) {
            auto *box = new QCheckBox(slotCaption(slot), frame);
            box->setObjectName(QStringLiteral("chkGazou%1").arg(base + slot));
            m_slotBoxes.insert(base + slot, box);
            grid->addWidget(box, i / 4, i % 4);
            m_tabOrder << box;
            ++i;
        }
        v->addWidget(frame);
    }
    v->addStretch();
    QPushButton *close = closeButton(page);
    v->addWidget(close, 0, Qt::AlignRight);
    m_tabOrder << close;
    return page;
}

QWidget *cPictMastSettings::buildSecret()
{
    auto *page = new QWidget;
    auto *v = new QVBoxLayout(page);
    v->addWidget(new QLabel(QStringLiteral("透かし文字"), page));
    m_secretString = new QLineEdit(page);
    m_secretString->setObjectName(QStringLiteral("txtSecretString"));
    // 120 bytes of the settings file's code page: 60 full-width or 120 half-width characters.
    connect(m_secretString, &QLineEdit::textEdited, this, [this](const QString &text) {
        // textEdited answers only to the user's editing, so the setText here does not call the
        // handler again.
        if (Cp932::ByteLength(text) > 120)
            m_secretString->setText(Cp932::LeftBytes(text, 120));
    });
    v->addWidget(m_secretString);
    auto *grid = new QGridLayout;
    QWidget *rows[6] = {};
    m_spin[3] = makeSpin(page, m_spinBox[3], rows[3]);
    m_spinBox[3]->setObjectName(QStringLiteral("txtSecretOpacity"));
    grid->addWidget(new QLabel(QStringLiteral("不透明度"), page), 0, 0);
    grid->addWidget(rows[3], 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("（100で不透明）"), page), 0, 2);
    v->addLayout(grid);
    auto *borderFrame = new QGroupBox(QStringLiteral("明るさ"), page);
    auto *bh = new QHBoxLayout(borderFrame);
    QList<QWidget *> borderOrder, alignOrder, posOrder;
    m_border = group(borderFrame, QStringLiteral("optSecretBorder"), {QStringLiteral("暗い"), QStringLiteral("明るい")},
                     bh, &borderOrder);
    v->addWidget(borderFrame);
    auto *alignFrame = new QGroupBox(QStringLiteral("配置"), page);
    auto *av = new QVBoxLayout(alignFrame);
    auto *ah = new QHBoxLayout;
    m_align = group(alignFrame, QStringLiteral("optSecretAlign"),
                    {QStringLiteral("画像中央"), QStringLiteral("固定配置")}, ah, &alignOrder);
    av->addLayout(ah);
    auto *pos = new QGridLayout;
    m_alignPos = new QButtonGroup(alignFrame);
    // The nine positions run row by row, so id 5 is the right button of the middle row.
    for (int i = 0; i < 9; ++i) {
        auto *b = new QRadioButton(alignFrame);
        b->setObjectName(QStringLiteral("optSecretAlignPos%1").arg(i));
        m_alignPos->addButton(b, i);
        pos->addWidget(b, i / 3, i % 3);
        posOrder << b;
    }
    av->addLayout(pos);
    auto *boxGrid = new QGridLayout;
    m_spin[4] = makeSpin(alignFrame, m_spinBox[4], rows[4]);
    m_spin[5] = makeSpin(alignFrame, m_spinBox[5], rows[5]);
    boxGrid->addWidget(new QLabel(QStringLiteral("横幅"), alignFrame), 0, 0);
    boxGrid->addWidget(rows[4], 0, 1);
    boxGrid->addWidget(new QLabel(QStringLiteral("縦幅"), alignFrame), 1, 0);
    boxGrid->addWidget(rows[5], 1, 1);
    av->addLayout(boxGrid);
    v->addWidget(alignFrame);
    m_fontButton = new QPushButton(QStringLiteral("フォント"), page);
    m_fontButton->setObjectName(QStringLiteral("pbSecretFont"));
    connect(m_fontButton, &QPushButton::clicked, this, &cPictMastSettings::pbSecretFont_Click);
    v->addWidget(m_fontButton, 0, Qt::AlignLeft);
    m_autoSecret = new QCheckBox(QStringLiteral("新しい画像を開くときは電子透かしを自動的に付ける"), page);
    m_autoSecret->setObjectName(QStringLiteral("chkAutoSecret"));
    v->addWidget(m_autoSecret);
    v->addStretch();
    QPushButton *close = closeButton(page);
    v->addWidget(close, 0, Qt::AlignRight);
    m_tabOrder << m_secretString << m_spinBox[3] << borderOrder << alignOrder << posOrder << m_spinBox[4]
               << m_spinBox[5] << m_fontButton << m_autoSecret << close;
    connect(m_align, &QButtonGroup::idClicked, this, [this] { applySecretAlign(); });
    return page;
}

// ---------------------------------------------------------------------------------------------------------------

void cPictMastSettings::ShowTab(const QString &key)
{
    // A key that matches no panel leaves the current one showing.
    for (int i = 0; i < count(); ++i)
        if (widget(i)->objectName() == key)
            setCurrentIndex(i);
}

// The order counts: the size list is filled before its index is set, and each spin box gets its
// range before its value. The JPEG panel is not filled here; that happens when a category is
// pressed.
void cPictMastSettings::LoadImageSettings(const QString &ini)
{
    // Cleared first, so loading again does not add the sizes twice.
    m_fixedSize->clear();
    for (const char16_t *t : kFixedSizes)
        m_fixedSize->addItem(QString::fromUtf16(t));
    // One row for each spin box in the order of m_spin: resize width, height and ratio, then
    // watermark opacity, box width and box height.
    const struct
    {
        double min, max, step;
        const char *format;
    } ranges[] = {{0, 4096, 1, "0"}, {0, 4096, 1, "0"}, {0.1, 5.0, 0.1, "0.0"},
                  {0, 100, 5, "0"},  {0, 4096, 1, "0"}, {0, 4096, 1, "0"}};
    for (int i = 0; i < 6; ++i) {
        m_spin[i]->SetIncrement(ranges[i].step);
        m_spin[i]->SetFormatNumeric(QString::fromLatin1(ranges[i].format));
        m_spin[i]->SetMin(ranges[i].min);
        m_spin[i]->SetMax(ranges[i].max);
    }
    // The sets; their JpegParamsApplied flags are written with their keys at the save, not here.
    m_sets.clear();
    for (const QString &key : {QStringLiteral("MASTER"), QStringLiteral("PARAMS1"), QStringLiteral("PARAMS2")})
        m_sets.insert(key, mImageSettings::ReadParams(ini, key));
    m_haveSets = true;

    cImageCtl::Settings s;
    mImageSettings::ReadSettings(ini, s);
    // A stored value no control offers shows the key's default.
    const auto pick = [](int v, int last, int def) { return v >= 0 && v <= last ? v : def; };
    // A stored 7 would show choice 0 here, but choice 1 for SelectResize below.
    check(m_aspect, pick(s.AspectResize, 1, 0));
    m_notResize->setChecked(s.NotResize != 0);
    check(m_selectResize, pick(s.SelectResize, 2, 1));
    // check sends no click, so the fields of the chosen size kind are enabled by hand.
    applyResize(m_selectResize->checkedId());
    m_fixedSize->setCurrentIndex(pick(s.FixedSize, 6, 0));
    m_spin[0]->SetValue(s.SpecWidth);
    m_spin[1]->SetValue(s.SpecHeight);
    m_spin[2]->SetValue(s.RatioSize);
    // No control here shows this value; it is kept so that collect can write back what was read.
    m_sourceResize = s.SourceResize != 0;
    m_font = cFontChoice{s.FontName, double(s.FontSize), s.FontBold, s.FontItalic, s.FontUnderline, s.FontStrikeOut};
    m_secretString->setText(s.SecretString);
    m_spin[3]->SetValue(s.SecretOpacity);
    check(m_border, pick(s.SecretBorder, 1, 0));
    check(m_align, pick(s.SecretAlign, 1, 0));
    check(m_alignPos, pick(s.SecretAlignPos, 8, 0));
    m_spin[4]->SetValue(s.SecretAlignWidth);
    m_spin[5]->SetValue(s.SecretAlignHeight);
    applySecretAlign();
    for (auto it = m_slotBoxes.cbegin(); it != m_slotBoxes.cend(); ++it) {
        const int slot = it.key() % 100;
        it.value()->setChecked((it.key() >= 100 ? s.SecretSet[slot] : s.ResizeSet[slot]) != 0);
    }
}

// Reads the controls back into s, the reverse of the filling in LoadImageSettings. Disabled
// controls are read too, so the values of a choice not in use survive a save. checkedId and
// currentIndex are -1 when nothing is chosen, hence the lower limits.
void cPictMastSettings::collect(cImageCtl::Settings &s) const
{
    s.AspectResize = qMax(0, m_aspect->checkedId());
    s.NotResize = m_notResize->isChecked() ? 1 : 0;
    s.SelectResize = m_selectResize->checkedId() < 0 ? 1 : m_selectResize->checkedId();
    s.FixedSize = qMax(0, m_fixedSize->currentIndex());
    s.SpecWidth = qint32(m_spin[0]->Value());
    s.SpecHeight = qint32(m_spin[1]->Value());
    s.RatioSize = m_spin[2]->Value();
    s.SourceResize = m_sourceResize ? 1 : 0;
    s.FontName = m_font.Name;
    s.FontSize = qint32(m_font.Size);
    s.FontBold = m_font.Bold;
    s.FontItalic = m_font.Italic;
    s.FontUnderline = m_font.Underline;
    s.FontStrikeOut = m_font.StrikeOut;
    s.SecretString = m_secretString->text();
    s.SecretOpacity = qint32(m_spin[3]->Value());
    s.SecretBorder = m_border->checkedId() == 0 ? 0 : 1;
    s.SecretAlign = m_align->checkedId() == 0 ? 0 : 1;
    s.SecretAlignPos = qMax(0, m_alignPos->checkedId());
    s.SecretAlignWidth = qint32(m_spin[4]->Value());
    s.SecretAlignHeight = qint32(m_spin[5]->Value());
    for (auto it = m_slotBoxes.cbegin(); it != m_slotBoxes.cend(); ++it) {
        const int slot = it.key() % 100;
        (it.key() >= 100 ? s.SecretSet : s.ResizeSet)[slot] = it.value()->isChecked() ? 1 : 0;
    }
}

// True also comes back when nothing was loaded, so it does not by itself mean that the file was
// written.
bool cPictMastSettings::SaveImageSettings(const QString &ini)
{
    cImageCtl::Settings s;
    if (!m_haveSets) {
        // Nothing loaded yet: the panels' keys only would be wrong to write; keep the file as it is.
        return true;
    }
    collect(s);
    // Works on a copy, so the 75 and 100 put in for zero values go to the file but not into
    // m_sets.
    auto fixed = [](cJpegParams p) {
        if (p.JpegQuantum == 0)
            p.JpegQuantum = 75;
        if (p.JpegFileSize == 0)
            p.JpegFileSize = 100;
        return p;
    };
    return mImageSettings::WriteWindowSettings(ini, fixed(m_sets.value(QStringLiteral("MASTER"))),
                                               fixed(m_sets.value(QStringLiteral("PARAMS1"))),
                                               fixed(m_sets.value(QStringLiteral("PARAMS2"))), s);
}

QString cPictMastSettings::WatermarkText() const
{
    return m_secretString->text();
}

QString cPictMastSettings::SaveDescription() const
{
    return m_description->text();
}

// ---------------------------------------------------------------------------------------------------------------
// The JPEG sets

cJpegParams *cPictMastSettings::JpegParamsFor(int category)
{
    // Before a load there are no sets, and callers have to expect the null.
    if (!m_haveSets)
        return nullptr;
    // -1 asks the CurrentKind callback, or takes 0 when none is set. Numbers other than 1 and 2
    // then lead to MASTER.
    if (category == -1)
        category = CurrentKind ? CurrentKind() : 0;
    const QString key = category == 1   ? QStringLiteral("PARAMS1")
                        : category == 2 ? QStringLiteral("PARAMS2")
                                        : QStringLiteral("MASTER");
    auto it = m_sets.find(key);
    // The pointer leads into m_sets itself, so writing through it changes the set. It must not be
    // kept across a load, which clears m_sets.
    return it == m_sets.end() ? nullptr : &it.value();
}

// While no category is pressed m_pressed is 0 and this gives -1, which JpegParamsFor resolves
// through CurrentKind.
int cPictMastSettings::SelectedSaveCategory() const
{
    return m_pressed == 1 || m_pressed == 2 ? m_pressed : -1;
}

// The release has to come before the press: it saves the panel into the old category's set, and
// the press then overwrites the controls. Going from 1 to 2 the other way round would store the
// values of PARAMS2 in PARAMS1. Pressing the same category again only shows its set anew.
void cPictMastSettings::PressCategory(int kind)
{
    if (kind != 1 && kind != 2)
        return;
    if (m_pressed != 0 && m_pressed != kind)
        categoryReleased(m_pressed);
    categoryPressed(kind);
}

void cPictMastSettings::categoryReleased(int kind)
{
    m_category[kind]->setChecked(false);
    // An empty palette takes the pressed colour off, and the button inherits its colours again.
    m_category[kind]->setPalette(QPalette());
    storeJpegPanel(kind);
    m_pressed = 0;
}

void cPictMastSettings::categoryPressed(int kind)
{
    m_pressed = kind;
    // A click on a checkable button toggles it, so a second click on the pressed one would leave
    // it unchecked; this sets it back.
    m_category[kind]->setChecked(true);
    QPalette p = m_category[kind]->palette();
    p.setColor(QPalette::Button, kPressed);
    m_category[kind]->setPalette(p);
    m_description->setText(QStringLiteral("※") + (kind == 1 ? QStringLiteral("間取") : QStringLiteral("写真")) +
                           QStringLiteral("画像の保存で使用する設定です"));
    showJpegParams(kind);
}

void cPictMastSettings::showJpegParams(int category)
{
    // Moving the slider sends valueChanged at once, while the size box and the sampling choice
    // still show the previous set. Without the flag jpegPanelChanged would store those old values
    // into the very set being read through p.
    m_fillingJpegPanel = true;
    if (const cJpegParams *p = JpegParamsFor(category)) {
        // A priority outside 0 and 1 is shown as 1, as a sampling outside 0 to 2 is shown as 2
        // below.
        check(m_savePriority, p->SavePriority >= 0 && p->SavePriority <= 1 ? p->SavePriority : 1);
        applyPriority(m_savePriority->checkedId());
        m_quality->setValue(p->JpegQuantum);
        // Set by hand, as the slider sends nothing when its value stays the same. The slider's own
        // value is taken, so a stored 0 reads 1, the low end of its range.
        m_qualityLabel->setText(QString::number(m_quality->value()));
        m_fileSize->setText(QString::number(p->JpegFileSize));
        m_progressive->setChecked(p->JpegProgressive != 0);
        check(m_subsamp, p->JpegSubsamp >= 0 && p->JpegSubsamp <= 2 ? p->JpegSubsamp : 2);
    }
    m_fillingJpegPanel = false;
}

// Stores only when something differs, so leaving the size box without a change writes nothing.
void cPictMastSettings::jpegPanelChanged()
{
    if (m_fillingJpegPanel)
        return;
    const int category = SelectedSaveCategory();
    if (jpegPanelDiffers(category))
        storeJpegPanel(category);
}

// A group with no button checked counts as equal, and storeJpegPanel leaves that value alone too;
// the two have to follow the same rule. Before a load nothing differs.
bool cPictMastSettings::jpegPanelDiffers(int category)
{
    const cJpegParams *p = JpegParamsFor(category);
    if (!p)
        return false;
    if (m_savePriority->checkedId() >= 0 && m_savePriority->checkedId() != p->SavePriority)
        return true;
    if (m_quality->value() != p->JpegQuantum)
        return true;
    if (qint64(Vb::Val(m_fileSize->text())) != p->JpegFileSize)
        return true;
    if ((m_progressive->isChecked() ? 1 : 0) != p->JpegProgressive)
        return true;
    return m_subsamp->checkedId() >= 0 && m_subsamp->checkedId() != p->JpegSubsamp;
}

// Copies the whole panel, not just the control that changed, so the panel must be showing this
// category's set when it is called.
void cPictMastSettings::storeJpegPanel(int category)
{
    cJpegParams *p = JpegParamsFor(category);
    if (!p)
        return;
    if (m_savePriority->checkedId() >= 0)
        p->SavePriority = qint16(m_savePriority->checkedId());
    p->JpegQuantum = qint16(m_quality->value() == 0 ? 75 : m_quality->value());
    // The set holds at most 32767 (its size is a 16-bit number); the box admits six digits.
    const qint64 size = qint64(Vb::Val(m_fileSize->text()));
    // Limited before the cast, as 40000 forced into 16 bits would become -25536. Zero is stored as
    // 100, the same default as at the save.
    p->JpegFileSize = qint16(size == 0 ? 100 : qMin<qint64>(size, 32767));
    p->JpegProgressive = m_progressive->isChecked() ? 1 : 0;
    if (m_subsamp->checkedId() >= 0)
        p->JpegSubsamp = qint16(m_subsamp->checkedId());
}

// Index 0 frees the quality slider, 1 the file size. The disabled control keeps its value, and
// storeJpegPanel still stores it.
void cPictMastSettings::applyPriority(int index)
{
    m_qualityFrame->setEnabled(index == 0);
    m_fileSize->setEnabled(index == 1);
}

// Index 0 frees the list of fixed sizes, 1 width and height, 2 the ratio. Both the user's click
// and LoadImageSettings come through here.
void cPictMastSettings::applyResize(int index)
{
    m_fixedSize->setEnabled(index == 0);
    m_spin[0]->SetEnabled(index == 1);
    m_spin[1]->SetEnabled(index == 1);
    m_spin[2]->SetEnabled(index == 2);
}

// The nine positions and the box size can be set only with id 1, 固定配置. It reads the group itself,
// so the button must be checked before the call.
void cPictMastSettings::applySecretAlign()
{
    const bool fixed = m_align->checkedId() == 1;
    for (QAbstractButton *b : m_alignPos->buttons())
        b->setEnabled(fixed);
    m_spin[4]->SetEnabled(fixed);
    m_spin[5]->SetEnabled(fixed);
}

// The choice starts from the present font, and an empty answer keeps it. A chosen font stays in
// m_font until collect reads it, so nothing reaches the file before the save.
void cPictMastSettings::pbSecretFont_Click()
{
    const std::optional<cFontChoice> chosen =
        Prompt::Get()->ChooseFont(m_font, QStringLiteral("埋め込み文字のフォントを選択してください"));
    if (chosen)
        m_font = *chosen;
}
