#include "support/driver.h"
#include "support/other_copy.h"
#include "ui/guarded_application.h"
#include "ui/style.h"

#include <gmock/gmock.h>

int main(int argc, char** argv)
{
    testing::InitGoogleMock(&argc, argv);
    vittaram::useVirtualDisplay();
    // As the program's, without its desktop: a test sees the exceptions that leave a handler.
    vittaram::GuardedApplication application(argc, argv);
    vittaram::applyStyle(application);
    if (const std::optional<int> exitCode = vittaram::runAsAnotherCopy(application.arguments()))
        return *exitCode;
    return RUN_ALL_TESTS();
}
