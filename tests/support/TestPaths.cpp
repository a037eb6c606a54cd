// The only unit that knows the folders: they come from the build's definitions for this file alone. It compiles
// in every clone (its definitions differ), so it includes no more than it needs; TestSupport.h declares the same.
#include <QString>

namespace TestSupport {
QString SharedData(const QString &relative);
QString SourcePath(const QString &relative);
QString BinaryPath(const QString &relative);

QString SharedData(const QString &relative)
{
    return QStringLiteral(TAVRO_SHARED_DATA "/") + relative;
}

QString SourcePath(const QString &relative)
{
    return QStringLiteral(TAVRO_SOURCE_DIR "/") + relative;
}

QString BinaryPath(const QString &relative)
{
    return relative.isEmpty() ? QStringLiteral(TAVRO_BINARY_DIR) : QStringLiteral(TAVRO_BINARY_DIR "/") + relative;
}
} // namespace TestSupport
