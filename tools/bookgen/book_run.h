// Running a coverage to the end: threads take tasks, facts go to the store and to an append-only
// log (the checkpoint), and the plan is made again whenever the queue runs dry.
#pragma once

#include <cstdint>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "book_plan.h"
#include "solved_store.h"
#include "task_solver.h"

namespace bookgen {

// Appends lines to a file with one write each, so that several processes may append to one log.
// A last line torn by an interrupted run (or a full disk) is cut off when the log is opened, so
// the next line starts a line of its own; after a failed write nothing more is appended.
class AppendLog {
 public:
  explicit AppendLog(const std::string& path);
  ~AppendLog();
  AppendLog(const AppendLog&) = delete;
  AppendLog& operator=(const AppendLog&) = delete;

  bool IsOpen() const { return fd_ >= 0; }
  bool Append(const std::string& line);

 private:
  int fd_;
  bool failed_ = false;
};

// The tasks worth starting now: those of the shallowest ply left and of the next one, except
// the ones already being solved.
std::vector<Task> NextBatch(const Plan& plan, const std::set<uint64_t>& busy);

// Solves everything the coverage needs on `threads` threads. Progress lines go to `progress`
// (may be null). False when a fact contradicts the store or the log cannot be written.
bool RunCoverage(const Coverage& coverage, int32_t threads, TaskSolver& taskSolver,
                 SolvedStore& store, AppendLog& log, std::FILE* progress);

// Solves the tasks in their order on `threads` threads (each takes the next one left), appending
// every fact to the store and the log; progress now and then. False as RunCoverage.
bool RunTasks(const std::vector<Task>& tasks, int32_t threads, TaskSolver& taskSolver,
              SolvedStore& store, AppendLog& log, std::FILE* progress);

std::string Now();

}  // namespace bookgen
