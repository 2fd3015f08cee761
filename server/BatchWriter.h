#pragma once
// Group commit: one writer thread runs every piece of write work that has queued up in one
// transaction, each piece in its own savepoint (a failing piece rolls back alone and its caller
// gets its exception), and acknowledges them all after the one commit. A durable commit costs a
// disk sync; this way the sync rate bounds batches, not requests, and the writes of one server
// never wait on each other's row locks.
#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "server/Database.h"

namespace qfs {

class BatchWriter {
 public:
  using Open = std::function<std::unique_ptr<Connection>()>;
  // `begin` opens a transaction. `retryable` says whether a failed transaction may simply be run
  // again (a serialisation failure between servers sharing the database).
  BatchWriter(Open open, std::string begin, std::function<bool(std::exception_ptr)> retryable)
      : open(std::move(open)), begin(std::move(begin)), retryable(std::move(retryable)) {
    connection = this->open();
    thread = std::thread([this] { Loop(); });
  }
  ~BatchWriter() {
    {
      std::lock_guard lock(mutex);
      stopping = true;
    }
    ready.notify_all();
    thread.join();
  }

  void Write(const std::function<void(Connection&)>& work) {
    Job job{&work, {}};
    std::future<void> done = job.result.get_future();
    {
      std::lock_guard lock(mutex);
      queue.push_back(&job);
    }
    ready.notify_one();
    done.get();
  }

 private:
  struct Job {
    const std::function<void(Connection&)>* work;
    std::promise<void> result;
  };

  void Loop() {
    for (;;) {
      std::deque<Job*> batch;
      {
        std::unique_lock lock(mutex);
        ready.wait(lock, [&] { return stopping || !queue.empty(); });
        if (queue.empty()) return;
        batch.swap(queue);
      }
      for (int attempt = 0;; ++attempt) {
        std::exception_ptr failure = RunBatch(batch);
        if (!failure) break;
        // The transaction itself failed (disk full, I/O error, a lost connection): nothing of
        // the batch is kept, and the next batch starts on a fresh connection.
        try {
          connection->Exec("ROLLBACK");
        } catch (...) {
        }
        try {
          connection = open();
        } catch (...) {
        }
        if (attempt < 5 && retryable(failure)) continue;
        for (Job* job : batch) job->result.set_exception(failure);
        break;
      }
    }
  }

  // Runs and commits the batch, settling each job's promise; or returns the failure of the
  // transaction without settling any.
  std::exception_ptr RunBatch(const std::deque<Job*>& batch) {
    std::vector<std::exception_ptr> outcome;
    try {
      if (!connection) connection = open();
      connection->Exec(begin);
      for (Job* job : batch) {
        connection->Exec("SAVEPOINT job");
        try {
          (*job->work)(*connection);
          connection->Exec("RELEASE SAVEPOINT job");
          outcome.push_back(nullptr);
        } catch (...) {
          // A deadlock or a serialisation failure with another server's batch: this batch
          // gives way whole (its earlier pieces hold locks too) and runs again.
          if (retryable(std::current_exception())) throw;
          outcome.push_back(std::current_exception());
          connection->Exec("ROLLBACK TO SAVEPOINT job");
          connection->Exec("RELEASE SAVEPOINT job");
        }
      }
      connection->Exec("COMMIT");
    } catch (...) {
      return std::current_exception();
    }
    for (size_t i = 0; i < batch.size(); ++i) {
      if (outcome[i])
        batch[i]->result.set_exception(outcome[i]);
      else
        batch[i]->result.set_value();
    }
    return nullptr;
  }

  Open open;
  std::string begin;
  std::function<bool(std::exception_ptr)> retryable;
  std::unique_ptr<Connection> connection;
  std::thread thread;
  std::mutex mutex;
  std::condition_variable ready;
  std::deque<Job*> queue;
  bool stopping = false;
};

}  // namespace qfs
