/*
 * Builds a window of labels that mimic the three flyer layouts and lets the user recolour them and
 * store the colours in an INI file. addSample registers each sample under a name such as
 * LabBack2(1), with the section and key it is read from; the buttons find their groups by that
 * name. Clicks arrive in eventFilter, go through ClickSample and editGroup to the colour dialog,
 * and end in setColour, which keeps the stored colour, the palette and mChanged in step.
 * ReadColors needs the samples to exist, so it comes late in the constructor. Closing asks about
 * unsaved changes.
 */
#include "flyers/windows/fAdvColor.h"

#include "core/AppContext.h"
#include "core/IniFile.h"
#include "core/Prompt.h"
#include "data/mLogData.h"
#include "flyers/cFlyerSettings.h"
#include "flyers/windows/IAdvViewOwner.h"
#include "print/cPrintDoc.h"
#include "ui/SysLibForms.h"
#include "ui/cChooseColor.h"
#include "ui/cTabOrder.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QTabWidget>

namespace {
const QString kCaption = QStringLiteral("チラシ色編集");
constexpr qint64 kWhite = cFlyerSettings::kWhite;
constexpr qint64 kBlack = cFlyerSettings::kBlack;
constexpr int kPlacement = 24;

QString U(const char *s)
{
    return QString::fromUtf8(s);
}

// The paint bucket over an area.
QCursor BottleCursor()
{
    // Built on the first call, because a pixmap needs the running GUI application, and shared
    // afterwards. The hot spot at 5, 28 lies in the tip of the drop.
    static const QCursor c = [] {
        QPixmap pm(32, 32);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Qt::black, 1.5));
        p.setBrush(Qt::white);
        QPainterPath bucket;
        bucket.moveTo(8, 12);
        bucket.lineTo(20, 4);
        bucket.lineTo(28, 16);
        bucket.lineTo(16, 24);
        bucket.closeSubpath();
        p.drawPath(bucket);
        p.setBrush(Qt::black);
        p.drawEllipse(QRectF(3, 20, 6, 9)); // the drop
        return QCursor(pm, 5, 28);
    }();
    return c;
}

// The pen over a text.
QCursor PenCursor()
{
    static const QCursor c = [] {
        QPixmap pm(32, 32);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Qt::black, 1.5));
        p.setBrush(Qt::white);
        QPolygonF pen({{2, 30}, {6, 20}, {24, 2}, {30, 8}, {12, 26}});
        p.drawPolygon(pen);
        p.setBrush(Qt::black);
        p.drawPolygon(QPolygonF({{2, 30}, {4, 24}, {8, 28}}));
        return QCursor(pm, 2, 30);
    }();
    return c;
}

QString Arrayed(const QString &base, int i)
{
    // Gives names like lblTitle4(4). names() searches for the bracket and ClickSample takes the
    // index out of it, so the form must not change.
    return base + u'(' + QString::number(i) + u')';
}
} // namespace

fAdvColor::fAdvColor(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(u"fAdvColor"_qs);
    setWindowTitle(kCaption);
    setFixedSize(640, 500);
    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(u"SSTab1"_qs);
    SSTab1->setGeometry(8, 8, 624, 410);
    QWidget *pages[3];
    for (int t = 0; t < 3; ++t) {
        pages[t] = new QWidget;
        SSTab1->addTab(pages[t], QString());
    }
    const QString color = u"COLOR"_qs, font = u"FONT"_qs;
    const auto staticLabel = [](QWidget *page, const QString &name, const QString &text, QRect r) {
        auto *l = new QLabel(text, page);
        l->setObjectName(name);
        l->setGeometry(r);
        l->setFrameShape(QFrame::Box);
        l->setAlignment(Qt::AlignCenter);
        return l;
    };
    // Background labels first, so the samples lie over them.
    LabBG2 = staticLabel(pages[0], u"LabBG2"_qs, QString(), QRect(0, 0, 620, 384));
    LabBG4 = staticLabel(pages[1], u"LabBG4"_qs, QString(), QRect(0, 0, 620, 384));
    LabBG9 = staticLabel(pages[2], u"LabBG9"_qs, QString(), QRect(0, 0, 620, 384));

    // 2-up: two panels side by side, the company band under them.
    for (int i = 0; i < 2; ++i) {
        const int x = 10 + i * 300;
        const QString side = i == 0 ? u"Left"_qs : u"Right"_qs;
        addSample(pages[0], u"LabBack2"_qs, i, true, color, u"Back"_qs + side, true, QString(), x, 10, 290, 300);
        addSample(pages[0], u"LabItem2"_qs, i, true, color, u"Item"_qs + side, true, QString(), x + 10, 20, 270, 30);
        addSample(pages[0], u"lblItem2"_qs, i, false, font, u"AdvItem2C_%1"_qs.arg(i), true, U("種目○○"), x + 20, 25,
                  120, 20);
        addSample(pages[0], u"LabPrice2"_qs, i, true, color, u"Price"_qs + side, true, QString(), x + 10, 60, 270, 30);
        // Each price panel has two texts on one key, numbered 2i and 2i + 1: for panel 1 they are
        // lblPrice2(2) and lblPrice2(3), both AdvPrice2C_1. Only the first writes the key, so it
        // is saved once.
        addSample(pages[0], u"lblPrice2"_qs, 2 * i, false, font, u"AdvPrice2C_%1"_qs.arg(i), true, U("駅・地区名"),
                  x + 20, 65, 110, 20);
        addSample(pages[0], u"lblPrice2"_qs, 2 * i + 1, false, font, u"AdvPrice2C_%1"_qs.arg(i), false, U("0,000万円"),
                  x + 150, 65, 110, 20);
        staticLabel(pages[0], Arrayed(u"Lab物件情報2"_qs, i), U("物件情報"), QRect(x + 10, 100, 130, 200));
        staticLabel(pages[0], Arrayed(u"Lab間取図枠2"_qs, i), U("間取図"), QRect(x + 150, 100, 130, 200));
    }
    // 4-up: a 2 × 2 grid, panels numbered down the columns.
    for (int i = 0; i < 4; ++i) {
        // Integer division gives the column and the remainder the row: panel 2 lands at x 310, y
        // 10 and panel 1 at x 10, y 160.
        const int x = 10 + (i / 2) * 300, y = 10 + (i % 2) * 150;
        addSample(pages[1], u"LabBack4"_qs, i, true, color, u"Detail4_%1"_qs.arg(i + 1), true, QString(), x, y, 290,
                  140);
        // Created after the background it shares a corner with, so it lies on top and takes the
        // clicks there. The area keys count panels from 1 and the text keys from 0: panel 0 uses
        // Title4_1 and AdvTitle4C_0.
        addSample(pages[1], u"LabTitle4"_qs, i, true, color, u"Title4_%1"_qs.arg(i + 1), true, QString(), x, y, 290,
                  30);
        const char *const texts[] = {"駅・地区名", "種目○○", "0,000万円"};
        for (int k = 0; k < 3; ++k)
            addSample(pages[1], u"lblTitle4"_qs, 3 * i + k, false, font, u"AdvTitle4C_%1"_qs.arg(i), k == 0,
                      U(texts[k]), x + 5 + k * 95, y + 5, 90, 20);
    }
    // 8-up: three columns of three, the last place of the third column left to the company band.
    for (int i = 0; i < 8; ++i) {
        const int x = 10 + (i / 3) * 200, y = 10 + (i % 3) * 100;
        addSample(pages[2], u"LabBack9"_qs, i, true, color, u"Detail%1"_qs.arg(i + 1), true, QString(), x, y, 190, 92);
        addSample(pages[2], u"LabTitle9"_qs, i, true, color, u"Title%1"_qs.arg(i + 1), true, QString(), x, y, 190, 26);
        const char *const texts[] = {"駅・地区名", "種目○○", "0,000万円"};
        for (int k = 0; k < 3; ++k)
            addSample(pages[2], u"lblTitle8"_qs, 3 * i + k, false, font, u"AdvTitle9C_%1"_qs.arg(i), k == 0,
                      U(texts[k]), x + 4 + k * 62, y + 4, 60, 18);
    }
    // The company band stands on all three pages but has one key, so only the first page's label
    // writes it.
    for (int t = 0; t < 3; ++t)
        addSample(pages[t], u"LabCompany"_qs, t, true, color, u"Company"_qs, t == 0, U("会社情報"), 10, 320, 590, 50);

    const auto button = [this](QWidget *parent, QPushButton *&b, const char *name, const char *caption, int x, int y) {
        b = new QPushButton(U(caption), parent);
        b->setObjectName(U(name));
        b->setGeometry(x, y, 90, 28);
    };
    fr2 = new QWidget(this);
    fr2->setObjectName(u"fr2"_qs);
    fr2->setGeometry(8, 424, 300, 32);
    fr9 = new QWidget(this);
    fr9->setObjectName(u"fr9"_qs);
    fr9->setGeometry(8, 424, 300, 32);
    button(fr2, pbItemAll, "pbItemAll", "種目一括", 0, 2);
    button(fr2, pbPriceAll, "pbPriceAll", "価格一括", 96, 2);
    button(fr2, pbBgAll, "pbBgAll", "背景一括", 192, 2);
    button(fr9, pbTitleAll, "pbTitleAll", "ﾀｲﾄﾙ一括", 0, 2);
    button(fr9, pbDetailsAll, "pbDetailsAll", "詳細一括", 96, 2);
    button(this, pbEditAll, "pbEditAll", "一括編集", 350, 426);
    button(this, pbClear, "pbClear", "クリア", 446, 426);
    button(this, pbOK, "pbOK", "保存", 446, 462);
    button(this, pbClose, "pbClose", "閉じる", 542, 462);

    connect(pbItemAll, &QPushButton::clicked, this, [this] { editGroup(names(u"LabItem2"_qs), kWhite, true); });
    connect(pbPriceAll, &QPushButton::clicked, this, [this] { editGroup(names(u"LabPrice2"_qs), kWhite, true); });
    connect(pbBgAll, &QPushButton::clicked, this, [this] { editGroup(names(u"LabBack2"_qs), kWhite, true); });
    connect(pbTitleAll, &QPushButton::clicked, this, [this] { panelsAll(true); });
    connect(pbDetailsAll, &QPushButton::clicked, this, [this] { panelsAll(false); });
    connect(pbEditAll, &QPushButton::clicked, this, &fAdvColor::editAll);
    connect(pbClear, &QPushButton::clicked, this, &fAdvColor::clearTab);
    connect(pbOK, &QPushButton::clicked, this, &fAdvColor::save);
    connect(pbClose, &QPushButton::clicked, this, &QWidget::close);
    // Connected after the pages were added, so adding them does not call onTab before fr2 and fr9
    // exist.
    connect(SSTab1, &QTabWidget::currentChanged, this, &fAdvColor::onTab);

    SysLib::RestoreFormPosition(this, kPlacement, 0, 0);
    m_tabOrder = new cTabOrder(this);
    m_tabOrder->SetTargetForm(this);
    m_tabOrder->DisableTabs();
    for (QWidget *w : std::initializer_list<QWidget *>{pbClose, pbClear, pbEditAll, pbItemAll, pbPriceAll, pbBgAll,
                                                       pbTitleAll, pbDetailsAll, pbOK})
        m_tabOrder->AddTab(w);
    SSTab1->setCurrentIndex(0);
    // Page 0 is already current, so setCurrentIndex sends no signal and the button row has to be
    // set here.
    onTab(0);
    ReadColors();
    SSTab1->setTabText(0, U("２コマ"));
    SSTab1->setTabText(1, U("４コマ"));
    SSTab1->setTabText(2, U("８コマ"));
    for (QLabel *bg : {LabBG2, LabBG4, LabBG9}) {
        bg->setMouseTracking(true);
        bg->installEventFilter(this);
    }
}

fAdvColor::~fAdvColor() = default;

QLabel *fAdvColor::addSample(QWidget *page, const QString &base, int index, bool area, const QString &section,
                             const QString &key, bool writes, const QString &text, int x, int y, int w, int h)
{
    auto *l = new QLabel(text, page);
    const QString name = Arrayed(base, index);
    l->setObjectName(name);
    l->setGeometry(x, y, w, h);
    l->setAlignment(Qt::AlignCenter);
    l->setAutoFillBackground(area);
    if (area)
        l->setFrameShape(QFrame::Box);
    // Without tracking, moves arrive only while a button is held, and the cursors would not change
    // on hovering.
    l->setMouseTracking(true);
    l->installEventFilter(this);
    // The colour is stored before setColour runs, so that call finds no difference and paints the
    // label without marking the window as changed.
    m_samples.insert(name, {l, area, section, key, writes, area ? kWhite : kBlack});
    m_order << name;
    setColour(name, area ? kWhite : kBlack);
    return l;
}

QLabel *fAdvColor::Sample(const QString &name) const
{
    return m_samples.value(name).label;
}

qint64 fAdvColor::Colour(const QString &name) const
{
    // An unknown name gives 0, which is also plain black, so the result does not tell the two
    // apart.
    return m_samples.value(name).colour;
}

QStringList fAdvColor::names(const QString &base) const
{
    QStringList out;
    // Creation order, not hash order, and the bracket in the prefix keeps a longer base name out.
    for (const QString &n : m_order)
        if (n.startsWith(base + u'('))
            out << n;
    return out;
}

// Every change goes through here, so the window counts as changed only when a colour really differs.
void fAdvColor::setColour(const QString &name, qint64 colour)
{
    auto it = m_samples.find(name);
    if (it == m_samples.end())
        return;
    if (it->colour != colour)
        mChanged = true;
    it->colour = colour;
    QPalette pal = it->label->palette();
    pal.setColor(it->area ? QPalette::Window : QPalette::WindowText, cPrintDoc::Color(colour));
    it->label->setPalette(pal);
}

void fAdvColor::setGroup(const QStringList &group, qint64 colour)
{
    for (const QString &n : group)
        setColour(n, colour);
}

// Returns whether the dialog was confirmed, but sets colour from the chooser in both cases, so
// callers may use it only after true. With preset off, colour is not handed to the dialog as its
// start.
bool fAdvColor::pickColor(qint64 &colour, bool preset)
{
    cChooseColor chooser;
    chooser.SetFileName(gAppPath + u"B_system/B_SysInf.ini"_qs);
    if (preset)
        chooser.SetColor(quint32(colour));
    chooser.SetFlags(3);
    const bool ok = chooser.ShowColor(this);
    colour = chooser.Color();
    return ok;
}

void fAdvColor::editGroup(const QStringList &group, qint64 start, bool preset)
{
    qint64 c = start;
    if (pickColor(c, preset))
        setGroup(group, c);
}

// Reads as a missing file would for a key that is not a whole number.
void fAdvColor::ReadColors()
{
    const QString file = cFlyerSettings::FileName();
    // Loading is not an edit: setColour may raise mChanged for each sample, so the earlier value
    // is put back at the end.
    const bool wasChanged = mChanged;
    for (const QString &n : m_order) {
        const SampleState &s = m_samples[n];
        const qint64 def = s.area ? kWhite : kBlack;
        const QString text = IniFile::ReadString(file, s.section, s.key, QString::number(def));
        setColour(n, cFlyerSettings::ColorValue(text, def));
    }
    mChanged = wasChanged;
}

// Gathers one entry per key and writes them in a single call: 1 for the company, 10 for the 2-up
// page, 12 for the 4-up and 24 for the 8-up, 47 in all. The company is left out of the loop
// because its first label also writes and would add it twice.
bool fAdvColor::WriteColors()
{
    QList<IniFile::Entry> entries;
    // Company first, then the areas and the texts in reading order.
    const SampleState &company = m_samples[Arrayed(u"LabCompany"_qs, 0)];
    entries.append({company.section, company.key, QString::number(company.colour)});
    for (const QString &n : m_order) {
        const SampleState &s = m_samples[n];
        if (s.writes && s.key != u"Company"_qs)
            entries.append({s.section, s.key, QString::number(s.colour)});
    }
    return IniFile::WriteStrings(cFlyerSettings::FileName(), entries);
}

// Widens a click to every label that shares the clicked one's key, so that they keep one colour:
// both prices of a panel, the three texts of a title, or the company band on all pages. Other
// samples change alone, and an unknown name does nothing.
void fAdvColor::ClickSample(const QString &name)
{
    const auto it = m_samples.constFind(name);
    if (it == m_samples.cend())
        return;
    const int open = int(name.indexOf(u'('));
    const QString base = name.left(open);
    const int index = name.mid(open + 1).chopped(1).toInt();
    if (base == u"LabCompany"_qs) {
        editGroup(names(base), it->colour, true);
    } else if (base == u"lblPrice2"_qs) {
        editGroup({name, Arrayed(base, index % 2 == 0 ? index + 1 : index - 1)}, it->colour, true);
    } else if (base == u"lblTitle4"_qs || base == u"lblTitle8"_qs) {
        // Rounds down to the first of three: index 4 gives 3, so texts 3, 4 and 5 change.
        const int first = index - index % 3;
        editGroup({Arrayed(base, first), Arrayed(base, first + 1), Arrayed(base, first + 2)}, it->colour, true);
    } else {
        editGroup({name}, it->colour, true);
    }
}

void fAdvColor::onTab(int index)
{
    fr2->setVisible(index == 0);
    fr9->setVisible(index != 0);
}

// Paints every area of the page in view with one colour and leaves the texts alone. The company
// band is shared, so its samples on the other two pages change too.
void fAdvColor::editAll()
{
    qint64 c = 0;
    if (!pickColor(c, false))
        return;
    const int tab = SSTab1->currentIndex();
    const QStringList group = tab == 0   ? names(u"LabItem2"_qs) + names(u"LabPrice2"_qs) + names(u"LabBack2"_qs)
                              : tab == 1 ? names(u"LabTitle4"_qs) + names(u"LabBack4"_qs)
                                         : names(u"LabTitle9"_qs) + names(u"LabBack9"_qs);
    setGroup(group + names(u"LabCompany"_qs), c);
}

// The buttons for this sit in fr9, which is hidden on page 0; the check for that page keeps the
// 2-up tab from falling into the 8-up case.
void fAdvColor::panelsAll(bool titles)
{
    const int tab = SSTab1->currentIndex();
    if (tab == 0)
        return;
    qint64 c = 0;
    if (!pickColor(c, false))
        return;
    const QString base =
        tab == 1 ? (titles ? u"LabTitle4"_qs : u"LabBack4"_qs) : (titles ? u"LabTitle9"_qs : u"LabBack9"_qs);
    setGroup(names(base), c);
}

// Puts white areas and black texts back in the window only; the file changes when the user saves.
// The shared company band turns white on all three pages, whichever is in view.
void fAdvColor::clearTab()
{
    const int tab = SSTab1->currentIndex();
    const int answer =
        Prompt::MsgBox(SSTab1->tabText(tab) + U("を初期の色に戻します。") + u"\r\n"_qs + U("よろしいですか？"),
                       Mb::OKCancel | Mb::Exclamation, kCaption);
    if (answer != Mb::OK)
        return;
    if (tab == 0) {
        setGroup(names(u"LabItem2"_qs) + names(u"LabPrice2"_qs) + names(u"LabBack2"_qs), kWhite);
        setGroup(names(u"lblItem2"_qs) + names(u"lblPrice2"_qs), kBlack);
    } else if (tab == 1) {
        setGroup(names(u"LabTitle4"_qs) + names(u"LabBack4"_qs), kWhite);
        setGroup(names(u"lblTitle4"_qs), kBlack);
    } else {
        setGroup(names(u"LabTitle9"_qs) + names(u"LabBack9"_qs), kWhite);
        setGroup(names(u"lblTitle8"_qs), kBlack);
    }
    setGroup(names(u"LabCompany"_qs), kWhite);
    pbOK->setFocus();
}

// A failed write keeps the window and its colours and logs nothing.
void fAdvColor::save()
{
    if (Prompt::MsgBox(U("色の設定を保存します。") + u"\r\n"_qs + U("よろしいですか？"), Mb::OKCancel | Mb::Information,
                       kCaption) != Mb::OK)
        return;
    if (!WriteColors()) {
        Prompt::MsgBox(U("色の設定を保存できませんでした。"), Mb::Exclamation, kCaption);
        return;
    }
    // Cleared before close(), because closeEvent would otherwise ask whether to save what was just
    // written.
    mChanged = false;
    mLogData::WriteLog(gLoggingEnabled, U("保存"), U("チラシ印刷"), U("色編集"));
    close();
}

// Moves only set cursors and go on to the base class; a left release over a sample is consumed
// after ClickSample, which returns once the colour dialog is closed. The filter sits on the three
// backgrounds and every sample, and a move over a background takes the special cursors off that
// page's areas.
bool fAdvColor::eventFilter(QObject *watched, QEvent *event)
{
    auto *label = qobject_cast<QLabel *>(watched);
    if (label && event->type() == QEvent::MouseMove) {
        if (label == LabBG2 || label == LabBG4 || label == LabBG9) {
            const QStringList group = label == LabBG2 ? names(u"LabItem2"_qs) + names(u"LabPrice2"_qs) +
                                                            names(u"LabBack2"_qs) + names(u"LabCompany"_qs)
                                      : label == LabBG4 ? names(u"LabTitle4"_qs) + names(u"LabBack4"_qs)
                                                        : names(u"LabTitle9"_qs) + names(u"LabBack9"_qs);
            for (const QString &n : group)
                m_samples[n].label->unsetCursor();
        } else if (m_samples.contains(label->objectName())) {
            label->setCursor(m_samples[label->objectName()].area ? BottleCursor() : PenCursor());
        }
    } else if (label && event->type() == QEvent::MouseButtonRelease &&
               static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton &&
               m_samples.contains(label->objectName())) {
        ClickSample(label->objectName());
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Yes calls WriteColors, No drops the changes, and the window closes after either; no answer keeps
// it open. mChanged is cleared so that a second close does not ask again, and the owner, if one
// was set, shows the print window last.
void fAdvColor::closeEvent(QCloseEvent *event)
{
    if (mChanged &&
        Prompt::MsgBox(U("色が変更されています。保存しますか？"), Mb::YesNo | Mb::Question, windowTitle()) == Mb::Yes)
        WriteColors();
    mChanged = false;
    SysLib::SaveFormPosition(this, kPlacement);
    event->accept();
    if (m_owner)
        m_owner->ShowPrintWindow();
}
