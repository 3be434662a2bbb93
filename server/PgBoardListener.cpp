/*
 * A background thread keeps one connection listening on the board channel and turns notifications
 * into calls of changed. Run repeats Listen: a PgError ends the connection, lost is called, and
 * after a pause of about a second a new connection calls resumed. The callbacks run on this
 * thread, and setting stopping_ ends both loops.
 */
#include "server/PgBoardListener.h"

#include <poll.h>

#include <chrono>
#include <iostream>

#include "server/PgConnection.h"
#include "server/PostgresStore.h"

namespace scores {
namespace {

constexpr int POLL_MILLISECONDS = 200;
constexpr auto RECONNECT_PAUSE = std::chrono::seconds(1);

}  // namespace

// thread_ is declared last, so the members that Run uses are initialised before it starts.
PgBoardListener::PgBoardListener(std::string url, BoardEvents events)
    : url_(std::move(url)), events_(std::move(events)), thread_([this] { Run(); }) {}

PgBoardListener::~PgBoardListener() {
    stopping_ = true;
    thread_.join();
}

void PgBoardListener::Run() {
    while (!stopping_) {
        try {
            Listen();
        } catch (const PgError& error) {
            std::cerr << "kelkka-scores: board notifications lost: " << error.what() << '\n';
        }
        if (stopping_) break;
        events_.lost();
        for (auto waited = std::chrono::milliseconds(0); waited < RECONNECT_PAUSE && !stopping_;
             waited += std::chrono::milliseconds(POLL_MILLISECONDS)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(POLL_MILLISECONDS));
        }
    }
}

void PgBoardListener::Listen() {
    PgConnection db(url_);
    db.Exec(std::string("LISTEN ") + BOARD_CHANNEL);
    events_.resumed();
    pollfd descriptor{PQsocket(db.Handle()), POLLIN, 0};
    while (!stopping_) {
        if (poll(&descriptor, 1, POLL_MILLISECONDS) < 0) continue;
        if (PQconsumeInput(db.Handle()) == 0 || !db.Healthy()) {
            throw PgError(PQerrorMessage(db.Handle()));
        }
        while (PGnotify* notice = PQnotifies(db.Handle())) {
            const std::string payload = notice->extra;
            PQfreemem(notice);
            const std::size_t tab = payload.find('\t');
            // The store sends level, tab, crew; a payload without a tab is ignored.
            if (tab != std::string::npos) {
                events_.changed(payload.substr(0, tab), payload.substr(tab + 1));
            }
        }
    }
}

}  // namespace scores
