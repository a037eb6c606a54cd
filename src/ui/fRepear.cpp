/*
 * Runs a modal dialog that shows a former name and returns the name to use from then on. SubLoad
 * fills the boxes, applies the width, centres the dialog and waits in exec; it returns m_result,
 * which each way out sets or leaves at the former name. Only confirm stores the typed text, after
 * checking its characters. The caption and width setters have to be called before SubLoad to
 * affect that showing.
 */
#include "ui/fRepear.h"
#include "ui/ButtonKeys.h"

#include "core/AppContext.h"
#include "core/Prompt.h"
#include "core/ScreenTwips.h"
#include "data/mShellTvFormat.h"
#include "ui/ScreenCentre.h"

#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
const QString kDesignCaption = QStringLiteral("表示項目名称変更");
constexpr int kEdge = 12;
} // namespace

fRepear::fRepear(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fRepear"));
    setWindowTitle(kDesignCaption);
    auto *before = new QLabel(QStringLiteral("変更前"), this);
    TxMoto = new QLineEdit(this);
    TxMoto->setObjectName(QStringLiteral("TxMoto"));
    pnlSymbol = new QLabel(QStringLiteral("↓"), this);
    pnlSymbol->setObjectName(QStringLiteral("pnlSymbol"));
    pnlSymbol->setAlignment(Qt::AlignCenter);
    auto *after = new QLabel(QStringLiteral("変更後"), this);
    TxRepear = new QLineEdit(this);
    TxRepear->setObjectName(QStringLiteral("TxRepear"));
    frmButtom = new QFrame(this);
    frmButtom->setObjectName(QStringLiteral("frmButtom"));
    pbSet = new QPushButton(QStringLiteral(" 設定"), frmButtom);
    pbSet->setObjectName(QStringLiteral("pbSet"));
    ssBack = new QPushButton(QStringLiteral("閉じる"), frmButtom);
    ssBack->setObjectName(QStringLiteral("ssBack"));
    auto *bl = new QHBoxLayout(frmButtom);
    bl->setContentsMargins(0, 0, 0, 0);
    bl->addWidget(pbSet);
    bl->addWidget(ssBack);

    // Fixed places, so a caller's width widens the boxes as the original did.
    const int w = 300;
    m_designWidth = w;
    before->setGeometry(kEdge, 8, 80, 20);
    TxMoto->setGeometry(kEdge, 30, w - 2 * kEdge, 24);
    pnlSymbol->setGeometry(kEdge, 58, w - 2 * kEdge, 20);
    after->setGeometry(kEdge, 80, 80, 20);
    TxRepear->setGeometry(kEdge, 102, w - 2 * kEdge, 24);
    frmButtom->setGeometry(w - kEdge - 180, 136, 180, 30);
    setFixedSize(w, 176);
    // ssBack and closeEvent read the former name back from this box, so it must not be editable.
    TxMoto->setReadOnly(true);
    TxRepear->installEventFilter(this);

    connect(pbSet, &QPushButton::clicked, this, &fRepear::confirm);
    connect(ssBack, &QPushButton::clicked, this, [this] {
        m_result = TxMoto->text();
        accept();
    });
    // A button reacts to Return only while it has the focus; none is the default.
    ButtonKeys::FocusOnly(this);
}

// A given width uses a right margin of 20, the design width one of 12. With 15 twips per pixel,
// 6000 twips make a 400 pixel dialog with boxes of 400 - 20 - 12 = 368 and the buttons at 400 - 20
// - 180 = 200.
void fRepear::applyWidth()
{
    int w = m_designWidth;
    if (m_width > 0)
        w = ScreenTwips::ToPixels(m_width);
    setFixedWidth(w);
    const int left = TxMoto->x();
    const int inner = w - 20 - left;
    for (QWidget *c :
         {static_cast<QWidget *>(TxMoto), static_cast<QWidget *>(TxRepear), static_cast<QWidget *>(pnlSymbol)})
        c->resize(m_width > 0 ? inner : m_designWidth - 2 * kEdge, c->height());
    frmButtom->move(w - (m_width > 0 ? 20 : kEdge) - frmButtom->width(), frmButtom->y());
}

QString fRepear::SubLoad(const QString &strMoto, const QString &strRepear)
{
    TxMoto->setText(strMoto);
    TxRepear->setText(strRepear);
    // Covers the ways out that store nothing themselves, such as Escape.
    m_result = strMoto;
    setWindowTitle(m_caption.isEmpty() ? kDesignCaption : m_caption);
    applyWidth();
    // Centring follows applyWidth, as it depends on the final width.
    ScreenCentre::Centre(this);
    TxRepear->setFocus();
    exec();
    m_width = 0;
    return m_result;
}

void fRepear::confirm()
{
    const QString typed = TxRepear->text();
    // The text is compared with a copy whose forbidden characters became spaces: a:b turns into a
    // b and is refused with the dialog left open, while a space typed by the user changes nothing.
    if (mShellTv::ReplaceFileNameChars(typed, QStringLiteral(" ")) != typed) {
        Prompt::MsgBox(QStringLiteral("使用できない記号が含まれています。\n/\\*<>$,:?|'[]!#()\""), Mb::Critical,
                       QStringLiteral("使用不可"));
        return;
    }
    m_result = typed;
    accept();
}

void fRepear::closeEvent(QCloseEvent *event)
{
    m_result = TxMoto->text();
    QDialog::closeEvent(event);
}

// Return is handled here because no button is the default, and it is swallowed after confirm.
bool fRepear::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == TxRepear && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            confirm();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
