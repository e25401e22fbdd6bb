#pragma once

#include <string>

#include "platform/framework/event_args.h"

namespace tavro {

// Each try at downloading a file raises the started event, any number of changed events, and then one of the last
// two. They are fired at once, so that all of a group's events come before its completion callback. Lengths are of
// the compressed file.

struct ResourceUpdateStartedEvent : EventOf<ResourceUpdateStartedEvent> {
    std::string Name;
    std::string DownloadUri;
    int64_t ZipLength = 0;
};

struct ResourceUpdateChangedEvent : EventOf<ResourceUpdateChangedEvent> {
    std::string Name;
    std::string DownloadUri;
    int64_t CurrentLength = 0;
};

struct ResourceUpdateSucceededEvent : EventOf<ResourceUpdateSucceededEvent> {
    std::string Name;
    std::string DownloadUri;
    int64_t ZipLength = 0;
};

struct ResourceUpdateFailedEvent : EventOf<ResourceUpdateFailedEvent> {
    std::string Name;
    std::string DownloadUri;
    std::string ErrorMessage;
    int32_t RetryCount = 0;  ///< Retries used so far. While below the total, another follows.
    int32_t TotalRetryCount = 0;
};

}  // namespace tavro
