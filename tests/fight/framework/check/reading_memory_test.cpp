#include <malloc.h>

#include <cstdlib>
#include <new>

#include "core/gzip.h"
#include "core/json.h"
#include "fight/framework/check/content_folder.h"
#include "fight/framework/check/fight_server.h"
#include "fight/framework/records/fight_const_data.h"
#include "fight/framework/records/player_input.h"
#include "support/expectations.h"

// This program counts the bytes it holds, to show what a reading keeps.

namespace {
size_t bytesHeld = 0;
size_t mostBytesHeld = 0;
}  // namespace

// Not inlined, or the compiler takes the pairing of new with free for a mistake.
[[gnu::noinline]] void* operator new(size_t size) {
    void* memory = std::malloc(size);
    if (!memory) throw std::bad_alloc();
    bytesHeld += malloc_usable_size(memory);
    mostBytesHeld = std::max(mostBytesHeld, bytesHeld);
    return memory;
}
[[gnu::noinline]] void operator delete(void* memory) noexcept {
    if (memory) bytesHeld -= malloc_usable_size(memory);
    std::free(memory);
}
[[gnu::noinline]] void operator delete(void* memory, size_t) noexcept { operator delete(memory); }

namespace tavro {
namespace {

/// The most that `work` held at once beyond what was held before it.
size_t PeakBytesOf(const auto& work) {
    const size_t before = bytesHeld;
    mostBytesHeld = before;
    work();
    return mostBytesHeld - before;
}

std::string Zeros(size_t count) {
    std::string zeros = "0";
    for (size_t i = 1; i < count; ++i) zeros += ",0";
    return zeros;
}

TEST(ReadingMemory, FramesKeepOnlyWhatTheirRecordsTake) {
    const std::string frames = R"([{"Tick":1,"Inputs":[{"MovePos":5}],"x":[)" + Zeros(500'000) + "]}]";
    FightServer::Frames read;
    // The text itself is held before, and a list of half a million numbers would take 8 MB.
    EXPECT_LT(PeakBytesOf([&] { read = FightServer::ConvertJsonToFrames(frames); }), 64u << 10);
    EXPECT_EQ(read.at(0)->Inputs.at(0)->MovePos, 5);
}

TEST(ReadingMemory, ASetUpKeepsOnlyWhatItsReaderLooksAt) {
    const std::string hero = R"({"HeroId":3,"x":[)" + Zeros(200'000) + R"(],"FightAttrs":[{"Type":1,"Value":5000}]})";
    const std::string setUp = R"({"LevelId":[)" + Zeros(200'000) + R"(],"y":{"z":[)" + Zeros(200'000) +
                              R"(]},"TeamList":[{"Players":[{"HeroList":[)" + hero + "]}]}]}";
    // The wrong kind of LevelId is refused, and for its kind alone.
    EXPECT_ERROR(FightServer::ConvertJsonToFightConstData(setUp), DataError, "LevelId: expected a 32-bit integer");
    const std::string accepted = ReplaceAll(setUp, R"("LevelId":[)", R"("Other":[)");
    std::shared_ptr<FightConstData> read;
    EXPECT_LT(PeakBytesOf([&] { read = FightServer::ConvertJsonToFightConstData(accepted); }), 256u << 10);
    EXPECT_EQ(read->TeamList.at(0)->Players.at(0)->HeroList.at(0)->HeroId, 3);
    EXPECT_EQ(read->TeamList.at(0)->Players.at(0)->HeroList.at(0)->AttrDic.ValueOr(1, {}), LFloat::Raw(5));
}

TEST(ReadingMemory, APackedConfigurationHoldsLittleMoreThanItsUnpackedBytes) {
    const std::string json = R"({"FightConfig":{},"x":[)" + Zeros(1'000'000) + "]}";
    const std::string packed = Gzip(json);
    // Unpacking grows a text by doubling, so that it may for a moment hold three times its length.
    EXPECT_LT(PeakBytesOf([&] { (void)UnpackServerConfig(packed); }), 4 * json.size());

    EXPECT_ERROR(UnpackServerConfig(Gzip(std::string((64 << 20) + 1, ' '))), DataError,
                 "holds more than 67108864 bytes");
}

}  // namespace
}  // namespace tavro
