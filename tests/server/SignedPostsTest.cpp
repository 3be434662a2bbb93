// The signatures kept in memory find every post added under them, also once merged into
// the sorted part, and lose those of a rolled-back transaction.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "server/SignedPosts.h"

namespace scores {
namespace {

std::vector<long long> Sorted(std::vector<long long> ids) {
    std::sort(ids.begin(), ids.end());
    return ids;
}

TEST(SignedPostsTest, FindsWhatWasKeptAndNothingRolledBack) {
    SignedPosts posts;
    posts.Add("aaa", 1);
    posts.Add("bbb", 2);
    posts.Keep();
    posts.Add("aaa", 3);  // the same post again, outside the repeat window
    posts.Add("ccc", 4);
    posts.Forget();  // rolled back
    posts.Add("aaa", 5);
    posts.Keep();
    EXPECT_EQ(Sorted(posts.Find("aaa")), (std::vector<long long>{1, 5}));
    EXPECT_EQ(posts.Find("bbb"), (std::vector<long long>{2}));
    EXPECT_TRUE(posts.Find("ccc").empty());
    EXPECT_TRUE(posts.Find("").empty());
}

TEST(SignedPostsTest, FindsEveryPostAcrossMerges) {
    SignedPosts posts;
    constexpr long long COUNT = 100000;  // several merges into the sorted part
    for (long long id = 0; id < COUNT; ++id) {
        posts.Add("sig" + std::to_string(id % (COUNT / 2)), id);
        if (id % 100 == 99) posts.Keep();
    }
    posts.Keep();
    for (const long long probe : {0LL, 1LL, 777LL, COUNT / 2 - 1}) {
        EXPECT_EQ(Sorted(posts.Find("sig" + std::to_string(probe))),
                  (std::vector<long long>{probe, probe + COUNT / 2}));
    }
    EXPECT_TRUE(posts.Find("sig" + std::to_string(COUNT)).empty());
}

}  // namespace
}  // namespace scores
