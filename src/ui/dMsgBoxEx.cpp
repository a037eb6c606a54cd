/*
 * Builds a message box from a MsgBoxRequest, waits for a button and returns the answer as a
 * number. The constructor first settles the captions and values, then layoutBox measures the text
 * and works out the places in twips, turning them into pixels for the widgets. Press either runs
 * an information button, which keeps the box open, or records the choice and ends it. ShowBox owns
 * the box throughout and supplies the answer when none was given.
 */
#include "ui/dMsgBoxEx.h"

#include "core/AppContext.h"
#include "core/Prompt.h"
#include "core/ScreenTwips.h"
#include "core/VbCompat.h"
#include "ui/FontHelper.h"
#include "ui/ScreenCentre.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>

// Static, so the last number shown in a nine-button box outlives that box.
QString dMsgBoxEx::s_csvSelectedNumber;
int dMsgBoxEx::s_frameNo = 0;

namespace {

dMsgBoxEx::Runner gRunner;

constexpr int kIcons = 5;
constexpr int kButtonHeight = 345;

// The caption alone marks an information button; Press, the placing and the colour all depend on
// these exact texts.
bool IsInfoCaption(const QString &caption)
{
    return caption == u"物件情報表示" || caption == u"顧客情報表示" || caption == u"業者情報表示";
}

// The bracket opened here is closed by Press after the number.
QString NumberLabel(const QString &caption)
{
    if (caption == u"業者情報表示")
        return QStringLiteral("業者番号（");
    if (caption == u"顧客情報表示")
        return QStringLiteral("顧客番号（");
    return QStringLiteral("物件番号（");
}

} // namespace

void dMsgBoxEx::SetRunner(Runner runner)
{
    gRunner = std::move(runner);
}

// Caption plus 240 twips of margin, at least 1215: a caption of 900 gives 1215, one of 1200 gives
// 1440.
int dMsgBoxEx::ButtonWidth(int widestCaptionTwips)
{
    return qMax(widestCaptionTwips + 240, 1215);
}

// Rounds to the nearest pixel instead of cutting off. If a pixel is 15 twips, 100 gives (100 + 7)
// / 15 = 7 and 345 gives 23.
int dMsgBoxEx::px(int twips) const
{
    const int unit = ScreenTwips::Unit();
    return (twips + unit / 2) / unit;
}

dMsgBoxEx::dMsgBoxEx(const MsgBoxRequest &request, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint |
                          Qt::WindowStaysOnTopHint),
      m_request(request)
{
    setObjectName(QStringLiteral("dMsgBoxEx"));
    setModal(true);
    setFont(FontHelper::MakeFont(QStringLiteral("ＭＳ Ｐゴシック"), 9));
    m_image = new QLabel(this);
    m_image->setObjectName(m_request.hulvek ? QStringLiteral("imgHulvek") : QStringLiteral("imgIcon"));
    m_lbPrompt = new QLabel(this);
    m_lbPrompt->setObjectName(QStringLiteral("lbPrompt"));
    m_lbPrompt->setTextFormat(Qt::PlainText);
    m_lbPrompt->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The order matters: layoutBox sizes and creates the buttons from the captions collected here.
    buildButtonSet();
    layoutBox();
}

void dMsgBoxEx::buildButtonSet()
{
    static const struct
    {
        int code;
        const char *captions[3];
        int values[3];
    } kSets[] = {
        {-1, {"OK"}, {-1}},
        {-2, {"OK", "Cancel"}, {-1, -2}},
        {-3, {"中止", "再試行", "無視"}, {-3, -4, -5}},
        {-4, {"はい", "いいえ", "ｷｬﾝｾﾙ"}, {-6, -7, -2}},
        {-5, {"はい", "いいえ"}, {-6, -7}},
        {-6, {"再試行", "ｷｬﾝｾﾙ"}, {-4, -2}},
    };
    // A negative code names a fixed set. Zero or more is the highest button index: 2 makes three
    // buttons with the values 0, 1 and 2, blank until the request gives captions.
    const int code = m_request.buttons;
    if (code < 0) {
        for (const auto &set : kSets) {
            if (set.code != code)
                continue;
            for (int i = 0; i < 3 && set.captions[i]; ++i) {
                m_captions << QString::fromUtf8(set.captions[i]);
                m_values << set.values[i];
            }
        }
        // An unknown negative code still gets one button, as a box without any could not be
        // answered.
        if (m_captions.isEmpty()) {
            m_captions << QStringLiteral("OK");
            m_values << -1;
        }
    } else {
        for (int i = 0; i <= code; ++i) {
            m_captions << QString();
            m_values << i;
        }
    }
    // Request captions replace texts but not values, and surplus ones are ignored. With buttons -5
    // and the captions "" and "X", the first button stays はい and the second reads X, still worth
    // -6 and -7.
    for (qsizetype i = 0; i < m_request.captions.size() && i < m_captions.size(); ++i)
        if (!m_request.captions.at(i).isEmpty())
            m_captions[i] = m_request.captions.at(i);
}

void dMsgBoxEx::showFrame(int index)
{
    const QString name = m_request.hulvek ? QStringLiteral(":/ui/msgbox/hulvek%1.png").arg(index)
                                          : QStringLiteral(":/ui/msgbox/icon%1.png").arg(index);
    m_image->setPixmap(QPixmap(name));
}

void dMsgBoxEx::layoutBox()
{
    const int pu = ScreenTwips::Unit();
    const int n = HighestIndex();

    // Picture.
    if (m_request.hulvek) {
        m_timer = new QTimer(this);
        m_timer->setInterval(200);
        connect(m_timer, &QTimer::timeout, this, [this] {
            // Counts 1, 2 and then back to 0, so pictures 1 and 2 alternate every 200 ms.
            ++s_frameNo;
            showFrame(s_frameNo);
            if (s_frameNo >= 2)
                s_frameNo = 0;
        });
        showFrame(qBound(1, s_frameNo, 2));
    } else {
        if (m_request.icon < 1 || m_request.icon > kIcons)
            m_request.icon = 1;
        showFrame(m_request.icon);
    }
    const int imgLeft = 12 * pu, imgTop = 12 * pu, imgSize = 32 * pu;
    m_image->setGeometry(px(imgLeft), px(imgTop), px(imgSize), px(imgSize));

    // Prompt, as large as its text.
    m_lbPrompt->setText(m_request.prompt);
    const QFontMetrics fm(font());
    // No wrapping is asked for, so the prompt breaks only at its own line breaks and the box grows
    // with the longest line.
    const QRect text = fm.boundingRect(QRect(0, 0, 100000, 100000), Qt::AlignLeft | Qt::AlignTop, m_request.prompt);
    const int promptLeft = imgLeft + imgSize + 270;
    const int promptTop = imgTop + 4 * pu;
    const int promptWidth = text.width() * pu;
    const int promptHeight = qMax(text.height() * pu, 450);
    m_lbPrompt->setGeometry(px(promptLeft), px(promptTop), px(promptWidth) + 1, px(promptHeight));

    // Buttons in rows of three, every one as wide as the widest caption needs.
    int widest = 0;
    for (const QString &c : std::as_const(m_captions))
        widest = qMax(widest, fm.horizontalAdvance(c) * pu);
    const int bw = ButtonWidth(widest);
    QList<int> lefts(n + 1), tops(n + 1);
    // A new row starts at each multiple of 3: with n = 4, buttons 0 to 2 share the first row and 3
    // and 4 the second.
    for (int j = 0; j <= n; ++j) {
        if (j == 0) {
            lefts[j] = 0;
            tops[j] = promptTop + promptHeight + 270;
        } else if (j % 3 != 0) {
            lefts[j] = lefts[j - 1] + bw + 60;
            tops[j] = tops[j - 1];
        } else {
            lefts[j] = 0;
            tops[j] = tops[j - 1] + kButtonHeight + 60;
        }
    }
    // An information button keeps its row but moves to the third column when there are nine
    // buttons, otherwise to the second. With bw 1215 that is 1275 + 1275 = 2550 or 1275.
    for (int j = 0; j <= n; ++j)
        if (IsInfoCaption(m_captions.at(j)))
            lefts[j] = (n == 8 ? lefts.value(1) : lefts.value(0)) + bw + 60;

    const int right = lefts[qMin(2, n)] + bw;
    const int promptRight = promptLeft + promptWidth + 540;
    // The largest of three needs wins. For two buttons of 1215, right is 2490 and 2490 + 1800 =
    // 4290 is below 4500, so a short prompt gives 4500, and the block starts at (4500 - 2490) / 2
    // = 1005.
    m_widthTwips = qMax(promptRight, qMax(right + 1800, 4500));
    m_heightTwips = tops[n] + kButtonHeight + (m_request.hulvek ? 0 : 540);
    setFixedSize(px(m_widthTwips), px(m_heightTwips));
    ScreenCentre::Centre(this);
    setWindowTitle(m_request.title.isEmpty() ? Prompt::AppTitle() : m_request.title);

    // Centred as a block; the empty captions keep their places hidden.
    const int offset = (m_widthTwips - (right - lefts[0])) / 2;
    for (int j = 0; j <= n; ++j) {
        auto *b = new QPushButton(m_captions.at(j), this);
        b->setObjectName(QStringLiteral("cmdButton(%1)").arg(j));
        // Enter presses the button that has the focus, the default one until the user moves on.
        b->setAutoDefault(true);
        b->setGeometry(px(lefts[j] + offset), px(tops[j]), px(bw), px(kButtonHeight));
        // The information button's face is pale blue; through the palette, not a style sheet, it keeps the outline of
        // the other buttons, so that only the focused one wears the focus frame.
        if (IsInfoCaption(m_captions.at(j))) {
            QPalette pal = b->palette();
            pal.setColor(QPalette::Button, QColor(145, 175, 247));
            b->setPalette(pal);
        }
        // A hidden button still takes its index, so m_buttons stays in step with m_captions and
        // m_values.
        b->setVisible(!m_captions.at(j).isEmpty());
        connect(b, &QPushButton::clicked, this, [this, j] { Press(j); });
        m_buttons << b;
    }
    // value gives null for an index out of range; no button is then made the default here.
    if (QPushButton *def = m_buttons.value(m_request.defaultButton)) {
        def->setDefault(true);
        def->setFocus();
    }
}

void dMsgBoxEx::Press(int index)
{
    if (index < 0 || index > HighestIndex())
        return;
    const int n = HighestIndex();
    const QString caption = m_captions.at(index);
    if (IsInfoCaption(caption)) {
        // Without a callback in the request, an information button does nothing.
        if (!m_request.info)
            return;
        const QString shown = m_request.info(n == 8 ? 1 : 0, m_request.candidates, m_request.appearMode);
        if (n == 8)
            s_csvSelectedNumber = shown;
        else
            m_selectedNumber = shown;
        if (n == 7 || n == 8)
            m_lbPrompt->setText(NumberLabel(caption) + shown + QStringLiteral("）との処理を選択してください。"));
        return;
    }
    m_chosen = index;
    if (n == 8) {
        if (m_request.csvNumber)
            m_request.csvNumber(qint32(Vb::Val(s_csvSelectedNumber)));
    } else if (n == 7) {
        // No number picked yet: the first candidate stands in, so "12,34" gives 12.
        if (Vb::Val(m_selectedNumber) == 0)
            m_selectedNumber = m_request.candidates.section(u',', 0, 0);
        if (m_request.reinsNumber)
            m_request.reinsNumber(qint32(Vb::Val(m_selectedNumber)));
    }
    // Without this flag ShowBox would overwrite the choice with button 0.
    m_answered = true;
    accept();
}

void dMsgBoxEx::closeEvent(QCloseEvent *event)
{
    // With a choice to make, the close box is refused.
    if (!m_answered && HighestIndex() > 0) {
        event->ignore();
        return;
    }
    // A box with one button may close unanswered; ShowBox then answers with button 0.
    QDialog::closeEvent(event);
}

void dMsgBoxEx::keyPressEvent(QKeyEvent *event)
{
    // QDialog would take Esc as a reject and end the box without a choice.
    if (event->key() == Qt::Key_Escape && HighestIndex() > 0) {
        event->ignore();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool dMsgBoxEx::event(QEvent *event)
{
    // Above every other window at each activation (on X11 a hint the window manager may decline).
    if (event->type() == QEvent::WindowActivate)
        raise();
    return QDialog::event(event);
}

int dMsgBoxEx::ShowBox(const MsgBoxRequest &request)
{
    // The box lives only for this call, so a runner must be finished with it when it returns.
    dMsgBoxEx box(request);
    if (box.m_timer)
        box.m_timer->start();
    if (gRunner)
        gRunner(box);
    else
        box.exec();
    if (box.m_timer)
        box.m_timer->stop();
    // A box that ended without an answer (forced closed) answers button 0.
    if (!box.m_answered)
        box.m_chosen = 0;
    return box.Result();
}

// Packs the arguments into a request; info, csvNumber and reinsNumber are not set here and keep
// the defaults of MsgBoxRequest.
int dMsgBoxEx::ShowBox(const QString &prompt, int buttons, int icon, const QString &title, int defaultButton,
                       const QStringList &captions, const QString &bukkenNo, short appearMode, bool hulvek)
{
    MsgBoxRequest r;
    r.prompt = prompt;
    r.buttons = buttons;
    r.icon = icon;
    r.title = title;
    r.defaultButton = defaultButton;
    r.captions = captions;
    r.candidates = bukkenNo;
    r.appearMode = appearMode;
    r.hulvek = hulvek;
    return ShowBox(r);
}
