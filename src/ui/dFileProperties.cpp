/*
 * Builds a read-only window describing one path and registers a viewer object that opens it on
 * request. Install hands the viewer to ShellHandlers; its ShowProperties creates the dialog, whose
 * constructor reads everything about the path once and fills a form row by row. Later changes to
 * the file do not reach an open window.
 */
#include "ui/dFileProperties.h"

#include "outside/ShellHandlers.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QLocale>
#include <QMimeDatabase>
#include <QVBoxLayout>

namespace {

QString SizeText(qint64 bytes)
{
    const QLocale jp(QLocale::Japanese, QLocale::Japan);
    const QString exact = QStringLiteral("%1 バイト").arg(jp.toString(bytes));
    if (bytes < 1024)
        return exact;
    return QStringLiteral("%1 (%2)").arg(jp.formattedDataSize(bytes, 1, QLocale::DataSizeTraditionalFormat), exact);
}

QString TimeText(const QDateTime &t)
{
    // Some file systems record no creation time; Qt then gives an invalid time and the row stays
    // blank.
    if (!t.isValid())
        return QString();
    return QLocale(QLocale::Japanese, QLocale::Japan).toString(t, QStringLiteral("yyyy年M月d日 H:mm:ss"));
}

// Adds up file sizes through the subfolders by recursion. Hidden and system entries count;
// symbolic links are left out, which also keeps a link to a parent folder from making the
// recursion endless. An empty folder gives 0.
qint64 FolderSize(const QString &path)
{
    qint64 total = 0;
    QDir dir(path);
    const QFileInfoList entries = dir.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden |
                                                    QDir::System | QDir::NoSymLinks);
    for (const QFileInfo &e : entries)
        total += e.isDir() ? FolderSize(e.absoluteFilePath()) : e.size();
    return total;
}

class Viewer : public ShellHandlers::IFilePropertiesViewer
{
public:
    bool ShowProperties(const QString &path) override
    {
        if (!QFileInfo::exists(path))
            return false;
        auto *d = new dFileProperties(path, QApplication::activeWindow());
        // show returns at once and no pointer to the dialog is kept, so it frees itself when
        // closed.
        d->setAttribute(Qt::WA_DeleteOnClose);
        d->show();
        return true;
    }
};

} // namespace

dFileProperties::dFileProperties(const QString &path, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("dFileProperties"));
    const QFileInfo fi(path);
    setWindowTitle(QStringLiteral("%1のプロパティ").arg(fi.fileName()));

    auto *form = new QFormLayout;
    auto *box = new QVBoxLayout(this);
    // The form must stay the first item of the outer layout: AddRow finds it by index 0.
    box->addLayout(form);
    setLayout(box);

    const QMimeType type = QMimeDatabase().mimeTypeForFile(fi);
    const bool dir = fi.isDir();
    AddRow(QStringLiteral("名前:"), QStringLiteral("lblName"), fi.fileName());
    AddRow(QStringLiteral("種類:"), QStringLiteral("lblType"),
           dir ? QStringLiteral("ファイル フォルダー") : type.comment());
    AddRow(QStringLiteral("場所:"), QStringLiteral("lblLocation"), fi.absolutePath());
    AddRow(QStringLiteral("サイズ:"), QStringLiteral("lblSize"),
           SizeText(dir ? FolderSize(fi.absoluteFilePath()) : fi.size()));
    AddRow(QStringLiteral("作成日時:"), QStringLiteral("lblCreated"), TimeText(fi.birthTime()));
    AddRow(QStringLiteral("更新日時:"), QStringLiteral("lblModified"), TimeText(fi.lastModified()));
    AddRow(QStringLiteral("アクセス日時:"), QStringLiteral("lblAccessed"), TimeText(fi.lastRead()));

    auto *readOnly = new QCheckBox(QStringLiteral("読み取り専用"), this);
    readOnly->setObjectName(QStringLiteral("chkReadOnly"));
    // Ticked when the current user cannot write the file or when its owner lacks the write
    // permission.
    readOnly->setChecked(!fi.isWritable() || !(fi.permissions() & QFileDevice::WriteOwner));
    readOnly->setEnabled(false);
    auto *hidden = new QCheckBox(QStringLiteral("隠しファイル"), this);
    hidden->setObjectName(QStringLiteral("chkHidden"));
    hidden->setChecked(fi.isHidden());
    hidden->setEnabled(false);
    auto *attrs = new QHBoxLayout;
    attrs->addWidget(readOnly);
    attrs->addWidget(hidden);
    attrs->addStretch();
    form->addRow(QStringLiteral("属性:"), attrs);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->setObjectName(QStringLiteral("cmdOK"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    box->addWidget(buttons);
}

QLabel *dFileProperties::AddRow(const QString &caption, const QString &name, const QString &value)
{
    auto *label = new QLabel(value, this);
    label->setObjectName(name);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    static_cast<QFormLayout *>(layout()->itemAt(0)->layout())->addRow(caption, label);
    return label;
}

void dFileProperties::Install()
{
    // Static, because ShellHandlers is given its address and the object must outlive this call.
    static Viewer viewer;
    ShellHandlers::SetPropertiesViewer(&viewer);
}
