#include "ui/mWin32ApiWidgets.h"

#include <QComboBox>
#include <QEvent>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QHeaderView>
#include <QIcon>
#include <QInputMethodEvent>
#include <QMimeDatabase>
#include <QPainter>
#include <QPointer>
#include <QWidget>

namespace {
const char *const kTrackerName = "tvImeReading";

bool isKana(const QString &s)
{
    if (s.isEmpty())
        return false;
    for (QChar c : s) {
        const ushort u = c.unicode();
        const bool kana = (u >= 0x3041 && u <= 0x309F) || (u >= 0x30A0 && u <= 0x30FF) || (u >= 0xFF66 && u <= 0xFF9F);
        if (!kana)
            return false;
    }
    return true;
}

// Watches one widget's input-method events: the pre-edit is kana until the user converts it, so the last kana
// pre-edit before a commit is that commit's reading.
class ImeReading : public QObject
{
public:
    explicit ImeReading(QWidget *w) : QObject(w)
    {
        setObjectName(QLatin1String(kTrackerName));
        w->installEventFilter(this);
    }
    QString reading;

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() != QEvent::InputMethod)
            return false;
        auto *ie = static_cast<QInputMethodEvent *>(e);
        const QString pre = ie->preeditString();
        if (isKana(pre))
            m_kana = pre;
        if (!ie->commitString().isEmpty()) {
            const QString commit = ie->commitString();
            reading = isKana(commit) ? commit : m_kana;
            m_kana.clear();
        }
        return false;
    }

private:
    QString m_kana;
};

ImeReading *tracker(QWidget *w)
{
    if (QObject *t = w->findChild<QObject *>(QLatin1String(kTrackerName), Qt::FindDirectChildrenOnly))
        return static_cast<ImeReading *>(t);
    return new ImeReading(w);
}

} // namespace

namespace mWin32Api {
void SetHeaderButtonStyle(QHeaderView *header, bool flat)
{
    if (header)
        header->setSectionsClickable(!flat);
}

QString GetImeReadingString(QWidget *widget)
{
    if (!widget)
        return {};
    return tracker(widget)->reading.left(255);
}

void TrackImeReading(QWidget *widget)
{
    if (widget)
        tracker(widget);
}

void DrawFileIcon(QPainter &painter, const QString &fileName, int flags, int x, int y)
{
    const int size = (flags & 1) ? 16 : 32;
    const QMimeType mime = QMimeDatabase().mimeTypeForFile(fileName, QMimeDatabase::MatchExtension);
    QIcon icon = QIcon::fromTheme(mime.iconName());
    if (icon.isNull())
        icon = QIcon::fromTheme(mime.genericIconName());
    if (icon.isNull())
        icon = QFileIconProvider().icon(QFileIconProvider::File);
    painter.drawPixmap(x, y, icon.pixmap(size, size));
}

int ComboDropDownHeight(int boxHeight, int itemHeight, int rows)
{
    return boxHeight + itemHeight * rows + 2;
}

void SetComboDropDownHeight(QComboBox *combo, int rows, QWidget *)
{
    if (combo && rows > 0)
        combo->setMaxVisibleItems(rows);
}

void SetSystemMenuItemState(QWidget *window, int command, int state)
{
    if (!window)
        return;
    const bool on = state != 3;
    Qt::WindowFlags f = window->windowFlags();
    const bool wasVisible = window->isVisible();
    f |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    switch (command) {
    case SC_CLOSE:
        f.setFlag(Qt::WindowCloseButtonHint, on);
        break;
    case SC_MINIMIZE:
        f.setFlag(Qt::WindowMinimizeButtonHint, on);
        break;
    case SC_MAXIMIZE:
        f.setFlag(Qt::WindowMaximizeButtonHint, on);
        break;
    default:
        return;
    }
    window->setWindowFlags(f);
    if (wasVisible)
        window->show();
}

void DisableSystemMenuItem(QWidget *window, int command)
{
    SetSystemMenuItemState(window, command, 3);
}

void RemoveWindowStyle(QWidget *window, int styleBits)
{
    if (!window)
        return;
    const bool wasVisible = window->isVisible();
    Qt::WindowFlags f = window->windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (styleBits & WS_MINIMIZEBOX)
        f.setFlag(Qt::WindowMinimizeButtonHint, false);
    if (styleBits & WS_MAXIMIZEBOX)
        f.setFlag(Qt::WindowMaximizeButtonHint, false);
    window->setWindowFlags(f);
    if (wasVisible)
        window->show();
}

void ChangeBorderStyle(QWidget *window, bool applyToBorderless)
{
    if (!window)
        return;
    Qt::WindowFlags f = window->windowFlags();
    const bool frameless = f.testFlag(Qt::FramelessWindowHint);
    if (frameless && !applyToBorderless)
        return;
    const bool hasTitle = !frameless && !(f.testFlag(Qt::CustomizeWindowHint) && !f.testFlag(Qt::WindowTitleHint));
    f |= Qt::CustomizeWindowHint;
    f.setFlag(Qt::FramelessWindowHint, false);
    f.setFlag(Qt::WindowTitleHint, !hasTitle);
    // Qt places the client area; the frame follows it, so the contents keep their size either way.
    const QRect client = window->geometry();
    const bool wasVisible = window->isVisible();
    window->setWindowFlags(f);
    window->setGeometry(client);
    if (wasVisible)
        window->show();
}
} // namespace mWin32Api
