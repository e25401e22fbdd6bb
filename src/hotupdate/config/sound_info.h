#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/record.h"

namespace tavro {

struct RandomPlayInfo {
    std::string FileName;
    int32_t Weight = 0;
};
TAVRO_RECORD(RandomPlayInfo, FileName, Weight);

/// The row of a sound or a piece of music.
struct SoundInfo {
    static constexpr int32_t FirstMusicId = 10'000;

    int32_t GetId() const { return SoundId; }
    /// One of `RandomPlayList`, drawn by weight; `FileName` when nothing there has any.
    std::string GetFileName() const;
    std::shared_ptr<SoundInfo> Clone() const { return std::make_shared<SoundInfo>(*this); }
    /// Silences everything else and plays this one.
    void TestPlay() const;

    int32_t SoundId = 0;
    std::string Desc;
    std::string FileName;      ///< Without folder and extension.
    int32_t IntervalTime = 0;  ///< The least milliseconds between two starts.
    float MultiVolume = 1;
    std::vector<RandomPlayInfo> RandomPlayList;
};
TAVRO_RECORD(SoundInfo, SoundId, Desc, FileName, IntervalTime, MultiVolume, RandomPlayList);

}  // namespace tavro
