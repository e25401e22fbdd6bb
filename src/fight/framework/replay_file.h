#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "fight/framework/records/game_replay.h"

// A replay file is a GameReplay as a binary object graph, compressed with gzip.

namespace tavro {

class BaseService;

using EnemyAttributeTable = decltype(GameReplay::EnemyAttributeDataDic);

/// Writes the fight of `service`, as far as it has run, to `name` + ".replay". It takes the empty frames out of the
/// driver's own record. A failure raises an error and leaves an earlier file of that name as it was.
void SaveReplayFile(const BaseService& service, const EnemyAttributeTable& enemyAttributes, const std::string& name);

/// Raises an IoError or a DataError that names the file.
std::shared_ptr<GameReplay> LoadReplayFile(const std::filesystem::path& path);

// The object graph inside the compression.
std::string SerializeReplay(const GameReplay& replay);
std::shared_ptr<GameReplay> DeserializeReplay(std::string_view graph);

}  // namespace tavro
