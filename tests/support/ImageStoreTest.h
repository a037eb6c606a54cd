#pragma once
// The base of the image store's tests: a catalogue over the test's program folder with the program's own image
// folders, the main database, and files put in by path.
#include "data/MainDb.h"
#include "data/cDatabase.h"
#include "data/cImageObject.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace ImageTest {
class Fixture : public ::testing::Test
{
protected:
    cImageObject img;
    cDatabase db;
    QString app;

    void SetUp() override
    {
        app = TestSupport::AppDir();
        img.SetAPLSourcePath(app);
        img.SetDRAWSourcePath(QStringLiteral("B_Draw"));
        img.SetJPEGSourcePath(QStringLiteral("B_Jpeg"));
        img.SetHTMLSourcePath(QStringLiteral("B_Html"));
        img.SetMEMBERSourcePath(QStringLiteral("B_Html/kaiin"));
        img.SetPLANSourcePath(QStringLiteral("B_plan"));
        img.SetTEMPSourcePath(QStringLiteral("B_Temp"));
        db = cDatabase(MainDb::Acquire());
    }
    void TearDown() override { cImageObject::SetFileStepHook({}); }

    // A file under the program folder, its folders made.
    void Put(const QString &rel, const QByteArray &bytes = "x")
    {
        QDir().mkpath(QFileInfo(app + rel).path());
        TestSupport::WriteBytes(app + rel, bytes);
    }
};
} // namespace ImageTest
