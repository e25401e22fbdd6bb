#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <variant>

#include "core/record.h"

namespace tavro {

class Widget;

/// The launch settings, "gameinfo.json". A blank text changes nothing.
struct SdkLocalConfig {
    std::string Version;
    std::string Sdk;
    std::string Channel;
    std::string Cdn;
    std::string Url;
    int32_t SdkDebug = 0;  ///< On when 1.
    int32_t LoadPc = 0;
    int32_t Login = 0;  ///< On when 1.
    int32_t CheckEnv = 0;
    int32_t HotVer = 0;  ///< Above 0, it replaces the resource directory that the server names.
    std::string Store;   ///< Scheme and host of the store that a forced update leads to.
};
TAVRO_RECORD(SdkLocalConfig, Version, Sdk, Channel, Cdn, Url, SdkDebug, LoadPc, Login, CheckEnv, HotVer, Store);

TAVRO_ENUM(ShareDataType, Default = 0, ScreenShot = 1, Image = 2, UiComponent = 3, PngBytes = 4);

/// A request to share something.
struct ShareInfo {
    std::string TempId;
    std::string Title;
    std::string Desc;
    std::string Url;
    std::string ExtraData;  ///< Comes back with the outcome.
    int32_t MsgId = 0;
    ShareDataType Type = ShareDataType::Default;
    /// "anchor|x|y|width|height" for a screenshot, and the widget for a UI component.
    std::variant<std::monostate, std::string, std::shared_ptr<Widget>> Data;
};

/// A payment that the hot-update code asks for.
struct SdkPayOrderInfo {
    std::string SerialNo;  ///< The game's order number.
    int32_t DepositId = 0;
    std::string ProductId;
    std::string ProductName;
    double Amount = 0;  ///< The price.
    std::string ShowPrice;
    std::string OrderTime;
    std::string PaySign;
    std::string Extend;
    int32_t Uin = 0;
    int32_t ServerId = 0;
    std::string ServerName;
    std::string RoleName;
    std::string Account;
};
TAVRO_RECORD(SdkPayOrderInfo, SerialNo, DepositId, ProductId, ProductName, Amount, ShowPrice, OrderTime, PaySign,
             Extend, Uin, ServerId, ServerName, RoleName, Account);

/// The steps of an advert.
struct SdkReportDefine {
    static constexpr int32_t AdError = -1;
    static constexpr int32_t AdCreate = 0;
    static constexpr int32_t AdLoad = 1;
    static constexpr int32_t AdLoadBegin = 2;
    static constexpr int32_t AdLoadSuccess = 3;
    static constexpr int32_t AdLoadFail = 4;
    static constexpr int32_t AdShowSuccess = 5;
    static constexpr int32_t AdShowFail = 6;
    static constexpr int32_t AdFinish = 7;
    static constexpr int32_t AdCancel = 8;
    static constexpr int32_t AdClick = 9;
    static constexpr int32_t AdCached = 10;
};

/// The keys of `SdkComponent::AppQuery`.
struct SdkQueryDefine {
    static constexpr const char* ShareData = "extraData";
    static constexpr const char* Wjx = "wjx";
    static constexpr const char* FeedGameChannel = "feed_game_channel";
    static constexpr const char* FeedGameScene = "feed_game_scene";
    static constexpr const char* FeedGameContentId = "feed_game_content_id";
    static constexpr const char* FeedGameExtra = "feed_game_extra";
    static constexpr const char* RefType = "RefType";
    static constexpr const char* RefPackage = "RefPackage";
    static constexpr const char* RefInfo = "CpChannelId";
};

/// How a player came in from a feed.
struct SdkQueryFeedDefine {
    static constexpr const char* None = "0";
    static constexpr const char* JumpUi = "1";
    static constexpr const char* NewPlayer = "2";
};

}  // namespace tavro
