#pragma once

#include "ui/pick_list.h"

namespace vittaram {

/// Lists every district, whatever the user's scope. Its button has no action.
class SHGFILTER : public Screen
{
public:
    explicit SHGFILTER(const Host& host);

private:
    void Form_Load() override;

    QLabel* const Label1 = add<QLabel>("Label1", "Select a district:");
    PickList* const cmbDist = add<PickList>("cmbDist");
    Button* const Command1 = add<Button>("Command1", "SHOW");
};

} // namespace vittaram
