/*
 * Puts questions to the user through modal Qt dialogs and turns the outcome into plain values. A
 * message box is built from a style number, with the answer stored on each button and read back
 * once the box closes. The file and folder choosers share runFileDialog, whose dialog class
 * settles the final name of a file to save and asks before replacing one. Cancelling gives the
 * style's cancel result, an empty optional, or an empty string or list, depending on the call.
 */
#include "ui/QtPrompt.h"

#include "core/BgrColor.h"
#include "core/Prompt.h"
#include "core/cWaitCursor.h"

#include <QAbstractButton>
#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QFontDialog>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QInputDialog>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QTreeView>

namespace {
// Name of the dynamic property that carries a button's answer from BuildMessageBox to AnswerOf.
const char *const kAnswer = "tvAnswer";

// The ampersand marks the letter that presses the button together with Alt, as Y in はい(&Y).
QString buttonText(int answer)
{
    switch (answer) {
    case Mb::OK:
        return QStringLiteral("OK");
    case Mb::Cancel:
        return QStringLiteral("キャンセル");
    case Mb::Abort:
        return QStringLiteral("中止(&A)");
    case Mb::Retry:
        return QStringLiteral("再試行(&R)");
    case Mb::Ignore:
        return QStringLiteral("無視(&I)");
    case Mb::Yes:
        return QStringLiteral("はい(&Y)");
    case Mb::No:
        return QStringLiteral("いいえ(&N)");
    }
    return QStringLiteral("OK");
}

// Roles guide Qt's placing of the buttons and cannot stand for the answer: Cancel and Abort share
// one, and so do Retry and Ignore.
QMessageBox::ButtonRole roleOf(int answer)
{
    switch (answer) {
    case Mb::OK:
        return QMessageBox::AcceptRole;
    case Mb::Yes:
        return QMessageBox::YesRole;
    case Mb::No:
        return QMessageBox::NoRole;
    case Mb::Cancel:
    case Mb::Abort:
        return QMessageBox::RejectRole;
    default:
        return QMessageBox::ActionRole;
    }
}

// A button set not listed here counts as a single button.
int buttonCount(int style)
{
    switch (Mb::Buttons(style)) {
    case Mb::OKCancel:
    case Mb::YesNo:
    case Mb::RetryCancel:
        return 2;
    case Mb::AbortRetryIgnore:
    case Mb::YesNoCancel:
        return 3;
    default:
        return 1;
    }
}

QMessageBox::Icon iconOf(int style)
{
    switch (Mb::IconOf(style)) {
    case Mb::Critical:
        return QMessageBox::Critical;
    case Mb::Question:
        return QMessageBox::Question;
    case Mb::Exclamation:
        return QMessageBox::Warning;
    case Mb::Information:
        return QMessageBox::Information;
    }
    return QMessageBox::NoIcon;
}

// Red goes in the lowest byte and alpha is dropped: red 255, green 128, blue 0 gives 0x0080FF.
quint32 fromQColor(const QColor &c)
{
    return quint32(c.red()) | quint32(c.green()) << 8 | quint32(c.blue()) << 16;
}
} // namespace

QtPrompt::QtPrompt(QWidget *fallbackParent) : m_fallback(fallbackParent) {}

// The modal window comes first, so that a question asked from within a dialog belongs to that
// dialog and not to a window it blocks.
QWidget *QtPrompt::parent() const
{
    if (QWidget *w = QApplication::activeModalWidget())
        return w;
    if (QWidget *w = QApplication::activeWindow())
        return w;
    return m_fallback.data();
}

std::unique_ptr<QMessageBox> QtPrompt::BuildMessageBox(const QString &text, int style, const QString &title,
                                                       QWidget *parent)
{
    auto box = std::make_unique<QMessageBox>(parent);
    box->setWindowTitle(title);
    box->setText(text);
    box->setIcon(iconOf(style));
    // With Qt's automatic format, a text that looks like HTML would be rendered as such; plain
    // text shows its angle brackets as they are.
    box->setTextFormat(Qt::PlainText);
    const int n = buttonCount(style);
    const int cancel = Mb::CancelResult(style);
    int def = Mb::DefaultIndex(style);
    // A style can name a default beyond its buttons: index 2 on a two-button box falls back to the
    // first.
    if (def >= n)
        def = 0;
    for (int i = 0; i < n; ++i) {
        const int answer = Mb::ResultOfButton(style, i);
        QPushButton *b = box->addButton(buttonText(answer), roleOf(answer));
        b->setProperty(kAnswer, answer);
        if (i == def)
            box->setDefaultButton(b);
        // Escape and the close box then count as a click on this button, so AnswerOf finds its
        // answer in the usual way.
        if (answer == cancel)
            box->setEscapeButton(b);
    }
    // Done before the box is shown, since changing window flags hides a visible window.
    if (style & Mb::SystemModal)
        box->setWindowFlag(Qt::WindowStaysOnTopHint);
    box->setWindowModality(Qt::ApplicationModal);
    return box;
}

int QtPrompt::AnswerOf(const QMessageBox &box, int style)
{
    if (const QAbstractButton *b = box.clickedButton()) {
        const QVariant v = b->property(kAnswer);
        if (v.isValid())
            return v.toInt();
    }
    // Reached when the box ended with no button clicked, or with one that carries no answer.
    return Mb::CancelResult(style);
}

// Turns pairs of description and patterns into Qt's form: "Text (*.txt;*.csv)|*.txt;*.csv|All|*.*"
// becomes "Text (*.txt *.csv);;All (*)". A filter without a bar is returned unchanged.
QString QtPrompt::QtFilter(const QString &filter)
{
    if (!filter.contains(QLatin1Char('|')))
        return filter;
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList out;
    // Steps by pairs; a last description without patterns is dropped.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        // "*.*" would demand a dot in the name and hide files that have none.
        patterns.replace(QStringLiteral("*.*"), QStringLiteral("*"));
        QString name = parts[i];
        // A description that already shows its patterns keeps them once.
        const int paren = name.indexOf(QLatin1Char('('));
        // A bracket at the very start is left alone, as cutting there would leave no name.
        if (paren > 0)
            name = name.left(paren).trimmed();
        out << name + QStringLiteral(" (") + patterns.simplified() + QLatin1Char(')');
    }
    return out.join(QStringLiteral(";;"));
}

int QtPrompt::MsgBox(const QString &text, int style, const QString &title)
{
    // The guard object lives until the function returns, so it covers the whole time the box is
    // open.
    const cWaitCursor::UserTurn turn;
    auto box = BuildMessageBox(text, style, title, parent());
    box->exec();
    return AnswerOf(*box, style);
}

std::optional<QString> QtPrompt::InputBox(const QString &text, const QString &title, const QString &defaultText)
{
    const cWaitCursor::UserTurn turn;
    bool ok = false;
    const QString s = QInputDialog::getText(parent(), title, text, QLineEdit::Normal, defaultText, &ok);
    // Keeps a cancelled box apart from an empty text that was confirmed.
    if (!ok)
        return std::nullopt;
    return s;
}

namespace {
// The file list of Qt's own file dialog as an office here reads it, whatever the machine's locale: a folder is
// 「フォルダー」, a file is named by its extension, sizes are in バイト or KB, and the dates are Japanese dates. (Qt's
// Japanese catalogue has no words for the kinds and sizes, and it dates by the system locale.)
class JapaneseFileList : public QIdentityProxyModel
{
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant data(const QModelIndex &index, int role) const override
    {
        const auto *files = qobject_cast<const QFileSystemModel *>(sourceModel());
        // Only the shown text of columns 1 to 3 (size, kind, date) is replaced. Names, icons and
        // alignment come from the file system model, and so does sorting, which therefore goes by
        // real sizes and dates and not by these texts.
        if (role != Qt::DisplayRole || !files || index.column() < 1 || index.column() > 3)
            return QIdentityProxyModel::data(index, role);
        // The index belongs to this proxy; the file model accepts only its own, hence the mapping.
        const QFileInfo info = files->fileInfo(mapToSource(index));
        if (index.column() == 1) {
            if (info.isDir())
                return QString();
            // 500 bytes are shown in full, while 1536 become 1.5 in units of 1024.
            if (info.size() < 1024)
                return QString::number(info.size()) + QStringLiteral(" バイト");
            return QLocale(QLocale::Japanese, QLocale::Japan)
                .formattedDataSize(info.size(), 1, QLocale::DataSizeTraditionalFormat);
        }
        if (index.column() == 3)
            return QLocale(QLocale::Japanese, QLocale::Japan)
                .toString(info.lastModified(), QStringLiteral("yyyy/MM/dd HH:mm"));
        if (info.isDir())
            return QStringLiteral("フォルダー");
        // The suffix is what follows the last dot: "plan.pdf" is a PDF ファイル, "a.tar.gz" a GZ ファイル.
        return info.suffix().isEmpty() ? QStringLiteral("ファイル")
                                       : info.suffix().toUpper() + QStringLiteral(" ファイル");
    }
};

// The extensions a Qt name filter "name (*.a *.b)" names; none for a filter of every file.
QStringList filterSuffixes(const QString &nameFilter)
{
    QStringList out;
    // Searching from the end finds the pattern list even when the description has brackets of its
    // own.
    const qsizetype open = nameFilter.lastIndexOf(QLatin1Char('(')), close = nameFilter.lastIndexOf(QLatin1Char(')'));
    if (open < 0 || close < open)
        return out;
    // "(*.jpg *.jpeg)" gives jpg and jpeg. "*" gives nothing, nor does a pattern with a second
    // asterisk, since neither names an extension that could be appended.
    for (const QString &p : nameFilter.mid(open + 1, close - open - 1).split(QLatin1Char(' '), Qt::SkipEmptyParts))
        if (p.startsWith(QStringLiteral("*.")) && p.size() > 2 && !p.mid(2).contains(QLatin1Char('*')))
            out << p.mid(2);
    return out;
}

// The save dialog gives a name typed without an extension the chosen filter's (a typed one, of the filters or not,
// is kept), and asks before replacing the file that will really be written, not the one typed.
class SaveFileDialog : public QFileDialog
{
public:
    using QFileDialog::QFileDialog;
    // The path settled by accept, extension included; selectedFiles would still give the name as
    // typed. It stays empty when the dialog opens files or folders.
    QString Chosen() const { return m_chosen; }

    void accept() override
    {
        const QStringList files = selectedFiles();
        // Opening, an empty selection and a folder keep Qt's own handling; only a file to be saved
        // goes on to the checks below.
        if (acceptMode() != AcceptSave || files.isEmpty() || QFileInfo(files.first()).isDir()) {
            QFileDialog::accept(); // opens the folder typed
            return;
        }
        const QFileInfo info(withExtension(files.first()));
        // Any answer but Yes returns without closing the dialog, so the user can type another
        // name.
        if (info.exists() && Prompt::MsgBox(info.fileName() + QStringLiteral(" は既に存在します。\r\n上書きしますか?"),
                                            Mb::YesNo | Mb::Exclamation | Mb::DefaultButton2, windowTitle()) != Mb::Yes)
            return;
        m_chosen = info.filePath();
        QFileDialog::accept();
    }

private:
    QString withExtension(const QString &file) const
    {
        // With "JPEG (*.jpg *.jpeg)" chosen, "plan" becomes "plan.jpg", the filter's first
        // extension, while "plan.png" stays as it is.
        if (!QFileInfo(file).suffix().isEmpty())
            return file;
        const QStringList chosen = filterSuffixes(selectedNameFilter());
        return chosen.isEmpty() ? file : file + QLatin1Char('.') + chosen.first();
    }

    QString m_chosen;
};

// Gives the chosen paths, or an empty list when the dialog is cancelled. Callers that want one
// path take value(0), which is an empty string for an empty list.
QStringList runFileDialog(QWidget *parent, const QString &title, const QString &dir, const QString &filter,
                          QFileDialog::FileMode mode, QFileDialog::AcceptMode accept)
{
    SaveFileDialog dialog(parent, title, dir, filter);
    dialog.setFileMode(mode);
    dialog.setAcceptMode(accept);
    // Qt would ask about the name before its extension is added; accept asks about the final one
    // instead.
    if (accept == QFileDialog::AcceptSave)
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (mode == QFileDialog::Directory)
        dialog.setOption(QFileDialog::ShowDirsOnly);
    // Only Qt's own dialog shows this list; a desktop's dialog speaks the desktop's language.
    auto *list = new JapaneseFileList(&dialog);
    dialog.setProxyModel(list);
    // Size, kind and date as wide as their texts, so none is cut short; the names keep the rest.
    if (auto *view = dialog.findChild<QTreeView *>(QStringLiteral("treeView"))) {
        for (int c = 1; c <= 3; ++c)
            view->header()->setSectionResizeMode(c, QHeaderView::ResizeToContents);
        // Enlarges a smaller dialog to at least 800 × 460 to make room for the widened columns; a
        // larger one keeps its size.
        dialog.resize(std::max(dialog.width(), 800), std::max(dialog.height(), 460));
    }
    const cWaitCursor::UserTurn turn;
    if (dialog.exec() != QDialog::Accepted)
        return {};
    if (accept == QFileDialog::AcceptSave)
        return {dialog.Chosen()};
    return dialog.selectedFiles();
}
} // namespace

QString QtPrompt::ChooseOpenFile(const QString &title, const QString &dir, const QString &filter)
{
    return runFileDialog(parent(), title, dir, QtFilter(filter), QFileDialog::ExistingFile, QFileDialog::AcceptOpen)
        .value(0);
}

QStringList QtPrompt::ChooseOpenFiles(const QString &title, const QString &dir, const QString &filter)
{
    return runFileDialog(parent(), title, dir, QtFilter(filter), QFileDialog::ExistingFiles, QFileDialog::AcceptOpen);
}

QString QtPrompt::ChooseSaveFile(const QString &title, const QString &path, const QString &filter)
{
    return runFileDialog(parent(), title, path, QtFilter(filter), QFileDialog::AnyFile, QFileDialog::AcceptSave)
        .value(0);
}

QString QtPrompt::ChooseFolder(const QString &title, const QString &startDir)
{
    return runFileDialog(parent(), title, startDir, QString(), QFileDialog::Directory, QFileDialog::AcceptOpen)
        .value(0);
}

std::optional<quint32> QtPrompt::ChooseColor(quint32 initial, QList<quint32> &custom, const QString &title)
{
    // The list may hold more or fewer colours than the dialog has slots. Only the shared part is
    // loaded and read back, so the list keeps its length and any colours beyond the slots. The
    // slots belong to the whole application, so they are filled anew before each dialog.
    const int n = qMin(int(custom.size()), QColorDialog::customCount());
    for (int i = 0; i < n; ++i)
        QColorDialog::setCustomColor(i, BgrColor(custom[i]));
    QColorDialog dlg(BgrColor(initial), parent());
    dlg.setWindowTitle(title);
    const cWaitCursor::UserTurn turn;
    const bool ok = dlg.exec() == QDialog::Accepted;
    // The custom colours the user edited are kept whether or not the choice was confirmed.
    for (int i = 0; i < n; ++i)
        custom[i] = fromQColor(QColorDialog::customColor(i));
    if (!ok)
        return std::nullopt;
    return fromQColor(dlg.selectedColor());
}

std::optional<cFontChoice> QtPrompt::ChooseFont(const cFontChoice &initial, const QString &title)
{
    QFont font(initial.Name);
    // A size of 0 or less leaves the font at its default size.
    if (initial.Size > 0)
        font.setPointSizeF(initial.Size);
    font.setBold(initial.Bold);
    font.setItalic(initial.Italic);
    font.setUnderline(initial.Underline);
    font.setStrikeOut(initial.StrikeOut);
    bool ok = false;
    const cWaitCursor::UserTurn turn;
    const QFont chosen = QFontDialog::getFont(&ok, font, parent(), title);
    // On cancel getFont hands back the initial font, so only ok tells this from confirming the
    // same font again.
    if (!ok)
        return std::nullopt;
    return cFontChoice{chosen.family(), chosen.pointSizeF(), chosen.bold(),
                       chosen.italic(), chosen.underline(),  chosen.strikeOut()};
}
