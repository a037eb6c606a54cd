#pragma once
#include "ui/cSingleWindow.h"

#include <QWidget>

class QLabel;

// The notice shown while a longer piece of work runs: a picture and a message, above every window, no buttons.
class dAboutBox : public QWidget
{
    Q_OBJECT
public:
    // Lays the one notice window out with the message, shows it and returns once it is painted on the screen,
    // taking none of the user's input meanwhile.
    // Picture 0 is the sales line's picture (3); an empty caption gives the program's title.
    static void ShowWindow(const QString &message, const QString &caption, qint32 pictureNumber);
    static void CloseWindow();

    qint32 PictureNumber() const { return m_picture; }

private:
    friend class cSingleWindow<dAboutBox>;
    explicit dAboutBox(QWidget *parent = nullptr);
    void ArrangeWindow(const QString &message, const QString &caption, qint32 pictureNumber);
    void paintOnScreen();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *imgIcon = nullptr;
    QLabel *lbMsge = nullptr;
    qint32 m_picture = 0;
    bool m_painted = false;
};

// cSingleWindow<dAboutBox>: the open notice, made by ShowWindow; CloseWindow lets it go before it closes.
