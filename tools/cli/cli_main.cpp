// zentu-cli: the engine from a terminal or a script. Loads libzentu.so from its own folder and
// uses only its exports, as the game does.
#include <array>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>

#include "engine_library.h"
#include "engine_messages.h"
#include "move_string_check.h"
#include "request_canceller.h"

namespace cli {
namespace {

// Turns the command line into engine requests and prints the answers. Main parses the arguments,
// loads the engine and builds a Session, through which the Run functions send each move string
// once CheckMoves has accepted it. Scores and chosen columns come back from the call itself, but
// an evaluation's values arrive one at a time in OnColumnValue, which gathers them in the global
// Values because the callback's signature has no room for a context pointer. Once all seven are
// known the callback asks the canceller to end the evaluation, unless --complete was given. Ctrl+C
// is checked before an answer is printed.
constexpr int kExitOk = 0;
constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;
constexpr int kExitInterrupted = 130;
// What the engine writes for a full column.
constexpr int32_t kFullColumnScore = 100;

void PrintUsage(FILE* out) {
  // The score formulas by example: at ply 10 each side has played 5 stones, so a score of 3 means
  // the mover wins with the 22 - 3 - 5 = 14th stone from now. At ply 11 the opponent has played 6,
  // so -3 loses to the opponent's 22 - 3 - 6 = 13th.
  std::fputs(
      "usage: zentu-cli [--complete] choose|evaluate|scores MOVES\n"
      "       zentu-cli [--complete] batch choose|evaluate|scores < LINES\n"
      "       zentu-cli --help\n"
      "\n"
      "Asks the Connect 4 engine (libzentu.so, beside this program) about a position.\n"
      "\n"
      "  choose MOVES     print the column the engine plays, 1 to 7 (-1: no move is left)\n"
      "  evaluate MOVES   print each column's value as soon as the engine knows it, then a\n"
      "                   line with the values of columns 1 to 7\n"
      "  scores MOVES     print the exact score of each column, columns 1 to 7, for the\n"
      "                   player to move (x: the column is full)\n"
      "  batch choose|evaluate|scores\n"
      "                   read one move string per line from standard input (anything after\n"
      "                   the first blank is ignored) and print the move string and its\n"
      "                   answer per line\n"
      "  --complete       let an evaluation run to its end: after the seven values the engine\n"
      "                   searches the replies one move ahead (stored for later requests of\n"
      "                   the same run); by default it stops once every column is known\n"
      "\n"
      "MOVES is the columns played so far, one digit 1 to 7 per move, first move first;\n"
      "\"-\", \"\" or an empty line is the empty board, printed as \"-\".\n"
      "Values: 1 wins for the player who moved first, -2 wins for the player who moved\n"
      "second, -1 draws, 2 the column is full.\n"
      "Scores: positive wins, 22 minus the number of stones the winner has played when the\n"
      "game ends; 0 draws; negative loses, counted the same way for the opponent. A score s > 0\n"
      "at ply p (stones on the board) wins with the mover's (22 - s - floor(p/2))th stone from\n"
      "now; s < 0 loses to the opponent's (22 + s - ceil(p/2))th stone from now.\n"
      "Ctrl+C cancels the running request.\n"
      "Exit status: 0 done; 1 a malformed move string or the engine failed (in a batch: on\n"
      "some line, reported on standard error; the other lines are answered); 2 wrong usage;\n"
      "130 interrupted.\n",
      out);
}

const char* ValueMeaning(int32_t value) {
  switch (value) {
    case 1:
      return "wins for the first player";
    case -2:
      return "wins for the second player";
    case -1:
      return "draws";
    case 2:
      return "full";
    default:
      return "unknown";
  }
}

// The first value the engine reports for each column of the current evaluation; later reports
// for the same column (repeats, and the replies one move ahead) do not change it.
struct ColumnValues {
  // Index 0 is column 1. 0 means that nothing has been reported yet, which is how OnColumnValue
  // recognises the first report.
  std::array<int32_t, 7> values{};
  int known = 0;
  bool printArrivals = false;
  bool stopWhenKnown = true;
  // Not owned: it points into the live Session, which takes the callback away before its canceller
  // is destroyed.
  RequestCanceller* canceller = nullptr;
};
ColumnValues Values;

// Takes a value only for a column that still holds 0, so `known` counts distinct columns: a report
// of column 3 fills index 2, and a second one for column 3 returns at the first line.
void OnColumnValue(int32_t column, int32_t value) {
  if (column < 1 || column > 7 || Values.values[column - 1] != 0) return;
  Values.values[column - 1] = value;
  ++Values.known;
  if (Values.printArrivals) {
    std::printf("column %d: %d (%s)\n", column, value, ValueMeaning(value));
    std::fflush(stdout);
  }
  // CancelSoon only leaves a request for the watching thread. Calling the engine's Cancel from
  // here would wait for the very request that is running this callback.
  if (Values.known == 7 && Values.stopWhenKnown) Values.canceller->CancelSoon();
}

std::string ValueLine() {
  std::string line;
  for (int32_t value : Values.values) {
    if (!line.empty()) line += ' ';
    line += std::to_string(value);
  }
  return line;
}

class Session {
 public:
  // The canceller is put into Values before the callback is registered, so no report can find the
  // pointer null.
  Session(EngineLibrary& engine, bool complete)
      : engine_(engine), canceller_(engine), complete_(complete) {
    Values.canceller = &canceller_;
    engine_.RegisterEvaluationCallback(&OnColumnValue);
  }
  // The body runs before the members are destroyed, so the engine has let go of the callback by
  // the time the canceller is gone.
  ~Session() { engine_.RegisterEvaluationCallback(nullptr); }

  // The engine's column, or -1.
  int32_t Choose(const std::string& moves) {
    // The move choice reports the columns it classifies too; they must not stop it.
    Values.printArrivals = false;
    Values.stopWhenKnown = false;
    return Request([&] { return engine_.ChooseMove(moves.c_str()); });
  }

  // The seven scores, "x" for a full column, as one line; empty when the engine gave none.
  std::string Scores(const std::string& moves) {
    std::array<int32_t, 7> scores{};
    Values.printArrivals = false;
    Values.stopWhenKnown = false;
    if (Request([&] { return engine_.ScoreColumns(moves.c_str(), scores.data()); }) != 0) {
      return {};
    }
    std::string line;
    for (int32_t score : scores) {
      if (!line.empty()) line += ' ';
      // 100 cannot be mistaken for a real score: a win needs at least 4 stones, so scores stay
      // within -18 to 18.
      line += score == kFullColumnScore ? "x" : std::to_string(score);
    }
    return line;
  }

  void Evaluate(const std::string& moves, bool printArrivals) {
    // Both must be cleared together before the request starts. In a batch, values left from the
    // previous line would make OnColumnValue ignore the new ones.
    Values.values.fill(0);
    Values.known = 0;
    Values.printArrivals = printArrivals;
    Values.stopWhenKnown = !complete_;
    Request([&] { return engine_.Evaluate(moves.c_str()); });
  }

 private:
  // The path of every request. Run returns only when the request and any cancel aimed at it are
  // over, so CancelIssued is final when Release reads it, and the abort message is already in the
  // file to be dropped. Text written to standard error between Catch and Release is held back
  // until the end.
  template <typename Call>
  int32_t Request(Call call) {
    messages_.Catch();
    const int32_t result = canceller_.Run(call);
    messages_.Release(canceller_.CancelIssued());
    return result;
  }

  // Not owned. It must outlive the session, whose destructor and watching thread both call into
  // it.
  EngineLibrary& engine_;
  RequestCanceller canceller_;
  EngineMessages messages_;
  bool complete_;
};

bool CheckMoves(std::string_view moves, const std::string& where) {
  const std::string problem = MoveStringProblem(moves);
  if (problem.empty()) return true;
  std::fprintf(stderr, "zentu-cli: %smalformed move string \"%.*s\": %s\n", where.c_str(),
               static_cast<int>(moves.size()), moves.data(), problem.c_str());
  return false;
}

int Interrupted() {
  std::fprintf(stderr, "zentu-cli: interrupted\n");
  return kExitInterrupted;
}

// "-" stands for the empty board, which has no characters of its own.
std::string MovesOf(const std::string& text) {
  return text == "-" ? std::string() : text;
}

// The reverse of MovesOf. It keeps the first field of a batch output line present even for the
// empty board.
std::string Shown(const std::string& moves) {
  return moves.empty() ? "-" : moves;
}

int RunChoose(Session& session, const std::string& moves) {
  if (!CheckMoves(moves, "")) return kExitFailure;
  const int32_t column = session.Choose(moves);
  // Asked before the column is judged, so that a cancelled choice is reported as an interruption
  // and not as an engine failure.
  if (RequestCanceller::Interrupted()) return Interrupted();
  if (column < 1) {
    std::fprintf(stderr, "zentu-cli: %s\n",
                 BoardIsFull(moves) ? "no move: the board is full" : "the engine gave no move");
    return kExitFailure;
  }
  std::printf("%d\n", column);
  return kExitOk;
}

int RunEvaluate(Session& session, const std::string& moves) {
  if (!CheckMoves(moves, "")) return kExitFailure;
  session.Evaluate(moves, true);
  // An interrupted evaluation may have left some columns at 0, so the summary line is not printed
  // for it.
  if (RequestCanceller::Interrupted()) return Interrupted();
  std::printf("%s\n", ValueLine().c_str());
  return kExitOk;
}

int RunScores(Session& session, const std::string& moves) {
  if (!CheckMoves(moves, "")) return kExitFailure;
  const std::string scores = session.Scores(moves);
  if (RequestCanceller::Interrupted()) return Interrupted();
  if (scores.empty()) {
    std::fprintf(stderr, "zentu-cli: the engine gave no scores\n");
    return kExitFailure;
  }
  std::printf("%s\n", scores.c_str());
  return kExitOk;
}

int RunBatch(Session& session, const std::string& request) {
  int status = kExitOk;
  std::string line;
  // The count goes up in the loop header, so lines skipped with `continue` are numbered too and
  // messages match the input.
  for (int lineNumber = 1; std::getline(std::cin, line); ++lineNumber) {
    if (RequestCanceller::Interrupted()) break;
    std::string field;
    // Extraction skips leading blanks and stops at the next one: "4455 note" gives "4455". A blank
    // line leaves the field empty, which is the empty board.
    std::istringstream(line) >> field;
    const std::string moves = MovesOf(field);
    if (!CheckMoves(moves, "line " + std::to_string(lineNumber) + ": ")) {
      status = kExitFailure;
      continue;
    }
    std::string answer;
    if (request == "choose") {
      answer = std::to_string(session.Choose(moves));
    } else if (request == "scores") {
      answer = session.Scores(moves);
      // A cancelled request can also come back empty. That case falls through to the interrupt
      // check below and is not counted as a failed line.
      if (answer.empty() && !RequestCanceller::Interrupted()) {
        std::fprintf(stderr, "zentu-cli: line %d: the engine gave no scores\n", lineNumber);
        status = kExitFailure;
        continue;
      }
    } else {
      session.Evaluate(moves, false);
      answer = ValueLine();
    }
    // The answer in hand may come from a request that was cut short, so it is dropped.
    if (RequestCanceller::Interrupted()) break;
    std::printf("%s %s\n", Shown(moves).c_str(), answer.c_str());
    // Each answer leaves at once, so a program reading through a pipe can follow the batch line by
    // line.
    std::fflush(stdout);
  }
  // Ctrl+C can also end the loop by making the read of standard input fail, so it is asked again
  // here. Otherwise that would look like the normal end of the input.
  if (RequestCanceller::Interrupted()) return Interrupted();
  return status;
}

int Main(int argc, char** argv) {
  bool complete = false;
  int i = 1;
  // Only words starting with two dashes are options. A single "-" stays an operand, the empty
  // board, and for an empty argument the second character is never read.
  for (; i < argc && argv[i][0] == '-' && argv[i][1] == '-'; ++i) {
    if (!std::strcmp(argv[i], "--help")) {
      PrintUsage(stdout);
      return kExitOk;
    }
    if (std::strcmp(argv[i], "--complete") != 0) {
      std::fprintf(stderr, "zentu-cli: unknown option %s\n", argv[i]);
      PrintUsage(stderr);
      return kExitUsage;
    }
    complete = true;
  }
  const int operands = argc - i;
  const std::string command = operands > 0 ? argv[i] : "";
  const std::string operand = operands > 1 ? argv[i + 1] : "";
  const bool batch = command == "batch";
  const auto known = [](const std::string& request) {
    return request == "choose" || request == "evaluate" || request == "scores";
  };
  // The operands are counted, not tested for text, so `choose ""` is accepted as a request about
  // the empty board.
  if (operands != 2 || (batch ? !known(operand) : !known(command))) {
    PrintUsage(stderr);
    return kExitUsage;
  }

  // Declared before the session so that it is destroyed after it: the library must stay loaded
  // until the callback is unregistered and the watching thread has ended.
  EngineLibrary engine;
  if (!engine.Load()) {
    std::fprintf(stderr, "zentu-cli: %s\n", engine.error().c_str());
    return kExitFailure;
  }
  RequestCanceller::InstallInterruptHandler();
  Session session(engine, complete);
  if (batch) return RunBatch(session, operand);
  if (command == "choose") return RunChoose(session, MovesOf(operand));
  if (command == "scores") return RunScores(session, MovesOf(operand));
  // Only evaluate is left here, since other names were turned away above.
  return RunEvaluate(session, MovesOf(operand));
}

}  // namespace
}  // namespace cli

int main(int argc, char** argv) {
  return cli::Main(argc, argv);
}
