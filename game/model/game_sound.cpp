// Which sound each event makes.
#include "model/game_sound.h"

namespace tavik {

GameSound SoundForOutcome(Outcome outcome) {
  switch (outcome) {
    case Outcome::PersonWon:
    case Outcome::YellowWon:
    case Outcome::RedWon:
      return GameSound::Win;
    case Outcome::PersonLost:
      return GameSound::Loss;
    case Outcome::Draw:
      return GameSound::Draw;
    // Undecided is the one outcome left for this branch: the disc landed and the game goes on.
    default:
      return GameSound::DiscLanded;
  }
}

}  // namespace tavik
