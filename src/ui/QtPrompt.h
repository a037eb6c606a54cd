#pragma once
#include "core/Prompt.h"

#include <QPointer>
#include <memory>

class QMessageBox;
class QWidget;

// The prompt service on screen: message boxes with the buttons, icon, title and default button of the style,
// the input box, and the file, folder and colour choosers. The windows install it at start-up. The user answers each
// under the normal pointer, whatever waits the command that asks holds.
class QtPrompt : public IPrompt
{
public:
    // Boxes are owned by the active window, or by fallbackParent when none is active.
    explicit QtPrompt(QWidget *fallbackParent = nullptr);

    int MsgBox(const QString &text, int style, const QString &title) override;
    std::optional<QString> InputBox(const QString &text, const QString &title, const QString &defaultText) override;
    // Filters may be given as "説明 (*.csv);;すべて (*)" or in the pipe form "CSV (*.csv)|*.csv|すべて|*.*".
    QString ChooseOpenFile(const QString &title, const QString &dir, const QString &filter) override;
    QStringList ChooseOpenFiles(const QString &title, const QString &dir, const QString &filter) override;
    QString ChooseSaveFile(const QString &title, const QString &path, const QString &filter) override;
    QString ChooseFolder(const QString &title, const QString &startDir) override;
    std::optional<quint32> ChooseColor(quint32 initial, QList<quint32> &custom, const QString &title) override;
    std::optional<cFontChoice> ChooseFont(const cFontChoice &initial, const QString &title) override;

    // The box of a style, not yet shown; each button carries its answer, Escape presses the cancel answer's button.
    static std::unique_ptr<QMessageBox> BuildMessageBox(const QString &text, int style, const QString &title,
                                                        QWidget *parent);
    // The answer of a box after exec(): its clicked button's, or the cancel answer when it was closed.
    static int AnswerOf(const QMessageBox &box, int style);
    // The pipe form of a file filter turned into Qt's; a filter without "|" comes back unchanged.
    static QString QtFilter(const QString &filter);

private:
    QWidget *parent() const;
    QPointer<QWidget> m_fallback;
};
