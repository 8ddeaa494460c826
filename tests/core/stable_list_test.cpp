// The ordered registry with constant-time removal that the physics and drawing lists use.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/stable_list.h"

namespace {

// The list hands out pointers, so the values behind them are copied in walk order, and the tests
// can compare plain vectors.
std::vector<int> walk(const eng::StableList<int>& list) {
    std::vector<int> out;
    for (int* p : list) out.push_back(*p);
    return out;
}

}  // namespace

TEST(StableList, RemovalsInAnyOrderKeepTheRestInRegistrationOrder) {
    struct Case {
        const char* name;
        std::vector<int> removed;  // indices, in removal order
    };
    const Case cases[] = {
        {"oldest first", {0, 1, 2, 3, 4, 5}},
        {"newest first", {9, 8, 7, 6, 5}},
        {"every other", {0, 2, 4, 6, 8}},
        {"scattered, past half", {7, 1, 3, 9, 0, 5, 4}},
        {"all", {3, 1, 4, 0, 5, 9, 2, 6, 8, 7}},
        {"twice and unknown", {2, 2, 11}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The values equal their indices, and only 0 to 9 are registered at first. 10 and 11 are
        // spare: 11 serves as the unknown entry in the last case, and both are appended later.
        std::vector<int> values(12);
        for (int i = 0; i < 12; ++i) values[static_cast<size_t>(i)] = i;
        eng::StableList<int> list;
        for (int i = 0; i < 10; ++i) list.add(&values[static_cast<size_t>(i)]);
        list.add(&values[3]);  // already there: no second entry
        // Worked out from the case alone, not from the list. For {2, 2, 11} it is 0, 1, 3 to 9:
        // the second removal of 2 and the removal of 11 must change nothing.
        std::vector<int> expected;
        for (int i = 0; i < 10; ++i)
            if (std::find(c.removed.begin(), c.removed.end(), i) == c.removed.end()) expected.push_back(i);
        for (int i : c.removed) list.remove(&values[static_cast<size_t>(i)]);
        EXPECT_EQ(walk(list), expected);
        EXPECT_EQ(list.size(), expected.size());
        // Entries added after the removals come last, and removing them again works.
        list.add(&values[10]);
        list.add(&values[11]);
        expected.push_back(10);
        expected.push_back(11);
        EXPECT_EQ(walk(list), expected);
        list.remove(&values[10]);
        // 10 and 11 were just pushed, so end() - 2 is the 10. After the case "all" this leaves
        // {11}.
        expected.erase(expected.end() - 2);
        EXPECT_EQ(walk(list), expected);
        for (int v : expected) EXPECT_TRUE(list.contains(&values[static_cast<size_t>(v)]));
    }
}

TEST(StableList, AWalkReachesEntriesAddedDuringIt) {
    std::vector<int> values{0, 1, 2, 3, 4, 5};
    eng::StableList<int> list;
    list.add(&values[0]);
    list.add(&values[1]);
    std::vector<int> seen;
    // The walk starts with {0, 1}; visiting 0 adds 2, 1 adds 3, 2 adds 4 and 3 adds 5. The limit
    // of 4 keeps the index inside the six values and lets the walk end.
    for (int* p : list) {
        seen.push_back(*p);
        if (*p < 4) list.add(&values[static_cast<size_t>(*p + 2)]);
    }
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 4, 5}));
}
