/*
 * Hands each request to the pool under a fresh ticket number and gives its image out through
 * Decoded only while that ticket is still the key's current one. A watcher brings the result back
 * to the decoder's thread, where it is parked during a hold or delivered at once. The tickets and
 * the waiting list are touched on that thread alone, so they need no lock.
 */
#include "images/thumbs/cThumbDecoder.h"

#include "images/thumbs/mThumbFiles.h"

#include <QFutureWatcher>
#include <QPointer>
#include <QThread>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

namespace {
// The decodes' own threads, one core fewer than the machine has, so the user-interface thread keeps one to draw.
QThreadPool &decodePool()
{
    static QThreadPool pool;
    static const bool sized = [] {
        pool.setMaxThreadCount(qMax(1, QThread::idealThreadCount() - 1));
        return true;
    }();
    (void)sized;
    return pool;
}
} // namespace

cThumbDecoder::cThumbDecoder(QObject *parent) : QObject(parent) {}

cThumbDecoder::~cThumbDecoder() = default;

void cThumbDecoder::Request(const QString &key, const QString &path, int page, QSize size)
{
    const quint64 ticket = ++m_next;
    m_tickets.insert(key, ticket);
    auto *watcher = new QFutureWatcher<QImage>(this);
    // Connected before the future is set, so a decode that ends at once is still reported.
    connect(watcher, &QFutureWatcher<QImage>::finished, this, [this, watcher, key, ticket] {
        const QImage image = watcher->result();
        watcher->deleteLater();
        finished({key, ticket, image});
    });
    // The task holds copies only: it outlives a decoder or list that is gone without touching them.
    watcher->setFuture(
        QtConcurrent::run(&decodePool(), [path, page, size] { return mThumbFiles::DecodePage(path, page, size); }));
}

void cThumbDecoder::Cancel(const QString &key)
{
    // A parked result of the key stays in the waiting list; deliver drops it later, as its ticket
    // is gone.
    m_tickets.remove(key);
    if (m_tickets.isEmpty())
        emit Idle();
}

void cThumbDecoder::CancelAll()
{
    const bool any = !m_tickets.isEmpty();
    m_tickets.clear();
    m_waiting.clear();
    if (any)
        emit Idle();
}

void cThumbDecoder::Hold()
{
    ++m_held;
}

void cThumbDecoder::Release()
{
    if (m_held == 0 || --m_held > 0)
        return;
    // A slot of Decoded may hold again or delete the decoder, so both are checked before each
    // result.
    QPointer<cThumbDecoder> self(this);
    while (self && m_held == 0 && !m_waiting.isEmpty())
        deliver(m_waiting.takeFirst());
}

void cThumbDecoder::finished(const Result &r)
{
    if (m_tickets.value(r.key) != r.ticket)
        return; // cancelled or asked again meanwhile
    if (m_held > 0) {
        m_waiting << r;
        return;
    }
    deliver(r);
}

void cThumbDecoder::deliver(const Result &r)
{
    if (m_tickets.value(r.key) != r.ticket)
        return;
    // Taken out before the signal, so a slot can request the same key again and keep its new
    // ticket.
    m_tickets.remove(r.key);
    QPointer<cThumbDecoder> self(this);
    emit Decoded(r.key, r.image);
    if (self && m_tickets.isEmpty())
        emit Idle();
}
