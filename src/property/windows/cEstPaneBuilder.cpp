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

void cEstPaneBuilder::Register(QWidget *w)
{
    m_widgets.Add(w);
}

QLineEdit *cEstPaneBuilder::Text(const QString &name, int width)
{
    auto *box = new QLineEdit;
    box->setObjectName(name);
    sizeTo(box, width);
    Register(box);
    return box;
}

QComboBox *cEstPaneBuilder::Combo(const QString &name, bool editable, int width)
{
    auto *combo = new QComboBox;
    combo->setObjectName(name);
    combo->setEditable(editable);
    // Sixteen rows dropped, as the office's lists are long.
    combo->setMaxVisibleItems(16);
    sizeTo(combo, width);
    Register(combo);
    return combo;
}

QCheckBox *cEstPaneBuilder::Check(const QString &name, const QString &caption)
{
    auto *check = new QCheckBox(caption);
    check->setObjectName(name);
    Register(check);
    return check;
}

QPushButton *cEstPaneBuilder::Button(const QString &name, const QString &caption, int width)
{
    auto *button = new QPushButton(caption);
    button->setObjectName(name);
    button->setAutoDefault(false);
    sizeTo(button, width);
    Register(button);
    return button;
}

cRibbon *cEstPaneBuilder::Ribbon(const QString &name, const QString &caption, int width)
{
    auto *ribbon = new cRibbon;
    ribbon->setObjectName(name);
    ribbon->setText(caption);
    ribbon->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    sizeTo(ribbon, width);
    Register(ribbon);
    return ribbon;
}

QLabel *cEstPaneBuilder::Label(int n, const QString &caption)
{
    auto *label = new QLabel(caption);
    label->setObjectName(cEstWidgets::Label(n));
    Register(label);
    return label;
}

QLabel *cEstPaneBuilder::Caption(const QString &caption, QWidget *field)
{
    auto *label = new QLabel(caption);
    if (field)
        label->setBuddy(field);
    return label;
}

QFrame *cEstPaneBuilder::Frame(const QString &name)
{
    auto *frame = new QFrame;
    frame->setObjectName(name);
    frame->setFrameShape(QFrame::StyledPanel);
    paintBack(frame, kFrameBack);
    Register(frame);
    return frame;
}

QGroupBox *cEstPaneBuilder::Group(const QString &name, const QString &title)
{
    auto *group = new QGroupBox(title);
    group->setObjectName(name);
    paintBack(group, kFrameBack);
    Register(group);
    return group;
}

cGridView *cEstPaneBuilder::Grid(const QString &name)
{
    auto *grid = new cGridView;
    grid->setObjectName(name);
    grid->setMinimumHeight(48);
    Register(grid);
    return grid;
}

QLabel *cEstPaneBuilder::Picture(const QString &name, const QString &caption)
{
    auto *pic = new QLabel;
    pic->setObjectName(name);
    pic->setFrameShape(QFrame::Box);
    pic->setAlignment(Qt::AlignCenter);
    pic->setAccessibleName(caption);
    // An empty slot shows what belongs there until a picture is drawn.
    pic->setText(caption);
    Register(pic);
    return pic;
}

QTreeWidget *cEstPaneBuilder::List(const QString &name, int columns)
{
    auto *list = new QTreeWidget;
    list->setObjectName(name);
    list->setColumnCount(columns);
    list->setHeaderHidden(true);
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->hide();
    Register(list);
    return list;
}

QPlainTextEdit *cEstPaneBuilder::Overflow(const QString &name)
{
    auto *box = new QPlainTextEdit;
    box->setObjectName(name);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->hide();
    Register(box);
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

QLayout *cEstPaneBuilder::CheckListButtons(const QString &base)
{
    auto *buttons = new QVBoxLayout;
    buttons->setSpacing(1);
    const QString captions[] = {QStringLiteral("列数"), QStringLiteral("拡大"), QStringLiteral("ｸﾘｱ"),
                                QStringLiteral("戻す")};
    const QString tips[] = {QStringLiteral("列数の設定"), QStringLiteral("拡大表示"),
                            QStringLiteral("すべてクリア（未選択ならすべて選択）"), QStringLiteral("クリア前に戻す")};
    for (int i = 0; i < 4; ++i) {
        QPushButton *p = Button(QStringLiteral("%1(%2)").arg(base).arg(i), captions[i], 44);
        p->setToolTip(tips[i]);
        buttons->addWidget(p);
    }
    buttons->addStretch(1);
    return buttons;
}
