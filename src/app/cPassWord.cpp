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
#include <QRandomGenerator>

std::unique_ptr<cPassWord> gPassWord;

namespace {
const QString kTable = QStringLiteral("データパスマスタ");
const QString kScheme = QStringLiteral("pbkdf2-sha256");
constexpr int kSaltBytes = 16;
constexpr int kKeyBytes = 32;

// PBKDF2 (RFC 8018) with HMAC-SHA-256; the key pads are prepared once for all iterations.
QByteArray pbkdf2(const QByteArray &password, const QByteArray &salt, int iterations, int length)
{
    constexpr int block = 64;
    QByteArray key =
        password.size() > block ? QCryptographicHash::hash(password, QCryptographicHash::Sha256) : password;
    key.append(QByteArray(block - key.size(), '\0'));
    QByteArray ipad(block, '\0'), opad(block, '\0');
    for (int i = 0; i < block; ++i) {
        ipad[i] = char(key[i] ^ 0x36);
        opad[i] = char(key[i] ^ 0x5c);
    }
    QCryptographicHash inner(QCryptographicHash::Sha256), outer(QCryptographicHash::Sha256);
    auto hmac = [&](const QByteArray &message) {
        inner.reset();
        inner.addData(ipad);
        inner.addData(message);
        outer.reset();
        outer.addData(opad);
        outer.addData(inner.result());
        return outer.result();
    };
    QByteArray out;
    for (quint32 index = 1; out.size() < length; ++index) {
        QByteArray counter(4, '\0');
        counter[0] = char(index >> 24);
        counter[1] = char(index >> 16);
        counter[2] = char(index >> 8);
        counter[3] = char(index);
        QByteArray u = hmac(salt + counter);
        QByteArray t = u;
        for (int i = 1; i < iterations; ++i) {
            u = hmac(u);
            for (int j = 0; j < t.size(); ++j)
                t[j] = char(t[j] ^ u[j]);
        }
        out += t;
    }
    return out.left(length);
}

bool sameBytes(const QByteArray &a, const QByteArray &b)
{
    if (a.size() != b.size())
        return false;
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
    const QStringList parts = stored.split(QLatin1Char('$'));
    if (parts.size() != 4 || parts[0] != kScheme)
        return false;
    bool ok = false;
    p.iterations = parts[1].toInt(&ok);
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
        // An older plain-text password is stored hashed as soon as it has been typed correctly.
        if (result == -1 && !m_second.isEmpty() && !IsHashed(m_second)) {
            const QString hashed = HashPassword(m_second);
            Err::Catch(
                [&] {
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
    if (result == -1 && !m_password.isEmpty() && !IsHashed(m_password) && !m_ini.FileName().isEmpty()) {
        const QString plain = m_password;
        m_password = HashPassword(plain);
        Err::Catch([&] { storeProgramPassword(); },
                   [&](const TvError &e) {
                       m_password = plain;
                       cLogger::Program().WarnOut(QStringLiteral("パスワードを更新できません"), e);
                   });
    }
    return result;
}

QByteArray cPassWord::Pbkdf2Sha256(const QByteArray &password, const QByteArray &salt, int iterations, int length)
{
    return pbkdf2(password, salt, iterations, length);
}

QString cPassWord::HashPassword(const QString &plain)
{
    if (plain.isEmpty())
        return {};
    QByteArray salt(kSaltBytes, '\0');
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(salt.data()), kSaltBytes / 4);
    const QByteArray key = pbkdf2(plain.toUtf8(), salt, kIterations, kKeyBytes);
    return kScheme + u'$' + QString::number(kIterations) + u'$' + QString::fromLatin1(salt.toBase64()) + u'$' +
           QString::fromLatin1(key.toBase64());
}

bool cPassWord::IsHashed(const QString &stored)
{
    Parsed p;
    return parse(stored, p);
}

bool cPassWord::VerifyPassword(const QString &typed, const QString &stored)
{
    if (stored.isEmpty())
        return typed.isEmpty();
    Parsed p;
    if (!parse(stored, p))
        return sameBytes(typed.toUtf8(), stored.toUtf8());
    return sameBytes(pbkdf2(typed.toUtf8(), p.salt, p.iterations, int(p.key.size())), p.key);
}
