// The engine's module lookup: a module asked for before it was added is found once added, a
// second module of the same type takes the place of the first, and modules of different types
// are told apart.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "tests/support/harness.h"

namespace {

struct First : eng::Module {
    int id = 0;
    explicit First(int i) : id(i) {}
};
struct Second : eng::Module {};

TEST(ModuleLookup, FindsModulesAddedAfterAMissAndTheLatestOfAType) {
    eng::Engine e(testing_support::testConfig(1.0 / 60.0));
    EXPECT_EQ(e.module<First>(), nullptr);
    EXPECT_EQ(e.module<First>(), nullptr);  // asked again: still absent

    First& a = e.addModule<First>(1);
    EXPECT_EQ(e.module<First>(), &a);
    EXPECT_EQ(e.module<Second>(), nullptr);

    Second& s = e.addModule<Second>();
    EXPECT_EQ(e.module<Second>(), &s);
    EXPECT_EQ(e.module<First>(), &a);

    First& b = e.addModule<First>(2);
    ASSERT_NE(e.module<First>(), nullptr);
    EXPECT_EQ(e.module<First>()->id, 2);
    EXPECT_EQ(e.module<First>(), &b);
    EXPECT_EQ(e.module<Second>(), &s);
}

}  // namespace
