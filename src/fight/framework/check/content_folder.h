#pragma once

#include <cstddef>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/file.h"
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

/// The most that a configuration unpacks to, and so the most that any file it is made of, or its packed file, may
/// take. The sample's 139 rows take 0.47 MB, so this leaves room for some 19,000 rows of that size.
inline constexpr size_t MaxConfigBytes = MostFileBytes;

/// The bytes of a configuration file: gzip around the configuration's JSON. Raises a DataError when that JSON is larger
/// than UnpackServerConfig takes.
std::string PackServerConfig(const FightServerConfig& config);
/// Refuses bytes that unpack to more than MaxConfigBytes.
std::shared_ptr<FightServerConfig> UnpackServerConfig(std::string_view bytes);
/// A content folder's configuration file, and how many rows it holds.
struct PackedContent {
    std::string Bytes;
    size_t Rows = 0;
};
/// What the packer writes: the bytes of the folder's configuration file, refused when a check would refuse to load it,
/// where whoever made it can mend it. It holds a few times what it reads, however many rows: the rows are let go
/// before the file is read again, and then `rowsLetGo` is called, where a program may give their memory back.
PackedContent PackContentFolder(const std::filesystem::path& folder, const std::function<void()>& rowsLetGo = {});

}  // namespace tavro
