/*
 * Keeps a number beside a table of its bits; SetBit changes just the table, so Extract shows the
 * change after the next Value.
 */
#include "drawings/cLBitOrder.h"

#include "core/TvError.h"

void cLBitOrder::SetValue(qint32 number)
{
    m_value = number;
    for (int n = 0; n <= MaxCount(); ++n)
        m_bits[size_t(n)] = (quint32(number) >> n) & 1u;
}

qint32 cLBitOrder::Value()
{
    qint64 sum = 0;
    for (int n = 0; n <= MaxCount(); ++n)
        sum += qint64(m_bits[size_t(n)]) << n;
    // SetBit stores up to 255 per position, so the sum can overflow: 2 at position 30 gives
    // 2147483648, one too many.
    if (sum > std::numeric_limits<qint32>::max())
        Err::Raise(6);
    m_value = qint32(sum);
    return m_value;
}

void cLBitOrder::SetBit(int n, int value)
{
    const int pos = n & 0xFF;
    if (pos <= MaxCount())
        m_bits[size_t(pos)] = quint8(value);
}

quint8 cLBitOrder::Bit(int n) const
{
    const int pos = n & 0xFF;
    return pos <= MaxCount() ? m_bits[size_t(pos)] : 0;
}

quint8 cLBitOrder::Extract(int n) const
{
    const int pos = n & 0xFF;
    return pos <= MaxCount() ? quint8((quint32(m_value) >> pos) & 1u) : 0;
}
