#include "core/WindowIds.h"

#include <QCoreApplication>
#include <QMutex>
#include <QSet>

namespace {
// Process ids on Linux stay below 2^22, which leaves nine bits of a positive 32-bit id for the window: numbers
// 1 to 511 (0 stays unused, so no id is 0).
constexpr qint32 kSlots = 512;
constexpr qint64 kProcesses = qint64(1) << 22;

QMutex &lock()
{
    static QMutex m;
    return m;
}
QSet<qint32> &taken()
{
    static QSet<qint32> s;
    return s;
}
qint32 &last()
{
    static qint32 n = 0;
    return n;
}
} // namespace

namespace WindowIds {

qint32 Take()
{
    const QMutexLocker guard(&lock());
    const qint32 base = qint32(QCoreApplication::applicationPid() % kProcesses) * kSlots;
    qint32 slot = last();
    for (qint32 i = 1; i < kSlots; ++i) {
        slot = slot % (kSlots - 1) + 1;
        if (!taken().contains(base + slot))
            break;
    }
    last() = slot;
    taken().insert(base + slot);
    return base + slot;
}

void Release(qint32 id)
{
    const QMutexLocker guard(&lock());
    taken().remove(id);
}

} // namespace WindowIds
