/*
 * Runs a floating tool window whose buttons put an HTML tag pair round the selection of a text
 * box. ShowDlg goes through the single-window holder to showFor, which notes the target box and
 * shows the buttons that suit its text type. A button press reaches TagInsert, which gets the tag
 * pair and the new text from cTagSupport, writes the text back and restores the selection. The
 * window's place is kept in a global between openings, while the topmost setting goes to an ini
 * file as the window closes.
 */
#include "property/windows/dTagSupport.h"

#include "core/AppContext.h"
#include "core/ScreenTwips.h"
#include "core/cPrivateProfile.h"
#include "property/cTagSupport.h"
#include "ui/ButtonKeys.h"
#include "ui/cChooseColor.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QVBoxLayout>

namespace {
// Set for the length of pbAction_Click and read through IsAction, so other code can tell a focus
// change caused by an insertion from one made by the user.
bool gActing = false;
// Where the window was last closed, in twips; 0 until then.
QPoint gKeptTwips;

// The constructor reads the topmost setting through this key and closeEvent writes it, so both
// must build it here to meet in the same file, section and key.
cPrivateProfile TopmostKey()
{
    cPrivateProfile ini;
    ini.SetFileName(gAppPath + QStringLiteral("B_system/B_SysDat") + AppContext::SelectNumber() +
                    QStringLiteral(".ini"));
    ini.SetSectionName(QStringLiteral("CustomFixedProperty"));
    ini.SetKeyName(QStringLiteral("WindowTab"));
    ini.SetDefault(0);
    return ini;
}

// An empty result means the chooser was cancelled, which keeps it distinct from black, a valid
// colour with the value 0.
std::optional<quint32> ChooseTagColour(QWidget *owner)
{
    cChooseColor chooser;
    chooser.SetFileName(gAppPath + QStringLiteral("B_system/B_SysInf.ini"));
    // Full dialog with the initial colour (black) selected.
    chooser.SetFlags(3);
    chooser.SetColor(0);
    if (!chooser.ShowColor(owner))
        return std::nullopt;
    return chooser.Color();
}
} // namespace

dTagSupport::dTagSupport() : QWidget(nullptr, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("dTagSupport"));
    setWindowTitle(QStringLiteral("HTMLタグ挿入"));
    setAttribute(Qt::WA_DeleteOnClose);

    Frame1 = new QGroupBox(QStringLiteral("タグ挿入"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame2 = new QWidget(Frame1);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    // Buttons 8, 9 and 11 are children of Frame2 and the others of Frame1. The header's pbAction
    // array has 12 places, so kTypeCount must not grow past 12 without it.
    for (int i = 0; i < cTagSupport::kTypeCount; ++i) {
        pbAction[i] = new QPushButton(cTagSupport::Caption(i), i == 8 || i == 9 || i == 11 ? Frame2 : Frame1);
        pbAction[i]->setObjectName(QStringLiteral("pbAction(%1)").arg(i));
        connect(pbAction[i], &QPushButton::clicked, this, [this, i] { pbAction_Click(i); });
    }
    auto *front = new QHBoxLayout(Frame2);
    front->setContentsMargins(0, 0, 0, 0);
    front->addWidget(pbAction[9]);
    front->addWidget(pbAction[8]);
    front->addWidget(pbAction[11]);
    auto *grid = new QGridLayout;
    // Four buttons to a row: button 6 lands in row 6 / 4 = 1, column 6 % 4 = 2.
    for (int i = 0; i < 8; ++i)
        grid->addWidget(pbAction[i], i / 4, i % 4);
    auto *last = new QHBoxLayout;
    last->addWidget(Frame2);
    last->addWidget(pbAction[10]);
    last->addStretch();
    auto *frame = new QVBoxLayout(Frame1);
    frame->addLayout(grid);
    frame->addLayout(last);

    chkAlwayZorder0 = new QCheckBox(QStringLiteral("常に最前面に表示"), this);
    chkAlwayZorder0->setObjectName(QStringLiteral("chkAlwayZorder0"));
    auto *lay = new QVBoxLayout(this);
    lay->addWidget(Frame1);
    lay->addWidget(chkAlwayZorder0);
    lay->setSizeConstraint(QLayout::SetFixedSize);

    // Load: the kept place (a negative side reopens at 0) and the topmost setting.
    const int unit = ScreenTwips::Unit();
    // The kept place is in twips and is divided back into pixels: at 15 twips to the pixel, 1500
    // gives 100. A kept x of -300 becomes 0.
    move(std::max(0, gKeptTwips.x()) / unit, std::max(0, gKeptTwips.y()) / unit);
    cPrivateProfile ini = TopmostKey();
    chkAlwayZorder0->setChecked(ini.GetInteger() != 0);
    // Called by hand because the toggled signal is connected only on the next line, so setChecked
    // above has not applied the setting.
    applyTopmost();
    connect(chkAlwayZorder0, &QCheckBox::toggled, this, &dTagSupport::applyTopmost);
    // Enter presses the focused button, as Space does.
    ButtonKeys::FocusOnly(this);
}

dTagSupport::~dTagSupport()
{
    cSingleWindow<dTagSupport>::Release(this);
}

void dTagSupport::ShowDlg(int textType, QLineEdit *target)
{
    cSingleWindow<dTagSupport>::Get().showFor(textType, target);
}

void dTagSupport::ShowDlg(int textType, QPlainTextEdit *target)
{
    cSingleWindow<dTagSupport>::Get().showFor(textType, target);
}

bool dTagSupport::IsFocus(const QWidget *w)
{
    const dTagSupport *open = cSingleWindow<dTagSupport>::Existing();
    return open && w && (w == open || open->isAncestorOf(w));
}

bool dTagSupport::IsSame(const QWidget *target)
{
    const dTagSupport *open = cSingleWindow<dTagSupport>::Existing();
    return open && target && open->m_target.data() == target;
}

bool dTagSupport::IsAction()
{
    return gActing;
}

void dTagSupport::showFor(int textType, QWidget *target)
{
    setCursor(Qt::WaitCursor);
    m_textType = textType;
    // Held in a QPointer, so it turns null if the box is destroyed while this window stays open;
    // TagInsert then finds neither box type and returns.
    m_target = target;
    // The mobile comment's buttons come to the front of the row as the others hide.
    for (int i = 0; i < cTagSupport::kTypeCount; ++i)
        pbAction[i]->setVisible(cTagSupport::Shown(i, textType));
    unsetCursor();
    show();
    raise();
}

void dTagSupport::pbAction_Click(int index)
{
    gActing = true;
    TagInsert(index, m_target, this);
    gActing = false;
}

void dTagSupport::applyTopmost()
{
    // X11 window managers honour the hint; a Wayland session leaves the stacking to the compositor.
    const bool on = chkAlwayZorder0->isChecked();
    if (bool(windowFlags() & Qt::WindowStaysOnTopHint) == on)
        return;
    // Changing a window flag hides a Qt widget, so a window that was visible has to be shown
    // again. In the constructor it is not visible yet and stays hidden until showFor.
    const bool shown = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, on);
    if (shown)
        show();
}

void dTagSupport::closeEvent(QCloseEvent *event)
{
    // Unload: the place lasts until the program ends, the topmost setting beyond it.
    const int unit = ScreenTwips::Unit();
    gKeptTwips = QPoint(x() * unit, y() * unit);
    cPrivateProfile ini = TopmostKey();
    ini.SetString(chkAlwayZorder0->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    cSingleWindow<dTagSupport>::Release(this);
    event->accept();
}

void dTagSupport::TagInsert(int supportType, QWidget *target, QWidget *owner)
{
    auto *line = qobject_cast<QLineEdit *>(target);
    auto *plain = qobject_cast<QPlainTextEdit *>(target);
    if (!line && !plain)
        return;
    QString startEle, endEle;
    cTagSupport::GetElement(
        supportType, [owner] { return ChooseTagColour(owner); }, startEle, endEle);
    if (line) {
        // Without a selection QLineEdit reports a selection start of -1, so the cursor position is
        // taken instead, with a length of 0.
        const int s = line->hasSelectedText() ? line->selectionStart() : line->cursorPosition();
        const int n = line->hasSelectedText() ? line->selectionLength() : 0;
        const cTagSupport::Edit e = cTagSupport::Wrap(line->text(), s, n, startEle, endEle);
        line->setText(e.text);
        line->activateWindow();
        line->setFocus();
        if (e.selLength > 0)
            line->setSelection(e.selStart, e.selLength);
        else
            line->setCursorPosition(e.selStart);
        return;
    }
    QTextCursor c = plain->textCursor();
    const int s = c.selectionStart();
    const int n = c.selectionEnd() - s;
    const cTagSupport::Edit e = cTagSupport::Wrap(plain->toPlainText(), s, n, startEle, endEle);
    // Replacing the whole text resets the cursor, so a fresh one is fetched below and the
    // selection rebuilt from the positions that Wrap returned.
    plain->setPlainText(e.text);
    plain->activateWindow();
    plain->setFocus();
    c = plain->textCursor();
    // The first call sets the anchor and the second drags the position away from it: start 5 and
    // length 3 select characters 5 to 7. With length 0 just the cursor is placed.
    c.setPosition(e.selStart);
    c.setPosition(e.selStart + e.selLength, QTextCursor::KeepAnchor);
    plain->setTextCursor(c);
}
