#pragma once

#include <filesystem>
#include <optional>

#include "kvb/src/remote/TurnFileProblem.h"

struct TurnFile;

// The working files of e-mail and hot-seat play in the game home's "Saves" folder: the game
// state of the last turn file read ("pbemail.xxx"), which taking over the turn reads, and the
// action log ("pbemail.yyy"), which the replay reads and the turn's actions extend.
std::filesystem::path PbemGameStatePath(const std::filesystem::path& gameHome);
std::filesystem::path PbemActionLogPath(const std::filesystem::path& gameHome);

// Keeps a read turn's game state and action log as the working files, each replaced whole
// (ReplaceFile), so that a failed write leaves the previous file as it was.
std::optional<TurnFileProblem> StorePbemWorkingFiles(const std::filesystem::path& gameHome, const TurnFile& file);
