#include "fight/framework/check/content_folder.h"

#include <algorithm>
#include <cstdint>

#include "core/checked.h"
#include "core/file.h"
#include "core/gzip.h"
#include "core/json.h"

namespace tavro {
namespace {

namespace fs = std::filesystem;
using Row = std::shared_ptr<const BaseInfo>;

/// No file may be larger than the whole configuration.
auto ParseContentFile(const fs::path& file, const auto& parse) { return ParseFile(file, MaxConfigBytes, parse); }

// An asset holds its record under one key, which alone is read: whatever else it holds costs no memory.

std::shared_ptr<const FightConfig> ParseFightOverview(std::string_view text) {
    auto config = std::make_shared<FightConfig>();
    ReadJsonMember(text, "FightConfig", TypeOf<FightConfig>(), config.get());
    return config;
}

std::vector<Row> ReadRows(const fs::path& configs, InfoKind kind) {
    const std::string folder = RowFolderName(kind);
    std::vector<Row> rows;
    if (!fs::exists(configs / folder)) return rows;

    for (const fs::path& file : fs::directory_iterator(configs / folder)) {
        if (file.extension() != ".asset") continue;
        const Row row = ParseContentFile(file, [kind](std::string_view text) { return ParseRowAsset(kind, text); });
        // The client finds a row by its file's name, so it would play with other rows than the check.
        if (file.stem() != Format("{0}_{1}", folder, row->GetId())) {
            throw DataError("{0}: the row's id is {1}, which is not the file's", file, row->GetId());
        }
        rows.push_back(row);
    }
    std::ranges::sort(rows, {}, &BaseInfo::GetId);
    return rows;
}

template <class Table>
void ReadTable(const fs::path& file, Table& table) {
    table = ParseContentFile(file, FromJson<Table>);
}

/// Reads the configuration that `bytes` pack, with `guard`.
void Unpack(std::string_view bytes, FightServerConfig& config, const JsonGuard& guard) {
    // Read straight into the rows: a key that no row has is passed over unbuilt. What follows the configuration is
    // not its own, and is left unread.
    ReadLeadingJsonText(Gunzip(bytes, MaxConfigBytes), TypeOf<FightServerConfig>(), &config, guard);
    Require(config.FightConfig, "FightConfig");
}

/// Raises what UnpackServerConfig would, without keeping the rows: the reading alone can refuse.
void RequireUnpackable(std::string_view bytes) {
    JsonGuard dropRows;
    dropRows.ElementRead = [](const ListType& list, const void*, const void*, size_t) {
        return &list != &TypeOf<decltype(FightServerConfig::InfoList)>();
    };
    FightServerConfig config;
    Unpack(bytes, config, dropRows);
}

}  // namespace

std::shared_ptr<FightServerConfig> ReadContentFolder(const fs::path& folder) {
    const fs::path configs = folder / "Assets/GameMain/TavroRes/GameConfigs";
    const auto config = std::make_shared<FightServerConfig>();

    config->FightConfig = ParseContentFile(configs / "FightOverview.asset", ParseFightOverview);
    for (const Enumerator& kind : DescribeEnum<InfoKind>().Enumerators) {
        std::ranges::move(ReadRows(configs, InfoKind{kind.Value}), std::back_inserter(config->InfoList));
    }
    ReadTable(configs / "EnemyAttributes.json", config->EnemyAttributeDataDic);
    if (fs::exists(configs / "AssistHeroes.json")) ReadTable(configs / "AssistHeroes.json", config->AssistHeroDic);
    return config;
}

std::string RowFolderName(InfoKind kind) { return ReplaceAll(EnumName(kind), "Info", ""); }

Row ParseRowAsset(InfoKind kind, std::string_view text) {
    const std::string name = EnumName(kind);
    const RecordKind& rowKind = Require(RecordTypeOf<BaseInfo>().FindKind(name), "the kind of row");

    Row row;
    ReadJsonMember(text, name, *rowKind.Type, TypeOf<Row>().As<ReferenceType>().Emplace(&row, &rowKind));
    return row;
}

std::string PackServerConfig(const FightServerConfig& config) {
    // Packed as it is written, so that neither a document of the configuration nor its whole text is held.
    GzipWriter packed;
    size_t length = 0;
    WriteJsonText(ObjectOf(config), [&](std::string_view piece) {
        length += piece.size();
        if (length <= MaxConfigBytes) packed.Append(piece);
    });
    if (length > MaxConfigBytes) {
        throw DataError("the configuration takes {0} bytes, more than one may hold ({1})", length, MaxConfigBytes);
    }
    return packed.Finish();
}

std::shared_ptr<FightServerConfig> UnpackServerConfig(std::string_view bytes) {
    const auto config = std::make_shared<FightServerConfig>();
    Unpack(bytes, *config, {});
    return config;
}

PackedContent PackContentFolder(const fs::path& folder, const std::function<void()>& rowsLetGo) {
    std::shared_ptr<FightServerConfig> config = ReadContentFolder(folder);
    PackedContent packed{.Rows = config->InfoList.size()};
    packed.Bytes = PackServerConfig(*config);
    config.reset();
    if (rowsLetGo) rowsLetGo();
    RequireUnpackable(packed.Bytes);
    return packed;
}

}  // namespace tavro
