// An independent referee for the game's rules: plays a sequence of columns on its own small
// board, the way the game record is expected to, so that long runs and fuzzers can check the
// record against it move by move.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace reliability {

class ReferenceGame {
 public:
  static constexpr int kColumns = 7;
  static constexpr int kRows = 6;

  // Drops a disc of the side to move into `column` (0 to 6); false, and nothing changed, for a
  // column out of range or full, or once the game is over.
  bool Play(int column);

  // Plays each character '1' to '7' of `text` in turn, skipping the moves the board refuses.
  // With `stopAtOther` the first other character ends the replay; otherwise it is skipped.
  void PlayText(std::string_view text, bool stopAtOther);

  const std::string& moves() const { return moves_; }
  // 0 empty, 1 the player who moved first, 2 the other; [column][row], row 0 at the bottom.
  int Cell(int column, int row) const { return cells_[column][row]; }
  int Height(int column) const { return heights_[column]; }
  bool Won() const { return won_; }
  bool Over() const { return won_ || moves_.size() == kColumns * kRows; }
  bool Playable(int column) const {
    return column >= 0 && column < kColumns && heights_[column] < kRows && !Over();
  }

 private:
  bool CompletesFour(int column, int row) const;

  std::array<std::array<int, kRows>, kColumns> cells_{};
  std::array<int, kColumns> heights_{};
  std::string moves_;
  bool won_ = false;
};

}  // namespace reliability
