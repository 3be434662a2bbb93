// A bounded pool of database connections shared by threads: a caller borrows one, and a
// connection that broke is dropped so the next borrower opens a fresh one.
#pragma once

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace scores {

template <typename Connection>
class ConnectionPool {
public:
    using Factory = std::function<std::unique_ptr<Connection>()>;

    class Lease {
    public:
        Lease(ConnectionPool& pool, std::unique_ptr<Connection> connection)
            : pool_(pool), connection_(std::move(connection)) {}
        ~Lease() { pool_.Return(std::move(connection_), broken_); }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;

        Connection& operator*() { return *connection_; }
        Connection* operator->() { return connection_.get(); }
        // The connection is closed instead of going back to the pool.
        void MarkBroken() { broken_ = true; }
        // Closes the connection and opens a new one in its place; throws what the factory
        // throws (the lease then holds none and is dropped at its end).
        void Reopen() {
            connection_.reset();
            broken_ = true;
            connection_ = pool_.factory_();
            broken_ = false;
        }

    private:
        ConnectionPool& pool_;
        std::unique_ptr<Connection> connection_;
        bool broken_ = false;
    };

    ConnectionPool(std::size_t capacity, Factory factory)
        : capacity_(capacity), factory_(std::move(factory)) {}

    // Waits for a free connection, opening one while fewer than `capacity` exist. Throws what
    // the factory throws.
    Lease Acquire() {
        std::unique_lock lock(mutex_);
        available_.wait(lock, [&] { return !idle_.empty() || open_ < capacity_; });
        if (!idle_.empty()) {
            std::unique_ptr<Connection> connection = std::move(idle_.back());
            idle_.pop_back();
            return Lease(*this, std::move(connection));
        }
        ++open_;
        lock.unlock();
        try {
            return Lease(*this, factory_());
        } catch (...) {
            Return(nullptr, true);
            throw;
        }
    }

private:
    void Return(std::unique_ptr<Connection> connection, bool broken) {
        {
            std::lock_guard lock(mutex_);
            if (broken || connection == nullptr) {
                --open_;
            } else {
                idle_.push_back(std::move(connection));
            }
        }
        available_.notify_one();
    }

    std::size_t capacity_;
    Factory factory_;
    std::mutex mutex_;
    std::condition_variable available_;
    std::vector<std::unique_ptr<Connection>> idle_;
    std::size_t open_ = 0;
};

}  // namespace scores
