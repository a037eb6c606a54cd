#pragma once
#include <QDialog>

class QLabel;
class QCheckBox;

// The properties of one file or folder: its name, type, place, size, times and attributes. Shown for the
// "properties" verb of cShellExecuteEx, without blocking the window that asked.
class dFileProperties : public QDialog
{
    Q_OBJECT
public:
    explicit dFileProperties(const QString &path, QWidget *parent = nullptr);

    // Makes the dialog the one cShellExecuteEx shows; called once at start-up.
    static void Install();

private:
    QLabel *AddRow(const QString &caption, const QString &name, const QString &value);
};
