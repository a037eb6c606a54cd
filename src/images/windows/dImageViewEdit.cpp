// The image window's editing tools: the tool panels, resize, trimming, rotation, the watermark, the comments,
// the edit bar with its stamp, and printing.
#include "images/windows/cImageEditBar.h"
#include "images/windows/cImageEditTools.h"
#include "images/windows/cImageKitView.h"
#include "images/windows/dImageViewEx.h"

#include "core/AppContext.h"
#include "core/IniFile.h"
#include "core/Prompt.h"
#include "core/TvError.h"
#include "data/cImageObject.h"
#include "data/mShellTvFormat.h"
#include "images/processing/mImageProcessRules.h"
#include "images/processing/mImageSettings.h"
#include "paint/cImagingHelper.h"
#include "print/cPrintDoc.h"
#include "print/windows/dPrintProgress.h"
#include "ui/ByteLimit.h"
#include "ui/FontHelper.h"
#include "ui/cChooseColor.h"
#include "ui/cGridView.h"
#include "ui/cSpinBox.h"
#include "ui/cUpDown.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>

namespace R = mImageProcessRules;
using cImagingHelper::RoundEven;

namespace {
const QString kSection = QStringLiteral("ImageProperty");
const QString kPrintError = QStringLiteral("ファイル印刷エラー");

std::function<void(const cPrintDoc &)> &printHook()
{
    static std::function<void(const cPrintDoc &)> h;
    return h;
}

struct cPanelDef
{
    const char *frame, *title, *caption;
};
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

struct cSlotGroup
{
    const char *caption;
    QList<int> numbers;
};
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

QString slotCaption(int slot)
{
    switch (cImageObject::Photo_GroupGet(slot)) {
    case 0:
        return QStringLiteral("原紙");
    case 1:
        return QStringLiteral("間取") + QString::number(slot <= 2 ? slot : slot - 8);
    case 4:
        return QStringLiteral("地図");
    default:
        if (slot >= 28)
            return QStringLiteral("写真21以降");
        return QStringLiteral("写真") + QString::number(slot <= 8 ? slot - 3 : slot - 7);
    }
}

QString sizeText(int w, int h)
{
    return QStringLiteral("%1 × %2").arg(w).arg(h);
}

QString colourText(int part, quint32 colour)
{
    static const char *const kNames[] = {"R = ", "G = ", "B = "};
    return QString::fromLatin1(kNames[part]) + QString::number((colour >> (8 * part)) & 255);
}

void paintSwatch(QFrame *f, quint32 colour)
{
    f->setStyleSheet(QStringLiteral("background-color: rgb(%1,%2,%3); border: 1px solid gray;")
                         .arg(colour & 255)
                         .arg((colour >> 8) & 255)
                         .arg((colour >> 16) & 255));
}

quint32 rgbValue(const QColor &c)
{
    return quint32(c.red()) | quint32(c.green()) << 8 | quint32(c.blue()) << 16;
}
QColor colourOf(quint32 v)
{
    return QColor(int(v & 255), int((v >> 8) & 255), int((v >> 16) & 255));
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
    auto *box = owner->findChild<QLineEdit *>(QStringLiteral("txt") + name);
    auto *up = owner->findChild<cUpDown *>(QStringLiteral("up") + name);
    box->setParent(row);
    box->setFixedWidth(64);
    up->setParent(row);
    h->addWidget(box);
    h->addWidget(up);
    h->addStretch();
    into->addWidget(row);
    return owner->SpinBox(QStringLiteral("o") + name);
}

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

QButtonGroup *options(QObject *owner, QWidget *parent, QLayout *into, const QString &name, const QStringList &texts)
{
    auto *g = new QButtonGroup(owner);
    for (int i = 0; i < texts.size(); ++i) {
        auto *r = new QRadioButton(texts[i], parent);
        r->setObjectName(name + QString::number(i));
        g->addButton(r, i);
        into->addWidget(r);
    }
    g->button(0)->setChecked(true);
    return g;
}

void select(QButtonGroup *g, int id)
{
    if (QAbstractButton *b = g->button(id))
        b->setChecked(true);
}

// Double-clicks on the colour swatches and the stamp preview, Enter on the preset grid.
class cEditEvents : public QObject
{
public:
    cEditEvents(QObject *watched, std::function<bool(QEvent *)> handler)
        : QObject(watched), m_handler(std::move(handler))
    {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *e) override { return m_handler(e); }

private:
    std::function<bool(QEvent *)> m_handler;
};

void onDoubleClick(QWidget *w, std::function<void()> run)
{
    new cEditEvents(w, [run = std::move(run)](QEvent *e) {
        if (e->type() == QEvent::MouseButtonDblClick)
            run();
        return false;
    });
}

// Removes every carriage return and line feed from the box's text; true when there were any.
bool RemoveLineBreaks(QLineEdit *box)
{
    QString text = box->text();
    if (!text.contains(u'\r') && !text.contains(u'\n'))
        return false;
    text.remove(u'\r');
    text.remove(u'\n');
    box->setText(text);
    return true;
}

R::Box boxOf(const QRect &r)
{
    if (r.isNull())
        return {};
    return {r.x(), r.y(), r.x() + r.width(), r.y() + r.height()};
}
} // namespace

void dImageViewEx::SetPrintHook(std::function<void(const cPrintDoc &)> hook)
{
    printHook() = std::move(hook);
}

cImageEditStep &dImageViewEx::Edits() const
{
    return m_edit->step;
}

bool dImageViewEx::IsImageModified() const
{
    return m_modified || (m_edit->bar->IsOpen() && m_edit->bar->Drawn());
}

void dImageViewEx::editOpened(const QImage &image)
{
    m_edit->step.Opened(image);
}

// ---------------------------------------------------------------------------------------------------------------
// Panels

void dImageViewEx::buildEditTools()
{
    m_edit = std::make_unique<cImageEditTools>();
    cImageEditTools &t = *m_edit;
    t.step.SetView([this] { return m_view->Image(); },
                   [this](const QImage &image) {
                       // The trimming area and the watermark box stay over an image of the same size.
                       cImageEditTools &e = *m_edit;
                       const R::Box keep = e.selection;
                       const bool same = image.size() == m_view->Image().size();
                       e.writingSelection = true;
                       m_view->SetImage(image);
                       e.writingSelection = false;
                       if (same && (mToolState == 3 || mToolState == 6))
                           setEditSelection(keep);
                       else
                           e.selection = {};
                       ShowSourceSizes();
                       ShowResizeSize();
                       ShowTrimSize();
                   });
    // Panel 0, the save options, is the window's own; these nine join it in the tools pane.
    for (int n = 1; n < 10; ++n) {
        auto *frame = new QWidget;
        frame->setObjectName(QString::fromLatin1(kPanels[n].frame));
        auto *v = new QVBoxLayout(frame);
        auto *bar = new QHBoxLayout;
        t.titles[n] =
            makePanelTitle(QString::fromUtf8(kPanels[n].caption), QString::fromLatin1(kPanels[n].title), frame);
        bar->addWidget(t.titles[n], 1);
        auto *close = new QPushButton(QStringLiteral("×"), frame);
        close->setObjectName(QStringLiteral("pbToolsClose%1").arg(n == 9 ? 11 : n));
        close->setAccessibleName(QStringLiteral("閉じる"));
        close->setFixedWidth(24);
        connect(close, &QPushButton::clicked, this, &dImageViewEx::ToolsCloseClick);
        bar->addWidget(close);
        v->addLayout(bar);
        t.frames[n] = frame;
        SetToolPanelFrame(n, frame);
    }
    auto layoutOf = [&](int n) { return static_cast<QVBoxLayout *>(t.frames[n]->layout()); };
    auto undoRedo = [&](int n, int index) {
        auto *h = new QHBoxLayout;
        t.undo[index] = button(t.frames[n], h, QStringLiteral("pbUndo%1").arg(index), QStringLiteral("元に戻す"));
        t.redo[index] = button(t.frames[n], h, QStringLiteral("pbRedo%1").arg(index), QStringLiteral("やり直し"));
        connect(t.undo[index], &QPushButton::clicked, this, [this, index] {
            m_edit->undo[index]->setEnabled(false);
            ToolClick(QStringLiteral("ID_Image_Undo"));
        });
        connect(t.redo[index], &QPushButton::clicked, this, [this, index] {
            m_edit->redo[index]->setEnabled(false);
            ToolClick(QStringLiteral("ID_Image_Redo"));
        });
        layoutOf(n)->addLayout(h);
    };

    // 1 resize
    {
        QWidget *f = t.frames[1];
        QVBoxLayout *v = layoutOf(1);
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
        sel->insertWidget(1, t.fixedSize);
        auto *spec = new QVBoxLayout;
        t.specWidth = makeSpin(this, f, spec, QStringLiteral("横幅"), QStringLiteral("SpecWidth"));
        t.specHeight = makeSpin(this, f, spec, QStringLiteral("縦幅"), QStringLiteral("SpecHeight"));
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
        undoRedo(1, 0);
        v->addStretch();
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
        connect(t.sourceResize, &QCheckBox::clicked, this, [this] {
            ShowSourceSizes();
            ShowResizeSize();
        });
        connect(t.resizeExec, &QPushButton::clicked, this, [this] {
            if (mToolState != 2)
                return;
            qint32 w = 0, h = 0;
            ComputeResizeSize(true, w, h);
            startPanelBusy(m_edit->titles[1]);
            if (CheckResizeNeeded(false)) {
                const bool result = ResizeImage(w, h, m_edit->sourceResize->isChecked());
                m_modified = IsImageModified() || result;
            }
            endPanelBusy(m_edit->titles[1]);
            ShowResizeSize();
        });
    }

    // 2 trimming
    {
        QWidget *f = t.frames[2];
        QVBoxLayout *v = layoutOf(2);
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
        connect(ribbon, &QButtonGroup::idClicked, this, [this](int index) { m_view->SetDragMove(index == 0); });
        v->addLayout(mouse);
        const char *names[] = {"LeftTrim", "UpTrim", "RightTrim", "DownTrim"};
        const char *labels[] = {"左", "上", "右", "下"};
        for (int i = 0; i < 4; ++i) {
            t.trim[i] = makeSpin(this, f, v, QString::fromUtf8(labels[i]), QString::fromLatin1(names[i]));
            connect(t.trim[i], &cSpinBox::Change, this, [this, i] {
                cImageEditTools &e = *m_edit;
                if (e.spinGuard || !m_view->HasImage())
                    return;
                const QSize s = m_view->Image().size();
                R::Box sel = e.selection;
                const int m = int(e.trim[i]->Value());
                if (i == 0) {
                    sel.X1 = m;
                    if (sel.X2 <= 0)
                        sel.X2 = s.width();
                } else if (i == 1) {
                    sel.Y1 = m;
                    if (sel.Y2 <= 0)
                        sel.Y2 = s.height();
                } else if (i == 2) {
                    sel.X2 = std::abs(s.width() - m);
                } else {
                    sel.Y2 = std::abs(s.height() - m);
                }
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
        undoRedo(2, 1);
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

    // 3 rotation
    {
        QWidget *f = t.frames[3];
        QVBoxLayout *v = layoutOf(3);
        auto *turns = new QHBoxLayout;
        const char *tips[] = {"左90度回転", "右90度回転", "左右反転", "上下反転"};
        const char *texts[] = {"↺", "↻", "⇔", "⇕"};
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
        t.cutRotate = check(free, fv, QStringLiteral("chkCutRotate"),
                            QStringLiteral("イメージサイズからはみ出す領域をカットする"));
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
        QPushButton *pick = button(back, bh, QStringLiteral("pbRotateBackColor"), QStringLiteral("..."),
                                   QStringLiteral("背景色の選択"));
        connect(pick, &QPushButton::clicked, this, &dImageViewEx::chooseRotateColor);
        fv->addWidget(back);
        QPushButton *exec = button(free, fv, QStringLiteral("pbRotateAngleExec"), QStringLiteral("回転実行"));
        connect(exec, &QPushButton::clicked, this, [this] {
            if (mToolState != 4)
                return;
            cImageEditTools &e = *m_edit;
            const qint32 angle = RoundEven(e.rotateAngle->Value() * 100);
            startPanelBusy(m_edit->titles[3]);
            const bool result =
                RotateImageByAngle(angle, e.rotateColor, e.cutRotate->isChecked(), e.sourceRotate->isChecked());
            m_modified = IsImageModified() || result;
            endPanelBusy(m_edit->titles[3]);
        });
        v->addWidget(free);
        undoRedo(3, 2);
        v->addStretch();
    }

    // 4 comments: the slot's two boxes move here from the side pane
    {
        QVBoxLayout *v = layoutOf(4);
        v->addWidget(new QLabel(QStringLiteral("HPに表示する画像コメントを設定します"), t.frames[4]));
        m_comment->setParent(t.frames[4]);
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
                if (RemoveLineBreaks(box))
                    return;
                const QString text = box->text();
                if (text != box->property("stored").toString())
                    m_modified = true;
            });
    }

    // 5 stamp
    {
        QWidget *f = t.frames[5];
        QVBoxLayout *v = layoutOf(5);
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

    // 6 watermark
    {
        QWidget *f = t.frames[6];
        QVBoxLayout *v = layoutOf(6);
        v->addWidget(new QLabel(QStringLiteral("透かし文字"), f));
        t.secretString = new QLineEdit(f);
        t.secretString->setObjectName(QStringLiteral("txtSecretString"));
        v->addWidget(t.secretString);
        ByteLimit::Set(t.secretString, 120);
        t.secretOpacity = makeSpin(this, f, v, QStringLiteral("不透明度"), QStringLiteral("SecretOpacity"));
        v->addWidget(new QLabel(QStringLiteral("（100で不透明）"), f));
        auto *border = new QHBoxLayout;
        border->addWidget(new QLabel(QStringLiteral("明るさ"), f));
        t.secretBorder = options(this, f, border, QStringLiteral("optSecretBorder"),
                                 {QStringLiteral("暗い"), QStringLiteral("明るい")});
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
            pos->addWidget(r, i / 3, i % 3);
        }
        v->addLayout(pos);
        t.secretWidth = makeSpin(this, f, v, QStringLiteral("横幅"), QStringLiteral("SecretAlignWidth"));
        t.secretHeight = makeSpin(this, f, v, QStringLiteral("縦幅"), QStringLiteral("SecretAlignHeight"));
        t.secretExec = button(f, v, QStringLiteral("pbSecretExec"), QStringLiteral("透かし実行"));
        t.autoSecret = check(f, v, QStringLiteral("chkAutoSecret"),
                             QStringLiteral("新しい画像を開くときは電子透かしを自動的に付ける"));
        undoRedo(6, 3);
        v->addStretch();
        connect(t.secretAlign, &QButtonGroup::idClicked, this, &dImageViewEx::optSecretAlign_Click);
        auto replace = [this] {
            if (m_edit->secretAlign->checkedId() == 1 && !m_edit->spinGuard && m_view->HasImage())
                optSecretAlign_Click(1);
        };
        connect(t.secretAlignPos, &QButtonGroup::idClicked, this, replace);
        for (cSpinBox *s : {t.secretWidth, t.secretHeight}) {
            connect(s, &cSpinBox::Change, this, replace);
            connect(s, &cSpinBox::KeyDown, this, [replace](short &key, short &) {
                if (key == Qt::Key_Return || key == 13)
                    replace();
            });
        }
        connect(t.secretExec, &QPushButton::clicked, this, [this] {
            if (mToolState != 6)
                return;
            m_edit->secretExec->setEnabled(false);
            startPanelBusy(m_edit->titles[6]);
            const bool result = EmbedWatermark();
            m_modified = IsImageModified() || result;
            m_edit->secretExec->setEnabled(true);
            endPanelBusy(m_edit->titles[6]);
        });
    }

    // 7 and 8: the slots whose new images are resized or watermarked
    for (int n : {7, 8}) {
        QWidget *f = t.frames[n];
        QVBoxLayout *v = layoutOf(n);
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
                grid->addWidget(box, i / 3, i % 3);
                ++i;
            }
            v->addWidget(frame);
        }
        v->addStretch();
    }

    // 9 the preset short comments
    {
        QWidget *f = t.frames[9];
        QVBoxLayout *v = layoutOf(9);
        v->addWidget(new QLabel(QStringLiteral("簡易コメントの初期値を設定します"), f));
        t.commentsGrid = new cGridView(f);
        t.commentsGrid->setObjectName(QStringLiteral("VSCommentsGrid"));
        t.commentsGrid->SetCols(4);
        t.commentsGrid->SetColumns({{u"no"_qs, u"no"_qs},
                                    {u"Index"_qs, u"Index"_qs, -1, -1, true},
                                    {u"画像"_qs, u"画像"_qs},
                                    {u"コメント"_qs, u"コメント"_qs}},
                                   0);
        QList<int> rows;
        for (int slot = 1; slot <= 12; ++slot)
            if (cImageObject::Photo_GroupGet(slot) == 1)
                rows << slot;
        for (int slot = 1; slot <= 28; ++slot)
            if (cImageObject::Photo_GroupGet(slot) == 2)
                rows << slot;
        if (!rows.contains(28))
            rows << 28;
        t.commentsGrid->SetRows(int(rows.size()) + 1);
        for (int r = 0; r < rows.size(); ++r) {
            t.commentsGrid->SetTextMatrix(r + 1, 0, QString::number(r + 1));
            t.commentsGrid->SetTextMatrix(r + 1, 1, QString::number(rows[r]));
            t.commentsGrid->SetTextMatrix(r + 1, 2, slotCaption(rows[r]));
        }
        t.commentsGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
        new cEditEvents(t.commentsGrid, [this](QEvent *e) {
            if (e->type() != QEvent::KeyPress)
                return false;
            const int key = static_cast<QKeyEvent *>(e)->key();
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
        auto *note = new QLabel(
            QStringLiteral("※コメントの背景色が赤色の場合は編集が終了していません。Enterを押してください。"), f);
        note->setWordWrap(true);
        v->addWidget(note);
    }

    // The edit bar over the view, and the watcher that brings up the stamp panel.
    t.bar = new cImageEditBar(m_view, this);
    t.stampTimer = new QTimer(this);
    t.stampTimer->setInterval(10);
    connect(t.stampTimer, &QTimer::timeout, this, &dImageViewEx::stampWatch);
    connect(t.bar, &cImageEditBar::ChooseForeColor, this, [this] {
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
        const cFontChoice now{m_edit->bar->FontFace(), f.pointSizeF(), f.bold(), f.italic(),
                              f.underline(),           f.strikeOut()};
        if (const auto chosen = Prompt::Get()->ChooseFont(now, QStringLiteral("フォントの選択"))) {
            QFont font = FontHelper::MakeFont(chosen->Name, chosen->Size, chosen->Bold, chosen->Italic);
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

// ---------------------------------------------------------------------------------------------------------------
// Settings

void dImageViewEx::loadEditSettings()
{
    // The panels fill from the settings the window read at load and put them back at unload.
    cImageEditTools &t = *m_edit;
    const cImageCtl::Settings &s = mToolSettings;
    const cImageViewOptions &o = mOptions;
    select(t.aspectResize, s.AspectResize == 0 ? 0 : 1);
    t.notResize->setChecked(s.NotResize != 0);
    select(t.selectResize, qBound(0, s.SelectResize, 2));
    t.fixedSize->setCurrentIndex(s.FixedSize < 0 || s.FixedSize > 6 ? 0 : s.FixedSize);
    t.specWidth->SetValue(s.SpecWidth);
    t.specHeight->SetValue(s.SpecHeight);
    t.ratioSize->SetValue(s.RatioSize);
    t.sourceResize->setChecked(s.SourceResize != 0);
    t.autoResize->setChecked(o.AutoResize);
    t.autoResize->setVisible(mExtendMode);
    const int sel = t.selectResize->checkedId();
    t.fixedSize->setEnabled(sel == 0);
    t.specWidth->SetEnabled(sel == 1);
    t.specHeight->SetEnabled(sel == 1);
    t.ratioSize->SetEnabled(sel == 2);

    t.rotateColor = o.RotateBackColor & 0xFFFFFF;
    t.cutRotate->setChecked(o.CutRotate);
    t.sourceRotate->setChecked(o.SourceRotate);
    ShowRotateColor();

    t.secretString->setText(s.SecretString);
    t.secretOpacity->SetValue(s.SecretOpacity);
    select(t.secretBorder, s.SecretBorder == 0 ? 0 : 1);
    select(t.secretAlign, s.SecretAlign == 0 ? 0 : 1);
    if (QAbstractButton *b = t.secretAlignPos->button(s.SecretAlignPos))
        b->setChecked(true);
    t.secretWidth->SetValue(s.SecretAlignWidth);
    t.secretHeight->SetValue(s.SecretAlignHeight);
    t.secretFont =
        cFontChoice{s.FontName, double(s.FontSize), s.FontBold, s.FontItalic, s.FontUnderline, s.FontStrikeOut};
    t.autoSecret->setChecked(o.AutoSecret);
    t.autoSecret->setVisible(mExtendMode);
    const bool fixed = t.secretAlign->checkedId() == 1;
    for (QAbstractButton *b : t.secretAlignPos->buttons())
        b->setEnabled(fixed);
    t.secretWidth->SetEnabled(fixed);
    t.secretHeight->SetEnabled(fixed);

    for (auto it = t.slotBoxes.begin(); it != t.slotBoxes.end(); ++it) {
        const int key = it.key();
        it.value()->setChecked((key < 100 ? s.ResizeSet[key] : s.SecretSet[key - 100]) != 0);
    }
    for (int r = 1; r < t.commentsGrid->Rows(); ++r) {
        t.commentsGrid->SetTextMatrix(r, 3, mDefEasyComments.value(t.commentsGrid->TextMatrix(r, 1).toInt()));
        t.commentsGrid->SetCellBackColor(r, 3, Qt::white);
    }
    t.selection = {};
    mToolState = 0;
    t.buttonPoll->start();
}

QString dImageViewEx::PresetEasyComment(qint32 slot) const
{
    const int s = qMin(slot, cImageObject::ControlImageCount());
    return hasDefaultComment(s) ? mDefEasyComments.value(s) : QString();
}

void dImageViewEx::saveEditSettings()
{
    cImageEditTools &t = *m_edit;
    t.buttonPoll->stop();
    if (mToolState == 1)
        CloseEditBar();
    ShowToolPanel(false, -1);
    mToolState = 0;
    cImageCtl::Settings &s = mToolSettings;
    cImageViewOptions &o = mOptions;
    s.AspectResize = t.aspectResize->checkedId();
    s.NotResize = t.notResize->isChecked() ? 1 : 0;
    s.SelectResize = t.selectResize->checkedId();
    s.FixedSize = t.fixedSize->currentIndex();
    s.SpecWidth = qint32(t.specWidth->Value());
    s.SpecHeight = qint32(t.specHeight->Value());
    s.RatioSize = t.ratioSize->Value();
    s.SourceResize = t.sourceResize->isChecked() ? 1 : 0;
    o.AutoResize = t.autoResize->isChecked();
    o.RotateBackColor = t.rotateColor;
    o.CutRotate = t.cutRotate->isChecked();
    o.SourceRotate = t.sourceRotate->isChecked();
    s.SecretString = t.secretString->text();
    s.SecretOpacity = qint32(t.secretOpacity->Value());
    s.SecretBorder = t.secretBorder->checkedId();
    s.SecretAlign = t.secretAlign->checkedId();
    s.SecretAlignPos = qMax(0, t.secretAlignPos->checkedId());
    s.SecretAlignWidth = qint32(t.secretWidth->Value());
    s.SecretAlignHeight = qint32(t.secretHeight->Value());
    s.FontName = t.secretFont.Name;
    s.FontSize = qint32(RoundEven(t.secretFont.Size));
    s.FontBold = t.secretFont.Bold;
    s.FontItalic = t.secretFont.Italic;
    s.FontUnderline = t.secretFont.Underline;
    s.FontStrikeOut = t.secretFont.StrikeOut;
    o.AutoSecret = t.autoSecret->isChecked();
    for (auto it = t.slotBoxes.cbegin(); it != t.slotBoxes.cend(); ++it) {
        const int key = it.key();
        (key < 100 ? s.ResizeSet[key] : s.SecretSet[key - 100]) = it.value()->isChecked() ? 1 : 0;
    }
    t.step.Clear();
    t.selection = {};
}

// ---------------------------------------------------------------------------------------------------------------
// Panels and commands

void dImageViewEx::leaveSelectionTools()
{
    if (m_view->HasImage() && (mToolState == 3 || mToolState == 6))
        SetSelectionMode(false, false);
}

bool dImageViewEx::editToolClick(const QString &id)
{
    static const QStringList kMine = {QStringLiteral("ID_Print"),
                                      QStringLiteral("ID_Image_Edit"),
                                      QStringLiteral("ID_Image_Resize"),
                                      QStringLiteral("ID_Image_Trim"),
                                      QStringLiteral("ID_Image_Rotate"),
                                      QStringLiteral("ID_Image_Secret"),
                                      QStringLiteral("ID_Image_AutoResize"),
                                      QStringLiteral("ID_Image_AutoSecret"),
                                      QStringLiteral("ID_Image_Comment"),
                                      QStringLiteral("ID_DefEasyComment"),
                                      QStringLiteral("ID_Image_Undo"),
                                      QStringLiteral("ID_Image_Redo"),
                                      QStringLiteral("ID_Image_Refresh")};
    cImageEditTools &t = *m_edit;
    const bool loaded = m_view->HasImage();
    auto closeBar = [this] {
        if (mToolState == 1) {
            CloseEditBar();
            mToolState = 0;
        }
    };
    if (!kMine.contains(id)) {
        // Every other command ends the drawing first.
        closeBar();
        return false;
    }
    if (id == QLatin1String("ID_Print")) {
        closeBar();
        mToolState = 0;
        try {
            PrintImage();
        } catch (const TvError &e) {
            Prompt::MsgBox(QStringLiteral("Error : ") + QString::number(e.Number()) + QStringLiteral("\r\n") +
                               e.Description(),
                           Mb::OKOnly | Mb::Critical, kPrintError);
        }
        return true;
    }
    if (id == QLatin1String("ID_Image_Edit") || id == QLatin1String("ID_Image_Resize") ||
        id == QLatin1String("ID_Image_Trim") || id == QLatin1String("ID_Image_Rotate")) {
        const int state = id == QLatin1String("ID_Image_Edit")     ? 1
                          : id == QLatin1String("ID_Image_Resize") ? 2
                          : id == QLatin1String("ID_Image_Trim")   ? 3
                                                                   : 4;
        if (!loaded || mToolState == state || ConfirmPlanLinkedEdit())
            return true;
        if (state != 3)
            leaveSelectionTools();
        closeBar();
        if (state == 1) {
            ShowToolPanel(false, -1);
            OpenEditBar();
            mToolState = 1;
        } else if (state == 2) {
            t.step.TakeSource();
            ShowSourceSizes();
            ShowResizeSize();
            ShowToolPanel(true, 1);
            mToolState = 2;
        } else if (state == 3) {
            ShowTrimSize();
            ShowToolPanel(true, 2);
            mToolState = 3;
            SetSelectionMode(true, false);
            ResetTrimSelection(0, 0, 0, 0);
            t.trimMouse[1]->setChecked(true);
        } else {
            t.step.TakeSource();
            ShowToolPanel(true, 3);
            mToolState = 4;
        }
        return true;
    }
    if (id == QLatin1String("ID_Image_Secret")) {
        if (!loaded || ConfirmPlanLinkedEdit())
            return true;
        closeBar();
        ShowToolPanel(true, 6);
        mToolState = 6;
        optSecretAlign_Click(t.secretAlign->checkedId() == 1 ? 1 : 0);
        return true;
    }
    if (id == QLatin1String("ID_Image_AutoResize") || id == QLatin1String("ID_Image_AutoSecret")) {
        const bool secret = id == QLatin1String("ID_Image_AutoSecret");
        if (secret && t.secretString->text().trimmed().isEmpty()) {
            Prompt::MsgBox(
                QStringLiteral("透かし文字が設定されていません。電子透かしメニューから透かし文字を設定してください。"),
                Mb::OKOnly | Mb::Exclamation, QStringLiteral("透かし文字未設定"));
            return true;
        }
        const int state = secret ? 8 : 7;
        if (!loaded || mToolState == state)
            return true;
        leaveSelectionTools();
        closeBar();
        ShowToolPanel(true, state);
        mToolState = state;
        return true;
    }
    if (id == QLatin1String("ID_Image_Comment") || id == QLatin1String("ID_DefEasyComment")) {
        leaveSelectionTools();
        closeBar();
        ShowToolPanel(true, id == QLatin1String("ID_Image_Comment") ? 4 : 9);
        mToolState = 0;
        return true;
    }
    if (id == QLatin1String("ID_Image_Undo") || id == QLatin1String("ID_Image_Redo")) {
        if (!loaded || mToolState == 1)
            return true;
        if (!(id == QLatin1String("ID_Image_Undo") ? t.step.Undo() : t.step.Redo()))
            return true;
        if (mToolState == 3) {
            SetSelectionMode(true, false);
            ResetTrimSelection(0, 0, 0, 0);
            t.trimMouse[1]->setChecked(true);
        } else if (mToolState == 6) {
            optSecretAlign_Click(t.secretAlign->checkedId() == 1 ? 1 : 0);
        }
        return true;
    }
    // ID_Image_Refresh
    if (!loaded)
        return true;
    if (IsImageModified() &&
        Prompt::MsgBox(
            QStringLiteral("画像イメージを読み込み時の状態に戻します。\r\n\r\n直前まで行っていた変更内容は全て"
                           "破棄されます。\r\nよろしいですか？"),
            Mb::YesNo | Mb::Question | Mb::DefaultButton2, QStringLiteral("画像イメージのロールバック")) != Mb::Yes)
        return true;
    leaveSelectionTools();
    closeBar();
    ShowToolPanel(false, -1);
    mToolState = 0;
    t.step.Rollback();
    m_modified = false;
    return true;
}

// ---------------------------------------------------------------------------------------------------------------
// Resize

namespace {
R::ResizeRule ruleOf(const cImageEditTools &t)
{
    R::ResizeRule r;
    r.Select = t.selectResize->checkedId();
    r.FixedIndex = t.fixedSize->currentIndex();
    r.SpecWidth = int(t.specWidth->Value());
    r.SpecHeight = int(t.specHeight->Value());
    r.Ratio = t.ratioSize->Value();
    r.Fit = t.aspectResize->checkedId() == 0;
    r.NotResize = t.notResize->isChecked();
    return r;
}
} // namespace

bool dImageViewEx::ComputeResizeSize(bool quiet, qint32 &width, qint32 &height)
{
    cImageEditTools &t = *m_edit;
    if (!m_view->HasImage())
        return false;
    const QSize base = t.sourceResize->isChecked() ? t.step.Source().size() : m_view->Image().size();
    QSize out(width, height);
    const R::Size result = R::ComputeResizeSize(ruleOf(t), base, out);
    if (result == R::Size::InvalidFrame && !quiet)
        Prompt::MsgBox(QStringLiteral("指定サイズが不正です。"), Mb::OKOnly | Mb::Critical,
                       QStringLiteral("リサイズエラー"));
    if (result != R::Size::Ok)
        return false;
    width = out.width();
    height = out.height();
    return true;
}

bool dImageViewEx::CheckResizeNeeded(bool quiet)
{
    cImageEditTools &t = *m_edit;
    if (!m_view->HasImage())
        return false;
    const QSize base = t.sourceResize->isChecked() ? t.step.Source().size() : m_view->Image().size();
    const R::Need need = R::CheckResizeNeeded(ruleOf(t), base);
    if (need == R::Need::Fits && !quiet)
        Prompt::MsgBox(QStringLiteral("画像サイズが指定されたサイズより小さい為、リサイズは行いません。"),
                       Mb::OKOnly | Mb::Critical, QStringLiteral("画像サイズ確認"));
    return need == R::Need::Resize;
}

bool dImageViewEx::ResizeImage(qint32 width, qint32 height, bool fromSource)
{
    return m_edit->step.ResizeImage(width, height, fromSource);
}

void dImageViewEx::ShowResizeSize()
{
    qint32 w = 0, h = 0;
    ComputeResizeSize(true, w, h);
    m_edit->labResizeSize->setText(sizeText(w, h));
}

void dImageViewEx::ShowSourceSizes()
{
    cImageEditTools &t = *m_edit;
    if (!m_view->HasImage())
        return;
    const QSize current = m_view->Image().size();
    const QSize base = t.sourceResize->isChecked() ? t.step.Source().size() : current;
    t.labSourceSize[0]->setText(sizeText(base.width(), base.height()));
    t.labSourceSize[1]->setText(sizeText(current.width(), current.height()));
}

namespace {
// The slot's box of the automatic edits: slots above the last one use the last; 3 and 10 have none.
QCheckBox *slotBox(const cImageEditTools &t, int base, int slot)
{
    return t.slotBoxes.value(base + qMin(slot, cImageObject::ControlImageCount()), nullptr);
}
} // namespace

bool dImageViewEx::AutoResizeOnOpen()
{
    cImageEditTools &t = *m_edit;
    if (mExtendMode ? !t.autoResize->isChecked()
                    : !(slotBox(t, 0, m_imgIndex) && slotBox(t, 0, m_imgIndex)->isChecked()))
        return false;
    if (!CheckResizeNeeded(true))
        return false;
    qint32 w = 0, h = 0;
    ComputeResizeSize(false, w, h);
    const bool result = ResizeImage(w, h, t.sourceResize->isChecked());
    if (result) {
        m_modified = true;
        ShowResizeSize();
    }
    return result;
}

bool dImageViewEx::AutoWatermarkOnOpen()
{
    cImageEditTools &t = *m_edit;
    if (mExtendMode ? !t.autoSecret->isChecked()
                    : !(slotBox(t, 100, m_imgIndex) && slotBox(t, 100, m_imgIndex)->isChecked()))
        return false;
    optSecretAlign_Click(t.secretAlign->checkedId() == 1 ? 1 : 0);
    const bool result = EmbedWatermark();
    if (result)
        m_modified = true;
    SetSelectionMode(false, false);
    return result;
}

void dImageViewEx::ApplyAutoEditsOnOpen()
{
    if (!m_view->HasImage())
        return;
    const QImage before = m_view->Image();
    const bool resized = AutoResizeOnOpen();
    const bool marked = AutoWatermarkOnOpen();
    if (resized || marked)
        m_edit->step.SetUndoStep(before);
}

// ---------------------------------------------------------------------------------------------------------------
// Selection and trimming

void dImageViewEx::setEditSelection(const R::Box &box)
{
    cImageEditTools &t = *m_edit;
    t.selection = box;
    t.writingSelection = true;
    if (box.Width() > 0 && box.Height() > 0)
        m_view->SetSelection(QRect(box.X1, box.Y1, box.Width(), box.Height()));
    else
        m_view->ClearSelection();
    t.writingSelection = false;
}

void dImageViewEx::editSelectionChanged()
{
    cImageEditTools &t = *m_edit;
    if (t.writingSelection || !m_view->MouseSelection() || !m_view->HasImage())
        return;
    t.selection = boxOf(m_view->Selection());
    const QSize s = m_view->Image().size();
    if (mToolState == 3) {
        t.spinGuard = true;
        t.trim[0]->SetValue(t.selection.X1);
        t.trim[1]->SetValue(t.selection.Y1);
        t.trim[2]->SetValue(t.selection.X2 > 0 ? std::abs(s.width() - t.selection.X2) : s.width());
        t.trim[3]->SetValue(t.selection.Y2 > 0 ? std::abs(s.height() - t.selection.Y2) : s.height());
        t.spinGuard = false;
        ShowTrimSize();
    } else if (mToolState == 6 && t.secretAlign->checkedId() == 1) {
        const double w = t.secretWidth->Value(), h = t.secretHeight->Value();
        t.spinGuard = true;
        t.secretWidth->SetValue(t.selection.Width());
        t.secretHeight->SetValue(t.selection.Height());
        t.spinGuard = false;
        if (t.secretWidth->Value() <= 0)
            t.secretWidth->SetValue(w);
        if (t.secretHeight->Value() <= 0)
            t.secretHeight->SetValue(h);
        optSecretAlign_Click(1);
    }
}

void dImageViewEx::SetSelectionMode(bool selecting, bool fixedBox)
{
    (void)fixedBox; // the centred watermark box is the whole image: the view needs no switch of its own for it
    m_view->SetMouseSelection(selecting);
    m_view->SetDragMove(!selecting);
    ShowTrimSize();
}

void dImageViewEx::ResetTrimSelection(qint32 x1, qint32 y1, qint32 x2, qint32 y2)
{
    cImageEditTools &t = *m_edit;
    t.spinGuard = true;
    setEditSelection({x1, y1, x2, y2});
    const QSize s = m_view->Image().size();
    t.trim[0]->SetMax(s.width());
    t.trim[0]->SetValue(x1);
    t.trim[1]->SetMax(s.height());
    t.trim[1]->SetValue(y1);
    t.trim[2]->SetMax(s.width());
    t.trim[2]->SetValue(std::abs(s.width() - x2));
    t.trim[3]->SetMax(s.height());
    t.trim[3]->SetValue(std::abs(s.height() - y2));
    t.spinGuard = false;
    ShowTrimSize();
}

void dImageViewEx::ShowTrimSize()
{
    if (!m_view->HasImage())
        return;
    const R::Box &b = m_edit->selection;
    m_edit->labTrimSize->setText(sizeText(b.Width(), b.Height()));
}

bool dImageViewEx::TrimImage()
{
    const R::Box box = m_edit->selection;
    const bool ok = m_edit->step.TrimImage(box);
    if (ok)
        ResetTrimSelection(0, 0, 0, 0);
    return ok;
}

// ---------------------------------------------------------------------------------------------------------------
// Rotation

bool dImageViewEx::RotateFlipImage(int kind)
{
    return m_edit->step.RotateFlipImage(kind);
}

bool dImageViewEx::RotateImageByAngle(qint32 hundredths, quint32 colour, bool cut, bool fromSource)
{
    return m_edit->step.RotateImageByAngle(hundredths, colour, cut, fromSource);
}

void dImageViewEx::ShowRotateColor()
{
    cImageEditTools &t = *m_edit;
    paintSwatch(t.rotateBackColor, t.rotateColor);
    for (int i = 0; i < 3; ++i)
        t.rotateColorLabels[i]->setText(colourText(i, t.rotateColor));
}

void dImageViewEx::chooseRotateColor()
{
    cChooseColor c;
    c.SetFileName(gAppPath + QStringLiteral("B_system/B_SysInf.ini"));
    c.SetTitle(QStringLiteral("回転領域の背景色を指定してください"));
    c.SetColor(m_edit->rotateColor);
    if (!c.ShowColor(this))
        return;
    m_edit->rotateColor = c.Color() & 0xFFFFFF;
    ShowRotateColor();
}

// ---------------------------------------------------------------------------------------------------------------
// Watermark

void dImageViewEx::optSecretAlign_Click(int index)
{
    cImageEditTools &t = *m_edit;
    for (QAbstractButton *b : t.secretAlignPos->buttons())
        b->setEnabled(index == 1);
    t.secretWidth->SetEnabled(index == 1);
    t.secretHeight->SetEnabled(index == 1);
    if (!m_view->HasImage())
        return;
    SetSelectionMode(true, false);
    R::Box box = t.selection;
    R::PlaceWatermarkBox(index, t.secretAlignPos->checkedId(), int(t.secretWidth->Value()),
                         int(t.secretHeight->Value()), m_view->Image().size(), box);
    setEditSelection(box);
    if (index == 0)
        SetSelectionMode(true, true);
}

bool dImageViewEx::EmbedWatermark()
{
    cImageEditTools &t = *m_edit;
    const cFontChoice &f = t.secretFont;
    QFont font = FontHelper::MakeFont(f.Name, qMax(1, RoundEven(f.Size)), f.Bold, f.Italic);
    font.setUnderline(f.Underline);
    font.setStrikeOut(f.StrikeOut);
    const int depth = R::WatermarkDepth(int(t.secretOpacity->Value()), t.secretBorder->checkedId() == 0);
    return t.step.EmbedWatermark(t.selection, t.secretString->text(), font, depth);
}

void dImageViewEx::pbSecretFont_Click()
{
    if (const auto chosen =
            Prompt::Get()->ChooseFont(m_edit->secretFont, QStringLiteral("埋め込み文字のフォントを選択してください")))
        m_edit->secretFont = *chosen;
}

// ---------------------------------------------------------------------------------------------------------------
// Edit bar and stamp

void dImageViewEx::OpenEditBar()
{
    cImageEditTools &t = *m_edit;
    if (!m_view->HasImage())
        return;
    const QString &ini = SystemDataFile;
    auto readInt = [&](const char *key, int def) {
        return IniFile::ReadInt(ini, kSection, QStringLiteral("EditBar.") + QString::fromLatin1(key), def);
    };
    const QRect work = screen() ? screen()->availableGeometry() : QRect(0, 0, 1920, 1080);
    int left = readInt("Left", 0), top = readInt("Top", 0);
    if (left < 0 || left > work.right())
        left = 0;
    if (top < 0 || top > work.bottom())
        top = 0;
    cImageEditBar *bar = t.bar;
    bar->setWindowTitle(QStringLiteral("編集"));
    bar->move(left, top);
    bar->SetForeColor(colourOf(quint32(readInt("ForeColor", 0))));
    bar->SetBackColor(colourOf(quint32(readInt("BackColor", 16777215))));
    const QString face =
        IniFile::ReadString(ini, kSection, QStringLiteral("EditBar.FontName"), QStringLiteral("ＭＳ ゴシック"));
    QFont font = FontHelper::MakeFont(face, qMax(1, readInt("FontSize", 9)), readInt("FontBold", 0) != 0,
                                      readInt("FontItalic", 0) != 0);
    font.setStrikeOut(readInt("FontStrikeOut", 0) != 0);
    font.setUnderline(readInt("FontUnderline", 0) != 0);
    bar->SetFontFace(face);
    bar->SetDrawFont(font);
    bar->SetStampTransColor(QColor(qBound(0, readInt("StampTransRed", 0), 255),
                                   qBound(0, readInt("StampTransGreen", 0), 255),
                                   qBound(0, readInt("StampTransBlue", 0), 255)));
    bar->SetStampFile(IniFile::ReadString(ini, kSection, QStringLiteral("EditBar.StampBmpFile"), {}));
    ShowStampSettings();
    bar->Begin();
    t.barRollback = m_view->Image();
    t.stampTimer->start();
}

bool dImageViewEx::CloseEditBar()
{
    cImageEditTools &t = *m_edit;
    cImageEditBar *bar = t.bar;
    if (!m_view->HasImage() || !bar->IsOpen())
        return true;
    if (bar->Drawn()) {
        const QImage drawn = bar->Committed(m_view->Image());
        m_view->SetImage(drawn);
        t.step.SetUndoStep(t.barRollback);
        m_modified = true;
    }
    const QFont f = bar->DrawFont();
    auto one = [](bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); };
    auto key = [](const char *k) { return QStringLiteral("EditBar.") + QString::fromLatin1(k); };
    const QList<IniFile::Entry> out = {
        {kSection, key("Left"), QString::number(bar->x())},
        {kSection, key("Top"), QString::number(bar->y())},
        {kSection, key("ForeColor"), QString::number(rgbValue(bar->ForeColor()))},
        {kSection, key("BackColor"), QString::number(rgbValue(bar->BackColor()))},
        {kSection, key("FontName"), bar->FontFace()},
        {kSection, key("FontSize"), QString::number(RoundEven(f.pointSizeF()))},
        {kSection, key("FontBold"), one(f.bold())},
        {kSection, key("FontItalic"), one(f.italic())},
        {kSection, key("FontStrikeOut"), one(f.strikeOut())},
        {kSection, key("FontUnderline"), one(f.underline())},
        {kSection, key("StampTransRed"), QString::number(bar->StampTransColor().red())},
        {kSection, key("StampTransGreen"), QString::number(bar->StampTransColor().green())},
        {kSection, key("StampTransBlue"), QString::number(bar->StampTransColor().blue())},
        {kSection, key("StampBmpFile"), bar->StampFile()},
    };
    IniFile::WriteStrings(SystemDataFile, out);
    bar->Finish();
    t.barRollback = QImage();
    t.stampTimer->stop();
    if (ShownToolPanel() == 5)
        ShowToolPanel(false, -1);
    return true;
}

void dImageViewEx::ShowStampSettings()
{
    cImageEditTools &t = *m_edit;
    const QColor c = t.bar->StampTransColor();
    const quint32 v = rgbValue(c);
    paintSwatch(t.transColor, v);
    for (int i = 0; i < 3; ++i)
        t.transColorLabels[i]->setText(colourText(i, v));
    const QString file = t.bar->StampFile();
    const QImage stamp = !file.isEmpty() && QFileInfo::exists(file) ? QImage(file) : QImage();
    if (stamp.isNull())
        t.stampPreview->clear();
    else
        t.stampPreview->setPixmap(QPixmap::fromImage(stamp));
}

void dImageViewEx::stampWatch()
{
    cImageEditTools &t = *m_edit;
    if (mToolState != 1)
        return;
    if (t.bar->CurrentFunction() == cImageEditBar::Stamp && m_view->HasImage()) {
        if (ShownToolPanel() == 5)
            return;
        ShowToolPanel(false, -1);
        ShowToolPanel(true, 5);
        const QString file = t.bar->StampFile();
        if (!file.isEmpty() && !QFileInfo::exists(file)) {
            Prompt::MsgBox(QStringLiteral("スタンプ画像が見つかりません。ファイルを選択してください"),
                           Mb::OKOnly | Mb::Information, QStringLiteral("画像編集"));
            pbStampFile_Click();
        }
    } else if (ShownToolPanel() >= 0) {
        ShowToolPanel(false, -1);
    }
}

void dImageViewEx::pbStampFile_Click()
{
    cImageEditTools &t = *m_edit;
    const QString chosen = Prompt::Get()->ChooseOpenFile(QStringLiteral("スタンプする画像ファイルを選択してください"),
                                                         t.bar->StampFile(), QStringLiteral("bmpﾌｧｲﾙ (*.bmp)"));
    if (!chosen.isEmpty()) {
        t.bar->SetStampFile(chosen);
        ShowStampSettings();
    }
    QDir::setCurrent(gAppPath);
}

void dImageViewEx::pbTransColor_Click()
{
    cImageEditTools &t = *m_edit;
    cChooseColor c;
    c.SetFileName(gAppPath + QStringLiteral("B_system/B_SysInf.ini"));
    c.SetTitle(QStringLiteral("スタンプ画像の透過する色を指定してください"));
    c.SetColor(rgbValue(t.bar->StampTransColor()));
    if (!c.ShowColor(this))
        return;
    t.bar->SetStampTransColor(colourOf(c.Color()));
    ShowStampSettings();
}

// ---------------------------------------------------------------------------------------------------------------
// Preset short comments

void dImageViewEx::editPreset(int row)
{
    cImageEditTools &t = *m_edit;
    cGridView *g = t.commentsGrid;
    if (row < 1 || row >= g->Rows() || t.gridEditing)
        return;
    t.gridEditing = true;
    g->SetCellBackColor(row, 3, QColor(255, 0, 0));
    auto *editor = new QLineEdit(g->viewport());
    editor->setObjectName(QStringLiteral("presetEditor"));
    editor->setText(g->TextMatrix(row, 3));
    editor->setGeometry(g->visualRect(g->model()->index(row, 3)));
    new cEditEvents(editor, [editor](QEvent *e) {
        // Enter ends the edit; the text never takes a line break.
        if (e->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(e)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                emit editor->editingFinished();
                return true;
            }
        }
        return false;
    });
    connect(editor, &QLineEdit::textChanged, editor, [editor] { RemoveLineBreaks(editor); });
    connect(editor, &QLineEdit::editingFinished, this, [this, editor, row] {
        // Enter and the loss of focus both end the edit: only the first counts.
        if (editor->property("ended").toBool())
            return;
        editor->setProperty("ended", true);
        editor->setObjectName(QString());
        const QString text = editor->text();
        editor->hide();
        editor->deleteLater();
        m_edit->gridEditing = false;
        endPresetEdit(row, text);
    });
    editor->show();
    editor->setFocus();
}

void dImageViewEx::endPresetEdit(int row, const QString &text)
{
    cImageEditTools &t = *m_edit;
    cGridView *g = t.commentsGrid;
    if (text.size() > 10) {
        Prompt::MsgBox(QStringLiteral("10文字以上入力はできません。"), Mb::OKOnly | Mb::Critical,
                       QStringLiteral("入力文字数エラー"));
        g->SetCurrentCell(row, 3);
        editPreset(row);
        if (auto *editor = g->viewport()->findChild<QLineEdit *>(QStringLiteral("presetEditor")))
            editor->setText(text);
        return;
    }
    const int slot = g->TextMatrix(row, 1).toInt();
    if (slot >= 0 && slot <= 28)
        mDefEasyCommentEdits[slot] = text;
    g->SetTextMatrix(row, 3, text);
    g->SetCellBackColor(row, 3, Qt::white);
}

// ---------------------------------------------------------------------------------------------------------------
// Printing

bool dImageViewEx::PrintImage()
{
    if (!m_view->HasImage()) {
        Prompt::MsgBox(QStringLiteral("印刷可能な画像が読み込まれていません。"), Mb::OKOnly | Mb::Critical,
                       kPrintError);
        return false;
    }
    cPrintDoc doc;
    doc.SetMarginLeft("5mm");
    doc.SetMarginRight("5mm");
    doc.SetMarginTop("7.5mm");
    doc.SetMarginBottom("5mm");
    doc.StartDoc();
    const double pageW = doc.PageWidth(), pageH = doc.PageHeight();
    const double left = std::round(doc.MarginLeft()), top = std::round(doc.MarginTop());
    const double width = std::round(pageW - doc.MarginLeft() - doc.MarginRight());
    const double height = std::round(pageH - doc.MarginTop() - doc.MarginBottom());
    // The whole picture fitted into the printable area, its proportions kept, centred there.
    const QImage picture = m_view->ViewPicture();
    const double scale = qMin(width / picture.width(), height / picture.height());
    const double w = picture.width() * scale, h = picture.height() * scale;
    doc.DrawPicture(picture, left + (width - w) / 2, top + (height - h) / 2, w, h);
    QString caption;
    if (!DispCode.isEmpty()) {
        caption = QStringLiteral("物件ｺｰﾄﾞ : ") + DispCode;
    } else {
        cImageObject &cat = cImageObject::Program();
        cat.SetSymbolIndex(symbol);
        caption = QStringLiteral("物件番号 : ") +
                  mShellTv::AddBukkenText(Edition + cat.SymbolString() + QString::number(Number));
    }
    doc.SetFontSize(16);
    doc.SetTextAlign(0);
    const double textH = doc.TextHeight(caption);
    doc.SetCurrentX(doc.MarginLeft() + cLength::Parse(QStringLiteral("5mm")));
    doc.SetCurrentY(pageH - doc.MarginBottom() - textH - cLength::Parse(QStringLiteral("2.5mm")));
    doc.PrintText(caption);
    doc.EndDoc();
    if (printHook())
        printHook()(doc);
    const bool printed = mPagePrint::PrintDoc(doc, this, true);
    QDir::setCurrent(gAppPath);
    return printed;
}
