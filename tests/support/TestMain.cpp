/*
 * Sets up the environment from a temporary folder, builds the QApplication, fixes the point as
 * decimal separator, then runs every test.
 */
#include "core/Numbers.h"
#include "support/Headless.h"

#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char* argv[])
{
    const QTemporaryDir runtime;
    UseHeadlessEnvironment(runtime);
    QApplication app(argc, argv);
    SetDecimalSeparator(QLatin1Char('.'));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
