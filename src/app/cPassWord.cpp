/*
 * Checks, hashes and stores the two guarding passwords, and runs the dialogs that ask for or
 * change them. The program password lives in m_password and goes to the INI file through m_ini,
 * while the per-purpose one lives in m_second and goes to the database through writePurpose.
 * ShowInput compares an entry with the stored form and, when it was right, replaces an old form by
 * the one HashPassword makes. Nothing is loaded on construction, so SetFileName and
 * SetSecondPassword must run before ShowInput has a password to compare with.
 */
#include "app/cPassWord.h"

#include "app/dPassChg.h"
#include "app/dPassInp.h"
#include "core/Prompt.h"
#include "core/TvError.h"
#include "core/cLogger.h"
#include "data/MainDb.h"
#include "data/mShellTv.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QPasswordDigestor>
#include <sodium.h>

std::unique_ptr<cPassWord> gPassWord;

namespace {
const QString kTable = QStringLiteral("データパスマスタ");
const QString kScheme = QStringLiteral("pbkdf2-sha256");
const QString kArgon2id = QStringLiteral("$argon2id$");
constexpr int kSaltBytes = 16;
// Interactive limits: a log-in answers within a fraction of a second on an office computer.
constexpr unsigned long long kOpsLimit = crypto_pwhash_OPSLIMIT_INTERACTIVE;
constexpr size_t kMemLimit = crypto_pwhash_MEMLIMIT_INTERACTIVE;

QByteArray pbkdf2(const QByteArray &password, const QByteArray &salt, int iterations, int length)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password, salt, iterations, quint64(length));
}

bool isArgon2id(const QString &stored)
{
    return stored.startsWith(kArgon2id) && stored.size() < crypto_pwhash_STRBYTES;
}

bool sameBytes(const QByteArray &a, const QByteArray &b)
{
    if (a.size() != b.size())
        return false;
    // Differences are gathered over the full length instead of stopping at the first one, so the
    // time taken does not tell how many leading bytes matched.
    unsigned char diff = 0;
    for (int i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

struct Parsed
{
    int iterations = 0;
    QByteArray salt, key;
};

bool parse(const QString &stored, Parsed &p)
{
    // A value such as pbkdf2-sha256$1000$salt$key gives exactly four parts; an Argon2id string
    // begins with the separator and holds more of them, so it is refused here.
    const QStringList parts = stored.split(QLatin1Char('$'));
    if (parts.size() != 4 || parts[0] != kScheme)
        return false;
    bool ok = false;
    p.iterations = parts[1].toInt(&ok);
    // The upper bound limits how long one comparison can take when the stored count is damaged or
    // huge.
    if (!ok || p.iterations < 1 || p.iterations > 10000000)
        return false;
    const auto salt = QByteArray::fromBase64Encoding(parts[2].toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    const auto key = QByteArray::fromBase64Encoding(parts[3].toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!salt || !key || salt.decoded.size() < kSaltBytes || key.decoded.isEmpty())
        return false;
    p.salt = salt.decoded;
    p.key = key.decoded;
    return true;
}

void showDbError(const TvError &e, const QString &title)
{
    Prompt::MsgBox(QStringLiteral("ErrNumber:") + QString::number(e.Number()) + u'\n' +
                       QStringLiteral("ErrDescription:") + e.Description(),
                   Mb::Critical, title);
}

// Updates the row of the purpose, or adds it when there is none. Errors leave as exceptions after
// both objects are closed, so that Set_Password can show them while ShowInput only logs them.
void writePurpose(qint16 purpose, const QString &stored)
{
    cDatabase db;
    cRecordset rs;
    try {
        mShellTv::OpenMainDatabase(db);
        rs = db.OpenRecordset(QStringLiteral("SELECT * FROM %1 WHERE 用途ID=?").arg(MainDb::QuoteName(kTable)),
                              {purpose});
        if (rs.Eof()) {
            rs.AddNew();
            rs.SetField(QStringLiteral("用途ID"), purpose);
        } else {
            rs.Edit();
        }
        rs.SetField(QStringLiteral("Password"), stored);
        rs.Update();
    } catch (...) {
        mShellTv::CloseDaoObjects(&db, &rs);
        throw;
    }
    mShellTv::CloseDaoObjects(&db, &rs);
}
} // namespace

cPassWord::cPassWord()
{
    m_ini.SetDefault(QStringLiteral(""));
}

void cPassWord::SetFileName(const QString &path)
{
    if (path.isEmpty())
        return;
    const QString p = QDir::fromNativeSeparators(path);
    const int slash = p.lastIndexOf(QLatin1Char('/'));
    const QString folder = slash < 0 ? QString() : p.left(slash);
    // For /a.ini the slash is at position 0 and the folder comes out empty, so the root is tested
    // in its place.
    if (!QFileInfo(folder.isEmpty() ? QStringLiteral("/") : folder).isDir())
        return;
    m_ini.SetFileName(p);
    m_ini.SetDefault(QStringLiteral(""));
    Err::Catch([&] { m_password = m_ini.GetString(); },
               [&](const TvError &e) { cLogger::Program().WarnOut(QStringLiteral("パスワードを読み込めません"), e); });
}

QString cPassWord::Get_Password(qint16 purpose)
{
    cDatabase db;
    cRecordset rs;
    QString result;
    try {
        mShellTv::OpenMainDatabase(db);
        rs = db.OpenRecordset(QStringLiteral("SELECT * FROM %1 WHERE 用途ID=?").arg(MainDb::QuoteName(kTable)),
                              {purpose});
        if (!rs.Eof())
            result = rs.Text(QStringLiteral("Password"));
    } catch (const TvError &e) {
        result.clear();
        showDbError(e, QStringLiteral("パスワード取得エラー"));
    }
    mShellTv::CloseDaoObjects(&db, &rs);
    return result;
}

void cPassWord::Set_Password(qint16 purpose, const QString &stored)
{
    try {
        writePurpose(purpose, stored);
    } catch (const TvError &e) {
        showDbError(e, QStringLiteral("パスワード設定エラー"));
    }
}

void cPassWord::storeProgramPassword()
{
    // These names stay set in m_ini afterwards, so a later read through it uses System and
    // PassWord too. If the folder has vanished, the write is skipped without an error.
    m_ini.SetSectionName(QStringLiteral("System"));
    m_ini.SetKeyName(QStringLiteral("PassWord"));
    const QString folder = QFileInfo(m_ini.FileName()).absolutePath();
    if (QFileInfo(folder).isDir())
        m_ini.SetString(m_password);
}

void cPassWord::ShowSetup()
{
    dPassChg dlg;
    dlg.SetPasswordMode(0);
    dlg.SetMode(m_mode);
    qint16 result = 0;
    if (m_mode != 0) {
        // With -1 dPassChg hides its enable and disable group, so the enabled value passed below
        // is only a filler and is not read back.
        dlg.SetPasswordMode(-1);
        QString password = m_second;
        qint16 enabled = -1;
        result = dlg.ShowDlg(password, enabled);
        if (result == -1)
            m_second = password;
    } else {
        QString password = m_password;
        qint16 enabled = m_enabled ? -1 : 0;
        result = dlg.ShowDlg(password, enabled);
        if (result == -1) {
            m_password = password;
            m_enabled = enabled != 0;
        }
    }
    if (result != -1 || m_ini.FileName().isEmpty())
        return;
    if (m_mode != 0)
        Set_Password(m_mode, m_second);
    else
        Err::Catch([&] { storeProgramPassword(); }, [](const TvError &) {});
}

qint16 cPassWord::ShowInput(qint16 &purpose)
{
    dPassInp dlg;
    if (purpose != 0) {
        if (!m_secondEnabled)
            return -1;
        dlg.SetPasswordMode(purpose);
        const qint16 result = dlg.ShowDlg(m_second);
        // A password kept in an older or weaker form is stored anew as soon as it has been typed correctly.
        if (result == -1 && NeedsRehash(m_second)) {
            const QString typed = dlg.TypedText();
            Err::Catch(
                [&] {
                    const QString hashed = HashPassword(typed);
                    // The row is written before m_second changes, so a failed write leaves the old
                    // form in memory, in step with the database.
                    writePurpose(secondPurpose(), hashed);
                    m_second = hashed;
                },
                [](const TvError &e) { cLogger::Program().WarnOut(QStringLiteral("パスワードを更新できません"), e); });
        }
        return result;
    }
    if (!m_enabled)
        return -1;
    dlg.SetPasswordMode(0);
    const qint16 result = dlg.ShowDlg(m_password);
    if (result == -1 && NeedsRehash(m_password) && !m_ini.FileName().isEmpty()) {
        // storeProgramPassword writes m_password itself, so here the member has to change first;
        // the old form is kept to put it back when hashing or writing fails.
        const QString old = m_password;
        const QString typed = dlg.TypedText();
        Err::Catch(
            [&] {
                m_password = HashPassword(typed);
                storeProgramPassword();
            },
            [&](const TvError &e) {
                m_password = old;
                cLogger::Program().WarnOut(QStringLiteral("パスワードを更新できません"), e);
            });
    }
    return result;
}

bool cPassWord::InitCrypto()
{
    // The static runs sodium_init on the first call only. The library returns 1 when it was
    // already set up, so only a negative result means failure.
    static const bool ready = sodium_init() >= 0;
    return ready;
}

QString cPassWord::HashPassword(const QString &plain)
{
    if (plain.isEmpty())
        return {};
    if (!InitCrypto())
        Err::Raise(5, QStringLiteral("暗号ライブラリを初期化できません"));
    const QByteArray utf8 = plain.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    // The call picks a random salt and puts it into the string with the limits, so hashing the
    // same text twice gives different results; compare through VerifyPassword, not by string
    // equality. It fails mainly when the memory asked for cannot be had.
    if (crypto_pwhash_str_alg(out, utf8.constData(), quint64(utf8.size()), kOpsLimit, kMemLimit,
                              crypto_pwhash_ALG_ARGON2ID13) != 0)
        Err::Raise(7);
    return QString::fromLatin1(out);
}

bool cPassWord::IsHashed(const QString &stored)
{
    Parsed p;
    return isArgon2id(stored) || parse(stored, p);
}

bool cPassWord::NeedsRehash(const QString &stored)
{
    if (stored.isEmpty())
        return false;
    if (!isArgon2id(stored))
        return true;
    if (!InitCrypto())
        return false;
    // A non-zero result covers both differing limits and a string the library cannot read.
    return crypto_pwhash_str_needs_rehash(stored.toLatin1().constData(), kOpsLimit, kMemLimit) != 0;
}

bool cPassWord::VerifyPassword(const QString &typed, const QString &stored)
{
    if (stored.isEmpty())
        return typed.isEmpty();
    if (isArgon2id(stored)) {
        if (!InitCrypto())
            return false;
        const QByteArray utf8 = typed.toUtf8();
        return crypto_pwhash_str_verify(stored.toLatin1().constData(), utf8.constData(), quint64(utf8.size())) == 0;
    }
    Parsed p;
    if (!parse(stored, p))
        return sameBytes(typed.toUtf8(), stored.toUtf8());
    // The key is derived to the length of the stored one, so a 32-byte key is compared with 32
    // derived bytes.
    return sameBytes(pbkdf2(typed.toUtf8(), p.salt, p.iterations, int(p.key.size())), p.key);
}
