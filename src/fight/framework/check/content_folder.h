#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "fight/framework/records/fight_server_config.h"

// How the rows that the client loads one by one become the check's single configuration file.

namespace tavro {

/// Reads, from Assets/GameMain/TavroRes/GameConfigs in a content folder:
///
///     FightOverview.asset        {"FightConfig": {...}}
///     Enemy/Enemy_1001.asset     {"EnemyInfo": {...}}, and likewise for the other kinds of row
///     EnemyAttributes.json       {"1001": {...}}
///     AssistHeroes.json          {"1": {...}}, which may be missing
///
/// Only regular files are read. An error names the file. The rows come by kind and then by id.
std::shared_ptr<FightServerConfig> ReadContentFolder(const std::filesystem::path& folder);

/// The folder of a kind of row, which the names of its files start with too: "Enemy".
std::string RowFolderName(InfoKind kind);

/// The row in the text of an asset, which holds it under the name of its class.
std::shared_ptr<const BaseInfo> ParseRowAsset(InfoKind kind, std::string_view text);

/// The bytes of a configuration file: gzip around the configuration's JSON. Raises a DataError when that JSON is larger
/// than UnpackServerConfig takes.
std::string PackServerConfig(const FightServerConfig& config);
/// Refuses bytes that unpack to more than a configuration could need (64 MiB).
std::shared_ptr<FightServerConfig> UnpackServerConfig(std::string_view bytes);

}  // namespace tavro
