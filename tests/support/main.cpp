#include "support/driver.h"
#include "ui/style.h"

#include <QApplication>

#include <gmock/gmock.h>

int main(int argc, char** argv)
{
    testing::InitGoogleMock(&argc, argv);
    vittaram::useVirtualDisplay();
    QApplication application(argc, argv);
    vittaram::applyStyle(application);
    return RUN_ALL_TESTS();
}
