#pragma once

#include "areas/area_source.h"
#include "exchange/source_file.h"

// The area lists of the import screens. They come from the source, and bring their " All" and the user's scope along.

namespace vittaram {

class OnlineAreas : public AreaSource
{
public:
    OnlineAreas(std::shared_ptr<SourceFile> file, const Context& context);

    Choices entries(AreaLevel level, const AreaPath& parents) const override;
    bool hasAny(AreaLevel level) const override;

private:
    std::shared_ptr<SourceFile> m_file;
    QString m_ownState;
};

class FarmerAreas : public AreaSource
{
public:
    /// The farmers' client finds its areas under the source's client, the others under the state.
    FarmerAreas(std::shared_ptr<SourceFile> file, const Context& context, QString sourceClient);

    static Choices clientsOf(SourceFile& file);

    Choices entries(AreaLevel level, const AreaPath& parents) const override;
    bool hasAny(AreaLevel level) const override;

private:
    AreaTable tableOf(AreaLevel level) const;

    std::shared_ptr<SourceFile> m_file;
    int m_clientId;
    AreaPath m_scope;
    QString m_sourceClient;
};

} // namespace vittaram
