#pragma once

#include "areas/screens/area_lists.h"
#include "reports/additional/form_lists.h"

namespace vittaram {

/// The linked lists of a report form: district, block, cluster and village side by side, within the user's scope.
class FormAreaLists : public AreaLists
{
public:
    /// Of the options only those on choosing and stepping count.
    FormAreaLists(const Host& host, FormAreas::States states, AreaListsOptions options = {});
};

} // namespace vittaram
