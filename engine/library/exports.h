/* The six functions libzentu.so exports, as the game and the tools bind them by name. */
#ifndef ZENTU_EXPORTS_H
#define ZENTU_EXPORTS_H

#include <stdint.h>

#define ZENTU_EXPORT __attribute__((visibility("default")))

/* The score ScoreColumns writes for a full column: out of reach of every score. */
#define ZENTU_FULL_COLUMN_SCORE 100

#ifdef __cplusplus
extern "C" {
#endif

/* Receives (column 1 to 7, value): 1 wins for the first player, -2 for the second, -1 draws,
   2 the column is full. */
typedef void (*ZentuEvaluationCallback)(int32_t column, int32_t value);

/* 1 while a request runs, else 0. */
ZENTU_EXPORT int32_t IsBusy(void);
/* Reports every column of the position through the callback; always returns -1. */
ZENTU_EXPORT int32_t Evaluate(const char* moves);
/* Replaces the callback; null switches reporting off. */
ZENTU_EXPORT void RegisterEvaluationCallback(ZentuEvaluationCallback callback);
/* Stops the running request and waits until it has ended; 1 once the engine is idle. */
ZENTU_EXPORT uint8_t Cancel(void);
/* The column to play, 1 to 7; -1 when busy, for a refused move string, or with no move left. */
ZENTU_EXPORT int32_t ChooseMove(const char* moves);
/* Writes the exact score of playing each column (scores[0] column 1 to scores[6] column 7) for the
   player to move: positive wins, 22 minus the stones the winner has played when the game ends; 0
   draws; negative loses, counted the same way for the opponent; ZENTU_FULL_COLUMN_SCORE for a full
   column. 0 once all seven are written; -1 when busy, for a refused move string or a null
   pointer, when cancelled, or without memory for the search, and then nothing is written. */
ZENTU_EXPORT int32_t ScoreColumns(const char* moves, int32_t* scores);

#ifdef __cplusplus
}
#endif

#endif
