// The writer's own cost, without HTTP: the posts bench/server/run.sh sends (distinct riders
// on every course of the default crew) applied to a store in batches as the write queue
// applies them, each batch synced before the next. Prints CPU microseconds per post for
// applying and for syncing, and posts per second, after a warm-up that fills the boards.
// Usage: store_bench DATABASE_URL [POSTS (200000)] [BATCH (32)]
#include <time.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "online/protocol/Requests.h"
#include "online/protocol/TimeText.h"
#include "server/Courses.h"
#include "server/ScoreStore.h"
#include "server/Validation.h"

namespace {

constexpr int COURSES = 3;

double ThreadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// 32 hexadecimal digits, unique per post, as a signature is.
std::string Signature(long i) {
    char text[33];
    std::snprintf(text, sizeof text, "%016lx%016lx", static_cast<unsigned long>(i) * 2654435761ul,
                  static_cast<unsigned long>(i));
    return text;
}

scores::WriteOp Post(long i, const scores::Courses& courses) {
    const online::protocol::PostScore post{
        "Rider " + std::to_string(i),
        online::protocol::FormatTimeText(40.0f + static_cast<float>(i % 9000) / 100.0f),
        online::protocol::LevelName(static_cast<int>(i % COURSES)),
        std::string(online::protocol::DEFAULT_CREW)};
    float time = 0;
    scores::CheckPost(post, courses, time);
    scores::WriteOp op{scores::WriteOp::Kind::PostScore, post.name, time, post.levelName,
                       post.crew, Signature(i), "",
                       scores::HasOtherSplit(post, courses)};
    return op;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: store_bench DATABASE_URL [POSTS] [BATCH]\n");
        return 2;
    }
    const long posts = argc > 2 ? std::stol(argv[2]) : 200000;
    const std::size_t batch = argc > 3 ? std::stoul(argv[3]) : 32;
    const scores::Courses courses;
    auto store = scores::OpenScoreStore(argv[1], 1, true);
    std::vector<scores::WriteOp> ops;
    double applyCpu = 0, syncCpu = 0;
    long measured = 0;
    const auto start = std::chrono::steady_clock::now();
    auto measuredFrom = start;
    for (long i = 0; i < posts;) {
        ops.clear();
        for (; ops.size() < batch && i < posts; ++i) ops.push_back(Post(i, courses));
        const bool warm = i > posts / 4;
        if (warm && measured == 0) measuredFrom = std::chrono::steady_clock::now();
        const double before = ThreadCpuSeconds();
        store->Apply(ops, 60);
        const double applied = ThreadCpuSeconds();
        if (store->SyncLanes() > 0) store->Sync(0);
        if (warm) {
            applyCpu += applied - before;
            syncCpu += ThreadCpuSeconds() - applied;
            measured += static_cast<long>(ops.size());
        }
    }
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - measuredFrom).count();
    std::printf("%ld posts in batches of %zu: apply %.1f us/post CPU, sync %.1f us/post CPU, "
                "%.0f posts/s\n",
                measured, batch, applyCpu * 1e6 / static_cast<double>(measured),
                syncCpu * 1e6 / static_cast<double>(measured),
                static_cast<double>(measured) / wall);
    return 0;
}
