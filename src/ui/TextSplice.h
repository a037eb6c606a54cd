#pragma once

#include <QString>

// Where an edit put text into a box: how much of the old text is left at the start (head) and at the end (tail) of
// the new one, never inside a surrogate pair. What was put in is text.mid(head, text.size() - head - tail).
struct TextSplice
{
    qsizetype head = 0, tail = 0;

    static TextSplice Of(const QString &old, const QString &text)
    {
        TextSplice s;
        const qsizetype most = qMin(old.size(), text.size());
        while (s.head < most && old.at(s.head) == text.at(s.head))
            ++s.head;
        while (s.tail < most - s.head && old.at(old.size() - 1 - s.tail) == text.at(text.size() - 1 - s.tail))
            ++s.tail;
        if (s.head > 0 && text.at(s.head - 1).isHighSurrogate())
            --s.head;
        if (s.tail > 0 && text.at(text.size() - s.tail).isLowSurrogate())
            --s.tail;
        return s;
    }
};
