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

/// The most that a configuration file unpacks to. The sample's 139 rows take 0.47 MB, so this leaves room for some
/// 19,000 rows of that size, while a file that unpacks to more than that is surely damaged or not one of ours.
constexpr size_t MaxConfigBytes = size_t{64} << 20;

/// Reads only regular files, and none that is larger than a whole configuration may be: a link to a device or a pipe
/// would be read without end, or wait for a writer.
auto ParseContentFile(const fs::path& file, const auto& parse) {
    std::error_code error;
    const fs::file_status status = fs::status(file, error);
    // A file that is not there is left to the reading, which says so as for any other file.
    if (fs::exists(status) && !fs::is_regular_file(status)) {
        throw IoError("cannot read {0}: it is not a regular file", file);
    }
    const uintmax_t size = fs::file_size(file, error);
    if (!error && size > MaxConfigBytes) {
        throw DataError("{0}: {1} bytes are more than a configuration may hold ({2})", file, size, MaxConfigBytes);
    }
    return ParseFile(file, parse);
}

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
    const std::string json = ToJson(config);
    if (json.size() > MaxConfigBytes) {
        throw DataError("the configuration takes {0} bytes, more than one may hold ({1})", json.size(), MaxConfigBytes);
    }
    return Gzip(json);
}

std::shared_ptr<FightServerConfig> UnpackServerConfig(std::string_view bytes) {
    // Read straight into the rows: a key that no row has is passed over unbuilt. What follows the configuration is
    // not its own, and is left unread.
    const auto config = std::make_shared<FightServerConfig>();
    ReadLeadingJsonText(Gunzip(bytes, MaxConfigBytes), TypeOf<FightServerConfig>(), config.get());
    Require(config->FightConfig, "FightConfig");
    return config;
}

}  // namespace tavro
