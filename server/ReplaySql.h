// The replay statements both stores run as they are: parameters $1, $2, … in the order they
// first appear (SQLite numbers "$N" names by first appearance; PostgreSQL infers each type
// from the column it is compared with).
#pragma once

namespace scores::replay_sql {

// Each row of a board with its replay's state ("none" without one), as TopTen orders it.
inline constexpr const char* BOARD = R"sql(
    SELECT b.name, b.time, coalesce(r.state, 'none') FROM best b
    LEFT JOIN replays r ON r.level = b.level AND r.crew = b.crew AND r.name = b.name
                           AND r.time = b.time
    WHERE b.level = $1 AND b.crew = $2 ORDER BY b.time, b.post_id LIMIT 10
)sql";

// Each rider's best time whose replay is verified and that was posted, ties to the earlier
// replay.
inline constexpr const char* VERIFIED_BOARD = R"sql(
    SELECT name, time, state FROM (
        SELECT r.name, r.time, r.state, r.id,
               ROW_NUMBER() OVER (PARTITION BY r.name ORDER BY r.time, r.id) AS place
        FROM replays r
        WHERE r.level = $1 AND r.crew = $2 AND r.state = 'verified'
          AND EXISTS (SELECT 1 FROM posts p WHERE p.level = r.level AND p.crew = r.crew
                      AND p.name = r.name AND p.time = r.time)) ranked
    WHERE place = 1 ORDER BY time, id LIMIT 10
)sql";

inline constexpr const char* REPLAY_OF = R"sql(
    SELECT replay FROM replays WHERE level = $1 AND crew = $2 AND name = $3 AND time = $4
)sql";

inline constexpr const char* UNCHECKED = R"sql(
    SELECT level, crew, name, time, build, replay FROM replays WHERE state = 'unchecked'
    ORDER BY id
)sql";

}  // namespace scores::replay_sql
