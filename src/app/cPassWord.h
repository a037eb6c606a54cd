#pragma once
#include "core/cPrivateProfile.h"

#include <QByteArray>
#include <QString>
#include <memory>

// The two passwords that guard operations: the program password (purpose 0, in an INI key) and the per-purpose
// passwords of データパスマスタ (the owner password is purpose 1). Passwords are kept in their stored form: empty
// for no password, else an Argon2id string. Older stored forms (a PBKDF2-HMAC-SHA-256 hash of ours, or plain text)
// are still accepted and stored anew from their first correct entry on.
class cPassWord
{
public:
    cPassWord();

    QString SecondPassword() const { return m_second; }
    void SetSecondPassword(const QString &stored) { m_second = stored; }
    QString Password() const { return m_password; }
    bool Enabled() const { return m_enabled; }
    qint16 Mode() const { return m_mode; }
    void SetMode(qint16 mode) { m_mode = mode; }
    bool SecondEnabled() const { return m_secondEnabled; }
    // Setting it reads the program password; SectionName and KeyName must be set first. A file whose folder does
    // not exist is ignored.
    QString FileName() const { return m_ini.FileName(); }
    void SetFileName(const QString &path);
    QString SectionName() const { return m_ini.SectionName(); }
    void SetSectionName(const QString &name) { m_ini.SetSectionName(name); }
    QString KeyName() const { return m_ini.KeyName(); }
    void SetKeyName(const QString &name) { m_ini.SetKeyName(name); }

    // The stored form of a purpose from データパスマスタ; empty when it has none or on an error (shown).
    QString Get_Password(qint16 purpose);
    // Writes the stored form of a purpose; an error is shown and nothing is written.
    void Set_Password(qint16 purpose, const QString &stored);
    // The change dialog for the current Mode.
    void ShowSetup();
    // -1 when the guarded operation may go on, 0 when not.
    qint16 ShowInput(qint16 &purpose);

    // Readies the hashing library (once; later calls cost nothing); false when it cannot be used.
    static bool InitCrypto();
    // "" for "", else an Argon2id string ("$argon2id$v=19$...") holding its own salt and limits.
    static QString HashPassword(const QString &plain);
    // Exact comparison of a typed text with a stored form: Argon2id, "pbkdf2-sha256$<iterations>$<salt>$<key>"
    // or plain text.
    static bool VerifyPassword(const QString &typed, const QString &stored);
    // Whether a stored form is a hash of ours (else it is a plain-text password or empty).
    static bool IsHashed(const QString &stored);
    // Whether a correct entry should store the password anew: an older form or weaker limits than today's.
    static bool NeedsRehash(const QString &stored);

private:
    void storeProgramPassword();
    // The purpose whose row SecondPassword came from: the one the entry routine loads unless Mode names another.
    qint16 secondPurpose() const { return m_mode != 0 ? m_mode : qint16(1); }

    cPrivateProfile m_ini;
    QString m_password;
    QString m_second;
    bool m_enabled = true;
    bool m_secondEnabled = true;
    qint16 m_mode = 0;
};

// The program-wide password object, created by the entry routine and released by the main menu when it unloads.
extern std::unique_ptr<cPassWord> gPassWord;
