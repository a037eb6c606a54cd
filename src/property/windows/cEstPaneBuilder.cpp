#include "property/windows/cEstPaneBuilder.h"

#include "property/windows/cEstWidgets.h"
#include "ui/cGridView.h"
#include "ui/cRibbon.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace {
const QColor kFrameBack(192, 255, 192);

void paintBack(QWidget *w, const QColor &colour)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, colour);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

void sizeTo(QWidget *w, int width)
{
    if (width > 0)
        w->setFixedWidth(width);
}
} // namespace

void cEstPaneBuilder::Register(EstCtl::Control c, QWidget *w)
{
    m_widgets.Add(c, w);
}

QLineEdit *cEstPaneBuilder::Text(EstCtl::Control name, int width)
{
    auto *box = new QLineEdit;
    sizeTo(box, width);
    Register(name, box);
    return box;
}

QComboBox *cEstPaneBuilder::Combo(EstCtl::Control name, bool editable, int width)
{
    auto *combo = new QComboBox;
    combo->setEditable(editable);
    // Sixteen rows dropped, as the office's lists are long.
    combo->setMaxVisibleItems(16);
    sizeTo(combo, width);
    Register(name, combo);
    return combo;
}

QCheckBox *cEstPaneBuilder::Check(EstCtl::Control name, const QString &caption)
{
    auto *check = new QCheckBox(caption);
    Register(name, check);
    return check;
}

QPushButton *cEstPaneBuilder::Button(EstCtl::Control name, const QString &caption, int width)
{
    auto *button = new QPushButton(caption);
    button->setAutoDefault(false);
    sizeTo(button, width);
    Register(name, button);
    return button;
}

cRibbon *cEstPaneBuilder::Ribbon(EstCtl::Control name, const QString &caption, int width)
{
    auto *ribbon = new cRibbon;
    ribbon->setText(caption);
    ribbon->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    sizeTo(ribbon, width);
    Register(name, ribbon);
    return ribbon;
}

QLabel *cEstPaneBuilder::Label(int n, const QString &caption)
{
    auto *label = new QLabel(caption);
    Register(EstCtl::labBukken(n), label);
    return label;
}

QLabel *cEstPaneBuilder::Caption(const QString &caption, QWidget *field)
{
    auto *label = new QLabel(caption);
    if (field)
        label->setBuddy(field);
    return label;
}

QFrame *cEstPaneBuilder::Frame(EstCtl::Control name)
{
    auto *frame = new QFrame;
    frame->setFrameShape(QFrame::StyledPanel);
    paintBack(frame, kFrameBack);
    Register(name, frame);
    return frame;
}

QGroupBox *cEstPaneBuilder::Group(EstCtl::Control name, const QString &title)
{
    auto *group = new QGroupBox(title);
    paintBack(group, kFrameBack);
    Register(name, group);
    return group;
}

cGridView *cEstPaneBuilder::Grid(EstCtl::Control name)
{
    auto *grid = new cGridView;
    grid->setMinimumHeight(48);
    Register(name, grid);
    return grid;
}

QLabel *cEstPaneBuilder::Picture(EstCtl::Control name, const QString &caption)
{
    auto *pic = new QLabel;
    pic->setFrameShape(QFrame::Box);
    pic->setAlignment(Qt::AlignCenter);
    pic->setAccessibleName(caption);
    // An empty slot shows what belongs there until a picture is drawn.
    pic->setText(caption);
    Register(name, pic);
    return pic;
}

QTreeWidget *cEstPaneBuilder::List(EstCtl::Control name, int columns)
{
    auto *list = new QTreeWidget;
    list->setColumnCount(columns);
    list->setHeaderHidden(true);
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->hide();
    Register(name, list);
    return list;
}

QPlainTextEdit *cEstPaneBuilder::Overflow(EstCtl::Control name)
{
    auto *box = new QPlainTextEdit;
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->hide();
    Register(name, box);
    return box;
}

QWidget *cEstPaneBuilder::Stack(QWidget *under, QWidget *over)
{
    auto *cell = new QWidget;
    auto *grid = new QGridLayout(cell);
    grid->setContentsMargins(0, 0, 0, 0);
    // Both in one cell; the later child draws on top.
    grid->addWidget(under, 0, 0);
    grid->addWidget(over, 0, 0);
    over->raise();
    return cell;
}

QHBoxLayout *cEstPaneBuilder::Row(std::initializer_list<QWidget *> widgets, bool stretchAtEnd)
{
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    for (QWidget *w : widgets) {
        if (w)
            row->addWidget(w);
        else
            row->addStretch(1);
    }
    if (stretchAtEnd)
        row->addStretch(1);
    return row;
}

QWidget *cEstPaneBuilder::Wrap(QLayout *layout)
{
    auto *w = new QWidget;
    w->setLayout(layout);
    return w;
}

QLayout *cEstPaneBuilder::CheckListButtons(EstCtl::ControlArray base)
{
    auto *buttons = new QVBoxLayout;
    buttons->setSpacing(1);
    const QString captions[] = {QStringLiteral("列数"), QStringLiteral("拡大"), QStringLiteral("ｸﾘｱ"),
                                QStringLiteral("戻す")};
    const QString tips[] = {QStringLiteral("列数の設定"), QStringLiteral("拡大表示"),
                            QStringLiteral("すべてクリア（未選択ならすべて選択）"), QStringLiteral("クリア前に戻す")};
    for (int i = 0; i < 4; ++i) {
        QPushButton *p = Button(base(i), captions[i], 44);
        p->setToolTip(tips[i]);
        buttons->addWidget(p);
    }
    buttons->addStretch(1);
    return buttons;
}
