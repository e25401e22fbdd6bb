/*
 * Keeps the keys of the stored settings, the asset priorities and the ids of the guide's missions
 * and level in one place, as compile-time constants.
 */
#pragma once

#include <cstdint>
#include <string>

namespace tavro::Constant {

/// The keys of `GameEntry::Setting`.
namespace Setting {

// The strings are the keys under which values are stored. After a change to one, the value saved
// under the old string is no longer found and readers get their default.
inline constexpr const char* QualityLevel = "Setting.QualityLevel";
inline constexpr const char* Debugger = "Setting.Debugger";
inline constexpr const char* ShowEmitNumber = "Setting.ShowEmitNumber";
inline constexpr const char* ShowUltraSkill = "Setting.ShowUltraSkill";
inline constexpr const char* ShowWing = "Setting.ShowWing";
inline constexpr const char* AutoAssist = "Setting.AutoAssist";
inline constexpr const char* AutoDragon = "Setting.AutoDragon";
inline constexpr const char* ShowShake = "Setting.ShowShake";
// The constant and its key differ: a search for the stored name has to look for NotchValue.
inline constexpr const char* NotchRate = "Setting.NotchValue";
inline constexpr const char* PressMode = "Setting.PressMode";
inline constexpr const char* AutoFight = "Setting.AutoFight";
inline constexpr const char* AutoFightPvp = "Setting.AutoFightPvp";
inline constexpr const char* ShowFightLog = "Setting.ShowFightLog";
inline constexpr const char* UIHidden = "Setting.UIHidden";
inline constexpr const char* NeedVerify = "Setting.NeedVerify";
inline constexpr const char* PasswordEx = "Setting.PasswordEx";
inline constexpr const char* Language = "Setting.Language";
inline constexpr const char* GameFrame = "Setting.GameFrame";
inline constexpr const char* QuickFightLevel = "Setting.QuickFightLevel";
// `AudioComponent` reads this and the next key with true as the default. While music is off, a
// request is held for `ResumeMusic`; while sound is off, a request by id is dropped.
inline constexpr const char* Music = "Setting.Music";
inline constexpr const char* Sound = "Setting.Sound";
inline constexpr const char* TeamBulletAlpha = "Setting.TeamBulletAlpha";
// A pattern and not a finished key: user 42 gets "Setting.SelfBulletAlpha42".
inline constexpr const char* SelfBulletAlpha = "Setting.SelfBulletAlpha{0}";  ///< Formatted with the user id.
inline constexpr const char* HideFightUI = "Setting.HideFightUI";
inline constexpr const char* HideFightHero = "Setting.HideFightHero";
inline constexpr const char* DeviceId = "Setting.DeviceId";
inline constexpr const char* InternalVersion = "Setting.InternalVersion";

/// The key of one step of the new players' guide.
inline std::string NewGuideStep(const std::string& step) { return "Setting.NewGuideStep." + step; }

}  // namespace Setting

namespace AssetPriority {

// Tables, forms and fonts share one value and so have no order among themselves. Sounds and music
// have lower numbers.
inline constexpr int32_t DataTableAsset = 100;
inline constexpr int32_t UIFormAsset = 100;
inline constexpr int32_t FontAsset = 100;
inline constexpr int32_t MusicAsset = 30;
inline constexpr int32_t SoundAsset = 50;

}  // namespace AssetPriority

/// The two missions of the new players' guide.
namespace MissionId {

inline constexpr int32_t NewMission = 1;
inline constexpr int32_t NewDyMission = 2;

}  // namespace MissionId

namespace LevelIdConstant {

// The mission constant of the same name is 1, so the namespace must be right: one is a level id,
// the other a mission id.
inline constexpr int32_t NewMission = 100100;  ///< The level of the first guide mission.

}  // namespace LevelIdConstant

}  // namespace tavro::Constant
