#pragma once

#include <QFile>

#include <unistd.h>

namespace vittaram {

/// Runs what follows, until it ends, as a user whom file permissions hold back. No permission holds the superuser
/// back, so where the tests run as the superuser this is another user, nobody, for whom the installation's folder is
/// opened; elsewhere the same user, whom the permissions of their own files hold back too.
class AsAnotherUser
{
public:
    explicit AsAnotherUser(const QString& installation)
        : m_installation(installation)
        , m_usual(m_installation.permissions())
    {
        if (m_user != 0)
            return;
        m_installation.setPermissions(m_usual | QFile::ReadOther | QFile::ExeOther);
        // The group too, since a folder's group keeps its own permissions for its members; and the real ones as well as
        // the effective ones, by which a check of access goes. The saved ones stay, to come back.
        if (setresgid(nobody, nobody, m_group) != 0 || setresuid(nobody, nobody, m_user) != 0)
            throw std::runtime_error("The tests cannot run as another user");
    }

    ~AsAnotherUser()
    {
        if (m_user != 0)
            return;
        static_cast<void>(setresuid(m_user, m_user, m_user));
        static_cast<void>(setresgid(m_group, m_group, m_group));
        m_installation.setPermissions(m_usual);
    }

    AsAnotherUser(const AsAnotherUser&) = delete;
    AsAnotherUser& operator=(const AsAnotherUser&) = delete;

private:
    static constexpr id_t nobody = 65534;
    const uid_t m_user = geteuid();
    const gid_t m_group = getegid();
    QFile m_installation;
    const QFile::Permissions m_usual;
};

} // namespace vittaram
