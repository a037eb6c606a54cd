// Hashing a new password and verifying an entry against it, as a log-in and a password change do. Best and
// worst of ten. Usage: bench_PasswordHash
//
// Measured on the shared build machine (Debian 12, 8 cores at a load of 16-19 from other builds): wall time best
// 0.73-1.5 s, processor time 0.72 s, for the two Argon2id runs at libsodium's interactive limits (64 MiB, 2 passes);
// a log-in runs one of them.
#include "app/cPassWord.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <ctime>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (!cPassWord::InitCrypto()) {
        std::fprintf(stderr, "the hashing library cannot be used\n");
        return 1;
    }
    double best = 1e9, worst = 0, cpuBest = 1e9;
    for (int i = 0; i < 10; ++i) {
        QElapsedTimer t;
        t.start();
        const std::clock_t c0 = std::clock();
        const QString stored = cPassWord::HashPassword(QStringLiteral("Owner#2024"));
        const bool ok = cPassWord::VerifyPassword(QStringLiteral("Owner#2024"), stored);
        const double s = double(t.nsecsElapsed()) / 1e9;
        cpuBest = std::min(cpuBest, double(std::clock() - c0) / CLOCKS_PER_SEC);
        if (!ok) {
            std::fprintf(stderr, "the entry did not verify\n");
            return 1;
        }
        best = std::min(best, s);
        worst = std::max(worst, s);
    }
    // Processor time as well: on a busy machine the wall time mostly measures the wait for a core.
    std::printf("hash + verify: best %.3f s, worst %.3f s (processor time, best: %.3f s)\n", best, worst, cpuBest);
    return 0;
}
