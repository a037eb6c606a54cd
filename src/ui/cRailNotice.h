#pragma once
#include <QPointer>
#include <QWidget>
#include <functional>

class QLabel;
class QPushButton;

// Stands where lines and stations are picked: while the railway master holds no named line, it says that lines
// and stations are entered in the railway master first and offers the button that opens it. Hidden otherwise;
// it looks again whenever its window becomes active, so lines entered meanwhile make it go.
class cRailNotice : public QWidget
{
    Q_OBJECT
public:
    explicit cRailNotice(QWidget *parent = nullptr);

    // Shows or hides the notice by the program-wide line table.
    void Refresh();

    static bool RailMasterEmpty();
    static QString Message();
    // How the railway master opens, set by the program at start-up; the notice's window is handed over.
    static std::function<void(QWidget *from)> &Opener();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void watchWindow();

    QLabel *m_text = nullptr;
    QPushButton *m_open = nullptr;
    QPointer<QWidget> m_watched;
};
