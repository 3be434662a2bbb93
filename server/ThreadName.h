// Names the calling thread (15 characters at most), so that top -H, perf and /proc tell the
// writer, the log's syncer and the event loops apart.
#pragma once

namespace scores {

void NameThisThread(const char* name);

}  // namespace scores
