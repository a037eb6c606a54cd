// The image window's editing tool panels and the edit bar: their controls and what each one sets off.
#include "images/windows/ImageEditHelpers.h"
#include "images/windows/cImageEditBar.h"
#include "images/windows/cImageEditTools.h"
#include "images/windows/cImageKitView.h"
#include "images/windows/dImageViewEx.h"

#include "core/AppContext.h"
#include "core/Prompt.h"
#include "data/cImageObject.h"
#include "images/processing/mImageProcessRules.h"
#include "paint/cImagingHelper.h"
#include "ui/ByteLimit.h"
#include "ui/FontHelper.h"
#include "ui/cChooseColor.h"
#include "ui/cGridView.h"
#include "ui/cSpinBox.h"
#include "ui/cUpDown.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace R = mImageProcessRules;
using cImagingHelper::RoundEven;
using ImageEditHelpers::cEditEvents;
using ImageEditHelpers::colourOf;
using ImageEditHelpers::RemoveLineBreaks;
using ImageEditHelpers::rgbValue;

namespace {
// One tool panel's texts: the object name of its frame, the object name of its title and the
// caption on show. The two names are read as Latin-1 and the caption as UTF-8, so a name has to
// stay plain ASCII.
struct cPanelDef
{
    const char *frame, *title, *caption;
};
// The position in this table is the panel number used for frames, titles and SetToolPanelFrame, so
// entries cannot be reordered on their own. mToolState counts differently: the run buttons of
// panels 1, 2 and 3 check for states 2, 3 and 4, while panel 6 checks for state 6.
const cPanelDef kPanels[10] = {
    {"frSaveOption", "pnSaveTools", " 保存設定"},
    {"frImageResize", "pnReizeTools", " リサイズ"},
    {"frImageTrim", "pnTrimTools", " トリミング"},
    {"frImageRotate", "pnRotateTools", " 回転・反転"},
    {"frImageComment", "pnCommentTools", " 画像コメント"},
    {"frImageStamp", "pnStampTools", " スタンプ設定"},
    {"frImageSecret", "pnSecretTools", " 電子透かし"},
    {"frImageAutoResize", "pnAutoResizeTools", " 自動リサイズの設定"},
    {"frImageAutoSecret", "pnAutoSecretTools", " 自動透かし設定"},
    {"frDefaultEasyComment", "pnDefaultEasyComment", " 簡易コメント初期値設定"},
};

// A caption with the image slots under it, in the order their check boxes are laid out.
struct cSlotGroup
{
    const char *caption;
    QList<int> numbers;
};
// The table is built on the first call and the same list is handed out after that. Slots 3 and 10
// are in no group, so they get no check box in the automatic panels.
const QList<cSlotGroup> &slotGroups()
{
    static const QList<cSlotGroup> g = {
        {"原紙", {0}},
        {"間取", {1, 2, 11, 12}},
        {"写真", {4, 5, 6, 7, 8, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28}},
        {"地図", {9}},
    };
    return g;
}

// Turns a slot number into its caption. Slot numbers run on in two stretches for floor plans and
// for photos, so each stretch needs its own offset to give one unbroken count.
QString slotCaption(int slot)
{
    switch (cImageObject::Photo_GroupGet(slot)) {
    case 0:
        return QStringLiteral("原紙");
    case 1:
        // Slots 1 and 2 keep their number and 11 and 12 follow on: 11 - 8 = 3 and 12 - 8 = 4.
        return QStringLiteral("間取") + QString::number(slot <= 2 ? slot : slot - 8);
    case 4:
        return QStringLiteral("地図");
    default:
        // Slot 28 stands for photo 21 and all later ones, so it is caught before the subtraction
        // below, which would give it a plain 21.
        if (slot >= 28)
            return QStringLiteral("写真21以降");
        // Slots 4 to 8 are photos 1 to 5 (4 - 3 = 1) and slots 13 to 27 are photos 6 to 20 (13 - 7
        // = 6).
        return QStringLiteral("写真") + QString::number(slot <= 8 ? slot - 3 : slot - 7);
    }
}

// A spin box over a text box and arrows, as every numeric box of the panels is.
// A panel's spin box: the window's own box (by name), its text box and arrows moved into the panel's row.
cSpinBox *makeSpin(dImageViewEx *owner, QWidget *parent, QLayout *into, const QString &label, const QString &name)
{
    auto *row = new QWidget(parent);
    auto *h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    if (!label.isEmpty())
        h->addWidget(new QLabel(label, row));
    // The window must already own children named "txt" and "up" plus the name, since both are used
    // without a null check. They are moved, not copied, so a name can serve one panel row only.
    auto *box = owner->findChild<QLineEdit *>(QStringLiteral("txt") + name);
    auto *up = owner->findChild<cUpDown *>(QStringLiteral("up") + name);
    box->setParent(row);
    box->setFixedWidth(64);
    up->setParent(row);
    h->addWidget(box);
    h->addWidget(up);
    h->addStretch();
    into->addWidget(row);
    // The caller gets the window's spin box object, looked up with the prefix "o", and works with
    // that rather than with the two widgets moved above.
    return owner->SpinBox(QStringLiteral("o") + name);
}

// Makes a named button at the end of the given layout and leaves the click to the caller. The tip
// doubles as the accessible name, because several buttons show only a sign such as "↺" or "...".
QPushButton *button(QWidget *parent, QLayout *into, const QString &name, const QString &text, const QString &tip = {})
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(name);
    if (!tip.isEmpty()) {
        b->setToolTip(tip);
        b->setAccessibleName(tip);
    }
    into->addWidget(b);
    return b;
}

QCheckBox *check(QWidget *parent, QLayout *into, const QString &name, const QString &text)
{
    auto *c = new QCheckBox(text, parent);
    c->setObjectName(name);
    into->addWidget(c);
    return c;
}

// Makes one radio button for each text; its place in the list is its id in the group and the
// number at the end of its object name. The group keeps its buttons apart from other radio buttons
// under the same parent, so two sets can share one panel frame. At least one text is needed.
QButtonGroup *options(QObject *owner, QWidget *parent, QLayout *into, const QString &name, const QStringList &texts)
{
    auto *g = new QButtonGroup(owner);
    for (int i = 0; i < texts.size(); ++i) {
        auto *r = new QRadioButton(texts[i], parent);
        r->setObjectName(name + QString::number(i));
        g->addButton(r, i);
        into->addWidget(r);
    }
    // One choice is set from the start, so checkedId() gives a real id, 0, before the user has
    // clicked.
    g->button(0)->setChecked(true);
    return g;
}

// Runs the function on a double click of a widget that has no such signal, such as a label or a
// frame. The handler returns false for every event, the double click included, whereas the preset
// grid's handler returns true for a key it has used.
void onDoubleClick(QWidget *w, std::function<void()> run)
{
    new cEditEvents(w, [run = std::move(run)](QEvent *e) {
        if (e->type() == QEvent::MouseButtonDblClick)
            run();
        return false;
    });
}

// The cast holds because buildEditPanelFrames gives each of the frames 1 to 9 a QVBoxLayout. It
// must have run first, and panel 0 is not among them.
QVBoxLayout *panelLayout(const cImageEditTools &t, int n)
{
    return static_cast<QVBoxLayout *>(t.frames[n]->layout());
}
} // namespace

// ---------------------------------------------------------------------------------------------------------------
// Panels

void dImageViewEx::buildEditTools()
{
    m_edit = std::make_unique<cImageEditTools>();
    cImageEditTools &t = *m_edit;
    // The undo steps work on the view through two functions: one reads the image on show, the
    // other puts an image in its place and brings the selection and the size labels into line.
    t.step.SetView([this] { return m_view->Image(); },
                   [this](const QImage &image) {
                       // The trimming area and the watermark box stay over an image of the same size.
                       cImageEditTools &e = *m_edit;
                       // The area and the size comparison are both taken before SetImage.
                       // Afterwards m_view->Image() is the new image, and the sizes would always
                       // match.
                       const R::Box keep = e.selection;
                       const bool same = image.size() == m_view->Image().size();
                       // The flag is up only while SetImage runs, which marks selection changes in
                       // that time as the program's and not the user's.
                       e.writingSelection = true;
                       m_view->SetImage(image);
                       e.writingSelection = false;
                       // Only states 3 and 6, trimming and watermark, get their area back. A
                       // mirrored 800 x 600 image keeps it; one turned to 600 x 800 loses it,
                       // since the old edges no longer fit.
                       if (same && (mToolState == 3 || mToolState == 6))
                           setEditSelection(keep);
                       else
                           e.selection = {};
                       // The labels are refreshed last, once both the image and the selection are
                       // settled.
                       ShowSourceSizes();
                       ShowResizeSize();
                       ShowTrimSize();
                       setSizePanel();
                   });
    // The frames come first, because every panel builder below adds to a frame and its layout.
    buildEditPanelFrames();
    buildResizePanel();
    buildTrimPanel();
    buildRotatePanel();
    buildCommentPanel();
    buildStampPanel();
    buildWatermarkPanel();
    buildAutoEditPanels();
    buildPresetCommentsPanel();
    buildEditBar();
}

// Panel 0, the save options, is the window's own; these nine join it in the tools pane.
void dImageViewEx::buildEditPanelFrames()
{
    cImageEditTools &t = *m_edit;
    for (int n = 1; n < 10; ++n) {
        // The frame starts without a parent and is handed to the window by SetToolPanelFrame once
        // its title bar is in place.
        auto *frame = new QWidget;
        frame->setObjectName(QString::fromLatin1(kPanels[n].frame));
        auto *v = new QVBoxLayout(frame);
        auto *bar = new QHBoxLayout;
        t.titles[n] =
            makePanelTitle(QString::fromUtf8(kPanels[n].caption), QString::fromLatin1(kPanels[n].title), frame);
        bar->addWidget(t.titles[n], 1);
        auto *close = new QPushButton(QStringLiteral("×"), frame);
        // Panel 9's close button is numbered 11; the others carry their panel number. All nine
        // share one slot and the connection passes no panel number, so the object name is what
        // tells them apart.
        close->setObjectName(QStringLiteral("pbToolsClose%1").arg(n == 9 ? 11 : n));
        close->setAccessibleName(QStringLiteral("閉じる"));
        close->setFixedWidth(24);
        connect(close, &QPushButton::clicked, this, &dImageViewEx::ToolsCloseClick);
        bar->addWidget(close);
        v->addLayout(bar);
        t.frames[n] = frame;
        SetToolPanelFrame(n, frame);
    }
}

// A panel's undo and redo buttons, the toolbar's own two steps.
void dImageViewEx::addUndoRedo(int n, int index)
{
    cImageEditTools &t = *m_edit;
    auto *h = new QHBoxLayout;
    t.undo[index] = button(t.frames[n], h, QStringLiteral("pbUndo%1").arg(index), QStringLiteral("元に戻す"));
    t.redo[index] = button(t.frames[n], h, QStringLiteral("pbRedo%1").arg(index), QStringLiteral("やり直し"));
    connect(t.undo[index], &QPushButton::clicked, this, [this, index] {
        // Switched off before the step runs, so a quick second click does not start another. The
        // button poll set up in buildEditBar switches it on again if a step is left.
        m_edit->undo[index]->setEnabled(false);
        ToolClick(QStringLiteral("ID_Image_Undo"));
    });
    connect(t.redo[index], &QPushButton::clicked, this, [this, index] {
        m_edit->redo[index]->setEnabled(false);
        ToolClick(QStringLiteral("ID_Image_Redo"));
    });
    // The row goes in at the current end of the panel, so the builder must call this after adding
    // its run button and before its stretch.
    panelLayout(t, n)->addLayout(h);
}

// Lays out the resize choices and wires them so that a change of size, mode or base refreshes the
// new size label. The ids of selectResize are 0 for a fixed size, 1 for a given width and height
// and 2 for a ratio.
void dImageViewEx::buildResizePanel()
{
    cImageEditTools &t = *m_edit;
    QWidget *f = t.frames[1];
    QVBoxLayout *v = panelLayout(t, 1);
    t.aspectResize =
        options(this, f, v, QStringLiteral("optAspectResize"),
                {QStringLiteral("次のサイズに画像を収める"), QStringLiteral("次のサイズに画像を合わせる（変形）")});
    t.notResize =
        check(f, v, QStringLiteral("chkNotResize"), QStringLiteral("指定サイズ以下の画像はリサイズを行わない"));
    auto *sel = new QVBoxLayout;
    t.selectResize = options(this, f, sel, QStringLiteral("optSelectResize"),
                             {QStringLiteral("定型サイズ"), QStringLiteral("指定サイズ"), QStringLiteral("倍率")});
    v->addLayout(sel);
    t.fixedSize = new QComboBox(f);
    t.fixedSize->setObjectName(QStringLiteral("cobFixedSize"));
    t.fixedSize->addItems(R::FixedSizeTexts());
    // The three radio buttons sit at 0, 1 and 2. Place 1 puts the list right under the first and
    // moves the other two to 2 and 3.
    sel->insertWidget(1, t.fixedSize);
    auto *spec = new QVBoxLayout;
    t.specWidth = makeSpin(this, f, spec, QStringLiteral("横幅"), QStringLiteral("SpecWidth"));
    t.specHeight = makeSpin(this, f, spec, QStringLiteral("縦幅"), QStringLiteral("SpecHeight"));
    // With the list in, the second radio button is at 2, so place 3 puts the width and height
    // under it and moves the third to 4. The ratio box can then simply be added at the end.
    sel->insertLayout(3, spec);
    auto *ratio = new QVBoxLayout;
    t.ratioSize = makeSpin(this, f, ratio, {}, QStringLiteral("RatioSize"));
    sel->addLayout(ratio);
    t.sourceResize =
        check(f, v, QStringLiteral("chkSourceResize"), QStringLiteral("実行前の元イメージから常にリサイズ"));
    t.autoResize =
        check(f, v, QStringLiteral("chkAutoResize"), QStringLiteral("新しい画像を開くときは自動的にリサイズする"));
    auto *sizes = new QGridLayout;
    sizes->addWidget(new QLabel(QStringLiteral("元のサイズ　："), f), 0, 0);
    t.labSourceSize[0] = new QLabel(f);
    t.labSourceSize[0]->setObjectName(QStringLiteral("labSourceSize0"));
    sizes->addWidget(t.labSourceSize[0], 0, 1);
    sizes->addWidget(new QLabel(QStringLiteral("新しいサイズ："), f), 1, 0);
    t.labResizeSize = new QLabel(f);
    t.labResizeSize->setObjectName(QStringLiteral("labResizeSize"));
    sizes->addWidget(t.labResizeSize, 1, 1);
    v->addLayout(sizes);
    t.resizeExec = button(f, v, QStringLiteral("pbResizeExec"), QStringLiteral("リサイズ実行"));
    addUndoRedo(1, 0);
    v->addStretch();
    // Only the input that belongs to the chosen mode stays enabled. idClicked comes from the
    // user's clicks and not from setChecked, so code that sets the mode has to do this enabling
    // itself.
    connect(t.selectResize, &QButtonGroup::idClicked, this, [this](int index) {
        cImageEditTools &e = *m_edit;
        e.fixedSize->setEnabled(index == 0);
        e.specWidth->SetEnabled(index == 1);
        e.specHeight->SetEnabled(index == 1);
        e.ratioSize->SetEnabled(index == 2);
        ShowResizeSize();
    });
    connect(t.aspectResize, &QButtonGroup::idClicked, this, [this] { ShowResizeSize(); });
    connect(t.fixedSize, &QComboBox::activated, this, [this] { ShowResizeSize(); });
    for (cSpinBox *s : {t.specWidth, t.specHeight, t.ratioSize})
        connect(s, &cSpinBox::Change, this, [this] { ShowResizeSize(); });
    // The choice of base image bears on both the source size and the size worked out from it, so
    // both labels are refreshed, source first.
    connect(t.sourceResize, &QCheckBox::clicked, this, [this] {
        ShowSourceSizes();
        ShowResizeSize();
    });
    connect(t.resizeExec, &QPushButton::clicked, this, [this] {
        // The button acts only while resizing is the current tool.
        if (mToolState != 2)
            return;
        qint32 w = 0, h = 0;
        // Fills w and h by reference; ResizeImage below takes its target from them.
        ComputeResizeSize(true, w, h);
        startPanelBusy(m_edit->titles[1]);
        // When no resize is needed, the image and m_modified stay as they are, but the busy
        // display is still ended.
        if (CheckResizeNeeded(false)) {
            const bool result = ResizeImage(w, h, m_edit->sourceResize->isChecked());
            // The flag is written anew: it is true if the image already counts as changed or if
            // this step worked. A failed step therefore does not hide an earlier image change. The
            // other run buttons do the same.
            m_modified = IsImageModified() || result;
        }
        endPanelBusy(m_edit->titles[1]);
        ShowResizeSize();
    });
}

// Ties four number boxes to the trimming area. Left and up are positions from the top left corner;
// right and down are margins from the far edges, so they are converted before they go into the
// selection.
void dImageViewEx::buildTrimPanel()
{
    cImageEditTools &t = *m_edit;
    QWidget *f = t.frames[2];
    QVBoxLayout *v = panelLayout(t, 2);
    auto *mouse = new QHBoxLayout;
    t.trimMouse[0] = button(f, mouse, QStringLiteral("rbtnTrimMouse0"), QStringLiteral("移動"),
                            QStringLiteral("画像をドラッグ移動できます"));
    t.trimMouse[1] = button(f, mouse, QStringLiteral("rbtnTrimMouse1"), QStringLiteral("選択"),
                            QStringLiteral("トリミングする領域を指定します"));
    auto *ribbon = new QButtonGroup(this);
    for (int i = 0; i < 2; ++i) {
        t.trimMouse[i]->setCheckable(true);
        ribbon->addButton(t.trimMouse[i], i);
    }
    // Button 0 makes dragging move the picture, button 1 makes it mark an area. The group lets
    // only one of them be down at a time.
    connect(ribbon, &QButtonGroup::idClicked, this, [this](int index) { m_view->SetDragMove(index == 0); });
    v->addLayout(mouse);
    const char *names[] = {"LeftTrim", "UpTrim", "RightTrim", "DownTrim"};
    const char *labels[] = {"左", "上", "右", "下"};
    for (int i = 0; i < 4; ++i) {
        t.trim[i] = makeSpin(this, f, v, QString::fromUtf8(labels[i]), QString::fromLatin1(names[i]));
        connect(t.trim[i], &cSpinBox::Change, this, [this, i] {
            cImageEditTools &e = *m_edit;
            // Changes made while spinGuard is up are not taken as input. Without an image there is
            // no width or height to measure the margins against.
            if (e.spinGuard || !m_view->HasImage())
                return;
            const QSize s = m_view->Image().size();
            R::Box sel = e.selection;
            const int m = int(e.trim[i]->Value());
            if (i == 0) {
                sel.X1 = m;
                // With no right edge yet, the area runs to the image's edge. On an 800 wide image
                // with nothing selected, a left value of 50 gives X1 = 50 and X2 = 800. The upper
                // box does the same with the height.
                if (sel.X2 <= 0)
                    sel.X2 = s.width();
            } else if (i == 1) {
                sel.Y1 = m;
                if (sel.Y2 <= 0)
                    sel.Y2 = s.height();
            } else if (i == 2) {
                // The box holds a margin and the selection an edge: on an 800 wide image a margin
                // of 100 puts X2 at 700.
                sel.X2 = std::abs(s.width() - m);
            } else {
                sel.Y2 = std::abs(s.height() - m);
            }
            // The area is set before its size is shown, so that the label follows the new edges.
            setEditSelection(sel);
            ShowTrimSize();
        });
    }
    auto *sizes = new QGridLayout;
    sizes->addWidget(new QLabel(QStringLiteral("元のサイズ　："), f), 0, 0);
    t.labSourceSize[1] = new QLabel(f);
    t.labSourceSize[1]->setObjectName(QStringLiteral("labSourceSize1"));
    sizes->addWidget(t.labSourceSize[1], 0, 1);
    sizes->addWidget(new QLabel(QStringLiteral("新しいサイズ："), f), 1, 0);
    t.labTrimSize = new QLabel(f);
    t.labTrimSize->setObjectName(QStringLiteral("labTrimSize"));
    sizes->addWidget(t.labTrimSize, 1, 1);
    v->addLayout(sizes);
    t.trimExec = button(f, v, QStringLiteral("pbTrimExec"), QStringLiteral("トリミング実行"));
    addUndoRedo(2, 1);
    v->addStretch();
    connect(t.trimExec, &QPushButton::clicked, this, [this] {
        if (mToolState != 3)
            return;
        startPanelBusy(m_edit->titles[2]);
        const bool result = TrimImage();
        m_modified = IsImageModified() || result;
        endPanelBusy(m_edit->titles[2]);
        ShowTrimSize();
    });
}

// Offers four fixed turns that run at once and a free rotation that runs from its own button with
// angle, background colour and two options.
void dImageViewEx::buildRotatePanel()
{
    cImageEditTools &t = *m_edit;
    QWidget *f = t.frames[3];
    QVBoxLayout *v = panelLayout(t, 3);
    auto *turns = new QHBoxLayout;
    const char *tips[] = {"左90度回転", "右90度回転", "左右反転", "上下反転"};
    const char *texts[] = {"↺", "↻", "⇔", "⇕"};
    // The index is passed straight to RotateFlipImage: 0 turns left, 1 turns right, 2 mirrors left
    // to right and 3 top to bottom. Both text arrays must keep this order.
    for (int i = 0; i < 4; ++i) {
        QPushButton *b = button(f, turns, QStringLiteral("pbRotateExec%1").arg(i), QString::fromUtf8(texts[i]),
                                QString::fromUtf8(tips[i]));
        connect(b, &QPushButton::clicked, this, [this, i] {
            if (mToolState != 4)
                return;
            startPanelBusy(m_edit->titles[3]);
            const bool result = RotateFlipImage(i);
            m_modified = IsImageModified() || result;
            endPanelBusy(m_edit->titles[3]);
        });
    }
    v->addLayout(turns);
    auto *free = new QGroupBox(QStringLiteral("任意回転"), f);
    auto *fv = new QVBoxLayout(free);
    t.rotateAngle = makeSpin(this, free, fv, QStringLiteral("角度"), QStringLiteral("RotateAngle"));
    t.rotateAngle->SetValue(0);
    t.sourceRotate =
        check(free, fv, QStringLiteral("chkSourceRotate"), QStringLiteral("実行前の元イメージから常に回転"));
    t.cutRotate =
        check(free, fv, QStringLiteral("chkCutRotate"), QStringLiteral("イメージサイズからはみ出す領域をカットする"));
    auto *back = new QGroupBox(QStringLiteral("背景色"), free);
    auto *bh = new QHBoxLayout(back);
    t.rotateBackColor = new QFrame(back);
    t.rotateBackColor->setObjectName(QStringLiteral("picRotateBackColor"));
    t.rotateBackColor->setFixedSize(32, 32);
    onDoubleClick(t.rotateBackColor, [this] { chooseRotateColor(); });
    bh->addWidget(t.rotateBackColor);
    auto *labels = new QVBoxLayout;
    for (int i = 0; i < 3; ++i) {
        t.rotateColorLabels[i] = new QLabel(back);
        t.rotateColorLabels[i]->setObjectName(QStringLiteral("lbRotateBackColor%1").arg(i));
        labels->addWidget(t.rotateColorLabels[i]);
    }
    bh->addLayout(labels);
    QPushButton *pick =
        button(back, bh, QStringLiteral("pbRotateBackColor"), QStringLiteral("..."), QStringLiteral("背景色の選択"));
    connect(pick, &QPushButton::clicked, this, &dImageViewEx::chooseRotateColor);
    fv->addWidget(back);
    QPushButton *exec = button(free, fv, QStringLiteral("pbRotateAngleExec"), QStringLiteral("回転実行"));
    connect(exec, &QPushButton::clicked, this, [this] {
        if (mToolState != 4)
            return;
        cImageEditTools &e = *m_edit;
        // The angle is passed on in hundredths of a degree, so 12.5 becomes 1250. Rounding keeps a
        // product that falls just short of a whole number from losing a step.
        const qint32 angle = RoundEven(e.rotateAngle->Value() * 100);
        startPanelBusy(m_edit->titles[3]);
        const bool result =
            RotateImageByAngle(angle, e.rotateColor, e.cutRotate->isChecked(), e.sourceRotate->isChecked());
        m_modified = IsImageModified() || result;
        endPanelBusy(m_edit->titles[3]);
    });
    v->addWidget(free);
    addUndoRedo(3, 2);
    v->addStretch();
}

// The comments: the slot's two boxes move here from the side pane.
void dImageViewEx::buildCommentPanel()
{
    cImageEditTools &t = *m_edit;
    QVBoxLayout *v = panelLayout(t, 4);
    v->addWidget(new QLabel(QStringLiteral("HPに表示する画像コメントを設定します"), t.frames[4]));
    m_comment->setParent(t.frames[4]);
    // Changing a widget's parent hides it, so each box is shown again; it then appears together
    // with its panel.
    m_comment->show();
    m_comment->setObjectName(QStringLiteral("txtImageComment"));
    m_shortComment->setObjectName(QStringLiteral("txtImageSimpleComment"));
    v->addWidget(m_comment);
    v->addWidget(new QLabel(QStringLiteral("HPに表示する簡易画像コメントを設定します"), t.frames[4]));
    m_shortComment->setParent(t.frames[4]);
    m_shortComment->show();
    v->addWidget(m_shortComment);
    v->addStretch();
    for (QLineEdit *box : {m_comment, m_shortComment})
        connect(box, &QLineEdit::textChanged, this, [this, box] {
            // When RemoveLineBreaks reports true, this call stops before the comparison and leaves
            // m_modified alone.
            if (RemoveLineBreaks(box))
                return;
            const QString text = box->text();
            // textChanged also fires when code fills the box, so the "stored" property has to be
            // set before the text, or loading a comment would count as an edit. Without the
            // property, any text that is not empty counts as changed. Typing the old text back
            // does not clear the flag.
            if (text != box->property("stored").toString())
                m_modified = true;
        });
}

// Sets up the choice of stamp image and of its transparent colour, each reached by double click or
// by a "..." button. Nothing here alters the picture, so the panel has no run button and no undo
// row.
void dImageViewEx::buildStampPanel()
{
    cImageEditTools &t = *m_edit;
    QWidget *f = t.frames[5];
    QVBoxLayout *v = panelLayout(t, 5);
    auto *image = new QGroupBox(QStringLiteral("スタンプ画像"), f);
    image->setObjectName(QStringLiteral("frStampImage"));
    auto *iv = new QVBoxLayout(image);
    t.stampPreview = new QLabel(image);
    t.stampPreview->setObjectName(QStringLiteral("ImageKit3"));
    t.stampPreview->setMinimumSize(120, 80);
    t.stampPreview->setAlignment(Qt::AlignCenter);
    onDoubleClick(t.stampPreview, [this] { pbStampFile_Click(); });
    iv->addWidget(t.stampPreview);
    QPushButton *file = button(image, iv, QStringLiteral("pbStampFile"), QStringLiteral("..."),
                               QStringLiteral("スタンプ画像を選択します"));
    connect(file, &QPushButton::clicked, this, &dImageViewEx::pbStampFile_Click);
    v->addWidget(image);
    auto *colour = new QGroupBox(QStringLiteral("透過する色"), f);
    colour->setObjectName(QStringLiteral("frStampColor"));
    auto *ch = new QHBoxLayout(colour);
    t.transColor = new QFrame(colour);
    t.transColor->setObjectName(QStringLiteral("picTransColor"));
    t.transColor->setFixedSize(32, 32);
    onDoubleClick(t.transColor, [this] { pbTransColor_Click(); });
    ch->addWidget(t.transColor);
    auto *labels = new QVBoxLayout;
    for (int i = 0; i < 3; ++i) {
        t.transColorLabels[i] = new QLabel(colour);
        t.transColorLabels[i]->setObjectName(QStringLiteral("lbTransColor%1").arg(i));
        labels->addWidget(t.transColorLabels[i]);
    }
    ch->addLayout(labels);
    QPushButton *pick = button(colour, ch, QStringLiteral("pbTransColor"), QStringLiteral("..."),
                               QStringLiteral("選択したスタンプ画像の特定の色を透過します"));
    connect(pick, &QPushButton::clicked, this, &dImageViewEx::pbTransColor_Click);
    v->addWidget(colour);
    v->addStretch();
}

// Collects the text, opacity, brightness, font and placement of the watermark. Placement is either
// the image centre (id 0) or fixed (id 1), and only the fixed one uses the nine positions and the
// width and height below.
void dImageViewEx::buildWatermarkPanel()
{
    cImageEditTools &t = *m_edit;
    QWidget *f = t.frames[6];
    QVBoxLayout *v = panelLayout(t, 6);
    v->addWidget(new QLabel(QStringLiteral("透かし文字"), f));
    t.secretString = new QLineEdit(f);
    t.secretString->setObjectName(QStringLiteral("txtSecretString"));
    v->addWidget(t.secretString);
    // The limit counts bytes, not characters, so full-width text reaches it with fewer than 120
    // characters.
    ByteLimit::Set(t.secretString, 120);
    t.secretOpacity = makeSpin(this, f, v, QStringLiteral("不透明度"), QStringLiteral("SecretOpacity"));
    v->addWidget(new QLabel(QStringLiteral("（100で不透明）"), f));
    auto *border = new QHBoxLayout;
    border->addWidget(new QLabel(QStringLiteral("明るさ"), f));
    t.secretBorder =
        options(this, f, border, QStringLiteral("optSecretBorder"), {QStringLiteral("暗い"), QStringLiteral("明るい")});
    v->addLayout(border);
    QPushButton *font = button(f, v, QStringLiteral("pbSecretFont"), QStringLiteral("フォント"),
                               QStringLiteral("透かし文字のフォントを選択します"));
    connect(font, &QPushButton::clicked, this, &dImageViewEx::pbSecretFont_Click);
    auto *align = new QHBoxLayout;
    t.secretAlign = options(this, f, align, QStringLiteral("optSecretAlign"),
                            {QStringLiteral("画像中央"), QStringLiteral("固定配置")});
    v->addLayout(align);
    auto *pos = new QGridLayout;
    t.secretAlignPos = new QButtonGroup(this);
    for (int i = 0; i < 9; ++i) {
        auto *r = new QRadioButton(f);
        r->setObjectName(QStringLiteral("optSecretAlignPos%1").arg(i));
        r->setAccessibleName(QStringLiteral("配置%1").arg(i));
        t.secretAlignPos->addButton(r, i);
        // The ids 0 to 8 run row by row through a 3 x 3 grid that mirrors the image: id 5 lands in
        // row 1, column 2, the middle of the right side.
        pos->addWidget(r, i / 3, i % 3);
    }
    v->addLayout(pos);
    t.secretWidth = makeSpin(this, f, v, QStringLiteral("横幅"), QStringLiteral("SecretAlignWidth"));
    t.secretHeight = makeSpin(this, f, v, QStringLiteral("縦幅"), QStringLiteral("SecretAlignHeight"));
    t.secretExec = button(f, v, QStringLiteral("pbSecretExec"), QStringLiteral("透かし実行"));
    t.autoSecret = check(f, v, QStringLiteral("chkAutoSecret"),
                         QStringLiteral("新しい画像を開くときは電子透かしを自動的に付ける"));
    addUndoRedo(6, 3);
    v->addStretch();
    connect(t.secretAlign, &QButtonGroup::idClicked, this, &dImageViewEx::optSecretAlign_Click);
    // Places the watermark box again by running the fixed placement's click handler. It does
    // nothing for centre placement, while spinGuard is up or when there is no image.
    auto replace = [this] {
        if (m_edit->secretAlign->checkedId() == 1 && !m_edit->spinGuard && m_view->HasImage())
            optSecretAlign_Click(1);
    };
    connect(t.secretAlignPos, &QButtonGroup::idClicked, this, replace);
    for (cSpinBox *s : {t.secretWidth, t.secretHeight}) {
        connect(s, &cSpinBox::Change, this, replace);
        // Enter places the box again even when the number in it has not changed.
        connect(s, &cSpinBox::KeyDown, this, [replace](short &key, short &) {
            if (key == Qt::Key_Return || key == 13)
                replace();
        });
    }
    connect(t.secretExec, &QPushButton::clicked, this, [this] {
        if (mToolState != 6)
            return;
        // The button is off for as long as the embedding runs, so a second click cannot put
        // another watermark on top. No return lies between here and the line that switches it on.
        m_edit->secretExec->setEnabled(false);
        startPanelBusy(m_edit->titles[6]);
        const bool result = EmbedWatermark();
        m_modified = IsImageModified() || result;
        m_edit->secretExec->setEnabled(true);
        endPanelBusy(m_edit->titles[6]);
    });
}

// The slots whose new images are resized or watermarked.
void dImageViewEx::buildAutoEditPanels()
{
    cImageEditTools &t = *m_edit;
    for (int n : {7, 8}) {
        QWidget *f = t.frames[n];
        QVBoxLayout *v = panelLayout(t, n);
        // Keeps the two panels' boxes apart in one map: slot 4 is key 4 for resizing and key 104
        // for the watermark. This works as long as slot numbers stay below 100; the highest is 28.
        const int base = n == 7 ? 0 : 100;
        v->addWidget(new QLabel(n == 7 ? QStringLiteral("新しい画像を開く時に自動リサイズします")
                                       : QStringLiteral("新しい画像を開く時に電子透かしを付けます"),
                                f));
        for (const cSlotGroup &g : slotGroups()) {
            auto *frame = new QGroupBox(QString::fromUtf8(g.caption), f);
            auto *grid = new QGridLayout(frame);
            int i = 0;
            for (int slot : g.numbers) {
                auto *box =
                    new QCheckBox(g.numbers.size() == 1 ? QString::fromUtf8(g.caption) : slotCaption(slot), frame);
                box->setObjectName(QStringLiteral("chkGazou%1").arg(base + slot));
                t.slotBoxes.insert(base + slot, box);
                // Three boxes to a row: the photo group's 21 boxes fill seven rows, and slot 28,
                // at index 20, lands in row 6, column 2.
                grid->addWidget(box, i / 3, i % 3);
                ++i;
            }
            v->addWidget(frame);
        }
        v->addStretch();
    }
}

// The preset short comments.
void dImageViewEx::buildPresetCommentsPanel()
{
    cImageEditTools &t = *m_edit;
    QWidget *f = t.frames[9];
    QVBoxLayout *v = panelLayout(t, 9);
    v->addWidget(new QLabel(QStringLiteral("簡易コメントの初期値を設定します"), f));
    t.commentsGrid = new cGridView(f);
    t.commentsGrid->setObjectName(QStringLiteral("VSCommentsGrid"));
    t.commentsGrid->SetCols(4);
    t.commentsGrid->SetColumns({{u"no"_qs, u"no"_qs},
                                {u"Index"_qs, u"Index"_qs, -1, -1, true},
                                {u"画像"_qs, u"画像"_qs},
                                {u"コメント"_qs, u"コメント"_qs}},
                               0);
    // Two passes put all floor plans ahead of the photos. A single pass in slot order would place
    // floor plans 11 and 12 in the middle of the photos.
    QList<int> rows;
    for (int slot = 1; slot <= 12; ++slot)
        if (cImageObject::Photo_GroupGet(slot) == 1)
            rows << slot;
    for (int slot = 1; slot <= 28; ++slot)
        if (cImageObject::Photo_GroupGet(slot) == 2)
            rows << slot;
    // Slot 28, the row for photo 21 and later, must be there whatever its group; the check keeps
    // it from being listed twice.
    if (!rows.contains(28))
        rows << 28;
    // Row 0 is the heading, so entry r of the list goes to grid row r + 1.
    t.commentsGrid->SetRows(int(rows.size()) + 1);
    for (int r = 0; r < rows.size(); ++r) {
        t.commentsGrid->SetTextMatrix(r + 1, 0, QString::number(r + 1));
        t.commentsGrid->SetTextMatrix(r + 1, 1, QString::number(rows[r]));
        t.commentsGrid->SetTextMatrix(r + 1, 2, slotCaption(rows[r]));
    }
    // The grid never opens its own editor; editing goes through editPreset, started by Enter or a
    // double click in the comment column.
    t.commentsGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    new cEditEvents(t.commentsGrid, [this](QEvent *e) {
        if (e->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent *>(e)->key();
        // Key_Return is the main Enter key and Key_Enter the one on the number pad. Returning true
        // marks the key as used; in other columns it goes on to the grid.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && m_edit->commentsGrid->Col() == 3) {
            editPreset(m_edit->commentsGrid->Row());
            return true;
        }
        return false;
    });
    connect(t.commentsGrid, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &i) {
        if (m_edit->commentsGrid->Col() == 3 || i.column() == 3)
            editPreset(m_edit->commentsGrid->Row());
    });
    v->addWidget(t.commentsGrid, 1);
    auto *note =
        new QLabel(QStringLiteral("※コメントの背景色が赤色の場合は編集が終了していません。Enterを押してください。"), f);
    note->setWordWrap(true);
    v->addWidget(note);
}

// The edit bar over the view, and the watcher that brings up the stamp panel.
void dImageViewEx::buildEditBar()
{
    cImageEditTools &t = *m_edit;
    t.bar = new cImageEditBar(m_view, this);
    t.stampTimer = new QTimer(this);
    t.stampTimer->setInterval(10);
    connect(t.stampTimer, &QTimer::timeout, this, &dImageViewEx::stampWatch);
    connect(t.bar, &cImageEditBar::ChooseForeColor, this, [this] {
        // The dialog opens on the bar's present colour, converted to a number and back by rgbValue
        // and colourOf. If ShowColor returns false, the bar keeps its colour. The background
        // colour below works the same way.
        cChooseColor c;
        c.SetFileName(gAppPath + QStringLiteral("B_system/B_SysInf.ini"));
        c.SetColor(rgbValue(m_edit->bar->ForeColor()));
        if (c.ShowColor(this))
            m_edit->bar->SetForeColor(colourOf(c.Color()));
    });
    connect(t.bar, &cImageEditBar::ChooseBackColor, this, [this] {
        cChooseColor c;
        c.SetFileName(gAppPath + QStringLiteral("B_system/B_SysInf.ini"));
        c.SetColor(rgbValue(m_edit->bar->BackColor()));
        if (c.ShowColor(this))
            m_edit->bar->SetBackColor(colourOf(c.Color()));
    });
    connect(t.bar, &cImageEditBar::ChooseFont, this, [this] {
        const QFont f = m_edit->bar->DrawFont();
        // The name comes from the bar's own FontFace and the rest from its font, so after a choice
        // both have to be set again, or the dialog would next open on a mix of old and new.
        const cFontChoice now{m_edit->bar->FontFace(), f.pointSizeF(), f.bold(), f.italic(),
                              f.underline(),           f.strikeOut()};
        // An empty result means nothing was chosen, and the bar's font stays as it is.
        if (const auto chosen = Prompt::Get()->ChooseFont(now, QStringLiteral("フォントの選択"))) {
            QFont font = FontHelper::MakeFont(chosen->Name, chosen->Size, chosen->Bold, chosen->Italic);
            // MakeFont takes only name, size, bold and italic, so underline and strikeout are
            // added afterwards.
            font.setUnderline(chosen->Underline);
            font.setStrikeOut(chosen->StrikeOut);
            m_edit->bar->SetFontFace(chosen->Name);
            m_edit->bar->SetDrawFont(font);
        }
    });
    connect(m_view, &cImageKitView::SelectionChanged, this, &dImageViewEx::editSelectionChanged);
    // The panels' undo and redo buttons follow the copies, as the toolbar's do; not while the edit bar draws.
    t.buttonPoll = new QTimer(this);
    t.buttonPoll->setInterval(100);
    // Each tick sets the buttons afresh from the steps that are left, which also undoes the
    // switching off done on a click. Places in the arrays that hold no button are skipped.
    connect(t.buttonPoll, &QTimer::timeout, this, [this] {
        cImageEditTools &e = *m_edit;
        for (QPushButton *b : e.undo)
            if (b)
                b->setEnabled(mToolState != 1 && e.step.CanUndo());
        for (QPushButton *b : e.redo)
            if (b)
                b->setEnabled(mToolState != 1 && e.step.CanRedo());
    });
}
