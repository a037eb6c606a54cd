// The image window's tools pane and its save options panel: one JPEG set at a time, chosen by the category
// ribbons, with the size before and after and a preview of the saved image at 100 %.
#include "images/windows/cImageKitView.h"
#include "images/windows/dImageViewEx.h"

#include "core/mShlwVB.h"
#include "ui/cSpinBox.h"
#include "ui/cUpDown.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QSplitter>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// The order here is the ribbons' order from left to right, and each value is also the ribbon's key
// in m_category. GetSaveCategory and selectSaveCategory walk the same list, so a number added here
// also needs a text in categoryName.
const int kCategories[] = {0, 1, 2, 4};

// A number without a ribbon gives an empty text.
QString categoryName(int category)
{
    switch (category) {
    case 0:
        return QStringLiteral("原紙");
    case 1:
        return QStringLiteral("間取");
    case 2:
        return QStringLiteral("写真");
    case 4:
        return QStringLiteral("地図");
    default:
        return {};
    }
}

// "###,### バイト (size text)": a count of 0 shows no digits.
QString sizeText(qint64 bytes)
{
    // English grouping whatever the system's locale: 1234567 becomes "1,234,567 バイト (...)".
    // ShowSavePreview passes 0 to blank a label before it knows the real size.
    return (bytes > 0 ? QLocale(QLocale::English).toString(bytes) : QString()) + QStringLiteral(" バイト (") +
           mShlwVB::FormatKBSize(double(bytes)) + u')';
}

// One row per spin box: name is both the cSpinBox's object name and its key in m_spins, box and
// upDown are the object names under which a panel finds the two widgets.
struct cSpinSpec
{
    const char *name, *box, *upDown;
    double step;
    const char *format;
    double min, max;
};
// Step and format belong together: the rows that step by 0.1 show one decimal, the others whole
// numbers. Only the rotation angle may go below zero.
const cSpinSpec kSpins[] = {
    {"oSpecWidth", "txtSpecWidth", "upSpecWidth", 1, "0", 0, 4096},
    {"oSpecHeight", "txtSpecHeight", "upSpecHeight", 1, "0", 0, 4096},
    {"oRatioSize", "txtRatioSize", "upRatioSize", 0.1, "0.0", 0.1, 5},
    {"oLeftTrim", "txtLeftTrim", "upLeftTrim", 1, "0", 0, 4096},
    {"oRightTrim", "txtRightTrim", "upRightTrim", 1, "0", 0, 4096},
    {"oUpTrim", "txtUpTrim", "upUpTrim", 1, "0", 0, 4096},
    {"oDownTrim", "txtDownTrim", "upDownTrim", 1, "0", 0, 4096},
    {"oRotateAngle", "txtRotateAngle", "upRotateAngle", 0.1, "0.0", -360, 360},
    {"oSecretOpacity", "txtSecretOpacity", "upSecretOpacity", 5, "0", 0, 100},
    {"oSecretAlignWidth", "txtSecretAlignWidth", "upSecretAlignWidth", 1, "0", 0, 4096},
    {"oSecretAlignHeight", "txtSecretAlignHeight", "upSecretAlignHeight", 1, "0", 0, 4096},
};
} // namespace

// A panel's title: its caption on a bar that fills while the panel's step runs.
QProgressBar *dImageViewEx::makePanelTitle(const QString &caption, const QString &name, QWidget *parent)
{
    // The caption is kept twice, as the bar's format and as a property. startPanelBusy appends the
    // percentage to the format, and endPanelBusy restores the bare caption from the property, so a
    // bar made without it would lose its text after the first run.
    auto *bar = new QProgressBar(parent);
    bar->setObjectName(name);
    bar->setRange(0, 100);
    bar->setValue(0);
    bar->setFormat(caption);
    bar->setProperty("caption", caption);
    bar->setTextVisible(true);
    bar->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return bar;
}

// The eleven spin boxes of the edit tools' panels; each panel takes its box and arrows (by object name) into
// its own layout.
void dImageViewEx::buildSpinBoxes()
{
    // A hidden parent for the boxes and arrows until a panel moves them into its own layout.
    // Without it they would lie loose on the window.
    auto *parking = new QWidget(this);
    parking->setObjectName(QStringLiteral("spinParking"));
    parking->hide();
    for (const cSpinSpec &s : kSpins) {
        auto *box = new QLineEdit(parking);
        box->setObjectName(QLatin1String(s.box));
        box->setAlignment(Qt::AlignRight);
        auto *up = new cUpDown(parking);
        up->setObjectName(QLatin1String(s.upDown));
        // The cSpinBox and its two timers belong to the window, not to the parking widget, so they
        // stay in place when the box and arrows change parents.
        auto *spin = new cSpinBox(this);
        spin->setObjectName(QLatin1String(s.name));
        spin->SetSourceTextBox(box);
        spin->SetSourceUpDown(up);
        spin->SetSourceTimer1(new QTimer(this));
        spin->SetSourceTimer2(new QTimer(this));
        spin->SetIncrement(s.step);
        spin->SetFormatNumeric(QLatin1String(s.format));
        spin->SetMin(s.min);
        spin->SetMax(s.max);
        spin->SetInterval1(200);
        spin->SetInterval2(20);
        spin->SetEnabled(true);
        m_spins.insert(QLatin1String(s.name), spin);
    }
}

// Needs m_splitter to exist. The pane stays hidden until ShowToolPanel opens it. One scroll area
// serves all panels, which lie in the holder's layout with at most one of them shown.
void dImageViewEx::buildToolsPane()
{
    m_toolsPane = new QWidget(m_splitter);
    m_toolsPane->setObjectName(QStringLiteral("tools"));
    m_toolsPane->setMinimumWidth(120);
    auto *l = new QVBoxLayout(m_toolsPane);
    l->setContentsMargins(0, 0, 0, 0);
    // A panel taller than the room the window leaves it scrolls, so that none of its controls is squeezed.
    m_toolsScroll = new QScrollArea(m_toolsPane);
    m_toolsScroll->setObjectName(QStringLiteral("toolsScroll"));
    m_toolsScroll->setFrameShape(QFrame::NoFrame);
    m_toolsScroll->setWidgetResizable(true);
    // Made without a parent because setWidget hands it to the scroll area. Its layout is set
    // before that call, and SetToolPanelFrame later relies on the layout being there.
    m_toolsHolder = new QWidget;
    m_toolsHolder->setObjectName(QStringLiteral("toolsHolder"));
    auto *h = new QVBoxLayout(m_toolsHolder);
    h->setContentsMargins(0, 0, 0, 0);
    m_toolsScroll->setWidget(m_toolsHolder);
    l->addWidget(m_toolsScroll);
    m_toolsPane->hide();
    // Panel 0 is the save options. It can be registered only now, as SetToolPanelFrame puts the
    // frame into m_toolsHolder.
    SetToolPanelFrame(0, buildSaveOptionsPanel());
}

// Registers the frame for a panel number, in place of an earlier one. The frame must not be null.
// It becomes a child of the holder and stays hidden until ShowToolPanel asks for its number.
void dImageViewEx::SetToolPanelFrame(int panel, QWidget *frame)
{
    if (QWidget *old = m_panelFrames.value(panel); old && old != frame) {
        // The replaced frame is not deleted: it goes hidden to the window, which destroys it with
        // its other children. Registering the same frame again skips this step.
        old->hide();
        old->setParent(this);
    }
    frame->setParent(m_toolsHolder);
    m_toolsHolder->layout()->addWidget(frame);
    // The explicit hide keeps the frame out of sight when the holder is already visible; otherwise
    // the layout would show the new child beside the open panel.
    frame->hide();
    m_panelFrames.insert(panel, frame);
}

// Shows one panel and hides the rest. With show false, a negative number or a number nobody
// registered, there is no frame to show, so the whole pane closes and m_shownPanel becomes -1.
void dImageViewEx::ShowToolPanel(bool show, int panel)
{
    QWidget *frame = show && panel >= 0 ? m_panelFrames.value(panel) : nullptr;
    for (QWidget *f : std::as_const(m_panelFrames))
        if (f != frame)
            f->hide();
    if (!frame) {
        m_toolsPane->hide();
        m_shownPanel = -1;
    } else {
        // Read before show(), since it decides below whether the width is set afresh. isVisibleTo
        // gives the pane's own state even while the window itself is not on the screen yet.
        const bool wasShown = m_toolsPane->isVisibleTo(this);
        frame->show();
        m_toolsPane->show();
        // The scroll area is shared, so without this a panel would open at the position where the
        // last one was scrolled to.
        m_toolsScroll->verticalScrollBar()->setValue(0);
        m_shownPanel = panel;
        // The pane opens as wide as the panel's captions need, 240 pixels at least, and the scroll bar of a panel
        // taller than the pane besides.
        int need = frame->sizeHint().width();
        // Measured against the splitter's height, which is the height the pane gets, because a
        // pane shown just now may not have been laid out.
        if (frame->minimumSizeHint().height() > m_splitter->height())
            need += m_toolsScroll->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_toolsScroll);
        // With a hint of 210 and a scroll bar of 16 pixels, need is 226 and the pane opens at 240;
        // a hint of 300 gives 316.
        need = qMax(240, need);
        // A pane that is already open and wide enough keeps the width the user dragged it to.
        if (!wasShown || m_toolsPane->width() < need) {
            // The floor of 480 leaves the image half the room at the least width of 240, even when
            // the splitter has no real width yet. A splitter of 1005 with a handle of 5 gives
            // 1000, split into 760 and 240.
            const int total = qMax(m_splitter->width() - m_splitter->handleWidth(), 480);
            m_splitter->setSizes({total - need, need});
        }
    }
    // Runs on opening and on closing, as both change the view's width: in this mode the view is
    // set to the stored factor again.
    if (m_zoomMode == 3)
        m_view->SetZoom(m_zoomFactor, m_zoomFactor);
}

// The close button of every panel: the save options go into the set of the pressed ribbon, whichever panel closed.
void dImageViewEx::ToolsCloseClick()
{
    // The options are stored straight from the controls, without applySaveOptions, so closing a
    // panel does not encode another preview. With no ribbon pressed the category is -1.
    ShowToolPanel(false, -1);
    storeSaveOptions(GetSaveCategory());
    if (m_view->HasImage()) {
        leaveSelectionTools();
        mToolState = 0;
    }
}

// Builds the panel and wires its controls to applySaveOptions. The frame is returned without a
// parent; SetToolPanelFrame gives it one. The object names matter, because SaveOptionControl finds
// the controls by them.
QWidget *dImageViewEx::buildSaveOptionsPanel()
{
    auto *frame = new QFrame;
    frame->setObjectName(QStringLiteral("frSaveOption"));
    auto *v = new QVBoxLayout(frame);
    v->setContentsMargins(4, 4, 4, 4);
    auto *top = new QHBoxLayout;
    m_saveTitle = makePanelTitle(QStringLiteral(" 保存設定"), QStringLiteral("pnSaveTools"), frame);
    auto *close = new QPushButton(QStringLiteral("×"), frame);
    close->setObjectName(QStringLiteral("pbToolsClose0"));
    close->setAccessibleName(QStringLiteral("閉じる"));
    close->setFixedWidth(24);
    connect(close, &QPushButton::clicked, this, &dImageViewEx::ToolsCloseClick);
    top->addWidget(m_saveTitle, 1);
    top->addWidget(close);
    v->addLayout(top);

    auto *ribbons = new QWidget(frame);
    ribbons->setObjectName(QStringLiteral("pnSaveCategory"));
    auto *rl = new QHBoxLayout(ribbons);
    rl->setContentsMargins(0, 0, 0, 0);
    // The ribbons are checkable but in no exclusive group, so Qt never releases one when another
    // is pressed. selectSaveCategory does that by hand, and needs the old ribbon still checked to
    // know that its options have to be stored.
    for (int c : kCategories) {
        auto *b = new QToolButton(ribbons);
        b->setObjectName(QStringLiteral("rbtnSaveCategory%1").arg(c));
        b->setText(categoryName(c));
        b->setCheckable(true);
        // Lets the palette colour that selectSaveCategory gives the pressed ribbon fill the
        // button's background.
        b->setAutoFillBackground(true);
        b->setToolTip(categoryName(c) + QStringLiteral("画像の保存設定です"));
        connect(b, &QToolButton::clicked, this, [this, c] { selectSaveCategory(c); });
        rl->addWidget(b);
        m_category.insert(c, b);
    }
    v->addWidget(ribbons);

    m_saveTools = new QFrame(frame);
    m_saveTools->setObjectName(QStringLiteral("frSaveTools"));
    auto *sv = new QVBoxLayout(m_saveTools);
    sv->setContentsMargins(0, 0, 0, 0);
    m_saveDescription = new QLabel(QStringLiteral("※原紙画像の保存で使用する設定です"), m_saveTools);
    m_saveDescription->setObjectName(QStringLiteral("labSaveDescription"));
    m_saveDescription->setWordWrap(true);
    sv->addWidget(m_saveDescription);
    m_priority[0] = new QRadioButton(QStringLiteral("画質を優先"), m_saveTools);
    m_priority[0]->setObjectName(QStringLiteral("optSavePriority0"));
    sv->addWidget(m_priority[0]);
    m_quantumFrame = new QFrame(m_saveTools);
    m_quantumFrame->setObjectName(QStringLiteral("frJpegQuantum"));
    auto *qf = new QHBoxLayout(m_quantumFrame);
    qf->setContentsMargins(16, 0, 0, 0);
    m_quantum = new QSlider(Qt::Horizontal, m_quantumFrame);
    m_quantum->setObjectName(QStringLiteral("slidJpegQuantum"));
    // The slider cannot go below 1, so a stored quality of 0 shows as 1.
    m_quantum->setRange(1, 100);
    m_quantumLabel = new QLabel(m_quantumFrame);
    m_quantumLabel->setObjectName(QStringLiteral("labJpegQuantum"));
    m_quantumLabel->setMinimumWidth(28);
    qf->addWidget(m_quantum, 1);
    qf->addWidget(m_quantumLabel);
    sv->addWidget(m_quantumFrame);
    m_priority[1] = new QRadioButton(QStringLiteral("ファイルサイズを優先"), m_saveTools);
    m_priority[1]->setObjectName(QStringLiteral("optSavePriority1"));
    sv->addWidget(m_priority[1]);
    // Each set of options a group of its own, so that one stands apart from the other also for the Tab key.
    auto *priorities = new QButtonGroup(m_saveTools);
    // The ids equal the values of SavePriority: 0 keeps the quality, 1 keeps the file size.
    priorities->addButton(m_priority[0], 0);
    priorities->addButton(m_priority[1], 1);
    auto *sizeRow = new QHBoxLayout;
    sizeRow->setContentsMargins(16, 0, 0, 0);
    m_fileSize = new QLineEdit(m_saveTools);
    m_fileSize->setObjectName(QStringLiteral("txtJpegFileSize"));
    m_fileSize->setAlignment(Qt::AlignRight);
    m_fileSize->setMaxLength(5);
    m_fileSize->setFixedWidth(60);
    // Keeps an input method from composing text here, so the keys give plain digits.
    m_fileSize->setAttribute(Qt::WA_InputMethodEnabled, false);
    // The pattern lets the field become empty for a moment; the textChanged handler below fills it
    // again.
    m_fileSize->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,5}")), this));
    m_autoQuantum = new QLabel(m_saveTools);
    m_autoQuantum->setObjectName(QStringLiteral("labJpegAutoQuantum"));
    sizeRow->addWidget(m_fileSize);
    sizeRow->addWidget(new QLabel(QStringLiteral("KB"), m_saveTools));
    sizeRow->addWidget(new QLabel(QStringLiteral("（画質は自動調整）"), m_saveTools));
    sizeRow->addWidget(m_autoQuantum);
    sizeRow->addStretch();
    sv->addLayout(sizeRow);
    m_progressive = new QCheckBox(QStringLiteral("プログレッシブJPEGとして保存"), m_saveTools);
    m_progressive->setObjectName(QStringLiteral("chkJpegProgressive"));
    sv->addWidget(m_progressive);
    auto *sub = new QGroupBox(QStringLiteral("YCrCb サブサンプリング"), m_saveTools);
    auto *subRow = new QHBoxLayout(sub);
    const QString subTexts[] = {QStringLiteral("4：1：1"), QStringLiteral("4：2：2"), QStringLiteral("4：4：4")};
    auto *subsamplings = new QButtonGroup(sub);
    for (int i = 0; i < 3; ++i) {
        m_subsamp[i] = new QRadioButton(subTexts[i], sub);
        // The index is the value stored in JpegSubsamp: 0 for 4:1:1, 1 for 4:2:2, 2 for 4:4:4.
        // Reordering the texts would change the meaning of stored sets.
        subsamplings->addButton(m_subsamp[i], i);
        m_subsamp[i]->setObjectName(QStringLiteral("optJpegSubsamp%1").arg(i));
        subRow->addWidget(m_subsamp[i]);
        connect(m_subsamp[i], &QRadioButton::clicked, this, &dImageViewEx::applySaveOptions);
    }
    sv->addWidget(sub);

    auto *sizes = new QGridLayout;
    m_beforeSize = new QLabel(m_saveTools);
    m_beforeSize->setObjectName(QStringLiteral("labBeforeSaveSize"));
    m_afterSize = new QLabel(m_saveTools);
    m_afterSize->setObjectName(QStringLiteral("labAfterSaveSize"));
    m_beforeBar = new QProgressBar(m_saveTools);
    m_beforeBar->setObjectName(QStringLiteral("pnBeforeSaveSize"));
    m_afterBar = new QProgressBar(m_saveTools);
    m_afterBar->setObjectName(QStringLiteral("pnAfterSaveSize"));
    // Both bars run to 10000, so a value is a share of the larger file in hundredths of a percent.
    for (QProgressBar *b : {m_beforeBar, m_afterBar}) {
        b->setRange(0, 10000);
        b->setTextVisible(false);
        b->setMaximumHeight(10);
    }
    sizes->addWidget(new QLabel(QStringLiteral("保存前"), m_saveTools), 0, 0);
    sizes->addWidget(m_beforeSize, 0, 1);
    sizes->addWidget(m_beforeBar, 1, 0, 1, 2);
    sizes->addWidget(new QLabel(QStringLiteral("保存後"), m_saveTools), 2, 0);
    sizes->addWidget(m_afterSize, 2, 1);
    sizes->addWidget(m_afterBar, 3, 0, 1, 2);
    sv->addLayout(sizes);
    auto *look = new QGroupBox(QStringLiteral("保存後の画質"), m_saveTools);
    auto *ll = new QVBoxLayout(look);
    m_preview = new cImageKitView(look);
    m_preview->setObjectName(QStringLiteral("ImageKit2"));
    m_preview->setMinimumHeight(140);
    ll->addWidget(m_preview, 1);
    ll->addWidget(new QLabel(QStringLiteral("ダブルクリックすると画像を開きます"), look));
    sv->addWidget(look, 1);
    v->addWidget(m_saveTools, 1);

    // The control of the chosen priority is enabled before the options are applied. Radio buttons
    // and the check box report through clicked, which setChecked does not emit, so loading a set
    // does not come back through them.
    for (int i = 0; i < 2; ++i)
        connect(m_priority[i], &QRadioButton::clicked, this, [this, i] {
            m_quantumFrame->setEnabled(i == 0);
            m_fileSize->setEnabled(i == 1);
            applySaveOptions();
        });
    // Unlike clicked, valueChanged also fires when showSaveOptions sets the slider. The label
    // follows in any case, while applySaveOptions returns at once during loading. When the user
    // drags, each step that changes the value encodes a new preview.
    connect(m_quantum, &QSlider::valueChanged, this, [this](int value) {
        m_quantumLabel->setText(QString::number(value));
        applySaveOptions();
    });
    // setText fires textChanged once more, but with "1", so the handler does not run on endlessly.
    // Typing alone stores nothing.
    connect(m_fileSize, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (text.isEmpty())
            m_fileSize->setText(QStringLiteral("1"));
    });
    // Applies the size on Enter or when the field loses the focus, so a half-typed number does not
    // start a search for the quality.
    connect(m_fileSize, &QLineEdit::editingFinished, this, &dImageViewEx::applySaveOptions);
    connect(m_progressive, &QCheckBox::clicked, this, &dImageViewEx::applySaveOptions);
    // Opens the file ShowSavePreview wrote last, the same bytes the preview shows.
    connect(m_preview, &cImageKitView::DoubleClicked, this, [this] { openOutside(mTempImageFile); });
    return frame;
}

QWidget *dImageViewEx::SaveOptionControl(const QString &name) const
{
    // Searches panel 0 at any depth. The result is null until that panel is registered, or when no
    // control has the name.
    return m_panelFrames.value(0) ? m_panelFrames.value(0)->findChild<QWidget *>(name) : nullptr;
}

// Reads the pressed ribbon itself, not m_saveCategory, and gives -1 when none is pressed. The
// ribbons must have been built, since each one is dereferenced.
int dImageViewEx::GetSaveCategory() const
{
    for (int c : kCategories)
        if (m_category.value(c)->isChecked())
            return c;
    return -1;
}

// At load with the image's kind (-1 for building photos: no ribbons, the master set), and on a ribbon's click.
void dImageViewEx::selectSaveCategory(int category)
{
    const bool ribbons = !mExtendMode;
    SaveOptionControl(QStringLiteral("pnSaveCategory"))->setVisible(ribbons);
    // A number without a ribbon, such as 3, is treated as -1.
    if (!m_category.contains(category))
        category = -1;
    // A click on the pressed ribbon has already released it by the time this runs, so it is
    // pressed again and nothing is reloaded. For -1 the method goes on, so the set is always shown
    // anew.
    if (category == m_saveCategory && category >= 0) {
        m_category[category]->setChecked(true);
        return;
    }
    // The controls still hold the old category's options here. They must be stored before
    // showSaveOptions overwrites them with the new set.
    if (m_saveCategory >= 0 && m_category[m_saveCategory]->isChecked()) {
        m_category[m_saveCategory]->setChecked(false);
        m_category[m_saveCategory]->setPalette(QPalette());
        storeSaveOptions(m_saveCategory);
    }
    for (int c : kCategories)
        if (c != category) {
            m_category[c]->setChecked(false);
            m_category[c]->setPalette(QPalette());
        }
    m_saveCategory = category;
    if (category >= 0) {
        QToolButton *b = m_category[category];
        b->setChecked(true);
        // The pale yellow marks the pressed ribbon. The empty QPalette above takes the colour back
        // when another ribbon is chosen.
        QPalette pal = b->palette();
        pal.setColor(QPalette::Button, QColor(0xFF, 0xFF, 0xC0));
        b->setPalette(pal);
        m_saveDescription->setText(QStringLiteral("※") + categoryName(category) +
                                   QStringLiteral("画像の保存で使用する設定です"));
    }
    // The controls come first, then the preview, which takes its values from the stored set and
    // not from the controls.
    showSaveOptions(category);
    startPanelBusy(m_saveTitle);
    ShowSavePreview(category);
    endPanelBusy(m_saveTitle);
}

// Copies the category's set into the controls and changes nothing in m_params.
void dImageViewEx::showSaveOptions(int category)
{
    // Setting the slider emits valueChanged while the file size and the later controls still show
    // the previous set. Without the flag applySaveOptions would store that mixture into the
    // category just selected.
    mSaveOptionsLoading = true;
    const cJpegParams p = GetJpegParams(category);
    m_priority[p.SavePriority != 0 ? 1 : 0]->setChecked(true);
    m_quantumFrame->setEnabled(p.SavePriority == 0);
    m_fileSize->setEnabled(p.SavePriority != 0);
    m_quantum->setValue(p.JpegQuantum);
    // Taken from the slider rather than the set, so the label agrees with a value the slider has
    // limited. It is also needed when the value is unchanged and no signal comes.
    m_quantumLabel->setText(QString::number(m_quantum->value()));
    m_fileSize->setText(QString::number(p.JpegFileSize));
    m_progressive->setChecked(p.JpegProgressive != 0);
    // A number outside 0 to 2 leaves the button as it was, and the next store then writes that
    // button's number.
    if (p.JpegSubsamp >= 0 && p.JpegSubsamp <= 2)
        m_subsamp[p.JpegSubsamp]->setChecked(true);
    mSaveOptionsLoading = false;
}

void dImageViewEx::storeSaveOptions(int category)
{
    // The set is found by the Key that GetJpegParams gives for the category, and p refers to the
    // entry in m_params, so the assignments below take effect at once. The settings file is not
    // touched here; writeSettings does that.
    cJpegParams &p = m_params[GetJpegParams(category).Key];
    if (m_priority[0]->isChecked())
        p.SavePriority = 0;
    else if (m_priority[1]->isChecked())
        p.SavePriority = 1;
    p.JpegQuantum = qint16(m_quantum->value() == 0 ? 75 : m_quantum->value());
    // The set holds a 16-bit number: five digits above 32767 are kept at 32767.
    const int size = qMin(m_fileSize->text().toInt(), 32767);
    // The limit has to come before the cast: 40000 forced into 16 bits would turn into -25536. A
    // typed 0 is stored as 100.
    p.JpegFileSize = qint16(size <= 0 ? 100 : size);
    p.JpegProgressive = m_progressive->isChecked() ? 1 : 0;
    for (int i = 0; i < 3; ++i)
        if (m_subsamp[i]->isChecked())
            p.JpegSubsamp = qint16(i);
}

// Reads the controls the same way as storeSaveOptions but writes nothing. Where no button of a
// group is checked the stored value stands in, so that group counts as unchanged. The file size
// gets the same upper limit, so a typed 40000 equals a stored 32767.
bool dImageViewEx::saveOptionsChanged(int category) const
{
    const cJpegParams p = GetJpegParams(category);
    const int priority = m_priority[0]->isChecked() ? 0 : m_priority[1]->isChecked() ? 1 : p.SavePriority;
    int subsamp = p.JpegSubsamp;
    for (int i = 0; i < 3; ++i)
        if (m_subsamp[i]->isChecked())
            subsamp = i;
    return priority != p.SavePriority || m_quantum->value() != p.JpegQuantum ||
           qMin(m_fileSize->text().toInt(), 32767) != p.JpegFileSize ||
           int(m_progressive->isChecked()) != p.JpegProgressive || subsamp != p.JpegSubsamp;
}

// The common end of the controls' signals: compare, store, then preview. The comparison spares an
// encoding when nothing changed, for instance when the user only tabs through the size field.
void dImageViewEx::applySaveOptions()
{
    if (mSaveOptionsLoading)
        return;
    const int category = GetSaveCategory();
    if (!saveOptionsChanged(category))
        return;
    storeSaveOptions(category);
    startPanelBusy(m_saveTitle);
    ShowSavePreview(category);
    endPanelBusy(m_saveTitle);
}

// Encodes the image with the category's stored options and shows the result. Both size labels are
// blanked first, so that an early return leaves no size of an earlier run. The bars and the
// picture keep their last state in that case.
void dImageViewEx::ShowSavePreview(int category)
{
    m_beforeSize->setText(sizeText(0));
    m_afterSize->setText(sizeText(0));
    const QFileInfo source(m_imageFile);
    // Nothing is encoded while the save options panel is not the one on show, which includes the
    // call made at load before the pane is opened.
    if (m_shownPanel != 0 || !m_view->HasImage() || !source.exists() || source.size() <= 0)
        return;
    m_beforeSize->setText(sizeText(source.size()));
    const cJpegParams p = GetJpegParams(category);
    int quality = p.JpegQuantum;
    if (p.SavePriority != 0) {
        // With priority on the size, the quality is searched for instead of taken from the set. A
        // result below 1 counts as not found: it is shown in red and the preview ends there.
        quality = FindQualityForSize(p.JpegFileSize, p.JpegSubsamp, p.JpegProgressive != 0);
        m_autoQuantum->setText(QString::number(quality));
        QPalette pal = m_autoQuantum->palette();
        // The normal colour is set again on success, since the label would otherwise stay red
        // after one failed search.
        pal.setColor(QPalette::WindowText, quality > 0 ? palette().color(QPalette::WindowText) : QColor(255, 0, 0));
        m_autoQuantum->setPalette(pal);
        if (quality < 1)
            return;
    }
    // The stored quality comes from the settings file and may lie outside the slider's range, so
    // it is brought into 1 to 100.
    const QByteArray bytes = encode(qBound(1, quality, 100), p.JpegSubsamp, p.JpegProgressive != 0);
    if (bytes.isEmpty())
        return;
    m_afterSize->setText(sizeText(bytes.size()));
    const double before = double(source.size()), after = double(bytes.size()), larger = qMax(before, after);
    // The larger file fills its bar and the other is in proportion: 200000 bytes before and 50000
    // after give 10000 and 2500. The source is longer than 0 bytes here, so the division is
    // defined.
    m_beforeBar->setValue(int(std::lround(10000 * before / larger)));
    m_afterBar->setValue(int(std::lround(10000 * after / larger)));
    QFile temp(mTempImageFile);
    // The picture is loaded back from the written file, so it shows the losses of the JPEG. A
    // failed or short write leaves the old picture in place.
    if (temp.open(QIODevice::WriteOnly) && temp.write(bytes) == bytes.size()) {
        // Closing writes out what is still buffered; before that the load below could meet an
        // incomplete file.
        temp.close();
        QImage saved;
        if (saved.load(mTempImageFile)) {
            m_preview->SetImage(saved);
            // A fixed factor of 1.0 shows one image pixel per screen pixel, so the quality is not
            // hidden by scaling.
            m_preview->SetDisplayMode(cImageKitView::ByFactor);
            m_preview->SetZoom(1.0, 1.0);
        }
    }
    m_saveTitle->setValue(100);
}

// Disables the whole window, so no control can change the options while the step runs. Every call
// needs its endPanelBusy, or the window stays disabled.
void dImageViewEx::startPanelBusy(QProgressBar *title)
{
    setEnabled(false);
    QPalette pal = title->palette();
    pal.setColor(QPalette::Highlight, QColor(0, 0, 0xC0));
    pal.setColor(QPalette::HighlightedText, Qt::white);
    title->setPalette(pal);
    // Qt replaces %p by the percentage, so at 40 the caption is followed by "40%".
    title->setFormat(title->property("caption").toString() + QStringLiteral("  %p%"));
    m_busyTitle = title;
}

// Undoes startPanelBusy. Enabling the window does not enable a child that was disabled on its own,
// so the size field or the quality slider stays off as the priority demands.
void dImageViewEx::endPanelBusy(QProgressBar *title)
{
    title->setValue(0);
    title->setPalette(QPalette());
    title->setFormat(title->property("caption").toString());
    m_busyTitle = nullptr;
    setEnabled(true);
}
