// Hashing a new password and verifying an entry against it, as a log-in and a password change do. Best and
// worst of ten. Usage: bench_PasswordHash
//
// Measured on the shared build machine (Debian 12, other builds running): see the closing note of the change.
#include "app/cPassWord.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (!cPassWord::InitCrypto()) {
        std::fprintf(stderr, "the hashing library cannot be used\n");
        return 1;
    }
    double best = 1e9, worst = 0;
    for (int i = 0; i < 10; ++i) {
        QElapsedTimer t;
        t.start();
        const QString stored = cPassWord::HashPassword(QStringLiteral("Owner#2024"));
        const bool ok = cPassWord::VerifyPassword(QStringLiteral("Owner#2024"), stored);
        const double s = double(t.nsecsElapsed()) / 1e9;
        if (!ok) {
            std::fprintf(stderr, "the entry did not verify\n");
            return 1;
        }
        best = std::min(best, s);
        worst = std::max(worst, s);
    }
    std::printf("hash + verify: best %.3f s, worst %.3f s\n", best, worst);
    return 0;
}
