/*
 * Asks for a column count in a modal dialog: a text box with up and down arrows, or a check box
 * that stands for 0. The constructor builds the controls once, while each OpenDlg call makes a
 * fresh cSpinBox, hands it the text box, arrows and two timers, and drops it after exec. The
 * buttons leave their outcome in m_result and m_cols, which OpenDlg reads once the dialog has
 * ended.
 */
#include "ui/dColumnsSet.h"

#include "ui/ButtonKeys.h"
#include "ui/ScreenCentre.h"
#include "ui/cSpinBox.h"
#include "ui/cUpDown.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

dColumnsSet::dColumnsSet(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("dColumnsSet"));
    setWindowTitle(QStringLiteral("折り返す列数の変更"));
    auto *label = new QLabel(QStringLiteral("折り返し列数 ( 1 ～ 200 )"), this);
    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    UpDown1 = new cUpDown(this);
    UpDown1->setObjectName(QStringLiteral("UpDown1"));
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Check1 = new QCheckBox(QStringLiteral("折り返さない"), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    cmdOk = new QPushButton(QStringLiteral("OK"), this);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));

    auto *spinRow = new QHBoxLayout;
    spinRow->addWidget(Text1);
    spinRow->addWidget(UpDown1);
    spinRow->addStretch();
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdCancel);
    auto *lay = new QVBoxLayout(this);
    lay->addWidget(label);
    lay->addLayout(spinRow);
    lay->addWidget(Check1);
    lay->addLayout(buttons);

    connect(Check1, &QCheckBox::toggled, this, &dColumnsSet::noWrapToggled);
    connect(cmdOk, &QPushButton::clicked, this, [this] {
        // A ticked box wins over whatever number still stands in the disabled text box.
        m_cols = Check1->isChecked() ? 0 : Text1->text().trimmed().toInt();
        m_result = 0;
        accept();
    });
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        m_result = -1;
        reject();
    });
    // A button reacts to Return only while it has the focus; none is the default.
    ButtonKeys::FocusOnly(this);
}

// Run by the check box's toggled signal and directly by OpenDlg.
void dColumnsSet::noWrapToggled()
{
    const bool on = !Check1->isChecked();
    Text1->setEnabled(on);
    UpDown1->setEnabled(on);
}

void dColumnsSet::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Centred at the size the layout gives, known only now: before the first showing the size is Qt's default.
    ScreenCentre::Centre(this);
}

short dColumnsSet::OpenDlg(qint32 &nCols)
{
    // Preset to Cancel, so closing the dialog by the title bar or Esc, which runs neither button
    // handler, returns -1.
    m_result = -1;
    m_cols = nCols;
    delete m_spin;
    m_spin = new cSpinBox(this);
    m_spin->SetSourceTextBox(Text1);
    m_spin->SetSourceUpDown(UpDown1);
    m_spin->SetSourceTimer1(Timer1);
    m_spin->SetSourceTimer2(Timer2);
    m_spin->SetInterval1(200);
    m_spin->SetInterval2(20);
    m_spin->SetIncrement(1);
    m_spin->SetFormatNumeric(QStringLiteral("0"));
    m_spin->SetMin(1);
    m_spin->SetMax(200);
    m_spin->SetEnabled(true);
    // 0 lies outside the range 1 to 200, so the spinner starts at 1: with nCols 0 the box is
    // ticked, and unticking it offers 1.
    m_spin->SetValue(nCols > 0 ? nCols : 1);
    Check1->setChecked(nCols == 0);
    // setChecked emits toggled only when the state changes; this call sets the enabled state in
    // the other case too.
    noWrapToggled();
    exec();
    delete m_spin;
    m_spin = nullptr;
    if (m_result == 0)
        nCols = m_cols;
    return m_result;
}
