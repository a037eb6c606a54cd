#pragma once
#include "ui/cPictureBoxEvents.h"

#include <QImage>
#include <QObject>
#include <QTimer>
#include <array>

class ITouMastHost;
class cTouWidgets;
struct cTouMastState;
class QDropEvent;
class QLabel;
class QMimeData;
class QPainter;

// The five photo boxes picGazou(4..8) of the building window: a 200 ms pass redraws a box whose file appeared or
// became newer (a file watcher would not see another computer's writes into a shared program folder), and the
// boxes' clicks and single-file drops open the image viewer on the building's photo path.
class cTouPhotoSlots : public QObject
{
    Q_OBJECT
public:
    cTouPhotoSlots(cTouWidgets &widgets, const cTouMastState &state, ITouMastHost &host);
    ~cTouPhotoSlots() override;

    void RefreshPhotoSlots();
    void Stop() { m_timer.stop(); }
    bool TimerActive() const { return m_timer.isActive(); }
    // The display mode changed: every box is drawn again at the next pass.
    void chkButtonImage_Click();
    void picGazou_Click(int i);
    void Drop(int i, const QString &file);

    // True when the path holds none of the image kit's types ("." + type anywhere, case ignored).
    static bool IsRefusedImageFile(const QString &path);
    static bool DragAccepted(const QMimeData *data);

    QImage BoxImage(int i) const;
    int DrawCount(int i) const { return m_drawCount.at(std::size_t(i - 4)); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLabel *Box(int i) const;
    qint32 TouNumber() const;
    bool Flag(int i) const;
    void DrawPhotoThumbnail(const QString &path, int i);
    void DrawPhotoSlotCaption(int i, bool hasImage);
    void ClearBox(int i);
    void SetViewerMembers(int i, qint32 n, bool click) const;
    void FocusBox(int i) const;
    void DropEvent(int i, QDropEvent *de);

    cTouWidgets &m_w;
    const cTouMastState &m_s;
    ITouMastHost &m_host;
    QTimer m_timer;
    std::array<QImage, 5> m_thumb;
    std::array<int, 5> m_drawCount{};
    QString m_initFolder;
    cPictureBoxEvents m_boxEvents;
};
