// The guard that marks the stand-in's own changes to its toolkit objects.
#include "win32_internal.h"

#include <gtest/gtest.h>

#include <QObject>

#include <stdexcept>

using win32::IsOwnChange;
using win32::OwnChange;

// Guards on one object nest: the object stays marked until the last guard on it ends, and a guard
// on another object neither adds to nor ends that mark.
TEST(OwnChange, NestedGuardsOnOneObjectHoldUntilTheOutermostEnds) {
    QObject list, edit;
    EXPECT_FALSE(IsOwnChange(&list));
    {
        OwnChange outer(&list);
        {
            OwnChange inner(&list);
            OwnChange other(&edit);
            EXPECT_TRUE(IsOwnChange(&list));
            EXPECT_TRUE(IsOwnChange(&edit));
        }
        EXPECT_TRUE(IsOwnChange(&list)) << "the outer guard still holds";
        EXPECT_FALSE(IsOwnChange(&edit)) << "a guard marks its own object only";
    }
    EXPECT_FALSE(IsOwnChange(&list));
}

// The guard ends as the stack unwinds, so a throw between its start and the catch leaves the
// object unmarked.
TEST(OwnChange, AGuardLeftByAnExceptionEnds) {
    QObject frame;
    try {
        OwnChange own(&frame);
        throw std::runtime_error("placement failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(IsOwnChange(&frame));
}
