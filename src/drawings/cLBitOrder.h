#pragma once
#include <QtGlobal>
#include <array>

// A 32-bit number of switches held side by side with its bits 0 to 30. Extract answers from the number, Bit from
// the bit table; reading Value rebuilds the number from the table.
class cLBitOrder
{
public:
    static constexpr qint32 MaxCount() { return 30; }
    // Rebuilds the whole bit table from the number.
    void SetValue(qint32 number);
    // The sum of position n times 2^n; a sum beyond 32 bits raises 6.
    qint32 Value();
    // Positions are bytes: an index is taken modulo 256, and one above 30 is ignored (reads 0).
    void SetBit(int n, int value);
    quint8 Bit(int n) const;
    quint8 Extract(int n) const;

private:
    qint32 m_value = 0;
    std::array<quint8, 31> m_bits{};
};
