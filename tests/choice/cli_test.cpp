// zentu-cli as a person or a script runs it: the real program, the real engine library beside it,
// standard input and output through pipes, and a real Ctrl+C.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/choice/long_search_position.h"

namespace {

using namespace std::chrono_literals;

struct CliResult {
  int status = -1;  // the exit status, or 128 + the signal that ended the program
  std::string out;
  std::string err;
};

// Starts zentu-cli with args; feeds input to its standard input.
class Cli {
 public:
  Cli(std::vector<std::string> args, const std::string& input) {
    int in[2], out[2], err[2];
    EXPECT_EQ(pipe(in) | pipe(out) | pipe(err), 0);
    pid_ = fork();
    if (pid_ == 0) {
      dup2(in[0], STDIN_FILENO);
      dup2(out[1], STDOUT_FILENO);
      dup2(err[1], STDERR_FILENO);
      for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) close(fd);
      std::vector<char*> argv{const_cast<char*>(ZENTU_CLI_PATH)};
      for (std::string& arg : args) argv.push_back(arg.data());
      argv.push_back(nullptr);
      execv(ZENTU_CLI_PATH, argv.data());
      _exit(127);
    }
    close(in[0]);
    close(out[1]);
    close(err[1]);
    EXPECT_EQ(write(in[1], input.data(), input.size()), static_cast<ssize_t>(input.size()));
    close(in[1]);
    out_ = out[0];
    err_ = err[0];
  }

  void Interrupt() { kill(pid_, SIGINT); }

  // Waits until the program catches SIGINT and has spent cpu of CPU time, so that it is well into
  // its request; a loaded machine only delays this. False when it ends first or by the deadline.
  bool WaitUntilWorking(std::chrono::milliseconds cpu) const {
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    while (std::chrono::steady_clock::now() < deadline) {
      std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
      std::ifstream stat("/proc/" + std::to_string(pid_) + "/stat");
      std::string line, caught;
      while (std::getline(status, line)) {
        if (line.starts_with("SigCgt:")) caught = line.substr(7);
        if (line.starts_with("State:") && line.find('Z') != std::string::npos) return false;
      }
      // Fields 14 and 15 of stat, after the name in parentheses: user and system time in ticks.
      std::string text((std::istreambuf_iterator<char>(stat)), {});
      std::istringstream fields(text.substr(text.rfind(')') + 2));
      std::string field;
      long ticks = 0;
      for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i >= 14) ticks += std::stol(field);
      }
      const bool catchesInterrupt =
          !caught.empty() && (std::stoull(caught, nullptr, 16) >> (SIGINT - 1) & 1) != 0;
      if (catchesInterrupt && ticks * 1000 / sysconf(_SC_CLK_TCK) >= cpu.count()) return true;
      std::this_thread::sleep_for(2ms);
    }
    return false;
  }

  // Waits for the end and collects the output.
  CliResult Finish() {
    CliResult run;
    run.out = ReadAll(out_);
    run.err = ReadAll(err_);
    int status = 0;
    waitpid(pid_, &status, 0);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return run;
  }

 private:
  static std::string ReadAll(int fd) {
    std::string text;
    char buffer[4096];
    ssize_t n;
    while ((n = read(fd, buffer, sizeof(buffer))) > 0) text.append(buffer, n);
    close(fd);
    return text;
  }

  pid_t pid_;
  int out_;
  int err_;
};

CliResult RunCli(std::vector<std::string> args, const std::string& input = "") {
  return Cli(std::move(args), input).Finish();
}

TEST(ZentuCli, HelpAndUsage) {
  const CliResult help = RunCli({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("usage: zentu-cli"), std::string::npos);
  EXPECT_NE(help.out.find("Ctrl+C"), std::string::npos);
  for (const std::vector<std::string>& wrong : {std::vector<std::string>{},
                                                {"choose"},
                                                {"play", "4"},
                                                {"batch", "solve"},
                                                {"--fast", "-"}}) {
    const CliResult run = RunCli(wrong);
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("usage: zentu-cli"), std::string::npos);
  }
}

TEST(ZentuCli, MalformedMoveStringsAreExplained) {
  struct Case {
    const char* moves;
    const char* reason;
  };
  const Case cases[] = {
      {"12x4", "move 3 is 'x', not a column 1 to 7"},
      {"1111111", "move 7 goes into column 1, which is full"},
      {"12121213", "move 8 comes after the game was won by move 7"},
      {"1212121", "the game is already won by the last move"},
  };
  for (const Case& c : cases) {
    for (const char* command : {"choose", "evaluate"}) {
      const CliResult run = RunCli({command, c.moves});
      EXPECT_EQ(run.status, 1) << command << ' ' << c.moves;
      EXPECT_EQ(run.out, "");
      EXPECT_EQ(run.err, std::string("zentu-cli: malformed move string \"") + c.moves +
                             "\": " + c.reason + "\n");
    }
  }
}

TEST(ZentuCli, ChooseAndEvaluate) {
  EXPECT_EQ(RunCli({"choose", ""}).out, "4\n");
  const CliResult full = RunCli({"choose", "225344533673453576212645522737771141641166"});
  EXPECT_EQ(full.status, 1);
  EXPECT_EQ(full.err, "zentu-cli: no move: the board is full\n");

  const CliResult run = RunCli({"evaluate", "-"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out,
            "column 1: -2 (wins for the second player)\n"
            "column 2: -2 (wins for the second player)\n"
            "column 3: -1 (draws)\n"
            "column 4: 1 (wins for the first player)\n"
            "column 5: -1 (draws)\n"
            "column 6: -2 (wins for the second player)\n"
            "column 7: -2 (wins for the second player)\n"
            "-2 -2 -1 1 -1 -2 -2\n");
}

TEST(ZentuCli, BatchAnswersLineByLineAndReportsBadLines) {
  const CliResult choose = RunCli({"batch", "choose"}, "11223 some comment\n\n12x\n445566\n");
  EXPECT_EQ(choose.status, 1);
  EXPECT_EQ(choose.err,
            "zentu-cli: line 3: malformed move string \"12x\": move 3 is 'x', not a "
            "column 1 to 7\n");
  EXPECT_TRUE(choose.out == "11223 4\n- 4\n445566 3\n" || choose.out == "11223 4\n- 4\n445566 7\n")
      << choose.out;

  const CliResult evaluate =
      RunCli({"batch", "evaluate"}, "2252576253462244111563365343671351441 -1\n-\n");
  EXPECT_EQ(evaluate.status, 0);
  EXPECT_EQ(evaluate.err, "");
  EXPECT_EQ(evaluate.out,
            "2252576253462244111563365343671351441 2 2 2 2 2 1 1\n- -2 -2 -1 1 -1 -2 -2\n");
}

TEST(ZentuCli, CtrlCCancelsTheRunningRequest) {
  Cli cli({"--complete", "evaluate", kLongSearchPosition}, "");
  // Starting up and loading the library take a few milliseconds; the rest is the search.
  EXPECT_TRUE(cli.WaitUntilWorking(100ms));
  const auto start = std::chrono::steady_clock::now();
  cli.Interrupt();
  const CliResult run = cli.Finish();
  EXPECT_LT(std::chrono::steady_clock::now() - start, 10s);
  EXPECT_EQ(run.status, 130);
  // Only values proven before the interruption were printed, and no summary of all seven.
  std::istringstream lines(run.out);
  for (std::string line; std::getline(lines, line);)
    EXPECT_EQ(line.rfind("column ", 0), 0u) << line;
  EXPECT_EQ(run.err, "zentu-cli: interrupted\n");
}

}  // namespace
