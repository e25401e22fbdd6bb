/*
 * Checks the client's small helpers: asset paths, byte conversions, rotation about a point, and
 * copying and comparing objects. Only the asset tests use the client fixture, and of these only
 * the one whose paths depend on the mode, the server or the language launches it. The others call
 * plain functions on fixed values.
 */
#include "app/server/server_data_component.h"
#include "app/shell_fixture.h"
#include "app/utility/asset_utility.h"
#include "app/utility/byte_utility.h"
#include "app/utility/math_utility.h"
#include "app/utility/object_utility.h"
#include "hotupdate/config/language_component.h"
#include "support/test_files.h"

namespace tavro {
namespace {

using AssetNames = ShellTest;

TEST_F(AssetNames, FollowTheLayoutOfThePacks) {
    EXPECT_EQ(AssetUtility::GetFGUIDescAsset("Builtin"), "Assets/GameMain/UI/Builtin/Builtin_fui.bytes");
    EXPECT_EQ(AssetUtility::GetSpineAsset("Hero", "h1"),
              "Assets/GameMain/TavroRes/Spine/Hero/h1/h1_SkeletonData.asset");
    EXPECT_EQ(AssetUtility::GetWingmanAsset("2"), "Assets/GameMain/TavroRes/Prefabs/Wingman/2.prefab");
    EXPECT_EQ(AssetUtility::GetGameDLLEditorAsset(false), "Library/ScriptAssemblies/TavroClient.Game.dll");
}

TEST_F(AssetNames, SomeDependOnTheRun) {
    Settings.Resources.Mode = ResourceMode::Package;
    // Written before the launch, so that the run can find it; 1002 has no such file and yields an
    // empty path.
    WriteAsset("Assets/GameMain/TavroRes/Share/1001.png", "8x8");
    LaunchToScript();
    EXPECT_EQ(ReadFile(AssetUtility::GetSharePath("1001"), MostTestFileBytes), "8x8");
    EXPECT_EQ(AssetUtility::GetSharePath("1002"), "");
    EXPECT_EQ(AssetUtility::GetOnlineVideo("a", "b"), Server->Uri() + "/res/OnlineVideo/a/b.mp4");

    const auto isTranslated = [](const char* name) {
        return AssetUtility::GetGameConfigOverviewAsset(name, true).find("/Language/EN/GameConfigs/") !=
               std::string::npos;
    };
    GameEntry::Language->Language = "EN";
    EXPECT_FALSE(isTranslated("DrawingOverview"));
    // Naming a language is not enough: the path changes only once Enable is set, and even then not
    // for FightOverview.
    GameEntry::Language->Enable = true;
    EXPECT_TRUE(isTranslated("DrawingOverview"));
    EXPECT_FALSE(isTranslated("FightOverview"));
}

TEST(Bytes, ConvertWithinTheirBounds) {
    const std::string bytes = "\x0A\xFF\xFE";
    EXPECT_EQ(ByteUtility::ToHex(bytes), "0AFFFE");
    EXPECT_EQ(ByteUtility::ToHex(bytes, "x"), "afffe");
    EXPECT_EQ(ByteUtility::ToHex(bytes, "D3"), "010255254");
    // The high byte comes first: FF FE is 0xFFFE, which is 65534 unsigned and -2 signed.
    EXPECT_EQ(ByteUtility::ToInt16(bytes, 1), -2);
    EXPECT_EQ(ByteUtility::ToUInt16(bytes, 1), 65534);
    EXPECT_EQ(ByteUtility::Swap(bytes, 1, 2), "\xFE\xFF");
    EXPECT_EQ(ByteUtility::Utf8ToStr(bytes, 0, 2), "\n\uFFFD");
    // Four bytes are needed and only three are there.
    EXPECT_THROW(ByteUtility::ToInt32(bytes, 0), OutOfRangeError);
    EXPECT_THROW(ByteUtility::ToHex(bytes, -1, 1), OutOfRangeError);
    EXPECT_THROW(ByteUtility::ToHex(bytes, "}{"), ArgumentError);
}

TEST(RotateRound, TurnsAboutTheCentre) {
    // The offset from the centre is (2, 0, 4). A quarter turn about z makes it (0, 2, 4), which
    // gives (1, 3, 5). The axis has length 4, which must not scale the result.
    const Vector3 turned = MathUtility::RotateRound({3, 1, 5}, {1, 1, 0}, {0, 0, 4}, 90);
    EXPECT_NEAR(turned.x, 1, 1e-5);
    EXPECT_NEAR(turned.y, 3, 1e-5);
    EXPECT_NEAR(turned.z, 5, 1e-5);
}

TEST(Objects, CopiesCompareEqualUntilChanged) {
    const ServerConfigInfo source{.status = true, .data = ServerConfigData{.client = {"a", "b"}, .min_ver = "1.0.0"}};
    for (ServerConfigInfo copy :
         {ObjectUtility::DeepCopyByReflection(source), ObjectUtility::DeepCopyByBinary(source)}) {
        EXPECT_TRUE(ObjectUtility::CompareFields(copy, source));
        // Changes an element deep inside the copy. If the copy shared it with the source, both
        // would change and still compare equal.
        copy.data->client[1] = "c";
        EXPECT_FALSE(ObjectUtility::CompareFields(copy, source));
    }
}

}  // namespace
}  // namespace tavro
