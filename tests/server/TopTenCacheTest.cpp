// The cache never keeps a list read before a post that it has already dropped.
#include <gtest/gtest.h>

#include "server/TopTenCache.h"

namespace scores {
namespace {

std::shared_ptr<const std::string> Body(const char* text) {
    return std::make_shared<const std::string>(text);
}

TEST(TopTenCache, FillsAndInvalidatesOneBoard) {
    TopTenCache cache;
    const std::string board = TopTenCache::Key("levelcrewtf0", "tundrafox");
    const std::string other = TopTenCache::Key("levelcrewtf1", "tundrafox");
    EXPECT_EQ(cache.Find(board), nullptr);
    // BeginFill hands out a ticket before a list is read and Fill takes it back with the body;
    // here nothing happens in between.
    cache.Fill(board, cache.BeginFill(board), Body("a\t1\n"));
    cache.Fill(other, cache.BeginFill(other), Body("b\t2\n"));
    ASSERT_NE(cache.Find(board), nullptr);
    EXPECT_EQ(*cache.Find(board), "a\t1\n");
    cache.Invalidate(board);
    EXPECT_EQ(cache.Find(board), nullptr);
    // The two keys differ only in their first part, so invalidation must go by the whole key.
    ASSERT_NE(cache.Find(other), nullptr);
}

TEST(TopTenCache, AListReadBeforeAnInvalidationIsNotCached) {
    TopTenCache cache;
    const std::string board = TopTenCache::Key("levelcrewtf0", "tundrafox");
    const TopTenCache::Ticket beforePost = cache.BeginFill(board);
    cache.Invalidate(board);  // a post committed while the list was being read
    // The ticket predates the Invalidate, so this body must be discarded although the board has no
    // entry.
    cache.Fill(board, beforePost, Body("stale\t1\n"));
    EXPECT_EQ(cache.Find(board), nullptr);
    // A ticket taken after the Invalidate is good again: the refusal belongs to the ticket, not to
    // the board.
    cache.Fill(board, cache.BeginFill(board), Body("fresh\t1\n"));
    EXPECT_EQ(*cache.Find(board), "fresh\t1\n");
}

TEST(TopTenCache, CachesNothingWhileDisabled) {
    TopTenCache cache;
    const std::string board = TopTenCache::Key("levelcrewtf0", "tundrafox");
    cache.Fill(board, cache.BeginFill(board), Body("a\t1\n"));
    const TopTenCache::Ticket beforeOutage = cache.BeginFill(board);
    cache.SetEnabled(false);
    EXPECT_EQ(cache.Find(board), nullptr);
    cache.Fill(board, cache.BeginFill(board), Body("b\t1\n"));
    cache.SetEnabled(true);
    // Neither the entry from before nor the body offered while disabled may come back.
    EXPECT_EQ(cache.Find(board), nullptr);
    // This ticket was taken before the cache was switched off, so its list must stay out even now.
    cache.Fill(board, beforeOutage, Body("c\t1\n"));
    EXPECT_EQ(cache.Find(board), nullptr);
}

}  // namespace
}  // namespace scores
