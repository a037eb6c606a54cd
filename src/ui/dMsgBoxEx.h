#pragma once
#include "core/MsgBoxRequest.h"

#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class QLabel;
class QPushButton;
class QTimer;

// The custom message box: a prompt beside an icon, up to nine buttons in rows of three, each returning a value
// fixed by the button code, an information button that opens the duplicate view without closing the box, and a
// portal mode whose emblem alternates between two frames. Laid out in twips. While it has more than one button
// neither its close box nor Escape closes it.
class dMsgBoxEx : public QDialog
{
public:
    // How a box is run once it is laid out; the default shows it modally (exec). Tests press its buttons here.
    using Runner = std::function<void(dMsgBoxEx &)>;
    static void SetRunner(Runner runner);

    // Shows the box and returns the value of the pressed button: for codes -1 to -6 the negated answer of the
    // standard box (OK -1, Cancel -2, Abort -3, Retry -4, Ignore -5, Yes -6, No -7), for codes 0 or more the
    // button's index. A box closed by its close box answers button 0's value.
    static int ShowBox(const MsgBoxRequest &request);
    static int ShowBox(const QString &prompt, int buttons, int icon, const QString &title, int defaultButton,
                       const QStringList &captions, const QString &bukkenNo = {}, short appearMode = 1,
                       bool hulvek = false);

    // Button width for the widest caption: 1215, or the caption + 240 beyond 975.
    static int ButtonWidth(int widestCaptionTwips);

    explicit dMsgBoxEx(const MsgBoxRequest &request, QWidget *parent = nullptr);

    // The highest button index, each button's caption (empty: hidden) and value.
    int HighestIndex() const { return int(m_captions.size()) - 1; }
    const QStringList &Captions() const { return m_captions; }
    QPushButton *Button(int index) const { return m_buttons.value(index); }
    // A press of the button of that index.
    void Press(int index);
    int Result() const { return m_values.value(m_chosen); }
    int FrameNo() const { return s_frameNo; }
    // The box's outer size in twips, as laid out.
    int WidthTwips() const { return m_widthTwips; }
    int HeightTwips() const { return m_heightTwips; }

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool event(QEvent *event) override;

private:
    void buildButtonSet();
    void layoutBox();
    void showFrame(int index);
    int px(int twips) const;

    MsgBoxRequest m_request;
    QStringList m_captions;
    QList<int> m_values;
    QList<QPushButton *> m_buttons;
    QLabel *m_lbPrompt = nullptr;
    QLabel *m_image = nullptr;
    QTimer *m_timer = nullptr;
    int m_chosen = 0;
    bool m_answered = false;
    QString m_selectedNumber = QStringLiteral("0");
    int m_widthTwips = 0;
    int m_heightTwips = 0;
    static QString s_csvSelectedNumber;
    static int s_frameNo;
};
