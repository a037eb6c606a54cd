/*
 * Sorts by insertion over shrinking gaps. The public sorts share one template and differ in the
 * comparison they pass, which says whether x must stand after y.
 */
#include "core/cSorts.h"

#include "core/TvError.h"

#include <cmath>

namespace {

template <typename T, typename Above> void ShellSort(QList<T> &a, Above above)
{
    const qsizetype low = 0;
    const qsizetype high = a.size() - 1;
    qsizetype gap = low;
    do
        gap = 3 * gap + 1;
    while (gap <= high);
    do {
        // Gaps have the form 3k + 1, so the quotient rounds to k: ten items grow the gap to 13 and
        // run with 4, 1 and 0. The pass with gap 0 compares each item with itself and changes
        // nothing; above must be strict, or j would never move and the loop would not end.
        gap = qsizetype(std::nearbyint(double(gap) / 3));
        for (qsizetype i = low + gap; i <= high; ++i) {
            const T item = a[i];
            qsizetype j = i - gap;
            while (j >= low && above(a[j], item)) {
                a[j + gap] = a[j];
                j -= gap;
            }
            a[j + gap] = item;
        }
    } while (gap != low);
}

} // namespace

void cSorts::ShellSortNumbers2Dimension(QList<std::array<qint32, 2>> &items, int keyRow, bool descending)
{
    // Checked first because operator[] of std::array does not test its index.
    if (keyRow < 0 || keyRow > 1)
        Err::Raise(9);
    using Item = std::array<qint32, 2>;
    if (descending)
        ShellSort(items, [keyRow](const Item &x, const Item &y) { return x[keyRow] < y[keyRow]; });
    else
        ShellSort(items, [keyRow](const Item &x, const Item &y) { return x[keyRow] > y[keyRow]; });
}

void cSorts::ShellSortNumbers(QList<qint32> &values)
{
    ShellSort(values, [](qint32 x, qint32 y) { return x > y; });
}
