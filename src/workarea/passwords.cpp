#include "workarea/passwords.h"

#include "core/error.h"

#include <sodium.h>

namespace vittaram {

namespace {

void startSodium()
{
    if (sodium_init() < 0)
        throw Error("The password library cannot be started.");
}

} // namespace

QString hashPassword(const QString& password, PasswordCost cost)
{
    startSodium();
    const bool full = cost == PasswordCost::Login;
    const QByteArray bytes = password.toUtf8();
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str_alg(hash, bytes.constData(), bytes.size(),
                              full ? crypto_pwhash_OPSLIMIT_INTERACTIVE : crypto_pwhash_OPSLIMIT_MIN,
                              full ? crypto_pwhash_MEMLIMIT_INTERACTIVE : crypto_pwhash_MEMLIMIT_MIN,
                              crypto_pwhash_ALG_ARGON2ID13)
        != 0)
        throw Error("There is not enough memory to store the password.");
    return QString::fromLatin1(hash);
}

bool passwordMatches(const QString& password, const QString& hash)
{
    startSodium();
    const QByteArray bytes = password.toUtf8();
    return crypto_pwhash_str_verify(hash.toLatin1().constData(), bytes.constData(), bytes.size()) == 0;
}

QString randomPassword()
{
    constexpr int length = 12;
    constexpr std::string_view alphabet = "abcdefghjkmnpqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789";
    startSodium();
    QString password;
    while (password.size() < length)
        password += QLatin1Char(alphabet[randombytes_uniform(alphabet.size())]);
    return password;
}

} // namespace vittaram
