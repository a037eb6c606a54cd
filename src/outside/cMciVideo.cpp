/*
 * Carries out MCI-style text commands on Qt Multimedia players. The cmd methods of cMciVideo build
 * a command with their alias and pass it to SendString; Engine splits it into words, looks up the
 * Device of that alias and calls the function for its verb, and a result code comes back with a
 * reply or an error text. Open devices sit in one table shared by the whole process, so a
 * successful "open" has to come before the other commands, from whichever object they are sent.
 * Pictures go to a video sink that windows fetch by alias. BeepSound stands apart and uses no
 * device.
 */
#include "outside/cMciVideo.h"

#include "core/VbCompat.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioOutput>
#include <QAudioSink>
#include <QBuffer>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QHash>
#include <QMediaDevices>
#include <QMediaMetaData>
#include <QMediaPlayer>
#include <QRect>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <QVideoFrame>
#include <QVideoSink>
#include <QtMath>
#include <cmath>
#include <memory>

namespace {

// Milliseconds; a file that has not settled by then is reported as unplayable.
constexpr int kLoadWaitMs = 15000;

// The state of one open alias. Qt's player knows a paused state but not MCI's "stopped in the
// middle", so stopped, playTo, toWatch and atEnd add what is missing; a command that starts, halts
// or moves the player has to keep them in step with it.
struct Device
{
    std::unique_ptr<QMediaPlayer> player;
    std::unique_ptr<QVideoSink> sink;
    std::unique_ptr<QAudioOutput> audio;
    // Set when the movie is played through a link; kept here so that the link lasts as long as the
    // player.
    std::unique_ptr<QTemporaryDir> linkDir;
    bool frames = false; // time format frames, else milliseconds
    bool stopped = true; // a paused player reads "stopped" after stop, seek or the end of "play ... to"
    // -1 means no limit. Held in milliseconds, so a change of the time format does not disturb a
    // running "play ... to".
    qint64 playTo = -1;  // milliseconds
    bool atEnd = false;  // played to the end and not moved since
    QTimer toWatch;      // checks the "to" position between the player's own position reports
    // Remembered for "where ... destination"; nothing here scales or draws the picture.
    QRect destination;
    bool destinationSet = false;
    qint64 window = 0;
    // On MCI's scale, where 1000 is full volume and, for speed below, normal speed.
    int volume = 1000;
    int speed = 1000;
    // Size of the last valid frame; invalid until one has arrived.
    QSize frameSize;

    double Fps() const
    {
        // Missing metadata reads as 0, and 25 is taken then, which also keeps ToMs from dividing
        // by zero.
        const double fps = player->metaData().value(QMediaMetaData::VideoFrameRate).toDouble();
        return fps > 0 ? fps : 25.0;
    }
    // At 25 frames a second frame 50 becomes 2000 ms, and FromMs turns 2000 ms into 50 again.
    // Rounding, not cutting, brings frame 100 at 29.97 back intact: 3337 ms gives 100.01, hence
    // 100.
    qint64 ToMs(qint64 v) const { return frames ? qRound64(v * 1000.0 / Fps()) : v; }
    qint64 FromMs(qint64 ms) const { return frames ? qRound64(ms * Fps() / 1000.0) : ms; }
    // Once the end is reached the full length is reported, whatever position the player itself
    // gives then.
    qint64 Position() const { return atEnd ? player->duration() : player->position(); }
    QSize SourceSize() const
    {
        // A decoded frame is preferred to the metadata, which serves until the first frame is
        // there.
        if (frameSize.isValid())
            return frameSize;
        return player->metaData().value(QMediaMetaData::Resolution).toSize();
    }
};

QHash<QString, std::shared_ptr<Device>> &Devices()
{
    static QHash<QString, std::shared_ptr<Device>> devices;
    // A static initialiser runs once, so the routine is registered a single time however often
    // Devices() is called. The inner call runs at shutdown, not during this initialisation.
    static const bool cleanup = [] {
        // Players left open must go while the application object still exists.
        qAddPostRoutine([] { Devices().clear(); });
        return true;
    }();
    Q_UNUSED(cleanup)
    return devices;
}

QString Key(const QString &alias)
{
    // Makes aliases independent of case: "Movie1" and "MOVIE1" are the same device.
    return alias.toLower();
}

// Blank-separated words; a double-quoted word may hold blanks.
QStringList Tokens(const QString &command)
{
    QStringList out;
    QString cur;
    // any tells an empty quoted word from no word at all: \"\" yields an empty word, while a run
    // of blanks yields none.
    bool quoted = false, any = false;
    for (const QChar c : command) {
        if (c == QLatin1Char('"')) {
            // Quotes are dropped and may begin inside a word, so a"b c"d gives the one word ab cd.
            // A quote that is not closed takes in the rest of the command.
            quoted = !quoted;
            any = true;
        } else if (!quoted && c.isSpace()) {
            if (any)
                out << cur;
            cur.clear();
            any = false;
        } else {
            cur += c;
            any = true;
        }
    }
    if (any)
        out << cur;
    return out;
}

bool ToInteger(const QString &text, qint64 &value)
{
    bool ok = false;
    // value is overwritten even when the result is false, so callers go by the result. Negative
    // numbers are refused here.
    value = text.toLongLong(&ok);
    return ok && value >= 0;
}

// Loading runs on events, so this spins a local event loop until the player has settled. User
// input is held back meanwhile, but timers and other events are still delivered, and their
// handlers can run before this returns.
qint32 WaitForLoad(QMediaPlayer &player)
{
    QElapsedTimer t;
    t.start();
    auto settled = [&] {
        const auto s = player.mediaStatus();
        return player.error() != QMediaPlayer::NoError || s == QMediaPlayer::LoadedMedia ||
               s == QMediaPlayer::BufferedMedia || s == QMediaPlayer::InvalidMedia || s == QMediaPlayer::EndOfMedia;
    };
    while (!settled() && t.elapsed() < kLoadWaitMs) {
        QEventLoop loop;
        // Wakes the loop even when no signal comes, so that the time limit is noticed and a status
        // change that slipped in before the connections is seen at the next test.
        QTimer::singleShot(20, &loop, &QEventLoop::quit);
        QObject::connect(&player, &QMediaPlayer::mediaStatusChanged, &loop, &QEventLoop::quit);
        QObject::connect(&player, &QMediaPlayer::errorOccurred, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    // Running out of time counts as a failure too, through the last test.
    if (player.error() != QMediaPlayer::NoError || player.mediaStatus() == QMediaPlayer::InvalidMedia || !settled())
        return cMciVideo::ErrUnplayable;
    // A movie needs a picture and a length; a file of other bytes that the decoder half-takes has neither.
    if (!player.hasVideo() || player.duration() <= 0)
        return cMciVideo::ErrUnplayable;
    return cMciVideo::Ok;
}

// The decoder opens no local path with characters beyond ASCII; such a movie is played through a link with a
// plain name.
QString PlayablePath(Device &dev, const QFileInfo &fi)
{
    const QString path = fi.absoluteFilePath();
    bool ascii = true;
    for (const QChar c : path)
        ascii = ascii && c.unicode() < 0x80;
    if (ascii)
        return path;
    // The directory belongs to the device, so the link disappears when the device is released.
    dev.linkDir = std::make_unique<QTemporaryDir>();
    QString suffix = fi.suffix();
    for (const QChar c : suffix)
        if (c.unicode() >= 0x80 || !c.isLetterOrNumber())
            suffix.clear();
    const QString link =
        dev.linkDir->filePath(suffix.isEmpty() ? QStringLiteral("movie") : QStringLiteral("movie.") + suffix);
    // When the link cannot be made the original path is returned, and the load then decides
    // whether it plays.
    return dev.linkDir->isValid() && QFile::link(path, link) ? link : path;
}

// Keeps no state of its own: what lasts between commands is in the Devices table, so SendString
// can make a fresh Engine for each command.
class Engine
{
public:
    qint32 Run(const QString &command, QString &reply);

private:
    qint32 Open(const QStringList &t, QString &reply);
    // One function for each family of commands, on an open device and the words after its alias.
    static qint32 Play(Device &dev, const QStringList &args);
    static qint32 Halt(Device &dev, const QStringList &args, bool stop);
    static qint32 Resume(Device &dev, const QStringList &args);
    static qint32 Seek(Device &dev, const QStringList &args);
    static qint32 Status(Device &dev, const QStringList &args, QString &reply);
    static qint32 Set(Device &dev, const QStringList &args);
    static qint32 SetAudio(Device &dev, const QStringList &args);
    static qint32 Where(Device &dev, const QStringList &args, QString &reply);
    static qint32 Window(Device &dev, const QStringList &args);
    static qint32 Put(Device &dev, const QStringList &args);
    // A word beyond the end reads as empty, so keywords can be compared without a size check; a
    // missing word simply matches none of them.
    static QString Word(const QStringList &args, int i) { return i < args.size() ? args.at(i).toLower() : QString(); }
    // Null when the alias is not open. The returned pointer shares ownership, so the device
    // outlives its removal from the table for as long as the caller holds it.
    static std::shared_ptr<Device> Find(const QString &alias) { return Devices().value(Key(alias)); }
};

// Checks the words, builds a player with its sink and signal handlers, then waits for the file to
// load. The device enters the table as the last step, so a failed open registers nothing and
// everything built for it is released on return.
qint32 Engine::Open(const QStringList &t, QString &reply)
{
    if (t.size() < 2)
        return cMciVideo::ErrMissingDevice;
    const QString file = t.at(1);
    // Without an "alias" word the device goes by the file name as it was given.
    QString alias = file;
    for (int i = 2; i < t.size(); ++i) {
        const QString k = t.at(i).toLower();
        if (k == QLatin1String("alias") || k == QLatin1String("type") || k == QLatin1String("parent")) {
            if (i + 1 >= t.size())
                return cMciVideo::ErrMissingParameter;
            if (k == QLatin1String("alias"))
                alias = t.at(i + 1);
            // Steps over the value; those of "type" and "parent" are required but not used.
            ++i;
        } else if (k == QLatin1String("style")) {
            ++i;
            if (i + 1 < t.size() && t.at(i).toLower() == QLatin1String("child"))
                continue;
        } else if (k != QLatin1String("wait") && k != QLatin1String("notify") && k != QLatin1String("shareable")) {
            return cMciVideo::ErrUnknownKeyword;
        }
    }
    if (Devices().contains(Key(alias)))
        return cMciVideo::ErrDuplicateAlias;
    const QFileInfo fi(file);
    if (!fi.isFile())
        return cMciVideo::ErrFileNotFound;

    // Movies are played by the ffmpeg backend, whatever the machine's default; Qt reads the choice when the
    // first player is made.
    if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND"))
        qputenv("QT_MEDIA_BACKEND", "ffmpeg");
    auto dev = std::make_shared<Device>();
    dev->player = std::make_unique<QMediaPlayer>();
    dev->sink = std::make_unique<QVideoSink>();
    dev->player->setVideoSink(dev->sink.get());
    // Without a sound device a movie still plays, silently.
    if (!QMediaDevices::defaultAudioOutput().isNull()) {
        dev->audio = std::make_unique<QAudioOutput>();
        dev->player->setAudioOutput(dev->audio.get());
    }
    // The handlers below hold a plain pointer: a shared one inside the device's own connections
    // would keep the device alive for ever. It stays valid because the connections end with the
    // objects the device owns.
    Device *raw = dev.get();
    QObject::connect(dev->sink.get(), &QVideoSink::videoFrameChanged, dev->sink.get(), [raw](const QVideoFrame &f) {
        if (f.isValid())
            raw->frameSize = f.size();
    });
    // Ends a "play ... to". The limit is cleared before pause(), so a position report raised by
    // the pause finds nothing left to do. With "to 2000", a report of 1990 passes and one of 2004
    // pauses the player, whose mode then reads "stopped".
    auto checkTo = [raw] {
        if (raw->playTo >= 0 && raw->player->position() >= raw->playTo) {
            raw->playTo = -1;
            raw->toWatch.stop();
            raw->stopped = true;
            raw->player->pause();
        }
    };
    QObject::connect(dev->player.get(), &QMediaPlayer::positionChanged, dev->player.get(), checkTo);
    dev->toWatch.setInterval(10);
    QObject::connect(&dev->toWatch, &QTimer::timeout, dev->player.get(), checkTo);
    QObject::connect(dev->player.get(), &QMediaPlayer::mediaStatusChanged, dev->player.get(),
                     [raw](QMediaPlayer::MediaStatus s) {
                         // stopped needs no change here, since a player at its end is no longer
                         // playing or paused and Status reports "stopped" for it.
                         if (s == QMediaPlayer::EndOfMedia) {
                             raw->atEnd = true;
                             raw->playTo = -1;
                             raw->toWatch.stop();
                         }
                     });
    // Called after the connections are made, so no signal of the load is missed. It returns before
    // the file is ready; the outcome comes from WaitForLoad.
    dev->player->setSource(QUrl::fromLocalFile(PlayablePath(*dev, fi)));
    const qint32 code = WaitForLoad(*dev->player);
    if (code != cMciVideo::Ok)
        return code;
    Devices().insert(Key(alias), dev);
    reply.clear();
    return cMciVideo::Ok;
}

// Errors are found in a fixed order: unknown verb, missing alias, alias not open, then whatever
// the verb's own function objects to. A failure leaves reply empty.
qint32 Engine::Run(const QString &command, QString &reply)
{
    reply.clear();
    QStringList t = Tokens(command);
    // Flags that only tell how to wait; every command here returns when it is done.
    for (int i = t.size() - 1; i >= 2; --i) {
        const QString k = t.at(i).toLower();
        if (k == QLatin1String("wait") || k == QLatin1String("notify"))
            t.removeAt(i);
    }
    if (t.isEmpty())
        return cMciVideo::ErrUnknownCommand;
    const QString verb = t.at(0).toLower();
    static const QStringList verbs = {QStringLiteral("open"),   QStringLiteral("close"),    QStringLiteral("play"),
                                      QStringLiteral("pause"),  QStringLiteral("resume"),   QStringLiteral("stop"),
                                      QStringLiteral("seek"),   QStringLiteral("update"),   QStringLiteral("status"),
                                      QStringLiteral("set"),    QStringLiteral("setaudio"), QStringLiteral("where"),
                                      QStringLiteral("window"), QStringLiteral("put")};
    if (!verbs.contains(verb))
        return cMciVideo::ErrUnknownCommand;
    if (verb == QLatin1String("open"))
        return Open(t, reply);
    if (t.size() < 2)
        return cMciVideo::ErrMissingDevice;
    // This shared pointer keeps the device alive to the end of the command, even when "close"
    // takes it out of the table.
    const std::shared_ptr<Device> dev = Find(t.at(1));
    if (!dev)
        return cMciVideo::ErrNotOpen;
    const QStringList args = t.mid(2);

    if (verb == QLatin1String("close")) {
        dev->player->stop();
        Devices().remove(Key(t.at(1)));
        return cMciVideo::Ok;
    }
    if (verb == QLatin1String("play"))
        return Play(*dev, args);
    if (verb == QLatin1String("pause") || verb == QLatin1String("stop"))
        return Halt(*dev, args, verb == QLatin1String("stop"));
    if (verb == QLatin1String("resume"))
        return Resume(*dev, args);
    if (verb == QLatin1String("seek"))
        return Seek(*dev, args);
    if (verb == QLatin1String("update"))
        return cMciVideo::ErrUnsupported; // no device contexts here; windows draw from VideoSink
    if (verb == QLatin1String("status"))
        return Status(*dev, args, reply);
    if (verb == QLatin1String("set"))
        return Set(*dev, args);
    if (verb == QLatin1String("setaudio"))
        return SetAudio(*dev, args);
    if (verb == QLatin1String("where"))
        return Where(*dev, args, reply);
    if (verb == QLatin1String("window"))
        return Window(*dev, args);
    // Reached by "put", the one verb of the list not handled above. A verb added to the list
    // without its own branch would land here as well.
    return Put(*dev, args);
}

// Takes "from" and "to" in either order, each with a number in the device's time format. The
// arguments are checked in full before the player is touched, so a faulty command leaves playback
// as it was.
qint32 Engine::Play(Device &dev, const QStringList &args)
{
    QMediaPlayer &p = *dev.player;
    qint64 from = -1, to = -1;
    for (int i = 0; i < args.size(); i += 2) {
        qint64 v = 0;
        if (i + 1 >= args.size())
            return cMciVideo::ErrMissingParameter;
        if (!ToInteger(args.at(i + 1), v))
            return cMciVideo::ErrBadInteger;
        if (Word(args, i) == QLatin1String("from"))
            from = dev.ToMs(v);
        else if (Word(args, i) == QLatin1String("to"))
            to = dev.ToMs(v);
        else
            return cMciVideo::ErrUnknownKeyword;
    }
    const qint64 length = p.duration();
    // A value left out is -1 and passes; a position equal to the length is accepted.
    if ((from > length) || (to > length))
        return cMciVideo::ErrOutOfRange;
    // Without "from" playback goes on where it is, except after the end, where it begins again
    // from 0.
    if (from >= 0)
        p.setPosition(from);
    else if (dev.atEnd)
        p.setPosition(0);
    // Set before play(), so that a signal raised by starting meets the new limit. A missing "to"
    // stores -1 and so drops the limit of an earlier play.
    dev.atEnd = false;
    dev.playTo = to;
    dev.stopped = false;
    p.play();
    if (to >= 0)
        dev.toWatch.start();
    return cMciVideo::Ok;
}

// Both commands pause the player, because QMediaPlayer's own stop would go back to the beginning.
// What differs is the state: "stop" drops the "to" limit and blocks a later "resume", while
// "pause" keeps the limit so that "resume" plays on up to it.
qint32 Engine::Halt(Device &dev, const QStringList &args, bool stop)
{
    QMediaPlayer &p = *dev.player;
    if (!args.isEmpty())
        return cMciVideo::ErrUnknownKeyword;
    const bool playing = p.playbackState() == QMediaPlayer::PlayingState;
    if (playing)
        p.pause();
    if (stop) {
        dev.playTo = -1;
        dev.toWatch.stop();
        dev.stopped = true;
    } else if (playing) {
        // Skipped when nothing was playing: "pause" after "stop" leaves the mode at "stopped".
        dev.stopped = false;
    }
    return cMciVideo::Ok;
}

qint32 Engine::Resume(Device &dev, const QStringList &args)
{
    QMediaPlayer &p = *dev.player;
    if (!args.isEmpty())
        return cMciVideo::ErrUnknownKeyword;
    // In other states, such as after "stop" or "seek", the command succeeds without doing
    // anything.
    if (p.playbackState() == QMediaPlayer::PausedState && !dev.stopped)
        p.play();
    return cMciVideo::Ok;
}

// Moves to "start", "end" or a number in the device's time format and leaves the player halted
// there. With frames at 25 a second, "to 50" goes to 2000 ms.
qint32 Engine::Seek(Device &dev, const QStringList &args)
{
    QMediaPlayer &p = *dev.player;
    if (Word(args, 0) != QLatin1String("to"))
        return args.isEmpty() ? cMciVideo::ErrMissingParameter : cMciVideo::ErrUnknownKeyword;
    qint64 ms = 0;
    if (Word(args, 1) == QLatin1String("start")) {
        ms = 0;
    } else if (Word(args, 1) == QLatin1String("end")) {
        ms = p.duration();
    } else {
        qint64 v = 0;
        if (args.size() < 2)
            return cMciVideo::ErrMissingParameter;
        if (!ToInteger(args.at(1), v))
            return cMciVideo::ErrBadInteger;
        ms = dev.ToMs(v);
        if (ms > p.duration())
            return cMciVideo::ErrOutOfRange;
    }
    // Dropped before the move, since the position report it causes would otherwise be held against
    // the old limit.
    dev.playTo = -1;
    dev.toWatch.stop();
    if (p.playbackState() == QMediaPlayer::PlayingState)
        p.pause();
    p.setPosition(ms);
    // The player has been moved, so Position() has to ask it again and a later play without "from"
    // starts here, not at 0.
    dev.atEnd = false;
    dev.stopped = true;
    return cMciVideo::Ok;
}

qint32 Engine::Status(Device &dev, const QStringList &args, QString &reply)
{
    QMediaPlayer &p = *dev.player;
    // Joined so that the two words of "time format" compare as one text; a surplus word makes any
    // question unknown.
    const QString what = args.join(QLatin1Char(' ')).toLower();
    if (what == QLatin1String("mode")) {
        // A paused player is "paused" or "stopped" depending on the flag that Halt, Seek and the
        // "to" check set.
        if (p.playbackState() == QMediaPlayer::PlayingState)
            reply = QStringLiteral("playing");
        else if (p.playbackState() == QMediaPlayer::PausedState && !dev.stopped)
            reply = QStringLiteral("paused");
        else
            reply = QStringLiteral("stopped");
    } else if (what == QLatin1String("length")) {
        // In the current time format: 10000 ms reads 250 when set to frames at 25 a second.
        reply = QString::number(dev.FromMs(p.duration()));
    } else if (what == QLatin1String("position")) {
        reply = QString::number(dev.FromMs(dev.Position()));
    } else if (what == QLatin1String("time format")) {
        reply = dev.frames ? QStringLiteral("frames") : QStringLiteral("milliseconds");
    } else if (what == QLatin1String("speed")) {
        reply = QString::number(dev.speed);
    } else if (what == QLatin1String("volume")) {
        reply = QString::number(dev.volume);
    } else if (what.isEmpty()) {
        return cMciVideo::ErrMissingParameter;
    } else {
        return cMciVideo::ErrUnknownKeyword;
    }
    return cMciVideo::Ok;
}

qint32 Engine::Set(Device &dev, const QStringList &args)
{
    QMediaPlayer &p = *dev.player;
    // The format changes how numbers are read and reported from now on; positions already stored
    // are in milliseconds and stay valid.
    if (Word(args, 0) == QLatin1String("time") && Word(args, 1) == QLatin1String("format")) {
        const QString f = Word(args, 2);
        if (f == QLatin1String("milliseconds") || f == QLatin1String("ms"))
            dev.frames = false;
        else if (f == QLatin1String("frames"))
            dev.frames = true;
        else
            return f.isEmpty() ? cMciVideo::ErrMissingParameter : cMciVideo::ErrBadTimeFormat;
        return cMciVideo::Ok;
    }
    if (Word(args, 0) == QLatin1String("speed")) {
        qint64 v = 0;
        if (args.size() < 2)
            return cMciVideo::ErrMissingParameter;
        if (!ToInteger(args.at(1), v))
            return cMciVideo::ErrBadInteger;
        // Thousandths of normal speed: 500 plays at a rate of 0.5, and the highest value taken,
        // 100000, at 100.
        if (v == 0 || v > 100000)
            return cMciVideo::ErrOutOfRange;
        dev.speed = int(v);
        p.setPlaybackRate(v / 1000.0);
        return cMciVideo::Ok;
    }
    return args.isEmpty() ? cMciVideo::ErrMissingParameter : cMciVideo::ErrUnknownKeyword;
}

qint32 Engine::SetAudio(Device &dev, const QStringList &args)
{
    if (Word(args, 0) != QLatin1String("volume") || Word(args, 1) != QLatin1String("to"))
        return args.isEmpty() ? cMciVideo::ErrMissingParameter : cMciVideo::ErrUnknownKeyword;
    qint64 v = 0;
    if (args.size() < 3)
        return cMciVideo::ErrMissingParameter;
    if (!ToInteger(args.at(2), v))
        return cMciVideo::ErrBadInteger;
    // 0 to 1000 is mapped onto the 0.0 to 1.0 of QAudioOutput, so 250 becomes 0.25.
    if (v > 1000)
        return cMciVideo::ErrOutOfRange;
    // Stored even without a sound device, so "status volume" gives back what was set.
    dev.volume = int(v);
    if (dev.audio)
        dev.audio->setVolume(float(v / 1000.0));
    return cMciVideo::Ok;
}

// Answers with x, y, width and height separated by single blanks, as in "0 0 640 480"; cmdGetSize
// splits the reply on those blanks. Without an earlier "put", the destination is the source
// rectangle.
qint32 Engine::Where(Device &dev, const QStringList &args, QString &reply)
{
    const QSize s = dev.SourceSize();
    const QRect source(0, 0, s.width(), s.height());
    QRect r;
    if (Word(args, 0) == QLatin1String("source"))
        r = source;
    else if (Word(args, 0) == QLatin1String("destination"))
        r = dev.destinationSet ? dev.destination : source;
    else
        return args.isEmpty() ? cMciVideo::ErrMissingParameter : cMciVideo::ErrUnknownKeyword;
    reply = QStringLiteral("%1 %2 %3 %4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    return cMciVideo::Ok;
}

qint32 Engine::Window(Device &dev, const QStringList &args)
{
    qint64 v = 0;
    if (Word(args, 0) != QLatin1String("handle"))
        return args.isEmpty() ? cMciVideo::ErrMissingParameter : cMciVideo::ErrUnknownKeyword;
    if (args.size() < 2)
        return cMciVideo::ErrMissingParameter;
    if (!ToInteger(args.at(1), v))
        return cMciVideo::ErrBadInteger;
    // Kept for TargetWindow to hand out; the player is not tied to the window here.
    dev.window = v;
    return cMciVideo::Ok;
}

// put alias destination at x y w h
qint32 Engine::Put(Device &dev, const QStringList &args)
{
    if (Word(args, 0) != QLatin1String("destination"))
        return args.isEmpty() ? cMciVideo::ErrMissingParameter : cMciVideo::ErrUnknownKeyword;
    // "destination" with nothing after it forgets the rectangle, and Where goes back to the source
    // size.
    if (args.size() == 1) {
        dev.destinationSet = false;
        return cMciVideo::Ok;
    }
    if (Word(args, 1) != QLatin1String("at"))
        return cMciVideo::ErrUnknownKeyword;
    if (args.size() < 6)
        return cMciVideo::ErrMissingParameter;
    // Read into a local array first, so a bad number leaves the earlier rectangle in force.
    // ToInteger is not used because x and y may be negative.
    qint64 n[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        n[i] = args.at(2 + i).toLongLong(&ok);
        if (!ok)
            return cMciVideo::ErrBadInteger;
    }
    dev.destination = QRect(int(n[0]), int(n[1]), int(n[2]), int(n[3]));
    dev.destinationSet = true;
    return cMciVideo::Ok;
}

// The whole number at the start of a text, halves to the even neighbour; false when there is none.
bool WholeNumberAt(const QString &text, qint32 &out)
{
    const std::optional<double> v = Vb::LeadingNumber(text, Vb::Sign | Vb::Point);
    if (!v)
        return false;
    // In the default rounding mode 2.5 gives 2 and 3.5 gives 4.
    out = qint32(std::nearbyint(*v));
    return true;
}

} // namespace

// The commands of this class all pass through here. The return value is the result code, and text
// receives the reply on success or a readable message on failure.
qint32 cMciVideo::SendString(const QString &command, QString &text)
{
    if (command.isEmpty()) {
        text = QStringLiteral("コマンド文字列が指定されていません");
        // Answered before Engine is asked; this value has no text in ErrorString.
        return -1;
    }
    QString reply;
    const qint32 code = Engine().Run(command, reply);
    if (code == Ok) {
        text = reply;
    } else {
        const QString e = ErrorString(code);
        text = e.isEmpty() ? QStringLiteral("Error (文字列が取れません)") : e;
    }
    return code;
}

// For questions: a failure comes back as "Error:" and the code in place of the answer, so callers
// must tell the two apart. The readable message is then in m_lastText.
QString cMciVideo::GetString(const QString &command)
{
    const qint32 code = SendString(command, m_lastText);
    return code != Ok ? QStringLiteral("Error:%1").arg(code) : m_lastText;
}

// For orders: returns the code and leaves the reply or message in m_lastText.
qint32 cMciVideo::Send(const QString &command)
{
    return SendString(command, m_lastText);
}

QString cMciVideo::Query(const QString &command)
{
    return GetString(command);
}

qint32 cMciVideo::cmdOpen(const QString &fileName)
{
    // The quotes keep a file name with blanks in one piece; the alias has none and must be a
    // single word. Both values are filled in by one arg call, so a "%2" inside the file name is
    // not taken for a placeholder.
    return Send(QStringLiteral("open \"%1\" alias %2").arg(fileName, m_alias));
}

qint32 cMciVideo::CmdClose()
{
    return Send(QStringLiteral("close ") + m_alias);
}

// Empty arguments are left out of the command: with neither, playback goes on from the current
// position to the end. The texts are not checked here but by Engine::Play.
qint32 cMciVideo::cmdPlay(const QString &from, const QString &to)
{
    QString c = QStringLiteral("play ") + m_alias;
    if (!from.isEmpty())
        c += QStringLiteral(" from ") + from;
    if (!to.isEmpty())
        c += QStringLiteral(" to ") + to;
    return Send(c);
}

qint32 cMciVideo::cmdPause()
{
    return Send(QStringLiteral("pause ") + m_alias);
}
qint32 cMciVideo::cmdResume()
{
    return Send(QStringLiteral("resume ") + m_alias);
}
qint32 cMciVideo::cmdStop()
{
    return Send(QStringLiteral("stop ") + m_alias);
}

// position may be a number in the current time format, "start" or "end".
qint32 cMciVideo::cmdSeek(const QString &position)
{
    return Send(QStringLiteral("seek %1 to %2").arg(m_alias, position));
}

// For an open device this ends in ErrUnsupported, since Engine refuses "update"; without one it is
// ErrNotOpen.
qint32 cMciVideo::cmdSnapshot(qint32 hdc)
{
    return Send(QStringLiteral("update %1 hdc %2").arg(m_alias).arg(hdc));
}

QString cMciVideo::cmdGetMode()
{
    return Query(QStringLiteral("status %1 mode").arg(m_alias));
}
QString cMciVideo::cmdGetLength()
{
    return Query(QStringLiteral("status %1 length").arg(m_alias));
}
QString cMciVideo::cmdGetPosition()
{
    return Query(QStringLiteral("status %1 position").arg(m_alias));
}
QString cMciVideo::cmdGetTimeFormat()
{
    return Query(QStringLiteral("status %1 time format").arg(m_alias));
}

QString cMciVideo::cmdSetTimeFormat(const QString &format)
{
    // Gives the result code as text, where the other setters return it as a number.
    return QString::number(Send(QStringLiteral("set %1 time format %2").arg(m_alias, format)));
}

QString cMciVideo::cmdGetSpeed()
{
    return Query(QStringLiteral("status %1 speed").arg(m_alias));
}

qint32 cMciVideo::cmdSetSpeed(const QString &speed)
{
    return Send(QStringLiteral("set %1 speed %2").arg(m_alias, speed));
}

QString cMciVideo::cmdGetVolume()
{
    return Query(QStringLiteral("status %1 volume").arg(m_alias));
}

qint32 cMciVideo::cmdSetVolume(const QString &volume)
{
    return Send(QStringLiteral("setaudio %1 volume to %2").arg(m_alias, volume));
}

// rectName is "source" or "destination". The four outputs are set together or not at all: an error
// reply has no four numbers in it, so they keep the caller's values and the reply tells why.
QString cMciVideo::cmdGetSize(const QString &rectName, qint32 &x, qint32 &y, qint32 &width, qint32 &height)
{
    const QString reply = Query(QStringLiteral("where %1 %2").arg(m_alias, rectName));
    const QStringList parts = reply.split(QLatin1Char(' '));
    qint32 v[4];
    if (parts.size() == 4 && WholeNumberAt(parts[0], v[0]) && WholeNumberAt(parts[1], v[1]) &&
        WholeNumberAt(parts[2], v[2]) && WholeNumberAt(parts[3], v[3])) {
        x = v[0];
        y = v[1];
        width = v[2];
        height = v[3];
    }
    return reply;
}

qint32 cMciVideo::cmdDispTargethWnd(qint64 hWnd)
{
    return Send(QStringLiteral("window %1 handle %2").arg(m_alias).arg(hWnd));
}

qint32 cMciVideo::cmdDispTargetRect(qint32 x, qint32 y, qint32 width, qint32 height)
{
    return Send(QStringLiteral("put %1 destination at %2 %3 %4 %5").arg(m_alias).arg(x).arg(y).arg(width).arg(height));
}

// Plays ten rising tones, 50 to 950 Hz, and returns when they are over. Each has 800 samples at
// 8000 a second, a tenth of a second, so the whole lasts one second. Without a sound device it
// returns at once.
void cMciVideo::BeepSound()
{
    const QAudioDevice out = QMediaDevices::defaultAudioOutput();
    if (out.isNull())
        return;
    QAudioFormat fmt;
    fmt.setSampleRate(8000);
    fmt.setChannelCount(1);
    fmt.setSampleFormat(QAudioFormat::Int16);
    QByteArray pcm;
    for (int hz = 50; hz <= 950; hz += 100) {
        for (int i = 0; i < 800; ++i) {
            // Every tone completes whole waves in its tenth of a second (5 at 50 Hz, 15 at 150
            // Hz), so the next one starts from zero without a jump.
            const qint16 s = qint16(8000 * std::sin(2 * M_PI * hz * i / 8000.0));
            pcm.append(reinterpret_cast<const char *>(&s), sizeof s);
        }
    }
    // Reads from pcm without copying it, and the sink reads from buf, so both are declared before
    // the sink and outlive it.
    QBuffer buf(&pcm);
    buf.open(QIODevice::ReadOnly);
    QAudioSink sink(out, fmt);
    QEventLoop loop;
    QObject::connect(&sink, &QAudioSink::stateChanged, &loop, [&](QAudio::State s) {
        // Idle means the sink has run out of data, so the tones are done.
        if (s == QAudio::IdleState || s == QAudio::StoppedState)
            loop.quit();
    });
    // Limits the wait to three seconds in case no such state is reported.
    QTimer::singleShot(3000, &loop, &QEventLoop::quit);
    sink.start(&buf);
    // A sink that failed to start is stopped already; entering the loop then would wait out the
    // full time limit.
    if (sink.state() != QAudio::StoppedState)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    sink.stop();
}

// Gives an empty text for a code it does not list, Ok among them; SendString puts a general
// message in its place.
QString cMciVideo::ErrorString(qint32 code)
{
    switch (code) {
    case ErrUnknownKeyword:
        return QStringLiteral("指定されたパラメータは認識できません。");
    case ErrUnknownCommand:
        return QStringLiteral("指定されたコマンドは認識できません。");
    case ErrNotOpen:
        return QStringLiteral("指定されたデバイスは開かれていません。");
    case ErrBadInteger:
        return QStringLiteral("数値の指定が正しくありません。");
    case ErrMissingParameter:
        return QStringLiteral("必要なパラメータが指定されていません。");
    case ErrUnsupported:
        return QStringLiteral("この機能はサポートされていません。");
    case ErrFileNotFound:
        return QStringLiteral("指定されたファイルが見つかりません。");
    case ErrOutOfRange:
        return QStringLiteral("指定された値が範囲外です。");
    case ErrDuplicateAlias:
        return QStringLiteral("指定された別名は既に使われています。");
    case ErrMissingDevice:
        return QStringLiteral("デバイス名が指定されていません。");
    case ErrBadTimeFormat:
        return QStringLiteral("指定された時間形式は使えません。");
    case ErrUnplayable:
        return QStringLiteral("このファイルは再生できません。形式が違うか、壊れています。");
    default:
        return QString();
    }
}

// The sink belongs to the device and goes away when the alias is closed, so callers must not keep
// or delete it beyond that. Null when the alias is not open.
QVideoSink *cMciVideo::VideoSink(const QString &alias)
{
    const auto dev = Devices().value(Key(alias));
    return dev ? dev->sink.get() : nullptr;
}

// 0 stands both for an alias that is not open and for one that was given no window.
qint64 cMciVideo::TargetWindow(const QString &alias)
{
    const auto dev = Devices().value(Key(alias));
    return dev ? dev->window : 0;
}
