#include "tests/support/SharedState.h"

#include <gtest/gtest.h>

// The main of every test program: GoogleTest's, plus the reset of shared state around each test
// (see SharedState.h), so no test has to opt in.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    testsupport::InstallSharedStateReset();
    return RUN_ALL_TESTS();
}
