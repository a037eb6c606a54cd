#pragma once
#include <QString>

class QVideoSink;

// Drives one movie by command strings ("open \"file\" alias a", "play a from 0", "status a mode" ...), each answered
// with a code (0 for success) and a reply or error text. The movies play through Qt Multimedia; the window that
// shows one takes its frames from VideoSink(alias).
class cMciVideo
{
public:
    // Codes of our layer, with the texts ErrorString gives for them.
    enum Code : qint32 {
        Ok = 0,
        ErrUnknownKeyword = 259,   // "指定されたパラメータは認識できません。"
        ErrUnknownCommand = 261,   // "指定されたコマンドは認識できません。"
        ErrNotOpen = 263,          // "指定されたデバイスは開かれていません。"
        ErrBadInteger = 270,       // "数値の指定が正しくありません。"
        ErrMissingParameter = 273, // "必要なパラメータが指定されていません。"
        ErrUnsupported = 274,      // "この機能はサポートされていません。"
        ErrFileNotFound = 275,     // "指定されたファイルが見つかりません。"
        ErrOutOfRange = 282,       // "指定された値が範囲外です。"
        ErrDuplicateAlias = 289,   // "指定された別名は既に使われています。"
        ErrMissingDevice = 292,    // "デバイス名が指定されていません。"
        ErrBadTimeFormat = 293,    // "指定された時間形式は使えません。"
        ErrUnplayable = 296, // "このファイルは再生できません。形式が違うか、壊れています。"
    };

    QString cmdAlias() const { return m_alias; }
    void SetcmdAlias(const QString &alias) { m_alias = alias; }

    qint32 cmdOpen(const QString &fileName);
    qint32 CmdClose();
    qint32 cmdPlay(const QString &from = {}, const QString &to = {});
    qint32 cmdPause();
    qint32 cmdResume();
    qint32 cmdStop();
    qint32 cmdSeek(const QString &position);
    qint32 cmdSnapshot(qint32 hdc);
    QString cmdGetMode();
    QString cmdGetLength();
    QString cmdGetPosition();
    QString cmdGetTimeFormat();
    QString cmdSetTimeFormat(const QString &format);
    QString cmdGetSpeed();
    qint32 cmdSetSpeed(const QString &speed);
    QString cmdGetVolume();
    qint32 cmdSetVolume(const QString &volume);
    // "where alias <rectName>"; a reply of four numbers is written back to x, y, width and height.
    QString cmdGetSize(const QString &rectName, qint32 &x, qint32 &y, qint32 &width, qint32 &height);
    qint32 cmdDispTargethWnd(qint64 hWnd);
    qint32 cmdDispTargetRect(qint32 x, qint32 y, qint32 width, qint32 height);

    // Sends command as it is; text receives the reply, or the error's text on failure.
    qint32 SendString(const QString &command, QString &text);
    // The reply, or "Error:" and the code.
    QString GetString(const QString &command);
    // Ten rising tones of 100 ms, 50 to 950 Hz, where there is a sound device.
    void BeepSound();

    // The reply or error text of the last command.
    QString LastText() const { return m_lastText; }

    // The text of a code; empty for a code our layer does not know.
    static QString ErrorString(qint32 code);
    // The frames of the movie open under alias (nullptr when none is), and the window and rectangle the caller
    // set for it with "window" and "put ... destination".
    static QVideoSink *VideoSink(const QString &alias);
    static qint64 TargetWindow(const QString &alias);

private:
    qint32 Send(const QString &command);
    QString Query(const QString &command);

    QString m_alias;
    QString m_lastText;
};
