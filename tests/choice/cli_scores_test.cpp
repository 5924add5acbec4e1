// zentu-cli's scores and batch scores, run as a script runs them: the real program and library,
// output in the truth file's own format so that the two compare line by line.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace {

struct CliRun {
  int status = -1;
  std::string out;
  std::string err;
};

std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Runs zentu-cli with the arguments (quoted by the caller) and input on standard input.
CliRun RunCli(const std::string& args, const std::string& input) {
  const std::string dir = ::testing::TempDir() + "cli_scores_" + std::to_string(getpid());
  const std::string in = dir + ".in", out = dir + ".out", err = dir + ".err";
  std::ofstream(in) << input;
  const std::string command = std::string("'") + ZENTU_CLI_PATH + "' " + args + " < '" + in +
                              "' > '" + out + "' 2> '" + err + "'";
  const int status = std::system(command.c_str());
  CliRun run{WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(out), ReadFile(err)};
  for (const std::string& path : {in, out, err}) std::remove(path.c_str());
  return run;
}

// Lines of the truth file, whole: the batch's output must repeat them exactly.
constexpr const char* kFullColumnLine = "5636534553554473 -13 13 -13 -13 x -13 -13";
constexpr const char* kTruthLines[] = {
    "625752447627533 -13 -13 -13 -13 -12 -13 -13",
    "652576167573172 13 13 13 14 14 13 13",
    kFullColumnLine,
};

TEST(CliScores, PrintsTheSevenScoresWithXForAFullColumn) {
  const CliRun run = RunCli("scores 5636534553554473", "");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "-13 13 -13 -13 x -13 -13\n");
}

// The truth file's lines go in as they are (what follows the move string is ignored) and come
// out unchanged; a bad line is named on standard error, skipped, and fails the run at its end.
TEST(CliScores, BatchRepeatsTheTruthFileFormatAndReportsBadLines) {
  const std::string input = std::string(kTruthLines[0]) + "\n1111111\n" + kTruthLines[1] +
                            "\n12x4\n" + kTruthLines[2] + "\n";
  const CliRun run = RunCli("batch scores", input);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out,
            std::string(kTruthLines[0]) + "\n" + kTruthLines[1] + "\n" + kTruthLines[2] + "\n");
  EXPECT_NE(run.err.find("line 2: malformed move string \"1111111\""), std::string::npos)
      << run.err;
  EXPECT_NE(run.err.find("line 4: malformed move string \"12x4\""), std::string::npos) << run.err;
}

TEST(CliScores, BatchOfGoodLinesSucceeds) {
  const CliRun run = RunCli("batch scores", std::string(kFullColumnLine) + "\n");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, std::string(kFullColumnLine) + "\n");
  EXPECT_EQ(run.err, "");
}

TEST(CliScores, RefusesAMalformedMoveString) {
  const CliRun run = RunCli("scores 1111111", "");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_NE(run.err.find("malformed move string"), std::string::npos) << run.err;
}

}  // namespace
