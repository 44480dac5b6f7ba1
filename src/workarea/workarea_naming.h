#pragma once

#include "context/context.h"

namespace vittaram {

/// The districts, blocks and clusters from which the name of a new workarea is put together.
class WorkareaNaming
{
public:
    enum class Listing {
        /// The user's own district and block, ordered by name.
        WithinScope,
        /// Every area of the client, ordered by code.
        Everything,
    };

    WorkareaNaming(Context& context, Listing listing);

    Choices districts() const;
    Choices blocks(const QString& district) const;
    Choices clusters(const QString& district, const QString& block) const;

    /// "007_015_Central"
    static QString proposedName(const QString& district, const QString& block, const QString& clusterName);

private:
    Choices areas(AreaLevel level, const Sql& condition, const QString& ownCode = {}) const;

    Context& m_context;
    Listing m_listing;
};

} // namespace vittaram
