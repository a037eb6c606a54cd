#pragma once
#include <QHash>
#include <QImage>
#include <QList>
#include <QObject>
#include <QSize>
#include <QString>

// Decodes the thumbnails of a list off the user-interface thread: only the pixel decode runs in the thread pool,
// given the path, page and size by value and handing back an image; everything else stays with the caller. Each
// request belongs to a list entry's key; a later request for the key, a cancel or the decoder's end drops the
// result of an earlier one. While held (a drop, a delete, a rebuild or a modal window under way) results wait and
// are handed out in order on the release.
class cThumbDecoder : public QObject
{
    Q_OBJECT
public:
    explicit cThumbDecoder(QObject *parent = nullptr);
    ~cThumbDecoder() override;

    void Request(const QString &key, const QString &path, int page, QSize size);
    void Cancel(const QString &key);
    void CancelAll();
    // Requests not handed out yet (waiting results included).
    int Pending() const { return int(m_tickets.size()); }
    void Hold();
    void Release();
    bool Held() const { return m_held > 0; }

signals:
    // The decoded page; a null image when it could not be decoded.
    void Decoded(const QString &key, const QImage &image);
    // No request is pending any more.
    void Idle();

private:
    struct Result
    {
        QString key;
        quint64 ticket;
        QImage image;
    };
    void finished(const Result &r);
    void deliver(const Result &r);

    QHash<QString, quint64> m_tickets;
    quint64 m_next = 0;
    int m_held = 0;
    QList<Result> m_waiting;
};
