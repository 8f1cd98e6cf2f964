#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "kvb/src/remote/SideKeyHash.h"
#include "kvb/src/remote/TurnStateLine.h"

// An e-mail or hot-seat turn file (".bte", ".btt"), one text line each:
//   the header line (not scrambled);
//   encrypted files only: Side A's and Side B's key hash, scrambled (an empty line for none);
//   the state line, then the game state's lines;
//   "----- PEM Middle -----" (not scrambled), then the action log's lines;
//   "----- PEM Trailer -----" (not scrambled).
// In an encrypted file every line but the three marker lines is scrambled, the scrambler
// keyed once with the fixed key before the first key line and running on to the trailer.
// Lines before the header are skipped.

enum class TurnFileHeader {
  Plain,            // e-mail play without encryption, hot seat
  Encrypted,        // e-mail play with encryption
  EncryptedNoSave,  // the same, and the game refuses plain saves
};

inline constexpr std::string_view kPlainHeaderLine = "----- PEM Header -----";
inline constexpr std::string_view kEncryptedHeaderLine = "----- PEMX Header -----";
inline constexpr std::string_view kEncryptedNoSaveHeaderLine = "----- PEMY Header -----";
inline constexpr std::string_view kMiddleLine = "----- PEM Middle -----";
inline constexpr std::string_view kTrailerLine = "----- PEM Trailer -----";

// Bounds that the writer and the reader share, so that the program never writes a file it
// would refuse to read. A battle's longest line is a few hundred characters; the bounds keep
// a hostile file from taking the program's memory.
inline constexpr std::size_t kMaxTurnFileLineLength = 1024 * 1024;
inline constexpr std::size_t kMaxTurnFileSize = 64 * 1024 * 1024;

struct TurnFile {
  TurnFileHeader header = TurnFileHeader::Plain;
  // Each side's key; none for a side without one. Only encrypted files hold keys.
  std::array<std::optional<SideKeyHash>, 2> sideKeys;
  TurnStateLine state;
  std::string gameState;  // the battle's text as the game writes it
  std::string actionLog;  // the records of the turn's game actions

  bool IsEncrypted() const { return header != TurnFileHeader::Plain; }
};
