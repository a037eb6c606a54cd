/*
 * Supplies the font maker and the page pickers that the image classes call back, and sets up the
 * Tab order of a window's controls. SetTabStops works in passes whose order matters: it takes Tab
 * from the unlisted controls, gives it to the listed ones, chains them, and last lets settleGroup
 * take it back from all but one member of each group.
 */
#include "images/windows/ImagesWin.h"

#include "images/windows/dMultiPageSel.h"
#include "ui/FontHelper.h"
#include "ui/cTabOrder.h"

#include <QButtonGroup>
#include <QPointer>
#include <QRadioButton>
#include <QSet>

namespace {
// The options of r's group that take part in the order.
QList<QAbstractButton *> groupOf(QAbstractButton *r, const QSet<QWidget *> &listed)
{
    QList<QAbstractButton *> members = cTabOrder::OptionsOf(r);
    members.removeIf([&listed](QAbstractButton *b) { return !listed.contains(b); });
    return members;
}

// Only the Tab bit changes, so the other members can still take the focus by a click.
void settleGroup(const QList<QAbstractButton *> &members)
{
    QAbstractButton *stop = members.value(0);
    for (QAbstractButton *b : members)
        if (b->isChecked())
            stop = b;
    for (QAbstractButton *b : members)
        b->setFocusPolicy(b == stop ? Qt::FocusPolicy(b->focusPolicy() | Qt::TabFocus)
                                    : Qt::FocusPolicy(b->focusPolicy() & ~Qt::TabFocus));
}
} // namespace

namespace ImagesWin {

void InstallFontHelper()
{
    cImageCtl::SetFontMaker([](const QString &face, int points, bool bold, bool italic) {
        return FontHelper::MakeFont(face, points, bold, italic);
    });
}

cImageCtl::PagePicker MultiPagePicker(QWidget *parent)
{
    // The picker may outlive the window; the guarded pointer is then null and the dialog opens
    // without a parent.
    QPointer<QWidget> owner(parent);
    return [owner](const QString &file, int &errorCode) {
        dMultiPageSel dialog(owner);
        const int page = dialog.ShowDlg(file);
        errorCode = dialog.ErrorCode();
        return page;
    };
}

cImageKit::PagePicker KitPagePicker(QWidget *parent)
{
    QPointer<QWidget> owner(parent);
    return [owner](const QString &file) {
        dIKPageSel dialog(owner);
        dialog.setObjectName(QStringLiteral("dIKPageSel"));
        return int(dialog.ShowDlg(file));
    };
}

void SetTabStops(const QList<QWidget *> &scopes, const QList<QWidget *> &order)
{
    const QSet<QWidget *> listed(order.begin(), order.end());
    for (QWidget *scope : scopes) {
        QList<QWidget *> all = scope->findChildren<QWidget *>();
        // findChildren leaves out the scope itself.
        all << scope;
        // StrongFocus, 11, becomes 10: the Tab bit 1 goes and the click bit 2 stays.
        for (QWidget *w : all)
            if (!listed.contains(w))
                w->setFocusPolicy(Qt::FocusPolicy(w->focusPolicy() & ~Qt::TabFocus));
    }
    for (QWidget *w : order)
        w->setFocusPolicy(Qt::FocusPolicy(w->focusPolicy() | Qt::TabFocus));
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
    for (QWidget *w : order) {
        // Options, and buttons of a group pressed one at a time (a ribbon), both.
        auto *r = qobject_cast<QAbstractButton *>(w);
        // A button in a group counts when the group is exclusive; without a group only a radio
        // button does, so a lone check box remains a stop of its own.
        const bool grouped = r && r->isCheckable() &&
                             (r->group() ? r->group()->exclusive() : qobject_cast<QRadioButton *>(r) != nullptr);
        if (!grouped)
            continue;
        const QList<QAbstractButton *> members = groupOf(r, listed);
        settleGroup(members);
        // Moves the stop along with the checked member. The list holds plain pointers, so the
        // members must live as long as one another.
        QObject::connect(r, &QAbstractButton::toggled, r, [members] { settleGroup(members); });
    }
}

} // namespace ImagesWin
