// The run loop of the generator.
#include "book_run.h"

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <ctime>
#include <mutex>
#include <thread>

namespace bookgen {
namespace {

// Drives the solving on a pool of threads and makes the results durable. In RunCoverage workers
// take tasks from a shared queue, solve them without the lock and hand the facts to KeepFacts,
// which puts them into the store and then the AppendLog; once the queue is used up, a worker plans
// again from the store and NextBatch picks the next tasks. RunTasks works through a fixed list
// without planning. One mutex per run guards store, log and counters, and a failed KeepFacts makes
// the workers stop after their current solve.
bool FactMeetsTask(const SolvedFact* fact, const Task& task) {
  return fact && fact->HasValue() && (!task.wantAnswer || fact->answer != 0) &&
         (!task.wantScore || fact->HasScore());
}

// Adds a solve's facts to the store and appends them to the log; false (said on `progress`) when
// one contradicts the store or the log cannot be written.
bool KeepFacts(const std::vector<std::pair<uint64_t, SolvedFact>>& facts, SolvedStore& store,
               AppendLog& log, std::FILE* progress) {
  // Both runs call this with their mutex held, since store and log are shared. The store comes
  // first, so a fact that contradicts it is never logged; the loop still goes on to the remaining
  // facts of the solve.
  bool kept = true;
  for (const auto& [key, fact] : facts) {
    std::string error;
    if (!store.Add(key, fact, error)) {
      if (progress) std::fprintf(progress, "zentu-bookgen: %s\n", error.c_str());
      kept = false;
    } else if (!log.Append(FormatFact(key, fact, true))) {
      if (progress) std::fprintf(progress, "zentu-bookgen: cannot append to the log\n");
      kept = false;
    }
  }
  return kept;
}

}  // namespace

std::string Now() {
  const std::time_t now = std::time(nullptr);
  std::tm local;
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof(text), "%Y-%m-%d %H:%M:%S", &local);
  return text;
}

namespace {

// Cuts a torn last line off the file (one without its line end): the facts before it stay.
bool DropTornLastLine(int fd) {
  const off_t size = lseek(fd, 0, SEEK_END);
  if (size <= 0) return size == 0;
  off_t end = size;
  char buffer[4096];
  // Searches backwards in blocks for the last line end. A file of 10000 bytes is read as 5904 to
  // 9999, then 1808 to 5903, then 0 to 1807, stopping at the first block that has one.
  while (end > 0) {
    const off_t start = end > off_t(sizeof(buffer)) ? end - off_t(sizeof(buffer)) : 0;
    const ssize_t got = pread(fd, buffer, size_t(end - start), start);
    if (got != ssize_t(end - start)) return false;
    for (ssize_t i = got; i > 0; --i) {
      if (buffer[i - 1] == '\n') {
        const off_t keep = start + i;
        return keep == size || ftruncate(fd, keep) == 0;
      }
    }
    end = start;
  }
  return ftruncate(fd, 0) == 0;
}

}  // namespace

// Opened for reading too, because the search for the torn line uses pread; O_APPEND puts each
// write at the current end even if another process has written meanwhile. If the repair fails, fd_
// becomes -1 and IsOpen reports it.
AppendLog::AppendLog(const std::string& path)
    : fd_(open(path.c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC, 0644)) {
  if (fd_ >= 0 && !DropTornLastLine(fd_)) {
    close(fd_);
    fd_ = -1;
  }
}

AppendLog::~AppendLog() {
  if (fd_ >= 0) close(fd_);
}

bool AppendLog::Append(const std::string& line) {
  if (failed_ || fd_ < 0) return false;
  const std::string text = line + '\n';
  // A short write counts as a failure: it leaves part of a line, and a further line would run on
  // from it. failed_ is never reset.
  failed_ = write(fd_, text.data(), text.size()) != ssize_t(text.size());
  return !failed_;
}

// Counts on plan.tasks being in ascending ply, since it stops at the first task too deep. Plies
// 12, 12, 13, 14 give the first three; with both at 12 busy, the batch is 13 and 14.
std::vector<Task> NextBatch(const Plan& plan, const std::set<uint64_t>& busy) {
  std::vector<Task> batch;
  int32_t firstPly = -1;
  for (const Task& task : plan.tasks) {
    if (busy.count(task.key)) continue;
    if (firstPly < 0) firstPly = task.ply;
    if (task.ply > firstPly + 1) break;
    batch.push_back(task);
  }
  return batch;
}

// Whenever the queue runs dry a worker plans again from everything known, so the lines grow as
// soon as the answers they follow are found.
bool RunCoverage(const Coverage& coverage, int32_t threads, TaskSolver& taskSolver,
                 SolvedStore& store, AppendLog& log, std::FILE* progress) {
  std::mutex mutex;
  std::condition_variable changed;
  std::vector<Task> queue;
  size_t next = 0;
  std::set<uint64_t> busy;
  bool failed = false;
  bool finished = false;
  const auto started = std::chrono::steady_clock::now();
  int64_t solved = 0;

  const auto worker = [&]() {
    std::unique_lock<std::mutex> lock(mutex);
    while (!failed && !finished) {
      if (next < queue.size()) {
        // A copy, because another worker may replace the queue while this one solves.
        const Task task = queue[next++];
        // An earlier solve may have yielded this fact since the plan was made.
        if (FactMeetsTask(store.Find(task.key), task)) continue;
        busy.insert(task.key);
        lock.unlock();
        std::vector<std::pair<uint64_t, SolvedFact>> facts;
        taskSolver.Solve(
            task, [&](uint64_t key, const SolvedFact& fact) { facts.emplace_back(key, fact); });
        lock.lock();
        busy.erase(task.key);
        if (!KeepFacts(facts, store, log, progress)) failed = true;
        // Printed under task.key below, so this depends on Solve reporting the task's own fact
        // last.
        const SolvedFact& own = facts.back().second;
        ++solved;
        // Costly solves one by one; the many quick ones only now and then.
        if (progress && (own.seconds >= 0.5f || solved % 1000 == 0)) {
          std::fprintf(progress, "%s ply %2d %c %s %8.2f s %12llu nodes (%lld solved)\n",
                       Now().c_str(), task.ply, task.Kind(),
                       FormatFact(task.key, own, false).c_str(), own.seconds,
                       static_cast<unsigned long long>(own.nodes), static_cast<long long>(solved));
          std::fflush(progress);
        }
        // Wakes idle workers: the new facts may open new tasks, or failed may have been set.
        changed.notify_all();
        continue;
      }
      // Planning happens under the lock, so no facts arrive meanwhile and no second worker plans
      // the same batch.
      const Plan plan = MakePlan(coverage, store);
      queue = NextBatch(plan, busy);
      next = 0;
      if (!queue.empty()) {
        if (progress) {
          std::fprintf(progress, "%s %s: %zu tasks left, next %zu at plies %d-%d\n", Now().c_str(),
                       coverage.Describe().c_str(), plan.tasks.size(), queue.size(),
                       queue.front().ply, queue.back().ply);
          std::fflush(progress);
        }
        continue;
      }
      // Nothing to start and nothing being solved: no fact can still arrive that would add tasks.
      if (busy.empty()) {
        finished = true;
        changed.notify_all();
        break;
      }
      // Other workers are still solving. The wait gives up the lock, and after a wake-up the loop
      // plans afresh, so a spurious one does no harm.
      changed.wait(lock);
    }
  };
  std::vector<std::thread> pool;
  for (int32_t i = 0; i < threads; ++i) pool.emplace_back(worker);
  for (std::thread& thread : pool) thread.join();
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  if (progress) {
    std::fprintf(progress, "%s %s: %s, %lld positions solved in %.0f s\n", Now().c_str(),
                 coverage.Describe().c_str(), failed ? "FAILED" : "complete",
                 static_cast<long long>(solved), seconds);
    std::fflush(progress);
  }
  return !failed;
}

bool RunTasks(const std::vector<Task>& tasks, int32_t threads, TaskSolver& taskSolver,
              SolvedStore& store, AppendLog& log, std::FILE* progress) {
  std::mutex mutex;
  size_t next = 0;
  bool failed = false;
  int64_t solved = 0;
  double cpuSeconds = 0;
  const auto started = std::chrono::steady_clock::now();
  const auto worker = [&]() {
    std::unique_lock<std::mutex> lock(mutex);
    // Index and flag are read under the lock, so each task goes to one worker. After a failure the
    // others finish the solve they are in, keep its facts and leave.
    while (!failed && next < tasks.size()) {
      const Task task = tasks[next++];
      lock.unlock();
      std::vector<std::pair<uint64_t, SolvedFact>> facts;
      taskSolver.Solve(
          task, [&](uint64_t key, const SolvedFact& fact) { facts.emplace_back(key, fact); });
      lock.lock();
      if (!KeepFacts(facts, store, log, progress)) failed = true;
      ++solved;
      cpuSeconds += facts.back().second.seconds;
      if (progress && solved % 1000 == 0) {
        const double wall =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        std::fprintf(progress, "%s ply %d: %lld of %zu solved, %.3f CPU s each, %.0f s\n",
                     Now().c_str(), task.ply, static_cast<long long>(solved), tasks.size(),
                     cpuSeconds / double(solved), wall);
        std::fflush(progress);
      }
    }
  };
  std::vector<std::thread> pool;
  for (int32_t i = 0; i < threads; ++i) pool.emplace_back(worker);
  for (std::thread& thread : pool) thread.join();
  if (progress) {
    std::fprintf(progress, "%s %s: %lld positions solved, %.1f CPU s\n", Now().c_str(),
                 failed ? "FAILED" : "layer complete", static_cast<long long>(solved), cpuSeconds);
    std::fflush(progress);
  }
  return !failed;
}

}  // namespace bookgen
