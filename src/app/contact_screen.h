#pragma once

#include "ui/screen.h"

namespace vittaram {

/// The program's logo.
QLabel* logoLabel();

class frmContactUs : public Screen
{
public:
    explicit frmContactUs(const Host& host);
};

} // namespace vittaram
