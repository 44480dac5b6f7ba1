#include "precompiled_widgets.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
